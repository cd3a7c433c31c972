#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Database;

struct Bonus {
    int64_t id = 0;
    std::string uuid;
    std::string description;
    int64_t typeId = 0;
    int64_t value = 0;
    bool isReceived = false;
};

// Referral codes, the friend links made with them and the bonuses they credit.
class ReferralStore {
  public:
    // Soft currency credited to both friends when a code is registered.
    static constexpr int64_t FRIEND_BONUS_TYPE_ID = 2;
    static constexpr int64_t FRIEND_BONUS_VALUE = 100;

    explicit ReferralStore(Database& database) : database(database) {}

    // The account's own code, made on first request.
    std::string EmitterCode(int64_t accountId);

    enum class LinkResult { LINKED, UNKNOWN_CODE, OWN_CODE, ALREADY_LINKED };
    // Links the inviter to the owner of the code and credits both with a bonus, in one transaction.
    LinkResult RegisterInviter(int64_t inviterId, const std::string& inviterName, const std::string& code,
                               int64_t now);
    std::optional<std::string> InviterCode(int64_t inviterId);

    std::vector<Bonus> Bonuses(int64_t accountId);
    enum class MarkResult { MARKED, ALREADY_RECEIVED, UNKNOWN };
    MarkResult MarkReceived(int64_t accountId, const std::string& uuid, Bonus& bonus);

  private:
    Database& database;
};
