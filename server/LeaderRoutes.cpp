/*
 * Serves the leaderboard as ready text and takes in encrypted game results. A GET builds the board
 * from the store's top rows and, for a request with credentials, adds the player's own place. A
 * POST goes through a chain of checks, answering 400 at the first that fails, before the store is
 * touched; AddLeaderRoutes ties both to the router.
 */
#include "ApiRouter.h"
#include "PlayerName.h"
#include "Routes.h"
#include "ServerContext.h"
#include "SharePayload.h"
#include "foundation/BalanceSystem.h"
#include "persistence/BaseProgress.h"

namespace {

constexpr int64_t GAME_ID = 73;
// Both the row limit of the query and the number in the "(top 10)" label.
constexpr int64_t BOARD_SIZE = 10;

// The payload is encrypted with a key every copy of the game carries, so its values are only as
// trustworthy as their bounds: the game's own progress limits and its level range.
bool IsWithinTheGamesBounds(const ShareResult& result) {
    const auto isProgress = [](int64_t value) {
        return value >= BaseProgress::BASE_MIN_PROGRESS && value <= BaseProgress::BASE_MAX_PROGRESS;
    };
    return isProgress(result.score) && isProgress(result.softCurrency) && isProgress(result.hardCurrency) &&
           isProgress(result.superWeapon) && result.level >= BalanceSystem::DEFAULT_LEVEL &&
           result.level <= BalanceSystem::MAX_LEVEL;
}

std::string RowText(const LeaderRow& row) {
    return std::to_string(row.rank) + ". " + row.name + " - " + std::to_string(row.score) +
           " points, level " + std::to_string(row.level);
}

// The board is one text that the game shows as it is: the top rows, then the player's own row.
std::string BoardText(ServerContext& context, const std::string& email, const std::string& currentScore) {
    const std::vector<LeaderRow> top = context.leaders.Top(BOARD_SIZE);
    std::string text = top.empty() ? "No results yet: be the first!" : "Top players";
    bool isOnTop = false;
    for (const LeaderRow& row : top) {
        text += "\n" + RowText(row);
        // Presence in the list decides this, not the rank: with eleven players tied at rank 1 the
        // list is cut at ten, and the eleventh has rank 1 without the label. The sizes are
        // compared first because std::equal is given no end for email.
        isOnTop |= !email.empty() && row.email.size() == email.size() &&
                   std::equal(row.email.begin(), row.email.end(), email.begin(),
                              [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    }
    if (email.empty()) return text + "\n\nLog in to see your own place.";
    const std::optional<LeaderRow> own = context.leaders.RowOf(email);
    // The current score is the request's own text, shown unchanged: "You: no result yet, current
    // score 120".
    if (!own)
        return text + "\n\nYou: no result yet" +
               (currentScore.empty() ? "" : ", current score " + currentScore);
    return text + "\n\nYou: " + RowText(*own) + (isOnTop ? " (top " + std::to_string(BOARD_SIZE) + ")" : "");
}

ApiAnswer Leaders(ServerContext& context, const ApiRequest& request) {
    const std::string email = request.credentials ? request.credentials->email : std::string();
    ApiAnswer answer = ApiAnswer::Message(200, "Leaderboard");
    answer.body["leaders"] = BoardText(context, email, request.Text("1"));
    return answer;
}

ApiAnswer ShareResultReport(ServerContext& context, const ApiRequest& request) {
    const std::string iv = request.Text("iv");
    const std::optional<ShareResult> result = SharePayload::Read(iv, request.Text("data"));
    if (!result) return ApiAnswer::Message(400, "The result cannot be read");
    if (result->gameId != GAME_ID) return ApiAnswer::Message(400, "The result belongs to another game");
    if (result->email.empty() || result->name.empty())
        return ApiAnswer::Message(400, "The result carries no player name or e-mail address");
    if (!PlayerName::IsShowable(result->name)) return ApiAnswer::Message(400, PlayerName::REFUSED_MESSAGE);
    if (!IsWithinTheGamesBounds(*result))
        return ApiAnswer::Message(400, "The result is outside what the game can reach");
    // The store tells reports apart by this vector, so sending the same one again adds no row and
    // still gets a 200. The time is the server's, not the result's own madeAt.
    if (!context.leaders.Add(iv, *result, request.installKey, UnixNow()))
        return ApiAnswer::Message(200, "This result was recorded before");
    return ApiAnswer::Message(200, "Result recorded");
}

} // namespace

void AddLeaderRoutes(ApiRouter& router, ServerContext& context) {
    // The handlers keep a reference to context, so it must outlive them.
    router.Get("/api/v1/leaders", [&](const ApiRequest& r) { return Leaders(context, r); });
    router.Post("/api/v1/leaders/share", [&](const ApiRequest& r) { return ShareResultReport(context, r); });
}
