#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/RecycledList.h"

class BannerButton;

// The banner list: a recycled list that the warp engine fills as its data source; it reloads when the
// engine reloads the list and keeps the engine's highlighted buttons in step with what each cell shows.
class BannerListView : public engine::Component {
public:
    using CellTemplate = std::function<BannerButton*(engine::GameObject* parent)>;
    CellTemplate cellTemplate;
    // The list beside the scroll view; found on the object when not set.
    engine::RecycledList* list = nullptr;

    // A new list from the engine, shown from its top.
    void ReloadData();
    // The banners in the list, shown or not.
    int cellCount() const { return list ? list->count() : 0; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Bind();
    bool Configure();
    void BindCell(engine::GameObject* cell, int index);
    int reloadSubscription = 0;
};
