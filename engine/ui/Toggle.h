#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

// An on/off widget; its graphic (a check mark) shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Graphic* graphic = nullptr;
    ToggleGroup* group = nullptr;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void Start() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    bool on = true;
};

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyOn(Toggle* t);
    bool AnyOn() const;

private:
    std::vector<Handle<Toggle>> toggles;
};

}  // namespace engine
