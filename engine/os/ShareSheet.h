#pragma once
#include <string>

#include "engine/render/ReadableTexture.h"

namespace engine {

// The share sheet of the platform. This machine has none: each share writes the picture as PNG and its
// text beside it into "outbox" in the data folder ("share-0001.png" and "share-0001.txt", one pair per
// share, numbered on from the files already there) and logs where they went.
class ShareSheet {
public:
    static constexpr const char* OUTBOX = "outbox";

    struct Result {
        bool shared = false;
        std::string imagePath;
        std::string textPath;
    };

    // An empty picture is not shared (logged as an error).
    static Result ShareImage(const ReadableTexture& image, const std::string& text);
    // The outbox folder of the current data folder.
    static std::string OutboxPath();
};

}  // namespace engine
