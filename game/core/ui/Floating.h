#pragma once
#include "engine/core/Component.h"

// Drifts around its place for ever with a gentle fading shake.
class Floating : public engine::Component {
public:
    void Start() override;
};
