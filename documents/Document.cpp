#include "documents/Document.h"

#include "platform/text/Numbers.h"

namespace documents {

std::optional<Money> Money::roundToGrosz(long double value)
{
    // Far beyond any amount of a document (and beyond what a double keeps to the grosz): refused
    // rather than wrapped.
    const auto g = text::roundScaled(value, 2);
    if (!g || *g <= -9'000'000'000'000'000 || *g >= 9'000'000'000'000'000)
        return std::nullopt;
    return Money(*g);
}

std::optional<Money> Money::fromText(const QString& t)
{
    const auto v = readNumber(t);
    return v ? roundToGrosz(*v) : std::nullopt;
}

QString amountText(long double value) { return Money::roundToGrosz(value).value_or(Money()).text(); }

QString Money::text() const { return text::formatAmount((long double)g_ / 100.0L); }

QString Identity::text() const { return typ + QLatin1Char('/') + QString::number(nr) + QLatin1Char('/') + rok; }

bool Document::isEditable() const { return own.typ == QLatin1String("FV") && !czyKorekta && final && *final == own; }

} // namespace documents
