#pragma once
#include <memory>

namespace OpenAI {

// Lets the owner of a request end it early; copies share one flag.
class CancellationSource {
public:
    void Cancel() { *cancelled = true; }
    bool IsCancellationRequested() const { return *cancelled; }

private:
    std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
};

}  // namespace OpenAI
