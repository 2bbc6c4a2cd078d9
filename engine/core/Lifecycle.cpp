/*
 * Delivers a component's life callbacks, with three flags in its m_life that turn a repeated call
 * into a no-op. Create and Destroy share the created flag, and Enable and Disable share
 * enableDelivered, so the second of each pair acts only after the first.
 */
#include "engine/core/Lifecycle.h"
#include "engine/core/Component.h"

namespace engine
{

void Lifecycle::Create(Component& c)
{
    if (c.m_life.created)
        return;
    // Set before the callback, so a nested Create from inside OnCreate returns at once.
    c.m_life.created = true;
    c.OnCreate();
}

void Lifecycle::Enable(Component& c)
{
    if (c.m_life.enableDelivered)
        return;
    c.m_life.enableDelivered = true;
    c.OnEnable();
}

void Lifecycle::Disable(Component& c)
{
    if (!c.m_life.enableDelivered)
        return;
    c.m_life.enableDelivered = false;
    c.OnDisable();
}

void Lifecycle::Start(Component& c)
{
    if (c.m_life.started)
        return;
    c.m_life.started = true;
    c.OnStart();
}

void Lifecycle::Destroy(Component& c)
{
    if (!c.m_life.created)
        return;
    c.m_life.created = false;
    c.OnDestroy();
}

bool Lifecycle::IsCreated(const Component& c) { return c.m_life.created; }
bool Lifecycle::IsStarted(const Component& c) { return c.m_life.started; }
bool Lifecycle::IsEnableDelivered(const Component& c) { return c.m_life.enableDelivered; }

} // namespace engine
