#pragma once
// Keeps a full-screen background picture covering the camera's view in portrait and landscape,
// following the camera when it moves (the map scrolls it).
#include "engine/object.h"

namespace gemfall::app {

class CoverCamera : public engine::Component {
protected:
    void Awake() override;
    void Update() override;
};

}  // namespace gemfall::app
