// A whole shot played by the built game on the shipped content: press the touch control, drag to
// a full pull, let go, and read the trace.
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{

struct ShotRun : ::testing::Test
{
    fs::path dir;
    ShotRun()
    {
        char tmpl[] = "/tmp/topple-shot-XXXXXX";
        dir = mkdtemp(tmpl);
        // The pointer goes down at the full pull 30 degrees below the anchor (-7, -2.2), drags
        // a little and lets go; the next ball is due 4 s after the shot.
        std::ofstream(dir / "shot.txt") << "5 press 4 612\n20 move 8 614\n40 release\n";
    }
    ~ShotRun() override { fs::remove_all(dir); }

    /// Runs the script headless with a fresh store; returns the trace text.
    std::string Play(const std::string& name)
    {
        fs::remove_all(dir / "data");
        std::string cmd = std::string(TOPPLE_BINARY) + " --headless --frames 320 --scene Main --script " +
                          (dir / "shot.txt").string() + " --trace " + (dir / name).string() + " --data-dir " +
                          (dir / "data").string() + " > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

std::vector<json> Events(const std::string& trace, const std::string& kind)
{
    std::vector<json> out;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (json j = json::parse(line); j["ev"] == kind)
            out.push_back(j);
    return out;
}

/// The ball's traced position at `s` seconds after it was let go (linear between steps).
std::array<float, 2> FlightAt(const std::vector<json>& flight, float s)
{
    for (size_t i = 0; i + 1 < flight.size(); ++i)
    {
        float s0 = flight[i]["s"], s1 = flight[i + 1]["s"];
        if (s0 <= s && s <= s1)
        {
            float k = (s - s0) / (s1 - s0);
            float x0 = flight[i]["x"], y0 = flight[i]["y"], x1 = flight[i + 1]["x"], y1 = flight[i + 1]["y"];
            return {x0 + k * (x1 - x0), y0 + k * (y1 - y0)};
        }
    }
    return {NAN, NAN};
}

bool Switched(const std::vector<json>& active, const std::string& path, bool on, long frame)
{
    for (const json& a : active)
        if (a["path"] == path && a["on"] == on && a["frame"] == frame)
            return true;
    return false;
}

} // namespace

TEST_F(ShotRun, TheBallLeavesTheSlingAlongThePreviewAndTheNextBallFollows)
{
    std::string trace = Play("a.jsonl");
    EXPECT_EQ(trace, Play("b.jsonl")) << "the same script gives the same trace";

    std::vector<json> shots = Events(trace, "shot");
    ASSERT_EQ(shots.size(), 1u);
    long shotFrame = shots[0]["frame"];
    float speed = std::hypot(float(shots[0]["vx"]), float(shots[0]["vy"]));
    EXPECT_GT(speed, 18.0f) << "a full pull throws hard";
    std::vector<json> active = Events(trace, "active");
    EXPECT_TRUE(Switched(active, "Canvas/TouchControl", false, shotFrame))
        << "the shot is noticed in its frame";
    long renew = shotFrame + 240; // 4 s at 60 frames a second
    bool back = Switched(active, "Canvas/TouchControl", true, renew) ||
                Switched(active, "Canvas/TouchControl", true, renew + 1);
    EXPECT_TRUE(back) << "the next ball comes 4 s after the shot";

    // The preview ignores the spring: the ball is let go behind the sling and reaches the dots'
    // path a step late, so it runs a little behind the dots but along their curve.
    std::vector<json> aims = Events(trace, "aim");
    ASSERT_EQ(aims.size(), 1u);
    std::vector<json> flight = Events(trace, "flight");
    float spacing = aims[0]["spacing"];
    const json& dots = aims[0]["dots"];
    ASSERT_EQ(dots.size(), 7u);
    for (size_t i = 0; i < dots.size(); ++i)
    {
        std::array<float, 2> ball = FlightAt(flight, spacing * static_cast<float>(i + 1));
        float dx = ball[0] - float(dots[i][0]), dy = ball[1] - float(dots[i][1]);
        EXPECT_LT(std::hypot(dx, dy), 0.6f) << "dot " << i;
    }
}
