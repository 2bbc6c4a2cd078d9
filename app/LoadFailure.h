#pragma once
#include "engine/content/ContentLoader.h"
#include "engine/runtime/Engine.h"

namespace app
{

/// Makes `content` the engine's scene builder, as ContentLibrary::Install does, except that a scene
/// that cannot be built (missing, unreadable, malformed, past a limit) is replaced by a short
/// message on screen instead of an empty scene, and `failed` is set, so the run can end non-zero.
void InstallContent(engine::ContentLibrary& content, engine::Engine& engine, bool& failed);

} // namespace app
