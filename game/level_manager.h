#pragma once
// The game controller of the game scene: the level record, the board, the game state and the
// level's lifecycle. Its body is split by topic: level_lifecycle.cpp (states, preparing and
// tearing down a level), board_build.cpp (cells, layers, frame, slide-in, new pieces),
// board_fill.cpp (the fill without ready-made lines), line_probe.cpp (lines through a cell),
// developer_keys.cpp (the per-frame keys).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/game_state.h"
#include "game/level_record.h"
#include "game/match_types.h"

namespace engine {
class Camera;
class Canvas;
class Animator;
}  // namespace engine

namespace gemfall {

class Square;
class Item;
class LevelMap;
class AI;

// Template and sprite names the board is built from (set by the scene).
struct BoardAssets {
    std::string squarePrefab = "Prefabs/Square";
    std::string itemPrefab = "Prefabs/Item";
    std::string blockPrefab = "Prefabs/Layers/Block";
    std::string wireBlockPrefab = "Prefabs/Layers/WireBlock";
    std::string solidBlockPrefab = "Prefabs/Layers/SolidBlock";
    std::string undestroyablePrefab = "Prefabs/Layers/Undestroyable";
    std::string thrivingPrefab = "Prefabs/Layers/Thriving";
    std::string squareSprite1;  // the alternate cell of the chequer
    std::string doubleBlock;    // upper layer of a double block
    std::string outline1;       // straight frame edge
    std::string outline2;       // outer corner
    std::string outline3;       // inner corner
};

class LevelManager : public engine::Component, public LevelRecord {
public:
    LevelManager();
    ~LevelManager() override;

    // The controller of the game running on this thread (the simulator runs several at once).
    static LevelManager*& THIS();
    static LevelManager*& Instance() { return THIS(); }
    static int& Score();
    static GameStateEvents& Events();

    // ---- State ----
    GameState GameStatus = GameState::Map;
    GameState gameStatus() const { return GameStatus; }
    // Stores the state, then runs its entry action (also when the state does not change).
    void SetGameStatus(GameState state);

    int passLevelCounter = 0;
    int lastLevelIndex = 0;
    int moveID = 0;
    int stars = 0;

    // ---- Scene objects (set by the scene) ----
    engine::Ref<engine::GameObject> Level;
    engine::Ref<engine::GameObject> LevelsMap;
    engine::Ref<engine::GameObject> GameField;
    std::array<engine::Ref<engine::GameObject>, 2> InGameBoosts;
    engine::Ref<engine::GameObject> blocksObject, ingrObject, scoreTargetObject;
    engine::Ref<engine::GameObject> star1Anim, star2Anim, star3Anim;
    engine::Camera* ownCamera = nullptr;
    LevelMap* levelMap = nullptr;
    AI* ai = nullptr;
    BoardAssets assets;
    // Music tracks: 0 for the map, 1 for a level.
    std::array<std::string, 2> musicTracks{"Sounds/Music/map.ogg", "Sounds/Music/level.ogg"};

    // ---- Board ----
    float squareWidth = 1.2f;
    float squareHeight = 1.2f;
    engine::Vec2 firstSquarePosition;
    std::vector<Square*> squaresArray;  // row-major; alive from GenerateLevel to the next EnableMap
    std::vector<engine::Ref<engine::GameObject>> itemExplPool;
    std::vector<engine::Ref<Item>> itemsHided;

    bool dragBlocked = false;
    bool DragBlocked() const { return dragBlocked; }
    void SetDragBlocked(bool blocked) { dragBlocked = blocked; }
    bool onlyFalling = false;
    engine::Ref<Item> lastDraggedItem;
    engine::Ref<Item> lastSwitchedItem;
    std::unordered_set<const Item*> countedSquares;
    std::vector<std::vector<Item*>> newCombines;

    // ---- Lifecycle ----
    void PrepareGame();
    void InitLevel();
    void EnableMap(bool enable);
    void LoadLevel();
    // Loads "Levels/<n>" into the level record; false when it is missing or has an error.
    bool LoadDataFromLocal(int level);
    const LevelParseResult& lastLoadResult() const { return lastLoad_; }
    void MenuPlayEvent();
    void RefreshMapButtons();
    int getLastLevelIndex() const;
    // Half-height of the main camera in a level: 6 plus the integer ratio of height to width.
    static int LevelCameraHalfHeight(int screenWidth, int screenHeight);

    // ---- Board construction ----
    void GenerateLevel();
    void CreateSquare(int col, int row, bool chessColor);
    void CreateObstacles(int col, int row, engine::GameObject* cell, SquareTypes type);
    void GenerateOutline();
    void SetOutline(int col, int row, float zRot);
    void AnimateField(engine::Vec3 pos);
    void GenerateNewItems(bool falling);
    Square* GetSquare(int col, int row, bool safe = false) const;
    std::vector<Item*> GetItems() const;
    // Every live piece (the objects tagged "Item").
    std::vector<Item*> AllItems() const;
    engine::Vec3 FieldRestPosition() const;

    // ---- Lines and the fill ----
    std::vector<std::vector<Item*>>& GetMatches(FindSeparating separating, int matches);
    void ReGenLevel();
    engine::Routine RegenMatches(bool onlyFalling);
    // Removes every piece on the board; quietly (no effects) when `withoutEffects`.
    void DestroyItems(bool withoutEffects);

    // Hooks that the game's other parts fill in (goals, hints, pre-win, boosts, rate prompt, the
    // wallet); each has a plain default so a level runs through its states on its own.
    std::function<engine::Routine()> preWinAnimations;
    std::function<void()> initTargets;
    std::function<engine::Routine()> timeTick;
    std::function<void()> setPreBoosts;
    std::function<void()> showRate;
    std::function<void()> clearActivatedBoost;
    std::function<void()> noMatches;      // the no-more-moves reshuffle (developer key Space)
    std::function<void()> playingUpdate;  // per-frame work while playing: blink, board input

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnSizeRead() override;

private:
    void EnterMap();
    void EnterPrepareGame();
    void PlayMusic(int track);
    void ShowPopup(const char* canvas, const char* popup);
    void HandleDeveloperKeys();
    void HandleBackKey();
    void SaveBoardColors();
    void LoadBoardColors();
    void SetOutlinePiece(Square& cell, const std::string& sprite, float zRot);
    engine::Routine DefaultPreWin();

    LevelParseResult lastLoad_;
};

}  // namespace gemfall
