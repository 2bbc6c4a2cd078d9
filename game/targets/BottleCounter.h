#pragma once
#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Routine.h"
#include <cstddef>
#include <vector>

namespace engine
{
class Text;
} // namespace engine

namespace game
{

/// The catching body of a main-chapter level: a bottle that lands on it is down. The bottle is
/// swapped at once for a shattered copy that flies on as the bottle did, and counted; when the
/// count reaches exactly 0 the level is won and the cleared-level counter may rise.
class BottleCounter : public engine::Behaviour
{
public:
    engine::Ref<engine::Text> bottlesLeft;   ///< shows countBottles
    int countBottles = 0;                    ///< bottles still standing
    std::vector<engine::TemplateRef> shards; ///< shattered bottles, picked by the bottle's mass
    int chapteractive = 0;

    /// Counts the active bottles and shows the count.
    void OnStart() override;
    /// A bottle is counted and shattered; an enemy bottle or a chain link just vanishes 2 s later.
    void OnContactBegin(const engine::Collision2D& collision) override;

    /// Deactivates `target` after 2 s of game time.
    engine::Routine DestroyBottle(engine::Ref<engine::SceneObject> target);

    /// Entry of `shards` for a bottle of `mass`, compared exactly as 32-bit floats: 1.0 gives 0,
    /// 1.01 or 2.0 give 1, any other mass 2.
    static size_t ShardIndexForMass(float mass);

private:
    void TakeBottle(engine::SceneObject& bottle);
    void ShowCount();
};

} // namespace game
