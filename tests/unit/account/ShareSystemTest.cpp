// The share payload: the record the site and the leaderboard decrypt, its vector, cipher text and
// checksum, the link to the site's share page, and the silent report's fields.
#include "account/ShareSystem.h"

#include "account/HiddenShareResult.h"
#include "account/ShareGameResult.h"
#include "foundation/ApiEndPoints.h"
#include "persistence/AesCryptSystem.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"
#include "server_api/GameStatsSystem.h"
#include "support/FreshSaveStore.h"

#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

namespace {

// Whole seconds since the epoch, the unit of the record's ts, so the two can be compared directly.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// What the receiving side does: check the checksum over vector and cipher bytes, then decrypt.
std::string Open(const ShareDTO& dto) {
    const std::vector<uint8_t> iv = AesCryptSystem::StringToByteArray(dto.IV());
    const std::vector<uint8_t> cipher = AesCryptSystem::StringToByteArray(dto.Encrypted());
    // Summed in 64 bits and reduced only when printed, so a long cipher text cannot overflow it.
    int64_t sum = 0;
    for (uint8_t b : iv)
        sum += b;
    for (uint8_t b : cipher)
        sum += b;
    char digits[8];
    // The remainder keeps the value within four digits and the format pads it. A sum of 66000
    // leaves 464, which prints as "01D0".
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(sum % 65536));
    // The check does not end the function, so the record is still decrypted and the caller's own
    // checks run as well.
    EXPECT_EQ(dto.Checksum(), digits) << "sum " << sum;
    return AesCryptSystem().Decrypt(cipher, iv);
}

// The sum before it is cut to four digits. The checksum alone cannot show whether padding or
// cutting took place, so the tests check this value to prove they hit the range they mean to.
int64_t ByteSum(const ShareDTO& dto) {
    int64_t sum = 0;
    for (const std::string& hex : {dto.IV(), dto.Encrypted()})
        for (uint8_t b : AesCryptSystem::StringToByteArray(hex))
            sum += b;
    return sum;
}

// Fills the saved progress with five different non-zero values, so two fields swapped on the way
// into the record would show up. The store is a member and therefore exists before SetUp writes to
// it.
class ShareSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& p = ProgressSystem::Instance();
        p.Score.Set(4321);
        p.SoftCurrency.Set(250);
        p.HardCurrency.Set(7);
        p.SuperWeapon.Set(3);
        p.Level.Set(5);
    }
    FreshSaveStore save;
};

TEST(ShareGameResultTest, RecordTextIsCompactWithTheKeysInFieldOrder) {
    // The arguments do not follow the order of the JSON keys: sid comes first, and the e-mail
    // comes before the name. The gid is not passed in at all.
    const ShareGameResult result(12, 4321, 250, 7, 3, 5, "ann@example.com", "Ann \"Zap\" Lee", 2, 1766592000,
                                 -1);
    // Compared as text and not parsed, because parsing would hide a change in key order or
    // spacing. The quotes in the name must come out escaped.
    EXPECT_EQ(result.ToJson(), R"({"name":"Ann \"Zap\" Lee","email":"ann@example.com","gid":73,"score":4321,)"
                               R"("lv":5,"sc":250,"hc":7,"sw":3,"sid":12,"pid":2,"ts":1766592000,"pt":-1})");
    // Wider than 32 bits: the play time and the clock are 64-bit on the wire.
    EXPECT_NE(ShareGameResult(7, 0, 0, 0, 0, 1, "e", "n", 2, 5000000000LL, 6000000000LL)
                  .ToJson()
                  .find(R"("ts":5000000000,"pt":6000000000})"),
              std::string::npos);
}

TEST(ShareGameResultTest, NameThatIsNotUtf8StillMakesARecord) {
    // The bytes ff and fe can never occur in UTF-8, and the JSON library's default is to throw on
    // such text when writing it.
    const ShareGameResult result(8, 1, 0, 0, 0, 1, "e@x.io", std::string("Bad\xff\xfeName"), 2, 1, -1);
    std::string json;
    ASSERT_NO_THROW(json = result.ToJson());
    // Each bad byte becomes one replacement character, EF BF BD in UTF-8, so two bytes give two of
    // them and the rest of the name survives.
    EXPECT_EQ(nlohmann::json::parse(json).at("name"), "Bad\xEF\xBF\xBD\xEF\xBF\xBDName");
}

TEST_F(ShareSystemTest, PayloadCarriesTheSavedProgressAndDecryptsToTheRecord) {
    // Read before the payload is made and again after it, so the time stamp is held between two
    // bounds and a second ticking over does no harm.
    const int64_t before = Now();
    const ShareDTO dto = ShareSystem::Instance().encryptDataHex("Ann", "ann@example.com", 12);
    const auto record = nlohmann::json::parse(Open(dto));
    EXPECT_EQ(record.at("name"), "Ann");
    EXPECT_EQ(record.at("email"), "ann@example.com");
    EXPECT_EQ(record.at("gid"), 73);
    EXPECT_EQ(record.at("score"), 4321);
    EXPECT_EQ(record.at("lv"), 5);
    EXPECT_EQ(record.at("sc"), 250);
    EXPECT_EQ(record.at("hc"), 7);
    EXPECT_EQ(record.at("sw"), 3);
    EXPECT_EQ(record.at("sid"), 12);
    EXPECT_EQ(record.at("pid"), 2);
    EXPECT_GE(record.at("ts").get<int64_t>(), before);
    EXPECT_LE(record.at("ts").get<int64_t>(), Now());
    EXPECT_EQ(record.at("pt"), -1) << "nothing wrote the game time";
}

TEST_F(ShareSystemTest, SavedGameTimeTravelsInThePayload) {
    // The value is above 4294967295, so a 32-bit step anywhere on the way would change it. The
    // type is spelled out because the literal is a long long, which is not the same type as
    // int64_t on every platform.
    SaveSystem::Instance().SaveData<int64_t>(SaveSystem::GAME_TIME_KEY, 5000000123LL);
    const auto record = nlohmann::json::parse(Open(ShareSystem::Instance().encryptDataHex("A", "a@b.co", 7)));
    EXPECT_EQ(record.at("pt").get<int64_t>(), 5000000123LL);
}

TEST_F(ShareSystemTest, ShapeOfVectorCipherAndChecksum) {
    const std::regex lowerHex("[0-9a-f]+"), upperHex("[0-9A-F]{4}");
    // An empty, a short and a very long name give records of different lengths, so the shape is
    // checked for several block counts.
    for (const std::string& name : {std::string(), std::string("Bo"), std::string(300, 'x')}) {
        const ShareDTO dto = ShareSystem::Instance().encryptDataHex(name, "bo@example.com", 8);
        EXPECT_EQ(dto.IV().size(), 32u);
        EXPECT_TRUE(std::regex_match(dto.IV(), lowerHex)) << dto.IV();
        EXPECT_TRUE(std::regex_match(dto.Encrypted(), lowerHex));
        EXPECT_EQ(dto.Encrypted().size() % 32, 0u) << "whole 16-byte blocks, two digits a byte";
        EXPECT_TRUE(std::regex_match(dto.Checksum(), upperHex)) << dto.Checksum();
        // The checksum goes in front of the cipher text, which lets a reader split the two after
        // four characters.
        EXPECT_EQ(dto.Data(), dto.Checksum() + dto.Encrypted());
        Open(dto);
    }
}

// The checksum keeps four digits: zero-padded below 0x1000, the last four above 0xFFFF.
TEST_F(ShareSystemTest, ChecksumPaddedBelowAndCutAboveFourDigits) {
    // With a zero vector only the cipher bytes count. One block adds at most 16 * 255 = 4080,
    // below 0x1000 = 4096, so the leading zero does not depend on what the cipher text turns out
    // to be.
    const std::vector<uint8_t> zeros(16, 0);
    const ShareDTO small = ShareSystem::Instance().EncryptText("{}", zeros);
    ASSERT_LT(ByteSum(small), 0x1000) << "one block of cipher text under a zero vector";
    EXPECT_EQ(small.Checksum()[0], '0');
    Open(small);

    const std::vector<uint8_t> high(16, 0xff);
    // At least 2000 cipher bytes averaging near 127 give a sum around 250000, far beyond 65535.
    // The vector adds another 16 * 255 = 4080.
    const ShareDTO large = ShareSystem::Instance().EncryptText(std::string(2000, 'z'), high);
    ASSERT_GT(ByteSum(large), 0xFFFF);
    Open(large);
}

TEST_F(ShareSystemTest, EachPayloadHasItsOwnVector) {
    const ShareDTO first = ShareSystem::Instance().encryptDataHex("Ann", "ann@example.com", 12);
    const ShareDTO second = ShareSystem::Instance().encryptDataHex("Ann", "ann@example.com", 12);
    EXPECT_NE(first.IV(), second.IV());
    EXPECT_NE(first.Encrypted(), second.Encrypted());
    auto a = nlohmann::json::parse(Open(first)), b = nlohmann::json::parse(Open(second));
    // The clock may move on between the two payloads, so ts is removed before comparing. All other
    // fields must match, which leaves the vector as the reason the cipher texts differ.
    a.erase("ts");
    b.erase("ts");
    EXPECT_EQ(a, b);
}

TEST_F(ShareSystemTest, LinkPointsAtTheSitesSharePage) {
    // The parts are given as vector, cipher text and checksum, but the link puts the checksum
    // before the cipher text. Fixed values make the whole address comparable.
    const ShareDTO dto("00112233445566778899aabbccddeeff", "abcdef0123456789abcdef0123456789", "03A7");
    EXPECT_EQ(
        ShareSystem::ShareLink("https://site.test", dto),
        "https://site.test/share/00112233445566778899aabbccddeeff/03A7abcdef0123456789abcdef0123456789");
    // Without a site argument the link starts from the game's own site address.
    EXPECT_EQ(ShareSystem::ShareLink(dto).rfind(std::string(ApiEndPoints::SITE_URL) + "/share/", 0), 0u);
}

TEST_F(ShareSystemTest, SilentReportNeedsBothNameAndEmail) {
    struct Case {
        const char* name;
        const char* email;
    };
    // Covers both values empty and each one empty alone; the next test has both filled in.
    for (const Case& c : {Case{"", ""}, Case{"Ann", ""}, Case{"", "ann@example.com"}}) {
        SaveSystem::Instance().SaveData(SaveSystem::PLAYER_NAME_KEY, c.name);
        SaveSystem::Instance().SaveData(SaveSystem::PLAYER_EMAIL_KEY, c.email);
        EXPECT_FALSE(HiddenShareReport::Fields(GameStatsSystem::ACTION_LOSE).has_value())
            << "name '" << c.name << "', e-mail '" << c.email << "'";
    }
}

TEST_F(ShareSystemTest, SilentReportFieldsInOrderWithoutAnEmailField) {
    SaveSystem::Instance().SaveData(SaveSystem::PLAYER_NAME_KEY, "Ann");
    SaveSystem::Instance().SaveData(SaveSystem::PLAYER_EMAIL_KEY, "ann@example.com");
    const auto fields = HiddenShareReport::Fields(GameStatsSystem::ACTION_WIN);
    ASSERT_TRUE(fields.has_value());
    std::vector<std::string> keys;
    // Collected by iteration because the order of the fields is part of what is checked, and
    // lookup by name would not show it.
    for (const auto& [key, value] : *fields)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"iv", "data", "name", "resultId"}));
    EXPECT_EQ(fields->Find("resultId")->GetInt32(), 7);
    EXPECT_EQ(fields->Find("name")->GetString(), "Ann");
    const std::string data = fields->Find("data")->GetString();
    // Undoes the joining of checksum and cipher text: the first 4 characters are the checksum, the
    // rest is the cipher text. Open then verifies one against the other.
    const ShareDTO dto(fields->Find("iv")->GetString(), data.substr(4), data.substr(0, 4));
    const auto record = nlohmann::json::parse(Open(dto));
    // The e-mail has no field of its own in the report and travels only inside the encrypted
    // record.
    EXPECT_EQ(record.at("email"), "ann@example.com");
    // The same number as the resultId field sent in the open.
    EXPECT_EQ(record.at("sid"), 7);
}

} // namespace
