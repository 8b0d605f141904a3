#pragma once
#include "engine/core/Component.h"

// The busy overlay network flows show while they wait. It counts its Show calls, so two flows that
// overlap keep it up until both are done.
class IAPLoadingOverlay : public engine::Component {
public:
    static inline IAPLoadingOverlay* Instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Through the one overlay; harmless when there is none.
    static void Show();
    static void Hide();
    int showCount() const { return count; }

    // Holds the overlay up while it lives: a routine stopped in its wait still takes its count down.
    class Busy {
    public:
        explicit Busy(bool shown = true) : shown(shown) {
            if (shown) Show();
        }
        ~Busy() {
            if (shown) Hide();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        bool shown;
    };

private:
    int count = 0;
};
