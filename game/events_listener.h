#pragma once
// The analytics hook: listens to the eight game-state events while enabled. Its handlers are
// the place to report to an analytics service; the game ships without one, so they do nothing.
#include <string>
#include <vector>

#include "engine/object.h"

namespace gemfall {

class EventsListener : public engine::Component {
public:
    void OnMapState() {}
    void OnEnterGame() {}
    void OnLevelLoaded() {}
    void OnMenuPlay() {}
    void OnMenuComplete() {}
    void OnStartPlay() {}
    void OnWin() {}
    void OnLose() {}
    void AnalyticsEvent(const std::string& /*event*/, int /*level*/) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<int> ids_;
};

}  // namespace gemfall
