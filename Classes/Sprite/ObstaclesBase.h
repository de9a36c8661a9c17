#pragma once

#include "Sprite/SpriteBase.h"
#include "engine/base/Value.h"

#include <string>

namespace engine {
class EventCustom;
} // namespace engine

// Every obstacle the tile map places on the tower and, with id 9001, the saw that chases the
// hero up the tower in saw mode. An obstacle is skinned by its ObstaclesInfo row, tinted in the
// map's colours, idles in its "wait" animation, loses its physics body once the hero has passed
// its section and leaves the battle when it scrolls out below the screen. The saw climbs at a
// speed that grows up to a cap, keeps at least 180 units above the bottom of the screen, falls at
// most "sawBackSpeed" a step, hits the hero once per contact and plays a loop while on screen.
//
// Made through the class registry under "obstacles_<id>" (create(name)); pooled under that key.
class ObstaclesBase : public SpriteBase {
public:
    // The pool-key prefix: an obstacle's key is "obstacles_" followed by its obstacle id.
    static constexpr const char* CLAZZ = "obstacles_";
    // The obstacle id of the chasing saw.
    static constexpr int kSawId = 9001;
    // An obstacle is removed once its screen height is below this.
    static constexpr float kRemovalLine = -180.0f;
    // The saw keeps at least this far above the bottom of the screen.
    static constexpr float kSawBottomLine = 180.0f;
    // The saw's elevation after a reset.
    static constexpr float kSawStartElevation = 300.0f;
    // The child tag an obstacle's extra display may use; destroy removes it.
    static constexpr int kExtraChildTag = 9;
    static constexpr const char* kSawLoop = "escape_saw_1";

    // "obstacles_" followed by `id`.
    static std::string getClassNameById(int id) { return classKey(CLAZZ, id); }
    // The class-registry creator: a new obstacle (one reference, the caller's) after init(name);
    // null when init fails.
    static engine::Ref* create(const std::string& name);
    // An obstacle of that id from the pool, with the owning reference for the caller; null when
    // none can be made.
    static ObstaclesBase* getForPool(int id);
    // getForPool, then resetState with a copy of `properties`; null as getForPool.
    static ObstaclesBase* create(int id, const engine::ValueMap& properties);
    // Gives the obstacle (its owning reference) back to the pool; null is ignored.
    static void putRoleToPool(ObstaclesBase* obstacle);
    // Loads the skeleton and texture of obstacle `id` ("armature/obstacles/<r>/<r>"); nothing
    // for an id without a row or resource.
    static void loadTex(int id);
    void loadTex(const engine::ValueVector&) {}

    // "obstacles_" followed by the obstacle id.
    std::string getClassName() const override { return getClassNameById(obsId); }
    // One-time set-up from "obstacles_<id>": false (logged) without its row, resource or armature.
    virtual bool init(const std::string& name);
    using SpriteBase::init;

    // Prepares a pooled obstacle for one placement from the map object's properties.
    virtual void resetState(const engine::ValueMap& properties);
    virtual void animationEventHandler(engine::EventCustom*) {}
    virtual void frameEventHandler(engine::EventCustom*) {}
    virtual void setPropertys() {}
    // The per-frame behaviour (see the class comment).
    virtual void AI(float dt);
    // The idle animation: "wait_1_1", or "wait_<n>_1" for a special wait n.
    virtual void playSpecialAnimation();
    // A 0.5 s tint to the obstacle colour of the map.
    virtual void changeColor();
    // The saw closes in: its elevation rises to the bottom line when below it.
    virtual void sawMoveToRole();

    // Refuses anything but a "dead" animation while protectPlay is 1, and an unfinished
    // animation of that name unless `force`.
    skeleton::AnimationState* playAnimation(const std::string& name, const std::string& group, float playTimes,
                                            bool force, float fadeInTime) override;
    // The loop stops, the body leaves the world, the extra child goes, then the sprite leaves the
    // battle as every sprite does.
    void destroy(float reason) override;
    // The sprite and its armature display.
    void setOpacity(uint8_t opacity) override;

    virtual float getLocalX() const { return localX; }
    virtual void setLocalX(float x) { localX = x; }
    virtual float getLocalY() const { return localY; }
    virtual void setLocalY(float y) { localY = y; }
    virtual int getSpecialWait() const { return specialWait; }
    virtual void setSpecialWait(int wait) { specialWait = wait; }
    virtual int getGroup() const { return group; }
    virtual void setGroup(int value) { group = value; }
    virtual int getIsAddBody() const { return isAddBody; }
    virtual void setIsAddBody(int added) { isAddBody = added; }
    virtual int getObsId() const { return obsId; }
    virtual void setObsId(int id) { obsId = id; }
    virtual int getObsType() const { return obsType; }
    virtual void setObsType(int type) { obsType = type; }
    virtual float getSawElevation() const { return sawElevation; }
    virtual void setSawElevation(float elevation) { sawElevation = elevation; }
    virtual bool getStopMove() const { return stopMove; }
    virtual void setStopMove(bool stop) { stopMove = stop; }
    float getSawSpeed() const { return sawSpeed; }
    int getLoopSoundId() const { return loopSoundId; }
    bool getSawTouching() const { return sawTouching; }

protected:
    ObstaclesBase() = default;

    int group = 0;
    int obsType = 0;
    int obsId = 0;
    int specialWait = 0;
    int isAddBody = 0;
    bool stopMove = false;
    float sawElevation = 0.0f;

private:
    void firstStep();
    void leaveWhenPassed();
    void sawStep(float dt);
    void sawClimb(float dt);
    void sawTouchHero();
    void sawSound();
    void fitContent();
    void removeBody();

    engine::ValueMap dict;
    engine::Vec2 mapPosition;
    float localX = 0.0f;
    float localY = 0.0f;
    int zOrder = 0;
    bool aiStarted = false;
    int loopSoundId = -1;
    float sawSpeed = 0.0f;
    // The saw's boxes met the hero's at its last step (one hit per contact).
    bool sawTouching = false;
    // Climbing time since the last "chase" report.
    float chaseSeconds = 0.0f;
};
