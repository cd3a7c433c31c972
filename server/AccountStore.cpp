/*
 * Keeps accounts in the accounts table and runs the life of their confirmation tokens. Create
 * stores a token with the new row, RenewConfirmToken replaces it, which makes the earlier link
 * useless, and Confirm clears it while marking the account confirmed. Addresses are compared
 * through lower(), so their case does not matter in lookups.
 */
#include "AccountStore.h"

#include "Database.h"
#include "RandomText.h"

std::optional<Account> AccountStore::FindByEmail(const std::string& email) {
    const auto rows = database.Query(
        "SELECT id, name, email, password_hash, is_confirmed FROM accounts WHERE lower(email) = lower(?)",
        {email});
    if (rows.empty()) return std::nullopt;
    const SqlRow& row = rows.front();
    // Account is filled by position, so the SELECT list has to keep the order of its fields.
    return Account{Database::Integer(row[0]), Database::Text(row[1]), Database::Text(row[2]),
                   Database::Text(row[3]), Database::Integer(row[4]) != 0};
}

std::optional<std::string> AccountStore::Create(const std::string& name, const std::string& email,
                                                const std::string& passwordHash, int64_t now) {
    const std::string token = RandomText::Hex(32);
    // No conflict target: the address is unique through the column's NOCASE on SQLite and through the
    // lower(email) index on PostgreSQL.
    const int64_t changed = database.Execute(
        "INSERT INTO accounts (name, email, password_hash, confirm_token, created_at) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT DO NOTHING",
        {name, email, passwordHash, token, now});
    // No changed row means that a conflict dropped the insert, so the token was never stored and
    // must not be handed out.
    if (changed == 0) return std::nullopt;
    return token;
}

std::string AccountStore::RenewConfirmToken(int64_t accountId) {
    const std::string token = RandomText::Hex(32);
    // The is_confirmed condition keeps a confirmed account from getting a token again.
    database.Execute("UPDATE accounts SET confirm_token = ? WHERE id = ? AND is_confirmed = 0",
                     {token, accountId});
    return token;
}

std::optional<std::string> AccountStore::Confirm(const std::string& token) {
    // One statement both finds and uses up the token, so a second visit to the same link matches
    // no row and gives empty.
    const auto rows = database.Query(
        "UPDATE accounts SET is_confirmed = 1, confirm_token = NULL WHERE confirm_token = ? RETURNING email",
        {token});
    if (rows.empty()) return std::nullopt;
    return Database::Text(rows.front()[0]);
}

void AccountStore::Remove(const Account& account) {
    // Results are tied to the player by e-mail address, not by account id, and need their own
    // delete. One transaction keeps a failure from removing the results but leaving the account.
    database.Transaction([&](SqlConnection& connection) {
        connection.Execute("DELETE FROM results WHERE lower(email) = lower(?)", {account.email});
        connection.Execute("DELETE FROM accounts WHERE id = ?", {account.id});
    });
}
