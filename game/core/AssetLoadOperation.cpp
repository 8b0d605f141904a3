/*
 * Works through a load in small units, counting off assets first and reading images after, until
 * both lists are used up; a load given a failure text drops both lists and so ends on its first
 * step.
 */
#include "game/core/AssetLoadOperation.h"

AssetLoadOperation::AssetLoadOperation(std::vector<std::shared_ptr<void>> assets_, std::vector<std::string> images_,
                                       ImageDecoder decoder_, std::string failure_)
    : assets(std::move(assets_)), images(std::move(images_)), decoder(std::move(decoder_)), failure(std::move(failure_)) {
    // A load that is known to fail still takes a step, as a real loader answers on a later frame.
    if (!failure.empty()) {
        assets.clear();
        images.clear();
    }
}

void AssetLoadOperation::Step(int budget) {
    while (!done && budget-- > 0) {
        if (delivered < assets.size()) {
            ++delivered;
        } else if (decoded < images.size()) {
            if (decoder) decoder(images[decoded]);
            ++decoded;
        } else {
            done = true;
        }
    }
    if (!done && delivered == assets.size() && decoded == images.size()) done = true;
}

float AssetLoadOperation::PercentComplete() const {
    if (done) return 1.0f;
    const std::size_t total = assets.size() + images.size();
    if (total == 0) return 0.0f;
    // The extra one keeps the ratio under 1 until done: two of three units give 2 / 4 = 0.5.
    return static_cast<float>(delivered + decoded) / static_cast<float>(total + 1);
}
