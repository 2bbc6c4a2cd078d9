/*
 * Reads a timed input script into steps and carries out single steps on a running engine.
 * ParseScript checks the whole text first and stops at the first bad line with the file name and
 * line number, so a script with a syntax error yields no steps. ApplyStep then performs one step:
 * pointer, back and zoom steps are queued on the input system, while clicks, calls, screenshots
 * and background changes act at once. It does not look at the step's frame, so its caller must do
 * the timing. A false result means the step could not be done.
 */
#include "app/Script.h"
#include "engine/core/Decimal.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include <charconv>
#include <sstream>

namespace app
{

namespace
{
// Splits on any run of spaces or tabs, so the original spacing is lost, inside quotes too.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

bool ToFloat(const std::string& s, float& out)
{
    return engine::ParseDecimal(s, out);
}

bool ToLong(const std::string& s, long& out)
{
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

engine::OpArg ParseArg(const std::string& rest)
{
    // Tries the narrowest reading first: 5 becomes an Int, 2.5 a Float, true a Bool and anything
    // else a String. The order matters, because a whole number tried as a decimal first would
    // arrive as a Float. Empty text leaves the argument as it was constructed.
    engine::OpArg a;
    if (rest.empty())
        return a;
    long i = 0;
    float f = 0;
    if (ToLong(rest, i))
        a.kind = engine::OpArg::Kind::Int, a.i = static_cast<int>(i);
    else if (ToFloat(rest, f))
        a.kind = engine::OpArg::Kind::Float, a.f = f;
    else if (rest == "true" || rest == "false")
        a.kind = engine::OpArg::Kind::Bool, a.b = rest == "true";
    else
    {
        a.kind = engine::OpArg::Kind::String;
        // Quotes force a String, so "5" in quotes arrives as the text 5 and not as a number. The
        // length test keeps a lone quote mark, which is both first and last character, as it is.
        a.s = rest.size() >= 2 && rest.front() == '"' && rest.back() == '"' ? rest.substr(1, rest.size() - 2) : rest;
    }
    return a;
}
} // namespace

std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, const std::string& fileName,
                                                   std::string& error)
{
    std::vector<ScriptStep> steps;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    long lastFrame = 0;
    while (std::getline(in, line))
    {
        // Counted before blank and comment lines are skipped, so the number matches the line in an
        // editor.
        ++number;
        // Returns nullopt so that a caller can report and leave in one statement.
        auto fail = [&](const std::string& what) {
            error = fileName + ":" + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        // A # starts a comment only on a line without a double quote, because the # may be part of
        // a quoted argument. A line with quotes therefore cannot carry a comment.
        if (auto hash = line.find('#'); hash != std::string::npos && line.find('"') == std::string::npos)
            line = line.substr(0, hash);
        std::vector<std::string> w = Words(line);
        if (w.empty())
            continue;
        ScriptStep s;
        s.line = number;
        if (!ToLong(w[0], s.frame) || s.frame < 1)
            return fail("a line starts with the frame number (1 or more), not '" + w[0] + "'");
        // Equal frames are allowed, so several steps can share a frame and stay in file order.
        // Since the list ends up sorted by frame, it can be played from front to back.
        if (s.frame < lastFrame)
            return fail("frames must not go backwards (" + std::to_string(s.frame) + " after " +
                        std::to_string(lastFrame) + ")");
        lastFrame = s.frame;
        if (w.size() < 2)
            return fail("a command follows the frame number");
        const std::string& cmd = w[1];
        if (cmd == "press" || cmd == "move" || cmd == "release")
        {
            s.kind = cmd == "press" ? ScriptStep::Kind::Press
                     : cmd == "move" ? ScriptStep::Kind::Move
                                     : ScriptStep::Kind::Release;
            if (w.size() == 4)
            {
                if (!ToFloat(w[2], s.point.x) || !ToFloat(w[3], s.point.y))
                    return fail(cmd + " takes two numbers: X Y in screen pixels");
                s.hasPoint = true;
            }
            else if (!(w.size() == 2 && cmd == "release"))
                return fail(cmd + " takes X Y in screen pixels");
        }
        else if (cmd == "click")
        {
            if (w.size() != 3)
                return fail("click takes one object path (no spaces)");
            s.kind = ScriptStep::Kind::Click;
            s.path = w[2];
        }
        else if (cmd == "call")
        {
            if (w.size() < 4)
                return fail("call takes PATH Component.Operation [ARG]");
            s.kind = ScriptStep::Kind::Call;
            s.path = w[2];
            size_t dot = w[3].find('.');
            // Both sides of the first dot must have text. Score.Add has its dot at 5 and splits
            // into Score and Add; .Add and Score. are refused.
            if (dot == std::string::npos || dot == 0 || dot + 1 == w[3].size())
                return fail("call names the operation as Component.Operation, not '" + w[3] + "'");
            s.component = w[3].substr(0, dot);
            s.op = w[3].substr(dot + 1);
            std::string rest;
            // Joins the remaining words with single spaces, so a text argument may hold several
            // words, but a wider gap shrinks to one space.
            for (size_t i = 4; i < w.size(); ++i)
                rest += (i > 4 ? " " : "") + w[i];
            s.arg = ParseArg(rest);
        }
        else if (cmd == "screenshot")
        {
            if (w.size() != 3)
                return fail("screenshot takes one file name");
            s.kind = ScriptStep::Kind::Screenshot;
            s.path = w[2];
        }
        else if (cmd == "key")
        {
            // The keys a phone has that the game answers; Escape is the desktop's Back.
            if (w.size() != 3 || (w[2] != "back" && w[2] != "escape"))
                return fail("key takes one key name: back or escape");
            // Both names give the same Back step, so the step does not tell which was written.
            s.kind = ScriptStep::Kind::Back;
        }
        else if (cmd == "background" || cmd == "foreground")
        {
            if (w.size() != 2)
                return fail(cmd + " takes nothing after it");
            s.kind = cmd == "background" ? ScriptStep::Kind::Background : ScriptStep::Kind::Foreground;
        }
        else if (cmd == "zoom")
        {
            // Written as not above 0, rather than 0 or below, so that a NaN is refused too.
            if (w.size() != 3 || !ToFloat(w[2], s.zoom) || !(s.zoom > 0.0f))
                return fail("zoom takes one factor above 0 (above 1 zooms in, below 1 out)");
            s.kind = ScriptStep::Kind::Zoom;
        }
        else
            return fail("unknown command '" + cmd +
                        "' (press, move, release, click, call, screenshot, key, background, foreground, zoom)");
        steps.push_back(std::move(s));
    }
    return steps;
}

bool ApplyStep(const ScriptStep& step, engine::Engine& e)
{
    using Kind = engine::InputSystem::Kind;
    engine::InputSystem& input = e.GetInput();
    switch (step.kind)
    {
    case ScriptStep::Kind::Press:
        input.Queue({Kind::Press, step.point});
        return true;
    case ScriptStep::Kind::Move:
        input.Queue({Kind::Move, step.point});
        return true;
    case ScriptStep::Kind::Release:
        // The position is read when the step is applied, not when the script is parsed, so a bare
        // release lets go wherever the pointer is by then.
        input.Queue({Kind::Release, step.hasPoint ? step.point : input.GetPosition()});
        return true;
    case ScriptStep::Kind::Click:
        return input.ClickPath(e.GetScene(), step.path);
    case ScriptStep::Kind::Call:
    {
        engine::SceneObject* o = e.GetScene().Find(step.path);
        if (!o)
        {
            engine::Log::Line("script line " + std::to_string(step.line) + ": no object at '" + step.path + "'");
            return false;
        }
        // Uses the first component of that type which is not waiting to be destroyed, so a call
        // cannot land on one that is on its way out.
        for (auto& c : o->GetComponents())
            if (c->GetTypeName() == step.component && !c->IsDestroyPending())
            {
                // Traced before the call, so the event comes ahead of whatever the operation
                // itself traces, and is there even when the call returns false.
                engine::Trace::Get().Event("call", {{"path", step.path}, {"op", step.component + "." + step.op}});
                return engine::TypeRegistry::Call(*c, step.op, step.arg);
            }
        engine::Log::Line("script line " + std::to_string(step.line) + ": '" + step.path + "' has no " + step.component);
        return false;
    }
    case ScriptStep::Kind::Back:
        input.Queue({Kind::Back, input.GetPosition()});
        return true;
    case ScriptStep::Kind::Zoom:
        // The empty braces fill the field between position and zoom, since the event is built by
        // field order.
        input.Queue({Kind::Zoom, input.GetPosition(), {}, step.zoom});
        return true;
    case ScriptStep::Kind::Background:
        e.EnterBackground();
        return true;
    case ScriptStep::Kind::Foreground:
        e.EnterForeground();
        return true;
    case ScriptStep::Kind::Screenshot:
        if (!e.GetRender().SaveScreenshot(step.path))
        {
            engine::Log::Line("script line " + std::to_string(step.line) + ": no screenshot without a window");
            return false;
        }
        return true;
    }
    // Reached only by a kind without a case above, which counts as a step not done.
    return false;
}

} // namespace app
