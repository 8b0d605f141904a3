#pragma once
#include <string>

#include "engine/core/Component.h"

// A button that opens a web page set on the scene (https only).
class URLButtonController : public engine::Component {
public:
    void OpenURL(const std::string& url);
};
