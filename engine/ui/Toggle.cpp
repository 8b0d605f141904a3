#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::Start() {
    if (group) group->Register(this);
    if (graphic) graphic->SetEnabled(on);
}

void Toggle::OnDestroy() {
    if (group) group->Unregister(this);
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (value == on) return;
    // In a group that must keep one on, the one on cannot be switched off by itself.
    if (!value && group && !group->allowSwitchOff) return;
    on = value;
    if (graphic) graphic->SetEnabled(on);
    if (on && group) group->NotifyOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::Left || !IsInteractable()) return;
    SetIsOn(!on);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles.begin(), toggles.end(), t) == toggles.end()) toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles, [t](const Handle<Toggle>& h) { return !h.Exists() || h.Get() == t; });
}

void ToggleGroup::NotifyOn(Toggle* on) {
    for (auto& h : toggles)
        if (Toggle* t = h.Get(); t && t != on && t->isOn()) {
            // Group rules do not apply when the group itself switches one off.
            ToggleGroup* g = t->group;
            t->group = nullptr;
            t->SetIsOn(false);
            t->group = g;
        }
}

bool ToggleGroup::AnyOn() const {
    return std::any_of(toggles.begin(), toggles.end(), [](const Handle<Toggle>& h) { return h && h->isOn(); });
}

}  // namespace engine
