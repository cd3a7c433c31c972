/*
 * Compares what the save layer writes with the raw text in the preference store, and what it reads
 * back with the values that went in. SaveData puts each value in a small JSON wrapper, which
 * LoadData opens again. Broken entries are written to the store directly, after which the returned
 * default and the captured log lines are checked. Encrypted entries are a second layer on the same
 * wrapper, so LoadData shows their inner text and SaveData can replace it with a malformed one.
 * The last test clears everything while listening to the progress events.
 */
#include "persistence/SaveSystem.h"

#include "persistence/AesCryptSystem.h"
#include "platform/Crypto.h"
#include "platform/PreferenceStore.h"
#include "support/FreshSaveStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

class SaveSystemTest : public ::testing::Test {
  protected:
    // Reads beneath SaveSystem, so a test sees the exact stored text. The marker "<absent>" tells
    // a missing key from an entry whose text is empty.
    static std::string Stored(const std::string& key) {
        return PreferenceStore::Instance().GetString(key).value_or("<absent>");
    }

    // Declared before save because members are initialised in order of declaration: the store is
    // set up before SaveSystem::Instance() is called.
    FreshSaveStore store;
    SaveSystem& save = SaveSystem::Instance();
};

TEST_F(SaveSystemTest, EveryTypeIsStoredAsTheCompactWrapper) {
    save.SaveData("b", true);
    save.SaveData<int32_t>("i", 5);
    // Written as a subtraction because 2147483648 does not fit an int, so -2147483648 would be a
    // negated wider literal.
    save.SaveData<int32_t>("neg", -2147483647 - 1);
    save.SaveData<int64_t>("l", 42);
    // This is 2^53 + 1, the first whole number a double cannot hold. A detour through double would
    // store 9007199254740992.
    save.SaveData<int64_t>("big", 9007199254740993LL);
    save.SaveData("f", 0.5f);
    // Widened to double, 0.1f is 0.10000000149011612. The expected text 0.1 therefore holds only
    // if the float is written with its own shortest digits.
    save.SaveData("f01", 0.1f);
    save.SaveData("s", "abc");
    save.SaveData("esc", std::string("a\"b\\c\n\x01"));
    save.SaveData("list", std::vector<std::string>{"a", "b"});
    save.SaveData("empty", std::vector<std::string>{});

    // The expected texts are raw strings, so their backslashes are the ones found in the store.
    // They contain no spaces, which pins the compact form.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"b", R"({"value":true})"},
        {"i", R"({"value":5})"},
        {"neg", R"({"value":-2147483648})"},
        {"l", R"({"value":42})"},
        {"big", R"({"value":9007199254740993})"},
        {"f", R"({"value":0.5})"},
        {"f01", R"({"value":0.1})"},
        {"s", R"({"value":"abc"})"},
        {"esc", R"({"value":"a\"b\\c\n\u0001"})"},
        {"list", R"({"value":["a","b"]})"},
        {"empty", R"({"value":[]})"},
    };
    for (const auto& [key, text] : expected)
        EXPECT_EQ(Stored(key), text) << key;
}

TEST_F(SaveSystemTest, ValuesComeBackAsTheyWereSaved) {
    save.SaveData("b", false);
    // Lies below the 32-bit minimum of -2147483648, so narrowing anywhere on the way would change
    // it.
    save.SaveData<int64_t>("l", -9000000000LL);
    save.SaveData("f", 0.1f);
    save.SaveData("s", std::string("Ünïcode \"quoted\"\n"));
    save.SaveData("list", std::vector<std::string>{"x", "", "y\\z"});

    // The defaults here all differ from the saved values, so a load that quietly fell back to its
    // default would fail.
    EXPECT_FALSE(save.LoadData("b", true));
    EXPECT_EQ(save.LoadData<int64_t>("l", 0), -9000000000LL);
    EXPECT_EQ(save.LoadData("f", 1.0f), 0.1f);
    EXPECT_EQ(save.LoadData("s", ""), "Ünïcode \"quoted\"\n");
    EXPECT_EQ(save.LoadData("list", std::vector<std::string>{}), (std::vector<std::string>{"x", "", "y\\z"}));
}

TEST_F(SaveSystemTest, AbsentKeyGivesTheDefaultAndAStoredZeroWins) {
    EXPECT_EQ(save.LoadData(SaveSystem::MUSIC_VOLUME_KEY, 1.0f), 1.0f);
    EXPECT_EQ(save.LoadData<int64_t>(SaveSystem::GAME_TIME_KEY, -1), -1);
    EXPECT_FALSE(save.HasKey(SaveSystem::MUSIC_VOLUME_KEY));

    // Zero, empty text and false are the values a careless presence test would take for "nothing
    // saved". The defaults below are the opposite of each, so only the stored value can pass.
    save.SaveData(SaveSystem::MUSIC_VOLUME_KEY, 0.0f);
    save.SaveData<int32_t>(SaveSystem::LOGIN_STREAK_KEY, 0);
    save.SaveData(SaveSystem::PLAYER_NAME_KEY, "");
    save.SaveData("flag", false);
    EXPECT_EQ(save.LoadData(SaveSystem::MUSIC_VOLUME_KEY, 1.0f), 0.0f);
    EXPECT_EQ(save.LoadData<int32_t>(SaveSystem::LOGIN_STREAK_KEY, 7), 0);
    EXPECT_EQ(save.LoadData(SaveSystem::PLAYER_NAME_KEY, "nobody"), "");
    EXPECT_FALSE(save.LoadData("flag", true));
}

TEST_F(SaveSystemTest, EntryThatIsNotAWrapperOfTheTypeGivesTheDefaultAndAnErrorNamingTheKey) {
    struct Case {
        const char* stored;
        const char* why;
    };
    // Each text fails at a different point: parsing, finding the value member, its JSON type, or
    // its range. For example, 5000000000 is a valid integer but exceeds the int32_t maximum of
    // 2147483647.
    const std::vector<Case> cases = {
        {"abc", "not JSON"},
        {"", "empty text"},
        {"5", "a bare number"},
        {R"({"v":5})", "no value member"},
        {R"({"value":"5"})", "a text where an integer is asked"},
        {R"({"value":5.5})", "a fraction"},
        {R"({"value":5000000000})", "beyond 32 bits"},
        {R"({"value":true})", "a boolean"},
        {R"({"value":null})", "null"},
        {R"([{"value":5}])", "an array"},
        {"{\"value\":5", "cut short"},
    };
    for (const auto& c : cases) {
        PreferenceStore::Instance().SetString("Broken", c.stored);
        // A new capture for each case, so the count of one belongs to this load alone.
        LogCapture log;
        EXPECT_EQ(save.LoadData<int32_t>("Broken", 17), 17) << c.why;
        // Must be an ASSERT, because the next line indexes the first error.
        ASSERT_EQ(log.Errors().size(), 1u) << c.why;
        EXPECT_NE(log.Errors()[0].find("'Broken'"), std::string::npos) << log.Errors()[0];
    }

    // One element of the wrong type rejects the whole list: the result is the default {"d"}, not
    // the partial list {"a"}.
    PreferenceStore::Instance().SetString("List", R"({"value":["a",1]})");
    LogCapture log;
    EXPECT_EQ(save.LoadData("List", std::vector<std::string>{"d"}), std::vector<std::string>{"d"});
    // The same entry read as text fails as well, since an array is not a string. That makes the
    // second of the two expected errors.
    EXPECT_EQ(save.LoadData("List", "text default"), "text default");
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(SaveSystemTest, WiderStoredIntegersReadWhereTheyFit) {
    // The wrapper does not record which C++ type was saved, so one entry can be read as either
    // integer width or as a float, provided the value fits.
    PreferenceStore::Instance().SetString("n", R"({"value":-7})");
    EXPECT_EQ(save.LoadData<int32_t>("n", 0), -7);
    EXPECT_EQ(save.LoadData<int64_t>("n", 0), -7);
    EXPECT_EQ(save.LoadData("n", 0.0f), -7.0f);
    // This is 2^64 - 1, above the int64_t maximum. An unchecked conversion would give -1, so
    // getting the default 3 shows that the range is tested.
    PreferenceStore::Instance().SetString("u", R"({"value":18446744073709551615})");
    LogCapture log;
    EXPECT_EQ(save.LoadData<int64_t>("u", 3), 3);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(SaveSystemTest, CryptTextIsVectorFullStopCiphertextAndRoundTrips) {
    save.SaveCryptData(SaveSystem::PLAYER_PASSWORD_KEY, "s3cret pässword");
    // LoadData opens only the JSON wrapper and does not decrypt, which exposes the text as vector,
    // full stop, ciphertext.
    const std::string inner = save.LoadData(SaveSystem::PLAYER_PASSWORD_KEY, "");
    // Sixteen bytes in Base64 take 24 characters, so the full stop is at index 24 and the
    // ciphertext starts at 25. The length is asserted first because the following lines index and
    // cut at those places.
    ASSERT_EQ(inner.size() > 25, true) << inner;
    EXPECT_EQ(inner[24], '.');
    EXPECT_EQ(Crypto::Base64Decode(inner.substr(0, 24)).size(), 16u);
    const auto cipherText = Crypto::Base64Decode(inner.substr(25));
    EXPECT_EQ(cipherText.size() % 16, 0u);
    EXPECT_EQ(save.LoadCryptData(SaveSystem::PLAYER_PASSWORD_KEY, "default"), "s3cret pässword");
}

// Padding is added even to an empty text, giving one full block of 16 bytes. In Base64 that is 24
// characters, so the entry is 24 + 1 + 24 = 49 long.
TEST_F(SaveSystemTest, EmptySecretIsStoredAsOneBlockAndComesBackEmpty) {
    save.SaveCryptData("p", "");
    const std::string inner = save.LoadData("p", "");
    EXPECT_EQ(inner.size(), 24u + 1u + 24u) << inner;
    EXPECT_EQ(save.LoadCryptData("p", "default"), "");
}

TEST_F(SaveSystemTest, SameSecretTwiceGivesDifferentTextsThatBothDecrypt) {
    save.SaveCryptData("p1", "same");
    save.SaveCryptData("p2", "same");
    // Equal secrets must not be recognisable by equal entries. Both still decrypt because each
    // entry carries its own vector.
    EXPECT_NE(save.LoadData("p1", ""), save.LoadData("p2", ""));
    EXPECT_EQ(save.LoadCryptData("p1", ""), "same");
    EXPECT_EQ(save.LoadCryptData("p2", ""), "same");
}

TEST_F(SaveSystemTest, AbsentOrEmptyCryptEntryGivesTheDefaultWithoutALogLine) {
    LogCapture log;
    EXPECT_EQ(save.LoadCryptData("missing", "default"), "default");
    // The entry exists but holds empty text. It counts as nothing saved, not as a failed
    // decryption, so it must not produce the info line that malformed entries do.
    save.SaveData("empty", "");
    EXPECT_EQ(save.LoadCryptData("empty", "default"), "default");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveSystemTest, UndecryptableEntriesGiveTheDefaultWithOneInfoLine) {
    const AesCryptSystem cipher;
    const auto iv = cipher.getIv();
    // A full block of text is followed by a block of pure padding (sixteen 0x10 bytes). In CBC a
    // flipped byte of the first cipher block flips the same byte of the second plain block, so the
    // last padding byte becomes 0x4A, which no key or vector can make valid. Flipping a byte of the
    // last block instead would give random padding, valid about once in 256 runs.
    auto cipherText = cipher.Encrypt("sixteen letters!", iv);
    // The text is exactly 16 bytes, so a whole padding block follows it. The length is checked
    // before byte 15 is changed.
    ASSERT_EQ(cipherText.size(), 32u);
    const std::string goodIv = Crypto::Base64Encode(iv);
    // Index 15 is the last byte of the first block and acts on the last byte of the second plain
    // block: 0x10 ^ 0x5A = 0x4A, or 74, more than a block of 16 can hold as padding.
    cipherText[15] ^= 0x5A;
    // The cases break the entry at successive points: the split, the Base64, the vector's length,
    // the ciphertext's length and the padding. "AAAA" decodes to three bytes, which is neither a
    // 16-byte vector nor a whole number of blocks.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "a plain text without a full stop"},
        {"bad base64", "!!!!.????"},
        {"short vector", "AAAA." + Crypto::Base64Encode(cipher.Encrypt("x", iv))},
        {"partial block", goodIv + ".AAAA"},
        {"no ciphertext", goodIv + "."},
        {"wrong padding", goodIv + "." + Crypto::Base64Encode(cipherText)},
    };
    for (const auto& [why, stored] : cases) {
        // Saved through SaveData so that the JSON wrapper is valid and only the decryption fails.
        // That is why an info line is expected and no error.
        save.SaveData("p", stored);
        LogCapture log;
        EXPECT_EQ(save.LoadCryptData("p", "default"), "default") << why;
        ASSERT_EQ(log.Infos().size(), 1u) << why;
        EXPECT_TRUE(log.Infos()[0].starts_with("catch decryptedData: ")) << log.Infos()[0];
        EXPECT_TRUE(log.Errors().empty()) << why;
    }
}

TEST_F(SaveSystemTest, PartsAfterTheSecondFullStopAreIgnored) {
    save.SaveCryptData("p", "kept");
    // Full stops are not in the Base64 alphabet, so splitting on them is unambiguous and the first
    // two parts are still the vector and the ciphertext.
    save.SaveData("p", save.LoadData("p", "") + ".trailing.parts");
    EXPECT_EQ(save.LoadCryptData("p", "default"), "kept");
}

TEST_F(SaveSystemTest, ClearAllResetsProgressFiringEventsThenDeletesEveryKey) {
    auto& progress = ProgressSystem::Instance();
    // Values away from their defaults make the reset visible. They are set before the
    // subscriptions, so these changes are not recorded.
    progress.Score.Set(40);
    progress.Level.Set(7);
    save.SaveData(SaveSystem::UI_KEY, "INSTALLKEY");
    save.SaveData(SaveSystem::MUSIC_VOLUME_KEY, 0.25f);
    save.SaveCryptData(SaveSystem::PLAYER_PASSWORD_KEY, "pw");

    std::vector<std::string> savedKeys;
    std::vector<std::pair<int32_t, uint64_t>> subscriptions;
    for (int32_t typeId = 1; typeId <= 11; ++typeId) {
        BaseProgress* value = progress.GetProgressByType(typeId);
        subscriptions.emplace_back(
            typeId, value->OnProgressUpdatedEvent.Subscribe(
                        [&savedKeys](int32_t, BaseProgress& p) { savedKeys.emplace_back(p.GetKey()); }));
    }
    save.ClearAll();
    // The handlers hold a reference to the local savedKeys, while the progress objects belong to a
    // singleton that outlives this test. They must be removed before the list goes out of scope.
    for (const auto& [typeId, id] : subscriptions)
        progress.GetProgressByType(typeId)->OnProgressUpdatedEvent.Unsubscribe(id);

    // Compares the order too: one event for each type id from 1 to 11, in that order, although
    // only two values were changed above.
    EXPECT_EQ(savedKeys,
              (std::vector<std::string>{"Level", "PlayerHealth", "PlayerScore", "PlayerSoftCurrency",
                                        "PlayerHardCurrency", "PlayerSuperWeapon", "PlayerCheckpoint",
                                        "PlayerTime", "PlayerEnergy", "NoAds", "SuperBossLevel"}));
    // Two progress keys are in the list, so nothing the reset may have written is left in the
    // store.
    for (const char* key : {"Level", "PlayerScore", SaveSystem::UI_KEY, SaveSystem::MUSIC_VOLUME_KEY,
                            SaveSystem::PLAYER_PASSWORD_KEY})
        EXPECT_FALSE(save.HasKey(key)) << key;
    EXPECT_EQ(save.LoadData(SaveSystem::MUSIC_VOLUME_KEY, 1.0f), 1.0f);
    EXPECT_EQ(save.LoadCryptData(SaveSystem::PLAYER_PASSWORD_KEY, "none"), "none");
    // With the keys gone, the objects in memory must hold their starting values too, which are not
    // all zero.
    EXPECT_EQ(progress.Level.Get(), 1);
    EXPECT_EQ(progress.Score.Get(), 0);
    EXPECT_EQ(progress.Health.Get(), 5);
}

} // namespace
