#include "tools/solver/Search.h"
#include "engine/core/Trace.h"
#include "tools/solver/Forked.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <unistd.h>

namespace solver
{

namespace
{
// The sling's anchor: the ball is dragged within a circle round it.
constexpr float kAnchorX = -7.0f, kAnchorY = -2.2f;
// The pointer stays down this long on the pull point before it lets go.
constexpr long kHoldFrames = 10;
constexpr long kSecond = 60;
// How long a shot may take to bring the next ball, or the level to end after the last one
// (the loss comes 4 s + 2.1 s after the last shot, 2 s more on the multi-ball levels).
constexpr long kTurnCap = 15 * kSecond;
// After the next ball is ready, a pending loss (2.1 s) would show within this time.
constexpr long kLossWatch = 150;
// The win's outcome is traced 2 s after the win registers.
constexpr long kOutcomeFrames = 150;

/// What one shot did, as a forked child reports it.
struct Trial
{
    bool played = false;
    bool won = false;
    bool lost = false;
    bool nextBall = false; ///< the next ball came (and no loss followed within kLossWatch)
    long endFrame = 0;     ///< the frame the next ball is ready, or the level was won
    int bottlesLeft = 0;
    int mechanismsLeft = 0;
    float heightSum = 0.0f;
    int stars = 0; ///< a win's stars, once the win panel has saved them
};

std::string Bytes(const void* p, size_t n)
{
    return std::string(static_cast<const char*>(p), n);
}

/// The first frame in which the trace shows the loss flag raised, or 0. The flag is cleared
/// within its frame, so the trace is the one place that still shows it afterwards.
long LossFlagFrame(const std::string& tracePath)
{
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);)
        if (line.find("isGameOver") != std::string::npos)
        {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("ev", "") == "flag" && j.value("name", "") == "isGameOver" &&
                j.value("value", false))
                return j.value("frame", 0L);
        }
    return 0;
}

/// Plays `shot` from the current state to the next ball (and a little past it, to see a loss
/// coming), or to the end of the level.
Trial RunShot(LevelPlay& play, const Shot& shot)
{
    Trial t;
    std::string error;
    if (!play.Queue(ScriptLines(shot), error))
        return t;
    t.played = true;
    int shotBefore = play.State().ballsShot;
    play.RunTo(shot.releaseFrame);
    long ready = 0;
    LevelState atReady;
    for (long f = shot.releaseFrame + 1; f <= shot.releaseFrame + kTurnCap; ++f)
    {
        play.RunTo(f);
        LevelState s = play.State();
        if (s.won)
        {
            t.won = true, t.endFrame = f;
            return t;
        }
        if (s.lost)
        {
            t.lost = true;
            return t;
        }
        if (ready == 0 && s.readyToAim && s.ballsShot > shotBefore)
            ready = f, atReady = s;
        if (ready != 0 && f >= ready + kLossWatch)
            break;
    }
    if (ready == 0)
    {
        t.lost = true; // the balls ran out and nothing was decided in time
        return t;
    }
    t.nextBall = true;
    t.endFrame = ready;
    t.bottlesLeft = atReady.bottlesLeft;
    t.mechanismsLeft = atReady.mechanismsLeft;
    t.heightSum = atReady.heightSum;
    return t;
}

/// RunShot, with a loss that was raised on the way counting as lost: the level shows the
/// game-over panel even when a win follows within its 2.1 s (both panels then show), so only a
/// win before any loss is a win.
Trial PlayShot(LevelPlay& play, const Shot& shot)
{
    char path[] = "/tmp/topple-solver-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return {};
    close(fd);
    engine::Trace::Get().Open(path);
    Trial t = RunShot(play, shot);
    engine::Trace::Get().Close();
    if (LossFlagFrame(path) != 0)
        t.won = false, t.lost = true;
    unlink(path);
    // The stars are saved 2 s after the win; the frames after the trace closed change nothing
    // of the search, which only reads the win's frame.
    if (t.won)
    {
        play.RunTo(t.endFrame + kOutcomeFrames);
        t.stars = play.State().stars;
    }
    return t;
}

/// Better first: a win (the earliest), then fewer bottles, fewer obstacles, lower bottles.
bool Better(const Trial& a, const Trial& b)
{
    if (a.won != b.won)
        return a.won;
    if (a.won)
        return a.endFrame < b.endFrame;
    if (a.bottlesLeft != b.bottlesLeft)
        return a.bottlesLeft < b.bottlesLeft;
    if (a.mechanismsLeft != b.mechanismsLeft)
        return a.mechanismsLeft < b.mechanismsLeft;
    return a.heightSum < b.heightSum - 1e-3f;
}

/// A solution as bytes, to come back from a forked copy.
std::string Encode(const Solution& s)
{
    std::string out = Bytes(&s.panelClickFrame, sizeof s.panelClickFrame) + Bytes(&s.frames, sizeof s.frames) +
                      Bytes(&s.stars, sizeof s.stars);
    for (const Shot& shot : s.shots)
        out += Bytes(&shot, sizeof shot);
    return out;
}

/// The solution that Encode wrote.
Solution Decode(const std::string& bytes)
{
    Solution s;
    size_t at = 0;
    std::memcpy(&s.panelClickFrame, bytes.data() + at, sizeof s.panelClickFrame),
        at += sizeof s.panelClickFrame;
    std::memcpy(&s.frames, bytes.data() + at, sizeof s.frames), at += sizeof s.frames;
    std::memcpy(&s.stars, bytes.data() + at, sizeof s.stars), at += sizeof s.stars;
    for (; at + sizeof(Shot) <= bytes.size(); at += sizeof(Shot))
    {
        Shot shot;
        std::memcpy(&shot, bytes.data() + at, sizeof shot);
        s.shots.push_back(shot);
    }
    return s;
}

/// A won verdict as bytes: what the grid's first turn did, the balls, then the solution.
std::string EncodeWin(const Verdict& v)
{
    return Bytes(&v.firstTurn, sizeof v.firstTurn) + Bytes(&v.ballsGiven, sizeof v.ballsGiven) +
           Encode(v.solution);
}

/// The verdict that EncodeWin wrote.
Verdict DecodeWin(const std::string& bytes)
{
    Verdict v;
    v.won = true;
    std::memcpy(&v.firstTurn, bytes.data(), sizeof v.firstTurn);
    std::memcpy(&v.ballsGiven, bytes.data() + sizeof v.firstTurn, sizeof v.ballsGiven);
    v.solution = Decode(bytes.substr(sizeof v.firstTurn + sizeof v.ballsGiven));
    v.stars = v.solution.stars;
    return v;
}

class Searcher
{
public:
    Searcher(LevelPlay& play, const SearchOptions& o) : m_play(play), m_o(o) {}

    Verdict Run()
    {
        Solution start;
        long frame = 1;
        // The multi-ball level freezes behind its panel until OK is pressed.
        m_play.RunTo(frame);
        if (m_play.State().panelUp)
        {
            start.panelClickFrame = frame + 1;
            std::string error;
            m_play.Queue(PanelClickLine(start.panelClickFrame), error);
        }
        for (long cap = frame + 10 * kSecond; frame < cap && !m_play.State().readyToAim;)
            m_play.RunTo(++frame);
        m_multiBall = m_play.SplitsBall();
        m_best = start;
        m_start = m_play.State();
        m_bestBottles = m_start.bottlesLeft;
        Verdict v;
        if (std::optional<Solution> won = Turn(start, 0))
            v.won = true, v.solution = *won, v.stars = won->stars;
        else
            v.solution = m_best, v.bottlesLeft = m_bestBottles;
        v.ballsGiven = m_start.ballsGiven;
        v.firstTurn = m_firstTurn;
        return v;
    }

private:
    std::vector<Shot> Candidates()
    {
        std::vector<Shot> out;
        long press = m_play.Frame() + 1;
        std::vector<int> splits = m_multiBall && !m_o.splits.empty() ? m_o.splits : std::vector<int>{0};
        for (float pull : m_o.pulls)
            for (float angle : m_o.angles)
                for (int split : splits)
                {
                    float r = angle * 3.14159265f / 180.0f;
                    engine::Vec2 px =
                        m_play.ScreenOf({kAnchorX - pull * std::cos(r), kAnchorY - pull * std::sin(r)});
                    Shot s;
                    s.pressFrame = press;
                    s.releaseFrame = press + kHoldFrames;
                    s.x = static_cast<int>(std::lround(px.x));
                    s.y = static_cast<int>(std::lround(px.y));
                    s.splitFrame = split > 0 ? s.releaseFrame + split : 0;
                    out.push_back(s);
                }
        return out;
    }

    std::vector<Trial> Evaluate(const std::vector<Shot>& shots)
    {
        std::vector<std::string> raw = ForEachForked(shots.size(), m_o.jobs,
                                                     [&](size_t i)
                                                     {
                                                         Trial t = PlayShot(m_play, shots[i]);
                                                         return Bytes(&t, sizeof t);
                                                     });
        std::vector<Trial> out(shots.size());
        for (size_t i = 0; i < raw.size(); ++i)
            if (raw[i].size() == sizeof(Trial))
                std::memcpy(&out[i], raw[i].data(), sizeof(Trial));
        return out;
    }

    /// One turn from the current state; a winning solution, or none (m_best keeps the best play).
    std::optional<Solution> Turn(const Solution& sofar, int depth)
    {
        std::vector<Shot> shots = Candidates();
        std::vector<Trial> trials = Evaluate(shots);
        if (depth == 0)
            CountFirstTurn(trials);
        std::vector<size_t> order;
        for (size_t i = 0; i < trials.size(); ++i)
            if (trials[i].played && !trials[i].lost)
                order.push_back(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return Better(trials[a], trials[b]); });
        if (m_o.verbose)
        {
            if (order.empty())
                std::fprintf(stderr, "  turn %d: every shot loses\n", depth + 1);
            else
            {
                const Trial& t = trials[order[0]];
                std::fprintf(stderr, "  turn %d: best %s, %d bottles, %d obstacles left\n", depth + 1,
                             t.won ? "wins" : "shot", t.bottlesLeft, t.mechanismsLeft);
            }
        }
        if (order.empty())
            return std::nullopt;
        if (trials[order[0]].won)
        {
            Solution s = sofar;
            s.shots.push_back(shots[order[0]]);
            s.frames = trials[order[0]].endFrame + kOutcomeFrames;
            s.stars = trials[order[0]].stars;
            return s;
        }
        size_t tries = std::min(order.size(), static_cast<size_t>(std::max(1, m_o.branches)));
        for (size_t k = 0; k < tries; ++k)
        {
            size_t i = order[k];
            Solution next = sofar;
            next.shots.push_back(shots[i]);
            if (k + 1 == tries)
            {
                Remember(next, trials[i].bottlesLeft);
                Advance(shots[i], trials[i]);
                return Turn(next, depth + 1);
            }
            // Every branch but the last is followed in a copy of this process, which keeps this state.
            std::vector<std::string> raw = ForEachForked(1, 1,
                                                         [&](size_t)
                                                         {
                                                             Advance(shots[i], trials[i]);
                                                             std::optional<Solution> s =
                                                                 Turn(next, depth + 1);
                                                             return s ? Encode(*s) : std::string();
                                                         });
            if (!raw[0].empty())
                return Decode(raw[0]);
        }
        return std::nullopt;
    }

    void Advance(const Shot& shot, const Trial& trial)
    {
        std::string error;
        m_play.Queue(ScriptLines(shot), error);
        m_play.RunTo(trial.endFrame);
    }

    /// The play followed in this process, for the report when the level is not won.
    void Remember(const Solution& s, int bottles) { m_best = s, m_bestBottles = bottles; }

    /// The grade's share of the grid: shots that do not lose and win or leave fewer bottles or
    /// obstacles than the level starts with, the same measures the search ranks shots by.
    void CountFirstTurn(const std::vector<Trial>& trials)
    {
        for (const Trial& t : trials)
        {
            if (!t.played)
                continue;
            ++m_firstTurn.shots;
            if (t.lost)
                continue;
            m_firstTurn.wins += t.won ? 1 : 0;
            if (t.won || t.bottlesLeft < m_start.bottlesLeft || t.mechanismsLeft < m_start.mechanismsLeft)
                ++m_firstTurn.progress;
        }
    }

    LevelPlay& m_play;
    const SearchOptions& m_o;
    LevelState m_start;
    FirstTurn m_firstTurn;
    bool m_multiBall = false;
    Solution m_best;
    int m_bestBottles = 0;
};
} // namespace

SearchOptions DefaultSearch()
{
    SearchOptions o;
    for (float a = -10.0f; a <= 75.0f + 1e-3f; a += 2.5f)
        o.angles.push_back(a);
    for (float p = 1.4f; p <= 3.0f + 1e-3f; p += 0.2f)
        o.pulls.push_back(p);
    o.splits = {0, 20, 35};
    return o;
}

Verdict Solve(LevelPlay& play, const SearchOptions& options)
{
    // Wider searches only where the narrower ones fail, each from the level's first frame, kept
    // in a forked copy so that this process stays at that frame.
    int widest = std::max(1, options.branches);
    Verdict verdict;
    for (int branches = 1; branches <= widest && !verdict.won; ++branches)
    {
        SearchOptions o = options;
        o.branches = branches;
        if (branches == widest)
            return Searcher(play, o).Run();
        std::vector<std::string> raw = ForEachForked(1, 1,
                                                     [&](size_t)
                                                     {
                                                         Verdict v = Searcher(play, o).Run();
                                                         return v.won ? EncodeWin(v) : std::string();
                                                     });
        if (!raw[0].empty())
            verdict = DecodeWin(raw[0]);
    }
    return verdict;
}

} // namespace solver
