#include "support/PostgresCluster.h"

#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <libpq-fe.h>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string BINARIES = "/usr/lib/postgresql/15/bin/";
const std::string SUPERUSER = "zorvantis";

struct ConnectionClose {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
struct ResultClear {
    void operator()(PGresult* result) const { PQclear(result); }
};
using ConnectionPtr = std::unique_ptr<PGconn, ConnectionClose>;
using ResultPtr = std::unique_ptr<PGresult, ResultClear>;

// The account the cluster runs as when the tests run as root.
const passwd* Unprivileged() {
    return getuid() == 0 ? getpwnam("nobody") : nullptr;
}

// Runs a PostgreSQL program (as the unprivileged account when root), its output into the log file;
// gives its exit status.
int RunProgram(const std::string& program, std::vector<std::string> arguments,
               const std::filesystem::path& log) {
    std::vector<std::string> command;
    if (Unprivileged()) command = {"/usr/sbin/runuser", "-u", "nobody", "--"};
    command.push_back(BINARIES + program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (auto& part : command)
            argv.push_back(part.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

ConnectionPtr Connect(const std::string& url) {
    ConnectionPtr connection(PQconnectdb(url.c_str()));
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        std::cerr << "PostgresCluster: cannot connect to " << url << ": " << PQerrorMessage(connection.get());
        return nullptr;
    }
    PQsetNoticeProcessor(
        connection.get(), [](void*, const char*) {}, nullptr);
    return connection;
}

std::string DatabaseOf(const std::string& url) {
    const size_t start = url.find(":///") + 4;
    return url.substr(start, url.find('?') - start);
}

} // namespace

bool PostgresCluster::IsChosenForTests() {
    const char* choice = std::getenv("ZV_TEST_DB");
    return choice && std::string(choice) == "postgres";
}

PostgresCluster& PostgresCluster::Shared() {
    // Made once per process, and only when a test asks: the SQLite runs never start it.
    static PostgresCluster cluster;
    return cluster;
}

PostgresCluster::PostgresCluster() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zv-postgres-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("PostgresCluster: cannot make a folder");
    folder = pattern;
    if (const passwd* account = Unprivileged())
        if (chown(folder.c_str(), account->pw_uid, account->pw_gid) != 0)
            throw std::runtime_error("PostgresCluster: cannot hand the folder to nobody");
    const std::filesystem::path log = folder / "cluster.log";
    const std::string data = (folder / "data").string();
    if (RunProgram("initdb", {"-D", data, "-U", SUPERUSER, "--auth=trust", "-E", "UTF8", "--locale=C.UTF-8"},
                   log) != 0) {
        Stop();
        throw std::runtime_error("PostgresCluster: initdb failed, see " + log.string());
    }
    // No TCP at all: the socket in the folder is the only way in. Durability does not matter here.
    const std::string settings = "-c listen_addresses='' -c unix_socket_directories=" + folder.string() +
                                 " -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
                                 " -c max_connections=300";
    if (RunProgram("pg_ctl",
                   {"-D", data, "-l", (folder / "server.log").string(), "-w", "-o", settings, "start"},
                   log) != 0) {
        Stop();
        throw std::runtime_error("PostgresCluster: the server did not start, see " + log.string());
    }
    isRunning = true;
    WatchForExit();
}

void PostgresCluster::WatchForExit() {
    // A test binary that crashes or is killed runs no destructor: a watcher process waits for the end
    // of the pipe this process holds (it ends with the process, however it ends) and then stops the
    // cluster and removes the folder. After a normal exit it finds nothing left to do.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    std::string stop = BINARIES + "pg_ctl -D " + (folder / "data").string() + " -m immediate -w stop";
    if (Unprivileged()) stop = "/usr/sbin/runuser -u nobody -- " + stop;
    std::string script = stop + " >/dev/null 2>&1; rm -rf " + folder.string();
    const pid_t watcher = fork();
    if (watcher == 0) {
        // Nothing of the test's stays open in it: no output pipe of a server, not the test's own output.
        const int quiet = open("/dev/null", O_RDWR);
        for (int fd = 0; fd < 3; ++fd)
            dup2(quiet, fd);
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != ends[0]) close(fd);
        setsid(); // out of the test's process group, so that a kill of the group leaves it to clean up
        char byte;
        while (read(ends[0], &byte, 1) > 0) {
        }
        execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[0]);
    watchPipe = ends[1];
    watcherPid = watcher;
}

PostgresCluster::~PostgresCluster() {
    Stop();
}

void PostgresCluster::Stop() {
    if (isRunning)
        RunProgram("pg_ctl", {"-D", (folder / "data").string(), "-m", "immediate", "-w", "stop"},
                   folder / "cluster.log");
    isRunning = false;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (watchPipe >= 0) {
        close(watchPipe);
        waitpid(watcherPid, nullptr, 0);
        watchPipe = -1;
    }
}

std::string PostgresCluster::Url(const std::string& database) const {
    return "postgresql:///" + database + "?host=" + folder.string() + "&user=" + SUPERUSER;
}

std::string PostgresCluster::CreateDatabase() {
    static std::mutex mutex;
    static int counter = 0;
    std::lock_guard lock(mutex);
    const std::string name = "zv_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    if (!Execute(Url("postgres"), "CREATE DATABASE " + name))
        throw std::runtime_error("PostgresCluster: cannot create a database");
    return Url(name);
}

void PostgresCluster::DropDatabase(const std::string& url) {
    Execute(Url("postgres"), "DROP DATABASE IF EXISTS " + DatabaseOf(url) + " WITH (FORCE)");
}

std::vector<std::vector<std::string>> PostgresCluster::QueryRows(const std::string& url,
                                                                 const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    const ConnectionPtr connection = Connect(url);
    if (!connection) return rows;
    const ResultPtr result(PQexec(connection.get(), sql.c_str()));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) return rows;
    for (int r = 0; r < PQntuples(result.get()); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < PQnfields(result.get()); ++c)
            row.emplace_back(PQgetvalue(result.get(), r, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

bool PostgresCluster::Execute(const std::string& url, const std::string& sql) {
    const ConnectionPtr connection = Connect(url);
    if (!connection) return false;
    const ResultPtr result(PQexec(connection.get(), sql.c_str()));
    if (PQresultStatus(result.get()) == PGRES_COMMAND_OK || PQresultStatus(result.get()) == PGRES_TUPLES_OK)
        return true;
    std::cerr << "PostgresCluster: " << PQresultErrorMessage(result.get());
    return false;
}
