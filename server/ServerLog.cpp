#include "ServerLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

std::string ServerLog::Escape(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // C1 controls in UTF-8 (U+0080 to U+009F, among them the one-byte CSI) are escaped like C0.
        const bool isC1 = c == 0xC2 && i + 1 < text.size() &&
                          static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                          static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 15];
        } else if (isC1) {
            const auto next = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += HEX[next >> 4];
            out += HEX[next & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void ServerLog::Line(const std::string& text) {
    static std::mutex mutex;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &utc);
    // Paths and fields come from outside: escaped, one event can never look like two lines or move the
    // cursor of the terminal that shows the log.
    const std::string line = Escape(text);
    std::lock_guard lock(mutex);
    std::printf("[%s] %s\n", stamp, line.c_str());
    std::fflush(stdout);
}
