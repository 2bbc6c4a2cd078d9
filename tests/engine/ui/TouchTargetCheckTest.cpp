/*
 * Runs the content checker over a one-scene folder to show that the touch target rule multiplies a
 * button's size by its own scale and reports it when either side is under 48 px.
 */
#include "../content/ContentFixture.h"
#include "engine/content/ContentChecker.h"
#include "engine/ui/TouchTargetCheck.h"
#include "engine/ui/UiTypes.h"

using content_test::ContentTest;

TEST_F(ContentTest, AButtonTooSmallForAFingerIsReported)
{
    engine::RegisterUiTypes();
    engine::AddTouchTargetCheck();
    // A page shrunk while off screen counts at full size: only its buttons' own scale counts.
    Write("scenes/Menu.json", R"({"scene": "Menu", "objects": [
        {"name": "Page", "scale": [0.2, 0.2], "children": [
            {"name": "Ok", "components": [{"type": "Button", "size": [88, 88]}]},
            {"name": "Tiny", "components": [{"type": "Button", "size": [60, 40]}]},
            {"name": "Shrunk", "scale": [0.5, 1], "components": [{"type": "Button", "size": [90, 90]}]}]}]})");
    // 'Ok' is not listed, though the page's 0.2 would make it 17.6 px. 'Shrunk' is 90 * 0.5 = 45
    // px wide, and one short side is enough.
    const std::vector<std::string> expected = {
        "scenes/Menu.json: touch targets: 'Page/Tiny' Button is 60 x 40 px; a finger needs at least 48 x 48",
        "scenes/Menu.json: touch targets: 'Page/Shrunk' Button is 45 x 90 px; a finger needs at least 48 x 48",
    };
    EXPECT_EQ(engine::CheckAll(dir.string()), expected);
    // Left registered, the check would also run in later CheckAll calls of this process.
    engine::RemoveContentCheck("touch targets");
}
