#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A button that opens the list of its options over everything else; picking one makes it the value
// and shows its text on the caption. A tap beside the list closes it. The list's items are named
// "Item N: text" so scripted runs can tap them.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };
    std::vector<OptionData> options;
    Text* captionText = nullptr;
    Image* captionImage = nullptr;

    // The list's look.
    float itemHeight = 60;
    float fontSize = 28;
    std::shared_ptr<Font> font;
    Color listColor{0.95f, 0.95f, 0.95f, 1};
    Color itemColor{1, 1, 1, 1};
    Color selectedItemColor{0.8f, 0.88f, 1, 1};
    Color itemTextColor = Color::Black();

    // The new index, only when it changed.
    UIEvent<int> onValueChanged;

    int value() const { return current; }
    // Clamped to the options.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptionData(const std::vector<OptionData>& more);
    // Also brings the value back to 0, without a notification.
    void ClearOptions();
    // Puts the chosen option on the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }
    GameObject* listObject() const { return list.Get(); }

    void Start() override;
    void OnDisable() override { Hide(); }
    void OnDestroy() override { Hide(); }
    void OnPointerClick(PointerEventData& e) override;

    // The list draws above every canvas.
    static constexpr int LIST_SORTING_ORDER = 30000;

private:
    void Set(int index, bool notify);
    int current = 0;
    Handle<GameObject> list;
};

}  // namespace engine
