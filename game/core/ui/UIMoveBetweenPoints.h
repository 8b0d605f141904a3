#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Glides between where it stands and a second anchored position, and back, for ever.
class UIMoveBetweenPoints : public engine::Component {
public:
    engine::Vector2 startAnchoredPosition{};
    float moveTime = 3;
    void Start() override;
};
