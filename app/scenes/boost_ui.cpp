/*
 * Builds the boost side of the interface: icon buttons with stock badges, the shop popup with its
 * three offers, the row of icons on the level screen and the short effects of the tools. The code
 * here creates objects, wires them up and hides what starts hidden; clicks go on to BoostIcon,
 * BoostShop and AnimationManager. In-game icons reach the LevelManager through numbered slots,
 * while effects are registered in the world under path names. An effect is a sprite with an
 * Animator, and the bomb and the swirl add a BoostAnimation whose event constants their clips
 * carry.
 */
#include "app/scenes/boost_ui.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/board_prefabs.h"
#include "app/scenes/ui_build.h"
#include "engine/animator.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/boost_animation.h"
#include "game/level_manager.h"
#include "localisation/localised_ui_text.h"
#include "ui/animation_manager.h"
#include "ui/boost_icon.h"
#include "ui/boost_shop.h"

namespace gemfall::app {

using engine::Channel;
using engine::Clip;
using engine::GameObject;
using engine::MakeCurve;
using engine::Vec2;
using engine::World;

namespace {

constexpr engine::Color kCream{1.f, 0.98f, 0.92f, 1};
constexpr float kIconSize = 92;
constexpr float kBadgeSize = 38;

// The key itself is set as the text, and the LocalisedUIText added here works from that. Pass a
// key such as "BoostShop", not finished wording.
engine::UIText* LocalisedText(World& w, GameObject* parent, const char* name, const char* key,
                              Vec2 anchor, Vec2 offset, Vec2 size, float fontSize,
                              engine::Color color = {}) {
    engine::UIText* t = MakeText(w, parent, name, key, anchor, offset, size, fontSize, color);
    t->gameObject().AddComponent<LocalisedUIText>();
    return t;
}

// ---- The tools' effects ----

std::shared_ptr<const engine::AnimatorController> PlayOnce(std::shared_ptr<Clip> clip) {
    auto c = std::make_shared<engine::AnimatorController>();
    // The name has to be read before the next line, since the move may leave `clip` empty. It also
    // means that a clip must be named before it is passed in.
    c->defaultState = clip->name;
    c->AddState(std::move(clip));
    return c;
}

// One key list drives both axes, so the picture keeps its proportions while it swells and shrinks.
void AddScale(Clip& clip, std::initializer_list<engine::Keyframe> keys) {
    clip.curves.push_back(MakeCurve(Channel::ScaleX, keys));
    clip.curves.push_back(MakeCurve(Channel::ScaleY, keys));
}

// The sprite is square, `size` units on a side before the clip's scale curves act on it. A higher
// `order` draws in front: the ring and the burst use 6, the bomb and the swirl 4.
GameObject* SpriteEffect(World& w, GameObject* parent, const char* name, const char* sprite,
                         float size, int order) {
    GameObject* o = w.Create(name, parent);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->size = {size, size};
    r->sortingOrder = order;
    return o;
}

// The bomb drops onto the piece, swells and bursts; the burst is the moment the piece goes.
GameObject* MakeBombEffect(World& w, GameObject* parent) {
    GameObject* o = SpriteEffect(w, parent, "bomb", boost_sprites::kBombDrop, 1.0f, 4);
    // Made on the first call and kept in a function-level static, so later bombs share it while
    // each has its own Animator. It is held as const because a change would show in all of them.
    static const auto controller = [] {
        auto clip = std::make_shared<Clip>();
        clip->name = "bomb";
        clip->length = 0.6f;
        // The pairs are seconds and scale: the bomb comes in at 2.2 times its size, lands at 0.9
        // after 0.2 s, wobbles, swells to 1.35 at 0.52 s and collapses to 0.2 at the end.
        AddScale(
            *clip,
            {{0, 2.2f}, {0.2f, 0.9f}, {0.3f, 1.05f}, {0.42f, 0.95f}, {0.52f, 1.35f}, {0.6f, 0.2f}});
        clip->curves.push_back(MakeCurve(
            Channel::Rotation, {{0, -25}, {0.2f, 0}, {0.3f, 8}, {0.4f, -8}, {0.5f, 0}}, true));
        clip->curves.push_back(
            MakeCurve(Channel::Alpha, {{0, 0}, {0.12f, 1}, {0.52f, 1}, {0.6f, 0}}));
        // The effect event comes at 0.5 s, just before the peak of the swelling, so the piece
        // changes while the bomb is still opaque. The finishing event sits exactly at the clip's
        // length; if `length` is shortened, both times must still fit inside it.
        clip->events.push_back({0.5f, BoostAnimation::kShowEffectEvent});
        clip->events.push_back({0.6f, BoostAnimation::kBombFinishedEvent});
        return PlayOnce(clip);
    }();
    o->AddComponent<engine::Animator>()->controller = controller;
    o->AddComponent<BoostAnimation>();
    return o;
}

// A rainbow swirl spins over the piece and spreads over its 3x3 area.
GameObject* MakeRandomColorEffect(World& w, GameObject* parent) {
    GameObject* o =
        SpriteEffect(w, parent, "random_color_item", boost_sprites::kColorSwirl, 1.1f, 4);
    static const auto controller = [] {
        auto clip = std::make_shared<Clip>();
        clip->name = "random_color";
        clip->length = 0.7f;
        // The sprite is 1.1 units wide, so the last key makes it 3.3 units wide, but by then the
        // alpha curve has faded it out. At 0.45 s, when the effect event comes, the swirl is still
        // fully opaque.
        AddScale(*clip, {{0, 0.3f}, {0.3f, 1.1f}, {0.5f, 2.6f}, {0.7f, 3.0f}});
        // One and a half turns in 0.7 s.
        clip->curves.push_back(MakeCurve(Channel::Rotation, {{0, 0}, {0.7f, -540}}, true));
        clip->curves.push_back(
            MakeCurve(Channel::Alpha, {{0, 0}, {0.15f, 1}, {0.45f, 1}, {0.7f, 0}}));
        clip->events.push_back({0.45f, BoostAnimation::kShowEffectEvent});
        clip->events.push_back({0.7f, BoostAnimation::kRandomColorFinishedEvent});
        return PlayOnce(clip);
    }();
    o->AddComponent<engine::Animator>()->controller = controller;
    o->AddComponent<BoostAnimation>();
    return o;
}

// A white ring that runs out over the recoloured area.
GameObject* MakeCircleExpl(World& w, GameObject* parent) {
    // Order 6 puts the ring in front of the swirl at 4. It has no clip events and no
    // BoostAnimation, so it is a look only and triggers nothing on the board.
    GameObject* o = SpriteEffect(w, parent, "CircleExpl", boost_sprites::kCircle, 1.0f, 6);
    static const auto controller = [] {
        auto clip = std::make_shared<Clip>();
        clip->name = "ring";
        clip->length = 0.4f;
        AddScale(*clip, {{0, 0.4f}, {0.4f, 3.2f}});
        clip->curves.push_back(MakeCurve(Channel::Alpha, {{0, 1}, {0.15f, 1}, {0.4f, 0}}));
        return PlayOnce(clip);
    }();
    o->AddComponent<engine::Animator>()->controller = controller;
    return o;
}

// A burst of light; the board registers its own, which the tools share when it is there.
GameObject* MakeFirework(World& w, GameObject* parent) {
    GameObject* o = SpriteEffect(w, parent, "Firework", boost_sprites::kBombBlast, 1.2f, 6);
    static const auto controller = [] {
        auto clip = std::make_shared<Clip>();
        clip->name = "burst";
        clip->length = 1.0f;
        AddScale(*clip, {{0, 0.2f}, {0.35f, 2.2f}, {1.0f, 2.8f}});
        clip->curves.push_back(MakeCurve(Channel::Alpha, {{0, 1}, {0.35f, 0.9f}, {1.0f, 0}}));
        return PlayOnce(clip);
    }();
    o->AddComponent<engine::Animator>()->controller = controller;
    return o;
}

void RegisterBoostPrefabs(World& w) {
    w.RegisterPrefab("Prefabs/Effects/bomb", MakeBombEffect);
    w.RegisterPrefab("Prefabs/Effects/random_color_item", MakeRandomColorEffect);
    w.RegisterPrefab("Prefabs/Effects/CircleExpl", MakeCircleExpl);
    // The check sees only what was registered earlier, so the board's burst is kept if it was
    // there before this call. The three templates above are registered without such a check.
    if (!w.HasPrefab("Prefabs/Effects/Firework"))
        w.RegisterPrefab("Prefabs/Effects/Firework", MakeFirework);
}

// ---- The shop's offers ----

// One entry per boost kind, in the order of BoostType.
std::vector<BoostProduct> BoostProducts() {
    // Prices pair by position with the amounts 1, 5 and 10: for Bomb, {3, 12, 20} means one for 3,
    // five for 12 and ten for 20.
    auto product = [](BoostType t, std::array<int, 3> prices) {
        return BoostProduct{boost_sprites::Icon(t),
                            "BoostShopInfo_" + std::string(BoostTypeName(t)),
                            {1, 5, 10},
                            prices};
    };
    return {
        product(BoostType::ExtraMoves, {4, 16, 28}),
        product(BoostType::Packages, {5, 20, 35}),
        product(BoostType::Stripes, {5, 20, 35}),
        product(BoostType::ExtraTime, {4, 16, 28}),
        product(BoostType::Bomb, {3, 12, 20}),
        product(BoostType::Colorful_bomb, {6, 24, 42}),
        product(BoostType::Hand, {3, 12, 20}),
        product(BoostType::Random_color, {3, 12, 20}),
        BoostProduct{},  // None: nothing to sell
    };
}

// `n` counts from 1 and becomes part of the object's name, BuyBoost1 to BuyBoost3. It also sets
// the place: (1 - 2) * 132 puts the first offer at -132, the second lies at 0 and the third at
// 132. With a width of 122 that leaves gaps of 10.
GameObject* MakeOffer(World& w, GameObject* parent, int n, BoostShop* shop) {
    const std::string name = "BuyBoost" + std::to_string(n);
    GameObject* o = MakeImage(w, parent, name.c_str(), boost_sprites::kOffer, {0.5f, 0.5f},
                              {(static_cast<float>(n) - 2) * 132, 0}, {122, 168});
    MakeText(w, o, "Count", "x1", {0.5f, 0.f}, {0, 34}, {110, 46}, 34, kCream);
    MakeImage(w, o, "Icon", "", {0.5f, 0.5f}, {0, 0}, {62, 62});
    MakeImage(w, o, "Gem", boost_sprites::kGem, {0.5f, 1.f}, {-28, -40}, {34, 34});
    MakeText(w, o, "Price", "0", {0.5f, 1.f}, {14, -40}, {60, 40}, 30, kHudGold)->align =
        engine::UIText::Align::Left;
    auto* button = o->AddComponent<engine::UIButton>();
    // The listener keeps Refs and tests both on each click, so a press does nothing once the shop
    // or the offer is gone. The offer passes itself along, which tells BuyBoost which of the three
    // was pressed.
    button->AddListener([shop = engine::Ref<BoostShop>(shop), offer = engine::Ref<GameObject>(o)] {
        if (shop && offer) shop->BuyBoost(offer.get());
    });
    return o;
}

// `slot` must be a valid index of InGameBoosts, and each icon needs its own, because Reset
// replaces what the slot referred to before.
void AddInGameIcon(World& w, GameObject* bar, LevelManager& lm, size_t slot, const char* name,
                   BoostType type, float x) {
    GameObject* o = MakeBoostIcon(w, bar, name, type, {0.5f, 0.5f}, {x, -4});
    lm.InGameBoosts[slot].Reset(o->GetComponent<BoostIcon>());
}

}  // namespace

const char* boost_sprites::Icon(BoostType type) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new kind that has no picture yet.
    switch (type) {
        case BoostType::ExtraMoves:
            return kExtraMoves;
        case BoostType::Packages:
            return kPackages;
        case BoostType::Stripes:
            return kStripes;
        case BoostType::ExtraTime:
            return kExtraTime;
        case BoostType::Bomb:
            return kBomb;
        case BoostType::Colorful_bomb:
            return kColorfulBomb;
        case BoostType::Hand:
            return kHand;
        case BoostType::Random_color:
            return kRandomColor;
        case BoostType::None:
            break;
    }
    return "";
}

GameObject* MakeBoostIcon(World& w, GameObject* parent, const char* name, BoostType type,
                          Vec2 anchor, Vec2 offset) {
    GameObject* o = MakeImage(w, parent, name, boost_sprites::Icon(type), anchor, offset,
                              {kIconSize, kIconSize});
    auto* icon = o->AddComponent<BoostIcon>();
    icon->type = type;
    o->AddComponent<engine::UIButton>()->AddListener([icon = engine::Ref<BoostIcon>(icon)] {
        if (icon) icon->ActivateBoost();
    });

    // The lock has the icon's full size, so it covers the whole picture when shown.
    MakeImage(w, o, "Lock", boost_sprites::kLock, {0.5f, 0.5f}, {0, 0}, {kIconSize, kIconSize})
        ->SetActive(false);
    // Sits in the icon's lower right corner, drawn 12 inwards. The badge and the plus are siblings
    // under it, so the plus can show while the badge is hidden; the check and the count go with
    // the badge.
    GameObject* indicator =
        MakeRect(w, o, "Indicator", {1.f, 1.f}, {-12, -12}, {kBadgeSize, kBadgeSize});
    GameObject* badge = MakeImage(w, indicator, "Image", boost_sprites::kBadge, {0.5f, 0.5f},
                                  {0, 0}, {kBadgeSize, kBadgeSize});
    MakeImage(w, badge, "Check", boost_sprites::kCheck, {0.5f, 0.5f}, {0, 0},
              {kBadgeSize, kBadgeSize})
        ->SetActive(false);
    engine::UIText* count = MakeText(w, badge, "Count", "0", {0.5f, 0.5f}, {0, -1},
                                     {kBadgeSize, kBadgeSize - 4}, 22, kCream);
    count->outline = 1;
    icon->boostCount = count;
    MakeImage(w, indicator, "Plus", boost_sprites::kPlus, {0.5f, 0.5f}, {0, 0},
              {kBadgeSize, kBadgeSize})
        ->SetActive(false);
    return o;
}

void BuildBoostShop(World& w, GameObject* canvasGlobal) {
    if (!canvasGlobal || canvasGlobal->Find("BoostShop")) return;  // built once
    constexpr Vec2 kSize{470, 600};
    GameObject* popup = MakeRect(w, canvasGlobal, "BoostShop", {0.5f, 0.5f}, {0, 0}, kSize);
    popup->AddComponent<engine::UIFade>();
    // Like every popup: a shade over whatever lies behind (the pre-game popup), then the body.
    GameObject* shade = MakeRect(w, popup, "Shade", {}, {-3000, -3000}, {});
    // Stretching ties the shade to its parent, which is only 470 by 600; the offsets of -3000
    // carry it far past the popup's edges.
    shade->GetComponent<engine::UIRect>()->stretch = true;
    shade->AddComponent<engine::UIImage>()->sprite = "Sprites/Popups/dim.svg";
    MakeRect(w, popup, "Body", {0.5f, 0.5f}, {0, 0}, kSize)
        ->AddComponent<engine::UIImage>()
        ->sprite = sprites::kPanel;
    // Must be on the popup before the close button is wired below, because that listener looks the
    // component up once, when it is created.
    popup->AddComponent<AnimationManager>();
    AddEntryAnimation(popup);
    // Made before the offers, since each offer's listener keeps a Ref to it.
    auto* shop = popup->AddComponent<BoostShop>();
    shop->boostProducts = BoostProducts();

    LocalisedText(w, popup, "Title", "BoostShop", {0.5f, 0.f}, {0, 62}, {380, 64}, 46, kHudGold);
    shop->icon = MakeImage(w, popup, "Icon", "", {0.5f, 0.f}, {0, 178}, {132, 132})
                     ->GetComponent<engine::UIImage>();
    shop->description =
        MakeText(w, popup, "Description", "", {0.5f, 0.f}, {0, 306}, {400, 104}, 24, kCream);
    shop->description->outline = 1;
    GameObject* offers = MakeRect(w, popup, "Image", {0.5f, 1.f}, {0, -130}, {420, 170});
    for (int n = 1; n <= 3; ++n) MakeOffer(w, offers, n, shop);

    GameObject* close =
        MakeImage(w, popup, "Close", boost_sprites::kCloseButton, {1.f, 0.f}, {-34, 34}, {64, 64});
    close->AddComponent<engine::UIButton>()->AddListener(
        [menu = engine::Ref<AnimationManager>(popup->GetComponent<AnimationManager>())] {
            if (menu) menu->CloseMenu();
        });
    popup->SetActive(false);
}

void BuildInGameBoosts(World& w, GameObject* levelCanvas, LevelManager& lm) {
    // Done before any icon exists, so no tool can be used before its effect has a template.
    RegisterBoostPrefabs(w);

    // A bare BoostIcon without picture, button or badge, which is why it does not go through
    // MakeBoostIcon.
    GameObject* placeholder = w.Create("EmptyBoostIcon", levelCanvas);
    lm.emptyBoostIcon.Reset(placeholder->AddComponent<BoostIcon>());
    placeholder->SetActive(false);

    // A row along the bottom of the level screen; the limit boost takes the first place.
    GameObject* bar = MakeImage(w, levelCanvas, "Boosts", boost_sprites::kBar, {0.5f, 1.f},
                                {0, -200}, {480, 105});
    // Four places centred on the bar, at x -168, -56, 56 and 168. Icons 92 wide leave 20 between
    // neighbours and 26 at each end of the 480 wide bar.
    constexpr float kStep = 112;
    AddInGameIcon(w, bar, lm, 0, "ExtraMoves", BoostType::ExtraMoves, -1.5f * kStep);
    // Lies exactly over ExtraMoves at x -168: a level is limited by moves or by time, so only one
    // of slots 0 and 1 is meant to be seen.
    AddInGameIcon(w, bar, lm, 1, "ExtraTime", BoostType::ExtraTime, -1.5f * kStep);
    AddInGameIcon(w, bar, lm, 2, "Bomb", BoostType::Bomb, -0.5f * kStep);
    AddInGameIcon(w, bar, lm, 3, "Random_color", BoostType::Random_color, 0.5f * kStep);
    AddInGameIcon(w, bar, lm, 4, "Hand", BoostType::Hand, 1.5f * kStep);
}

}  // namespace gemfall::app
