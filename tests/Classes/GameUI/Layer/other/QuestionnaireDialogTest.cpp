/*
 * Follows a questionnaire dialog from opening to sending: which answers it offers, how a later
 * choice replaces an earlier one, and what sending leaves behind. The fixture opens the dialog,
 * loads one question by id, and reads the answer nodes by path and then by child tag. The packaged
 * question rows are the input; the money setting, the analytics records and the added screens show
 * the result.
 */
#include "support/game/ScreenKit.h"

#include "GameUI/Layer/other/QuestionnaireDialog.h"
#include "Service/DataBase/DataBaseService.h"

#include "engine/scene/Label.h"
#include "engine/widgets/Scale9Sprite.h"

namespace {

class QuestionnaireDialogTest : public testsupport::ScreenKit {
protected:
    QuestionnaireDialog* openQuestion(int id)
    {
        dialog = open<QuestionnaireDialog>("QuestionnaireDialog");
        // A failed open skips the loading and comes back as null, so the ASSERT_NE in the test
        // ends it before a path is looked up.
        if (dialog) dialog->initData(id);
        return dialog;
    }
    bool shown(const char* member) { return find(std::string("QuestionnaireDialog/") + member)->isVisible(); }
    bool ticked(const char* member)
    {
        return find(std::string("QuestionnaireDialog/") + member)->getChildByTag(QuestionnaireDialog::kTickTag)->isVisible();
    }
    std::string text(const char* member)
    {
        auto* label = dynamic_cast<engine::Label*>(
            find(std::string("QuestionnaireDialog/") + member)->getChildByTag(QuestionnaireDialog::kTextTag));
        // An empty string also stands for a child that is absent or is no label, because the cast
        // gives null for both.
        return label ? label->getString() : "";
    }
    bool isOpen() const { return ScreenPath::find("QuestionnaireDialog").node != nullptr; }

    QuestionnaireDialog* dialog = nullptr;
};

TEST_F(QuestionnaireDialogTest, AQuestionWithTwoAnswersOffersTwo)
{
    // The third answer is blanked before the dialog opens, so that the question is already short
    // when initData loads it.
    changePackaged(DataBaseService::kInfoDataBase, "UPDATE \"QuestionInfo\" SET \"answer3\" = '' WHERE \"id\" = 1;");
    ASSERT_NE(openQuestion(1), nullptr);
    EXPECT_EQ(QuestionnaireDialog::ccbMembers().emptyMembers(dialog), std::vector<std::string>{});
    EXPECT_EQ(dynamic_cast<engine::Label*>(find("QuestionnaireDialog/problemLabel"))->getString(),
              "How do you like the game?");
    EXPECT_TRUE(shown("aNode"));
    EXPECT_TRUE(shown("bNode"));
    EXPECT_FALSE(shown("cNode"));
    EXPECT_EQ(text("aNode"), "A lot");
    EXPECT_EQ(text("bNode"), "It is fine");
    EXPECT_FALSE(press("QuestionnaireDialog/onC")) << "the hidden answer takes no tap";
}

TEST_F(QuestionnaireDialogTest, TheLastChoiceIsSentPaidAndReported)
{
    const int gold = setting("moneyNum");
    ASSERT_NE(openQuestion(2), nullptr);
    ASSERT_TRUE(press("QuestionnaireDialog/onSend"));
    EXPECT_TRUE(isOpen()) << "nothing is chosen yet";
    EXPECT_TRUE(analytics().empty());
    ASSERT_TRUE(press("QuestionnaireDialog/onB"));
    EXPECT_TRUE(ticked("bNode"));
    EXPECT_EQ(dynamic_cast<engine::Scale9Sprite*>(find("QuestionnaireDialog/giftS9Sprite"))->getSpriteFrameName(),
              "public_lananniu_1.png");
    ASSERT_TRUE(press("QuestionnaireDialog/onC"));
    EXPECT_FALSE(ticked("aNode"));
    EXPECT_FALSE(ticked("bNode"));
    EXPECT_TRUE(ticked("cNode"));
    ASSERT_TRUE(press("QuestionnaireDialog/onSend"));
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(setting("moneyNum"), gold + 100);
    EXPECT_EQ(screensAdded("GetDialog"), 1);
    std::vector<std::string> sent;
    for (const auto& record : analytics()) sent.push_back(record.method + " " + std::to_string(record.id) + " " + record.text);
    // The 100 is the amount by which the money grew, and 2-3 pairs question 2 with the third
    // answer, the last one tapped; the earlier tap on B leaves no trace.
    EXPECT_EQ(sent, (std::vector<std::string>{"onEvent 13 100", "onEventNew 17003 FeedbackDialog,2-3,,"}));
}

TEST_F(QuestionnaireDialogTest, AMissingQuestionOffersNothingAndSendsNothing)
{
    ASSERT_NE(openQuestion(99), nullptr);
    EXPECT_FALSE(shown("aNode"));
    EXPECT_FALSE(shown("bNode"));
    EXPECT_FALSE(shown("cNode"));
    // The handlers are called directly because the answers are hidden and a press on a hidden
    // answer is refused, so a press would never reach the code under test.
    dialog->onA(senderButton(), touchUpInside());
    dialog->onSend(senderButton(), touchUpInside());
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(analytics().empty());
    EXPECT_EQ(screensAdded("GetDialog"), 0);
}

} // namespace
