#pragma once
// A text label that shows one live value of the game, chosen by the name of its object:
// "Score", "BestScore", "Limit", "TargetBlocks", "TargetIngr1", "TargetIngr2", "Lifes", "Gems",
// "TargetScore", "Level" or "TargetDescription1". It reads the game again every frame.
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class UIText;
}

namespace gemfall {

class Counter_ : public engine::Component {
public:
    // The limit label's two looks: plenty left, and running out.
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    static constexpr engine::Color kRed{216 / 255.f, 0, 0, 1};
    static constexpr engine::Color kOutline{148 / 255.f, 61 / 255.f, 95 / 255.f, 1};
    // A time limit is drawn smaller than a number of moves.
    static constexpr float kTimeScale = 0.68f;
    // At or below these the limit label warns.
    static constexpr int kFewSeconds = 30;
    static constexpr int kFewMoves = 5;

    engine::UIText* txt = nullptr;  // the text widget of the same object
    float lastTime = 0;             // game clock when the time warning last sounded
    bool alert = false;             // the moves warning has sounded

    // One frame's refresh (the frame update calls it while something is drawn).
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override { Refresh(); }

private:
    void ShowLimit();
    void ShowGoalSentence();
    float baseFontSize_ = 0;
};

}  // namespace gemfall
