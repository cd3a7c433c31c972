/*
 * Shows the friend bonuses as a column of text rows and keeps a saved copy to show before fresh
 * data arrives. Creation fills the table from the save store. For a new server answer the calls
 * build on each other: ClearBonusTableRows empties the table and bonusesList, CollectReferrers
 * fills bonusesList from the parsed JSON, DisplayInTableBonuses draws it and saves the message,
 * and SaveBonusTable saves the descriptions. The counter shownRows places each new row and sets
 * the table's height, so it has to match the rows on show.
 */
#include "account/BonusTableView.h"

#include "account/ReferralPanelWidgets.h"
#include "foundation/DebugSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/TextLabel.h"
#include "server_api/JsonParser.h"

#include <array>
#include <charconv>
#include <map>

namespace {
const auto reg = ComponentType<BonusTableView>("BonusTableView")
                     .Field("successColor", &BonusTableView::successColor)
                     .Field("rowTemplate", &BonusTableView::rowTemplate);

// An object must carry all of these keys to become a row; CollectReferrers drops it without a log
// entry if one is absent.
constexpr std::array<const char*, 6> ROW_FIELDS{"type_id", "description",     "is_received",
                                                "value",   "bonus_earned_id", "bonus_earned_uuid"};

// Text without a leading number, or a number beyond 32 bits such as "99999999999", leaves value at
// 0 and logs a warning instead of failing.
int32_t Decimal(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data(), end, value).ec != std::errc{})
        DebugSystem::Instance().Warning("Bonus list: \"" + text + "\" is not a whole number, read as 0");
    return value;
}

// Brings a JSON scalar to plain text, so the number 5 and the string "5" are treated alike. Null
// becomes empty text, which still counts as a present field.
std::string ScalarText(const JsonValue& value) {
    return value.IsNull() ? std::string()
                          : (value.IsString() ? value.GetString() : JsonParser::ToText(value));
}
} // namespace

void BonusTableView::OnCreated() {
    if (GameObject* proto = ReferralPanelWidgets::FindInPanel(gameObject(), ROW_PROTO)) {
        referrerTableRowProto = proto;
        proto->SetActive(false);
    } else {
        DebugSystem::Instance().Error(std::string("BonusTableView: the row template ") + ROW_PROTO +
                                      " was not found");
    }
    FillBonusTableFromSaveSystem();
}

GameObject* BonusTableView::Table() const {
    return ReferralPanelWidgets::FindInPanel(gameObject(), TABLE);
}

// Only descriptions are saved, so the rows are drawn directly and bonusesList is left empty.
// Calling SaveBonusTable straight after this would replace the saved list with an empty one.
void BonusTableView::FillBonusTableFromSaveSystem() {
    SaveSystem& save = SaveSystem::Instance();
    const auto rows = save.LoadData<std::vector<std::string>>(SaveSystem::BONUSES_LIST_TABLE_KEY, {});
    const std::string message = save.LoadData(SaveSystem::BONUSES_LIST_MESSAGE_KEY, "");
    ClearBonusTableRows();
    for (const std::string& description : rows)
        AddRow(description);
    ReferralPanelWidgets::ShowMessage(gameObject(), LIST_MESSAGE, message, successColor);
}

// Walks the tree depth first, passing each child the key it was found under. With {"bonuses":
// [{...}, {...}]}, both elements receive "bonuses" as parentFieldName, match firstFieldName and
// have their scalars gathered. Objects under other keys gather nothing and are only searched for
// deeper matches.
void BonusTableView::CollectReferrers(const JsonDictionary& dictionary, int indent,
                                      const std::string& parentFieldName, const std::string& firstFieldName) {
    std::map<std::string, std::string> fields;
    for (const auto& [key, value] : dictionary) {
        if (value.IsDictionary()) {
            CollectReferrers(value.GetDictionary(), indent + 2, key, firstFieldName);
        } else if (value.IsList()) {
            for (const JsonDictionary& element : value.GetList())
                CollectReferrers(element, indent + 2, key, firstFieldName);
        } else if (parentFieldName == firstFieldName) {
            fields[key] = ScalarText(value);
        }
    }
    for (const char* field : ROW_FIELDS)
        if (!fields.contains(field)) return;
    // A bonus counts as received only if its text is exactly "1", which the number 1 and the
    // string "1" both give.
    bonusesList.push_back(BonusRow{Decimal(fields["bonus_earned_id"]), fields["description"],
                                   fields["type_id"], Decimal(fields["value"]), fields["is_received"] == "1",
                                   fields["bonus_earned_uuid"]});
}

// Appends below whatever is already shown, so the table must have been cleared before bonusesList
// was filled, or old rows remain above the new ones.
void BonusTableView::DisplayInTableBonuses(const std::string& referrerListMessage) {
    for (const BonusRow& row : bonusesList)
        AddRow(row.description);
    ReferralPanelWidgets::ShowMessage(gameObject(), LIST_MESSAGE, referrerListMessage, successColor);
    SaveSystem::Instance().SaveData(SaveSystem::BONUSES_LIST_MESSAGE_KEY, referrerListMessage);
}

void BonusTableView::AddRow(const std::string& description) {
    GameObject* table = Table();
    if (!table) {
        DebugSystem::Instance().Error(std::string("BonusTableView: the row container ") + TABLE +
                                      " was not found");
        return;
    }
    // Both failure paths return before shownRows grows, so a row that could not be made leaves no
    // gap.
    GameObject* row = SceneManager::Instance().Instantiate(rowTemplate, {}, {}, &table->transform);
    if (!row) {
        DebugSystem::Instance().Error("BonusTableView: the row template " + rowTemplate +
                                      " could not be made");
        return;
    }
    row->name = ROW_TAG;
    // ClearBonusTableRows and ShownRows recognise list rows by this tag and pass over other
    // children of the table.
    row->tag = ROW_TAG;
    // Rows run downwards from zero: with two rows shown, the third sits at y = -136 and the table
    // then becomes 3 * 68 = 204 high.
    if (auto* layout = row->GetComponent<RectTransform>())
        layout->anchoredPosition.y = -ROW_SPACING * static_cast<float>(shownRows);
    if (auto* label = row->GetComponentInChildren<TextLabel>(true)) label->text = description;
    row->SetActive(true);
    ++shownRows;
    // The table is the scroll view's content: it grows with its rows so that all of them can be reached.
    if (auto* tableLayout = table->GetComponent<RectTransform>())
        tableLayout->sizeDelta.y = ROW_SPACING * static_cast<float>(shownRows);
}

void BonusTableView::ClearBonusTableRows() {
    // The loop runs over a copy of the child list, so destroying rows cannot disturb the
    // iteration. Rows already being destroyed are skipped.
    if (GameObject* table = Table())
        for (Transform* child : std::vector<Transform*>(table->transform.children())) {
            GameObject& row = child->gameObject();
            if (row.CompareTag(ROW_TAG) && !row.IsDestroying()) SceneManager::Instance().Destroy(row);
        }
    if (GameObject* table = Table())
        if (auto* tableLayout = table->GetComponent<RectTransform>()) tableLayout->sizeDelta.y = 0;
    shownRows = 0;
    bonusesList.clear();
}

void BonusTableView::SaveBonusTable() {
    std::vector<std::string> descriptions;
    for (const BonusRow& row : bonusesList)
        descriptions.push_back(row.description);
    SaveSystem::Instance().SaveData(SaveSystem::BONUSES_LIST_TABLE_KEY, descriptions);
}

std::vector<std::string> BonusTableView::ShownRows() const {
    std::vector<std::string> rows;
    if (GameObject* table = Table())
        for (Transform* child : table->transform.children()) {
            const GameObject& row = child->gameObject();
            if (!row.CompareTag(ROW_TAG) || row.IsDestroying()) continue;
            const auto* label = row.GetComponentInChildren<TextLabel>(true);
            // A row without a label still adds an empty entry, so indexes keep matching row
            // positions.
            rows.push_back(label ? label->text : std::string());
        }
    return rows;
}
