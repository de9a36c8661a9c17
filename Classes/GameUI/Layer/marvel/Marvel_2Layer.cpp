#include "GameUI/Layer/marvel/Marvel_2Layer.h"

#include "Dao/MarvelDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "Model/TaskInfo.h"
#include "Model/UserMarvel.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <string>

Marvel_2Layer* Marvel_2Layer::createInstance()
{
    return dynamic_cast<Marvel_2Layer*>(
        SceneFactory::getLayer("Marvel_2Layer.ccbi", "Marvel_2Layer", CCBBaseLoader<Marvel_2Layer>::loader()));
}

const CCBMemberTable<Marvel_2Layer>& Marvel_2Layer::ccbMembers()
{
    static const auto table = CCBMemberTable<Marvel_2Layer>()
                                  .member("taskLabel", &Marvel_2Layer::taskLabel)
                                  .member("taskSprite", &Marvel_2Layer::taskSprite)
                                  .member("goldLabel", &Marvel_2Layer::goldLabel)
                                  .member("receiveSprite", &Marvel_2Layer::receiveSprite)
                                  .handler("onReceive", &Marvel_2Layer::onReceive);
    return table;
}

float Marvel_2Layer::percentOf(int progress, int target)
{
    if (target == 0) return 0.0f;
    return std::clamp(static_cast<float>(progress) / static_cast<float>(target) * 100.0f, 0.0f, 100.0f);
}

void Marvel_2Layer::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    _progressBar.set(UiService::createProgressTimerWithCCBSprite(taskSprite, engine::ProgressTimer::Type::BAR,
                                                                 engine::Vec2(0.0f, 0.0f), engine::Vec2(1.0f, 0.0f),
                                                                 0.0f));
    _claimable = false;
}

void Marvel_2Layer::initData(UserMarvel* row, TaskInfo* task, int taskNo)
{
    _claimable = false;
    _taskNo = taskNo;
    _dayId = row ? row->getId() : 0;
    if (!row || !task) {
        ENGINE_TRACE("Marvel_2Layer: day %d has no task %d, the row is left as it is", _dayId, taskNo);
        return;
    }
    if (taskLabel) taskLabel->setString(task->getTaskDesc());
    if (goldLabel) goldLabel->setString("+" + std::to_string(task->getRewardNum()));
    if (taskNo != 1 && taskNo != 2) return;
    const bool first = taskNo == 1;
    const int progress = first ? row->getTask1Progress() : row->getTask2Progress();
    const bool taken = (first ? row->getTask1GetReward() : row->getTask2GetReward()) != 0;
    const bool complete = (first ? row->getTask1Complete() : row->getTask2Complete()) != 0;
    if (_progressBar) _progressBar->setPercentage(percentOf(progress, task->getTarget()));
    if (!receiveSprite) return;
    receiveSprite->setVisible(!taken);
    if (taken) return;
    if (complete) {
        receiveSprite->setSpriteFrame("public_lingquanniu_1.png");
        _claimable = true;
        _rewardGold = task->getRewardNum();
    } else {
        receiveSprite->setSpriteFrame("public_lingquanniu_2.png");
    }
}

void Marvel_2Layer::onReceive(engine::Ref*, engine::Control::EventType)
{
    if (!_claimable) return;
    _claimable = false;
    if (receiveSprite) receiveSprite->setVisible(false);
    UserMarvel* row = MarvelDao::getInstance()->getUserMarvelById(_dayId);
    // The claim goes first: a refused one pays nothing.
    if (!row || !MarvelDao::getInstance()->getMarvelTaskReward(row, _taskNo)) return;
    if (GetDialog* reward = GetDialog::createInstance()) {
        reward->getGold(_rewardGold);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    NotificationPayload::post("marveldialog_update");
    NotificationPayload::post("marveldialog_check_promp", _dayId);
}
