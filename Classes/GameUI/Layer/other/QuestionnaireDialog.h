#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Scale9Sprite.h"

#include <array>
#include <string>

// A survey question with up to three answers (an empty answer is not offered); sending the chosen
// answer pays 100 gold and closes. Each answer node holds its text (tag 1) and its tick (tag 2).
// Nothing opens it yet: a caller shows it and calls initData with a QuestionInfo id.
//
// Made by createInstance() (autoreleased) from "QuestionnaireDialog".
class QuestionnaireDialog : public CCBDialog, public CCBBindings<QuestionnaireDialog>, public engine::NodeLoaderListener {
public:
    static constexpr int kTextTag = 1;
    static constexpr int kTickTag = 2;
    static constexpr int kRewardGold = 100;
    static constexpr int kGoldSource = 13;

    ENGINE_CREATE_FUNC(QuestionnaireDialog)
    // Autoreleased; null when the layout cannot be read.
    static QuestionnaireDialog* createInstance();
    static const CCBMemberTable<QuestionnaireDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // The question and its answers; a missing row (one log line) hides every answer and leaves
    // "onSend" inert.
    void initData(int questionId);

    void onA(engine::Ref* sender, engine::Control::EventType event);
    void onB(engine::Ref* sender, engine::Control::EventType event);
    void onC(engine::Ref* sender, engine::Control::EventType event);
    // Nothing until an answer is chosen.
    void onSend(engine::Ref* sender, engine::Control::EventType event);

    int getChosen() const { return _chosen; }
    int getQuestionId() const { return _questionId; }

private:
    QuestionnaireDialog() = default;

    std::array<engine::Node*, 3> answerNodes() const;
    // Answer 1 to 3 chosen: its tick alone shows and the send button lights up.
    void choose(int answer);

    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Scale9Sprite> giftS9Sprite;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Label> problemLabel;
    CCBMember<engine::Node> aNode;
    CCBMember<engine::Node> bNode;
    CCBMember<engine::Node> cNode;
    int _questionId = 0;
    int _chosen = 0;
    bool _hasQuestion = false;
    std::array<std::string, 3> _answers;
};
