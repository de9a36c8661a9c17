#include "Service/Game/RegisterSevice.h"

#include "Model/ModelBase.h"
#include "Model/ModelList.h"
#include "Service/DataBase/DataBaseService.h"
#include "engine/base/Log.h"

#include <cstdio>

RegisterSevice* RegisterSevice::getInstance()
{
    static RegisterSevice* instance = new RegisterSevice();
    return instance;
}

// The trigger action, the element sprites named by resource and the sprites named by table
// rows (heroes, enemies with their blood splashes, obstacles, bullets) are entered here, in that
// order, by registerSuffixes and registerTableRows as each of those classes is added.
void RegisterSevice::registerClass() {}

void RegisterSevice::registerSuffixes(const std::string& prefix, std::initializer_list<const char*> suffixes,
                                      ClassFactory::Creator creator)
{
    for (const char* suffix : suffixes) ClassFactory::getInstance()->registClass(nameWithSuffix(prefix, suffix), creator);
}

void RegisterSevice::registerTableRows(const std::string& className,
                                       const std::function<void(ModelBase* row)>& registerRow)
{
    DataBaseService* service = DataBaseService::getInstance();
    ModelList* rows = service ? service->findAll(className) : nullptr;
    if (!rows || rows->empty()) {
        ENGINE_TRACE("no rows of %s to register", className.c_str());
        return;
    }
    rows->retain();
    for (ModelBase* row : *rows) {
        if (!row) break;
        registerRow(row);
    }
    rows->release();
}

std::string RegisterSevice::nameWithSuffix(const std::string& prefix, const std::string& suffix)
{
    return prefix + suffix;
}

std::string RegisterSevice::nameWithId(const std::string& prefix, int id)
{
    char number[16];
    std::snprintf(number, sizeof(number), "%d", id);
    return prefix + number;
}
