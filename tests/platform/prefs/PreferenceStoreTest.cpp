/*
 * Runs the SQLite-backed preference store against real files in a temporary folder of each test:
 * what survives a reopen, how batches and failed commits behave, and what becomes of damaged, busy
 * or unreadable files. Many cases write through one store and read through a second one on the
 * same file, because the first would also answer from values it has not saved. Others prepare the
 * file with raw SQL, plain text or junk bytes before a store opens it. Where messages are counted,
 * the log capture is built just before the step under test, so that it hears that step and no
 * earlier one.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"

using namespace prefs;
namespace fs = std::filesystem;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the errors and warnings these tests provoke off the console; a LogCapture still
        // receives them.
        engine::Log::SetConsole(false);
        dir = fs::temp_directory_path() /
              ("tavrik-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // Makes parents too: a parameterised test's name contains a slash, as in
        // "ValuesSurviveClosingAndReopening/Durable", so its folder is two levels deep.
        fs::create_directories(dir);
        file = dir / "prefs.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The names in the folder that start with the store's moved-aside prefix.
    std::vector<std::string> Asides() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find("prefs.db.corrupt-") == 0)
                out.push_back(e.path().filename().string());
        // A directory is listed in no particular order, so sorting gives callers a stable list.
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string Contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir, file;
};

bool Mentions(const engine::LogCapture& logs, engine::LogLevel level, const std::string& text) {
    for (const auto& l : logs.Lines())
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

// A connection of another program to the same file, for what the store must cope with.
class RawDb {
public:
    explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    void Exec(const std::string& sql) {
        char* msg = nullptr;
        // A failed ASSERT returns from Exec only: the test is marked as failed, but its body
        // carries on with the next statement.
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << msg;
    }

private:
    sqlite3* db_ = nullptr;
};

// A store that is not made durable (a run's throwaway folder) is synced to no disk, but its
// flushes still commit what a later open reads.
class ReopenTest : public PreferenceStoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReopenTest, ValuesSurviveClosingAndReopening) {
    PreferenceStore::Options options;
    options.durable = GetParam();
    {
        PreferenceStore s(file, options);
        EXPECT_EQ(s.Durable(), GetParam());
        s.SetInt("CurrentLevel", 7);
        s.SetFloat("XLimit", 13.5f);
        s.SetString("SelectMat", "MAT_02");
        // Flushing here checks the result of the commit itself; the closing store would flush too,
        // but could report nothing.
        ASSERT_TRUE(s.Flush());
    }
    PreferenceStore s(file, options);
    EXPECT_EQ(s.GetInt("CurrentLevel", 1), 7);
    EXPECT_FLOAT_EQ(s.GetFloat("XLimit", 0), 13.5f);
    EXPECT_EQ(s.GetString("SelectMat", ""), "MAT_02");
}

// Bool() gives false and true, so the test runs once for each. The lambda supplies the last part
// of the test's name, which must differ between the two.
INSTANTIATE_TEST_SUITE_P(Durability, ReopenTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Durable" : "Throwaway"; });

TEST_F(PreferenceStoreTest, MissingKeyOrOtherTypeReadsTheDefault) {
    PreferenceStore s;
    EXPECT_EQ(s.GetInt("none", 5), 5);
    s.SetString("Coin", "12");
    EXPECT_EQ(s.GetInt("Coin", 3), 3);
    // Numbers are not converted between types: the int 2 is no float, so GetFloat gives its
    // default 0.5 rather than 2.0. A key must be read with the type it was written with.
    s.SetInt("Ratio", 2);
    EXPECT_FLOAT_EQ(s.GetFloat("Ratio", 0.5f), 0.5f);
    EXPECT_EQ(s.GetString("Ratio", "x"), "x");
}

TEST_F(PreferenceStoreTest, DeleteAllAndDeleteKeyAreDurable) {
    {
        PreferenceStore s(file);
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        // This flush puts "a" on disk, so that the next one has a real row to delete. With a
        // single flush the key could come and go in memory without the file ever holding it.
        s.Flush();
        s.DeleteKey("a");
        s.Flush();
    }
    {
        PreferenceStore s(file);
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_TRUE(s.HasKey("b"));
        s.DeleteAll();
        s.Flush();
    }
    PreferenceStore s(file);
    EXPECT_FALSE(s.HasKey("b"));
}

TEST_F(PreferenceStoreTest, FileThatIsNotADatabaseIsMovedAsideAndReplaced) {
    {
        std::ofstream out(file);
        out << "this is not an sqlite database, just some text that somebody left here\n";
    }
    engine::LogCapture logs;
    PreferenceStore s(file);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(s.GetInt("CurrentLevel", 1), 1);
    s.SetInt("CurrentLevel", 3);
    EXPECT_TRUE(s.Flush());
    int asides = 0;
    for (auto& e : fs::directory_iterator(dir))
        asides += e.path().filename().string().find("prefs.db.corrupt-") == 0;
    EXPECT_EQ(asides, 1);
    // The first store is still open, so this one reads the committed value through a second
    // connection.
    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("CurrentLevel", 1), 3);
}

TEST_F(PreferenceStoreTest, DamagedDatabaseIsMovedAside) {
    {
        PreferenceStore s(file);
        // 200 values of 100 bytes are 20,000 bytes, several pages of 4096, so the table reaches
        // well past the bytes that are overwritten below.
        for (int i = 0; i < 200; ++i)
            s.SetString("k" + std::to_string(i), std::string(100, 'x'));
        s.Flush();
    }
    // scribble over the second page, the table's b-tree root
    {
        // The store above must be closed by now: in write-ahead mode the last connection to close
        // moves the log's pages into the main file, and pages still in the log would hide the
        // damage. Opening for both reading and writing keeps the rest of the file, where writing
        // alone would truncate it.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // The junk covers bytes 4096 to 7095. The first page, with SQLite's file header, stays
        // intact, so the damage has to be found beyond the header.
        f.seekp(4096);
        std::string junk(3000, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    engine::LogCapture logs;
    PreferenceStore s(file);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
    s.SetInt("x", 1);
    EXPECT_TRUE(s.Flush());
}

TEST_F(PreferenceStoreTest, StoresOnOneFileKeepEachOthersKeys) {
    {
        PreferenceStore s(file);
        s.SetInt("Coin", 10);
        s.SetInt("CurrentLevel", 1);
        ASSERT_TRUE(s.Flush());
    }
    // each opens the file and then saves only what it changed
    PreferenceStore a(file);
    // Opened before the flush of a, so b still holds Coin as 10. If a flush wrote out the whole
    // view instead of the changed keys, b would put 10 back over the 90.
    PreferenceStore b(file);
    a.SetInt("Coin", 90);
    ASSERT_TRUE(a.Flush());
    b.SetInt("CurrentLevel", 5);
    ASSERT_TRUE(b.Flush());
    b.DeleteKey("Missing");  // deleting what is not there changes nothing
    ASSERT_TRUE(b.Flush());

    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("Coin"), 90);
    EXPECT_EQ(again.GetInt("CurrentLevel"), 5);
}

TEST_F(PreferenceStoreTest, TheFileIsInWriteAheadLogMode) {
    { PreferenceStore s(file); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // The journal mode is recorded in the file when it is WAL, so a plain connection that sets
    // nothing sees what the store chose.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    // Must come after the text is compared, since the column's memory belongs to the statement,
    // and before the close, which SQLite refuses while a statement is open.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, FailedFlushNamesTheFileAndKeepsTheChangesForTheNextOne) {
    PreferenceStore s(file);
    s.SetInt("Coin", 5);
    // Commits 5 first, so that the file has an old value to tell apart from the 70 that fails to
    // reach it.
    ASSERT_TRUE(s.Flush());
    bool fail = true;
    // The hook refuses the commit by returning false. It captures the flag by reference, so
    // changing fail later lets the same store through without a new hook.
    s.SetBeforeCommit([&] { return !fail; });
    s.SetInt("Coin", 70);
    s.SetString("SelectMat", "MAT_04");
    engine::LogCapture logs;
    EXPECT_FALSE(s.Flush());
    // An ASSERT, because the next line reads the first captured message and needs it to exist.
    ASSERT_EQ(logs.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(logs.Lines()[0].text.find(file.string()), std::string::npos) << logs.Lines()[0].text;
    EXPECT_TRUE(s.FlushFailed());
    EXPECT_TRUE(s.HasUnsavedChanges());
    // in play the new values answer; on disk (and in the saved view) the old ones
    EXPECT_EQ(s.GetInt("Coin"), 70);
    EXPECT_EQ(s.GetInt("Coin", 0, PreferenceStore::View::Saved), 5);
    EXPECT_FALSE(s.Snapshot(PreferenceStore::View::Saved).contains("SelectMat"));
    {
        PreferenceStore other(file);
        EXPECT_EQ(other.GetInt("Coin"), 5);
        EXPECT_FALSE(other.HasKey("SelectMat"));
    }

    fail = false;
    // Nothing is set again before this second try: the 70 and "MAT_04" it writes are the changes
    // kept from the failed flush.
    EXPECT_TRUE(s.Flush());
    EXPECT_FALSE(s.HasUnsavedChanges());
    EXPECT_EQ(s.GetInt("Coin", 0, PreferenceStore::View::Saved), 70);
    PreferenceStore other(file);
    EXPECT_EQ(other.GetString("SelectMat"), "MAT_04");
}

TEST_F(PreferenceStoreTest, ABatchIsOneCommitOfAllItsWrites) {
    PreferenceStore s(file);
    int commits = 0;
    bool fail = false;
    // Runs once for each commit that is attempted, so the counter tells real commits from flushes
    // that were only marked.
    s.SetBeforeCommit([&] {
        ++commits;
        return !fail;
    });
    {
        PreferenceStore::Batch batch(s);
        s.SetInt("AtkLevel", 2);
        EXPECT_TRUE(s.Flush());  // only marked: the batch commits
        {
            PreferenceStore::Batch inner(s);
            s.SetInt("Coin", 30);
            // An inner batch reports success without writing: the count is still 0 after it, and
            // the outermost batch does the one commit for both keys.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(commits, 0);
        EXPECT_TRUE(batch.Commit());
    }
    // Three requests, the Flush, the inner Commit and the outer Commit, came to one transaction.
    EXPECT_EQ(commits, 1);

    // one that fails leaves both keys as they were on disk
    fail = true;
    {
        PreferenceStore::Batch batch(s);
        s.SetInt("AtkLevel", 3);
        s.SetInt("Coin", 0);
        EXPECT_FALSE(batch.Commit());
    }
    // Read through a fresh store, since the promise is about the file: both keys keep the 2 and 30
    // of the first batch, and neither is changed alone.
    PreferenceStore other(file);
    EXPECT_EQ(other.GetInt("AtkLevel"), 2);
    EXPECT_EQ(other.GetInt("Coin"), 30);
}

TEST_F(PreferenceStoreTest, BusyFileIsWaitedForThenReportedAndLeftAlone) {
    struct Case {
        const char* what;
        const char* journal;  // the other program's journal mode
        const char* lock;     // and how it holds the file
    };
    for (const Case& c :
         {Case{"a rollback-journal file locked for writing", "DELETE", "BEGIN EXCLUSIVE"},
          Case{"a WAL file with a write open", "WAL", "BEGIN IMMEDIATE"}}) {
        // Each case starts from a new file, so neither the first case's journal mode nor its value
        // 13 carries over.
        fs::remove(file);
        {
            PreferenceStore s(file);
            s.SetInt("CurrentLevel", 12);
            ASSERT_TRUE(s.Flush());
        }
        RawDb other(file);
        // The store above is closed first because SQLite cannot take a file out of WAL mode while
        // another connection has it open.
        other.Exec(std::string("PRAGMA journal_mode=") + c.journal);
        // The exclusive lock on a rollback-journal file keeps readers out as well. In WAL mode the
        // immediate lock stops only other writers, so there the store could read but still must
        // report InUse.
        other.Exec(c.lock);
        // The 13 stays uncommitted until the COMMIT below, while the last committed value is 12.
        other.Exec("UPDATE prefs SET value = 13 WHERE key = 'CurrentLevel'");

        engine::LogCapture logs;
        auto start = std::chrono::steady_clock::now();
        PreferenceStore s(file, PreferenceStore::Options{.busyTimeoutMs = 60});
        auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(s.GetState(), PreferenceStore::State::InUse) << c.what;
        // The bound is 50 ms against a timeout of 60, leaving some slack in how the wait is timed.
        // A store that gave up at once would fail here.
        EXPECT_GE(waited, std::chrono::milliseconds(50)) << c.what;
        EXPECT_NE(s.Problem().find(file.string()), std::string::npos) << s.Problem();
        EXPECT_NE(s.Problem().find("in use"), std::string::npos) << s.Problem();
        EXPECT_TRUE(Asides().empty()) << c.what;
        // nothing is started over it: a store that is not open saves nothing
        EXPECT_EQ(s.GetInt("CurrentLevel", 1), 1);
        s.SetInt("CurrentLevel", 1);
        // The store can hold the 1 in memory but must not save it, or it would overwrite the other
        // program's data once the lock goes.
        EXPECT_FALSE(s.Flush());

        other.Exec("COMMIT");
        PreferenceStore later(file);
        EXPECT_TRUE(later.IsOpen()) << later.Problem();
        // 13 shows that the other program's update survived: neither the old 12 nor the refused
        // store's 1 is in the file.
        EXPECT_EQ(later.GetInt("CurrentLevel"), 13) << c.what;
    }
}

TEST_F(PreferenceStoreTest, FileThatCannotBeOpenedIsLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        // True when the obstacle holds even for root, so the case can run under any user.
        bool stopsRoot;
    };
    const Case cases[] = {
        // nobody can open a folder as a database, whatever the permissions
        {"a folder in its place", [](const fs::path& f) { fs::create_directories(f / "inside"); },
         true},
        {"a file without read permission",
         [](const fs::path& f) {
             // The temporary store is destroyed at the end of this statement and flushes as it
             // closes, so the file is complete before its permissions go.
             PreferenceStore(f).SetInt("Coin", 40);
             fs::permissions(f, fs::perms::none);
         },
         false},
    };
    for (const Case& c : cases) {
        if (!c.stopsRoot && ::geteuid() == 0) continue;  // permissions do not stop root
        // A plain remove would fail on the folder the first case leaves, since it is not empty.
        fs::remove_all(file);
        c.make(file);
        engine::LogCapture logs;
        {
            // The inner block closes the store before the file is checked, so its destructor is
            // covered too: it must neither replace the file nor move it aside.
            PreferenceStore s(file);
            EXPECT_EQ(s.GetState(), PreferenceStore::State::Unreadable) << c.what;
            EXPECT_NE(s.Problem().find(file.string()), std::string::npos) << s.Problem();
            EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1) << c.what;
        }
        EXPECT_TRUE(fs::exists(file)) << c.what;
        EXPECT_TRUE(Asides().empty()) << c.what;
        fs::permissions(file, fs::perms::owner_all);
    }
}

TEST_F(PreferenceStoreTest, DamagedFilesMovedAsideInTheSameSecondKeepApart) {
    // what an earlier move in this second (and the next, should the clock tick) left
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The moved-aside name ends in the time in seconds. Taking the names for now and now + 1 makes
    // the store meet a used name even if the second changes before it opens the file.
    for (auto t : {now, now + 1})
        std::ofstream(dir / ("prefs.db.corrupt-" + std::to_string(t))) << "earlier";
    for (const char* text : {"first damaged file", "second damaged file"}) {
        // The stream is a temporary, so the text is written and the file closed before the store
        // opens. On the second round it overwrites the fresh database that the first round's store
        // left here.
        std::ofstream(file) << text << ", not an sqlite database at all, long enough to be read";
        PreferenceStore s(file);
        EXPECT_TRUE(s.IsOpen());
    }
    auto asides = Asides();
    // Two earlier files and two damaged ones. A move that reused a name would leave fewer, and the
    // contents counted below show that each original is intact.
    ASSERT_EQ(asides.size(), 4u);
    int earlier = 0, damaged = 0;
    for (const auto& name : asides) {
        std::string text = Contents(dir / name);
        earlier += text == "earlier";
        damaged += text.find("damaged file") != std::string::npos;
    }
    EXPECT_EQ(earlier, 2);
    EXPECT_EQ(damaged, 2);
}

TEST_F(PreferenceStoreTest, RowsThatCannotBeReadAreSkippedWithAWarningEach) {
    {
        // a table as another program might have left it: no key constraint, anything in it
        RawDb other(file);
        other.Exec("CREATE TABLE prefs(key, kind, value)");
        // In these rows kind 0 goes with an int, 1 with a float and 2 with text. Huge holds 2 to
        // the power of 40, too large for a 32-bit int, and the XLimit row stores the whole number
        // 9 under the float kind, which must still read as 9.0.
        other.Exec(
            "INSERT INTO prefs VALUES (NULL, 0, 1), (x'00ff', 0, 1), ('Coin', 0, 25), "
            "('Odd', 'x', 'y'), ('Kind', 7, 1), ('Huge', 0, 1099511627776), "
            "('Text', 2, NULL), ('IntText', 0, 'twelve'), ('XLimit', 1, 9), "
            "('SelectMat', 2, 'MAT_03')");
    }
    engine::LogCapture logs;
    PreferenceStore s(file);
    ASSERT_TRUE(s.IsOpen()) << s.Problem();
    // Of the ten rows, seven are bad: the NULL key, the blob key and the five named below. The
    // first two have no readable key to look for, so only the count covers them.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 7);
    for (const char* key : {"Odd", "Kind", "Huge", "Text", "IntText"})
        EXPECT_TRUE(Mentions(logs, engine::LogLevel::Warning, key)) << key;
    EXPECT_EQ(s.GetInt("Coin"), 25);
    EXPECT_FLOAT_EQ(s.GetFloat("XLimit"), 9.0f);
    EXPECT_EQ(s.GetString("SelectMat"), "MAT_03");
    EXPECT_FALSE(s.HasKey("Huge"));

    // the store still saves into that table, and what it writes reads back
    s.SetInt("Huge", 3);
    // The table has no unique key, so the database itself would not stop a second Coin row beside
    // the 25. Saving has to replace the old row, and the unreadable Huge row as well, for the
    // reopened store to find 26 and 3.
    s.SetInt("Coin", 26);
    ASSERT_TRUE(s.Flush());
    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("Huge"), 3);
    EXPECT_EQ(again.GetInt("Coin"), 26);
}

TEST_F(PreferenceStoreTest, ValueOfAnotherTypeWarnsOnceNamingTheKey) {
    PreferenceStore s;
    s.SetString("Coin", "12");
    engine::LogCapture logs;
    EXPECT_EQ(s.GetInt("Coin", 3), 3);
    EXPECT_EQ(s.GetInt("Coin", 3), 3);
    EXPECT_FLOAT_EQ(s.GetFloat("Coin", 0.5f), 0.5f);
    // Three mismatched reads, two as int and one as float, give one warning between them: it is
    // once for the key, not once for each type asked for.
    ASSERT_EQ(logs.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(Mentions(logs, engine::LogLevel::Warning, "Coin"));
    // The failed reads left the stored text alone, and a read with the right type adds no warning.
    EXPECT_EQ(s.GetString("Coin"), "12");
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
}

TEST_F(PreferenceStoreTest, UnflushedWritesAreFlushedWhenTheStoreCloses) {
    {
        PreferenceStore s(file);
        // No Flush follows, so the value can reach the file only through the store's destructor.
        s.SetInt("Coin", 40);
    }
    PreferenceStore s(file);
    EXPECT_EQ(s.GetInt("Coin", 0), 40);
}

}  // namespace
