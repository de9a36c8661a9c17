#pragma once

// The type code of a property or a value: what the address held by a Condition points to.
enum class DataType : int {
    BOOL = 0,        // one byte: 0 false, anything else true
    INT = 1,         // a 32-bit signed int
    FLOAT = 2,       // a 32-bit float
    TEXT = 3,        // a std::string
    INT_LIST = 4,    // a std::vector<int>
    TEXT_LIST = 5,   // a std::vector<std::string>
    RECORD_LIST = 6, // a pointer member to a ModelList (reference-counted array of records)
    OBJECT = 7,      // a pointer member to an engine::Ref subclass (single, non-virtual inheritance)
    INT64 = 8,       // a 64-bit signed int
    UNSET = 10,      // nothing; the type of a new Condition
};
