#pragma once
#include <string>

namespace testsupport {

// A fresh data folder for one test, set as the engine's data path and removed afterwards.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    const std::string& path() const { return dir; }
    std::string File(const std::string& name) const;

private:
    std::string dir;
};

}  // namespace testsupport
