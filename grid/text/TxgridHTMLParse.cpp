/*
 * Turns the markup of formatted cell text into plain pieces for layout. It replaces character
 * entities before layout, maps colour names and "#RRGGBB" values to colours, and prepares and
 * unescapes text runs. Tag readers find attributes in the tag's upper-cased copy and return values
 * from either the upper-cased or the original text, relying on both having the same length so that
 * positions match.
 */
#include "grid/text/TxgridHTML.h"
#include "grid/text/TxgridHTMLTags.h"
#include "grid/text/TxgridStrings.h"

#include <array>
#include <utility>

namespace grid {

namespace {

// A colour name in lower case, as HTMLColorByName compares it exactly.
struct NamedColor {
    const char* name;
    ui::Color value;
};

constexpr std::array<NamedColor, 40> kColorNames{{
    {"clred", ui::clRed},
    {"clblack", ui::clBlack},
    {"clblue", ui::clBlue},
    {"clgreen", ui::clGreen},
    {"claqua", ui::clAqua},
    {"clyellow", ui::clYellow},
    {"clfuchsia", ui::clFuchsia},
    {"clwhite", ui::clWhite},
    {"cllime", ui::clLime},
    {"clsilver", ui::clSilver},
    {"clgray", ui::clGray},
    {"clolive", ui::clOlive},
    {"clnavy", ui::clNavy},
    {"clpurple", ui::clPurple},
    {"clteal", ui::clTeal},
    {"clmaroon", ui::clMaroon},
    {"clbackground", ui::clBackground},
    {"clactivecaption", ui::clActiveCaption},
    {"clinactivecaption", ui::clInactiveCaption},
    {"clmenu", ui::clMenu},
    {"clwindow", ui::clWindow},
    {"clwindowframe", ui::clWindowFrame},
    {"clmenutext", ui::clMenuText},
    {"clwindowtext", ui::clWindowText},
    {"clcaptiontext", ui::clCaptionText},
    {"clactiveborder", ui::clActiveBorder},
    {"clinactiveborder", ui::clInactiveBorder},
    {"clappworkspace", ui::clAppWorkSpace},
    {"clhighlight", ui::clHighlight},
    {"clhighlighttext", ui::clHighlightText},
    {"clbtnface", ui::clBtnFace},
    {"clbtnshadow", ui::clBtnShadow},
    {"clgraytext", ui::clGrayText},
    {"clbtntext", ui::clBtnText},
    {"clinactivecaptiontext", ui::clInactiveCaptionText},
    {"clbtnhighlight", ui::clBtnHighlight},
    {"cl3ddkshadow", ui::cl3DDkShadow},
    {"cl3dlight", ui::cl3DLight},
    {"clinfotext", ui::clInfoText},
    {"clinfobk", ui::clInfoBk},
}};

// Entities replaced before layout (the ampersand doubled: a single one marks a mnemonic).
struct Entity {
    QLatin1String name; // between "&" and ";"
    QChar by;           // what it becomes; "&amp;" becomes two of them
};
constexpr std::array<Entity, 9> kEntities{{
    {QLatin1String("amp"), QLatin1Char('&')},
    {QLatin1String("quot"), QLatin1Char('"')},
    {QLatin1String("sect"), QChar(0x00A7)},
    {QLatin1String("permil"), QChar(0x2030)},
    {QLatin1String("reg"), QChar(0x00AE)},
    {QLatin1String("copy"), QChar(0x00A9)},
    {QLatin1String("para"), QChar(0x00B6)},
    {QLatin1String("trade"), QChar(0x2122)},
    {QLatin1String("euro"), QChar(0x20AC)},
}};

// The entity whose name and ";" stand in the text at At (case ignored), or none.
const Entity* entityAt(QStringView Text, qsizetype At)
{
    // Entities start with a letter, so "&&" or "&;" are passed over without a table scan.
    if (At >= Text.size() || !Text.at(At).isLetter())
        return nullptr;
    // Each entry needs its name followed by ";", so "&amp" with no semicolon stays as it is.
    for (const Entity& e : kEntities) {
        const qsizetype semi = At + e.name.size();
        if (semi < Text.size() && Text.at(semi) == QLatin1Char(';')
            && Text.mid(At, e.name.size()).compare(e.name, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

// Every entity replaced, and again wherever a replacement opens another, until none is left
// (the doubled ampersand of "&amp;" opens one in "&amp;quot;", which becomes "&" and a double
// quote): in one pass, as a replacement brings no letter in. An ampersand that opens no
// entity as the pass reaches it never opens one, and only the second ampersand of "&amp;"
// replaced may open the next, with the text after it.
QString replaceEntities(const QString& Text)
{
    QString out;
    out.reserve(Text.size());
    const qsizetype n = Text.size();
    bool ampersand = false; // the second ampersand of "&amp;", standing before Text[i]
    // The loop runs one step past the end while a second ampersand is pending, so "a&amp;" ends as
    // "a&&".
    for (qsizetype i = 0; i < n || ampersand;) {
        if (ampersand || Text.at(i) == QLatin1Char('&')) {
            // A pending ampersand has already been consumed, so the entity name starts at i
            // itself.
            const qsizetype name = ampersand ? i : i + 1;
            if (const Entity* e = entityAt(Text, name)) {
                out += e->by;
                // Only "&amp;" leaves an ampersand pending; "&amp;x" gives "&&x".
                ampersand = e->by == QLatin1Char('&');
                i = name + e->name.size() + 1;
                continue;
            }
            // When the pending ampersand opens no entity it is written out plainly and the same
            // position is tried again as ordinary text.
            if (ampersand) {
                out += QLatin1Char('&');
                ampersand = false;
                continue;
            }
        }
        // An ampersand that opens no entity is copied like any other character.
        out += Text.at(i++);
    }
    return out;
}

int hexDigit(QChar c)
{
    const int code = c.unicode();
    // Maps '0'–'9' to 0–9 and 'A'–'F' to 10–15; callers pass upper-cased text.
    return code < 'A' ? code - 48 : code - 55;
}

int leadingSignedInt(const QString& Text, qsizetype From)
{
    bool negative = false;
    if (From < Text.size() && Text.at(From) == QLatin1Char('-')) {
        negative = true;
        ++From;
    }
    // A leading minus is taken here and the rest is read by LeadingInt, whose result is negated.
    const int v = LeadingInt(Text.mid(From));
    return negative ? -v : v;
}

} // namespace

ui::Color HTMLColorByName(const QString& Name)
{
    for (const NamedColor& c : kColorNames)
        if (Name == QLatin1String(c.name))
            return c.value;
    // An unknown name yields 0.
    return 0;
}

int HexByte(const QString& Pair)
{
    if (Pair.size() < 2)
        return 0;
    // "1F" gives 1 * 16 + 15 = 31; the mask keeps the result inside one byte.
    return (hexDigit(Pair.at(0)) * 16 + hexDigit(Pair.at(1))) & 0xFF;
}

ui::Color HexToColor(const QString& Value)
{
    const int r = HexByte(Value.mid(1, 2));
    const int g = HexByte(Value.mid(3, 2));
    const int b = HexByte(Value.mid(5, 2));
    // Red goes in the low byte: "#FF8000" gives 255 + 128 * 256 + 0 = 33023.
    return ui::Color(r) + ui::Color(g) * 256 + ui::Color(b) * 65536;
}

namespace html {

QString PrepareText(const QString& Text)
{
    QString s = Text.contains(QLatin1Char('&')) ? replaceEntities(Text) : Text;
    const qsizetype hash = s.indexOf(QLatin1String("<#"));
    if (hash >= 0) {
        // Removes the "<" of the first "<#" and then its closing ">", so "a<#x>b" becomes "a#xb";
        // later occurrences stay as they are.
        s.remove(hash, 1);
        const qsizetype close = s.indexOf(QLatin1Char('>'), hash);
        if (close >= 0)
            s.remove(close, 1);
    }
    // Line feeds are dropped and carriage returns become line breaks, so a CR LF pair yields a
    // single "<BR>".
    if (s.contains(QChar(10)))
        s.remove(QChar(10));
    if (s.contains(QChar(13)))
        s.replace(QChar(13), QLatin1String("<BR>"));
    return s;
}

QString ConvertRun(const QString& Run)
{
    if (!Run.contains(QLatin1Char('&')))
        return Run;
    QString s = Run;
    // Matched in any case; a non-breaking space becomes an ordinary one.
    s.replace(QLatin1String("&nbsp;"), QLatin1String(" "), Qt::CaseInsensitive);
    s.replace(QLatin1String("&lt;"), QLatin1String("<"), Qt::CaseInsensitive);
    s.replace(QLatin1String("&gt;"), QLatin1String(">"), Qt::CaseInsensitive);
    return s;
}

QString ShownText(const QString& Run)
{
    if (!Run.contains(QLatin1Char('&')))
        return Run;
    QString r;
    r.reserve(Run.size());
    for (qsizetype i = 0; i < Run.size(); ++i) {
        if (Run.at(i) == QLatin1Char('&')) {
            // Each ampersand is dropped and the character after it kept, so "&File" shows "File"
            // and "a&&b" shows "a&b"; a trailing ampersand vanishes.
            if (i + 1 < Run.size())
                r += Run.at(++i);
            continue;
        }
        r += Run.at(i);
    }
    return r;
}

QString UpperSameLength(const QString& Text)
{
    QString r = Text;
    // Upper-casing one QChar at a time keeps the length, whereas a whole-string upper-case may not
    // (ß becomes "SS"), so indexes found in Upper also hold in Text.
    for (QChar& c : r)
        c = c.toUpper();
    return r;
}

QString Tag::attr(QLatin1String Name, bool KeepCase, bool* Found) const
{
    // The first occurrence of Name anywhere in the tag is used, so it can also match inside
    // another attribute or inside a value.
    const qsizetype at = Upper.indexOf(Name);
    if (Found)
        *Found = at >= 0;
    if (at < 0)
        return {};
    // The value is the next quoted string after the name, so Found can be true while the result is
    // empty.
    const qsizetype open = Upper.indexOf(QLatin1Char('"'), at + Name.size());
    if (open < 0)
        return {};
    const qsizetype close = Upper.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0)
        return {};
    // For `<IMG SRC="a.png">`, attr("SRC", true) returns "a.png" and attr("SRC", false) returns
    // "A.PNG".
    return (KeepCase ? Text : Upper).mid(open + 1, close - open - 1);
}

QString Tag::firstQuoted() const
{
    const qsizetype open = Text.indexOf(QLatin1Char('"'));
    if (open < 0)
        return {};
    const qsizetype close = Text.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0)
        return {};
    return Text.mid(open + 1, close - open - 1);
}

int Tag::fontSize() const
{
    const qsizetype at = Upper.indexOf(QLatin1String("SIZE"));
    if (at < 0)
        return 0;
    qsizetype p = Upper.indexOf(QLatin1Char('='), at + 4);
    if (p < 0)
        return 0;
    ++p;
    // Spaces after "=" and an opening quote are skipped, so SIZE = "3" and SIZE=3 read alike.
    while (p < Upper.size() && Upper.at(p) == QLatin1Char(' '))
        ++p;
    if (p < Upper.size() && Upper.at(p) == QLatin1Char('"'))
        ++p;
    const int n = LeadingInt(Upper.mid(p));
    // Sizes 1–5 are mapped to points (3 gives 12). Other positive numbers are taken as points as
    // they stand, and zero or less gives 0.
    switch (n) {
    case 1: return 8;
    case 2: return 10;
    case 3: return 12;
    case 4: return 14;
    case 5: return 16;
    default: return n > 0 ? n : 0;
    }
}

int Tag::angle() const
{
    // The search starts at index 2 and takes the first 'A' from there, then the signed number
    // after the next quote.
    const qsizetype a = Upper.indexOf(QLatin1Char('A'), 2);
    if (a < 0)
        return 0;
    const qsizetype q = Upper.indexOf(QLatin1Char('"'), a);
    if (q < 0)
        return 0;
    return leadingSignedInt(Upper, q + 1);
}

ui::Color AttrColor(const QString& UpperValue)
{
    if (UpperValue.startsWith(QLatin1Char('#')))
        return HexToColor(UpperValue);
    // Names are looked up in lower case because the table holds them that way; "#..." values are
    // read as hex.
    return HTMLColorByName(UpperValue.toLower());
}

} // namespace html
} // namespace grid
