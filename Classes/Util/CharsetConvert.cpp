/*
 * Copies the input to the output and reports success without reading either charset name.
 */
#include "Util/CharsetConvert.h"

bool CharsetConvert::convert(const char* fromCharset, const char* toCharset, const std::string& input,
                             std::string& output)
{
    output = input;
    return true;
}
