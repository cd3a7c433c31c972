#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

// Lets the statement caches be searched with a string_view.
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

enum class SqlDialect { SQLITE, POSTGRESQL };

// One connection of a back end. Statements are written once for both back ends, with `?` for each
// parameter; each distinct text is prepared once per connection and kept, since the server runs the
// same few statements all the time. A connection is used by one thread at a time.
class SqlConnection {
  public:
    virtual ~SqlConnection() = default;
    // Runs a statement and returns all its rows.
    virtual std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& values) = 0;
    // Runs a statement; gives the number of rows it changed.
    virtual int64_t Execute(std::string_view sql, const std::vector<SqlValue>& values) = 0;
    // A transaction that writes: on SQLite it takes the write lock at once, so that two writers never
    // deadlock upgrading their read locks.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // How many statements this connection has compiled so far.
    virtual size_t PreparedCount() const = 0;
};

// The server's database: a SQLite file (one connection, which the request threads take in turn) or a
// PostgreSQL server reached by a postgresql:// URL (a pool of connections, one per request thread).
// Every statement takes its values only as bound parameters.
class Database {
  public:
    // A target starting with postgresql:// or postgres:// is a PostgreSQL URL; anything else a file.
    explicit Database(const std::string& target, int connections = 1);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static bool IsPostgresUrl(std::string_view target);
    SqlDialect Dialect() const { return dialect; }

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& values = {});
    int64_t Execute(std::string_view sql, const std::vector<SqlValue>& values = {});
    // Runs work(connection) as one transaction on one connection: all or none of it takes effect.
    template <class Work>
    auto Transaction(Work&& work) {
        Lease lease(*this);
        SqlConnection& connection = lease.Connection();
        connection.Begin();
        try {
            if constexpr (std::is_void_v<decltype(work(connection))>) {
                work(connection);
                connection.Commit();
            } else {
                auto result = work(connection);
                connection.Commit();
                return result;
            }
        } catch (...) {
            RollbackQuietly(connection);
            throw;
        }
    }

    // How many statements the connections have compiled so far, together.
    size_t PreparedCount();

    static std::string Text(const SqlValue& value);
    static int64_t Integer(const SqlValue& value);

  private:
    // One connection taken from the pool for the time of a statement or a transaction.
    class Lease {
      public:
        explicit Lease(Database& database);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection& Connection() { return *connection; }

      private:
        Database& database;
        SqlConnection* connection;
    };
    static void RollbackQuietly(SqlConnection& connection);

    SqlDialect dialect;
    std::vector<std::unique_ptr<SqlConnection>> connections;
    std::mutex poolMutex;
    std::condition_variable released;
    std::vector<SqlConnection*> idle;
};
