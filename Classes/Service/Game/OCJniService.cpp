/*
 * Holds one shared instance, created on demand and released by the test reset.
 */
#include "Service/Game/OCJniService.h"

namespace {
OCJniService* instance = nullptr;
}

OCJniService* OCJniService::getInstance()
{
    if (!instance) instance = new OCJniService();
    return instance;
}

void OCJniService::resetForTest() { engine::safeRelease(instance); }
