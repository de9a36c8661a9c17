/*
 * Loads the pop-up from its layout and ties the layout's names to three nodes and two button
 * handlers.
 */
#include "GameUI/Layer/addtional/Exp_RewardDialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"

Exp_RewardDialog* Exp_RewardDialog::createInstance()
{
    return dynamic_cast<Exp_RewardDialog*>(
        SceneFactory::getLayer("Exp_RewardDialog.ccbi", "Exp_RewardDialog", CCBBaseLoader<Exp_RewardDialog>::loader()));
}

const CCBMemberTable<Exp_RewardDialog>& Exp_RewardDialog::ccbMembers()
{
    // Built on the first call and shared by all instances, which works because it holds pointers
    // to members and not to objects. The strings must match the names in the layout.
    static const auto table = CCBMemberTable<Exp_RewardDialog>()
                                  .member("frameS9Sprite", &Exp_RewardDialog::frameS9Sprite)
                                  .member("expLabel", &Exp_RewardDialog::expLabel)
                                  .member("flashS9Sprite", &Exp_RewardDialog::flashS9Sprite)
                                  .handler("onVideo", &Exp_RewardDialog::onVideo)
                                  .handler("onClaim", &Exp_RewardDialog::onClaim);
    return table;
}
