/*
 * Gives dialogs their touch listener, a one-time scale adjustment on entering, and a test for
 * touches outside a node.
 */
#include "GameUI/Base/CCBDialog.h"

#include "Service/Game/UiService.h"

#include "engine/base/Rect.h"
#include "engine/scene/LayerColor.h"

bool CCBDialog::init()
{
    addTouchEventListener();
    return true;
}

void CCBDialog::onEnter()
{
    CCBBase::onEnter();
    if (!_adjust) return;
    // Cleared before scaling, so entering a scene again does not scale the children twice.
    _adjust = false;
    UiService* ui = UiService::getInstance();
    if (engine::Node* content = getChildByTag(1)) ui->nodeScaleAdjust(content, true);
    if (auto* shade = dynamic_cast<engine::LayerColor*>(getChildByTag(2))) ui->nodeScaleAdjust(shade, false);
}

bool CCBDialog::clickCloseNode(engine::Node* node, const engine::Vec2& point)
{
    if (!node) return false;
    engine::Rect box = node->getBoundingBox();
    engine::Vec2 origin = node->getParent() ? node->getParent()->convertToWorldSpace(box.origin) : box.origin;
    std::vector<float> scale = UiService::getInstance()->getSmallScreenScale();
    // Only the size needs scaling, as the origin is already in world space: 200 wide at scale 0.5
    // is 100.
    engine::Rect world(origin, engine::Size(box.size.width * scale[0], box.size.height * scale[1]));
    // True means the touch missed the node.
    return !world.containsPoint(point);
}
