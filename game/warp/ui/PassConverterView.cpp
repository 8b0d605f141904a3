/*
 * Every frame passes the converter's maximum to the slider, the slider's value to the converter
 * and the converter's texts to the panel.
 */
#include "game/warp/ui/PassConverterView.h"

#include "game/core/StarRailPassConverter.h"

void PassConverterView::LateUpdate() {
    if (!converter) return;
    if (slider) {
        slider->maxValue = converter->sliderMaxValue;
        // A lowered maximum can leave the old value above it.
        if (slider->value() > slider->maxValue) slider->SetValueWithoutNotify(slider->maxValue);
        converter->sliderValue = slider->value();
    }
    if (specialPassAmountText) specialPassAmountText->SetText(converter->specialPassAmountText);
    if (stellarJadeAmountText) stellarJadeAmountText->SetText(converter->stellarJadeAmountText);
}
