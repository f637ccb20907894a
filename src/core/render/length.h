#pragma once

#include <compare>

namespace belgebas {

// A length on the page. The layout speaks millimetres, the report twips and fonts points;
// every conversion between them goes through here. A millimetre is 56.7 twips, the program's
// own factor (not 1440 / 25.4), so that stored layouts print where they always have.
class Length {
public:
    static constexpr double kTwipsPerMm = 56.7;
    static constexpr double kTwipsPerPoint = 20.0;
    static constexpr double kTwipsPerInch = 1440.0;

    constexpr Length() = default;

    static constexpr Length twips(double t) { return Length(t); }
    static constexpr Length mm(double m) { return Length(m * kTwipsPerMm); }
    static constexpr Length points(double p) { return Length(p * kTwipsPerPoint); }

    constexpr double toTwips() const { return m_twips; }
    constexpr double toMm() const { return m_twips / kTwipsPerMm; }
    constexpr double toPoints() const { return m_twips / kTwipsPerPoint; }
    // Device units at the given resolution (dots per inch).
    constexpr double toDevice(double dpi) const { return m_twips * dpi / kTwipsPerInch; }

    // The report keeps its lengths in single precision, as the original engine did.
    constexpr Length singlePrecision() const { return Length(static_cast<float>(m_twips)); }

    constexpr Length operator+(Length o) const { return Length(m_twips + o.m_twips); }
    constexpr Length operator-(Length o) const { return Length(m_twips - o.m_twips); }
    constexpr Length operator*(double f) const { return Length(m_twips * f); }
    constexpr auto operator<=>(const Length &) const = default;

private:
    constexpr explicit Length(double t) : m_twips(t) { }
    double m_twips = 0;
};

} // namespace belgebas
