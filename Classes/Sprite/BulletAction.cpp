/*
 * Turns a data row into a behaviour object by looking its class up by name in the registry.
 */
#include "Sprite/BulletAction.h"

#include "Model/BulletHaveActionInfo.h"
#include "Reflect/ClassFactory.h"
#include "engine/base/Log.h"

BulletAction* BulletAction::create(BulletHaveActionInfo* row, BulletBaseSprite* owner)
{
    if (!row) return nullptr;
    const std::string& name = row->getBulletActionName();
    if (!ClassFactory::getInstance()->isRegistered(name)) {
        ENGINE_TRACE("bullet behaviour %s is not registered", name.c_str());
        return nullptr;
    }
    BulletAction* action = ClassFactory::getInstance()->getClassByName<BulletAction>(name);
    if (!action) return nullptr;
    // The owner is set before init so that an overriding init can already use it.
    action->setOwner(owner);
    action->init(row->getActionId());
    return action;
}
