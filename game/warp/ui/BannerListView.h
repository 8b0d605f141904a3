#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class BannerButton;

// The banner list: rebuilds its cells from the warp engine whenever the engine reloads the list, and
// hands the engine the buttons it highlights.
class BannerListView : public engine::Component {
public:
    using CellTemplate = std::function<BannerButton*(engine::GameObject* parent)>;
    CellTemplate cellTemplate;
    // Canvas units between cell tops.
    float cellSpacing = 10;

    void ReloadData();
    int cellCount() const { return cells; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Bind();
    int reloadSubscription = 0;
    int cells = 0;
};
