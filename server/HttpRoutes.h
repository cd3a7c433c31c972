#pragma once
#include "HttpMessage.h"

#include <functional>
#include <regex>
#include <string>
#include <vector>

// The server's route table: a method and a path, either exact or a pattern whose groups the handler
// reads from request.matches. HEAD is answered by the GET route.
class HttpRoutes {
  public:
    using Handler = std::function<void(const WebRequest&, WebResponse&)>;

    void Get(const std::string& pattern, Handler handler) { Add("GET", pattern, std::move(handler)); }
    void Post(const std::string& pattern, Handler handler) { Add("POST", pattern, std::move(handler)); }
    void Delete(const std::string& pattern, Handler handler) { Add("DELETE", pattern, std::move(handler)); }

    // Runs the matching route; 404 with an empty body when none matches.
    void Dispatch(WebRequest& request, WebResponse& response) const;

  private:
    struct Route {
        std::string method;
        std::string path;
        bool isPattern = false;
        std::regex pattern;
        Handler handler;
    };
    void Add(std::string method, const std::string& pattern, Handler handler);

    std::vector<Route> routes;
};
