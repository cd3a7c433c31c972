#pragma once
#include "platform/Component.h"
#include "server_api/JsonDictionary.h"

#include <string>

// Keeps the bonus panels' reports to the server running after their panel is closed: a closed panel
// is switched off, and switching an object off ends its routines and with them their transfers. The
// host is a scene object of its own, made on first use, so a report lives as long as the scene.
class BonusReportHost : public Component {
  public:
    static constexpr const char* OBJECT_NAME = "BonusReportHost";

    // Posts the fields to the endpoint from the scene's host; the answer is not read.
    static void Post(JsonDictionary fields, std::string endpoint);
};
