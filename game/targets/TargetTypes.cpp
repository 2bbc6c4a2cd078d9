/*
 * Tells the type registry which target behaviours exist and which of their members can be reached
 * by name. RegisterTargetTypes builds one chain per class: Register opens the entry, Field and
 * Asset tie a name to a data member, and Op ties a name to a method. The strings are separate from
 * the C++ names, so renaming a member does not change the registered name unless its string is
 * edited too.
 */
#include "game/targets/TargetTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/slingshot/ProjectileController.h"
#include "game/targets/BottleBreakingSound.h"
#include "game/targets/BottleController.h"
#include "game/targets/BottleCounter.h"
#include "game/targets/BreakableBottleActive.h"
#include "game/targets/ChapterBottleCounters.h"
#include "game/targets/ImpactForce.h"
#include "game/targets/PlayerManager.h"

namespace game
{

namespace
{
// The word `template` after each dot is required because the type returned by Register<T> depends
// on T; without it the compiler would read the `<` as less-than.
template <class T> void RegisterChapterCounter(const std::string& name)
{
    // The fields live in the shared base, so their member type is spelled out.
    engine::TypeRegistry::Get()
        .Register<T>(name)
        .template Field<engine::Ref<engine::Text>>("bottlesLeft", &T::bottlesLeft)
        .template Field<bool>("clap", &T::clap)
        .template Field<int>("chapteractive", &T::chapteractive);
}
} // namespace

void RegisterTargetTypes()
{
    engine::TypeRegistry& r = engine::TypeRegistry::Get();
    // OnStart overwrites counter, secondCounter, crateCounter, tap, s and HittedWood, so a value
    // given to one of these fields lasts only until that call.
    r.Register<PlayerManager>("PlayerManager")
        .Field("counter", &PlayerManager::counter)
        .Field("ExplosionSound", &PlayerManager::ExplosionSound)
        .Field("Explode", &PlayerManager::Explode)
        .Field("GlassPieces", &PlayerManager::GlassPieces)
        .Field("secondCounter", &PlayerManager::secondCounter)
        .Field("a", &PlayerManager::a)
        .Field("coinHitSound", &PlayerManager::coinHitSound)
        .Field("tap", &PlayerManager::tap)
        .Field("crateObstacleHitSound", &PlayerManager::crateObstacleHitSound)
        .Field("glassObstacleHitSound", &PlayerManager::glassObstacleHitSound)
        .Field("buttonHitSound", &PlayerManager::buttonHitSound)
        .Field("chainHitSound", &PlayerManager::chainHitSound)
        .Field("woodHitSound", &PlayerManager::woodHitSound)
        .Field("enemyHitSound", &PlayerManager::enemyHitSound)
        .Field("crateCounter", &PlayerManager::crateCounter)
        .Field("s", &PlayerManager::s)
        .Field("HittedWood", &PlayerManager::HittedWood)
        .Field("GlassCounter", &PlayerManager::GlassCounter)
        .Field("Explosion", &PlayerManager::Explosion)
        .Op("ExplosionEffect", &PlayerManager::ExplosionEffect)
        .Op("DeactivateBall", &PlayerManager::DeactivateBall);
    r.Register<BottleCounter>("BottleCounter")
        .Field("bottlesLeft", &BottleCounter::bottlesLeft)
        .Field("countBottles", &BottleCounter::countBottles)
        .Field("shards", &BottleCounter::shards)
        .Field("chapteractive", &BottleCounter::chapteractive);
    // The helper takes no registry argument: it fetches the same instance through Get(), so these
    // entries land beside the others.
    RegisterChapterCounter<BreakableBottleCounter>("BreakableBottleCounter");
    RegisterChapterCounter<ChrismasBottleCounter>("ChrismasBottleCounter");
    // Registered by name alone, with no fields or operations.
    r.Register<BottleController>("BottleController");
    // `broken` goes in through Asset with the kind "sprite", unlike the plain fields around it.
    // CheckBreakable requires it to be filled for obstacles with a breakforce above 0.
    r.Register<ImpactForce>("ImpactForce")
        .Field("breakforce", &ImpactForce::breakforce)
        .Field("magnitude", &ImpactForce::magnitude)
        .Asset("broken", &ImpactForce::broken, "sprite")
        .Field("impactVelocity", &ImpactForce::impactVelocity)
        .Field("a", &ImpactForce::a)
        .Op("DestroyBreakable", &ImpactForce::DestroyBreakable)
        .Op("DestroyBreakableBottle", &ImpactForce::DestroyBreakableBottle);
    r.Register<BottleBreakingSound>("BottleBreakingSound")
        .Field("a", &BottleBreakingSound::a)
        .Field("s", &BottleBreakingSound::s);
    // This type needs a BottleController on the same object. Registration does not tie the two
    // together; CheckTargets reports the missing one.
    r.Register<BreakableBottleActive>("BreakableBottleActive")
        .Field("chapteractive", &BreakableBottleActive::chapteractive);
}

} // namespace game
