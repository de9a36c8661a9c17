/*
 * Takes no member or custom property from a layout, and scales the node and stretches its content
 * height once it is loaded.
 */
#include "GameUI/Base/FitMarkNode.h"

bool FitMarkNode::onAssignCCBMemberVariable(engine::Ref*, const std::string&, engine::Node*)
{
    return false;
}

bool FitMarkNode::onAssignCCBCustomProperty(engine::Ref*, const std::string&, const engine::Value&)
{
    return false;
}

void FitMarkNode::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    setScale(_scaleFactor);
    setContentSize(engine::Size(getContentSize().width, getContentSize().height * _heightFactor));
}
