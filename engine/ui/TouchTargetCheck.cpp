/*
 * Measures Button components in a scene and reports those whose width or height falls below
 * kSmallestTouchTarget. AddTouchTargetCheck hands the rule to the content checker, which calls it
 * with a scene and an error list.
 */
#include "engine/ui/TouchTargetCheck.h"
#include "engine/content/ContentChecker.h"
#include "engine/ui/Button.h"
#include <cmath>
#include <sstream>

namespace engine
{

namespace
{
void CheckTouchTargets(Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    // Walks the whole component list and casts, so several Buttons on one object are measured
    // separately.
    for (auto& o : scene.GetObjects())
        for (auto& c : o->GetComponents())
            if (auto* button = dynamic_cast<Button*>(c.get()))
            {
                // A mirrored button has a negative scale, hence fabs. A 60 x 60 button at scale
                // 0.7 measures 42 x 42 and is reported; 100 x 40 at scale 1 is reported for its
                // height alone.
                Vec3 scale = o->transform.localScale;
                float w = std::fabs(button->size.x * scale.x), h = std::fabs(button->size.y * scale.y);
                if (w >= kSmallestTouchTarget && h >= kSmallestTouchTarget)
                    continue;
                std::ostringstream m;
                m << "'" << o->GetPath() << "' Button is " << w << " x " << h << " px; a finger needs at least "
                  << kSmallestTouchTarget << " x " << kSmallestTouchTarget;
                errors.push_back(m.str());
            }
}
} // namespace

void AddTouchTargetCheck()
{
    AddContentCheck("touch targets", CheckTouchTargets);
}

} // namespace engine
