#pragma once

namespace engine {

// What the build says about the app: its identifier, which is also its deep-link scheme.
struct Application {
    static constexpr const char* IDENTIFIER = "com.quill.zippytwirler";
};

}  // namespace engine
