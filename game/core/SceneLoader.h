#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"

// Changes scenes behind a black cover: fade in, save, load, fade out once the new scene is there.
class SceneLoader : public engine::Component {
public:
    static SceneLoader* Instance;
    static constexpr float FADE_DURATION = 0.5f;

    // The full-screen cover; found when it wakes as the first image on its object or below.
    engine::Image* blackCover = nullptr;

    // A call while a change is under way is ignored: a second fade would save and load twice.
    void LoadScene(const std::string& sceneName);
    void LoadScene(int sceneIndex);
    bool IsChangingScene() const { return changing; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BeginChange(const std::string& what, int buildIndex);
    void OnSceneLoaded();
    void FadeCover(float to);

    bool changing = false;
    engine::Subscription sceneLoadedSubscription;
};
