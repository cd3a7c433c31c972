/*
 * Runs SQL on one SQLite file and keeps the prepared statements for reuse. Query gets a statement
 * from Prepare, steps it to the end and copies the rows out, so no statement is still in use when
 * it returns. Execute, and through it the transaction calls, goes the same way. Failures are
 * thrown as DatabaseError with SQLite's own message.
 */
#include "SqliteConnection.h"

#include <memory>
#include <sqlite3.h>

namespace {

// A cached statement is reset when its use ends, on every path: a statement left mid-step would keep
// its read transaction open and hold back the write-ahead log.
struct StatementReset {
    // Resets without finalizing: the statement belongs to the cache and is finalized in the
    // connection's destructor.
    void operator()(sqlite3_stmt* statement) const {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementReset>;

SqlValue ReadColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return static_cast<int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return nullptr;
    default: {
        // The text is fetched before its length, because fetching may convert the value and so
        // change the byte count. Passing the length keeps zero bytes inside the text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
    }
    }
}

} // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &connection,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // The message is copied first, since closing frees it. The destructor does not run when
        // the constructor throws.
        const std::string message = connection ? sqlite3_errmsg(connection) : "out of memory";
        sqlite3_close(connection);
        connection = nullptr;
        throw DatabaseError("cannot open the database " + path + ": " + message);
    }
    // Set before the first statement, so that the switch to WAL also waits up to 5000 ms for
    // another connection's lock.
    sqlite3_busy_timeout(connection, 5000);
    Query("PRAGMA journal_mode=WAL", {});
    Execute("PRAGMA synchronous=NORMAL", {});
    // SQLite keeps this setting per connection, not in the file, so it has to be made at each
    // opening.
    Execute("PRAGMA foreign_keys=ON", {});
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (const auto& [sql, statement] : statements)
        sqlite3_finalize(statement);
    sqlite3_close(connection);
}

sqlite3_stmt* SqliteConnection::Prepare(std::string_view sql, const std::vector<SqlValue>& values) {
    // The SQL text itself is the key, so texts that differ by a single space are prepared
    // separately. Values belong in the placeholders; written into the text, they would add a cache
    // entry for each value.
    auto cached = statements.find(sql);
    if (cached == statements.end()) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(connection, sql.data(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
            throw DatabaseError(std::string("cannot prepare a statement: ") + sqlite3_errmsg(connection));
        ++preparedCount;
        cached = statements.emplace(std::string(sql), raw).first;
    }
    sqlite3_stmt* raw = cached->second;
    // A bind that failed last time threw before Query held the statement, so old values may still
    // be bound; they are cleared here.
    sqlite3_reset(raw);
    sqlite3_clear_bindings(raw);
    for (size_t i = 0; i < values.size(); ++i) {
        // SQLite numbers placeholders from 1: values[0] goes to the first one.
        const int index = static_cast<int>(i + 1);
        int result = SQLITE_OK;
        if (const auto* integer = std::get_if<int64_t>(&values[i]))
            result = sqlite3_bind_int64(raw, index, *integer);
        else if (const auto* real = std::get_if<double>(&values[i]))
            result = sqlite3_bind_double(raw, index, *real);
        else if (const auto* text = std::get_if<std::string>(&values[i]))
            result =
                sqlite3_bind_text(raw, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else
            result = sqlite3_bind_null(raw, index);
        if (result != SQLITE_OK)
            throw DatabaseError(std::string("cannot bind a value: ") + sqlite3_errmsg(connection));
    }
    return raw;
}

std::vector<SqlRow> SqliteConnection::Query(std::string_view sql, const std::vector<SqlValue>& values) {
    // From here the statement is reset on return and on a throw. The error text below is read
    // before that reset happens.
    StatementPtr statement(Prepare(sql, values));
    std::vector<SqlRow> rows;
    const int columns = sqlite3_column_count(statement.get());
    for (;;) {
        const int step = sqlite3_step(statement.get());
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW)
            throw DatabaseError(std::string("a statement failed: ") + sqlite3_errmsg(connection));
        SqlRow row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(ReadColumn(statement.get(), c));
        rows.push_back(std::move(row));
    }
    return rows;
}

int64_t SqliteConnection::Execute(std::string_view sql, const std::vector<SqlValue>& values) {
    Query(sql, values);
    // SQLite counts the rows of the latest INSERT, UPDATE or DELETE. After another kind of
    // statement, such as COMMIT, the number is left over from earlier and means nothing.
    return sqlite3_changes64(connection);
}
