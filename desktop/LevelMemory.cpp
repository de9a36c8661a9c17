/*
 * Measures what stays alive around a level tear-down. `noteEvent` marks the tear-down and
 * remembers its pool flag; once the caller has taken that mark, `fields` walks the pooled sprites
 * and the standing maps and reads the cache counts. Resident size is sampled only on request, and
 * `fields` keeps the highest sample for `summaryFields` to use at the end.
 */
#include "LevelMemory.h"

#include "Service/DataBase/DataBaseCache.h"
#include "Reflect/ReflectBase.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"
#include "Sprite/SpriteBase.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/widgets/SpriteFrameCache.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/factory/Factory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

engine::Value count(std::size_t value)
{
    return engine::Value(static_cast<int>(value));
}

// The reference-counted objects a node holds: itself, its property entries (a sprite's), its user
// object and physics body, an armature display's armature with its animation states, and the same
// for every descendant.
std::size_t heldObjects(const engine::Node* node)
{
    std::size_t held = 1;
    // The casts ask what else the node is; a node that is not of the type gives null and adds
    // nothing. A sprite with 3 property entries, a physics body and one plain child comes to 1 + 3
    // + 1 + 1 = 6.
    if (const auto* properties = dynamic_cast<const ReflectBase*>(node)) held += properties->getReflectMap().size();
    if (node->getUserObject()) ++held;
    if (node->getPhysicsBody()) ++held;
    if (const auto* display = dynamic_cast<const skeleton::ArmatureDisplay*>(node)) {
        if (const skeleton::Armature* armature = display->getArmature()) {
            ++held;
            if (const skeleton::Animation* animation = armature->getAnimation()) held += animation->getStates().size();
        }
    }
    for (const engine::Node* child : node->getChildren()) held += heldObjects(child);
    return held;
}

// The objects the standing level's maps hold: the front map with what stands on it (hero,
// enemies, obstacles, pick-ups) and the middle maps.
std::size_t standingObjects()
{
    // Without a map service no level is standing, which counts as 0.
    const MapService* maps = BattleService::getInstance()->getMapService();
    if (!maps) return 0;
    std::size_t held = 0;
    // The casts give the list one element type, as the getters may return different map classes. A
    // map that is null is skipped below.
    for (const engine::Node* map : {static_cast<const engine::Node*>(maps->getFrontGround()),
                                    static_cast<const engine::Node*>(maps->getFrontMiddleMap(0)),
                                    static_cast<const engine::Node*>(maps->getFrontMiddleMap(1)),
                                    static_cast<const engine::Node*>(maps->getBackMiddleMap(0)),
                                    static_cast<const engine::Node*>(maps->getBackMiddleMap(1))}) {
        if (map) held += heldObjects(map);
    }
    return held;
}

std::size_t pooledObjects()
{
    std::size_t held = 0;
    // Each pooled sprite is counted with its whole subtree, so the figure is objects held, not
    // sprites in the pool.
    SpriteBase::forEachPooled([&held](const SpriteBase* sprite) { held += heldObjects(sprite); });
    return held;
}

} // namespace

void LevelMemory::noteEvent(const std::string& event, const engine::EventFields& fields)
{
    // Other events leave the mark alone. Several tear-downs before the mark is taken count as one,
    // with the pool flag of the latest.
    if (event != "battle_destroy") return;
    _tornDown = true;
    for (const auto& [name, value] : fields) {
        if (name == "releasePool") _releasedPool = value.asBool();
    }
}

// Not const, because a resident sample may raise `_highestResident`. Mode and level are read now,
// so after a rebuild they describe the new level, while "releasePool" still belongs to the
// tear-down.
engine::EventFields LevelMemory::fields()
{
    const BattleService* battle = BattleService::getInstance();
    engine::EventFields out{{"mode", engine::Value(battle->getGameMode())},
                            {"level", engine::Value(battle->getGameLevel())},
                            {"releasePool", engine::Value(_releasedPool)},
                            {"liveObjects", count(engine::Ref::getLiveObjectCount())},
                            {"pool", count(pooledObjects())},
                            {"rows", count(DataBaseCache::getInstance()->getHeldCount())},
                            {"skeletons", count(skeleton::Factory::getInstance()->getDataSetCount())},
                            {"states", count(skeleton::Factory::getInstance()->getPooledObjectCount())},
                            {"frames", count(engine::SpriteFrameCache::getInstance()->getSpriteFrameCount())},
                            {"standing", count(standingObjects())}};
    if (_withResident) {
        const long resident = residentKiB();
        _highestResident = std::max(_highestResident, resident);
        out.emplace_back("rssKiB", engine::Value(static_cast<int>(resident)));
    }
    return out;
}

engine::EventFields LevelMemory::summaryFields() const
{
    if (!_withResident) return {};
    // Takes the largest of three figures: with a kernel peak of 200000, a highest sample of 205000
    // and 198000 now, the result is 205000.
    const long peak = std::max({peakResidentKiB(), _highestResident, residentKiB()});
    return {{"peakRssKiB", engine::Value(static_cast<int>(peak))}};
}

long LevelMemory::residentKiB()
{
    // The second figure of statm is the resident size in pages.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long size = 0;
    long resident = 0;
    // The resident figure is second, so both numbers must be read before it can be used.
    const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
    std::fclose(statm);
    // Converts pages to KiB: with 4096-byte pages each page is 4 KiB, so 25600 pages give 102400.
    return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

long LevelMemory::peakResidentKiB()
{
    // Linux gives `ru_maxrss` in KiB already, so it needs no conversion; a failed call gives 0.
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}
