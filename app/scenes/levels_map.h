#pragma once
// The level map of the game scene: a painted landscape with a winding road, a marker for every
// level file, a button for every group of ten levels, and the player's avatar at the last open
// level. The player scrolls it by dragging; a tap on a group button opens its mini map, a tap
// on an open level selects it.
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/level_map.h"
#include "player/map_level_button.h"

namespace engine {
class SpriteRenderer;
class UIText;
}  // namespace engine

namespace gemfall::app {

class MapLabels;

class ScrollingLevelMap : public engine::Component, public LevelMap {
public:
    // Where the map puts things, in world units (shared with the art generator's road).
    static engine::Vec2 LevelPosition(int level);
    static engine::Vec2 GroupButtonPosition(int group);

    std::vector<int> LevelNumbers() const override { return levels_; }
    void SetCameraX(float x) override;
    void EnableCamera(bool enable) override { cameraEnabled_ = enable; }
    void RefreshButtons() override;
    void Reset() override;
    int LatestReachedLevel() const override;
    bool IsLevelLocked(int level) const override;

    const std::vector<MapLevelButton*>& groupButtons() const { return groups_; }
    engine::GameObject* avatar() const { return avatar_; }
    // Moves the camera so that `level` is in view.
    void ScrollToLevel(int level);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Build();
    void BuildMarker(engine::GameObject* parent, int level);
    void BuildGroupButton(engine::GameObject* parent, int group);
    void RefreshMarkers(int lastOpen);
    void PlaceAvatar(int lastOpen);
    void HandlePointer();
    void Tap(engine::Vec2 screen);
    void ClampCamera();
    void Animate();
    float CameraY() const;
    void SetCameraY(float y);

    MapProgressManager progress_;
    std::vector<int> levels_;
    std::vector<MapLevelButton*> groups_;
    std::vector<engine::GameObject*> markers_;  // children of the map: they live as long as it
    // Each marker's lock and three stars, switched on every refresh.
    struct MarkerParts {
        engine::SpriteRenderer* renderer;
        engine::GameObject* lock;
        engine::GameObject* stars[3];
    };
    std::vector<MarkerParts> markerParts_;
    std::vector<int> markerStars_;  // read at each refresh
    std::vector<engine::GameObject*> markerLabels_;
    std::vector<engine::UIText*> groupStarTotals_;
    engine::GameObject* avatar_ = nullptr;
    engine::GameObject* glow_ = nullptr;
    MapLabels* labels_ = nullptr;
    bool cameraEnabled_ = true;
    bool dragging_ = false;
    bool moved_ = false;
    engine::Vec2 pressAt_;
    float pressCameraY_ = 0;
    float lastPointerY_ = 0;
    float velocity_ = 0;  // world units per second after a fling
    float savedCameraY_ = 0;
    int shownLastOpen_ = 0;
    float clock_ = 0;
};

}  // namespace gemfall::app
