/*
 * Drives five animation clocks from one per-frame callback and remembers the kind each armature
 * was added under. Loading has two modes, chosen by _loadAtOnce: load calls go straight to the
 * factory or are queued in the name-to-path lists. For a staged run resetLoad comes first, then
 * the load calls, then startLoadRes; each frame then loads one entry, atlases before skeletons,
 * until both lists are done and direct loading is switched back on. With _isRemoveUnusedRes set,
 * direct loads record their names in _keepSet, and startLoadRes drops the list entries that are
 * not in it.
 */
#include "Service/Game/DragonBoneManager.h"

#include "Util/StringUtil.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Slot.h"
#include "skeleton/data/SkeletonData.h"
#include "skeleton/data/TextureAtlasData.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/factory/Factory.h"

#include <cstdio>

namespace {

constexpr const char* kAdvanceKey = "DragonBoneManager::advanceTime";
constexpr const char* kStagedKey = "DragonBoneManager::loadDragonBones";
// Resource paths are built in buffers of this size: a longer path is refused, never cut.
constexpr size_t kPathBufferSize = 256;
constexpr float kProgressSpan = 75.0f;

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

std::string text(const char* value) { return value ? value : ""; }

} // namespace

DragonBoneManager*& DragonBoneManager::instance()
{
    static DragonBoneManager* manager = nullptr;
    return manager;
}

DragonBoneManager* DragonBoneManager::getInstance()
{
    DragonBoneManager*& manager = instance();
    if (!manager) {
        manager = new DragonBoneManager();
        manager->openAdvanceTime();
    }
    return manager;
}

void DragonBoneManager::resetForTest()
{
    DragonBoneManager*& manager = instance();
    if (!manager) return;
    DragonBoneManager* old = manager;
    // Cleared before the release, so a dispose notification that arrives during destruction finds
    // no manager and does nothing.
    manager = nullptr;
    old->release();
}

DragonBoneManager::DragonBoneManager() { _armatureKinds.reserve(10); }

DragonBoneManager::~DragonBoneManager()
{
    // The scheduled lambdas hold a raw this, so they must be gone before the object is. The
    // dispose listeners are taken off as well, because an armature can outlive the manager and
    // would otherwise report to whichever instance exists by then.
    scheduler()->unscheduleAllForTarget(this);
    for (auto& entry : _armatureKinds) {
        const_cast<skeleton::Armature*>(entry.first)->removeDisposeListener(entry.second.disposeListener);
    }
    _armatureKinds.clear();
}

void DragonBoneManager::advanceTime(float dt)
{
    _clock.advanceTime(dt);
    _roleClock.advanceTime(dt);
    _uiClock.advanceTime(dt);
    _enemyClock.advanceTime(dt);
    _magicClock.advanceTime(dt);
}

void DragonBoneManager::openAdvanceTime()
{
    if (isAdvanceTimeOpen()) return;
    scheduler()->schedule([this](float dt) { advanceTime(dt); }, this, 0.0f, false, kAdvanceKey);
}

void DragonBoneManager::closeAdvanceTime() { scheduler()->unschedule(kAdvanceKey, this); }

bool DragonBoneManager::isAdvanceTimeOpen() const { return scheduler()->isScheduled(kAdvanceKey, this); }

void DragonBoneManager::changeMagicClock(float scale) { _magicClock.setTimeScale(scale); }

skeleton::WorldClock* DragonBoneManager::getClockByType(int kind)
{
    switch (kind) {
    case CLOCK_UI: return &_uiClock;
    case CLOCK_ROLE: return &_roleClock;
    case CLOCK_ENEMY: return &_enemyClock;
    case CLOCK_MAGIC:
    case CLOCK_JLB: return &_magicClock;
    default: return nullptr;
    }
}

skeleton::Armature* DragonBoneManager::buildArmature(const std::string& name)
{
    skeleton::Factory* factory = skeleton::Factory::getInstance();
    factory->setAutoSearch(true);
    skeleton::ArmatureDisplay* display = factory->buildArmatureDisplay(name);
    return display ? display->getArmature() : nullptr;
}

skeleton::ArmatureDisplay* DragonBoneManager::getDisplay(skeleton::Armature* armature) const
{
    return armature ? armature->getDisplay() : nullptr;
}

void DragonBoneManager::addClock(skeleton::Armature* armature, EM_CLOCK_TYPE kind)
{
    if (!armature || armature->isDisposed()) return;
    if (skeleton::WorldClock* target = getClockByType(kind)) target->add(armature);
    auto found = _armatureKinds.find(armature);
    if (found != _armatureKinds.end()) {
        // The dispose listener is registered once per armature. A repeated call only changes the
        // kind, so there is a single listener id to undo later.
        found->second.kind = kind;
        return;
    }
    // The listener looks the manager up when it fires instead of capturing this, so it cannot
    // reach a deleted one. Without it the map would keep a pointer to a disposed armature as a
    // key.
    const int listener = armature->addDisposeListener([](skeleton::Armature* disposed) {
        if (DragonBoneManager* manager = instance()) manager->forget(disposed, false);
    });
    _armatureKinds[armature] = {kind, listener};
}

void DragonBoneManager::removeClock(skeleton::Armature* armature)
{
    if (!armature) return;
    const auto found = _armatureKinds.find(armature);
    if (found == _armatureKinds.end()) return;
    // The clock is found through the remembered kind, so this has to run before forget erases the
    // entry.
    if (skeleton::WorldClock* target = getClockByType(found->second.kind)) target->remove(armature);
    forget(armature, true);
}

// The listener id is read before the erase, which destroys the entry that holds it. removeListener
// is true when removeClock lets go of a living armature and false when the armature's own dispose
// notification is the caller.
void DragonBoneManager::forget(const skeleton::Armature* armature, bool removeListener)
{
    const auto found = _armatureKinds.find(armature);
    if (found == _armatureKinds.end()) return;
    if (removeListener) const_cast<skeleton::Armature*>(armature)->removeDisposeListener(found->second.disposeListener);
    _armatureKinds.erase(found);
}

void DragonBoneManager::clearClockByType(EM_CLOCK_TYPE kind)
{
    if (kind == CLOCK_JLB) {
        // Only the production-room heroes leave the shared clock; effects keep running.
        std::vector<skeleton::Armature*> heroes;
        for (const auto& entry : _armatureKinds) {
            if (entry.second.kind == CLOCK_JLB) heroes.push_back(const_cast<skeleton::Armature*>(entry.first));
        }
        // The heroes keep their entries in _armatureKinds, so getArmatureKind still answers 4 for
        // them after they have left the clock.
        for (skeleton::Armature* hero : heroes) _magicClock.remove(hero);
        return;
    }
    // Kinds 0 to 3 pass, and getClockByType has a clock for each of them, so the call below is
    // never made on null.
    if (kind < CLOCK_UI || kind > CLOCK_MAGIC) return;
    getClockByType(kind)->clear();
}

int DragonBoneManager::getArmatureKind(const skeleton::Armature* armature) const
{
    const auto found = _armatureKinds.find(armature);
    return found == _armatureKinds.end() ? -1 : found->second.kind;
}

void DragonBoneManager::releaseDragonBone(const std::string& name, skeleton::Armature* armature)
{
    if (!name.empty()) {
        skeleton::Factory::getInstance()->removeSkeletonData(name);
        skeleton::Factory::getInstance()->removeTextureAtlasData(name);
    }
    if (armature) {
        // removeClock comes first and takes the dispose listener off, so dispose does not call
        // back into forget for an entry that is already gone.
        removeClock(armature);
        armature->dispose();
    }
}

void DragonBoneManager::cleanDragonBone()
{
    // _jlbClock is left out. The remembered kinds and the two resource lists are not touched here
    // either; resetLoad is what empties the lists.
    for (skeleton::WorldClock* clock : {&_clock, &_roleClock, &_uiClock, &_enemyClock, &_magicClock}) {
        clock->setTimeScale(1.0f);
        clock->clear();
    }
    skeleton::Factory::getInstance()->clear();
    skeleton::Factory::getInstance()->clearObjectPools();
}

// The format must hold one %s when second is null and two otherwise. On failure out is left
// unchanged.
bool DragonBoneManager::formatPath(const char* format, const char* first, const char* second, std::string& out)
{
    char buffer[kPathBufferSize];
    const int length = second ? std::snprintf(buffer, sizeof buffer, format, first, second)
                              : std::snprintf(buffer, sizeof buffer, format, first);
    // snprintf returns the length the full text would need, so 256 or more means it was cut. In
    // "armature/%s_ske.json" the fixed part takes 18 characters: a path of 237 gives 255 and fits
    // with its terminator, while one of 238 is refused. A negative result is a formatting error.
    if (length < 0 || static_cast<size_t>(length) >= sizeof buffer) {
        ENGINE_TRACE("skeleton resource path for \"%s\" is longer than %zu characters; not loaded", first,
                     kPathBufferSize - 1);
        return false;
    }
    out.assign(buffer, static_cast<size_t>(length));
    return true;
}

void DragonBoneManager::loadRes(const char* path, const char* name)
{
    if (_loadAtOnce) {
        loadDragonBoneRes(path, name);
        return;
    }
    // emplace keeps the path that was queued first, so a repeated name does not replace it.
    _skeletonList.emplace(text(name), text(path));
}

void DragonBoneManager::loadDragonBoneRes(const char* path, const char* name)
{
    const std::string resource = text(path);
    const std::string key = text(name);
    std::string skeletonFile;
    std::string textureFile;
    // Both paths are built before either file is loaded, so a refused path never leaves half of
    // the pair loaded.
    if (formatPath("armature/%s_ske.json", resource.c_str(), nullptr, skeletonFile) &&
        formatPath("armature/%s_tex.json", resource.c_str(), nullptr, textureFile)) {
        skeleton::Factory::getInstance()->loadSkeletonData(skeletonFile, key, 1.0f);
        skeleton::Factory::getInstance()->loadTextureAtlasData(textureFile, key, 1.0f);
    }
    _skeletonList[key] = resource;
    // Names loaded while the flag is set are the ones the next startLoadRes keeps.
    if (_isRemoveUnusedRes) _keepSet.insert(key);
}

bool DragonBoneManager::loadAtlas(const std::string& file, const std::string& name)
{
    skeleton::TextureAtlasData* atlas = skeleton::Factory::getInstance()->loadTextureAtlasData(file, name, 1.0f);
    // Shared atlases get their search flag here, while buildArmature sets the one on the factory.
    // The atlas loaded by loadDragonBoneRes is left at its default.
    if (atlas) atlas->setAutoSearch(true);
    return atlas != nullptr;
}

void DragonBoneManager::loadPublicRes(const std::string& names, const char* owner)
{
    if (names.empty()) return;
    if (_loadAtOnce) {
        loadDragonBonePublicRes(names, owner);
        return;
    }
    std::vector<std::string> pieces;
    StringUtil::splitString(names, ",", pieces);
    for (const std::string& piece : pieces) {
        std::string key;
        std::string file;
        // A piece that is too long is skipped alone; the rest of the comma list is still queued.
        if (!formatPath("%s_%s", piece.c_str(), text(owner).c_str(), key)) continue;
        if (!formatPath("armature/public/%s_tex.json", piece.c_str(), nullptr, file)) continue;
        _atlasList.emplace(key, file);
    }
}

void DragonBoneManager::loadDragonBonePublicRes(const std::string& names, const char* owner)
{
    std::vector<std::string> pieces;
    StringUtil::splitString(names, ",", pieces);
    for (const std::string& piece : pieces) {
        std::string key;
        std::string file;
        if (!formatPath("%s_%s", piece.c_str(), text(owner).c_str(), key)) continue;
        if (!formatPath("armature/public/%s_tex.json", piece.c_str(), nullptr, file)) continue;
        // For names "a,b" and owner "hero" both atlases are loaded under "hero", while the records
        // are "a_hero" and "b_hero". Two owners of the same piece therefore have separate records.
        loadAtlas(file, text(owner));
        _atlasList[key] = file;
        if (_isRemoveUnusedRes) _keepSet.insert(key);
    }
}

// Handles its hero like one piece of loadDragonBonePublicRes, but from the hero's own folder. It
// loads immediately whatever _loadAtOnce says.
void DragonBoneManager::loadDragonBonePublicRoleRes(const char* hero, const char* owner)
{
    const std::string name = text(hero);
    std::string key;
    std::string file;
    if (!formatPath("%s_%s", name.c_str(), text(owner).c_str(), key)) return;
    if (!formatPath("armature/role/%s/%s_tex.json", name.c_str(), name.c_str(), file)) return;
    loadAtlas(file, text(owner));
    _atlasList[key] = file;
    if (_isRemoveUnusedRes) _keepSet.insert(key);
}

void DragonBoneManager::startLoadRes()
{
    if (_isRemoveUnusedRes) {
        // The flag is cleared first, so one setting of it gives one purge and the next call starts
        // a staged run.
        _isRemoveUnusedRes = false;
        for (auto it = _skeletonList.begin(); it != _skeletonList.end();) {
            if (_keepSet.count(it->first)) {
                ++it;
                continue;
            }
            // The key is passed by reference to the string inside the list entry, so the release
            // has to come before the erase that destroys it.
            releaseDragonBone(it->first, nullptr);
            it = _skeletonList.erase(it);
        }
        for (auto it = _atlasList.begin(); it != _atlasList.end();) {
            if (_keepSet.count(it->first)) {
                ++it;
                continue;
            }
            releaseDragonBone(it->first, nullptr);
            it = _atlasList.erase(it);
        }
        _keepSet.clear();
        return;
    }
    // 30 skeleton entries give steps of 2.5, which add up to 75. Atlases are not counted, and the
    // empty case avoids a division by zero.
    _dragonNums = _skeletonList.empty() ? 0.0f : kProgressSpan / static_cast<float>(_skeletonList.size());
    // The run walks over copies because loading writes back into _skeletonList and more entries
    // can be queued between frames. An insertion may rehash the map, which would invalidate an
    // iterator held across frames.
    _skeletonWalk.assign(_skeletonList.begin(), _skeletonList.end());
    _atlasWalk.assign(_atlasList.begin(), _atlasList.end());
    _skeletonCursor = 0;
    _atlasCursor = 0;
    _stagedAtlases.clear();
    _stagedSkeletons.clear();
    scheduler()->schedule([this](float dt) { loadDragonBones(dt); }, this, 0.0f, false, kStagedKey);
}

bool DragonBoneManager::nextStaged(std::vector<std::pair<std::string, std::string>>& walk, size_t& cursor,
                                   const std::unordered_map<std::string, std::string>& list,
                                   std::set<std::string>& done, std::pair<std::string, std::string>& out)
{
    // The first pass uses up the walk, then names in the list that are not done are appended for
    // the second pass to serve. If the walk held a and b, both are done and c was queued
    // meanwhile, c is appended and returned in the same call. If nothing was appended, the second
    // pass finds nothing and the result is false.
    for (int pass = 0; pass < 2; ++pass) {
        while (cursor < walk.size()) {
            const auto entry = walk[cursor++];
            // A name is passed over when this run has already served it or when it has left the
            // list, so a resetLoad in the middle of a run makes the remaining walk come up empty.
            if (done.count(entry.first) || list.count(entry.first) == 0) continue;
            // Marked before the load is tried, so a file that fails to load is not tried again in
            // this run.
            done.insert(entry.first);
            out = entry;
            return true;
        }
        // Entries queued while the walk ran come after the snapshot.
        for (const auto& entry : list) {
            if (!done.count(entry.first)) walk.push_back(entry);
        }
    }
    return false;
}

bool DragonBoneManager::loadNextAtlas()
{
    std::pair<std::string, std::string> entry;
    if (!nextStaged(_atlasWalk, _atlasCursor, _atlasList, _stagedAtlases, entry)) return false;
    loadAtlas(entry.second, entry.first);
    return true;
}

bool DragonBoneManager::loadNextSkeleton()
{
    std::pair<std::string, std::string> entry;
    if (!nextStaged(_skeletonWalk, _skeletonCursor, _skeletonList, _stagedSkeletons, entry)) return false;
    loadDragonBoneRes(entry.second.c_str(), entry.first.c_str());
    // Keeps loadRes and loadPublicRes queueing for as long as the run lasts.
    _loadAtOnce = false;
    return true;
}

void DragonBoneManager::loadDragonBones(float)
{
    // Each call loads one entry, and atlases are asked first every time, so an atlas queued while
    // skeletons load goes ahead of the remaining skeletons. With 2 atlases and 3 skeletons, calls
    // 1 to 5 load and call 6 falls through to the finish.
    if (loadNextAtlas() || loadNextSkeleton()) return;
    _loadAtOnce = true;
    ++_finishedStagings;
    scheduler()->unschedule(kStagedKey, this);
    // The sets of staged names stay filled so that the counts still describe this run;
    // startLoadRes empties them.
    _skeletonWalk.clear();
    _atlasWalk.clear();
    _skeletonCursor = 0;
    _atlasCursor = 0;
}

bool DragonBoneManager::isStaging() const { return scheduler()->isScheduled(kStagedKey, this); }

void DragonBoneManager::resetLoad()
{
    // Only the mode and the records change: data already in the factory stays there, and _keepSet
    // is kept.
    _loadAtOnce = false;
    _skeletonList.clear();
    _atlasList.clear();
}

void DragonBoneManager::replaceBone(const std::string& skin, skeleton::Armature* armature)
{
    if (!armature) return;
    skeleton::Factory* factory = skeleton::Factory::getInstance();
    const skeleton::SkeletonData* data = factory->getSkeletonData(skin);
    // The data set must hold an armature of its own name, because skin serves as both names in the
    // replacement below.
    if (!data || !data->getArmature(skin)) {
        ENGINE_TRACE("skin \"%s\" is not loaded; armature \"%s\" keeps its parts", skin.c_str(), armature->getName().c_str());
        return;
    }
    static const char* const kSlots[] = {"tou01", "shenti01", "gun01", "gun011", "zui002",
                                         "zui001", "cz-tou",   "cz-body", "cz-gun", "yan"};
    for (const char* slotName : kSlots) {
        skeleton::Slot* slot = armature->getSlot(slotName);
        if (!slot) continue;
        // The slot cz-gun takes its part from the skin's gun01; each other slot takes the part of
        // its own name. Slots the armature does not have were skipped above.
        const std::string source = std::string(slotName) == "cz-gun" ? "gun01" : slotName;
        factory->replaceSlotDisplay(skin, skin, source, source, slot, -1);
    }
}
