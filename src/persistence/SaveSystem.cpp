/*
 * Stores typed values as small JSON texts in PreferenceStore and checks their type when they are
 * read back. SaveData wraps and writes; LoadData parses, unwraps and falls back to the caller's
 * default when the entry does not fit. The encrypted pair adds a layer on top: it joins vector and
 * ciphertext into one text and sends that through the same two methods as a string. ClearAll also
 * involves ProgressSystem, whose values live in the same store.
 */
#include "persistence/SaveSystem.h"

#include "foundation/DebugSystem.h"
#include "persistence/AesCryptSystem.h"
#include "persistence/ProgressSystem.h"
#include "platform/Crypto.h"
#include "platform/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

using nlohmann::json;

// Writing and reading share this name. Changing it would make entries already stored load as their
// defaults.
constexpr const char* VALUE_MEMBER = "value";

// Floats go through their shortest decimal form so that 0.1f is stored as 0.1, not 0.10000000149011612.
double ShortestDouble(float value) {
    // The shortest form of a float fits well within 32 characters, so the conversion result needs
    // no check.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // from_chars leaves its target untouched when it fails, so the plain widening remains as the
    // fallback.
    double widened = value;
    std::from_chars(text, result.ptr, widened);
    return widened;
}

// Only float needs the detour through decimal text; the other types convert to JSON exactly. A
// float that is not finite is written by dump as null, which FromJson later refuses.
template <class T>
json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, float>)
        return ShortestDouble(value);
    else
        return json(value);
}

// The wrapped value when it has the requested type; nothing otherwise.
template <class T>
std::optional<T> FromJson(const json& value) {
    // bool has to be tested first because is_integral_v is also true for it, and the integer
    // branch would then refuse true and false.
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) return value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // The parser keeps non-negative integers as unsigned. Comparing them as uint64_t refuses a
        // number that is too large instead of letting it wrap: for int32_t, 2147483647 is accepted
        // and 2147483648 gives nothing.
        if (value.is_number_unsigned()) {
            const auto number = value.get<uint64_t>();
            if (number <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(number);
        } else if (value.is_number_integer()) {
            // Parsed numbers that arrive here are negative, so the lower bound is the one that
            // matters: -2147483649 is refused for int32_t.
            const auto number = value.get<int64_t>();
            if (number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max())
                return static_cast<T>(number);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        // Whole numbers are accepted too, so a stored 1 loads as 1.0f.
        if (value.is_number()) return static_cast<float>(value.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) return value.get<std::string>();
    } else {
        // Each item is checked first because get would throw on an item that is not text. An empty
        // array passes and gives an empty list.
        if (value.is_array() &&
            std::all_of(value.begin(), value.end(), [](const json& item) { return item.is_string(); }))
            return value.get<std::vector<std::string>>();
    }
    return std::nullopt;
}

// Supplies the wording for the error in LoadData. The last branch stands for the one type left in
// SaveValueType, so a type added to that concept needs a branch here and in FromJson.
template <class T>
constexpr const char* TypeName() {
    if constexpr (std::is_same_v<T, bool>)
        return "boolean";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "32-bit integer";
    else if constexpr (std::is_same_v<T, int64_t>)
        return "64-bit integer";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, std::string>)
        return "text";
    else
        return "list of texts";
}

} // namespace

SaveSystem& SaveSystem::Instance() {
    static SaveSystem instance;
    return instance;
}

// The sink is set when Instance is first called; store errors raised before that do not reach the
// debug log through it.
SaveSystem::SaveSystem() {
    PreferenceStore::Instance().SetErrorSink(
        [](const std::string& message) { DebugSystem::Instance().Error(message); });
}

template <SaveValueType T>
void SaveSystem::SaveData(std::string_view key, const T& value) {
    json wrapper = json::object();
    wrapper[VALUE_MEMBER] = ToJson(value);
    // Text that is not valid UTF-8 is stored with replacement characters rather than refused.
    PreferenceStore::Instance().SetString(key, wrapper.dump(-1, ' ', false, json::error_handler_t::replace));
}

template <SaveValueType T>
T SaveSystem::LoadData(std::string_view key, const T& defaultValue) {
    const std::optional<std::string> stored = PreferenceStore::Instance().GetString(key);
    // An absent key is a normal case and is not logged, unlike an entry that cannot be used.
    if (!stored) return defaultValue;
    // With exceptions turned off, broken JSON gives a discarded value. That is not an object, so
    // it ends at the same error and default as a wrong type.
    const json wrapper = json::parse(*stored, nullptr, false);
    if (wrapper.is_object()) {
        const auto member = wrapper.find(VALUE_MEMBER);
        if (member != wrapper.end()) {
            if (std::optional<T> value = FromJson<T>(*member)) return *std::move(value);
        }
    }
    DebugSystem::Instance().Error("LoadData: the value under '" + std::string(key) + "' is not a saved " +
                                  TypeName<T>() + "; the default is used");
    return defaultValue;
}

// The template bodies are in this source file, so other files can link only to the types
// instantiated here. A new SaveValueType needs a line for saving and one for loading.
template void SaveSystem::SaveData<bool>(std::string_view, const bool&);
template void SaveSystem::SaveData<int32_t>(std::string_view, const int32_t&);
template void SaveSystem::SaveData<int64_t>(std::string_view, const int64_t&);
template void SaveSystem::SaveData<float>(std::string_view, const float&);
template void SaveSystem::SaveData<std::string>(std::string_view, const std::string&);
template void SaveSystem::SaveData<std::vector<std::string>>(std::string_view,
                                                             const std::vector<std::string>&);
template bool SaveSystem::LoadData<bool>(std::string_view, const bool&);
template int32_t SaveSystem::LoadData<int32_t>(std::string_view, const int32_t&);
template int64_t SaveSystem::LoadData<int64_t>(std::string_view, const int64_t&);
template float SaveSystem::LoadData<float>(std::string_view, const float&);
template std::string SaveSystem::LoadData<std::string>(std::string_view, const std::string&);
template std::vector<std::string>
SaveSystem::LoadData<std::vector<std::string>>(std::string_view, const std::vector<std::string>&);

// Tells only that an entry exists; LoadData may still refuse it for its type.
bool SaveSystem::HasKey(std::string_view key) {
    return PreferenceStore::Instance().HasKey(key);
}

void SaveSystem::SaveCryptData(std::string_view key, std::string_view stringValue) {
    try {
        const AesCryptSystem cipher;
        const std::vector<uint8_t> iv = cipher.getIv();
        const std::vector<uint8_t> cipherText = cipher.Encrypt(stringValue, iv);
        // This runs only after encryption has succeeded, so an exception above leaves the earlier
        // entry in place. The vector is stored alongside because decryption needs the same one,
        // and the full stop can divide the two since Base64 does not use it.
        SaveData<std::string>(key, Crypto::Base64Encode(iv) + "." + Crypto::Base64Encode(cipherText));
    } catch (const std::exception& e) {
        DebugSystem::Instance().Log(std::string("catch SaveCryptData: ") + e.what());
    }
}

std::string SaveSystem::LoadCryptData(std::string_view key, std::string_view defaultValue) {
    const std::string stored = LoadData<std::string>(key, "");
    if (stored.empty()) return std::string(defaultValue);
    try {
        const size_t dot = stored.find('.');
        // The catch below handles this as well, so a malformed entry and a failed decryption both
        // end in the default.
        if (dot == std::string::npos) throw std::invalid_argument("the stored text has no full stop");
        const size_t nextDot = stored.find('.', dot + 1);
        const std::string_view ivText = std::string_view(stored).substr(0, dot);
        // Takes the part between the first and second full stop, or all the rest when there is no
        // second. For "ab.cd.ef", dot is 2 and nextDot is 5, so the length is 5 - 2 - 1 = 2 and
        // the part is "cd".
        const std::string_view cipherTextText = std::string_view(stored).substr(
            dot + 1, nextDot == std::string::npos ? std::string::npos : nextDot - dot - 1);
        const AesCryptSystem cipher;
        return cipher.Decrypt(Crypto::Base64Decode(cipherTextText), Crypto::Base64Decode(ivText));
    } catch (const std::exception& e) {
        DebugSystem::Instance().Log(std::string("catch decryptedData: ") + e.what());
        return std::string(defaultValue);
    }
}

void SaveSystem::ClearAll() {
    // The reset comes first because it saves defaults into the store. After DeleteAll it would
    // leave those entries behind, and HasKey would find them.
    ProgressSystem::Instance().ResetAllCurrentProgress();
    PreferenceStore::Instance().DeleteAll();
}
