#include "skeleton/armature/Armature.h"

#include "skeleton/animation/Animation.h"
#include "skeleton/animation/WorldClock.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/armature/Prefetch.h"
#include "skeleton/armature/Slot.h"
#include "skeleton/data/ArmatureData.h"
#include "skeleton/data/SkeletonData.h"
#include "skeleton/event/EventSink.h"

namespace skeleton {

namespace {
// Handlers may raise further events (a fade-in inside a handler); a dispatch runs this many rounds at most.
constexpr int kMaxDispatchRounds = 8;
} // namespace

Armature* Armature::create(SkeletonData* owner, const ArmatureData* data, std::vector<std::vector<SlotDisplay>> displays)
{
    auto* armature = new Armature(owner, data);
    armature->build(std::move(displays));
    return armature;
}

Armature::Armature(SkeletonData* owner, const ArmatureData* data)
    : _owner(owner), _data(data), _animation(std::make_unique<Animation>(*this))
{
    if (_owner) _owner->retain();
}

Armature::~Armature()
{
    if (!_disposed) disposeNow();
    releaseContent();
    _animation.reset();
    if (_owner) _owner->release();
}

void Armature::build(std::vector<std::vector<SlotDisplay>> displays)
{
    for (const BoneData& data : _data->getBones()) {
        Bone* parent = data.parentIndex >= 0 ? _bones[static_cast<size_t>(data.parentIndex)].get() : nullptr;
        _boneIndex[data.name] = static_cast<int>(_bones.size());
        _bones.push_back(std::make_unique<Bone>(data, parent));
        _bones.back()->setOwner(this);
    }
    const auto& slots = _data->getSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        std::vector<SlotDisplay> list = i < displays.size() ? std::move(displays[i]) : std::vector<SlotDisplay>();
        Bone* bone = _bones[static_cast<size_t>(slots[i].boneIndex)].get();
        _slots.push_back(std::make_unique<Slot>(slots[i], bone, std::move(list)));
    }
}

const std::string& Armature::getName() const { return _data->getName(); }

Bone* Armature::getBone(const std::string& name) const
{
    const int index = _disposed ? -1 : getBoneIndex(name);
    return index < 0 ? nullptr : _bones[static_cast<size_t>(index)].get();
}

int Armature::getBoneIndex(const std::string& name) const
{
    const auto found = _boneIndex.find(name);
    return found == _boneIndex.end() ? -1 : found->second;
}

Slot* Armature::getSlot(const std::string& name) const
{
    if (_disposed) return nullptr;
    for (const auto& slot : _slots) {
        if (slot->getName() == name) return slot.get();
    }
    return nullptr;
}

engine::Rect Armature::getBoundingBox(const std::string& slotName) const
{
    const Slot* slot = getSlot(slotName);
    return slot ? slot->getBoundingBox() : engine::Rect();
}

void Armature::advanceTime(float dt)
{
    wake();
    if (_disposed || _advancing) return;
    retain();
    _advancing = true;
    _animation->advanceTime(dt * _animation->getTimeScale());
    // Without a bone timeline playing, the pose stays as it was applied last: the bones keep their
    // transforms until a state that moves them plays or an offset is written.
    const bool moving = _animation->movesBones();
    if (moving || _poseStale) {
        _animation->applyPoses(_bones);
        updateTransforms();
    }
    _poseStale = moving;
    dispatchEvents();
    _animation->recycleRetired();
    _advancing = false;
    if (_disposed) releaseContent();
    release();
}

bool Armature::planIdleRun(IdleRun& run)
{
    if (_disposed || _advancing || _poseStale || !_events.empty()) return false;
    return _animation->planIdleRun(run, _idleState, _sink);
}

void Armature::endIdleRun() { _clock->endIdleRun(_lane); }

void Armature::syncIdlePlayhead() const { _clock->syncPlayhead(_lane); }

void Armature::prefetchForAdvance(int stage) const
{
    switch (stage) {
    case 0:
        prefetchObject(this);
        break;
    case 1:
        if (_animation) prefetchObject(_animation.get());
        if (_poseStale && !_bones.empty()) __builtin_prefetch(_bones.data());
        break;
    case 2:
        if (_animation) _animation->prefetchStateList();
        if (_poseStale) {
            for (const auto& bone : _bones) prefetchObject(bone.get());
        }
        break;
    default:
        if (_animation) _animation->prefetchStates();
        break;
    }
}

void Armature::updateTransforms()
{
    for (const auto& bone : _bones) bone->updateGlobal();
}

void Armature::dispatchEvents()
{
    // The batch keeps its storage from one dispatch to the next.
    for (int round = 0; round < kMaxDispatchRounds && !_events.empty(); ++round) {
        _batch.swap(_events);
        _eventRaisers.clear();
        for (const EventObject& event : _batch) {
            if (_disposed || !_sink) break;
            _sink->onArmatureEvent(event);
        }
        _batch.clear();
    }
    // Whatever a handler raised past the last round waits for the next advance.
    if (_disposed) {
        _events.clear();
        _eventRaisers.clear();
    }
}

void Armature::queueEvent(EventObject event)
{
    if (_disposed || isEchoOfAnotherState(event)) return;
    _events.push_back(std::move(event));
}

// One animation playing in two groups at the same time (a swing resumed in a second group) has
// two states at one time: each would raise every frame and sound event of the animation. The
// events count once per batch; a state raising the same event twice in one advance (two loops)
// keeps both. Kept by key, so a batch of many events stays linear.
bool Armature::isEchoOfAnotherState(const EventObject& event)
{
    if (event.getType() != EventObject::FRAME_EVENT && event.getType() != EventObject::SOUND_EVENT) return false;
    std::string key = event.getType();
    key += '\x1f';
    key += event.getName();
    key += '\x1f';
    key += event.getAnimationName();
    const auto raised = _eventRaisers.emplace(std::move(key), event.getAnimationState());
    return !raised.second && raised.first->second != event.getAnimationState();
}

void Armature::dispose()
{
    if (_disposed) return;
    retain();
    disposeNow();
    if (!_advancing) releaseContent();
    release();
}

void Armature::disposeNow()
{
    _disposed = true;
    if (_clock) _clock->remove(this);
    _sink = nullptr;
    std::vector<std::pair<int, DisposeListener>> listeners;
    listeners.swap(_disposeListeners);
    for (auto& entry : listeners) entry.second(this);
}

void Armature::releaseContent()
{
    _events.clear();
    _eventRaisers.clear();
    if (_animation) _animation->clear();
    _slots.clear();
    _boneIndex.clear();
    _bones.clear();
}

int Armature::addDisposeListener(DisposeListener listener)
{
    const int id = _nextListenerId++;
    _disposeListeners.emplace_back(id, std::move(listener));
    return id;
}

void Armature::removeDisposeListener(int id)
{
    for (auto it = _disposeListeners.begin(); it != _disposeListeners.end(); ++it) {
        if (it->first == id) {
            _disposeListeners.erase(it);
            return;
        }
    }
}

} // namespace skeleton
