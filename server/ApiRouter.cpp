#include "ApiRouter.h"

#include "ServerContext.h"
#include "ServerLog.h"

#include <httplib.h>

void WriteAnswer(const ApiAnswer& answer, httplib::Response& response) {
    response.status = answer.status;
    response.set_content(answer.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         "application/json; charset=utf-8");
}

std::function<void(const httplib::Request&, httplib::Response&)> ApiRouter::Wrap(ApiHandler handler,
                                                                                 SignaturePolicy policy) {
    return [this, handler = std::move(handler), policy](const httplib::Request& request,
                                                        httplib::Response& response) {
        try {
            auto envelope = ReadEnvelope(request, policy, context.installLimiter, UnixNow());
            if (auto* refused = std::get_if<ApiAnswer>(&envelope)) {
                WriteAnswer(*refused, response);
                return;
            }
            WriteAnswer(handler(std::get<ApiRequest>(envelope)), response);
        } catch (const std::exception& e) {
            ServerLog::Line("error on " + request.method + " " + request.path + ": " + e.what());
            WriteAnswer(ApiAnswer::Message(500, "Server error, please try later"), response);
        }
    };
}

void ApiRouter::Get(const std::string& path, ApiHandler handler, SignaturePolicy policy) {
    server.Get(path, Wrap(std::move(handler), policy));
}
void ApiRouter::Post(const std::string& path, ApiHandler handler, SignaturePolicy policy) {
    server.Post(path, Wrap(std::move(handler), policy));
}
void ApiRouter::Delete(const std::string& path, ApiHandler handler, SignaturePolicy policy) {
    server.Delete(path, Wrap(std::move(handler), policy));
}
