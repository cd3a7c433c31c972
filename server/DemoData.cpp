/*
 * Fills a server's context with starter data: ten leaderboard entries and, when the
 * social_networks table is empty, three rows for it. Both functions work only through the
 * ServerContext they are given, and neither calls the other. The names, scores and levels come
 * from constant tables, so repeated calls offer the same ones.
 */
#include "DemoData.h"

#include "ServerContext.h"

#include <array>

void AddDemoPlayers(ServerContext& context) {
    struct Sample {
        const char* name;
        int64_t score;
        int64_t level;
    };
    static constexpr std::array<Sample, 10> SAMPLES = {{{"Ampere Ace", 1840, 14},
                                                        {"Volta Vixen", 1625, 13},
                                                        {"Ohm Nomad", 1410, 12},
                                                        {"Farad Fox", 1215, 11},
                                                        {"Tesla Tide", 990, 9},
                                                        {"Diode Drifter", 860, 8},
                                                        {"Capacitor Kid", 640, 6},
                                                        {"Henry Hopper", 455, 5},
                                                        {"Joule Jumper", 270, 3},
                                                        {"Watt Walker", 120, 2}}};
    const int64_t now = UnixNow();
    for (size_t i = 0; i < SAMPLES.size(); ++i) {
        ShareResult result;
        result.name = SAMPLES[i].name;
        // The index is shifted by one, so i = 0 gives demo1 and i = 9 gives demo10; the .invalid
        // domain is reserved and never resolves.
        result.email = "demo" + std::to_string(i + 1) + "@demo.invalid";
        result.gameId = 73;
        result.score = SAMPLES[i].score;
        result.level = SAMPLES[i].level;
        // Only a level above 13 gets 7: Ampere Ace at 14 does, Volta Vixen at 13 gets 8.
        result.resultId = SAMPLES[i].level > 13 ? 7 : 8;
        result.platformId = 2;
        result.madeAt = now;
        context.leaders.Add("demo-" + std::to_string(i + 1), result, "demo", now);
    }
}

void AddDefaultSocialNetworks(ServerContext& context) {
    static constexpr std::array<const char*, 3> NAMES = {"video", "community", "news"};
    // COUNT(*) returns one row even for an empty table, so front() has something to read. A single
    // existing row is enough to keep the defaults out.
    if (Database::Integer(context.database.Query("SELECT COUNT(*) FROM social_networks").front()[0]) > 0)
        return;
    for (size_t i = 0; i < NAMES.size(); ++i)
        context.database.Execute(
            "INSERT INTO social_networks (name, url, position) VALUES (?, ?, ?) "
            "ON CONFLICT(name) DO NOTHING",
            {std::string(NAMES[i]), context.publicUrl + "/?utm_source=" + NAMES[i], static_cast<int64_t>(i)});
}
