/*
 * Gathers a scene's draw items into one sorted list per frame and passes it to Present, which a
 * backend overrides. CollectFrame does the gathering for both kinds of system and fills the
 * mutable frame, view and clear colour. A headless Render only notes the scene, the portrait flag
 * and the overlay; LastFrame and LastView then trigger the gathering, which is why they can be
 * const. The noted scene is a plain pointer, so BeforeUnload has to run while that scene still
 * exists.
 */
#include "engine/render/RenderSystem.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenOverlay.h"
#include <algorithm>
#include <filesystem>
#include <tuple>

namespace engine
{

std::unique_ptr<RenderSystem> RenderSystem::CreateHeadless()
{
    auto render = std::make_unique<RenderSystem>();
    render->m_headless = true;
    return render;
}

void RenderSystem::Render(Scene& scene)
{
    // A portrait screen with a hint text hides the overlay as well as the scene.
    bool portrait = Screen::IsPortrait() && !m_portraitHint.text.empty();
    IScreenOverlay* overlay = !portrait && m_overlay && m_overlay->IsShown() ? m_overlay : nullptr;
    if (m_headless)
    {
        // Nothing presents a headless frame: its items are collected only if someone asks.
        m_pendingScene = &scene;
        // The flag and the overlay are kept as they are now, since the screen or the overlay may
        // change before someone asks; the scene's content is not copied.
        m_pendingPortrait = portrait;
        m_pendingOverlay = overlay;
    }
    else
    {
        CollectFrame(scene, portrait, overlay);
        Present(m_frame, m_clear);
    }
    // Headless frames count too, even those whose items are never collected.
    ++m_framesRendered;
}

void RenderSystem::CollectFrame(Scene& scene, bool portrait, IScreenOverlay* overlay) const
{
    Camera* camera = scene.FindObjectOfType<Camera>();
    m_view = camera ? camera->GetDrawView() : View{};
    m_clear = camera ? camera->backgroundColor : Camera::kDefaultBackground;
    m_frame.Clear();
    if (portrait)
        m_portraitHint.Draw(m_frame, Screen::Size());
    else
    {
        Collect(scene, m_view, m_frame);
        if (overlay)
            overlay->DrawOverlay(m_frame);
    }
    // Sorting comes after the overlay has added its items, so their layer decides where they are
    // drawn, not the order of these calls.
    SortForDrawing(m_frame, m_order);
}

void RenderSystem::CollectPending() const
{
    if (!m_pendingScene)
        return;
    Scene* scene = m_pendingScene;
    // Cleared before collecting, so that a drawable that asks for LastFrame from its Draw does not
    // start the collection again.
    m_pendingScene = nullptr;
    CollectFrame(*scene, m_pendingPortrait, m_pendingOverlay);
}

const DrawList& RenderSystem::LastFrame() const
{
    CollectPending();
    return m_frame;
}

const View& RenderSystem::LastView() const
{
    CollectPending();
    return m_view;
}

void RenderSystem::BeforeUnload(const Scene& scene)
{
    if (m_pendingScene == &scene)
        CollectPending();
}

void RenderSystem::Prepare(Scene&, const std::function<void()>& meanwhile)
{
    if (meanwhile)
        meanwhile();
}

View RenderSystem::MainView(Scene& scene)
{
    Camera* camera = scene.FindObjectOfType<Camera>();
    return camera ? camera->GetDrawView() : View{};
}

bool RenderSystem::SaveScreenshot(const std::string&)
{
    return false;
}

void RenderSystem::Present(const DrawList&, Color) {}

void RenderSystem::SetSpriteDirectory(std::string directory)
{
    if (directory == m_spriteDirectory)
        return;
    // Stored before the hook runs, so an override that looks sprites up already searches the new
    // folder.
    m_spriteDirectory = std::move(directory);
    OnSpriteDirectoryChanged();
}

void RenderSystem::SetFontFile(std::string file)
{
    if (file == m_fontFile)
        return;
    m_fontFile = std::move(file);
    OnFontFileChanged();
}

std::string RenderSystem::FindSpriteFile(const std::string& name) const
{
    std::string why;
    // The log line below depends on how the reason in `why` begins: anything not starting with "no
    // file" is reported as a refusal.
    std::string file = ResolveAssetFile(m_spriteDirectory, name, {".svg", ".png"}, why);
    // A name or link that leads out of the folder is refused, whatever the content check said.
    if (file.empty())
        Log::Line(why.find("no file") == 0 ? "sprite '" + name + "' not found"
                                           : "sprite '" + name + "' refused: " + why);
    return file;
}

void RenderSystem::Collect(Scene& scene, const View& view, DrawList& out)
{
    // The live components are the enabled ones of active objects, in scene order.
    scene.Live().ForEach([&](Component* component) {
        if (!component->GetSceneObject()->IsDestroyPending())
            if (auto* drawable = dynamic_cast<IDrawable*>(component))
                drawable->Draw(out, view);
    });
}

void RenderSystem::SortForDrawing(DrawList& list, std::vector<uint32_t>& scratch)
{
    auto& items = list.items;
    auto key = [&](uint32_t i) { return std::tuple(items[i].layer, items[i].order, i); };
    scratch.resize(items.size());
    for (uint32_t i = 0; i < scratch.size(); ++i)
        scratch[i] = i;
    // Sorting indices with the insertion index as the last key keeps equal keys in insertion
    // order without the buffer a stable sort of the items would allocate.
    std::sort(scratch.begin(), scratch.end(), [&](uint32_t a, uint32_t b) { return key(a) < key(b); });
    // Apply the permutation in place, cycle by cycle: items move (no copies, no allocation).
    for (uint32_t start = 0; start < scratch.size(); ++start)
    {
        // scratch[k] is the index of the item that belongs at place k. With items A, B, C and
        // scratch {2, 0, 1}, A is held, C moves to 0, B to 2, and A lands at 1: C, A, B.
        if (scratch[start] == start)
            continue;
        uint32_t at = start;
        DrawItem held = std::move(items[start]);
        while (scratch[at] != start)
        {
            uint32_t from = scratch[at];
            items[at] = std::move(items[from]);
            // Marks the place as settled, so the outer loop skips it when it gets there.
            scratch[at] = at;
            at = from;
        }
        items[at] = std::move(held);
        scratch[at] = at;
    }
}

} // namespace engine
