#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace QuillFramework::Example {

// The chat panel's opener: its button works only while the player is signed in.
class NPCPanelController : public engine::Component {
public:
    engine::Button* button = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OpenPanel();
    void ClosePanel();

private:
    int ids[2] = {};
};

}  // namespace QuillFramework::Example
