/*
 * Creates user-interface objects from code, each a named GameObject with its components already
 * set. The helpers build on each other: MakeRect makes the placed rectangle, and panels, images,
 * texts and buttons add their own components to one. AddEntryAnimation instead takes an existing
 * object and gives it a short clip that plays whenever it is enabled.
 */
#include "app/scenes/ui_build.h"

#include "app/scenes/board_prefabs.h"
#include "engine/animator.h"
#include "engine/world.h"

namespace gemfall::app {

using engine::GameObject;
using engine::Vec2;
using engine::World;

GameObject* MakeCanvas(World& w, const char* name, int sortingOrder) {
    GameObject* o = w.Create(name);
    auto* c = o->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    return o;
}

GameObject* MakeRect(World& w, GameObject* parent, const char* name, Vec2 anchor, Vec2 offset,
                     Vec2 size) {
    GameObject* o = w.Create(name, parent);
    auto* r = o->AddComponent<engine::UIRect>();
    r->anchor = anchor;
    r->offset = offset;
    r->size = size;
    return o;
}

GameObject* MakePanel(World& w, GameObject* parent, const char* name, Vec2 size, const char* sprite,
                      engine::Color tint) {
    GameObject* o = MakeRect(w, parent, name, {0.5f, 0.5f}, {0, 0}, size);
    auto* img = o->AddComponent<engine::UIImage>();
    // Null is accepted here and stored as an empty name; MakeImage passes its sprite straight on.
    img->sprite = sprite ? sprite : "";
    img->color = tint;
    o->AddComponent<engine::UIFade>();
    return o;
}

GameObject* MakeImage(World& w, GameObject* parent, const char* name, const char* sprite,
                      Vec2 anchor, Vec2 offset, Vec2 size) {
    GameObject* o = MakeRect(w, parent, name, anchor, offset, size);
    o->AddComponent<engine::UIImage>()->sprite = sprite;
    return o;
}

engine::UIText* MakeText(World& w, GameObject* parent, const char* name, const std::string& text,
                         Vec2 anchor, Vec2 offset, Vec2 size, float fontSize, engine::Color color) {
    GameObject* o = MakeRect(w, parent, name, anchor, offset, size);
    auto* t = o->AddComponent<engine::UIText>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    // A default the caller can change through the returned pointer, as MakeButton does with 2.
    t->outline = 1.5f;
    return t;
}

engine::UIButton* MakeButton(World& w, GameObject* parent, const char* name,
                             const std::string& label, Vec2 anchor, Vec2 offset, Vec2 size,
                             std::function<void()> onClick) {
    GameObject* o = MakeRect(w, parent, name, anchor, offset, size);
    o->AddComponent<engine::UIImage>()->sprite = sprites::kButton;
    auto* b = o->AddComponent<engine::UIButton>();
    // An empty function is not registered, so a caller may pass one and add listeners later.
    if (onClick) b->AddListener(std::move(onClick));
    // The label is as large as the button and its font follows the height: 76 high gives 76 *
    // 0.42, about 32. BuildTutorialPopup finds it by the name "Text".
    auto* t = MakeText(w, o, "Text", label, {0.5f, 0.5f}, {0, -2}, size, size.y * 0.42f);
    t->outline = 2;
    return b;
}

// A popup grows in when it is shown.
void AddEntryAnimation(GameObject* popup) {
    // Built on the first call and shared by every popup, hence const.
    static const auto clip = [] {
        auto c = std::make_shared<engine::Clip>();
        c->name = "show";
        c->length = 0.25f;
        // Grows from 60% past full size to 105%, then settles at 100% as the clip ends.
        c->curves.push_back(
            engine::MakeCurve(engine::Channel::ScaleX, {{0, 0.6f}, {0.18f, 1.05f}, {0.25f, 1}}));
        c->curves.push_back(
            engine::MakeCurve(engine::Channel::ScaleY, {{0, 0.6f}, {0.18f, 1.05f}, {0.25f, 1}}));
        c->curves.push_back(engine::MakeCurve(engine::Channel::Alpha, {{0, 0}, {0.15f, 1}}));
        return std::shared_ptr<const engine::Clip>(c);
    }();
    struct PlayOnShow : engine::Component {
        std::shared_ptr<const engine::Clip> clip;
        void OnEnable() override {
            if (auto* a = gameObject().GetComponent<engine::Animator>()) a->PlayClip(clip);
        }
    };
    popup->AddComponent<engine::Animator>();
    popup->AddComponent<PlayOnShow>()->clip = clip;
}

}  // namespace gemfall::app
