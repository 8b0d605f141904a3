#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/os/PictureHeader.h"
#include "engine/render/ReadableTexture.h"

namespace engine {

// The photo gallery picker of the platform. This machine has none: a chooser drawn over the app lists
// the pictures of one folder (the "gallery_folder" setting, else ~/Pictures) and the player taps one or
// cancels. Tests and scripts name the next pick instead of tapping.
class GalleryPicker {
public:
    enum class Permission { Denied, Granted };
    // The picked path; empty when the player cancelled.
    using Callback = std::function<void(const std::string& path)>;

    static constexpr const char* FOLDER_SETTING = "gallery_folder";

    // Opens the chooser for one picture of `mime` ("image/*"); the callback runs once, on the main
    // thread, after this returns.
    static Permission GetImageFromGallery(Callback callback, const std::string& title, const std::string& mime);
    // The next pick answers with `path` (empty: a cancel) without drawing the chooser.
    static void ScriptNextPick(std::string path);
    static void ClearScript();

    static const char* NameOf(Permission permission);
    static std::string Folder();
    // The picture files of a folder, by name; none when it cannot be listed.
    static std::vector<std::string> Pictures(const std::string& folder);

    // The picture at `path` with its longer side scaled down to `maxSize` (a smaller one stays as it is).
    // The file's header is checked (format, pixels, bytes) before it is decoded; none, with the reason
    // logged and given in `refusal`, for anything that is not a picture within the limits.
    static std::optional<ReadableTexture> LoadImageAtPath(const std::string& path, int maxSize, PictureRefusal* refusal = nullptr);
};

}  // namespace engine
