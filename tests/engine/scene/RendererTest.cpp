/*
 * Builds small node trees by hand, visits them into a local Renderer and reads back the draw
 * records that render() leaves behind. One test covers the order of the records, the other the
 * scissor state stored in each.
 */
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Node;
using engine::Renderer;

namespace {

class RendererTest : public testsupport::EngineTest {};

Node* child(Node* parent, const std::string& name, int z)
{
    Node* node = Node::create();
    node->setName(name);
    parent->addChild(node, z);
    return node;
}

std::vector<std::string> drawnNames(const Renderer& renderer)
{
    std::vector<std::string> names;
    for (const Renderer::DrawRecord& record : renderer.getDrawRecords()) names.push_back(record.node->getName());
    return names;
}

TEST_F(RendererTest, VisitDrawsChildrenBelowZeroFirstThenGlobalZOrder)
{
    Node* root = Node::create();
    root->setName("root");
    child(root, "front", 1);
    // A negative z puts this node and its subtree ahead of the parent's own draw, so "back.child"
    // also precedes "root".
    Node* back = child(root, "back", -1);
    child(back, "back.child", 0);
    Node* hidden = child(root, "hidden", 2);
    hidden->setVisible(false);
    child(hidden, "under hidden", 0);
    Node* top = child(root, "top", 0);
    // The global order outranks tree order: "top" has local z 0 but is drawn after "front" with
    // local z 1.
    top->setGlobalZOrder(5.0f);

    Renderer renderer;
    root->visit(&renderer);
    renderer.render();
    EXPECT_EQ(drawnNames(renderer), (std::vector<std::string>{"back", "back.child", "root", "front", "top"}));
    // Nothing was visited in between, so this pass has no draws to record.
    renderer.render();
    EXPECT_TRUE(renderer.getDrawRecords().empty());
}

TEST_F(RendererTest, DrawRecordsKeepTheScissorStateOfTheirMoment)
{
    Node* first = Node::create();
    Node* second = Node::create();
    Renderer renderer;
    renderer.addDraw(first);
    // The scissor changes when the queue reaches this command, which is after the first draw and
    // before the second.
    renderer.addCommand(0.0f, [&] {
        renderer.setScissorEnabled(true);
        renderer.setScissorRect(engine::Rect(1, 2, 3, 4));
    });
    renderer.addDraw(second);
    renderer.render();
    ASSERT_NE(renderer.findRecord(first), nullptr);
    EXPECT_FALSE(renderer.findRecord(first)->clipped);
    EXPECT_TRUE(renderer.findRecord(second)->clipped);
    EXPECT_EQ(renderer.findRecord(second)->clipRect, engine::Rect(1, 2, 3, 4));
}

} // namespace
