/*
 * Checks the XML reader on strings held in memory, and the resource loader on real files written
 * under a temporary folder. A resource test typically writes its files, opens a Resources on that
 * folder and compares what it reads with the bytes written, counting log lines where silence or a
 * warning is part of the answer. The helper classes undo their changes to the disk, the log sink
 * and the environment in their destructors, so an ASSERT that leaves a test early still cleans up.
 * The environment belongs to the whole process, so a test that changes it must not overlap another
 * that reads it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/xml.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;
using engine::XmlDocument;
using engine::XmlNode;

// Owns a new, uniquely named folder for as long as the object lives; whatever was written inside
// goes with it.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        // An unset and an empty TMPDIR both fall back to /tmp. mkdtemp replaces the six X's in
        // place, so the name needs a writable buffer and must end with them.
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/gemfall-res-XXXXXX";
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
        // The error_code form reports a failed removal without throwing, which a destructor must
        // not do; the error is dropped and the folder may stay behind.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // The join is plain text, unlike that of fs::path: a name starting with a slash would be
    // appended and would not replace the folder.
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Missing parent folders are made and an earlier file is replaced. Binary mode and the explicit
// size keep line ends and NUL bytes as given.
void WriteFile(const std::string& path, std::string_view data) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Collects log lines while it lives. The sink holds this object's address, so the object has to
// stay where it was made.
class LogCapture {
public:
    LogCapture() {
        engine::log::SetSink([this](engine::log::Level level, std::string_view message) {
            // The message is a view that need not outlive the call, so its text is copied.
            lines.emplace_back(level, std::string(message));
        });
    }
    // The sink is cleared before lines goes away. It is set to an empty one, not to the one
    // before, so captures should not be nested.
    ~LogCapture() { engine::log::SetSink({}); }
    int Count(engine::log::Level level) const {
        int n = 0;
        for (const auto& line : lines) n += line.first == level;
        return n;
    }
    std::vector<std::pair<engine::log::Level, std::string>> lines;
};

// --- XML ---------------------------------------------------------------------------------------

constexpr const char* kLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- a level file -->
<level id="12" name="Ice &amp; Fire" title="Лёд 🎮">
    <goal type="gem" count="20"/>
    <!-- between goals -->
    <goal type="ice" count="5"/>
    <board>  row one
row two  </board>
    <note><![CDATA[x < y && "quoted"]]></note>
    <hint>a &lt;b&gt; &#65;<em>inner</em> tail</hint>
    <empty/>
</level>
)";

TEST(Xml, ReadsElementsAttributesAndText) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(kLevel)) << doc.error();
    EXPECT_TRUE(doc.error().empty());
    const XmlNode level = doc.root();
    ASSERT_TRUE(level);
    EXPECT_EQ(level.name(), "level");

    EXPECT_EQ(level.attribute("id"), "12");
    EXPECT_EQ(level.attribute("name"), "Ice & Fire");
    EXPECT_EQ(level.attribute("title"), "Лёд 🎮");
    EXPECT_EQ(level.attribute("missing"), "");
    EXPECT_EQ(level.attribute("missing", "fallback"), "fallback");
    EXPECT_TRUE(level.hasAttribute("id"));
    EXPECT_FALSE(level.hasAttribute("missing"));
    EXPECT_FALSE(level.hasAttribute("i"));  // no prefix matches

    // Children are elements only: no comments, no whitespace text.
    const std::vector<XmlNode> all = level.children();
    // The six are two goals, board, note, hint and empty. The comment between the goals and the
    // indentation around them do not count.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0].name(), "goal");
    EXPECT_EQ(all[1].name(), "goal");
    EXPECT_EQ(all[2].name(), "board");
    EXPECT_EQ(all[5].name(), "empty");

    const std::vector<XmlNode> goals = level.children("goal");
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(goals[0].attribute("type"), "gem");
    EXPECT_EQ(goals[0].attribute("count"), "20");
    EXPECT_EQ(goals[1].attribute("type"), "ice");
    EXPECT_TRUE(level.children("nothing").empty());

    // child() is the first with that name.
    EXPECT_EQ(level.child("goal").attribute("type"), "gem");
    EXPECT_EQ(level.child("board").text(), "  row one\nrow two  ");
    // Inside CDATA the characters are taken as they stand, so the bare < and && are no error.
    EXPECT_EQ(level.child("note").text(), "x < y && \"quoted\"");
    // The entities and &#65; are decoded into one run of text, which ends where <em> starts; "
    // tail" is a later text child and is left out.
    EXPECT_EQ(level.child("hint").text(), "a <b> A");  // the first text child
    EXPECT_EQ(level.child("hint").child("em").text(), "inner");
    EXPECT_EQ(level.child("empty").text(), "");
    EXPECT_TRUE(level.child("empty").children().empty());
    EXPECT_EQ(level.child("goal").text(), "");
}

TEST(Xml, MissingNodesAreEmptyAndSafe) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(kLevel));
    // A child that is not there is a node that tests false, not an error. Calls on it give empty
    // answers or the fallback, so a path of child() calls can be followed without a check at each
    // step.
    const XmlNode none = doc.root().child("nope");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.text(), "");
    EXPECT_EQ(none.attribute("x", "fb"), "fb");
    EXPECT_FALSE(none.hasAttribute("x"));
    EXPECT_FALSE(none.child("y"));
    EXPECT_TRUE(none.children().empty());
    EXPECT_TRUE(none.children("y").empty());
    EXPECT_FALSE(none.child("y").child("z"));

    const XmlNode defaulted;
    EXPECT_FALSE(defaulted);
    EXPECT_EQ(defaulted.attribute("a", "b"), "b");

    XmlDocument empty;
    EXPECT_FALSE(empty.root());
}

TEST(Xml, MalformedTextGivesFalseAndAnError) {
    // In order: nothing at all, no element, a goal left open, an unclosed quote, an unquoted
    // value, a stray < after the root, and a root left open.
    const char* bad[] = {
        "",
        "just text",
        "<level><goal></level>",
        "<level id=\"1>",
        "<level a=1/>",
        "<level></level><",
        "<a><b/>",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        XmlDocument doc;
        EXPECT_FALSE(doc.Parse(text));
        EXPECT_FALSE(doc.error().empty());
        EXPECT_FALSE(doc.root());
    }

    // The error says where.
    XmlDocument doc;
    EXPECT_FALSE(doc.Parse("<level>\n  <goal>\n</level>\n"));
    EXPECT_NE(doc.error().find("line 3"), std::string::npos) << doc.error();

    // A failed parse drops the earlier document; a good one clears the error.
    ASSERT_TRUE(doc.Parse("<a x=\"1\"/>"));
    EXPECT_TRUE(doc.error().empty());
    EXPECT_EQ(doc.root().attribute("x"), "1");
    EXPECT_FALSE(doc.Parse("<a"));
    EXPECT_FALSE(doc.root());
    ASSERT_TRUE(doc.Parse("<b/>"));
    EXPECT_EQ(doc.root().name(), "b");
}

TEST(Xml, ParsesTextThatIsNotNulTerminatedAndSurvivesMoves) {
    const std::string buffer = "<a v=\"1\"/>trailing bytes that are not part of the view";
    XmlDocument doc;
    // The first 10 characters are exactly <a v="1"/>. A parser that read on to the NUL would run
    // into the trailing words.
    ASSERT_TRUE(doc.Parse(std::string_view(buffer).substr(0, 10))) << doc.error();
    const XmlNode a = doc.root();
    EXPECT_EQ(a.attribute("v"), "1");

    // Nodes stay valid when the document moves; the parsed text is the document's own copy.
    XmlDocument moved(std::move(doc));
    // This node was taken before the move and never fetched again, so it only works if the parsed
    // tree keeps its address when its owner changes.
    EXPECT_EQ(a.attribute("v"), "1");
    EXPECT_EQ(moved.root().name(), "a");
    XmlDocument assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.root().attribute("v"), "1");
    EXPECT_FALSE(moved.root());  // NOLINT(bugprone-use-after-move): a moved-from document is empty
    EXPECT_TRUE(moved.Parse("<again/>"));
    EXPECT_EQ(moved.root().name(), "again");
}

// --- Resources ---------------------------------------------------------------------------------

TEST(Resources, ReadsBytesExactly) {
    TempDir dir;
    const std::string root = dir / "assets";
    std::string level = "<level id=\"12\">\r\nline\n";
    // The length is needed because the text starts with a NUL, where a plain C string would end.
    // The 8 bytes are NUL, 01, ff, fe, a space and "end"; the \r\n before them would show any line
    // end translation.
    level += std::string("\0\x01\xff\xfe end", 8);
    WriteFile(root + "/Levels/12", level);
    std::string big(1 << 20, '\0');
    // A fixed seed gives the same megabyte on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (char& c : big) c = static_cast<char>(rng());
    WriteFile(root + "/Sprites/big.bin", big);
    WriteFile(root + "/empty", "");

    LogCapture log;
    const Resources res(root);
    EXPECT_EQ(res.root(), root);
    EXPECT_EQ(res.LoadText("Levels/12"), level);
    const auto bytes = res.LoadBytes("Levels/12");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), level);
    EXPECT_EQ(res.LoadText("Sprites/big.bin"), big);
    const auto bigBytes = res.LoadBytes("Sprites/big.bin");
    ASSERT_TRUE(bigBytes.has_value());
    EXPECT_EQ(std::string(bigBytes->begin(), bigBytes->end()), big);

    // An empty file is an empty resource, not a missing one.
    EXPECT_EQ(res.LoadText("empty"), std::string());
    EXPECT_EQ(res.LoadBytes("empty"), std::vector<uint8_t>());

    EXPECT_TRUE(res.Exists("Levels/12"));
    EXPECT_FALSE(res.Exists("Levels"));  // a folder is no resource
    EXPECT_EQ(res.FullPath("Levels/12"), root + "/Levels/12");
    // Single dots, doubled slashes and a slash at the end of the root are all accepted and lead to
    // the same file.
    EXPECT_EQ(res.LoadText("./Levels/12"), level);
    EXPECT_EQ(res.LoadText("Levels//12"), level);
    EXPECT_EQ(Resources(root + "/").LoadText("Levels/12"), level);
    EXPECT_TRUE(log.lines.empty());
}

TEST(Resources, MissingIsAnEmptyAnswer) {
    TempDir dir;
    WriteFile(dir / "Levels/1", "one");
    LogCapture log;
    const Resources res(dir.path());
    EXPECT_EQ(res.LoadText("Levels/99"), std::nullopt);
    EXPECT_EQ(res.LoadBytes("Levels/99"), std::nullopt);
    EXPECT_EQ(res.LoadText("NoFolder/1"), std::nullopt);
    // Here a file stands where the path needs a folder; that too counts as missing.
    EXPECT_EQ(res.LoadText("Levels/1/below-a-file"), std::nullopt);
    EXPECT_FALSE(res.Exists("Levels/99"));
    // These counts come before the folder is read below, since that read is expected to warn.
    // Other levels are left open.
    EXPECT_EQ(log.Count(engine::log::Level::Error), 0);
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 0);

    // A folder is not a file: no answer, with a warning.
    EXPECT_EQ(res.LoadText("Levels"), std::nullopt);

    const Resources nowhere(dir / "does-not-exist");
    EXPECT_EQ(nowhere.LoadText("Levels/1"), std::nullopt);
    EXPECT_FALSE(nowhere.Exists("Levels/1"));
}

// Text files are remembered between reads (every game reads the same levels); a file changed,
// replaced or removed since is read afresh once the recheck interval has passed.
TEST(Resources, AFileChangedSinceItWasReadIsReadAfresh) {
    TempDir dir;
    WriteFile(dir / "Levels/1", "MODE 0\n");
    // Files written a moment ago are never remembered; this one looks an hour old.
    fs::last_write_time(dir / "Levels/1", fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(Resources(dir.path()).LoadText("Levels/1"), "MODE 0\n");  // remembered now
    Resources res(dir.path());
    // With no interval to wait out, the changes below must be seen on the very next read and the
    // test needs no sleep.
    res.SetRecheckAfter(std::chrono::milliseconds(0));
    EXPECT_EQ(res.LoadText("Levels/1"), "MODE 0\n");
    WriteFile(dir / "Levels/1", "MODE 1\n");
    // Both texts are 7 bytes, so the size cannot give the change away; the modification time can,
    // as it jumps from an hour ago to now.
    EXPECT_EQ(res.LoadText("Levels/1"), "MODE 1\n");  // same size, new text
    WriteFile(dir / "Levels/1", "MODE 2\nSIZE 9/9\n");
    EXPECT_EQ(res.LoadText("Levels/1"), "MODE 2\nSIZE 9/9\n");
    fs::remove(dir / "Levels/1");
    EXPECT_EQ(res.LoadText("Levels/1"), std::nullopt);
}

TEST(Resources, PathsThatLeaveTheRootAreRejected) {
    TempDir dir;
    const std::string root = dir / "assets";
    WriteFile(root + "/Levels/1", "one");
    WriteFile(root + "/Levels/..hidden", "dots in a name are fine");
    WriteFile(dir / "secret.txt", "outside");
    const Resources res(root);

    // secret.txt really exists beside the root, so a path that got through would return its text
    // and not just look missing. The last entry gives its length, 26, to keep the NUL inside;
    // without it the string would end as "Levels/1", which is a valid resource.
    const std::string escapes[] = {
        "../secret.txt",
        "Levels/../../secret.txt",
        "Levels/..",
        "..",
        dir / "secret.txt",  // absolute
        "/etc/passwd",
        "",
        std::string("Levels/1\0/../../secret.txt", 26),
    };
    for (const std::string& path : escapes) {
        SCOPED_TRACE(path);
        // A new capture for each path keeps the counts apart.
        LogCapture log;
        EXPECT_EQ(res.LoadText(path), std::nullopt);
        EXPECT_EQ(res.LoadBytes(path), std::nullopt);
        // One warning from LoadText and one from LoadBytes. The check stands before Exists and
        // FullPath, so it says nothing about what those two log.
        EXPECT_EQ(log.Count(engine::log::Level::Warning), 2);
        EXPECT_FALSE(res.Exists(path));
        EXPECT_EQ(res.FullPath(path), "");
    }
    // Only a whole path segment of two dots is refused, not a name that begins with them.
    EXPECT_EQ(res.LoadText("Levels/..hidden"), "dots in a name are fine");
    // ".." inside the root is still refused: the rule is about the path, not where it lands.
    EXPECT_EQ(res.LoadText("Levels/../Levels/1"), std::nullopt);
}

// Puts an environment variable back as it was on leaving the scope. Only the name's pointer is
// kept, so the name must outlive the guard, as a literal does.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // The value is copied because a later setenv may invalidate the pointer getenv gave.
        if (const char* v = std::getenv(name)) saved_ = v;
    }
    ~EnvGuard() {
        // A variable that was set but empty is restored as empty; one that was not set is removed
        // again.
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(Resources, DefaultRoot) {
    // The guard must be made before the first setenv, or it would save the test's own value.
    EnvGuard guard("GEMFALL_ASSETS");
    TempDir dir;
    ::setenv("GEMFALL_ASSETS", dir.path().c_str(), 1);
    EXPECT_EQ(Resources::DefaultRoot(), dir.path());
    EXPECT_EQ(Resources().root(), dir.path());

    // Without the variable: beside the executable, above it, or the source tree's assets.
    ::unsetenv("GEMFALL_ASSETS");
    const std::string found = Resources::DefaultRoot();
    // Which folder is found depends on where the test binary runs, so only its last name and its
    // existence are checked.
    EXPECT_EQ(fs::path(found).filename(), "assets");
    EXPECT_TRUE(fs::is_directory(found)) << found;
    ::setenv("GEMFALL_ASSETS", "", 1);  // empty counts as unset
    EXPECT_EQ(Resources::DefaultRoot(), found);
}

}  // namespace
