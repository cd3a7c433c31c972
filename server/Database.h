#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class DatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A value bound to a statement parameter or read from a result column.
using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

// One SQLite connection in WAL mode. Every statement is prepared and takes its values only as bound
// parameters; one mutex serialises the connection, which the request threads share.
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

    static std::string Text(const SqlValue& value);
    static int64_t Integer(const SqlValue& value);

  private:
    sqlite3_stmt* Prepare(std::string_view sql, const std::vector<SqlValue>& values);

    sqlite3* connection = nullptr;
    std::recursive_mutex mutex;
};
