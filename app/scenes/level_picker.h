#pragma once
// A plain level picker in place of the scrolling level map: one button per level file found.
#include <vector>

#include "engine/object.h"
#include "game/level_map.h"

namespace gemfall::app {

class LevelPicker : public engine::Component, public LevelMap {
public:
    std::vector<int> LevelNumbers() const override { return levels_; }
    void SetCameraX(float x) override;
    void EnableCamera(bool enable) override { cameraEnabled_ = enable; }
    void RefreshButtons() override {}
    int LatestReachedLevel() const override;
    bool IsLevelLocked(int level) const override;
    // Starts a level as the map's level selection does.
    void Select(int level);

protected:
    void Awake() override;

private:
    std::vector<int> levels_;
    bool cameraEnabled_ = false;
};

}  // namespace gemfall::app
