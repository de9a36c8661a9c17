#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <vector>

class ModelBase;

// A reference-counted list of records, in insertion order; it holds one reference per element.
// Query results and record-list properties are ModelLists.
class ModelList : public engine::Ref {
public:
    // A new empty list from the release pool.
    static ModelList* create();
    // A new empty list owned by the caller (one reference).
    static ModelList* createOwned();
    ~ModelList() override;

    // Appends and retains `record` (null is ignored).
    void pushBack(ModelBase* record);
    // Borrowed element; null when out of range.
    ModelBase* at(std::size_t index) const;
    std::size_t size() const { return _records.size(); }
    bool empty() const { return _records.empty(); }
    void clear();

    std::vector<ModelBase*>::const_iterator begin() const { return _records.begin(); }
    std::vector<ModelBase*>::const_iterator end() const { return _records.end(); }

private:
    ModelList() = default;
    std::vector<ModelBase*> _records;
};
