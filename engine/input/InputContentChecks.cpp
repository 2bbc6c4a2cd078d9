/*
 * Contributes a content rule that walks every component of a scene and reports back and background
 * actions that could not work. Problems are appended as text to the caller's list, so one pass
 * reports them all.
 */
#include "engine/input/InputContentChecks.h"
#include "engine/content/ContentChecker.h"
#include "engine/input/BackAction.h"
#include "engine/input/BackgroundAction.h"
#include "engine/ui/Canvas.h"

namespace engine
{

namespace
{
void CheckButton(const Component& action, const char* type, const Button* button, std::vector<std::string>& errors)
{
    // A null button is passed over here; whether an action may go without one is for the caller to
    // judge.
    if (button && !button->GetCanvas())
        errors.push_back("'" + action.GetSceneObject()->GetPath() + "' " + type + ": its button '" +
                         button->GetSceneObject()->GetPath() + "' lies under no Canvas, so no press reaches it");
}

void CheckKeys(Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    for (auto& o : scene.GetObjects())
        for (auto& c : o->GetComponents())
        {
            if (auto* back = dynamic_cast<BackAction*>(c.get()))
                CheckButton(*back, "BackAction", back->button.Get(), errors);
            if (auto* away = dynamic_cast<BackgroundAction*>(c.get()))
            {
                CheckButton(*away, "BackgroundAction", away->button.Get(), errors);
                // Only BackgroundAction is held to this: a BackAction with neither is a valid way
                // to hold Back.
                if (!away->button && away->onBackground.Empty())
                    errors.push_back("'" + o->GetPath() + "' BackgroundAction has neither a button nor listeners");
            }
        }
}
} // namespace

void AddInputContentChecks()
{
    AddContentCheck("keys", CheckKeys);
}

} // namespace engine
