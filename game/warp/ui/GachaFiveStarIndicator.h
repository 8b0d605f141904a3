#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/catalogue/AeonPath.h"

// The five-star announcement before a five-star card: five stars drop in on light beams, then the row
// shrinks away.
class GachaFiveStarIndicator : public engine::Component {
public:
    static constexpr int STAR_COUNT = 5;

    engine::Image* pathIcon = nullptr;  // not set by code
    engine::GameObject* animationHolder = nullptr;
    std::array<engine::Image*, STAR_COUNT> stars{};
    std::array<engine::Image*, STAR_COUNT> starBackgrounds{};

    // The path has no effect on the announcement.
    void Show(AeonPath path, std::function<void()> OnComplete);
    void Hide();
    bool IsShowing() const { return showing; }

private:
    engine::Routine AnimateStars();
    engine::Routine ShrinkThenComplete(std::function<void()> onComplete);
    void AnimateStar(int index);
    engine::CanvasGroup* HolderGroup() const;
    void Conceal();
    engine::RoutineHandle starRoutine, shrinkRoutine;
    bool showing = false;
};
