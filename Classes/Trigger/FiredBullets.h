#pragma once

#include "Trigger/SpriteAction.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class ActionFiredBulletsInfo;
class BulletVO;
class TriggerInfo;

// The volley action: turns one shot (the BulletVO under "bulletVo") into the bullets of an
// ActionFiredBulletsInfo row, fanned over angles with random jitter and sideways spread, each
// with a delay in milliseconds, and releases them frame by frame through BulletBaseSprite::att.
// A row may chain a follow-up volley ("triggerFiredBulletsId"), fired in the same exec.
//
// Made by name ("FiredBullets") through the class registry, one per trigger row; it schedules its
// move on the director's scheduler for every frame until it is destroyed.
class FiredBullets : public SpriteAction {
public:
    struct Pending {
        BulletVO* bullet; // held by the queue
        int delay;        // milliseconds still to wait
    };

    // The class-registry creator: a new action (one reference, the caller's) after init(name).
    static engine::Ref* create(const std::string& name);
    // Preloads the bullets of the volley `id` and of every volley it chains to; a missing row or a
    // row already visited ends the walk.
    static void loadStaticTex(int id);

    ~FiredBullets() override;

    // Schedules move for every frame; true.
    bool init(const std::string& name) override;
    // Queues the volley of the event's shot (see the class comment); nothing without a shot or a
    // volley row. A chain that comes back to a volley already fired in this call ends there.
    void exec(GameEvent* event) override;
    // Counts every queued delay down by dt (the whole-number part of delay - dt * 1000) and fires,
    // in queue order, the copies whose delay is no longer above 0.
    void move(float dt);
    void loadTex(int id) override;
    // As loadStaticTex, each row overridden from `propertyMap` before it is read.
    void loadTex(int id, engine::ValueMap& propertyMap) override;

    // The queued copies in the order they were queued (borrowed).
    const std::vector<Pending>& getQueue() const { return queue; }
    // Releases every queued copy without firing it.
    void clearQueue();

private:
    FiredBullets() = default;

    // The volley row of `shot`, or the row named by the trigger row's "actionId".
    static ActionFiredBulletsInfo* volleyOf(GameEvent* event, BulletVO* shot);
    // The row of that id (borrowed from the row cache), or null.
    static ActionFiredBulletsInfo* findVolley(int id);
    // Step 3: an angle of -1 is worked out from the row and the attacker's facing.
    static void chooseAngle(BulletVO* shot, const ActionFiredBulletsInfo* volley);
    void queueVolley(BulletVO* shot, ActionFiredBulletsInfo* volley);
    // The description of the follow-up volley of `volley`, put under "bulletVo"; null when there
    // is none.
    static BulletVO* chainNext(GameEvent* event, BulletVO* shot, const ActionFiredBulletsInfo* volley);
    static void preload(int id, engine::ValueMap* propertyMap);

    std::vector<Pending> queue;
};
