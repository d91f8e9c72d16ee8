/*
 * Rewrites one label from the current game state, picking the value by comparing the object's name
 * on every refresh. Labels fed by the wallet or the preferences are served first and work without
 * a level; the others need a LevelManager. The limit label also changes its look and plays warning
 * sounds, using lastTime and alert to keep a sound from repeating on every frame.
 */
#include "ui/counter.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "localisation/localisation.h"
#include "player/init_script.h"
#include "ui/sound_base.h"

namespace gemfall {

namespace {

// The search resumes behind the inserted text, so a replacement that itself contains `what` is not
// replaced again and the loop ends.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

void Counter_::Awake() {
    txt = gameObject().GetComponent<engine::UIText>();
    // The size before any scaling is kept, because ShowLimit derives each new size from it;
    // scaling the current size would shrink the text further with every frame.
    if (txt) baseFontSize_ = txt->fontSize;
    // Only the look depends on it: nothing to refresh when nothing is drawn.
    SetWantsUpdate(world().drawing);
}

void Counter_::OnEnable() {
    // Enabling the label again forgets earlier warnings, so a limit that is still low can sound
    // once more.
    lastTime = 0;
    alert = false;
}

void Counter_::Refresh() {
    if (!txt) return;
    LevelManager* lm = LevelManager::THIS();
    const std::string& name = gameObject().name();
    const int openLevel = world().prefs().GetInt("OpenLevel");
    if (name == "Lifes") {
        if (InitScript* wallet = InitScript::Instance())
            txt->text = std::to_string(wallet->GetLife());
        return;
    }
    if (name == "Gems") {
        txt->text = std::to_string(InitScript::Gems());
        return;
    }
    if (name == "Level") {
        txt->text = std::to_string(openLevel);
        return;
    }
    if (name == "BestScore") {
        // Best scores are stored per level: with OpenLevel at 7 the key is "Score7".
        const int best = world().prefs().GetInt("Score" + std::to_string(openLevel));
        txt->text = Localisation::GetString("BestScore") + std::to_string(best);
        return;
    }
    // Everything below reads the level, and the two helpers dereference the LevelManager without a
    // check of their own.
    if (!lm) return;
    if (name == "Score") {
        txt->text = std::to_string(LevelManager::Score());
    } else if (name == "Limit") {
        ShowLimit();
    } else if (name == "TargetBlocks") {
        txt->text = std::to_string(lm->TargetBlocks());
    } else if (name == "TargetIngr1") {
        txt->text = std::to_string(lm->ingrCountTarget[0]);
    } else if (name == "TargetIngr2") {
        txt->text = std::to_string(lm->ingrCountTarget[1]);
    } else if (name == "TargetScore") {
        txt->text = std::to_string(lm->star1);
    } else if (name == "TargetDescription1") {
        ShowGoalSentence();
    }
}

void Counter_::ShowLimit() {
    const LevelManager& lm = *LevelManager::THIS();
    const int left = lm.Limit;
    auto look = [&](bool warn, float scale) {
        txt->color = warn ? kRed : kWhite;
        txt->outlineColor = warn ? kWhite : kOutline;
        gameObject().localScale = engine::Vec3(scale, scale, 1);
        // Text is drawn at its font size whatever the object's scale, so the size follows too.
        txt->fontSize = baseFontSize_ * scale;
    };
    if (lm.limitType == LIMIT::TIME) {
        const int minutes = static_cast<int>(std::floor(left / 60.0));
        // 95 seconds left give 1 minute and 95 - 60 = 35 seconds, shown as "01:35".
        const int seconds = static_cast<int>(std::floor(left - 60.0 * minutes));
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
        txt->text = buf;
        // The time warning needs a running game, so the label goes back to white while the status
        // is anything but Playing, even with few seconds left.
        const bool warn = left <= kFewSeconds && lm.gameStatus() == GameState::Playing;
        look(warn, kTimeScale);
        const float now = static_cast<float>(world().time().time);
        // The warning colour stays on, but the sound waits until more than 30 seconds of game
        // clock have passed since it last played.
        if (warn && now > lastTime + 30) {
            lastTime = now;
            SoundBase::Play(SoundBase::Clips().timeOut);
        }
        return;
    }
    txt->text = std::to_string(left);
    const bool warn = left <= kFewMoves;
    look(warn, 1);
    // Leaving the warning range re-arms the sound: going from 5 moves up to 10 clears alert, and
    // the next drop to 5 sounds again. While the count stays at 5 or below it sounds once.
    if (!warn) {
        alert = false;
    } else if (!alert) {
        alert = true;
        SoundBase::Play(SoundBase::Clips().alert);
    }
}

void Counter_::ShowGoalSentence() {
    const LevelManager& lm = *LevelManager::THIS();
    switch (lm.target) {
        case Target::SCORE: {
            std::string sentence = Localisation::GetString("GetScores");
            ReplaceAll(sentence, "%n", std::to_string(lm.star1));
            txt->text = sentence;
            break;
        }
        case Target::BLOCKS:
            txt->text = Localisation::GetString("CollectAllBlocks");
            break;
        case Target::INGREDIENT:
            txt->text = Localisation::GetString("CollectAllArtifacts");
            break;
        case Target::COLLECT:
            txt->text = Localisation::GetString("CollectTheItems");
            break;
    }
}

}  // namespace gemfall
