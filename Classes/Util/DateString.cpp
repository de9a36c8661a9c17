/*
 * Formats the zero-padded text once, at construction: 2024, 3, 7 gives "20240307".
 */
#include "Util/DateString.h"

#include <cstdio>

DateString::DateString(int year, int month, int day) : _year(year), _month(month), _day(day)
{
    char text[40];
    std::snprintf(text, sizeof(text), "%04d%02d%02d", year, month, day);
    _text = text;
}
