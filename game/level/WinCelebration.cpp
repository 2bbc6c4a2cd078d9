/*
 * Throws a burst of UI images from the screen's sides towards a common aim point. The first
 * OnEnable builds the pieces, and each OnEnable launches them all; OnUpdate then ages and moves
 * every piece and passes it to Show, which writes position, turn, scale and alpha to its object.
 * With `loop` set, a piece that has outlived its life is launched again.
 */
#include "game/level/WinCelebration.h"
#include "engine/render/Screen.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include <algorithm>
#include <cmath>

namespace game
{

namespace
{
constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr float kPopIn = 0.15f; ///< seconds a piece takes to grow to full size
} // namespace

void WinCelebration::OnEnable()
{
    // Pieces are built once and reused, so showing the effect again adds no objects.
    if (m_pieces.empty())
        MakePieces();
    for (size_t i = 0; i < m_pieces.size(); ++i)
        Launch(m_pieces[i], i);
}

void WinCelebration::MakePieces()
{
    engine::Scene& scene = GetScene();
    std::vector<engine::SceneObject*> made;
    for (int i = 0; i < count; ++i)
    {
        engine::SceneObject* o = scene.CreateObject("Piece" + std::to_string(i), GetSceneObject());
        auto* image = o->AddComponent<engine::Image>("Image");
        image->size = size;
        // Keeps the flying pieces from taking presses meant for the controls they pass over.
        image->raycastTarget = false;
        if (!sprites.empty())
            image->SetSprite(sprites[static_cast<size_t>(i) % sprites.size()]);
        made.push_back(o);
        m_pieces.push_back({o, {}, {}});
    }
    // Activation waits until every piece has its image, size and sprite.
    engine::Scene::Activate(made);
}

engine::Vec2 WinCelebration::OnScreen(engine::Vec2 origin)
{
    // An origin off the centre belongs to that side of the screen, however wide or tall it is.
    engine::Vec2 margin = engine::Screen::Margin();
    // With a margin of (50, 20), an origin of (-300, 0) moves to (-350, 0): a zero coordinate
    // stays centred.
    auto side = [](float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; };
    return {origin.x + side(origin.x) * margin.x, origin.y + side(origin.y) * margin.y};
}

void WinCelebration::Launch(Piece& piece, size_t index)
{
    engine::Vec2 from = origins.empty() ? engine::Vec2{} : OnScreen(origins[index % origins.size()]);
    engine::Vec2 to = aim - from;
    // `spread` is in degrees to either side, so 20 gives a fan 40 degrees wide.
    float heading = std::atan2(to.y, to.x) + m_random.Range(-spread, spread) * kDegrees;
    float launch = speed * m_random.Range(0.7f, 1.1f);
    piece.at = from;
    piece.velocity = {std::cos(heading) * launch, std::sin(heading) * launch};
    piece.spin = m_random.Range(-360.0f, 360.0f);
    piece.age = 0.0f;
    // A lifetime of 2 gives lives from 1.5 to 2.5 s, so looping pieces drift out of step instead
    // of restarting together.
    piece.life = lifetime * m_random.Range(0.75f, 1.25f);
    Show(piece);
}

void WinCelebration::OnUpdate()
{
    float dt = GetScene().GetClock().DeltaTime();
    for (size_t i = 0; i < m_pieces.size(); ++i)
    {
        Piece& p = m_pieces[i];
        p.age += dt;
        // Without `loop`, a finished piece goes on moving, but Show keeps its alpha at 0.
        if (p.age >= p.life && loop)
            Launch(p, i);
        p.velocity.y -= gravity * dt;
        p.at = p.at + p.velocity * dt;
        Show(p);
    }
}

void WinCelebration::Show(Piece& piece) const
{
    engine::SceneObject* o = piece.object.Get();
    if (!o)
        return;
    o->transform.localPosition = {piece.at.x, piece.at.y, 0.0f};
    // Computed from the age rather than added up, so a relaunched piece starts unturned.
    o->transform.localRotation = piece.spin * piece.age;
    // Grows from 0.4 at launch through 0.7 at 0.075 s to full size at 0.15 s.
    float grow = std::min(1.0f, 0.4f + 0.6f * piece.age / kPopIn);
    o->transform.localScale = {grow, grow, 1.0f};
    // Fades over the last third of its flight; gone once its life is over.
    float left = (piece.life - piece.age) / (piece.life / 3.0f);
    // `left` is above 1 until the last third, and the clamp holds it at opaque. For a life of 3 s,
    // age 2.5 gives 0.5 / 1 = 0.5.
    if (auto* image = o->GetComponent<engine::Image>())
        image->color.a = std::clamp(left, 0.0f, 1.0f);
}

} // namespace game
