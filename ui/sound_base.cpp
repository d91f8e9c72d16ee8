/*
 * Keeps one effects player per thread and offers static calls that play clips through the current
 * world. Playing does not need the player object: only the clip names come from it, with defaults
 * in its place. The stored setting takes effect when the player is enabled.
 */
#include "ui/sound_base.h"

#include <stdexcept>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "ui/kept_player.h"

namespace gemfall {

SoundBase*& SoundBase::Instance() {
    thread_local SoundBase* instance = nullptr;
    return instance;
}

void SoundBase::Awake() {
    if (IsThePlayer(Instance(), *this)) Instance() = this;
}

float SoundBase::StoredVolume(engine::World& world) {
    // The setting is a switch: a missing value counts as 1, and any value but 0 gives full volume.
    return world.prefs().GetInt("Sound", 1) != 0 ? 1.f : 0.f;
}

void SoundBase::OnEnable() {
    if (Instance() != this) return;
    try {
        engine::log::Info("set sound value");
        world().audio().SetEffectsVolume(StoredVolume(world()));
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("[TAV] ") + e.what());
    }
}

void SoundBase::OnDestroy() {
    // A copy being destroyed leaves the registered player in place.
    if (Instance() == this) Instance() = nullptr;
}

const SoundClips& SoundBase::Clips() {
    static const SoundClips defaults;
    return Instance() ? Instance()->clips : defaults;
}

void SoundBase::Play(const std::string& clip) {
    if (engine::World* w = engine::World::Current()) w->audio().PlayEffect(clip);
}

void SoundBase::PlayRandom(const std::vector<std::string>& list) {
    engine::World* w = engine::World::Current();
    // An empty list has no index to draw, so it plays nothing.
    if (!w || list.empty()) return;
    w->audio().PlayEffect(
        list[static_cast<size_t>(w->cosmetic().Range(0, static_cast<int>(list.size())))]);
}

}  // namespace gemfall
