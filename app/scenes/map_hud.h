#pragma once
// The map's top bar: the lives with the time to the next life and a "+" to the life shop, the
// gems with a "+" to the gem shop, the settings button and a button back to the menu. It sits on
// a canvas of its own under the map object, so it shows only while the map is shown, and it is
// not one of the popups of "CanvasGlobal".
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gemfall::app {

void BuildMapHud(engine::World& w, engine::GameObject* map);

}  // namespace gemfall::app
