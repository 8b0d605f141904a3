#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One load by label from the asset catalogue: the assets it hands over and the images still to read.
// It advances only when stepped, a few units at a time, so a frame never stalls and progress is visible.
class AssetLoadOperation {
public:
    // Reads one image; false when it could not be read.
    using ImageDecoder = std::function<bool(const std::string& spriteName)>;

    AssetLoadOperation(std::vector<std::shared_ptr<void>> assets, std::vector<std::string> images, ImageDecoder decoder,
                       std::string failure);

    // Does up to `budget` units of work (one asset handed over or one image read each).
    void Step(int budget);
    bool IsDone() const { return done; }
    bool Succeeded() const { return done && failure.empty(); }
    // 0..1; exactly 1 once done.
    float PercentComplete() const;
    // Every problem that made the load fail, one per line; empty on success.
    const std::string& Failure() const { return failure; }

    template <typename T>
    std::vector<std::shared_ptr<T>> Results() const {
        std::vector<std::shared_ptr<T>> out;
        if (!Succeeded()) return out;
        for (const auto& a : assets) out.push_back(std::static_pointer_cast<T>(a));
        return out;
    }

private:
    std::vector<std::shared_ptr<void>> assets;
    std::vector<std::string> images;
    ImageDecoder decoder;
    std::string failure;
    std::size_t delivered = 0;
    std::size_t decoded = 0;
    bool done = false;
};
