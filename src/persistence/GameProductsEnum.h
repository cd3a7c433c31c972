#pragma once
#include <map>
#include <string>

// Display names of game products by key, for the exchange panel.
struct GameProductsEnum {
    static constexpr const char* HEAD_WORKER = "WorkerHelmet";
    static inline const std::map<std::string, std::string> KeyToNameMap = {{HEAD_WORKER, "Worker Helmet"}};
};
