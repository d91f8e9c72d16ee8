/*
 * Builds the common parts of the popups as trees of objects with components, which the topic
 * builders then fill. MakePopup comes first: it returns a hidden root, the body to attach content
 * to, and the controller. The button helpers take the body as parent, and their taps mostly call
 * that controller, whose raw pointer they capture. Localised texts go through one helper, so they
 * share an outline, which callers may override afterwards. Two small components defined inside
 * functions animate on being enabled, and both skip the motion when the world isn't drawing.
 */
#include "app/scenes/popup_parts.h"

#include <algorithm>
#include <memory>

#include "app/scenes/ui_build.h"
#include "engine/animator.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "localisation/localised_ui_text.h"
#include "ui/animation_manager.h"

namespace gemfall::app {

using engine::GameObject;
using engine::Vec2;
using engine::World;

// A null `titleKey` and an empty one differ: null makes no ribbon at all, while "" makes the
// ribbon with an empty title. Content added later belongs under `image`, so that it moves with the
// body.
Popup MakePopup(World& w, GameObject* canvas, const char* name, Vec2 size, const char* titleKey,
                const char* frame) {
    Popup p;
    p.root = MakeRect(w, canvas, name, {0.5f, 0.5f}, {0, 0}, size);
    // The entry animations need this on the root: AddUnscaledEntryAnimation looks it up there to
    // drive the alpha.
    p.root->AddComponent<engine::UIFade>();
    // The shade reaches far past the body so it covers any screen shape.
    GameObject* shade =
        MakeImage(w, p.root, "Shade", popup_sprites::kShade, {}, {-3000, -3000}, {});
    // The shade is made before the body, and children draw in order, so it lies behind the frame.
    shade->GetComponent<engine::UIRect>()->stretch = true;
    p.image = MakeImage(w, p.root, "Image", frame, {0.5f, 0.5f}, {0, 0}, size);
    if (titleKey) {
        // The ribbon overhangs the body by 30 on either side and is a quarter as high as wide: a
        // body 440 wide gets a ribbon of 500 by 125.
        GameObject* ribbon = MakeImage(w, p.image, "Ribbon", popup_sprites::kRibbon, {0.5f, 0.f},
                                       {0, 6}, {size.x + 60, (size.x + 60) * 0.25f});
        // The ribbon's band is a little above its middle; the title keeps clear of the close
        // button on the body's top-right corner (a long title shrinks instead).
        const Vec2 titleSize{size.x - 130, 60};
        // An empty key takes the plain text, without LocalisedUIText, because there is nothing to
        // translate and other code supplies the words. The outline below is set for both kinds.
        engine::UIText* title =
            *titleKey
                ? MakeLocalisedText(w, ribbon, "Title", titleKey, {0.5f, 0.42f}, {0, 0}, titleSize,
                                    36, kCream)
                : MakeText(w, ribbon, "Title", "", {0.5f, 0.42f}, {0, 0}, titleSize, 36, kCream);
        title->outlineColor = {0.35f, 0.02f, 0.12f, 0.9f};
        title->outline = 3;
    }
    p.controller = p.root->AddComponent<AnimationManager>();
    // Hidden last, once the common parts exist. Callers go on adding their content to the hidden
    // popup.
    p.root->SetActive(false);
    return p;
}

// The key is passed as the text's first content. LocalisedUIText is given no key here, so that
// content is the only place that holds it, and the component is added after it.
engine::UIText* MakeLocalisedText(World& w, GameObject* parent, const char* name, const char* key,
                                  Vec2 anchor, Vec2 offset, Vec2 size, float fontSize,
                                  engine::Color color) {
    engine::UIText* t = MakeText(w, parent, name, key, anchor, offset, size, fontSize, color);
    t->outline = 2;
    t->outlineColor = {0.1f, 0.04f, 0.25f, 0.85f};
    t->gameObject().AddComponent<LocalisedUIText>();
    return t;
}

// An empty `onClick` is allowed and adds no listener. Callers use this when the action needs the
// button object itself, and add the listener once they have it. A null or empty `labelKey` leaves
// the picture bare.
engine::UIButton* MakePictureButton(World& w, GameObject* parent, const char* name,
                                    const char* sprite, Vec2 anchor, Vec2 offset, Vec2 size,
                                    const char* labelKey, std::function<void()> onClick) {
    GameObject* o = MakeImage(w, parent, name, sprite, anchor, offset, size);
    auto* b = o->AddComponent<engine::UIButton>();
    if (onClick) b->AddListener(std::move(onClick));
    if (labelKey && *labelKey) {
        // The caption scales with the button: one of 240 by 84 gets a text box of 210 by 58.8 and
        // a font size of about 30.
        engine::UIText* t = MakeLocalisedText(w, o, "Text", labelKey, {0.5f, 0.5f}, {0, -4},
                                              {size.x - 30, size.y * 0.7f}, size.y * 0.36f);
        t->outline = 2.5f;
    }
    return b;
}

// The controller pointer is copied out because the tap runs long after the caller's local Popup,
// passed by reference, is gone.
engine::UIButton* MakeCloseButton(World& w, const Popup& popup) {
    AnimationManager* am = popup.controller;
    return MakePictureButton(w, popup.image, "Close", popup_sprites::kClose, {1.f, 0.f}, {-22, 30},
                             {84, 84}, nullptr, [am] { am->CloseMenu(); });
}

// For a size of 100 the centres lie at -105, 0 and 105. The outer two sit 12 lower, since y grows
// downward, and the middle one is 115 wide, which makes a shallow arch. Slot and star share place
// and size, so a star covers its slot exactly.
void MakeStarRow(World& w, GameObject* image, float y, float size) {
    const float xs[3] = {-size * 1.05f, 0, size * 1.05f};
    const float lift[3] = {size * 0.12f, 0, size * 0.12f};
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{xs[i], y + lift[i]};
        const float s = i == 1 ? size * 1.15f : size;
        MakeImage(w, image, ("Slot" + std::to_string(i + 1)).c_str(), popup_sprites::kStarSlot,
                  {0.5f, 0.f}, at, {s, s});
        GameObject* star = MakeImage(w, image, ("Star" + std::to_string(i + 1)).c_str(),
                                     popup_sprites::kStarGold, {0.5f, 0.f}, at, {s, s});
        AddEntryAnimation(star);  // each star pops in when it is shown
        star->SetActive(false);
    }
}

void AddUnscaledEntryAnimation(GameObject* popup) {
    struct UnscaledEntry : engine::Component {
        double shown = 0;
        void OnEnable() override {
            // The start time is taken afresh at each enable, so the animation replays whenever the
            // popup is shown again. Unscaled time keeps running while the game clock stands still;
            // scaled time would leave the popup small and transparent.
            shown = world().time().unscaledTime;
            // When drawing, the first frame must already be at 0, or the popup would flash at full
            // size. Without drawing it jumps to the end state and asks for no updates.
            Apply(world().drawing ? 0.f : 1.f);
            SetWantsUpdate(world().drawing);
        }
        void Update() override {
            const float t = static_cast<float>(world().time().unscaledTime - shown) /
                            static_cast<float>(AnimationManager::kEntrySeconds);
            // The clamp makes the last step land exactly on 1 even after a long frame, and only
            // then do the updates stop.
            Apply(std::min(1.f, t));
            if (t >= 1) SetWantsUpdate(false);
        }
        // Grows past its size and settles, as the other popups do.
        void Apply(float t) {
            // Scale runs from 0.6 at t = 0 to 1.05 at 0.72, then back to 1 at t = 1. The two
            // branches meet at 1.05, so there is no jump. The alpha is full from t = 0.6, when the
            // scale is 0.975.
            const float s =
                t < 0.72f ? 0.6f + 0.45f * t / 0.72f : 1.05f - 0.05f * (t - 0.72f) / 0.28f;
            gameObject().localScale = {s, s, 1};
            if (auto* fade = gameObject().GetComponent<engine::UIFade>())
                fade->alpha = std::min(1.f, t / 0.6f);
        }
    };
    popup->AddComponent<UnscaledEntry>();
}

void AddPulse(GameObject* button) {
    // Built on the first call and then shared, read-only, by the pulsing buttons. The curves start
    // and end at 1, so the loop has no visible seam.
    static const auto clip = [] {
        auto c = std::make_shared<engine::Clip>();
        c->name = "pulse";
        c->length = 1.4f;
        c->loop = true;
        c->curves.push_back(
            engine::MakeCurve(engine::Channel::ScaleX, {{0, 1}, {0.7f, 1.06f}, {1.4f, 1}}));
        c->curves.push_back(
            engine::MakeCurve(engine::Channel::ScaleY, {{0, 1}, {0.7f, 1.06f}, {1.4f, 1}}));
        return std::shared_ptr<const engine::Clip>(c);
    }();
    // Only drawn games swell: a headless game has no one to invite.
    struct Pulse : engine::Component {
        std::shared_ptr<const engine::Clip> clip;
        // Playing from OnEnable restarts the swell each time a hidden button's popup is shown. The
        // Animator is looked up on the same object, which is why AddPulse adds both.
        void OnEnable() override {
            if (!world().drawing) return;
            if (auto* a = gameObject().GetComponent<engine::Animator>()) a->PlayClip(clip);
        }
    };
    button->AddComponent<engine::Animator>();
    button->AddComponent<Pulse>()->clip = clip;
}

void MakeSoundToggles(World& w, const Popup& popup, float y) {
    AnimationManager* am = popup.controller;
    struct Toggle {
        const char* name;
        const char* sprite;
        const char* off;
        const char* caption;
        float x;
        bool music;
    };
    for (const Toggle& t :
         {Toggle{"Sound", popup_sprites::kToggleSound, "SoundOff", "Sound", -95, false},
          Toggle{"Music", popup_sprites::kToggleMusic, "MusicOff", "Music", 95, true}}) {
        // No action is passed yet: the listener needs the marker, and the marker needs the button
        // as its parent.
        engine::UIButton* b = MakePictureButton(w, popup.image, t.name, t.sprite, {0.5f, 0.f},
                                                {t.x, y}, {120, 120}, nullptr, nullptr);
        GameObject* marker = MakeImage(w, &b->gameObject(), t.off, popup_sprites::kOffMark,
                                       {0.5f, 0.5f}, {0, 0}, {120, 120});
        marker->SetActive(false);
        // A copy, because `t` refers to an element of a temporary list that ends with the loop,
        // while the listener lives on.
        const bool music = t.music;
        // The click sound is requested before the setting changes. The marker goes along so that
        // the controller can show or hide it; here it only starts hidden.
        b->AddListener([am, marker, music] {
            am->PlaySoundButton();
            if (music)
                am->MusicOff(marker);
            else
                am->SoundOff(marker);
        });
        MakeLocalisedText(w, popup.image, (std::string(t.name) + "Caption").c_str(), t.caption,
                          {0.5f, 0.f}, {t.x, y + 84}, {170, 40}, 26);
    }
}

}  // namespace gemfall::app
