#pragma once
#include <string>

// The server's log on standard output, one time-stamped line per event. Never given passwords, tokens,
// signatures or query strings.
class ServerLog {
  public:
    static void Line(const std::string& text);
};
