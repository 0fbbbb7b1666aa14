// The small XML parts of a workbook edited as text (TxgridXmlEdit.h).
#include "grid/files/TxgridXmlEdit.h"

#include "grid/files/TxgridSheetPart.h"

#include <QRegularExpression>
#include <stdexcept>

namespace grid {

// Text for an attribute or element of XML, escaped as the cells' texts are (AppendEscaped).
QString XmlEscaped(const QString& Text)
{
    QByteArray out;
    AppendEscaped(out, Text);
    return QString::fromUtf8(out);
}

TXmlSpan FindElement(const QString& Xml, const std::function<bool(const QXmlStreamReader&)>& Match)
{
    QXmlStreamReader x(Xml);
    TXmlSpan span;
    int depth = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (span.Found()) {
                ++depth;
                span.Formulas = span.Formulas || x.name() == QLatin1String("f");
            } else if (Match(x)) {
                span.Begin = Xml.lastIndexOf(QLatin1Char('<'), qsizetype(x.characterOffset()) - 1);
                span.QName = x.qualifiedName().toString();
            }
        } else if (x.isEndElement() && span.Found()) {
            if (depth-- == 0) {
                span.End = qsizetype(x.characterOffset());
                return span;
            }
        }
    }
    if (x.hasError())
        throw std::runtime_error("xml");
    return TXmlSpan();
}

TXmlSpan FindNamed(const QString& Xml, const char* Name)
{
    return FindElement(Xml, [Name](const QXmlStreamReader& x) { return x.name() == QLatin1String(Name); });
}

// Xml with Content put last inside the element at Container.
QString InsertInto(const QString& Xml, const TXmlSpan& Container, const QString& Content)
{
    if (Xml.mid(Container.End - 2, 2) == QLatin1String("/>"))
        return Xml.left(Container.End - 2) + QLatin1Char('>') + Content + QLatin1String("</") + Container.QName
            + QLatin1Char('>') + Xml.mid(Container.End);
    const qsizetype close = Xml.lastIndexOf(QLatin1String("</"), Container.End - 1);
    return Xml.left(close) + Content + Xml.mid(close);
}

QString Without(const QString& Xml, const TXmlSpan& Span)
{
    return Span.Found() ? Xml.left(Span.Begin) + Xml.mid(Span.End) : Xml;
}

// The prefix ("x:" or "") of an element's qualified name.
QString PrefixOf(const QString& QName)
{
    const qsizetype colon = QName.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : QName.left(colon + 1);
}

// The start tag Tag with its attribute Name set to Value (added when missing).
QString WithAttribute(QString Tag, const QString& Name, const QString& Value)
{
    const QRegularExpression re(
        QStringLiteral("\\s%1\\s*=\\s*(\"[^\"]*\"|'[^']*')").arg(QRegularExpression::escape(Name)));
    const QRegularExpressionMatch m = re.match(Tag);
    if (m.hasMatch())
        return Tag.replace(m.capturedStart(1), m.capturedLength(1), QLatin1Char('"') + Value + QLatin1Char('"'));
    const qsizetype end = Tag.endsWith(QLatin1String("/>")) ? Tag.size() - 2 : Tag.size() - 1;
    return Tag.insert(end, QLatin1Char(' ') + Name + QLatin1String("=\"") + Value + QLatin1Char('"'));
}

// Xml with the count="" of the element Span set to N.
QString WithCount(const QString& Xml, const TXmlSpan& Span, qsizetype N)
{
    const qsizetype tagEnd = Xml.indexOf(QLatin1Char('>'), Span.Begin) + 1;
    return Xml.left(Span.Begin)
        + WithAttribute(Xml.mid(Span.Begin, tagEnd - Span.Begin), QStringLiteral("count"), QString::number(N))
        + Xml.mid(tagEnd);
}

// The children named Child of the first element named Parent, and that element's place.
std::vector<TXmlSpan> ChildElements(const QString& Xml, const char* Parent, const char* Child, TXmlSpan& Container)
{
    std::vector<TXmlSpan> out;
    Container = TXmlSpan();
    QXmlStreamReader x(Xml);
    int depth = -1;
    while (!x.atEnd()) {
        x.readNext();
        const qsizetype at = qsizetype(x.characterOffset());
        if (x.isStartElement()) {
            if (depth < 0 && Container.Found())
                continue;
            if (depth < 0 && x.name() == QLatin1String(Parent)) {
                Container.Begin = Xml.lastIndexOf(QLatin1Char('<'), at - 1);
                Container.QName = x.qualifiedName().toString();
                depth = 0;
                continue;
            }
            if (depth >= 0 && ++depth == 1 && x.name() == QLatin1String(Child))
                out.push_back({Xml.lastIndexOf(QLatin1Char('<'), at - 1), -1, x.qualifiedName().toString()});
        } else if (x.isEndElement() && depth >= 0) {
            if (depth == 0) {
                Container.End = at;
                depth = -1;
            } else if (depth-- == 1 && !out.empty() && out.back().End < 0) {
                out.back().End = at;
            }
        }
    }
    if (x.hasError())
        throw std::runtime_error("styles");
    return out;
}

} // namespace grid
