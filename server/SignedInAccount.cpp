#include "SignedInAccount.h"

#include "PasswordHash.h"
#include "ServerContext.h"

std::variant<Account, ApiAnswer> SignedInAccount(ServerContext& context, const ApiRequest& request) {
    if (!request.credentials || request.credentials->email.empty())
        return ApiAnswer::Message(401, "Please log in first");
    std::optional<Account> account = context.accounts.FindByEmail(request.credentials->email);
    if (!account) {
        // The same work as for a real account, so that the time taken does not tell which addresses exist.
        PasswordHash::Create(request.credentials->password, context.options.pbkdf2Iterations);
        return ApiAnswer::Message(401, "Wrong e-mail or password");
    }
    if (!PasswordHash::Verify(request.credentials->password, account->passwordHash))
        return ApiAnswer::Message(401, "Wrong e-mail or password");
    return *account;
}
