#pragma once

#include <string>

// A calendar date as its eight-digit text "YYYYMMDD" together with its year, month (1 to 12)
// and day; a plain value.
class DateString {
public:
    DateString() = default;
    DateString(int year, int month, int day);

    const std::string& getText() const { return _text; }
    int getYear() const { return _year; }
    int getMonth() const { return _month; }
    int getDay() const { return _day; }

private:
    std::string _text = "00000000";
    int _year = 0;
    int _month = 0;
    int _day = 0;
};
