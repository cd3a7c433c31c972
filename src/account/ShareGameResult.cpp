/*
 * Copies one game result into a record and writes it out as compact JSON, the text that
 * ShareSystem encrypts.
 */
#include "account/ShareGameResult.h"

#include <nlohmann/json.hpp>
#include <utility>

// The integers are matched by position alone, so a swapped pair still compiles; resultOfGame comes
// first but lands in sid. gid is not a parameter and keeps its default.
ShareGameResult::ShareGameResult(int32_t resultOfGame, int32_t score, int32_t softCurrency,
                                 int32_t hardCurrency, int32_t superWeapon, int32_t level, std::string email,
                                 std::string name, int32_t platform, int64_t ts, int64_t pt)
    : name(std::move(name)), email(std::move(email)), score(score), lv(level), sc(softCurrency),
      hc(hardCurrency), sw(superWeapon), sid(resultOfGame), pid(platform), ts(ts), pt(pt) {}

std::string ShareGameResult::ToJson() const {
    // ordered_json keeps insertion order, where plain json would sort the keys, so the order of
    // these assignments is the output order.
    nlohmann::ordered_json record;
    record["name"] = name;
    record["email"] = email;
    record["gid"] = gid;
    record["score"] = score;
    record["lv"] = lv;
    record["sc"] = sc;
    record["hc"] = hc;
    record["sw"] = sw;
    record["sid"] = sid;
    record["pid"] = pid;
    record["ts"] = ts;
    record["pt"] = pt;
    // A name that is not valid UTF-8 gets replacement characters instead of failing the share.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
