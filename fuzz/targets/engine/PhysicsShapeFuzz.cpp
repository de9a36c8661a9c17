// A shape file of the physics editor's plist export: read by the shape cache, then every body it
// kept (a few of them) is made, put into a physics world and stepped for a few frames.
#include "support/FuzzEnvironment.h"
#include "support/LiveObjectGuard.h"

#include "engine/base/Value.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/PlistParser.h"

#include <cstddef>
#include <cstdint>

namespace {

// Enough to reach every setting of a body; more only repeats the same work.
constexpr std::size_t kBodiesBuilt = 4;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzsupport::LiveObjectGuard guard;
    engine::Value plist;
    if (!engine::PlistParser::parseText(fuzzsupport::textOf(data, size), plist)) return 0;
    engine::PhysicsShapeCache* cache = engine::PhysicsShapeCache::getInstance();
    if (cache->addShapesWithData(plist, "fuzz.plist")) {
        engine::Scene* scene = engine::Scene::createWithPhysics();
        engine::PhysicsWorld* world = scene->getPhysicsWorld();
        std::size_t built = 0;
        for (const auto& entry : plist.asValueMap().at("bodies").asValueMap()) {
            if (!cache->hasBody(entry.first)) continue; // refused, with a log line
            if (built++ == kBodiesBuilt) break;
            (void)cache->getAnchorPoint(entry.first);
            engine::PhysicsBody* body = cache->createBodyWithName(entry.first);
            if (!body) fuzzsupport::fail("a body the cache read cannot be made");
            (void)body->getMass();
            world->addBody(body);
        }
        for (int frame = 0; frame < 10; ++frame) world->update(1.0f / 60.0f);
        world->removeAllBodies();
    }
    cache->removeAllShapes();
    return 0;
}
