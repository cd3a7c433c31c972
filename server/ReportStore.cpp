/*
 * Writes the game's reports as rows, one insert per report, with the values bound as parameters.
 * The Add overloads pick the table by the type of the report, and Count reads back how many rows a
 * table holds. The value lists follow the column lists by position, so a new column has to be
 * added at the same place in both.
 */
#include "ReportStore.h"

#include "Database.h"

#include <stdexcept>

namespace {

// An absent number becomes null and not 0, which could pass for a real id; the action_id and
// type_id columns allow null for this.
SqlValue OptionalInteger(const std::optional<int64_t>& value) {
    if (value) return *value;
    return nullptr;
}

} // namespace

void ReportStore::Add(const StatisticReport& r, int64_t now) {
    database.Execute(
        "INSERT INTO statistics (install_key, app_ver, action_id, description, game_timer, is_first, "
        "position, wh, progresses, extra_params, received_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {r.installKey, r.appVersion, OptionalInteger(r.actionId), r.description, r.gameTimer, r.isFirst,
         r.position, r.screenSize, r.progresses, r.extraParams, now});
}

void ReportStore::Add(const ErrorReport& r, int64_t now) {
    database.Execute(
        "INSERT INTO error_reports (install_key, app_ver, description, context, type_id, received_at) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {r.installKey, r.appVersion, r.description, r.context, OptionalInteger(r.typeId), now});
}

// Amounts, type ids and multiplier are stored as the text that was sent, so a malformed number
// does not stop the insert.
void ReportStore::Add(const ProgressReport& r, int64_t now) {
    database.Execute(
        "INSERT INTO progress_reports (kind, install_key, from_type_id, from_amount, to_type_id, "
        "to_amount, exchange_code, multiplier, note, product_type, received_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {r.kind, r.installKey, r.fromTypeId, r.fromAmount, r.toTypeId, r.toAmount, r.exchangeCode,
         r.multiplier, r.note, r.productType, now});
}

int64_t ReportStore::Count(std::string_view table) {
    // Table names cannot be bound, so only the known names are accepted.
    if (table != "statistics" && table != "error_reports" && table != "progress_reports")
        throw std::invalid_argument("not a report table");
    // COUNT(*) gives one row even for an empty table, so front() has a row to read.
    return Database::Integer(database.Query("SELECT COUNT(*) FROM " + std::string(table)).front()[0]);
}
