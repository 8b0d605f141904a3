#pragma once
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

// Records what is logged while it lives.
class LogCapture {
public:
    LogCapture() {
        id = engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) { lines.emplace_back(level, text); });
    }
    ~LogCapture() { engine::Log::RemoveSink(id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(engine::LogLevel level, const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.first == level && l.second == text; });
    }
    bool HasStart(engine::LogLevel level, const std::string& start) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& l) { return l.first == level && l.second.rfind(start, 0) == 0; });
    }
    int Count(engine::LogLevel level) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == level; }));
    }
    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    int id = 0;
};

// A fresh data folder for one test, made the app's data folder and removed afterwards.
class TempDataDir {
public:
    TempDataDir() {
        static std::atomic<int> counter{0};
        path = (std::filesystem::temp_directory_path() /
                ("zippy_save_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                   .string();
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        engine::Files::SetDataPath(path);
    }
    ~TempDataDir() {
        engine::Files::SimulateWriteFailure(false);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    std::string File(const std::string& name) const { return (std::filesystem::path(path) / name).string(); }
    std::string path;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Names table cases after their `name` field.
struct CaseName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& param) const {
        return param.param.name;
    }
};
