#pragma once

#include <string>
#include <unordered_map>

namespace engine {
class Layer;
class Node;
class Scene;
} // namespace engine

// Shows screens on the running scene at the z-order registered for their name and makes the
// battle scene. Process-wide, created on first use with its fixed table, never destroyed; it has
// no state beyond that table.
class SceneManager {
public:
    static constexpr float kGravityY = -1250.0f;
    static constexpr int kPhysicsStepsPerSecond = 90;

    static SceneManager* getInstance();

    // Adds `node` (retained by the scene) to the running scene at the table's z-order for `name`,
    // or with a plain add (z 0) for a name not in the table. Nothing without a running scene or a
    // node. The node's name is not set; a screen remembers `name` for the host's event stream.
    void addNodeToScene(const std::string& name, engine::Node* node);
    // Whether the running scene has a direct child with that node name.
    bool isNodeAlreadyAdded(const std::string& name) const;
    // The table's z-order, 0 for a name not in it.
    int getLayerZOrder(const std::string& name) const;

    // A physics scene (gravity (0, -1250), 90 steps per second) holding `layer` replaces the
    // running scene (no transition). Nothing for null.
    void replaceScene(engine::Layer* layer);
    void replaceScene(engine::Scene* scene);
    // A plain scene holding `layer` goes on the scene stack. Nothing for null.
    void pushScene(engine::Layer* layer);
    // Pops the scene stack once for each direct child of the running scene that is a full-screen
    // screen (CCBLayer) with a non-zero pop-scene flag.
    void popScene();
    // Called after every scene change; world messages are never shown.
    void showWorldMessage();

private:
    SceneManager();
    bool addedByTable(const std::string& name, int& zOrder) const;

    std::unordered_map<std::string, int> _zOrders;
};
