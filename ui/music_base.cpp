/*
 * Registers the first player of a world as the instance and applies the stored music volume when
 * it is enabled. Awake has to settle the instance before OnEnable compares against it.
 */
#include "ui/music_base.h"

#include <stdexcept>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "player/init_script.h"
#include "ui/kept_player.h"

namespace gemfall {

MusicBase*& MusicBase::Instance() {
    // Each thread has its own instance, so games running on different threads do not see each
    // other's player.
    thread_local MusicBase* instance = nullptr;
    return instance;
}

void MusicBase::Awake() {
    if (IsThePlayer(Instance(), *this)) Instance() = this;
}

float MusicBase::StoredVolume(engine::World& world) {
    return world.prefs().GetFloat("Music", InitScript::musicOnValue);
}

void MusicBase::OnEnable() {
    // A rejected copy must not touch the volume.
    if (Instance() != this) return;
    try {
        engine::log::Info("set music value");
        world().audio().SetMusicVolume(StoredVolume(world()));
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("[TAV1] ") + e.what());
    }
}

void MusicBase::OnDestroy() {
    if (Instance() == this) Instance() = nullptr;
}

}  // namespace gemfall
