#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One request as the HTTP layer read it; handlers see nothing of the sockets behind it.
struct WebRequest {
    std::string method;
    // As sent, query included; `path` is its decoded part before the '?'.
    std::string target;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remoteAddress;
    // The groups of the route's pattern; [0] is the whole path.
    std::vector<std::string> matches;

    bool HasHeader(std::string_view name) const;
    // The first header of that name (compared without case), "" when absent.
    std::string Header(std::string_view name) const;
    void SetHeader(std::string name, std::string value);
};

struct WebResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The connection is closed after this answer (a refused request whose body was not read).
    bool isClosing = false;

    bool HasHeader(std::string_view name) const;
    // Replaces a header of the same name.
    void SetHeader(std::string_view name, std::string value);
    void SetContent(std::string content, std::string_view contentType);
};

// "%41" and the like turned back into bytes; "+" stays as it is (paths, not forms).
std::string DecodePath(std::string_view path);
