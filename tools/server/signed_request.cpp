// Prints one signed statistics post as the game sends it: the body on the first line, its
// "Bm-Signature" on the second. The load scripts replay it with wrk.
#include "persistence/DigitalSignatureSystem.h"
#include "server_api/JsonParser.h"

#include <cstdio>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
    const std::string installKey = argc > 1 ? argv[1] : "WrkLoadKey";
    const JsonDictionary fields{{"wh", "1920x1080"},
                                {"action_id", 1},
                                {"progresses", JsonDictionary{{"5", "5"}, {"1", 0}}},
                                {"description", "wrk load"},
                                {"game_timer", "1.5"},
                                {"is_first", "0"},
                                {"position", "(1.00, 2.00, 0.00)"},
                                {"game_id", 73},
                                {"rp_id", 2},
                                {"platform_id", 2},
                                {"app_ver", "0.1.0"},
                                {"game_store", "uptodown_store"},
                                {"ir", "un"},
                                {"ut", std::to_string(static_cast<long long>(std::time(nullptr)))},
                                {"ui", installKey}};
    const std::string body = JsonParser::DictionaryToJson(fields);
    std::printf("%s\n%s\n", body.c_str(), DigitalSignatureSystem::CreateSignature(body).c_str());
    return 0;
}
