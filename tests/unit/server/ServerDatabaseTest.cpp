#include "Database.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(ServerDatabaseTest, EachStatementIsPreparedOnceAndReusedCleanly) {
    TempDir folder;
    const std::string path = (folder.Path() / "server.sqlite").string();
    Database database(path);
    database.Execute("CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT UNIQUE, score INTEGER)");
    const std::string insert = "INSERT INTO players (name, score) VALUES (?, ?)";
    const size_t before = database.PreparedCount();
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(database.Execute(insert, {"p" + std::to_string(i), int64_t{i}}), 1);
    EXPECT_EQ(database.PreparedCount(), before + 1) << "the insert is compiled once";

    // A failed step leaves the kept statement usable, and no value of an earlier use stays bound.
    EXPECT_THROW(database.Execute(insert, {"p1", int64_t{5}}), DatabaseError);
    EXPECT_EQ(database.Execute(insert, {"late"}), 1);
    const auto late = database.Query("SELECT name FROM players WHERE score IS NULL");
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(Database::Text(late[0][0]), "late");

    const std::string count = "SELECT COUNT(*) FROM players WHERE score >= ?";
    EXPECT_EQ(Database::Integer(database.Query(count, {int64_t{50}}).front()[0]), 50);
    EXPECT_EQ(Database::Integer(database.Query(count, {int64_t{90}}).front()[0]), 10);
    database.Transaction([&](SqlConnection& connection) {
        connection.Execute(insert, {"inside", int64_t{99}});
    });
    EXPECT_EQ(Database::Integer(database.Query(count, {int64_t{90}}).front()[0]), 11);

    // Every kept statement was reset after its use: a second connection writes and the first sees it.
    Database other(path);
    EXPECT_EQ(other.Execute(insert, {"other", int64_t{95}}), 1);
    EXPECT_EQ(Database::Integer(database.Query(count, {int64_t{90}}).front()[0]), 12);
}
