#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "server_api/JsonDictionary.h"

#include <cstdint>
#include <string>
#include <vector>

class GameObject;

// One friend bonus as the server lists it.
struct BonusRow {
    int32_t bonus_earned_id = 0;
    std::string description;
    std::string type_id;
    int32_t value = 0;
    bool is_received = false;
    std::string bonus_earned_uuid;
};

// The friends panel's bonus list: its rows (copies of a hidden row template), the saved copy of the
// last list (descriptions only) and its message line.
class BonusTableView : public Component {
  public:
    static constexpr const char* ROW_PROTO = "ReferrerTableRowProto";
    static constexpr const char* ROW_TAG = "ReferrerTableRow";
    static constexpr const char* TABLE = "ReferrerTable";
    static constexpr const char* LIST_MESSAGE = "ReferrerListMessage";
    static constexpr const char* BONUSES_FIELD = "bonuses";
    static constexpr float ROW_SPACING = 68;

    Color successColor{1, 1, 1, 1};
    std::vector<BonusRow> bonusesList;
    Ref<GameObject> referrerTableRowProto;
    // editor: the template the row template was made from; every list row is a fresh copy of it
    std::string rowTemplate = "FriendsBonusRow";

    void OnCreated() override;

    void FillBonusTableFromSaveSystem();
    // Appends to bonusesList every object directly under a "bonuses" key (at any depth) that carries
    // all six fields of a row, in document order.
    void CollectReferrers(const JsonDictionary& dictionary, int indent, const std::string& parentFieldName,
                          const std::string& firstFieldName);
    void DisplayInTableBonuses(const std::string& referrerListMessage);
    void ClearBonusTableRows();
    void SaveBonusTable();

    // The descriptions the table shows now, top to bottom.
    std::vector<std::string> ShownRows() const;

  private:
    void AddRow(const std::string& description);
    GameObject* Table() const;
    int shownRows = 0;
};
