#pragma once
#include "engine/core/Component.h"

// Opens the store pages of this app and of its sibling app.
class TavoRedirectButton : public engine::Component {
public:
    void RedirectToTavo();
    void RedirectToTwirler();
};
