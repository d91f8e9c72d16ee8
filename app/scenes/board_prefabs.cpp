#include "app/scenes/board_prefabs.h"

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/ai.h"
#include "game/item.h"
#include "game/item_anim_events.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall::app {

using engine::Channel;
using engine::Clip;
using engine::Condition;
using engine::GameObject;
using engine::MakeCurve;
using engine::Transition;
using engine::World;

namespace {

constexpr const char* kBeam = "Sprites/Effects/beam_h.svg";  // turned upright for a column
constexpr const char* kParticle = "Sprites/Effects/particle.svg";

// The explosion's integer "color" rests at a value that is no piece colour.
constexpr int kNoColor = 10;

std::string ItemSprite(int color, const char* suffix) {
    return "Sprites/Items/item" + std::to_string(color) + suffix + ".svg";
}

GameObject* SpriteObject(World& w, GameObject* parent, const char* name, const char* sprite,
                         engine::Vec2 size, int order) {
    GameObject* o = w.Create(name, parent);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    r->sortingOrder = order;
    return o;
}

std::shared_ptr<Clip> MakeClip(const char* name, float length) {
    auto clip = std::make_shared<Clip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

// Scales both axes by the same relative curve.
void AddScale(Clip& clip, std::initializer_list<engine::Keyframe> keys) {
    clip.curves.push_back(MakeCurve(Channel::ScaleX, keys, true));
    clip.curves.push_back(MakeCurve(Channel::ScaleY, keys, true));
}

Transition OnTrigger(const char* from, const char* to, const char* trigger) {
    return {from, to, {{Condition::Trigger, trigger, 1}}, false};
}

// A controller that plays one clip when the object starts, for effects that live a fixed time.
std::shared_ptr<const engine::AnimatorController> PlayOnce(std::shared_ptr<Clip> clip) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->defaultState = clip->name;
    c->AddState(std::move(clip));
    return c;
}

// A piece's animations. The clips that the game waits on are short and end in their event:
// "destroy" reports the end of the destroy animation, "appear" that the piece has appeared.
// "destroy" is entered from any state and left to none, so nothing can cut its event off.
std::shared_ptr<const engine::AnimatorController> PieceAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState(MakeClip("idle", 0));

        auto stop = MakeClip("stop", 0.2f);
        stop->curves.push_back(
            MakeCurve(Channel::ScaleY, {{0, 0}, {0.08f, -0.12f}, {0.2f, 0}}, true));
        stop->curves.push_back(
            MakeCurve(Channel::ScaleX, {{0, 0}, {0.08f, 0.06f}, {0.2f, 0}}, true));
        c->AddState(stop);

        auto destroy = MakeClip("destroy", 0.2f);
        AddScale(*destroy, {{0, 0}, {0.08f, 0.1f}, {0.2f, -0.55f}});
        destroy->curves.push_back(MakeCurve(Channel::Alpha, {{0, 1}, {0.1f, 1}, {0.2f, 0}}));
        destroy->events.push_back({0.2f, "SetAnimationDestroyingFinished"});
        c->AddState(destroy);

        auto appear = MakeClip("appear", 0.25f);
        AddScale(*appear, {{0, -0.3f}, {0.15f, 0.1f}, {0.25f, 0}});
        appear->curves.push_back(MakeCurve(Channel::Alpha, {{0, 1}}));
        appear->events.push_back({0.25f, "SetAppeared"});
        c->AddState(appear);

        auto disAppear = MakeClip("disAppear", 0.5f);
        AddScale(*disAppear, {{0, 0}, {0.5f, -0.55f}});
        disAppear->curves.push_back(MakeCurve(Channel::Alpha, {{0, 1}, {0.5f, 0}}));
        c->AddState(disAppear);

        c->defaultState = "idle";
        c->transitions.push_back(OnTrigger("", "destroy", "destroy"));
        c->transitions.push_back(OnTrigger("", "disAppear", "disAppear"));
        for (const char* from : {"idle", "stop", "appear"})
            c->transitions.push_back(OnTrigger(from, "appear", "appear"));
        for (const char* from : {"idle", "stop"})
            c->transitions.push_back(OnTrigger(from, "stop", "stop"));
        c->transitions.push_back({"stop", "idle", {}, true});
        c->transitions.push_back({"appear", "idle", {}, true});
        AddTipAnimation(*c);
        return c;
    }();
    return controller;
}

// The pictures of every piece, made once and shared.
struct PieceSpriteTable {
    std::vector<std::string> items, packages, bomb, ingredients;
    std::vector<StripedItem> striped;
    std::vector<std::array<std::string, 3>> blink;
};

const PieceSpriteTable& PieceSprites() {
    static const PieceSpriteTable table = [] {
        PieceSpriteTable t;
        for (int c = 0; c < kPieceColors; ++c) {
            t.items.push_back(ItemSprite(c, ""));
            t.striped.push_back({ItemSprite(c, "_striped_h"), ItemSprite(c, "_striped_v")});
            t.packages.push_back(ItemSprite(c, "_package"));
            std::array<std::string, 3> frames;
            for (int f = 0; f < 3; ++f)
                frames[f] = ItemSprite(c, ("_blink" + std::to_string(f + 1)).c_str());
            t.blink.push_back(frames);
        }
        t.bomb = {"Sprites/Items/bomb.svg"};
        t.ingredients = {"Sprites/Items/ingredient1.svg", "Sprites/Items/ingredient2.svg"};
        return t;
    }();
    return table;
}

GameObject* MakeItem(World& w, GameObject* parent) {
    GameObject* o = SpriteObject(w, parent, "Item", "", {1.7f, 1.7f}, 2);
    o->SetTag("Item");
    auto* anim = o->AddComponent<engine::Animator>();
    anim->controller = PieceAnimations();
    auto* item = o->AddComponent<Item>();
    o->AddComponent<ItemAnimEvents>()->item.Reset(item);
    item->sprRenderer = o->GetComponent<engine::SpriteRenderer>();
    item->anim = anim;
    const PieceSpriteTable& t = PieceSprites();
    item->items = t.items;
    item->stripedItems = t.striped;
    item->packageItems = t.packages;
    item->blinkFrames = t.blink;
    item->bombItems = t.bomb;
    item->ingredientItems = t.ingredients;
    return o;
}

GameObject* MakeSquare(World& w, GameObject* parent) {
    GameObject* o = SpriteObject(w, parent, "Square", sprites::kCell, {1.2f, 1.2f}, 0);
    auto* s = o->AddComponent<Square>();
    s->sprite = o->GetComponent<engine::SpriteRenderer>();
    return o;
}

// A removed obstacle tumbles while it flies off, fading before it is removed at 1.5 s.
std::shared_ptr<const engine::AnimatorController> LayerAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        auto rotate = MakeClip("BrickRotate", 1.5f);
        rotate->curves.push_back(MakeCurve(Channel::Rotation, {{0, 0}, {1.5f, 540}}, true));
        rotate->curves.push_back(MakeCurve(Channel::Alpha, {{0, 1}, {1.0f, 1}, {1.5f, 0}}));
        c->AddState(rotate);
        return c;
    }();
    return controller;
}

void RegisterLayer(World& w, const char* path, const char* name, const char* sprite, int order) {
    w.RegisterPrefab(path, [=](World& world, GameObject* parent) {
        GameObject* o = SpriteObject(world, parent, name, sprite, {1.2f, 1.2f}, order);
        o->AddComponent<engine::Animator>()->controller = LayerAnimations();
        return o;
    });
}

// Tints a pooled explosion with the score colour of the piece it shows, read from the animator's
// integer "color" when its burst starts. The tint is only a look: nothing to do when nothing is
// drawn (the simulator bursts thousands of them).
class ExplosionTint : public engine::Component {
protected:
    void Awake() override {
        OnMessage("TintByColor", [this] {
            if (!world().drawing) return;
            auto* a = gameObject().GetComponent<engine::Animator>();
            auto* r = gameObject().GetComponent<engine::SpriteRenderer>();
            LevelManager* lm = LevelManager::THIS();
            if (!a || !r || !lm) return;
            const int color = a->GetInteger("color");
            if (color < 0 || color >= static_cast<int>(lm->scoresColors.size())) return;
            const float alpha = r->color.a;
            r->color = lm->scoresColors[static_cast<size_t>(color)];
            r->color.a = alpha;
        });
    }
};

// The pooled explosion bursts when it is given a piece colour and rests after "stop". Its burst
// also reports the end of the piece's destroy animation.
std::shared_ptr<const engine::AnimatorController> ExplosionAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState(MakeClip("idle", 0));
        auto burst = MakeClip("burst", 0.5f);
        AddScale(*burst, {{0, -0.2f}, {0.15f, 0.15f}, {0.5f, 0.25f}});
        burst->curves.push_back(MakeCurve(Channel::Rotation, {{0, 0}, {0.5f, 45}}, true));
        burst->curves.push_back(MakeCurve(Channel::Alpha, {{0, 1}, {0.25f, 1}, {0.5f, 0}}));
        burst->events.push_back({0, "TintByColor"});
        burst->events.push_back({0.2f, "SetAnimationDestroyingFinished"});
        c->AddState(burst);
        c->defaultState = "idle";
        c->transitions.push_back(OnTrigger("", "idle", "stop"));
        for (int k = 0; k < kPieceColors; ++k)
            c->transitions.push_back(
                {"idle", "burst", {{Condition::IntEquals, "color", k}}, false});
        return c;
    }();
    return controller;
}

GameObject* MakeItemExpl(World& w, GameObject* parent) {
    GameObject* o = SpriteObject(w, parent, "ItemExpl", sprites::kExplosion, {1.6f, 1.6f}, 5);
    auto* anim = o->AddComponent<engine::Animator>();
    anim->controller = ExplosionAnimations();
    anim->SetInteger("color", kNoColor);
    o->AddComponent<ItemAnimEvents>();
    o->AddComponent<ExplosionTint>();
    return o;
}

// A package's blast: a burst of light in the piece's colour (the tint is set by the game).
GameObject* MakeFirework(World& w, GameObject* parent) {
    GameObject* o = SpriteObject(w, parent, "Firework", kParticle, {1.2f, 1.2f}, 6);
    static const auto controller = [] {
        auto clip = MakeClip("burst", 1.0f);
        AddScale(*clip, {{0, 0}, {0.4f, 2.0f}, {1.0f, 2.6f}});
        clip->curves.push_back(MakeCurve(Channel::Alpha, {{0, 1}, {0.4f, 0.9f}, {1.0f, 0}}));
        return PlayOnce(clip);
    }();
    o->AddComponent<engine::Animator>()->controller = controller;
    return o;
}

// The sparkle left where a colour bomb's colour was cleared.
GameObject* MakeReplace(World& w, GameObject* parent) {
    GameObject* o = SpriteObject(w, parent, "Replace", sprites::kExplosion, {0.9f, 0.9f}, 6);
    static const auto controller = [] {
        auto clip = MakeClip("sparkle", 0.6f);
        AddScale(*clip, {{0, -0.5f}, {0.2f, 0.3f}, {0.6f, 0.1f}});
        clip->curves.push_back(MakeCurve(Channel::Rotation, {{0, 0}, {0.6f, -90}}, true));
        clip->curves.push_back(MakeCurve(Channel::Alpha, {{0, 1}, {0.6f, 0}}));
        return PlayOnce(clip);
    }();
    o->AddComponent<engine::Animator>()->controller = controller;
    return o;
}

// The beam of a striped piece, as long as a board row; turned upright for a column.
GameObject* MakeStripes(World& w, GameObject* parent) {
    GameObject* o = SpriteObject(w, parent, "Stripes", kBeam, {9.0f, 1.125f}, 6);
    static const auto controller = [] {
        auto clip = MakeClip("beam", 0.5f);
        clip->curves.push_back(
            MakeCurve(Channel::ScaleY, {{0, -0.6f}, {0.1f, 0.2f}, {0.5f, -0.8f}}, true));
        clip->curves.push_back(MakeCurve(Channel::Alpha, {{0, 1}, {0.2f, 1}, {0.5f, 0}}));
        return PlayOnce(clip);
    }();
    o->AddComponent<engine::Animator>()->controller = controller;
    return o;
}

// The time-bonus marker; when its piece goes it rises and fades ("5secfly").
GameObject* MakeTimeBonus(World& w, GameObject* parent) {
    GameObject* o = SpriteObject(w, parent, "5sec", sprites::kTimeBonus, {0.45f, 0.45f}, 3);
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        auto fly = MakeClip("5secfly", 1.0f);
        fly->curves.push_back(MakeCurve(Channel::PosY, {{0, 0}, {1.0f, 1.5f}}, true));
        AddScale(*fly, {{0, 0}, {0.3f, 0.3f}, {1.0f, 0.1f}});
        fly->curves.push_back(MakeCurve(Channel::Alpha, {{0, 1}, {0.6f, 1}, {1.0f, 0}}));
        c->AddState(fly);
        return c;
    }();
    o->AddComponent<engine::Animator>()->controller = controller;
    return o;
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
    w.RegisterPrefab("Prefabs/Effects/ItemExpl", MakeItemExpl);
    w.RegisterPrefab("Prefabs/Effects/Firework", MakeFirework);
    w.RegisterPrefab("Prefabs/Effects/Replace", MakeReplace);
    w.RegisterPrefab("Prefabs/Effects/Stripes", MakeStripes);
    w.RegisterPrefab("Prefabs/5sec", MakeTimeBonus);
    w.RegisterPrefab("Prefabs/arrow_ingredients", [](World& world, GameObject* parent) {
        return SpriteObject(world, parent, "arrow_ingredients", sprites::kArrow, {1.0f, 0.5f}, 1);
    });
}

}  // namespace gemfall::app
