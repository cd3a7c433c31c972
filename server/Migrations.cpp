/*
 * Applies the schema steps a database lacks and lists those it has. ApplyMigrations first makes
 * the bookkeeping table, then gives each step its own transaction: take the lock, look up the
 * version, run the statements, record it. AppliedMigrations reads that table, so it must exist by
 * then.
 */
#include "Migrations.h"

#include "Database.h"
#include "Schema.h"
#include "ServerContext.h"

namespace {

// Any number, as long as nothing else of ours takes the same advisory lock: "ZVMIGR" in ASCII.
constexpr int64_t MIGRATION_LOCK = 0x5a564d494752;

void TakeMigrationLock(Database& database, SqlConnection& connection) {
    // Held to the end of the transaction. SQLite needs none: BEGIN IMMEDIATE took the write lock.
    if (database.Dialect() == SqlDialect::POSTGRESQL)
        connection.Query("SELECT pg_advisory_xact_lock(?)", {MIGRATION_LOCK});
}

} // namespace

std::vector<int> ApplyMigrations(Database& database) {
    database.Transaction([&](SqlConnection& connection) {
        // The lock ends with its transaction, so each transaction takes it again, before it looks
        // at a table.
        TakeMigrationLock(database, connection);
        connection.Execute("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
                           "purpose TEXT NOT NULL, applied_at BIGINT NOT NULL)",
                           {});
    });
    std::vector<int> applied;
    for (const SchemaStep& step : SchemaSteps()) {
        const bool isNew = database.Transaction([&](SqlConnection& connection) {
            TakeMigrationLock(database, connection);
            // Looked up under the lock, so no other server can be halfway through this step.
            if (!connection
                     .Query("SELECT 1 FROM schema_migrations WHERE version = ?", {int64_t{step.version}})
                     .empty())
                return false;
            const auto statements =
                database.Dialect() == SqlDialect::POSTGRESQL ? step.postgresql : step.sqlite;
            for (const char* statement : statements)
                connection.Execute(statement, {});
            // Shares the transaction with the statements, so a step and its record are kept or
            // undone together.
            connection.Execute(
                "INSERT INTO schema_migrations (version, purpose, applied_at) VALUES (?, ?, ?)",
                {int64_t{step.version}, std::string(step.purpose), UnixNow()});
            return true;
        });
        // Steps already recorded are left out, so an up-to-date database gives an empty list.
        if (isNew) applied.push_back(step.version);
    }
    return applied;
}

std::vector<int> AppliedMigrations(Database& database) {
    std::vector<int> versions;
    for (const SqlRow& row : database.Query("SELECT version FROM schema_migrations ORDER BY version"))
        versions.push_back(static_cast<int>(Database::Integer(row[0])));
    return versions;
}
