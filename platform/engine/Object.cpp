/*
 * Numbers objects from 1 upward and lowers the shared alive flag on destruction.
 */
#include "platform/engine/Object.h"

namespace engine {

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++), alive_(std::make_shared<bool>(true)) {}

Object::~Object() {
    destroyed_ = true;
    *alive_ = false;
}

}  // namespace engine
