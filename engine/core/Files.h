#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the app keeps its files and reads its shipped text; the one place that touches the file system.
class Files {
public:
    // The persistent data folder. Set from --data-dir or ZIPPY_DATA_DIR; otherwise the platform's preference path.
    static const std::string& DataPath();
    static void SetDataPath(std::string path);
    // The folder of shipped content (catalogue, text resources, generated art).
    static const std::string& ContentPath();
    static void SetContentPath(std::string path);

    static std::string Join(std::string_view folder, std::string_view name);
    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);
    // A text resource shipped in the content folder, by relative path.
    static std::optional<std::string> ReadResource(std::string_view relativePath);
    static bool CreateDirectories(const std::string& path, std::string* error = nullptr);

    // Writes to a temporary file beside the target, flushes, syncs and renames it over the target,
    // so a crash or a full disk never leaves a truncated file. On failure the old file is untouched.
    // The folder is synced after the rename, so a finished write survives a power loss.
    static bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    // The same for a file only its owner may read or write (mode 0600 from the moment it exists).
    static bool WriteAtomicPrivate(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    // Removes the temporaries of `path` that no write is making: left by a process that was killed
    // mid-write, or by this one. Gives how many went.
    static int RemoveStrayTemporaries(const std::string& path);
    // Leaves `from` in place when it fails.
    static bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
    static bool Remove(const std::string& path);

    // Test hook: makes the next WriteAtomic calls fail as a full disk would.
    static void SimulateWriteFailure(bool fail);
    // Test hook: makes WriteAtomic and Rename fail as in a read-only folder (the tests run as root, whom permissions do not stop).
    static void SimulateReadOnly(bool readOnly);

private:
    static bool WriteAtomicWithMode(const std::string& path, std::string_view bytes, std::string* error, unsigned mode);
};

}  // namespace engine
