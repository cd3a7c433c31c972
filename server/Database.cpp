/*
 * Runs statements on a pool of connections to SQLite or PostgreSQL, chosen by the form of the
 * target. The connections vector owns them, while idle lists those free to use; poolMutex guards
 * that list. A Lease takes one out and its destructor puts it back, also when a statement throws.
 */
#include "Database.h"

#include "PostgresConnection.h"
#include "SqliteConnection.h"

#include <algorithm>
#include <cstdlib>

bool Database::IsPostgresUrl(std::string_view target) {
    return target.starts_with("postgresql://") || target.starts_with("postgres://");
}

Database::Database(const std::string& target, int connectionCount)
    : dialect(IsPostgresUrl(target) ? SqlDialect::POSTGRESQL : SqlDialect::SQLITE) {
    if (dialect == SqlDialect::SQLITE) {
        // SQLite writes one at a time anyway: a single connection keeps every statement cached once.
        connections.push_back(std::make_unique<SqliteConnection>(target));
    } else {
        // At least one connection is made even for a count of zero, since a Lease on an empty pool
        // would wait forever.
        for (int i = 0; i < std::max(connectionCount, 1); ++i)
            connections.push_back(std::make_unique<PostgresConnection>(target));
    }
    for (const auto& connection : connections)
        idle.push_back(connection.get());
}

Database::~Database() = default;

// Blocks until a connection is free. Code inside a Transaction must therefore use the connection
// it was given: with SQLite's single connection, calling Query or Execute on the database there
// would wait for itself.
Database::Lease::Lease(Database& database) : database(database) {
    std::unique_lock lock(database.poolMutex);
    database.released.wait(lock, [&] { return !database.idle.empty(); });
    connection = database.idle.back();
    database.idle.pop_back();
}

Database::Lease::~Lease() {
    {
        std::lock_guard lock(database.poolMutex);
        database.idle.push_back(connection);
    }
    // Notified after the lock is released, so the woken thread can take it at once. One returned
    // connection can serve one waiter.
    database.released.notify_one();
}

void Database::RollbackQuietly(SqlConnection& connection) {
    // The error that ended the transaction is the one worth reporting, not a failed rollback.
    try {
        connection.Rollback();
    } catch (const DatabaseError&) {
    }
}

std::vector<SqlRow> Database::Query(std::string_view sql, const std::vector<SqlValue>& values) {
    Lease lease(*this);
    return lease.Connection().Query(sql, values);
}

int64_t Database::Execute(std::string_view sql, const std::vector<SqlValue>& values) {
    Lease lease(*this);
    return lease.Connection().Execute(sql, values);
}

size_t Database::PreparedCount() {
    std::lock_guard lock(poolMutex);
    size_t count = 0;
    for (const auto& connection : connections)
        count += connection->PreparedCount();
    return count;
}

// NULL becomes empty text, and a real gets six decimals, so 1.5 gives "1.500000".
std::string Database::Text(const SqlValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* integer = std::get_if<int64_t>(&value)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&value)) return std::to_string(*real);
    return {};
}

// A real loses its fraction, so 2.9 gives 2. Text is read up to the first character that is not
// part of a number. NULL gives 0, which callers cannot tell from a stored 0.
int64_t Database::Integer(const SqlValue& value) {
    if (const auto* integer = std::get_if<int64_t>(&value)) return *integer;
    if (const auto* real = std::get_if<double>(&value)) return static_cast<int64_t>(*real);
    if (const auto* text = std::get_if<std::string>(&value)) return std::strtoll(text->c_str(), nullptr, 10);
    return 0;
}
