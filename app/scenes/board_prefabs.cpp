#include "app/scenes/board_prefabs.h"

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/item.h"
#include "game/square.h"

namespace gemfall::app {

using engine::GameObject;
using engine::World;

namespace {

std::string ItemSprite(int color, const char* suffix) {
    return "Sprites/Items/item" + std::to_string(color) + suffix + ".svg";
}

GameObject* SpriteObject(World& w, GameObject* parent, const char* name, const char* sprite, engine::Vec2 size, int order) {
    GameObject* o = w.Create(name, parent);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    r->sortingOrder = order;
    return o;
}

// A piece's animations: a short squash when it lands.
std::shared_ptr<const engine::AnimatorController> PieceAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        auto idle = std::make_shared<engine::Clip>();
        idle->name = "idle";
        idle->length = 0;
        auto stop = std::make_shared<engine::Clip>();
        stop->name = "stop";
        stop->length = 0.2f;
        stop->curves.push_back(engine::MakeCurve(engine::Channel::ScaleY, {{0, 0}, {0.08f, -0.12f}, {0.2f, 0}}, true));
        stop->curves.push_back(engine::MakeCurve(engine::Channel::ScaleX, {{0, 0}, {0.08f, 0.06f}, {0.2f, 0}}, true));
        c->AddState(idle);
        c->AddState(stop);
        c->defaultState = "idle";
        c->transitions.push_back({"", "stop", {{engine::Condition::Trigger, "stop", 1}}, false});
        c->transitions.push_back({"stop", "idle", {}, true});
        return c;
    }();
    return controller;
}

GameObject* MakeItem(World& w, GameObject* parent) {
    GameObject* o = SpriteObject(w, parent, "Item", "", {1.7f, 1.7f}, 2);
    o->SetTag("Item");
    auto* anim = o->AddComponent<engine::Animator>();
    anim->controller = PieceAnimations();
    auto* item = o->AddComponent<Item>();
    item->sprRenderer = o->GetComponent<engine::SpriteRenderer>();
    item->anim = anim;
    for (int c = 0; c < kPieceColors; ++c) {
        item->items.push_back(ItemSprite(c, ""));
        item->stripedItems.push_back({ItemSprite(c, "_striped_h"), ItemSprite(c, "_striped_v")});
        item->packageItems.push_back(ItemSprite(c, "_package"));
        for (int f = 0; f < 3; ++f) item->blinkFrames[c][f] = ItemSprite(c, ("_blink" + std::to_string(f + 1)).c_str());
    }
    item->bombItems = {"Sprites/Items/bomb.svg"};
    item->ingredientItems = {"Sprites/Items/ingredient1.svg", "Sprites/Items/ingredient2.svg"};
    return o;
}

GameObject* MakeSquare(World& w, GameObject* parent) {
    GameObject* o = SpriteObject(w, parent, "Square", sprites::kCell, {1.2f, 1.2f}, 0);
    auto* s = o->AddComponent<Square>();
    s->sprite = o->GetComponent<engine::SpriteRenderer>();
    return o;
}

void RegisterLayer(World& w, const char* path, const char* name, const char* sprite, int order) {
    w.RegisterPrefab(path, [=](World& world, GameObject* parent) {
        return SpriteObject(world, parent, name, sprite, {1.2f, 1.2f}, order);
    });
}

}  // namespace

void RegisterBoardPrefabs(World& w) {
    w.RegisterPrefab("Prefabs/Square", MakeSquare);
    w.RegisterPrefab("Prefabs/Item", MakeItem);
    RegisterLayer(w, "Prefabs/Layers/Block", "block", sprites::kBlock, 0);
    RegisterLayer(w, "Prefabs/Layers/WireBlock", "wireblock", sprites::kWire, 0);
    RegisterLayer(w, "Prefabs/Layers/SolidBlock", "solidblock", sprites::kSolid, 0);
    RegisterLayer(w, "Prefabs/Layers/Undestroyable", "undestroyable", sprites::kUndestroyable, 3);
    RegisterLayer(w, "Prefabs/Layers/Thriving", "thriving", sprites::kThriving, 0);
    w.RegisterPrefab("Prefabs/Effects/ItemExpl", [](World& world, GameObject* parent) {
        return SpriteObject(world, parent, "ItemExpl", sprites::kExplosion, {1.6f, 1.6f}, 5);
    });
    w.RegisterPrefab("Prefabs/5sec", [](World& world, GameObject* parent) {
        return SpriteObject(world, parent, "5sec", sprites::kTimeBonus, {0.45f, 0.45f}, 3);
    });
    w.RegisterPrefab("Prefabs/arrow_ingredients", [](World& world, GameObject* parent) {
        return SpriteObject(world, parent, "arrow_ingredients", sprites::kArrow, {1.0f, 0.5f}, 1);
    });
}

}  // namespace gemfall::app
