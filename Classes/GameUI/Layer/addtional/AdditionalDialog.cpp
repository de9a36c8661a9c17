/*
 * Runs the screen that lists the rooms and shows the club's progress. onNodeLoaded retains the
 * room list, builds a table whose callbacks read it, and fills the labels; from then on
 * "update_ui" and "additional_dialog_update_exp" bring fresh figures through refreshExp, but only
 * between onEnter and onExit. The hero and confirm buttons switch the screen between browsing and
 * assigning, and tell the rows by notification, not by direct calls. Since table cells are reused,
 * a row gets its room each time a cell is asked for.
 */
#include "GameUI/Layer/addtional/AdditionalDialog.h"

#include "Dao/ClubDao.h"
#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/MyTableView.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/addtional/AdditionalLayer.h"
#include "GameUI/Layer/addtional/Additional_LevelupDialog.h"
#include "GameUI/Layer/addtional/PartnerDialog.h"
#include "Model/ClubLevelInfo.h"
#include "Model/ModelList.h"
#include "Model/UserClub.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableViewCell.h"

#include <cstdio>

namespace {

const engine::Size kRowSize(720.0f, 256.0f);
// onEnter pairs these by position, the first with updateUI and the second with updateExp, so their
// order matters; onExit removes whatever is listed.
const char* const kObserved[] = {"update_ui", "additional_dialog_update_exp"};

} // namespace

AdditionalDialog::~AdditionalDialog()
{
    engine::safeRelease(_rooms);
}

// Both conditions must hold for the plain layout: type 0 with SDK version 0 gives
// "AdditionalDialog.ccbi", type 0 with version 3 gives the "_X" one, and so does any other type.
const char* AdditionalDialog::layoutFile()
{
    const bool plainEdition =
        JniService::getInstance()->getMobilType() == 0 && BattleService::getInstance()->getSdkVersion() <= 0;
    return plainEdition ? "AdditionalDialog.ccbi" : "AdditionalDialog_X.ccbi";
}

AdditionalDialog* AdditionalDialog::createInstance()
{
    return dynamic_cast<AdditionalDialog*>(
        SceneFactory::getLayer(layoutFile(), "AdditionalDialog", CCBBaseLoader<AdditionalDialog>::loader()));
}

const CCBMemberTable<AdditionalDialog>& AdditionalDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<AdditionalDialog>()
                                  .member("roomLayer", &AdditionalDialog::roomLayer)
                                  .member("levelLabel", &AdditionalDialog::levelLabel)
                                  .member("expSprite", &AdditionalDialog::expSprite)
                                  .member("expLabel", &AdditionalDialog::expLabel)
                                  .member("functionNode", &AdditionalDialog::functionNode)
                                  .member("confirmControl", &AdditionalDialog::confirmControl)
                                  .handler("onReturn", &AdditionalDialog::onReturn)
                                  .handler("onHero", &AdditionalDialog::onHero)
                                  .handler("onConfirm", &AdditionalDialog::onConfirm)
                                  .handler("onPartner", &AdditionalDialog::onPartner)
                                  .handler("onLevelup", &AdditionalDialog::onLevelup);
    return table;
}

void AdditionalDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    // An empty holder makes refreshExp build the bar from the expSprite of the layout just loaded.
    _expTimer.clear();
    engine::assignRetained(_rooms, ClubDao::getInstance()->getAllUserClub());
    // A missing list counts as no rows, so the cell callback, which reads _rooms without a null
    // test, is not asked for one.
    _roomCount = _rooms ? static_cast<int>(_rooms->size()) : 0;
    if (roomLayer) {
        MyTableView* table = MyTableView::create(
            roomLayer->getContentSize(), [this](engine::TableView*) { return static_cast<ssize_t>(_roomCount); },
            [](engine::TableView*, ssize_t) { return kRowSize; },
            [this](engine::TableView* view, ssize_t index) -> engine::TableViewCell* {
                // A reused cell already carries its row under kRowTag; only a new cell builds one.
                // If the row's layout cannot be read, the cell stays empty and the binding below
                // is skipped.
                engine::TableViewCell* cell = view->dequeueCell();
                if (!cell) {
                    cell = engine::TableViewCell::create();
                    if (AdditionalLayer* row = AdditionalLayer::createInstance()) cell->addChild(row, 100, kRowTag);
                }
                auto* row = dynamic_cast<AdditionalLayer*>(cell->getChildByTag(kRowTag));
                auto* room = dynamic_cast<UserClub*>(_rooms->at(static_cast<std::size_t>(index)));
                if (row) row->initData(static_cast<engine::ScrollView*>(view), room, false);
                return cell;
            });
        if (table) {
            table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
            roomLayer->addChild(table, 1, kTableTag);
            table->reloadData();
        }
    }
    if (expLabel) expLabel->setLocalZOrder(100);
    updateUI();
}

void AdditionalDialog::onEnter()
{
    CCBDialog::onEnter();
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, [this](engine::Ref* payload) { updateUI(payload); }, kObserved[0]);
    center->addObserver(this, [this](engine::Ref* payload) { updateExp(payload); }, kObserved[1]);
}

void AdditionalDialog::onExit()
{
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    for (const char* name : kObserved) center->removeObserver(this, name);
    DragonBoneManager::getInstance()->clearClockByType(DragonBoneManager::CLOCK_JLB);
    CCBDialog::onExit();
}

// ---- the club level and the world experience

int AdditionalDialog::refreshExp()
{
    _clubLevel = DictionaryDao::getInstance()->findIntValue("clubLevel");
    const ClubLevelInfo* row = ClubDao::getInstance()->getClubLevelInfoByLevel(_clubLevel);
    if (!row) ENGINE_TRACE("AdditionalDialog: no ClubLevelInfo row %d, the cap has no bonus", _clubLevel);
    const int worldExp = DictionaryDao::getInstance()->findIntValue("worldExp");
    const int cap = ClubDao::worldExpCap(row);
    // The bar is built once; later calls only move its percentage, so repeated notifications don't
    // stack further bars.
    if (!_expTimer && expSprite) {
        _expTimer.set(UiService::createProgressTimerWithCCBSprite(expSprite, engine::ProgressTimer::Type::BAR,
                                                                  engine::Vec2(0.0f, 0.0f), engine::Vec2(1.0f, 0.0f),
                                                                  0.0f));
    }
    // The casts come before the division, which in integers would give 0 for any amount below the
    // cap: 150 of 600 gives 0.25, thus 25 percent.
    if (_expTimer) _expTimer->setPercentage(static_cast<float>(worldExp) / static_cast<float>(cap) * 100.0f);
    char text[48];
    std::snprintf(text, sizeof(text), "%d/%d", worldExp, cap);
    if (expLabel) expLabel->setString(text);
    return worldExp;
}

void AdditionalDialog::updateUI(engine::Ref*)
{
    refreshExp();
    char text[32];
    std::snprintf(text, sizeof(text), "Lv.%d", _clubLevel);
    if (levelLabel) levelLabel->setString(text);
}

// Leaves the level label as it is, though refreshExp still reads _clubLevel again because the cap
// depends on it.
void AdditionalDialog::updateExp(engine::Ref*)
{
    refreshExp();
}

// ---- buttons

void AdditionalDialog::onReturn(engine::Ref*, engine::Control::EventType)
{
    // Posted before the removal, which can destroy this dialog.
    NotificationPayload::post("home_dialog_hide_and_show", 1);
    removeFromParent();
}

// While heroes are assigned the table takes no touches: scrolling would reuse cells, and the cell
// callback binds them with choosing false, which would end the choice in those rows. functionNode
// and confirmControl take turns, one shown when the other is hidden.
void AdditionalDialog::setAssigning(bool assigning)
{
    if (engine::Node* table = roomLayer ? roomLayer->getChildByTag(kTableTag) : nullptr) {
        if (auto* view = dynamic_cast<engine::ScrollView*>(table)) view->setTouchEnabled(!assigning);
    }
    if (functionNode) functionNode->setVisible(!assigning);
    if (confirmControl) confirmControl->setVisible(assigning);
}

void AdditionalDialog::onHero(engine::Ref*, engine::Control::EventType)
{
    setAssigning(true);
    JniService::getInstance()->onEventOneByOne(40031, "id", "40031", "", "");
    NotificationPayload::post("additional_layer_choose_hero");
}

void AdditionalDialog::onConfirm(engine::Ref*, engine::Control::EventType)
{
    setAssigning(false);
    NotificationPayload::post("additional_layer_resume_choose_hero");
}

void AdditionalDialog::onPartner(engine::Ref*, engine::Control::EventType)
{
    if (PartnerDialog* bonds = PartnerDialog::createInstance()) SceneManager::getInstance()->addNodeToScene("PartnerDialog", bonds);
}

// Uses the level from the last refreshExp rather than reading it again, and initData runs only
// once the dialog has been handed to the scene.
void AdditionalDialog::onLevelup(engine::Ref*, engine::Control::EventType)
{
    Additional_LevelupDialog* levelUp = Additional_LevelupDialog::createInstance();
    if (!levelUp) return;
    SceneManager::getInstance()->addNodeToScene("Additional_LevelupDialog", levelUp);
    levelUp->initData(_clubLevel);
}
