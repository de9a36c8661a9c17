/*
 * Fills a PromptDialog with a short or long message before adding it to the scene; showText
 * displays its argument as given, while showLongInfoText uses its argument as a key to look the
 * text up.
 */
#include "GameUI/Layer/hero/RoleToast.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "Service/Game/SceneManager.h"

namespace {

void showToast(const std::string& text, bool isLong)
{
    PromptDialog* toast = PromptDialog::createInstance();
    if (!toast) return;
    if (isLong) {
        toast->showLongMessage(text);
    } else {
        toast->showMessage(text);
    }
    SceneManager::getInstance()->addNodeToScene("PromptDialog", toast);
}

} // namespace

void RoleToast::showText(const std::string& text)
{
    showToast(text, false);
}

void RoleToast::showLongInfoText(const std::string& infoKey)
{
    showToast(DictionaryDao::getInstance()->findInfoStringValue(infoKey), true);
}
