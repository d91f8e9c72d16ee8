// What the window shows: sprites through the camera (place, size, turn, flip,
// tint, order) and the interface on top, read back from screenshots of a 200 x
// 200 window at 20 pixels a unit.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/resources.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "sdl_test_support.h"

using namespace engine;
using sdltest::Near;
using sdltest::Rgb;

namespace {

// Builds small scenes, draws them offscreen and compares single pixels with the colours expected
// there. The fixture sets up a backend, a world, two SVG images and a camera; its helpers add
// sprites and interface panels, and Frame() runs one full frame and hands back the picture. World
// y points up while picture rows count down, so a point (x, y) lands on pixel (100 + 20x, 100 -
// 20y). Test points lie a few pixels away from edges, where smoothing could mix colours. Changes
// to the scene have to come before the Frame() call that should show them.
constexpr Rgb kBackground{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

// Members are destroyed in reverse order, so the backend goes first, then the world, and the asset
// folder last.
class SdlDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the backend is built, since SDL reads the driver names from the
        // environment when it starts video and creates a renderer.
        sdltest::UseHeadlessSdl();
        // Plain white, so that a tint shows up as exactly its own colour.
        assets.Write("white.svg",
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                     R"(<rect width="10" height="10" fill="#ffffff"/></svg>)");
        // Red on the left half, blue on the right: shows turns and flips.
        assets.Write("halves.svg",
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                     R"(<rect width="5" height="10" fill="#ff0000"/>)"
                     R"(<rect x="5" width="5" height="10" fill="#0000ff"/></svg>)");
        // The third option selects virtual time: FrameDelta() then gives a fixed 1/60 second, and
        // a frame does not depend on how fast the machine runs.
        backend = std::make_unique<SdlBackend>(SdlBackend::Options{200, 200, true, "test"});
        world.SetResources(std::make_unique<Resources>(assets.path().string()));
        backend->ApplyScreenSize(world);
        GameObject* cam = world.Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        // Half the height of the view in world units: 10 units over 200 pixels gives 20 pixels a
        // unit.
        camera->orthographicSize = 5;
        camera->background = {0, 0, 0, 1};
    }

    // The object is named after its image, which lets tests look it up with
    // world.Find("halves.svg"). With the default arguments the white image comes out white and one
    // unit wide, 20 pixels. The renderer is returned so that a test can still change its size,
    // order or visibility before the frame.
    SpriteRenderer* Sprite(const std::string& image, Vec3 at, Color color = {},
                           GameObject* parent = nullptr) {
        GameObject* o = world.Create(image, parent);
        o->localPosition = at;
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = image;
        r->color = color;
        return r;
    }

    GameObject* MakeCanvas() {
        GameObject* c = world.Create("Canvas");
        // The same as the window size, so one interface unit is one pixel.
        c->AddComponent<engine::Canvas>()->referenceSize = {200, 200};
        return c;
    }

    // Leaves the offset alone, which centres the panel in the window: a size of 40 x 40 covers
    // pixels 80..120 both ways. Without a sprite the image is a plain rectangle of its colour.
    GameObject* Panel(GameObject* parent, Vec2 size, Color color) {
        GameObject* o = world.Create("Panel", parent);
        o->AddComponent<UIRect>()->size = size;
        o->AddComponent<UIImage>()->color = color;
        return o;
    }

    // Runs a frame, draws it and reads back its screenshot.
    sdltest::Image Frame() {
        EXPECT_TRUE(backend->PumpEvents(world));
        world.Step(backend->FrameDelta());
        backend->Present(world);
        // Each call overwrites the same file. Earlier results stay valid because Image holds its
        // pixels in memory, so a test can keep one frame and draw another.
        const std::string png = (assets.path() / "frame.png").string();
        EXPECT_TRUE(backend->SaveScreenshot(png));
        return sdltest::Image(png);
    }

    sdltest::TempDir assets;
    World world;
    std::unique_ptr<SdlBackend> backend;
    Camera* camera = nullptr;
};

// Looks near the bottom left corner, away from the centre. The channels are 0.2, 0.4 and 0.6 of
// 255: 51, 102 and 153.
TEST_F(SdlDrawing, ClearsToTheMainCameraBackground) {
    camera->background = {0.2f, 0.4f, 0.6f, 1};
    EXPECT_TRUE(Near(Frame().At(3, 197), {51, 102, 153}));
}

TEST_F(SdlDrawing, SpriteIsCentredOnItsObjectAndSizedInWorldUnits) {
    auto* s =
        Sprite("white.svg", {1, 0}, {1, 0, 0, 1});  // 2 x 1 units: 40 x 20 pixels at (120, 100)
    s->size = {2, 1};
    const sdltest::Image png = Frame();
    // The sprite covers x 100..140 and y 90..110. These points lie just inside each edge, the next
    // group just outside, so a wrong size or centre fails on at least one side.
    for (auto [x, y] : {std::pair{120, 100}, {102, 100}, {138, 100}, {120, 92}, {120, 108}})
        EXPECT_TRUE(Near(png.At(x, y), kRed)) << x << "," << y;
    for (auto [x, y] : {std::pair{97, 100}, {143, 100}, {120, 87}, {120, 113}})
        EXPECT_TRUE(Near(png.At(x, y), kBackground)) << x << "," << y;
}

// The doubled sprite covers 80..120. It sits at its parent's origin, so the scale changes its size
// but not its place.
TEST_F(SdlDrawing, ParentScaleGrowsTheSprite) {
    GameObject* parent = world.Create("Parent");
    parent->localScale = {2, 2, 1};
    Sprite("white.svg", {0, 0}, {}, parent);  // 1 unit, doubled: 40 pixels wide
    const sdltest::Image png = Frame();
    EXPECT_TRUE(Near(png.At(83, 100), kWhite));
    EXPECT_TRUE(Near(png.At(117, 117), kWhite));
    EXPECT_TRUE(Near(png.At(123, 100), kBackground));
}

// Unturned, both test points would lie on the seam between the colours. Row 112 is below the
// centre, row 88 above it.
TEST_F(SdlDrawing, PositiveRotationTurnsCounterClockwise) {
    Sprite("halves.svg", {0, 0})->size = {2, 2};
    world.Find("halves.svg")->localRotation = 90;  // the red left half turns to the bottom
    const sdltest::Image png = Frame();
    EXPECT_TRUE(Near(png.At(100, 112), kRed));
    EXPECT_TRUE(Near(png.At(100, 88), kBlue));
}

// Pixel 90 is left of the centre, where the unmirrored image is red. The negative scale has to
// swap the halves without making the sprite vanish.
TEST_F(SdlDrawing, NegativeScaleMirrors) {
    Sprite("halves.svg", {0, 0})->size = {2, 2};
    world.Find("halves.svg")->localScale = {-1, 1, 1};
    const sdltest::Image png = Frame();
    EXPECT_TRUE(Near(png.At(90, 100), kBlue));
    EXPECT_TRUE(Near(png.At(110, 100), kRed));
}

// Stretching the 10-pixel picture 16 times with smoothing would smear the seam at x 100 over
// several pixels, and points only three pixels from it would be a mix of red and blue.
TEST_F(SdlDrawing, SvgIsRasterisedAtTheDrawnSizeSoEdgesStaySharp) {
    Sprite("halves.svg", {0, 0})->size = {8, 8};  // a 10-pixel image drawn 160 pixels wide
    const sdltest::Image png = Frame();
    EXPECT_TRUE(Near(png.At(97, 100), kRed));
    EXPECT_TRUE(Near(png.At(103, 100), kBlue));
}

// Half of white over black: 0.5 x 255 is 127.5, about 128.
TEST_F(SdlDrawing, HalfTransparentSpriteBlendsWithWhatIsBehind) {
    Sprite("white.svg", {0, 0}, {1, 1, 1, 0.5f});
    EXPECT_TRUE(Near(Frame().At(100, 100), {128, 128, 128}));
}

// One pair of overlapping sprites and the colour that should win. A larger z is farther away.
// PrintTo makes GoogleTest show the case's name instead of its raw bytes.
struct OrderCase {
    const char* name;
    int firstOrder;
    float firstZ;
    int secondOrder;
    float secondZ;
    Rgb onTop;  // the first sprite is red, the second (later in the hierarchy)
                // blue
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

// SdlDrawing is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SdlDrawingOrder : public SdlDrawing, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SdlDrawingOrder, DecidesWhichSpriteIsOnTop) {
    const OrderCase& c = GetParam();
    // Both sprites have the same place and size, so the centre pixel shows whichever was drawn
    // last.
    Sprite("white.svg", {0, 0, c.firstZ}, {1, 0, 0, 1})->sortingOrder = c.firstOrder;
    Sprite("white.svg", {0, 0, c.secondZ}, {0, 0, 1, 1})->sortingOrder = c.secondOrder;
    EXPECT_TRUE(Near(Frame().At(100, 100), c.onTop));
}

// In NearerOnTop the blue sprite lies at z 1, is drawn first and ends up under the red one. In the
// last case blue is farther still, at z 5, but its sorting order of 1 wins. The lambda puts the
// case name into the test name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SdlDrawingOrder,
                         ::testing::Values(OrderCase{"LaterInHierarchyOnTop", 0, 0, 0, 0, kBlue},
                                           OrderCase{"HigherSortingOrderOnTop", 1, 0, 0, 0, kRed},
                                           OrderCase{"NearerOnTop", 0, 0, 0, 1, kRed},
                                           OrderCase{"SortingOrderBeatsDistance", 0, 0, 1, 5,
                                                     kBlue}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each sprite has a spot of its own, so a failing pixel tells which rule broke: (-3, 3) is pixel
// (40, 40), the switched-off renderer (160, 40), the inactive parent (40, 160), the destroyed
// object (160, 160), the empty name (100, 100) and the missing file (100, 40).
TEST_F(SdlDrawing, HiddenSpritesDrawNothing) {
    Sprite("white.svg", {-3, 3})->visible = false;
    Sprite("white.svg", {3, 3})->SetEnabled(false);
    GameObject* inactive = world.Create("Inactive");
    Sprite("white.svg", {-3, -3}, {}, inactive);
    inactive->SetActive(false);
    world.Destroy(&Sprite("white.svg", {3, -3})->gameObject());
    Sprite("", {0, 0});
    Sprite("missing.svg", {0, 3});
    const sdltest::Image png = Frame();
    for (auto [x, y] : {std::pair{40, 40}, {160, 40}, {40, 160}, {160, 160}, {100, 100}, {100, 40}})
        EXPECT_TRUE(Near(png.At(x, y), kBackground)) << x << "," << y;
}

// The sprite covers 60..140 and the panel 80..120. Pixel 125 therefore shows the sprite alone,
// which proves it was drawn under the panel.
TEST_F(SdlDrawing, InterfaceDrawsOverSprites) {
    Sprite("white.svg", {0, 0}, {1, 0, 0, 1})->size = {4, 4};
    Panel(MakeCanvas(), {40, 40}, {0, 0, 1, 1});
    const sdltest::Image png = Frame();
    EXPECT_TRUE(Near(png.At(100, 100), kBlue));
    EXPECT_TRUE(Near(png.At(125, 100), kRed));
}

// 0.5 x 0.5 leaves a quarter of white over black: 255 / 4 is about 64. Applying only one of the
// two would give 128.
TEST_F(SdlDrawing, FadeAndColourAlphaMultiply) {
    GameObject* panel = Panel(MakeCanvas(), {40, 40}, {1, 1, 1, 0.5f});
    panel->AddComponent<UIFade>()->alpha = 0.5f;
    EXPECT_TRUE(Near(Frame().At(100, 100), {64, 64, 64}));
}

// The square image has to fill x 50..150 and y 90..110. Keeping its proportions would make it only
// 20 pixels wide and leave x 55 and 145 black.
TEST_F(SdlDrawing, UIImageSpriteStretchesToItsRect) {
    GameObject* panel = Panel(MakeCanvas(), {100, 20}, {1, 1, 1, 1});
    panel->GetComponent<UIImage>()->sprite = "halves.svg";
    const sdltest::Image png = Frame();
    EXPECT_TRUE(Near(png.At(55, 100), kRed));
    EXPECT_TRUE(Near(png.At(145, 100), kBlue));
    EXPECT_TRUE(Near(png.At(100, 115), kBackground));
}

TEST_F(SdlDrawing, PressedButtonShrinks) {
    world.Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* button = Panel(MakeCanvas(), {100, 60}, {1, 1, 1, 1});
    button->AddComponent<UIButton>();
    // Just inside the button's left edge (x 50..150), outside the pressed image
    // (52.5..147.5).
    const int edgeX = 51;
    EXPECT_TRUE(Near(Frame().At(edgeX, 100), kWhite));
    // Pressed between the frames, so the next world step sees it. The first frame has already
    // shown that the edge pixel is lit while the button is at rest.
    world.input().PressPointer({100, 100});
    const sdltest::Image pressed = Frame();
    ASSERT_TRUE(button->GetComponent<UIButton>()->pressed());
    EXPECT_TRUE(Near(pressed.At(edgeX, 100), kBackground));
    EXPECT_TRUE(Near(pressed.At(100, 100), kWhite));
}

// Columns of the frame that text lit up inside a row band.
std::pair<int, int> LitColumns(const sdltest::Image& png, int y0, int y1) {
    // Start values outside the picture: a band without text returns {200, -1}, so a negative
    // second value means that nothing was lit. y1 itself is not included.
    int first = 200, last = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 200; ++x)
            if (png.At(x, y).g > 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(SdlDrawing, TextAlignsInsideItsRect) {
    GameObject* canvas = MakeCanvas();
    const UIText::Align aligns[] = {UIText::Align::Left, UIText::Align::Center,
                                    UIText::Align::Right};
    for (int i = 0; i < 3; ++i) {
        GameObject* o = world.Create("Text", canvas);
        auto* r = o->AddComponent<UIRect>();
        r->size = {180, 40};
        // Interface offsets grow downwards: -60, 0 and 60 centre the three rects on rows 40, 100
        // and 160, which gives the bands 20..60, 80..120 and 140..180 read below.
        r->offset = {0, -60.f + 60.f * i};
        auto* t = o->AddComponent<UIText>();
        t->text = "Уровень";
        t->fontSize = 20;
        t->align = aligns[i];
    }
    const sdltest::Image png = Frame();
    const auto [leftFirst, leftLast] = LitColumns(png, 20, 60);
    const auto [centreFirst, centreLast] = LitColumns(png, 80, 120);
    const auto [rightFirst, rightLast] = LitColumns(png, 140, 180);
    ASSERT_GT(leftLast, leftFirst) << "no text drawn";
    EXPECT_LE(leftFirst, 14);  // the rect spans x 10..190
    EXPECT_GE(rightLast, 185);
    // The middle of the lit columns, with a few pixels of room for the blank space around the
    // letters.
    EXPECT_NEAR((centreFirst + centreLast) / 2.0, 100, 3);
    EXPECT_NEAR(centreLast - centreFirst, leftLast - leftFirst,
                2);  // the same text, the same width
}

TEST_F(SdlDrawing, TextTooWideForItsRectWraps) {
    GameObject* o = world.Create("Text", MakeCanvas());
    auto* r = o->AddComponent<UIRect>();
    r->size = {120, 120};
    auto* t = o->AddComponent<UIText>();
    t->text = "one two three four five";
    t->fontSize = 20;
    const sdltest::Image png = Frame();
    const auto [first, last] = LitColumns(png, 40, 160);
    EXPECT_GE(first, 40);  // stays inside x 40..160
    EXPECT_LE(last, 160);
    int litRows = 0;
    // Looks at one row at a time and adds 1 if anything in it is lit. Two lines would give about
    // 30 rows, so passing 40 takes at least three.
    for (int y = 40; y < 160; ++y) litRows += LitColumns(png, y, y + 1).second >= 0;
    EXPECT_GT(litRows, 40);  // several lines of about 15 lit rows each
}

// Nothing has been presented at the first call, so there is no picture to save. After Frame() only
// the path can be the cause: missing folders are not created.
TEST_F(SdlDrawing, ScreenshotNeedsAFrameAndAWritablePath) {
    EXPECT_FALSE(backend->SaveScreenshot((assets.path() / "early.png").string()));
    Frame();
    EXPECT_FALSE(backend->SaveScreenshot((assets.path() / "no/such/folder/x.png").string()));
}

}  // namespace
