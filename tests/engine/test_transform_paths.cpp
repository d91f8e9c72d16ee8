// Placing an object at a world position undoes its parents' transforms from the root down; the
// short ways taken for parents that are neither scaled nor turned, and for short chains of
// unturned parents, must give the same floats. Reading the world position applies them from the
// object up.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/world.h"

using namespace engine;

namespace {

// Rotation is in degrees. The members are filled in this order by the braces in the chain table,
// so an entry that gives only a position is unscaled and unturned.
struct Local {
    Vec3 position;
    Vec3 scale{1, 1, 1};
    float rotation = 0;
};

// The general way: undo the move, the turn, then the scale (a zero scale maps to 0).
Vec3 Undo(const Local& t, Vec3 p) {
    // The result is a positive zero whatever the sign of a, and a scale of -0 counts as zero too.
    // The sign matters because SameBits tells 0 from -0.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    const float dx = p.x - t.position.x, dy = p.y - t.position.y;
    // A rotation of -0 also compares equal to 0 and comes this way. Going through cos and sin
    // instead could change the sign of a zero, as the products add a zero of their own.
    if (t.rotation == 0)
        return {safeDiv(dx, t.scale.x), safeDiv(dy, t.scale.y),
                safeDiv(p.z - t.position.z, t.scale.z)};
    // The angle is negated to turn back, and the scale is divided out last because Do applies it
    // first. With a 90 degree turn, an offset of (2, 0) goes back to about (0, -2).
    const float r = -t.rotation * (3.14159265358979f / 180.f);
    const float c = std::cos(r), s = std::sin(r);
    return {safeDiv(dx * c - dy * s, t.scale.x), safeDiv(dx * s + dy * c, t.scale.y),
            safeDiv(p.z - t.position.z, t.scale.z)};
}

// The general way up: scale, turn, then move.
Vec3 Do(const Local& t, Vec3 p) {
    // Scaling must come before the turn: with scale (2, 1) and 90 degrees, (1, 0) becomes (2, 0)
    // and then about (0, 2), while turning first would give about (0, 1).
    const float sx = p.x * t.scale.x, sy = p.y * t.scale.y;
    if (t.rotation == 0)
        return {sx + t.position.x, sy + t.position.y, p.z * t.scale.z + t.position.z};
    const float r = t.rotation * (3.14159265358979f / 180.f);
    const float c = std::cos(r), s = std::sin(r);
    return {sx * c - sy * s + t.position.x, sx * s + sy * c + t.position.y,
            p.z * t.scale.z + t.position.z};
}

struct Chain {
    const char* name;
    std::vector<Local> parents;  // root first
};

class TransformPaths : public ::testing::TestWithParam<Chain> {};

// Plain == takes 0 and -0 as equal and a NaN as unequal to itself. The sign is therefore compared
// apart, and two NaNs of the same sign match whatever their payload.
bool SameBits(float a, float b) {
    return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
}

// Each object becomes the parent of the next, so the list runs from the root down and the returned
// child hangs under the last one. With an empty list the child has no parent.
GameObject* Build(World& w, const std::vector<Local>& parents) {
    GameObject* parent = nullptr;
    for (const Local& t : parents) {
        GameObject* o = w.Create("p", parent);
        o->localPosition = t.position;
        o->localScale = t.scale;
        o->localRotation = t.rotation;
        parent = o;
    }
    return w.Create("child", parent);
}

}  // namespace

TEST_P(TransformPaths, SetPositionUndoesEveryParentExactly) {
    World w;
    GameObject* child = Build(w, GetParam().parents);
    // The last target mixes sizes: near 1e7 neighbouring floats are 1 apart, so adding up the
    // parents' offsets before subtracting could round differently from undoing them one by one.
    for (const Vec3 target :
         {Vec3{0.1f, -0.3f, 0.7f}, Vec3{-12.25f, 3.5f, -0.f}, Vec3{1e7f, -1e-7f, 2.f}}) {
        child->SetPosition(target);
        Vec3 expected = target;
        // The root comes first because the target is in world space. In "scaled", x = -12.25
        // becomes (-12.25 - 1) / 2 = -6.625 under the root, then -6.625 + 0.7 = -5.925 under the
        // second parent.
        for (const Local& t : GetParam().parents) expected = Undo(t, expected);
        EXPECT_TRUE(SameBits(child->localPosition.x, expected.x)) << child->localPosition.x;
        EXPECT_TRUE(SameBits(child->localPosition.y, expected.y)) << child->localPosition.y;
        EXPECT_TRUE(SameBits(child->localPosition.z, expected.z)) << child->localPosition.z;
    }
}

TEST_P(TransformPaths, PositionAppliesEveryParentExactly) {
    World w;
    GameObject* child = Build(w, GetParam().parents);
    for (const Vec3 local :
         {Vec3{0.1f, -0.3f, 0.7f}, Vec3{-12.25f, 3.5f, -0.f}, Vec3{1e7f, -1e-7f, 2.f}}) {
        child->localPosition = local;
        Vec3 expected = local;
        const auto& parents = GetParam().parents;
        // The list is walked backwards, nearest parent first. In "mirrored", x = 0.1 becomes 5.1
        // under the inner parent and then -5.1 under the root; the other order would give 4.9.
        for (auto t = parents.rbegin(); t != parents.rend(); ++t) expected = Do(*t, expected);
        const Vec3 got = child->position();
        EXPECT_TRUE(SameBits(got.x, expected.x)) << got.x;
        EXPECT_TRUE(SameBits(got.y, expected.y)) << got.y;
        EXPECT_TRUE(SameBits(got.z, expected.z)) << got.z;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parents, TransformPaths,
    ::testing::Values(
        Chain{"plain", {{{1.5f, -2.f, 0.25f}}, {{0.1f, 0.2f, 0.3f}}}},
        Chain{"scaled", {{{1.f, 2.f, 3.f}, {2.f, 0.5f, 1.f}}, {{-0.7f, 0.f, 0.f}}}},
        Chain{"zeroScale", {{{1.f, 1.f, 0.f}, {0.f, 1.f, 1.f}}}},
        Chain{"negativeZeroTurn", {{{0.3f, 0.f, 0.f}, {1.f, 1.f, 1.f}, -0.f}}},
        Chain{"turned", {{{0.f, 4.f, 0.f}}, {{2.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 90.f}}},
        Chain{"mirrored", {{{0.f, 0.f, 0.f}, {-1.f, 1.f, 1.f}}, {{5.f, 5.f, 5.f}}}},
        Chain{"single", {{{2.5f, -1.f, 0.5f}, {0.68f, 0.68f, 1.f}}}},
        Chain{"turnedRoot",
              {{{1.f, 2.f, 0.f}, {1.f, 1.f, 1.f}, 30.f}, {{0.5f, 0.f, 0.f}, {2.f, 2.f, 1.f}}}},
        Chain{"deep",
              {{{1.f, 0.f, 0.f}, {0.5f, 0.5f, 1.f}},
               {{0.f, -3.f, 1.f}},
               {{0.2f, 0.2f, 0.f}, {1.f, 1.f, 1.f}, -45.f},
               {{-1.f, 7.f, 0.f}, {3.f, 1.f, 0.f}}}}),
    [](const auto& info) { return std::string(info.param.name); });
