/*
 * Keeps a typed key-value map in memory and moves it to and from an XML file. Construction clears
 * leftover temporary files, reads the file and hands its text to the parser; text that fails there
 * is moved to another name and the map stays empty. Getters and setters touch the map alone, and
 * each change takes a new stamp from a process-wide counter. Nothing reaches the disk until a
 * commit serializes the map, writes a temporary file and renames it over the old one. What the
 * serializer writes must stay readable by the parser, so change the two together.
 */
#include "engine/prefs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pwd.h>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <pugixml.hpp>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Parsing keeps a whitespace-only string value (the only child of its <string>) and leaves line
// ends as written: the writer escapes neither '\r' nor '\n' in text, so normalizing them would
// turn a stored "\r\n" into "\n".
constexpr unsigned kParseFlags =
    (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~static_cast<unsigned>(pugi::parse_eol);

// Takes the number as an argument because errno may change between the failing call and the
// message: callers save it before a close() or a log line.
std::string Errno(int err) {
    return std::strerror(err);
}

std::string_view Trim(std::string_view s) {
    const auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && ws(s.front())) s.remove_prefix(1);
    while (!s.empty() && ws(s.back())) s.remove_suffix(1);
    return s;
}

// The whole text must be the number once outer white space is gone: " 12 " gives 12, while "12x"
// fails because from_chars stops at the x. "+5", an empty text and 2147483648 (one above the int
// range) fail too.
std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Same whole-text rule as ParseInt. A number outside the float range, such as "1e50", is an error
// rather than infinity.
std::optional<float> ParseFloat(std::string_view s) {
    s = Trim(s);
    float v = 0.f;
    // from_chars takes "nan", "inf" and "infinity" in any case, so Java's "NaN" and "Infinity"
    // (what Android writes) read too.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// 0.1f becomes "0.1", not the longer digits of its exact value, and ParseFloat turns that back
// into the same bits. to_chars ignores the locale, so the decimal point is never a comma.
std::string FormatFloat(float v) {
    char buf[64];
    // Shortest text that reads back as the same float.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

using Store = std::map<std::string, Prefs::Value, std::less<>>;

// All or nothing: the first bad entry ends the parse, so a caller never sees half a store. The
// reason goes to `why`, which may be null when the caller does not want it.
std::optional<Store> ParseStore(std::string_view xml, std::string* why) {
    const auto fail = [why](std::string reason) -> std::optional<Store> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer(xml.data(), xml.size(), kParseFlags, pugi::encoding_auto);
    if (!result) {
        return fail(std::string("not well-formed XML (") + result.description() + " at byte " +
                    std::to_string(result.offset) + ")");
    }
    pugi::xml_node root;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        // A second top-level element fails the text instead of being ignored, since its entries
        // would otherwise be lost at the next commit.
        if (root) return fail("more than one root element");
        root = n;
    }
    if (!root) return fail("no root element");
    if (std::strcmp(root.name(), "map") != 0) {
        return fail(std::string("root element is <") + root.name() + ">, not <map>");
    }
    Store store;
    for (pugi::xml_node e = root.first_child(); e; e = e.next_sibling()) {
        if (e.type() == pugi::node_comment || e.type() == pugi::node_pi) continue;
        if (e.type() != pugi::node_element) return fail("text directly inside <map>");
        const std::string type = e.name();
        const pugi::xml_attribute name = e.attribute("name");
        if (!name) return fail("<" + type + "> without a name");
        const std::string key = name.value();
        if (type == "int" || type == "float") {
            const pugi::xml_attribute value = e.attribute("value");
            if (!value) return fail("<" + type + " name=\"" + key + "\"> without a value");
            if (type == "int") {
                const auto v = ParseInt(value.value());
                if (!v) return fail("int \"" + key + "\" has value \"" + value.value() + "\"");
                // A repeated name is not an error: the later entry replaces the earlier one, even
                // one of another type. An int "a" followed by a string "a" leaves the string.
                store.insert_or_assign(key, *v);
            } else {
                const auto v = ParseFloat(value.value());
                if (!v) return fail("float \"" + key + "\" has value \"" + value.value() + "\"");
                store.insert_or_assign(key, *v);
            }
        } else if (type == "string") {
            std::string text;
            // One value can be spread over several nodes, for instance text, a CDATA section and
            // text again, so the pieces are joined in order. An element without children gives an
            // empty string, which is stored like any other value.
            for (pugi::xml_node t = e.first_child(); t; t = t.next_sibling()) {
                if (t.type() == pugi::node_pcdata || t.type() == pugi::node_cdata) {
                    text += t.value();
                } else if (t.type() != pugi::node_comment && t.type() != pugi::node_pi) {
                    return fail("string \"" + key + "\" holds an element");
                }
            }
            store.insert_or_assign(key, std::move(text));
        } else {
            // Android's format also has entries such as <long> and <boolean>. One of those refuses
            // the whole file, and the constructor then moves it aside.
            return fail("entry of unknown type <" + type + "> (\"" + key + "\")");
        }
    }
    return store;
}

// pugixml may deliver the document in several chunks, so each call appends to what is already
// there.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

// Writes all of data to fd; false with errno set on failure.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // write() may take fewer bytes than offered: of 10000 bytes it might accept 4096, and the
        // loop then offers the remaining 5904.
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Missing is kept apart from Failed because the constructor treats it as a normal first start,
// while Failed leads to the file being moved aside.
enum class ReadStatus { Ok, Missing, Failed };

// `err` is set unless the result is Ok. ENOTDIR, where a parent in the path is not a folder,
// counts as Missing like ENOENT. After a failed read `out` may hold the part read so far.
ReadStatus ReadFile(const std::string& path, std::string& out, int& err) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        err = errno;
        return (err == ENOENT || err == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
    }
    out.clear();
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            ::close(fd);
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadStatus::Ok;
}

// A bare "prefs.xml" has no parent, so "." stands for the working directory; an empty name could
// not be opened or created as a folder.
std::string FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The temporary file sits beside its target because rename() cannot cross file systems.
// RemoveStaleTemps reads the PID back out of this name, so the two must agree on its form.
std::string TempPathFor(const std::string& path) {
    return path + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
}

// Removes FILE.tmp-PID files left by processes that died during a commit (the PID no longer
// exists). A live process's temporary file is left alone: it may be committing right now.
void RemoveStaleTemps(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        const std::string_view digits = name.substr(prefix.size());
        long pid = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        // The rest of the name must be a positive number and nothing more, so "prefs.xml.tmp-12a"
        // is left alone. Zero and negative values are dropped because kill() would take them as
        // process groups.
        if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) continue;
        // Another store in this process may be committing through this very file.
        if (pid == static_cast<long>(::getpid())) continue;
        // Signal 0 delivers nothing and just tests whether the process exists. A failure with
        // EPERM means it does exist under another user, so ESRCH alone marks the file as stale.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        const std::string stale = folder + "/" + std::string(name);
        if (::unlink(stale.c_str()) == 0) {
            log::Info("prefs: removed " + stale + ", left by an interrupted commit");
        }
    }
    ::closedir(dir);
}

// Moves path to the first free path.corrupt-N; returns the new path, or empty on failure.
std::string SetAside(const std::string& path, std::string& why) {
    // With path.corrupt-1 taken, link() fails with EEXIST and the loop tries path.corrupt-2.
    for (int n = 1; n < 100000; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        // link() refuses an existing target, so no earlier aside file is ever overwritten.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                why = "unlink: " + Errno(errno);
                // Both names hold the bytes; the next Commit replaces the original name.
            }
            return aside;
        }
        if (errno == EEXIST) continue;
        // No hard links here (e.g. some file systems or a folder): check, then rename.
        struct stat st;
        // rename() would replace an existing target, so the name is checked first. lstat() does
        // not follow links, so a dangling symbolic link also counts as taken.
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        why = Errno(errno);
        return {};
    }
    why = "no free name";
    return {};
}

// Commits in this process are one at a time, so FILE.tmp-PID is never shared by two stores.
std::mutex g_commitMutex;

}  // namespace

// An empty path makes a store in memory, just as the default constructor does. No failure to read
// or parse is passed on to the caller: it shows in the log and, when the move worked, in
// setAsidePath().
Prefs::Prefs(std::string filePath) : path_(std::move(filePath)) {
    if (path_.empty()) return;
    RemoveStaleTemps(path_);
    std::string text;
    int err = 0;
    std::string reason;
    switch (ReadFile(path_, text, err)) {
        case ReadStatus::Missing:
            return;
        case ReadStatus::Failed:
            reason = "cannot be read: " + Errno(err);
            break;
        case ReadStatus::Ok:
            if (auto store = ParseStore(text, &reason)) {
                values_ = std::move(*store);
                stamp_ = NextStamp();
                return;
            }
            break;
    }
    std::string why;
    // path_ keeps its value, so the next Commit creates a new file under the original name.
    setAside_ = SetAside(path_, why);
    if (!setAside_.empty()) {
        log::Error("prefs: " + path_ + " is not a preference store (" + reason + "); moved it to " +
                   setAside_ + " and starting with empty preferences");
    } else {
        log::Error("prefs: " + path_ + " is not a preference store (" + reason +
                   ") and could not be moved aside (" + why + "); starting with empty preferences");
    }
}

// One counter serves all stores, so no two calls return the same number, and the first is 1, never
// 0. Relaxed order is enough because the number only has to be unique; it does not publish other
// data between threads.
uint64_t Prefs::NextStamp() {
    static std::atomic<uint64_t> stamps{0};
    return stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

// A value of another type counts as absent and is not converted: with 3.0f stored, GetInt(key, 7)
// returns 7.
int Prefs::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

// A stored empty string is returned as it is; the fallback is for a missing key or another type.
std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

// Replaces whatever the key held, including a value of another type. The stamp changes even when
// the value is the same, so a reader may look again needlessly but never misses a change.
void Prefs::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
    stamp_ = NextStamp();
}

void Prefs::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), Value(value));
    stamp_ = NextStamp();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    stamp_ = NextStamp();
}

// True for a value of any type, so GetInt can still answer with its fallback for a key that
// exists.
bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    stamp_ = NextStamp();
}

void Prefs::DeleteAll() {
    values_.clear();
    stamp_ = NextStamp();
}

// The map is sorted by key, so equal stores give equal text whatever the order of the Set calls.
std::string Prefs::Serialize() const {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node map = doc.append_child("map");
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            pugi::xml_node e = map.append_child("int");
            e.append_attribute("name").set_value(key.c_str(), key.size());
            e.append_attribute("value") = std::to_string(*i).c_str();
        } else if (const float* f = std::get_if<float>(&value)) {
            pugi::xml_node e = map.append_child("float");
            e.append_attribute("name").set_value(key.c_str(), key.size());
            e.append_attribute("value") = FormatFloat(*f).c_str();
        } else {
            const std::string& s = std::get<std::string>(value);
            pugi::xml_node e = map.append_child("string");
            e.append_attribute("name").set_value(key.c_str(), key.size());
            // An empty string is written as an element without children, which ParseStore reads
            // back as "".
            if (!s.empty()) e.append_child(pugi::node_pcdata).set_value(s.c_str(), s.size());
        }
    }
    StringWriter writer;
    doc.save(writer, "    ", pugi::format_indent, pugi::encoding_utf8);
    return std::move(writer.out);
}

std::optional<std::map<std::string, Prefs::Value, std::less<>>> Prefs::Parse(std::string_view xml) {
    return ParseStore(xml, nullptr);
}

// False does not always mean that the old file is still there: the last steps, after the rename,
// can fail with the new content already in place.
bool Prefs::Commit() {
    if (path_.empty()) return true;  // in memory only
    try {
        // The text is built before any file is touched and outside the lock. The mutex covers the
        // file work, not values_, so the caller must keep other threads from changing this store
        // meanwhile.
        const std::string data = Serialize();
        std::lock_guard lock(g_commitMutex);
        const std::string folder = FolderOf(path_);
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            log::Error("prefs: cannot commit " + path_ + " (create folder " + folder +
                       "): " + ec.message());
            return false;
        }
        const std::string tmp = TempPathFor(path_);
        // `err` arrives by value, read from errno before logging and unlink() can change it. The
        // temporary file is removed so that a failed commit leaves nothing behind.
        const auto failed = [&](const char* what, int err) {
            log::Error("prefs: cannot commit " + path_ + " (" + what + " " + tmp +
                       "): " + Errno(err));
            ::unlink(tmp.c_str());
            return false;
        };
        int fd;
        do {
            // O_TRUNC clears a leftover from a dead process that had the same PID, which
            // RemoveStaleTemps passes over.
            fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            const int err = errno;
            log::Error("prefs: cannot commit " + path_ + " (create " + tmp + "): " + Errno(err));
            return false;
        }
        if (!WriteAll(fd, data)) {
            const int err = errno;
            ::close(fd);
            return failed("write", err);
        }
        // The data must be on disk before the rename. Otherwise a crash could leave the final name
        // pointing at a file with missing content.
        if (::fsync(fd) != 0) {
            const int err = errno;
            ::close(fd);
            return failed("fsync", err);
        }
        // Some file systems report a delayed write error only at close(), so its result decides
        // too, while the old file is still untouched.
        if (::close(fd) != 0) return failed("close", errno);
        if (::rename(tmp.c_str(), path_.c_str()) != 0) return failed("rename", errno);
        // Make the rename itself durable.
        int dfd;
        do {
            dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        } while (dfd < 0 && errno == EINTR);
        // The temporary name is gone by now, so failures from here on log directly instead of
        // going through `failed`.
        if (dfd < 0) {
            log::Error("prefs: committed " + path_ +
                       " but cannot open its folder to flush it: " + Errno(errno));
            return false;
        }
        const int rc = ::fsync(dfd);
        // Saved before close() can overwrite it; it has meaning only when rc is not 0.
        const int err = errno;
        ::close(dfd);
        // Some file systems cannot flush a folder; the file itself is complete either way.
        if (rc != 0 && err != EINVAL && err != ENOTSUP) {
            log::Error("prefs: committed " + path_ +
                       " but flushing its folder failed: " + Errno(err));
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        log::Error(std::string("prefs: cannot commit ") + path_ + ": " + e.what());
        return false;
    }
}

// Only works out a name; the folders are created by the first Commit. An unset or empty HOME falls
// back to the home folder in the user's passwd entry, and without that the path is relative to the
// working directory.
std::string DefaultPrefsPath() {
    // The XDG spec ignores a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/gemfall/prefs.xml";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
        home = pw->pw_dir;
    }
    if (home.empty()) return ".local/share/gemfall/prefs.xml";
    return home + "/.local/share/gemfall/prefs.xml";
}

}  // namespace engine
