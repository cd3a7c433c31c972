#pragma once
#include "ApiEnvelope.h"

#include <functional>
#include <string>

class HttpRoutes;
struct WebResponse;
struct ServerContext;

using ApiHandler = std::function<ApiAnswer(const ApiRequest&)>;

// Binds API paths to handlers: each request passes the envelope checks first, and a failure inside a
// handler becomes a 500 answer while the server goes on.
class ApiRouter {
  public:
    ApiRouter(HttpRoutes& routes, ServerContext& context) : routes(routes), context(context) {}

    void Get(const std::string& path, ApiHandler handler, SignaturePolicy policy = SignaturePolicy::REQUIRED);
    void Post(const std::string& path, ApiHandler handler,
              SignaturePolicy policy = SignaturePolicy::REQUIRED);
    void Delete(const std::string& path, ApiHandler handler,
                SignaturePolicy policy = SignaturePolicy::REQUIRED);

  private:
    std::function<void(const WebRequest&, WebResponse&)> Wrap(ApiHandler handler, SignaturePolicy policy);

    HttpRoutes& routes;
    ServerContext& context;
};

// Sends an answer as a JSON object.
void WriteAnswer(const ApiAnswer& answer, WebResponse& response);
