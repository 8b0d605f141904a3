#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The dotted line under the held fruit; it goes away when the game ends.
class AimLine : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription gameOverSubscription;
};
