/*
 * Shows a short message that removes itself when its timeline ends. The toast makes itself the
 * timeline manager's delegate on entering and gives that up on leaving, so the end of a timeline
 * arrives here and takes it off its parent. The text goes into a label bound from the layout by
 * name.
 */
#include "GameUI/Layer/other/PromptDialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "Service/Game/SceneManager.h"

#include "engine/layout/TimelineManager.h"

PromptDialog* PromptDialog::createInstance()
{
    return dynamic_cast<PromptDialog*>(
        SceneFactory::getLayer("PromptDialog.ccbi", "PromptDialog", CCBBaseLoader<PromptDialog>::loader()));
}

void PromptDialog::showInfoText(const std::string& infoKey)
{
    PromptDialog* prompt = createInstance();
    if (!prompt) return;
    // The text is set before the toast is added, so it never appears with the layout's own text.
    prompt->showMessage(DictionaryDao::getInstance()->findInfoStringValue(infoKey));
    SceneManager::getInstance()->addNodeToScene("PromptDialog", prompt);
}

const CCBMemberTable<PromptDialog>& PromptDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<PromptDialog>().member("giftLabel", &PromptDialog::giftLabel);
    return table;
}

void PromptDialog::onEnter()
{
    CCBDialog::onEnter();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
}

void PromptDialog::onExit()
{
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBDialog::onExit();
}

void PromptDialog::completedAnimationSequenceNamed(const std::string& name)
{
    if (name == kKeepTimeline) return;
    // The parent may hold the last reference, so nothing may touch the toast after this.
    removeFromParent();
}

void PromptDialog::showMessage(const std::string& text)
{
    // The label is null when the layout did not bind it; the text is then dropped.
    if (giftLabel) giftLabel->setString(text);
}

void PromptDialog::showLongMessage(const std::string& text)
{
    if (!giftLabel) return;
    giftLabel->setString(text);
    giftLabel->setBMFontSize(kLongMessageSize);
}
