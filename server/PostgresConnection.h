#pragma once
#include "Database.h"

struct pg_conn;

// One connection to a PostgreSQL server, opened from a postgresql:// URL.
class PostgresConnection : public SqlConnection {
  public:
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection() override;

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& values) override;
    int64_t Execute(std::string_view sql, const std::vector<SqlValue>& values) override;
    void Begin() override {
        Command("BEGIN");
        isInTransaction = true;
    }
    // Marked ended only once COMMIT went through: a connection lost before it must fail the commit,
    // not be replaced by a fresh one that has nothing to commit.
    void Commit() override {
        Command("COMMIT");
        isInTransaction = false;
    }
    void Rollback() override {
        isInTransaction = false;
        Command("ROLLBACK");
    }
    size_t PreparedCount() const override { return preparedCount; }

    // The statement with each `?` outside quotes and comments numbered $1, $2, ... as PostgreSQL wants.
    static std::string NumberPlaceholders(std::string_view sql);

  private:
    struct Outcome;
    Outcome Run(std::string_view sql, const std::vector<SqlValue>& values);
    const std::string& StatementName(std::string_view sql);
    void Command(const char* sql);
    void ReconnectIfLost();
    // Throws the server's message; after a lost connection reconnects first, so that the next request
    // is served again (its statements are prepared anew).
    [[noreturn]] void Fail(const std::string& what, const std::string& message);

    pg_conn* connection = nullptr;
    std::unordered_map<std::string, std::string, StatementTextHash, std::equal_to<>> statements;
    size_t preparedCount = 0;
    bool isInTransaction = false;
};
