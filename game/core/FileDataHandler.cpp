#include "game/core/FileDataHandler.h"

#include <exception>
#include <stdexcept>
#include <filesystem>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/core/GameDataJson.h"
#include "game/core/GameDataWriter.h"

namespace supabase::QuillFramework::Scripts::SaveLoadSystem {
namespace {
constexpr const char* CORRUPT_SUFFIX = ".corrupt";
}

FileDataHandler::FileDataHandler(std::string dataDirPath_, std::string dataFileName_)
    : dataDirPath(std::move(dataDirPath_)), dataFileName(std::move(dataFileName_)) {
    // The result is not used here: a bad name is only logged, and Load and Save check again and
    // refuse to work.
    CheckFileName();
}

bool FileDataHandler::IsPlainFileName(std::string_view name) {
    // The length 3 makes the zero character part of the set; without it the literal would end
    // there. "gamedata.json" passes, while "a/b", "..", "a..b" and an empty name do not.
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name != ".";
}

bool FileDataHandler::CheckFileName() const {
    if (IsPlainFileName(dataFileName)) return true;
    // The name comes from outside the code; a path in it could point the save anywhere on the device.
    engine::Log::Error("Refusing save file name \"" + engine::Log::Escape(dataFileName) +
                       "\": it must be a plain file name, without path separators or \"..\"");
    return false;
}

std::string FileDataHandler::FullPath() const { return engine::Files::Join(dataDirPath, dataFileName); }

std::string FileDataHandler::Serialize(const GameData& data) {
    return GameDataWriter::Write(data);
}

std::optional<GameData> FileDataHandler::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    GameData data = GameDataJson::FromJson(nlohmann::ordered_json::parse(text));
    // The same check as a cloud copy's: a record the cloud would refuse is no sounder from a file.
    if (std::string problem = GameDataJson::Problem(data); !problem.empty()) throw std::runtime_error(problem);
    return data;
}

void FileDataHandler::RemoveStrayTemporaries() {
    // Leftovers only come from a save killed mid-write, so the first load or save of a file clears them;
    // sweeping the folder at every save would cost more than serialising the record.
    const std::string fullPath = FullPath();
    // Remembering the path makes later calls for the same file return at once.
    if (fullPath == sweptPath) return;
    sweptPath = fullPath;
    if (const int removed = engine::Files::RemoveStrayTemporaries(fullPath); removed > 0)
        engine::Log::Info("Removed " + std::to_string(removed) + " temporary save file(s) left by an interrupted save");
}

std::optional<GameData> FileDataHandler::Load() {
    if (!CheckFileName()) return std::nullopt;
    const std::string fullPath = FullPath();
    RemoveStrayTemporaries();
    if (!engine::Files::Exists(fullPath)) return std::nullopt;
    std::string failure;
    try {
        if (auto text = engine::Files::ReadText(fullPath)) return Parse(*text);
        failure = "The file could not be read.";
    } catch (const std::exception& e) {
        failure = e.what();
    }
    engine::Log::Error("Error occured when reading data from file: " + engine::Log::Escape(fullPath) + "\n" + engine::Log::Escape(failure));
    std::string error;
    if (KeepAside(&error)) {
        engine::Log::Warning("Kept the unreadable save file as " + engine::Log::Escape(keptAsidePath));
    } else {
        keepAsidePending = true;
        keepAsideError = error;
        engine::Log::Error("Could not keep the unreadable save file aside: " + engine::Log::Escape(error));
    }
    return std::nullopt;
}

bool FileDataHandler::KeepAside(std::string* error) {
    namespace fs = std::filesystem;
    const std::string fullPath = FullPath();
    std::error_code ec;
    if (!fs::exists(fullPath, ec)) return true;
    // Never over an earlier kept copy: each bad read may hold progress of its own.
    std::string target = fullPath + CORRUPT_SUFFIX;
    for (int n = 1; fs::exists(target, ec); ++n) target = fullPath + CORRUPT_SUFFIX + "." + std::to_string(n);
    if (!engine::Files::Rename(fullPath, target, error)) return false;
    keptAsidePath = target;
    keepAsidePending = false;
    keepAsideError.clear();
    return true;
}

bool FileDataHandler::Save(const GameData& data) {
    if (!CheckFileName()) return false;
    const std::string fullPath = FullPath();
    engine::Log::Info(engine::Log::Escape(fullPath));
    auto fail = [&](const std::string& why) {
        engine::Log::Error("Error occured when saving data to file: " + engine::Log::Escape(fullPath) + "\n" + engine::Log::Escape(why));
        lastSaveError = why;
        return false;
    };
    std::string error;
    if (keepAsidePending && !KeepAside(&error))
        return fail("The unreadable save file could not be kept aside, so it is not overwritten: " + error);
    if (!dataDirPath.empty() && !engine::Files::CreateDirectories(dataDirPath, &error)) return fail(error);
    std::string text;
    try {
        text = Serialize(data);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    RemoveStrayTemporaries();
    if (!engine::Files::WriteAtomic(fullPath, text, &error)) return fail(error);
    lastSaveError.clear();
    return true;
}

}  // namespace supabase::QuillFramework::Scripts::SaveLoadSystem
