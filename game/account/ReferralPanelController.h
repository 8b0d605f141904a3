#pragma once
#include "engine/core/Component.h"

namespace QuillFramework::Example {

// Shows and hides the referral panel.
class ReferralPanelController : public engine::Component {
public:
    void OpenPanel();
    void ClosePanel();
};

}  // namespace QuillFramework::Example
