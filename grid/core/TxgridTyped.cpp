// TTxStringGrid: cells read and written as numbers, dates and times; highlighting and marking
// found text; running the cell checker; filling; the disjunct row selection; repainting parts
// of the grid; the counts with their always-switches; the indent of rows under a node.
#include "grid/core/Txgrid.h"

#include "grid/controls/Tsgcheck.h"
#include "grid/controls/TxgridError.h"
#include "grid/text/TxgridStrings.h"
#include "platform/text/Dates.h"
#include "platform/text/Numbers.h"
#include "platform/text/Regional.h"

#include <QRandomGenerator>
#include <QTime>
#include <cmath>
#include <cstdio>

namespace grid {

namespace {
const QString kIntError = QStringLiteral("Cell does not contain integer value");
const QString kFloatError = QStringLiteral("Cell does not contain a float value");

// A C-style format with one floating-point argument ("%.2f", "%8.3e", "Suma: %g"), written
// with the desktop's decimal separator; %n and %m are written as %f.
QString FormatFloat(const QString& Format, double Value)
{
    // Only the first '%' is used. A format without one comes back unchanged, so the value does not
    // appear in the text at all.
    const qsizetype p = Format.indexOf(QLatin1Char('%'));
    if (p < 0)
        return Format;
    qsizetype q = p + 1;
    // Flag, width and precision characters are skipped to reach the conversion letter. For "%8.3e"
    // this leaves q on the 'e' at index 4.
    while (q < Format.size() && QStringLiteral("-+ #0123456789.").contains(Format.at(q)))
        ++q;
    // A '%' with nothing but flags or digits after it leaves the format as it is.
    if (q >= Format.size())
        return Format;
    char conv = char(Format.at(q).toLatin1());
    // 'n' and 'm' reach snprintf as 'f', so the double is written in plain fixed-point form.
    if (conv == 'n' || conv == 'm')
        conv = 'f';
    // Any other conversion letter returns the format untouched, so snprintf only ever gets one of
    // f, F, e, E, g or G with the double argument.
    if (!QByteArrayView("fFeEgG").contains(conv))
        return Format;
    // spec holds just the '%…conv' piece. For "Suma: %g" it is "%g"; the text before and after is
    // joined back on afterwards.
    const QByteArray spec = Format.mid(p, q - p).toLatin1() + conv;
    char buf[512];
    std::snprintf(buf, sizeof buf, spec.constData(), Value);
    QString number = QString::fromLatin1(buf);
    // The number from snprintf is taken to use '.', and each '.' becomes the desktop separator.
    // With a comma separator, 3.14159 and "%.2f" give "3.14", then "3,14".
    number.replace(QLatin1Char('.'), text::decimalSeparator());
    // q + 1 skips the conversion letter, so only the first conversion is replaced and the rest is
    // copied literally.
    return Format.left(p) + number + Format.mid(q + 1);
}
} // namespace

// --- typed access ------------------------------------------------------------------------

int TTxStringGrid::GetInts(int ACol, int ARow)
{
    const QString s = GetCellEx(ACol, ARow);
    bool ok = false;
    // An empty cell reads as 0 instead of failing. Any other text that text::parseInt rejects
    // throws ETxGridError.
    const int v = text::parseInt(s.isEmpty() ? QStringLiteral("0") : s, &ok);
    if (!ok)
        throw ETxGridError(kIntError);
    return v;
}

// Written with QString::number, so the text has no thousands separators and no regional
// formatting.
void TTxStringGrid::SetInts(int ACol, int ARow, int Value) { SetCellEx(ACol, ARow, QString::number(Value)); }

double TTxStringGrid::GetFloats(int ACol, int ARow)
{
    // Separators are stripped before parsing, and an empty result counts as 0, as in GetInts.
    QString s = RemoveSeps(GetCellEx(ACol, ARow));
    if (s.isEmpty())
        s = QStringLiteral("0");
    bool ok = false;
    const double v = s.toDouble(&ok); // full-stop notation after RemoveSeps
    if (!ok)
        throw ETxGridError(kFloatError);
    return v;
}

void TTxStringGrid::SetFloats(int ACol, int ARow, double Value)
{
    // FloatFormat decides the text. A format without a float conversion stores the format text
    // itself.
    SetCellEx(ACol, ARow, FormatFloat(FloatFormat, Value));
}

TDateTime TTxStringGrid::GetDates(int ACol, int ARow)
{
    const QString s = GetCellEx(ACol, ARow);
    // Whitespace is trimmed before parsing, but the error message quotes the untrimmed cell text.
    const QDate d = text::textToDate(s.trimmed());
    if (!d.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(s));
    // Only a date is parsed, so the returned TDateTime has no time part.
    return DateToDateTime(d);
}

void TTxStringGrid::SetDates(int ACol, int ARow, TDateTime Value)
{
    SetCellEx(ACol, ARow, text::dateToText(DateTimeToDate(Value)));
}

TDateTime TTxStringGrid::GetTimes(int ACol, int ARow)
{
    const QString s = GetCellEx(ACol, ARow).trimmed();
    // The seconds form is tried first, then hours and minutes. "7:05" fails "H:mm:ss" and passes
    // "H:mm"; "H" accepts one- or two-digit hours.
    QTime t = QTime::fromString(s, QStringLiteral("H:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(s, QStringLiteral("H:mm"));
    if (!t.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(s));
    // The result is a fraction of a day with no date part. For example, 12:00:00 gives 43200000 /
    // 86400000 = 0.5.
    return t.msecsSinceStartOfDay() / 86400000.0;
}

void TTxStringGrid::SetTimes(int ACol, int ARow, TDateTime Value)
{
    // Only the fractional part counts, and fabs makes negative values use its magnitude. So -1.25
    // gives 0.25, which is 06:00:00.
    double frac = std::fabs(Value - std::trunc(Value));
    // Rounding can reach exactly 86400000 for fractions very close to 1. The modulo wraps that to
    // 0, written as 00:00:00.
    const int ms = int(std::llround(frac * 86400000.0)) % 86400000;
    SetCellEx(ACol, ARow, QTime::fromMSecsSinceStartOfDay(ms).toString(QStringLiteral("HH:mm:ss")));
}

// --- highlighting and marking ------------------------------------------------------------

QString TTxStringGrid::HilightText(bool DoCase, const QString& S, const QString& Text)
{
    // Highlighting uses the tag "hi" and marking uses "e". Both pass through HTMLHilight, so the
    // two kinds are added and removed independently.
    return HTMLHilight(S, Text, QStringLiteral("hi"), DoCase);
}

QString TTxStringGrid::UnHilightText(const QString& S) { return HTMLUnHilight(S, QStringLiteral("hi")); }

QString TTxStringGrid::MarkText(bool DoCase, const QString& S, const QString& Text)
{
    return HTMLHilight(S, Text, QStringLiteral("e"), DoCase);
}

QString TTxStringGrid::UnMarkText(const QString& S) { return HTMLUnHilight(S, QStringLiteral("e")); }

// The bounds are inclusive, with rows in the outer loop and columns in the inner one. Every cell
// in the range is written back through SetCellEx.
void TTxStringGrid::MarkCells(const QString& Text, const QString& Tag, bool DoCase, int FromCol, int FromRow, int ToCol,
                              int ToRow)
{
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromCol; c <= ToCol; ++c)
            SetCellEx(c, r, HTMLHilight(GetCellEx(c, r), Text, Tag, DoCase));
}

void TTxStringGrid::UnMarkCells(const QString& Tag, int FromCol, int FromRow, int ToCol, int ToRow)
{
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromCol; c <= ToCol; ++c)
            SetCellEx(c, r, HTMLUnHilight(GetCellEx(c, r), Tag));
}

// Mark picks the "e" tag, otherwise "hi". With Undo the tag is removed, and Text and DoCase are
// ignored.
void TTxStringGrid::HilightRange(bool Mark, bool Undo, bool DoCase, const QString& Text, int FromCol, int FromRow,
                                 int ToCol, int ToRow)
{
    const QString tag = Mark ? QStringLiteral("e") : QStringLiteral("hi");
    if (Undo)
        UnMarkCells(tag, FromCol, FromRow, ToCol, ToRow);
    else
        MarkCells(Text, tag, DoCase, FromCol, FromRow, ToCol, ToRow);
}

// Each expansion defines four apply and four remove methods (cell, column, row, grid). With Fixed
// true a span covers every row or column. Otherwise it runs from the first non-fixed index to just
// before the footers or right fixed columns. With rowCount 10, fixedRows 1 and FixedFooters 2,
// that is rows 1..7.
#define TX_HILIGHT_FAMILY(NAME, UNNAME, MARK)                                                                          \
    void TTxStringGrid::NAME##InCell(bool DoCase, int ACol, int ARow, const QString& Text)                             \
    {                                                                                                                  \
        HilightRange(MARK, false, DoCase, Text, ACol, ARow, ACol, ARow);                                               \
    }                                                                                                                  \
    void TTxStringGrid::NAME##InCol(bool Fixed, bool DoCase, int ACol, const QString& Text)                            \
    {                                                                                                                  \
        HilightRange(MARK, false, DoCase, Text, ACol, Fixed ? 0 : fixedRows(), ACol,                                   \
                     Fixed ? rowCount() - 1 : rowCount() - FixedFooters() - 1);                                        \
    }                                                                                                                  \
    void TTxStringGrid::NAME##InRow(bool Fixed, bool DoCase, int ARow, const QString& Text)                            \
    {                                                                                                                  \
        HilightRange(MARK, false, DoCase, Text, Fixed ? 0 : fixedCols(), ARow,                                         \
                     Fixed ? colCount() - 1 : colCount() - FixedRightCols() - 1, ARow);                                \
    }                                                                                                                  \
    void TTxStringGrid::NAME##InGrid(bool Fixed, bool DoCase, const QString& Text)                                     \
    {                                                                                                                  \
        HilightRange(MARK, false, DoCase, Text, Fixed ? 0 : fixedCols(), Fixed ? 0 : fixedRows(),                      \
                     Fixed ? colCount() - 1 : colCount() - FixedRightCols() - 1,                                       \
                     Fixed ? rowCount() - 1 : rowCount() - FixedFooters() - 1);                                        \
    }                                                                                                                  \
    void TTxStringGrid::UNNAME##InCell(int ACol, int ARow)                                                             \
    {                                                                                                                  \
        HilightRange(MARK, true, false, QString(), ACol, ARow, ACol, ARow);                                            \
    }                                                                                                                  \
    void TTxStringGrid::UNNAME##InCol(bool Fixed, int ACol)                                                            \
    {                                                                                                                  \
        HilightRange(MARK, true, false, QString(), ACol, Fixed ? 0 : fixedRows(), ACol,                                \
                     Fixed ? rowCount() - 1 : rowCount() - FixedFooters() - 1);                                        \
    }                                                                                                                  \
    void TTxStringGrid::UNNAME##InRow(bool Fixed, int ARow)                                                            \
    {                                                                                                                  \
        HilightRange(MARK, true, false, QString(), Fixed ? 0 : fixedCols(), ARow,                                      \
                     Fixed ? colCount() - 1 : colCount() - FixedRightCols() - 1, ARow);                                \
    }                                                                                                                  \
    void TTxStringGrid::UNNAME##InGrid(bool Fixed)                                                                     \
    {                                                                                                                  \
        HilightRange(MARK, true, false, QString(), Fixed ? 0 : fixedCols(), Fixed ? 0 : fixedRows(),                   \
                     Fixed ? colCount() - 1 : colCount() - FixedRightCols() - 1,                                       \
                     Fixed ? rowCount() - 1 : rowCount() - FixedFooters() - 1);                                        \
    }

// MARK false gives the Hilight/UnHilight methods on the "hi" tag; true gives Mark/UnMark on the
// "e" tag.
TX_HILIGHT_FAMILY(Hilight, UnHilight, false)
TX_HILIGHT_FAMILY(Mark, UnMark, true)
#undef TX_HILIGHT_FAMILY

// --- cell checker ------------------------------------------------------------------------

bool TTxStringGrid::CheckCell(int ACol, int ARow)
{
    // Without a CellChecker every cell passes and nothing is written.
    if (!CellChecker)
        return true;
    const QString read = GetCellEx(ACol, ARow);
    // With GotoCell, the current cell and a one-cell selection move onto the checked cell before
    // correcting.
    if (CellChecker->GotoCell) {
        moveCurrentRaw(ACol, ARow);
        setSelection(TGridRect{ACol, ARow, ACol, ARow});
    }
    QString s = read;
    // Correct runs before MarkError, so MarkError sees the corrected text.
    if (CellChecker->UseCorrect)
        s = CellChecker->Correct(ACol, ARow, s);
    if (CellChecker->UseMarkError)
        s = CellChecker->MarkError(ACol, ARow, s);
    // The text is written back even when unchanged. The result is true only when neither step
    // altered the text.
    SetCellEx(ACol, ARow, s);
    return s == read;
}

bool TTxStringGrid::CheckCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    if (!CellChecker)
        return true;
    // StartCheck and StopCheck bracket the whole range once per call, not once per cell.
    CellChecker->StartCheck();
    // Position and selection are saved first because CheckCell with GotoCell moves both for each
    // cell.
    const int oldRow = row(), oldCol = col();
    const TGridRect oldSelection = selection();
    bool all = true;
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromCol; c <= ToCol; ++c)
            all = CheckCell(c, r) && all; // every cell is checked, also after a failure
    CellChecker->StopCheck();
    if (CellChecker->GotoCell) {
        moveCurrentRaw(oldCol, oldRow);
        setSelection(oldSelection); // the visits moved the selection along
    }
    return all;
}

bool TTxStringGrid::CheckCol(bool Fixed, int ACol)
{
    // The row span follows the same Fixed rule as the highlighting methods.
    return CheckCells(ACol, Fixed ? 0 : fixedRows(), ACol, Fixed ? rowCount() - 1 : rowCount() - FixedFooters() - 1);
}

bool TTxStringGrid::CheckRow(bool Fixed, int ARow)
{
    return CheckCells(Fixed ? 0 : fixedCols(), ARow, Fixed ? colCount() - 1 : colCount() - FixedRightCols() - 1, ARow);
}

bool TTxStringGrid::CheckGrid(bool Fixed)
{
    return CheckCells(Fixed ? 0 : fixedCols(), Fixed ? 0 : fixedRows(),
                      Fixed ? colCount() - 1 : colCount() - FixedRightCols() - 1,
                      Fixed ? rowCount() - 1 : rowCount() - FixedFooters() - 1);
}

// --- filling -----------------------------------------------------------------------------

void TTxStringGrid::TextFill(bool Fixed, const QString& S)
{
    // The range follows the same Fixed rule. Cells are written with setCells, and CellsLoaded is
    // called once after the loop.
    const int r1 = Fixed ? rowCount() - 1 : rowCount() - FixedFooters() - 1;
    const int c1 = Fixed ? colCount() - 1 : colCount() - FixedRightCols() - 1;
    for (int r = Fixed ? 0 : fixedRows(); r <= r1; ++r)
        for (int c = Fixed ? 0 : fixedCols(); c <= c1; ++c)
            setCells(c, r, S);
    CellsLoaded();
}

void TTxStringGrid::RandomFill(bool Fixed, int Max)
{
    const int r1 = Fixed ? rowCount() - 1 : rowCount() - FixedFooters() - 1;
    const int c1 = Fixed ? colCount() - 1 : colCount() - FixedRightCols() - 1;
    for (int r = Fixed ? 0 : fixedRows(); r <= r1; ++r)
        for (int c = Fixed ? 0 : fixedCols(); c <= c1; ++c)
            SetInts(c, r, Max > 0 ? int(QRandomGenerator::global()->bounded(Max)) : 0);
    CellsLoaded();
}

// --- disjunct row selection --------------------------------------------------------------

bool TTxStringGrid::GetRowSelect(int ARow)
{
    // Rows are checked against rowCount before FRowSelect is touched.
    if (ARow < 0 || ARow >= rowCount())
        throw ETxGridError(QStringLiteral("Invalid Row accessed"));
    // FRowSelect grows only on demand, padded with 0 up to ARow. Rows past its end read as
    // unselected.
    if (std::size_t(ARow) >= FRowSelect.size())
        FRowSelect.resize(std::size_t(ARow) + 1, 0);
    return FRowSelect[std::size_t(ARow)] != 0;
}

void TTxStringGrid::SetRowSelect(int ARow, bool Value)
{
    // GetRowSelect also validates ARow and makes sure its slot exists, so the write below stays in
    // range. The row is repainted only when its state changes.
    if (GetRowSelect(ARow) != Value)
        RepaintRow(ARow);
    FRowSelect[std::size_t(ARow)] = Value;
}

int TTxStringGrid::GetRowSelectCount() const
{
    int n = 0;
    // Only rows stored in FRowSelect are counted. Rows never accessed count as unselected.
    for (std::size_t i = 0; i < FRowSelect.size(); ++i)
        n += FRowSelect[i] ? 1 : 0;
    return n;
}

void TTxStringGrid::ClearRowSelect()
{
    // Only rows that were selected are repainted before being cleared.
    for (std::size_t i = 0; i < FRowSelect.size(); ++i)
        if (FRowSelect[i]) {
            RepaintRow(int(i));
            FRowSelect[i] = 0;
        }
}

void TTxStringGrid::SelectToRowSelect(bool Replace)
{
    const TGridRect s = selection();
    // Fixed rows are never changed. With Replace, every other row follows the selection. Without
    // it, rows inside are added and the rest keep their state. For a selection over rows 3..5
    // without Replace, rows 3, 4 and 5 become selected and others are left alone.
    for (int r = fixedRows(); r < rowCount(); ++r) {
        const bool in = r >= s.Top && r <= s.Bottom;
        if (Replace || in)
            SetRowSelect(r, in);
    }
}

void TTxStringGrid::SelectRows(int ARow, int Count)
{
    // In disjunct mode, rows are added to the existing row marks, stopping at rowCount. Otherwise
    // the normal selection is replaced, from the first non-fixed column to the last column.
    if (FMouseActions.DisjunctRowSelect) {
        for (int r = ARow; r < ARow + Count && r < rowCount(); ++r)
            SetRowSelect(r, true);
        return;
    }
    setSelection(TGridRect{fixedCols(), ARow, colCount() - 1, ARow + Count - 1});
}

void TTxStringGrid::SelectCols(int ACol, int Count)
{
    // The column selection runs from the first non-fixed row to the last row, footers included.
    setSelection(TGridRect{ACol, fixedRows(), ACol + Count - 1, rowCount() - 1});
}

void TTxStringGrid::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow)
{
    // The arguments come as columns then rows, while TGridRect takes left, top, right, bottom.
    setSelection(TGridRect{FromCol, FromRow, ToCol, ToRow});
}

// --- repainting --------------------------------------------------------------------------

void TTxStringGrid::RepaintRow(int ARow)
{
    // The rect of column 0 supplies the row's vertical extent, which is then invalidated across
    // the full client width. An empty rect invalidates nothing.
    const TRect r = platformCellRect(0, ARow);
    if (!r.isEmpty())
        invalidateRect(TRect{0, r.Top, clientWidth(), r.Bottom});
}

void TTxStringGrid::RepaintCol(int ACol)
{
    // When column 0's rect gives the vertical extent it is used; otherwise RepaintColumn handles
    // the column.
    const TRect r = platformCellRect(ACol, 0);
    if (!r.isEmpty())
        invalidateRect(TRect{r.Left, 0, r.Right, clientHeight()});
    else
        RepaintColumn(ACol);
}

void TTxStringGrid::RepaintRect(TRect R)
{
    // Two corner cells are used; if either rect is empty, the whole grid is invalidated.
    const TRect a = CellRect(R.Left, R.Top), b = CellRect(R.Right, R.Bottom);
    if (a.isEmpty() || b.isEmpty()) {
        Invalidate();
        return;
    }
    // min and max let R name its corners in either order.
    invalidateRect(TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                         std::max(a.Bottom, b.Bottom)});
}

// --- counts ------------------------------------------------------------------------------

void TTxStringGrid::SetRowCount(int Value)
{
    setRowCount(Value);
    // With FixedRowAlways, a grid of more than one row gets one fixed row back when it has none.
    if (rowCount() > 1 && FixedRowAlways && fixedRows() == 0)
        setFixedRows(1);
    // The display text row limit follows the new row count.
    SetDisplTextRowLimit(rowCount());
    FloatFooterUpdate();
}

void TTxStringGrid::SetColCount(int Value)
{
    // Columns leave and come as real columns do, in every row, hidden ones too: a smaller
    // count takes the last displayed columns away, a larger one adds shown columns after the
    // last real one.
    Value = std::max(Value, 1);
    if (Value > colCount()) {
        // New columns go after the last real column, counted by core().realColCount().
        ChangeStructure({TStructureChange::scInsertCols, core().realColCount(), Value - colCount()});
    } else if (Value < colCount() && NumHiddenColumns() == 0) {
        ChangeStructure({TStructureChange::scRemoveCols, Value, colCount() - Value});
    } else {
        while (colCount() > Value)
            ChangeStructure({TStructureChange::scRemoveCols, RemapCol(colCount() - 1), 1});
    }
    // With FixedColAlways, a grid of more than one column gets one fixed column back when it has
    // none.
    if (colCount() > 1 && FixedColAlways && fixedCols() == 0)
        setFixedCols(1);
    FloatFooterUpdate();
    setGeometry(geometry()); // size-dependent layout follows the new columns
    ColCountChanged();
}

// --- nodes -------------------------------------------------------------------------------

int TTxStringGrid::NodeIndent(int ARow)
{
    // Node rows, and grids without nodes, get no indent.
    if (FNodeCount == 0 || IsNode(ARow))
        return 0;
    // The search stops at row 1, so row 0 is never consulted as a node.
    for (int n = ARow - 1; n >= 1; --n) {
        if (!IsNode(n))
            continue;
        // The nearest node above decides: expanded and reaching this row.
        const TCellGraphic* g = GetCellGraphic(0, n);
        // A State of zero is treated as expanded, and Value as the number of rows the node covers.
        // With a node at row 4 and Value 3, rows 5 and 6 get 16, while row 7 gets 0.
        return !g->State && ARow - n < g->Value ? 16 : 0;
    }
    return 0;
}

int TTxStringGrid::GetCellImageIdx(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // Only the three image cell types return their Value. Any other graphic, or none, gives -1.
    if (g && (g->CellType == ctImageList || g->CellType == ctDataImage || g->CellType == ctImages))
        return g->Value;
    return -1;
}

} // namespace grid
