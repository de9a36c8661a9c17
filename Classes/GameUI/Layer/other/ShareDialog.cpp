/*
 * Builds the share card and carries one share from the tap to the reward. onShare() takes the tap
 * lock, captures the card and schedules timeCallback(), which asks the host. The host's answer
 * releases the lock and, on success, runs shareCallback(). That answer may come after the dialog
 * has gone, so the callbacks share ownership of the `_open` flag and look at it before they use
 * `this`. onEnter() and onExit() keep the flag in step with the scene.
 */
#include "GameUI/Layer/other/ShareDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Base/ScreenShot.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/RewardArmatures.h"
#include "Model/UserRole.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"

#include "engine/base/Log.h"

#include <cstdio>

ShareDialog::ShareDialog() : _open(std::make_shared<bool>(false)) {}

// Clears the flag for callbacks that outlive the dialog; they hold their own shared_ptr, so the
// bool itself stays valid.
ShareDialog::~ShareDialog()
{
    *_open = false;
}

ShareDialog* ShareDialog::createInstance()
{
    return dynamic_cast<ShareDialog*>(
        SceneFactory::getLayer("ShareDialog.ccbi", "ShareDialog", CCBBaseLoader<ShareDialog>::loader()));
}

const CCBMemberTable<ShareDialog>& ShareDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<ShareDialog>()
                                  .member("shareNode", &ShareDialog::shareNode)
                                  .member("roleNode", &ShareDialog::roleNode)
                                  .member("levelLabel", &ShareDialog::levelLabel)
                                  .member("scoreLabel", &ShareDialog::scoreLabel)
                                  .member("videoS9Sprite", &ShareDialog::videoS9Sprite)
                                  .member("videoLabel", &ShareDialog::videoLabel)
                                  .member("closeControl", &ShareDialog::closeControl)
                                  .handler("onShare", &ShareDialog::onShare)
                                  .handler("onClose", &ShareDialog::onClose);
    return table;
}

void ShareDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    setIsClick(false);
    if (videoS9Sprite) videoS9Sprite->setCapInsets(engine::Rect::ZERO);
    DictionaryDao* settings = DictionaryDao::getInstance();
    if (levelLabel) {
        char text[128];
        // The stage text and the level are joined by a space; snprintf() cuts anything beyond 127
        // bytes instead of overrunning the buffer.
        std::snprintf(text, sizeof(text), "%s %d", settings->findInfoStringValue("game_stage").c_str(),
                      settings->findIntValue("gameLevel"));
        levelLabel->setString(text);
    }
    if (scoreLabel) scoreLabel->setString(std::to_string(settings->findIntValue("bestScoreMode1")));
    _rewardGold = kRewardGold;
}

void ShareDialog::onEnter()
{
    CCBDialog::onEnter();
    *_open = true;
    // A second entry keeps the pose from the first, so no second hero is added to roleNode.
    if (_hero) return;
    UserRole* used = RoleDao::getInstance()->getUsedRole();
    RoleInfo* hero = used ? used->getRoleInfo() : nullptr;
    if (!hero) {
        ENGINE_TRACE("ShareDialog: the hero in use has no row, the card shows no hero");
        return;
    }
    _hero = RewardArmatures::addHeroPose(hero, roleNode, DragonBoneManager::CLOCK_ROLE, kHeroScale, kHeroScale);
}

void ShareDialog::onExit()
{
    *_open = false;
    CCBDialog::onExit();
}

void ShareDialog::onShare(engine::Ref*, engine::Control::EventType)
{
    if (isClick()) return;
    JniService::getInstance()->onEventOneByOne(23100, "share", "1", "", "");
    setIsClick(true);
    // Comes before the delay starts, so the capture has 0.3 s with the close button hidden before
    // the host is asked.
    addScreenshot(shareNode);
    scheduleOnce([this](float dt) { timeCallback(dt); }, kShareDelay, kShareKey);
}

void ShareDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}

void ShareDialog::addScreenshot(engine::Node* node)
{
    if (closeControl) closeControl->setVisible(false);
    // Without a node nothing is saved, yet the share goes on and timeCallback() shows the button
    // again.
    if (!node) return;
    ScreenShot::captureNode(node, kCaptureFile, [](bool succeeded, const std::string&) {
        if (!succeeded) ENGINE_TRACE("ShareDialog: the card could not be saved, the share goes on without it");
    });
}

void ShareDialog::timeCallback(float)
{
    if (closeControl) closeControl->setVisible(true);
    std::shared_ptr<bool> open = _open;
    // Copied now, because a late answer may arrive when the member no longer exists.
    const int gold = _rewardGold;
    JniService::getInstance()->share(
        0, "share title", "share content", "share url",
        [this, open, gold] {
            if (*open) setIsClick(false);
            // Static and given the copied amount, so it works with the dialog gone.
            shareCallback(gold);
            // The flag is read again, as the dialog may have been closed while the reward was
            // handled.
            if (*open) removeFromParent();
        },
        [this, open] {
            if (*open) setIsClick(false);
        });
}

std::string ShareDialog::todayKey()
{
    UiService* ui = UiService::getInstance();
    if (ui->getYear() == 0) return "";
    char key[32];
    // Year 2031, month 4 and day 9 give "2031/4/9", so each new date starts its own count.
    std::snprintf(key, sizeof(key), "%d/%d/%d", ui->getYear(), ui->getMonth(), ui->getDay());
    return key;
}

// Decides by the count stored before this share, then adds one in either case: at 0 the reward
// dialog gets the gold and 1 is stored, at 1 the limit text shows and 2 is stored.
void ShareDialog::shareCallback(int rewardGold)
{
    const std::string key = todayKey();
    if (key.empty()) return;
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int count = settings->findIntValue(key);
    if (count > 0) {
        PromptDialog::showInfoText("shareLimit");
    } else if (GetDialog* reward = GetDialog::createInstance()) {
        reward->getGold(rewardGold);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    settings->setValue(count + 1, key, true);
    JniService::getInstance()->onEventOneByOne(23101, "Share", "success", "", "");
}
