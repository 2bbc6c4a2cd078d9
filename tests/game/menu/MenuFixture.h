#pragma once
// A menu scene built in code: three chapters of different sizes (8, 5 and 4 level buttons, each
// with three inactive stars, and as many active locks), the chapter buttons, the texts, the
// upgrade button and bar, the music icons, two ball markers, and the ball page (seven locks and
// seven select buttons bound to SelectBall). Loading "MainMenu" builds it afresh from the store.
#include "../GameFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/menu/BallLockManager.h"
#include "game/menu/MenuManager.h"
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

namespace menu_test
{

struct Chapter
{
    std::string name; ///< object name prefix
    int buttons;
};
inline const Chapter kChapters[] = {{"Jungle", 8}, {"Breakable", 5}, {"Chrismas", 4}};

struct MenuFixture : game_test::GameFixture
{
    std::vector<std::string> loads; ///< every scene load asked for, by name
    /// A file of this test process's own: ctest runs the tests of this fixture side by side.
    std::string tracePath = ::testing::TempDir() + "menu_trace_" + std::to_string(getpid()) + ".jsonl";

    MenuFixture()
    {
        e.SetSceneBuilder([this](engine::Scene& s, const std::string& name) { return Build(s, name); });
        e.GetPrefs().SetWriteObserver(
            [](const std::string& key, const engine::PrefValue* v)
            {
                nlohmann::json value;
                if (v)
                    std::visit([&value](const auto& x) { value = x; }, *v);
                engine::Trace::Get().Event("pref", {{"key", key}, {"value", value}});
            });
    }
    ~MenuFixture() override
    {
        engine::Trace::Get().Close();
        engine::Log::SetSink(nullptr);
    }

    bool Build(engine::Scene& s, const std::string& name)
    {
        loads.push_back(name);
        if (name != "MainMenu")
            return true;
        std::vector<engine::SceneObject*> built;
        auto make = [&](const std::string& n, bool active = true, engine::SceneObject* parent = nullptr)
        {
            engine::SceneObject* o = s.CreateObject(n, parent);
            o->SetActiveFlagNoHooks(active);
            return built.emplace_back(o);
        };
        engine::SceneObject* menuObject = make("Menu");
        auto* menu = menuObject->AddComponent<game::MenuManager>("MenuManager");
        menuObject->AddComponent<engine::AudioSource>("AudioSource");
        std::vector<game::MenuManager::ObjectRef>* lists[][2] = {
            {&menu->buttonsList, &menu->levelLocks},
            {&menu->BreakablebuttonsList, &menu->BreakablelevelLocks},
            {&menu->ChrismasbuttonsList, &menu->ChrismaslevelLocks}};
        for (size_t c = 0; c < 3; ++c)
            for (int k = 0; k < kChapters[c].buttons; ++k)
            {
                std::string at = kChapters[c].name + std::to_string(k);
                engine::SceneObject* button = make("Button" + at);
                for (int star = 1; star <= 3; ++star)
                    make("Star" + std::to_string(star), false, button);
                lists[c][0]->push_back(button);
                lists[c][1]->push_back(make("Lock" + at));
            }
        menu->balls = {make("Ball0", false), make("Ball1", false)};
        menu->chapter2button = make("Chapter2", false);
        menu->chapter2unactive = make("Chapter2Locked");
        menu->chapter3button = make("Chapter3", false);
        menu->chapter3unactive = make("Chapter3Locked");
        menu->upgradeButton = make("Upgrade")->AddComponent<engine::Button>("Button");
        menu->upgradeButton->onClick.push_back({"Menu", "MenuManager", "UpgradeSlingShot", {}, menuObject});
        auto text = [&](const std::string& n)
        {
            auto* t = make(n)->AddComponent<engine::Text>("Text");
            t->text = "editor";
            return t;
        };
        menu->coinText = text("CoinText");
        menu->JungleLevelesPassed = text("JungleText");
        menu->BreakableLevelesPassed = text("BreakableText");
        menu->ChrismasLevelsPassed = text("ChrismasText");
        menu->slingShotPrice = text("PriceText");
        menu->upGradeSound = {"upgrade"};
        menu->fillImage = make("Bar")->AddComponent<engine::Image>("Image");
        menu->fillImage->fillAmount = barStart;
        menu->Loading = make("Loading", false);
        menu->MusicOn = make("MusicOn");
        menu->MusicOff = make("MusicOff");
        menu->Music = make("Music");

        auto* page = make("BallPage")->AddComponent<game::BallLockManager>("BallLockManager");
        page->coinTextInstance = menu;
        for (int k = 0; k <= 6; ++k)
        {
            page->ballLock.push_back(make("BallLock" + std::to_string(k)));
            auto* select = make("Select" + std::to_string(k))->AddComponent<engine::Button>("Button");
            engine::Binding pick{"Menu", "MenuManager", "SelectBall", {}, menuObject};
            pick.arg.kind = engine::OpArg::Kind::Int;
            pick.arg.i = k;
            select->onClick.push_back(pick);
            page->selectButtons.push_back(select);
        }
        engine::Scene::Activate(built);
        return true;
    }

    /// Loads the menu and runs its first frame (set-up and one frame step).
    void Open()
    {
        e.LoadScene("MainMenu");
        Frames(1);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            e.RunFrame(1.0f / 60.0f);
    }
    engine::SceneObject* Find(const std::string& path) { return e.GetScene().Find(path); }
    bool On(const std::string& path) { return Find(path)->IsActiveSelf(); }
    game::MenuManager& Menu() { return *Find("Menu")->GetComponent<game::MenuManager>(); }
    game::BallLockManager& Page() { return *Find("BallPage")->GetComponent<game::BallLockManager>(); }
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text; }
    engine::Button& ButtonAt(const std::string& path) { return *Find(path)->GetComponent<engine::Button>(); }
    int Saved(const std::string& key) { return e.GetPrefs().GetInt(key); }
    void Save(const std::string& key, int value) { e.GetPrefs().SetInt(key, value); }
    /// How many of the three stars of a level button are lit.
    int StarsLit(const std::string& chapter, int k)
    {
        int lit = 0;
        for (int star = 1; star <= 3; ++star)
            lit += On("Button" + chapter + std::to_string(k) + "/Star" + std::to_string(star)) ? 1 : 0;
        return lit;
    }

    /// Starts recording the trace.
    void Record() { ASSERT_TRUE(engine::Trace::Get().Open(tracePath)); }
    /// The events recorded since Record, without frame and time stamps.
    std::vector<nlohmann::json> Recorded()
    {
        engine::Trace::Get().Close();
        std::vector<nlohmann::json> out;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);)
        {
            nlohmann::json j = nlohmann::json::parse(line);
            j.erase("frame");
            j.erase("t");
            out.push_back(j);
        }
        return out;
    }

    float barStart = 0.0f; ///< the bar's fill as the scene is built
};

} // namespace menu_test
