/*
 * Turns raw input bytes into text and files for the targets, and ends the run by abort when a
 * check or a write fails.
 */
#include "support/FuzzEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fuzzsupport {

void quietLog() { setenv("TOWER_QUIET_LOG", "1", 1); }

std::string textOf(const uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so an error that appears only then is caught by the
    // test below.
    out.close();
    if (!out) fail("cannot write the input file");
}

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

} // namespace fuzzsupport
