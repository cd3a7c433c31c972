/*
 * Looks up and sets headers on requests and responses, and decodes percent escapes in paths.
 * Headers sit in a list in the order they were added, and names match without regard to case. A
 * request may hold the same name twice, while SetHeader on a response overwrites the first match.
 */
#include "HttpMessage.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameName(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast is needed because tolower is undefined for the negative values a plain
               // char can hold.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool WebRequest::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return SameName(h.first, name); });
}

std::string WebRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return {};
}

void WebRequest::SetHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
}

bool WebResponse::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return SameName(h.first, name); });
}

void WebResponse::SetHeader(std::string_view name, std::string value) {
    for (auto& [key, old] : headers)
        if (SameName(key, name)) {
            old = std::move(value);
            return;
        }
    headers.emplace_back(std::string(name), std::move(value));
}

void WebResponse::SetContent(std::string content, std::string_view contentType) {
    body = std::move(content);
    SetHeader("Content-Type", std::string(contentType));
}

std::string DecodePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        // An escape needs two characters after the '%', so a trailing "%4" is copied as it stands.
        if (path[i] == '%' && i + 2 < path.size()) {
            const int high = HexValue(path[i + 1]), low = HexValue(path[i + 2]);
            if (high >= 0 && low >= 0) {
                // "%41" gives 4 * 16 + 1 = 65, 'A'. Decoded bytes are not looked at again, so
                // "%2541" becomes "%41".
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(path[i]);
    }
    return out;
}
