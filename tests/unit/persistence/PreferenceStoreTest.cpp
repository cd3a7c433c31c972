/*
 * Runs the preference store against real files in a temporary folder: reopening, deleting, opening
 * on demand, damaged databases, a folder that cannot be used and a writer killed midway. The store
 * is one shared instance, so the fixture remembers its configured folder and puts it back. Tests
 * close and reopen the store to prove that values come from disk, and read the captured log to see
 * what was reported.
 */
#include "platform/PreferenceStore.h"

#include "persistence/ProgressSystem.h"
#include "support/FreshSaveStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Opens the store in its own folder; what it reports reaches the diagnostics log as errors.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // If this call is what builds the singleton, that is over before the configured folder is
        // read.
        SaveSystem::Instance();
        previous = store.ConfiguredDataDirectory();
    }
    void TearDown() override {
        // Closed here because dir, a member, is destroyed only after TearDown, and the store
        // should no longer hold a file in it by then.
        store.Close();
        if (previous) store.SetDataDirectory(*previous);
    }

    std::vector<std::string> Errors() const { return log.Errors(); }

    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            const std::string name = entry.path().filename().string();
            // The set-aside database may have a "-wal" companion with the same prefix; skipping it
            // makes one incident count as one file.
            if (name.starts_with(std::string(PreferenceStore::FILE_NAME) + PreferenceStore::DAMAGED_SUFFIX) &&
                !name.ends_with("-wal"))
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path DatabaseFile() const { return dir.Path() / PreferenceStore::FILE_NAME; }

    PreferenceStore& store = PreferenceStore::Instance();
    std::optional<std::string> previous;
    TempDir dir;
    LogCapture log;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(PreferenceStoreTest, ValuesSurviveClosingAndReopening) {
    store.Open(dir.String());
    EXPECT_FALSE(store.GetString("k").has_value());
    EXPECT_TRUE(store.SetString("k", "first"));
    EXPECT_TRUE(store.SetString("k", "second"));
    // The explicit length 3 keeps the zero byte and the "b" after it, which a C string would lose.
    EXPECT_TRUE(store.SetString("nul", std::string_view("a\0b", 3)));
    // This key gets through intact only if it is handled as data and not pasted into the SQL text.
    EXPECT_TRUE(store.SetString("quote'; DROP TABLE prefs; --", "v"));
    store.Close();
    store.Open(dir.String());
    EXPECT_EQ(store.GetString("k"), "second");
    EXPECT_EQ(store.GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(store.GetString("quote'; DROP TABLE prefs; --"), "v");
    EXPECT_TRUE(fs::exists(DatabaseFile()));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheStore) {
    store.Open(dir.String());
    for (int i = 0; i < 50; ++i)
        store.SetString("key" + std::to_string(i), "v");
    EXPECT_TRUE(store.DeleteAll());
    // Reopening shows that the deletion reached the file and not just the open session.
    store.Close();
    store.Open(dir.String());
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(store.HasKey("key" + std::to_string(i)));
}

TEST_F(PreferenceStoreTest, UseOpensTheConfiguredFolderOnDemand) {
    // Setting the folder opens nothing; the first SetString does, and it also creates both missing
    // folder levels.
    store.SetDataDirectory((dir.Path() / "nested" / "deeper").string());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(store.SetString("k", "v"));
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(fs::exists(dir.Path() / "nested" / "deeper" / PreferenceStore::FILE_NAME));
}

TEST_F(PreferenceStoreTest, DamagedFilesAreKeptAsideAndAFreshStoreStarts) {
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(8192, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());

    // A real store with enough rows to span many pages, to cut short below.
    store.Open(dir.String());
    for (int i = 0; i < 300; ++i)
        store.SetString("key" + std::to_string(i), std::string(500, 'v'));
    store.Close();
    const std::string valid = ReadAll(DatabaseFile());
    // 300 values of 500 bytes come to 150000 bytes, so half of the file still holds many pages.
    ASSERT_GT(valid.size(), 100000u);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"random bytes", noise},
        {"cut to half", valid.substr(0, valid.size() / 2)},
        {"cut inside the header", valid.substr(0, 60)},
        {"header then noise", valid.substr(0, 100) + noise},
    };
    for (const auto& [why, content] : cases) {
        // Clears the previous case's set-aside file and log lines, so that the checks below can
        // demand exactly one of each.
        for (const auto& old : DamagedFiles())
            fs::remove(old);
        log.lines.clear();
        {
            // The enclosing block closes the stream, which flushes the bytes to the file before
            // the store opens it.
            std::ofstream out(DatabaseFile(), std::ios::binary | std::ios::trunc);
            out.write(content.data(), static_cast<std::streamsize>(content.size()));
        }
        store.Open(dir.String());
        EXPECT_TRUE(store.IsOpen()) << why;
        ASSERT_EQ(Errors().size(), 1u) << why;
        EXPECT_NE(Errors()[0].find(DatabaseFile().string()), std::string::npos) << Errors()[0];
        EXPECT_NE(Errors()[0].find("moved aside"), std::string::npos) << Errors()[0];
        const auto damaged = DamagedFiles();
        ASSERT_EQ(damaged.size(), 1u) << why;
        // The damaged file must be kept byte for byte, so that its content could still be looked
        // at later.
        EXPECT_EQ(ReadAll(damaged[0]), content) << why;
        EXPECT_FALSE(store.HasKey("key1")) << why;
        EXPECT_TRUE(store.SetString("after", why)) << why;
        store.Close();
        store.Open(dir.String());
        EXPECT_EQ(store.GetString("after"), why);
        // Still the one error from the first opening: the fresh store that replaced the file opens
        // without complaint.
        EXPECT_EQ(Errors().size(), 1u) << why;
        store.Close();
    }
}

TEST_F(PreferenceStoreTest, AnUnusableFolderFallsBackToMemoryForTheRun) {
    // A plain file where the folder should be: nothing can be created inside it.
    { std::ofstream(dir.Path() / "blocked") << "x"; }
    store.Open((dir.Path() / "blocked").string());
    EXPECT_TRUE(store.IsOpen());
    // The failure is reported, yet the reads and writes that follow work from memory.
    EXPECT_FALSE(Errors().empty());
    EXPECT_TRUE(store.SetString("k", "v"));
    EXPECT_EQ(store.GetString("k"), "v");
}

// A child process writes progress values as fast as it can and reports every write that returned;
// the parent kills it at random moments. Every reported write must be found after the kill.
TEST_F(PreferenceStoreTest, EveryReturnedWriteSurvivesSigkill) {
    constexpr int KILLS = 120;
    constexpr int KEYS = 4;
    auto& progress = ProgressSystem::Instance();
    BaseProgress* values[KEYS] = {&progress.Score, &progress.Time, &progress.Energy, &progress.Checkpoint};
    // Write n goes to key n % KEYS with a value that differs from the key's previous write.
    auto valueOf = [](uint32_t n) { return static_cast<int32_t>(n / KEYS % 99999 + 1); };

    store.SetDataDirectory(dir.String());
    // Closed before the first fork, and again at the end of each round, so that the child does not
    // inherit an open database.
    store.Close();
    std::mt19937 random(20240611);
    // The four chosen values all have the default 0, and the writes use 1 to 99999, so a first
    // write is told apart from none.
    int32_t expected[KEYS] = {0, 0, 0, 0};
    uint32_t next = 0;
    uint64_t totalReported = 0;
    const auto started = std::chrono::steady_clock::now();

    for (int kill = 0; kill < KILLS; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // The child numbers its writes from here, so parent and child agree on key and value
        // without sending more than the number.
        const uint32_t first = next;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Ends the child if the parent dies first; its loop would otherwise run on with nobody
            // to kill it.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(pipeEnds[0]);
            // Drops the session state that fork copied from the parent, so the child starts as a
            // new run would.
            FreshSaveStore::ForgetSession();
            store.Open(dir.String());
            for (uint32_t n = first;; ++n) {
                // Write 5, for example, goes to key 1 (5 % 4) with the value 2 (5 / 4 + 1).
                values[n % KEYS]->Set(valueOf(n));
                // Sent only after Set has returned, which is the promise under test. Four bytes
                // enter a pipe in one piece, so a kill cannot leave half a number. _exit leaves
                // without running the parent's inherited exit handlers.
                if (write(pipeEnds[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
            }
        }
        // With its own write end closed, the parent sees end of file once the child is gone.
        // Non-blocking reads let drain return as soon as the pipe is empty.
        close(pipeEnds[1]);
        fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);

        std::vector<uint32_t> reported;
        auto drain = [&] {
            uint32_t buffer[256];
            for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
                reported.insert(reported.end(), buffer,
                                buffer + got / static_cast<ssize_t>(sizeof(uint32_t)));
        };
        // Kill before the first write sometimes, otherwise after a random number of microseconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 20000);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd fd{pipeEnds[0], POLLIN, 0};
            // Waits at most 1 ms, so the deadline is met closely, and the regular draining keeps
            // the child from stalling on a full pipe.
            poll(&fd, 1, 1);
            drain();
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child's end comes before the last drain, because no further report can
        // arrive after it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended by itself: " << status;
        drain();
        close(pipeEnds[0]);

        // Writes are reported in order; the one after the last report may or may not have landed.
        for (size_t i = 0; i < reported.size(); ++i)
            ASSERT_EQ(reported[i], first + i);
        for (const uint32_t n : reported)
            expected[n % KEYS] = valueOf(n);
        // With first = 10 and the reports 10, 11 and 12, write 13 is in flight: key 1, value 4.
        const uint32_t inFlight = first + static_cast<uint32_t>(reported.size());
        totalReported += reported.size();

        store.Open(dir.String());
        for (int k = 0; k < KEYS; ++k) {
            const int32_t stored = values[k]->Get();
            // Only the in-flight write's own key may hold the newer value; the other keys must
            // match their last reported write.
            const bool isInFlight =
                inFlight % KEYS == static_cast<uint32_t>(k) && stored == valueOf(inFlight);
            ASSERT_TRUE(stored == expected[k] || isInFlight)
                << "kill " << kill << ": " << values[k]->GetKey() << " holds " << stored << ", expected "
                << expected[k];
            // Takes over what was found, so an in-flight write that landed is the expected value
            // in later rounds.
            expected[k] = stored;
        }
        store.Close();
        // Skips the in-flight number: had it landed, writing it again would repeat the stored
        // value.
        next = inFlight + 1;
        ASSERT_TRUE(Errors().empty()) << Errors().front();
        ASSERT_TRUE(DamagedFiles().empty());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Without this a child too slow to write would let every round pass with nothing tested.
    EXPECT_GT(totalReported, static_cast<uint64_t>(KILLS)) << "the child hardly wrote anything";
    RecordProperty("reported_writes", std::to_string(totalReported));
    RecordProperty("seconds", std::to_string(seconds));
}

} // namespace
