// The wallet: first launch, lives and their restore countdown (also across a pause or a closed
// game), the display, the start-up of the game scene and the level selection.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/headless/headless.h"
#include "game/level_manager.h"
#include "game/level_map.h"
#include "player/life_shop.h"
#include "player/lifes_add_counter.h"
#include "support/game_fixture.h"
#include "test_wallet_world.h"
#include "ui/sound_base.h"

using namespace gemfall;
using gemfall::testing::kNoon;
using gemfall::testing::LogCapture;
using gemfall::testing::Returning;
using gemfall::testing::WalletWorld;

namespace {
// Nearly all of these tests build a WalletWorld, often from the stored values of Returning, step
// it and then compare the wallet's static values, the preference store and the label. Two clocks
// run independently: frames count the timer down, while the test's `now` gives the time away and
// moves only when a test changes it. The time away is applied on a frame, so `now` has to be set
// before that frame. That frame also takes its own step off the timer, which is why many expected
// values are one default frame, this constant, lower.
constexpr double kFrame = 1.0 / 60;
}

// The store is checked before the first frame, so the starting wallet is written as soon as the
// component is added. Only the label needs a frame.
TEST(Wallet, FirstLaunchGivesFiveLivesAndTwentyGemsAndShowsFull) {
    WalletWorld w;
    EXPECT_EQ(InitScript::Lifes(), 5);
    EXPECT_EQ(InitScript::Gems(), 20);
    EXPECT_EQ(w.world.prefs().GetInt("Lauched"), 1);
    EXPECT_EQ(w.world.prefs().GetInt("Lifes"), 5);
    EXPECT_EQ(w.world.prefs().GetInt("Gems"), 20);
    w.Frame();
    EXPECT_EQ(w.label->text, "Full");
}

// The gems are the 7 that Returning stores, not the 20 of a first launch. Without a frame the
// timer still holds the loaded 300.
TEST(Wallet, ALaterLaunchLoadsTheStoredWallet) {
    WalletWorld w(Returning(2, 300, ""));
    EXPECT_EQ(InitScript::Lifes(), 2);
    EXPECT_EQ(InitScript::Gems(), 7);
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer(), 300);
}

TEST(Wallet, TheFifthLifeArrives959SecondsIntoTheCountdown) {
    // The exit time equals the test's clock, so no time away is added and only the frames count.
    WalletWorld w(Returning(4, 0, InitScript::TimeText(kNoon)));
    w.Frame(1);
    // An empty countdown starts at 960 seconds, and the same frame takes its one second off.
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer(), 959);
    EXPECT_EQ(w.label->text, "15:59");
    for (int s = 2; s <= 958; ++s) w.Frame(1);
    EXPECT_EQ(InitScript::Lifes(), 4);
    EXPECT_EQ(w.label->text, "00:02");
    // After 958 frames the timer stands at 2. This frame brings it to 1, and there the life is
    // given, one second before zero.
    w.Frame(1);
    EXPECT_EQ(InitScript::Lifes(), 5);
    EXPECT_EQ(w.world.prefs().GetInt("Lifes"), 5);
    EXPECT_EQ(w.label->text, "Full");
}

// The time away is applied on the first frame the display is shown.
struct CatchUpCase {
    const char* name;
    int lifes;
    float timer;
    long long away;  // seconds from the stored exit time to now
    // Lives and timer are expected after the time away has been applied.
    int wantLifes;
    float wantTimer;  // before the first frame's own step
    bool running;     // whether the countdown goes on (and so took that step)
    const char* wantText;
};

class CatchUp : public ::testing::TestWithParam<CatchUpCase> {};

TEST_P(CatchUp, AppliesTheTimeAway) {
    const CatchUpCase& c = GetParam();
    WalletWorld w(Returning(c.lifes, c.timer, InitScript::TimeText(kNoon)));
    // The clock moves after the wallet has loaded but before the first frame, which does the
    // catching up.
    w.now = kNoon + c.away;
    w.Frame();
    EXPECT_EQ(InitScript::Lifes(), c.wantLifes);
    EXPECT_EQ(w.world.prefs().GetInt("Lifes"), c.wantLifes);
    // The default frame takes 1/60 second off a running countdown. A stopped one stays at 0.
    EXPECT_NEAR(InitScript::RestLifeTimer(), c.wantTimer - (c.running ? kFrame : 0), 1e-3);
    EXPECT_EQ(w.counter->startTimer, c.running);
    EXPECT_EQ(w.label->text, c.wantText);
}

// From 2 lives, three are missing, worth 3 * 960 = 2880 seconds. Only more than that fills them
// all; exactly 2880, like 1000, gives one life and a fresh 960. A clock set back by 4211 adds to
// the timer: 300 + 4211 = 4511, shown as 75:10 after the frame's step. The text drops fractions,
// so just under 200 seconds reads 03:19.
INSTANTIATE_TEST_SUITE_P(
    Wallet, CatchUp,
    ::testing::Values(
        CatchUpCase{"a_short_while_only_counts_down", 4, 300, 100, 4, 200, true, "03:19"},
        CatchUpCase{"one_tick_gives_one_life", 2, 300, 1000, 3, 960, true, "15:59"},
        CatchUpCase{"more_than_all_missing_lives_fills_them", 2, 300, 2881, 5, 0, false, "Full"},
        CatchUpCase{"exactly_all_missing_lives_gives_one", 2, 300, 2880, 3, 960, true, "15:59"},
        CatchUpCase{"a_clock_set_back_grows_the_countdown", 2, 300, -4211, 2, 4511, true, "75:10"},
        CatchUpCase{"full_lives_skip_the_check", 5, 0, 100000, 5, 0, false, "Full"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Wallet, PauseStoresTheWalletAndResumeCatchesUpTheTimeAway) {
    WalletWorld w(Returning(3, 0, ""));
    w.Frame(1);
    ASSERT_FLOAT_EQ(InitScript::RestLifeTimer(), 959);
    w.now = kNoon + 60;
    w.world.ApplicationPause(true);
    engine::Prefs& prefs = w.world.prefs();
    EXPECT_EQ(prefs.GetString("DateOfExit"), InitScript::TimeText(kNoon + 60));
    // A pause updates the exit time both in the store and in memory. Disabling the wallet, tested
    // further down, updates only the store.
    EXPECT_EQ(InitScript::DateOfExit(), InitScript::TimeText(kNoon + 60));
    EXPECT_FLOAT_EQ(prefs.GetFloat("RestLifeTimer"), 959);
    EXPECT_EQ(prefs.GetInt("Lifes"), 3);

    // 958 of the remaining 959 seconds pass, which leaves 1, the point at which a life is given.
    w.now += 958;  // away long enough for the next life, not for both
    w.world.ApplicationPause(false);
    // Resuming only stops the countdown; the next frame applies the time away and starts it again
    // from 960.
    EXPECT_FALSE(w.counter->startTimer);
    w.Frame();
    EXPECT_EQ(InitScript::Lifes(), 4);
    EXPECT_NEAR(InitScript::RestLifeTimer(), 960 - kFrame, 1e-3);
}

TEST(Wallet, QuitStoresTheExitTimeAndAnEmptyCountdownIsNotStored) {
    WalletWorld w(Returning(5, 0, ""));
    w.Frame();
    w.world.ApplicationQuit();
    engine::Prefs& prefs = w.world.prefs();
    EXPECT_EQ(prefs.GetString("DateOfExit"), InitScript::TimeText(kNoon));
    EXPECT_EQ(InitScript::DateOfExit(), InitScript::TimeText(kNoon));
    // A value the wallet would not write itself shows whether the second quit touches the key.
    prefs.SetFloat("RestLifeTimer", 42);
    w.world.ApplicationQuit();
    EXPECT_FLOAT_EQ(prefs.GetFloat("RestLifeTimer"), 42);  // a countdown of 0 leaves it
}

TEST(Wallet, DisablingStoresTheCountdownAlwaysButKeepsTheExitTimeInMemory) {
    WalletWorld w(Returning(5, 0, ""));
    w.world.prefs().SetFloat("RestLifeTimer", 42);
    // Not a time at all, just a recognisable text. It proves that disabling leaves the value in
    // memory alone, while the store gets the new exit time.
    InitScript::DateOfExit() = "entered a level";
    w.now = kNoon + 5;
    w.wallet->SetEnabled(false);
    // Unlike quitting, disabling writes a countdown of 0 over the stored 42.
    EXPECT_FLOAT_EQ(w.world.prefs().GetFloat("RestLifeTimer"), 0);
    EXPECT_EQ(w.world.prefs().GetString("DateOfExit"), InitScript::TimeText(kNoon + 5));
    EXPECT_EQ(InitScript::DateOfExit(), "entered a level");
}

TEST(Wallet, TheDisplayIsShownAgainCountsFromTheLevelStart) {
    WalletWorld w(Returning(4, 0, ""));
    w.Frame(1);
    // The time away is measured from this value in memory, so it has to be set before the display
    // is shown again.
    InitScript::DateOfExit() = InitScript::TimeText(kNoon);  // the map was left for a level
    w.label->gameObject().SetActive(false);
    w.now += 300;
    w.label->gameObject().SetActive(true);
    // Showing the display clears the flag, so the next frame takes off the 300 seconds away and
    // then its own second, leaving 658.
    EXPECT_FALSE(w.counter->startTimer);
    w.Frame(1);
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer(), 959 - 300 - 1);
}

TEST(Wallet, TheHoursFormatShowsThreeFieldsBelowAnHour) {
    WalletWorld w(Returning(4, 0, InitScript::TimeText(kNoon)));
    // The length is changed before the first frame, because the counter takes its total from these
    // fields there: 1 hour gives 3600.
    w.wallet->TotalTimeForRestLifeHours = 1;
    w.wallet->TotalTimeForRestLifeMin = 0;
    w.wallet->TotalTimeForRestLifeSec = 0;
    w.Frame(1);
    EXPECT_FLOAT_EQ(w.counter->TotalTimeForRestLife, 3600);
    // The configured length calls for the hours field, although less than an hour is left.
    EXPECT_EQ(w.label->text, "00:59:59");
}

TEST(Wallet, TheCountdownTextIsTheTwoDigitFormat) {
    // The display builds its text by hand; it must read as "%02d:%02d(:%02d)" would.
    const struct {
        bool withHours;
        int h, m, s;
    } cases[] = {{false, 0, 14, 59}, {false, 0, 0, 0},  {false, 0, 9, 5}, {false, 0, 120, 7},
                 {false, 0, 3, -1},  {true, 0, 59, 59}, {true, 2, 0, 9},  {true, 99, 99, 99},
                 {true, 100, 1, 2},  {true, -1, 1, 2},  {true, 5, -3, 10}};
    // The width of two is a minimum and a minus sign counts towards it: 120 minutes keep all three
    // digits, 5 becomes "05" and -1 stays "-1". Without hours, h is ignored.
    for (const auto& c : cases) {
        char expected[48];
        if (c.withHours)
            std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", c.h, c.m, c.s);
        else
            std::snprintf(expected, sizeof expected, "%02d:%02d", c.m, c.s);
        EXPECT_EQ(LIFESAddCounter::CountdownText(c.withHours, c.h, c.m, c.s), expected)
            << c.h << " " << c.m << " " << c.s;
    }
}

class UnknownExitTime : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

// An exit time that cannot be read back counts like no exit time: from now, nothing granted.
TEST_P(UnknownExitTime, CountsFromNow) {
    const auto [text, logged] = GetParam();
    LogCapture log;
    WalletWorld w(Returning(3, 500, text));
    // So long an absence would fill both missing lives if any exit time were accepted, so
    // unchanged lives show that nothing was counted.
    w.now = kNoon + 100000;
    w.Frame();
    EXPECT_EQ(InitScript::Lifes(), 3);
    EXPECT_NEAR(InitScript::RestLifeTimer(), 500 - kFrame, 1e-3);
    // The unusable text is replaced by the present time, from which later absences can be
    // measured.
    EXPECT_EQ(InitScript::DateOfExit(), InitScript::TimeText(w.now));
    EXPECT_EQ(log.Has("cannot be read"), logged);
}

// The empty text and the date in year 1 pass silently as no exit time. The other three are logged
// as unreadable, among them a date with dots and one with a trailing PM.
INSTANTIATE_TEST_SUITE_P(Wallet, UnknownExitTime,
                         ::testing::Values(std::pair{"", false},
                                           std::pair{"01/01/0001 00:00:00", false},
                                           std::pair{"not a date", true},
                                           std::pair{"23.12.2026 12:00:00", true},
                                           std::pair{"12/23/2026 12:00:00 PM", true}));

TEST(Wallet, TheStoredTimeTextReadsBackToTheSameInstant) {
    // The instant 180 days earlier falls in June, so the round trip is tried in both halves of the
    // year.
    for (long long t : {kNoon, kNoon + 1, kNoon - 86400 * 180, 1000000000LL}) {
        long long back = 0;
        ASSERT_TRUE(InitScript::ParseTime(InitScript::TimeText(t), back)) << t;
        EXPECT_EQ(back, t);
    }
}

struct LifeOp {
    const char* name;
    int start;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*op)(InitScript&);
    int want;
};

class Lives : public ::testing::TestWithParam<LifeOp> {};

TEST_P(Lives, ChangeStoreAndStayInBounds) {
    const LifeOp& c = GetParam();
    WalletWorld w(Returning(c.start, 0, ""));
    // No frame runs after the operation, so the store must be updated by the operation itself.
    c.op(*w.wallet);
    EXPECT_EQ(InitScript::Lifes(), c.want);
    EXPECT_EQ(w.world.prefs().GetInt("Lifes"), c.want);
}

// Adding 3 to 4 lives stops at 5, and spending from 0 stays at 0. A stored 7 is above the cap and
// must end as 5 in memory and in the store.
INSTANTIATE_TEST_SUITE_P(
    Wallet, Lives,
    ::testing::Values(LifeOp{"add_stops_at_the_cap", 4, [](InitScript& s) { s.AddLife(3); }, 5},
                      LifeOp{"add_below_the_cap", 1, [](InitScript& s) { s.AddLife(2); }, 3},
                      LifeOp{"spend_one", 3, [](InitScript& s) { s.SpendLife(1); }, 2},
                      LifeOp{"spend_with_none_left", 0, [](InitScript& s) { s.SpendLife(1); }, 0},
                      LifeOp{"restore", 1, [](InitScript& s) { s.RestoreLifes(); }, 5},
                      LifeOp{"get_clamps_too_many", 7, [](InitScript& s) { s.GetLife(); }, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Wallet, GemsAndBoostStockAreStoredAtOnce) {
    WalletWorld w(Returning(5, 0, ""));
    w.wallet->AddGems(10);
    EXPECT_EQ(w.world.prefs().GetInt("Gems"), 17);
    w.wallet->SpendGems(20);  // callers check the price; the wallet does not
    // 7 + 10 - 20 = -3: the balance may go below zero here, so a price check has to come before
    // the call.
    EXPECT_EQ(InitScript::Gems(), -3);
    EXPECT_EQ(w.world.audio().lastEffect, SoundBase::Clips().cash);
    w.wallet->SetGems(40);
    EXPECT_EQ(w.world.prefs().GetInt("Gems"), 40);
    // Three bombs bought and one spent leave 2, both under the boost's own key and through
    // BoostStock.
    w.wallet->BuyBoost(BoostType::Bomb, 5, 3);
    w.wallet->SpendBoost(BoostType::Bomb);
    EXPECT_EQ(w.world.prefs().GetInt("Bomb"), 2);
    EXPECT_EQ(w.wallet->BoostStock(BoostType::Bomb), 2);
}

// ---- Start-up of the game scene ----

TEST(WalletStartUp, FindsThePopupsAndClosesEveryOneOfThem) {
    WalletWorld w;
    // The popups must be open at first, or finding them closed after the frame would prove
    // nothing.
    for (const auto& child : w.canvasGlobal->children()) ASSERT_TRUE(child->activeSelf());
    w.Frame();
    for (const auto& child : w.canvasGlobal->children())
        EXPECT_FALSE(child->activeSelf()) << child->name();
    EXPECT_EQ(w.wallet->Reward.get(), w.Popup("Reward"));
    EXPECT_EQ(w.wallet->GemsShop.get(), w.Popup("GemsShop"));
    EXPECT_EQ(w.wallet->LiveShop.get(), w.Popup("LiveShop"));
    // The object is named "ConflictDataMessage" while the field is DataConflictMessage. The search
    // goes by object name, so renaming the object would break the link.
    EXPECT_EQ(w.wallet->DataConflictMessage.get(), w.Popup("ConflictDataMessage"));
    EXPECT_EQ(w.wallet->PreFailed.get(), w.Popup("PreFailed"));
}

TEST(WalletStartUp, MakesTheRatePopupFromItsTemplateClosed) {
    WalletWorld w;
    int made = 0;
    // The template has to be registered before the first frame, in which the wallet creates the
    // popup. Its name, position and scale are deliberately off: the wallet must name the copy
    // "Rate", put it at 0 and reset its scale to 1.
    w.world.RegisterPrefab("Prefabs/Rate", [&made](engine::World& world, engine::GameObject* p) {
        ++made;
        engine::GameObject* o = world.Create("RatePopup", p);
        o->localPosition = {3, 4, 0};
        o->localScale = {2, 2, 1};
        return o;
    });
    w.Frame();
    ASSERT_EQ(made, 1);
    engine::GameObject* rate = w.Popup("Rate");
    ASSERT_NE(rate, nullptr);
    EXPECT_FALSE(rate->activeSelf());
    EXPECT_EQ(rate->localPosition.x, 0);
    EXPECT_EQ(rate->localScale.x, 1);
    w.wallet->ShowRate();
    EXPECT_TRUE(rate->activeSelf());
    EXPECT_EQ(w.wallet->rateShown, 1);
}

TEST(WalletStartUp, WithoutTheRateTemplateItSaysSoAndGoesOn) {
    // Capturing starts before the world exists, so no line of the start-up is missed.
    LogCapture log;
    WalletWorld w;
    w.Frame();
    EXPECT_EQ(w.Popup("Rate"), nullptr);
    EXPECT_TRUE(log.Has("Prefabs/Rate"));
    w.wallet->ShowRate();  // nothing to show, nothing breaks
    // The call is counted even though there was no popup to open.
    EXPECT_EQ(w.wallet->rateShown, 1);
}

TEST(WalletStartUp, AppliesTheStoredSoundSettings) {
    WalletWorld w([](engine::Prefs& p) {
        p.SetFloat("Music", 0.25f);
        // A stored 0 mutes the effects; the next test shows that a missing key leaves them on at
        // 1.
        p.SetInt("Sound", 0);
    });
    w.Frame();
    EXPECT_FLOAT_EQ(w.world.audio().musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(w.world.audio().effectsVolume, 0);
}

TEST(WalletStartUp, WithoutSoundSettingsMusicIsAtItsDefaultAndEffectsAreOn) {
    WalletWorld w;
    w.Frame();
    EXPECT_FLOAT_EQ(w.world.audio().musicVolume, InitScript::musicOnValue);
    EXPECT_FLOAT_EQ(w.world.audio().effectsVolume, 1);
}

TEST(LifeShop, ShowsTheRefillPriceWhenOpened) {
    WalletWorld w;
    engine::GameObject* shop = w.Popup("LiveShop");
    // The label must exist at Image/BuyLife/Price before LifeShop is added, since the price is
    // expected there without a frame in between.
    auto* price = w.world.Create("Price", w.world.Create("BuyLife", w.world.Create("Image", shop)))
                      ->AddComponent<engine::UIText>();
    auto* lifeShop = shop->AddComponent<LifeShop>();
    EXPECT_EQ(lifeShop->CostIfRefill, 12);
    EXPECT_EQ(price->text, "12");
    w.Frame();  // the start-up closes every popup
    // Changed while the shop is closed; opening it again must write the new price.
    lifeShop->CostIfRefill = 20;
    shop->SetActive(true);
    EXPECT_EQ(price->text, "20");
}

// ---- The level selection ----

namespace {
// A map with four open levels and no camera or buttons. SelectLevel is inherited from LevelMap, so
// the tests go through the real notification to its listeners.
class OpenMap : public LevelMap {
public:
    std::vector<int> LevelNumbers() const override { return {1, 2, 3, 4}; }
    void SetCameraX(float) override {}
    void EnableCamera(bool) override {}
    void RefreshButtons() override {}
    int LatestReachedLevel() const override { return 4; }
    bool IsLevelLocked(int) const override { return false; }
};

// Puts a map in place for the test and the previous one back after it.
class CurrentMap {
public:
    explicit CurrentMap(LevelMap* map) : previous_(LevelMap::Current()) {
        LevelMap::Current() = map;
    }
    // Restoring in the destructor also covers a test that ends early on a failed assertion.
    ~CurrentMap() { LevelMap::Current() = previous_; }

private:
    LevelMap* previous_;
};
}  // namespace

TEST(LevelSelection, TheWalletListensToTheMapWhileItIsEnabled) {
    // The map must be current before the wallet is created, because the wallet starts listening
    // when it is enabled. Declared first, it also outlives the wallet.
    OpenMap map;
    CurrentMap current(&map);
    WalletWorld w;
    w.Frame();
    map.SelectLevel(3);
    EXPECT_EQ(w.world.prefs().GetInt("OpenLevel"), 3);
    EXPECT_TRUE(w.Popup("MenuPlay")->activeSelf());
    // An open "MenuPlay" blocks a selection too. Left open, it would hide whether the disabled
    // wallet had really stopped listening.
    w.Popup("MenuPlay")->SetActive(false);
    w.wallet->SetEnabled(false);
    map.SelectLevel(2);
    EXPECT_EQ(w.world.prefs().GetInt("OpenLevel"), 3);
    w.wallet->SetEnabled(true);
    map.SelectLevel(2);
    EXPECT_EQ(w.world.prefs().GetInt("OpenLevel"), 2);
}

class SelectionWhileOpen : public ::testing::TestWithParam<const char*> {};

TEST_P(SelectionWhileOpen, DoesNothing) {
    gemfall::testing::GameFixture g;
    engine::GameObject* canvas = g.world().Find("CanvasGlobal");
    ASSERT_NE(canvas, nullptr);
    // Adds whichever of the three popups the scene lacks, closed, so that each case has an object
    // to open.
    for (const char* name : {"MenuPlay", "GemsShop", "LiveShop"})
        if (!canvas->Find(name)) g.world().Create(name, canvas)->SetActive(false);
    int menuPlay = 0;
    const int listener = LevelManager::Events().OnMenuPlay.Add([&menuPlay] { ++menuPlay; });
    // Starting from level 1 makes an ignored click on level 3 visible as an unchanged value.
    g.world().prefs().SetInt("OpenLevel", 1);

    canvas->Find(GetParam())->SetActive(true);
    // With the popup open, neither the stored level nor the event may react. The same call after
    // closing it must do both, so the open popup is the only difference.
    InitScript::Instance()->OnLevelClicked(3);
    EXPECT_EQ(g.world().prefs().GetInt("OpenLevel"), 1);
    EXPECT_EQ(menuPlay, 0);

    canvas->Find(GetParam())->SetActive(false);
    InitScript::Instance()->OnLevelClicked(3);
    EXPECT_EQ(g.world().prefs().GetInt("OpenLevel"), 3);
    EXPECT_EQ(menuPlay, 1);
    EXPECT_EQ(g.lm().currentLevel, 3);
    EXPECT_TRUE(g.lm().levelLoaded);
    EXPECT_TRUE(canvas->Find("MenuPlay")->activeSelf());
    EXPECT_EQ(g.lm().gameStatus(), GameState::Map);  // the level starts from "MenuPlay"
    // The listener refers to a local counter, so it must be gone from the shared event before the
    // test returns.
    LevelManager::Events().OnMenuPlay.Remove(listener);
}

INSTANTIATE_TEST_SUITE_P(LevelSelection, SelectionWhileOpen,
                         ::testing::Values("MenuPlay", "GemsShop", "LiveShop"));
