/*
 * Resolves the data and content folders, reads whole files, and replaces files so that a reader
 * finds either the old bytes or the new ones. A write fills a temporary beside its target, forces
 * it to disk and renames it over the target. The set of names in flight and the process id inside
 * each name let the sweep tell live writes from leftovers. Two process-wide switches make writes
 * fail before they touch the disk.
 */
#include "engine/core/Files.h"

#include <SDL.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;
namespace {
// Statics inside functions are built on first use, so a call made during another file's static
// initialisation still finds them ready.
std::string& DataPathStorage() {
    static std::string path;
    return path;
}
std::string& ContentPathStorage() {
    static std::string path;
    return path;
}
bool& FailWrites() {
    static bool fail = false;
    return fail;
}
bool& ReadOnly() {
    static bool readOnly = false;
    return readOnly;
}
}  // namespace

const std::string& Files::DataPath() {
    auto& path = DataPathStorage();
    // Empty means not resolved yet: the lookup result is kept, and setting an empty path makes the
    // next call look again.
    if (path.empty()) {
        // A variable that is set but empty counts as unset.
        if (const char* env = std::getenv("ZIPPY_DATA_DIR"); env && *env) {
            path = env;
        } else if (char* pref = SDL_GetPrefPath("quillfen", "zippytwirler")) {
            // SDL hands over an allocated string, so it is copied before being freed. The loop
            // then strips trailing separators, "/a/b/" becoming "/a/b", but leaves a lone "/"
            // whole.
            path = pref;
            SDL_free(pref);
            while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
        } else {
            path = ".";
        }
    }
    return path;
}

void Files::SetDataPath(std::string path) { DataPathStorage() = std::move(path); }

const std::string& Files::ContentPath() {
    auto& path = ContentPathStorage();
    if (path.empty()) {
        if (const char* env = std::getenv("ZIPPY_CONTENT_DIR"); env && *env) {
            path = env;
        } else {
#ifdef GACHA_CONTENT_DIR
            path = GACHA_CONTENT_DIR;
#else
            path = GACHA_SOURCE_DIR "/content";
#endif
        }
    }
    return path;
}

void Files::SetContentPath(std::string path) { ContentPathStorage() = std::move(path); }

std::string Files::Join(std::string_view folder, std::string_view name) {
    // An absolute name replaces the folder: "/a" with "b" gives "/a/b", but "/a" with "/b" gives
    // "/b".
    return (fs::path(std::string(folder)) / fs::path(std::string(name))).string();
}

bool Files::Exists(const std::string& path) {
    // The error_code overload makes a failed check read as false instead of throwing.
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, not on in, so it comes back as an empty string rather
    // than nullopt.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::string> Files::ReadResource(std::string_view relativePath) {
    return ReadText(Join(ContentPath(), relativePath));
}

bool Files::CreateDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        if (error) *error = ec.message();
        return false;
    }
    return true;
}

namespace {
// Temporaries this process is writing now, so a sweep from another thread leaves them alone.
std::mutex& InFlightMutex() {
    static std::mutex m;
    return m;
}
std::set<std::string>& InFlight() {
    static std::set<std::string> names;
    return names;
}
std::string TemporaryPrefix(const std::string& path) { return fs::path(path).filename().string() + ".tmp"; }
std::string FolderOf(const std::string& path) {
    // A bare file name has no parent path, so it maps to the current folder.
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}
// Signal 0 delivers nothing and only tests for the process; EPERM means it exists under another
// user. Zero and negative ids are excluded because kill would address process groups.
bool ProcessAlive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }
// A rename is only durable once the folder's entry is on the disk.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool Files::WriteAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    return WriteAtomicWithMode(path, bytes, error, 0666);
}

bool Files::WriteAtomicPrivate(const std::string& path, std::string_view bytes, std::string* error) {
    return WriteAtomicWithMode(path, bytes, error, 0600);
}

// The mode applies when the temporary is created, less the umask, and the rename carries it over,
// so the target takes this mode and not that of the file it replaces.
bool Files::WriteAtomicWithMode(const std::string& path, std::string_view bytes, std::string* error, unsigned mode) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (FailWrites()) return fail("No space left on device (simulated)");
    if (ReadOnly()) return fail("Read-only file system (simulated)");
    // A name of its own per write: two writers of one file never share a temporary, and a sweep can
    // tell a dead writer's leftovers by the process id in the name.
    static std::atomic<unsigned> writes{0};
    // The third write by process 42 to "/a/save.json" uses "/a/save.json.tmp.42.3". Sharing the
    // target's folder keeps the rename within one directory.
    const std::string tmp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++writes);
    {
        std::lock_guard<std::mutex> lock(InFlightMutex());
        // Registered before the file exists, so a sweep cannot see it on disk while it is still
        // unlisted.
        InFlight().insert(fs::path(tmp).lexically_normal().string());
    }
    // Takes the name out again on every return path, failures included.
    struct Done {
        std::string name;
        ~Done() {
            std::lock_guard<std::mutex> lock(InFlightMutex());
            InFlight().erase(name);
        }
    } done{fs::path(tmp).lexically_normal().string()};
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    // fdopen takes over the descriptor only when it succeeds; otherwise it must be closed here.
    if (!f && fd >= 0) ::close(fd);
    if (!f) return fail(std::string("Cannot create ") + tmp + ": " + std::strerror(errno));
    const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool flushed = std::fflush(f) == 0;
    // fflush passes the bytes to the system and fsync to the disk. Both come before the rename, or
    // a crash could leave the final name on incomplete content.
    const bool synced = flushed && ::fsync(fileno(f)) == 0;
    const int savedErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !flushed || !synced || !closed) {
        std::remove(tmp.c_str());
        return fail(std::string("Cannot write ") + tmp + ": " + std::strerror(savedErrno));
    }
    if (!Rename(tmp, path, error)) {
        std::remove(tmp.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

int Files::RemoveStrayTemporaries(const std::string& path) {
    const std::string prefix = TemporaryPrefix(path);
    std::error_code ec;
    int removed = 0;
    // A folder that cannot be opened gives an empty loop and a result of 0.
    for (const auto& entry : fs::directory_iterator(FolderOf(path), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        // Bare ".tmp" is what older builds wrote; otherwise ".tmp.<pid>.<n>".
        if (!rest.empty()) {
            if (rest[0] != '.') continue;
            char* end = nullptr;
            // For ".42.3" this reads 42 and stops at the second dot; ".42" and ".x.1" do not fit
            // the pattern and are left alone.
            const long pid = std::strtol(rest.c_str() + 1, &end, 10);
            if (end == rest.c_str() + 1 || *end != '.') continue;
            // Names with our own id go on to the in-flight check, since an earlier process may
            // have had the same id.
            if (pid != static_cast<long>(::getpid()) && ProcessAlive(pid)) continue;
            std::lock_guard<std::mutex> lock(InFlightMutex());
            // Both sides are normalised, so "./save.json.tmp.42.3" from the listing matches a
            // write to plain "save.json".
            if (InFlight().count(entry.path().lexically_normal().string())) continue;
        }
        std::error_code removeError;
        if (fs::remove(entry.path(), removeError)) ++removed;
    }
    return removed;
}

bool Files::Rename(const std::string& from, const std::string& to, std::string* error) {
    if (ReadOnly()) {
        if (error) *error = "Read-only file system (simulated)";
        return false;
    }
    std::error_code ec;
    // Replaces an existing target in one step, which the atomic write relies on.
    fs::rename(from, to, ec);
    if (ec) {
        if (error) *error = ec.message();
        return false;
    }
    return true;
}

bool Files::Remove(const std::string& path) {
    std::error_code ec;
    // False covers both a path that was not there and a removal that failed.
    return fs::remove(path, ec);
}

void Files::SimulateWriteFailure(bool fail) { FailWrites() = fail; }
void Files::SimulateReadOnly(bool readOnly) { ReadOnly() = readOnly; }

}  // namespace engine
