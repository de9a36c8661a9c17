#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Helpers every fuzz target shares. Targets run one input at a time on the engine thread.
namespace fuzzsupport {

// Keeps the engine log off standard error so the fuzzer's own report stays readable (the lines
// still reach an installed log sink). Call from LLVMFuzzerInitialize, before anything logs.
void quietLog();

// The input as text (bytes copied as they are, zero bytes included).
std::string textOf(const uint8_t* data, std::size_t size);

// Writes the bytes to `path` (replacing the file); aborts when the file cannot be written, since
// every later input would then test nothing.
void writeFile(const std::string& path, const std::string& bytes);

// Stops the run with a message: a broken invariant counts as a crash for the fuzzer.
[[noreturn]] void fail(const char* what);

} // namespace fuzzsupport
