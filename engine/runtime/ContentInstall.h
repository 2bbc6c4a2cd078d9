#pragma once

namespace engine
{

class ContentLibrary;
class Engine;

/// Makes the library the engine's scene builder, scene probe and template builder; the library
/// must outlive the engine.
void InstallContent(ContentLibrary& content, Engine& engine);

} // namespace engine
