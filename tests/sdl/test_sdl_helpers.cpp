// The SDL backend's rules that need no window: draw order, line wrapping,
// raster size steps and the bounded caches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/lru_cache.h"
#include "engine/sdl/sdl_textures.h"
#include "engine/sdl/sprite_order.h"
#include "engine/sdl/text_layout.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Checks the backend's plain rules without starting SDL or loading an image. The draw order tests
// build small worlds and turn the sorted list into object names, so a failure reads as names
// instead of pointers. Line wrapping gets a made-up text measure in place of a font, which makes
// widths easy to work out by hand. Size steps and the cache are checked directly, by values and by
// what the cache still holds.
std::vector<std::string> Names(const std::vector<const SpriteRenderer*>& sprites) {
    std::vector<std::string> names;
    for (const SpriteRenderer* s : sprites) names.push_back(s->gameObject().name());
    return names;
}

// Gives each sprite an image name because one without a name is left out of the list; the file
// need not exist. Returns the renderer so that a test can hide, disable or destroy it.
SpriteRenderer* AddSprite(World& w, const char* name, int order, float z,
                          GameObject* parent = nullptr) {
    GameObject* o = w.Create(name, parent);
    o->localPosition = {0, 0, z};
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = "Sprites/x.svg";
    r->sortingOrder = order;
    return r;
}

// "back" has the lowest sorting order and "front" the highest, so z 9 does not push it back.
// Between them "farViaParent" is drawn first because its parent's z of 2 counts. "near" and
// "nearToo" tie and keep the order of creation.
TEST(SpriteOrder, SortingOrderThenFartherFirstThenHierarchy) {
    World w;
    AddSprite(w, "near", 0, 0);
    GameObject* parent = w.Create("Parent");
    parent->localPosition = {0, 0, 2};
    AddSprite(w, "farViaParent", 0, 0, parent);  // world z 2
    AddSprite(w, "front", 1, 9);
    AddSprite(w, "nearToo", 0, 0);
    AddSprite(w, "back", -1, 0);
    EXPECT_EQ(Names(SpritesInDrawOrder(w)),
              (std::vector<std::string>{"back", "farViaParent", "near", "nearToo", "front"}));
}

// Each sprite but the first breaks one rule. The destroyed one has to be gone at once, as no world
// step runs before the list is made.
TEST(SpriteOrder, LeavesOutWhatCannotBeSeen) {
    World w;
    AddSprite(w, "shown", 0, 0);
    AddSprite(w, "hidden", 0, 0)->visible = false;
    AddSprite(w, "disabled", 0, 0)->SetEnabled(false);
    AddSprite(w, "noSprite", 0, 0)->sprite.clear();
    GameObject* off = w.Create("Off");
    AddSprite(w, "underInactive", 0, 0, off);
    off->SetActive(false);
    w.Destroy(&AddSprite(w, "destroyed", 0, 0)->gameObject());
    EXPECT_EQ(Names(SpritesInDrawOrder(w)), (std::vector<std::string>{"shown"}));
}

// Ten pixels a character.
int Measure(std::string_view s) {
    return static_cast<int>(s.size()) * 10;
}

// A width of 0 means no limit; only line breaks in the text then split it.
struct WrapCase {
    const char* text;
    int width;
    std::vector<std::string> lines;
};

// The width is inclusive: "one two" measures 70 and fits in 70. "aa   bb cc" measures 100, so it
// is wrapped, and with its spaces collapsed "aa bb" fits exactly in 50. Empty lines are kept, and
// "\r\n" counts as one break.
TEST(WrapLines, BreaksBetweenWordsToFitTheWidth) {
    const WrapCase cases[] = {
        {"fits", 100, {"fits"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 30, {"one", "two", "three"}},  // "three" is too long but keeps a line
        {"a  b", 50, {"a  b"}},                          // fits: left as written
        {"aa   bb cc", 50, {"aa bb", "cc"}},             // wrapped: runs of spaces collapse
        {"top\nbottom", 0, {"top", "bottom"}},
        {"first line\n\nthird", 100, {"first line", "", "third"}},
        {"windows\r\nbreak", 100, {"windows", "break"}},
        {"no wrap without a width", 0, {"no wrap without a width"}},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(WrapLines(c.text, c.width, Measure), c.lines) << c.text;
}

// Steps are powers of two and the sizes halfway between them: 16, 24, 32, 48, 64, 96, 128, 192. A
// size takes the first step that is not smaller, so 100 passes 96 and gets 128. Results stay
// within 16 and 4096, which is why 9000 gives 4096.
TEST(SizeStep, NeverSmallerThanDrawnAndAtMostHalfAgainLarger) {
    const std::pair<float, int> cases[] = {{0, 16},      {16, 16},    {16.5f, 24}, {24, 24},
                                           {25, 32},     {100, 128},  {129, 192},  {3000, 3072},
                                           {4000, 4096}, {9000, 4096}};
    for (auto [pixels, step] : cases) EXPECT_EQ(sdl::SizeStep(pixels), step) << pixels;
}

// A lookup counts as use. Finding 1 leaves 2 as the oldest, so inserting 3 into the full cache
// drops 2.
TEST(LruCache, ForgetsTheEntryUsedLongestAgo) {
    LruCache<int, std::string> cache(2);
    cache.Insert(1, "one");
    cache.Insert(2, "two");
    ASSERT_NE(cache.Find(1), nullptr);  // 2 is now the oldest
    cache.Insert(3, "three");
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.Find(2), nullptr);
    ASSERT_NE(cache.Find(1), nullptr);
    EXPECT_EQ(*cache.Find(1), "one");
    EXPECT_EQ(*cache.Find(3), "three");
}

// Replacing takes no second slot, so the size stays 1 and the new value is the one found.
TEST(LruCache, InsertingAnExistingKeyReplacesIt) {
    LruCache<int, std::string> cache(2);
    cache.Insert(1, "one");
    cache.Insert(1, "uno");
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(*cache.Find(1), "uno");
}

}  // namespace
