#pragma once
// The effects player and the clips the game plays. Clips are resource paths; lists hold
// variants of which one is picked at random (a look, so from the cosmetic generator). One player
// lives across scene loads; a copy that a later scene brings removes itself. When enabled it
// applies the "Sound" setting (1 on, 0 off) to the effects volume.
#include <string>
#include <vector>

#include "engine/object.h"

namespace gemfall {

struct SoundClips {
    std::string click = "Sounds/click.wav";
    std::vector<std::string> swish{"Sounds/swish_in.wav", "Sounds/swish_out.wav"};
    std::vector<std::string> gameOver{"Sounds/continue.wav", "Sounds/game_over.wav"};
    std::vector<std::string> star{"Sounds/star1.wav", "Sounds/star2.wav", "Sounds/star3.wav"};
    std::string cash = "Sounds/cash.wav";
    std::string wrongMatch = "Sounds/wrong_match.wav";
    std::string noMatch = "Sounds/no_match.wav";
    std::vector<std::string> destroy{"Sounds/destroy1.wav", "Sounds/destroy2.wav",
                                     "Sounds/destroy3.wav"};
    std::vector<std::string> drop{"Sounds/drop1.wav", "Sounds/drop2.wav", "Sounds/drop3.wav"};
    std::vector<std::string> complete{"Sounds/complete1.wav", "Sounds/complete2.wav"};
    std::string strippedExplosion = "Sounds/striped_explosion.wav";
    std::string destroyPackage = "Sounds/destroy_package.wav";
    std::string explosion = "Sounds/explosion.wav";
    std::string colorBombExpl = "Sounds/color_bomb.wav";
    std::string appearStipedColorBomb = "Sounds/appear_special.wav";
    std::string appearPackage = "Sounds/appear_package.wav";
    std::string getStarIngr = "Sounds/collect.wav";
    std::string blockDestroy = "Sounds/block_destroy.wav";
    std::string boostBomb = "Sounds/boost_bomb.wav";
    std::string boostColorReplace = "Sounds/boost_color.wav";
    std::string timeOut = "Sounds/time_out.wav";  // the time limit is running out
    std::string alert = "Sounds/alert.wav";       // only a few moves are left
};

class SoundBase : public engine::Component {
public:
    static SoundBase*& Instance();
    SoundClips clips;

    // Plays a clip once on the effects source of the running game (also without a SoundBase
    // object, e.g. in tests, with the default clips).
    static void Play(const std::string& clip);
    static void PlayRandom(const std::vector<std::string>& list);
    static const SoundClips& Clips();

    // The effects volume the "Sound" setting asks for: 1 unless it is 0.
    static float StoredVolume(engine::World& world);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace gemfall
