#pragma once

#include "GameUI/Base/CCBLayer.h"

#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/NodeLoaderListener.h"

// A full-screen node that layouts may hold under the class name "FitMarkNode". It carries a scale
// factor and a height factor (both 1); no custom property name matches either, so both stay 1.
// Once loaded it takes the scale factor as its scale and multiplies its height by the height factor.
class FitMarkNode : public CCBLayer, public engine::NodeLoaderListener, public engine::MemberVariableAssigner {
public:
    ENGINE_CREATE_FUNC(FitMarkNode)

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& name, engine::Node* node) override;
    bool onAssignCCBCustomProperty(engine::Ref* target, const std::string& name, const engine::Value& value) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    float getScaleFactor() const { return _scaleFactor; }
    float getHeightFactor() const { return _heightFactor; }

protected:
    FitMarkNode() = default;

private:
    float _scaleFactor = 1.0f;
    float _heightFactor = 1.0f;
};
