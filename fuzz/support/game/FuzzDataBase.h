#pragma once

// The fixture databases of the test suite (player tables with FixtureRole, the static table
// FixtureHeroInfo with three rows) in a fresh packaged root and writable folder, opened through
// the persistence service once for the whole run. Aborts when they cannot be opened.
namespace fuzzsupport {

class FuzzDataBase {
public:
    static void open();
    // Aborts unless every static row still reads as built: readers never change shared rows.
    static void checkStaticRows();
};

} // namespace fuzzsupport
