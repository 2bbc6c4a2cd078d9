// The app's life on a phone or a desktop: leaving the screen and coming back, memory running short,
// and the app asking to end. The platform loop calls these between frames.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Trace.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"

namespace engine
{

void Engine::EnterBackground()
{
    if (m_background)
        return;
    m_background = true;
    m_backgroundFramePending = true;
    Trace::Get().Event("app", {{"event", "background"}});
    m_services.audio->SetPaused(true);
    // A phone may end an app in the background without a word: everything written must be in the file.
    m_services.prefs->Checkpoint();
    // No release will come for a finger that was down: the press ends in the background frame.
    m_input->Queue({InputSystem::Kind::Cancel, m_input->GetPosition()});
}

void Engine::Interrupt()
{
    if (m_background)
        return;
    m_backgroundFramePending = true;
    Trace::Get().Event("app", {{"event", "interrupt"}});
    m_input->Queue({InputSystem::Kind::Cancel, m_input->GetPosition()});
}

void Engine::EnterForeground()
{
    if (!m_background)
        return;
    m_background = false;
    Trace::Get().Event("app", {{"event", "foreground"}});
    m_services.audio->SetPaused(false);
}

void Engine::OnLowMemory()
{
    Trace::Get().Event("app", {{"event", "lowMemory"}});
    m_services.prefs->Checkpoint();
}

void Engine::RequestQuit()
{
    if (m_quitRequested)
        return;
    m_quitRequested = true;
    Trace::Get().Event("app", {{"event", "quit"}});
}

} // namespace engine
