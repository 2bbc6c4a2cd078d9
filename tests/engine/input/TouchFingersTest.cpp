#include "engine/input/TouchFingers.h"
#include <gtest/gtest.h>
#include <string>

using engine::InputSystem;
using engine::TouchFingers;

namespace
{
/// What the fingers made of a run of touches, one word an event ("zoom 2" with its factor).
struct Fingers
{
    TouchFingers fingers;
    std::vector<std::string> out;

    TouchFingers::Sink Sink()
    {
        return [this](const InputSystem::PointerEvent& e)
        {
            static const char* names[] = {"press", "move", "release", "cancel", "back", "zoom"};
            std::string word = names[static_cast<int>(e.kind)];
            if (e.kind == InputSystem::Kind::Zoom)
                word += " " + std::to_string(e.zoom).substr(0, 4);
            out.push_back(word);
        };
    }
    void Down(int id, float x) { fingers.Down(id, {x, 300.0f}, Sink()); }
    void Move(int id, float x) { fingers.Move(id, {x, 300.0f}, Sink()); }
    void Up(int id, float x) { fingers.Up(id, {x, 300.0f}, Sink()); }
};
} // namespace

TEST(TouchFingersTest, OneFingerIsThePointer)
{
    Fingers f;
    f.Down(1, 100);
    f.Move(1, 120);
    f.Up(1, 120);
    EXPECT_EQ(f.out, (std::vector<std::string>{"press", "move", "release"}));
    EXPECT_FALSE(f.fingers.AnyDown());
}

TEST(TouchFingersTest, ASecondFingerCallsThePressOffAndPinches)
{
    Fingers f;
    f.Down(1, 100);
    f.Down(2, 300);  // 200 apart: the pull in progress is called off
    f.Move(2, 500);  // 400 apart: twice as big
    f.Move(1, 300);  // 200 apart: half
    f.Down(3, 900);  // a third finger is only counted
    f.Move(3, 950);
    f.Up(2, 300);    // the pinch ends; the finger left is nobody's pointer
    f.Move(1, 350);
    f.Up(1, 350);
    f.Up(3, 950);
    EXPECT_EQ(f.out, (std::vector<std::string>{"press", "cancel", "zoom 2.00", "zoom 0.50"}));
    // All up: the next touch is the pointer again.
    f.out.clear();
    f.Down(4, 10);
    EXPECT_EQ(f.out, (std::vector<std::string>{"press"}));
}

TEST(TouchFingersTest, FingersOnOnePointGiveNoZoomAndForgetStartsAfresh)
{
    Fingers f;
    f.Down(1, 100);
    f.Down(2, 102); // too close for a ratio
    f.Move(2, 300);
    f.Move(2, 600); // 500 over 200
    EXPECT_EQ(f.out, (std::vector<std::string>{"press", "cancel", "zoom 2.50"}));
    f.fingers.Forget(); // the app left the screen: no lift will come
    EXPECT_FALSE(f.fingers.AnyDown());
    f.out.clear();
    f.Down(2, 50);
    EXPECT_EQ(f.out, (std::vector<std::string>{"press"}));
}
