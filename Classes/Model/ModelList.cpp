/*
 * Keeps records alive by pairing the retain in pushBack with one release per element in clear.
 */
#include "Model/ModelList.h"

#include "Model/ModelBase.h"

ModelList* ModelList::create()
{
    ModelList* list = createOwned();
    list->autorelease();
    return list;
}

ModelList* ModelList::createOwned() { return new ModelList(); }

ModelList::~ModelList() { clear(); }

void ModelList::pushBack(ModelBase* record)
{
    if (!record) return;
    record->retain();
    _records.push_back(record);
}

ModelBase* ModelList::at(std::size_t index) const { return index < _records.size() ? _records[index] : nullptr; }

void ModelList::clear()
{
    std::vector<ModelBase*> records;
    // Emptied before the releases, so a record destructor that reaches this list finds it empty.
    records.swap(_records);
    for (ModelBase* record : records) record->release();
}
