// The controller's states and the lifecycle of a level: map → preparation → building → play →
// the end states → map.
#include <algorithm>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/ai.h"
#include "game/combine_manager.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/level_map.h"
#include "game/square.h"
#include "player/init_script.h"
#include "ui/boost_icon.h"

namespace gemfall {

using engine::GameObject;

LevelManager::LevelManager() = default;
// Defined where CombineManager is a complete type, which destroying the owned object requires.
LevelManager::~LevelManager() = default;

// One controller per thread, null before Awake and after OnDestroy. It returns a reference so that
// those two can assign it.
LevelManager*& LevelManager::THIS() {
    thread_local LevelManager* instance = nullptr;
    return instance;
}

// Belongs to the thread and not to a controller, so it outlives one; PrepareGame sets it back to
// zero.
int& LevelManager::Score() {
    thread_local int score = 0;
    return score;
}

GameStateEvents& LevelManager::Events() {
    thread_local GameStateEvents events;
    return events;
}

void LevelManager::Awake() {
    THIS() = this;
    SetWantsUpdate(true);
}

void LevelManager::OnDestroy() {
    // Another controller may have taken the place since, and its registration must stay.
    if (THIS() == this) THIS() = nullptr;
}

void LevelManager::Start() {
    combineManager = std::make_unique<CombineManager>(*this);
    THIS() = this;
    SetGameStatus(GameState::Map);
    // Explosions are made in advance and reused; their sprites stay hidden until one is needed.
    for (int i = 0; i < 20; ++i) {
        GameObject* fx = world().Instantiate("Prefabs/Effects/ItemExpl");
        // A missing prefab just leaves the pool smaller; DestroySequence copes with getting no
        // explosion.
        if (!fx) break;
        fx->SetPosition(gameObject().position());
        if (auto* r = fx->GetComponent<engine::SpriteRenderer>()) r->visible = false;
        itemExplPool.emplace_back(fx);
    }
    // Reset after the first state was entered, so a level opened directly by a test start is not
    // counted.
    passLevelCounter = 0;
    lastLevelIndex = getLastLevelIndex();
}

// Stores the state before doing its entry work, and that work may set another state: Map can lead
// straight to PrepareGame. After this returns, `GameStatus` may therefore differ from `state`.
// Setting the current state again repeats its entry work.
void LevelManager::SetGameStatus(GameState state) {
    GameStatus = state;
    engine::Trace::Line(world().trace(), world().time().time, "state").Str("state", Name(state));
    switch (state) {
        case GameState::Map:
            EnterMap();
            break;
        case GameState::PrepareGame:
            EnterPrepareGame();
            break;
        case GameState::Playing:
            // Undoes the zero time scale of Pause; no other state here restores it.
            world().SetTimeScale(1);
            if (ai) StartRoutine(ai->CheckPossibleCombines());
            break;
        case GameState::GameOver:
            ShowPopup("CanvasGlobal", "MenuFailed");
            Events().OnLose.Raise();
            break;
        case GameState::Pause:
            world().SetTimeScale(0);
            break;
        case GameState::PreWinAnimations:
            StartRoutine(PreWinAnimationsCor());
            break;
        case GameState::Win:
            Events().OnMenuComplete.Raise();
            ShowPopup("CanvasGlobal", "MenuComplete");
            Events().OnWin.Raise();
            break;
        case GameState::WaitForPopup:
            // The board is built before the event, so listeners find it in place.
            InitLevel();
            Events().OnLevelLoaded.Raise();
            break;
        case GameState::PreFailed:
            ShowPopup("CanvasGlobal", "PreFailed");
            break;
        default:
            break;  // the other states only store their value
    }
}

void LevelManager::ShowPopup(const char* canvas, const char* popup) {
    GameObject* c = world().Find(canvas);
    GameObject* p = c ? c->Find(popup) : nullptr;
    // A missing canvas or popup is logged and the state change stands.
    if (!p) {
        engine::log::Warning(std::string("popup \"") + canvas + "/" + popup + "\" is missing");
        return;
    }
    p->SetActive(true);
}

// `track` is used as an index without a check: the map passes 0 and a level passes 1.
void LevelManager::PlayMusic(int track) {
    engine::Audio& audio = world().audio();
    audio.StopMusic();
    audio.SetMusicLoop(true);
    audio.SetMusic(musicTracks[track]);
    audio.PlayMusic();
}

void LevelManager::EnterMap() {
    engine::Prefs& prefs = world().prefs();
    if (prefs.GetInt("OpenLevelTest") > 0) {
        // A test start: straight into the selected level.
        SetGameStatus(GameState::PrepareGame);
        prefs.SetInt("OpenLevelTest", 0);
        prefs.Commit();
    } else {
        PlayMusic(0);
        EnableMap(true);
        Events().OnMapState.Raise();
    }
    InitScript* wallet = InitScript::Instance();
    const int every = wallet ? wallet->ShowRateEvery : 0;
    // With `every` at 5 the request comes after 5, 10, 15 levels entered, until "Rated" is set.
    // Without a wallet `every` is 0, and the test for at least 1 must stay ahead of the remainder
    // to avoid dividing by zero.
    if (passLevelCounter >= 1 && every >= 1 && passLevelCounter % every == 0 &&
        prefs.GetInt("Rated") == 0) {
        if (showRate)
            showRate();
        else if (wallet)
            wallet->ShowRate();
    }
}

void LevelManager::EnterPrepareGame() {
    // Counts levels entered, whether or not they load or are won.
    ++passLevelCounter;
    PlayMusic(1);
    PrepareGame();
}

void LevelManager::PrepareGame() {
    SetActivatedBoost(nullptr);  // not spent: the state is not Playing
    Score() = 0;
    moveID = 0;
    stars = 0;
    for (auto* o :
         {&blocksObject, &ingrObject, &scoreTargetObject, &star1Anim, &star2Anim, &star3Anim})
        if (*o) (*o)->SetActive(false);
    ResetGoalSlots();
    // Also destroys what the field still holds from the previous level, so it has to run before
    // the new one is loaded.
    EnableMap(false);
    if (GameField) {
        // The field is moved to the origin before its local position is read as the place of the
        // first square.
        GameField->SetPosition({0, 0, 0});
        const engine::Vec3 p = GameField->localPosition;
        firstSquarePosition = {p.x, p.y};
    }
    // Uses the sizes known so far, which may be the last level's; OnSizeRead repeats this with the
    // new ones.
    squaresArray.assign(static_cast<size_t>(maxRows * maxCols), nullptr);
    LoadLevel();
    if (!levelLoaded) {
        // A level that cannot be read is not played (the log says why): back to the map.
        SetGameStatus(GameState::Map);
        return;
    }
    // Needs the loaded level, so it stays behind the check above.
    CountTargetBlocks();
    ShowPopup("Canvas", "PrePlay");
    const bool moves = limitType == LIMIT::MOVES;
    // The first boost is offered in levels limited by moves, the second in the others.
    if (InGameBoosts[0]) InGameBoosts[0]->gameObject().SetActive(moves);
    if (InGameBoosts[1]) InGameBoosts[1]->gameObject().SetActive(!moves);
    Events().OnEnterGame.Raise();
}

void LevelManager::OnSizeRead() {
    // Starts from empty cells: 9 rows of 9 columns give 81 null entries.
    squaresArray.assign(static_cast<size_t>(maxRows * maxCols), nullptr);
}

void LevelManager::LoadLevel() {
    const int stored = world().prefs().GetInt("OpenLevel");
    // A stored 0 stands for level 1.
    currentLevel = stored == 0 ? 1 : stored;
    LoadDataFromLocal(currentLevel);
}

bool LevelManager::LoadDataFromLocal(int level) {
    // Dropped first, so a failed read cannot leave the flag of an earlier level set. PrepareGame
    // tests this flag and not the return value.
    levelLoaded = false;
    const std::string name = "Levels/" + std::to_string(level);
    auto text = world().resources().LoadText(name);
    if (!text) text = world().resources().LoadText(name);  // asked once more before giving up
    if (!text) {
        lastLoad_ = {false, 0, "level file \"" + name + "\" not found"};
        engine::log::Error(lastLoad_.message);
        return false;
    }
    lastLoad_ = ProcessGameDataFromString(*text);
    if (!lastLoad_.ok) engine::log::Error(name + ": " + lastLoad_.Describe());
    return lastLoad_.ok;
}

int LevelManager::LevelCameraHalfHeight(int screenWidth, int screenHeight) {
    // The division is between whole numbers: 1080 by 1920 gives 6 + 1 = 7, 1080 by 2400 gives 6 +
    // 2 = 8, and a landscape screen gives 6.
    return 6 + (screenWidth > 0 ? screenHeight / screenWidth : 0);
}

namespace {
constexpr float kFrameReach = LevelManager::kBoardFrameReach;
// An ingredient board's exit arrows reach this far below the bottom cells' centres (local units).
constexpr float kExitArrowReach = 1.05f;
// Room kept around the board inside the free area, as a share of that area on each side.
constexpr float kBoardMargin = 0.02f;
}  // namespace

engine::Rect LevelManager::BoardScreenArea() const {
    const engine::Rect screen{0, 0, static_cast<float>(world().screenWidth),
                              static_cast<float>(world().screenHeight)};
    if (!boardScreenArea) return screen;
    const engine::Rect area = boardScreenArea();
    // An area under one pixel is replaced by the whole screen, because BoardCameraHalfHeight
    // divides by its sides.
    return area.w >= 1 && area.h >= 1 ? area : screen;
}

engine::Vec2 LevelManager::BoardWorldSize() const {
    const float scale = GameField ? GameField->localScale.x : 1.f;
    // An ingredient board takes the larger of frame and arrow reach below, so the exit arrows are
    // inside the measured height.
    const float below = target == Target::INGREDIENT
                            ? std::max(kFrameReach * squareHeight, kExitArrowReach)
                            : kFrameReach * squareHeight;
    // The cell centres span one square less than the column count, 8 widths for 9 columns; the
    // frame reach is added on both sides.
    const float w = (static_cast<float>(maxCols - 1) + 2 * kFrameReach) * squareWidth;
    const float above = kFrameReach * squareHeight;
    const float h = static_cast<float>(maxRows - 1) * squareHeight + above + below;
    return {w * scale, h * scale};
}

// Finds the smallest half-height that fits the board into the free area both ways, and never goes
// below the plain level camera.
float LevelManager::BoardCameraHalfHeight() const {
    const int sw = world().screenWidth, sh = world().screenHeight;
    const float base = static_cast<float>(LevelCameraHalfHeight(sw, sh));
    if (maxCols <= 0 || maxRows <= 0 || sh <= 0) return base;
    // An orthographic camera of half-height s shows sh / (2 s) pixels per world unit.
    const engine::Rect area = BoardScreenArea();
    const float usable = 1 - 2 * kBoardMargin;
    const engine::Vec2 board = BoardWorldSize();
    // Solved from board width times pixels per unit being at most the usable width. A board 9
    // units wide on a full 1080 by 1920 screen needs 9 * 1920 / (2 * 1080 * 0.96), about 8.33,
    // which beats the base of 7.
    const float byWidth = board.x * static_cast<float>(sh) / (2 * area.w * usable);
    const float byHeight = board.y * static_cast<float>(sh) / (2 * area.h * usable);
    return std::max({base, byWidth, byHeight});
}

void LevelManager::InitLevel() {
    // The camera first: the board's resting place is chosen in its view.
    if (engine::Camera* cam = engine::MainCamera(world()))
        cam->orthographicSize = BoardCameraHalfHeight();
    GenerateLevel();
    GenerateOutline();
    ReGenLevel();
    if (limitType == LIMIT::TIME) StartRoutine(TimeTick());
    InitTargets();
    // EnableMap hid the field; it is shown again once the board and its targets are set up.
    if (GameField) GameField->SetActive(true);
}

// Switches between map and level view. In both directions the field's children are destroyed and
// the cells emptied, so a board must be built afterwards with InitLevel.
void LevelManager::EnableMap(bool enable) {
    engine::Camera* mainCam = engine::MainCamera(world());
    if (enable) {
        if (ownCamera) ownCamera->orthographicSize = 5.3f;
        // Takes back the zoom that InitLevel fitted to the last board.
        if (mainCam)
            mainCam->orthographicSize = static_cast<float>(
                LevelCameraHalfHeight(world().screenWidth, world().screenHeight));
        if (levelMap) levelMap->SetCameraX(0);
    } else {
        if (InitScript::Instance()) InitScript::DateOfExit() = InitScript::NowText();
        if (ownCamera) ownCamera->orthographicSize = 6.5f;
        for (const char* name : {"CanvasGlobal", "Canvas"}) {
            if (GameObject* o = world().Find(name))
                if (auto* canvas = o->GetComponent<engine::Canvas>()) {
                    canvas->receivesInput = false;
                    canvas->receivesInput = true;
                }
        }
    }
    if (levelMap) levelMap->EnableCamera(enable);
    if (LevelsMap) {
        // Turned off first, so that enabling is a real change even if the map was already showing.
        LevelsMap->SetActive(false);
        LevelsMap->SetActive(enable);
    }
    if (Level) Level->SetActive(!enable);
    RefreshMapButtons();
    if (enable) {
        if (GameField) GameField->SetActive(false);
    } else if (mainCam) {
        mainCam->gameObject().SetPosition({0, 0, -10});
    }
    if (GameField) {
        // The list is held in a local while its objects are destroyed.
        auto kids = GameField->children();
        for (auto& k : kids) world().Destroy(k.get());
    }
    // Keeps the size of the grid and clears each cell pointer.
    squaresArray.assign(squaresArray.size(), nullptr);
}

void LevelManager::MenuPlayEvent() {
    Events().OnMenuPlay.Raise();
}

void LevelManager::RefreshMapButtons() {
    if (levelMap) levelMap->RefreshButtons();
}

int LevelManager::getLastLevelIndex() const {
    if (!levelMap) return 0;
    const auto levels = levelMap->LevelNumbers();
    // An empty list has no largest element to read, so it gives 0, as does a missing map.
    return levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
}

void LevelManager::Update() {
    HandleDeveloperKeys();
    // The back key is only ever down in a frame in which some key went down.
    if (world().input().AnyKeyDown()) HandleBackKey();
    // Tested after the key handling, so if a key ends play, the board takes no input in that same
    // frame.
    if (GameStatus != GameState::Playing) return;
    if (playingUpdate) playingUpdate();
    HandleBoardInput();
}

}  // namespace gemfall
