/*
 * Keeps the fill between 0 and 1, sizes the slider from it, and places two star marks along the
 * same full width.
 */
#include "game/progress_bar.h"

#include <algorithm>

#include "engine/ui.h"

namespace gemfall {

ProgressBarScript*& ProgressBarScript::Instance() {
    thread_local ProgressBarScript* instance = nullptr;
    return instance;
}

void ProgressBarScript::UpdateDisplay(float value) {
    fill_ = std::clamp(maxWidth * value, 0.f, 1.f);
    if (slider) slider->size.x = fullWidth * fill_;
}

void ProgressBarScript::PlaceStars(int star1, int star2, int star3) {
    const int thresholds[2] = {star1, star2};
    for (int k = 0; k < 2; ++k) {
        if (!stars[k] || star3 <= 0) continue;
        // A whole percentage, rounded down: 100 of 300 gives 33. At width 200 the offset from the
        // middle is 66 - 100 = -34.
        const int p = thresholds[k] * 100 / star3;
        if (auto* r = stars[k]->GetComponent<engine::UIRect>())
            r->offset.x = fullWidth * p / 100.f - fullWidth / 2;
    }
    for (auto& s : stars)
        if (s && s->childCount() > 0) s->child(0)->SetActive(false);
}

}  // namespace gemfall
