/*
 * Builds the mini map popup and leaves it hidden. BuildMiniMap makes the popup and its MiniMap
 * component, stops if the popup was destroyed as a duplicate, and otherwise adds a panel with ten
 * tiles. Each tile comes from MakeLevelButton, which creates the pictures and hands them to a
 * LevelButton through its refs; which level is locked or how many stars it has is not decided
 * here. GroupRangeText keeps the range line in step by reading MiniMap's group number on each
 * update.
 */
#include "app/scenes/mini_map_build.h"

#include <string>

#include "app/scenes/ui_build.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "localisation/localisation.h"
#include "player/level_button.h"
#include "player/mini_map.h"
#include "ui/animation_manager.h"

namespace gemfall::app {

using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

constexpr const char* kPanel = "Sprites/Map/mini_panel.svg";
constexpr const char* kRibbon = "Sprites/Map/mini_ribbon.svg";
constexpr const char* kTileOpen = "Sprites/Map/tile_open.svg";
constexpr const char* kTileLocked = "Sprites/Map/tile_locked.svg";
constexpr const char* kStarOn = "Sprites/Map/star_on.svg";
constexpr const char* kStarOff = "Sprites/Map/star_off.svg";
constexpr const char* kClose = "Sprites/Map/close.svg";

// Five columns with a step of 90 put the tile centres at x = -180 to 180, 6 units between the 84
// wide tiles. The two rows lie at y = -66 and 94, which leaves room for the stars.
constexpr int kColumns = 5;
constexpr float kTile = 84;
constexpr float kColumnStep = 90;
constexpr float kRowStep = 160;
constexpr float kFirstRow = -66;

// The range of the group on show ("Levels 11–20"), in the player's language.
class GroupRangeText : public engine::Component {
protected:
    void Awake() override { SetWantsUpdate(true); }
    void Update() override {
        auto* text = gameObject().GetComponent<engine::UIText>();
        // Groups count from 0: group 1 gives first = 11 and the range 11 to 20.
        const int first = 10 * MiniMap::LaspOpenNumber() + 1;
        std::string range = Localisation::GetFormatted("LevelRange", first, first + 9);
        if (text && text->text != range) text->text = std::move(range);
    }
};

// One tile: face, number, goal picture in its corner, lock, and three star slots below.
LevelButton* MakeLevelButton(World& w, GameObject* panel, int index) {
    // Index 7, for example, is column 2 of row 1: x = (2 - 2) * 90 = 0 and y = -66 + 160 = 94.
    const int column = index % kColumns, row = index / kColumns;
    const Vec2 at{(static_cast<float>(column) - (kColumns - 1) / 2.f) * kColumnStep,
                  kFirstRow + static_cast<float>(row) * kRowStep};
    const std::string name = "LevelButton" + std::to_string(index + 1);
    GameObject* tile =
        MakeImage(w, panel, name.c_str(), kTileOpen, {0.5f, 0.5f}, at, {kTile, kTile});
    tile->AddComponent<engine::UIButton>();
    auto* button = tile->AddComponent<LevelButton>();
    button->ButtonImage.Reset(tile->GetComponent<engine::UIImage>());
    button->Targets = MapGoalPictures();

    engine::UIText* number =
        MakeText(w, tile, "Number", "", {0.5f, 0.5f}, {0, -4}, {kTile, 50}, 36);
    number->outline = 3;
    number->outlineColor = {0.35f, 0.16f, 0.05f, 1};
    button->NumberText.Reset(number);

    // A closed tile covers the face and its number.
    GameObject* lock = MakeImage(w, tile, "Locked", kTileLocked, {0.5f, 0.5f}, {}, {kTile, kTile});
    lock->SetActive(false);
    button->Locked.Reset(lock);

    // Starts with the first goal picture, so the list must not be empty; LevelButton holds the
    // list in Targets and this image in TargetImage.
    GameObject* target =
        MakeImage(w, tile, "Target", MapGoalPictures()[0].c_str(), {1, 0}, {-8, 8}, {38, 38});
    button->TargetImage.Reset(target->GetComponent<engine::UIImage>());

    // Star slots: empty stars always, the earned ones drawn over them.
    const Vec2 starAt[3] = {{-26, 56}, {0, 62}, {26, 56}};
    // Pointers to the three refs let one loop fill them. Each ref gets the earned star, not its
    // slot, so switching a star off uncovers the empty one.
    engine::Ref<GameObject>* starRefs[3] = {&button->Star1, &button->Star2, &button->Star3};
    for (int s = 0; s < 3; ++s) {
        const std::string slot = "StarSlot" + std::to_string(s + 1);
        GameObject* off =
            MakeImage(w, tile, slot.c_str(), kStarOff, {0.5f, 0.5f}, starAt[s], {28, 28});
        GameObject* on = MakeImage(w, off, ("Star" + std::to_string(s + 1)).c_str(), kStarOn,
                                   {0.5f, 0.5f}, {0, 0}, {30, 30});
        on->SetActive(false);
        starRefs[s]->Reset(on);
    }
    return button;
}

}  // namespace

const std::vector<std::string>& MapGoalPictures() {
    // Made on the first call and kept until the program ends, so references to it stay valid.
    // Callers go by position, so keep the order.
    static const std::vector<std::string> pictures{
        "Sprites/Map/goal_score.svg", "Sprites/Map/goal_collect.svg",
        "Sprites/Map/goal_ingredient.svg", "Sprites/Map/goal_blocks.svg",
        "Sprites/Map/goal_time.svg"};
    return pictures;
}

void BuildMiniMap(World& w, GameObject* canvasGlobal) {
    GameObject* popup = w.Create("MiniMap", canvasGlobal);
    auto* shade = popup->AddComponent<engine::UIRect>();
    shade->stretch = true;
    popup->AddComponent<engine::UIImage>()->color = {0.02f, 0.03f, 0.1f, 0.6f};
    // Awake while active, so the popup is the mini map of the scene before it is first shown.
    auto* mini = popup->AddComponent<MiniMap>();
    // The scene has its mini map already: this one has removed itself.
    if (popup->destroyed()) return;
    popup->SetActive(false);
    auto* controller = popup->AddComponent<AnimationManager>();

    GameObject* panel = MakeImage(w, popup, "Panel", kPanel, {0.5f, 0.5f}, {0, 10}, {510, 450});
    // The fade and the entry animation go on the panel, so the full-screen shade on its parent
    // takes no part in them.
    panel->AddComponent<engine::UIFade>();
    AddEntryAnimation(panel);

    GameObject* ribbon = MakeImage(w, panel, "Ribbon", kRibbon, {0.5f, 0}, {0, 8}, {360, 96});
    engine::UIText* title =
        MakeText(w, ribbon, "Number", "1", {0.5f, 0.5f}, {0, -8}, {200, 70}, 50);
    title->outline = 3;
    title->outlineColor = {0.45f, 0.08f, 0.12f, 1};
    mini->Number.Reset(title);
    engine::UIText* range = MakeText(w, panel, "Range", "", {0.5f, 0}, {0, 86}, {420, 40}, 26,
                                     {0.45f, 0.25f, 0.08f, 1});
    range->outline = 0;
    range->gameObject().AddComponent<GroupRangeText>();

    // Tiles are added in level order, entry 0 being the group's first; ten of them match the first
    // + 9 in GroupRangeText.
    for (int i = 0; i < 10; ++i) mini->LevelButtons.emplace_back(MakeLevelButton(w, panel, i));

    GameObject* close = MakeImage(w, panel, "Close", kClose, {1, 0}, {-24, 30}, {64, 64});
    close->AddComponent<engine::UIButton>()->AddListener([controller] { controller->CloseMenu(); });
}

}  // namespace gemfall::app
