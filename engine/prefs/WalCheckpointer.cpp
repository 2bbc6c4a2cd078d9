#include "engine/prefs/WalCheckpointer.h"
#include "engine/prefs/SqliteHelpers.h"
#include <sqlite3.h>

namespace engine
{

namespace
{

using Duration = std::chrono::steady_clock::duration;
constexpr Duration kFailed = Duration::max();

/// One checkpoint; returns how long it took (kFailed when it failed) and sets `frames` to the length
/// of the log it found.
Duration Pass(sqlite3* db, int mode, int& frames)
{
    auto start = std::chrono::steady_clock::now();
    int rc = sqlite3_wal_checkpoint_v2(db, nullptr, mode, &frames, nullptr);
    return rc == SQLITE_OK ? std::chrono::steady_clock::now() - start : kFailed;
}

} // namespace

WalCheckpointer::WalCheckpointer(std::string path) : m_path(std::move(path))
{
    m_thread = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void WalCheckpointer::OnCommit(int frames)
{
    if (frames < m_lastFrames)
        m_nextPass = kCheckpointFrames; // the log started over
    m_lastFrames = frames;
    if (frames < m_nextPass)
        return;
    m_nextPass = frames + kPassFrames;
    Request();
}

void WalCheckpointer::Request()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_requested)
            return;
        m_requested = true;
    }
    m_wake.notify_one();
}

int WalCheckpointer::Runs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_runs;
}

int WalCheckpointer::Restarts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_restarts;
}

bool WalCheckpointer::CopyBack(sqlite3* db)
{
    std::lock_guard<std::mutex> working(m_working);
    // Passive: copies what no reader still needs and takes no lock that a writer waits on.
    int frames = 0;
    Duration took = Pass(db, SQLITE_CHECKPOINT_PASSIVE, frames);
    // Each pass only has the frames written during the one before, so a few passes catch up with a
    // writer that pauses now and then: the log is all copied back once a pass finds no new frames.
    for (int i = 0; i < 8 && took != kFailed; ++i)
    {
        int before = frames;
        took = Pass(db, SQLITE_CHECKPOINT_PASSIVE, frames);
        if (took != kFailed && frames == before)
        {
            StartLogAfresh(db);
            return false;
        }
        // A writer that never pauses: once a pass is short, repeat it with writers held off. That
        // is how long one write then waits.
        if (frames >= kRestartFrames && took <= kHeldOffBudget)
        {
            if (Pass(db, SQLITE_CHECKPOINT_RESTART, frames) != kFailed)
                StartLogAfresh(db);
            return true;
        }
    }
    return false;
}

void WalCheckpointer::Run()
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(m_path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
    {
        sqlite3_close(db);
        db = nullptr;
    }
    if (db)
    {
        PollForLocks(db, 1000);
        // One read opens the log on this connection, so that checkpoints see it. It counts as work:
        // a reader would make the store's own final checkpoint (taken under Hold) fail at once.
        std::lock_guard<std::mutex> working(m_working);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    for (;;)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_requested || m_stop; });
        if (m_stop)
            break;
        m_requested = false;
        lock.unlock();
        bool heldOff = db && CopyBack(db);
        lock.lock();
        ++m_runs;
        m_restarts += heldOff;
    }
    sqlite3_close(db);
}

} // namespace engine
