// Database row text into records (ModelBase::setPropertyValue(name, text)), as the persistence
// service fills a record column by column: names are mostly the records' own (including the
// "<nested>_id" columns that re-read a nested record by id), sometimes anything; values are any
// text. Then the record is copied and written as JSON; no static row may change.
#include "support/FuzzEnvironment.h"
#include "support/LiveObjectGuard.h"
#include "support/game/FuzzDataBase.h"
#include "support/game/FuzzRecord.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const char* const kColumns[] = {"id",       "name",         "level",  "power",      "stamp",     "numbers",
                                "words",    "children",     "bags",   "role",       "heroInfo",  "heroInfo_id",
                                "role_id",  "children_id",  "_id",    "id_id",      "name_id",   "heroInfo_idx",
                                "hp",       "speed",        "role_id_id", "heroInfo_id "};

std::string columnName(FuzzedDataProvider& input)
{
    constexpr std::size_t kKnown = sizeof(kColumns) / sizeof(kColumns[0]);
    const std::size_t pick = input.ConsumeIntegralInRange<std::size_t>(0, kKnown + 1);
    return pick < kKnown ? kColumns[pick] : input.ConsumeRandomLengthString(32);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietLog();
    fuzzsupport::FuzzDataBase::open();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzsupport::LiveObjectGuard guard;
    FuzzedDataProvider input(data, size);
    auto* record = new FuzzRecord();
    auto* role = new FixtureRole();
    for (int column = 0; column < 64 && input.remaining_bytes() > 0; ++column) {
        const std::string name = columnName(input);
        const std::string text = input.ConsumeRandomLengthString(64);
        record->setPropertyValue(name, text);
        role->setPropertyValue(name, text);
    }
    auto* copy = new FuzzRecord();
    copy->copyWithOther(record);
    std::string json;
    copy->serialize(json);
    copy->release();
    role->release();
    record->release();

    fuzzsupport::FuzzDataBase::checkStaticRows();
    return 0;
}
