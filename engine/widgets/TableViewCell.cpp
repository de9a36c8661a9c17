/*
 * Creates table cells with no index set, each already handed to the autorelease pool on return.
 */
#include "engine/widgets/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create()
{
    auto* cell = new TableViewCell();
    cell->autorelease();
    return cell;
}

} // namespace engine
