#pragma once

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// factories hand that reference to the release pool through autorelease().
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Hands one reference to the current release pool, dropped at the end of the frame.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

    // Number of Ref objects alive in the process, for leak checks in tests and the host.
    static long getLiveObjectCount();

protected:
    Ref();

private:
    unsigned int _referenceCount = 1;
};

// Retains the new object before releasing the old one, so assigning an object to itself is safe.
template <typename T>
void assignRetained(T*& slot, T* value)
{
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

template <typename T>
void safeRelease(T*& slot)
{
    if (slot) slot->release();
    slot = nullptr;
}

} // namespace engine
