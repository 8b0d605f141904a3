#pragma once
#include "engine/ui/LayoutGroup.h"

// Places its children on a circle, spread evenly from StartAngle across MaxAngle - MinAngle degrees.
class RadialLayoutGroup : public engine::LayoutGroup {
public:
    float fDistance = 100;
    float MinAngle = 0, MaxAngle = 360, StartAngle = 0;

    void OnEnable() override;
    void SetLayoutHorizontal() override;
    void CalculateLayoutInputVertical() override;

protected:
    void AppendSettings(std::vector<float>& out) const override;

private:
    void CalculateRadial();
};
