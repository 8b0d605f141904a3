#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/core/GameData.h"

namespace supabase::QuillFramework::Scripts::SaveLoadSystem {

// Reads and writes the save record as one JSON file in the data folder.
class FileDataHandler {
public:
    FileDataHandler(std::string dataDirPath, std::string dataFileName);

    // The record in the file; none when there is no file, it is empty, or it cannot be read or parsed.
    // A file that cannot be read or parsed is moved aside first, so the next save cannot wipe it.
    std::optional<GameData> Load();
    // Writes the whole record atomically; false (and the old file untouched) on failure.
    bool Save(const GameData& data);

    // The exact text of the file.
    static std::string Serialize(const GameData& data);
    // Throws std::exception when the text is not a save record.
    static std::optional<GameData> Parse(std::string_view text);
    // A bare file name: not empty, no path separator, no "..".
    static bool IsPlainFileName(std::string_view name);

    std::string FullPath() const;
    // Where an unreadable file was moved, once it was.
    const std::string& KeptAsidePath() const { return keptAsidePath; }
    // Why an unreadable file could not be moved aside; empty once it was, or when there was none.
    const std::string& KeepAsideError() const { return keepAsideError; }
    // Why the last save failed; empty after a good one.
    const std::string& LastSaveError() const { return lastSaveError; }

    std::string dataDirPath;
    std::string dataFileName;

private:
    bool CheckFileName() const;
    bool KeepAside(std::string* error);
    // Temporaries of the save left by a save that was killed mid-write; once per file.
    void RemoveStrayTemporaries();

    bool keepAsidePending = false;
    std::string keptAsidePath;
    std::string keepAsideError;
    std::string lastSaveError;
    std::string sweptPath;
};

}  // namespace supabase::QuillFramework::Scripts::SaveLoadSystem
