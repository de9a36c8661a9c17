/*
 * Registers an id and a list whose element class is FixtureNode itself, so records can nest.
 */
#include "support/game/FixtureNode.h"

MODEL_CLASS_DEFINE(FixtureNode);

FixtureNode::FixtureNode() : children(ModelList::createOwned()) { setPropertys(); }

void FixtureNode::setPropertys()
{
    setProperty("id", DataType::INT, &id);
    setProperty("children", DataType::RECORD_LIST, children.slot(), FixtureNode::CLAZZ);
}
