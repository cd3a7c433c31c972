#pragma once
#include <string>
#include <string_view>

// The server's log on standard output, one time-stamped line per event. Never given passwords, tokens,
// signatures or query strings.
class ServerLog {
  public:
    // Writes one line; control characters in the text are escaped (see Escape).
    static void Line(const std::string& text);
    // The text with backslashes doubled and every control character (C0, DEL, C1) written as an escape.
    static std::string Escape(std::string_view text);
};
