#pragma once

#include "engine/base/Ref.h"
#include "skeleton/armature/SlotDisplay.h"
#include "skeleton/event/EventObject.h"
#include "engine/base/Rect.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace skeleton {

class Animation;
class AnimationState;
class ArmatureData;
class ArmatureDisplay;
class Bone;
class EventSink;
struct IdleRun;
class SkeletonData;
class Slot;
class WorldClock;

// A live armature: bones, slots and the animation that drives them. Its clock advances it;
// each advance moves the animation states, blends their poses, updates the global transforms
// and then hands the events raised on the way to its event sink, synchronously. A handler may
// replay, reset or dispose the armature meanwhile.
//
// Reference counted: built by the factory (autoreleased), held by its display and by the clock
// it is on. `dispose()` ends it for good: it leaves its clock, drops its listeners and its
// bones, slots and states (at the end of the advance when it is disposed inside one); the
// object itself lives on until its last reference goes.
class Armature : public engine::Ref {
public:
    using DisposeListener = std::function<void(Armature*)>;

    // A new armature of `data` with one reference owned by the caller; `owner` (the data set
    // holding `data`) is retained for the armature's life. `displays` holds one list per slot of
    // the data, in the data's slot order.
    static Armature* create(SkeletonData* owner, const ArmatureData* data,
                            std::vector<std::vector<SlotDisplay>> displays);
    ~Armature() override;

    const std::string& getName() const;
    const ArmatureData* getArmatureData() const { return _data; }
    SkeletonData* getSkeletonData() const { return _owner; }
    // Owned by the armature.
    Animation* getAnimation() const { return _animation.get(); }

    // Owned by the armature; null when missing or once disposed.
    Bone* getBone(const std::string& name) const;
    int getBoneIndex(const std::string& name) const;
    const std::vector<std::unique_ptr<Bone>>& getBones() const { return _bones; }
    Slot* getSlot(const std::string& name) const;
    const std::vector<std::unique_ptr<Slot>>& getSlots() const { return _slots; }
    // The named slot's box in the armature's space; empty without that slot or its display.
    engine::Rect getBoundingBox(const std::string& slotName) const;

    // Advances the animation by dt times the animation's time scale (clocks pass their scaled dt).
    void advanceTime(float dt);
    // The clock may stand in for this armature's advances while they would only move a playhead
    // (WorldClock). Anything that changes what the next advance does calls wake() first (the
    // animation, its states, the bones, a new event sink or listener); reading a playhead calls
    // refreshPlayhead(). Both do nothing while the clock does not stand in.
    void wake()
    {
        if (_idle) endIdleRun();
    }
    void refreshPlayhead() const
    {
        if (_idle) syncIdlePlayhead();
    }
    bool isIdleOnClock() const { return _idle; }
    // A bone's offset or global rotation was written: the transforms are recomputed at the next advance.
    void onBoneChanged()
    {
        _poseStale = true;
        wake();
    }
    // Recomputes every bone's global transform from the current pose and offsets.
    void updateTransforms();
    // Asks the processor to bring in what the next advance reads, one level of indirection per
    // stage: 0 the armature itself, 1 its animation and bone list, 2 the state list and the bones
    // (when they are to be posed), 3 the states. A clock walking many armatures runs the stages
    // a few armatures ahead of each advance, so the loads overlap instead of waiting in turn.
    void prefetchForAdvance(int stage) const;
    static constexpr int kPrefetchStages = 4;

    void dispose();
    bool isDisposed() const { return _disposed; }
    // The clock the armature is on, or null.
    WorldClock* getClock() const { return _clock; }

    // The display node that owns the armature, or null; not retained (it holds the armature).
    ArmatureDisplay* getDisplay() const { return _display; }
    void setDisplay(ArmatureDisplay* display) { _display = display; }
    // Not owned; the sink must outlive its registration (the display clears it when it goes).
    EventSink* getEventSink() const { return _sink; }
    void setEventSink(EventSink* sink)
    {
        wake();
        _sink = sink;
    }
    // Called once, when the armature is disposed. Returns an id for removal.
    int addDisposeListener(DisposeListener listener);
    void removeDisposeListener(int id);

    // Queues an event for the next dispatch (the animation states call it). A frame or sound event
    // that another state of the same animation already raised in this advance is dropped.
    void queueEvent(EventObject event);

private:
    friend class WorldClock;
    bool isEchoOfAnotherState(const EventObject& event);
    // After an advance: whether the next ones would only move a playhead until a due point (see
    // IdleRun), and that run.
    bool planIdleRun(IdleRun& run);
    void endIdleRun();
    void syncIdlePlayhead() const;

    Armature(SkeletonData* owner, const ArmatureData* data);
    void build(std::vector<std::vector<SlotDisplay>> displays);
    void disposeNow();
    void releaseContent();
    void dispatchEvents();

    SkeletonData* _owner;
    const ArmatureData* _data;
    std::unique_ptr<Animation> _animation;
    std::vector<std::unique_ptr<Bone>> _bones;
    std::unordered_map<std::string, int> _boneIndex;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::vector<EventObject> _events;
    std::vector<EventObject> _batch; // the events a dispatch is handing out
    // Which state raised each frame and sound event of the queued batch.
    std::unordered_map<std::string, const AnimationState*> _eventRaisers;
    std::vector<std::pair<int, DisposeListener>> _disposeListeners;
    int _nextListenerId = 1;
    WorldClock* _clock = nullptr;
    std::size_t _lane = 0; // place on the clock
    bool _idle = false;    // the clock stands in for the advances
    AnimationState* _idleState = nullptr; // the state whose playhead the clock moves meanwhile
    EventSink* _sink = nullptr;
    ArmatureDisplay* _display = nullptr;
    bool _disposed = false;
    bool _advancing = false;
    // The bones' transforms must be recomputed at the next advance: an animation moved them at
    // the last one, or an offset or a global rotation was written since (onBoneChanged).
    bool _poseStale = true;
};

} // namespace skeleton
