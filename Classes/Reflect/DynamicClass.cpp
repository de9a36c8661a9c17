/*
 * Enters a class among the factory's load-time names during construction.
 */
#include "Reflect/DynamicClass.h"

DynamicClass::DynamicClass(const std::string& name, ClassFactory::Creator creator, bool record) : _name(name)
{
    ClassFactory::getInstance()->registLoadTimeClass(name, creator, record);
}
