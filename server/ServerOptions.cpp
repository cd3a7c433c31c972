/*
 * Turns the command line into a ServerOptions value. Parse starts from the defaults in the struct
 * and walks the arguments from left to right, overwriting one field per option, so a repeated
 * option keeps its last value. Numbers go through ReadInt and the proxy address through
 * IsIpAddress. The first bad argument ends the walk with an empty result, and error then holds the
 * text to print, with the usage text at its end.
 */
#include "ServerOptions.h"

#include <arpa/inet.h>
#include <charconv>

namespace {

// Takes the text only if all of it is one decimal number from low to high, both included. On
// failure out keeps its old value. For a port, "80x" fails because reading stops at the x, before
// the end of the text, and "70000" fails because it is above 65535.
bool ReadInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

// Tries IPv4 first and then IPv6; the 16 bytes hold the longer of the two forms. The parsed bytes
// are dropped, since just the yes or no matters. A host name fails both tries.
bool IsIpAddress(const std::string& text) {
    unsigned char bytes[16];
    return inet_pton(AF_INET, text.c_str(), bytes) == 1 || inet_pton(AF_INET6, text.c_str(), bytes) == 1;
}

} // namespace

std::string ServerOptions::Usage() {
    return "usage: zorvantis-server [--bind ADDRESS] [--port N] [--db FILE|postgresql://...] [--cert FILE "
           "--key FILE] "
           "[--demo]\n"
           "                        [--rate-limit PER_MINUTE] [--pbkdf2-iterations N] [--threads N]\n"
           "                        [--public-url URL] [--max-connections-per-address N]\n"
           "                        [--head-timeout SECONDS] [--idle-timeout SECONDS] [--trusted-proxy "
           "ADDRESS]\n"
           "  --port 0 picks a free port; the chosen port is printed as \"listening on ADDRESS:PORT\".\n"
           "  --db takes a SQLite file (made when missing) or a PostgreSQL URL such as\n"
           "       postgresql://user@host/zorvantis; the tables are brought up to date at start.\n"
           "  --rate-limit 0 turns the per-install and per-address limits off.\n";
}

// An empty result also stands for a request for help, in which case error holds the usage text
// alone.
std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& arguments,
                                                  std::string& error) {
    ServerOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Options without a value are handled before the check for a following argument; otherwise
        // --demo as the last word would be refused for a missing value.
        if (name == "--demo") {
            options.isDemo = true;
            continue;
        }
        if (name == "--help" || name == "-h") {
            error = Usage();
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = "missing value for " + name + "\n" + Usage();
            return std::nullopt;
        }
        // Moves the index on to the value, so the loop's own step then lands on the next option
        // name.
        const std::string& value = arguments[++i];
        bool isValid = true;
        if (name == "--bind")
            options.bind = value;
        else if (name == "--port")
            isValid = ReadInt(value, 0, 65535, options.port);
        else if (name == "--db")
            options.databasePath = value;
        else if (name == "--cert")
            options.certificatePath = value;
        else if (name == "--key")
            options.keyPath = value;
        else if (name == "--rate-limit")
            isValid = ReadInt(value, 0, 1'000'000, options.rateLimitPerMinute);
        else if (name == "--pbkdf2-iterations")
            isValid = ReadInt(value, 1000, 10'000'000, options.pbkdf2Iterations);
        else if (name == "--threads")
            isValid = ReadInt(value, 1, 256, options.threads);
        else if (name == "--max-connections-per-address")
            isValid = ReadInt(value, 1, 1'000'000, options.maxConnectionsPerAddress);
        else if (name == "--head-timeout")
            isValid = ReadInt(value, 1, 300, options.headTimeoutSeconds);
        else if (name == "--idle-timeout")
            isValid = ReadInt(value, 1, 300, options.idleTimeoutSeconds);
        else if (name == "--public-url")
            options.publicUrl = value;
        else if (name == "--trusted-proxy")
            isValid = IsIpAddress(options.trustedProxy = value);
        else {
            error = "unknown option " + name + "\n" + Usage();
            return std::nullopt;
        }
        // The empty check matters for the text options, which are stored without a check of their
        // own: an empty --db or --bind is refused here.
        if (!isValid || value.empty()) {
            error = "bad value for " + name + ": " + value + "\n" + Usage();
            return std::nullopt;
        }
    }
    // Checked after the loop because the two options may come in either order. Both empty or both
    // set passes; one without the other does not.
    if (options.certificatePath.empty() != options.keyPath.empty()) {
        error = "--cert and --key go together\n" + Usage();
        return std::nullopt;
    }
    return options;
}
