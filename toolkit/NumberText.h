#pragma once

#include <string>

// A number as the game writes it by default: the shortest text that reads back as the same
// value, with no trailing zeros ("150", "2.5", "1e+21"), "." as the decimal separator.
std::string defaultNumberText(double value);
