#pragma once
#ifndef NDEBUG
#include "engine/core/Component.h"

namespace QuillFramework::GoogleAdmob {

// Debug builds only: the S key asks the consent service to show its form if one is required.
class Testing : public engine::Component {
public:
    static inline Testing* Instance = nullptr;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace QuillFramework::GoogleAdmob
#endif
