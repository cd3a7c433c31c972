/*
 * Takes in the statistics, error and progress reports and hands them to ReportStore with the time
 * of arrival. A handler copies the request's fields into a report struct, checks the few that are
 * required and answers 400 before anything is stored if one is missing. The other fields are kept
 * as received, without a check of their content.
 */
#include "ApiRouter.h"
#include "Routes.h"
#include "ServerContext.h"

#include <charconv>

namespace {

// Gives the field as an integer only if the whole text is one: "-12" gives -12, while "", "12a", "
// 12", "+12" and a number beyond 64 bits give nullopt.
std::optional<int64_t> IntegerField(const ApiRequest& request, std::string_view key) {
    const std::string text = request.Text(key);
    int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that does not fit, so the end pointer must
    // be compared too; otherwise "12a" would pass as 12.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

ApiAnswer Statistic(ServerContext& context, const ApiRequest& request) {
    // Filled by position: the order must follow the members of StatisticReport, and as nearly all
    // are strings, a swap would still compile.
    StatisticReport report{
        request.installKey,          request.Text("app_ver"),    IntegerField(request, "action_id"),
        request.Text("description"), request.Text("game_timer"), request.Text("is_first"),
        request.Text("position"),    request.Text("wh"),         request.Text("progresses"),
        request.Text("extra_params")};
    if (!report.actionId) return ApiAnswer::Message(400, "action_id must be an integer");
    context.reports.Add(report, UnixNow());
    return ApiAnswer::Message(200, "Saved");
}

ApiAnswer Error(ServerContext& context, const ApiRequest& request) {
    // type_id is optional here: a missing or malformed one is stored as null and does not cost the
    // report.
    ErrorReport report{request.installKey, request.Text("app_ver"), request.Text("description"),
                       request.Text("context"), IntegerField(request, "type_id")};
    if (report.description.empty()) return ApiAnswer::Message(400, "description is missing");
    context.reports.Add(report, UnixNow());
    return ApiAnswer::Message(200, "Saved");
}

// Serves both progress paths; kind comes from the route, not from the request, and tells the rows
// apart in their shared table.
ApiAnswer Progress(ServerContext& context, const ApiRequest& request, const char* kind) {
    ProgressReport report{kind,
                          request.installKey,
                          request.Text("from_progress_type_id"),
                          request.Text("from_progress_amount"),
                          request.Text("to_progress_type_id"),
                          request.Text("to_progress_amount"),
                          request.Text("exchange_code"),
                          request.Text("multiplier"),
                          request.Text("note"),
                          request.Text("product_type")};
    if (report.toTypeId.empty() || report.exchangeCode.empty())
        return ApiAnswer::Message(400, "to_progress_type_id and exchange_code are required");
    context.reports.Add(report, UnixNow());
    return ApiAnswer::Message(200, "Saved");
}

} // namespace

void AddReportRoutes(ApiRouter& router, ServerContext& context) {
    router.Post("/api/v1/statistic", [&](const ApiRequest& r) { return Statistic(context, r); });
    // The game sends its error reports without a signature; a signature that is sent is still checked.
    router.Post(
        "/api/v1/error", [&](const ApiRequest& r) { return Error(context, r); },
        SignaturePolicy::CHECKED_WHEN_SENT);
    router.Post("/api/v1/progress/earned",
                [&](const ApiRequest& r) { return Progress(context, r, "earned"); });
    router.Post("/api/v1/progress/exchanged",
                [&](const ApiRequest& r) { return Progress(context, r, "exchanged"); });
}
