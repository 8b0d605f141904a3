/*
 * Draws the chooser with a fixed set of row buttons that are refilled for each page. Create builds
 * the widgets, stores them in the component and then has ShowPage fill them. Row and Cancel taps
 * both end in Answer, which calls the callback and destroys the whole overlay.
 */
#include "engine/os/GalleryPickerOverlay.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/os/OverlayBuilder.h"

namespace engine {
namespace {
const Color BACKDROP{0.07f, 0.08f, 0.12f, 1};
const Color ROW{0.92f, 0.92f, 0.95f, 1};
const Color LIGHT{0.85f, 0.88f, 0.95f, 1};
constexpr float ROW_HEIGHT = 72;
constexpr float ROW_GAP = 10;
// Rows are laid downwards from here. Eight rows of 72 with seven gaps of 10 take 646, so the last
// one ends at 174, just above the Cancel button, whose top is at 164.
constexpr float FIRST_ROW_TOP = 820;
// Counted in bytes, not characters.
constexpr std::size_t LONGEST_NAME = 32;

// A name that fits its row: a long one keeps its start, cut on a character boundary.
std::string Shortened(std::string name) {
    if (name.size() <= LONGEST_NAME) return name;
    // Leaves three bytes for the dots, so 29 bytes of name at most. If a two-byte character sits
    // at bytes 28 and 29, the cut moves back to 28 and the character is dropped whole.
    std::size_t cut = LONGEST_NAME - 3;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut) + "...";
}
}  // namespace

GalleryPickerOverlay* GalleryPickerOverlay::Create(const std::string& folder, std::vector<std::string> pictures,
                                                   GalleryPicker::Callback callback) {
    GameObject* root = OverlayBuilder::Root(OBJECT_NAME);
    if (!root) return nullptr;
    OverlayBuilder::Panel(root, "Backdrop", {0, 0, 540, 960}, BACKDROP);
    OverlayBuilder::Label(root, "Title", {24, 880, 492, 56}, "Choose a picture", 32);
    OverlayBuilder::Label(root, "Folder", {24, 838, 492, 36}, folder, 16, LIGHT);
    auto* overlay = root->AddComponent<GalleryPickerOverlay>();
    overlay->folder = folder;
    overlay->pictures = std::move(pictures);
    overlay->callback = std::move(callback);
    // The buttons capture a handle and test it before use, so a press that arrives after the
    // overlay is gone does nothing.
    const Handle<GalleryPickerOverlay> self(overlay);
    for (int i = 0; i < ROWS_PER_PAGE; ++i) {
        // This is the row's bottom edge: 748 for row 0, 666 for row 1.
        const float y = FIRST_ROW_TOP - (i + 1) * ROW_HEIGHT - i * ROW_GAP;
        Button* row = OverlayBuilder::AddButton(root, "GalleryPicture" + std::to_string(i), {24, y, 492, ROW_HEIGHT}, ROW, "", 24, [self, i] {
            // The index is worked out at the tap, because the same button serves every page: row 3
            // on page 2 is picture 19. The bound covers a row past the end of the list.
            if (self && self->page * ROWS_PER_PAGE + i < static_cast<int>(self->pictures.size()))
                self->Answer(self->pictures[static_cast<std::size_t>(self->page * ROWS_PER_PAGE + i)]);
        });
        overlay->rows.push_back(row);
    }
    overlay->emptyText = OverlayBuilder::Label(root, "NoPictures", {24, 500, 492, 120}, "There are no pictures in this folder.", 24);
    overlay->pageText = OverlayBuilder::Label(root, "PageText", {200, 24, 140, 64}, "", 22);
    OverlayBuilder::AddButton(root, "GalleryPrevious", {24, 24, 150, 64}, LIGHT, "Previous", 24, [self] {
        if (self) self->ShowPage(self->page - 1);
    });
    OverlayBuilder::AddButton(root, "GalleryNext", {366, 24, 150, 64}, LIGHT, "Next", 24, [self] {
        if (self) self->ShowPage(self->page + 1);
    });
    OverlayBuilder::AddButton(root, CANCEL_BUTTON_NAME, {170, 100, 200, 64}, Color(0.95f, 0.7f, 0.65f, 1), "Cancel", 24, [self] {
        if (self) self->Answer("");
    });
    // ShowPage uses the rows and both texts, so it must come after all of them are created.
    overlay->ShowPage(0);
    return overlay;
}

void GalleryPickerOverlay::ShowPage(int wanted) {
    const int count = static_cast<int>(pictures.size());
    // Rounds up, so 17 pictures need 3 pages. An empty folder still counts as one page, which
    // keeps the upper bound of the clamp below from falling under zero.
    const int pages = std::max(1, (count + ROWS_PER_PAGE - 1) / ROWS_PER_PAGE);
    // Clamping lets the Previous and Next buttons ask for a page beyond either end and simply stay
    // where they are.
    page = std::clamp(wanted, 0, pages - 1);
    for (int i = 0; i < ROWS_PER_PAGE; ++i) {
        const int index = page * ROWS_PER_PAGE + i;
        Button* row = rows[static_cast<std::size_t>(i)];
        row->gameObject->SetActive(index < count);
        if (index < count) {
            const auto name = std::filesystem::path(pictures[static_cast<std::size_t>(index)]).filename().string();
            row->gameObject->GetComponentInChildren<Text>(true)->text = Shortened(name);
        }
    }
    emptyText->gameObject->SetActive(count == 0);
    pageText->text = std::to_string(page + 1) + "/" + std::to_string(pages);
}

void GalleryPickerOverlay::Answer(const std::string& path) {
    if (answered) return;
    // Set before the callback runs, so a callback that leads back here cannot answer twice.
    answered = true;
    if (callback) callback(path);
    // Comes after the callback because `path` may refer to an entry of this object's own
    // `pictures`.
    Destroy(gameObject);
}

}  // namespace engine
