#include "player/level_button.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/parse.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_map.h"

namespace gemfall {
namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The integer of a goal line, or false (with a log line) when it does not read.
bool ReadNumber(std::string_view text, int level, int& out) {
    long long v = 0;
    if (!engine::ParseInt(std::string(text), v)) {
        engine::log::Error("Levels/" + std::to_string(level) + ": no number in \"" +
                           std::string(text) + "\"");
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// What a level file's goal lines say, with the text they were read from.
struct ReadGoal {
    std::string text;
    std::optional<int> mode, limit;  // absent: no line, or none that read
};

// The goal lines of `text`; false when a number did not read (that line is logged).
bool ParseGoal(std::string_view rest, int level, ReadGoal& goal) {
    bool clean = true;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.empty()) continue;
        int value = 0;
        if (line.starts_with("MODE")) {
            if (ReadNumber(Trim(line.substr(4)), level, value))
                goal.mode = value;
            else
                clean = false;
        } else if (line.starts_with("LIMIT")) {
            std::string_view limit = Trim(line.substr(5));
            while (limit.starts_with('/')) limit.remove_prefix(1);
            const std::string_view first = Trim(limit.substr(0, limit.find('/')));
            if (ReadNumber(first, level, value))
                goal.limit = value;
            else
                clean = false;
        }
    }
    return clean;
}

// Every map marker reads its level's goal each time the map is shown, and the simulator shows
// the map twice a game: goals already read are kept per thread, by level, with the text they
// came from, so that a changed file is read afresh. A goal with a line that did not read is not
// kept: its message is logged each time.
constexpr int kKeptGoals = 4096;

std::vector<ReadGoal>& KeptGoals() {
    thread_local std::vector<ReadGoal> kept;
    return kept;
}

const ReadGoal* KeptGoal(int level, const std::string& text) {
    const std::vector<ReadGoal>& kept = KeptGoals();
    if (level < 0 || static_cast<size_t>(level) >= kept.size()) return nullptr;
    const ReadGoal& goal = kept[static_cast<size_t>(level)];
    return !goal.text.empty() && goal.text == text ? &goal : nullptr;
}

void Apply(const ReadGoal& goal, Target& tar, LIMIT& limitType) {
    if (goal.mode) tar = static_cast<Target>(*goal.mode);
    if (goal.limit) limitType = static_cast<LIMIT>(*goal.limit);
}

}  // namespace

bool ReadLevelGoal(const engine::Resources& resources, int level, Target& tar, LIMIT& limitType) {
    auto text = resources.LoadText("Levels/" + std::to_string(level));
    if (!text) return false;
    if (const ReadGoal* kept = KeptGoal(level, *text)) {
        Apply(*kept, tar, limitType);
        return true;
    }
    ReadGoal goal;
    const bool clean = ParseGoal(*text, level, goal);
    Apply(goal, tar, limitType);
    if (clean && !text->empty() && level >= 0 && level < kKeptGoals) {
        std::vector<ReadGoal>& kept = KeptGoals();
        const auto index = static_cast<size_t>(level);
        if (index >= kept.size()) kept.resize(index + 1);
        goal.text = std::move(*text);
        kept[index] = std::move(goal);
    }
    return true;
}

std::string GoalPicture(std::span<const std::string> pictures, Target tar, LIMIT limitType) {
    const int index = limitType == LIMIT::TIME ? 4 : static_cast<int>(tar);
    if (index < 0 || index >= static_cast<int>(pictures.size())) return {};
    return pictures[static_cast<size_t>(index)];
}

void LevelButton::Start() {
    if (bound_) return;
    if (auto* button = gameObject().GetComponent<engine::UIButton>()) {
        button->AddListener([this] { OnButtonClick(); });
        bound_ = true;
    }
}

void LevelButton::UpdateLevelState(int starsCount, bool isLocked, int levelNumber) {
    stars = starsCount;
    number = levelNumber;
    if (Locked) Locked->SetActive(isLocked);
    if (auto* button = gameObject().GetComponent<engine::UIButton>())
        button->interactable = !isLocked;
    if (Star1) Star1->SetActive(stars > 0);
    if (Star2) Star2->SetActive(stars > 1);
    if (Star3) Star3->SetActive(stars > 2);
    SetTargetImage();
    if (NumberText) NumberText->text = std::to_string(number);
}

void LevelButton::SetTargetImage() {
    LoadLevel(number);
    const std::string picture = GoalPicture(Targets, tar, limitType);
    if (TargetImage && !picture.empty()) TargetImage->sprite = picture;
}

void LevelButton::LoadLevel(int n) {
    ReadLevelGoal(world().resources(), n, tar, limitType);
}

void LevelButton::OnButtonClick() {
    engine::log::Info("Level Selected");
    if (LevelMap* map = LevelMap::Current()) map->SelectLevel(number);
}

}  // namespace gemfall
