#include "support/ServerProcess.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

JsonDictionary Identity(const std::string& email, const std::string& password) {
    return {{"email", email}, {"password", password}};
}

JsonDictionary Registration(const std::string& name, const std::string& email, const std::string& password,
                            const std::string& isAgree = "1") {
    return {{"name", name}, {"email", email}, {"password", password}, {"is_agree", isAgree}};
}

std::string Message(const ServerAnswer& answer) {
    return JsonParser::getTextByKeyFromJson(answer.body, "message");
}

} // namespace

TEST(ServerAccountTest, RegisterLogInConfirmAndRemove) {
    ServerProcess server;
    ServerClient client(server.BaseUrl());

    const ServerAnswer registered =
        client.Post("/api/v1/register", Registration("Ada", "ada@example.org", "s3cret!"));
    ASSERT_EQ(registered.status, 200) << registered.body;
    EXPECT_NE(Message(registered).find("ada@example.org"), std::string::npos);

    const ServerAnswer duplicate =
        client.Post("/api/v1/register", Registration("Bob", "ADA@example.org", "other12"));
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_FALSE(Message(duplicate).empty());

    const ServerAnswer wrong = client.Post("/api/v1/login", Identity("ada@example.org", "not-it"));
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(Message(wrong), "Wrong e-mail or password");
    EXPECT_EQ(client.Post("/api/v1/login", Identity("nobody@example.org", "s3cret!")).status, 401);

    const ServerAnswer login = client.Post("/api/v1/login", Identity("ada@example.org", "s3cret!"));
    ASSERT_EQ(login.status, 200) << login.body;
    EXPECT_EQ(login.Json().Find("name")->GetString(), "Ada");

    // A referral code needs a confirmed address; the link in the log confirms it.
    EXPECT_EQ(client.Post("/api/v1/referrals/create-code-by-emitter", Identity("ada@example.org", "s3cret!"))
                  .status,
              403);
    const std::string line = server.WaitForLogLine("confirmation link for ada@example.org");
    std::smatch link;
    ASSERT_TRUE(std::regex_search(line, link, std::regex("(/confirm-email/[0-9a-f]{64})"))) << line;
    EXPECT_EQ(client.Send("GET", link[1].str(), "", "").status, 200);
    EXPECT_EQ(client.Send("GET", link[1].str(), "", "").status, 404) << "a link confirms once";
    const ServerAnswer code =
        client.Post("/api/v1/referrals/create-code-by-emitter", Identity("ada@example.org", "s3cret!"));
    EXPECT_EQ(code.status, 200) << code.body;

    EXPECT_EQ(client.Get("/api/v1/account", Identity("ada@example.org", "s3cret!")).status, 200);
    EXPECT_EQ(client.Delete("/api/v1/account", Identity("ada@example.org", "wrong-1")).status, 401);
    EXPECT_EQ(client.Delete("/api/v1/account", Identity("ada@example.org", "s3cret!")).status, 200);
    EXPECT_EQ(client.Get("/api/v1/account", Identity("ada@example.org", "s3cret!")).status, 401);
    EXPECT_EQ(client.Post("/api/v1/login", Identity("ada@example.org", "s3cret!")).status, 401);
}

TEST(ServerAccountTest, RegistrationRefusesIncompleteForms) {
    ServerProcess server;
    ServerClient client(server.BaseUrl());
    const struct {
        JsonDictionary fields;
        const char* why;
    } cases[] = {
        {Registration("Ada", "ada@example.org", "s3cret!", "0"), "terms not accepted"},
        {Registration("", "ada@example.org", "s3cret!"), "no name"},
        {Registration("Ada", "not-an-address", "s3cret!"), "bad e-mail"},
        {Registration("Ada", "ada@example.org", "123"), "short password"},
        {Registration(std::string(65, 'n'), "ada@example.org", "s3cret!"), "long name"},
    };
    for (const auto& c : cases) {
        const ServerAnswer answer = client.Post("/api/v1/register", c.fields);
        EXPECT_EQ(answer.status, 400) << c.why;
        EXPECT_FALSE(Message(answer).empty()) << c.why;
    }
    EXPECT_EQ(client.Post("/api/v1/login", Identity("ada@example.org", "s3cret!")).status, 401);
}

TEST(ServerAccountTest, PasswordsAreStoredOnlyAsSaltedHashes) {
    if (PostgresCluster::IsChosenForTests()) GTEST_SKIP() << "reads the bytes of the SQLite file";
    ServerProcess server;
    ServerClient client(server.BaseUrl());
    ASSERT_EQ(
        client.Post("/api/v1/register", Registration("Ada", "ada@example.org", "PlainPassword42")).status,
        200);
    ASSERT_EQ(
        client.Post("/api/v1/register", Registration("Bob", "bob@example.org", "PlainPassword42")).status,
        200);
    server.Stop();
    std::string bytes;
    for (const char* suffix : {"", "-wal"}) {
        std::FILE* file = std::fopen((server.DatabasePath().string() + suffix).c_str(), "rb");
        if (!file) continue;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    ASSERT_NE(bytes.find("ada@example.org"), std::string::npos);
    EXPECT_EQ(bytes.find("PlainPassword42"), std::string::npos);
    std::smatch first;
    const std::regex hash("pbkdf2-sha256\\$\\d+\\$([0-9a-f]{32})\\$");
    ASSERT_TRUE(std::regex_search(bytes, first, hash));
    const std::string rest = first.suffix();
    std::smatch second;
    ASSERT_TRUE(std::regex_search(rest, second, hash));
    EXPECT_NE(first[1].str(), second[1].str()) << "each password has its own salt";
}

TEST(ServerAccountTest, NamesThatHideOrTurnTextAreRefused) {
    ServerProcess server;
    ServerClient client(server.BaseUrl());
    // JSON escapes in the body, as a forged request would send them; the game's writer sends none.
    const struct {
        std::string jsonName;
        long status;
    } cases[] = {
        {"Ada", 200},
        {"Zo\\u00eb \u00c5ngstr\u00f6m", 200},
        {"bell\\u0007", 400},
        {"red\\u001b[31m", 400},
        {"del\\u007f", 400},
        {"csi\\u009b2J", 400},
        {"evil\\u202egnp.exe", 400},
        {"iso\\u2066late", 400},
        {"mark\\u200f", 400},
    };
    int index = 0;
    for (const auto& c : cases) {
        const std::string email = "player" + std::to_string(index++) + "@example.org";
        std::string body =
            JsonParser::DictionaryToJson(client.Envelope(Registration("NAME_HERE", email, "s3cret!")));
        body.replace(body.find("NAME_HERE"), 9, c.jsonName);
        const ServerAnswer answer =
            client.Send("POST", "/api/v1/register", body, DigitalSignatureSystem::CreateSignature(body));
        EXPECT_EQ(answer.status, c.status) << c.jsonName << " " << answer.body;
        if (c.status == 400) {
            EXPECT_NE(Message(answer).find("control or text-direction"), std::string::npos) << answer.body;
        }
    }
}
