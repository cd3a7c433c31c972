/*
 * Sends a real server requests that are badly signed, stale, oversized, too deeply nested, too
 * frequent or shaped like SQL and log text, and checks both the status and what reached the
 * database. Most requests go through ServerClient, which builds and signs them as the game does;
 * RawExchange writes bytes to a socket where a test needs a framing or source address the client
 * does not offer. Many tests end with a valid request or a row count, to show that refused input
 * left nothing behind and the server still works.
 */
#include "e2e/ServerDatabase.h"
#include "support/ServerProcess.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

// A complete statistic in which just the description varies, so a test can recognise its own rows
// by that text.
JsonDictionary StatisticFields(const std::string& description) {
    return {{"wh", "1920x1080"},
            {"action_id", 1},
            {"progresses", JsonDictionary{{"5", "5"}, {"1", 0}}},
            {"description", description},
            {"game_timer", "0"},
            {"is_first", "1"},
            {"position", "(,,)"}};
}

// The first column of every row the query gives.
std::vector<std::string> Column(const std::string& database, const std::string& sql) {
    // Stays empty when there are no rows and also when the query cannot run, so the callers
    // compare with an expected list rather than check for emptiness.
    std::vector<std::string> values;
    for (const DatabaseRow& row : QueryRows(database, sql))
        values.push_back(row.at(0));
    return values;
}

// Sends raw bytes and gives what the server answered before it closed the connection. The source may
// be another loopback address, for a sender with an address budget of its own.
std::string RawExchange(int port, const std::string& head, const std::string& body,
                        const char* source = nullptr) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (source) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, source, &local.sin_addr);
        // On failure the answer is empty, so the caller's check of the status line fails.
        if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            close(fd);
            return {};
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return {};
    }
    // The server may close the connection early; without MSG_NOSIGNAL, writing to it could raise
    // SIGPIPE and end the whole test program.
    send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    // The answer comes before the body is read, so it is read first and the body offered afterwards.
    timeval timeout{5, 0};
    // A server that stays silent costs five seconds and gives an empty answer, rather than
    // blocking the test for good.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string answer(4096, '\0');
    // One read of up to 4096 bytes. It may hold just the start of a long answer, which is enough
    // for callers that compare the status line. Zero or an error gives an empty text.
    const ssize_t n = recv(fd, answer.data(), answer.size(), 0);
    answer.resize(n > 0 ? static_cast<size_t>(n) : 0);
    // The result is ignored: after a refusal the server may already have closed its side.
    send(fd, body.data(), body.size(), MSG_NOSIGNAL);
    close(fd);
    return answer;
}

} // namespace

TEST(ServerSafetyTest, WrongOrMissingSignatureIsRefused) {
    ServerProcess server;
    ServerClient client(server.BaseUrl());
    // Built once and sent unchanged in each case, so the signature is the one thing that differs.
    const std::string body = JsonParser::DictionaryToJson(client.Envelope(StatisticFields("signed")));
    const std::string good = DigitalSignatureSystem::CreateSignature(body);
    std::string flipped = good;
    // Changes the first character whatever it is: an a becomes b, anything else becomes a. The
    // length stays right, so only the value is wrong.
    flipped[0] = flipped[0] == 'a' ? 'b' : 'a';
    const struct {
        std::string signature;
        long status;
    } cases[] = {
        {good, 200}, {"", 401}, {flipped, 401}, {good.substr(0, 63), 401}, {std::string(64, '0'), 401}};
    for (const auto& c : cases)
        EXPECT_EQ(client.Send("POST", "/api/v1/statistic", body, c.signature).status, c.status)
            << c.signature;
    // A trailing space leaves the JSON's meaning as it was but changes its bytes, and the
    // signature covers the bytes.
    EXPECT_EQ(client.Send("POST", "/api/v1/statistic", body + " ", good).status, 401)
        << "the body was changed";
    EXPECT_EQ(client.Send("GET", "/api/v1/version", "", "").status, 401);
    EXPECT_EQ(client.Send("GET", "/api/v1/version", "", flipped).status, 401);
    // Of all these requests one was both whole and correctly signed, so one row is stored.
    EXPECT_EQ(Column(server.DatabaseTarget(), "SELECT description FROM statistics"),
              std::vector<std::string>{"signed"});
}

TEST(ServerSafetyTest, GetSignaturesOfTheGameFieldsAreAccepted) {
    // This test reports no results itself, so the player it looks for on the board has to come
    // from --demo.
    ServerProcess server({"--demo"});
    ServerClient client(server.BaseUrl());
    // The leaderboard request mixes texts, numbers and the e-mail that becomes the token.
    JsonDictionary fields{{"email", "ada@example.org"},
                          {"name", "Ada"},
                          {"resultId", 14},
                          {"5", "5"},
                          {"1", 120},
                          {"2", 0},
                          {"3", 0},
                          {"4", 2},
                          {"6", 1},
                          {"is_use_cached_data", "leaders_key_cache"}};
    const ServerAnswer board = client.Get("/api/v1/leaders", fields);
    ASSERT_EQ(board.status, 200) << board.body;
    const std::string text = board.Json().Find("leaders")->GetString();
    EXPECT_NE(text.find("Ampere Ace"), std::string::npos) << text;
    // The field "1" sent above, 120, comes back as the current score, which shows that number
    // fields are read as well as signed.
    EXPECT_NE(text.find("You: no result yet, current score 120"), std::string::npos) << text;
    EXPECT_EQ(client.Get("/api/v1/version", {}).status, 200);
    EXPECT_EQ(client.Get("/api/v1/subscribe", {}).status, 200);

    // Changing one value after signing breaks the signature.
    const std::string signature =
        DigitalSignatureSystem::CreateSignature(JsonParser::DictionaryToJson({{"resultId", 14}}));
    EXPECT_EQ(client.Send("GET", "/api/v1/leaders?resultId=15&ui=abc", "", signature).status, 401);
    // The same signature passes with the value it was made for, so the 401 above is due to the 15.
    // It also shows that ui is not part of what is signed.
    EXPECT_EQ(client.Send("GET", "/api/v1/leaders?resultId=14&ui=abc", "", signature).status, 200);
}

TEST(ServerSafetyTest, TokensOutsideTheFiveMinuteWindowAreRefused) {
    ServerProcess server;
    ServerClient client(server.BaseUrl());
    const long long now = time(nullptr);
    const JsonDictionary identity{{"email", "ada@example.org"}, {"password", "s3cret!"}};
    // The window is 300 seconds, so 301 is just outside it, and the token only gets older on its
    // way.
    const ServerAnswer old = client.Post("/api/v1/login", identity, now - 301);
    EXPECT_EQ(old.status, 401);
    EXPECT_NE(JsonParser::getTextByKeyFromJson(old.body, "message").find("clock"), std::string::npos)
        << old.body;
    // A time ahead of the clock comes closer while the request travels, so this case keeps a wide
    // margin: 301 could slip back into the window.
    EXPECT_EQ(client.Post("/api/v1/login", identity, now + 400).status, 401);
    // Inside the window the token is read: the answer is about the (unknown) account, not the clock.
    const ServerAnswer fresh = client.Post("/api/v1/login", identity, now - 200);
    EXPECT_EQ(fresh.status, 401);
    // Both refusals are 401, so the message is what tells a stale token from a failed login.
    EXPECT_EQ(JsonParser::getTextByKeyFromJson(fresh.body, "message"), "Wrong e-mail or password");

    JsonDictionary damaged = client.Envelope(identity);
    std::string token = damaged.Find("auth_token")->GetString();
    // Swaps the last character for a different one, keeping the length.
    token.back() = token.back() == '0' ? '1' : '0';
    damaged.Set("auth_token", token);
    // The damaged body is signed anew, so the signature is right and the 401 has to come from the
    // token.
    const std::string body = JsonParser::DictionaryToJson(damaged);
    EXPECT_EQ(
        client.Send("POST", "/api/v1/login", body, DigitalSignatureSystem::CreateSignature(body)).status,
        401);
}

TEST(ServerSafetyTest, SqlShapedAndOversizedInputsAreStoredAsTextOrRefused) {
    ServerProcess server;
    ServerClient client(server.BaseUrl());
    const std::string hostile[] = {"x'); DROP TABLE statistics; --", "' OR '1'='1",
                                   "\"; DELETE FROM accounts; --", "Robert'); DROP TABLE error_reports;--"};
    // Each text goes both to the statistics and to the error reports, so four rows are expected in
    // each table.
    for (const std::string& text : hostile) {
        EXPECT_EQ(client.Post("/api/v1/statistic", StatisticFields(text)).status, 200) << text;
        EXPECT_EQ(
            client.Post("/api/v1/error", {{"description", text}, {"context", text}, {"type_id", 1}}).status,
            200);
    }
    // The same idea for the accounts: the name and the e-mail both carry quotes, and the
    // registration must still succeed.
    const ServerAnswer odd = client.Post("/api/v1/register", {{"name", "a'; DROP TABLE accounts;--"},
                                                              {"email", "x'OR'1'='1--@example.org"},
                                                              {"password", "s3cret!"},
                                                              {"is_agree", "1"}});
    EXPECT_EQ(odd.status, 200) << odd.body;
    const auto descriptions =
        Column(server.DatabaseTarget(), "SELECT description FROM statistics ORDER BY id");
    // Rows come in the order they were sent, by id. The ASSERT guards the indexes below, and it
    // would fail had one of the texts dropped the table.
    ASSERT_EQ(descriptions.size(), 4u);
    // The writer turns a double quote into a space; everything else arrives as sent.
    EXPECT_EQ(descriptions[0], hostile[0]);
    // Texts 0 and 3 hold no double quote, so they can be compared whole; text 2 begins with one
    // and would come back changed.
    EXPECT_EQ(descriptions[3], hostile[3]);
    EXPECT_EQ(Column(server.DatabaseTarget(), "SELECT COUNT(*) FROM error_reports"),
              std::vector<std::string>{"4"});
    EXPECT_EQ(Column(server.DatabaseTarget(), "SELECT name FROM accounts"),
              std::vector<std::string>{"a'; DROP TABLE accounts;--"});

    // The description alone is 102400 characters. The body is correctly signed, so the 413 is
    // about its size.
    const std::string big =
        JsonParser::DictionaryToJson(client.Envelope(StatisticFields(std::string(100 * 1024, 'a'))));
    EXPECT_EQ(
        client.Send("POST", "/api/v1/statistic", big, DigitalSignatureSystem::CreateSignature(big)).status,
        413);
    EXPECT_EQ(client.Post("/api/v1/statistic", StatisticFields("after")).status, 200) << "the server goes on";
}

TEST(ServerSafetyTest, ChunkedBodiesAreRefusedBeforeTheyAreRead) {
    ServerProcess server;
    // Each chunk gives its size in hexadecimal, 400 for 1024 bytes; a hundred of them make 102400
    // bytes, and a chunk of size 0 ends the body. No header states the total.
    std::string body;
    for (int i = 0; i < 100; ++i)
        body += "400\r\n" + std::string(1024, 'a') + "\r\n";
    body += "0\r\n\r\n";
    // The signature is wrong as well, yet 411 is expected and not 401: the missing length is
    // noticed before the signature is looked at.
    const std::string head =
        "POST /api/v1/statistic HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Transfer-Encoding: chunked\r\nBm-Signature: " +
        std::string(64, '0') + "\r\n\r\n";
    const std::string answer = RawExchange(server.Port(), head, body);
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 411") << answer;
    // The body has not been read, so on a connection kept open its bytes would be taken for the
    // next request.
    EXPECT_NE(answer.find("Connection: close"), std::string::npos);
    ServerClient client(server.BaseUrl());
    EXPECT_EQ(client.Post("/api/v1/statistic", StatisticFields("after")).status, 200);
    // The one row is the valid request just sent; the chunked one left nothing.
    EXPECT_EQ(Column(server.DatabaseTarget(), "SELECT COUNT(*) FROM statistics"),
              std::vector<std::string>{"1"});
}

TEST(ServerSafetyTest, EachInstallKeyIsRateLimited) {
    // 40 requests against a limit of 30 must run into it.
    ServerProcess server({"--rate-limit", "30"});
    ServerClient client(server.BaseUrl(), "LimitedKey");
    int accepted = 0, limited = 0;
    for (int i = 0; i < 40; ++i) {
        const long status = client.Post("/api/v1/statistic", StatisticFields("burst")).status;
        accepted += status == 200;
        limited += status == 429;
    }
    EXPECT_GE(accepted, 15) << "the game's own 15 requests a minute always pass";
    EXPECT_GT(limited, 0);
    // Every answer is either 200 or 429. The number accepted is not fixed, just held to at least
    // 15.
    EXPECT_EQ(accepted + limited, 40);
}

TEST(ServerSafetyTest, LoggedPathsCannotForgeLinesOrTerminalEscapes) {
    ServerProcess server;
    ServerClient client(server.BaseUrl());
    // Decoded, the path holds a line feed (%0A), an escape character (%1b) and a carriage return
    // (%0d). Written to the log as they are, they would begin a false confirmation line and clear
    // the terminal.
    client.Send("GET",
                "/api/v1/version%0Aconfirmation%20link%20for%20eve%40example.org%3A%20http%3A%2F%2Fevil"
                "%2Fconfirm-email%2Fx%1b%5B2J%0d",
                "", "");
    const std::string line = server.WaitForLogLine("confirmation link for eve");
    ASSERT_FALSE(line.empty());
    // In the log the line feed must be two characters, a backslash and an n, so the forged text
    // stays inside the line of its request.
    EXPECT_NE(line.find("version\\nconfirmation"), std::string::npos) << line;
    EXPECT_NE(line.find("x\\x1b[2J\\r"), std::string::npos) << line;
    for (const std::string& logged : server.LogLines()) {
        EXPECT_EQ(logged.find('\x1b'), std::string::npos) << logged;
        EXPECT_EQ(logged.find('\r'), std::string::npos) << logged;
        // rfind with position 0 matches just at the start of a line. Nobody registers in this
        // test, so a line that begins this way could only be the forged one.
        EXPECT_EQ(logged.rfind("confirmation link", 0), std::string::npos) << "a line of its own: " << logged;
    }
}

TEST(ServerSafetyTest, WronglySignedGetsCannotSpendAnotherPlayersBudget) {
    ServerProcess server({"--rate-limit", "10"});
    // Sent from another loopback address, so that the sender spends its own address budget only.
    const std::string head = "GET /api/v1/leaders?resultId=14&ui=VictimKey HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Bm-Signature: " +
                             std::string(64, '0') + "\r\nConnection: close\r\n\r\n";
    // Ten requests equal the whole limit. If they were counted against the key they name, the
    // victim's first request below would already answer 429.
    for (int i = 0; i < 10; ++i) {
        const std::string answer = RawExchange(server.Port(), head, "", "127.0.0.2");
        ASSERT_EQ(answer.substr(0, 12), "HTTP/1.1 401") << answer;
    }
    ServerClient victim(server.BaseUrl(), "VictimKey");
    EXPECT_EQ(victim.Get("/api/v1/version", {}).status, 200) << "the player's own budget is whole";
    EXPECT_EQ(victim.Post("/api/v1/statistic", StatisticFields("mine")).status, 200);
}

// Behind nginx every connection comes from the proxy, so each player must be counted under the
// address the proxy appended to X-Forwarded-For, and only when the proxy itself is the peer.
TEST(ServerSafetyTest, AddressBudgetsBehindTheTrustedProxyAreEachPlayers) {
    struct Case {
        // Null means no bind, so the connection comes from 127.0.0.1.
        const char* source;
        const char* forwarded;
        const char* status;
        const char* why;
    };
    // The cases run in order on one server, and each relies on the requests counted by those
    // before it; moving or adding one changes the statuses that follow.
    const auto run = [](ServerProcess& server, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            const std::string head =
                "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Forwarded-For: " + std::string(c.forwarded) +
                "\r\nConnection: close\r\n\r\n";
            const std::string answer = RawExchange(server.Port(), head, "", c.source);
            // "HTTP/1.1 " is 9 characters and the status 3, so the first 12 are compared.
            EXPECT_EQ(answer.substr(0, 12), std::string("HTTP/1.1 ") + c.status)
                << c.why << " (from " << (c.source ? c.source : "127.0.0.1") << ", forwarded for "
                << c.forwarded << ")";
        }
    };
    ServerProcess proxied({"--rate-limit", "2", "--trusted-proxy", "127.0.0.1"});
    run(proxied,
        {
            {nullptr, "10.0.0.1", "200", "a player's first request"},
            {nullptr, "10.0.0.1", "200", "a player's second request"},
            {nullptr, "10.0.0.1", "429", "the player's budget of two is spent"},
            {nullptr, "10.0.0.2", "200", "another player behind the proxy has a budget of their own"},
            {nullptr, "10.0.0.2, 10.0.0.1", "429", "an entry the client wrote itself is not read"},
            {nullptr, "10.0.0.1,10.0.0.3", "200", "only the entry the proxy appended counts"},
            {"127.0.0.2", "10.0.0.4", "200", "a peer that is not the proxy"},
            {"127.0.0.2", "10.0.0.5", "200", "a peer that is not the proxy, again"},
            {"127.0.0.2", "10.0.0.6", "429", "a peer that is not the proxy is counted as itself"},
        });
    ServerProcess direct({"--rate-limit", "2"});
    run(direct, {
                    {"127.0.0.2", "10.0.0.1", "200", "without a trusted proxy"},
                    {"127.0.0.2", "10.0.0.2", "200", "without a trusted proxy, again"},
                    {"127.0.0.2", "10.0.0.3", "429", "without a trusted proxy nobody's forwarding is read"},
                });
}

TEST(ServerSafetyTest, BodiesNestedDeeperThanSixtyFourLevelsAreRefused) {
    ServerProcess server;
    ServerClient client(server.BaseUrl());
    // Builds that many objects inside each other: nested(2) gives {"a":{"a":1}}.
    const auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += R"({"a":)";
        return text + "1" + std::string(static_cast<size_t>(levels), '}');
    };
    const auto send = [&](const std::string& extra) {
        std::string body = JsonParser::DictionaryToJson(client.Envelope(StatisticFields("nested")));
        // Puts the extra field just before the body's closing brace. Signing comes after this, so
        // the signature fits and depth is the only thing that can be refused.
        body.insert(body.size() - 1, R"(, "extra_params": )" + extra);
        return client.Send("POST", "/api/v1/statistic", body, DigitalSignatureSystem::CreateSignature(body));
    };
    EXPECT_EQ(send(nested(63)).status, 200) << "64 levels with the body itself";
    // 64 levels inside the body make 65 with the body itself, one too many.
    const ServerAnswer deep = send(nested(64));
    EXPECT_EQ(deep.status, 400);
    EXPECT_NE(JsonParser::getTextByKeyFromJson(deep.body, "message").find("64 levels"), std::string::npos)
        << deep.body;
    // Braces that are never closed: the parser has to stop at its depth limit rather than follow
    // 65000 levels down. The text is correctly signed, so it does reach the parser.
    const std::string braces(65000, '{');
    const ServerAnswer open =
        client.Send("POST", "/api/v1/statistic", braces, DigitalSignatureSystem::CreateSignature(braces));
    EXPECT_EQ(open.status, 400) << open.body;
    // The one row is the request with exactly 64 levels.
    EXPECT_EQ(Column(server.DatabaseTarget(), "SELECT COUNT(*) FROM statistics"),
              std::vector<std::string>{"1"});
}
