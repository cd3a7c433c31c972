/*
 * Creates the server's tables and one index by running a fixed list of SQL statements in order.
 * The statements create only what does not exist yet, so a repeated run keeps the rows. It also
 * means that editing a column here does not change a table that is already there.
 */
#include "Schema.h"

#include "Database.h"

void CreateSchema(Database& database) {
    // ReferralStore leans on these constraints. Its ON CONFLICT DO NOTHING inserts need the
    // primary keys and the unique code to allow one code per account, one owner per code and one
    // link per inviter; without them, a repeated registration would credit the bonuses again. New
    // bonuses start as not received through the default of is_received, which their insert leaves
    // out. accounts comes first because the referral tables refer to it. NOCASE makes e-mail
    // addresses that differ only in ASCII case count as the same.
    static constexpr const char* STATEMENTS[] = {
        R"(CREATE TABLE IF NOT EXISTS accounts (
            id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT NOT NULL UNIQUE COLLATE NOCASE,
            password_hash TEXT NOT NULL, is_confirmed INTEGER NOT NULL DEFAULT 0,
            confirm_token TEXT UNIQUE, created_at INTEGER NOT NULL))",
        R"(CREATE TABLE IF NOT EXISTS referral_codes (
            account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
            code TEXT NOT NULL UNIQUE))",
        R"(CREATE TABLE IF NOT EXISTS referral_links (
            inviter_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
            emitter_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            code TEXT NOT NULL, created_at INTEGER NOT NULL))",
        R"(CREATE TABLE IF NOT EXISTS bonuses (
            id INTEGER PRIMARY KEY, uuid TEXT NOT NULL UNIQUE,
            account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            description TEXT NOT NULL, type_id INTEGER NOT NULL, value INTEGER NOT NULL,
            is_received INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL))",
        R"(CREATE TABLE IF NOT EXISTS results (
            id INTEGER PRIMARY KEY, iv TEXT NOT NULL UNIQUE, name TEXT NOT NULL, email TEXT NOT NULL,
            score INTEGER NOT NULL, level INTEGER NOT NULL, soft_currency INTEGER NOT NULL,
            hard_currency INTEGER NOT NULL, super_weapon INTEGER NOT NULL, result_id INTEGER NOT NULL,
            platform_id INTEGER NOT NULL, played_at INTEGER NOT NULL, install_key TEXT NOT NULL,
            received_at INTEGER NOT NULL))",
        "CREATE INDEX IF NOT EXISTS results_by_email ON results(email COLLATE NOCASE)",
        R"(CREATE TABLE IF NOT EXISTS statistics (
            id INTEGER PRIMARY KEY, install_key TEXT NOT NULL, app_ver TEXT NOT NULL, action_id INTEGER,
            description TEXT NOT NULL, game_timer TEXT NOT NULL, is_first TEXT NOT NULL,
            position TEXT NOT NULL, wh TEXT NOT NULL, progresses TEXT NOT NULL, extra_params TEXT NOT NULL,
            received_at INTEGER NOT NULL))",
        R"(CREATE TABLE IF NOT EXISTS error_reports (
            id INTEGER PRIMARY KEY, install_key TEXT NOT NULL, app_ver TEXT NOT NULL,
            description TEXT NOT NULL, context TEXT NOT NULL, type_id INTEGER, received_at INTEGER NOT NULL))",
        R"(CREATE TABLE IF NOT EXISTS progress_reports (
            id INTEGER PRIMARY KEY, kind TEXT NOT NULL, install_key TEXT NOT NULL,
            from_type_id TEXT NOT NULL, from_amount TEXT NOT NULL, to_type_id TEXT NOT NULL,
            to_amount TEXT NOT NULL, exchange_code TEXT NOT NULL, multiplier TEXT NOT NULL,
            note TEXT NOT NULL, product_type TEXT NOT NULL, received_at INTEGER NOT NULL))",
        R"(CREATE TABLE IF NOT EXISTS social_networks (
            name TEXT PRIMARY KEY, url TEXT NOT NULL, position INTEGER NOT NULL))",
    };
    // No transaction spans this loop, so a run that is cut short can leave the first tables made;
    // the next run passes over them and creates the rest.
    for (const char* statement : STATEMENTS)
        database.Execute(statement);
}
