/*
 * A group button opens once enough levels in a row have stars, and a click on it then opens the
 * group's mini map. Star counts come through MapProgressManager, which remembers them until the
 * store's stamp changes; buttons use the shared reader if one is set and a temporary one
 * otherwise. The open state is worked out only in RefreshButton, so that has to run again after
 * progress changes. Avatars take the four places in a fixed order until ResetAvatars frees them.
 */
#include "player/map_level_button.h"

#include <limits>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "player/init_script.h"
#include "player/mini_map.h"

namespace gemfall {
namespace {

// The progress key of a level, made once per thread: the map reads every marker's key again each
// time the store has changed.
const std::string& StoredLevelKey(size_t level) {
    thread_local std::vector<std::string> keys;
    // Callers get a reference into this vector, and growing it for a higher level can invalidate
    // that reference, so use a key before asking for the next.
    if (keys.size() <= level) keys.resize(level + 1);
    std::string& key = keys[level];
    if (key.empty()) key = InitScript::GetLevelKey(static_cast<int>(level));
    return key;
}

}  // namespace

int MapProgressManager::LoadLevelStarsCount(int level) const {
    engine::World* w = world_ ? world_ : engine::World::Current();
    if (!w) return 0;
    const engine::Prefs& prefs = w->prefs();
    // Stamps are unique across stores, so a stamp also tells a different store apart.
    if (prefs.stamp() != readAt_) {
        // The stamp does not tell which key was written, so a change drops every remembered count.
        readAt_ = prefs.stamp();
        stars_.clear();
    }
    constexpr int kRemembered = 1024;
    // Other levels are read straight from the store, which keeps zero and negative numbers away
    // from the index and limits the size of the cache.
    if (level < 1 || level > kRemembered) return prefs.GetInt(InitScript::GetLevelKey(level));
    const auto index = static_cast<size_t>(level);
    constexpr int kUnread = std::numeric_limits<int>::min();  // a stored minimum is read again
    // New slots are marked unread instead of 0, because 0 is a real count: a level without stars.
    if (stars_.size() <= index) stars_.resize(index + 1, kUnread);
    if (stars_[index] == kUnread) stars_[index] = prefs.GetInt(StoredLevelKey(index));
    return stars_[index];
}

MapProgressManager*& MapLevelButton::mapProgressManager() {
    thread_local MapProgressManager* reader = nullptr;
    return reader;
}

bool MapLevelButton::IsPopupOpen(engine::World& world) {
    engine::GameObject* canvas = world.FindWithTag("CanvasGlobal");
    if (!canvas) canvas = world.Find("CanvasGlobal");
    if (!canvas) return false;
    for (const auto& child : canvas->children())
        if (child->activeSelf() && !child->destroyed()) return true;
    return false;
}

void MapLevelButton::Start() {
    SetAvatarPlaces();
    RefreshButton();
}

void MapLevelButton::SetAvatarPlaces() {
    const engine::Vec3 p = gameObject().position();
    avatarPosiont1 = {p.x, p.y + 1};
    avatarPosiont2 = {p.x + 1, p.y};
    avatarPosiont3 = {p.x, p.y - 1};
    avatarPosiont4 = {p.x - 1, p.y};
    placesSet_ = true;
}

int MapLevelButton::StarsOf(int level) const {
    if (MapProgressManager* reader = mapProgressManager())
        return reader->LoadLevelStarsCount(level);
    // The temporary reader starts with nothing remembered, so without a shared one each call goes
    // to the store.
    return MapProgressManager(&world()).LoadLevelStarsCount(level);
}

int MapLevelButton::LastOpenLevel() const {
    int n = 1;
    while (StarsOf(n) != 0) ++n;
    return n;
}

void MapLevelButton::RefreshButton() {
    // Group 1 needs LastOpenLevel to be at least 11, which means stars on all of levels 1 to 10; a
    // gap at level 4 keeps it shut whatever comes later. Group 0 is open from the start, as the
    // result is at least 1.
    interactable = LastOpenLevel() > 10 * Number;
    if (auto* r = gameObject().GetComponent<engine::SpriteRenderer>())
        r->sprite = interactable ? Active : Inactive;
}

void MapLevelButton::OnButtonClick() {
    if (!interactable || IsPopupOpen(world())) return;
    // The member MiniMap hides the class of that name here, hence the qualified type. A mini map
    // set on the button goes before the shared instance.
    gemfall::MiniMap* mini = MiniMap ? MiniMap.get() : gemfall::MiniMap::Instance();
    if (!mini) {
        engine::log::Error("MapLevelButton: no mini map to open");
        return;
    }
    mini->ShowMiniMap(Number);
}

void MapLevelButton::PlaceAwatar(engine::GameObject* avatar) {
    if (!avatar) return;
    // The map may place an avatar before this button's first frame.
    if (!placesSet_) SetAvatarPlaces();
    // The left place is the fallback: a fifth avatar, or a later one, lands there too, on top of
    // the fourth.
    engine::Vec2 place = avatarPosiont4;
    if (!avatar1Placed) {
        avatar1Placed = true;
        place = avatarPosiont1;
    } else if (!avatar2Placed) {
        avatar2Placed = true;
        place = avatarPosiont2;
    } else if (!avatar3Placed) {
        avatar3Placed = true;
        place = avatarPosiont3;
    } else {
        avatar4Placed = true;
    }
    // The avatar keeps its own z, so placing it does not change its depth.
    avatar->SetPosition({place.x, place.y, avatar->position().z});
}

void MapLevelButton::ResetAvatars() {
    avatar1Placed = avatar2Placed = avatar3Placed = avatar4Placed = false;
}

}  // namespace gemfall
