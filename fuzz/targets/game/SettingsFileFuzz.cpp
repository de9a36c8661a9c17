// The packaged settings file "property_game.properties": read by PropertiesService on first use
// and looked up by the keys the game reads. Every stored pair must be one line's text before its
// first "#", split at its first "=".
#include "support/FuzzEnvironment.h"
#include "support/engine/TempDir.h"

#include "Service/DataBase/PropertiesService.h"
#include "engine/files/FileUtils.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace {

std::unique_ptr<testsupport::TempDir>& assetRoot()
{
    static std::unique_ptr<testsupport::TempDir> root;
    return root;
}

void checkPairs(const std::map<std::string, std::string>& pairs)
{
    for (const auto& [key, value] : pairs) {
        if (key.find_first_of("\r\n#=") != std::string::npos) fuzzsupport::fail("a key holds a separator");
        if (value.find_first_of("\r\n#") != std::string::npos) fuzzsupport::fail("a value holds a separator");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietLog();
    assetRoot() = std::make_unique<testsupport::TempDir>();
    engine::FileUtils::getInstance()->setAssetRoot(assetRoot()->path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text = fuzzsupport::textOf(data, size);
    std::map<std::string, std::string> pairs;
    PropertiesService::parse(text, pairs);
    checkPairs(pairs);

    fuzzsupport::writeFile(assetRoot()->path() + "property_game.properties", text);
    PropertiesService::resetForTest();
    const PropertiesService* settings = PropertiesService::getInstance();
    for (const char* key : {"useEncImage", "useEncMap", "openNationlanguage", "TMXClipping", "gameServerUrl", ""}) {
        (void)settings->getIntDataForKey(key);
        (void)settings->getDataForKey(key);
    }
    PropertiesService::resetForTest();
    return 0;
}
