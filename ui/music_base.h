#pragma once
// The music player: one instance lives across scene loads (a copy that a later scene brings
// removes itself). When enabled it applies the "Music" setting to the music volume. Which track
// plays is the game controller's choice (the map's or the level's).
#include <string>
#include <vector>

#include "engine/object.h"

namespace gemfall {

class MusicBase : public engine::Component {
public:
    static MusicBase*& Instance();
    // [0] the map's music, [1] a level's; both loop.
    std::vector<std::string> music{"Sounds/Music/map.ogg", "Sounds/Music/level.ogg"};

    // The music volume the "Music" setting asks for (0.4 until the player chose).
    static float StoredVolume(engine::World& world);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace gemfall
