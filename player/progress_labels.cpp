/*
 * Three independent components fill their labels on start or on enable and do not follow later
 * changes while shown. The level number is taken from an object's name; scores and stars are read
 * from the preferences, scores under "Score" and the level number, stars under the key from
 * InitScript.
 */
#include "player/progress_labels.h"

#include <string>

#include "engine/log.h"
#include "engine/parse.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "player/init_script.h"

namespace gemfall {

namespace {
std::string BestScoreKey(int level) {
    return "Score" + std::to_string(level);
}
}  // namespace

void MapLevelNumber::Start() {
    engine::GameObject* parent = gameObject().parent();
    engine::GameObject* marker = parent ? parent->parent() : nullptr;
    auto* label = gameObject().GetComponent<engine::UIText>();
    if (!marker || !label) return;
    std::string name = marker->name();
    // The first "Level" is cut out wherever it stands, so "Level12" leaves "12". If the rest does
    // not parse, the label keeps the text it had.
    if (const size_t at = name.find("Level"); at != std::string::npos) name.erase(at, 5);
    long long number = 0;
    if (!engine::ParseInt(name, number)) {
        engine::log::Warning("a level number sits under \"" + marker->name() +
                             "\", which is not \"Level\" and a number");
        return;
    }
    label->text = std::to_string(number);
}

void Offlineleadboard::OnEnable() {
    if (!label) {
        engine::GameObject* score = gameObject().Find("Slot/Score");
        // A failed lookup leaves the reference empty, so the next enable searches again.
        label.Reset(score ? score->GetComponent<engine::UIText>() : nullptr);
    }
    if (!label) return;
    engine::Prefs& prefs = world().prefs();
    label->text = std::to_string(prefs.GetInt(BestScoreKey(prefs.GetInt("OpenLevel"))));
}

void Offlineleadboard::OnDisable() {
    if (label) label->text.clear();
}

void Level::Start() {
    engine::Prefs& prefs = world().prefs();
    // Level 5 opens when "Score4" is above zero. The lock is only ever hidden here and the stars
    // only shown, so the scene has to begin with the lock visible and the stars off.
    if (prefs.GetInt(BestScoreKey(number - 1)) > 0) {
        if (lockimage) lockimage->SetActive(false);
        if (label) label->text = std::to_string(number);
    }
    const int stars = prefs.GetInt(InitScript::GetLevelKey(number));
    for (int i = 1; i <= stars; ++i)
        if (engine::GameObject* star = gameObject().Find("Star" + std::to_string(i)))
            star->SetActive(true);
}

}  // namespace gemfall
