#pragma once
// Screen-space user interface: canvases with images, texts and buttons laid out in reference
// pixels and scaled to the window.
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // screen pixels, origin top-left
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// The root of a user interface. Its children's rectangles are in reference pixels; the canvas
// scales them to fit the screen (the smaller of the two ratios, so nothing is cut off).
class Canvas : public Component {
public:
    Vec2 referenceSize{540, 960};
    int sortingOrder = 0;
    bool receivesInput = true;  // the canvas's graphic input receiver
    float Scale() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Where an element sits inside its parent: an anchor point of the parent (0..1, top-left is 0,0),
// an offset from it and a size in reference pixels, and the pivot of the element itself.
// `stretch` fills the parent less `offset` margins on each side instead.
class UIRect : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100, 100};
    bool stretch = false;
    Rect ScreenRect() const;  // includes the object's and its parents' scale about the pivot
    // The rectangle inside a parent rectangle, with the canvas scale `scale`.
    Rect RectIn(const Rect& parent, float scale) const;
    Canvas* canvas() const;
};

class UIImage : public Component {
public:
    std::string sprite;  // empty: a plain rectangle of `color`
    Color color;
    bool visible = true;
};

class UIText : public Component {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 28;  // reference pixels
    Color color;
    Color outlineColor{0, 0, 0, 0.6f};
    float outline = 0;  // outline width in reference pixels; 0 for none
    bool bold = true;
    Align align = Align::Center;
    bool visible = true;
    bool shrinkToFit = true;  // a text too big for its rect is drawn in a smaller font
};

class UIButton : public Component {
public:
    bool interactable = true;
    int AddListener(std::function<void()> f);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    // Runs the listeners as a click would.
    void Click();
    bool pressed() const { return pressed_; }

private:
    friend class EventSystem;
    bool pressed_ = false;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

// Turns pointer presses into button clicks: a press and a release on the same button is a click.
// The game reads `PointerOverUI` to keep presses on buttons away from the board.
class EventSystem : public Component {
public:
    static bool PointerOverUI(World& world, Vec2 screen);
    // The top-most interactable, active button under a screen point.
    static UIButton* ButtonAt(World& world, Vec2 screen);

protected:
    void Awake() override { SetWantsUpdate(true); }
    void Update() override;

private:
    void HandlePointer();
    Ref<UIButton> pressed_;
};

// Elements of every active canvas in drawing order (canvases by sorting order, then hierarchy).
struct UIDrawItem {
    GameObject* object;
    Rect rect;
    float scale;  // canvas scale, for font sizes
    float alpha;  // product of the element's and parents' fade (UIFade)
};
std::vector<UIDrawItem> CollectUI(World& world);

// Fades an element and its children (the animator's Alpha channel writes here when present).
class UIFade : public Component {
public:
    float alpha = 1;
};

}  // namespace engine
