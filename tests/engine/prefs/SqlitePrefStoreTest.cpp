/*
 * Exercises the SQLite preference store against real files: typed reads and writes, batches,
 * journal checkpoints, crashes, damaged files and failed writes. Each test gets its own temporary
 * folder and a captured log, so it can also check whether the store reported trouble. Durability
 * is checked by closing or killing the writer and opening the same path again. Where a process has
 * to die or be limited, a forked child does the writing and the parent judges the result.
 */
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/prefs/PrefChecksum.h"
#include "engine/core/Log.h"
#include <cfloat>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace
{

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opening the stream truncates the file, so the given bytes replace whatever was there.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Picks the setter by the type the variant holds, so that tables of mixed values can be written in
// one loop.
void Set(IPrefStore& store, const std::string& key, const PrefValue& value)
{
    if (const int* i = std::get_if<int>(&value))
        store.SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value))
        store.SetFloat(key, *f);
    else
        store.SetString(key, std::get<std::string>(value));
}

// The type is the variant's index: 0 for int, 1 for float, anything else for string. Callers pass
// index() of the expected value, so the result compares equal only if both type and value match.
PrefValue Get(IPrefStore& store, const std::string& key, size_t type)
{
    if (type == 0)
        return store.GetInt(key);
    if (type == 1)
        return store.GetFloat(key);
    return store.GetString(key);
}

using Pairs = std::vector<std::pair<std::string, PrefValue>>;

// Keeps key and value only, so a whole listing can be compared, order included, with a literal.
Pairs Flat(const std::vector<PrefEntry>& entries)
{
    Pairs out;
    for (auto& e : entries)
        out.push_back({e.key, e.value});
    return out;
}

/// The files in `dir` whose name starts with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix)
{
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            out.push_back(e.path());
    return out;
}

} // namespace

class SqlitePrefStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable
        // array, not a pointer to a literal.
        char pattern[] = "/tmp/topple-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_path = (m_dir / "prefs.sqlite").string();
        Log::SetQuiet(true);
        Log::SetSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override
    {
        // The sink captures this fixture, so it is removed before the fixture goes away.
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
        fs::remove_all(m_dir);
    }
    std::unique_ptr<IPrefStore> Open() { return SqlitePrefStore::Open(m_path); }

    fs::path m_dir;
    std::string m_path;
    std::vector<std::string> m_log;
};

// Each key is read through all three getters: a value of another type gives the default and is not
// converted, and none of this is logged.
TEST_F(SqlitePrefStoreTest, MissingKeysAndOtherTypesReadAsDefaults)
{
    auto store = Open();
    store->SetInt("I", 7);
    store->SetFloat("F", 2.5f);
    store->SetString("S", "hi");
    struct
    {
        const char* key;
        int i;
        float f;
        const char* s;
    } const cases[] = {
        {"I", 7, 0.0f, ""}, {"F", 0, 2.5f, ""}, {"S", 0, 0.0f, "hi"}, {"Missing", 0, 0.0f, ""}};
    for (auto& c : cases)
    {
        EXPECT_EQ(store->GetInt(c.key), c.i) << c.key;
        EXPECT_EQ(store->GetFloat(c.key), c.f) << c.key;
        EXPECT_EQ(store->GetString(c.key), c.s) << c.key;
    }
    EXPECT_FALSE(store->HasKey("Missing"));
    EXPECT_TRUE(m_log.empty());
}

TEST_F(SqlitePrefStoreTest, SetReplacesValueAndType)
{
    auto store = Open();
    std::vector<std::pair<std::string, PrefValue>> reported;
    store->SetWriteObserver(
        [&](const std::string& k, const PrefValue* v) {
            // A null value means the key was deleted. No key is deleted here, so the int 0 put in
            // its place cannot hide a mistake.
            reported.push_back({k, v ? *v : PrefValue()});
        });
    // Neighbouring values change type as well as content, and the empty string and the extreme
    // numbers must be kept exactly.
    const PrefValue writes[] = {1, 2, 3.5f, -0.25f, std::string("x"), std::string(""), INT_MIN, FLT_MAX};
    for (const PrefValue& w : writes)
    {
        Set(*store, "K", w);
        EXPECT_EQ(Get(*store, "K", w.index()), w);
        // One entry after each write shows that a new type replaces the old row instead of adding
        // a second one.
        EXPECT_EQ(Flat(store->List()), (Pairs{{"K", w}}));
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back().first, "K");
        EXPECT_EQ(reported.back().second, w);
    }
    EXPECT_EQ(reported.size(), std::size(writes));
}

TEST_F(SqlitePrefStoreTest, DeleteKeyAndDeleteAll)
{
    auto store = Open();
    std::vector<std::pair<std::string, bool>> reported; // key, had a value
    store->SetWriteObserver(
        [&](const std::string& k, const PrefValue* v) {
            reported.push_back({k, v != nullptr});
        });
    store->SetInt("A", 1);
    store->SetFloat("B", 2.0f);
    store->SetString("C", "3");
    store->DeleteKey("B");
    EXPECT_FALSE(store->HasKey("B"));
    EXPECT_EQ(store->GetFloat("B"), 0.0f);
    EXPECT_EQ(Flat(store->List()), (Pairs{{"A", 1}, {"C", std::string("3")}}));
    store->DeleteAll();
    EXPECT_TRUE(store->List().empty());
    EXPECT_FALSE(store->HasKey("A"));
    store.reset();
    store = Open();
    EXPECT_TRUE(store->List().empty());
    using R = std::vector<std::pair<std::string, bool>>;
    // DeleteAll is reported once, as the key "*" with no value, not once for each key it removes.
    EXPECT_EQ(reported, (R{{"A", true}, {"B", true}, {"C", true}, {"B", false}, {"*", false}}));
}

// INT_MAX - 1 plus 2 would pass the top by one, so it stops at INT_MAX, and the low end does the
// same. The text "12" plus 3 gives 3, not 15, and the key then reads as an int.
TEST_F(SqlitePrefStoreTest, AddSaturatesAndCountsAnythingButAnIntAsZero)
{
    auto store = Open();
    store->SetInt("Max", INT_MAX - 1);
    store->SetInt("Min", INT_MIN + 1);
    store->SetString("Text", "12");
    store->SetFloat("Float", 2.5f);
    struct
    {
        const char* key;
        int amount;
        int sum;
    } const cases[] = {
        {"Missing", 5, 5}, {"Max", 2, INT_MAX}, {"Min", -2, INT_MIN}, {"Text", 3, 3}, {"Float", -1, -1},
    };
    for (auto& c : cases)
    {
        EXPECT_TRUE(store->AddInt(c.key, c.amount)) << c.key;
        EXPECT_EQ(store->GetInt(c.key), c.sum) << c.key;
    }
}

TEST_F(SqlitePrefStoreTest, BatchIsSeenInsideAndReportedOnceCommitted)
{
    auto store = Open();
    std::vector<std::string> reported;
    store->SetWriteObserver([&](const std::string& key, const PrefValue*) { reported.push_back(key); });
    bool inner = false;
    EXPECT_TRUE(store->Batch(
        [&]
        {
            store->AddInt("Coins", 50);
            store->AddInt("Coins", 10);
            // The inner batch reads the outer one's uncommitted sum, 50 + 10, and so stores 60 as
            // Level.
            inner = store->Batch([&] { store->SetInt("Level", store->GetInt("Coins")); });
            // The inner batch has ended by now, but observers hear nothing until the outer one
            // commits.
            EXPECT_TRUE(reported.empty());
        }));
    EXPECT_TRUE(inner);
    // Reports come in write order, and a key written twice is reported twice.
    EXPECT_EQ(reported, (std::vector<std::string>{"Coins", "Coins", "Level"}));
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetInt("Level"), 60);
}

TEST_F(SqlitePrefStoreTest, ValuesAndAwkwardKeysSurviveReopenSortedByKey)
{
    // The map orders its keys by bytes, which is the order List must return. The explicit lengths
    // 10 and 9 keep the text after an embedded nul, which a plain literal would lose. The quotes
    // and SQL fragments must be stored as plain data.
    const std::map<std::string, PrefValue> values = {
        {"Coins", 1234},
        {"a'; DROP TABLE prefs;--", std::string("x'); DELETE FROM prefs; --")},
        {"quote\"and\\back", 0.1f},
        {"100%_like", -7},
        {"Ünïcödé ключ", std::string("värde")},
        {std::string("nul\0inside", 10), std::string("two\0parts", 9)},
        {"", 5},
        {"Level", -1.5e-30f},
    };
    {
        // The inner scope closes this store, so the values below come from a fresh open.
        auto store = Open();
        for (auto& [k, v] : values)
            Set(*store, k, v);
    }
    auto store = Open();
    EXPECT_EQ(Flat(store->List()), Pairs(values.begin(), values.end()));
    for (auto& [k, v] : values)
    {
        EXPECT_TRUE(store->HasKey(k)) << k;
        EXPECT_EQ(Get(*store, k, v.index()), v) << k;
    }
    EXPECT_TRUE(m_log.empty());
}

TEST_F(SqlitePrefStoreTest, RowsEditedByHandReadSafely)
{
    // Opening and closing once creates the file and its table for the raw connection to edit.
    Open().reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
    // Edited with their sums, as a tool that knows the layout would.
    ASSERT_EQ(AddChecksumFunction(db), SQLITE_OK);
    // The column names are the ones SQLite gives to a VALUES list. Each sum is computed from the
    // row as inserted, so the odd contents are what gets tested, not a wrong sum.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs SELECT column1, column2, column3, prefsum(column1, column2, column3) "
                           "FROM (VALUES('Text', 'int', 'abc'), ('Huge', 'int', 10000000000),"
                           "('Tiny', 'int', -10000000000), ('Whole', 'float', 3), ('Null', 'string', NULL),"
                           "('Odd', 'blob', 1), ('Wide', 'float', 1e300))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = Open();
    EXPECT_EQ(store->GetInt("Text"), 0);
    // Ten billion does not fit a 32-bit int, so it is clamped to the limit, as is its negative
    // below.
    EXPECT_EQ(store->GetInt("Huge"), INT_MAX);
    EXPECT_EQ(store->GetInt("Tiny"), INT_MIN);
    EXPECT_EQ(store->GetFloat("Whole"), 3.0f);
    EXPECT_EQ(store->GetFloat("Wide"), FLT_MAX);
    EXPECT_EQ(store->GetString("Null"), "");
    EXPECT_FALSE(store->HasKey("Odd"));
    // Text in an int row, a null string and an unknown type are left out of the listing, while
    // out-of-range numbers appear clamped.
    EXPECT_EQ(Flat(store->List()),
              (Pairs{{"Huge", INT_MAX}, {"Tiny", INT_MIN}, {"Whole", 3.0f}, {"Wide", FLT_MAX}}));
}

TEST_F(SqlitePrefStoreTest, CheckpointCopiesTheJournalIntoTheFile)
{
    auto store = Open();
    for (int i = 0; i < 200; ++i)
        store->SetInt("K" + std::to_string(i), i);
    const fs::path wal = m_path + "-wal";
    // Measured while the store is open, since SQLite normally removes the journal when the last
    // connection closes.
    const auto walBefore = fs::file_size(wal);
    store->Checkpoint();
    // The journal file itself has to shrink; copying its pages back would not by itself shorten
    // it.
    EXPECT_LT(fs::file_size(wal), walBefore / 10);
    // The file alone, without its journal, now holds every value.
    fs::copy_file(m_path, m_dir / "copy.sqlite");
    // Only the main file was copied, so a value still waiting in the journal would be missing
    // here.
    auto copy = SqlitePrefStore::Open((m_dir / "copy.sqlite").string());
    EXPECT_EQ(copy->GetInt("K199"), 199);
    EXPECT_EQ(copy->List().size(), 200u);
    store->SetInt("After", 1);
    EXPECT_EQ(store->GetInt("After"), 1);
    EXPECT_TRUE(m_log.empty());
}

// The child sends each number through a pipe only after both its writes have returned, so whatever
// the parent receives must be found in the store after the kill.
TEST_F(SqlitePrefStoreTest, WriterKilledMidLoopKeepsEveryWriteItReported)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(fds[0]);
        // The store is opened after the fork because an SQLite connection must not be carried into
        // a child process.
        auto store = Open();
        for (int i = 0;; ++i)
        {
            store->SetInt("Key" + std::to_string(i), i);
            store->SetInt("Last", i);
            if (write(fds[1], &i, sizeof i) != sizeof i)
                _exit(1);
        }
    }
    // The parent has to close its copy of the write end, or the draining loop below would never
    // see the end of the pipe.
    close(fds[1]);
    // Enough writes for the log to pass its checkpoint mark several times.
    std::vector<int> reported;
    int i;
    while (reported.size() < 5000 && read(fds[0], &i, sizeof i) == sizeof i)
        reported.push_back(i);
    kill(child, SIGKILL);
    // Collects numbers the child sent before it died but the parent had not yet read.
    while (read(fds[0], &i, sizeof i) == sizeof i)
        reported.push_back(i);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Confirms that the kill ended the child, not its own exit after a failed pipe write.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(reported.size(), 5000u);

    auto store = Open();
    int lost = 0;
    for (int r : reported)
    {
        std::string key = "Key" + std::to_string(r);
        // HasKey is needed as well as the value: a missing Key0 would read as 0 and look correct.
        lost += !store->HasKey(key) || store->GetInt(key) != r;
    }
    EXPECT_EQ(lost, 0);
    // The child may have stored a later number and died before sending it, so Last can be ahead of
    // the last report.
    EXPECT_GE(store->GetInt("Last"), reported.back());
    EXPECT_TRUE(m_log.empty());
}

/// Writes, perhaps a scene load's checkpoint request between them, and then the process dies.
struct CrashCase
{
    const char* name;
    int writesBefore;
    bool sceneLoad; ///< RequestCheckpoint after the first writes
    int writesAfter;
};

class StoreCrashTest : public SqlitePrefStoreTest, public ::testing::WithParamInterface<CrashCase>
{
};

// The child dies by signal straight after its last write, so no destructor can finish the work.
// The parent then reopens the store and counts what is missing.
TEST_P(StoreCrashTest, EveryWriteSurvivesTheProcessDyingRightAfter)
{
    const CrashCase& c = GetParam();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        auto store = Open();
        for (int i = 0; i < c.writesBefore; ++i)
            store->SetInt("Before" + std::to_string(i), i);
        if (c.sceneLoad)
            store->RequestCheckpoint();
        for (int i = 0; i < c.writesAfter; ++i)
            store->SetString("After" + std::to_string(i), std::to_string(i));
        // No destructor, no close, no checkpoint: as if the game crashed here.
        raise(SIGKILL);
        // Reached only if the signal did not end the process; the parent's check for a signal then
        // fails.
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = Open();
    int lost = 0;
    for (int i = 0; i < c.writesBefore; ++i)
        lost += store->GetInt("Before" + std::to_string(i)) != i;
    for (int i = 0; i < c.writesAfter; ++i)
        lost += store->GetString("After" + std::to_string(i)) != std::to_string(i);
    EXPECT_EQ(lost, 0);
    // The count also catches a lost Before0, whose default of 0 equals the value written, and any
    // extra key.
    EXPECT_EQ(store->List().size(), static_cast<size_t>(c.writesBefore + c.writesAfter));
    EXPECT_TRUE(m_log.empty());
}

// The cases cover a single write, a checkpoint request with death close behind it, and a longer
// journal with writes that may overlap the background copy.
INSTANTIATE_TEST_SUITE_P(Crashes, StoreCrashTest,
                         ::testing::Values(CrashCase{"OneWrite", 1, false, 0},
                                           CrashCase{"SceneLoadRightAfterAWrite", 1, true, 0},
                                           CrashCase{"LongJournalSceneLoadMoreWrites", 400, true, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefStoreTest, SceneLoadHasALongJournalCopiedBackInTheBackground)
{
    auto opened = Open();
    auto* store = dynamic_cast<SqlitePrefStore*>(opened.get());
    ASSERT_NE(store, nullptr);
    // Polls every 5 ms for at most 2000 tries, about ten seconds, because the passes run on
    // another thread.
    auto passesReach = [&](int n)
    {
        for (int i = 0; i < 2000 && store->GetCheckpointStats().passes < n; ++i)
            usleep(5000);
        return store->GetCheckpointStats().passes >= n;
    };
    // Opening tidies the journal on the checkpointer's thread.
    ASSERT_TRUE(passesReach(1));
    // The opening pass is waited for first, so that it cannot be mistaken for the one requested
    // below.
    const int before = store->GetCheckpointStats().passes;
    // Each separate write adds at least one frame to the journal, so this many is sure to exceed
    // kTidyFrames.
    for (int i = 0; i < SqlitePrefStore::kTidyFrames + 50; ++i)
        store->SetInt("K" + std::to_string(i), i);
    const auto walBefore = fs::file_size(m_path + "-wal");
    store->RequestCheckpoint();
    ASSERT_TRUE(passesReach(before + 1));
    // The file alone now holds every value, and the log starts over instead of growing.
    fs::copy_file(m_path, m_dir / "copy.sqlite");
    auto copy = SqlitePrefStore::Open((m_dir / "copy.sqlite").string());
    EXPECT_EQ(copy->List().size(), static_cast<size_t>(SqlitePrefStore::kTidyFrames + 50));
    store->SetInt("Next", 1);
    // After a full copy SQLite writes from the start of the journal again. The file keeps its
    // length, unlike after Checkpoint, and one small write fits in the space already there.
    EXPECT_EQ(fs::file_size(m_path + "-wal"), walBefore);
    EXPECT_EQ(store->GetInt("Next"), 1);
    EXPECT_TRUE(m_log.empty());
}

/// A file that is no store of ours, by how it came to be.
struct BadFile
{
    const char* name;
    // Returns the file's bytes. It may use the path as a workplace but removes its files, and the
    // test then writes the bytes there itself.
    std::string (*make)(const std::string& path);
};

static std::string RandomBytes(const std::string&)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string bytes(8192, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    return bytes;
}

static std::string TruncatedStore(const std::string& path)
{
    {
        // The scope closes the store before its bytes are read, so that the rows are in the main
        // file and not only in the journal.
        auto store = SqlitePrefStore::Open(path);
        for (int i = 0; i < 300; ++i)
            store->SetString("Key" + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = ReadBytes(path);
    fs::remove(path);
    // Without its backup: a store that has one is restored from it (StoreFaultTest).
    fs::remove(path + ".backup");
    return bytes.substr(0, bytes.size() / 2);
}

// Builds a valid SQLite database with the given statements, returns its bytes and leaves the path
// free again.
static std::string WithSql(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes = ReadBytes(path);
    fs::remove(path);
    return bytes;
}

static std::string OtherTables(const std::string& path)
{
    return WithSql(path, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1);");
}

// The table has the expected name but other columns, so finding a table called prefs is not enough
// to accept a file.
static std::string OtherColumns(const std::string& path)
{
    return WithSql(path, "CREATE TABLE prefs(k TEXT PRIMARY KEY, v); INSERT INTO prefs VALUES('Coins', 9);");
}

class UnusableFileTest : public SqlitePrefStoreTest, public ::testing::WithParamInterface<BadFile>
{
};

TEST_P(UnusableFileTest, IsMovedAsideAndStoreStartsEmpty)
{
    const std::string original = GetParam().make(m_path);
    WriteBytes(m_path, original);
    // Making the file may itself open a store, so earlier lines are dropped and the count below
    // covers only this open.
    m_log.clear();

    auto store = Open();
    EXPECT_TRUE(store->List().empty());
    store->SetInt("Coins", 3);

    auto aside = FilesStartingWith(m_dir, "prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // The unusable file is kept byte for byte under its new name, and the log line tells the user
    // where.
    EXPECT_EQ(ReadBytes(aside[0]), original);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find(aside[0].string()), std::string::npos) << m_log[0];

    store.reset();
    store = Open();
    EXPECT_EQ(store->GetInt("Coins"), 3);
    // The second open finds a good store, so nothing more is logged or moved.
    EXPECT_EQ(m_log.size(), 1u);
    EXPECT_EQ(FilesStartingWith(m_dir, "prefs.sqlite.corrupt-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableFileTest,
                         ::testing::Values(BadFile{"RandomBytes", RandomBytes},
                                           BadFile{"Truncated", TruncatedStore},
                                           BadFile{"OtherTables", OtherTables},
                                           BadFile{"OtherColumns", OtherColumns}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefStoreTest, NoUsableFolderKeepsPrefsInMemory)
{
    // A regular file stands where the folder should be, so the folder cannot be created, whatever
    // the permissions.
    WriteBytes(m_dir / "file", "not a folder");
    auto store = SqlitePrefStore::Open((m_dir / "file" / "prefs.sqlite").string());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("memory"), std::string::npos) << m_log[0];
    store->SetString("Name", "Bo");
    EXPECT_EQ(store->GetString("Name"), "Bo");
}

TEST_F(SqlitePrefStoreTest, FailedWriteIsLoggedAndNotReported)
{
    // The size limit covers the whole process and lowers the hard limit too, so it is set in a
    // child that can be thrown away. The child reports through its exit code.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // A file size limit stands in for a full disk.
        signal(SIGXFSZ, SIG_IGN);
        auto store = Open();
        store->SetString("Small", "kept");
        int reported = 0;
        // Set after the small write, so it counts only what is reported for the big one.
        store->SetWriteObserver([&](const std::string&, const PrefValue*) { ++reported; });
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        size_t before = m_log.size();
        // One MiB cannot fit under the 64 KiB limit. With SIGXFSZ ignored, the write fails with an
        // error instead of killing the process.
        store->SetString("Big", std::string(1 << 20, 'x'));
        if (m_log.size() != before + 1)
            _exit(10);
        if (reported != 0)
            _exit(11);
        if (store->HasKey("Big") || store->GetString("Small") != "kept")
            _exit(12);
        // _exit skips the fixture's teardown, which would otherwise run in the child as well as in
        // the parent.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: not logged once, 11: reported as written, 12: store changed";
}

TEST_F(SqlitePrefStoreTest, SqliteCommandLineReadsTheTable)
{
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no sqlite3 on PATH";
    auto store = Open();
    store->SetInt("Coins", 42);
    store->SetFloat("Speed", 1.5f);
    store->SetString("Name", "Bo");
    // The store is still open here, so the tool reads beside a live connection. The single quotes
    // keep the path one word for the shell.
    std::string command = "sqlite3 '" + m_path + "' \"select key, type, value from prefs order by key\"";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, out))
        text.append(buf, n);
    EXPECT_EQ(pclose(out), 0);
    // The tool's default output puts a bar between columns and one row on each line.
    EXPECT_EQ(text, "Coins|int|42\nName|string|Bo\nSpeed|float|1.5\n");
}
