#include "GameUI/Layer/marvel/Marvel_1Layer.h"

#include "Dao/DictionaryDao.h"
#include "Dao/MarvelDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "Model/UserMarvel.h"
#include "Util/NotificationPayload.h"

#include "engine/events/NotificationCenter.h"

#include <cstdio>

namespace {
const char* const kChangeDay = "marveldialog_change_day_page";
const char* const kCheckPrompt = "marveldialog_check_promp";
} // namespace

Marvel_1Layer* Marvel_1Layer::createInstance()
{
    return dynamic_cast<Marvel_1Layer*>(
        SceneFactory::getLayer("Marvel_1Layer", {{"Marvel_1Layer", CCBBaseLoader<Marvel_1Layer>::loader()},
                                                 {"PromptLayer", CCBBaseLoader<PromptLayer>::loader()}}));
}

const CCBMemberTable<Marvel_1Layer>& Marvel_1Layer::ccbMembers()
{
    static const auto table = CCBMemberTable<Marvel_1Layer>()
                                  .member("daySprite", &Marvel_1Layer::daySprite)
                                  .member("dayLabel", &Marvel_1Layer::dayLabel)
                                  .member("promptCCB", &Marvel_1Layer::promptCCB)
                                  .member("dayControl", &Marvel_1Layer::dayControl)
                                  .handler("onDay", &Marvel_1Layer::onDay);
    return table;
}

void Marvel_1Layer::onEnter()
{
    CCBLayer::onEnter();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, [this](engine::Ref* payload) { changeDayPage(payload); }, kChangeDay);
    centre->addObserver(this, [this](engine::Ref* payload) { checkPrompt(payload); }, kCheckPrompt);
}

void Marvel_1Layer::onExit()
{
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->removeObserver(this, kChangeDay);
    centre->removeObserver(this, kCheckPrompt);
    CCBLayer::onExit();
}

void Marvel_1Layer::initData(engine::ScrollView* view, int day, MarvelDialog*)
{
    if (dayControl) {
        dayControl->setSwallowTouches(false);
        dayControl->setScrollView(view);
    }
    _day = day;
    char key[32];
    std::snprintf(key, sizeof key, "marvelDay%d", day);
    if (dayLabel) dayLabel->setString(DictionaryDao::getInstance()->findInfoStringValue(key));
    showPrompt();
}

bool Marvel_1Layer::isPromptShown() const
{
    return promptCCB && promptCCB->isVisible();
}

void Marvel_1Layer::showPrompt()
{
    if (!promptCCB) return;
    UserMarvel* row = MarvelDao::getInstance()->getUserMarvelById(_day);
    const bool waiting = row && ((row->getTask1Complete() && !row->getTask1GetReward()) ||
                                 (row->getTask2Complete() && !row->getTask2GetReward()));
    promptCCB->setVisible(waiting);
}

void Marvel_1Layer::onDay(engine::Ref*, engine::Control::EventType)
{
    NotificationPayload::post(kChangeDay, _day);
}

void Marvel_1Layer::changeDayPage(engine::Ref* payload)
{
    int day = 0;
    if (!NotificationPayload::read(payload, day)) return;
    const bool chosen = day == _day;
    if (dayLabel) dayLabel->setColor(chosen ? engine::Color3B(255, 255, 255) : engine::Color3B(200, 200, 200));
    if (daySprite) daySprite->setSpriteFrame(chosen ? "public_daohanganniu_3.png" : "public_daohanganniu_4.png");
}

void Marvel_1Layer::checkPrompt(engine::Ref* payload)
{
    int day = 0;
    if (NotificationPayload::read(payload, day) && day == _day) showPrompt();
}
