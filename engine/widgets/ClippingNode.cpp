/*
 * Keeps a stencil node in step with its owner without making it a child: each lifecycle callback
 * is forwarded by hand, as Node's own handling covers just real children. On entering the node
 * goes first and the stencil follows; on leaving and cleanup the stencil goes first.
 */
#include "engine/widgets/ClippingNode.h"

#include <algorithm>

namespace engine {

ClippingNode* ClippingNode::create()
{
    auto* node = new ClippingNode();
    node->autorelease();
    return node;
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    ClippingNode* node = create();
    node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() { safeRelease(_stencil); }

void ClippingNode::setStencil(Node* stencil)
{
    // Setting the same stencil again must not make it exit and enter once more.
    if (stencil == _stencil) return;
    // The old stencil has to exit while it is still held, before the release can destroy it.
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    assignRetained(_stencil, stencil);
    // A stencil set on a running node has missed both enter callbacks, so they are made up for
    // here.
    if (_stencil && _running && !_stencil->isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::setAlphaThreshold(float threshold) { _alphaThreshold = std::min(1.0f, std::max(0.0f, threshold)); }

Rect ClippingNode::getStencilWorldBox() const
{
    if (!_stencil) return Rect::ZERO;
    // The stencil is drawn in this node's space, as if it were a child.
    return getNodeToWorldTransform().apply(_stencil->getBoundingBox());
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil && !_stencil->isRunning()) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

} // namespace engine
