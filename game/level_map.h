#pragma once
// What the game needs of the level-selection map: its level markers, a camera it can move,
// buttons it can ask to redraw, the level-selected event, a reset after the progress changed
// and the highest level the player has reached. The map scene object provides it.
#include <functional>
#include <utility>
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
    // Every group button and marker redraws itself (stars, lock, current level).
    virtual void RefreshButtons() = 0;
    // Re-reads the progress, puts the avatar at the last open level, refreshes every button.
    virtual void Reset() { RefreshButtons(); }
    // The highest open level as the map sees it.
    virtual int LatestReachedLevel() const = 0;

    // The level-selected event: raised with the level number after an open level was selected.
    int AddLevelSelected(std::function<void(int)> handler) {
        selected_.emplace_back(nextId_, std::move(handler));
        return nextId_++;
    }
    void RemoveLevelSelected(int id) {
        std::erase_if(selected_, [id](const auto& h) { return h.first == id; });
    }
    // Selects a level: raises the event for an open level (a copy of the handlers, so a handler
    // may subscribe or unsubscribe while it runs).
    void SelectLevel(int level) {
        if (IsLevelLocked(level)) return;
        const auto handlers = selected_;
        for (const auto& h : handlers) h.second(level);
    }
    virtual bool IsLevelLocked(int level) const = 0;

    // The map of the running game (one per thread, like the controller); null without a map.
    static LevelMap*& Current() {
        thread_local LevelMap* map = nullptr;
        return map;
    }

private:
    std::vector<std::pair<int, std::function<void(int)>>> selected_;
    int nextId_ = 1;
};

}  // namespace gemfall
