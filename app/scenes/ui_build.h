#pragma once
// Small helpers for building user-interface objects in code.
#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/ui.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gemfall::app {

// Text colours of the game screen, its panels and the tutorial.
inline constexpr engine::Color kHudGold{1.f, 0.93f, 0.55f, 1};
inline constexpr engine::Color kHudCaption{0.84f, 0.82f, 1.f, 1};

engine::GameObject* MakeCanvas(engine::World& w, const char* name, int sortingOrder);
engine::GameObject* MakeRect(engine::World& w, engine::GameObject* parent, const char* name,
                             engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size);
engine::GameObject* MakePanel(engine::World& w, engine::GameObject* parent, const char* name,
                              engine::Vec2 size, const char* sprite, engine::Color tint = {});
// A picture in a rectangle.
engine::GameObject* MakeImage(engine::World& w, engine::GameObject* parent, const char* name,
                              const char* sprite, engine::Vec2 anchor, engine::Vec2 offset,
                              engine::Vec2 size);
engine::UIText* MakeText(engine::World& w, engine::GameObject* parent, const char* name,
                         const std::string& text, engine::Vec2 anchor, engine::Vec2 offset,
                         engine::Vec2 size, float fontSize, engine::Color color = {});
engine::UIButton* MakeButton(engine::World& w, engine::GameObject* parent, const char* name,
                             const std::string& label, engine::Vec2 anchor, engine::Vec2 offset,
                             engine::Vec2 size, std::function<void()> onClick);

// A popup grows in and fades in each time it is shown.
void AddEntryAnimation(engine::GameObject* popup);

}  // namespace gemfall::app
