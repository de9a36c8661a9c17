/*
 * Offers a hero for trial in exchange for a video and, once the video is watched, makes that hero
 * the one in battle. show adds the dialog to the scene and initData chooses the timeline and
 * builds the preview, or withdraws the dialog when no reward video is ready. onVideo starts the
 * video, and its success runs playVideoSuc, which counts it, switches heroes and closes. onOk and
 * onClose leave without a hero and are ignored while a video is pending. _deadTryout separates a
 * trial during the run from one offered at the hero's death.
 */
#include "GameUI/Layer/Battle/TrialDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/ScreenVideo.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Sprite/AttackNature.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/base/Log.h"
#include "engine/layout/TimelineManager.h"

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

// Keeps a screen alive while one of its handlers may remove it.
class HeldScreen {
public:
    // Takes a reference that the destructor gives back when the handler's scope ends, on whichever
    // path it returns.
    explicit HeldScreen(engine::Ref* screen) : _screen(screen) { _screen->retain(); }
    ~HeldScreen() { _screen->release(); }
    // A copy would release a reference it never took, so copying is ruled out.
    HeldScreen(const HeldScreen&) = delete;
    HeldScreen& operator=(const HeldScreen&) = delete;

private:
    engine::Ref* _screen;
};

} // namespace

TrialDialog* TrialDialog::createInstance()
{
    return dynamic_cast<TrialDialog*>(
        SceneFactory::getLayer("TrialDialog.ccbi", "TrialDialog", CCBBaseLoader<TrialDialog>::loader()));
}

const CCBMemberTable<TrialDialog>& TrialDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<TrialDialog>()
                                  .member("roleNode", &TrialDialog::roleNode)
                                  .member("buyS9Sprite", &TrialDialog::buyS9Sprite)
                                  .member("videoS9Sprite", &TrialDialog::videoS9Sprite)
                                  .member("flashS9Sprite", &TrialDialog::flashS9Sprite)
                                  .handler("onVideo", &TrialDialog::onVideo)
                                  .handler("onOk", &TrialDialog::onOk)
                                  .handler("onClose", &TrialDialog::onClose);
    return table;
}

TrialDialog* TrialDialog::show(int roleId)
{
    TrialDialog* dialog = createInstance();
    if (!dialog) return nullptr;
    dialog->setName("TrialDialog");
    // The dialog has to be in the scene before initData, which withdraws it with removeFromParent
    // when no reward video is ready.
    SceneManager::getInstance()->addNodeToScene("TrialDialog", dialog);
    dialog->initData(roleId);
    return dialog;
}

void TrialDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* frame : {buyS9Sprite.get(), videoS9Sprite.get(), flashS9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect());
    }
    // onOk ignores presses while this flag is set, so it has to start cleared.
    setIsClick(false);
}

void TrialDialog::onEnter()
{
    CCBDialog::onEnter();
    _video.open();
}

void TrialDialog::onExit()
{
    _video.close();
    CCBDialog::onExit();
}

void TrialDialog::initData(int roleId)
{
    if (!JniService::getInstance()->isRewardReady()) {
        removeFromParent();
        return;
    }
    _roleId = roleId;
    // An ordinary trial is the default; handOver and onClose take the death path only when this
    // flag is true.
    _deadTryout = false;
    RoleInfo* hero = RoleDao::getInstance()->getRoleInfoById(roleId);
    const UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(roleId);
    const RoleInfo* rowHero = row ? row->getRoleInfo() : nullptr;
    // Runs only for a hero that has a player row and unlocks after a number of videos. The preview
    // below uses the hero's own record, so it does not need a player row.
    if (rowHero && rowHero->getUnLockPlayAdNum() > 0) runTimeline("tlTrial_video");
    buildPreview(hero);
}

void TrialDialog::buildPreview(RoleInfo* hero)
{
    if (!hero) {
        ENGINE_TRACE("TrialDialog: the hero %d has no RoleInfo row: no preview", _roleId);
        return;
    }
    _preview.show(hero, roleNode);
}

void TrialDialog::runTimeline(const std::string& name)
{
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed(name);
}

void TrialDialog::onVideo(engine::Ref*, engine::Control::EventType event)
{
    // Reacts only to a finished tap, and a second tap while a video is pending does not start
    // another.
    if (event != engine::Control::EventType::TOUCH_UP_INSIDE || _video.isPending()) return;
    if (battle()->getClickCrossVideo() == 1) {
        // Cleared before reporting, so one mark yields one event however often the button is
        // pressed afterwards.
        battle()->setClickCrossVideo(0);
        JniService::getInstance()->onEventOneByOne(17002, "ClickCrossVideo", "ClickCrossVideo", "", "");
    }
    auto [success, failure] = _video.start(
        [this] {
            // playVideoSuc ends by removing the dialog, so it is held until the callback has
            // finished.
            HeldScreen held(this);
            playVideoSuc();
            ScreenVideo::reportWatched(kVideoPlace);
        },
        [] { ScreenVideo::reportFailed(kVideoPlace); });
    // A host without videos answers at once, and the answer closes this dialog.
    HeldScreen held(this);
    JniService::getInstance()->showAD(4, kVideoPlace, success, failure);
}

void TrialDialog::playVideoSuc()
{
    UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(_roleId);
    if (!row) {
        ENGINE_TRACE("TrialDialog: the hero %d has no player row: the video gives nothing", _roleId);
        return;
    }
    // Must come before the status test below. A hero that needs 3 videos and has 2 reaches 3 and
    // gets status 1, so "lastUserRole" is left alone; one that has 1 reaches 2, stays at status 0,
    // and the current battle hero is noted there.
    countVideo(row);
    DictionaryDao* settings = DictionaryDao::getInstance();
    const RoleBaseSprite* inBattle = battle()->getUserRole();
    const RoleInfo* battleHero = inBattle ? inBattle->getRoleInfo() : nullptr;
    // The hero in battle has to be read before handOver replaces it.
    if (row->getStatus() == 0 && battleHero) settings->setValue(battleHero->getId(), "lastUserRole", true);
    RoleBaseSprite::loadTex(_roleId);
    RoleDao::getInstance()->setUsedRole(_roleId);
    settings->setValue(_roleId, "usedRoleProbation", true);
    handOver();
    endPreview();
    const std::string id = std::to_string(_roleId);
    JniService::getInstance()->onEventOneByOne(40015, "id", id.c_str(), "", "");
    removeFromParent();
}

void TrialDialog::countVideo(UserRole* row)
{
    row->setVideoNum(row->getVideoNum() + 1);
    const RoleInfo* hero = row->getRoleInfo();
    // Reaching the required number unlocks the hero for good; below it, or when the hero's record
    // is missing, only a tryout is granted. The row is saved in both cases.
    if (hero && row->getVideoNum() >= hero->getUnLockPlayAdNum()) {
        row->setStatus(1);
    } else {
        row->setTryout(1);
    }
    if (DataBaseService* database = DataBaseService::getInstance()) database->saveOrUpdate(row, true, true);
}

void TrialDialog::handOver()
{
    if (!_deadTryout) {
        battle()->changeRoleById(_roleId);
        return;
    }
    // The hero is exchanged first, so the revival applies to the trial hero and not to the one
    // that died.
    battle()->changeRoleByIdToRelive(_roleId);
    battle()->relive(1);
}

void TrialDialog::onOk(engine::Ref*, engine::Control::EventType)
{
    if (isClick() || _video.isPending()) return;
    // Set before anything is taken down, so a repeated press stops at the test above.
    setIsClick(true);
    HeldScreen held(this);
    endPreview();
    removeFromParent();
}

void TrialDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    if (_video.isPending()) return;
    HeldScreen held(this);
    JniService::getInstance()->appLogOnEvent("cancel_award", "type", "OnTrial", "", "", "", "", "", "", "", "");
    // Declining counts as dying again only for this one hero, and only when the trial was offered
    // at a death.
    if (_roleId == kDeathTryoutHero && _deadTryout) runDeathAgain();
    endPreview();
    removeFromParent();
}

void TrialDialog::runDeathAgain()
{
    RoleBaseSprite* hero = battle()->getUserRole();
    if (!hero) {
        ENGINE_TRACE("TrialDialog: no hero in battle: the declined death is not run again");
        return;
    }
    battle()->setDeadCount(0);
    // The death mark is lifted so that the new hit meets a living hero.
    hero->setDeadth(false);
    hero->underAttack(AttackNature::create());
    // Reset a second time because the hit may have raised the count again.
    battle()->setDeadCount(0);
}

// Shared by the three ways out that follow a built preview: playVideoSuc, onOk and onClose. The
// withdrawal in initData happens before there is a preview, so it does not need this.
void TrialDialog::endPreview()
{
    battle()->destroyUIShell();
    _preview.stopSound();
}
