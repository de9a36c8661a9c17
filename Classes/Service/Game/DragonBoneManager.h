#pragma once

#include "engine/base/Ref.h"
#include "skeleton/animation/WorldClock.h"

#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace skeleton {
class Armature;
class ArmatureDisplay;
}

// The game's one front to the skeletal runtime: loads skeleton and texture files (at once or one
// file set per frame), builds armatures by name, puts each armature on a clock by kind and
// advances the clocks every frame, releases data and armatures, and dresses a hero in another
// hero's skin. Speed effects work through the clocks' time scales.
//
// Singleton: the first getInstance() creates it and schedules advanceTime on the director's
// scheduler every frame; it is never destroyed (resetForTest excepted).
class DragonBoneManager : public engine::Ref {
public:
    // The clock an armature runs on.
    enum EM_CLOCK_TYPE {
        CLOCK_UI = 0,    // screen armatures: uiClock
        CLOCK_ROLE = 1,  // the hero: roleClock
        CLOCK_ENEMY = 2, // enemies: enemyClock
        CLOCK_MAGIC = 3, // effects: magicClock
        CLOCK_JLB = 4,   // production-room heroes: magicClock as well
    };

    static DragonBoneManager* getInstance();
    // Drops the instance (unscheduling it, emptying its clocks and lists) so that the next
    // getInstance() starts fresh. Tests only.
    static void resetForTest();
    ~DragonBoneManager() override;

    virtual bool getIsRemoveUnusedRes() const { return _isRemoveUnusedRes; }
    virtual void setIsRemoveUnusedRes(bool remove) { _isRemoveUnusedRes = remove; }
    // The staged loader's progress step: 75 / the number of skeleton entries (0 with none).
    virtual float getDragonNums() const { return _dragonNums; }
    virtual void setDragonNums(float step) { _dragonNums = step; }

    // Advances clock, roleClock, uiClock, enemyClock and magicClock, in this order, by dt (each
    // applies its own time scale). jlbClock is never advanced.
    void advanceTime(float dt);
    // Schedules advanceTime every frame unless it is scheduled; closeAdvanceTime unschedules it.
    void openAdvanceTime();
    void closeAdvanceTime();
    bool isAdvanceTimeOpen() const;
    void changeMagicClock(float scale);

    // Owned by the manager, for the life of the process.
    skeleton::WorldClock* getClock() { return &_clock; }
    skeleton::WorldClock* getRoleClock() { return &_roleClock; }
    skeleton::WorldClock* getUiClock() { return &_uiClock; }
    skeleton::WorldClock* getEnemyClock() { return &_enemyClock; }
    skeleton::WorldClock* getMagicClock() { return &_magicClock; }
    skeleton::WorldClock* getJlbClock() { return &_jlbClock; }
    // The clock armatures of that kind are put on, or null for a kind without one.
    skeleton::WorldClock* getClockByType(int kind);

    // Builds the armature of that name from any loaded data, with the factory's name search on.
    // The armature is owned by its display node, which is autoreleased: add getDisplay(armature)
    // to the scene (or retain it) in the same frame. Null, after a log line, for an unknown name.
    skeleton::Armature* buildArmature(const std::string& name);
    // The armature's display node (not retained for the caller), or null for null.
    skeleton::ArmatureDisplay* getDisplay(skeleton::Armature* armature) const;

    // Puts the armature on the clock of its kind and remembers the kind (replacing an earlier
    // one); a kind without a clock is remembered only. Null: nothing.
    void addClock(skeleton::Armature* armature, EM_CLOCK_TYPE kind);
    // Takes the armature off the clock of its remembered kind and forgets it; nothing for null
    // or an armature never added. Kind 4 leaves magicClock.
    void removeClock(skeleton::Armature* armature);
    // Empties the clock of the kind; kind 4 takes exactly the kind-4 armatures off magicClock.
    // Other kinds do nothing.
    void clearClockByType(EM_CLOCK_TYPE kind);
    // The remembered kind of an armature, or -1. Disposed armatures are forgotten.
    int getArmatureKind(const skeleton::Armature* armature) const;

    // A non-empty name: the skeleton and texture data of that name leave the factory. A non-null
    // armature: removeClock, then it is disposed.
    void releaseDragonBone(const std::string& name, skeleton::Armature* armature);
    // Time scales back to 1 and the five advanced clocks emptied; all factory data and pooled
    // objects dropped.
    void cleanDragonBone();

    // Loading at once: loadDragonBoneRes; while staging: queues name -> path unless queued.
    void loadRes(const char* path, const char* name);
    // Loads "armature/<path>_ske.json" and "armature/<path>_tex.json" under `name` and records it.
    void loadDragonBoneRes(const char* path, const char* name);
    // Shared atlases "armature/public/<piece>_tex.json" for each piece of the comma list `names`,
    // for the armature `owner`: loaded at once, or queued under "<piece>_<owner>".
    void loadPublicRes(const std::string& names, const char* owner);
    void loadDragonBonePublicRes(const std::string& names, const char* owner);
    // One hero's shared atlas "armature/role/<hero>/<hero>_tex.json" for the armature `owner`.
    void loadDragonBonePublicRoleRes(const char* hero, const char* owner);
    // The staged loader: startLoadRes starts it (or, with remove-unused on, purges instead),
    // loadDragonBones is its per-frame step, resetLoad switches to staging with empty lists.
    void startLoadRes();
    void loadDragonBones(float dt);
    void resetLoad();
    bool getLoadAtOnce() const { return _loadAtOnce; }
    // Staged runs that went to the end of both lists, and the skeletons and atlases the last
    // started run has loaded so far.
    int getFinishedStagings() const { return _finishedStagings; }
    int getStagedSkeletonCount() const { return static_cast<int>(_stagedSkeletons.size()); }
    int getStagedAtlasCount() const { return static_cast<int>(_stagedAtlases.size()); }
    bool isStaging() const;
    const std::unordered_map<std::string, std::string>& getSkeletonList() const { return _skeletonList; }
    const std::unordered_map<std::string, std::string>& getAtlasList() const { return _atlasList; }
    const std::set<std::string>& getKeepSet() const { return _keepSet; }

    // Dresses `armature` in the skin parts of the hero data set `skin`.
    void replaceBone(const std::string& skin, skeleton::Armature* armature);

private:
    struct KindEntry {
        int kind;
        int disposeListener;
    };

    DragonBoneManager();
    static DragonBoneManager*& instance();

    void forget(const skeleton::Armature* armature, bool removeListener);
    bool loadAtlas(const std::string& file, const std::string& name);
    // One staged item of a list; false when none is left. Entries added to the list during the
    // walk join it at its end; entries removed from the list are passed over.
    bool loadNextAtlas();
    bool loadNextSkeleton();
    static bool nextStaged(std::vector<std::pair<std::string, std::string>>& walk, size_t& cursor,
                           const std::unordered_map<std::string, std::string>& list, std::set<std::string>& done,
                           std::pair<std::string, std::string>& out);
    static bool formatPath(const char* format, const char* first, const char* second, std::string& out);

    bool _isRemoveUnusedRes = false;
    float _dragonNums = 0.3f;
    std::unordered_map<const skeleton::Armature*, KindEntry> _armatureKinds;
    std::set<std::string> _keepSet;
    std::unordered_map<std::string, std::string> _skeletonList;
    std::unordered_map<std::string, std::string> _atlasList;
    // The staged walk: stable snapshots of the lists, each item's position and what is done.
    std::vector<std::pair<std::string, std::string>> _skeletonWalk;
    std::vector<std::pair<std::string, std::string>> _atlasWalk;
    size_t _skeletonCursor = 0;
    size_t _atlasCursor = 0;
    std::set<std::string> _stagedAtlases;
    std::set<std::string> _stagedSkeletons;
    bool _loadAtOnce = true;
    int _finishedStagings = 0;

    skeleton::WorldClock _clock;
    skeleton::WorldClock _roleClock;
    skeleton::WorldClock _uiClock;
    skeleton::WorldClock _enemyClock;
    skeleton::WorldClock _magicClock;
    skeleton::WorldClock _jlbClock;
};
