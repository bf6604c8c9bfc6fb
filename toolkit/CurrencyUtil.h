#pragma once

#include <array>
#include <string>

// Numbers of money with magnitude suffixes: 123456 with 2 decimals and "$" is "$123.46k".
// Values below 1000 (negative ones included) take no suffix.
class CurrencyUtil {
public:
    // Suffix i stands for 10^(3 x (i + 1)).
    static const std::array<std::string, 20> suffixes;

    // symbol, the value in its largest suffix band rounded half-to-even to decimalPlaces, suffix.
    static std::string Format(double value, double decimalPlaces, const std::string& symbol);
    // prefix, the number as Format writes it, then the magnitude suffix, or `suffix` when the
    // value has none.
    static std::string FormatNumber(double value, double decimalPlaces, const std::string& prefix,
                                    const std::string& suffix);
    // The suffix of the largest band the value reaches, or "" below 1000.
    static std::string GetSuffix(double value);
    // The power of a suffix (exact, case-sensitive), or 1 for any other text.
    static double GetSuffixMultiplier(const std::string& suffix);
};
