/*
 * Answers the account requests of the API: registering, logging in, asking for a new confirmation
 * link, checking an account and removing it. AddAccountRoutes binds these handlers to their paths,
 * and the router calls them with a request whose envelope has already been checked. Register is
 * the one handler that works without an existing account; the others first ask SignedInAccount,
 * which gives either the account or the answer to send back. Stored state is reached through
 * context.accounts, and a refusal is returned as an ordinary ApiAnswer rather than thrown.
 */
#include "ApiRouter.h"
#include "PasswordHash.h"
#include "PlayerName.h"
#include "Routes.h"
#include "ServerContext.h"
#include "ServerLog.h"
#include "SignedInAccount.h"

namespace {

// The refusal texts in Register spell out 64, 6 and 128, so a change to these limits needs the
// same change there.
constexpr size_t MAX_NAME_LENGTH = 64;
constexpr size_t MAX_EMAIL_LENGTH = 254;
constexpr size_t MIN_PASSWORD_LENGTH = 6;
constexpr size_t MAX_PASSWORD_LENGTH = 128;

std::string Trim(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    // Blank text has no first character to keep, and substr would throw out_of_range for npos.
    // Otherwise " ab " gives start 1 and last 2, so the length is 2.
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

bool IsPlausibleEmail(const std::string& email) {
    const size_t at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
    const size_t dot = email.find('.', at);
    if (dot == std::string::npos || dot == at + 1 || dot + 1 >= email.size()) return false;
    // The cast keeps the bytes of non-ASCII UTF-8 letters above the space character; where char is
    // signed they would be negative and be refused as control characters.
    for (const char c : email)
        if (static_cast<unsigned char>(c) <= ' ' || c == '<' || c == '>' || c == '"') return false;
    return email.size() <= MAX_EMAIL_LENGTH;
}

void LogConfirmLink(ServerContext& context, const std::string& email, const std::string& token) {
    ServerLog::Line("confirmation link for " + email + ": " + context.publicUrl + "/confirm-email/" + token);
}

ApiAnswer Register(ServerContext& context, const ApiRequest& request) {
    const std::string name = Trim(request.Text("name"));
    // The address and password come from the decrypted auth token, not from the plain fields.
    // Without a token both stay empty and the address check below refuses the request. The
    // password is not trimmed, so blanks at its ends count.
    const std::string email = request.credentials ? Trim(request.credentials->email) : std::string();
    const std::string password = request.credentials ? request.credentials->password : std::string();
    if (name.empty() || name.size() > MAX_NAME_LENGTH)
        return ApiAnswer::Message(400, "Please enter a name of 1 to 64 characters");
    if (!PlayerName::IsShowable(name)) return ApiAnswer::Message(400, PlayerName::REFUSED_MESSAGE);
    if (!IsPlausibleEmail(email)) return ApiAnswer::Message(400, "Please enter a valid e-mail address");
    if (password.size() < MIN_PASSWORD_LENGTH || password.size() > MAX_PASSWORD_LENGTH)
        return ApiAnswer::Message(400, "Please choose a password of 6 to 128 characters");
    if (request.Text("is_agree") != "1")
        return ApiAnswer::Message(400, "Please accept the terms of service and the privacy policy");
    // Looking first spares the costly password hash for an address that is already taken.
    if (context.accounts.FindByEmail(email))
        return ApiAnswer::Message(409, "An account with this e-mail address already exists");
    const std::optional<std::string> token = context.accounts.Create(
        name, email, PasswordHash::Create(password, context.options.pbkdf2Iterations), UnixNow());
    // Two requests for one address can both pass the lookup above; the insert then decides, and
    // the loser gets the same 409.
    if (!token) return ApiAnswer::Message(409, "An account with this e-mail address already exists");
    LogConfirmLink(context, email, *token);
    return ApiAnswer::Message(200, "Welcome, " + name + "! We sent a confirmation link to " + email);
}

ApiAnswer LogIn(ServerContext& context, const ApiRequest& request) {
    auto signedIn = SignedInAccount(context, request);
    if (auto* refused = std::get_if<ApiAnswer>(&signedIn)) return *refused;
    // Refers into signedIn, which therefore has to stay alive and unchanged until the answer is
    // built.
    const Account& account = std::get<Account>(signedIn);
    ApiAnswer answer = ApiAnswer::Message(200, "Welcome back, " + account.name + "!");
    answer.body["name"] = account.name;
    return answer;
}

ApiAnswer ResendConfirmLink(ServerContext& context, const ApiRequest& request) {
    auto signedIn = SignedInAccount(context, request);
    if (auto* refused = std::get_if<ApiAnswer>(&signedIn)) return *refused;
    const Account& account = std::get<Account>(signedIn);
    // Has to come before the renewal: RenewConfirmToken returns a token even when it stored none
    // because the account is confirmed.
    if (account.isConfirmed) return ApiAnswer::Message(200, "Your e-mail address is already confirmed");
    LogConfirmLink(context, account.email, context.accounts.RenewConfirmToken(account.id));
    return ApiAnswer::Message(200, "We sent a new confirmation link to " + account.email);
}

ApiAnswer CheckAccount(ServerContext& context, const ApiRequest& request) {
    auto signedIn = SignedInAccount(context, request);
    if (auto* refused = std::get_if<ApiAnswer>(&signedIn)) return *refused;
    const Account& account = std::get<Account>(signedIn);
    ApiAnswer answer = ApiAnswer::Message(200, "The account exists");
    answer.body["name"] = account.name;
    answer.body["is_confirmed"] = account.isConfirmed;
    return answer;
}

ApiAnswer RemoveAccount(ServerContext& context, const ApiRequest& request) {
    auto signedIn = SignedInAccount(context, request);
    if (auto* refused = std::get_if<ApiAnswer>(&signedIn)) return *refused;
    context.accounts.Remove(std::get<Account>(signedIn));
    return ApiAnswer::Message(200, "Your account and all its data were removed");
}

} // namespace

// No policy is passed, so these routes take the router's default and require a signature. The
// handlers keep a reference to context, which must outlive the routes.
void AddAccountRoutes(ApiRouter& router, ServerContext& context) {
    router.Post("/api/v1/register", [&](const ApiRequest& r) { return Register(context, r); });
    router.Post("/api/v1/login", [&](const ApiRequest& r) { return LogIn(context, r); });
    router.Post("/api/v1/send-confirm-email-link",
                [&](const ApiRequest& r) { return ResendConfirmLink(context, r); });
    router.Get("/api/v1/account", [&](const ApiRequest& r) { return CheckAccount(context, r); });
    router.Delete("/api/v1/account", [&](const ApiRequest& r) { return RemoveAccount(context, r); });
}
