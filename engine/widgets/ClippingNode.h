#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace engine {

// A node whose children show only where its stencil draws (or only where it does not, inverted),
// headless: the stencil, the alpha threshold and the inverted switch are recorded.
// The stencil is retained but is not a child; it enters and exits with the clipping node, so its
// actions run while the clipping node is in a running scene.
class ClippingNode : public Node {
public:
    // Autoreleased.
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    // Retained; replaces the old stencil.
    void setStencil(Node* stencil);
    // Not retained for the caller.
    Node* getStencil() const { return _stencil; }
    // Pixels of the stencil with an alpha above the threshold clip; 1 (the default) means the
    // whole stencil box. Clamped to 0..1.
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    // The stencil's box in world space (Rect::ZERO without a stencil).
    Rect getStencilWorldBox() const;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;

    Node* _stencil = nullptr; // retained
    float _alphaThreshold = 1.0f;
    bool _inverted = false;
};

} // namespace engine
