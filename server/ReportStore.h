#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Database;

struct StatisticReport {
    std::string installKey, appVersion;
    std::optional<int64_t> actionId;
    std::string description, gameTimer, isFirst, position, screenSize, progresses, extraParams;
};

struct ErrorReport {
    std::string installKey, appVersion, description, context;
    std::optional<int64_t> typeId;
};

// The daily-bonus ("earned") and exchange ("exchanged") reports share one table.
struct ProgressReport {
    std::string kind, installKey, fromTypeId, fromAmount, toTypeId, toAmount, exchangeCode, multiplier, note,
        productType;
};

// Reports the game sends and never reads back: kept as rows for the makers.
class ReportStore {
  public:
    explicit ReportStore(Database& database) : database(database) {}

    void Add(const StatisticReport& report, int64_t now);
    void Add(const ErrorReport& report, int64_t now);
    void Add(const ProgressReport& report, int64_t now);
    // Rows in one of the report tables: "statistics", "error_reports" or "progress_reports".
    int64_t Count(std::string_view table);

  private:
    Database& database;
};
