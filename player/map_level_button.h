#pragma once
// A button on the scrolling map that stands for a group of ten levels: open once the group's
// first level is open, it opens the mini map of the group. Up to four avatars stand around it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class World;
}

namespace gemfall {

class MiniMap;

// Reads the stored progress of a level ("Level.{0:000}.StarsCount", 0 when absent). Without a
// world of its own it reads the world whose frame is running.
class MapProgressManager {
public:
    explicit MapProgressManager(engine::World* world = nullptr) : world_(world) {}
    int LoadLevelStarsCount(int level) const;

private:
    engine::World* world_;
    // The counts already read while the store keeps the change stamp `readAt_`:
    // a map refresh asks for every marker's count several times.
    mutable uint64_t readAt_ = 0;
    mutable std::vector<int> stars_;
};

class MapLevelButton : public engine::Component {
public:
    // The map component's reader, shared by every group button (one per game thread).
    static MapProgressManager*& mapProgressManager();

    int Number = 0;  // group k holds levels 10k+1 to 10k+10
    std::string Active, Inactive;
    engine::Ref<gemfall::MiniMap> MiniMap;
    bool interactable = false;
    bool avatar1Placed = false, avatar2Placed = false, avatar3Placed = false, avatar4Placed = false;
    // Up, right, down and left of the button, one unit away (set when the button starts).
    engine::Vec2 avatarPosiont1, avatarPosiont2, avatarPosiont3, avatarPosiont4;

    void RefreshButton();
    // The first level, counting up from 1, that has no stars.
    int LastOpenLevel() const;
    // Opens the mini map of the group, only while the group is open and no popup is shown.
    void OnButtonClick();
    bool IsMapActive() const { return interactable; }
    void PlaceAwatar(engine::GameObject* avatar);
    void ResetAvatars();

    // True when some direct child of the popup canvas ("CanvasGlobal") is shown.
    static bool IsPopupOpen(engine::World& world);

protected:
    void Start() override;

private:
    void SetAvatarPlaces();
    int StarsOf(int level) const;
    bool placesSet_ = false;
};

}  // namespace gemfall
