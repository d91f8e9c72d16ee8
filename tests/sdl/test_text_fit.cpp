// A text too big for its box is drawn in a smaller font: the chosen size never lets the text
// spill over the box, and it is the largest size that does not.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/sdl_text.h"
#include "engine/sdl/text_layout.h"
#include "sdl_test_support.h"

namespace {

using engine::FitPixelSize;
using engine::TextExtent;
using engine::WrapLines;

// A font whose every character is 0.6 of the pixel size wide and whose lines are 1.2 apart.
TextExtent FakeExtent(const std::string& text, int boxW, int size) {
    const auto measure = [size](std::string_view s) {
        return static_cast<int>(s.size()) * size * 6 / 10;
    };
    TextExtent e;
    const std::vector<std::string> lines = WrapLines(text, boxW, measure);
    for (const std::string& line : lines) e.w = std::max(e.w, measure(line));
    e.lines = static_cast<int>(lines.size());
    e.h = e.lines * size * 12 / 10;
    return e;
}

bool Fits(const TextExtent& e, int boxW, int boxH) {
    return e.w <= boxW && (e.h <= boxH || e.lines <= 1);
}

struct FitCase {
    std::string text;
    int boxW, boxH, size;
};

const FitCase kCases[] = {
    {"Play", 300, 60, 40},                                // fits as designed
    {"Einstellungen", 124, 56, 22},                       // one long word
    {"Wie man spielt", 124, 56, 22},                      // wraps into two lines that fit
    {"Sie haben keine Leben mehr", 400, 50, 32},          // two lines too tall for one row
    {"Obejrzyj film, aby zdobyć klejnoty", 190, 50, 26},  // several lines
    {"Ok", 40, 20, 40},                                   // a short low box: one line stays
    {"Nie masz już wystarczająco klejnotów", 120, 30, 30},
};

TEST(FitPixelSize, NeverSpillsOverTheBoxAndShrinksNoMoreThanNeeded) {
    for (const FitCase& c : kCases) {
        const auto extentAt = [&](int size) { return FakeExtent(c.text, c.boxW, size); };
        const int size = FitPixelSize(c.size, c.size / 2, c.boxW, c.boxH, extentAt);
        ASSERT_LE(size, c.size) << c.text;
        ASSERT_GE(size, c.size / 2) << c.text;
        if (size == c.size / 2 && !Fits(extentAt(size), c.boxW, c.boxH)) continue;  // cannot fit
        EXPECT_TRUE(Fits(extentAt(size), c.boxW, c.boxH)) << c.text << " at " << size;
        if (size < c.size) {
            EXPECT_FALSE(Fits(extentAt(size + 1), c.boxW, c.boxH)) << c.text << " at " << size;
        }
    }
}

TEST(FitPixelSize, KeepsItsSizeWhenItFitsAndGivesUpAtTheSmallest) {
    const auto fitsAlways = [](int) { return TextExtent{10, 10, 1}; };
    EXPECT_EQ(FitPixelSize(30, 15, 100, 40, fitsAlways), 30);
    const auto neverFits = [](int size) { return TextExtent{1000 + size, 10, 1}; };
    EXPECT_EQ(FitPixelSize(30, 15, 100, 40, neverFits), 15);
    // A single line taller than the box is left alone: only its width counts.
    const auto tallLine = [](int size) { return TextExtent{size, 2 * size, 1}; };
    EXPECT_EQ(FitPixelSize(30, 15, 100, 20, tallLine), 30);
}

// The real font: the image drawn at the fitted size is no wider than the box, and no taller
// unless it is one line.
TEST(TextRendererFit, TheDrawnImageStaysInsideTheBox) {
    sdltest::UseHeadlessSdl();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        engine::sdl::TextRenderer text(renderer);
        for (const FitCase& c : kCases) {
            engine::sdl::TextShape shape;
            shape.pixelSize = c.size;
            shape.outline = 2;
            const int size = text.FittedPixelSize(c.text, shape, c.boxW, c.boxH);
            EXPECT_LE(size, c.size) << c.text;
            shape.pixelSize = size;
            shape.maxWidth = c.boxW;
            const engine::sdl::TextImage* image = text.Get(c.text, shape);
            ASSERT_NE(image, nullptr) << c.text;
            if (size == c.size / 2) continue;  // the smallest readable size: it may spill
            shape.maxWidth = 0;
            const engine::sdl::TextImage* oneLine = text.Get("Ag", shape);
            ASSERT_NE(oneLine, nullptr);
            const bool wrapped = image->h > oneLine->h;
            EXPECT_LE(image->w + 2 * shape.outline, c.boxW) << c.text << " at " << size;
            if (wrapped) {
                EXPECT_LE(image->h + 2 * shape.outline, c.boxH) << c.text << " at " << size;
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_Quit();
}

}  // namespace
