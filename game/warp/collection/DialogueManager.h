#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The speech box over the doll: shows a line and closes itself a few seconds after the last one.
class DialogueManager : public engine::Component {
public:
    static inline DialogueManager* Instance = nullptr;
    static constexpr float OPEN_PANEL_HEIGHT = -170;

    engine::Text* dialogueText = nullptr;
    engine::RectTransform* costumePanelRect = nullptr;
    engine::GameObject* dialogueBox = nullptr;
    engine::CanvasGroup* dialogueBoxCanvasGroup = nullptr;
    float setDialogueElapsed = 0;
    float dialogueCloseDelay = 3;
    float normalTopicPanelY = 0;

    void SetDialogue(const std::string& text);
    bool IsOpen() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Close();
};
