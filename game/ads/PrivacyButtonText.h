#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace QuillFramework::GoogleAdmob {

// Shows the entry to the privacy options exactly while the consent service says they are required.
// Sits on an object above the button, since it hides the button's object.
class PrivacyButtonText : public engine::Component {
public:
    engine::Handle<engine::Button> button;
    void Update() override;
};

}  // namespace QuillFramework::GoogleAdmob
