#pragma once
// The controller of every popup; its behaviour depends on the popup object's name ("MenuPlay",
// "MenuComplete", "PreFailed", …). Showing a popup is activating its object, closing it is
// deactivating it. Each time the popup is shown the controller prepares it by name, and when
// its entry animation has played (kEntrySeconds after showing, "PrePlay" kPrePlaySeconds, the
// continue offer at the end of its own clip) it runs the popup's follow-up step.
#include <optional>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "game/boost_type.h"

namespace engine {
class Animator;
class UIButton;
}  // namespace engine

namespace gemfall {

// The fixed object names the controller chooses its behaviour by.
namespace popups {
inline constexpr const char* kCanvasGlobal = "CanvasGlobal";
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kMenuPlay = "MenuPlay";
inline constexpr const char* kPrePlay = "PrePlay";
inline constexpr const char* kMenuPause = "MenuPause";
inline constexpr const char* kPreFailed = "PreFailed";
inline constexpr const char* kMenuFailed = "MenuFailed";
inline constexpr const char* kMenuComplete = "MenuComplete";
inline constexpr const char* kGameComplete = "GameComplete";
inline constexpr const char* kMenuPreGameOver = "MenuPreGameOver";
inline constexpr const char* kMenuGameOver = "MenuGameOver";
inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kGemsShop = "GemsShop";
inline constexpr const char* kLiveShop = "LiveShop";
inline constexpr const char* kBoostShop = "BoostShop";
inline constexpr const char* kBoostInfo = "BoostInfo";
inline constexpr const char* kReward = "Reward";
inline constexpr const char* kFacebookInfo = "FacebookInfoMessage";
inline constexpr const char* kTutorial = "Tutorial";
inline constexpr const char* kMiniMap = "MiniMap";
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kRate = "Rate";
inline constexpr const char* kGratzWord = "gratzWord";
inline constexpr const char* kNoMoreMatches = "NoMoreMatches";
inline constexpr const char* kCompleteLabel = "CompleteLabel";
// The popups that the back key closes.
bool ClosesOnBackKey(std::string_view name);
}  // namespace popups

class AnimationManager : public engine::Component {
public:
    // Set when a back press was used to close a popup, so the same press does not also leave the
    // map.
    static bool& PopupClosedByEscape();

    // Plays the popup-shown sound each time the popup is shown.
    bool PlayOnEnable = true;

    // How long a popup's entry animation runs before its follow-up step.
    static constexpr double kEntrySeconds = 0.25;
    // The goal panel's entry animation and hold: it closes itself this long after it was shown.
    static constexpr double kPrePlaySeconds = 1.2;
    // The continue offer's countdown clip (on the popup's own animator).
    static constexpr const char* kBannerFailed = "bannerFailed";

    // ---- Button handlers ----
    void CloseMenu();
    void Play();
    void BuyGems();
    void BuyLifeShop();
    void BuyLife(engine::GameObject* button);
    // Charges the gems and stores the new stock, or opens the gem shop when gems are short.
    void BuyBoost(BoostType boostType, int price, int count);
    void BuyFailed(engine::GameObject* button);
    void GoOnFailed();
    void GiveUp();
    void WaitForGiveUp();
    void BackToMap();
    void Next();
    void Info();
    void ShowInfo();
    void PlayTutorial();
    void PlaySoundButton();
    void SwishSound();
    void ShowGameOver();
    void GoRate();
    void SoundOff(engine::GameObject* off);
    void MusicOff(engine::GameObject* off);
    void ShowAds();
    void TargetCheck(bool check, int n);
    // Cloud-save conflict choices.
    void LoadServerData();
    void UseCurrentData();
    void ContinueWithCurrentProgress();
    void BeginGameFromStart();

    // The follow-up step at the end of the entry animation (also the animation event "OnFinished").
    void OnFinished();

    // Shows the popup `name`, a child of "CanvasGlobal"; false when there is none.
    static bool ShowGlobalPopup(engine::World& world, const std::string& name);
    // Set to decide whether the device has a network (tests); unset, the device is asked.
    static std::optional<bool>& NetworkReachable();
    // Whether a rewarded video is loaded and can be shown now.
    static bool RewardedVideoReady();
    // The group of ten levels the mini map shows for a level number: (n − 1) / 10.
    static int MiniMapGroup(int level);
    // The back key closes the first shown popup of "CanvasGlobal" that closes on it and sets
    // PopupClosedByEscape; at most once per frame. True when this frame's press closed one.
    static bool HandleBackKey(engine::World& world);
    // The countdown speed of the continue offer (1 running, 0 frozen); 1 without an animator.
    float CountdownSpeed() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PrepareOnShow();
    void OfferVideos();
    void ShowSoundMarkers();
    bool ClosesOnBackKey() const;
    engine::Animator* countdown() const;
    engine::Routine EntryEnd(double seconds);
    engine::Routine StarsRoutine(int stars);
    engine::Routine ScoreRoutine(int score);
    engine::Routine NextRoutine();
    void CloseAndShowMiniMap();
    void PreFailedEnd();
    void FailedTargetChecks();
    void CompleteMenuClosed();
    bool IsSmallLabel() const;
    void InitBoostIcons();
    void RestoreVideoButtons();

    bool gaveUp_ = false;  // the player gave up before the continue offer's countdown waited
};

}  // namespace gemfall
