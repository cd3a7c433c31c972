#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Lets the statement cache be searched with a string_view.
struct StatementTextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

class DatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A value bound to a statement parameter or read from a result column.
using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

// One SQLite connection in WAL mode. Every statement is prepared and takes its values only as bound
// parameters; one mutex serialises the connection, which the request threads share. Each distinct
// statement text is prepared once and kept: the server runs the same few statements all the time.
class Database {
  public:
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs a statement and returns all its rows.
    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& values = {});
    // Runs a statement that returns no rows; gives the number of rows changed.
    int64_t Execute(std::string_view sql, const std::vector<SqlValue>& values = {});
    // Runs several statements as one transaction: all or none take effect.
    template <class Work>
    auto Transaction(Work&& work) {
        std::lock_guard lock(mutex);
        ExecuteLocked("BEGIN IMMEDIATE", {});
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                ExecuteLocked("COMMIT", {});
            } else {
                auto result = work();
                ExecuteLocked("COMMIT", {});
                return result;
            }
        } catch (...) {
            ExecuteLocked("ROLLBACK", {});
            throw;
        }
    }

    // For use inside Transaction only: the lock is already held.
    std::vector<SqlRow> QueryLocked(std::string_view sql, const std::vector<SqlValue>& values);
    int64_t ExecuteLocked(std::string_view sql, const std::vector<SqlValue>& values);

    // How many statements this connection has compiled so far.
    size_t PreparedCount() const { return preparedCount; }

    static std::string Text(const SqlValue& value);
    static int64_t Integer(const SqlValue& value);

  private:
    // The cached statement for the text, reset and with the values bound.
    sqlite3_stmt* Prepare(std::string_view sql, const std::vector<SqlValue>& values);

    sqlite3* connection = nullptr;
    std::recursive_mutex mutex;
    std::unordered_map<std::string, sqlite3_stmt*, StatementTextHash, std::equal_to<>> statements;
    size_t preparedCount = 0;
};
