#pragma once
// A throwaway PostgreSQL cluster for the tests: made with initdb in a temporary folder on the first
// use in a test binary's run, reachable only through a unix socket in that folder, stopped and
// removed when the binary exits. PostgreSQL refuses to run as root, so as root it runs as "nobody".
#include <filesystem>
#include <string>
#include <vector>

class PostgresCluster {
  public:
    // The run's cluster, started on first use; throws when it cannot be started.
    static PostgresCluster& Shared();
    // Whether the server tests run against PostgreSQL instead of SQLite files (ZV_TEST_DB=postgres).
    static bool IsChosenForTests();

    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // A new empty database; gives its postgresql:// URL.
    std::string CreateDatabase();
    // Drops the database of the URL, even with connections still open.
    void DropDatabase(const std::string& url);
    std::string Url(const std::string& database) const;

    // Every row of the query, each column as text (NULL as the empty text); no rows when it fails.
    static std::vector<std::vector<std::string>> QueryRows(const std::string& url, const std::string& sql);
    // Runs statements that return nothing; false (and the message on stderr) when they fail.
    static bool Execute(const std::string& url, const std::string& sql);

  private:
    PostgresCluster();
    void Stop();
    void WatchForExit();

    std::filesystem::path folder;
    bool isRunning = false;
    int watchPipe = -1;
    int watcherPid = -1;
};
