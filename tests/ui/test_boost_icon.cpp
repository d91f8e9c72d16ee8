// The boost icon's badge: every frame it shows the stock stored under its type's key, and its
// "Plus" mark while that stock is below one, whatever changed the store or the badge between
// frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "player/init_script.h"
#include "ui/boost_icon.h"

using namespace engine;
using gemfall::BoostIcon;
using gemfall::BoostType;
using gemfall::InitScript;

namespace {

class BoostIconBadge : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* o = w.Create("Icon");
        icon = o->AddComponent<BoostIcon>();
        icon->type = BoostType::Bomb;
        GameObject* indicator = w.Create("Indicator", o);
        GameObject* image = w.Create("Image", indicator);
        count = w.Create("Count", image)->AddComponent<UIText>();
        count->text = "0";
        icon->boostCount = count;
        plus = w.Create("Plus", indicator);
        plus->SetActive(false);
    }
    void Frame() { w.Step(1.0 / 60); }
    void SetStock(int n) { w.prefs().SetInt(InitScript::BoostKey(BoostType::Bomb), n); }
    // What a player sees and what the icon reads back must agree every frame.
    void ExpectShows(int n) {
        EXPECT_EQ(count->text, std::to_string(n));
        EXPECT_EQ(icon->BoostCount(), n);
        EXPECT_EQ(plus->activeSelf(), n < 1);
    }

    World w;
    BoostIcon* icon = nullptr;
    UIText* count = nullptr;
    GameObject* plus = nullptr;
};

TEST_F(BoostIconBadge, FollowsEveryChangeOfTheStoredStock) {
    Frame();
    ExpectShows(0);  // no key yet
    const int stocks[] = {3, 3, 1, 0, -2, 12, 12, 0};
    for (int n : stocks) {
        SetStock(n);
        Frame();
        ExpectShows(n);
    }
    w.prefs().DeleteKey(InitScript::BoostKey(BoostType::Bomb));
    Frame();
    ExpectShows(0);
    SetStock(4);
    w.prefs().DeleteAll();
    Frame();
    ExpectShows(0);
}

TEST_F(BoostIconBadge, FollowsANewStoreAndANewType) {
    SetStock(5);
    Frame();
    ExpectShows(5);
    auto fresh = std::make_unique<Prefs>();
    fresh->SetInt(InitScript::BoostKey(BoostType::Bomb), 2);
    w.SetPrefs(std::move(fresh));
    Frame();
    ExpectShows(2);
    w.prefs().SetInt(InitScript::BoostKey(BoostType::Hand), 7);
    icon->type = BoostType::Hand;
    Frame();
    ExpectShows(7);
}

TEST_F(BoostIconBadge, PutsBackABadgeOrPlusThatSomethingElseChanged) {
    SetStock(2);
    Frame();
    count->text = "9";
    EXPECT_EQ(icon->BoostCount(), 9);  // the number shown, until the next frame
    count->text = "none";
    EXPECT_EQ(icon->BoostCount(), 0);
    plus->SetActive(true);
    Frame();
    ExpectShows(2);
}

TEST_F(BoostIconBadge, PutsBackABadgeThatDiffersOnlyPastItsFirstCharacter) {
    SetStock(12);
    Frame();
    ExpectShows(12);
    const char* rewrites[] = {"13", "1", "120", "12 ", "21"};
    for (const char* text : rewrites) {
        count->text = text;
        Frame();
        ExpectShows(12);
    }
}

TEST_F(BoostIconBadge, LeavesPlusAloneWhileChosen) {
    SetStock(0);
    Frame();
    ExpectShows(0);
    icon->check = true;
    plus->SetActive(false);
    Frame();
    EXPECT_FALSE(plus->activeSelf());
    EXPECT_EQ(count->text, "0");
    icon->check = false;
    Frame();
    ExpectShows(0);
}

}  // namespace
