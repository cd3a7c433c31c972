/*
 * Keeps routes in the order they were added and runs the first whose method and path fit. Add
 * compiles patterns once, so Dispatch only matches.
 */
#include "HttpRoutes.h"

void HttpRoutes::Add(std::string method, const std::string& pattern, Handler handler) {
    Route route;
    route.method = std::move(method);
    route.path = pattern;
    // A dot is not in the list, so a path such as /robots.txt stays an exact match.
    route.isPattern = pattern.find_first_of("()[]{}*+?|\\^$") != std::string::npos;
    if (route.isPattern) route.pattern = std::regex(pattern);
    route.handler = std::move(handler);
    routes.push_back(std::move(route));
}

void HttpRoutes::Dispatch(WebRequest& request, WebResponse& response) const {
    const std::string& method = request.method == "HEAD" ? std::string("GET") : request.method;
    for (const Route& route : routes) {
        if (route.method != method) continue;
        if (!route.isPattern) {
            if (route.path != request.path) continue;
            request.matches = {request.path};
        } else {
            std::smatch found;
            if (!std::regex_match(request.path, found, route.pattern)) continue;
            // Copies the groups out, since found only points into request.path.
            request.matches.assign(found.begin(), found.end());
        }
        route.handler(request, response);
        return;
    }
    response.status = 404;
}
