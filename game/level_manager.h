#pragma once
// The game controller of the game scene: the level record, the board, the game state and the
// level's lifecycle. Its body is split by topic: level_lifecycle.cpp (states, preparing and
// tearing down a level), board_build.cpp (cells, layers, frame, slide-in, new pieces),
// board_fill.cpp (the fill without ready-made lines), line_probe.cpp (lines through a cell),
// developer_keys.cpp (the per-frame keys), boosts.cpp (the armed boost, the tools' press, the
// pre-game boosts).
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/boost_type.h"
#include "game/game_state.h"
#include "game/level_record.h"
#include "game/match_types.h"
#include "game/piece_marks.h"

namespace engine {
struct Rect;
class Camera;
class Canvas;
class Animator;
}  // namespace engine

namespace gemfall {

class Square;
class Item;
class LevelMap;
class AI;
class CombineManager;
class BoostIcon;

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

    std::unique_ptr<CombineManager> combineManager;

    // ---- Scene objects (set by the scene) ----
    engine::Ref<engine::GameObject> Level;
    engine::Ref<engine::GameObject> LevelsMap;
    engine::Ref<engine::GameObject> GameField;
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
    PieceSet countedSquares{MarkSlot::CountedSquares};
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
    // The screen area (pixels) that the level screen's bars leave for the board; set by the
    // level screen. Unset, the board has the whole screen.
    std::function<engine::Rect()> boardScreenArea;
    engine::Rect BoardScreenArea() const;
    // The frame pieces are 1.25 cells wide, centred on the edge cells: they reach this many cells
    // past the outer cells' centres.
    static constexpr float kBoardFrameReach = 0.625f;
    // The board with its frame (and the ingredients' exit room), in world units.
    engine::Vec2 BoardWorldSize() const;
    // Half-height of the main camera for the loaded board: at least LevelCameraHalfHeight, more
    // when the board would not fit into BoardScreenArea.
    float BoardCameraHalfHeight() const;

    // ---- Board construction ----
    void GenerateLevel();
    void CreateSquare(int col, int row, bool chessColor);
    void CreateObstacles(int col, int row, engine::GameObject* cell, SquareTypes type);
    void GenerateOutline();
    void SetOutline(int col, int row, float zRot);
    void AnimateField(engine::Vec3 pos);
    void GenerateNewItems(bool falling);
    // The cell at a position: clamped to the board with `safe`, else none outside it.
    Square* GetSquare(int col, int row, bool safe = false) const {
        if (safe) {
            row = row < 0 ? 0 : row >= maxRows ? maxRows - 1 : row;
            col = col < 0 ? 0 : col >= maxCols ? maxCols - 1 : col;
        } else if (col < 0 || row < 0 || col >= maxCols || row >= maxRows) {
            return nullptr;
        }
        const size_t i = static_cast<size_t>(row * maxCols + col);
        return i < squaresArray.size() ? squaresArray[i] : nullptr;
    }
    std::vector<Item*> GetItems() const;
    // Every live piece (the objects tagged "Item"), in the order they were made.
    std::vector<Item*> AllItems() const;
    void RegisterItem(Item* item) { items_.push_back(item); }
    // A piece that AllItems lists: not destroyed and on an active board.
    static bool IsLiveItem(const Item& item);
    // A piece is listed once (from its Awake): the first match is the only one, and the rest of
    // the list moves up in one block.
    void UnregisterItem(Item* item) {
        if (auto it = std::find(items_.begin(), items_.end(), item); it != items_.end())
            items_.erase(it);
    }
    engine::Vec3 FieldRestPosition() const;

    // ---- Lines and the fill ----
    std::vector<std::vector<Item*>>& GetMatches(FindSeparating separating, int matches);
    // Whether GetMatches would find a line, for callers that only ask that; it may leave
    // newCombines as it was.
    bool HasMatches(FindSeparating separating, int matches);
    void ReGenLevel();
    engine::Routine RegenMatches(bool onlyFalling);
    // Removes every piece on the board; quietly (no effects) when `withoutEffects`.
    void DestroyItems(bool withoutEffects);

    // ---- Destruction and special pieces (board_queries.cpp, board_specials.cpp) ----
    std::string stripesEffect = "Prefabs/Effects/Stripes";
    int scoreForItem = 10;
    std::array<engine::Color, 6> scoresColors{{{1.f, 0.35f, 0.35f, 1},
                                               {1.f, 0.62f, 0.2f, 1},
                                               {0.35f, 0.9f, 0.4f, 1},
                                               {0.35f, 0.65f, 1.f, 1},
                                               {0.75f, 0.45f, 1.f, 1},
                                               {1.f, 0.92f, 0.3f, 1}}};
    std::vector<engine::Ref<Item>> destroyAnyway;
    std::vector<Item*> GetRow(int row) const;
    std::vector<Item*> GetColumn(int col) const;
    std::vector<Item*> GetItemsAround(const Square* square) const;
    std::vector<Square*> GetRowSquaresObstacles(int row) const;
    std::vector<Square*> GetColumnSquaresObstacles(int col) const;
    void SetTypeByColor(int p, ItemsTypes nextType);
    void DestroyDoubleBomb(int col);
    void StrippedShow(engine::GameObject* obj, bool horrizontal);
    engine::GameObject* GetExplFromPool();
    std::vector<Item*> GetRandomItems(int count);
    bool IsAllDestoyFinished() const;

    // ---- Obstacles (square_obstacles.cpp) ----
    int scoreForBlock = 100;
    int scoreForWireBlock = 100;
    int scoreForSolidBlock = 100;
    int scoreForThrivingBlock = 100;
    bool thrivingBlockDestroyed = false;
    // At the end of a turn without a thriving block lost: one thriving block takes a neighbour.
    void SpreadThriving();

    // ---- The turn loop (turn_loop.cpp) ----
    std::vector<std::vector<Item*>> combinedItems;
    std::vector<engine::Ref<engine::GameObject>> gratzWords;
    int latstMatchColor = -1;
    bool ingredientFly = false;
    bool turnRunning = false;  // from the start of FallingDown to its end
    engine::Routine FallingDown();
    engine::Routine FindMatchDelay();
    bool IsAllItemsFallDown() const;
    bool IsIngredientFalling() const;
    void CheckIngredient();
    std::vector<Square*> GetBottomRow() const;
    void CheckItemsPositions();
    // The vertical falls of a pass (board_fall.cpp): sweeps of Square::FallOut over every cell,
    // columns left to right, each bottom-up, until a sweep moves nothing (at most twenty).
    void DropPieces();
    // The diagonal slides of a pass: Item::GetNearEmptySquares for the piece of every cell,
    // columns left to right, each bottom-up; true when a piece slid.
    bool SlidePieces();

    // ---- Hints and reshuffle (reshuffle.cpp, blink.cpp; the move search is game/ai.h) ----
    float blinkFequancyMin = 0.5f;  // shortest pause between two idle blinks, seconds
    float blinkFequancyMax = 2.0f;  // longest pause between two idle blinks, seconds
    float blinkTimer = 0;           // seconds until the next blink
    // No move is left: starts NoMatchesCor.
    void NoMatches();
    // Announces that no move is left, then refills the board through the state RegenLevel.
    engine::Routine NoMatchesCor();
    // Per frame while playing: now and then one random plain piece blinks (only when drawn).
    void BlinkAnimationUpdate();

    // ---- Board input (board_input.cpp) ----
    // Press and release on the board while playing.
    void HandleBoardInput();
    // The piece whose cell lies under a screen point, or none.
    Item* ItemAtScreen(engine::Vec2 screen) const;
    // The screen point of a board position (cell centres at whole numbers), for scripted input.
    engine::Vec2 CellScreenPoint(float col, float row) const;
    engine::Ref<Item> draggedItem;  // the piece pressed last; it follows the pointer while dragged

    // ---- Boosts (boosts.cpp; the icons are ui/boost_icon.h) ----
    // The in-game icons of the game screen: 0 ExtraMoves (moves levels), 1 ExtraTime (time
    // levels), then the tools Bomb, Random_color and Hand.
    std::array<engine::Ref<BoostIcon>, 5> InGameBoosts;
    engine::Ref<BoostIcon> activatedBoost;  // the armed in-game boost, or none
    engine::Ref<BoostIcon> emptyBoostIcon;  // what ActivatedBoost answers when none is armed
    // Pre-game boosts the next fill places: 0 or 5 packages, 0 or 5 striped, 0 or 1 colour bomb.
    int BoostPackage = 0;
    int BoostStriped = 0;
    int BoostColorfullBomb = 0;
    // The armed icon, or the placeholder (type None; null when the scene made none).
    BoostIcon* ActivatedBoost() const;
    BoostType ActivatedBoostType() const;
    // Arms an icon, or disarms with null (spending the armed boost while playing).
    // ExtraMoves and ExtraTime act at once and leave nothing armed.
    void SetActivatedBoost(BoostIcon* value);
    void LockBoosts();
    void UnLockBoosts();
    // At the end of a fill: turns random plain pieces into the chosen pre-game boosts.
    void SetPreBoosts();
    // A press on a piece while an armed tool (Bomb, Random_color) takes it; true when it did
    // (the press then starts no drag).
    bool UseArmedTool(Item* piece);
    // The free-swap tool seen by the swap: armed, and disarming it after a swap it allowed.
    std::function<bool()> isHandArmed = [this] { return ActivatedBoostType() == BoostType::Hand; };
    std::function<void()> disarmHand = [this] { SetActivatedBoost(nullptr); };

    // ---- Score and goals (goals.cpp, goal_flight.cpp, pre_win.cpp) ----
    int ExtraFailedMoves = 5;
    int ExtraFailedSecs = 30;
    int FailedCost = 12;
    bool showPopupScores = true;
    std::string popupScore = "Prefabs/PopupScore";
    std::array<engine::Color, 6> scoresColorsOutline{{{0.45f, 0.05f, 0.05f, 1},
                                                      {0.5f, 0.25f, 0.f, 1},
                                                      {0.05f, 0.35f, 0.1f, 1},
                                                      {0.05f, 0.2f, 0.5f, 1},
                                                      {0.3f, 0.1f, 0.45f, 1},
                                                      {0.5f, 0.4f, 0.f, 1}}};
    // Goal icons: 1 and 2 the ingredient kinds, k + 2 the colour Item k.
    std::vector<std::string> ingrediendSprites;
    void PopupScore(int value, engine::Vec3 pos, int color);
    void UpdateBar();
    void CheckStars();
    void CheckCollectedTarget(engine::GameObject* obj);
    engine::Routine StartAnimateIngredient(engine::Ref<engine::GameObject> copy, int slot);
    void CheckWinLose();
    engine::Routine TimeTick();
    void InitTargets();
    engine::Routine PreWinAnimationsCor();
    // A bought continue after a loss: more moves or seconds, and play goes on.
    void ContinueAfterLoss();
    // The stars key of a level: "Level.007.StarsCount".
    static std::string LevelStarsKey(int level);

    // Hooks that the game's other parts fill in (goals, hints, pre-win, boosts, rate prompt, the
    // wallet); each has a plain default so a level runs through its states on its own.
    std::function<void()> saveUserProgress;  // the cloud save of the progress record
    std::function<void()> setPreBoosts = [this] { SetPreBoosts(); };
    std::function<void()> showRate;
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

    LevelParseResult lastLoad_;
    std::vector<Item*> items_;
};

}  // namespace gemfall
