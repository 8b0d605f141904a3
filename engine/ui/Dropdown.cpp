/*
 * Keeps a chosen index within a list of options, mirrors it on the caption and builds a pop-up
 * list on demand. A click toggles the list; picking an item closes it and goes through Set, the
 * one place that clamps, stores and notifies. The list is a separate root object with its own
 * canvas, held by a handle, and is built anew each time it opens, so options changed while it is
 * open show up only at the next opening.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Draw.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {
// Anchors and pivot all sit at the parent's bottom left corner, so area is simply an offset from
// there and a size.
RectTransform* Place(GameObject* go, Rect area) {
    auto* rt = RectTransform::Ensure(go);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {area.x, area.y};
    rt->sizeDelta = {area.width, area.height};
    return rt;
}
}  // namespace

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; hence the separate 0.
    index = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    // The caption is still refreshed for an unchanged index, because options is public and its
    // texts may have been edited.
    if (index == current) {
        RefreshShownValue();
        return;
    }
    current = index;
    RefreshShownValue();
    // Runs last, so listeners already see the new value() and caption.
    if (notify) onValueChanged.Invoke(current);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptionData(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    current = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const bool has = current >= 0 && current < static_cast<int>(options.size());
    if (captionText) captionText->text = has ? RichText::Escape(options[static_cast<size_t>(current)].text) : "";
    if (captionImage) {
        captionImage->sprite = has ? options[static_cast<size_t>(current)].image : nullptr;
        captionImage->SetEnabled(captionImage->sprite != nullptr);
    }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::Left || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty() || !isActiveAndEnabled()) return;
    auto* own = RectTransform::Of(gameObject);
    if (!own) return;
    Vector2 corners[4];
    own->GetWorldCorners(corners);
    const float left = corners[0].x, bottom = corners[0].y, top = corners[1].y;
    const float width = corners[2].x - corners[0].x;
    const float height = itemHeight * static_cast<float>(options.size());
    // Below the dropdown, unless it only fits above.
    float listBottom = bottom - height;
    // With four items of 60 the list is 240 high; a dropdown whose bottom is at 100 would put it
    // at -140, so it moves to the top edge if there is room. When neither side fits, it stays
    // below.
    if (listBottom < 0 && top + height <= ReferenceCanvas::height) listBottom = top;

    GameObject* root = CreateGameObject("Dropdown List");
    root->AddComponent<Canvas>()->sortingOrder = LIST_SORTING_ORDER;
    list = root;
    // The listeners belong to the list's buttons, so they hold a handle to the dropdown and check
    // it at each click instead of keeping a bare pointer.
    Handle<Dropdown> self(this);

    auto* blocker = Place(root->CreateChild("Blocker"), {0, 0, ReferenceCanvas::width, ReferenceCanvas::height})->gameObject;
    blocker->AddComponent<Image>()->color = Color::Clear();
    blocker->AddComponent<Button>()->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });

    auto* panel = Place(root->CreateChild("Panel"), {left, listBottom, width, height})->gameObject;
    panel->AddComponent<Image>()->color = listColor;
    for (size_t i = 0; i < options.size(); ++i) {
        const int index = static_cast<int>(i);
        GameObject* item = panel->CreateChild("Item " + std::to_string(index) + ": " + options[i].text);
        // Y grows upwards, so the first item gets the highest place: with three items of 60, item
        // 0 is at 120 and item 2 at 0.
        Place(item, {0, height - itemHeight * static_cast<float>(index + 1), width, itemHeight});
        auto* bg = item->AddComponent<Image>();
        bg->color = index == current ? selectedItemColor : itemColor;
        item->AddComponent<Button>()->onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                // Closed before the value is set, so onValueChanged listeners find IsExpanded()
                // false and may open the list again.
                d->Hide();
                d->SetValue(index);
            }
        });
        auto* label = Place(item->CreateChild("Item Label"), {16, 0, width - 32, itemHeight})->gameObject->AddComponent<Text>();
        label->text = RichText::Escape(options[i].text);
        label->font = font;
        label->fontSize = fontSize;
        label->color = itemTextColor;
        label->alignment = TextAnchor::MiddleLeft;
        label->raycastTarget = false;
    }
}

void Dropdown::Hide() {
    // Hide also runs on disable and on destroy; an empty handle makes the repeated call harmless.
    if (GameObject* go = list.Get()) Destroy(go);
    list.Reset();
}

}  // namespace engine
