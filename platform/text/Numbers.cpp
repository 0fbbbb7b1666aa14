/*
 * Formats numbers with the regional decimal separator and parses them back. The formatters share
 * one path: significantDigits has std::to_chars write the magnitude in scientific form and splits
 * it into a digit string and an exponent, and roundedDigits rounds that to a whole number of units
 * of the last decimal place. roundScaled turns the result into a 64-bit integer, and formatFixed
 * splits it around the separator. formatGeneral instead trims trailing zeros and picks plain or
 * exponent notation. parseInt and parseFloat accept only ASCII digits and an optional sign, and
 * they report success through an optional flag.
 */
#include "platform/text/Numbers.h"

#include "platform/text/Regional.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace text {

namespace {

// The decimal digits and the exponent of |value| rounded to `significant` digits:
// |value| = d0.d1d2... x 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

template <typename T>
Digits significantDigits(T value, int significant)
{
    char buf[128];
    // The sign is dropped, and `significant - 1` digits after the point give `significant` digits
    // in all: 1234.5 with 3 gives "1.23e+03", so digits "123" and exponent 3.
    const auto res = std::to_chars(buf, buf + sizeof buf, value < 0 ? -value : value, std::chars_format::scientific,
                                   significant - 1);
    const std::string s(buf, res.ptr);
    Digits d;
    const auto e = s.find('e');
    // Only digits before the 'e' are kept, which skips the point.
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9')
            d.digits += s[i];
    d.exponent = std::stoi(s.substr(e + 1));
    return d;
}

// Used for NaN and the infinities, which no digit path can handle.
QString special(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

bool asciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

namespace {

// |value| x 10^decimals rounded to a whole number, as its decimal digits without leading zeros
// ("0" for zero): 18 significant digits of the value, then half away from zero.
std::string roundedDigits(long double value, int decimals)
{
    constexpr int kPrecision = 18;
    const Digits d = significantDigits(value, kPrecision);

    // value x 10^decimals = D x 10^shift, D being the 18 digits as an integer.
    const int shift = d.exponent - (kPrecision - 1) + decimals;
    std::string n;
    if (shift >= 0) {
        n = d.digits + std::string(static_cast<std::size_t>(shift), '0');
    } else {
        // This is the number of leading digits that are whole units. In the 2.5 example keep is 1,
        // n is "2", and the next digit '5' rounds it to "3".
        const int keep = kPrecision + shift;
        if (keep >= 0) {
            // With keep 0 the value is below one unit but can still round up: 0.5 with no decimals
            // gives n "0", and digit '5' carries it to "1".
            n = keep > 0 ? d.digits.substr(0, static_cast<std::size_t>(keep)) : std::string("0");
            if (d.digits[static_cast<std::size_t>(keep)] >= '5') { // half away from zero
                int i = static_cast<int>(n.size()) - 1;
                // The carry turns trailing nines to zeros and may add a leading one: 999.5 becomes
                // "1000".
                while (i >= 0 && n[static_cast<std::size_t>(i)] == '9')
                    n[static_cast<std::size_t>(i--)] = '0';
                if (i < 0)
                    n.insert(n.begin(), '1');
                else
                    ++n[static_cast<std::size_t>(i)];
            }
        } else {
            // The value is below a tenth of a unit, so it rounds to zero.
            n = "0";
        }
    }
    const auto firstNonZero = n.find_first_not_of('0');
    return firstNonZero == std::string::npos ? std::string("0") : n.substr(firstNonZero);
}

} // namespace

std::optional<qint64> roundScaled(long double value, int decimals)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Decimals are clamped to 0..30, and a magnitude that does not fit in qint64 makes from_chars
    // fail.
    const std::string n = roundedDigits(value, qBound(0, decimals, 30));
    qint64 r = 0;
    const auto res = std::from_chars(n.data(), n.data() + n.size(), r);
    if (res.ec != std::errc() || res.ptr != n.data() + n.size())
        return std::nullopt; // beyond 64 bits
    return value < 0 ? -r : r;
}

QString formatFixed(long double value, int decimals)
{
    if (!std::isfinite(value))
        return special(value);
    decimals = qBound(0, decimals, 30);
    std::string n = roundedDigits(value, decimals);
    // This is taken before padding, so a negative value that rounds to zero, such as -0.001 with 2
    // decimals, prints no minus.
    const bool zero = n == "0";
    // Padding keeps one integer digit: "5" with 2 decimals becomes "005", printed as 0, the
    // separator, then 05.
    if (n.size() < static_cast<std::size_t>(decimals) + 1)
        n.insert(0, static_cast<std::size_t>(decimals) + 1 - n.size(), '0');

    QString out;
    if (value < 0 && !zero)
        out += QLatin1Char('-');
    const std::size_t intLen = n.size() - static_cast<std::size_t>(decimals);
    out += QLatin1String(n.data(), static_cast<qsizetype>(intLen));
    if (decimals > 0) {
        out += decimalSeparator();
        out += QLatin1String(n.data() + intLen, decimals);
    }
    return out;
}

QString formatAmount(long double value) { return formatFixed(value, 2); }

QString formatQuantity(long double value) { return formatFixed(value, 3); }

QString formatGeneral(double value)
{
    if (!std::isfinite(value))
        return special(value);
    if (value == 0)
        return QStringLiteral("0");
    constexpr int kPrecision = 15;
    Digits d = significantDigits(value, kPrecision);
    // Fifteen significant digits with trailing zeros trimmed: 0.1 becomes digits "1" and exponent
    // -1.
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    const QChar sep = decimalSeparator();
    QString out;
    if (value < 0)
        out += QLatin1Char('-');
    const int e = d.exponent;
    const int len = static_cast<int>(d.digits.size());
    // Exponent form is used for very large or very small values: 1e-6 prints "1E-6".
    if (e >= kPrecision || e < -5) {
        out += QLatin1Char(d.digits[0]);
        if (len > 1) {
            out += sep;
            out += QLatin1String(d.digits.data() + 1, len - 1);
        }
        out += QLatin1Char('E') + QString::number(e);
    } else if (e >= 0) {
        // A whole number is padded with zeros: 1200 has digits "12" and exponent 3, so two zeros
        // follow.
        if (len <= e + 1) {
            out += QLatin1String(d.digits.data(), len);
            out += QString(e + 1 - len, QLatin1Char('0'));
        } else {
            out += QLatin1String(d.digits.data(), e + 1);
            out += sep;
            out += QLatin1String(d.digits.data() + e + 1, len - e - 1);
        }
    } else {
        // 0.00123 has exponent -3, so "0", the separator and two zeros come before "123".
        out += QLatin1Char('0');
        out += sep;
        out += QString(-e - 1, QLatin1Char('0'));
        out += QLatin1String(d.digits.data(), len);
    }
    return out;
}

int parseInt(const QString& text, bool* ok)
{
    if (ok)
        *ok = false;
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // An empty string or a lone sign fails.
    if (i == text.size())
        return 0;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (!asciiDigit(text[i]))
            return 0;
        v = v * 10 + (text[i].unicode() - '0');
        // The cap lets -2147483648 through and keeps the sum from overflowing; a positive
        // 2147483648 is rejected below.
        if (v > 2147483648LL)
            return 0;
    }
    if (negative)
        v = -v;
    if (v > std::numeric_limits<int>::max())
        return 0;
    if (ok)
        *ok = true;
    return static_cast<int>(v);
}

long double parseFloat(const QString& text, bool* ok)
{
    if (ok)
        *ok = false;
    const QChar sep = decimalSeparator();
    std::string plain;
    plain.reserve(static_cast<std::size_t>(text.size()));
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        if (text[i] == QLatin1Char('-'))
            plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool seenSeparator = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (asciiDigit(c)) {
            plain += static_cast<char>(c.unicode());
            ++mantissaDigits;
        } else if (c == sep && !seenSeparator) {
            plain += '.';
            seenSeparator = true;
        } else {
            break;
        }
    }
    // At least one mantissa digit is needed, so a lone separator fails.
    if (mantissaDigits == 0)
        return 0;
    if (i < text.size()) {
        if (text[i] != QLatin1Char('e') && text[i] != QLatin1Char('E'))
            return 0;
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            plain += static_cast<char>(text[i++].unicode());
        int expDigits = 0;
        for (; i < text.size(); ++i) {
            if (!asciiDigit(text[i]))
                return 0;
            plain += static_cast<char>(text[i].unicode());
            ++expDigits;
        }
        if (expDigits == 0)
            return 0;
    }
    long double value = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A value too large for long double, whether an error from from_chars or infinite, fails
    // instead of being returned.
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size() || !std::isfinite(value))
        return 0;
    if (ok)
        *ok = true;
    return value;
}

QString quotedExcerpt(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    // A character outside the basic plane is never cut in half.
    qsizetype cut = length;
    // When the last kept unit is a high surrogate it is dropped with its pair, so the excerpt then
    // holds length - 1 units before the ellipsis.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

} // namespace text
