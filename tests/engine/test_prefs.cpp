/*
 * Exercises the preference store through its public calls: typed values in memory, the XML it
 * writes and reads, and its handling of files it cannot parse and folders it cannot write. The
 * file tests work in a TempDir and mostly go one way: fill a store, Commit it, open another store
 * on the same path and compare. Damaged or leftover files are written by hand beforehand, because
 * loading happens in the constructor. The crash test forks a writer, kills it at a random moment
 * and checks that one whole version is left. LogCapture and EnvGuard change process state for a
 * scope, so they must be created before the code they serve.
 */
#include "engine/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// A fresh folder for one test, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset here. Without that check the folder would be made
        // directly under the root.
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/gemfall-prefs-XXXXXX";
        // mkdtemp replaces the six X characters inside this buffer, so path_ can be set only after
        // the call has succeeded.
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        // Entries cannot be removed from a folder that lacks write permission, so the owner's
        // rights come back first. This touches the top folder only, not the ones inside it. Errors
        // land in ec and are dropped, since a destructor must not throw.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Reads in binary so that line ends and NUL bytes arrive unchanged. A file that cannot be opened
// gives an empty string, the same as an empty file, so callers that care must check for existence
// separately.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The length comes from the view, so data with NUL bytes is written whole. The stream closes on
// return, which makes the content visible to a store opened right after.
void WriteAll(const std::string& path, std::string_view data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::vector<std::string> ListDir(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order. Sorting lets callers compare the result with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Captures this thread's log lines for the life of the object.
class LogCapture {
public:
    LogCapture() {
        // The sink keeps a pointer to this object, so the object must stay where it is until the
        // destructor takes the sink out again.
        engine::log::SetSink([this](engine::log::Level level, std::string_view message) {
            lines.emplace_back(level, std::string(message));
        });
    }
    ~LogCapture() { engine::log::SetSink({}); }
    // One single line must have the level and contain every part; parts spread over two lines do
    // not count. With an empty list all_of is true, so Has(level, {}) asks whether there was any
    // line of that level.
    bool Has(engine::log::Level level, std::initializer_list<std::string_view> parts) const {
        for (const auto& [l, text] : lines) {
            if (l != level) continue;
            if (std::all_of(parts.begin(), parts.end(), [&](std::string_view p) {
                    return text.find(p) != std::string::npos;
                })) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::pair<engine::log::Level, std::string>> lines;
};

// Values compared exactly: floats by their bits, so NaN and -0 count too.
bool SameValue(const Prefs::Value& a, const Prefs::Value& b) {
    // The index says which type is held, so int 1 and float 1 differ. It also makes
    // std::get<float>(b) below unable to throw, because both sides then hold a float.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

::testing::AssertionResult SameStore(const Prefs& expected, const Prefs& actual) {
    const auto& e = expected.values();
    const auto& a = actual.values();
    // Stops at the first difference, so the failure message can name the key at fault.
    for (const auto& [key, value] : e) {
        const auto it = a.find(key);
        if (it == a.end()) return ::testing::AssertionFailure() << "missing key \"" << key << "\"";
        if (!SameValue(value, it->second)) {
            return ::testing::AssertionFailure() << "different value for \"" << key << "\"";
        }
    }
    // The first pass cannot see keys that only the actual store has: {a} against {a, b} gets
    // through it, and b is caught here.
    for (const auto& [key, value] : a) {
        if (!e.count(key)) return ::testing::AssertionFailure() << "extra key \"" << key << "\"";
    }
    return ::testing::AssertionSuccess();
}

TEST(Prefs, InMemoryStoreIsTyped) {
    Prefs prefs;
    EXPECT_FALSE(prefs.HasKey("Gems"));
    // A missing key gives the caller's fallback, and asking for it does not have to create it.
    EXPECT_EQ(prefs.GetInt("Gems", 7), 7);
    prefs.SetInt("Gems", 20);
    prefs.SetFloat("Volume", 0.5f);
    prefs.SetString("Name", "Ada");
    EXPECT_EQ(prefs.GetInt("Gems"), 20);
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(prefs.GetString("Name"), "Ada");
    EXPECT_TRUE(prefs.HasKey("Gems"));
    EXPECT_TRUE(prefs.HasKey("Volume"));
    EXPECT_TRUE(prefs.HasKey("Name"));

    // A getter of another type gives the fallback.
    EXPECT_EQ(prefs.GetInt("Volume", -1), -1);
    EXPECT_EQ(prefs.GetInt("Name", -1), -1);
    EXPECT_EQ(prefs.GetFloat("Gems", 2.f), 2.f);
    EXPECT_EQ(prefs.GetString("Gems", "none"), "none");

    // Set replaces the type.
    prefs.SetString("Gems", "many");
    EXPECT_EQ(prefs.GetInt("Gems", -1), -1);
    EXPECT_EQ(prefs.GetString("Gems"), "many");
    prefs.SetFloat("Gems", 1.5f);
    EXPECT_EQ(prefs.GetFloat("Gems"), 1.5f);
    EXPECT_EQ(prefs.GetString("Gems", "x"), "x");

    prefs.DeleteKey("Gems");
    prefs.DeleteKey("NotThere");
    EXPECT_FALSE(prefs.HasKey("Gems"));
    // Volume and Name are left. Deleting a key that is not there must change nothing.
    EXPECT_EQ(prefs.values().size(), 2u);
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.values().empty());

    // A store without a file never writes, and that is no failure.
    EXPECT_TRUE(prefs.Commit());
    EXPECT_TRUE(prefs.filePath().empty());
}

// Keys and values that escaping, whitespace handling or number formatting could damage.
void FillAwkward(Prefs& p) {
    p.SetInt("Gems", 20);
    // The magnitude of INT_MIN does not fit in an int, so a reader that parses the digits first
    // and negates afterwards would fail here.
    p.SetInt("min", INT_MIN);
    p.SetInt("max", INT_MAX);
    p.SetInt("zero", 0);
    p.SetInt("", -1);  // empty key
    p.SetInt("<&>\"'", 42);
    // An XML parser turns literal tabs and newlines in an attribute into spaces, so they survive
    // only when written as character references.
    p.SetInt("key with spaces\tand\ttabs\nand a newline", 3);
    p.SetFloat("Volume", 0.5f);
    p.SetFloat("tenth", 0.1f);
    // One third has no exact decimal form. Enough digits must be written, up to nine for a float,
    // for the same bits to come back.
    p.SetFloat("third", 1.f / 3.f);
    p.SetFloat("pi", 3.14159265f);
    p.SetFloat("tiny", std::numeric_limits<float>::min());
    // The smallest positive float. Number parsers may report such a value as underflow, which must
    // not be taken for a bad number.
    p.SetFloat("denormal", std::numeric_limits<float>::denorm_min());
    p.SetFloat("huge", std::numeric_limits<float>::max());
    p.SetFloat("lowest", std::numeric_limits<float>::lowest());
    p.SetFloat("negzero", -0.f);
    p.SetFloat("inf", std::numeric_limits<float>::infinity());
    p.SetFloat("-inf", -std::numeric_limits<float>::infinity());
    p.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    p.SetString("DateOfExit", "12/22/2026 10:00:00");
    // The sequence ]]> may not stand unescaped in XML text, even outside a CDATA section.
    p.SetString("markup", "<b>bold</b> & \"quoted\" 'single' ]]> </string>");
    // Text that already looks escaped needs its ampersands escaped again. Otherwise the five
    // characters &amp; would come back as one.
    p.SetString("entities", "&amp; &lt; &#65; &unknown;");
    p.SetString("utf8 ключ 🎮 naïve", "значение — 宝石 🎮 ü");
    p.SetString("empty", "");
    // XML readers often drop text that is only whitespace, which would turn this value into an
    // empty string.
    p.SetString("spaces", "   ");
    p.SetString("padded", "  leading and trailing  ");
    // XML parsers turn both \r\n and a lone \r into \n, so a carriage return has to be written in
    // some escaped form to come back.
    p.SetString("lines", "one\ntwo\r\nthree\rfour\n\n");
    p.SetString("tabs", "\t\ta\tb\t");
    // XML 1.0 allows these control characters neither directly nor as character references, yet
    // the round trip expects them back unchanged.
    p.SetString("control", std::string("bell\x07 esc\x1b unit\x1f"));
    p.SetString("long", std::string(100000, 'x') + "end");
    // Written without escaping, this entry would add an int called "evil" and a string called
    // "fake" to the file. The round trip test checks that neither key exists.
    p.SetString("<string name=\"fake\">", "<int name=\"evil\" value=\"1\"/>");
}

TEST(Prefs, RoundTripThroughCommitAndAFreshStore) {
    TempDir dir;
    const std::string path = dir / "prefs.xml";
    Prefs written(path);
    // No file exists yet. That is an ordinary first start, so the store is empty and nothing is
    // set aside.
    EXPECT_TRUE(written.values().empty());
    EXPECT_TRUE(written.setAsidePath().empty());
    FillAwkward(written);
    ASSERT_TRUE(written.Commit());

    Prefs read(path);
    // An empty path here means the file was accepted. A rejected file would have been moved away
    // and the store left empty.
    EXPECT_TRUE(read.setAsidePath().empty());
    EXPECT_TRUE(SameStore(written, read));
    EXPECT_EQ(read.GetInt("min"), INT_MIN);
    EXPECT_EQ(read.GetInt("<&>\"'"), 42);
    EXPECT_EQ(read.GetString("lines"), "one\ntwo\r\nthree\rfour\n\n");
    EXPECT_EQ(read.GetString("spaces"), "   ");
    EXPECT_EQ(read.GetString("utf8 ключ 🎮 naïve"), "значение — 宝石 🎮 ü");
    EXPECT_EQ(read.GetFloat("tenth"), 0.1f);
    EXPECT_TRUE(std::isnan(read.GetFloat("nan")));
    EXPECT_TRUE(std::signbit(read.GetFloat("negzero")));
    EXPECT_FALSE(read.HasKey("evil"));
    EXPECT_FALSE(read.HasKey("fake"));

    // Writing what was read gives the same file, and no temporary file is left.
    EXPECT_EQ(read.Serialize(), written.Serialize());
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"prefs.xml"});

    // A second commit replaces the file with the new state, deletions included.
    read.DeleteKey("long");
    read.SetString("Gems", "now a string");
    ASSERT_TRUE(read.Commit());
    Prefs again(path);
    // The comparison runs both ways, so an old entry surviving in the file would show up as an
    // extra key.
    EXPECT_TRUE(SameStore(read, again));
    EXPECT_FALSE(again.HasKey("long"));
    EXPECT_EQ(again.GetInt("Gems", -1), -1);
    EXPECT_EQ(again.GetString("Gems"), "now a string");

    again.DeleteAll();
    // An empty store must replace the file as well, or the old entries would return at the next
    // start.
    ASSERT_TRUE(again.Commit());
    EXPECT_TRUE(Prefs(path).values().empty());
}

TEST(Prefs, FileIsAndroidSharedPreferencesXml) {
    Prefs p;
    p.SetInt("Gems", 20);
    p.SetFloat("Volume", 0.5f);
    p.SetString("DateOfExit", "12/22/2026 10:00:00");
    p.SetString("a<b", "x & y");
    const std::string xml = p.Serialize();
    // rfind with position 0 matches only at the very start. XML allows nothing before the
    // declaration, not even a space.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>", 0), 0u)
        << xml;
    EXPECT_NE(xml.find("<map>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<int name=\"Gems\" value=\"20\" />"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<float name=\"Volume\" value=\"0.5\" />"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<string name=\"DateOfExit\">12/22/2026 10:00:00</string>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<string name=\"a&lt;b\">x &amp; y</string>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("</map>"), std::string::npos) << xml;

    // What Android itself writes reads too (single quotes, Java's float spellings).
    const auto store = Prefs::Parse(
        "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
        "<map>\n"
        "    <int name=\"Gems\" value=\"20\" />\n"
        "    <float name=\"Volume\" value=\"0.5\" />\n"
        "    <float name=\"Small\" value=\"1.0E-5\" />\n"
        "    <float name=\"Bad\" value=\"NaN\" />\n"
        "    <float name=\"Far\" value=\"-Infinity\" />\n"
        "    <string name=\"DateOfExit\">12/22/2026 10:00:00</string>\n"
        "    <string name=\"Empty\" />\n"
        "</map>\n");
    ASSERT_TRUE(store.has_value());
    // All seven entries must be kept, including the float called "Bad": its value is NaN, which is
    // a legal float.
    EXPECT_EQ(store->size(), 7u);
    EXPECT_EQ(std::get<int>(store->at("Gems")), 20);
    EXPECT_EQ(std::get<float>(store->at("Volume")), 0.5f);
    EXPECT_EQ(std::get<float>(store->at("Small")), 1e-5f);
    EXPECT_TRUE(std::isnan(std::get<float>(store->at("Bad"))));
    EXPECT_EQ(std::get<float>(store->at("Far")), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(std::get<std::string>(store->at("DateOfExit")), "12/22/2026 10:00:00");
    // A self-closing string element is a present key with an empty value. If the key were dropped,
    // at() would throw.
    EXPECT_EQ(std::get<std::string>(store->at("Empty")), "");

    // An empty store has a value and a rejected text has none. The constructor tests rely on that
    // difference between "no entries" and "not a store".
    EXPECT_TRUE(Prefs::Parse("<map/>").has_value());
    EXPECT_TRUE(Prefs::Parse("<map><!-- a comment --></map>")->empty());
}

TEST(Prefs, ParseRejectsWhatIsNotAStore) {
    // One bad entry makes the whole text fail; it is not skipped with the rest kept. The strings
    // go in as C strings, so none of them can contain a NUL.
    const char* bad[] = {
        "",
        "not xml at all",
        "<map>",                                                // unclosed
        "<map><int name=\"a\" value=\"1\" /></map",             // cut short
        "<set><int name=\"a\" value=\"1\" /></set>",            // root is not <map>
        "<map/><map/>",                                         // two roots
        "<map><int name=\"a\" value=\"one\" /></map>",          // not a number
        "<map><int name=\"a\" value=\"1.5\" /></map>",          // not an integer
        "<map><int name=\"a\" value=\"99999999999\" /></map>",  // out of range
        "<map><int name=\"a\" value=\"\" /></map>",             // empty
        "<map><int name=\"a\" /></map>",                        // no value
        "<map><float name=\"a\" value=\"1.2.3\" /></map>",      // not a number
        "<map><int value=\"1\" /></map>",                       // no name
        "<map><string>text</string></map>",                     // no name
        "<map><string name=\"a\"><b>x</b></string></map>",      // element in a string
        "<map><long name=\"a\" value=\"1\" /></map>",           // type we do not keep
        "<map>loose text</map>",                                // text in the map
        "\x01\x02\xff\xfe garbage",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(Prefs::Parse(text).has_value()) << text;
    }
}

TEST(Prefs, CreatesMissingFolders) {
    TempDir dir;
    // Three folder levels are missing, so creating only the direct parent would not be enough.
    const std::string path = dir / "a/b/c/prefs.xml";
    Prefs p(path);
    EXPECT_TRUE(p.values().empty());
    EXPECT_TRUE(p.setAsidePath().empty());
    EXPECT_FALSE(fs::exists(dir / "a"));  // opening writes nothing
    p.SetInt("Level", 12);
    ASSERT_TRUE(p.Commit());
    EXPECT_EQ(Prefs(path).GetInt("Level"), 12);
}

TEST(Prefs, UnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    // The first case passes its length of 19 because it begins with a NUL, and a plain C string
    // would end there. The torn case holds a complete Gems entry, which must not be salvaged.
    const std::string cases[] = {
        std::string("\x00\x01\x02 binary \xff\xfe\x00 junk", 19),
        "<?xml version='1.0'?>\n<map>\n    <int name=\"Gems\" value=\"20\" />\n    <str",  // torn
        "<resources><int name=\"Gems\" value=\"20\" /></resources>",
        "<map><int name=\"Gems\" value=\"twenty\" /></map>",
        "",  // an empty file is not a store either
    };
    for (const std::string& original : cases) {
        SCOPED_TRACE(original);
        TempDir dir;
        const std::string path = dir / "prefs.xml";
        WriteAll(path, original);
        {
            // The capture has to exist before the store, because the constructor does the loading
            // and logs the error.
            LogCapture log;
            Prefs p(path);
            EXPECT_TRUE(p.values().empty());
            EXPECT_EQ(p.setAsidePath(), path + ".corrupt-1");
            EXPECT_TRUE(log.Has(engine::log::Level::Error, {path, path + ".corrupt-1"}));
            // The bad file is moved, not copied, which leaves the path free for the next Commit.
            EXPECT_FALSE(fs::exists(path));
            EXPECT_EQ(ReadAll(path + ".corrupt-1"), original);

            // The store works as usual from there.
            p.SetInt("Gems", 3);
            ASSERT_TRUE(p.Commit());
            EXPECT_EQ(Prefs(path).GetInt("Gems"), 3);
        }

        // The next unreadable file takes the first free number; earlier ones are kept.
        WriteAll(path, "second bad file");
        Prefs p2(path);
        // Number 1 is still taken by the original, so the second bad file gets 2 and overwrites
        // nothing.
        EXPECT_EQ(p2.setAsidePath(), path + ".corrupt-2");
        EXPECT_EQ(ReadAll(path + ".corrupt-1"), original);
        EXPECT_EQ(ReadAll(path + ".corrupt-2"), "second bad file");
        EXPECT_TRUE(p2.values().empty());

        // A free lower number is taken first.
        fs::remove(path + ".corrupt-1");
        WriteAll(path, "third");
        // With 1 free and 2 taken the answer is 1, not 3: the search goes up from 1 and does not
        // continue from the highest number.
        EXPECT_EQ(Prefs(path).setAsidePath(), path + ".corrupt-1");
        EXPECT_EQ(ReadAll(path + ".corrupt-2"), "second bad file");
    }
}

TEST(Prefs, CommitToAnUnwritablePlaceReturnsFalse) {
    TempDir dir;
    // A regular file where a folder should be: no folder can be made there, even by root.
    WriteAll(dir / "file", "I am a file");
    // In the first path the blocking file is the direct parent. In the second a further folder
    // would have to be created beneath it.
    for (const std::string& path : {dir / "file/prefs.xml", dir / "file/deeper/prefs.xml"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        Prefs p(path);
        EXPECT_TRUE(p.values().empty());
        // A path that cannot exist holds no damaged file, so there is nothing to set aside.
        EXPECT_TRUE(p.setAsidePath().empty());
        p.SetInt("Gems", 5);
        EXPECT_FALSE(p.Commit());
        EXPECT_TRUE(log.Has(engine::log::Level::Error, {path}));
        EXPECT_EQ(p.GetInt("Gems"), 5);  // memory keeps the values
    }
    EXPECT_EQ(ReadAll(dir / "file"), "I am a file");

    // A folder without write permission (permissions do not bind root, so only then).
    if (::geteuid() != 0) {
        const std::string ro = dir / "readonly";
        fs::create_directory(ro);
        // Read and execute allow the folder to be listed and entered, but without write permission
        // no file can be created in it, temporary or final.
        fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
        LogCapture log;
        Prefs p(ro + "/prefs.xml");
        p.SetInt("Gems", 5);
        EXPECT_FALSE(p.Commit());
        EXPECT_TRUE(log.Has(engine::log::Level::Error, {ro + "/prefs.xml"}));
        fs::permissions(ro, fs::perms::owner_all);
        // A failed commit must leave nothing behind, not even a part of its temporary file.
        EXPECT_TRUE(fs::is_empty(ro));
    }
}

TEST(Prefs, StaleTemporaryFileIsNeverTakenForTheStore) {
    TempDir dir;
    const std::string path = dir / "prefs.xml";
    {
        Prefs p(path);
        p.SetInt("Version", 1);
        ASSERT_TRUE(p.Commit());
    }
    // A process that died mid-commit leaves FILE.tmp-PID behind: a newer but unfinished store.
    const pid_t dead = ::fork();
    // _exit skips the exit handlers and the flushing of buffers copied from the parent, which
    // could otherwise print test output twice.
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    // The child has ended and been waited for, so its number no longer belongs to a process.
    // Without the wait it would remain as a zombie, which still counts as existing.
    const std::string stale = path + ".tmp-" + std::to_string(dead);
    // The closing </map> is missing, so this text would be rejected even if it were read.
    WriteAll(stale, "<?xml version=\"1.0\"?>\n<map>\n    <int name=\"Version\" value=\"2\" />\n");
    // One of a live process (ours is alive) is left alone.
    const std::string live = path + ".tmp-" + std::to_string(::getppid());
    // This one is complete and newer, so reading version 1 below shows that a well-formed
    // temporary file is not picked up either.
    WriteAll(live, "<map><int name=\"Version\" value=\"3\" /></map>");

    Prefs p(path);
    EXPECT_EQ(p.GetInt("Version"), 1);
    EXPECT_TRUE(p.setAsidePath().empty());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
}

// The store of version v in the crash test: every entry says which version it belongs to, so a
// file that mixed two versions, or lost its tail, shows.
void FillVersion(Prefs& p, int v) {
    // Clearing first makes the content depend on v alone, whatever the store held before. The test
    // can then rebuild the expected store from the number it reads.
    p.DeleteAll();
    p.SetInt("version", v);
    p.SetFloat("half", static_cast<float>(v) * 0.5f);
    // The entry count grows with the version and stops at 300: version 5 has 5 entries, version
    // 400 has 300.
    const int n = std::min(v, 300);
    for (int i = 0; i < n; ++i) {
        // The filler letter changes with the version too: v = 27 gives 27 % 26 = 1, so 120 times
        // 'b'.
        p.SetString("entry <" + std::to_string(i) + ">",
                    "v=" + std::to_string(v) + " & i=" + std::to_string(i) + " " +
                        std::string(120, static_cast<char>('a' + v % 26)));
    }
}

// The child's whole life: it commits version after version until it is killed, and does not return
// into the test. It exits with 2 when a commit fails and with 1 when the deadline passes, and the
// test treats both as failures. The kernel also kills it if the test process dies.
[[noreturn]] void RunWriter(const std::string& path) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    engine::log::SetQuiet(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    Prefs p(path);
    // Goes on from the version on disk, so numbers keep rising across rounds: after a file with
    // version 57 the next commit is 58.
    int v = p.GetInt("version", 0);
    while (std::chrono::steady_clock::now() < deadline) {
        FillVersion(p, ++v);
        if (!p.Commit()) ::_exit(2);
    }
    ::_exit(1);
}

TEST(PrefsCrash, KillDuringCommitLeavesACompleteVersion) {
    TempDir dir;
    const std::string path = dir / "prefs.xml";
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int lastVersion = 0;
    int killedMidCommit = 0;
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // RunWriter does not return, so only the parent runs the lines below.
        if (child == 0) RunWriter(path);
        if (round == 0) {
            // Let the first version land, so there is something to keep.
            for (int i = 0; i < 5000 && !fs::exists(path); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Nothing may look at the files before this wait: afterwards the writer can no longer
        // change them, and its process number counts as dead when the store looks for stale files.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << status;
        // Must be counted before the store is opened below, because opening removes the temporary
        // file of a dead writer.
        if (fs::exists(path + ".tmp-" + std::to_string(child))) ++killedMidCommit;

        ASSERT_TRUE(fs::exists(path));
        LogCapture log;
        Prefs read(path);
        ASSERT_TRUE(read.setAsidePath().empty()) << "the file was torn";
        EXPECT_FALSE(log.Has(engine::log::Level::Error, {}));
        const int v = read.GetInt("version", -1);
        // The same version may appear twice, when the kill came before the round's first commit:
        // after 40, a 40 is fine and a 39 is a lost commit. The fallback -1 fails as well.
        ASSERT_GE(v, std::max(lastVersion, 1));
        Prefs expected;
        FillVersion(expected, v);
        // Comparing against a store rebuilt from v catches a mixture of versions even when the
        // file parses well.
        ASSERT_TRUE(SameStore(expected, read)) << "version " << v;
        lastVersion = v;
        for (const std::string& name : ListDir(dir.path())) {
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
        }
    }
    // Opening the store removed the temporary files of the killed writers.
    for (const std::string& name : ListDir(dir.path())) {
        EXPECT_TRUE(name == "prefs.xml") << name;
    }
    RecordProperty("versions", lastVersion);
    RecordProperty("killed_mid_commit", killedMidCommit);
    std::printf("[          ] %d versions written, %d of %d kills during a commit\n", lastVersion,
                killedMidCommit, kRounds);
}

// Puts one environment variable back as it was at the end of the scope, including the case that it
// was not set at all.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // The value is copied at once, because the pointer from getenv may become invalid when
        // setenv changes the variable.
        if (const char* v = std::getenv(name)) saved_ = v;
    }
    ~EnvGuard() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(Prefs, DefaultPathFollowsXdg) {
    // Both guards come before the first setenv, or they would save the test's own values.
    EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(engine::DefaultPrefsPath(), "/data/xdg/gemfall/prefs.xml");
    ::setenv("XDG_DATA_HOME", "", 1);
    // An empty variable counts as unset and leads to the folder under HOME.
    EXPECT_EQ(engine::DefaultPrefsPath(), "/home/player/.local/share/gemfall/prefs.xml");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::DefaultPrefsPath(), "/home/player/.local/share/gemfall/prefs.xml");
    ::setenv("XDG_DATA_HOME", "relative/dir", 1);  // the XDG base directory rules say to ignore it
    EXPECT_EQ(engine::DefaultPrefsPath(), "/home/player/.local/share/gemfall/prefs.xml");
}

}  // namespace
