#pragma once
// What the game controller needs of the level-selection map: its level markers, a camera it can
// move, and buttons it can ask to redraw. The map scene object provides it.
#include <vector>

namespace gemfall {

class LevelMap {
public:
    virtual ~LevelMap() = default;
    // Level numbers of all level markers on the map.
    virtual std::vector<int> LevelNumbers() const = 0;
    // Moves the map camera to x at its current height.
    virtual void SetCameraX(float x) = 0;
    // Enables or disables the map camera's scrolling.
    virtual void EnableCamera(bool enable) = 0;
    // Every level button redraws itself (stars, lock, current level).
    virtual void RefreshButtons() = 0;
};

}  // namespace gemfall
