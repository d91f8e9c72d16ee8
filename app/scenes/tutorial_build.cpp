// The tutorials' scene objects: the picture pages of "Tutorial" and the first level's overlay.
#include "app/scenes/tutorial_build.h"

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/scenes/ui_build.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "localisation/localisation.h"
#include "localisation/localised_ui_text.h"
#include "ui/animation_manager.h"
#include "ui/hand_tutorial.h"
#include "ui/tutorial.h"
#include "ui/tutorial_manager.h"

namespace gemfall::app {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

constexpr const char* kPopupFrame = "Sprites/Hud/popup_frame.svg";
constexpr const char* kCloseButton = "Sprites/Hud/close.svg";
constexpr const char* kArrowButton[2] = {"Sprites/Hud/arrow_back.svg",
                                         "Sprites/Hud/arrow_next.svg"};
constexpr const char* kDot = "Sprites/Hud/dot.svg";
constexpr const char* kDotOn = "Sprites/Hud/dot_on.svg";
constexpr const char* kShade = "Sprites/Tutorial/shade.svg";
constexpr const char* kHand = "Sprites/Tutorial/hand.svg";
constexpr const char* kBubble = "Sprites/Tutorial/bubble.svg";

// One page per lesson: its picture and the text that explains it.
struct Page {
    const char* picture;
    // A Localisation key, not the words themselves; PageCaption looks it up when the page changes.
    const char* text;
};
// Array order is page order. The pictures handed to Tutorial and the texts PageCaption reads share
// one page number, so moving a row here moves both together.
constexpr Page kPages[] = {
    {"Sprites/Tutorial/page_swap.svg", "TutorialPage1"},
    {"Sprites/Tutorial/page_striped.svg", "TutorialPage2"},
    {"Sprites/Tutorial/page_package.svg", "TutorialPage3"},
    {"Sprites/Tutorial/page_bomb.svg", "TutorialPage4"},
    {"Sprites/Tutorial/page_combo.svg", "TutorialPage5"},
    {"Sprites/Tutorial/page_blocks.svg", "TutorialPage6"},
    {"Sprites/Tutorial/page_ingredients.svg", "TutorialPage7"},
    {"Sprites/Tutorial/page_goal.svg", "TutorialPage8"},
    {"Sprites/Tutorial/page_boosts.svg", "BoostInfo"},
};
constexpr int kPageCount = static_cast<int>(std::size(kPages));

// Keeps the page's caption and the page dots in step with the page shown.
class PageCaption : public engine::Component {
public:
    // Update does nothing while this is null. Once it is set, caption, back and next are used
    // unchecked, so BuildTutorialPopup fills in all four.
    Tutorial* tutorial = nullptr;
    engine::UIText* caption = nullptr;
    std::vector<engine::UIImage*> dots;
    engine::UIButton* back = nullptr;
    engine::UIButton* next = nullptr;

protected:
    void OnEnable() override {
        SetWantsUpdate(true);
        // No page has the number -1, so the first update after each opening rewrites caption, dots
        // and arrows even if the page is the same as before.
        shown_ = -1;
    }
    void Update() override {
        if (!tutorial || tutorial->i == shown_) return;
        shown_ = tutorial->i;
        // The index is not checked here: tutorial->i has to stay between 0 and kPageCount - 1,
        // which is 8 for the nine rows of kPages.
        caption->text = Localisation::GetString(kPages[shown_].text);
        for (int k = 0; k < static_cast<int>(dots.size()); ++k)
            dots[k]->sprite = k == shown_ ? kDotOn : kDot;
        // The arrows fade at the two ends, where they do nothing.
        auto dim = [](engine::UIButton* b, bool off) {
            // Only the alpha changes; the button keeps its listener and can still be clicked.
            if (auto* img = b->gameObject().GetComponent<engine::UIImage>())
                img->color.a = off ? 0.35f : 1.f;
        };
        dim(back, shown_ == 0);
        dim(next, shown_ == kPageCount - 1);
    }

private:
    int shown_ = -1;
};

// Below the board on a tall screen, beside it on a wide one.
class BubblePlacement : public engine::Component {
protected:
    // Without drawing no update is asked for, and the rectangle keeps the values it was built
    // with, which are those of the tall layout.
    void Awake() override { SetWantsUpdate(world().drawing); }
    void Update() override {
        auto* rect = gameObject().GetComponent<engine::UIRect>();
        // Compared anew on each update, so a resized window changes the layout. A square window
        // counts as tall: 800 by 800 fails the strict test, 1280 by 720 passes.
        const bool wide = world().screenWidth > world().screenHeight;
        rect->anchor = wide ? Vec2{1.f, 0.5f} : Vec2{0.5f, 1.f};
        rect->offset = wide ? Vec2{-230, 40} : Vec2{0, -80};
        rect->size = wide ? Vec2{420, 130} : Vec2{470, 120};
    }
};

engine::UIButton* PictureButton(World& w, GameObject* parent, const char* name, const char* sprite,
                                Vec2 anchor, Vec2 offset, Vec2 size, std::function<void()> click) {
    GameObject* o = MakeRect(w, parent, name, anchor, offset, size);
    // The image sits on the button's own object because PageCaption looks for it there when it
    // dims an arrow.
    o->AddComponent<engine::UIImage>()->sprite = sprite;
    auto* b = o->AddComponent<engine::UIButton>();
    b->AddListener(std::move(click));
    return b;
}

engine::UIText* LocalisedText(World& w, GameObject* parent, const char* name, const char* key,
                              Vec2 anchor, Vec2 offset, Vec2 size, float fontSize,
                              engine::Color color = {}) {
    // The key goes in as the text first, so it is already there when LocalisedUIText is added to
    // the same object.
    engine::UIText* t = MakeText(w, parent, name, key, anchor, offset, size, fontSize, color);
    t->gameObject().AddComponent<LocalisedUIText>();
    return t;
}

}  // namespace

// Builds the popup hidden and wires it up: Tutorial holds the page number and pictures,
// PageCaption follows that number, and AnimationManager closes the popup. The button callbacks
// keep raw pointers to these components, so the buttons must not outlive them.
void BuildTutorialPopup(World& w, GameObject* canvasGlobal) {
    GameObject* popup = MakeRect(w, canvasGlobal, "Tutorial", {0.5f, 0.5f}, {0, 0}, {0, 0});
    popup->GetComponent<engine::UIRect>()->stretch = true;
    popup->SetActive(false);  // opened from the menus
    popup->AddComponent<engine::UIImage>()->color = {0.02f, 0.02f, 0.08f, 0.6f};
    popup->AddComponent<engine::UIFade>();
    auto* controller = popup->AddComponent<AnimationManager>();

    GameObject* frame = MakePanel(w, popup, "Frame", {500, 760}, kPopupFrame);
    LocalisedText(w, frame, "Title", "HowToPlay", {0.5f, 0.f}, {0, 62}, {400, 60}, 40, kHudGold)
        ->outline = 2.5f;

    // Added before the image, whose rectangle takes its size from pageSize.
    auto* tutorial = popup->AddComponent<Tutorial>();
    for (const Page& p : kPages) tutorial->sprites.push_back(p.picture);
    GameObject* image = MakeRect(w, frame, "Image", {0.5f, 0.f}, {0, 290}, tutorial->pageSize);
    tutorial->image = image->AddComponent<engine::UIImage>();

    auto* caption = popup->AddComponent<PageCaption>();
    caption->tutorial = tutorial;
    // Left empty and without LocalisedUIText, because PageCaption sets the words for each page.
    caption->caption = MakeText(w, frame, "Caption", "", {0.5f, 0.f}, {0, 528}, {430, 110}, 24);
    for (int k = 0; k < kPageCount; ++k) {
        // Centres the row of dots, 24 apart: with nine pages the first is at (0 - 4) * 24 = -96,
        // the fifth at 0 and the last at 96.
        const float x = (k - (kPageCount - 1) / 2.f) * 24;
        GameObject* dot = MakeRect(w, frame, "Dot", {0.5f, 0.f}, {x, 600}, {16, 16});
        caption->dots.push_back(dot->AddComponent<engine::UIImage>());
    }
    caption->back = PictureButton(w, frame, "Back", kArrowButton[0], {0.5f, 1.f}, {-150, -80},
                                  {110, 90}, [tutorial] { tutorial->Back(); });
    caption->next = PictureButton(w, frame, "Next", kArrowButton[1], {0.5f, 1.f}, {150, -80},
                                  {110, 90}, [tutorial] { tutorial->Next(); });
    engine::UIButton* ok = MakeButton(w, frame, "Ok", "Ok", {0.5f, 1.f}, {0, -80}, {150, 76},
                                      [controller] { controller->CloseMenu(); });
    // MakeButton names its label child "Text"; a rename there has to be repeated here.
    ok->gameObject().Find("Text")->AddComponent<LocalisedUIText>();
    PictureButton(w, frame, "Close", kCloseButton, {1.f, 0.f}, {-34, 34}, {76, 76},
                  [controller] { controller->CloseMenu(); });
    AddEntryAnimation(popup);
}

// The overlay goes under the level's object, so lm.Level must be set before this call. The
// TutorialManager gets an object of its own, outside the overlay, so hiding the overlay does not
// deactivate it.
void BuildTutorialOverlay(World& w, LevelManager& lm) {
    GameObject* holder = w.Create("TutorialManager");
    auto* manager = holder->AddComponent<TutorialManager>();

    // The overlay darkens the board; the taught pieces are lifted above it.
    GameObject* overlay = w.Create("TutorialOverlay", lm.Level.get());
    overlay->SetActive(false);  // until a move is known on the first level
    auto* shade = overlay->AddComponent<engine::SpriteRenderer>();
    shade->sprite = kShade;
    shade->size = {60, 60};
    // One order below kShownOrder, so sprites drawn at that order or above appear over the shade.
    shade->sortingOrder = TutorialManager::kShownOrder - 1;
    manager->tutorial.Reset(overlay);

    GameObject* hand = w.Create("Hand", overlay);
    auto* handSprite = hand->AddComponent<engine::SpriteRenderer>();
    handSprite->sprite = kHand;
    handSprite->size = {1.3f, 1.9f};
    handSprite->sortingOrder = TutorialManager::kShownOrder + TutorialManager::kPieceAboveCell + 2;
    hand->AddComponent<HandTutorial>()->tutorialManager = manager;

    // What to do, in words, above the board.
    GameObject* canvas = MakeCanvas(w, "TutorialCanvas", 2);
    // MakeCanvas creates its object without a parent; moving it under the overlay makes the words
    // show and hide with the shade and the hand.
    canvas->SetParent(overlay, false);
    GameObject* bubble = MakeRect(w, canvas, "Bubble", {0.5f, 1.f}, {0, -80}, {470, 120});
    bubble->AddComponent<engine::UIImage>()->sprite = kBubble;
    bubble->AddComponent<BubblePlacement>();
    GameObject* text =
        &LocalisedText(w, bubble, "Text", "TutorialFirstMove", {0.5f, 0.5f}, {0, 6}, {0, 0}, 26)
             ->gameObject();
    text->GetComponent<engine::UIText>()->outline = 2;
    // The zero size passed above is only a placeholder: the text stretches with the bubble, whose
    // size BubblePlacement changes.
    text->GetComponent<engine::UIRect>()->stretch = true;
    text->GetComponent<engine::UIRect>()->offset = {28, 16};
}

}  // namespace gemfall::app
