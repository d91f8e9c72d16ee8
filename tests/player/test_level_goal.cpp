// The goal kind and limit kind read from a level file: goals already read are kept per thread,
// so a read must still follow the file as it is now, and leave alone what the file does not say.
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "game/level_types.h"
#include "player/level_button.h"

using gemfall::LIMIT;
using gemfall::ReadLevelGoal;
using gemfall::Target;

namespace {

struct GoalRead {
    const char* text;  // the level file as it is at this read; nullptr: no such file
    bool found;
    Target tar;
    LIMIT limit;
};

TEST(ReadLevelGoal, FollowsTheFileThroughEveryChangeAndKeepsWhatItDoesNotSay) {
    constexpr int kLevel = 931;
    // Each read starts from the values below, so a line that is missing or does not read shows.
    constexpr Target kBefore = Target::INGREDIENT;
    constexpr LIMIT kBeforeLimit = LIMIT::TIME;
    const GoalRead reads[] = {
        {"MODE 1\nLIMIT 0/20\n", true, Target::COLLECT, LIMIT::MOVES},
        {"MODE 1\nLIMIT 0/20\n", true, Target::COLLECT, LIMIT::MOVES},  // the same text again
        {"MODE 3\nLIMIT 1/90\n", true, Target::BLOCKS, LIMIT::TIME},    // the file was edited
        {"SIZE 9/9\n", true, kBefore, kBeforeLimit},                    // no goal lines at all
        {"MODE 0\r\nLIMIT //0/25\r\n", true, Target::SCORE, LIMIT::MOVES},
        {"MODE x\nLIMIT 0/30\n", true, kBefore, LIMIT::MOVES},  // a number that does not read
        {"MODE x\nLIMIT 0/30\n", true, kBefore, LIMIT::MOVES},
        {"MODE 2\nMODE 1\nLIMIT 0/30\n", true, Target::COLLECT, LIMIT::MOVES},  // the last wins
        {"", true, kBefore, kBeforeLimit},
        {nullptr, false, kBefore, kBeforeLimit},
        {"MODE 2\nLIMIT 0/30\n", true, Target::INGREDIENT, LIMIT::MOVES},
    };
    for (const GoalRead& r : reads) {
        // A fresh store each time: no file, or one with this read's text.
        engine::Resources resources("/nonexistent-assets");
        if (r.text) resources.Override("Levels/" + std::to_string(kLevel), r.text);
        Target tar = kBefore;
        LIMIT limit = kBeforeLimit;
        EXPECT_EQ(ReadLevelGoal(resources, kLevel, tar, limit), r.found) << (r.text ? r.text : "");
        EXPECT_EQ(tar, r.tar) << (r.text ? r.text : "(missing)");
        EXPECT_EQ(limit, r.limit) << (r.text ? r.text : "(missing)");
    }
}

TEST(ReadLevelGoal, TwoStoresWithDifferentFilesForOneLevelEachGetTheirOwn) {
    engine::Resources a("/nonexistent-assets"), b("/nonexistent-assets");
    a.Override("Levels/932", "MODE 1\nLIMIT 1/60\n");
    b.Override("Levels/932", "MODE 3\nLIMIT 0/40\n");
    for (int round = 0; round < 2; ++round) {
        Target tar = Target::SCORE;
        LIMIT limit = LIMIT::MOVES;
        ASSERT_TRUE(ReadLevelGoal(a, 932, tar, limit));
        EXPECT_EQ(tar, Target::COLLECT);
        EXPECT_EQ(limit, LIMIT::TIME);
        ASSERT_TRUE(ReadLevelGoal(b, 932, tar, limit));
        EXPECT_EQ(tar, Target::BLOCKS);
        EXPECT_EQ(limit, LIMIT::MOVES);
    }
}

}  // namespace
