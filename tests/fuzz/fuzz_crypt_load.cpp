#include "persistence/SaveSystem.h"
#include "platform/PreferenceStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string storeFolder;

void RemoveStoreFolder() {
    PreferenceStore::Instance().Close();
    std::error_code ignored;
    std::filesystem::remove_all(storeFolder, ignored);
}

} // namespace

// The store lives in a temporary folder for the whole run, never in the player's data folder.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zv-fuzz-crypt-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    storeFolder = pattern;
    SaveSystem::Instance();
    PreferenceStore::Instance().Open(storeFolder);
    std::atexit(RemoveStoreFolder);
    return 0;
}

// Any text in the store under the password key: stored raw (as a damaged or foreign entry would be)
// when the first byte is odd, wrapped as the save store writes it otherwise.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        PreferenceStore::Instance().SetString(SaveSystem::PLAYER_PASSWORD_KEY, text);
    else
        SaveSystem::Instance().SaveData<std::string>(SaveSystem::PLAYER_PASSWORD_KEY, text);
    (void)SaveSystem::Instance().LoadCryptData(SaveSystem::PLAYER_PASSWORD_KEY, "default");
    return 0;
}
