#pragma once
// Builders of the popups, by topic; BuildGlobalPopups (popups.h) puts them together.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gemfall::app {

// "MenuPlay", "MenuPause", "PreFailed", "MenuFailed", "MenuComplete", "GameComplete",
// "MenuPreGameOver" under the global canvas.
void BuildLevelPopups(engine::World& w, engine::GameObject* canvasGlobal);
// "MenuGameOver" under the level canvas "Canvas".
void BuildMenuGameOver(engine::World& w, engine::GameObject* levelCanvas);
// "LiveShop" and "BoostInfo".
void BuildShopPopups(engine::World& w, engine::GameObject* canvasGlobal);
// "GemsShop", "Reward" and "Loading": they open over other popups, so they are built last
// (a canvas draws its children in order).
void BuildTopPopups(engine::World& w, engine::GameObject* canvasGlobal);
// "Settings" (also in the menu scene).
engine::GameObject* BuildSettingsPopup(engine::World& w, engine::GameObject* canvas);
// Registers the template "Prefabs/Rate", the in-game rate popup.
void RegisterPopupPrefabs(engine::World& w);
// The menu scene's controls under its canvas: title, play, settings, tutorial, rate, exit and
// privacy policy, with their prompts and the MainMenu component.
void BuildMainMenu(engine::World& w, engine::GameObject* canvas);
// The effects and music players, once per game (they live across scene loads).
void EnsureAudioPlayers(engine::World& w);

}  // namespace gemfall::app
