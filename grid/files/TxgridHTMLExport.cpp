// The grid written as an HTML table (optionally an XHTML 1.0 Strict document) with the
// cells' colours, font styles, spans and links, and as a simple XML document with one
// element per row and one per field.
#include "grid/files/TxgridFiles.h"

#include "grid/files/TGridFiles.h"
#include "grid/core/Txgrid.h"
#include "grid/controls/TxgridSaveFile.h"
#include "grid/controls/Txutil.h"

#include <QIODevice>

namespace grid {

namespace files {

namespace {

QString Num(int Value) { return QString::number(Value); }

// A blank, the name, "=" and the value in double quotes.
QString Attr(const QString& Name, const QString& Value)
{
    return QLatin1Char(' ') + Name + QStringLiteral("=\"") + Value + QLatin1Char('"');
}

QString Colour(TColor Color) { return QLatin1Char('#') + HTMLColor(Color); }

// Line breaks as <br>, web and mail addresses as links. Nothing is escaped: formatting tags
// in a cell pass into the document.
QString CellHTML(const TTxStringGrid& Grid, const QString& Text)
{
    QString t = HTMLLineBreaks(Text);
    // With URLShow off, or when the text already holds a closing tag such as "</b>", the text is
    // returned with its line breaks converted but never wrapped in a link.
    if (!Grid.URLShow() || Text.contains(QLatin1String("</")))
        return t;
    // The "://" offset is searched again in t, because converting line breaks can change offsets
    // between Text and t.
    if (const qsizetype p = Text.indexOf(QLatin1String("://")); p >= 0) {
        const qsizetype q = t.indexOf(QLatin1String("://"));
        const QString label = Grid.URLFull() ? t : t.mid(q + 3, 255);
        t = QStringLiteral("<a href=") + t + QLatin1Char('>') + label + QStringLiteral("</a>");
    }
    // This reads the raw Text, so a mailto link replaces any link built above. The label drops the
    // 7 characters of "mailto:": "mailto:x@y" shows as "x@y".
    if (const qsizetype p = Text.indexOf(QLatin1String("mailto:")); p >= 0)
        t = QStringLiteral("<a href=") + Text + QLatin1Char('>') + Text.mid(p + 7, 255) + QStringLiteral("</a>");
    return t;
}

// Left is the default, so only right and centre give an attribute. An empty cell gets none
// whatever its alignment.
QString AlignAttr(TAlignment HAlign, const QString& Text)
{
    if (Text.isEmpty())
        return QString();
    if (HAlign == taRightJustify)
        return Attr(QStringLiteral("align"), QStringLiteral("right"));
    if (HAlign == taCenter)
        return Attr(QStringLiteral("align"), QStringLiteral("center"));
    return QString();
}

// Only &, < and > are replaced, which is enough for text placed between tags, as WriteXML does.
QString XMLEscaped(const QString& Text)
{
    QString t;
    t.reserve(Text.size());
    for (QChar c : Text) {
        if (c == QLatin1Char('&'))
            t += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            t += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            t += QStringLiteral("&gt;");
        else
            t += c;
    }
    return t;
}

} // namespace

QString CharsetMeta(TTextCoding Coding)
{
    // Maps the coding to a charset name. tcAnsi gives windows-1250, either UTF-16 byte order gives
    // "utf-16", and every other coding gives "utf-8".
    const char* name = Coding == tcAnsi              ? "windows-1250"
        : Coding == tcUtf16LE || Coding == tcUtf16BE ? "utf-16"
                                                     : "utf-8";
    return QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">")
        .arg(QLatin1String(name));
}

// Builds the document line by line. FC and FR are 0 when fixed cells are saved; otherwise they are
// the fixed counts, so the loops below begin past the fixed area.
QStringList HTMLLines(TTxStringGrid& Grid)
{
    const THTMLSettings& S = Grid.HTMLSettings();
    const int FC = Grid.SaveWithFixedCells ? 0 : Grid.FixedCols();
    const int FR = Grid.SaveWithFixedCells ? 0 : Grid.FixedRows();
    QStringList L;
    if (S.XHTML) {
        L << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
          << QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"")
          << QStringLiteral("\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">")
          << QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">");
    }
    if (!S.PrefixTag.isEmpty())
        L << S.PrefixTag;
    // TableStyle is appended as raw attribute text. Width is a percentage, so a Width of 100 gives
    // width="100%".
    QString table = QStringLiteral("<table") + Attr(QStringLiteral("border"), Num(S.BorderSize))
        + Attr(QStringLiteral("cellspacing"), Num(S.CellSpacing))
        + Attr(QStringLiteral("cellpadding"), Num(S.CellPadding));
    if (!S.TableStyle.isEmpty())
        table += QLatin1Char(' ') + S.TableStyle;
    L << table + Attr(QStringLiteral("width"), Num(S.Width) + QLatin1Char('%')) + QLatin1Char('>');

    // When WordWrap is off, every cell of the table, header included, carries nowrap.
    const QString N = Grid.WordWrap ? QString() : QStringLiteral(" nowrap");
    const QString fixedColour = Attr(QStringLiteral("bgcolor"), Colour(Grid.FixedColor));
    // Index is a position in ColWidths. Outside its count no width is written: with 3 entries,
    // index 3 gives nothing.
    auto width = [&](int Index) {
        if (Index < 0 || Index >= S.ColWidths.Count())
            return QString();
        return QStringLiteral(" width=") + Num(S.ColWidths.GetInteger(Index));
    };
    QString text;
    // The header row exists only when fixed cells are saved and there is at least one fixed row.
    // It writes row 0 bold in the fixed colour across all columns, and the data rows then start at
    // 1.
    const bool header = Grid.SaveWithFixedCells && Grid.FixedRows() > 0;
    if (header) {
        L << QStringLiteral("<tr>");
        for (int i = 0; i < Grid.colCount(); ++i) {
            Grid.SaveCell(Grid.RemapCol(i), 0, text);
            TAlignment ha = taLeftJustify;
            TVAlignment va = vtaTop;
            Grid.GetCellAlignment(i, 0, ha, va);
            const QString T = text.isEmpty() ? QStringLiteral("<br>") : CellHTML(Grid, text);
            L << QStringLiteral("<td") + N + AlignAttr(ha, text) + fixedColour + width(i) + QStringLiteral("><b>") + T
                    + QStringLiteral("</b></td>");
        }
        L << QStringLiteral("</tr>");
    }
    for (int r = header ? 1 : FR; r < Grid.rowCount(); ++r) {
        L << QStringLiteral("<tr>");
        for (int c = FC; c < Grid.colCount(); ++c) {
            const int real = Grid.RemapCol(c);
            if (Grid.ShownBase(c, r) != TPoint(c, r))
                continue; // covered by a merged cell: its first shown cell stands for it
            // CellSpan counts extra cells beyond the first, hence the +1. A span of (1,0) gives
            // colspan="2" and no rowspan.
            const TPoint span = Grid.CellSpan(real, r);
            QString spans;
            if (span.x() > 0)
                spans += Attr(QStringLiteral("colspan"), Num(span.x() + 1));
            if (span.y() > 0)
                spans += Attr(QStringLiteral("rowspan"), Num(span.y() + 1));
            // Cells in the fixed area start with the fixed colour. A brush colour below replaces
            // it only when SaveColor is set.
            QString C = r < Grid.FixedRows() || c < Grid.FixedCols() ? fixedColour : QString();
            // The colours and style painting would give, from none.
            ui::Brush brush;
            // clNone marks a value as unset, so only the colours GetVisualProperties actually
            // assigns are written.
            brush.color = ui::clNone;
            ui::Font font;
            font.color = ui::clNone;
            font.style = 0;
            TGridDrawState state = 0;
            TAlignment ha = taLeftJustify;
            TVAlignment va = vtaTop;
            bool wrap = Grid.WordWrap;
            Grid.GetVisualProperties(c, r, state, false, false, brush, font, ha, va, wrap);
            if (brush.color != ui::clNone && S.SaveColor)
                C = Attr(QStringLiteral("bgcolor"), Colour(brush.color));
            QString F, F2, O, O2;
            if (font.color != ui::clNone && S.SaveColor) {
                F = QStringLiteral("<font") + Attr(QStringLiteral("color"), Colour(font.color)) + QLatin1Char('>');
                F2 = QStringLiteral("</font>");
            }
            // Opening tags are appended and closing tags prepended, so they nest. Bold and italic
            // give <b><i>…</i></b>.
            if (S.SaveFonts) {
                if (font.bold()) {
                    O += QStringLiteral("<b>");
                    O2.prepend(QStringLiteral("</b>"));
                }
                if (font.italic()) {
                    O += QStringLiteral("<i>");
                    O2.prepend(QStringLiteral("</i>"));
                }
                if (font.underline()) {
                    O += QStringLiteral("<u>");
                    O2.prepend(QStringLiteral("</u>"));
                }
            }
            // Data rows carry widths only when there is no header row. The index is counted from
            // the first saved column, c - FC.
            const QString W = header ? QString() : width(c - FC);
            const TPoint holder = Grid.BaseCell(real, r); // a block's text is its base's
            Grid.SaveCell(holder.x(), holder.y(), text);
            // An empty cell gets a line break as its content, self-closing in XHTML.
            const QString T = !text.isEmpty() ? CellHTML(Grid, text)
                : S.XHTML                     ? QStringLiteral("<br/>")
                                              : QStringLiteral("<br>");
            L << QStringLiteral("<td") + spans + N + AlignAttr(ha, text) + C + W + QLatin1Char('>') + F + O + T + O2
                    + F2 + QStringLiteral("</td>");
        }
        L << QStringLiteral("</tr>");
    }
    L << QStringLiteral("</table>");
    if (!S.SuffixTag.isEmpty())
        L << S.SuffixTag;
    if (S.XHTML)
        L << QStringLiteral("</html>");
    return L;
}

// The root element is named ListDescr, with a RecordDescr element for each saved row and one
// element for each saved column. Tags come from FieldDescr by position and fall back to FIELDk.
// With 3 columns and 2 names, the third column is FIELD2.
void WriteXML(TTxStringGrid& Grid, QIODevice& Device, const QString& ListDescr, const QString& RecordDescr,
              const QStringList* FieldDescr, const QString& Name)
{
    // UTF-8: the declaration names no encoding, so a reader takes the document as UTF-8.
    TLineWriter out(Device, tcUtf8, Name);
    out.WriteLine(QStringLiteral("<?xml version=\"1.0\"?>"));
    out.WriteLine(QLatin1Char('<') + ListDescr + QLatin1Char('>'));
    const int c0 = Grid.GetSaveStartCol();
    // real[k] is the stored column that SaveCell reads for the k-th saved column.
    const std::vector<int> real = StoreColumns(Grid, c0, Grid.GetSaveEndCol());
    QString text;
    for (int r = Grid.GetSaveStartRow(); r <= Grid.GetSaveEndRow(); ++r) {
        out.WriteLine(QLatin1Char('<') + RecordDescr + QLatin1Char('>'));
        for (std::size_t k = 0; k < real.size(); ++k) {
            // A null FieldDescr names every field FIELD0, FIELD1 and so on.
            const QString tag = FieldDescr && int(k) < FieldDescr->size() ? FieldDescr->at(int(k))
                                                                          : QStringLiteral("FIELD") + Num(int(k));
            Grid.SaveCell(real[k], r, text);
            out.WriteLine(QLatin1Char('<') + tag + QLatin1Char('>') + XMLEscaped(text) + QStringLiteral("</") + tag
                          + QLatin1Char('>'));
        }
        out.WriteLine(QStringLiteral("</") + RecordDescr + QLatin1Char('>'));
    }
    out.WriteLine(QStringLiteral("</") + ListDescr + QLatin1Char('>'));
    // SaveToXML commits the file only after this returns, so everything must be written by here.
    out.Finish();
}

} // namespace files

// --- the grid's methods --------------------------------------------------------------------

void TGridFiles::OutputToHTML(const QString& FileName, bool AppendMode)
{
    const THTMLSettings& S = FGrid.HTMLSettings();
    // The lines of the header and footer files surround the generated table unchanged.
    const QStringList header = files::ReadFileLines(S.HeaderFile), footer = files::ReadFileLines(S.FooterFile);
    QStringList lines = header + files::HTMLLines(FGrid) + footer;
    TSaveFile f(FileName, AppendMode);
    // UTF-8, as the XHTML document declares. The plain table opens a file with the byte order
    // mark (browsers go by it), and says its coding (that of a file it is added to, if not
    // UTF-8) before it begins, after any header, which may declare another.
    files::TLineWriter out(f.Device(), files::tcUtf8, FileName, !S.XHTML);
    // The charset meta goes at index header.size(), just after the header lines and before the
    // XHTML prolog or prefix tag. CodingFor looks at all the lines to pick the coding named.
    if (!S.XHTML)
        lines.insert(header.size(), files::CharsetMeta(out.CodingFor(lines)));
    for (const QString& l : lines)
        out.WriteLine(l);
    out.Finish();
    // Commit comes after Finish, so the target receives the completed document. AppendMode decides
    // whether it is added to an existing file.
    f.Commit();
}

void TGridFiles::SaveToXML(const QString& FileName, const QString& ListDescr, const QString& RecordDescr,
                           const QStringList* FieldDescr)
{
    // Unlike OutputToHTML, no append mode is passed here.
    TSaveFile f(FileName);
    files::WriteXML(FGrid, f.Device(), ListDescr, RecordDescr, FieldDescr, FileName);
    f.Commit();
}

} // namespace grid
