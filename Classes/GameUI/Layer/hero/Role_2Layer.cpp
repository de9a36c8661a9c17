/*
 * Fills a hero page's cells from a list of heroes, or sets the same layout up as a feedback form.
 * In the first role each cell found by tag receives one UserRole and handles it from there. In the
 * second the edit box reports every change to this layer as its delegate, the latest text is kept
 * in _feedbackText, and the send handler passes that text to analytics.
 */
#include "GameUI/Layer/hero/Role_2Layer.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/hero/RoleToast.h"
#include "GameUI/Layer/hero/Role_1Layer.h"
#include "Service/Game/JniService.h"

#include "engine/layout/TimelineManager.h"
#include "engine/widgets/EditBox.h"

#include <algorithm>

namespace {

const char* const kFeedbackBox = "ui_CH/home/home_shuru_1.png";
constexpr int kFeedbackZOrder = 100;

// Analytics joins its texts with commas: a comma inside the player's text would split it.
std::string withoutCommas(std::string text)
{
    // One space replaces each comma, so the length stays the same: "good,fast" becomes "good
    // fast".
    std::replace(text.begin(), text.end(), ',', ' ');
    return text;
}

} // namespace

Role_2Layer* Role_2Layer::createInstance()
{
    // The page layout embeds the hero cells, so the loader for Role_1Layer has to be registered
    // next to the page's own.
    return dynamic_cast<Role_2Layer*>(SceneFactory::getLayer(
        "Role_2Layer", {{"Role_2Layer", CCBBaseLoader<Role_2Layer>::loader()}, {"Role_1Layer", CCBBaseLoader<Role_1Layer>::loader()}}));
}

const CCBMemberTable<Role_2Layer>& Role_2Layer::ccbMembers()
{
    static const auto table = CCBMemberTable<Role_2Layer>()
                                  .member("giftS9Sprite", &Role_2Layer::giftS9Sprite)
                                  .member("inputS9Sprite", &Role_2Layer::inputS9Sprite)
                                  .member("frame_1S9Sprite", &Role_2Layer::frame_1S9Sprite)
                                  .member("frame_2S9Sprite", &Role_2Layer::frame_2S9Sprite)
                                  .handler("onSend", &Role_2Layer::onSend);
    return table;
}

void Role_2Layer::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    // Empty insets replace whatever the layout gave these frames; a frame the layout did not bind
    // is skipped.
    for (engine::Scale9Sprite* frame : {giftS9Sprite.get(), inputS9Sprite.get(), frame_1S9Sprite.get(), frame_2S9Sprite.get()}) {
        if (frame) frame->setCapInsets(engine::Rect());
    }
}

void Role_2Layer::onEnter()
{
    setIsPrompt(true);
    CCBLayer::onEnter();
}

void Role_2Layer::initData(const std::vector<UserRole*>& heroes, CCPageControl* control)
{
    // Tags count from 1 and the list from 0: with four heroes, tags 1 to 4 take heroes[0] to
    // heroes[3], and cells 5 and 6 are not touched. A tag without a cell is skipped and does not
    // shift the others.
    for (int tag = 1; tag <= kCellsPerPage && tag <= static_cast<int>(heroes.size()); ++tag) {
        if (auto* cell = dynamic_cast<Role_1Layer*>(getChildByTag(tag))) cell->initData(heroes[tag - 1], control);
    }
}

void Role_2Layer::initFeedback()
{
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed("tlRole_3");
    if (!inputS9Sprite || !inputS9Sprite->getParent()) return;
    engine::EditBox* box = engine::EditBox::create(engine::Size(560.0f, 140.0f), engine::Scale9Sprite::create(kFeedbackBox));
    if (!box) return;
    box->setFontSize(40);
    box->setFontColor(engine::Color3B(0, 0, 0));
    box->setMaxLength(kFeedbackMaxLength);
    box->setInputMode(engine::EditBox::InputMode::ANY);
    // The box becomes a sibling of inputS9Sprite, so that sprite's position can be copied without
    // conversion. Each call adds another box.
    box->setPosition(inputS9Sprite->getPosition());
    box->setDelegate(this);
    inputS9Sprite->getParent()->addChild(box, kFeedbackZOrder);
}

void Role_2Layer::editBoxTextChanged(engine::EditBox*, const std::string& text)
{
    _feedbackText = text;
}

void Role_2Layer::onSend(engine::Ref*, engine::Control::EventType)
{
    // With nothing typed, neither the event nor the thank-you toast goes out.
    if (_feedbackText.empty()) return;
    const std::string text = withoutCommas(_feedbackText);
    JniService::getInstance()->onEventOneByOne(17005, "Role_Feedback", text.c_str(), "", "");
    RoleToast::showText("Thank you for your feedback.");
}
