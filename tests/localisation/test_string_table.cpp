/*
 * Feeds XML text to ParseStringTable and compares the resulting map or the error message. Tests
 * that expect success assert ok() before they look into strings, so a failed parse ends the test
 * with its error printed.
 */
#include <gtest/gtest.h>

#include <string>

#include "localisation/string_table.h"

namespace gemfall {
namespace {

TEST(StringTable, ReadsEveryEntryOfTheRoot) {
    // The root and one entry use other element names, so the name attribute alone supplies the
    // key. Entities are decoded, CDATA is taken literally, the space after "Best:" survives, and
    // an empty element still gives a key with an empty text.
    const ParsedStrings parsed = ParseStringTable(R"(<?xml version="1.0" encoding="utf-8"?>
<anything>
  <string name="Play">Играть</string>
  <entry name="Amp">Tom &amp; Jerry &lt;3</entry>
  <string name="Best">Best: </string>
  <string name="Empty"></string>
  <string name="Raw"><![CDATA[a < b]]></string>
</anything>)");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const StringTable expected = {{"Play", "Играть"},
                                  {"Amp", "Tom & Jerry <3"},
                                  {"Best", "Best: "},
                                  {"Empty", ""},
                                  {"Raw", "a < b"}};
    EXPECT_EQ(parsed.strings, expected);
}

TEST(StringTable, TextOfNestedElementsIsPartOfTheEntry) {
    const ParsedStrings parsed =
        ParseStringTable(R"(<strings><string name="Win">You <b>won</b></string></strings>)");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.strings.at("Win"), "You won");
}

TEST(StringTable, FaultsStopReading) {
    struct Case {
        const char* what;
        const char* xml;
        const char* errorMentions;
    };
    // The first two cases begin with a good entry, so the fault lies in the second one. "entry 2"
    // shows that the message counts entries from 1.
    const Case cases[] = {
        {"repeated key", R"(<s><e name="A">1</e><e name="A">2</e></s>)", "\"A\""},
        {"entry without name", R"(<s><e name="A">1</e><e key="B">2</e></s>)", "entry 2"},
        {"malformed", R"(<s><e name="A">1</s>)", "XML"},
        {"no root", "", "XML"},
        {"text only", "just words", "XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ParsedStrings parsed = ParseStringTable(c.xml);
        EXPECT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error.find(c.errorMentions), std::string::npos) << parsed.error;
    }
}

TEST(StringTable, KeysDifferingInCaseAreDifferentKeys) {
    const ParsedStrings parsed =
        ParseStringTable(R"(<s><e name="play">a</e><e name="Play">b</e></s>)");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // Two entries prove that neither key replaced the other.
    EXPECT_EQ(parsed.strings.size(), 2u);
    EXPECT_EQ(parsed.strings.at("Play"), "b");
}

}  // namespace
}  // namespace gemfall
