/*
 * Keeps text values in one SQLite table that is opened on first use. Reads and writes start with
 * EnsureOpen, which tries the file in the data folder, then a fresh file after moving the old one
 * aside, then a database in memory. When an operation meets a damage code, Recover replaces the
 * database and the operation runs once more. The prepared statements belong to the open
 * connection, so closing or recovering invalidates them and they must be fetched again from the
 * connection. Failures go through Report, which holds messages until a sink is set.
 */
#include "platform/PreferenceStore.h"

#include "platform/DataFolder.h"

#include <chrono>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* SCHEMA = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                               "value TEXT NOT NULL) WITHOUT ROWID";
constexpr const char* SELECT_SQL = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* UPSERT_SQL =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* DELETE_ALL_SQL = "DELETE FROM prefs";
constexpr int BUSY_TIMEOUT_MS = 5000;
// The process may be killed at any moment; WAL with FULL also survives a power cut after the commit.
constexpr const char* SYNCHRONOUS_PRAGMA = "PRAGMA synchronous=NORMAL";

// Extended result codes keep the primary code in their low byte: 267 is 11 (SQLITE_CORRUPT) plus
// 256, and the mask gives 11 back. Without it such variants would not count as damage.
bool IsDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the text must stay
// alive until the bindings are cleared. The callers clear them before they return.
int Bind(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

} // namespace

PreferenceStore& PreferenceStore::Instance() {
    static PreferenceStore instance;
    return instance;
}

// Outside TryOpen, a non-null db means the three prepared statements are ready as well: TryOpen
// prepares them last and closes everything if one fails.
struct PreferenceStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    sqlite3_stmt* current = nullptr; // the statement the running write stepped
};

PreferenceStore::PreferenceStore() : conn(std::make_unique<Connection>()) {}

bool PreferenceStore::IsOpen() const {
    return conn->db != nullptr;
}

PreferenceStore::~PreferenceStore() {
    Close();
}

void PreferenceStore::SetDataDirectory(const std::string& directory) {
    Close();
    dataDirectory = directory;
}

std::string PreferenceStore::GetDataDirectory() {
    if (!dataDirectory) dataDirectory = DefaultDataDirectory();
    return *dataDirectory;
}

std::string PreferenceStore::DatabasePath() {
    return (fs::path(GetDataDirectory()) / FILE_NAME).string();
}

std::string PreferenceStore::DefaultDataDirectory() {
    return DataFolder::Path();
}

void PreferenceStore::Open(const std::string& directory) {
    SetDataDirectory(directory);
    EnsureOpen();
}

void PreferenceStore::Close() {
    // Statements go first: sqlite3_close_v2 keeps a connection alive behind the scenes while it
    // still has unfinalized statements, and the file would stay open. Finalizing null does
    // nothing, so closing twice is harmless.
    FinalizeStatements();
    if (conn->db != nullptr) {
        sqlite3_close_v2(conn->db);
        conn->db = nullptr;
    }
}

void PreferenceStore::FinalizeStatements() {
    for (sqlite3_stmt** statement : {&conn->select, &conn->upsert, &conn->deleteAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

bool PreferenceStore::EnsureOpen() {
    // An in-memory fallback also counts as open, so the file is not tried again until something
    // closes the store.
    if (conn->db != nullptr) return true;
    const std::string directory = GetDataDirectory();
    std::error_code error;
    fs::create_directories(directory, error);
    // A missing folder is only reported here; opening the file then fails by itself and leads to
    // the in-memory store.
    if (error) Report("cannot create the data folder " + directory + ": " + error.message());
    if (!OpenAt(DatabasePath())) OpenInMemory();
    return conn->db != nullptr;
}

bool PreferenceStore::OpenAt(const std::string& path) {
    std::string failure;
    if (TryOpen(path, failure)) return true;
    Report("the preference store " + path + " cannot be opened (" + failure +
           "); it is moved aside and a fresh store is started");
    MoveAside(path);
    if (TryOpen(path, failure)) return true;
    Report("a fresh preference store cannot be started at " + path + " (" + failure +
           "); values are kept in memory for this run only");
    return false;
}

bool PreferenceStore::TryOpen(const std::string& path, std::string& failure) {
    Close();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // SQLite usually hands back a connection even when opening fails. It carries the error text
    // and still has to be closed, which is why the helper below copies the message before it calls
    // Close.
    int code = sqlite3_open_v2(path.c_str(), &conn->db, flags, nullptr);
    auto fail = [&](const std::string& step) {
        failure = step + ": " + (conn->db != nullptr ? sqlite3_errmsg(conn->db) : sqlite3_errstr(code));
        Close();
        return false;
    };
    if (code != SQLITE_OK) return fail("open");
    sqlite3_extended_result_codes(conn->db, 1);
    sqlite3_busy_timeout(conn->db, BUSY_TIMEOUT_MS);
    // Opening does not yet read the file, so content that is not a database tends to show up at
    // these first statements. The table is created only if it is absent, which leaves existing
    // values alone.
    for (const char* sql : {"PRAGMA journal_mode=WAL", SYNCHRONOUS_PRAGMA, SCHEMA}) {
        code = sqlite3_exec(conn->db, sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return fail(sql);
    }
    // A file cut short or overwritten can still open; the check walks every page of the (small) store.
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(conn->db, "PRAGMA quick_check", -1, &check, nullptr);
    if (code != SQLITE_OK) return fail("quick_check");
    std::string verdict;
    // The check gives a single row "ok" or a row for each problem. Only the first is kept, but
    // stepping goes on to the end so that the final code tells a finished check from a failed one.
    while ((code = sqlite3_step(check)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (text != nullptr && verdict.empty()) verdict = text;
    }
    sqlite3_finalize(check);
    if (code != SQLITE_DONE) return fail("quick_check");
    if (verdict != "ok") {
        failure = "integrity check: " + verdict;
        Close();
        return false;
    }
    for (auto [sql, statement] : {std::pair{SELECT_SQL, &conn->select}, std::pair{UPSERT_SQL, &conn->upsert},
                                  std::pair{DELETE_ALL_SQL, &conn->deleteAll}}) {
        code = sqlite3_prepare_v3(conn->db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (code != SQLITE_OK) return fail(sql);
    }
    return true;
}

void PreferenceStore::OpenInMemory() {
    std::string failure;
    // The same TryOpen runs the same setup, so reads and writes need no special case; the values
    // vanish when the connection closes.
    if (!TryOpen(":memory:", failure)) Report("even an in-memory preference store fails: " + failure);
}

void PreferenceStore::MoveAside(const std::string& path) {
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::string aside = path + DAMAGED_SUFFIX + std::to_string(stamp);
    // Two files moved aside in the same millisecond must not overwrite each other: with stamp 1000
    // the names end in ".damaged-1000", then ".damaged-1000-1".
    for (int n = 1; fs::exists(aside); ++n)
        aside = path + DAMAGED_SUFFIX + std::to_string(stamp) + "-" + std::to_string(n);
    std::error_code error;
    if (fs::exists(path, error)) {
        fs::rename(path, aside, error);
        if (error) {
            Report("cannot move " + path + " aside: " + error.message());
            // The journal stays where it is too, as it must remain beside the database it belongs
            // to.
            return;
        }
    }
    // The journal belongs to the damaged file; a fresh store must not replay it.
    fs::rename(path + "-wal", aside + "-wal", error);
    // The shared-memory file is only an index into the journal, which SQLite rebuilds, so it is
    // not worth keeping.
    fs::remove(path + "-shm", error);
}

bool PreferenceStore::Recover(const std::string& reason) {
    const std::string path = DatabasePath();
    Report("the preference store " + path + " is damaged (" + reason +
           "); it is moved aside and a fresh store is started");
    // The file has to be closed before it is renamed.
    Close();
    MoveAside(path);
    std::string failure;
    if (TryOpen(path, failure)) return true;
    Report("a fresh preference store cannot be started at " + path + " (" + failure +
           "); values are kept in memory for this run only");
    OpenInMemory();
    return conn->db != nullptr;
}

// Returns nothing both for an absent key and for a failed read; only the failure is reported.
// After a recovery the second pass reads the fresh store and normally finds no row.
std::optional<std::string> PreferenceStore::GetString(std::string_view key) {
    for (int attempt = 0; attempt < 2 && EnsureOpen(); ++attempt) {
        std::optional<std::string> value;
        int code = Bind(conn->select, 1, key);
        if (code == SQLITE_OK) code = sqlite3_step(conn->select);
        if (code == SQLITE_ROW) {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(conn->select, 0));
            const int size = sqlite3_column_bytes(conn->select, 0);
            // The bytes are copied before the reset below, which invalidates the column pointer.
            // Passing the size keeps any zero bytes inside the value.
            value.emplace(text != nullptr ? text : "", static_cast<size_t>(size));
        }
        const std::string message = code == SQLITE_ROW || code == SQLITE_DONE ? "" : sqlite3_errmsg(conn->db);
        sqlite3_reset(conn->select);
        sqlite3_clear_bindings(conn->select);
        if (code == SQLITE_ROW || code == SQLITE_DONE) return value;
        if (!IsDamage(code) || attempt > 0) {
            Report("reading '" + std::string(key) + "' from the preference store failed: " + message);
            return std::nullopt;
        }
        if (!Recover(message)) return std::nullopt;
    }
    return std::nullopt;
}

bool PreferenceStore::HasKey(std::string_view key) {
    return GetString(key).has_value();
}

// The write receives the connection on each pass rather than a statement, because a recovery
// between the passes replaces all statements. Only SQLITE_DONE counts as success.
bool PreferenceStore::RunWrite(const std::function<int(Connection&)>& write, std::string_view what) {
    for (int attempt = 0; attempt < 2 && EnsureOpen(); ++attempt) {
        conn->current = nullptr;
        const int code = write(*conn);
        sqlite3_stmt* statement = conn->current;
        if (code == SQLITE_DONE) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            return true;
        }
        // Copied before the reset and a possible recovery, since SQLite owns the text and may
        // change or free it.
        const std::string message = sqlite3_errmsg(conn->db);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (!IsDamage(code) || attempt > 0) {
            Report(std::string(what) + " in the preference store failed: " + message);
            return false;
        }
        if (!Recover(message)) return false;
    }
    return false;
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return RunWrite(
        [&](Connection& connection) {
            // Named before binding, so that RunWrite also resets and clears the statement when a
            // bind fails.
            sqlite3_stmt* statement = connection.current = connection.upsert;
            int code = Bind(statement, 1, key);
            if (code == SQLITE_OK) code = Bind(statement, 2, value);
            return code == SQLITE_OK ? sqlite3_step(statement) : code;
        },
        "writing '" + std::string(key) + "'");
}

bool PreferenceStore::DeleteAll() {
    return RunWrite(
        [&](Connection& connection) {
            connection.current = connection.deleteAll;
            return sqlite3_step(connection.current);
        },
        "deleting every value");
}

void PreferenceStore::SetErrorSink(ErrorSink sink) {
    errorSink = std::move(sink);
    // An empty sink removes the current one, and later messages are queued again.
    if (!errorSink) return;
    // The queue is emptied before the sink runs, so a sink that calls back into the store cannot
    // disturb this loop.
    const auto pending = std::move(pendingErrors);
    pendingErrors.clear();
    for (const auto& message : pending)
        errorSink(message);
}

void PreferenceStore::Report(const std::string& message) {
    if (errorSink)
        errorSink(message);
    else
        pendingErrors.push_back(message);
}
