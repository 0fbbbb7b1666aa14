#pragma once
// The small XML parts of a workbook (the workbook, its relations, content types, styles)
// edited as text, so that a save changes only what it means to: an element found by its
// name, content put last inside it or the element left out, an attribute of a start tag set.
// QXmlStreamReader finds the places; the rest of the text stays byte for byte.
#include <QString>
#include <QXmlStreamReader>

#include <functional>
#include <vector>

namespace grid {

// Text for an attribute or element of XML, escaped as the cells' texts are (AppendEscaped).
QString XmlEscaped(const QString& Text);

// Where an element stands in an XML text: from its "<" to just after its end.
struct TXmlSpan {
    qsizetype Begin = -1, End = -1;
    QString QName;
    bool Formulas = false; // an <f> inside
    bool Found() const { return Begin >= 0; }
};

// The first element Match takes; none found when there is none. Malformed XML raises
// std::runtime_error.
TXmlSpan FindElement(const QString& Xml, const std::function<bool(const QXmlStreamReader&)>& Match);
TXmlSpan FindNamed(const QString& Xml, const char* Name);
// Xml with Content put last inside the element at Container.
QString InsertInto(const QString& Xml, const TXmlSpan& Container, const QString& Content);
QString Without(const QString& Xml, const TXmlSpan& Span);
// The prefix ("x:" or "") of an element's qualified name.
QString PrefixOf(const QString& QName);
// The start tag Tag with its attribute Name set to Value (added when missing).
QString WithAttribute(QString Tag, const QString& Name, const QString& Value);
// Xml with the count="" of the element Span set to N.
QString WithCount(const QString& Xml, const TXmlSpan& Span, qsizetype N);
// The children named Child of the first element named Parent, and that element's place.
std::vector<TXmlSpan> ChildElements(const QString& Xml, const char* Parent, const char* Child, TXmlSpan& Container);

} // namespace grid
