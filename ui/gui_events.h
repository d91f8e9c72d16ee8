#pragma once
// The small buttons of the menu and the game screen: settings, play (to the scene "game") and
// pause.
#include "engine/object.h"

namespace gemfall {

class GUIEvents : public engine::Component {
public:
    void Settings();
    // Offers an interstitial, then loads the scene "game".
    void Play();
    void Pause();

private:
    engine::Routine InterstitialThenLoad(const char* scene);
};

}  // namespace gemfall
