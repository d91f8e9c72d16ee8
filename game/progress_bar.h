#pragma once
// The score bar of a level: a fill from 0 to 1 and the three star marks along it.
#include <array>

#include "engine/object.h"

namespace engine {
class UIRect;
}

namespace gemfall {

class ProgressBarScript : public engine::Component {
public:
    static ProgressBarScript*& Instance();
    engine::UIRect* slider = nullptr;  // the fill; its width follows the value
    float fullWidth = 300;             // the fill's width at value 1, in reference pixels
    float maxWidth = 1;
    std::array<engine::Ref<engine::GameObject>, 3> stars;  // marks; child 0 is the earned look

    void UpdateDisplay(float value);
    void ResetBar() { UpdateDisplay(0); }
    float fill() const { return fill_; }
    // Places marks 1 and 2 at their thresholds along the bar (mark 3 stays at the end).
    void PlaceStars(int star1, int star2, int star3);

protected:
    void Awake() override { Instance() = this; }
    void OnDestroy() override {
        if (Instance() == this) Instance() = nullptr;
    }

private:
    float fill_ = 0;
};

}  // namespace gemfall
