/*
 * Parses and checks the fields of one invoice line and works out its net, VAT and gross amounts.
 * evaluateLine runs the checks in a fixed order, stops at the first failure with a message and the
 * field to point at, and otherwise builds the grid cells for the line from computeLine and
 * amountText. The bound checks judge amounts after rounding to grosz and quantities as
 * formatQuantity writes them; totalsWithinBound applies the amount bound to whole-document totals
 * per VAT rate. Price mode is read from its word or from a numeric setting.
 */
#include "documents/LineMath.h"

#include "documents/Document.h"
#include "documents/LineGridModel.h"
#include "platform/text/Numbers.h"

#include <map>

namespace documents {

// Wraps the parser's success flag in an optional, so callers test presence instead of a separate
// bool.
std::optional<long double> readNumber(const QString& t)
{
    bool ok = false;
    const long double v = text::parseFloat(t, &ok);
    return ok ? std::optional<long double>(v) : std::nullopt;
}

std::optional<int> readInteger(const QString& t)
{
    bool ok = false;
    const int v = text::parseInt(t, &ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

QString priceModeText(PriceMode mode)
{
    return mode == PriceMode::Brutto ? QStringLiteral("brutto") : QStringLiteral("netto");
}

// Only the exact lower-case words match; any other text gives no mode.
std::optional<PriceMode> priceModeFromText(const QString& text)
{
    if (text == QLatin1String("netto"))
        return PriceMode::Netto;
    if (text == QLatin1String("brutto"))
        return PriceMode::Brutto;
    return std::nullopt;
}

// Only a setting that parses as the integer 1 selects brutto; 0, other numbers and unparseable
// text all fall back to netto.
PriceMode priceModeFromSetting(const QString& value)
{
    const auto n = readInteger(value);
    return n && *n == 1 ? PriceMode::Brutto : PriceMode::Netto;
}

// Discount and rate are percents. In netto mode the discounted amount is the net value: price 10,
// quantity 3, discount 10 and rate 23 give 30 less 3, so net 27, VAT 6.21 and gross 33.21. In
// brutto mode the same 27 is gross, net is 2700 / 123, about 21.95, and VAT the remaining 5.05.
std::optional<LineValues> computeLine(long double price, long double quantity, long double discount, long double rate,
                                      PriceMode mode)
{
    const long double x = quantity * price;
    const long double afterDiscount = x - (discount * x) * 0.01L;
    LineValues v;
    if (mode == PriceMode::Netto) {
        v.net = afterDiscount;
        v.vat = rate * v.net * 0.01L;
        v.gross = v.net + v.vat;
    } else {
        // A rate of -100 would divide by zero when netting out the gross, so no values come back.
        if (rate + 100.0L == 0.0L)
            return std::nullopt;
        v.gross = afterDiscount;
        v.net = 100.0L * v.gross / (rate + 100.0L);
        v.vat = v.gross - v.net;
    }
    return v;
}

bool withinAmountBound(long double value)
{
    // As the amount is stored and printed.
    const auto m = Money::roundToGrosz(value);
    return m && m->grosze() >= -MaxAmountGrosze && m->grosze() <= MaxAmountGrosze;
}

// The quantity is formatted and parsed back so the bound sees the value as it will be shown; if
// that text does not parse, the quantity counts as out of bounds.
bool withinQuantityBound(long double quantity)
{
    const auto q = readNumber(text::formatQuantity(quantity));
    return q && *q >= -MaxQuantity && *q <= MaxQuantity;
}

// The price is checked first, so a price over the bound reports Price even when the line values
// are too large as well; any of the three values out of bound reports Quantity, which evaluateLine
// points at the quantity field.
AmountFault amountFault(long double price, const LineValues& v)
{
    if (!withinAmountBound(price))
        return AmountFault::Price;
    if (!withinAmountBound(v.net) || !withinAmountBound(v.vat) || !withinAmountBound(v.gross))
        return AmountFault::Quantity;
    return AmountFault::None;
}

QString amountTooLargeText(AmountFault fault)
{
    return fault == AmountFault::Price ? QStringLiteral("Cena nie może przekroczyć 999 999 999,99 zł")
                                       : QStringLiteral("Wartość pozycji nie może przekroczyć 999 999 999,99 zł");
}

QString quantityTooLargeText() { return QStringLiteral("Ilość nie może przekroczyć 9 999 999,999"); }

// Each line adds into the grand total and into the subtotal for its rate text, so two lines each
// inside the bound can still fail when their sum is not. Every per-rate subtotal and the grand
// total must pass for net, VAT and gross alike.
bool totalsWithinBound(const std::vector<LineAmounts>& lines)
{
    LineAmounts total;
    std::map<QString, LineAmounts> byRate;
    for (const LineAmounts& l : lines)
        for (LineAmounts* s : {&total, &byRate[l.rate]}) {
            s->net += l.net;
            s->vat += l.vat;
            s->gross += l.gross;
        }
    for (const auto& [rate, s] : byRate)
        if (!withinAmountBound(s.net) || !withinAmountBound(s.vat) || !withinAmountBound(s.gross))
            return false;
    return withinAmountBound(total.net) && withinAmountBound(total.vat) && withinAmountBound(total.gross);
}

QString totalsTooLargeText() { return QStringLiteral("Suma dokumentu nie może przekroczyć 999 999 999,99 zł"); }

// Checks run in this order and the first failure returns, so the field named is the first faulty
// one: name, rate name, classification, price, unit, quantity, discount, rate value, then the
// amounts.
std::variant<LineFailure, LineResult> evaluateLine(const LineEntry& e, PriceMode mode)
{
    auto fail = [](const char* message, LineField field) {
        return std::variant<LineFailure, LineResult>(LineFailure{QString::fromUtf8(message), field});
    };
    if (e.nazwa.isEmpty())
        return fail("Należy podać nazwę towaru / usługi", LineField::Nazwa);
    if (e.vatNazwa.isEmpty())
        return fail("Należy podać stawkę VAT", LineField::Vat);
    if (!e.czyPodst && e.pkwiu.isEmpty())
        return fail("Jeżeli 'Towar/Usługa' ma obniżoną stawkę VAT \nnależy podać jej klasyfikację PKWiU",
                    LineField::PKWIU);
    const auto price = readNumber(e.cena);
    if (!price)
        return fail("Niepoprawny format ceny \n Cena musi być liczbą rzeczywistą większą od 0", LineField::Cena);
    // Written as a negated comparison so a NaN price, for which every comparison is false, is
    // rejected as well.
    if (!(*price > 0))
        return fail("Cena musi być większa od 0", LineField::Cena);
    if (e.jm.isEmpty())
        return fail("Należy podać jednostkę miary", LineField::Jm);
    const auto quantity = readNumber(e.ilosc);
    if (!quantity)
        return fail("Niepoprawny foramt ilości \n Ilość musi być liczbą rzeczywistą większą od 0", LineField::Ilosc);
    if (!(*quantity > 0))
        return fail("Ilość musi być większa od 0", LineField::Ilosc);
    if (!withinQuantityBound(*quantity))
        return LineFailure{quantityTooLargeText(), LineField::Ilosc};
    // The discount must be a whole number from 0 to 100 inclusive.
    const auto discount = readInteger(e.rabat);
    if (!discount)
        return fail("Rabat musi być liczbą calkowitą", LineField::Rabat);
    if (*discount > 100 || *discount < 0)
        return fail("Rabat nie może być mniejszy od 0% ani większy niż 100%", LineField::Rabat);
    // The combo shows a rate only with a current rate row behind it; a rate without a readable
    // percent is no rate.
    const auto rate = readNumber(e.vatWart);
    if (!rate)
        return fail("Należy podać stawkę VAT", LineField::Vat);
    const auto values = computeLine(*price, *quantity, static_cast<long double>(*discount), *rate, mode);
    if (!values)
        return fail("Przy stawce VAT -100% nie można wyliczyć wartości netto z ceny brutto", LineField::Vat);
    if (const AmountFault f = amountFault(*price, *values); f != AmountFault::None)
        return LineFailure{amountTooLargeText(f), f == AmountFault::Price ? LineField::Cena : LineField::Ilosc};

    // Cells not listed here stay empty. Price, quantity and amounts are reformatted, while
    // discount, rate name and rate value keep the text as typed.
    LineResult r;
    r.values = *values;
    r.cells = QStringList(LineGridModel::InvoiceColumns);
    r.cells[Col_Symbol] = e.symbol;
    r.cells[Col_Nazwa] = e.nazwa;
    r.cells[Col_Nazwa_cd] = e.nazwaCd;
    r.cells[Col_PKWiU] = e.pkwiu;
    r.cells[Col_Ilosc] = text::formatQuantity(*quantity);
    r.cells[Col_Jm] = e.jm;
    r.cells[Col_Cena] = amountText(*price);
    r.cells[Col_Rabat] = e.rabat;
    r.cells[Col_Netto] = amountText(values->net);
    r.cells[Col_Stawka] = e.vatNazwa;
    r.cells[Col_Kwota_Vat] = amountText(values->vat);
    r.cells[Col_Brutto] = amountText(values->gross);
    r.cells[Col_Wart] = e.vatWart;
    return r;
}

} // namespace documents
