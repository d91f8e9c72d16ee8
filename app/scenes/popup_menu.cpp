// The menu scene: the game's title, play, the settings, tutorial and rate buttons, the exit and
// rate prompts and the privacy policy.
#include "app/scenes/popup_level.h"
#include "app/scenes/popup_parts.h"
#include "app/scenes/tutorial_build.h"
#include "app/scenes/ui_build.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "ui/animation_manager.h"
#include "ui/gui_events.h"
#include "ui/main_menu.h"
#include "ui/settings_links.h"

namespace gemfall::app {

using engine::GameObject;
using engine::World;
namespace ps = popup_sprites;

namespace {

// A yes/no prompt of the menu: `question` with two buttons.
GameObject* MakePrompt(World& w, GameObject* canvas, const char* name, const char* titleKey,
                       const char* questionKey, const char* yesKey, const char* noKey,
                       std::function<void()> yes, std::function<void()> no) {
    // MakePopup hands the prompt back hidden, and it stays so until a menu button calls SetActive
    // on the returned root. Neither answer hides it here: both only run the callback, so the
    // callbacks decide what happens to the prompt.
    Popup p = MakePopup(w, canvas, name, {440, 500}, titleKey, ps::kFrameWide);
    AddEntryAnimation(p.root);
    MakeLocalisedText(w, p.image, "Text", questionKey, {0.5f, 0.f}, {0, 190}, {380, 110}, 30);
    // The anchor is the body's bottom edge and y grows downward, so negative offsets move up into
    // the body: "Yes" has its centre 168 above the edge and "No" 84 above it. Only the "Yes"
    // button pulses.
    AddPulse(&MakePictureButton(w, p.image, "Yes", ps::kButtonGreen, {0.5f, 1.f}, {0, -168},
                                {260, 84}, yesKey, std::move(yes))
                  ->gameObject());
    MakePictureButton(w, p.image, "No", ps::kButtonBlue, {0.5f, 1.f}, {0, -84}, {220, 64}, noKey,
                      std::move(no));
    return p.root;
}

}  // namespace

void BuildMainMenu(World& w, GameObject* canvas) {
    // The menu must be the first child made here, since the popups added to the canvas below draw
    // over what came before them. Its buttons keep raw pointers to the components on this object.
    GameObject* menu = MakeRect(w, canvas, "MainMenu", {0.5f, 0.5f}, {0, 0}, {540, 960});
    auto* events = menu->AddComponent<GUIEvents>();
    auto* privacy = menu->AddComponent<PrivacyPolicy>();

    MakeImage(w, menu, "Logo", ps::kLogo, {0.5f, 0.f}, {0, 190}, {300, 167});
    engine::UIText* title = MakeLocalisedText(w, menu, "Title", "GameTitle", {0.5f, 0.f}, {0, 330},
                                              {520, 130}, 96, kGold);
    // Replaces the thinner outline of 2 and the violet colour that MakeLocalisedText gives its
    // texts.
    title->outline = 5;
    title->outlineColor = {0.3f, 0.08f, 0.02f, 0.95f};
    AddEntryAnimation(&title->gameObject());

    AddPulse(&MakePictureButton(w, menu, "Play", ps::kButtonGreen, {0.5f, 0.f}, {0, 520},
                                {330, 108}, "Play", [events] { events->Play(); })
                  ->gameObject());

    GameObject* rateRow = MakeRect(w, menu, "Buttons", {0.5f, 0.f}, {0, 680}, {420, 110});
    // The popups are the canvas's children after the menu, so they draw over it.
    GameObject* popupsRoot = canvas;

    // Both popups are needed as objects further down. The settings builder returns its root, while
    // the tutorial's is looked up by name under the canvas, so the name constant must match the
    // one its builder uses.
    GameObject* settings = BuildSettingsPopup(w, popupsRoot);
    BuildTutorialPopup(w, popupsRoot);
    GameObject* tutorial = popupsRoot->Find(popups::kTutorial);

    // The prompts and this component need each other: the callbacks capture the MainMenu pointer,
    // and MainMenu refers to the prompts. So the component comes first, then the prompts, and the
    // references are filled in last.
    auto* mainMenu = menu->AddComponent<MainMenu>();
    GameObject* rate = MakePrompt(
        w, popupsRoot, "RateMessage", "RateTitle", "RateText", "RateNow", "Later",
        [mainMenu] { mainMenu->OnRateOk(); }, [mainMenu] { mainMenu->OnRateNo(); });
    GameObject* exit = MakePrompt(
        w, popupsRoot, "Exit", "Exit", "ExitQuestion", "Yes", "No",
        [mainMenu] { mainMenu->OnExitYes(); }, [mainMenu] { mainMenu->OnExitNo(); });
    // Until these four are set, MainMenu has no reference to the popups from this builder.
    mainMenu->Settings.Reset(settings);
    mainMenu->Tutorial.Reset(tutorial);
    mainMenu->RateMessage.Reset(rate);
    mainMenu->Exit.Reset(exit);

    MakePictureButton(w, rateRow, "Settings", ps::kRoundSettings, {0.5f, 0.5f}, {-130, 0},
                      {100, 100}, nullptr, [events] { events->Settings(); });
    // The lookup by name can find nothing, so the tap checks the pointer. The rate and exit taps
    // need no such check, as their objects come straight from MakePrompt.
    MakePictureButton(w, rateRow, "Tutorial", ps::kRoundInfo, {0.5f, 0.5f}, {0, 0}, {100, 100},
                      nullptr, [tutorial] {
                          if (tutorial) tutorial->SetActive(true);
                      });
    MakePictureButton(w, rateRow, "Rate", ps::kRoundPlay, {0.5f, 0.5f}, {130, 0}, {100, 100},
                      nullptr, [rate] { rate->SetActive(true); });
    const char* captions[3] = {"Settings", "HowToPlay", "Rate"};
    // The index gives x as -130, 0 and 130, the same as the buttons above, so the order of
    // `captions` must follow theirs. A width of 124 against a spacing of 130 leaves a gap of 6.
    for (int i = 0; i < 3; ++i)
        // Narrower than the buttons' spacing, so neighbouring captions never run together.
        MakeLocalisedText(w, rateRow, "Caption", captions[i], {0.5f, 0.5f}, {(i - 1) * 130.f, 86},
                          {124, 56}, 22);
    MakePictureButton(w, menu, "Quit", ps::kButtonRed, {0.5f, 0.f}, {0, 860}, {200, 64}, "Exit",
                      [exit] { exit->SetActive(true); });
    engine::UIButton* policy =
        MakePictureButton(w, menu, "PrivacyPolicy", ps::kShade, {0.5f, 1.f}, {0, -24}, {300, 40},
                          "PrivacyPolicy", [privacy] { privacy->OpenUrlPrivacyPolicy(); });
    // Only the button's own picture is switched off. The caption is a child with its own text, so
    // the link looks like plain words.
    policy->gameObject().GetComponent<engine::UIImage>()->visible = false;
}

}  // namespace gemfall::app
