#include "ApiEnvelope.h"
#include "RateLimiter.h"
#include "persistence/DigitalSignatureSystem.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Every API request is outside input. The first byte picks the method, whether the signature is
// required, and whether the fuzzer signs the body correctly (so that it reaches the token and the
// fields); the rest is the body, or the query for GET. Any request is answered or refused; none
// crashes the server.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t control = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const char* const methods[] = {"POST", "GET", "DELETE", "PUT"};

    WebRequest request;
    request.method = methods[control & 3];
    request.path = "/api/v1/fuzz";
    request.remoteAddress = "127.0.0.1";
    if (request.method == "GET")
        request.target = request.path + "?" + text;
    else
        request.body = text;
    if (control & 4) {
        request.SetHeader("Bm-Signature", DigitalSignatureSystem::CreateSignature(text));
    } else if (control & 8) {
        request.SetHeader("Bm-Signature", text.substr(0, 64));
    }
    const SignaturePolicy policy =
        control & 16 ? SignaturePolicy::CHECKED_WHEN_SENT : SignaturePolicy::REQUIRED;
    RateLimiter installLimiter(0);
    (void)ReadEnvelope(request, policy, installLimiter, 1700000000);
    return 0;
}
