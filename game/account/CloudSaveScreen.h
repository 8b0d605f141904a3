#pragma once
#include "engine/core/Scene.h"

class CloudSavePanel;

// Builds the cloud save screen: the two columns, save and load with their confirmation, the loading cover.
class CloudSaveScreen {
public:
    static CloudSavePanel* Build(engine::Scene& scene);
};
