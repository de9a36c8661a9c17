#pragma once

namespace engine {
class NodeLoader;
}

// One loader registered for a layout under a layout class name (several make a list). Neither
// member is owned: the class name is a literal and the loader comes from the release pool.
struct VeltoBuilderVo {
    const char* className = nullptr;
    engine::NodeLoader* loader = nullptr;
};
