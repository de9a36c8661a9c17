/*
 * Runs a seven-day reward dialog with a hero animation, day tabs, two task rows and a progress
 * bar. Loading the layout builds these parts once; entering the scene then registers two
 * notification observers and fills the parts with data. One notification selects the day whose
 * tasks are shown, the other redraws the gold, the day faces and the progress. The redraw also
 * records which days are ready, and takeDay relies on that record. Closing through onReturn takes
 * the hero apart before the dialog leaves its parent.
 */
#include "GameUI/Layer/marvel/MarvelDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/MarvelDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/marvel/Marvel_1Layer.h"
#include "GameUI/Layer/marvel/Marvel_2Layer.h"
#include "GameUI/Layer/marvel/Marvel_RewardDialog.h"
#include "Model/MarvelInfo.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserMarvel.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/SoundService.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/widgets/ParticleSystemQuad.h"
#include "engine/widgets/ScrollView.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The same names serve to register, post and remove, so both observers can be taken off again in
// onExit.
const char* const kChangeDay = "marveldialog_change_day_page";
const char* const kUpdate = "marveldialog_update";
constexpr float kHeroScale = 1.8f;
constexpr int kHeroZOrder = 100;
constexpr int kParticleZOrder = 1000;
const char* const kSoundPrefix = "sound_";

// Picks the k-th member counting from 1, as days do. A number outside the list gives null, so
// callers can pass any day and only have to test the result.
template <typename T> T* pick(int k, std::initializer_list<T*> members)
{
    if (k < 1 || k > static_cast<int>(members.size())) return nullptr;
    return *(members.begin() + (k - 1));
}

} // namespace

MarvelDialog::~MarvelDialog()
{
    // Gives back the reference buildHero took, for a dialog that goes away without passing through
    // onReturn.
    engine::safeRelease(_roleArmature);
}

MarvelDialog* MarvelDialog::createInstance()
{
    return dynamic_cast<MarvelDialog*>(
        SceneFactory::getLayer("MarvelDialog.ccbi", "MarvelDialog", CCBBaseLoader<MarvelDialog>::loader()));
}

const CCBMemberTable<MarvelDialog>& MarvelDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<MarvelDialog>()
                                  .member("bgS9Sprite", &MarvelDialog::bgS9Sprite)
                                  .member("bg_2S9Sprite", &MarvelDialog::bg_2S9Sprite)
                                  .member("roleNode", &MarvelDialog::roleNode)
                                  .member("goldLabel", &MarvelDialog::goldLabel)
                                  .member("dayLayer", &MarvelDialog::dayLayer)
                                  .member("taskLayer", &MarvelDialog::taskLayer)
                                  .member("bg_1Sprite", &MarvelDialog::bg_1Sprite)
                                  .member("bg_2Sprite", &MarvelDialog::bg_2Sprite)
                                  .member("bg_3Sprite", &MarvelDialog::bg_3Sprite)
                                  .member("bg_4Sprite", &MarvelDialog::bg_4Sprite)
                                  .member("bg_5Sprite", &MarvelDialog::bg_5Sprite)
                                  .member("bg_6Sprite", &MarvelDialog::bg_6Sprite)
                                  .member("bg_7Sprite", &MarvelDialog::bg_7Sprite)
                                  .member("fragment_1Sprite", &MarvelDialog::fragment_1Sprite)
                                  .member("fragment_2Sprite", &MarvelDialog::fragment_2Sprite)
                                  .member("fragment_3Sprite", &MarvelDialog::fragment_3Sprite)
                                  .member("fragment_4Sprite", &MarvelDialog::fragment_4Sprite)
                                  .member("fragment_5Sprite", &MarvelDialog::fragment_5Sprite)
                                  .member("fragment_6Sprite", &MarvelDialog::fragment_6Sprite)
                                  .member("day_1Node", &MarvelDialog::day_1Node)
                                  .member("day_2Node", &MarvelDialog::day_2Node)
                                  .member("day_3Node", &MarvelDialog::day_3Node)
                                  .member("day_4Node", &MarvelDialog::day_4Node)
                                  .member("day_5Node", &MarvelDialog::day_5Node)
                                  .member("day_6Node", &MarvelDialog::day_6Node)
                                  .member("day_7Node", &MarvelDialog::day_7Node)
                                  .member("daySprite", &MarvelDialog::daySprite)
                                  .handler("onReturn", &MarvelDialog::onReturn)
                                  .handler("onDay_1", &MarvelDialog::onDay_1)
                                  .handler("onDay_2", &MarvelDialog::onDay_2)
                                  .handler("onDay_3", &MarvelDialog::onDay_3)
                                  .handler("onDay_4", &MarvelDialog::onDay_4)
                                  .handler("onDay_5", &MarvelDialog::onDay_5)
                                  .handler("onDay_6", &MarvelDialog::onDay_6)
                                  .handler("onDay_7", &MarvelDialog::onDay_7)
                                  .handler("onLeft", &MarvelDialog::onLeft)
                                  .handler("onRight", &MarvelDialog::onRight);
    return table;
}

float MarvelDialog::percentOf(int taken, int days)
{
    // An empty list of days counts as no progress and avoids a division by zero. Otherwise 3 taken
    // of 7 gives about 42.9.
    if (days == 0) return 0.0f;
    return std::clamp(static_cast<float>(taken) / static_cast<float>(days) * 100.0f, 0.0f, 100.0f);
}

engine::Sprite* MarvelDialog::dayFace(int day) const
{
    return pick<engine::Sprite>(day, {bg_1Sprite.get(), bg_2Sprite.get(), bg_3Sprite.get(), bg_4Sprite.get(),
                                      bg_5Sprite.get(), bg_6Sprite.get(), bg_7Sprite.get()});
}

engine::Sprite* MarvelDialog::pieceFace(int day) const
{
    // There are only six piece sprites, so day 7 gives null here while dayFace and tick still have
    // a member for it.
    return pick<engine::Sprite>(day, {fragment_1Sprite.get(), fragment_2Sprite.get(), fragment_3Sprite.get(),
                                      fragment_4Sprite.get(), fragment_5Sprite.get(), fragment_6Sprite.get()});
}

engine::Node* MarvelDialog::tick(int day) const
{
    return pick<engine::Node>(day, {day_1Node.get(), day_2Node.get(), day_3Node.get(), day_4Node.get(),
                                    day_5Node.get(), day_6Node.get(), day_7Node.get()});
}

void MarvelDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* sprite : {bgS9Sprite.get(), bg_2S9Sprite.get()}) {
        if (sprite) sprite->setCapInsets(engine::Rect::ZERO);
    }
    // The parts are built here, once the layout's members are bound, because they are placed
    // inside dayLayer, taskLayer and roleNode.
    buildHero();
    buildTabs();
    if (taskLayer) {
        // Both rows start without data; changeDayPage fills them for the chosen day. Either may be
        // null, which is why each use tests it.
        _taskRow1 = Marvel_2Layer::createInstance();
        _taskRow2 = Marvel_2Layer::createInstance();
        if (_taskRow1) {
            _taskRow1->setPosition(engine::Vec2(0.0f, 200.0f));
            taskLayer->addChild(_taskRow1);
        }
        if (_taskRow2) {
            _taskRow2->setPosition(engine::Vec2(0.0f, 0.0f));
            taskLayer->addChild(_taskRow2);
        }
    }
    // The bar starts at 0, and updateData sets its real value when the dialog enters.
    _progressBar.set(UiService::createProgressTimerWithCCBSprite(daySprite, engine::ProgressTimer::Type::BAR,
                                                                 engine::Vec2(0.0f, 0.0f), engine::Vec2(1.0f, 0.0f),
                                                                 0.0f));
}

void MarvelDialog::buildHero()
{
    // The hero is looked up among the user's role rows. Without a row, or without its RoleInfo,
    // the dialog still opens and _roleArmature is not set, a case the later users of the armature
    // test for.
    UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(kHeroId);
    RoleInfo* hero = row ? row->getRoleInfo() : nullptr;
    if (!hero) {
        ENGINE_TRACE("MarvelDialog: no UserRole row for the hero %d, it is not shown", kHeroId);
        return;
    }
    // The hero's resources are loaded before the armature is built from them.
    BattleService::getInstance()->loadUIRoleRes(hero);
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* armature = skeletons->buildArmature(hero->getArmatureUIRes());
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(armature);
    if (!display) return;
    // The dialog holds its own reference to the armature, because armatureComplete and releaseHero
    // use it long after this method has returned. The display is not kept; they ask the manager
    // for it again.
    engine::assignRetained(_roleArmature, armature);
    display->setScale(kHeroScale);
    display->getArmatureEventDispatcher()->setEnabled(true);
    // All three event types go to one handler, which tells them apart by type and then by name.
    // The listeners capture this dialog, so releaseHero has to remove them before the dialog goes.
    for (const char* type : {skeleton::EventObject::COMPLETE, skeleton::EventObject::FRAME_EVENT,
                             skeleton::EventObject::SOUND_EVENT}) {
        display->addEventListener(type, [this](const skeleton::EventObject& event) { armatureComplete(event); });
    }
    skeletons->addClock(armature, DragonBoneManager::CLOCK_UI);
    armature->getAnimation()->play("wait_ui_1", -1);
    if (roleNode) roleNode->addChild(display, kHeroZOrder);
}

void MarvelDialog::buildTabs()
{
    if (!dayLayer) return;
    engine::ScrollView* view = engine::ScrollView::create(dayLayer->getContentSize());
    view->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    dayLayer->addChild(view);
    float width = 0.0f;
    // The days are added from last to first, but each position comes from the day number, so the
    // tabs still read from day 1 on the left.
    for (int day = kDays; day >= 1; --day) {
        Marvel_1Layer* tab = Marvel_1Layer::createInstance();
        if (!tab) continue;
        tab->initData(view, day, this);
        // The first tab that can be created sets the width for all. With a width of 100, day 1
        // stands at 0, day 7 at 600, and the content is 700 wide. A tab that cannot be created
        // leaves its place empty.
        if (width == 0.0f) width = tab->getContentSize().width;
        tab->setPosition(engine::Vec2(static_cast<float>(day - 1) * width, 0.0f));
        view->getContainer()->addChild(tab);
    }
    view->setContentSize(engine::Size(width * kDays, dayLayer->getContentSize().height));
    view->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
}

void MarvelDialog::onEnter()
{
    CCBDialog::onEnter();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // The observers must be in place before the post below, since the dialog fills its own task
    // rows by receiving that notification.
    centre->addObserver(this, [this](engine::Ref* payload) { changeDayPage(payload); }, kChangeDay);
    centre->addObserver(this, [this](engine::Ref* payload) { updateData(payload); }, kUpdate);
    JniService::getInstance()->onEventOneByOne(40025, "id", "40025", "", "");
    // The stored day count decides which day's tasks are shown first.
    NotificationPayload::post(kChangeDay, DictionaryDao::getInstance()->findIntValue("marvelDailyCount"));
    updateData();
}

void MarvelDialog::onExit()
{
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // Both observers capture this dialog, so they must not outlive its time in the scene. onEnter
    // registers them again if it returns.
    centre->removeObserver(this, kChangeDay);
    centre->removeObserver(this, kUpdate);
    CCBDialog::onExit();
}

void MarvelDialog::updateData(engine::Ref*)
{
    // Serves both as the handler of the update notification and as a direct call after entering or
    // taking a reward. The payload is not read, so the whole state is taken afresh from the data
    // objects each time.
    if (goldLabel) goldLabel->setString(std::to_string(DictionaryDao::getInstance()->findIntValue("moneyNum")));
    MarvelDao* marvel = MarvelDao::getInstance();
    ModelList* rows = marvel->getAllUserMarvel();
    // Without a list n is 0: the loop does not run and the bar shows 0.
    const int n = rows ? static_cast<int>(rows->size()) : 0;
    int taken = 0;
    for (int i = 0; i < n; ++i) {
        auto* row = dynamic_cast<UserMarvel*>(rows->at(static_cast<std::size_t>(i)));
        if (!row) continue;
        // The day is the row's place in the list, not a field of the row, so this relies on the
        // list being in day order. A skipped entry still counts in n and keeps its number.
        const int day = i + 1;
        engine::Sprite* face = dayFace(day);
        // A value of 3 or more counts as taken: the tick is shown and the day adds to the
        // progress. Below 3 the tick is hidden, and the completion field decides between the ready
        // face and the plain one.
        if (row->getMarvelRewardGet() < 3) {
            if (engine::Node* mark = tick(day)) mark->setVisible(false);
            const bool ready = row->getMarvelRewardComplete() != 0;
            // _dayReady is indexed by the day itself, so the bound keeps a list longer than kDays
            // from writing past the days it covers.
            if (ready && day <= kDays) _dayReady[static_cast<std::size_t>(day)] = true;
            if (face) face->setSpriteFrame(ready ? "public_manweidi_3.png" : "public_manweidi_2.png");
        } else {
            if (engine::Node* mark = tick(day)) mark->setVisible(true);
            if (face) face->setSpriteFrame("public_manweidi_2.png");
            ++taken;
        }
        MarvelInfo* info = marvel->getMarvelInfoById(day);
        engine::Sprite* piece = pieceFace(day);
        // The last day shows no piece: with seven rows, days 1 to 6 get one. For the others the
        // picture follows the debris id, so id 12 gives "game_suipian_12.png".
        if (i < n - 1 && info && piece) {
            char frame[48];
            std::snprintf(frame, sizeof frame, "game_suipian_%d.png", info->getDebrisId());
            piece->setSpriteFrame(frame);
        }
    }
    if (_progressBar) _progressBar->setPercentage(percentOf(taken, n));
}

void MarvelDialog::changeDayPage(engine::Ref* payload)
{
    int day = 0;
    // A payload without a readable number leaves the task rows as they are, and so does a day with
    // no user row or no MarvelInfo.
    if (!NotificationPayload::read(payload, day)) return;
    MarvelDao* marvel = MarvelDao::getInstance();
    UserMarvel* row = marvel->getUserMarvelById(day);
    MarvelInfo* info = marvel->getMarvelInfoById(day);
    if (!row) return;
    if (!info) {
        ENGINE_TRACE("MarvelDialog: no MarvelInfo row for day %d, its tasks are not shown", day);
        return;
    }
    // Both rows show the same user row; the last argument tells each which of the day's two tasks
    // is its own.
    if (_taskRow1) _taskRow1->initData(row, info->getTaskInfo1(), 1);
    if (_taskRow2) _taskRow2->initData(row, info->getTaskInfo2(), 2);
}

void MarvelDialog::armatureComplete(const skeleton::EventObject& event)
{
    const std::string& type = event.getType();
    // Completion is dealt with first and ends here: the opening animation "wait_ui_1" gives way to
    // "wait_ui_2". Frame and sound events go on to be told apart by name.
    if (type == skeleton::EventObject::COMPLETE) {
        if (_roleArmature) _roleArmature->getAnimation()->play("wait_ui_2", -1);
        return;
    }
    const std::string& name = event.getName();
    if (name == "playParticle") {
        // Hero parts are looked up at the moment of the event. If the armature, its display or the
        // bone is absent, no particles appear.
        skeleton::ArmatureDisplay* display = DragonBoneManager::getInstance()->getDisplay(_roleArmature);
        skeleton::Bone* bone = _roleArmature ? _roleArmature->getBone("particleBone") : nullptr;
        if (!display || !bone) return;
        engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create("armature/effect/roleui_1028.plist");
        if (!particles) return;
        particles->setPosition(bone->getGlobalPosition());
        // As a child of the display, the effect shares the hero's scale and is removed along with
        // it. The high order draws it above the display's lower-ordered children.
        display->addChild(particles, kParticleZOrder);
        return;
    }
    // The prefix is six characters long, so "sound_12" plays effect "12". A bare "sound_" has
    // nothing after it and is ignored.
    if (name.find(kSoundPrefix) != std::string::npos && name.size() > 6) {
        // Only the latest id is kept, so onReturn can stop just the last effect started.
        _soundEffectId = SoundService::getInstance()->playEffect(name.substr(6), false);
    }
}

void MarvelDialog::takeDay(int day)
{
    // Does nothing until updateData has marked the day as ready. The day is used directly as an
    // index, so the caller must pass one within the array.
    if (!_dayReady[static_cast<std::size_t>(day)]) return;
    MarvelDao::getInstance()->getMarvelDebris(day);
    // Redraws at once, so that the tick, the face and the bar follow the data after the reward
    // call.
    updateData();
}

void MarvelDialog::onDay_7(engine::Ref*, engine::Control::EventType)
{
    // The seventh day opens a separate reward dialog instead of going through takeDay. If its
    // layout cannot be created, the tap has no effect.
    if (Marvel_RewardDialog* draw = Marvel_RewardDialog::createInstance())
        SceneManager::getInstance()->addNodeToScene("Marvel_RewardDialog", draw);
}

void MarvelDialog::releaseHero()
{
    // No armature means there is nothing to take apart, either because buildHero stopped early or
    // because this has already run.
    if (!_roleArmature) return;
    skeleton::ArmatureDisplay* display = DragonBoneManager::getInstance()->getDisplay(_roleArmature);
    // This extra reference keeps the display alive while the manager lets go of the skeleton and
    // while it leaves its parent, so the listeners can still be removed from it. The release
    // further down balances it.
    if (display) display->retain();
    DragonBoneManager::getInstance()->releaseDragonBone("", _roleArmature);
    if (display) {
        display->getArmatureEventDispatcher()->removeAllEventListeners();
        display->removeFromParent();
        display->release();
    }
    engine::safeRelease(_roleArmature);
}

void MarvelDialog::onReturn(engine::Ref*, engine::Control::EventType)
{
    // A negative id stands for no effect to stop.
    if (_soundEffectId >= 0) SoundService::getInstance()->stopEffect(_soundEffectId);
    releaseHero();
    // Comes last, because leaving the parent may destroy the dialog; no member may be used after
    // it.
    removeFromParent();
}
