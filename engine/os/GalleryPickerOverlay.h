#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/os/GalleryPicker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

// The gallery chooser on screen: the pictures of one folder, a page of rows at a time, and Cancel.
// Tapping a row or Cancel answers the picker once and closes the chooser.
class GalleryPickerOverlay : public Component {
public:
    static constexpr const char* OBJECT_NAME = "GalleryPicker";
    static constexpr const char* CANCEL_BUTTON_NAME = "GalleryCancel";
    static constexpr int ROWS_PER_PAGE = 8;

    // Null without a scene to draw in.
    static GalleryPickerOverlay* Create(const std::string& folder, std::vector<std::string> pictures, GalleryPicker::Callback callback);

    void ShowPage(int page);
    void Answer(const std::string& path);
    int Page() const { return page; }

private:
    std::string folder;
    std::vector<std::string> pictures;
    GalleryPicker::Callback callback;
    std::vector<Button*> rows;
    Text* pageText = nullptr;
    Text* emptyText = nullptr;
    int page = 0;
    bool answered = false;
};

}  // namespace engine
