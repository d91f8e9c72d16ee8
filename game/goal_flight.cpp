// A collected piece or block layer flies to its goal display; the count drops at once and the
// win test runs when it lands.
#include "engine/animator.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"

namespace gemfall {

using engine::GameObject;
using engine::Vec3;

engine::Routine LevelManager::StartAnimateIngredient(engine::Ref<GameObject> copy, int slot) {
    if (ingrCountTarget[slot] > 0) --ingrCountTarget[slot];
    ingredientFly = true;

    // Where it lands: the goal slot's place on screen, seen in the world.
    Vec3 start = copy ? copy->position() : Vec3{};
    Vec3 dest = start;
    GameObject* target = nullptr;
    if (TargetBlocks() > 0)
        target = blocksObject.get();
    else if (ingrObject)
        target = ingrObject->Find(slot == 0 ? "Ingr1" : "Ingr2");
    engine::Camera* cam = engine::MainCamera(world());
    if (target && cam)
        if (auto* r = target->GetComponent<engine::UIRect>()) {
            const engine::Rect rect = r->ScreenRect();
            dest = cam->ScreenToWorldPoint({rect.x + rect.w / 2, rect.y + rect.h / 2});
        }
    const engine::Curve x =
        engine::MakeCurve(engine::Channel::PosX, {{0, start.x}, {0.4f, dest.x}});
    const float rise = world().cosmetic().Range(-2.f, 0.5f);
    const engine::Curve y = engine::MakeCurve(
        engine::Channel::PosY, {{0, start.y}, {0.2f, start.y + rise}, {0.5f, dest.y}});
    const float speed = world().random().Range(0.4f, 0.6f);
    const double startTime = world().time().time;
    for (;;) {
        co_await engine::NextFixedStep();
        const float d = static_cast<float>(world().time().fixedTime - startTime) * speed;
        // The flying copy is only a look (nothing reads where it is), so it moves only when
        // drawn; the flight still takes its time.
        if (copy && world().drawing) {
            copy->SetPosition({x.Sample(d), y.Sample(d), 0});
            copy->localRotation += 1000.f * static_cast<float>(world().time().fixedDeltaTime);
        }
        if (d >= 0.5f) break;
    }
    if (copy) world().Destroy(copy.get());
    if (GameStatus == GameState::Playing && !IsIngredientFalling()) CheckWinLose();
    ingredientFly = false;
}

}  // namespace gemfall
