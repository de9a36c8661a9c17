/*
 * Fills the dialog with a scrolling list of bond rows as soon as its layout has loaded. The table
 * asks the callbacks for a cell, and each cell carries one PartnerLayer that is created once and
 * refilled for whatever index the cell shows next.
 */
#include "GameUI/Layer/addtional/PartnerDialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/MyTableView.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/addtional/PartnerLayer.h"

#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableViewCell.h"

namespace {

const engine::Size kRowSize(610.0f, 160.0f);

} // namespace

PartnerDialog* PartnerDialog::createInstance()
{
    return dynamic_cast<PartnerDialog*>(
        SceneFactory::getLayer("PartnerDialog.ccbi", "PartnerDialog", CCBBaseLoader<PartnerDialog>::loader()));
}

const CCBMemberTable<PartnerDialog>& PartnerDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<PartnerDialog>()
                                  .member("frameS9Sprite", &PartnerDialog::frameS9Sprite)
                                  .member("heroLayer", &PartnerDialog::heroLayer)
                                  .handler("onClose", &PartnerDialog::onClose);
    return table;
}

void PartnerDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    if (frameS9Sprite) frameS9Sprite->setCapInsets(engine::Rect());
    // The list takes its size from this node and lives inside it, so without the node no table is
    // made.
    if (!heroLayer) return;
    MyTableView* table = MyTableView::create(
        heroLayer->getContentSize(), [](engine::TableView*) { return static_cast<ssize_t>(kBonds); },
        [](engine::TableView*, ssize_t) { return kRowSize; },
        [](engine::TableView* view, ssize_t index) -> engine::TableViewCell* {
            // A cell that has scrolled out comes back here with its old row, so a row is built
            // only for a new cell.
            engine::TableViewCell* cell = view->dequeueCell();
            if (!cell) {
                cell = engine::TableViewCell::create();
                if (PartnerLayer* row = PartnerLayer::createInstance()) cell->addChild(row, 100, kRowTag);
            }
            // If the row could not be created, the lookup gives null and the cell stays blank.
            if (auto* row = dynamic_cast<PartnerLayer*>(cell->getChildByTag(kRowTag)))
                row->initData(static_cast<int>(index), static_cast<engine::ScrollView*>(view));
            return cell;
        });
    if (!table) return;
    // Puts index 0 at the top; set before reloadData so that the first layout already uses it.
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    heroLayer->addChild(table);
    table->reloadData();
}

void PartnerDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}
