#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

// One row of the poker-hand list: name, level (coloured by level), chips, mult and times played.
class RunInfoSlot : public engine::Component {
public:
    engine::Text* runName = nullptr;
    engine::Text* runLevel = nullptr;
    engine::Text* runChip = nullptr;
    engine::Text* runMulti = nullptr;
    engine::Text* runTimes = nullptr;

    void Setup(const std::string& name, int level, const std::string& chip, const std::string& multi, int runTimes);
};
