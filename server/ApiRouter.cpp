/*
 * Joins the HTTP routes to the API handlers. Wrap builds the function that the routes store: it
 * runs ReadEnvelope, passes an accepted request to the handler and writes whichever answer
 * results. Get, Post and Delete differ only in the method they register.
 */
#include "ApiRouter.h"

#include "HttpRoutes.h"
#include "ServerContext.h"
#include "ServerLog.h"

void WriteAnswer(const ApiAnswer& answer, WebResponse& response) {
    response.status = answer.status;
    // The output is compact and keeps UTF-8 as it is. The replace mode matters because answers can
    // echo text from the request: by default dump throws on invalid UTF-8, and here it puts a
    // replacement character instead.
    response.SetContent(answer.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                        "application/json; charset=utf-8");
}

std::function<void(const WebRequest&, WebResponse&)> ApiRouter::Wrap(ApiHandler handler,
                                                                     SignaturePolicy policy) {
    // The stored function keeps this, so the router has to live as long as requests are dispatched
    // to it.
    return [this, handler = std::move(handler), policy](const WebRequest& request, WebResponse& response) {
        try {
            auto envelope = ReadEnvelope(request, policy, context.installLimiter, UnixNow());
            if (auto* refused = std::get_if<ApiAnswer>(&envelope)) {
                WriteAnswer(*refused, response);
                return;
            }
            WriteAnswer(handler(std::get<ApiRequest>(envelope)), response);
        } catch (const std::exception& e) {
            // The details go to the log only; the client gets a general text.
            ServerLog::Line("error on " + request.method + " " + request.path + ": " + e.what());
            WriteAnswer(ApiAnswer::Message(500, "Server error, please try later"), response);
        }
    };
}

void ApiRouter::Get(const std::string& path, ApiHandler handler, SignaturePolicy policy) {
    routes.Get(path, Wrap(std::move(handler), policy));
}
void ApiRouter::Post(const std::string& path, ApiHandler handler, SignaturePolicy policy) {
    routes.Post(path, Wrap(std::move(handler), policy));
}
void ApiRouter::Delete(const std::string& path, ApiHandler handler, SignaturePolicy policy) {
    routes.Delete(path, Wrap(std::move(handler), policy));
}
