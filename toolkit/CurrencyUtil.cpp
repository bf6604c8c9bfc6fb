/*
 * Shortens amounts by finding the largest power of 1000 they reach, dividing by it, rounding and
 * adding that band's suffix. The powers and the suffixes are parallel tables joined only by index,
 * so an entry added, removed or moved in one needs the same change in the other.
 */
#include "toolkit/CurrencyUtil.h"

#include <cmath>

#include "toolkit/NumberText.h"

namespace {

// Literal powers, so that 1e60 falls exactly into the last band.
constexpr std::array<double, 20> kPowers = {1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30,
                                            1e33, 1e36, 1e39, 1e42, 1e45, 1e48, 1e51, 1e54, 1e57, 1e60};

// The band index of the value, or -1 below 1000.
int bandOf(double value) {
    // Going from the largest power down makes the first hit the largest band. Negative values
    // never reach a ratio of 1 and fall through to -1.
    for (int i = static_cast<int>(kPowers.size()) - 1; i >= 0; --i) {
        if (value / kPowers[i] >= 1.0) return i;
    }
    return -1;
}

// The number part of Format: rounded half-to-even (the default rounding mode) to the decimals.
std::string numberPart(double value, double decimalPlaces, int band) {
    const double scale = std::pow(10.0, decimalPlaces);
    // 123456 with 2 decimals has scale 100 and band 0: 123456 / (1000 / 100) = 12345.6, rounded to
    // 12346, then divided by 100 to give 123.46.
    const double n =
        band < 0 ? std::nearbyint(value * scale) : std::nearbyint(value / (kPowers[band] / scale));
    return defaultNumberText(n / scale);
}

}  // namespace

const std::array<std::string, 20> CurrencyUtil::suffixes = {"k",   "M",   "B",   "T",   "Qd",  "Qi", "Sx",
                                                            "Sp",  "Oc",  "No",  "Dc",  "Ud",  "Dd", "Td",
                                                            "Qud", "Qid", "Sxd", "Spd", "Ocd", "Nod"};

std::string CurrencyUtil::Format(double value, double decimalPlaces, const std::string& symbol) {
    const int band = bandOf(value);
    std::string text = symbol + numberPart(value, decimalPlaces, band);
    if (band >= 0) text += suffixes[band];
    return text;
}

std::string CurrencyUtil::FormatNumber(double value, double decimalPlaces, const std::string& prefix,
                                       const std::string& suffix) {
    const int band = bandOf(value);
    return prefix + numberPart(value, decimalPlaces, band) + (band >= 0 ? suffixes[band] : suffix);
}

std::string CurrencyUtil::GetSuffix(double value) {
    const int band = bandOf(value);
    return band < 0 ? "" : suffixes[band];
}

// Undoes GetSuffix: 2500000 gives "M", which gives 1e6 here. Unknown text gives 1, so a caller can
// multiply by the result without checking.
double CurrencyUtil::GetSuffixMultiplier(const std::string& suffix) {
    for (size_t i = 0; i < suffixes.size(); ++i) {
        if (suffixes[i] == suffix) return kPowers[i];
    }
    return 1.0;
}
