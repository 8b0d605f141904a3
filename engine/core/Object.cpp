/*
 * Numbers objects from one counter and clears the shared anchor on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++), anchor(std::make_shared<ObjectAnchor>(ObjectAnchor{this})) {}

Object::~Object() { anchor->object = nullptr; }

}  // namespace engine
