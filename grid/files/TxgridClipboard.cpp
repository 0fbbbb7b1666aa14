// The clipboard side of the grid's exchange: blocks of cells as tab-separated text, the rich
// text of one cell besides, paste with growth of the grid, the series fill of a selection and
// the clipboard keys.
#include "grid/core/Txgrid.h"
#include "grid/controls/TxgridError.h"
#include "grid/edit/TxgridEditing.h"
#include "grid/files/TxgridExchange.h"
#include "grid/controls/TxgridLines.h"
#include "grid/text/TxgridRTF.h"
#include "grid/text/TxgridStrings.h"
#include "grid/controls/TsgspinValues.h"
#include "grid/controls/Txutil.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <cmath>

namespace grid {

namespace {

// Copying writes the rich text only under the first of these names; pasting looks for both, in
// this order.
const QString kRTFFormats[] = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};

// Null when the application object is not a QGuiApplication; every caller then skips the clipboard
// instead of touching it.
QClipboard* systemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Whether a text may hold tags or rich text: one pass, as most cells hold neither.
bool MayHoldMarkup(const QString& Text)
{
    // A cheap pre-filter: true only says that a '<' or '{' occurs, and lets CopyText skip both the
    // tag and the rich text checks for ordinary cells.
    for (const QChar ch : Text)
        if (ch == QLatin1Char('<') || ch == QLatin1Char('{'))
            return true;
    return false;
}

} // namespace

// Made on first use and owned by the grid through the unique_ptr; every later call returns the
// same object.
TGridExchange& TTxStringGrid::Exchange()
{
    if (!FExchange)
        FExchange = std::make_unique<TGridExchange>(*this);
    return *FExchange;
}

bool TTxStringGrid::ClipboardKeyDown(QKeyEvent* e) { return Exchange().ClipboardKeyDown(e->key(), e->modifiers()); }

// With AllowClipboardAlways only the fixed cells are refused, so the editing rules (read-only
// cells and the like) do not apply; otherwise the editing object's CellEditable decides.
bool TGridExchange::CellWritable(int ACol, int ARow)
{
    // A fixed cell (headers, footers, right fixed columns) is never the clipboard's.
    if (FGrid.Navigation().AllowClipboardAlways)
        return !FGrid.IsFixed(ACol, ARow);
    return FGrid.FEditing->CellEditable(ACol, ARow);
}

// --- copy --------------------------------------------------------------------------------

QString TGridExchange::CopyText(TGridRect R)
{
    // R is in displayed columns: each is mapped once to its real column, and with
    // DisjunctRowSelect the rows that are not selected are skipped.
    const bool disjunct = FGrid.MouseActions().DisjunctRowSelect;
    const bool withTags = FGrid.Navigation().CopyHTMLTagsToClipboard;
    const bool quote = FGrid.ClipboardQuoteMultiline;
    const QLatin1String closeTag("</");
    std::vector<int> real;
    for (int c = R.Left; c <= R.Right; ++c)
        real.push_back(FGrid.RemapCol(c));
    QString out, t;
    for (int r = R.Top; r <= R.Bottom; ++r) {
        if (disjunct && !FGrid.GetRowSelect(r))
            continue;
        for (std::size_t k = 0; k < real.size(); ++k) {
            FGrid.SaveCell(real[k], r, t);
            if (MayHoldMarkup(t)) {
                // Tags are stripped only when copying them is off and the text holds a closing
                // tag; every other text that may hold markup is turned to plain text if it is rich
                // text.
                if (!withTags && t.contains(closeTag))
                    t = StripTags(t);
                else if (IsRichText(t))
                    t = RichTextToPlain(t);
            }
            // Quoting comes after the conversion, so that the plain text is what gets quoted.
            if (quote && NeedsTabQuotes(t))
                t = QuoteMultiline(t);
            if (k > 0)
                out += QLatin1Char('\t');
            out += t;
        }
        // A line end follows every row, the last included, but only when R spans rows: rows 1..3
        // give three CR LF, a single row gives none.
        if (R.Top < R.Bottom)
            out += QLatin1String("\r\n");
    }
    return out;
}

void TGridExchange::PutText(const QString& Text)
{
    if (QClipboard* cb = systemClipboard())
        cb->setText(Text);
}

void TGridExchange::CopyFunc(TGridRect R)
{
    // The top-left cell of the copy, passed to PasteNotify by later pastes.
    FCopyOrigin = QPoint(R.Left, R.Top);
    PutText(CopyText(R));
    // The rich text is added after the plain text, because CopyRTFFunc carries over whatever
    // formats the clipboard already holds.
    if (FGrid.Navigation().AllowRTFClipboard)
        CopyRTFFunc(R.Left, R.Top);
}

// The cell's rich text joins the text already on the clipboard.
void TGridExchange::CopyRTFFunc(int ACol, int ARow)
{
    QClipboard* cb = systemClipboard();
    const QString raw = FGrid.cells(FGrid.RemapCol(ACol), ARow);
    if (!cb || !IsRichText(raw))
        return;
    // The new data takes a copy of every format already on the clipboard and adds the cell's rich
    // text as Latin-1 bytes; setMimeData gives the data to the clipboard.
    auto* data = new QMimeData;
    if (const QMimeData* old = cb->mimeData())
        for (const QString& f : old->formats())
            data->setData(f, old->data(f));
    data->setData(kRTFFormats[0], raw.toLatin1());
    cb->setMimeData(data);
}

void TGridExchange::CopyToClipBoard()
{
    CopyFunc({FGrid.GetSaveStartCol(), FGrid.GetSaveStartRow(), FGrid.GetSaveEndCol(), FGrid.GetSaveEndRow()});
    FLastOperation = coCopy;
}

void TGridExchange::CopySelectionToClipboard()
{
    // Under DisjunctRowSelect the selection rectangle does not describe the chosen rows, so the
    // save range is copied and CopyText filters the rows.
    if (FGrid.MouseActions().DisjunctRowSelect)
        CopyToClipBoard();
    else
        CopyFunc(FGrid.selection());
    FLastOperation = coCopy;
}

void TGridExchange::CutToClipboard()
{
    CopyToClipBoard();
    // Cells are emptied only after the copy has read them, and only those that CellWritable
    // allows.
    for (int r = FGrid.GetSaveStartRow(); r <= FGrid.GetSaveEndRow(); ++r)
        for (int c = FGrid.GetSaveStartCol(); c <= FGrid.GetSaveEndCol(); ++c)
            if (CellWritable(c, r))
                FGrid.setCells(FGrid.RemapCol(c), r, QString());
    FLastOperation = coCut;
}

void TGridExchange::CutSelectionToClipboard()
{
    CopySelectionToClipboard();
    // Disjunct rows are cleared whole with ClearRows, from the first normal row on, without asking
    // CellWritable per cell.
    if (FGrid.MouseActions().DisjunctRowSelect) {
        for (int r = FGrid.FixedRows(); r < FGrid.RowCount(); ++r)
            if (FGrid.GetRowSelect(r))
                FGrid.ClearRows(r, 1);
    } else {
        const TGridRect s = FGrid.selection();
        for (int r = s.Top; r <= s.Bottom; ++r)
            for (int c = s.Left; c <= s.Right; ++c)
                if (CellWritable(c, r))
                    FGrid.setCells(FGrid.RemapCol(c), r, QString());
    }
    FLastOperation = coCut;
}

// --- paste -------------------------------------------------------------------------------

namespace {

// Clipboard text as lines of tab-separated fields; with Quoted, a quoted field keeps its tabs
// and line ends (its quotes stay for the caller). Whether the text ends with a line end. Empty
// lines at the end close the text, as other programs end it, and are no rows of empty cells
// (which would empty the cells below the pasted ones).
struct TClipLines {
    std::vector<QStringList> Rows;
    bool EndsWithBreak = false;
};

// FindLineEnd gives each line's end and the start of the next; EndsWithBreak is overwritten per
// line, so it ends up telling whether the last line had a line end.
TClipLines ClipLines(const QString& Text, bool Quoted)
{
    TClipLines out;
    const QChar tab(9);
    const TQuoting q{Quoted, QString(tab)};
    qsizetype unclosed = Text.size();
    for (qsizetype p = 0, next = 0; p < Text.size(); p = next) {
        const qsizetype end = FindLineEnd(Text, p, next, q, unclosed);
        const QString line = Text.mid(p, end - p);
        out.Rows.push_back(Quoted ? SplitQuotedFields(line, tab) : line.split(tab));
        out.EndsWithBreak = next > end;
    }
    // For example, a text ending in two line ends leaves a last row of one empty field; it is
    // dropped here, while EndsWithBreak stays true.
    while (!out.Rows.empty() && out.Rows.back().size() == 1 && out.Rows.back().front().isEmpty())
        out.Rows.pop_back();
    return out;
}

} // namespace

// The width is the widest row's field count and the height the row count: rows [a, b] and [c] give
// (2, 2).
void TGridExchange::PasteSize(const QString& Text, QPoint& Size, bool Quoted)
{
    const TClipLines lines = ClipLines(Text, Quoted);
    qsizetype most = 0;
    for (const QStringList& fields : lines.Rows)
        most = std::max(most, fields.size());
    Size = QPoint(int(most), int(lines.Rows.size()));
}

// Any one of the three allows it; the cells themselves are checked later, one by one, in
// WalkPaste.
bool TGridExchange::PasteAllowed() const
{
    // A read-only current cell switches goEditing off; the cells pasted into answer for
    // themselves.
    return (FGrid.options() & ui::goEditing) || FGrid.FEditing->State().EditingSwitchedOff
        || FGrid.Navigation().AllowClipboardAlways;
}

// Even with Write false the walk grows the grid's rows and columns, which PasteLandsWhole counts
// on. Written counts the fields placed; Lost counts the non-empty fields that found no cell.
TGridExchange::TPasteWalk TGridExchange::WalkPaste(int ACol, int ARow, const QString& Text, bool Write)
{
    TPasteWalk w;
    const bool quote = FGrid.ClipboardQuoteMultiline;
    const bool colGrow = FGrid.Navigation().AllowClipboardColGrow;
    const bool rowGrow = FGrid.Navigation().AllowClipboardRowGrow;
    const TClipLines lines = ClipLines(Text, quote);
    // Columns grow only when the paste runs past the last normal column: one that starts on a
    // right fixed column runs past none.
    const bool startsNormal = ACol < FGrid.ColCount() - FGrid.FixedRightCols();
    int row = ARow;
    w.MaxCol = ACol;
    for (std::size_t k = 0; k < lines.Rows.size(); ++k, ++row) {
        // Growth comes before the footer rows (the right fixed columns), which stay last.
        if (k > 0 && rowGrow && row == FGrid.RowCount() - FGrid.FixedFooters())
            FGrid.AddBeforeFooters(false);
        // Whether this line was closed by a line end.
        const bool ended = k + 1 < lines.Rows.size() || lines.EndsWithBreak;
        const QStringList& fields = lines.Rows[k];
        int col = ACol;
        for (qsizetype f = 0; f < fields.size(); ++f, ++col, ++w.Fields) {
            QString field = fields[f];
            if (quote)
                field = UnquoteTabField(field);
            // Only the empty last field of an unclosed last line is passed over: "a\t" gives
            // fields [a, ""], and the cell after a keeps its text. That field still counts in
            // Fields but not in Lost.
            if (f + 1 < fields.size() || ended || !field.isEmpty()) {
                // A column is added only when the walk reaches the first right fixed column, and
                // only on a row that exists.
                if (colGrow && startsNormal && col == FGrid.ColCount() - FGrid.FixedRightCols()
                    && row < FGrid.RowCount())
                    FGrid.AddBeforeFooters(true);
                // A merged block takes its base's field; the cells it covers stay as they are.
                if (col < FGrid.ColCount() && row < FGrid.RowCount() && FGrid.ShownBase(col, row) == TPoint(col, row)
                    && CellWritable(col, row)) {
                    if (Write) {
                        const TPoint b = FGrid.BaseCell(FGrid.RemapCol(col), row);
                        FGrid.setCells(b.x(), b.y(), field);
                    }
                    ++w.Written;
                    continue;
                }
            }
            if (!field.isEmpty())
                ++w.Lost;
        }
        // One past the last column any row reached, and never less than ACol.
        w.MaxCol = std::max(w.MaxCol, col);
    }
    w.EndRow = row;
    if (lines.EndsWithBreak)
        ++w.Fields; // the empty remainder after the last line end counts as a field
    return w;
}

// Returns the number of fields, including the empty remainder after a final line end; Written gets
// the number of cells actually set. Two lines of two fields pasted at (2, 5) give MaxCol 4 and
// EndRow 7, so the area is (2, 5)-(3, 6).
int TGridExchange::PasteText(int ACol, int ARow, const QString& Text, int* Written)
{
    if (Written)
        *Written = 0;
    if (ACol < 0 || ARow < 0 || Text.isEmpty() || !PasteAllowed())
        return 0;
    const TPasteWalk w = WalkPaste(ACol, ARow, Text, true);
    if (Written)
        *Written = w.Written;
    const TGridRect area{ACol, ARow, w.MaxCol - 1, w.EndRow - 1};
    FGrid.PasteNotify(FCopyOrigin, area, FLastOperation);
    FGrid.CellsChanged({area.Left, area.Top, area.Right, area.Bottom});
    return w.Fields;
}

bool TGridExchange::PasteLandsWhole(int ACol, int ARow, const QString& Text)
{
    // When pasting is refused, only an empty text counts as landing whole.
    if (ACol < 0 || ARow < 0 || !PasteAllowed())
        return Text.isEmpty();
    // The trial grows the grid as the paste would, so that the new cells answer whether they
    // take text; the empty rows and columns it added go again.
    const int rows = FGrid.RowCount(), cols = FGrid.ColCount();
    const bool whole = WalkPaste(ACol, ARow, Text, false).Lost == 0;
    // The sizes are taken before the trial. Added columns sit before the right fixed columns, so
    // they are removed from there; without right fixed columns the count is simply cut back.
    if (FGrid.ColCount() > cols) {
        if (FGrid.FixedRightCols() > 0)
            FGrid.RemoveCols(FGrid.RemapCol(cols - FGrid.FixedRightCols()), FGrid.ColCount() - cols);
        else
            FGrid.SetColCount(cols);
    }
    if (FGrid.RowCount() > rows) {
        if (FGrid.FixedFooters() > 0)
            FGrid.RemoveRows(rows - FGrid.FixedFooters(), FGrid.RowCount() - rows);
        else
            FGrid.SetRowCount(rows);
    }
    return whole;
}

int TGridExchange::PasteFunc(int ACol, int ARow)
{
    QClipboard* cb = systemClipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    if (!data)
        return 0;
    // With AllowRTFClipboard, rich text wins over plain text. It is cut at its first NUL byte,
    // goes into the single cell only if that cell is editable, and returns 0, so no series fill
    // follows.
    if (FGrid.Navigation().AllowRTFClipboard)
        for (const QString& f : kRTFFormats)
            if (data->hasFormat(f)) {
                QByteArray rtf = data->data(f);
                if (const qsizetype z = rtf.indexOf('\0'); z >= 0)
                    rtf.truncate(z);
                if (FGrid.FEditing->CellEditable(ACol, ARow))
                    FGrid.setCells(FGrid.RemapCol(ACol), ARow, QString::fromLatin1(rtf));
                return 0;
            }
    // The field count returned here is what PasteSmartFill reads.
    return data->hasText() ? PasteText(ACol, ARow, data->text()) : 0;
}

void TGridExchange::PasteFromClipboard() { PasteFunc(FGrid.GetSaveStartCol(), FGrid.GetSaveStartRow()); }

void TGridExchange::PasteSelectionFromClipboard()
{
    const TGridRect s = FGrid.selection();
    const int n = PasteFunc(s.Left, s.Top);
    if (FGrid.Navigation().AllowSmartClipboard)
        PasteSmartFill(n, s);
}

// --- series fill -------------------------------------------------------------------------

namespace {

// The step between two dates: whole days, months or years when only that part differs,
// else the difference as a number of days.
struct TDateStep {
    int Years = 0, Months = 0, Days = 0;
    double Span = 0;
    // The K-th value of the series. Months are checked before years and days, and the time of day
    // is kept.
    TDateTime At(TDateTime From, int K) const
    {
        const double time = From - std::floor(From);
        const QDate d = DateTimeToDate(From);
        if (Months != 0)
            return DateToDateTime(d.addMonths(Months * K)) + time; // a missing day becomes the month's last
        if (Years != 0)
            return DateToDateTime(d.addYears(Years * K)) + time;
        if (Days != 0)
            return From + double(Days) * K;
        return From + Span * K;
    }
};

// The 2nd and the 5th of one month at the same time give Days 3; the same day and month a year
// apart give Years 1; any other pair, or a different time of day, gives Span, a number of days.
// Equal values give Span 0, and the fill repeats the first value.
TDateStep DateStep(TDateTime D1, TDateTime D2)
{
    const QDate a = DateTimeToDate(D1), b = DateTimeToDate(D2);
    const bool sameTime = std::fabs((D1 - std::floor(D1)) - (D2 - std::floor(D2))) < 1e-9;
    TDateStep s;
    if (sameTime && a.year() == b.year() && a.month() == b.month())
        s.Days = b.day() - a.day();
    else if (sameTime && a.month() == b.month() && a.day() == b.day())
        s.Years = b.year() - a.year();
    else if (sameTime && a.year() == b.year() && a.day() == b.day())
        s.Months = b.month() - a.month();
    if (s.Days == 0 && s.Months == 0 && s.Years == 0)
        s.Span = D2 - D1;
    return s;
}

} // namespace

// Count comes from PasteText: a single value followed by a line end makes 2 fields, and two values
// with a final line end make 3.
void TGridExchange::PasteSmartFill(int Count, TGridRect S)
{
    const int L = S.Left, T = S.Top;
    const bool oneCol = S.Left == S.Right, oneRow = S.Top == S.Bottom;
    // Columns outer, rows inner; k counts every cell, editable or not, so in a one-row or
    // one-column selection it is the cell's place along the line.
    auto eachCell = [&](auto&& Fill) {
        int k = 0;
        for (int c = S.Left; c <= S.Right; ++c)
            for (int r = S.Top; r <= S.Bottom; ++r, ++k)
                if (FGrid.FEditing->CellEditable(c, r))
                    Fill(FGrid.RemapCol(c), r, k);
    };
    const QString p = FGrid.cells(FGrid.RemapCol(L), T);
    // One value over more than one cell copies the top-left cell's text into every editable cell.
    if (Count == 2 && !(oneCol && oneRow)) {
        eachCell([&](int c, int r, int) { FGrid.setCells(c, r, p); });
        return;
    }
    if (Count != 3 || !(oneCol || oneRow))
        return;
    // The second value of the series is the cell to the right in a one-row selection, otherwise
    // the cell below.
    const int qc = FGrid.RemapCol(oneRow ? L + 1 : L), qr = oneRow ? T : T + 1;
    const int pc = FGrid.RemapCol(L);
    const QString q = FGrid.cells(qc, qr);
    const TRegional reg = TRegional::Current();
    const QChar ds = reg.DateSeparator, ts = TimeSeparator();
    // Dates or times only when both cells hold a date or time separator. Each value is read by its
    // own text, and the series is written as dates when the first cell holds a date separator.
    if ((p.contains(ds) || p.contains(ts)) && (q.contains(ds) || q.contains(ts))) {
        auto value = [&](int c, int r, const QString& t) {
            return t.contains(ds) ? FGrid.GetDates(c, r) : FGrid.GetTimes(c, r);
        };
        const TDateTime d1 = value(pc, T, p), d2 = value(qc, qr, q);
        const TDateStep step = DateStep(d1, d2);
        const bool asDate = p.contains(ds);
        eachCell([&](int c, int r, int k) {
            const TDateTime v = step.At(d1, k);
            asDate ? FGrid.SetDates(c, r, v) : FGrid.SetTimes(c, r, v);
        });
    } else if (p.contains(reg.DecimalSeparator) || q.contains(reg.DecimalSeparator)) {
        const double a = FGrid.GetFloats(pc, T), b = FGrid.GetFloats(qc, qr);
        // Straight steps: 1.5 and 2.0 give 1.5, 2.0, 2.5, 3.0 and so on.
        eachCell([&](int c, int r, int k) { FGrid.SetFloats(c, r, a + (b - a) * k); });
    } else {
        int a = 0, b = 0;
        // GetInts throws ETxGridError when a cell holds no whole number; then nothing is filled.
        try {
            a = FGrid.GetInts(pc, T);
            b = FGrid.GetInts(qc, qr);
        } catch (const ETxGridError&) {
            return; // not whole numbers: nothing is filled
        }
        eachCell([&](int c, int r, int k) { FGrid.SetInts(c, r, a + (b - a) * k); });
    }
}

// --- keys --------------------------------------------------------------------------------

bool TGridExchange::ClipboardKeyDown(int Key, Qt::KeyboardModifiers Mods)
{
    // Returns true for any recognised clipboard key, even when the event refuses the action, so
    // the key goes no further.
    if (!FGrid.Navigation().AllowClipboardShortCuts)
        return false;
    const bool ctrl = Mods & Qt::ControlModifier, shift = Mods & Qt::ShiftModifier;
    const int key = Key;
    TClipboardEvent* ask = nullptr;
    void (TGridExchange::*act)() = nullptr;
    // Ctrl+X or Shift+Delete cut, Ctrl+V or Shift+Insert paste, Ctrl+C or Ctrl+Insert copy.
    if ((ctrl && key == Qt::Key_X) || (shift && key == Qt::Key_Delete)) {
        ask = &FGrid.OnClipboardCut;
        act = &TGridExchange::CutSelectionToClipboard;
    } else if ((ctrl && key == Qt::Key_V) || (shift && key == Qt::Key_Insert)) {
        ask = &FGrid.OnClipboardPaste;
        act = &TGridExchange::PasteSelectionFromClipboard;
    } else if (ctrl && (key == Qt::Key_C || key == Qt::Key_Insert)) {
        ask = &FGrid.OnClipboardCopy;
        act = &TGridExchange::CopySelectionToClipboard;
    } else {
        return false;
    }
    // The grid's event may set allow to false to refuse the action.
    bool allow = true;
    if (*ask)
        (*ask)(FGrid, allow);
    if (allow)
        (this->*act)();
    return true;
}

// The selected cells as tab-separated text, as a copy or a drag carries them.
QString TTxStringGrid::SelectedText()
{
    TGridRect s = selection();
    // Under row select with OleEntireRows, every column is taken, not only the selected ones.
    if ((options() & ui::goRowSelect) && FDragDropSettings.OleEntireRows) {
        s.Left = 0;
        s.Right = colCount() - 1;
    }
    std::vector<int> rows;
    if (FMouseActions.DisjunctRowSelect) {
        for (int r = fixedRows(); r < rowCount(); ++r)
            if (GetRowSelect(r))
                rows.push_back(r);
    } else {
        for (int r = s.Top; r <= s.Bottom; ++r)
            rows.push_back(r);
    }
    QString out;
    for (int r : rows) {
        for (int c = s.Left; c <= s.Right; ++c) {
            QString t = GetCellEx(RemapCol(c), r); // the selection is displayed, cells real
            // Only a "{\" turns a cell to plain text here, and tags are kept, unlike in CopyText.
            if (t.contains(QLatin1String("{\\")))
                t = RichTextToPlain(t);
            if (ClipboardQuoteMultiline && NeedsTabQuotes(t))
                LineFeedsToCSV(t);
            out += t;
            if (c < s.Right)
                out += QLatin1Char('\t');
        }
        // Unlike CopyText, every row ends with CR LF, even when only one row is taken.
        out += QStringLiteral("\r\n");
    }
    return out;
}

} // namespace grid
