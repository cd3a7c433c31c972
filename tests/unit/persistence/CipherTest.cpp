/*
 * Checks the cipher, checksum, signature and Base64 helpers against results obtained by other
 * means. Expected keys and secrets are read from the CMake cache, and the openssl and sha256sum
 * command line tools recompute what the code under test produced. An encrypted token is 32 hex
 * digits of IV, a dot, 4 checksum digits and then the ciphertext in hex, so the tests cut it at
 * positions 32, 33 and 37.
 */
#include "persistence/AesCryptSystem.h"
#include "persistence/Base64System.h"
#include "persistence/DigitalSignatureSystem.h"
#include "platform/Crypto.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>

namespace {

// The build settings as CMake holds them: an independent source for the values the code assembles.
std::string CacheValue(const std::string& name) {
    // Finds only entries typed STRING. A file that cannot be read or a name that is absent gives
    // an empty text, so callers check the result before relying on it.
    std::ifstream cache(std::string(ZORVANTIS_TEST_BINARY_DIR) + "/CMakeCache.txt");
    const std::string prefix = name + ":STRING=";
    for (std::string line; std::getline(cache, line);) {
        if (line.starts_with(prefix)) return line.substr(prefix.size());
    }
    return {};
}

// Returns standard output only and drops the exit status. A command that cannot be started looks
// the same as one that printed nothing, so a caller expecting silence needs a second check on the
// result.
std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // plain char can hold when the text is raw binary.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(CipherTest, ChecksumDigitsAreTheSumModulo65536InUpperCase) {
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {0, "0000"}, {65535, "FFFF"}, {65536, "0000"}, {171, "00AB"}, {65536 + 0x1234, "1234"}, {-1, "FFFF"}};
    for (const auto& [sum, digits] : cases)
        EXPECT_EQ(AesCryptSystem::DoubleByteToHexString(sum), digits) << sum;
    // The byte sum is 76500, beyond 16 bits, so CalculateChecksum must return it uncut. The
    // reduction belongs to DoubleByteToHexString, which would print 2AD4 (76500 - 65536 = 10964).
    const std::vector<uint8_t> bytes(300, 0xFF);
    EXPECT_EQ(AesCryptSystem::CalculateChecksum(bytes), 300 * 255);
}

TEST(CipherTest, HexTextsConvertBothWays) {
    EXPECT_EQ(AesCryptSystem::ByteArrayToHexString(std::vector<uint8_t>{0, 171, 16}), "00ab10");
    EXPECT_EQ(AesCryptSystem::ByteArrayToHexString(std::vector<uint8_t>{}), "");
    EXPECT_EQ(AesCryptSystem::StringToByteArray("00aB10Ff"), (std::vector<uint8_t>{0, 171, 16, 255}));
    // Refused for its odd number of digits; "zz" below has an even length but no hex digits.
    EXPECT_THROW(AesCryptSystem::StringToByteArray("abc"), std::invalid_argument);
    EXPECT_THROW(AesCryptSystem::StringToByteArray("zz"), std::invalid_argument);
}

TEST(CipherTest, EncryptPadsToWholeBlocksAndDecryptReverses) {
    const AesCryptSystem cipher;
    const auto iv = cipher.getIv();
    EXPECT_EQ(iv.size(), 16u);
    for (const std::string& text : std::vector<std::string>{"", "a", std::string(15, 'x'),
                                                            std::string(16, 'x'), std::string(100, 'y')}) {
        const auto cipherText = cipher.Encrypt(text, iv);
        // Padding adds at least one byte, so a text that already fills its blocks gains a whole
        // one: 15 characters give 16 bytes, 16 give 32, 100 give 112.
        EXPECT_EQ(cipherText.size(), (text.size() / 16 + 1) * 16) << text.size();
        EXPECT_EQ(cipher.Decrypt(cipherText, iv), text);
    }
    // A leading UTF-8 byte order mark does not survive the round trip.
    EXPECT_EQ(cipher.Decrypt(cipher.Encrypt("\xEF\xBB\xBFwith mark", iv), iv), "with mark");
    EXPECT_THROW(cipher.Encrypt("x", std::vector<uint8_t>(8)), CryptoError);
    // 15 bytes are not a whole block. No bytes at all are refused too, since even an empty text
    // encrypts to one block.
    EXPECT_THROW(cipher.Decrypt(std::vector<uint8_t>(15), iv), CryptoError);
    EXPECT_THROW(cipher.Decrypt(std::vector<uint8_t>{}, iv), CryptoError);
}

TEST(CipherTest, TokenLayoutAndFreshVectors) {
    const AesCryptSystem cipher;
    const std::string token = cipher.Base64EncryptWithIvAndCheckSum("");
    // 32 IV digits + dot + 4 checksum digits + one padding block as 32 digits = 69.
    EXPECT_EQ(token.size(), 69u);
    const std::regex layout("^[0-9a-f]{32}\\.[0-9A-F]{4}([0-9a-f]{32})+$");
    const std::string longer =
        cipher.Base64EncryptWithIvAndCheckSum(R"({"e": "a@b.c", "p": "pw", "ts": "1"})");
    EXPECT_TRUE(std::regex_match(token, layout)) << token;
    EXPECT_TRUE(std::regex_match(longer, layout)) << longer;
    // The 36-character text pads to 48 bytes, written as two digits each after the 37-character
    // prefix.
    EXPECT_EQ(longer.size(), 37u + 2u * 48u);

    const std::string again = cipher.Base64EncryptWithIvAndCheckSum("");
    // Same text, different token: the IV is drawn anew for each call.
    EXPECT_NE(token, again);
    EXPECT_EQ(cipher.DecryptIvAndCheckSumToken(token), "");
    EXPECT_EQ(cipher.DecryptIvAndCheckSumToken(longer), R"({"e": "a@b.c", "p": "pw", "ts": "1"})");

    // Recomputes the checksum from the token's own parts: it covers the IV bytes plus the
    // ciphertext bytes, not the plain text.
    const auto iv = AesCryptSystem::StringToByteArray(token.substr(0, 32));
    const auto cipherText = AesCryptSystem::StringToByteArray(token.substr(37));
    EXPECT_EQ(token.substr(33, 4),
              AesCryptSystem::DoubleByteToHexString(AesCryptSystem::CalculateChecksum(iv) +
                                                    AesCryptSystem::CalculateChecksum(cipherText)));
}

TEST(CipherTest, DamagedTokensAreRefused) {
    const AesCryptSystem cipher;
    std::string token = cipher.Base64EncryptWithIvAndCheckSum("payload");
    std::string wrongSum = token;
    // Swaps the first checksum digit for one that surely differs, whatever it was.
    wrongSum[33] = wrongSum[33] == '0' ? '1' : '0';
    // Besides the wrong sum: a token cut to 40 characters, leaving 3 ciphertext digits, a text
    // without a dot, and one whose checksum is not hex.
    for (const std::string& bad :
         {wrongSum, token.substr(0, 40), std::string("nodots"), token.substr(0, 33) + "zzzz00"})
        EXPECT_THROW(cipher.DecryptIvAndCheckSumToken(bad), CryptoError) << bad;
}

TEST(CipherTest, TokenCiphertextDecryptsWithTheOpensslTool) {
    const std::string keyHex = CacheValue("ZORVANTIS_AES_KEY_HEX");
    // 64 hex digits are the 32 bytes an AES-256 key needs.
    ASSERT_EQ(keyHex.size(), 64u);
    const AesCryptSystem cipher;
    // The accented letters take two bytes each in UTF-8, so the comparison covers bytes outside
    // ASCII.
    const std::string plain = R"({"e": "player@example.org", "p": "pässwörd", "ts": "1700000000"})";
    const std::string token = cipher.Base64EncryptWithIvAndCheckSum(plain);
    const auto cipherText = AesCryptSystem::StringToByteArray(token.substr(37));

    TempDir dir;
    WriteFile(dir.Path() / "ct.bin", std::string(cipherText.begin(), cipherText.end()));
    // 2>&1 brings error messages into the output, which must stay empty. The tool strips the
    // padding itself, so pt.txt matches only if key, IV, mode and padding all agree.
    const std::string command = "openssl enc -d -aes-256-cbc -K " + keyHex + " -iv " + token.substr(0, 32) +
                                " -in '" + (dir.Path() / "ct.bin").string() + "' -out '" +
                                (dir.Path() / "pt.txt").string() + "' 2>&1";
    const std::string output = RunCommand(command);
    EXPECT_EQ(output, "");
    EXPECT_EQ(ReadFile(dir.Path() / "pt.txt"), plain);
}

TEST(CipherTest, SignatureIsSha256sumOfTextAndSecret) {
    const std::string secret = CacheValue("ZORVANTIS_SIGNATURE_SECRET");
    ASSERT_EQ(secret.size(), 54u);
    TempDir dir;
    for (const std::string& data : std::vector<std::string>{"", R"({"game_id": 73, "name": "Ünï"})"}) {
        // The secret follows the data directly, with no separator or line break, because each
        // extra byte would change the hash.
        WriteFile(dir.Path() / "data", data + secret);
        const std::string output = RunCommand("sha256sum '" + (dir.Path() / "data").string() + "'");
        const std::string signature = DigitalSignatureSystem::CreateSignature(data);
        EXPECT_TRUE(std::regex_match(signature, std::regex("^[0-9a-f]{64}$"))) << signature;
        // sha256sum prints the 64 digest digits first and the file name after them.
        EXPECT_EQ(signature, output.substr(0, 64)) << data;
    }
    EXPECT_NE(DigitalSignatureSystem::CreateSignature("a"), DigitalSignatureSystem::CreateSignature("b"));
}

TEST(CipherTest, KeyAndSecretAreNotPlainTextInTheBinary) {
    // On Linux this path is the running test program itself. The size check below catches a failed
    // read, which would make the searches pass on an empty text.
    const std::string binary = ReadFile("/proc/self/exe");
    ASSERT_GT(binary.size(), 100000u);
    const std::string keyHex = CacheValue("ZORVANTIS_AES_KEY_HEX");
    const std::string secret = CacheValue("ZORVANTIS_SIGNATURE_SECRET");
    ASSERT_FALSE(keyHex.empty());
    ASSERT_FALSE(secret.empty());
    const auto keyBytes = AesCryptSystem::StringToByteArray(keyHex);
    EXPECT_EQ(binary.find(keyHex), std::string::npos);
    // Both sides are lowered so that the hex key is found in upper, lower or mixed case; the next
    // search looks for the same key as raw bytes.
    EXPECT_EQ(Lower(binary).find(Lower(keyHex)), std::string::npos);
    EXPECT_EQ(binary.find(std::string(keyBytes.begin(), keyBytes.end())), std::string::npos);
    EXPECT_EQ(binary.find(secret), std::string::npos);
}

TEST(CipherTest, Base64FollowsTheStandardAlphabetStrictly) {
    const std::vector<std::pair<std::string, std::string>> vectors = {{"", ""},
                                                                      {"f", "Zg=="},
                                                                      {"fo", "Zm8="},
                                                                      {"foo", "Zm9v"},
                                                                      {"foob", "Zm9vYg=="},
                                                                      {"fooba", "Zm9vYmE="},
                                                                      {"foobar", "Zm9vYmFy"},
                                                                      {"\xff\xfe", "//4="}};
    for (const auto& [text, encoded] : vectors) {
        EXPECT_EQ(Base64System::Encode(text), encoded);
        EXPECT_EQ(Base64System::Decode(encoded), text);
    }
    // In turn: too little padding, none, too much, a line break, a space, the URL alphabet's - and
    // _, padding in front, and data after the padding.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v\n", "Zm 9", "Zm-_", "=Zm9", "Zg==Zg=="})
        EXPECT_THROW(Base64System::Decode(bad), CryptoError) << bad;
}

} // namespace
