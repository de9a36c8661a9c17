/*
 * Lets the player pick one of the owned heroes for a room slot. The hero table is built while the
 * layout loads, before the dialog knows its room; initData then supplies the room, slot and
 * current hero. A choice arrives as a notification, observed only while the dialog is on stage,
 * and is merely remembered. Confirming passes it to RoleDao and tells the room's row to rebuild,
 * while closing discards it.
 */
#include "GameUI/Layer/addtional/Additional_HeroDialog.h"

#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/MyTableView.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/addtional/Additional_HeroLayer.h"
#include "Model/ModelList.h"
#include "Util/NotificationPayload.h"

#include "engine/events/NotificationCenter.h"
#include "engine/widgets/TableViewCell.h"

namespace {

const char* const kChoiceNotice = "additional_hero_dialog_choosehero";
const engine::Size kRowSize(552.0f, 180.0f);
constexpr float kCellStep = 138.0f;

} // namespace

Additional_HeroDialog* Additional_HeroDialog::createInstance()
{
    return dynamic_cast<Additional_HeroDialog*>(SceneFactory::getLayer(
        "Additional_HeroDialog.ccbi", "Additional_HeroDialog", CCBBaseLoader<Additional_HeroDialog>::loader()));
}

const CCBMemberTable<Additional_HeroDialog>& Additional_HeroDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<Additional_HeroDialog>()
                                  .member("frameS9Sprite", &Additional_HeroDialog::frameS9Sprite)
                                  .member("heroLayer", &Additional_HeroDialog::heroLayer)
                                  .member("determineS9Sprite", &Additional_HeroDialog::determineS9Sprite)
                                  .handler("onDetermine", &Additional_HeroDialog::onDetermine)
                                  .handler("onClose", &Additional_HeroDialog::onClose);
    return table;
}

void Additional_HeroDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* frame : {frameS9Sprite.get(), determineS9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect());
    }
    ModelList* owned = RoleDao::getInstance()->getOwnUserRole();
    _ownedCount = owned ? static_cast<int>(owned->size()) : 0;
    // Rounds up so that a partly filled last row counts: 5 heroes give (5 + 3) / 4 = 2 rows, and
    // none give 0.
    _rowCount = (_ownedCount + kPerRow - 1) / kPerRow;
    _chosenHeroId = 0;
    if (!heroLayer) return;
    // The callbacks capture the dialog and read its counts on each call, so the counts above must
    // be set before reloadData.
    MyTableView* table = MyTableView::create(
        heroLayer->getContentSize(), [this](engine::TableView*) { return static_cast<ssize_t>(_rowCount); },
        [](engine::TableView*, ssize_t) { return kRowSize; },
        [this](engine::TableView* view, ssize_t row) -> engine::TableViewCell* {
            engine::TableViewCell* cell = view->dequeueCell();
            // Hero cells are created only for a new table cell. Their tags, 100 to 103, let the
            // loop below find them again when the cell is reused.
            if (!cell) {
                cell = engine::TableViewCell::create();
                for (int k = 0; k < kPerRow; ++k) {
                    Additional_HeroLayer* hero = Additional_HeroLayer::createInstance();
                    if (!hero) continue;
                    hero->setPositionX(kCellStep * static_cast<float>(k));
                    cell->addChild(hero, 100, kCellTag + k);
                }
            }
            for (int k = 0; k < kPerRow; ++k) {
                auto* hero = dynamic_cast<Additional_HeroLayer*>(cell->getChildByTag(kCellTag + k));
                if (!hero) continue;
                // Position in the owned list: row 2, column 1 gives 9.
                const int index = static_cast<int>(row) * kPerRow + k;
                // Set both ways because cells are reused: one that held a hero must hide in a
                // short last row and reappear elsewhere. With 5 heroes, row 1 shows only its first
                // cell.
                hero->setVisible(index < _ownedCount);
                if (index < _ownedCount) hero->initData(static_cast<engine::ScrollView*>(view), index);
            }
            return cell;
        });
    if (!table) return;
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    heroLayer->addChild(table, 1, kTableTag);
    table->reloadData();
}

void Additional_HeroDialog::onEnter()
{
    CCBDialog::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* payload) { chooseHero(payload); }, kChoiceNotice);
}

void Additional_HeroDialog::onExit()
{
    // The observer's callback captures this dialog, so it must not outlast the dialog's time on
    // stage.
    engine::NotificationCenter::getInstance()->removeObserver(this, kChoiceNotice);
    CCBDialog::onExit();
}

void Additional_HeroDialog::initData(int roomId, int currentHeroId, int slot)
{
    _roomId = roomId;
    _currentHeroId = currentHeroId;
    _slot = slot;
    NotificationPayload::post("additional_hero_layer_choosehero", currentHeroId);
}

void Additional_HeroDialog::chooseHero(engine::Ref* payload)
{
    int heroId = 0;
    // A payload that cannot be read leaves the earlier choice standing.
    if (NotificationPayload::read(payload, heroId)) _chosenHeroId = heroId;
}

void Additional_HeroDialog::onDetermine(engine::Ref*, engine::Control::EventType)
{
    // With nothing chosen, or the hero already in the slot, confirming just closes the dialog.
    if (_chosenHeroId > 0 && _chosenHeroId != _currentHeroId) {
        // The change is made before the notice, because the row rebuilds its heroes from the
        // room's data when the notice reaches it.
        RoleDao::getInstance()->selectRoleToAdditional(_currentHeroId, _chosenHeroId, _roomId, _slot);
        NotificationPayload::post("additional_layer_select_change_hero", _roomId);
    }
    // Kept last, since removal may release the dialog and its members must not be used afterwards.
    removeFromParent();
}

void Additional_HeroDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}
