/*
 * Answers a request for a picture with a path, lists a folder's pictures and turns a path into a
 * texture. A pick uses a scripted answer first, then the on-screen chooser, and becomes a cancel
 * when no chooser can be drawn. Loading is a separate call: header check, decoding, comparison of
 * the two sizes, then scaling. The scripted answer is the only state kept here, and a mutex guards
 * it.
 */
#include "engine/os/GalleryPicker.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Settings.h"
#include "engine/os/GalleryPickerOverlay.h"
#include "engine/os/PictureHeader.h"

namespace engine {
namespace {
std::mutex scriptMutex;
// No value means no script, while an empty string is a scripted cancel, so the two must stay
// distinct.
std::optional<std::string> scripted;

// Judges the name alone, ignoring case, so "IMG.JPG" passes; the content is checked on loading.
bool IsPictureName(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp" || ext == ".gif";
}
}  // namespace

const char* GalleryPicker::NameOf(Permission permission) { return permission == Permission::Granted ? "Granted" : "Denied"; }

void GalleryPicker::ScriptNextPick(std::string path) {
    std::lock_guard lock(scriptMutex);
    scripted = std::move(path);
}

void GalleryPicker::ClearScript() {
    std::lock_guard lock(scriptMutex);
    scripted.reset();
}

std::string GalleryPicker::Folder() {
    const std::string set = Settings::GetString(FOLDER_SETTING);
    if (!set.empty()) return set;
    const char* home = std::getenv("HOME");
    return home && *home ? (std::filesystem::path(home) / "Pictures").string() : std::string("Pictures");
}

std::vector<std::string> GalleryPicker::Pictures(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // A separate error code lets an entry of unreadable type be skipped without ending the
        // listing.
        std::error_code kind;
        if (it->is_regular_file(kind) && IsPictureName(it->path())) found.push_back(it->path().string());
    }
    if (error) Log::Warning("The pictures folder " + Log::Escape(folder) + " cannot be listed: " + error.message());
    std::sort(found.begin(), found.end());
    return found;
}

GalleryPicker::Permission GalleryPicker::GetImageFromGallery(Callback callback, const std::string&, const std::string&) {
    std::optional<std::string> answer;
    {
        std::lock_guard lock(scriptMutex);
        // Taking the answer also clears it under the same lock, so one script serves one pick.
        answer = std::exchange(scripted, std::nullopt);
    }
    if (!answer) {
        const std::string folder = Folder();
        // The callback is copied here, not moved, because the fallback below still needs it.
        if (GalleryPickerOverlay::Create(folder, Pictures(folder), callback)) return Permission::Granted;
        Log::Warning("No scene to draw the gallery chooser in; the pick is cancelled");
        answer = "";
    }
    MainThread::Post([callback = std::move(callback), path = *answer] {
        if (callback) callback(path);
    });
    return Permission::Granted;
}

std::optional<ReadableTexture> GalleryPicker::LoadImageAtPath(const std::string& path, int maxSize, PictureRefusal* refusal) {
    std::string why;
    const auto header = PictureHeader::Read(path, &why, refusal);
    if (!header) {
        Log::Warning("The picture " + Log::Escape(path) + " is refused: " + Log::Escape(why));
        return std::nullopt;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        const std::string reason = std::string("it could not be decoded: ") + IMG_GetError();
        Log::Warning("The picture " + Log::Escape(path) + " " + Log::Escape(reason));
        if (refusal) *refusal = PictureRefusal{PictureRefusal::Problem::Damaged, header->width, header->height, reason};
        return std::nullopt;
    }
    // The decoder must agree with the header that was checked.
    const bool asAnnounced = surface->w == header->width && surface->h == header->height;
    // The pixels are taken before the surface is freed; a size mismatch gives an empty picture,
    // refused below as Damaged.
    ReadableTexture picture = asAnnounced ? ReadableTexture::FromSurface(surface) : ReadableTexture{};
    SDL_FreeSurface(surface);
    if (picture.empty()) {
        Log::Warning("The picture " + Log::Escape(path) + " does not decode to the size its header gives");
        if (refusal) *refusal = PictureRefusal{PictureRefusal::Problem::Damaged, header->width, header->height, "it does not decode to the size its header gives"};
        return std::nullopt;
    }
    const int longer = std::max(picture.width(), picture.height());
    // A maxSize of 0 or less turns scaling off. With 1024, a 4000 x 3000 picture gets scale 0.256
    // and becomes 1024 x 768. The minimum of 1 keeps a thin picture, such as 8000 x 2, from losing
    // its short side.
    if (maxSize > 0 && longer > maxSize) {
        const double scale = static_cast<double>(maxSize) / longer;
        picture = picture.Resized(std::max(1, static_cast<int>(picture.width() * scale + 0.5)),
                                  std::max(1, static_cast<int>(picture.height() * scale + 0.5)));
    }
    return picture;
}

}  // namespace engine
