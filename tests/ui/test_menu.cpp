// The menu scene run headless: the rate prompt on the 5th and 20th launch, the back key, the
// prompts' buttons, and the audio players applying the stored volumes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/scenes.h"
#include "engine/audio.h"
#include "engine/headless/headless.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "localisation/localisation.h"
#include "ui/main_menu.h"
#include "ui/music_base.h"
#include "ui/sound_base.h"

using namespace gemfall;
using engine::GameObject;

namespace {

// The menu scene on a headless world, with preferences set before it opens.
class Menu {
public:
    // The scope is built from world, which works because world is declared before it. The
    // preferences go in before the scene loads, since the launch count decides what the menu shows
    // on opening.
    explicit Menu(const std::vector<std::pair<std::string, int>>& prefs = {}) : scope_(world) {
        // The localisation state is shared between tests, so it is reset before the scene uses it.
        Localisation::Reset();
        for (auto& [key, value] : prefs) world.prefs().SetInt(key, value);
        app::RegisterScenes(world);
        world.LoadSceneNow(app::kMenuScene);
        engine::StepFrames(world, 2);
    }
    // The log sink is shared by the whole process; an empty one is put back when the menu goes.
    ~Menu() { engine::log::SetSink({}); }
    // Paths are relative to CanvasGlobal. The result is null when the canvas or the path is
    // missing.
    GameObject* Find(const std::string& path) {
        GameObject* canvas = world.Find("CanvasGlobal");
        return canvas ? canvas->Find(path) : nullptr;
    }
    // A missing object counts as not shown, just like one that is inactive or sits under an
    // inactive parent.
    bool Shown(const std::string& path) {
        GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // A failed ASSERT leaves only this helper, not the calling test. The frame after the click
    // lets its effects settle before the test looks.
    void Click(const std::string& path) {
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::UIButton>()->Click();
        engine::StepFrames(world, 1);
    }
    // The key is released and a frame run before returning, so that calling this again counts as a
    // new press.
    void Back() {
        world.input().PressKey(engine::kBackKey);
        engine::StepFrames(world, 1);
        world.input().ReleaseKey(engine::kBackKey);
        engine::StepFrames(world, 1);
    }

    engine::World world;

private:
    // Must stay below world: members are built in order of declaration and destroyed in reverse,
    // so the scope ends while its world still exists.
    engine::WorldScope scope_;
};

}  // namespace

// The first two fields are stored before the menu opens; the last two are what is expected
// afterwards.
struct LaunchCase {
    int launch;
    int rated;
    bool prompt;
    int launchAfter;
};

class RatePrompt : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(RatePrompt, ShowsOnTheFifthAndTwentiethLaunchUntilRated) {
    const LaunchCase c = GetParam();
    Menu m({{"GameLaunch", c.launch}, {"GameRated", c.rated}});
    EXPECT_EQ(m.Shown("RateMessage"), c.prompt);
    EXPECT_EQ(m.world.prefs().GetInt("GameLaunch"), c.launchAfter);
}

// Showing the prompt moves the count on, 5 to 6 and 20 to 21, so the same count does not ask
// twice. Where there is no prompt the count stays, also on launch 5 once the game is rated.
INSTANTIATE_TEST_SUITE_P(Menu, RatePrompt,
                         ::testing::Values(LaunchCase{5, 0, true, 6}, LaunchCase{20, 0, true, 21},
                                           LaunchCase{6, 0, false, 6}, LaunchCase{4, 0, false, 4},
                                           LaunchCase{5, 1, false, 5}));

TEST(Menu, AcceptingTheRatePromptStoresGameRated) {
    Menu m({{"GameLaunch", 5}});
    ASSERT_TRUE(m.Shown("RateMessage"));
    m.Click("RateMessage/Image/Yes");
    EXPECT_EQ(m.world.prefs().GetInt("GameRated"), 1);
    EXPECT_FALSE(m.Shown("RateMessage"));
}

TEST(Menu, DecliningTheRatePromptOnlyHidesIt) {
    Menu m({{"GameLaunch", 20}});
    m.Click("RateMessage/Image/No");
    EXPECT_EQ(m.world.prefs().GetInt("GameRated"), 0);
    EXPECT_FALSE(m.Shown("RateMessage"));
}

TEST(Menu, BackKeyClosesTheOpenPanelFirstThenTogglesTheExitQuestion) {
    // Launch 5 is used to have a panel open from the start.
    Menu m({{"GameLaunch", 5}});
    ASSERT_TRUE(m.Shown("RateMessage"));
    m.Back();
    EXPECT_FALSE(m.Shown("RateMessage"));
    EXPECT_FALSE(m.Shown("Exit"));
    m.Click("MainMenu/Buttons/Settings");
    ASSERT_TRUE(m.Shown("Settings"));
    m.Back();
    EXPECT_FALSE(m.Shown("Settings"));
    EXPECT_FALSE(m.Shown("Exit"));
    // With no panel left open, the key opens the exit question, and the next press closes it
    // again.
    m.Back();
    EXPECT_TRUE(m.Shown("Exit"));
    m.Back();
    EXPECT_FALSE(m.Shown("Exit"));
}

TEST(Menu, TheExitQuestionQuitsOnlyOnYes) {
    Menu m;
    m.Click("MainMenu/Quit");
    ASSERT_TRUE(m.Shown("Exit"));
    m.Click("Exit/Image/No");
    EXPECT_FALSE(m.Shown("Exit"));
    EXPECT_FALSE(m.world.quitRequested());
    m.Click("MainMenu/Quit");
    m.Click("Exit/Image/Yes");
    EXPECT_TRUE(m.world.quitRequested());
}

TEST(Menu, PlayLoadsTheGameScene) {
    Menu m;
    m.Click("MainMenu/Play");
    // The scene change is not complete at the click, so some frames are run before the name is
    // read.
    engine::StepFrames(m.world, 3);
    EXPECT_EQ(m.world.sceneName(), app::kGameScene);
}

TEST(Menu, TheAudioPlayersApplyTheStoredVolumesAndLogIt) {
    struct Case {
        int sound;
        float music;
        float effectsVolume;
    };
    // Sound acts as a switch: 0 mutes the effects, while 1 and 7 both give full volume 1. The
    // music value is applied as stored, 0.25 staying 0.25.
    for (const Case& c : {Case{0, 0.25f, 0}, Case{1, 0, 1}, Case{7, 0.4f, 1}}) {
        std::vector<std::string> lines;
        engine::log::SetSink(
            [&](engine::log::Level, std::string_view s) { lines.emplace_back(s); });
        engine::World w;
        engine::WorldScope scope(w);
        w.prefs().SetInt("Sound", c.sound);
        w.prefs().SetFloat("Music", c.music);
        // Both volumes start at 0.5, which no case expects, so a match shows that the players
        // really wrote them.
        w.audio().SetEffectsVolume(0.5f);
        w.audio().SetMusicVolume(0.5f);
        // No frame is run afterwards: adding the components must apply the volumes at once.
        w.Create("SoundBase")->AddComponent<SoundBase>();
        w.Create("Music")->AddComponent<MusicBase>();
        EXPECT_EQ(w.audio().effectsVolume, c.effectsVolume) << c.sound;
        EXPECT_FLOAT_EQ(w.audio().musicVolume, c.music);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "set sound value"), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), "set music value"), lines.end());
        // The sink holds a reference to lines, which ends with this pass of the loop, so it has to
        // be removed first.
        engine::log::SetSink({});
    }
}

TEST(Menu, ASecondAudioPlayerRemovesItself) {
    engine::World w;
    engine::WorldScope scope(w);
    SoundBase* first = w.Create("SoundBase")->AddComponent<SoundBase>();
    GameObject* copy = w.Create("SoundBase");
    copy->AddComponent<SoundBase>();
    // The first player stays the shared instance, and the copy is marked destroyed as soon as its
    // component is added, without a frame in between. The first one also has to outlive scene
    // changes.
    EXPECT_EQ(SoundBase::Instance(), first);
    EXPECT_TRUE(copy->destroyed());
    EXPECT_TRUE(first->gameObject().dontDestroyOnLoad);
}
