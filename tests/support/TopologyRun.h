#pragma once
// Runs server/deploy/run-local for a test, so that the script itself is what is tested: PostgreSQL,
// the server instances and nginx, all in the script's own temporary folder. Reads what the script
// prints (the addresses, the instances' process ids, their restarts) and stops it with TERM, which
// makes it stop everything and remove its folder.
#include "support/Spawn.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class TopologyRun {
  public:
    // What is missing for the topology on this machine ("" when nothing): nginx and PostgreSQL.
    static std::string MissingTools() {
        std::string missing;
        if (!IsExecutable("/usr/sbin/nginx") && !IsExecutable("/usr/bin/nginx")) missing += " nginx";
        if (PostgresBin().empty()) missing += " postgresql (initdb, pg_ctl)";
        if (!IsExecutable(Psql())) missing += " psql";
        return missing;
    }

    // Starts the script with these options and waits (up to a minute) until it prints "ready:".
    explicit TopologyRun(const std::vector<std::string>& options) {
        std::vector<std::string> arguments = {
            std::string(ZORVANTIS_SOURCE_DIR) + "/server/deploy/run-local", "--server",
            std::string(ZORVANTIS_TEST_BINARY_DIR) + "/server/zorvantis-server"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const Spawned started = Spawn(arguments[0], arguments, true, true);
        if (started.pid < 0) throw std::runtime_error("the topology script cannot be started");
        pid = started.pid;
        reader = std::thread([this, fd = started.output] {
            FILE* stream = fdopen(fd, "r");
            char buffer[4096];
            while (fgets(buffer, sizeof buffer, stream)) {
                std::lock_guard lock(mutex);
                lines.emplace_back(buffer);
                if (!lines.back().empty() && lines.back().back() == '\n') lines.back().pop_back();
                Read(lines.back());
                arrived.notify_all();
            }
            fclose(stream);
            std::lock_guard lock(mutex);
            isEnded = true;
            arrived.notify_all();
        });
        if (WaitForLine("ready:", 0, std::chrono::seconds(60)).empty()) {
            const std::string printed = Printed();
            Stop();
            throw std::runtime_error("run-local did not get ready:\n" + printed);
        }
    }
    ~TopologyRun() { Stop(); }
    TopologyRun(const TopologyRun&) = delete;
    TopologyRun& operator=(const TopologyRun&) = delete;

    // TERM to the script; the rest of its group is killed if it has not ended within 30 seconds.
    void Stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (waitpid(pid, nullptr, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    kill(-pid, SIGKILL);
                    waitpid(pid, nullptr, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            pid = -1;
        }
        if (reader.joinable()) reader.join();
    }

    // nginx's address (HTTPS, a self-signed certificate).
    std::string BaseUrl() const { return Value("nginx"); }
    // Instance n (from 1) directly, without nginx.
    std::string InstanceUrl(int n) const { return "http://" + Value("instance " + std::to_string(n)); }
    pid_t InstancePid(int n) {
        std::lock_guard lock(mutex);
        return instancePids[n];
    }
    std::string DatabaseUrl() const { return Value("database"); }
    std::filesystem::path Folder() const { return Value("run folder"); }
    // Instance n's log (every start of it, in order).
    std::string InstanceLog(int n) const {
        std::ifstream file(Folder() / ("instance-" + std::to_string(n) + ".log"));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // How many lines the script has printed so far.
    size_t LineCount() {
        std::lock_guard lock(mutex);
        return lines.size();
    }
    // The first printed line from line `from` on that contains the text, or "" when none came in time.
    std::string WaitForLine(const std::string& text, size_t from, std::chrono::seconds wait) {
        std::unique_lock lock(mutex);
        std::string found;
        arrived.wait_for(lock, wait, [&] {
            for (size_t i = from; i < lines.size(); ++i)
                if (lines[i].find(text) != std::string::npos) return found = lines[i], true;
            return isEnded;
        });
        return found;
    }
    std::string Printed() {
        std::lock_guard lock(mutex);
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    }

    // The rows of a query on the topology's PostgreSQL database, through psql (given 30 seconds);
    // columns split at '|'.
    std::vector<std::vector<std::string>> Query(const std::string& sql) const {
        const std::string url = DatabaseUrl();
        const std::string output = Capture(
            {"/usr/bin/timeout", "30", Psql(), "-X", "-q", "-A", "-t", "-F", "|", "-d", url, "-c", sql});
        std::vector<std::vector<std::string>> rows;
        std::istringstream text(output);
        for (std::string line; std::getline(text, line);) {
            std::vector<std::string> row;
            size_t start = 0;
            for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
                row.push_back(line.substr(start, bar - start));
            row.push_back(line.substr(start));
            rows.push_back(std::move(row));
        }
        return rows;
    }

  private:
    static bool IsExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }
    static std::string PostgresBin() {
        std::string found;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored))
            if (IsExecutable((entry.path() / "bin/initdb").string()) && entry.path().string() > found)
                found = entry.path().string();
        return found.empty() ? found : found + "/bin";
    }
    static std::string Psql() {
        return IsExecutable("/usr/bin/psql") ? "/usr/bin/psql" : PostgresBin() + "/psql";
    }

    // Runs a program and gives what it printed on stdout.
    static std::string Capture(std::vector<std::string> arguments) {
        const Spawned started = Spawn(arguments[0], arguments, false, false);
        if (started.pid < 0) return {};
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(started.output, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        close(started.output);
        waitpid(started.pid, nullptr, 0);
        return text;
    }

    // Keeps what the script announces: "run folder F", "database URL", "nginx URL",
    // "instance N ADDRESS pid P" and "instance N restarted pid P".
    void Read(const std::string& line) {
        for (const char* name : {"run folder ", "database ", "nginx "})
            if (line.rfind(name, 0) == 0)
                values[std::string(name, std::strlen(name) - 1)] = line.substr(std::strlen(name));
        int number = 0, processId = 0;
        char address[64] = {};
        if (std::sscanf(line.c_str(), "instance %d %63s pid %d", &number, address, &processId) == 3) {
            if (std::string(address) != "restarted") values["instance " + std::to_string(number)] = address;
            instancePids[number] = processId;
        }
    }
    std::string Value(const std::string& name) const {
        std::lock_guard lock(mutex);
        const auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    }

    pid_t pid = -1;
    std::thread reader;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> lines;
    bool isEnded = false;
    std::map<std::string, std::string> values;
    std::map<int, pid_t> instancePids;
};
