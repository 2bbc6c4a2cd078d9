// What the player keeps when the store meets each fault of the disk, the file or another copy of
// the game. Each case runs in a child process as an ordinary user (root ignores file modes), which
// also lets a case limit the file size or die without closing the store.
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace
{

// Taken on only when the tests start as root. Otherwise the child stays the user who started them,
// and file modes already bind that user.
constexpr uid_t kPlayerUid = 65534; // nobody

// A file that cannot be opened gives an empty string and no error, so callers check a size or a
// find() result before they change a byte.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file when
// this returns. The file is rewritten in place and keeps its owner and mode.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// Runs `body` in a child process as the player; returns what it reported ("" = all as expected).
std::string AsPlayer(const fs::path& dir, const std::function<std::string()>& body)
{
    // The child has its own copy of memory after the fork, so a pipe is the way its report gets
    // back to the test.
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "no pipe";
    // Root must hand over the folder and whatever the test already put in it, or the child could
    // not open them once it has given up root. An ordinary user owns them already.
    if (geteuid() == 0)
    {
        fs::permissions(dir, fs::perms::owner_all);
        int failed = chown(dir.c_str(), kPlayerUid, kPlayerUid);
        for (auto& e : fs::directory_iterator(dir))
            failed |= chown(e.path().c_str(), kPlayerUid, kPlayerUid);
        if (failed)
            return "cannot hand the folder to the player";
    }
    pid_t child = fork();
    if (child == 0)
    {
        close(pipeFds[0]);
        // Called by root, setuid gives up the real, effective and saved ids together, so the body
        // cannot get root back. A failure ends as exit code 3, which the parent reports as status
        // 768 (3 * 256).
        if (geteuid() == 0 && setuid(kPlayerUid) != 0)
            _exit(3);
        // A gtest assertion that fails in the child would not reach the parent's results, so the
        // body returns its findings as text.
        std::string report = body();
        ssize_t written = write(pipeFds[1], report.data(), report.size());
        // _exit skips exit handlers and the flushing of buffers copied from the parent, so the
        // child does not run or print the test program's own ending a second time.
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 4);
    }
    // The parent must close its write end first, or the loop below would never see end of file.
    // Processes the body forks inherit that end too, so reading stops only once they are gone as
    // well.
    close(pipeFds[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;)
        report.append(buf, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained. In the other order, a report larger than the pipe's
    // buffer would block the child in write while the parent waited for it.
    waitpid(child, &status, 0);
    // A crash, a signal or a nonzero exit makes the report non-empty, so a child that died before
    // reporting cannot pass for one that found nothing wrong.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        report += " (child status " + std::to_string(status) + ")";
    return report;
}

/// The progress every case starts from, and what the player should still have afterwards.
struct Progress
{
    int coins = 120;
    int level = 7;
    std::string name = "ProgressMarker";
};

// The results of the writes are not checked here; a lost value shows up later in Differences.
// These three keys are the "3 values" that the restored backup has to count.
void Save(IPrefStore& store, const Progress& p)
{
    store.SetInt("Coins", p.coins);
    store.SetString("Name", p.name);
    store.SetInt("Level", p.level);
}

/// "" when `store` holds `p`, else what differs.
std::string Differences(IPrefStore& store, const Progress& p)
{
    // Each wrong value adds its key and what was read, so a store left with Coins at 1 gives "
    // Coins=1" and the failed test shows it directly.
    std::string out;
    if (store.GetInt("Coins") != p.coins)
        out += " Coins=" + std::to_string(store.GetInt("Coins"));
    if (store.GetInt("Level") != p.level)
        out += " Level=" + std::to_string(store.GetInt("Level"));
    if (store.GetString("Name") != p.name)
        out += " Name=" + store.GetString("Name");
    return out;
}

// The path is kept as a string because the tests add suffixes such as "-wal" and ".backup" to
// reach the files beside the store.
struct Fixture
{
    fs::path dir;
    std::string path;
};

/// A store fault: what it does to the files (in the player's process, before the store opens again)
/// and what the store must then say and allow.
struct StoreFault
{
    // Becomes the last part of the gtest name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::function<void(const Fixture&)> apply;
    // Also decides the end of the test: Coins must be 5 after reopening when this is true, and
    // still 120 when it is false.
    bool saves;           ///< writes still reach the disk
    const char* logWords; ///< words of the one log line that says what happened
};

// Leaves a -wal file beside the store. SQLite folds the log into the main file and deletes it when
// the last connection closes normally, so the writer has to end without closing.
void CloseWithoutCheckpoint(const Fixture& f, const Progress& p)
{
    // A process that writes and is killed: its last commits are only in the log.
    pid_t child = fork();
    if (child == 0)
    {
        auto store = SqlitePrefStore::Open(f.path);
        // Values unlike the final ones, so that falling back to an older state would show as
        // Coins=1 and Level=1 instead of looking like 120 and 7.
        store->SetInt("Coins", 1);
        store->SetInt("Level", 1);
        // Past the checkpoint that opening asked for, so that the last writes stay in the log.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        store->SetString("Name", p.name);
        store->SetInt("Coins", p.coins);
        store->SetInt("Level", p.level);
        // Ends the process inside the store's scope, so its destructor does not run and the log
        // stays as the last commit left it.
        _exit(0);
    }
    int status = 0;
    // The caller edits these files next, so the writer must be gone and its locks released first.
    waitpid(child, &status, 0);
}

// Each `apply` gets a store that already holds Progress and has been closed. The two read-only
// rows change modes only, which the test puts back before its last opening.
const StoreFault kFaults[] = {
    {"ReadOnlyFile", [](const Fixture& f) { fs::permissions(f.path, fs::perms::owner_read); }, false,
     "is read-only (the file is read-only)"},
    {"ReadOnlyFolder",
     [](const Fixture& f) { fs::permissions(f.dir, fs::perms::owner_read | fs::perms::owner_exec); }, false,
     "is read-only (its folder is read-only)"},
    {"DamagedValueBytes",
     [](const Fixture& f)
     {
         // A changed byte inside a row: SQLite's own checks pass.
         std::string bytes = ReadBytes(f.path);
         // The name has 14 characters, so offset 13 is its final 'r' and the stored text becomes
         // "ProgressMarkes". The length stays the same, which leaves the page's structure intact.
         size_t at = bytes.find("ProgressMarker");
         if (at != std::string::npos)
             bytes[at + 13] = 's';
         WriteBytes(f.path, bytes);
     },
     true, "'Name' in"},
    {"DamagedPage",
     [](const Fixture& f)
     {
         std::string bytes = ReadBytes(f.path);
         // Overwrites bytes 1024 to 2047 and leaves the 100-byte SQLite header at the start of the
         // file alone. The pattern is the same on every run: byte 1024 becomes 0 (7168 mod 256),
         // byte 1025 becomes 7.
         for (size_t i = 1024; i < 2048 && i < bytes.size(); ++i)
             bytes[i] = static_cast<char>(i * 7);
         WriteBytes(f.path, bytes);
     },
     true, "restored its backup (3 values)"},
    {"DamagedLog",
     [](const Fixture& f)
     {
         CloseWithoutCheckpoint(f, Progress{});
         std::string log = ReadBytes(f.path + "-wal");
         // The check keeps the unsigned index from wrapping on a short log. XOR with a nonzero
         // mask changes the byte whatever it held, and SQLite stops replaying a log at the first
         // frame whose checksum does not match.
         if (log.size() > 100)
             log[log.size() - 100] ^= 0x55;
         WriteBytes(f.path + "-wal", log);
     },
     true, "restored them from"},
    {"MissingLog",
     [](const Fixture& f)
     {
         CloseWithoutCheckpoint(f, Progress{});
         // Commits that were only in the log go with it. The -shm file is the index of that log,
         // so the two are removed together.
         fs::remove(f.path + "-wal");
         fs::remove(f.path + "-shm");
     },
     true, "restored them from"},
};

} // namespace

// Gives each test a new folder of its own and removes it afterwards. The paths are set before
// AsPlayer forks, so the child sees the same ones.
class StoreFaultTest : public ::testing::TestWithParam<StoreFault>
{
protected:
    void SetUp() override
    {
        // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
        // X's.
        char pattern[] = "/tmp/topple-faults-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_f.dir = pattern;
        m_f.path = (m_f.dir / "prefs.sqlite").string();
    }
    void TearDown() override
    {
        // Removing files needs write permission on their folder, and a child that died early may
        // have left it read-only.
        fs::permissions(m_f.dir, fs::perms::owner_all);
        fs::remove_all(m_f.dir);
    }
    Fixture m_f;
};

TEST_P(StoreFaultTest, PlayerKeepsTheProgressAndIsToldWhatHappened)
{
    const StoreFault& fault = GetParam();
    std::string report = AsPlayer(m_f.dir,
                                  [&]() -> std::string
                                  {
                                      std::vector<std::string> log;
                                      Log::SetQuiet(true);
                                      Log::SetSink([&](const std::string& line) { log.push_back(line); });
                                      // The store is a temporary, destroyed at the end of this
                                      // statement, so it is closed before the fault touches its
                                      // files.
                                      Save(*SqlitePrefStore::Open(m_f.path), Progress{});
                                      fault.apply(m_f);
                                      // Drops what the first opening and saving logged, leaving
                                      // only lines that come after the fault.
                                      log.clear();
                                      auto store = SqlitePrefStore::Open(m_f.path);
                                      std::string out = Differences(*store, Progress{});
                                      if (log.size() != 1 || log[0].find(fault.logWords) == std::string::npos)
                                          for (const std::string& line : log)
                                              out += " log: " + line;
                                      // The write is both the probe and the mark for the last
                                      // check: a store that saves must return true and keep 5, a
                                      // read-only one must return false and keep 120. It is not
                                      // tried when Saves() is already wrong.
                                      if (store->Saves() != fault.saves || store->SetInt("Coins", 5) != fault.saves)
                                          out += " saves differs";
                                      // Let go of the store before reopening it, since a copy that
                                      // still holds it makes the next one read-only.
                                      store.reset();
                                      // Puts the modes back so that the last opening is an
                                      // ordinary one and shows what is really on the disk.
                                      fs::permissions(m_f.dir, fs::perms::owner_all);
                                      fs::permissions(m_f.path, fs::perms::owner_read | fs::perms::owner_write);
                                      store = SqlitePrefStore::Open(m_f.path);
                                      Progress after;
                                      after.coins = fault.saves ? 5 : after.coins;
                                      out += Differences(*store, after);
                                      return out;
                                  });
    EXPECT_EQ(report, "");
}

// Names each case after its fault, so one can be picked with a filter such as *DamagedPage.
INSTANTIATE_TEST_SUITE_P(Faults, StoreFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Borrows the folder handling for tests without a parameter. They must not call GetParam(), which
// has no value under TEST_F.
class StoreInstanceTest : public StoreFaultTest
{
};

TEST_F(StoreInstanceTest, FullDiskSavesNoneOfABatchAndKeepsTheRest)
{
    std::string report = AsPlayer(m_f.dir,
                                  [&]() -> std::string
                                  {
                                      Log::SetQuiet(true);
                                      // Writing past RLIMIT_FSIZE raises SIGXFSZ, which kills the
                                      // process by default. With it ignored, the write fails with
                                      // an error instead, much as on a full disk.
                                      signal(SIGXFSZ, SIG_IGN);
                                      auto store = SqlitePrefStore::Open(m_f.path);
                                      Save(*store, Progress{});
                                      int reported = 0;
                                      // Set after Save, so the count covers only the batch and
                                      // must stay 0 when the batch fails.
                                      store->SetWriteObserver([&](const std::string&, const PrefValue*) { ++reported; });
                                      rlimit limit{};
                                      getrlimit(RLIMIT_FSIZE, &limit);
                                      rlimit small = limit;
                                      // Only the soft limit is lowered, so the process may raise
                                      // it again later. The 1 MiB value is four times these 256
                                      // KiB and cannot fit, while the small writes around it can.
                                      small.rlim_cur = 256 * 1024;
                                      setrlimit(RLIMIT_FSIZE, &small);
                                      // A reward whose middle write meets the full disk.
                                      bool saved = store->Batch(
                                          [&]
                                          {
                                              // Succeeds or not, this must not outlive the batch:
                                              // Coins has to read 120 and not 130, and Level 7 and
                                              // not 8.
                                              store->AddInt("Coins", 10);
                                              store->SetString("Big", std::string(1 << 20, 'x'));
                                              store->AddInt("Level", 1);
                                          });
                                      std::string out;
                                      if (saved || reported != 0)
                                          out += " the batch was reported saved";
                                      if (store->SetString("Big", std::string(1 << 20, 'x')))
                                          out += " a failed write returned true";
                                      // Asks the store that is still open; the check after
                                      // reopening asks the disk. A rollback in only one of the two
                                      // places would be caught.
                                      out += Differences(*store, Progress{});
                                      // Lifted before the store closes, so that writing done on
                                      // closing does not meet the limit.
                                      setrlimit(RLIMIT_FSIZE, &limit);
                                      store.reset();
                                      out += Differences(*SqlitePrefStore::Open(m_f.path), Progress{});
                                      return out;
                                  });
    EXPECT_EQ(report, "");
}

TEST_F(StoreInstanceTest, SecondCopyIsReadOnlyWhileTheFirstHoldsTheStoreThenWaitsAndAddsEverything)
{
    std::string report = AsPlayer(
        m_f.dir,
        [&]() -> std::string
        {
            std::vector<std::string> log;
            Log::SetQuiet(true);
            Log::SetSink([&](const std::string& line) { log.push_back(line); });
            // One byte through this pipe says that the first copy has the store open, so the
            // second cannot get there before it.
            int go[2];
            if (pipe(go) != 0)
                return "no pipe";
            // The first copy must still be adding when the second opens, so the loop has to last
            // longer than that opening. A much smaller count could let the first finish early.
            constexpr int kAdds = 2000;
            pid_t first = fork();
            if (first == 0)
            {
                auto store = SqlitePrefStore::Open(m_f.path);
                ssize_t w = write(go[1], "x", 1);
                for (int i = 0; i < kAdds; ++i)
                    store->AddInt("Coins", 1);
                _exit(w == 1 ? 0 : 1);
            }
            char c;
            if (read(go[0], &c, 1) != 1)
                return "first copy did not start";
            std::string out;
            {
                // With a wait of 0 it must give up at once and open read-only. The block closes it
                // before the waiting copy opens.
                auto second = SqlitePrefStore::Open(m_f.path, 0);
                if (second->Saves() || second->AddInt("Coins", 1))
                    out += " second copy writes";
                if (log.empty() || log.back().find("another copy of the game") == std::string::npos)
                    out += " not told";
            }
            // A copy that waits long enough gets the store once the first lets go, and loses no sum.
            auto waited = SqlitePrefStore::Open(m_f.path, 60000);
            // The first copy's 2000 and these 2000 must make 4000. An add by the refused second
            // copy would show as 4001, and a lost one as less than 4000.
            for (int i = 0; i < kAdds; ++i)
                waited->AddInt("Coins", 1);
            int status = 0;
            waitpid(first, &status, 0);
            if (waited->GetInt("Coins") != 2 * kAdds)
                out += " Coins=" + std::to_string(waited->GetInt("Coins"));
            return out;
        });
    EXPECT_EQ(report, "");
}

TEST_F(StoreInstanceTest, StoreOfTheFirstLayoutOpensWithEveryValueAndGainsSums)
{
    // The old layout is written with plain SQLite, since the store would create its own. This
    // happens in the test process, where ASSERT works, and AsPlayer then hands the file over.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_f.path.c_str(), &db), SQLITE_OK);
    // The page size comes first because SQLite cannot change it once the database is in WAL mode.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA page_size=1024; PRAGMA journal_mode=WAL;"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
                           "INSERT INTO prefs VALUES('Coins', 'int', 120), ('Level', 'int', 7),"
                           "('Name', 'string', 'ProgressMarker'), ('UpGradeAmpunt', 'float', 0.4);"
                           "PRAGMA user_version=1;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::string report = AsPlayer(m_f.dir,
                                  [&]() -> std::string
                                  {
                                      Log::SetQuiet(true);
                                      std::string out;
                                      {
                                          // The block closes the store before the file is read, so
                                          // that the values are in the main file and not only in
                                          // the log.
                                          auto store = SqlitePrefStore::Open(m_f.path);
                                          out += Differences(*store, Progress{});
                                          // The column holds 0.4 as a double; narrowed to float it
                                          // is exactly 0.4f, so comparing for equality works.
                                          if (store->GetFloat("UpGradeAmpunt") != 0.4f)
                                              out += " UpGradeAmpunt";
                                      }
                                      // The sums it gained are checked: a changed byte is caught.
                                      std::string bytes = ReadBytes(m_f.path);
                                      size_t at = bytes.find("ProgressMarker");
                                      if (at == std::string::npos)
                                          return out + " value not in the file";
                                      // Without its backup the store cannot put the right name
                                      // back, so what follows shows whether the damage itself is
                                      // noticed.
                                      fs::remove(m_f.path + ".backup");
                                      // Turns "ProgressMarker" into "progressMarker": the same
                                      // length and still valid text, so only a check on the value
                                      // can tell.
                                      bytes[at] = 'p';
                                      WriteBytes(m_f.path, bytes);
                                      auto store = SqlitePrefStore::Open(m_f.path);
                                      if (store->HasKey("Name"))
                                          out += " damaged value read as " + store->GetString("Name");
                                      return out;
                                  });
    EXPECT_EQ(report, "");
}
