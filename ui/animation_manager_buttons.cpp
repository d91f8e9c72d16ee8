// The popup controller's button handlers: closing with its follow-ups, starting and resuming,
// the shops, the continue offer, the mini map, rating and the sound toggles.
#include <cstdlib>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "player/init_script.h"
#include "player/mini_map.h"
#include "ui/animation_manager.h"
#include "ui/settings_links.h"
#include "ui/sound_base.h"

namespace gemfall {

using engine::GameObject;

namespace {

// May be null, so callers check the result before using it.
LevelManager* Controller() {
    return LevelManager::THIS();
}

// Does nothing when there is no level manager, which lets the handlers below change the state
// without testing for one.
void SetState(GameState state) {
    if (LevelManager* lm = Controller()) lm->SetGameStatus(state);
}

// A price the game wrote itself into a button's "Price" text.
int PriceOf(GameObject* button) {
    // A null button, a missing "Price" child or one without a text component all give 0. atoi
    // reads leading digits only, so "12" gives 12 and text that starts with a letter gives 0.
    GameObject* price = button ? button->Find("Price") : nullptr;
    auto* text = price ? price->GetComponent<engine::UIText>() : nullptr;
    return text ? std::atoi(text->text.c_str()) : 0;
}

void HideMiniMap() {
    if (MiniMap* map = MiniMap::Instance()) map->gameObject().SetActive(false);
}

}  // namespace

void AnimationManager::PlaySoundButton() {
    SoundBase::Play(SoundBase::Clips().click);
}

void AnimationManager::SwishSound() {
    SoundBase::Play(SoundBase::Clips().swish[1]);
}

// The follow-up chosen by the popup's name runs first, while this popup is still active; then the
// popup is hidden, and a paused game resumes last. Names without a branch here, such as
// "MenuPause" or "Settings", get only the sounds, the hiding and the resume.
void AnimationManager::CloseMenu() {
    PlaySoundButton();
    const std::string name = gameObject().name();
    if (name == popups::kMenuPreGameOver) {
        ShowGameOver();
    } else if (name == popups::kMenuComplete) {
        CompleteMenuClosed();
    } else if (name == popups::kGameComplete || name == popups::kMenuFailed) {
        SetState(GameState::Map);
    } else if (name == popups::kMiniMap) {
        if (MiniMap* map = MiniMap::Instance()) map->CloseMiniMap();
    }
    LevelManager* lm = Controller();
    // Read after the name branches, so a state they set counts: closing "MenuFailed" has already
    // moved to Map and resumes nothing. It is kept in a variable because the next step replaces
    // Pause, and the test after the hiding could no longer find it.
    const bool resumes =
        lm && world().sceneName() == "game" && lm->gameStatus() == GameState::Pause;
    if (resumes) SetState(GameState::WaitAfterClose);
    SwishSound();
    gameObject().SetActive(false);
    // Nothing leads out of WaitAfterClose and the time scale is still 0 from the pause: the game
    // goes on as if Play had been pressed.
    if (resumes) SetState(GameState::Playing);
}

void AnimationManager::CompleteMenuClosed() {
    LevelManager* lm = Controller();
    if (!lm) return;
    // The last level: the last marker of the map, or the last level the game ships.
    const int next = lm->currentLevel + 1;
    // Either condition ends the game. With lastLevelIndex 50, finishing level 50 shows
    // "GameComplete"; finishing level 49 does too if "Levels/50" cannot be loaded. In both cases
    // "OpenLevel" keeps its value and no level is loaded.
    if (lm->currentLevel >= lm->lastLevelIndex ||
        !world().resources().LoadText("Levels/" + std::to_string(next))) {
        ShowGlobalPopup(world(), popups::kGameComplete);
        return;
    }
    // The state, the stored level number and the loaded level are all in place before "MenuPlay"
    // appears, because Play on that panel tests levelLoaded and currentLevel.
    lm->SetGameStatus(GameState::Map);
    world().prefs().SetInt("OpenLevel", next);
    lm->MenuPlayEvent();
    lm->LoadLevel();
    ShowGlobalPopup(world(), popups::kMenuPlay);
}

void AnimationManager::Play() {
    PlaySoundButton();
    HideMiniMap();
    const std::string name = gameObject().name();
    InitScript* wallet = InitScript::Instance();
    if (name == popups::kMenuPreGameOver) {
        // Exactly 12 gems are enough. With fewer, or without a wallet, the popup stays open
        // beneath the gem shop, so the player can press Play again after buying.
        if (wallet && InitScript::Gems() >= 12) {
            wallet->SpendGems(12);
            SetState(GameState::WaitAfterClose);
            gameObject().SetActive(false);
        } else {
            BuyGems();
        }
    } else if (name == popups::kMenuFailed) {
        // Hides the popup directly instead of through CloseMenu, so no swish is played. The level
        // is loaded again before "MenuPlay" is shown, since that panel's Play refuses a level that
        // is not loaded.
        SetState(GameState::Map);
        // Try again: the same level's pre-game panel.
        if (LevelManager* lm = Controller()) {
            lm->MenuPlayEvent();
            lm->LoadLevel();
        }
        gameObject().SetActive(false);
        ShowGlobalPopup(world(), popups::kMenuPlay);
    } else if (name == popups::kMenuPlay) {
        if (LevelManager* lm = Controller(); lm && !lm->levelLoaded) {
            // The level's file is missing or broken (the log says why): it costs no life and
            // the player stays on the map.
            engine::log::Error("level " + std::to_string(lm->currentLevel) + " cannot be played");
            CloseMenu();
        } else if (wallet && InitScript::Lifes() >= 1) {
            // The life is taken only after the level is known to be loaded and at least one life
            // is left. PrepareGame is set before CloseMenu, so CloseMenu does not find Pause and
            // switch to Playing.
            wallet->SpendLife(1);
            SetState(GameState::PrepareGame);
            CloseMenu();
        } else {
            BuyLifeShop();
        }
    } else if (name == popups::kMenuPause) {
        CloseMenu();
        // CloseMenu has normally set Playing already; this covers the cases it skips, such as a
        // scene not named "game", without setting the state a second time.
        if (LevelManager* lm = Controller(); lm && lm->gameStatus() != GameState::Playing)
            lm->SetGameStatus(GameState::Playing);
    }
}

void AnimationManager::BuyGems() {
    PlaySoundButton();
    ShowGlobalPopup(world(), popups::kGemsShop);
}

void AnimationManager::BuyLifeShop() {
    PlaySoundButton();
    InitScript* wallet = InitScript::Instance();
    // With lives already at the cap the press only clicks, and no shop opens.
    if (wallet && InitScript::Lifes() < wallet->CapOfLife)
        ShowGlobalPopup(world(), popups::kLiveShop);
}

void AnimationManager::BuyLife(GameObject* button) {
    PlaySoundButton();
    InitScript* wallet = InitScript::Instance();
    const int price = PriceOf(button);
    if (wallet && InitScript::Gems() >= price) {
        wallet->SpendGems(price);
        wallet->RestoreLifes();
        CloseMenu();
    } else {
        ShowGlobalPopup(world(), popups::kGemsShop);
    }
}

void AnimationManager::BuyBoost(BoostType boostType, int price, int count) {
    PlaySoundButton();
    InitScript* wallet = InitScript::Instance();
    if (wallet && InitScript::Gems() >= price) {
        wallet->SpendGems(price);
        wallet->BuyBoost(boostType, price, count);
        CloseMenu();
    } else {
        BuyGems();
    }
}

void AnimationManager::BuyFailed(GameObject* button) {
    // The offer can be taken only once the countdown waits for the player.
    engine::Animator* a = countdown();
    // WaitForGiveUp sets the speed to 0, and only then can the offer be bought. A successful
    // purchase sets it back to 1 through GoOnFailed, so a second press returns here and is not
    // charged again.
    if (!a || a->speed != 0) return;
    InitScript* wallet = InitScript::Instance();
    const int price = PriceOf(button);
    if (wallet && InitScript::Gems() >= price) {
        wallet->SpendGems(price);
        if (auto* b = button ? button->GetComponent<engine::UIButton>() : nullptr)
            b->interactable = false;
        GoOnFailed();
    } else {
        ShowGlobalPopup(world(), popups::kGemsShop);
    }
}

void AnimationManager::GoOnFailed() {
    // Lets the frozen clip run on to its end.
    if (engine::Animator* a = countdown()) a->speed = 1;
    if (LevelManager* lm = Controller()) lm->ContinueAfterLoss();
}

void AnimationManager::GiveUp() {
    // Set before the clip is released: if the player gives up early, WaitForGiveUp later sees the
    // flag and leaves the clip running instead of freezing it.
    gaveUp_ = true;
    if (engine::Animator* a = countdown()) a->speed = 1;
}

// A player who already gave up is not asked again.
void AnimationManager::WaitForGiveUp() {
    if (gaveUp_) return;
    if (engine::Animator* a = countdown()) a->speed = 0;
}

void AnimationManager::BackToMap() {
    // A pause leaves the time scale at 0, so it is restored here. GameOver must be set before
    // CloseMenu, which would otherwise still see Pause and return the game to Playing.
    world().SetTimeScale(1);
    SetState(GameState::GameOver);
    CloseMenu();
}

void AnimationManager::Next() {
    StartRoutine(NextRoutine());
}

std::optional<bool>& AnimationManager::NetworkReachable() {
    // Each thread has its own override, unset at first, so a test must set it on the thread that
    // runs the popup's routine.
    thread_local std::optional<bool> reachable;
    return reachable;
}

// With a network the interstitial is offered before the mini map: no advertising network is
// built in yet, so it answers at once that no ad is available. Without one, "Loading" shows a
// moment instead.
engine::Routine AnimationManager::NextRoutine() {
    if (NetworkReachable().value_or(engine::Device::Current().NetworkReachable())) {
        PlaySoundButton();
        co_await engine::WaitSeconds(0.5);
        engine::log::Info("[TAV] interstitial: no ad available");
    } else {
        ShowGlobalPopup(world(), popups::kLoading);
        co_await engine::WaitSeconds(0.5);
        // Searched for again after the wait rather than held as a pointer across it, since objects
        // may have been destroyed meanwhile.
        if (GameObject* canvas = world().Find(popups::kCanvasGlobal))
            if (GameObject* loading = canvas->Find(popups::kLoading)) loading->SetActive(false);
    }
    CloseAndShowMiniMap();
}

void AnimationManager::CloseAndShowMiniMap() {
    // Read before CloseMenu, which on "MenuComplete" can store the next level. With "OpenLevel" at
    // 10 the group is (10 − 1) / 10 = 0; read after a move to 11 it would be 1, the following ten
    // levels.
    const int group = MiniMapGroup(world().prefs().GetInt("OpenLevel"));
    if (MiniMap* map = MiniMap::Instance()) map->ShowMiniMap(group);
    CloseMenu();
}

void AnimationManager::Info() {
    ShowGlobalPopup(world(), popups::kTutorial);
    CloseMenu();
}

void AnimationManager::ShowInfo() {
    ShowGlobalPopup(world(), popups::kBoostInfo);
}

void AnimationManager::PlayTutorial() {
    PlaySoundButton();
    SetState(GameState::Playing);
}

void AnimationManager::ShowGameOver() {
    SoundBase::Play(SoundBase::Clips().gameOver[1]);
    // This popup is looked up under "Canvas", not "CanvasGlobal", so ShowGlobalPopup would not
    // find it there.
    if (GameObject* canvas = world().Find(popups::kCanvas))
        if (GameObject* over = canvas->Find(popups::kMenuGameOver)) over->SetActive(true);
    gameObject().SetActive(false);
}

void AnimationManager::GoRate() {
    const InitScript* wallet = InitScript::Instance();
    const std::string url = wallet ? wallet->RateURL : std::string();
    OpenAddress(url);
    engine::Prefs& prefs = world().prefs();
    // Records that the button was pressed; whether a rating was given is not known here.
    prefs.SetInt("Rated", 1);
    prefs.Commit();
}

void AnimationManager::SoundOff(GameObject* off) {
    if (!off) return;
    // The marker object itself holds the state: active means the sound is off. Pressing while it
    // is shown gives volume 1, hides it and stores 1; the next press gives 0, shows it and stores
    // 0.
    const bool wasOff = off->activeSelf();
    const float volume = wasOff ? 1.f : 0.f;
    world().audio().SetEffectsVolume(volume);
    off->SetActive(!wasOff);
    engine::Prefs& prefs = world().prefs();
    prefs.SetInt("Sound", static_cast<int>(volume));
    prefs.Commit();
}

void AnimationManager::MusicOff(GameObject* off) {
    if (!off) return;
    const bool wasOff = off->activeSelf();
    // Turning music on uses the shared musicOnValue rather than full volume, and the result is
    // stored as a float so that a fractional level survives, unlike the 0 or 1 kept for "Sound".
    const float volume = wasOff ? InitScript::musicOnValue : 0.f;
    world().audio().SetMusicVolume(volume);
    off->SetActive(!wasOff);
    engine::Prefs& prefs = world().prefs();
    prefs.SetFloat("Music", volume);
    prefs.Commit();
}

void AnimationManager::ShowAds() {
    const std::string& name = gameObject().name();
    // The kind only labels the log line; no gems, lives or continue are granted here, and the
    // popup stays open.
    const char* kind = name == popups::kGemsShop    ? "gems"
                       : name == popups::kLiveShop  ? "lives"
                       : name == popups::kPreFailed ? "continue"
                                                    : "unchanged";
    engine::log::Info(std::string("[TAV] rewarded video for ") + kind);
    engine::log::Info("[TAV] No reward for video");
}

// The cloud save is not built yet: each choice only closes the question.
void AnimationManager::LoadServerData() {
    engine::log::Info("cloud save: use the server's data (no cloud save yet)");
    CloseMenu();
}

void AnimationManager::UseCurrentData() {
    engine::log::Info("cloud save: keep this device's data (no cloud save yet)");
    CloseMenu();
}

void AnimationManager::ContinueWithCurrentProgress() {
    UseCurrentData();
}

void AnimationManager::BeginGameFromStart() {
    engine::log::Info("cloud save: start over (no cloud save yet)");
    CloseMenu();
}

}  // namespace gemfall
