/*
 * Gives a test its own randomly named folder as the engine's data path, and reloads the settings
 * on entry and exit.
 */
#include "tests/support/TempDataDir.h"

#include <filesystem>
#include <random>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"

namespace testsupport {

TempDataDir::TempDataDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path() / ("zippy-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(base);
    dir = base.string();
    engine::Files::SetDataPath(dir);
    engine::Files::SimulateWriteFailure(false);
    // Comes after SetDataPath, so the reload happens with the new folder in place.
    engine::Settings::Reload();
}

TempDataDir::~TempDataDir() {
    engine::Files::SimulateWriteFailure(false);
    engine::Settings::Reload();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

std::string TempDataDir::File(const std::string& name) const { return engine::Files::Join(dir, name); }

}  // namespace testsupport
