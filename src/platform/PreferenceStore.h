#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text keys to text values in an SQLite database (WAL journal) in the per-user data folder. Every
// write is its own transaction and is durable when the call returns; deleting everything is one
// transaction. A damaged or unreadable database is moved aside (kept for inspection) and a fresh one
// is started; the error goes to the error sink. Main thread only.
class PreferenceStore {
  public:
    static constexpr const char* FILE_NAME = "prefs.sqlite";
    // Moved-aside files are named FILE_NAME + DAMAGED_SUFFIX + a time stamp.
    static constexpr const char* DAMAGED_SUFFIX = ".damaged-";

    using ErrorSink = std::function<void(const std::string& message)>;

    static PreferenceStore& Instance();

    // The folder to use from the next opening on; closes an open database. Call before first use.
    void SetDataDirectory(const std::string& directory);
    // The folder set, or the platform's per-user data folder when none was set.
    std::string GetDataDirectory();
    // The folder set with SetDataDirectory or Open, if any.
    const std::optional<std::string>& ConfiguredDataDirectory() const { return dataDirectory; }
    std::string DatabasePath();
    // SDL's preference path for the game (created if missing).
    static std::string DefaultDataDirectory();

    // Opens (or reopens) the database in the folder now. Use happens to open it on demand.
    void Open(const std::string& directory);
    void Close();
    bool IsOpen() const;

    std::optional<std::string> GetString(std::string_view key);
    bool HasKey(std::string_view key);
    // False when the write failed; the failure has gone to the error sink.
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteAll();

    // Receives open and write failures; messages reported before a sink is set are kept and handed
    // to the first sink.
    void SetErrorSink(ErrorSink sink);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

  private:
    PreferenceStore();
    ~PreferenceStore();

    bool EnsureOpen();
    bool OpenAt(const std::string& path);
    bool TryOpen(const std::string& path, std::string& failure);
    void OpenInMemory();
    void MoveAside(const std::string& path);
    void FinalizeStatements();
    // The database and its prepared statements, kept out of this header with the library's types.
    struct Connection;
    // Runs a prepared write (it names the statement it stepped in `current`); on a damaged database it
    // recovers once and runs the write again.
    bool RunWrite(const std::function<int(Connection&)>& write, std::string_view what);
    bool Recover(const std::string& reason);
    void Report(const std::string& message);

    std::optional<std::string> dataDirectory;
    std::unique_ptr<Connection> conn;
    ErrorSink errorSink;
    std::vector<std::string> pendingErrors;
};
