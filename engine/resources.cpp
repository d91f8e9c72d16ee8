#include "engine/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A resource path names a file inside the root: relative, no ".." component, no NUL byte.
bool IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool IsDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Reads the whole file into out (a std::string or std::vector<uint8_t>); `info` receives what
// the file was when read.
template <typename Buffer>
std::optional<Buffer> ReadWhole(const Resources& res, std::string_view path,
                                struct stat* info = nullptr) {
    if (!IsSafe(path)) {
        log::Warning("resources: rejected path \"" + std::string(path) +
                     "\" (must be relative to the assets folder, without \"..\")");
        return std::nullopt;
    }
    const std::string full = res.FullPath(path);
    int fd;
    do {
        fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A missing resource is an ordinary answer for the caller to handle.
        if (errno != ENOENT && errno != ENOTDIR) {
            log::Warning("resources: cannot open " + full + ": " + std::strerror(errno));
        }
        return std::nullopt;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        log::Warning("resources: " + full + " is not a file");
        ::close(fd);
        return std::nullopt;
    }
    Buffer out;
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            log::Warning("resources: cannot read " + full + ": " + std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    if (info) *info = st;
    return out;
}

// Small text files already read by this process, by full path, with what the file was then:
// every game reads the same level files again (a map marker reads its level's goal), and the
// simulator starts thousands of games. A file is served from here only while one stat() finds
// it unchanged, so an edited level is read afresh.
class TextCache {
public:
    static TextCache& Instance() {
        static TextCache cache;
        return cache;
    }
    using Clock = std::chrono::steady_clock;
    // The text if the file was found unchanged less than `recheck` ago.
    std::shared_ptr<const std::string> FindRecent(const std::string& full, Clock::duration recheck) {
        if (recheck <= Clock::duration::zero()) return nullptr;
        std::lock_guard lock(mutex_);
        auto it = entries_.find(full);
        if (it == entries_.end() || Clock::now() - it->second.checked >= recheck) return nullptr;
        return it->second.text;
    }
    std::shared_ptr<const std::string> Find(const std::string& full, const struct stat& now) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(full);
        if (it == entries_.end() || !Same(it->second.info, now)) return nullptr;
        it->second.checked = Clock::now();
        return it->second.text;
    }
    void Store(const std::string& full, const struct stat& info, std::string text) {
        // File times tick in steps of a few milliseconds: a file written just now could be
        // written again within the same step, unseen. Only files older than that are kept.
        const time_t now = ::time(nullptr);
        if (text.size() > kLargest || info.st_mtim.tv_sec + kSettledSeconds > now) return;
        std::lock_guard lock(mutex_);
        if (entries_.size() >= kMostFiles) entries_.clear();
        entries_[full] = {info, std::make_shared<const std::string>(std::move(text)), Clock::now()};
    }

private:
    static constexpr size_t kLargest = 256 * 1024;
    static constexpr size_t kMostFiles = 1024;
    static constexpr time_t kSettledSeconds = 2;
    static bool Same(const struct stat& a, const struct stat& b) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
               a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
               a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
    }
    struct Entry {
        struct stat info;
        std::shared_ptr<const std::string> text;
        Clock::time_point checked;  // when the file was last found unchanged
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace

Resources::Resources(std::string root) : root_(std::move(root)) {}

void Resources::Override(std::string path, std::string text) {
    overrides_[std::move(path)] = std::move(text);
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    if (auto it = overrides_.find(path); it != overrides_.end()) return it->second;
    if (IsSafe(path)) {
        const std::string full = FullPath(path);
        if (auto text = TextCache::Instance().FindRecent(full, recheckAfter_)) return *text;
        struct stat now;
        if (::stat(full.c_str(), &now) == 0 && S_ISREG(now.st_mode))
            if (auto text = TextCache::Instance().Find(full, now)) return *text;
        // Anything unusual (missing, unreadable, changed) goes the plain way, with its messages.
        struct stat info;
        auto text = ReadWhole<std::string>(*this, path, &info);
        if (text) TextCache::Instance().Store(full, info, *text);
        return text;
    }
    return ReadWhole<std::string>(*this, path);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) const {
    if (auto it = overrides_.find(path); it != overrides_.end())
        return std::vector<uint8_t>(it->second.begin(), it->second.end());
    return ReadWhole<std::vector<uint8_t>>(*this, path);
}

bool Resources::Exists(std::string_view path) const {
    if (overrides_.count(path)) return true;
    if (!IsSafe(path)) return false;
    const std::string full = FullPath(path);
    if (TextCache::Instance().FindRecent(full, recheckAfter_)) return true;  // a file read lately
    struct stat st;
    return ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Resources::FullPath(std::string_view path) const {
    if (!IsSafe(path)) return {};
    if (root_.empty()) return std::string(path);
    if (root_.back() == '/') return root_ + std::string(path);
    return root_ + "/" + std::string(path);
}

std::string Resources::DefaultRoot() {
    if (const char* env = std::getenv("GEMFALL_ASSETS"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = exe.parent_path();
        if (IsDirectory(dir / "assets")) return (dir / "assets").string();
        const fs::path above = dir.parent_path() / "assets";
        if (IsDirectory(above)) return above.lexically_normal().string();
    }
#ifdef GEMFALL_ASSETS_DIR
    return GEMFALL_ASSETS_DIR;
#else
    return "assets";
#endif
}

}  // namespace engine
