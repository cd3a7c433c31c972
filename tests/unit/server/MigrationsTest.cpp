/*
 * Checks that the database steps are taken once and in order, on new files, on files older than
 * the step records, and on PostgreSQL with several servers starting together. ApplyMigrations
 * returns the steps that this very call took, while AppliedMigrations returns those recorded in
 * the database, and the tests compare both with ALL_STEPS. ExpectStoresWork then uses the
 * resulting tables through a real store, because a recorded step does not prove that its tables
 * can be used. A restart is played by closing one Database and opening another on the same path or
 * URL.
 */
#include "Migrations.h"

#include "AccountStore.h"
#include "Database.h"
#include "LeaderStore.h"
#include "support/PostgresCluster.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace {

// The steps in the order they are taken. A new step must be added here, and the row count of
// schema_migrations checked below grows with it.
const std::vector<int> ALL_STEPS = {1, 2};

// The tables exactly as servers made them before their steps were recorded: a file from then, with
// rows, must be taken over as it is.
constexpr const char* OLD_FILE_TABLES = R"(
    CREATE TABLE IF NOT EXISTS accounts (
        id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT NOT NULL UNIQUE COLLATE NOCASE,
        password_hash TEXT NOT NULL, is_confirmed INTEGER NOT NULL DEFAULT 0,
        confirm_token TEXT UNIQUE, created_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS referral_codes (
        account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
        code TEXT NOT NULL UNIQUE);
    CREATE TABLE IF NOT EXISTS referral_links (
        inviter_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
        emitter_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        code TEXT NOT NULL, created_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS bonuses (
        id INTEGER PRIMARY KEY, uuid TEXT NOT NULL UNIQUE,
        account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
        description TEXT NOT NULL, type_id INTEGER NOT NULL, value INTEGER NOT NULL,
        is_received INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS results (
        id INTEGER PRIMARY KEY, iv TEXT NOT NULL UNIQUE, name TEXT NOT NULL, email TEXT NOT NULL,
        score INTEGER NOT NULL, level INTEGER NOT NULL, soft_currency INTEGER NOT NULL,
        hard_currency INTEGER NOT NULL, super_weapon INTEGER NOT NULL, result_id INTEGER NOT NULL,
        platform_id INTEGER NOT NULL, played_at INTEGER NOT NULL, install_key TEXT NOT NULL,
        received_at INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS results_by_email ON results(email COLLATE NOCASE);
    CREATE TABLE IF NOT EXISTS statistics (
        id INTEGER PRIMARY KEY, install_key TEXT NOT NULL, app_ver TEXT NOT NULL, action_id INTEGER,
        description TEXT NOT NULL, game_timer TEXT NOT NULL, is_first TEXT NOT NULL,
        position TEXT NOT NULL, wh TEXT NOT NULL, progresses TEXT NOT NULL, extra_params TEXT NOT NULL,
        received_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS error_reports (
        id INTEGER PRIMARY KEY, install_key TEXT NOT NULL, app_ver TEXT NOT NULL,
        description TEXT NOT NULL, context TEXT NOT NULL, type_id INTEGER, received_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS progress_reports (
        id INTEGER PRIMARY KEY, kind TEXT NOT NULL, install_key TEXT NOT NULL,
        from_type_id TEXT NOT NULL, from_amount TEXT NOT NULL, to_type_id TEXT NOT NULL,
        to_amount TEXT NOT NULL, exchange_code TEXT NOT NULL, multiplier TEXT NOT NULL,
        note TEXT NOT NULL, product_type TEXT NOT NULL, received_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS social_networks (
        name TEXT PRIMARY KEY, url TEXT NOT NULL, position INTEGER NOT NULL);
    INSERT INTO accounts (id, name, email, password_hash, is_confirmed, confirm_token, created_at)
        VALUES (1, 'Ada', 'Ada@Example.org', 'pbkdf2-sha256$1000$00$11', 1, NULL, 100),
               (2, 'Bob', 'bob@example.org', 'pbkdf2-sha256$1000$22$33', 0, 'token-of-bob', 200);
    INSERT INTO referral_codes (account_id, code) VALUES (1, 'ADACODE2');
    INSERT INTO referral_links (inviter_id, emitter_id, code, created_at) VALUES (2, 1, 'ADACODE2', 300);
    INSERT INTO bonuses (id, uuid, account_id, description, type_id, value, is_received, created_at)
        VALUES (1, 'u-1', 1, 'Your friend Bob joined with your code', 2, 100, 1, 300);
    INSERT INTO results (iv, name, email, score, level, soft_currency, hard_currency, super_weapon,
                         result_id, platform_id, played_at, install_key, received_at)
        VALUES ('iv-1', 'Ada', 'ada@example.org', 900, 4, 0, 0, 0, 8, 2, 400, 'k', 400),
               ('iv-2', 'Ada', 'ADA@example.org', 1200, 3, 0, 0, 0, 8, 2, 500, 'k', 500),
               ('iv-3', 'Bob', 'bob@example.org', 1000, 5, 0, 0, 0, 8, 2, 600, 'k', 600);
    INSERT INTO statistics (install_key, app_ver, action_id, description, game_timer, is_first, position,
                            wh, progresses, extra_params, received_at)
        VALUES ('k', '0.1.0', 1, 'started', '0', '1', '(,,)', '1920x1080', '{}', '{}', 50);
)";

// Goes through SQLite directly rather than Database, so the file holds the old tables and rows but
// no schema_migrations table.
void MakeOldFile(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int result = sqlite3_exec(db, OLD_FILE_TABLES, nullptr, nullptr, &error);
    // The text is copied before sqlite3_free releases it; on success the pointer is null, which
    // sqlite3_free accepts. The result is asserted only after closing, so that a failure does not
    // leave the file open.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << message;
}

int64_t Count(Database& database, const std::string& table) {
    // A table name cannot be a bound parameter, so it is joined into the text and must come from
    // the tests' own literals. COUNT gives one row even for an empty table, so front() is always
    // there.
    return Database::Integer(database.Query("SELECT COUNT(*) FROM " + table).front()[0]);
}

// The stores work on the migrated tables: accounts by address in any case, one per address, the board.
void ExpectStoresWork(Database& database) {
    AccountStore accounts(database);
    // This row stays in the database, so the function can run only once on each: a second call
    // would find the address taken. It also adds one to the account count.
    ASSERT_TRUE(accounts.Create("Cy", "Cy@Example.org", "hash", 700).has_value());
    EXPECT_FALSE(accounts.Create("Cy again", "cy@example.ORG", "hash", 701).has_value())
        << "one account per address, whatever the letter case";
    const auto found = accounts.FindByEmail("CY@EXAMPLE.ORG");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, "Cy");
}

} // namespace

TEST(MigrationsTest, AFreshSqliteFileTakesEveryStepOnceAndASecondStartNone) {
    // Declared before the databases and so destroyed after them, when the file is no longer open.
    TempDir folder;
    const std::string path = (folder.Path() / "server.sqlite").string();
    {
        // The inner block closes this connection, so the second start reads what was really
        // written to the file.
        Database database(path);
        EXPECT_EQ(ApplyMigrations(database), ALL_STEPS);
        EXPECT_EQ(AppliedMigrations(database), ALL_STEPS);
        ExpectStoresWork(database);
    }
    Database restarted(path);
    EXPECT_TRUE(ApplyMigrations(restarted).empty()) << "a second start applies nothing";
    // One row for each step: a second start that recorded its steps again would show up here.
    EXPECT_EQ(Count(restarted, "schema_migrations"), 2);
    EXPECT_EQ(Count(restarted, "accounts"), 1) << "the first start's rows stay";
}

TEST(MigrationsTest, AnOldSqliteFileIsAdoptedWithItsRows) {
    TempDir folder;
    const std::string path = (folder.Path() / "server.sqlite").string();
    MakeOldFile(path);
    Database database(path);
    // The tables exist but no step is recorded, so both steps are taken and recorded over them.
    // The counts that follow would show rows lost or doubled on the way.
    EXPECT_EQ(ApplyMigrations(database), ALL_STEPS);
    EXPECT_EQ(Count(database, "accounts"), 2);
    EXPECT_EQ(Count(database, "referral_links"), 1);
    EXPECT_EQ(Count(database, "bonuses"), 1);
    EXPECT_EQ(Count(database, "results"), 3);
    EXPECT_EQ(Count(database, "statistics"), 1);

    // The old rows read as before: Ada's two results are one player, her account by any letter case.
    LeaderStore leaders(database);
    // Ada's results were sent under ada@ and ADA@ and must merge into one player. Her score 1200
    // comes from the result on level 3 and her level 4 from the one with 900 points, so each is
    // the best on its own. Bob follows with 1000.
    const auto top = leaders.Top(10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].name, "Ada");
    EXPECT_EQ(top[0].score, 1200);
    EXPECT_EQ(top[0].level, 4);
    EXPECT_EQ(top[1].name, "Bob");
    ASSERT_TRUE(leaders.RowOf("ada@EXAMPLE.org").has_value());
    // Ranks count from 1.
    EXPECT_EQ(leaders.RowOf("ada@EXAMPLE.org")->rank, 1);
    AccountStore accounts(database);
    ASSERT_TRUE(accounts.FindByEmail("ada@example.org").has_value());
    EXPECT_FALSE(accounts.Create("Ada 2", "ADA@EXAMPLE.ORG", "hash", 800).has_value());
    // Bob is the unconfirmed account of the old file; his stored token must still lead to his
    // address.
    EXPECT_EQ(accounts.Confirm("token-of-bob"), std::optional<std::string>("bob@example.org"));
    // Comes after the counts because it adds an account of its own.
    ExpectStoresWork(database);
    EXPECT_TRUE(ApplyMigrations(database).empty());
}

TEST(MigrationsTest, AFreshPostgresDatabaseTakesEveryStepOnceAndASecondStartNone) {
    PostgresCluster& cluster = PostgresCluster::Shared();
    // The cluster is shared, so each test makes a database of its own and drops it at the end.
    const std::string url = cluster.CreateDatabase();
    {
        Database database(url, 2);
        EXPECT_EQ(ApplyMigrations(database), ALL_STEPS);
        EXPECT_EQ(AppliedMigrations(database), ALL_STEPS);
        // Leaves the single account that the restarted server must still find.
        ExpectStoresWork(database);
    }
    {
        Database restarted(url, 2);
        EXPECT_TRUE(ApplyMigrations(restarted).empty());
        EXPECT_EQ(Count(restarted, "accounts"), 1);
    }
    cluster.DropDatabase(url);
}

// Servers starting together on one PostgreSQL: each step is taken by exactly one of them, and all
// of them start.
TEST(MigrationsTest, ServersStartingAtOnceOnOnePostgresTakeEachStepOnce) {
    PostgresCluster& cluster = PostgresCluster::Shared();
    // Whether the servers really collide depends on timing, so the race is run five times, each on
    // an empty database.
    for (int round = 0; round < 5; ++round) {
        const std::string url = cluster.CreateDatabase();
        constexpr int SERVERS = 4;
        // Sized before the threads start: each thread writes only its own element, so no lock is
        // needed and nothing moves in memory meanwhile.
        std::vector<std::vector<int>> applied(SERVERS);
        std::vector<std::string> failures(SERVERS);
        std::vector<std::thread> starting;
        // The index is captured by value because the loop goes on changing it. The rest is
        // captured by reference and outlives the threads, which are joined in this same round.
        for (int i = 0; i < SERVERS; ++i)
            starting.emplace_back([&, i] {
                // An exception leaving a thread's function would end the whole process, so its
                // text is kept and checked on the main thread. Opening the database is inside the
                // try as well.
                try {
                    Database database(url);
                    applied[i] = ApplyMigrations(database);
                } catch (const std::exception& e) {
                    failures[i] = e.what();
                }
            });
        // The results may be read only once all the threads have ended.
        for (auto& thread : starting)
            thread.join();
        std::vector<int> all;
        for (int i = 0; i < SERVERS; ++i) {
            EXPECT_EQ(failures[i], "") << "round " << round;
            all.insert(all.end(), applied[i].begin(), applied[i].end());
        }
        // Any server may take any step, so the lists are put together and sorted. One server
        // taking 1 and another 2 gives {1, 2}; a step taken twice would give {1, 1, 2}, a missed
        // one a shorter list.
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, ALL_STEPS) << "round " << round;
        Database check(url);
        EXPECT_EQ(AppliedMigrations(check), ALL_STEPS);
        cluster.DropDatabase(url);
    }
}
