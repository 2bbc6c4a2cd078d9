#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/SceneHost.h"
#include "game/level/GameManager.h"
#include "game/targets/BrokenForm.h"
#include "game/targets/PlayerManager.h"
#include <algorithm>

namespace game
{

namespace
{
/// Coins already picked up. A coin keeps its trigger for the second it takes to vanish; without
/// this list a second entry (the same ball or another) would count it again.
std::vector<engine::Ref<engine::SceneObject>>& CollectedCoins()
{
    static std::vector<engine::Ref<engine::SceneObject>> coins;
    return coins;
}

bool TakeCoinOnce(engine::SceneObject& coin)
{
    auto& coins = CollectedCoins();
    // References to destroyed coins (an unloaded scene) count as none: drop them as we go.
    std::erase_if(coins, [](const engine::Ref<engine::SceneObject>& r) { return !r; });
    engine::Ref<engine::SceneObject> ref(&coin);
    if (std::find(coins.begin(), coins.end(), ref) != coins.end())
        return false;
    coins.push_back(ref);
    return true;
}
} // namespace

void PlayerManager::OnTriggerEnter(engine::Collider2D& other)
{
    engine::SceneObject* coin = other.GetSceneObject();
    if (coin && coin->tag == "Coin" && TakeCoinOnce(*coin))
        CollectCoin(*coin);
}

void PlayerManager::CollectCoin(engine::SceneObject& coin)
{
    PlayOnce(coinHitSound);
    GameManager::coinCounter += 1;
    engine::Trace::Get().Event("coin", {{"path", coin.GetPath()}, {"coins", GameManager::coinCounter}});
    if (engine::SceneObject* effect = BrokenFormOf(coin, "PlayerManager"))
        effect->SetActive(true);
    if (auto* sprite = coin.GetComponent<engine::SpriteRenderer>())
        sprite->SetEnabled(false);
    else
        engine::Log::Line("PlayerManager: coin '" + coin.GetPath() + "' has no sprite renderer to hide");
    DeActivateCoin(coin);
}

void PlayerManager::DeActivateCoin(engine::SceneObject& coin)
{
    if (engine::Scene* scene = coin.GetScene())
        scene->DeactivateAfter(&coin, 1.0f);
}

void PlayerManager::ExplosionEffect()
{
    PlayOnce(ExplosionSound);
    engine::Vec3 at = GetTransform().GetPosition();
    for (const engine::TemplateRef* t : {&Explosion, &Explode})
        if (t->IsSet())
            if (engine::SceneObject* clone = GetScene().GetHost().Instantiate(t->name, at, 0.0f))
                clone->SetActive(true);
}

void PlayerManager::DeactivateBall()
{
    if (auto* circle = GetSceneObject()->GetComponent<engine::CircleCollider2D>())
        circle->SetEnabled(false);
    GetSceneObject()->SetActive(false);
}

} // namespace game
