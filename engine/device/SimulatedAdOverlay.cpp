// The simulated network's full-screen ad: its picture, the countdown and the close control.
#include "engine/device/SimulatedAdCore.h"
#include "engine/render/Screen.h"
#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
/// The close control stands this far from the screen's top right corner.
constexpr Vec2 kCloseFromTopRight{58.0f, 50.0f};
constexpr float kCloseSize = 60.0f;
// At 44 the press area reaches 14 pixels past each edge of the 60-pixel control.
constexpr float kCloseReach = 44.0f; ///< half the side of the square that takes the press

DrawItem Item(DrawItem::Kind kind, Vec2 center, Vec2 size, Color color)
{
    DrawItem item;
    item.kind = kind;
    item.layer = IScreenOverlay::kOverlayLayer;
    item.center = center;
    item.size = size;
    item.color = color;
    return item;
}

DrawItem Label(const std::string& text, Vec2 center, Vec2 box, float fontSize, int align, Color color)
{
    DrawItem item = Item(DrawItem::Kind::Text, center, box, color);
    item.text = text;
    item.fontSize = fontSize;
    item.align = align;
    return item;
}

// The edges count as hits. On a screen 1280 wide the centre is (1222, 50), so x from 1178 to 1266
// and y from 6 to 94 are on the control.
bool OnCloseControl(Vec2 p)
{
    Vec2 close = SimulatedAdNetwork::CloseControlCenter();
    return std::fabs(p.x - close.x) <= kCloseReach && std::fabs(p.y - close.y) <= kCloseReach;
}
} // namespace

Vec2 SimulatedAdNetwork::CloseControlCenter()
{
    return {Screen::Size().x - kCloseFromTopRight.x, kCloseFromTopRight.y};
}

bool SimulatedAdNetwork::IsShown()
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_core->showing != nullptr;
}

void SimulatedAdNetwork::DrawOverlay(DrawList& list)
{
    // Held for the whole drawing, since the network's thread may set `earned` meanwhile and all
    // items must show the same moment.
    std::lock_guard<std::mutex> lock(m_core->mutex);
    const Core& c = *m_core;
    if (!c.showing)
        return;
    const SimulatedAdSettings& s = c.settings;
    float length = std::max(s.adSeconds, 0.001f);
    // Clamped to the ad's length, because the ad stays on screen after the countdown until it is
    // closed.
    float elapsed = static_cast<float>(std::clamp(c.Now() - c.shownAt, 0.0, static_cast<double>(length)));
    bool earned = c.earned;
    const Color white{1.0f, 1.0f, 1.0f, 1.0f}, shade{0.02f, 0.03f, 0.08f, 0.62f};
    const Color gold{1.0f, 0.77f, 0.19f, 1.0f}, ink{0.10f, 0.07f, 0.05f, 1.0f};
    const Vec2 screen = Screen::Size(), middle = screen * 0.5f, close = CloseControlCenter();

    list.Add(Item(DrawItem::Kind::Rect, middle, screen, {0.0f, 0.0f, 0.0f, 1.0f}));
    DrawItem picture = Item(DrawItem::Kind::Sprite, middle, screen, white);
    picture.sprite = s.creativeSprite;
    list.Add(picture);
    list.Add(Label(s.headline, {330.0f, 300.0f}, {560.0f, 90.0f}, 64.0f, 0, white));
    list.Add(Label(s.tagline, {330.0f, 378.0f}, {560.0f, 50.0f}, 30.0f, 0, white));

    // The top bar: the ad badge, what the countdown is for, and the close control.
    list.Add(Item(DrawItem::Kind::Rect, {middle.x, 50.0f}, {screen.x, 100.0f}, shade));
    list.Add(Item(DrawItem::Kind::Rect, {66.0f, 50.0f}, {76.0f, 40.0f}, gold));
    list.Add(Label("Ad", {66.0f, 50.0f}, {76.0f, 40.0f}, 26.0f, 0, ink));
    // Rounded up, so a 5 s ad starts at 5 and shows 1 during its last second. The 0.0001 absorbs
    // rounding: at 3.99999 s about 1.00001 is left, which shows 1 and not 2.
    int left = static_cast<int>(std::ceil(length - elapsed - 1e-4f));
    // `earned` is set by the reward step and not by this clock, so the text can read 0 s until
    // that step has run.
    std::string status = earned ? "Reward earned - close the ad to go back"
                                : "Reward in " + std::to_string(std::max(left, 0)) + " s";
    list.Add(Label(status, {430.0f, 50.0f}, {640.0f, 44.0f}, 28.0f, -1, white));
    list.Add(Item(DrawItem::Kind::Rect, close, {kCloseSize, kCloseSize},
                  c.closeHeld ? Color{0.35f, 0.35f, 0.4f, 0.95f} : Color{0.0f, 0.0f, 0.0f, 0.7f}));
    for (float turn : {45.0f, -45.0f})
    {
        DrawItem bar = Item(DrawItem::Kind::Rect, close, {38.0f, 6.0f}, white);
        bar.rotation = turn;
        list.Add(bar);
    }

    // The countdown as a bar along the bottom, and the honest small print.
    list.Add(Item(DrawItem::Kind::Rect, {middle.x, screen.y - 7.0f}, {screen.x, 14.0f}, shade));
    DrawItem progress =
        Item(DrawItem::Kind::Rect, {middle.x, screen.y - 7.0f}, {screen.x, 14.0f}, gold);
    // 2 s into a 5 s ad gives 0.4. The lower bound on `length` keeps this from dividing by zero.
    progress.fill = elapsed / length;
    list.Add(progress);
    list.Add(Label("Test ad - simulated network, nothing was downloaded", {24.0f, screen.y - 34.0f},
                   {0.0f, 30.0f}, 18.0f, -1, {1.0f, 1.0f, 1.0f, 0.75f}));
}

void SimulatedAdNetwork::OnOverlayPointer(bool down, Vec2 screen)
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    Core& c = *m_core;
    if (down)
    {
        // With no ad on screen nothing is held, so releasing a press that began before the ad
        // appeared does not close it.
        c.closeHeld = c.showing && OnCloseControl(screen);
        return;
    }
    // The press and the release must both hit the control; sliding off it before letting go keeps
    // the ad open.
    bool close = c.closeHeld && OnCloseControl(screen);
    c.closeHeld = false;
    // Close relies on the lock taken above; CloseAd would lock the same mutex a second time.
    if (close)
        c.Close();
}

} // namespace engine
