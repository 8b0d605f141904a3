#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace testsupport {

// A tap in the middle of the named active object, as a player would: the press on one frame and the
// release on the next (`tick` runs a frame). False when no such object is up.
bool TapNamed(const std::string& name, const std::function<void()>& tick);
// The same on an object found another way (one of several of a name).
void TapObject(engine::GameObject* go, const std::function<void()>& tick);

}  // namespace testsupport
