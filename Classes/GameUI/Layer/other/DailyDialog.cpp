/*
 * Reads the stored day count and the DailyInfo rows, works out the next reward, fills a page of
 * five days and pays that reward once. onNodeLoaded has to settle the offer first, because onEnter
 * turns its running day number into a place on the page and picks the timeline by it, and the
 * buttons check the same fields. Each paying path sets _paid, hands out the reward and ends in
 * takeDay, which stores the new count and removes the dialog. A video pays only from its later
 * answer, and the other buttons refuse while it is pending.
 */
#include "GameUI/Layer/other/DailyDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "GameUI/Layer/other/RewardArmatures.h"
#include "GameUI/Layer/other/ScreenVideo.h"
#include "Model/DailyInfo.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

namespace {

const char* const kPlace = "DailyDialog";
constexpr float kPageHeroScale = 1.5f;
constexpr int kHeroZOrder = 100;
constexpr int kGlowZOrder = 99;

// A row's place gives its day: index 0 is day 1, so the rows must come in calendar order. A null
// database or list gives an empty vector, with which no day is offered.
std::vector<DailyInfo*> dailyRows()
{
    std::vector<DailyInfo*> rows;
    DataBaseService* database = DataBaseService::getInstance();
    ModelList* list = database ? database->findAll(DailyInfo::CLAZZ) : nullptr;
    for (std::size_t i = 0; list && i < list->size(); ++i) {
        if (auto* row = dynamic_cast<DailyInfo*>(list->at(i))) rows.push_back(row);
    }
    return rows;
}

// Picks by day number, not by index: k 1 gives the first entry, and 0 or a k past the list gives
// null.
template <typename T> T* pick(int k, std::initializer_list<T*> members)
{
    if (k < 1 || k > static_cast<int>(members.size())) return nullptr;
    return *(members.begin() + (k - 1));
}

} // namespace

DailyDialog* DailyDialog::createInstance()
{
    return dynamic_cast<DailyDialog*>(
        SceneFactory::getLayer("DailyDialog.ccbi", "DailyDialog", CCBBaseLoader<DailyDialog>::loader()));
}

const CCBMemberTable<DailyDialog>& DailyDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<DailyDialog>()
                                  .member("day_1Node", &DailyDialog::day_1Node)
                                  .member("day_2Node", &DailyDialog::day_2Node)
                                  .member("day_3Node", &DailyDialog::day_3Node)
                                  .member("day_4Node", &DailyDialog::day_4Node)
                                  .member("day_5Node", &DailyDialog::day_5Node)
                                  .member("gold_1Label", &DailyDialog::gold_1Label)
                                  .member("gold_2Label", &DailyDialog::gold_2Label)
                                  .member("gold_3Label", &DailyDialog::gold_3Label)
                                  .member("gold_4Label", &DailyDialog::gold_4Label)
                                  .member("gold_5Label", &DailyDialog::gold_5Label)
                                  .member("flash_1Node", &DailyDialog::flash_1Node)
                                  .member("flash_2Node", &DailyDialog::flash_2Node)
                                  .member("flash_3Node", &DailyDialog::flash_3Node)
                                  .member("flash_4Node", &DailyDialog::flash_4Node)
                                  .member("flash_5Node", &DailyDialog::flash_5Node)
                                  .member("day_6Node", &DailyDialog::day_6Node)
                                  .member("roleNode", &DailyDialog::roleNode)
                                  .member("role_2Node", &DailyDialog::role_2Node)
                                  .member("goldSprite", &DailyDialog::goldSprite)
                                  .member("frameS9Sprite", &DailyDialog::frameS9Sprite)
                                  .member("continueS9Sprite", &DailyDialog::continueS9Sprite)
                                  .handler("onOk", &DailyDialog::onOk)
                                  .handler("onClaim", &DailyDialog::onClaim)
                                  .handler("onVideo", &DailyDialog::onVideo)
                                  .callback("cbFlash", &DailyDialog::cbFlash);
    return table;
}

engine::Node* DailyDialog::dayNode(int k) const
{
    return pick<engine::Node>(k, {day_1Node.get(), day_2Node.get(), day_3Node.get(), day_4Node.get(), day_5Node.get()});
}

engine::Label* DailyDialog::goldLabel(int k) const
{
    return pick<engine::Label>(
        k, {gold_1Label.get(), gold_2Label.get(), gold_3Label.get(), gold_4Label.get(), gold_5Label.get()});
}

engine::Node* DailyDialog::flashNode(int k) const
{
    return pick<engine::Node>(
        k, {flash_1Node.get(), flash_2Node.get(), flash_3Node.get(), flash_4Node.get(), flash_5Node.get()});
}

void DailyDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* sprite : {continueS9Sprite.get(), frameS9Sprite.get()}) {
        if (sprite) sprite->setCapInsets(engine::Rect::ZERO);
    }
    _rewardGold = 0;
    const std::vector<DailyInfo*> rows = dailyRows();
    const int count = DictionaryDao::getInstance()->findIntValue("dailyCount");
    // Rounds down to the start of the page. With 7 days taken, 7 - 7 % 5 gives 5, so the page
    // holds rows 5 to 9 and pageEnd becomes 10.
    const int pageStart = count - count % kPageDays;
    int pageEnd = pageStart;
    // A negative count or one past the last row offers nothing: _dayOnPage stays 0, which canPay
    // refuses. With 10 rows and 10 days taken, pageEnd stays 10 and the finished page of rows 5 to
    // 9 is shown again.
    if (count >= 0 && count < static_cast<int>(rows.size())) {
        _newDailyCount = _dayOnPage = count + 1;
        DailyInfo* today = rows[static_cast<std::size_t>(count)];
        // Goods id 1 marks a gold day; another id is the hero's role id, which onOk hands to the
        // reward dialog.
        _isHeroDay = today->getGoodsId() != 1;
        if (_isHeroDay) {
            _rewardRoleId = today->getGoodsId();
        } else {
            _rewardGold = today->getNum();
        }
        pageEnd = pageStart + kPageDays;
    }
    showPage(rows, pageEnd);
    for (int k = 1; k <= kPageDays; ++k) {
        engine::Node* day = dayNode(k);
        for (int tag : {1, 2}) {
            if (auto* face = day ? dynamic_cast<engine::Scale9Sprite*>(day->getChildByTag(tag)) : nullptr)
                face->setCapInsets(engine::Rect::ZERO);
        }
    }
    // On the first page the second day's gold picture and label give way to the hero named by row
    // 1, whichever of the five days is on offer.
    if (_newDailyCount >= 1 && _newDailyCount <= kPageDays) {
        if (goldSprite) goldSprite->setVisible(false);
        if (gold_2Label) gold_2Label->setVisible(false);
        if (rows.size() > 1) showHero(rows[1]->getGoodsId(), role_2Node, 1.0f);
    }
}

// pageEnd counts the rows up to and including the page's fifth day; below 5 there is no page and
// the layout stays as it is. For pageEnd 10, k 1 reads row 5 and k 5 reads row 9.
void DailyDialog::showPage(const std::vector<DailyInfo*>& rows, int pageEnd)
{
    if (pageEnd < kPageDays) return;
    for (int k = 1; k <= kPageDays; ++k) {
        const auto index = static_cast<std::size_t>(pageEnd - kPageDays + k - 1);
        // A day past the table keeps what the layout shows.
        if (index >= rows.size()) continue;
        engine::Label* label = goldLabel(k);
        if (label && rows[index]->getNum() > 1) label->setString("+" + std::to_string(rows[index]->getNum()));
    }
    // The large hero belongs to the page's fifth day. A table that ends inside the page, say 7
    // rows with pageEnd 10, has no such row, so neither hero nor glow is added.
    const auto last = static_cast<std::size_t>(pageEnd - 1);
    if (last >= rows.size()) return;
    if (rows[last]->getNum() > 1 && day_6Node) day_6Node->setVisible(true);
    if (rows[last]->getGoodsId() == 1) return;
    if (!showHero(rows[last]->getGoodsId(), roleNode, kPageHeroScale)) return;
    RewardArmatures::addGlow("qiandao", roleNode, kGlowZOrder);
}

bool DailyDialog::showHero(int heroId, engine::Node* holder, float scale)
{
    UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(heroId);
    RoleInfo* hero = row ? row->getRoleInfo() : nullptr;
    if (!hero) {
        ENGINE_TRACE("DailyDialog: no UserRole row for the hero %d, it is not shown", heroId);
        return false;
    }
    skeleton::Armature* armature =
        RewardArmatures::addHeroPose(hero, holder, DragonBoneManager::CLOCK_ROLE, scale, scale, kHeroZOrder);
    RewardArmatures::loopWaitAfterFirst(armature);
    return armature != nullptr;
}

void DailyDialog::onEnter()
{
    CCBDialog::onEnter();
    _video.open();
    engine::TimelineManager* manager = getCCBAnimationManager();
    if (manager) manager->setDelegate(this);
    if (_dayOnPage == 0) return;
    // Brings the running day down to 1 to 5: day 7 becomes 2, and day 10 becomes 0 and then 5,
    // since canPay reads 0 as no offer. Entering again changes nothing, as 1 to 5 map to
    // themselves.
    _dayOnPage %= kPageDays;
    if (_dayOnPage == 0) _dayOnPage = kPageDays;
    const std::string timeline = "tlDay_" + std::to_string(_dayOnPage) + (_isHeroDay ? "_role" : "");
    if (manager) manager->runAnimationsForSequenceNamed(timeline);
}

void DailyDialog::onExit()
{
    _video.close();
    // onEnter gave the manager a pointer to this dialog, so it is cleared before the dialog can go
    // away.
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBDialog::onExit();
}

void DailyDialog::completedAnimationSequenceNamed(const std::string&) {}

// Runs from the day timeline, which onEnter starts after reducing _dayOnPage, so the number
// already fits flashNode's 1 to 5. A missing holder or armature drops just the glow, not the
// events; the fifth day sends two of them, the others one.
void DailyDialog::cbFlash(engine::Node*)
{
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    engine::Node* holder = flashNode(_dayOnPage);
    if (holder) {
        if (skeleton::Armature* glow = skeletons->buildArmature("huode")) {
            skeletons->addClock(glow, DragonBoneManager::CLOCK_ROLE);
            holder->addChild(skeletons->getDisplay(glow));
            glow->getAnimation()->play(_dayOnPage == kPageDays ? "wait_2" : "wait_1", -1);
        }
    }
    JniService* host = JniService::getInstance();
    if (_dayOnPage == kPageDays) host->onEventOneByOne(30001, "DailyDialog", "get hero", "", "");
    host->onEventOneByOne(30000, "DailyDialog", "daily sign in", "", "");
}

void DailyDialog::onOk(engine::Ref*, engine::Control::EventType)
{
    if (!canPay() || !_isHeroDay || _video.isPending()) return;
    // Set before the reward is shown, so a second touch stops at canPay.
    _paid = true;
    if (Get_HeroDialog* reward = Get_HeroDialog::createInstance()) {
        reward->getRole(_rewardRoleId);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    takeDay();
}

void DailyDialog::onClaim(engine::Ref*, engine::Control::EventType)
{
    // While a video is pending the plain claim is refused; otherwise it would set _paid and the
    // watched video would pay nothing.
    if (!canPay() || _isHeroDay || _video.isPending()) return;
    _paid = true;
    payGold(_rewardGold);
    takeDay();
}

void DailyDialog::onVideo(engine::Ref*, engine::Control::EventType event)
{
    if (event != engine::Control::EventType::TOUCH_UP_INSIDE) return;
    if (!canPay() || _isHeroDay || _video.isPending()) return;
    JniService::getInstance()->onEventOneByOne(91001, "PlayVideo", kPlace, "", "");
    auto [success, failure] = _video.start(
        [this] {
            // The answer comes later, so _paid is checked anew and a repeated success pays
            // nothing.
            if (_paid) return;
            _paid = true;
            payGold(2 * _rewardGold);
            // takeDay removes the dialog from its parent, which may drop the last reference and
            // destroy _video while this callback still runs; the extra reference holds both until
            // release.
            retain();
            takeDay();
            ScreenVideo::reportWatched(kPlace);
            release();
        },
        [] { ScreenVideo::reportFailed(kPlace); });
    JniService::getInstance()->showAD(4, kPlace, success, failure);
}

void DailyDialog::payGold(int gold)
{
    if (GetDialog* reward = GetDialog::createInstance()) {
        reward->getGold(gold);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    // The analytics report the day's single amount, also when a video doubled it.
    JniService::getInstance()->onEventDiamondByOther(kGoldSource, _rewardGold);
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
}

// No date is checked here: the stored count alone moves the calendar on. After 7 days it stores 8,
// and the next opening offers row 8, the ninth day. Removal comes last because it may destroy the
// dialog, so a caller without its own reference must not touch members afterwards.
void DailyDialog::takeDay()
{
    DictionaryDao::getInstance()->setValue(_newDailyCount, "dailyCount", true);
    JniService::getInstance()->appLogOnEvent("click_sign_in", "days", std::to_string(_newDailyCount).c_str(), "", "",
                                             "", "", "", "", "", "");
    removeFromParent();
}
