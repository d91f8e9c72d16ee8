#pragma once
// The parts every popup is built from: the shaded backdrop, the framed body "Image" with its
// title ribbon, localised texts, picture buttons and icons, and the popups' sprite paths.
#include <functional>
#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
class UIButton;
class UIText;
class World;
}  // namespace engine

namespace gemfall {
class AnimationManager;
}

namespace gemfall::app {

namespace popup_sprites {
inline constexpr const char* kFrameTall = "Sprites/Popups/frame_tall.svg";
inline constexpr const char* kFrameWide = "Sprites/Popups/frame_wide.svg";
inline constexpr const char* kRibbon = "Sprites/Popups/ribbon.svg";
inline constexpr const char* kShade = "Sprites/Popups/dim.svg";
inline constexpr const char* kButtonGreen = "Sprites/Popups/button_green.svg";
inline constexpr const char* kButtonOrange = "Sprites/Popups/button_orange.svg";
inline constexpr const char* kButtonBlue = "Sprites/Popups/button_blue.svg";
inline constexpr const char* kButtonRed = "Sprites/Popups/button_red.svg";
inline constexpr const char* kButtonPurple = "Sprites/Popups/button_purple.svg";
inline constexpr const char* kClose = "Sprites/Popups/round_close.svg";
inline constexpr const char* kRoundPlay = "Sprites/Popups/round_play.svg";
inline constexpr const char* kRoundMap = "Sprites/Popups/round_map.svg";
inline constexpr const char* kRoundRetry = "Sprites/Popups/round_retry.svg";
inline constexpr const char* kRoundInfo = "Sprites/Popups/round_info.svg";
inline constexpr const char* kRoundPause = "Sprites/Popups/round_pause.svg";
inline constexpr const char* kRoundSettings = "Sprites/Popups/round_settings.svg";
inline constexpr const char* kToggleSound = "Sprites/Popups/toggle_sound.svg";
inline constexpr const char* kToggleMusic = "Sprites/Popups/toggle_music.svg";
inline constexpr const char* kOffMark = "Sprites/Popups/off_mark.svg";
inline constexpr const char* kStarGold = "Sprites/Popups/star_gold.svg";
inline constexpr const char* kStarSlot = "Sprites/Popups/star_slot.svg";
inline constexpr const char* kCheck = "Sprites/Popups/check.svg";
inline constexpr const char* kUnCheck = "Sprites/Popups/uncheck.svg";
inline constexpr const char* kGem = "Sprites/Popups/gem.svg";
inline constexpr const char* kHeart = "Sprites/Popups/heart.svg";
inline constexpr const char* kVideo = "Sprites/Popups/video.svg";
inline constexpr const char* kBarBack = "Sprites/Popups/bar_back.svg";
inline constexpr const char* kBarFill = "Sprites/Popups/bar_fill.svg";
inline constexpr const char* kLogo = "Sprites/Popups/logo_gems.svg";
}  // namespace popup_sprites

// Text colours of the popups.
inline constexpr engine::Color kGold{1.f, 0.9f, 0.45f, 1};
inline constexpr engine::Color kCream{1.f, 0.97f, 0.88f, 1};
inline constexpr engine::Color kInk{0.16f, 0.06f, 0.3f, 0.85f};

struct Popup {
    engine::GameObject* root = nullptr;   // the popup object, named as the controller expects
    engine::GameObject* image = nullptr;  // its framed body "Image"
    AnimationManager* controller = nullptr;
};

// A hidden popup `name` under `canvas`: the shade over the screen, the body "Image" of `size`
// (reference pixels) with the title ribbon "Image/Ribbon/Title" showing the text of `titleKey`
// (an empty key: a title the popup fills in itself; none: no ribbon), and the controller.
Popup MakePopup(engine::World& w, engine::GameObject* canvas, const char* name, engine::Vec2 size,
                const char* titleKey, const char* frame = popup_sprites::kFrameTall);

// A text showing the translation of `key`.
engine::UIText* MakeLocalisedText(engine::World& w, engine::GameObject* parent, const char* name,
                                  const char* key, engine::Vec2 anchor, engine::Vec2 offset,
                                  engine::Vec2 size, float fontSize, engine::Color color = kCream);
// A picture with a button on it; with a `labelKey`, its translated caption "Text".
engine::UIButton* MakePictureButton(engine::World& w, engine::GameObject* parent, const char* name,
                                    const char* sprite, engine::Vec2 anchor, engine::Vec2 offset,
                                    engine::Vec2 size, const char* labelKey,
                                    std::function<void()> onClick);
// The round close button at the body's top-right corner, calling the controller's CloseMenu.
engine::UIButton* MakeCloseButton(engine::World& w, const Popup& popup);
// Three star slots "Star1".."Star3" (gold, shown by the controller) over empty slots.
void MakeStarRow(engine::World& w, engine::GameObject* image, float y, float size);
// The entry animation of a popup that stops the game clock as it appears (the pause popup): it
// grows and fades in on the real clock.
void AddUnscaledEntryAnimation(engine::GameObject* popup);
// A gentle, endless swell of a button that invites a tap.
void AddPulse(engine::GameObject* button);
// A sound toggle "Image/Sound" or "Image/Music" with its off marker ("SoundOff", "MusicOff").
void MakeSoundToggles(engine::World& w, const Popup& popup, float y);

}  // namespace gemfall::app
