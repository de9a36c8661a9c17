#pragma once

#include "engine/base/Ref.h"

// The member through which a record owns a nested record or a record list: one reference,
// released when the record goes away. The property map views slot() (a genuine engine::Ref*),
// so the record layer can read and replace the object without knowing T.
template <typename T>
class ModelRef {
public:
    ModelRef() = default;
    // Takes over the creator's reference of `object` (a newly made object, or null).
    explicit ModelRef(T* object) : _ref(object) {}
    ~ModelRef() { engine::safeRelease(_ref); }
    ModelRef(const ModelRef&) = delete;
    ModelRef& operator=(const ModelRef&) = delete;

    // Borrowed; lives while this holder (or another holder) keeps it.
    T* get() const { return static_cast<T*>(_ref); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return _ref != nullptr; }
    // Holds `object` (retained) instead of the current one (released).
    void set(T* object) { engine::assignRetained(_ref, static_cast<engine::Ref*>(object)); }
    // The slot to register with DataType::OBJECT or DataType::RECORD_LIST.
    engine::Ref** slot() { return &_ref; }

private:
    engine::Ref* _ref = nullptr;
};
