// HTTPS between the game's client and the reference server, with an authority made for the test.
#include "e2e/RealServerFixture.h"
#include "e2e/TestCertificates.h"

#include <gtest/gtest.h>

namespace {

class RealServerTlsTest : public HttpFixture {};

TEST_F(RealServerTlsTest, TheClientTalksToTheServerOnlyThroughATrustedCertificate) {
    TestCertificates certs(assets / "certs");
    ASSERT_TRUE(certs.made);
    ServerProcess server({"--cert", certs.file("server.pem"), "--key", certs.file("server.key")});
    ASSERT_TRUE(server.BaseUrl().starts_with("https://")) << server.BaseUrl();
    HttpSystem::SetBaseUrl(server.BaseUrl());
    const JsonDictionary registration{
        {"name", "Tia"}, {"email", "tia@example.org"}, {"password", "tls-pass"}, {"is_agree", "1"}};

    // The system bundle alone does not know the test authority.
    HttpClient::Instance().SetCaFile("");
    const HttpResponse untrusted = Request(HttpSystem::METHOD::POST, registration, "/api/v1/register");
    EXPECT_EQ(untrusted.responseCode, 0);
    EXPECT_NE(untrusted.error, "");
    EXPECT_TRUE(QueryRows(server.DatabaseTarget(), "SELECT id FROM accounts").empty());

    HttpClient::Instance().SetCaFile(certs.file("ca.pem"));
    const HttpResponse trusted = Request(HttpSystem::METHOD::POST, registration, "/api/v1/register");
    ASSERT_EQ(trusted.responseCode, 200) << trusted.text << trusted.error;
    const HttpResponse login = Request(
        HttpSystem::METHOD::POST, {{"email", "tia@example.org"}, {"password", "tls-pass"}}, "/api/v1/login");
    EXPECT_EQ(login.responseCode, 200) << login.text;
    EXPECT_EQ(JsonParser::getTextByKeyFromJson(login.text, "name"), "Tia");
    EXPECT_EQ(Request(HttpSystem::METHOD::GET, {{"name", "Tia"}}, "/api/v1/leaders").responseCode, 200);

    // A file that is not an authority fails the transfer instead of trusting anything.
    HttpClient::Instance().AbortAll();
    HttpClient::Instance().SetCaFile(certs.file("ext.cnf"));
    EXPECT_EQ(Request(HttpSystem::METHOD::GET, {}, "/api/v1/version").responseCode, 0);
}

} // namespace
