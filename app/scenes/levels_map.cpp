/*
 * Builds the scrolling level map from sprites and moves the camera over it in answer to drags,
 * flings and taps. Awake finds the levels and builds the objects once; after that RefreshButtons
 * repaints locks, stars, totals and the avatar from the saved progress. The per-marker vectors
 * share the index of levels_, so they must grow together. Camera height changes go through
 * SetCameraY, which clamps them to the painted area, and the last height is kept so that the map
 * can restore it when it is enabled again. Texts live on a separate canvas and are moved over
 * their map objects every frame while the game draws.
 */
#include "app/scenes/levels_map.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "app/scenes/map_hud.h"
#include "app/scenes/mini_map_build.h"
#include "app/scenes/ui_build.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "player/mini_map.h"
#include "ui/map_target_icon.h"

namespace gemfall::app {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

// ---- Layout (world units). The art generator draws the road with the same numbers. ----
constexpr int kLevelsPerGroup = 10;
constexpr float kGroupHeight = 13;   // one painted zone per group
// Ten steps of 1.3 fill one zone of 13 exactly, so the spacing stays even across a zone border:
// level 10 is at 12.35 and level 11 at 13.65. Change the step, the group size and the zone height
// together.
constexpr float kLevelStep = 1.3f;   // height between two levels
constexpr float kRoadSwing = 2.2f;   // how far the road winds left and right
constexpr float kZoneWidth = 24;     // wide enough for a landscape screen
constexpr float kEdgeHeight = 6.5f;  // the start meadow below, the castle above
// How far below the first zone and above the last one the camera goes (the castle is tall).
constexpr float kViewBelow = 4;
// Both view margins are smaller than the 6.5 units of the edge pictures, so while the map is
// taller than the view the camera stays over painted ground.
constexpr float kViewAbove = 6.3f;
constexpr float kMarkerSize = 0.92f;
constexpr float kGroupSize = 1.8f;
constexpr int kZoneArts = 4;

// Drawing order of the map's sprites (the scene's backdrop is at -10).
constexpr int kOrderGround = -9;
constexpr int kOrderGlow = -8;
constexpr int kOrderMarker = -7;
constexpr int kOrderMarkerDetail = -6;
constexpr int kOrderAvatar = -5;

// A pointer that moves less than this many pixels between press and release is a tap.
constexpr float kTapSlop = 12;
constexpr float kFlingDamping = 5;  // per second

namespace art {
constexpr const char* kMarkerOpen = "Sprites/Map/marker_open.svg";
constexpr const char* kMarkerCurrent = "Sprites/Map/marker_current.svg";
constexpr const char* kMarkerLocked = "Sprites/Map/marker_locked.svg";
constexpr const char* kGlow = "Sprites/Map/marker_glow.svg";
constexpr const char* kStarOn = "Sprites/Map/star_on.svg";
constexpr const char* kLock = "Sprites/Map/lock.svg";
constexpr const char* kGroupOpen = "Sprites/Map/group_open.svg";
constexpr const char* kGroupClosed = "Sprites/Map/group_closed.svg";
constexpr const char* kAvatar = "Sprites/Map/avatar.svg";
constexpr const char* kStart = "Sprites/Map/start.svg";
constexpr const char* kEnd = "Sprites/Map/end.svg";
// The zone pictures repeat after four groups: group 5 uses zone1 again.
std::string Zone(int group) {
    return "Sprites/Map/zone" + std::to_string(group % kZoneArts) + ".svg";
}
}  // namespace art

GameObject* MakeSprite(World& w, GameObject* parent, const char* name, std::string sprite, Vec2 at,
                       Vec2 size, int order) {
    GameObject* o = w.Create(name, parent);
    // The position is local to the parent, so the parts of a marker give their offset from the
    // marker's centre.
    o->localPosition = Vec3(at.x, at.y, 0);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->size = size;
    r->sortingOrder = order;
    return o;
}

}  // namespace

// ---- Labels that follow map objects ----

// Texts of the map (level numbers, group ranges, star totals) drawn on a canvas of their own
// and kept over the world objects they belong to as the camera moves.
class MapLabels : public engine::Component {
public:
    // The target is held by a Ref and checked each frame, while rect and text are plain pointers
    // to components of the label's own object under this canvas.
    struct Label {
        engine::Ref<GameObject> target;
        Vec2 offset;      // from the target, world units
        Vec2 size;        // world units
        float fontUnits;  // font size in world units
        engine::UIRect* rect;
        engine::UIText* text;
    };
    // Creates a label at a placeholder place and size; Update gives it the real ones. The caller
    // keeps the returned text to fill it in or to switch its object off, which works independently
    // of the visible flag set in Update.
    engine::UIText* Add(GameObject* target, Vec2 offset, Vec2 size, float fontUnits,
                        engine::Color color, engine::Color outline) {
        World& w = world();
        const std::string name = "Label" + target->name();
        GameObject* o = MakeRect(w, &gameObject(), name.c_str(), {0, 0}, {}, {1, 1});
        auto* text = o->AddComponent<engine::UIText>();
        text->color = color;
        text->outlineColor = outline;
        labels_.push_back({engine::Ref<GameObject>(target), offset, size, fontUnits,
                           o->GetComponent<engine::UIRect>(), text});
        return text;
    }

protected:
    // Without drawing there is nothing to line up, so the labels keep their placeholder layout and
    // only their strings matter.
    void Awake() override { SetWantsUpdate(world().drawing); }
    void Update() override {
        engine::Camera* cam = engine::MainCamera(world());
        auto* canvas = gameObject().GetComponent<engine::Canvas>();
        if (!cam || !canvas) return;
        const float scale = canvas->Scale();
        const float pixelsPerUnit = 1.f / cam->UnitsPerPixel();
        // World units become screen pixels, then canvas units. With 100 pixels per unit and a
        // canvas scale of 2 the factor is 50, so a font of 0.4 units gets size 20 and an outline
        // of 1.8.
        const float toReference = pixelsPerUnit / scale;
        const float screenH = static_cast<float>(world().screenHeight);
        for (Label& l : labels_) {
            GameObject* target = l.target.get();
            const bool shown = target && target->activeInHierarchy();
            const Vec3 p = shown ? target->position() : Vec3();
            const Vec2 at = cam->WorldToScreenPoint({p.x + l.offset.x, p.y + l.offset.y, 0});
            // One label height of slack above and below the screen lets a label slide out fully
            // before it is hidden.
            const float reach = l.size.y * pixelsPerUnit;
            l.text->visible = shown && at.y > -reach && at.y < screenH + reach;
            if (!l.text->visible) continue;
            l.rect->offset = {at.x / scale, at.y / scale};
            l.rect->size = l.size * toReference;
            l.text->fontSize = l.fontUnits * toReference;
            l.text->outline = std::max(1.f, l.text->fontSize * 0.09f);
        }
    }

private:
    std::vector<Label> labels_;
};

// ---- Layout ----

Vec2 ScrollingLevelMap::LevelPosition(int level) {
    // The road makes one full sine wave per zone, so it meets the next zone at x 0. Level 3 has
    // index 2 and height 0.65 + 2.6 = 3.25, a quarter of the wave, which gives x 2.2; level 13 has
    // the same x at height 16.25.
    const int index = level - 1;
    const int group = index / kLevelsPerGroup;
    const float inZone = kLevelStep / 2 + kLevelStep * static_cast<float>(index % kLevelsPerGroup);
    const float x = kRoadSwing * std::sin(2 * std::numbers::pi_v<float> * inZone / kGroupHeight);
    return {x, kGroupHeight * static_cast<float>(group) + inZone};
}

Vec2 ScrollingLevelMap::GroupButtonPosition(int group) {
    // Across the road from the group's third level, where the road swings furthest away.
    return {-2.05f, kGroupHeight * static_cast<float>(group) + kGroupHeight / 4};
}

// ---- Building ----

void ScrollingLevelMap::Awake() {
    World& w = world();
    progress_ = MapProgressManager(&w);
    // Other code reaches the progress through this pointer to a member, so it is valid only as
    // long as the map lives; OnDestroy takes it back.
    MapLevelButton::mapProgressManager() = &progress_;
    LevelMap::Current() = this;
    for (int n = 1; w.resources().Exists("Levels/" + std::to_string(n)); ++n) levels_.push_back(n);
    Build();
    SetWantsUpdate(true);
}

void ScrollingLevelMap::OnDestroy() {
    // Each shared pointer is cleared only if it still points here, so a map that has registered
    // since keeps its place.
    if (LevelMap::Current() == this) LevelMap::Current() = nullptr;
    if (MapLevelButton::mapProgressManager() == &progress_)
        MapLevelButton::mapProgressManager() = nullptr;
}

void ScrollingLevelMap::Build() {
    World& w = world();
    GameObject* root = &gameObject();
    // Rounds up, so a last group that is not full still gets a zone and a button: 25 levels make 3
    // groups, none make 0.
    const int groups = static_cast<int>((levels_.size() + kLevelsPerGroup - 1) / kLevelsPerGroup);

    GameObject* ground = w.Create("Ground", root);
    MakeSprite(w, ground, "Start", art::kStart, {0, -kEdgeHeight / 2}, {kZoneWidth, kEdgeHeight},
               kOrderGround);
    for (int g = 0; g < groups; ++g)
        MakeSprite(w, ground, ("Zone" + std::to_string(g)).c_str(), art::Zone(g),
                   {0, kGroupHeight * static_cast<float>(g) + kGroupHeight / 2},
                   {kZoneWidth, kGroupHeight}, kOrderGround);
    MakeSprite(w, ground, "End", art::kEnd,
               {0, kGroupHeight * static_cast<float>(groups) + kEdgeHeight / 2},
               {kZoneWidth, kEdgeHeight}, kOrderGround);

    GameObject* labelCanvas = MakeCanvas(w, "MapLabels", 0);
    labelCanvas->SetParent(root, false);
    // Must exist before the markers and group buttons are built, since both add their texts to it.
    labels_ = labelCanvas->AddComponent<MapLabels>();

    glow_ = MakeSprite(w, root, "CurrentGlow", art::kGlow, {}, {1.7f, 1.7f}, kOrderGlow);
    GameObject* levels = w.Create("Levels", root);
    for (int n : levels_) BuildMarker(levels, n);
    for (int g = 0; g < groups; ++g) BuildGroupButton(root, g);

    // The avatar is an empty holder with the picture as its child. Animate bobs the child, so the
    // holder's own position is left alone.
    avatar_ = w.Create("Avatar", root);
    MakeSprite(w, avatar_, "Body", art::kAvatar, {0, 0.15f}, {1.0f, 1.2f}, kOrderAvatar);
    BuildMapHud(w, root);
}

void ScrollingLevelMap::BuildMarker(GameObject* parent, int level) {
    World& w = world();
    const std::string name = "Level" + std::to_string(level);
    // Markers start with the locked picture; RefreshMarkers chooses the real one and switches the
    // lock and stars.
    GameObject* marker = MakeSprite(w, parent, name.c_str(), art::kMarkerLocked,
                                    LevelPosition(level), {kMarkerSize, kMarkerSize}, kOrderMarker);
    GameObject* target = MakeSprite(w, marker, "Target", MapGoalPictures()[0], {0.38f, -0.3f},
                                    {0.42f, 0.42f}, kOrderMarkerDetail);
    target->AddComponent<MapTargetIcon>()->targetSprite = MapGoalPictures();
    MarkerParts parts{marker->GetComponent<engine::SpriteRenderer>(), nullptr, {}};
    parts.lock =
        MakeSprite(w, marker, "Lock", art::kLock, {0, 0.02f}, {0.42f, 0.48f}, kOrderMarkerDetail);
    const Vec2 starAt[3] = {{-0.33f, 0.5f}, {0, 0.6f}, {0.33f, 0.5f}};
    static constexpr const char* kStarNames[3] = {"Star1", "Star2", "Star3"};
    for (int s = 0; s < 3; ++s)
        parts.stars[s] = MakeSprite(w, marker, kStarNames[s], art::kStarOn, starAt[s],
                                    {0.34f, 0.34f}, kOrderMarkerDetail);
    // Parts, marker and label are each added once per level in the order of levels_;
    // RefreshMarkers and Tap rely on the equal indices.
    markerParts_.push_back(parts);
    engine::UIText* number = labels_->Add(marker, {0, 0.02f}, {kMarkerSize, 0.6f}, 0.4f,
                                          {1, 1, 1, 1}, {0.3f, 0.12f, 0.02f, 1});
    number->text = std::to_string(level);
    markers_.push_back(marker);
    markerLabels_.push_back(&number->gameObject());
}

void ScrollingLevelMap::BuildGroupButton(GameObject* parent, int group) {
    World& w = world();
    const std::string name = "Group" + std::to_string(group + 1);
    GameObject* o =
        MakeSprite(w, parent, name.c_str(), art::kGroupClosed, GroupButtonPosition(group),
                   {kGroupSize, kGroupSize * 1.1f}, kOrderMarker);
    auto* button = o->AddComponent<MapLevelButton>();
    // The number is zero-based, while the object's name and the label count from 1.
    button->Number = group;
    button->Active = art::kGroupOpen;
    button->Inactive = art::kGroupClosed;
    groups_.push_back(button);

    engine::UIText* number = labels_->Add(o, {0, 0.2f}, {1.2f, 0.8f}, 0.62f, {1, 0.96f, 0.7f, 1},
                                          {0.35f, 0.14f, 0.02f, 1});
    number->text = std::to_string(group + 1);
    const int first = group * kLevelsPerGroup + 1;
    // The last group ends at the last level found: with 25 levels the third group reads 21-25.
    const int last = std::min(static_cast<int>(levels_.size()), first + kLevelsPerGroup - 1);
    engine::UIText* range =
        labels_->Add(o, {0, -0.56f}, {1.6f, 0.4f}, 0.27f, {1, 1, 1, 1}, {0.45f, 0.08f, 0.12f, 1});
    range->text = std::to_string(first) + "-" + std::to_string(last);
    GameObject* starIcon =
        MakeSprite(w, o, "StarIcon", art::kStarOn, {-0.42f, -1.22f}, {0.42f, 0.42f}, kOrderMarker);
    // The total follows the star icon and not the button; left alignment keeps its first digit
    // beside the icon as the number grows.
    engine::UIText* total = labels_->Add(starIcon, {0.62f, 0}, {1.0f, 0.42f}, 0.3f,
                                         {1, 0.95f, 0.6f, 1}, {0.2f, 0.1f, 0.02f, 1});
    total->align = engine::UIText::Align::Left;
    // Holds until the first RefreshMarkers, which counts only the levels the group really has.
    total->text = "0/30";
    groupStarTotals_.push_back(total);
}

void ScrollingLevelMap::Start() {
    // The mini map is built with the popups, after the map.
    if (GameObject* canvas = world().Find("CanvasGlobal"))
        if (GameObject* popup = canvas->Find("MiniMap"))
            if (auto* mini = popup->GetComponent<MiniMap>())
                for (MapLevelButton* b : groups_) b->MiniMap.Reset(mini);
}

// ---- Progress ----

int ScrollingLevelMap::LatestReachedLevel() const {
    // Finds the first level without stars: stars on 1 to 4 give 5, and stars on 1 and 3 give 2.
    // The result is not limited to existing levels, so PlaceAvatar and ScrollToLevel cap it
    // themselves.
    int n = 1;
    while (progress_.LoadLevelStarsCount(n) != 0) ++n;
    return n;
}

bool ScrollingLevelMap::IsLevelLocked(int level) const {
    return level >= 2 && progress_.LoadLevelStarsCount(level - 1) == 0;
}

void ScrollingLevelMap::RefreshButtons() {
    for (MapLevelButton* b : groups_) b->RefreshButton();
    const int lastOpen = LatestReachedLevel();
    RefreshMarkers(lastOpen);
    PlaceAvatar(lastOpen);
}

// Scrolls to the last open level even if it has not changed, and records it so that the next
// OnEnable does not take it for new progress.
void ScrollingLevelMap::Reset() {
    RefreshButtons();
    shownLastOpen_ = LatestReachedLevel();
    ScrollToLevel(shownLastOpen_);
}

void ScrollingLevelMap::RefreshMarkers(int lastOpen) {
    // Each level's stars, read once: a marker's lock, its stars and its group's total all ask.
    markerStars_.resize(levels_.size());
    for (size_t i = 0; i < levels_.size(); ++i)
        markerStars_[i] = progress_.LoadLevelStarsCount(levels_[i]);
    // Answers from the stars just read when the level has its expected slot, level - 1, and
    // otherwise asks the progress. The range test comes first, so a level of 0 never indexes the
    // vector.
    const auto starsOf = [&](int level) {
        const auto i = static_cast<size_t>(level - 1);
        return level >= 1 && i < levels_.size() && levels_[i] == level
                   ? markerStars_[i]
                   : progress_.LoadLevelStarsCount(level);
    };
    for (size_t i = 0; i < markers_.size(); ++i) {
        const MarkerParts& parts = markerParts_[i];
        const int level = levels_[i];
        const bool locked = level >= 2 && starsOf(level - 1) == 0;  // as IsLevelLocked
        const int stars = markerStars_[i];
        // When every level has stars, lastOpen lies past the last marker and no marker gets the
        // current picture.
        parts.renderer->sprite = locked
                                     ? art::kMarkerLocked
                                     : (level == lastOpen ? art::kMarkerCurrent : art::kMarkerOpen);
        parts.lock->SetActive(locked);
        for (int s = 1; s <= 3; ++s) parts.stars[s - 1]->SetActive(!locked && stars >= s);
    }
    // A locked marker shows its lock in place of the number.
    for (size_t i = 0; i < markers_.size(); ++i)
        markerLabels_[i]->SetActive(!markerParts_[i].lock->activeSelf());
    for (size_t g = 0; g < groups_.size(); ++g) {
        int sum = 0, count = 0;
        for (int k = 1; k <= kLevelsPerGroup; ++k) {
            const int level = static_cast<int>(g) * kLevelsPerGroup + k;
            if (level > static_cast<int>(levels_.size())) break;
            // Clamping keeps a group's sum within its maximum of three stars per level; a last
            // group of 5 levels shows its sum out of 15.
            sum += std::clamp(starsOf(level), 0, 3);
            ++count;
        }
        groupStarTotals_[g]->text = std::to_string(sum) + "/" + std::to_string(3 * count);
    }
}

void ScrollingLevelMap::PlaceAvatar(int lastOpen) {
    if (levels_.empty() || !avatar_) return;
    // Capped to the last level, so the avatar stays there once everything is won. Level 10 then
    // falls in group 0 and level 11 in group 1.
    const int level = std::min(lastOpen, levels_.back());
    for (MapLevelButton* b : groups_) b->ResetAvatars();
    const size_t group = static_cast<size_t>((level - 1) / kLevelsPerGroup);
    if (group < groups_.size()) groups_[group]->PlaceAwatar(avatar_);
    if (glow_) {
        const Vec2 p = LevelPosition(level);
        glow_->SetPosition({p.x, p.y, 0});
    }
}

// ---- Camera and input ----

float ScrollingLevelMap::CameraY() const {
    engine::Camera* cam = engine::MainCamera(world());
    return cam ? cam->gameObject().position().y : 0;
}

void ScrollingLevelMap::SetCameraY(float y) {
    if (engine::Camera* cam = engine::MainCamera(world())) {
        const Vec3 p = cam->gameObject().position();
        cam->gameObject().SetPosition({p.x, y, p.z});
    }
    // The clamp runs after the move and works on the camera's new position; at an edge it also
    // stops the fling.
    ClampCamera();
}

void ScrollingLevelMap::SetCameraX(float x) {
    if (engine::Camera* cam = engine::MainCamera(world())) {
        const Vec3 p = cam->gameObject().position();
        cam->gameObject().SetPosition({x, p.y, p.z});
    }
}

void ScrollingLevelMap::ClampCamera() {
    engine::Camera* cam = engine::MainCamera(world());
    if (!cam) return;
    const float groups = std::ceil(static_cast<float>(levels_.size()) / kLevelsPerGroup);
    const float half = cam->orthographicSize;
    const float low = -kViewBelow + half;
    // The limits are for the camera's centre. With 3 groups and a half height of 5 they are 1 and
    // 40.3. With no levels and a half height of 8 the upper one would be -1.7, below the lower one
    // of 4; the max keeps the range valid for std::clamp.
    const float high = std::max(low, kGroupHeight * groups + kViewAbove - half);
    const Vec3 p = cam->gameObject().position();
    const float y = std::clamp(p.y, low, high);
    if (y != p.y) {
        cam->gameObject().SetPosition({p.x, y, p.z});
        velocity_ = 0;
    }
}

void ScrollingLevelMap::ScrollToLevel(int level) {
    if (levels_.empty()) return;
    level = std::clamp(level, levels_.front(), levels_.back());
    // One unit above the level, so the level sits a little below the middle of the screen. The
    // saved height is read back afterwards because the clamp may have changed it.
    SetCameraY(LevelPosition(level).y + 1);
    savedCameraY_ = CameraY();
}

void ScrollingLevelMap::OnEnable() {
    // Back from a level: the camera was the level's; show the map where the player left it,
    // or at the new last open level after a win.
    const int lastOpen = LatestReachedLevel();
    RefreshButtons();
    // shownLastOpen_ starts at 0 and the last open level is at least 1, so the first enable always
    // scrolls to it.
    if (lastOpen != shownLastOpen_) {
        shownLastOpen_ = lastOpen;
        ScrollToLevel(lastOpen);
    } else {
        SetCameraY(savedCameraY_);
    }
    // A drag or fling cut short when the map was hidden must not carry on now.
    dragging_ = false;
    velocity_ = 0;
}

void ScrollingLevelMap::Update() {
    // Unscaled time keeps scrolling and animation independent of the game's time scale.
    const float dt = static_cast<float>(world().time().unscaledDeltaTime);
    clock_ += dt;
    const bool wasDragging = dragging_;
    if (cameraEnabled_) HandlePointer();
    // A fling glides on from the frame after the release.
    if (!dragging_ && !wasDragging && velocity_ != 0) {
        SetCameraY(CameraY() + velocity_ * dt);
        // Exponential damping slows the fling alike at any frame rate. A fling of 10 units per
        // second glides about 2 units and falls under the 0.05 cut-off after roughly a second.
        velocity_ *= std::exp(-kFlingDamping * dt);
        if (std::fabs(velocity_) < 0.05f) velocity_ = 0;
    }
    savedCameraY_ = CameraY();
    if (world().drawing) Animate();
}

void ScrollingLevelMap::HandlePointer() {
    World& w = world();
    engine::Input& in = w.input();
    engine::Camera* cam = engine::MainCamera(w);
    if (!cam) return;
    // An open popup cancels the drag, so the release that follows cannot count as a tap on the
    // map.
    if (MapLevelButton::IsPopupOpen(w)) {
        dragging_ = false;
        return;
    }
    const Vec2 p = in.pointer();
    // A press that begins over the UI never starts a drag. One on the map also stops a running
    // fling by clearing the velocity.
    if (in.PointerDown() && !engine::EventSystem::PointerOverUI(w, p)) {
        dragging_ = true;
        moved_ = false;
        pressAt_ = p;
        pressCameraY_ = CameraY();
        lastPointerY_ = p.y;
        velocity_ = 0;
    }
    if (!dragging_) return;
    const float unitsPerPixel = cam->UnitsPerPixel();
    // Movement on either axis rules out a tap, though only the vertical one scrolls. The flag
    // stays set until the next press, so returning to the start is still a drag.
    if (std::fabs(p.y - pressAt_.y) > kTapSlop || std::fabs(p.x - pressAt_.x) > kTapSlop)
        moved_ = true;
    if (moved_) {
        // The map follows the finger: dragging down brings the levels above into view.
        SetCameraY(pressCameraY_ + (p.y - pressAt_.y) * unitsPerPixel);
        const float dt = static_cast<float>(w.time().unscaledDeltaTime);
        if (dt > 0) {
            const float v = (p.y - lastPointerY_) * unitsPerPixel / dt;
            // Blends each new speed into the old one, so a single uneven frame does not decide the
            // fling. A steady 10 units per second reads 4, 6.4, then 7.84.
            velocity_ = 0.6f * velocity_ + 0.4f * v;
        }
    }
    lastPointerY_ = p.y;
    // Testing for a pointer no longer held ends the drag even if the release itself was not seen.
    if (in.PointerUp() || !in.PointerHeld()) {
        dragging_ = false;
        if (!moved_) {
            velocity_ = 0;
            Tap(p);
        }
    }
}

void ScrollingLevelMap::Tap(Vec2 screen) {
    engine::Camera* cam = engine::MainCamera(world());
    if (!cam) return;
    const Vec3 at = cam->ScreenToWorldPoint(screen);
    auto near = [&](const GameObject& o, float radius) {
        const Vec3 p = o.position();
        return std::hypot(p.x - at.x, p.y - at.y) <= radius;
    };
    // Group buttons are tested before markers, and the first hit returns, so one tap triggers at
    // most one thing.
    for (MapLevelButton* b : groups_)
        if (near(b->gameObject(), kGroupSize / 2)) {
            b->OnButtonClick();
            return;
        }
    for (size_t i = 0; i < markers_.size(); ++i)
        if (near(*markers_[i], kMarkerSize * 0.6f)) {
            SelectLevel(levels_[i]);
            return;
        }
}

// Cosmetic: the avatar bobs, the current level's glow breathes.
void ScrollingLevelMap::Animate() {
    if (avatar_)
        if (GameObject* body = avatar_->Find("Body"))
            body->localPosition.y = 0.15f + 0.08f * std::sin(clock_ * 3.2f);
    if (glow_) {
        const float s = 1 + 0.08f * std::sin(clock_ * 2.6f);
        glow_->localScale = Vec3(s, s, 1);
    }
}

}  // namespace gemfall::app
