/*
 * Builds the pop-up from its layout and gives UiService a function that makes one as a plain node.
 * The member table is empty because this class binds no nodes or handlers of the layout.
 */
#include "GameUI/Layer/other/LoadingDialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "Service/Game/UiService.h"

LoadingDialog* LoadingDialog::createInstance()
{
    return dynamic_cast<LoadingDialog*>(
        SceneFactory::getLayer("LoadingDialog.ccbi", "LoadingDialog", CCBBaseLoader<LoadingDialog>::loader()));
}

const CCBMemberTable<LoadingDialog>& LoadingDialog::ccbMembers()
{
    static const CCBMemberTable<LoadingDialog> table{};
    return table;
}

void LoadingDialog::installUiServiceLink()
{
    UiService::getInstance()->links().createLoadingDialog = [] {
        return static_cast<engine::Node*>(LoadingDialog::createInstance());
    };
}
