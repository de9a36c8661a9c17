/*
 * Drives the game's start-up by counting frames, and ends by replacing its own scene with the
 * battle. Loading the layout runs the one-time steps and records in _started whether they
 * succeeded; onEnter() schedules the updates only if they did. update() then advances the count,
 * lets loading() do the work due at that count, checks whether the skeletons are staged and moves
 * the bar. The order of the frames matters, because the later steps build on what the earlier ones
 * asked for.
 */
#include "GameUI/Layer/other/LoadingLayer.h"

#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "Model/ModelList.h"
#include "Model/TipInfo.h"
#include "Reflect/ClassFactory.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/RegisterSevice.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/SoundService.h"
#include "Service/Game/UiService.h"
#include "Util/UtilMath.h"

#include "engine/base/EventTap.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

void emitBoot(const char* step, engine::EventFields fields = {})
{
    // The step goes in front of the caller's fields. They are taken by value, so the insert
    // changes only this copy.
    fields.insert(fields.begin(), std::make_pair(std::string("step"), engine::Value(step)));
    engine::EventTap::getInstance()->emit("boot", fields);
}

} // namespace

LoadingLayer* LoadingLayer::createInstance()
{
    auto* screen = dynamic_cast<LoadingLayer*>(
        SceneFactory::getLayer("LoadingLayer.ccbi", "LoadingLayer", CCBBaseLoader<LoadingLayer>::loader()));
    if (screen) screen->setName("LoadingLayer");
    return screen;
}

const CCBMemberTable<LoadingLayer>& LoadingLayer::ccbMembers()
{
    static const auto table = CCBMemberTable<LoadingLayer>()
                                  .member("loadingSprite", &LoadingLayer::loadingSprite)
                                  .member("loadingLabel", &LoadingLayer::loadingLabel);
    return table;
}

bool LoadingLayer::runStartUpSteps()
{
    DataBaseService* database = DataBaseService::getInstance();
    // This test comes first because the steps below need the databases; on failure none of them
    // runs.
    if (!database) {
        ENGINE_TRACE("the databases could not be opened: the game cannot start");
        emitBoot("fatal", {{"reason", engine::Value("databases")}});
        return false;
    }
    // The update runs before the version is read, so the host is given the version after the
    // update.
    database->upDateVersion();
    // The host's getUMengVersion answers from the published value on any thread.
    JniService::setDataBaseVersion(database->findDataBaseVersion(0));
    RegisterSevice::getInstance()->registerClass();
    SoundService::getInstance()->loadSound();
    return true;
}

void LoadingLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    if (loadingLabel) loadingLabel->setLocalZOrder(kLabelZOrder);
    // The bar is made before the start-up steps, so it exists even when they fail.
    _progressBar = UiService::createProgressTimerWithCCBSprite(loadingSprite, engine::ProgressTimer::Type::BAR,
                                                               engine::Vec2(0.0f, 0.0f), engine::Vec2(1.0f, 0.0f), 0.0f);
    _started = runStartUpSteps();
    if (!_started) return;
    // The count is read after registerClass(), so it includes the classes entered there.
    emitBoot("loaded", {{"registered", engine::Value(static_cast<int>(ClassFactory::getInstance()->getRegisteredCount()))}});
}

void LoadingLayer::onEnter()
{
    CCBLayer::onEnter();
    if (_started) scheduleUpdate();
    // The host is notified even when start-up failed; only the updates and the tip depend on
    // _started.
    JniService::getInstance()->noticeCloseLogo();
    if (_started) showTip();
}

void LoadingLayer::onExit()
{
    CCBLayer::onExit();
    unscheduleUpdate();
}

void LoadingLayer::showTip()
{
    ModelList* rows = DataBaseService::getInstance()->findAll(TipInfo::CLAZZ);
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    // The limit is the smaller of kTipRows and the row count: 7 for 20 rows, 3 for 3 rows. A null
    // or empty list gives no tip.
    auto* tip = count > 0 ? static_cast<TipInfo*>(rows->at(UtilMath::getRandNumber(std::min(kTipRows, count), 0)))
                          : nullptr;
    engine::Node* parent = loadingLabel ? loadingLabel->getParent() : nullptr;
    if (tip && parent) {
        _tipLabel = engine::Label::createWithSystemFont(tip->getContent(), "", kTipFontSize, engine::Size::ZERO,
                                                        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        // The tip becomes a sibling of the loading label, so the label's position can be used
        // directly, without converting coordinates.
        _tipLabel->setPosition(loadingLabel->getPositionX(), loadingLabel->getPositionY() - kTipDrop);
        parent->addChild(_tipLabel);
    }
    // The event goes out even without a tip, and then carries the id 0.
    emitBoot("entered", {{"tip", engine::Value(_tipLabel ? tip->getId() : 0)}});
}

void LoadingLayer::update(float)
{
    ++_frames;
    // At 0.5 per frame the value reaches 100 at frame 200 and 150 at the handover on frame 300, so
    // it runs past 100 well before the screen ends.
    _percentage += kPercentPerFrame;
    loading();
    watchStaging();
    if (_progressBar) _progressBar->setPercentage(_percentage);
    // Frame 301 comes only if this screen is still being updated after the handover frame, for
    // example when no battle layer could be made.
    if (_frames > kHandoverFrame) removeFromParent();
}

void LoadingLayer::loading()
{
    // startLoading() can get here without a scheduled update, so the flag is tested again.
    if (!_started) return;
    BattleService* battle = BattleService::getInstance();
    // The match is exact, which works because update() raises the count by one at a time and so
    // cannot jump over a step.
    switch (_frames) {
    case kHeroResFrame:
        emitBoot("res2");
        battle->loadRes2();
        break;
    case kBattleResFrame:
        emitBoot("ui");
        UiService::getInstance()->init();
        emitBoot("res");
        // The count is taken before loadRes(), so a staging that finishes during that call is
        // noticed too.
        _stagingsBefore = DragonBoneManager::getInstance()->getFinishedStagings();
        battle->loadRes();
        break;
    case kHandoverFrame:
        handOver();
        break;
    default:
        break;
    }
}

void LoadingLayer::watchStaging()
{
    // A value of -1 means nothing is being watched. With 2 stored, the event goes out when the
    // finished count reaches 3, and the reset to -1 keeps it from being sent again on later
    // frames.
    if (_stagingsBefore < 0) return;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    if (skeletons->getFinishedStagings() <= _stagingsBefore) return;
    _stagingsBefore = -1;
    emitBoot("staged", {{"skeletons", engine::Value(skeletons->getStagedSkeletonCount())},
                        {"atlases", engine::Value(skeletons->getStagedAtlasCount())}});
}

void LoadingLayer::handOver()
{
    if (_handedOver) return;
    // The flag is set before the work, so a handover that fails for lack of a layout is not tried
    // again.
    _handedOver = true;
    BattleService* battle = BattleService::getInstance();
    // The version is stored before the battle is built, and the event below reads it back from the
    // service.
    battle->setSdkVersion(JniService::getInstance()->getSDKVersion());
    emitBoot("handover", {{"sdkVersion", engine::Value(battle->getSdkVersion())},
                          {"firstLogin", engine::Value(battle->isFirstLaunch() ? 1 : 0)}});
    GameLayer* layer = GameLayer::createInstance();
    if (!layer) {
        ENGINE_TRACE("the battle screen's layout cannot be read: the battle does not start");
        return;
    }
    // The battle scene takes over after this frame; the battle is built on its layer now.
    SceneManager::getInstance()->replaceScene(layer);
    battle->init(layer);
    const RoleDao::AchievementHooks& events = RoleDao::achievementHooks();
    // The hook is called only if one has been installed.
    if (events.openUserMarvel) events.openUserMarvel(1);
    sendFirstLaunch();
}

void LoadingLayer::sendFirstLaunch()
{
    BattleService* battle = BattleService::getInstance();
    // Only the value 1 counts as a first launch. It is raised to 2 after the event, so another
    // call sends nothing.
    if (battle->getFirstLogin() != 1) return;
    JniService::getInstance()->onEventOneByOne(kFirstLaunchEvent, "id", "10601", "", "");
    battle->setFirstLogin(battle->getFirstLogin() + 1);
}
