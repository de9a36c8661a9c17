/*
 * Shows the festival hero and hands out the welcome gift. Loading the layout poses the hero and
 * starts its first animation, whose COMPLETE event moves it on to the second through
 * armatureComplete(). The hero is decoration: when its row is missing, onReceive() still gives the
 * gift, records it and closes the dialog.
 */
#include "GameUI/Layer/other/ZongziDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/RewardArmatures.h"
#include "Model/UserRole.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"

#include "engine/base/Log.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

#include <string>

namespace {
constexpr float kHeroScale = 2.0f;
} // namespace

ZongziDialog* ZongziDialog::createInstance()
{
    return dynamic_cast<ZongziDialog*>(
        SceneFactory::getLayer("ZongziDialog.ccbi", "ZongziDialog", CCBBaseLoader<ZongziDialog>::loader()));
}

const CCBMemberTable<ZongziDialog>& ZongziDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<ZongziDialog>()
                                  .member("roleNode", &ZongziDialog::roleNode)
                                  .member("buyS9Sprite", &ZongziDialog::buyS9Sprite)
                                  .handler("onReceive", &ZongziDialog::onReceive);
    return table;
}

void ZongziDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    if (buyS9Sprite) buyS9Sprite->setCapInsets(engine::Rect::ZERO);
    UserRole* row = RoleDao::getInstance()->getUserRoleByIndex(kHeroRow);
    // Both the row and its role info are needed for the pose; without them `_roleArmature` stays
    // null.
    if (!row || !row->getRoleInfo()) {
        ENGINE_TRACE("ZongziDialog: no UserRole row %d, the festival hero is not shown", kHeroRow);
        return;
    }
    _roleArmature = RewardArmatures::addHeroPose(row->getRoleInfo(), roleNode, DragonBoneManager::CLOCK_ROLE,
                                                 kHeroScale, kHeroScale);
    skeleton::ArmatureDisplay* display = DragonBoneManager::getInstance()->getDisplay(_roleArmature);
    // Without a display there is nothing to listen to, so the animation is not started either.
    if (!display) return;
    // The dispatcher is switched on and the listener added before play(), so that the end of the
    // first animation is not missed.
    display->getArmatureEventDispatcher()->setEnabled(true);
    display->addEventListener(skeleton::EventObject::COMPLETE,
                              [this](const skeleton::EventObject& event) { armatureComplete(event); });
    _roleArmature->getAnimation()->play("wait_ui_1", -1);
}

// Each COMPLETE event starts "wait_ui_2", including the one that ends "wait_ui_2" itself, so the
// hero does not return to "wait_ui_1".
void ZongziDialog::armatureComplete(const skeleton::EventObject& event)
{
    if (event.getType() != skeleton::EventObject::COMPLETE || !_roleArmature) return;
    ENGINE_TRACE("11111");
    ENGINE_TRACE("22222");
    _roleArmature->getAnimation()->play("wait_ui_2", -1);
    ENGINE_TRACE("33333");
}

void ZongziDialog::onReceive(engine::Ref*, engine::Control::EventType)
{
    // Stops a second tap on this dialog; the "SignInFirst3" setting below is the mark that remains
    // after it has closed.
    if (_paid) return;
    _paid = true;
    DictionaryDao* settings = DictionaryDao::getInstance();
    settings->setValue(1, "SignInFirst3", true);
    if (GetDialog* reward = GetDialog::createInstance()) {
        reward->getZongzi(kGift);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    // Read after getZongzi() has run, so the reported total includes whatever that call added.
    const std::string total = std::to_string(settings->findIntValue("yuanbaoNum"));
    // The amount is sent as the text "300" and has to be changed together with kGift.
    JniService::getInstance()->appLogOnEvent("get_activity_award", "activity_name", "2019Brelloq", "award_item",
                                             "yuanbao", "get_from", "FirstGetYuanbao300", "award_amount", "300",
                                             "award_total_amount", total.c_str());
    removeFromParent();
}
