/*
 * Decides at start whether to ask for a rating, then watches the back key each frame, while the
 * button handlers close the prompts. The launch count and the rated flag live in the preferences,
 * and each change is committed at once.
 */
#include "ui/main_menu.h"

#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "ui/settings_links.h"
#include "ui/sound_base.h"

namespace gemfall {

namespace {
void Click() {
    SoundBase::Play(SoundBase::Clips().click);
}
void Swish() {
    SoundBase::Play(SoundBase::Clips().swish[1]);
}
void Hide(engine::Ref<engine::GameObject>& o) {
    if (o) o->SetActive(false);
}
}  // namespace

void MainMenu::Start() {
    SetWantsUpdate(true);
    engine::Prefs& prefs = world().prefs();
    const int launch = prefs.GetInt("GameLaunch");
    if (prefs.GetInt("GameRated") == 0 && (launch == 5 || launch == 20)) {
        // Storing 6 in place of 5 (or 21 in place of 20) keeps the next Start from asking again on
        // the same count.
        prefs.SetInt("GameLaunch", launch + 1);
        prefs.Commit();
        if (RateMessage) RateMessage->SetActive(true);
    }
}

void MainMenu::Update() {
    if (!world().input().GetKeyDown(engine::kBackKey)) return;
    // One press closes one panel, the first active one in this order; the exit question is reached
    // only when none of them is open.
    for (engine::Ref<engine::GameObject>* o : {&RateMessage, &Tutorial, &Settings}) {
        if (*o && (*o)->activeSelf()) {
            Swish();
            (*o)->SetActive(false);
            return;
        }
    }
    if (!Exit) return;
    Swish();
    Exit->SetActive(!Exit->activeSelf());
}

void MainMenu::OnExitYes() {
    Click();
    world().RequestQuit();
}

void MainMenu::OnExitNo() {
    Click();
    Swish();
    Hide(Exit);
}

void MainMenu::OnRateOk() {
    Click();
    engine::Prefs& prefs = world().prefs();
    // The answer is committed before the address is opened, so it is kept even if the player does
    // not come back to the game.
    prefs.SetInt("GameRated", 1);
    prefs.Commit();
    Hide(RateMessage);
    OpenAddress(rateLink);
}

void MainMenu::OnRateNo() {
    Click();
    Swish();
    Hide(RateMessage);
}

}  // namespace gemfall
