// Placing an object at a world position undoes its parents' transforms from the root down; the
// short way taken for parents that are neither scaled nor turned must give the same floats.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/world.h"

using namespace engine;

namespace {

struct Local {
    Vec3 position;
    Vec3 scale{1, 1, 1};
    float rotation = 0;
};

// The general way: undo the move, the turn, then the scale (a zero scale maps to 0).
Vec3 Undo(const Local& t, Vec3 p) {
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    const float dx = p.x - t.position.x, dy = p.y - t.position.y;
    if (t.rotation == 0)
        return {safeDiv(dx, t.scale.x), safeDiv(dy, t.scale.y),
                safeDiv(p.z - t.position.z, t.scale.z)};
    const float r = -t.rotation * (3.14159265358979f / 180.f);
    const float c = std::cos(r), s = std::sin(r);
    return {safeDiv(dx * c - dy * s, t.scale.x), safeDiv(dx * s + dy * c, t.scale.y),
            safeDiv(p.z - t.position.z, t.scale.z)};
}

struct Chain {
    const char* name;
    std::vector<Local> parents;  // root first
};

class TransformPaths : public ::testing::TestWithParam<Chain> {};

bool SameBits(float a, float b) {
    return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
}

}  // namespace

TEST_P(TransformPaths, SetPositionUndoesEveryParentExactly) {
    World w;
    GameObject* parent = nullptr;
    for (const Local& t : GetParam().parents) {
        GameObject* o = w.Create("p", parent);
        o->localPosition = t.position;
        o->localScale = t.scale;
        o->localRotation = t.rotation;
        parent = o;
    }
    GameObject* child = w.Create("child", parent);
    for (const Vec3 target :
         {Vec3{0.1f, -0.3f, 0.7f}, Vec3{-12.25f, 3.5f, -0.f}, Vec3{1e7f, -1e-7f, 2.f}}) {
        child->SetPosition(target);
        Vec3 expected = target;
        for (const Local& t : GetParam().parents) expected = Undo(t, expected);
        EXPECT_TRUE(SameBits(child->localPosition.x, expected.x)) << child->localPosition.x;
        EXPECT_TRUE(SameBits(child->localPosition.y, expected.y)) << child->localPosition.y;
        EXPECT_TRUE(SameBits(child->localPosition.z, expected.z)) << child->localPosition.z;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parents, TransformPaths,
    ::testing::Values(Chain{"plain", {{{1.5f, -2.f, 0.25f}}, {{0.1f, 0.2f, 0.3f}}}},
                      Chain{"scaled", {{{1.f, 2.f, 3.f}, {2.f, 0.5f, 1.f}}, {{-0.7f, 0.f, 0.f}}}},
                      Chain{"zeroScale", {{{1.f, 1.f, 0.f}, {0.f, 1.f, 1.f}}}},
                      Chain{"negativeZeroTurn", {{{0.3f, 0.f, 0.f}, {1.f, 1.f, 1.f}, -0.f}}},
                      Chain{"turned",
                            {{{0.f, 4.f, 0.f}}, {{2.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 90.f}}},
                      Chain{"mirrored", {{{0.f, 0.f, 0.f}, {-1.f, 1.f, 1.f}}, {{5.f, 5.f, 5.f}}}}),
    [](const auto& info) { return std::string(info.param.name); });
