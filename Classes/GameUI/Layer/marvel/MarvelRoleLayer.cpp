#include "GameUI/Layer/marvel/MarvelRoleLayer.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/marvel/Marvel_RewardDialog.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"

#include <cstdio>

namespace {

const char* const kHighlight = "buy_select_role";
const char* const kResult = "buy_select_role_end";
const char* const kWonFrame = "public_juesekuang_1.png";
const char* const kLitFrame = "public_chouxuan_1.png";
const char* const kLockedFrame = "public_weijiesuo_1.png";
constexpr float kBlinkSeconds = 0.75f;
constexpr int kBlinks = 3;

void show(engine::Node* node, bool shown)
{
    if (node) node->setVisible(shown);
}

} // namespace

MarvelRoleLayer::~MarvelRoleLayer()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

MarvelRoleLayer* MarvelRoleLayer::createInstance()
{
    return dynamic_cast<MarvelRoleLayer*>(
        SceneFactory::getLayer("Role_1Layer.ccbi", "Role_1Layer", CCBBaseLoader<MarvelRoleLayer>::loader()));
}

const CCBMemberTable<MarvelRoleLayer>& MarvelRoleLayer::ccbMembers()
{
    static const auto table = CCBMemberTable<MarvelRoleLayer>()
                                  .member("roleNode", &MarvelRoleLayer::roleNode)
                                  .member("frameS9Sprite", &MarvelRoleLayer::frameS9Sprite)
                                  .member("selectNode", &MarvelRoleLayer::selectNode)
                                  .member("selectS9Sprite", &MarvelRoleLayer::selectS9Sprite)
                                  .member("flashSprite", &MarvelRoleLayer::flashSprite)
                                  .member("roleSprite", &MarvelRoleLayer::roleSprite)
                                  .member("lockSprite", &MarvelRoleLayer::lockSprite)
                                  .member("nameLabel", &MarvelRoleLayer::nameLabel)
                                  .member("conditionNode", &MarvelRoleLayer::conditionNode)
                                  .member("newSprite", &MarvelRoleLayer::newSprite)
                                  .member("tryoutSprite", &MarvelRoleLayer::tryoutSprite)
                                  .member("videoNode", &MarvelRoleLayer::videoNode)
                                  .member("videoControl", &MarvelRoleLayer::videoControl)
                                  .member("videoLabel", &MarvelRoleLayer::videoLabel)
                                  .member("fragmentNode", &MarvelRoleLayer::fragmentNode)
                                  .member("fragmentSprite", &MarvelRoleLayer::fragmentSprite)
                                  .member("fragmentLabel", &MarvelRoleLayer::fragmentLabel)
                                  .member("festival_1Node", &MarvelRoleLayer::festival_1Node)
                                  .member("festival_1Label", &MarvelRoleLayer::festival_1Label)
                                  .member("flash_1S9Sprite", &MarvelRoleLayer::flash_1S9Sprite)
                                  .member("flash_2S9Sprite", &MarvelRoleLayer::flash_2S9Sprite)
                                  .handler("onVideo", &MarvelRoleLayer::onVideo)
                                  .handler("onLevelup", &MarvelRoleLayer::onLevelup);
    return table;
}

void MarvelRoleLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* frame :
         {frameS9Sprite.get(), selectS9Sprite.get(), flash_1S9Sprite.get(), flash_2S9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect::ZERO);
    }
}

void MarvelRoleLayer::onEnter()
{
    CCBLayer::onEnter();
    observeRow(kHighlight, &MarvelRoleLayer::buySelectRole);
    observeRow(kResult, &MarvelRoleLayer::buySelectRoleEnd);
}

void MarvelRoleLayer::observeRow(const char* name, void (MarvelRoleLayer::*handler)(int row))
{
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this, handler](engine::Ref* payload) {
            int row = 0;
            if (NotificationPayload::read(payload, row)) (this->*handler)(row);
        },
        name);
}

void MarvelRoleLayer::onExit()
{
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->removeObserver(this, kHighlight);
    centre->removeObserver(this, kResult);
    CCBLayer::onExit();
}

void MarvelRoleLayer::initData(int rowId)
{
    _rowId = rowId;
    UserRole* row = RoleDao::getInstance()->getUserRoleByIndex(rowId);
    RoleInfo* info = row ? row->getRoleInfo() : nullptr;
    if (!info) {
        ENGINE_TRACE("MarvelRoleLayer: no hero for UserRole row %d, the cell stays as laid out", rowId);
        return;
    }
    _channel = info->getGetChannel();
    char picture[32];
    std::snprintf(picture, sizeof picture, "role_%d.png", info->getId());
    if (roleSprite) roleSprite->setSpriteFrame(picture);
    if (nameLabel) nameLabel->setString(info->getDesc());
    show(newSprite, false);
    show(tryoutSprite, false);
    const int won = DictionaryDao::getInstance()->findIntValue("marvelRoleId");
    if (won > 0 && won == rowId) {
        show(lockSprite, false);
        showUnlocked();
        setFrame(kWonFrame);
    }
}

void MarvelRoleLayer::buySelectRole(int row)
{
    setFrame(row == _rowId ? kLitFrame : kLockedFrame);
}

void MarvelRoleLayer::buySelectRoleEnd(int row)
{
    if (row != _rowId) {
        setFrame(kLockedFrame);
        return;
    }
    setFrame(kWonFrame);
    if (flashSprite) {
        flashSprite->setVisible(true);
        engine::Sprite* flash = flashSprite;
        flashSprite->runAction(engine::Sequence::create(engine::Blink::create(kBlinkSeconds, kBlinks),
                                                        engine::CallFunc::create([flash] { flash->setVisible(false); })));
    }
    show(lockSprite, false);
    Marvel_RewardDialog::payPendingPrize();
    showUnlocked();
    show(nameLabel, true);
    if (_channel >= 2 && conditionNode) show(conditionNode->getChildByTag(_channel), false);
}

void MarvelRoleLayer::setFrame(const std::string& picture)
{
    if (!frameS9Sprite) return;
    frameS9Sprite->setSpriteFrame(picture);
    frameS9Sprite->setContentSize(engine::Size(kCellWidth, kCellHeight));
}

void MarvelRoleLayer::showUnlocked()
{
    if (!roleSprite) return;
    UiService::setNodeToGray(roleSprite, true);
    roleSprite->setColor(engine::Color3B(255, 255, 255));
}
