#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include <string>

class GameEvent;
class ModelBase;

// The base of the actions a trigger runs, made by class name through the class registry.
class SpriteAction : public engine::Ref {
public:
    ~SpriteAction() override = default;

    // Runs the action for `event` (borrowed for the call).
    virtual void exec(GameEvent* event) = 0;
    // Preloads what the action needs for its parameter; nothing here.
    virtual void loadTex(int id) {}
    virtual void loadTex(int id, engine::ValueMap& propertyMap) {}
    // One-time set-up after creation; true here.
    virtual bool init(const std::string& name) { return true; }

    // When `event` carries a property map ("valueMap"), a copy of `record` overridden from it
    // (release pool); otherwise `record` itself. Borrowed arguments; null for a null record.
    static ModelBase* getObjectWithMapInfo(GameEvent* event, ModelBase* record);

protected:
    SpriteAction() = default;
};
