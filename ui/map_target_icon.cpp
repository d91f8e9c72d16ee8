/*
 * Takes the level number from the parent's name, reads that level's goal and puts the matching
 * picture on whichever sprite or image component the object has. A parent without a number is
 * logged and the icon stays as it was.
 */
#include "ui/map_target_icon.h"

#include "engine/log.h"
#include "engine/parse.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "player/level_button.h"

namespace gemfall {

bool MapTargetIcon::LevelFromName(const std::string& name, int& level) {
    std::string digits = name;
    // Only the first "Level" is cut out: "Level12" leaves "12", and a plain "12" is accepted too.
    // `level` is written only on success.
    if (const auto at = digits.find("Level"); at != std::string::npos) digits.erase(at, 5);
    long long value = 0;
    if (!engine::ParseInt(digits, value)) return false;
    level = static_cast<int>(value);
    return true;
}

void MapTargetIcon::OnEnable() {
    engine::GameObject* parent = gameObject().parent();
    if (!parent || !LevelFromName(parent->name(), num)) {
        engine::log::Error("MapTargetIcon: the marker \"" + (parent ? parent->name() : "") +
                           "\" has no level number");
        return;
    }
    StartRoutine(ShowGoal());
}

engine::Routine MapTargetIcon::ShowGoal() {
    ReadLevelGoal(world().resources(), num, tar, limitType);
    co_await engine::WaitSeconds(0.1);
    const std::string picture = GoalPicture(targetSprite, tar, limitType);
    // No picture for this goal leaves the present one in place.
    if (picture.empty()) co_return;
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
        sprite->sprite = picture;
    if (auto* image = gameObject().GetComponent<engine::UIImage>()) image->sprite = picture;
}

}  // namespace gemfall
