// A texture file "<name>_tex.json", parsed through the factory and dropped again.
#include "support/FuzzEnvironment.h"
#include "support/LiveObjectGuard.h"

#include "skeleton/factory/Factory.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzsupport::LiveObjectGuard guard;
    skeleton::Factory* factory = skeleton::Factory::getInstance();
    // The guard is declared first and so destroyed last, after the reset below.
    factory->parseTextureAtlasData(fuzzsupport::textOf(data, size), "fuzz", 0.5f);
    // The factory is shared by all inputs, so each run must drop what it parsed.
    factory->resetForTest();
    return 0;
}
