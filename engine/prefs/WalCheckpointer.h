#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine
{

/// Copies a database's write-ahead log back into the file on a thread and connection of its own, so
/// that the log stays small without the writer waiting for it. A passive checkpoint takes no lock
/// that a writer needs, but the log only starts over once all of it has been copied back: the thread
/// repeats short passes to catch up with the writer and then starts the log afresh itself. A writer
/// that never pauses is held off once, for one short pass, when the log has grown long.
class WalCheckpointer
{
public:
    /// Log length (in pages) from which commits ask for a checkpoint...
    static constexpr int kCheckpointFrames = 1000;
    /// ...one more each time the log has grown by this much again.
    static constexpr int kPassFrames = 250;
    /// Log length from which a pass may hold writers off...
    static constexpr int kRestartFrames = 2 * kCheckpointFrames;
    /// ...when the passive pass before it took no longer than this (about what one write waits).
    static constexpr std::chrono::microseconds kHeldOffBudget{1000};

    /// Starts the thread; it opens its own connection to the file at `path`.
    explicit WalCheckpointer(std::string path);
    /// Waits for a running checkpoint to end, then stops the thread.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Called on the writer's thread after each commit with the length of the log. Cheap and never
    /// waits for a checkpoint in progress.
    void OnCommit(int frames);
    /// Asks the thread for a checkpoint that also starts the log afresh; returns at once.
    void Request();
    /// The length of the log (in pages) at the writer's last commit; writer's thread only.
    int LogFrames() const { return m_lastFrames; }
    /// Waits for a running checkpoint to end and keeps others from starting while the lock is held.
    std::unique_lock<std::mutex> Hold() { return std::unique_lock<std::mutex>(m_working); }
    /// Checkpoints run so far, and those of them that held writers off (for measurements).
    int Runs() const;
    int Restarts() const;

private:
    void Run();
    /// Copies the log back and starts it afresh when it could; true when it held writers off.
    bool CopyBack(sqlite3* db);

    int m_lastFrames = 0; ///< writer's thread only
    int m_nextPass = kCheckpointFrames;

    std::string m_path;
    mutable std::mutex m_mutex; ///< guards the flags below
    std::condition_variable m_wake;
    bool m_requested = false;
    bool m_stop = false;
    int m_runs = 0;
    int m_restarts = 0;
    std::mutex m_working; ///< held while a checkpoint runs
    std::thread m_thread;
};

} // namespace engine
