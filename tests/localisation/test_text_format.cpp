/*
 * Checks how FormatText puts arguments into numbered placeholders, first from a vector of strings
 * and then from a mixed argument list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localisation/text_format.h"

namespace gemfall {
namespace {

TEST(FormatText, FillsPlaceholdersByIndex) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    };
    // A placeholder with no matching argument, or with anything but plain digits inside, stays as
    // written. In "{{0}" the first brace is copied and the {0} after it is filled. Inserted text
    // is not scanned again: an argument "{1}" stays "{1}" even though argument 1 is "y".
    const Case cases[] = {
        {"Level {0}", {"12"}, "Level 12"},
        {"Levels {0}–{1}", {"1", "10"}, "Levels 1–10"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {"x"}, "xx"},
        {"Moves: +{0}", {"5"}, "Moves: +5"},
        {"No placeholders", {"unused"}, "No placeholders"},
        {"Missing {1}", {"only one"}, "Missing {1}"},
        {"Not ours: {name} {} {-1} {+0}", {"x"}, "Not ours: {name} {} {-1} {+0}"},
        {"Open {{0} brace", {"x"}, "Open {x brace"},
        {"Unclosed {0", {"x"}, "Unclosed {0"},
        {"Get %n points", {"2500"}, "Get %n points"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"Argument {0} keeps {1}", {"{1}", "y"}, "Argument {1} keeps y"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatText(c.text, c.args), c.expected) << c.text;
    }
}

TEST(FormatText, NumbersAndTextsMix) {
    EXPECT_EQ(FormatText("{0}: {1} of {2}", "Gems", 7, 20L), "Gems: 7 of 20");
    EXPECT_EQ(FormatText("{0}", -3), "-3");
    EXPECT_EQ(FormatText("Уровень {0}", std::string("12")), "Уровень 12");
}

}  // namespace
}  // namespace gemfall
