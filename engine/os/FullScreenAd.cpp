#include "engine/os/FullScreenAd.h"

namespace engine {

void FullScreenAd::Destroy() {
    destroyed = true;
    // The handlers may hold what holds this ad; clearing them breaks the cycle.
    OnAdFullScreenContentOpened.Clear();
    OnAdFullScreenContentClosed.Clear();
    OnAdFullScreenContentFailed.Clear();
    OnAdImpressionRecorded.Clear();
    OnAdClicked.Clear();
    OnAdPaid.Clear();
}

}  // namespace engine
