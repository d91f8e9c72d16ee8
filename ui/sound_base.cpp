#include "ui/sound_base.h"

#include "engine/audio.h"
#include "engine/world.h"

namespace gemfall {

SoundBase*& SoundBase::Instance() {
    thread_local SoundBase* instance = nullptr;
    return instance;
}

void SoundBase::Awake() {
    if (!Instance()) Instance() = this;
}

void SoundBase::OnDestroy() {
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
    if (!w || list.empty()) return;
    w->audio().PlayEffect(list[static_cast<size_t>(w->cosmetic().Range(0, static_cast<int>(list.size())))]);
}

}  // namespace gemfall
