/*
 * Runs SQL written with ? placeholders on one PostgreSQL connection through libpq. Query and
 * Execute both go through Run, which renews a connection lost between transactions, finds or
 * prepares the statement, binds the values as text and checks the status; Query then converts the
 * columns by type, while Execute reads the affected row count. Transaction commands take the
 * shorter path through Command. The cached statement names belong to one server session, so code
 * that resets the connection must clear them too.
 */
#include "PostgresConnection.h"

#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>
#include <poll.h>

namespace {

// Type numbers from PostgreSQL's catalogue (pg_type), fixed since its first releases.
constexpr Oid BOOL_OID = 16;
constexpr Oid INT8_OID = 20;
constexpr Oid INT2_OID = 21;
constexpr Oid INT4_OID = 23;
constexpr Oid FLOAT4_OID = 700;
constexpr Oid FLOAT8_OID = 701;

struct ResultClear {
    void operator()(PGresult* result) const { PQclear(result); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultClear>;

void IgnoreNotice(void*, const char*) {}

// Results arrive as text, so the column's type number picks the conversion. Booleans become 1 or
// 0; types not listed, NUMERIC for instance, stay text.
SqlValue ReadColumn(const PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column)) return nullptr;
    const char* text = PQgetvalue(result, row, column);
    switch (PQftype(result, column)) {
    case INT8_OID:
    case INT4_OID:
    case INT2_OID:
        return static_cast<int64_t>(std::strtoll(text, nullptr, 10));
    case BOOL_OID:
        return static_cast<int64_t>(text[0] == 't');
    case FLOAT4_OID:
    case FLOAT8_OID:
        return std::strtod(text, nullptr);
    default:
        return std::string(text, static_cast<size_t>(PQgetlength(result, row, column)));
    }
}

// Null must be handled before this call: std::get throws when the value holds no string.
std::string ValueText(const SqlValue& value) {
    if (const auto* integer = std::get_if<int64_t>(&value)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&value)) {
        char buffer[32];
        // 17 significant digits are enough to read back the same double.
        std::snprintf(buffer, sizeof buffer, "%.17g", *real);
        return buffer;
    }
    return std::get<std::string>(value);
}

} // namespace

struct PostgresConnection::Outcome {
    ResultPtr result;
};

PostgresConnection::PostgresConnection(const std::string& url) : connection(PQconnectdb(url.c_str())) {
    if (PQstatus(connection) != CONNECTION_OK) {
        // Copied before PQfinish frees the text it comes from. The destructor does not run when
        // the constructor throws, so the connection is closed here.
        const std::string message = connection ? PQerrorMessage(connection) : "out of memory";
        PQfinish(connection);
        connection = nullptr;
        throw DatabaseError("cannot connect to PostgreSQL: " + message);
    }
    // "already exists, skipping" and the like are not worth a line on the server's output.
    PQsetNoticeProcessor(connection, IgnoreNotice, nullptr);
}

PostgresConnection::~PostgresConnection() {
    PQfinish(connection);
}

// For example, a = ? AND b = '?' AND c = ? becomes a = $1 AND b = '?' AND c = $2.
std::string PostgresConnection::NumberPlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 1;
    char quote = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            out += c;
            if (c == quote) quote = 0; // a doubled quote closes and reopens: the same result
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const size_t end = sql.find('\n', i);
            const size_t stop = end == std::string_view::npos ? sql.size() : end;
            out.append(sql.substr(i, stop - i));
            // Leaves i on the comment's last character; the loop then steps to the newline and
            // copies it as usual.
            i = stop - 1;
        } else if (c == '?') {
            out += '$' + std::to_string(next++);
        } else {
            out += c;
        }
    }
    return out;
}

void PostgresConnection::Fail(const std::string& what, const std::string& message) {
    // An ordinary SQL error keeps the session and its prepared statements; a broken connection
    // loses both, and an open transaction with them.
    if (PQstatus(connection) == CONNECTION_BAD) {
        statements.clear();
        isInTransaction = false;
        PQreset(connection);
    }
    throw DatabaseError(what + ": " + message);
}

void PostgresConnection::ReconnectIfLost() {
    // Between transactions only (inside one, the lost connection fails the next statement and so the
    // transaction). An idle connection has nothing to read: anything there is the server saying
    // goodbye (a restart, a terminated backend), so the connection is renewed before a request has to
    // fail on it.
    if (isInTransaction) return;
    pollfd socket{PQsocket(connection), POLLIN | POLLRDHUP, 0};
    // The zero timeout makes poll return at once; 0 means that nothing is waiting.
    if (PQstatus(connection) == CONNECTION_OK && poll(&socket, 1, 0) == 0) return;
    statements.clear();
    PQreset(connection);
    if (PQstatus(connection) != CONNECTION_OK)
        throw DatabaseError(std::string("cannot reconnect to PostgreSQL: ") + PQerrorMessage(connection));
}

const std::string& PostgresConnection::StatementName(std::string_view sql) {
    auto cached = statements.find(sql);
    if (cached != statements.end()) return cached->second;
    // The counter does not restart after a reconnect. It grows once a prepare has succeeded, so a
    // failed one leaves its name free for the next.
    std::string name = "zv" + std::to_string(preparedCount + 1);
    ResultPtr prepared(PQprepare(connection, name.c_str(), NumberPlaceholders(sql).c_str(), 0, nullptr));
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
        Fail("cannot prepare a statement", PQresultErrorMessage(prepared.get()));
    ++preparedCount;
    return statements.emplace(std::string(sql), std::move(name)).first->second;
}

PostgresConnection::Outcome PostgresConnection::Run(std::string_view sql,
                                                    const std::vector<SqlValue>& values) {
    ReconnectIfLost();
    const std::string& name = StatementName(sql);
    std::vector<std::string> texts;
    std::vector<const char*> parameters;
    // The parameters point into these strings, so the vector must not reallocate as it grows:
    // short strings usually keep their characters inside the object and would move with it.
    texts.reserve(values.size());
    for (const SqlValue& value : values) {
        if (std::holds_alternative<std::nullptr_t>(value)) {
            texts.emplace_back();
            // A null pointer means SQL NULL, unlike an empty string, which is passed as a pointer
            // to its terminator.
            parameters.push_back(nullptr);
        } else {
            texts.push_back(ValueText(value));
            parameters.push_back(texts.back().c_str());
        }
    }
    ResultPtr result(PQexecPrepared(connection, name.c_str(), static_cast<int>(parameters.size()),
                                    parameters.data(), nullptr, nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        Fail("a statement failed", PQresultErrorMessage(result.get()));
    return {std::move(result)};
}

std::vector<SqlRow> PostgresConnection::Query(std::string_view sql, const std::vector<SqlValue>& values) {
    const Outcome outcome = Run(sql, values);
    const PGresult* result = outcome.result.get();
    const int count = PQntuples(result);
    const int columns = PQnfields(result);
    std::vector<SqlRow> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) {
        SqlRow row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(ReadColumn(result, r, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

int64_t PostgresConnection::Execute(std::string_view sql, const std::vector<SqlValue>& values) {
    const Outcome outcome = Run(sql, values);
    // Statements that report no count give an empty text, which reads as 0.
    return std::strtoll(PQcmdTuples(outcome.result.get()), nullptr, 10);
}

void PostgresConnection::Command(const char* sql) {
    ReconnectIfLost();
    ResultPtr result(PQexec(connection, sql));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        Fail(std::string("cannot run ") + sql, PQresultErrorMessage(result.get()));
}
