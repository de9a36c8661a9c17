/*
 * Shows one survey question, remembers which answer was tapped and pays gold when it is sent. The
 * layout callbacks "onA", "onB" and "onC" all go through choose(), which stores the answer in
 * _chosen; onSend() reads that value together with _hasQuestion, which initData() sets. The caller
 * therefore creates the dialog first and then calls initData(), since until a question row has
 * been found a tap on send has no effect.
 */
#include "GameUI/Layer/other/QuestionnaireDialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "Model/QuestionInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"

#include "engine/base/Log.h"

#include <cstdio>

QuestionnaireDialog* QuestionnaireDialog::createInstance()
{
    return dynamic_cast<QuestionnaireDialog*>(SceneFactory::getLayer(
        "QuestionnaireDialog.ccbi", "QuestionnaireDialog", CCBBaseLoader<QuestionnaireDialog>::loader()));
}

const CCBMemberTable<QuestionnaireDialog>& QuestionnaireDialog::ccbMembers()
{
    // Built once on the first call and shared by later instances. The strings are the names the
    // layout uses for its nodes and callbacks, so renaming one here without the layout breaks the
    // binding.
    static const auto table = CCBMemberTable<QuestionnaireDialog>()
                                  .member("frameS9Sprite", &QuestionnaireDialog::frameS9Sprite)
                                  .member("giftS9Sprite", &QuestionnaireDialog::giftS9Sprite)
                                  .member("goldLabel", &QuestionnaireDialog::goldLabel)
                                  .member("problemLabel", &QuestionnaireDialog::problemLabel)
                                  .member("aNode", &QuestionnaireDialog::aNode)
                                  .member("bNode", &QuestionnaireDialog::bNode)
                                  .member("cNode", &QuestionnaireDialog::cNode)
                                  .handler("onA", &QuestionnaireDialog::onA)
                                  .handler("onB", &QuestionnaireDialog::onB)
                                  .handler("onC", &QuestionnaireDialog::onC)
                                  .handler("onSend", &QuestionnaireDialog::onSend);
    return table;
}

void QuestionnaireDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    _chosen = 0;
    if (frameS9Sprite) frameS9Sprite->setCapInsets(engine::Rect::ZERO);
    if (giftS9Sprite) giftS9Sprite->setCapInsets(engine::Rect::ZERO);
}

std::array<engine::Node*, 3> QuestionnaireDialog::answerNodes() const
{
    // The order matters: index 0 is answer 1, index 1 is answer 2 and index 2 is answer 3. An
    // entry is null when the layout did not bind that node, so callers test each one.
    return {aNode.get(), bNode.get(), cNode.get()};
}

void QuestionnaireDialog::initData(int questionId)
{
    _questionId = questionId;
    const std::array<engine::Node*, 3> nodes = answerNodes();
    // All answers are hidden before the lookup, so the early return below leaves none on show and
    // the later loop only has to reveal the ones that have text.
    for (engine::Node* node : nodes) {
        if (node) node->setVisible(false);
    }
    DataBaseService* service = DataBaseService::getInstance();
    auto* question = dynamic_cast<QuestionInfo*>(
        service ? service->findUniqueByProperty(QuestionInfo::CLAZZ, "id", questionId, nullptr, true) : nullptr);
    _hasQuestion = question != nullptr;
    if (!question) {
        ENGINE_TRACE("QuestionnaireDialog: no question %d in QuestionInfo, no answer is offered", questionId);
        return;
    }
    if (problemLabel) problemLabel->setString(question->getTitle());
    const std::array<std::string, 3> answers = {question->getAnswer1(), question->getAnswer2(), question->getAnswer3()};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // With the answers "Yes", "No" and an empty third one, aNode and bNode are shown and cNode
        // stays hidden.
        if (answers[i].empty() || !nodes[i]) continue;
        nodes[i]->setVisible(true);
        if (auto* text = dynamic_cast<engine::Label*>(nodes[i]->getChildByTag(kTextTag))) text->setString(answers[i]);
        _answers[i] = answers[i];
    }
}

void QuestionnaireDialog::choose(int answer)
{
    // Answers count from 1, because 0 in _chosen means that nothing has been picked yet.
    _chosen = answer;
    const std::array<engine::Node*, 3> nodes = answerNodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        engine::Node* tick = nodes[i] ? nodes[i]->getChildByTag(kTickTag) : nullptr;
        // The array index counts from 0, hence the + 1: for choose(2) only i = 1 matches, so the
        // second tick shows and the first and third are hidden. This also clears the tick of an
        // earlier choice.
        if (tick) tick->setVisible(static_cast<int>(i) + 1 == answer);
    }
    if (giftS9Sprite) giftS9Sprite->setSpriteFrame(std::string("public_lananniu_1.png"));
}

void QuestionnaireDialog::onA(engine::Ref*, engine::Control::EventType)
{
    choose(1);
}

void QuestionnaireDialog::onB(engine::Ref*, engine::Control::EventType)
{
    choose(2);
}

void QuestionnaireDialog::onC(engine::Ref*, engine::Control::EventType)
{
    choose(3);
}

void QuestionnaireDialog::onSend(engine::Ref*, engine::Control::EventType)
{
    if (_chosen == 0 || !_hasQuestion) return;
    if (GetDialog* reward = GetDialog::createInstance()) {
        reward->getGold(kRewardGold);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    JniService* host = JniService::getInstance();
    host->onEventDiamondByOther(kGoldSource, kRewardGold);
    // Holds question and answer as one text, for example "7-2" for answer 2 of question 7. Two
    // ints of at most 11 characters, the dash and the terminator need 24 bytes, so 32 are enough.
    char report[32];
    std::snprintf(report, sizeof(report), "%d-%d", _questionId, _chosen);
    host->onEventOneByOne(17003, "FeedbackDialog", report, "", "");
    // Kept last, because the parent may hold the final reference to this dialog and the lines
    // above still read its fields.
    removeFromParent();
}
