#pragma once

#include "engine/scene/Node.h"

#include <sys/types.h>

namespace engine {

// A row (or column) of a table view; the table sets its index and reuses it once it scrolls out.
class TableViewCell : public Node {
public:
    static constexpr ssize_t INVALID_INDEX = -1;

    // Autoreleased.
    static TableViewCell* create();

    ssize_t getIdx() const { return _idx; }
    void setIdx(ssize_t idx) { _idx = idx; }
    // Forgets the index (the table calls it when the cell is recycled).
    void reset() { _idx = INVALID_INDEX; }

protected:
    TableViewCell() = default;

    ssize_t _idx = INVALID_INDEX;
};

} // namespace engine
