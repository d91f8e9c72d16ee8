#include "player/init_script.h"

#include <ctime>

#include <algorithm>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"

namespace gemfall {

InitScript*& InitScript::Instance() {
    thread_local InitScript* instance = nullptr;
    return instance;
}

void InitScript::ShowRate() {
    ++rateShown;
    engine::log::Info("rate prompt requested");
}

void InitScript::AddLife(int count) {
    lives = std::min(lives + count, CapOfLife);
    world().prefs().SetInt("Lifes", lives);
    world().prefs().Commit();
}

std::string InitScript::NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &local);
    return buf;
}

}  // namespace gemfall
