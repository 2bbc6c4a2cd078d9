#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Device.h"
#include <string>
#include <vector>

namespace game
{

/// The win effect: on a canvas, bursts of sprites (stars, sparkles, coins) shoot from the
/// `origins` towards `aim`, spin, fall back under gravity and fade; with `loop` each piece
/// flies again once it has faded, so the celebration lasts as long as the effect is shown.
/// The pieces are images made as children of the effect's object the first time it is shown.
class WinCelebration : public engine::Behaviour
{
public:
    std::vector<std::string> sprites; ///< one picked per piece, in turn
    /// Canvas px of the design area; on a wider or taller screen each moves out with its side.
    std::vector<engine::Vec2> origins{{-560.0f, -330.0f}, {560.0f, -330.0f}};
    engine::Vec2 aim{0.0f, 180.0f};  ///< canvas px the bursts head for
    int count = 36;                  ///< pieces in flight at once
    float speed = 1500.0f;           ///< launch speed, px per second
    float spread = 24.0f;            ///< degrees either side of the line to `aim`
    float gravity = 900.0f;          ///< px per second squared
    float lifetime = 1.8f;           ///< seconds a piece flies (give or take a quarter)
    engine::Vec2 size{56.0f, 56.0f}; ///< px, at full scale
    bool loop = true;

    /// Makes the pieces the first time; every enable launches them all at once.
    void OnEnable() override;
    /// Moves, spins, pops in and fades every piece by the frame's scaled time.
    void OnUpdate() override;

private:
    struct Piece
    {
        engine::Ref<engine::SceneObject> object;
        engine::Vec2 at, velocity;
        float spin = 0.0f, age = 0.0f, life = 1.0f;
    };
    void MakePieces();
    void Launch(Piece& piece, size_t index);
    /// Where an origin of the design area stands on the screen as it is.
    static engine::Vec2 OnScreen(engine::Vec2 origin);
    void Show(Piece& piece) const;
    std::vector<Piece> m_pieces;
    engine::Random m_random{0x57a25}; ///< its own numbers: the effect never shifts the game's draws
};

} // namespace game
