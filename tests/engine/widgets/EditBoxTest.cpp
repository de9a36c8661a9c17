/*
 * Drives an edit box through its public calls and checks three things: texts are cut to the
 * maximum length, the displayed text changes with content and input flag, and typing is reported
 * to a delegate. The recording delegate turns callbacks into strings in one list, so a single
 * comparison proves which callbacks came and in what order. Text set by code must leave that list
 * empty, while typed text fills it.
 */
#include "engine/widgets/EditBox.h"
#include "engine/widgets/EditBoxDelegate.h"
#include "engine/widgets/Scale9Sprite.h"
#include "WidgetTestSupport.h"

#include <string>
#include <vector>

using engine::EditBox;
using engine::Size;

namespace {
class RecordingDelegate : public engine::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("text " + text); }
    void editBoxReturn(EditBox* box) override
    {
        calls.push_back("return");
        // The call is recorded before the removal, because removing the box may destroy it and the
        // pointer must not be used afterwards.
        if (removeOnReturn) box->removeFromParent();
    }
    std::vector<std::string> calls;
    bool removeOnReturn = false;
};

class EditBoxTest : public widgettest::WidgetTest {};
} // namespace

TEST_F(EditBoxTest, TheTextNeverPassesTheMaximumLength)
{
    EditBox* box = EditBox::create(Size(560, 140), engine::Scale9Sprite::create("ui_CH/home/home_shuru_1.png"));
    EXPECT_EQ(box->getBackground()->getPreferredSize(), Size(560, 140));
    box->setText("a long text");
    EXPECT_EQ(box->getText(), "a long text");
    // Lowering the limit also cuts the text already in the box, not just texts set later.
    box->setMaxLength(4);
    EXPECT_EQ(box->getText(), "a lo");
    // These characters take three bytes each in UTF-8. A limit of 4 keeps 12 of the 15 bytes,
    // which shows that characters are counted and no character is split.
    box->setText("\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97\xE5\x91\xA2\xE5\x95\x8A"); // five CJK characters
    EXPECT_EQ(box->getText(), "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97\xE5\x91\xA2");
}

TEST_F(EditBoxTest, DisplaysThePlaceholderWhileEmptyAndStarsForPasswords)
{
    EditBox* box = EditBox::create(Size(250, 40), nullptr);
    box->setPlaceHolder("input level here");
    box->setPlaceholderFontColor(engine::Color3B(186, 85, 211));
    EXPECT_EQ(box->getDisplayedText(), "input level here");
    EXPECT_EQ(box->getPlaceholderFontColor(), engine::Color3B(186, 85, 211));
    box->setText("12");
    EXPECT_EQ(box->getDisplayedText(), "12");
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(box->getDisplayedText(), "**");
}

TEST_F(EditBoxTest, TypingTellsTheDelegateAsAKeyboardWould)
{
    RecordingDelegate delegate;
    EditBox* box = EditBox::create(Size(250, 40), nullptr);
    box->setDelegate(&delegate);
    box->setMaxLength(3);
    box->setText("set by code"); // code changes are not the player's
    EXPECT_TRUE(delegate.calls.empty());

    // One call plays a whole session. The box holds "set" at this point and the typed text
    // replaces it. The cut to 3 happens before the change is reported, so the delegate hears "123"
    // and not "12345".
    box->enterText("12345");
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin", "text 123", "end", "return"}));
    EXPECT_EQ(box->getText(), "123");
    EXPECT_FALSE(box->isEditing());

    delegate.calls.clear();
    box->typeText("9");
    // Ending with false closes the session without the return callback.
    box->endEditing(false);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin", "text 9", "end"}));
}

TEST_F(EditBoxTest, ADelegateThatRemovesTheBoxOnReturnIsClean)
{
    engine::Scene* scene = runScene();
    RecordingDelegate delegate;
    delegate.removeOnReturn = true;
    EditBox* box = EditBox::create(Size(250, 40), nullptr);
    box->setDelegate(&delegate);
    scene->addChild(box);
    // Without this drain the pool's reference would keep the box alive after its removal, and the
    // test would not cover a box that is destroyed inside its own callback.
    engine::AutoreleasePool::getInstance()->drain(); // the scene holds the only reference
    box->enterText("hello");
    EXPECT_EQ(delegate.calls.back(), "return");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
