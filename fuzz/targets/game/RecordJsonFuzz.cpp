// Record JSON text (ModelBase::deSerialize of text) into a record with every member kind, whose
// nested static record is re-read from the fixture database. What the record writes back must
// read into a new record that writes the same text again, and no static row may change.
#include "support/FuzzEnvironment.h"
#include "support/LiveObjectGuard.h"
#include "support/game/FuzzDataBase.h"
#include "support/game/FuzzRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietLog();
    fuzzsupport::FuzzDataBase::open();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzsupport::LiveObjectGuard guard;
    auto* record = new FuzzRecord();
    record->deSerialize(fuzzsupport::textOf(data, size));
    std::string written;
    record->serialize(written);
    record->release();

    auto* copy = new FuzzRecord();
    copy->deSerialize(written);
    std::string writtenAgain;
    copy->serialize(writtenAgain);
    copy->release();
    if (writtenAgain != written) fuzzsupport::fail("a record's own JSON does not read back to the same record");

    fuzzsupport::FuzzDataBase::checkStaticRows();
    return 0;
}
