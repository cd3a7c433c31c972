#pragma once
// Starts the reference API server binary on loopback for a test: a free port (--port 0, read back from
// its "listening on" line), a fresh temporary database, and a stop by SIGTERM when the object goes away.
// The database is a SQLite file, or with ZV_TEST_DB=postgres a new database in the run's PostgreSQL
// cluster; a test that wants several servers on one database passes its target to each.
// ServerClient sends requests through libcurl the way the game's HTTP client does (common parameters,
// auth token, "Bm-Signature"), or raw ones for tests of refusals.
#include "persistence/AesCryptSystem.h"
#include "persistence/DigitalSignatureSystem.h"
#include "platform/Crypto.h"
#include "server_api/JsonParser.h"
#include "support/PostgresCluster.h"
#include "support/Spawn.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <curl/curl.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class ServerProcess {
  public:
    explicit ServerProcess(std::vector<std::string> extraArguments = {}, std::string sharedDatabase = {}) {
        folder = std::filesystem::temp_directory_path() /
                 ("zv-server-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        database = std::move(sharedDatabase);
        if (database.empty()) {
            isDatabaseOwned = true;
            database = PostgresCluster::IsChosenForTests() ? PostgresCluster::Shared().CreateDatabase()
                                                           : (folder / "server.sqlite").string();
        }
        // A server that does not come up leaves nothing behind: no process, folder or database.
        try {
            Start(extraArguments);
        } catch (...) {
            CleanUp();
            throw;
        }
    }
    ~ServerProcess() { CleanUp(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

  private:
    void Start(const std::vector<std::string>& extraArguments) {
        const std::string binary = std::string(ZORVANTIS_TEST_BINARY_DIR) + "/server/zorvantis-server";
        std::vector<std::string> arguments = {binary, "--port", "0", "--db", database, "--pbkdf2-iterations",
                                              "1000"};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        for (const std::string& argument : extraArguments)
            if (argument == "--cert") scheme = "https";
        const Spawned started = Spawn(binary, arguments, false, false);
        if (started.pid < 0) throw std::runtime_error("the server cannot be started");
        pid = started.pid;
        log = fdopen(started.output, "r");
        port = ReadPort();
        // The log is drained all the time, so that a full pipe never blocks the server.
        reader = std::thread([this] {
            for (std::string line = NextLogLine(); !line.empty(); line = NextLogLine()) {
                std::lock_guard lock(mutex);
                lines.push_back(line);
                arrived.notify_all();
            }
        });
        WaitUntilAnswering();
    }
    void CleanUp() {
        Stop();
        if (reader.joinable()) reader.join();
        if (log) fclose(log);
        log = nullptr;
        if (isDatabaseOwned && IsPostgres()) PostgresCluster::Shared().DropDatabase(database);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

  public:
    // Stops the server and waits for it; gives its exit status (-1 if it was stopped before).
    int Stop() {
        if (pid <= 0) return -1;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The first log line that contains the text, waiting up to five seconds for it; empty if none came.
    std::string WaitForLogLine(const std::string& text) {
        std::unique_lock lock(mutex);
        std::string found;
        arrived.wait_for(lock, std::chrono::seconds(5), [&] {
            for (const std::string& line : lines)
                if (line.find(text) != std::string::npos) return found = line, true;
            return false;
        });
        return found;
    }

    // Every log line so far, in order.
    std::vector<std::string> LogLines() {
        std::lock_guard lock(mutex);
        return lines;
    }

    int Port() const { return port; }
    pid_t Pid() const { return pid; }
    // "https://..." when the server was started with --cert.
    std::string BaseUrl() const { return scheme + "://127.0.0.1:" + std::to_string(port); }
    // The SQLite file, for the tests about the file itself (see IsPostgres).
    std::filesystem::path DatabasePath() const { return folder / "server.sqlite"; }
    // What --db was given: the SQLite file's path or the PostgreSQL URL; QueryRows reads either.
    const std::string& DatabaseTarget() const { return database; }
    bool IsPostgres() const { return database.starts_with("postgresql://"); }
    bool IsRunning() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

  private:
    std::string NextLogLine() {
        char buffer[4096];
        if (!fgets(buffer, sizeof buffer, log)) return {};
        return buffer;
    }
    int ReadPort() {
        const std::string marker = "listening on ";
        for (std::string line = NextLogLine(); !line.empty(); line = NextLogLine()) {
            lines.push_back(line); // what it said while starting (the database steps) stays readable
            const size_t at = line.find(marker);
            if (at == std::string::npos) continue;
            return std::stoi(line.substr(line.rfind(':') + 1));
        }
        throw std::runtime_error("the server stopped before listening");
    }
    void WaitUntilAnswering() const;

    static inline std::atomic<int> counter = 0;
    std::filesystem::path folder;
    std::string database;
    bool isDatabaseOwned = false;
    std::string scheme = "http";
    pid_t pid = -1;
    FILE* log = nullptr;
    int port = 0;
    std::thread reader;
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> lines;
};

struct ServerAnswer {
    long status = 0;
    std::string body;
    JsonDictionary Json() const { return JsonParser::ParseJsonToDictionary(body); }
};

class ServerClient {
  public:
    explicit ServerClient(std::string baseUrl, std::string installKey = "TestKey001")
        : baseUrl(std::move(baseUrl)), installKey(std::move(installKey)), curl(curl_easy_init()) {}
    ~ServerClient() { curl_easy_cleanup(curl); }
    ServerClient(const ServerClient&) = delete;
    ServerClient& operator=(const ServerClient&) = delete;

    // Adds the common parameters and turns "email"/"password" into the token, as the game does.
    // tokenTime overrides the token's "ts" (Unix seconds) for replay tests.
    JsonDictionary Envelope(JsonDictionary fields, long long tokenTime = 0) const {
        const std::string now = std::to_string(static_cast<long long>(time(nullptr)));
        const std::pair<const char*, JsonValue> common[] = {{"game_id", 73},
                                                            {"rp_id", 2},
                                                            {"platform_id", 2},
                                                            {"app_ver", "0.1.0"},
                                                            {"game_store", "uptodown_store"},
                                                            {"ir", "un"},
                                                            {"ut", now},
                                                            {"ui", installKey}};
        for (const auto& [key, value] : common)
            if (!fields.Contains(key)) fields.Set(key, value);
        const JsonValue* email = fields.Find("email");
        const JsonValue* password = fields.Find("password");
        if (!email && !password) return fields;
        JsonDictionary record{{"e", email ? email->GetString() : ""},
                              {"p", password ? password->GetString() : ""},
                              {"ts", tokenTime ? std::to_string(tokenTime) : now}};
        const std::string token =
            AesCryptSystem().Base64EncryptWithIvAndCheckSum(JsonParser::DictionaryToJson(record));
        const std::string last = password ? "password" : "email";
        if (email && password) fields.Remove("email");
        fields.ReplaceEntry(last, "auth_token", token);
        return fields;
    }

    ServerAnswer Post(const std::string& path, JsonDictionary fields, long long tokenTime = 0) {
        const std::string body = JsonParser::DictionaryToJson(Envelope(std::move(fields), tokenTime));
        return Send("POST", path, body, DigitalSignatureSystem::CreateSignature(body));
    }
    ServerAnswer Delete(const std::string& path, JsonDictionary fields) {
        const std::string body = JsonParser::DictionaryToJson(Envelope(std::move(fields)));
        return Send("DELETE", path, body, DigitalSignatureSystem::CreateSignature(body));
    }
    ServerAnswer Get(const std::string& path, JsonDictionary fields, long long tokenTime = 0) {
        const std::string signature =
            DigitalSignatureSystem::CreateSignature(JsonParser::DictionaryToJson(fields));
        std::string query;
        for (const auto& [key, value] : Envelope(std::move(fields), tokenTime)) {
            query += (query.empty() ? "?" : "&") + Escape(key) + "=" + Escape(JsonParser::ToText(value));
        }
        return Send("GET", path + query, "", signature);
    }
    // Takes any certificate: only for probing whether an HTTPS server is up.
    void SkipCertificateCheck() { isCertificateChecked = false; }
    // A request exactly as given; an empty signature sends no header.
    ServerAnswer Send(const std::string& method, const std::string& pathAndQuery, const std::string& body,
                      const std::string& signature) {
        ServerAnswer answer;
        curl_easy_reset(curl);
        curl_easy_setopt(curl, CURLOPT_URL, (baseUrl + pathAndQuery).c_str());
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (!isCertificateChecked) {
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
        }
        if (method != "GET") {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        }
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        headers = curl_slist_append(headers, "Accept: application/json");
        headers = curl_slist_append(headers, "Expect:");
        if (!signature.empty()) headers = curl_slist_append(headers, ("Bm-Signature: " + signature).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &ServerClient::Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
        if (curl_easy_perform(curl) == CURLE_OK)
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
        curl_slist_free_all(headers);
        return answer;
    }

  private:
    std::string Escape(const std::string& text) const {
        char* escaped = curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
        std::string out = escaped;
        curl_free(escaped);
        return out;
    }
    static size_t Collect(char* data, size_t size, size_t count, void* target) {
        static_cast<std::string*>(target)->append(data, size * count);
        return size * count;
    }

    std::string baseUrl;
    std::string installKey;
    CURL* curl;
    bool isCertificateChecked = true;
};

inline void ServerProcess::WaitUntilAnswering() const {
    ServerClient probe(BaseUrl());
    probe.SkipCertificateCheck();
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (probe.Send("GET", "/", "", "").status == 200) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    throw std::runtime_error("the server does not answer");
}
