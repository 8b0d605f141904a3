#pragma once
#include "engine/core/Component.h"

// Marks the trigger in a wall's gap; passing it scores.
class FlappyScoreTrigger : public engine::Component {};
