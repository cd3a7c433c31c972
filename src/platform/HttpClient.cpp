/*
 * Runs HTTP requests on one libcurl multi handle that Advance moves forward. Start builds an
 * HttpTransfer shared by the client's map and the returned HttpHandle; Advance polls curl, lets
 * Finish fill in the response, takes the transfer out of the map and then calls its completion.
 * WriteBody collects the answer as it arrives. Dropping a handle early removes its transfer from
 * the map, and AbortAll marks what it ends as done, so handles that outlive it have nothing left
 * to cancel.
 */
#include "platform/EngineLog.h"
#include "platform/Http.h"

#include <algorithm>
#include <cmath>
#include <curl/curl.h>
#include <openssl/ssl.h>
#include <strings.h>
#include <unordered_map>

// Owns the data curl holds raw pointers to during a transfer: body, caFile, errorText and the
// header list. It must therefore stay at one address while easy exists, which the shared_ptr
// around it ensures.
class HttpTransfer {
  public:
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    // Kept with the transfer: curl reads the path when the connection's TLS starts.
    std::string caFile;
    HttpResponse response;
    HttpClient::Completion completion;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // The header list is freed after the easy handle that refers to it.
    ~HttpTransfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpTransfer*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so text never grows past the limit; an answer of exactly 16777216
    // bytes still fits.
    if (transfer->response.text.size() + bytes > HttpClient::MAX_RESPONSE_BYTES) {
        transfer->tooLarge = true;
        return 0; // makes curl end the transfer with a write error
    }
    transfer->response.text.append(data, bytes);
    return bytes;
}

// Adds the extra authority file to the store curl already filled from the system bundle, so both are
// trusted (CURLOPT_CAINFO would replace the system bundle instead).
CURLcode AddCaFile(CURL*, void* sslContext, void* path) {
    auto* context = static_cast<SSL_CTX*>(sslContext);
    return SSL_CTX_load_verify_locations(context, static_cast<const char*>(path), nullptr) == 1
               ? CURLE_OK
               : CURLE_SSL_CACERT_BADFILE;
}

// curl keeps the pointer given as SSL_CTX_DATA without copying the text, so caFile has to be the
// transfer's own string, not a temporary.
void TrustCaFile(CURL* easy, const std::string& caFile) {
    if (caFile.empty()) return;
    // A store of its own for each connection: the shared cached store must not learn the extra file.
    curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, caFile.c_str());
    if (curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, AddCaFile) != CURLE_OK)
        // A TLS backend without context access: the file then stands in for the system bundle.
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
}

void Finish(HttpTransfer& transfer, CURLcode result) {
    HttpResponse& r = transfer.response;
    // CURLE_OK means that an answer arrived, whatever its status: a 404 keeps its code and body
    // and leaves error empty.
    if (result == CURLE_OK) {
        long code = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
        r.responseCode = code;
    } else {
        // No usable answer: callers see status 0, no text, and why.
        r.responseCode = 0;
        r.text.clear();
        // Tested first, because curl itself only knows that the write callback refused the data.
        if (transfer.tooLarge)
            r.error = "Answer larger than " + std::to_string(HttpClient::MAX_RESPONSE_BYTES) + " bytes";
        else if (transfer.errorText[0] != '\0')
            r.error = transfer.errorText;
        else
            r.error = curl_easy_strerror(result);
    }
    r.isDone = true;
}

} // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<HttpTransfer>> transfers;
    std::string caFile = ZORVANTIS_CA_FILE;

    // Callers keep a shared_ptr of their own, so the transfer outlives the erase. The easy handle
    // leaves the multi handle here and is cleaned up later by the destructor, the order libcurl
    // asks for.
    void Remove(const std::shared_ptr<HttpTransfer>& transfer) {
        if (!transfer->easy) return;
        curl_multi_remove_handle(multi, transfer->easy);
        transfers.erase(transfer->easy);
    }
};

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    AbortAll();
    curl_multi_cleanup(impl->multi);
}

void HttpClient::Reset() {
    AbortAll();
    deferred.clear();
    impl->caFile = ZORVANTIS_CA_FILE;
}

// Transfers already made keep the path they copied in MakeTransfer.
void HttpClient::SetCaFile(const std::string& path) {
    impl->caFile = path;
}

const std::string& HttpClient::CaFile() const {
    return impl->caFile;
}

static std::shared_ptr<HttpTransfer> MakeTransfer(const HttpRequest& request, const std::string& caFile) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->caFile = caFile;
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    transfer->body = request.body;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    TrustCaFile(easy, transfer->caFile);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Rounded up, as curl takes 0 as no limit: 0.0004 seconds becomes 1 ms instead of waiting
    // without end.
    if (request.timeoutSeconds > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::ceil(request.timeoutSeconds * 1000)));

    switch (request.method) {
    case HttpRequest::Method::Get:
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        break;
    case HttpRequest::Method::Post:
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        break;
    case HttpRequest::Method::Delete:
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    case HttpRequest::Method::Put:
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        break;
    }
    if (request.method != HttpRequest::Method::Get) {
        // curl does not copy the body, so it points into the transfer. The explicit size lets a
        // body contain zero bytes. Setting the fields selects POST, and for Delete and Put the
        // custom verb set above replaces the word that is sent.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    }
    bool hasAccept = false;
    for (const auto& [name, value] : request.headers) {
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
        hasAccept = hasAccept || strcasecmp(name.c_str(), "Accept") == 0;
    }
    // Only the caller's headers: no default "Accept: */*" either.
    if (!hasAccept) transfer->headers = curl_slist_append(transfer->headers, "Accept:");
    // No "100-continue" round trip: the server answers the whole request at once.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    return transfer;
}

HttpHandle HttpClient::Start(const HttpRequest& request) {
    auto transfer = MakeTransfer(request, impl->caFile);
    const CURLMcode added = curl_multi_add_handle(impl->multi, transfer->easy);
    // A request that cannot be added comes back as a finished handle with an error and never
    // enters the map.
    if (added != CURLM_OK) {
        transfer->response.error = curl_multi_strerror(added);
        transfer->response.isDone = true;
        EngineLog::Warning("HTTP request not started: " + transfer->response.error);
        return HttpHandle(transfer);
    }
    impl->transfers.emplace(transfer->easy, transfer);
    return HttpHandle(transfer);
}

void HttpClient::StartDetached(const HttpRequest& request, Completion completion) {
    HttpHandle handle = Start(request);
    // Taking the pointer out leaves the handle empty, so its destructor does not abort the
    // transfer; the map keeps it alive from then on.
    auto transfer = std::move(handle.transfer);
    // A failed start has no entry for Advance to find, so the completion runs inside this call.
    if (transfer->response.isDone) {
        if (completion) completion(transfer->response);
        return;
    }
    transfer->completion = std::move(completion);
}

void HttpClient::RunBeforeNextAdvance(std::function<void()> task) {
    deferred.push_back(std::move(task));
}

void HttpClient::Advance() {
    if (!deferred.empty()) {
        std::vector<std::function<void()>> tasks;
        // Swapped out first: a task that queues another does not disturb this loop, and the new
        // one waits for the next Advance.
        tasks.swap(deferred);
        for (auto& task : tasks)
            task();
    }
    if (impl->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl->multi, &running);
    std::vector<std::shared_ptr<HttpTransfer>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = impl->transfers.find(message->easy_handle);
        if (it == impl->transfers.end()) continue;
        auto transfer = it->second;
        // The message belongs to curl and is lost once the handle is removed, so its result is
        // used before Remove.
        Finish(*transfer, message->data.result);
        impl->Remove(transfer);
        finished.push_back(std::move(transfer));
    }
    // Completions run after the bookkeeping, so they may start new requests.
    for (const auto& transfer : finished)
        if (transfer->completion) std::exchange(transfer->completion, nullptr)(transfer->response);
}

size_t HttpClient::inFlight() const {
    return impl->transfers.size();
}

void HttpClient::AbortAll() {
    for (auto& [easy, transfer] : impl->transfers) {
        curl_multi_remove_handle(impl->multi, easy);
        transfer->completion = nullptr;
        transfer->response = HttpResponse{0, "", "Request aborted", true};
    }
    impl->transfers.clear();
    // A fresh multi handle also closes the connections kept for reuse: nothing outlives the call.
    curl_multi_cleanup(impl->multi);
    impl->multi = curl_multi_init();
}

HttpHandle& HttpHandle::operator=(HttpHandle&& other) noexcept {
    if (this != &other) {
        // Assigning over a handle ends its old transfer. In h = client.Start(request) the new one
        // has been added before the old one is aborted.
        Abort();
        transfer = std::move(other.transfer);
    }
    return *this;
}

HttpHandle::~HttpHandle() {
    Abort();
}

// An empty handle counts as done, so a loop waiting on it ends; response() then gives "no
// request".
bool HttpHandle::IsDone() const {
    return !transfer || transfer->response.isDone;
}

const HttpResponse& HttpHandle::response() const {
    static const HttpResponse none{0, "", "no request", true};
    return transfer ? transfer->response : none;
}

// A finished transfer is no longer in the map, so only this handle's share is released.
void HttpHandle::Abort() {
    if (!transfer) return;
    if (!transfer->response.isDone) HttpClient::Instance().impl->Remove(transfer);
    transfer.reset();
}
