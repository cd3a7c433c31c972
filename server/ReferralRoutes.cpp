/*
 * Answers the requests for referral codes and friend bonuses. The handlers first turn the request
 * into an account through SignedInAccount and stop with its refusal if there is none; then they
 * call ReferralStore in context.referrals and translate its result into a status, a message and
 * body fields. Database work and the rules on links and bonuses stay in the store, so a new store
 * result needs its own case here. A code leads to a link, the link to two bonuses, which are then
 * listed and marked as received.
 */
#include "ApiRouter.h"
#include "Routes.h"
#include "ServerContext.h"
#include "SignedInAccount.h"

#include <algorithm>

namespace {

ApiAnswer CreateEmitterCode(ServerContext& context, const ApiRequest& request) {
    auto signedIn = SignedInAccount(context, request);
    // signedIn holds either a refusal or an account; without this return, the std::get below would
    // throw for a refused request.
    if (auto* refused = std::get_if<ApiAnswer>(&signedIn)) return *refused;
    // A reference into signedIn, so it is valid only while that local lives.
    const Account& account = std::get<Account>(signedIn);
    // Codes pay bonuses, so only confirmed addresses may hand them out.
    if (!account.isConfirmed)
        return ApiAnswer::Message(403, "Please confirm your e-mail address first: open the link we sent you");
    ApiAnswer answer = ApiAnswer::Message(200, "Your code is ready: share it with your friends");
    // Asking again gives the same code, since the store looks for the account's existing one
    // before it draws another.
    answer.body["code"] = context.referrals.EmitterCode(account.id);
    return answer;
}

ApiAnswer RegisterInviterCode(ServerContext& context, const ApiRequest& request) {
    auto signedIn = SignedInAccount(context, request);
    if (auto* refused = std::get_if<ApiAnswer>(&signedIn)) return *refused;
    const Account& account = std::get<Account>(signedIn);
    std::string code = request.Text("code");
    // Stored codes have no blanks and no small letters, and the lookup compares the text as it is:
    // "abcd 2345" has to become "ABCD2345" to be found.
    std::erase_if(code, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    std::transform(code.begin(), code.end(), code.begin(),
                   [](char c) { return static_cast<char>(std::toupper(c)); });
    if (code.empty()) return ApiAnswer::Message(400, "Please enter your friend's code");
    // The store looks up the code before it looks for an earlier link, so an account that is
    // already linked gets 404 for an unknown code and 409 only for another friend's valid one.
    switch (context.referrals.RegisterInviter(account.id, account.name, code, UnixNow())) {
    case ReferralStore::LinkResult::UNKNOWN_CODE:
        return ApiAnswer::Message(404, "There is no such code; please check it");
    case ReferralStore::LinkResult::OWN_CODE:
        return ApiAnswer::Message(400, "This is your own code; enter the code of the friend who invited you");
    case ReferralStore::LinkResult::ALREADY_LINKED:
        return ApiAnswer::Message(409, "You have already registered a friend's code");
    // By now the link and both bonuses are stored, in one transaction; only this case reaches the
    // success answer.
    case ReferralStore::LinkResult::LINKED:
        break;
    }
    ApiAnswer answer = ApiAnswer::Message(200, "Code registered: you and your friend both get a bonus");
    // Returns the cleaned code that was looked up, not the text as typed.
    answer.body["code"] = code;
    return answer;
}

ApiAnswer ListBonuses(ServerContext& context, const ApiRequest& request) {
    auto signedIn = SignedInAccount(context, request);
    if (auto* refused = std::get_if<ApiAnswer>(&signedIn)) return *refused;
    const std::vector<Bonus> bonuses = context.referrals.Bonuses(std::get<Account>(signedIn).id);
    ApiAnswer answer = ApiAnswer::Message(
        200, bonuses.empty() ? "No bonuses yet: invite friends with your code" : "Your friend bonuses");
    // Made an array from the start, so that an account without bonuses gets [] and not null.
    auto rows = nlohmann::ordered_json::array();
    for (const Bonus& bonus : bonuses) {
        nlohmann::ordered_json row;
        row["bonus_earned_id"] = bonus.id;
        row["description"] = bonus.description;
        // type_id goes out as text but value as a number: a friend bonus reads "2" and 100.
        // MarkBonusReceived writes the same types.
        row["type_id"] = std::to_string(bonus.typeId);
        row["value"] = bonus.value;
        row["is_received"] = bonus.isReceived ? 1 : 0;
        row["bonus_earned_uuid"] = bonus.uuid;
        rows.push_back(std::move(row));
    }
    answer.body["bonuses"] = std::move(rows);
    return answer;
}

ApiAnswer MarkBonusReceived(ServerContext& context, const ApiRequest& request) {
    auto signedIn = SignedInAccount(context, request);
    if (auto* refused = std::get_if<ApiAnswer>(&signedIn)) return *refused;
    Bonus bonus;
    // The store searches by account and uuid together, so another account's bonus gives UNKNOWN,
    // just like a uuid that does not exist. In that case bonus keeps its defaults and must not be
    // used.
    switch (context.referrals.MarkReceived(std::get<Account>(signedIn).id, request.Text("bonus_earned_uuid"),
                                           bonus)) {
    case ReferralStore::MarkResult::UNKNOWN:
        return ApiAnswer::Message(404, "There is no such bonus");
    case ReferralStore::MarkResult::ALREADY_RECEIVED:
        // 499: the game logs this answer and shows nothing, which suits a bonus collected before.
        return ApiAnswer::Message(499, "This bonus was already received");
    case ReferralStore::MarkResult::MARKED:
        break;
    }
    ApiAnswer answer;
    // These values come from the stored row that MarkReceived copied into bonus, not from the
    // request.
    answer.body["type_id"] = std::to_string(bonus.typeId);
    answer.body["value"] = bonus.value;
    answer.body["message"] = "Bonus received: " + bonus.description;
    return answer;
}

} // namespace

void AddReferralRoutes(ApiRouter& router, ServerContext& context) {
    // The handlers keep a reference to context, which must outlive them.
    router.Post("/api/v1/referrals/create-code-by-emitter",
                [&](const ApiRequest& r) { return CreateEmitterCode(context, r); });
    router.Post("/api/v1/referrals/register-code-by-inviter",
                [&](const ApiRequest& r) { return RegisterInviterCode(context, r); });
    router.Get("/api/v1/bonuses", [&](const ApiRequest& r) { return ListBonuses(context, r); });
    router.Post("/api/v1/bonus/received", [&](const ApiRequest& r) { return MarkBonusReceived(context, r); });
}
