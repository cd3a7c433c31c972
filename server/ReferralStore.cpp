#include "ReferralStore.h"

#include "Database.h"
#include "RandomText.h"

namespace {

// No 0/O or 1/I, so that a code read aloud or copied by hand survives.
constexpr std::string_view CODE_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr size_t CODE_LENGTH = 8;

void AddBonus(SqlConnection& connection, int64_t accountId, const std::string& description, int64_t now) {
    connection.Execute("INSERT INTO bonuses (uuid, account_id, description, type_id, value, created_at) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       {RandomText::Uuid(), accountId, description, ReferralStore::FRIEND_BONUS_TYPE_ID,
                        ReferralStore::FRIEND_BONUS_VALUE, now});
}

} // namespace

// The statements below stay right when two servers on one PostgreSQL run them at once (its
// transactions do not lock what they read): each write is conditional and its row count decides.
std::string ReferralStore::EmitterCode(int64_t accountId) {
    return database.Transaction([&](SqlConnection& connection) {
        for (;;) {
            const auto rows =
                connection.Query("SELECT code FROM referral_codes WHERE account_id = ?", {accountId});
            if (!rows.empty()) return Database::Text(rows.front()[0]);
            // Nothing is inserted when another request made this account's code first, or when the
            // random code is taken; the loop then reads the first or draws again.
            const std::string code = RandomText::FromAlphabet(CODE_LENGTH, CODE_ALPHABET);
            if (connection.Execute(
                    "INSERT INTO referral_codes (account_id, code) VALUES (?, ?) ON CONFLICT DO NOTHING",
                    {accountId, code}) == 1)
                return code;
        }
    });
}

ReferralStore::LinkResult ReferralStore::RegisterInviter(int64_t inviterId, const std::string& inviterName,
                                                         const std::string& code, int64_t now) {
    return database.Transaction([&](SqlConnection& connection) {
        const auto owner =
            connection.Query("SELECT referral_codes.account_id, accounts.name FROM referral_codes "
                             "JOIN accounts ON accounts.id = referral_codes.account_id WHERE code = ?",
                             {code});
        if (owner.empty()) return LinkResult::UNKNOWN_CODE;
        const int64_t emitterId = Database::Integer(owner.front()[0]);
        if (emitterId == inviterId) return LinkResult::OWN_CODE;
        // One link per inviter: a second registration, even one racing this, inserts nothing.
        if (connection.Execute("INSERT INTO referral_links (inviter_id, emitter_id, code, created_at) "
                               "VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING",
                               {inviterId, emitterId, code, now}) == 0)
            return LinkResult::ALREADY_LINKED;
        AddBonus(connection, emitterId, "Your friend " + inviterName + " joined with your code", now);
        AddBonus(connection, inviterId, "Welcome bonus from your friend " + Database::Text(owner.front()[1]),
                 now);
        return LinkResult::LINKED;
    });
}

std::optional<std::string> ReferralStore::InviterCode(int64_t inviterId) {
    const auto rows = database.Query("SELECT code FROM referral_links WHERE inviter_id = ?", {inviterId});
    if (rows.empty()) return std::nullopt;
    return Database::Text(rows.front()[0]);
}

std::vector<Bonus> ReferralStore::Bonuses(int64_t accountId) {
    std::vector<Bonus> bonuses;
    for (const SqlRow& row :
         database.Query("SELECT id, uuid, description, type_id, value, is_received FROM bonuses "
                        "WHERE account_id = ? ORDER BY id",
                        {accountId}))
        bonuses.push_back({Database::Integer(row[0]), Database::Text(row[1]), Database::Text(row[2]),
                           Database::Integer(row[3]), Database::Integer(row[4]),
                           Database::Integer(row[5]) != 0});
    return bonuses;
}

ReferralStore::MarkResult ReferralStore::MarkReceived(int64_t accountId, const std::string& uuid,
                                                      Bonus& bonus) {
    return database.Transaction([&](SqlConnection& connection) {
        const auto rows = connection.Query("SELECT id, description, type_id, value, is_received FROM bonuses "
                                           "WHERE account_id = ? AND uuid = ?",
                                           {accountId, uuid});
        if (rows.empty()) return MarkResult::UNKNOWN;
        const SqlRow& row = rows.front();
        bonus = {Database::Integer(row[0]), uuid,
                 Database::Text(row[1]),    Database::Integer(row[2]),
                 Database::Integer(row[3]), Database::Integer(row[4]) != 0};
        // Only the request whose update changes the row collects the bonus: two at once, one each
        // through two servers, cannot both see it unreceived and both mark it.
        if (connection.Execute("UPDATE bonuses SET is_received = 1 WHERE id = ? AND is_received = 0",
                               {bonus.id}) == 0) {
            bonus.isReceived = true;
            return MarkResult::ALREADY_RECEIVED;
        }
        bonus.isReceived = true;
        return MarkResult::MARKED;
    });
}
