#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include <string>
#include <vector>

namespace engine
{
class AudioSource;
class Button;
class Image;
class Notice;
class Text;
} // namespace engine

namespace game
{

/// The menu scene's controller: level buttons of the three chapters with their stars and locks,
/// chapter access, the music switch, the coin display, the slingshot upgrade and the links.
/// Picking a level saves the chapter and level and loads the game scene.
class MenuManager : public engine::Behaviour
{
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    std::vector<ObjectRef> buttonsList;          ///< main-chapter level buttons; children 0..2 are the stars
    std::vector<ObjectRef> BreakablebuttonsList; ///< the same for "Breakable"
    std::vector<ObjectRef> ChrismasbuttonsList;  ///< the same for "Chrismas"
    std::vector<ObjectRef> levelLocks;           ///< lock overlay per main-chapter level
    std::vector<ObjectRef> BreakablelevelLocks;
    std::vector<ObjectRef> ChrismaslevelLocks;
    std::vector<ObjectRef> balls; ///< entry 0 is switched on at start
    ObjectRef chapter2button, chapter2unactive;
    ObjectRef chapter3button, chapter3unactive;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> JungleLevelesPassed;
    engine::Ref<engine::Text> BreakableLevelesPassed;
    engine::Ref<engine::Text> ChrismasLevelsPassed;
    engine::Ref<engine::Text> slingShotPrice;
    engine::ClipRef upGradeSound;
    int levelcCounter = 0;
    int levelBreakablecCounter = 0;
    int levelChrismasCounter = 0;
    int ballCounter = 0;
    int coins = 0;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Image> fillImage;
    float fillAmount = 0.0f;
    ObjectRef Loading;
    ObjectRef MusicOn;
    ObjectRef MusicOff;
    ObjectRef Music;
    engine::Ref<engine::Notice> upgradeShortOfCoins; ///< "Not enough coins" by the upgrade control
    engine::Ref<engine::Notice> notSavedNotice; ///< shown at the start when the store cannot save

    /// Set-up before the first frame: done counters, time scale 1, the sound setting, coins and
    /// upgrade bar, ball 0, then stars and locks of the level pages there are, and the upgrade price.
    void OnStart() override;
    /// Stars and locks of level pages that came since (they are built after the menu's first
    /// frame), chapter access, the upgrade bar's growth, the three done/total texts from the store,
    /// then the coin text from the saved balance when it changed (a rewarded video pays meanwhile).
    void OnUpdate() override;

    /// Saves "Jungle" and `level` ("Level"), shows Loading, reports "<level> Level", loads "Main".
    void SelectLevel(int level);
    /// The same for the "Breakable" chapter ("BreakableLevel").
    void SelectBreakableLevel(int level);
    /// The same for the "Chrismas" chapter ("ChrismasLevel").
    void SelectChrismasLevel(int level);
    /// Switches the music setting: on reports "MusicOnClicked" after the write, off reports
    /// "MusicOffClicked" before it. Leaves the audio volume as it is.
    void AudioToggle();
    /// Reports "RewardedAdClick" and saves 1 under "RewardAdCallDB"; shows no ad.
    void VideoAdReward();
    /// Saves `index` under "SelectedBall", unchecked.
    void SelectBall(int index);
    /// Buys the next slingshot step when the saved balance covers its price; a balance short of
    /// it changes nothing but shows upgradeShortOfCoins.
    void UpgradeSlingShot();
    /// Opens `link` with the platform's link opener.
    void RateUs(std::string link);
    /// Opens `link` with the platform's link opener.
    void OpenAdGame(std::string link);

    /// The price of the next step after `bought` steps (20, 35, 50, 60, 75), or -1 past the last.
    static int UpgradePrice(int bought);

private:
    void ApplyMusicSetting();
    /// Lights the stars, then hides the locks, of each chapter whose buttons and locks have come
    /// and were not lit yet.
    void LightArrivedPages();
    void OpenChapters();
    void SetUpCoins();
    void SetUpUpgradePrice();
    void GrowBar();
    void ShowDoneCounters();
    void FollowSavedCoins();
    void CompleteUpgrade(int remaining);
    void PickLevel(const std::string& chapter, int level);

    bool m_lit[3] = {}; ///< per chapter: its stars and locks were set
};

} // namespace game
