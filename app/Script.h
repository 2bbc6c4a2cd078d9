#pragma once
#include "engine/core/TypeRegistry.h"
#include "engine/core/Math.h"
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Engine;
}

namespace app
{

/// One timed line of a headless script (docs/script-and-trace.md).
struct ScriptStep
{
    enum class Kind
    {
        Press,
        Move,
        Release,
        Click,
        Call,
        Screenshot,
        Back,       ///< key back (or escape)
        Background, ///< the app leaves the screen
        Foreground, ///< the app is on the screen again
        Zoom        ///< a pinch or the mouse wheel: `zoom` is the factor
    };
    long frame = 0; ///< applied just before this frame runs (frames count from 1)
    Kind kind = Kind::Press;
    engine::Vec2 point;       ///< press/move/release, logical screen px
    bool hasPoint = false;
    float zoom = 1.0f;        ///< zoom: above 1 in, below 1 out
    std::string path;         ///< click/call: object path; screenshot: file
    std::string component;    ///< call: behaviour type
    std::string op;           ///< call: operation
    engine::OpArg arg;        ///< call: argument
    int line = 0;
};

/// Parses a script; on an error returns nothing and fills `error` with "FILE:LINE: what".
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, const std::string& fileName,
                                                   std::string& error);

/// Applies one step to the running engine; false (with a log line) when its target is missing.
bool ApplyStep(const ScriptStep& step, engine::Engine& engine);

} // namespace app
