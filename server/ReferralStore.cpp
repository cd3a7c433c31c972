#include "ReferralStore.h"

#include "Database.h"
#include "RandomText.h"

namespace {

// No 0/O or 1/I, so that a code read aloud or copied by hand survives.
constexpr std::string_view CODE_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr size_t CODE_LENGTH = 8;

void AddBonus(Database& database, int64_t accountId, const std::string& description, int64_t now) {
    database.ExecuteLocked("INSERT INTO bonuses (uuid, account_id, description, type_id, value, created_at) "
                           "VALUES (?, ?, ?, ?, ?, ?)",
                           {RandomText::Uuid(), accountId, description, ReferralStore::FRIEND_BONUS_TYPE_ID,
                            ReferralStore::FRIEND_BONUS_VALUE, now});
}

} // namespace

std::string ReferralStore::EmitterCode(int64_t accountId) {
    return database.Transaction([&] {
        const auto rows =
            database.QueryLocked("SELECT code FROM referral_codes WHERE account_id = ?", {accountId});
        if (!rows.empty()) return Database::Text(rows.front()[0]);
        for (;;) {
            const std::string code = RandomText::FromAlphabet(CODE_LENGTH, CODE_ALPHABET);
            if (database.ExecuteLocked("INSERT INTO referral_codes (account_id, code) VALUES (?, ?) "
                                       "ON CONFLICT(code) DO NOTHING",
                                       {accountId, code}) == 1)
                return code;
        }
    });
}

ReferralStore::LinkResult ReferralStore::RegisterInviter(int64_t inviterId, const std::string& inviterName,
                                                         const std::string& code, int64_t now) {
    return database.Transaction([&] {
        const auto owner =
            database.QueryLocked("SELECT referral_codes.account_id, accounts.name FROM referral_codes "
                                 "JOIN accounts ON accounts.id = referral_codes.account_id WHERE code = ?",
                                 {code});
        if (owner.empty()) return LinkResult::UNKNOWN_CODE;
        const int64_t emitterId = Database::Integer(owner.front()[0]);
        if (emitterId == inviterId) return LinkResult::OWN_CODE;
        if (!database.QueryLocked("SELECT 1 FROM referral_links WHERE inviter_id = ?", {inviterId}).empty())
            return LinkResult::ALREADY_LINKED;
        database.ExecuteLocked(
            "INSERT INTO referral_links (inviter_id, emitter_id, code, created_at) VALUES (?, ?, ?, ?)",
            {inviterId, emitterId, code, now});
        AddBonus(database, emitterId, "Your friend " + inviterName + " joined with your code", now);
        AddBonus(database, inviterId, "Welcome bonus from your friend " + Database::Text(owner.front()[1]),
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
    return database.Transaction([&] {
        const auto rows =
            database.QueryLocked("SELECT id, description, type_id, value, is_received FROM bonuses "
                                 "WHERE account_id = ? AND uuid = ?",
                                 {accountId, uuid});
        if (rows.empty()) return MarkResult::UNKNOWN;
        const SqlRow& row = rows.front();
        bonus = {Database::Integer(row[0]), uuid,
                 Database::Text(row[1]),    Database::Integer(row[2]),
                 Database::Integer(row[3]), Database::Integer(row[4]) != 0};
        if (bonus.isReceived) return MarkResult::ALREADY_RECEIVED;
        database.ExecuteLocked("UPDATE bonuses SET is_received = 1 WHERE id = ?", {bonus.id});
        bonus.isReceived = true;
        return MarkResult::MARKED;
    });
}
