// TTxStringGrid: inserting, removing and clearing rows and columns, merging and splitting
// runs of equal texts, and hiding and showing rows and columns.
#include "grid/core/Txgrid.h"

#include <algorithm>
#include <numeric>

namespace grid {

using RowData = ui::StringGridCore::RowData;

void TTxStringGrid::StructureChanged()
{
    CalcFooter(-1); // rows came, went, or were hidden or shown
    if (FUpdateCount > 0)
        return; // EndUpdate brings the scroll bars and the picture up to date once
    updateScrollBars();
    Invalidate();
}

// --- rows --------------------------------------------------------------------------------

void TTxStringGrid::InsertRows(int ARow, int Count) { ChangeStructure({TStructureChange::scInsertRows, ARow, Count}); }

void TTxStringGrid::InsertRowsData(int ARow, std::vector<RowData> Rows)
{
    if (Rows.empty())
        return;
    ARow = std::max(0, std::min(ARow, rowCount()));
    const std::size_t n = Rows.size();
    core().insertRows(ARow, std::move(Rows));
    if (std::size_t(ARow) < FRowSelect.size())
        FRowSelect.insert(std::size_t(ARow), n, 0);
    StructureChanged();
}

void TTxStringGrid::AddRow() { InsertRows(rowCount(), 1); }

int TTxStringGrid::AddBeforeFooters(bool Column)
{
    if (Column) {
        const int at = colCount() - FixedRightCols();
        if (FixedRightCols() > 0)
            InsertCols(RemapCol(at), 1);
        else
            SetColCount(at + 1);
        return at;
    }
    const int at = rowCount() - FixedFooters();
    if (FixedFooters() > 0)
        InsertRows(at, 1);
    else
        SetRowCount(at + 1);
    return at;
}

void TTxStringGrid::RemoveRowsKeep(int ARow, int Count, std::vector<RowData>* Keep, bool ExRules)
{
    // A start at or past the end removes nothing, and a count running past the end stops at
    // the last row.
    if (ARow < 0 || ARow >= rowCount() || Count <= 0)
        return;
    Count = std::min(Count, rowCount() - ARow);
    const int top = topRow(), cur = row(), c = col();
    BeginUpdate();
    // Rows removed for good are a change of the structure; rows kept go to the hidden rows
    // under their real indexes.
    if (!Keep) {
        ChangeStructure({TStructureChange::scRemoveRows, ARow, Count});
    } else {
        if (Count == 1)
            Keep->push_back(core().takeRow(ARow)); // no list of one row to make
        else
            *Keep = core().takeRows(ARow, Count);
        if (FMouseActions.DisjunctRowSelect && std::size_t(ARow) < FRowSelect.size())
            FRowSelect.erase(std::size_t(ARow), std::size_t(Count));
    }
    RowsLeft(top, cur, c, ExRules, TRect{0, ARow, colCount() - 1, ARow + Count});
}

void TTxStringGrid::RowsLeft(int Top, int Cur, int Col, bool ExRules, const TRect& Changed)
{
    ui::StringGridCore& g = core();
    auto restore = [&](int ACol, int ARowTo, int ATop) {
        if (col() != ACol || row() != ARowTo)
            g.moveCurrent(ACol, ARowTo);
        if (topRow() != ATop)
            g.setTopRow(ATop);
    };
    if (!ExRules) {
        if (Cur < rowCount() - FixedFooters()) {
            restore(Col, Cur, Top);
        } else if (fixedRows() < rowCount() - FixedFooters()) {
            g.moveCurrent(Col, rowCount() - FixedFooters() - 1);
        } else {
            HideSelection();
        }
    } else if (Cur < rowCount()) {
        restore(Col, Cur, Top);
    } else {
        restore(Col, fixedRows(), fixedRows());
    }
    EndUpdate();
    CellsChanged(Changed);
    if (topRow() >= rowCount() - 1)
        g.setTopRow(rowCount() - 1);
}

void TTxStringGrid::RemoveRows(int ARow, int Count) { RemoveRowsKeep(ARow, Count, nullptr, false); }

void TTxStringGrid::RemoveRowsEx(int ARow, int Count) { RemoveRowsKeep(ARow, Count, nullptr, true); }

void TTxStringGrid::RemoveSelectedRows()
{
    BeginUpdate();
    for (int r = fixedRows(); r < rowCount();) {
        if (GetRowSelect(r))
            RemoveRows(r, 1);
        else
            ++r;
    }
    EndUpdate();
}

void TTxStringGrid::HideSelectedRows()
{
    BeginUpdate();
    for (int r = fixedRows(); r < rowCount();) {
        if (GetRowSelect(r)) {
            const int real = RemapRowInv(r);
            HideRows(real, real);
        } else {
            ++r;
        }
    }
    EndUpdate();
}

// --- columns -----------------------------------------------------------------------------

void TTxStringGrid::InsertCols(int ACol, int Count)
{
    if (Count <= 0 || ACol < 0)
        return;
    ChangeStructure({TStructureChange::scInsertCols, std::min(ACol, core().realColCount()), Count});
}

void TTxStringGrid::AddColumn() { InsertCols(colCount() + NumHiddenColumns(), 1); }

void TTxStringGrid::RemoveCols(int ACol, int Count)
{
    if (ACol < 0 || Count <= 0 || ACol >= core().realColCount())
        return;
    Count = std::min(Count, core().realColCount() - ACol);
    // Hidden columns among the removed ones lower the hidden count, the others the count of
    // displayed columns; every column after them, hidden ones included, moves left.
    int hidden = 0;
    for (int c = ACol; c < ACol + Count; ++c)
        if (IsHiddenColumn(c))
            ++hidden;
    const int shown = Count - hidden;
    if (shown >= colCount())
        return;                                                     // the last displayed column stays
    ChangeStructure({TStructureChange::scRemoveCols, ACol, Count}); // frees what the cells held
    CellsChanged(TRect{ACol, 0, ACol + Count, rowCount() - 1});
}

void TTxStringGrid::SyncHiddenColumnCount()
{
    const int n = 256 - int(FVisibleCols.count());
    FNumHiddenColumns = n;
    core().setHiddenCols(n);
}

// --- clearing ----------------------------------------------------------------------------

void TTxStringGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    for (int r = ARow1; r <= ARow2; ++r)
        for (int c = ACol1; c <= ACol2; ++c) {
            if (HasCellProperties(c, r))
                SetCellProperties(c, r, nullptr); // frees the cell object with it
            if (!cells(c, r).isEmpty())
                setCells(c, r, QString());
        }
    CellsChanged(TRect{ACol1, ARow1, ACol2, ARow2});
}

void TTxStringGrid::ClearRows(int ARow, int Count)
{
    if (rowCount() > 0 && colCount() > 0 && Count > 0)
        ClearRect(0, ARow, colCount() + NumHiddenColumns() - 1, ARow + Count - 1);
}

void TTxStringGrid::ClearCols(int ACol, int Count)
{
    if (rowCount() > 0 && colCount() > 0 && Count > 0)
        ClearRect(ACol, 0, ACol + Count - 1, rowCount() - 1);
}

void TTxStringGrid::ClearNormalCells()
{
    ClearRect(fixedCols(), fixedRows(), colCount() + NumHiddenColumns() - FixedRightCols() - 1,
              rowCount() - FixedFooters() - 1);
}

void TTxStringGrid::ClearSelection()
{
    if (FMouseActions.DisjunctRowSelect) {
        for (int r = fixedRows(); r < rowCount(); ++r)
            if (GetRowSelect(r))
                ClearRows(r, 1);
        return;
    }
    const TGridRect s = selection();
    ClearRect(s.Left, s.Top, s.Right, s.Bottom);
}

void TTxStringGrid::Clear()
{
    if (rowCount() > 0 && colCount() > 0)
        ClearRect(0, 0, colCount() + NumHiddenColumns() - 1, rowCount() - 1);
    ForgetTypedSearch();
}

bool TTxStringGrid::IsCell(const QString& Value, int& ACol, int& ARow)
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < colCount(); ++c)
            if (cells(c, r) == Value) {
                ACol = c;
                ARow = r;
                return true;
            }
    return false;
}

// --- merging -----------------------------------------------------------------------------

void TTxStringGrid::MergeCols(int ACol1, int ACol2)
{
    for (int r = fixedRows(); r < rowCount(); ++r)
        setCells(ACol1, r, (cells(ACol1, r) + QLatin1Char(' ') + cells(ACol2, r)).trimmed());
    // The hidden rows' cells are joined too: they come back with the rest of their row.
    if (ACol1 >= 0 && ACol2 >= 0 && ACol1 != ACol2)
        FHiddenRows.ForEachRow([&](RowData& Row) {
            if (Row.texts.size() <= std::size_t(std::max(ACol1, ACol2)))
                Row.texts.resize(std::size_t(std::max(ACol1, ACol2)) + 1);
            QString& to = Row.texts[std::size_t(ACol1)];
            to = (to + QLatin1Char(' ') + Row.texts[std::size_t(ACol2)]).trimmed();
        });
    RemoveCols(ACol2, 1);
}

void TTxStringGrid::SplitColumnCells(int ACol)
{
    for (int r = fixedRows(); r < rowCount() - FixedFooters() - 1; ++r)
        SplitCells(ACol, r); // nothing where no block is
}

void TTxStringGrid::SplitRowCells(int ARow)
{
    for (int c = fixedCols(); c < colCount() - FixedRightCols() - 1; ++c)
        SplitCells(RemapCol(c), ARow);
}

void TTxStringGrid::MergeColumnCells(int ACol, bool MainMerge)
{
    const int first = fixedRows(), last = rowCount() - FixedFooters() - 1;
    if (last < first)
        return;
    BeginUpdate();
    int start = first, len = 1;
    for (int r = first + 1; r <= last; ++r) {
        if (cells(ACol, r) != cells(ACol, r - 1) || (!MainMerge && !RowSpanIdentical(r, r - 1))) {
            MergeCells(ACol, start, 1, len); // every closed run, a single row too
            start = r;
            len = 1;
        } else {
            ++len;
        }
    }
    if (len > 1)
        MergeCells(ACol, start, 1, len); // the open run at the end only from two rows on
    EndUpdate();
}

void TTxStringGrid::MergeRowCells(int ARow, bool MainMerge)
{
    const int first = fixedCols(), last = colCount() - FixedRightCols() - 1;
    if (last < first)
        return;
    BeginUpdate();
    int start = first, len = 1;
    for (int c = first + 1; c <= last; ++c) {
        if (cells(c, ARow) != cells(c - 1, ARow) || (!MainMerge && !ColSpanIdentical(c, c - 1))) {
            MergeCells(start, ARow, len, 1);
            start = c;
            len = 1;
        } else {
            ++len;
        }
    }
    if (len > 1)
        MergeCells(start, ARow, len, 1);
    EndUpdate();
}

void TTxStringGrid::MergedColumnsChanged()
{
    BeginUpdate();
    for (int c = 0; c < colCount(); ++c)
        SplitColumnCells(c);
    for (int i = 0; i < FMergedColumns.Count(); ++i)
        MergeColumnCells(FMergedColumns.GetInteger(i), i == 0);
    EndUpdate();
}

// --- hidden columns ----------------------------------------------------------------------

void TTxStringGrid::SetVisibleCol(int ACol, bool Value)
{
    if (ACol >= 0 && ACol < 256)
        FVisibleCols[std::size_t(ACol)] = Value;
}

void TTxStringGrid::HideColumns(int ACol1, int ACol2)
{
    HideInplaceEdit(); // the edit ends, not only the editor's window
    for (int c = std::max(ACol1, 0); c <= ACol2 && c < 256; ++c) {
        if (!FVisibleCols[std::size_t(c)] || c >= colCount() + FNumHiddenColumns || colCount() <= 1)
            continue;
        const int d = RemapColInv(c);
        FSavedWidths[std::size_t(c)] = quint16(std::clamp(colWidths(d), 0, 0xFFFF));
        for (int k = d; k < colCount() - 1; ++k)
            core().setColWidth(k, colWidths(k + 1));
        ++FNumHiddenColumns;
        FVisibleCols[std::size_t(c)] = false;
        core().setHiddenCols(FNumHiddenColumns);
        core().setColCount(colCount() - 1);
    }
    StructureChanged();
}

void TTxStringGrid::UnHideColumns(int ACol1, int ACol2)
{
    HideInplaceEdit(); // the edit ends, not only the editor's window
    for (int c = std::max(ACol1, 0); c <= ACol2 && c < 256; ++c) {
        if (FVisibleCols[std::size_t(c)])
            continue;
        --FNumHiddenColumns;
        FVisibleCols[std::size_t(c)] = true;
        core().setHiddenCols(FNumHiddenColumns);
        core().setColCount(colCount() + 1);
        const int d = RemapColInv(c);
        for (int k = colCount() - 1; k > d; --k)
            core().setColWidth(k, colWidths(k - 1));
        core().setColWidth(d, FSavedWidths[std::size_t(c)]);
    }
    StructureChanged();
}

void TTxStringGrid::UnHideColumnsAll() { UnHideColumns(0, colCount() + FNumHiddenColumns); }

// --- hidden rows -------------------------------------------------------------------------

void TTxStringGrid::HideRowsImpl(int ARow1, int ARow2, bool ExRules)
{
    if (ARow1 < 0)
        ARow1 = 0;
    if (ARow2 < ARow1)
        return;
    // The displayed rows whose real index lies in the range follow one another: from the
    // display index of the first row at or after ARow1 to that of the first after ARow2 (so
    // rows already hidden are skipped and a range past the last row ends there).
    const int d = RemapRow(ARow1);
    const int shown = ARow1 == ARow2 ? (FHiddenRows.IsHidden(ARow1) || d >= rowCount() ? 0 : 1)
                                     : std::min(RemapRow(ARow2 + 1), rowCount()) - d;
    if (shown <= 0)
        return;
    std::vector<RowData>& rows = FRowScratch;
    rows.clear();
    RemoveRowsKeep(d, shown, &rows, ExRules);
    int k = ARow1;
    for (RowData& r : rows) {
        while (FHiddenRows.IsHidden(k))
            ++k;
        FHiddenRows.Add(k++, std::move(r));
    }
    rows.clear();
    CalcFooter(-1); // the rows folded under a node count in it, and they are in the store now
}

void TTxStringGrid::HideRows(int ARow1, int ARow2) { HideRowsImpl(ARow1, ARow2, false); }

void TTxStringGrid::HideRowsEx(int ARow1, int ARow2) { HideRowsImpl(ARow1, ARow2, true); }

void TTxStringGrid::UnHideRows(int ARow1, int ARow2)
{
    if (!FHiddenRows.IsHidden(ARow1))
        return;
    ARow2 = std::min(ARow2, FHiddenRows.Capacity() - 1);
    if (ARow1 == ARow2) {
        const int d = std::min(ARow1 - FHiddenRows.HiddenBefore(ARow1), rowCount());
        RowData row = FHiddenRows.Take(ARow1);
        core().insertRow(d, std::move(row));
        if (std::size_t(d) < FRowSelect.size())
            FRowSelect.insert(std::size_t(d), 1, 0);
        StructureChanged();
        return;
    }
    BeginUpdate();
    // Each row goes back to the place its real index gives among the rows then displayed;
    // rows whose places follow each other go in together.
    std::vector<RowData> batch;
    int batchAt = 0;
    for (int k = ARow1; k <= ARow2; ++k) {
        if (!FHiddenRows.IsHidden(k))
            continue;
        RowData row = FHiddenRows.Take(k);
        const int d = std::min(k - FHiddenRows.HiddenBefore(k), rowCount() + int(batch.size()));
        if (!batch.empty() && d != batchAt + int(batch.size())) {
            InsertRowsData(batchAt, std::move(batch));
            batch.clear();
        }
        if (batch.empty())
            batchAt = d;
        batch.push_back(std::move(row));
    }
    InsertRowsData(batchAt, std::move(batch));
    EndUpdate();
}

void TTxStringGrid::UnHideRowsAll()
{
    BeginUpdate();
    // Rows set aside in the store come back where they are, all at once.
    if (FHiddenRows.InStore() && FRowSelect.empty()) {
        FHiddenRows.ShowAside();
        StructureChanged();
        EndUpdate();
        return;
    }
    // Runs of rows hidden one after another with consecutive real indexes go back together.
    while (FHiddenRows.Count() > 0) {
        int p = FHiddenRows.First();
        const int first = FHiddenRows.IdxAt(p);
        int last = first;
        for (p = FHiddenRows.Next(p); p >= 0 && FHiddenRows.IdxAt(p) == last + 1; p = FHiddenRows.Next(p))
            ++last;
        UnHideRows(first, last);
    }
    EndUpdate();
}

void TTxStringGrid::HideSelection()
{
    FHiddenSelection = selection();
    FSelectionHidden = true;
    Invalidate();
}

void TTxStringGrid::UnHideSelection()
{
    if (!FSelectionHidden)
        return;
    FSelectionHidden = false;
    setSelection(FHiddenSelection);
}

// --- swaps -------------------------------------------------------------------------------

void TTxStringGrid::SwapCellContents(int ACol1, int ARow1, int ACol2, int ARow2)
{
    const QString t = cells(ACol1, ARow1);
    setCells(ACol1, ARow1, cells(ACol2, ARow2));
    setCells(ACol2, ARow2, t);
    std::unique_ptr<ui::CellObject> a = takeObject(ACol1, ARow1), b = takeObject(ACol2, ARow2);
    setObjects(ACol1, ARow1, std::move(b));
    setObjects(ACol2, ARow2, std::move(a));
}

void TTxStringGrid::SwapColumns(int ACol1, int ACol2)
{
    if (ACol1 == ACol2 || ACol1 < 0 || ACol2 < 0)
        return;
    const int real = core().realColCount();
    if (ACol1 >= real || ACol2 >= real)
        return;
    // Texts, objects, widths and flags of the two columns change places in every row.
    ChangeStructure({TStructureChange::scSwapCols, ACol1, 0, ACol2});
}

void TTxStringGrid::SwapRows(int ARow1, int ARow2)
{
    core().swapRows(ARow1, ARow2); // texts, objects and heights
    Invalidate();
}

// --- the one change of structure ---------------------------------------------------------

namespace {

// Where a place between columns goes when the columns move as Map says (old real → new real,
// -1 for a removed one): before the same column, or after as many as stay before it.
int MapPlace(const std::vector<int>& Map, int At, int NewCount)
{
    const int n = int(Map.size());
    if (At >= 0 && At < n && Map[std::size_t(At)] >= 0)
        return Map[std::size_t(At)];
    if (At >= n)
        return At + NewCount - n;
    return int(std::count_if(Map.begin(), Map.begin() + std::max(At, 0), [](int m) { return m >= 0; }));
}

// The merged cells of one row whose block the column change cuts (a column of it removed, or
// its columns no longer side by side in their order) made plain again. A block's cells in a
// row share its base column, and are cut in every row alike.
template <class PropsAt>
void SplitCutSlices(const std::vector<int>& Map, PropsAt Props)
{
    const int n = int(Map.size());
    auto baseOf = [&](int c) {
        const TCellProperties* p = Props(c);
        if (!p || p->ColSpan() < 0 || p->RowSpan() < 0)
            return -1;
        return p->IsBaseCell() ? c : c - p->ColSpan();
    };
    for (int c = 0; c < n;) {
        const int base = baseOf(c);
        if (base < 0) {
            ++c;
            continue;
        }
        int e = c;
        while (e + 1 < n && baseOf(e + 1) == base)
            ++e;
        bool cut = base != c; // the block's first column holds no part of it any more
        for (int k = c; k <= e && !cut; ++k)
            cut = Map[std::size_t(k)] < 0 || (k > c && Map[std::size_t(k)] != Map[std::size_t(k - 1)] + 1);
        for (int k = c; cut && k <= e; ++k) {
            TCellProperties* p = Props(k);
            p->SetIsBaseCell(true);
            p->SetColSpan(-1);
            p->SetRowSpan(-1);
        }
        c = e + 1;
    }
}

TCellProperties* RowProps(ui::StringGridCore::RowData& Row, int ACol)
{
    if (!Row.hasObject(std::size_t(ACol)) || Row.objects[std::size_t(ACol)]->objectKind() != okCellProperties)
        return nullptr;
    return static_cast<TCellProperties*>(Row.objects[std::size_t(ACol)].get());
}

} // namespace

void TTxStringGrid::ChangeStructure(const TStructureChange& S)
{
    switch (S.Kind) {
    case TStructureChange::scInsertRows: {
        if (S.Count <= 0)
            return;
        const int at = std::max(0, std::min(S.At, rowCount()));
        const int real = RemapRowInv(at);
        SplitRowBlocks(at, at - 1);                  // blocks reaching over the place split
        core().insertRows(at, S.Count);              // texts, objects and heights of the rows below move down
        FHiddenRows.Inserted(real, S.Count);         // and so do the hidden rows below
        if (int& p = FilterPlaceholder(); p >= real) // and the filter's own empty row
            p += S.Count;
        if (std::size_t(at) < FRowSelect.size())
            FRowSelect.insert(std::size_t(at), std::size_t(S.Count), 0);
        StructureChanged();
        return;
    }
    case TStructureChange::scRemoveRows: {
        // Rows removed for good take their real indexes with them; a folded node takes the
        // rows folded under it (hidden before the next row shown) along, and the node count
        // follows the nodes that go.
        std::vector<int> gone;
        if (NumHiddenRows() > 0) {
            std::vector<int> shown(static_cast<std::size_t>(S.Count));
            std::iota(shown.begin(), shown.end(), S.At);
            gone = FHiddenRows.DisplayToReal(shown);
        }
        if (FNodeCount > 0) {
            std::vector<int> folded;
            for (int r = S.At; r < S.At + S.Count; ++r) {
                if (!IsNode(r))
                    continue;
                --FNodeCount;
                if (!GetNodeState(r))
                    continue;
                for (int q = RemapRowInv(r) + 1, next = RemapRowInv(r + 1); q < next; ++q)
                    if (FHiddenRows.IsHidden(q))
                        folded.push_back(q);
            }
            SplitHiddenRowBlocks(folded);
            for (const int q : folded)
                if (IsNodeRow(FHiddenRows.Take(q)))
                    --FNodeCount;
            if (!folded.empty()) {
                gone.insert(gone.end(), folded.begin(), folded.end());
                std::sort(gone.begin(), gone.end());
            }
        }
        if (int& p = FilterPlaceholder(); p >= 0) {
            // The filter's own empty row goes, or moves up by the rows gone above it.
            if (gone.empty()) {
                p = p < S.At ? p : p < S.At + S.Count ? -1 : p - S.Count;
            } else {
                const auto at = std::lower_bound(gone.begin(), gone.end(), p);
                p = at != gone.end() && *at == p ? -1 : p - int(at - gone.begin());
            }
        }
        SplitRowBlocks(S.At, S.At + S.Count - 1);
        core().removeRows(S.At, S.Count); // their property and cell objects freed
        FHiddenRows.Removed(gone);
        if (std::size_t(S.At) < FRowSelect.size())
            FRowSelect.erase(std::size_t(S.At), std::size_t(S.Count));
        return;
    }
    case TStructureChange::scMoveRow: {
        // Blocks the row leaves, and a block it would land inside, are split; with rows
        // hidden, every block whose rows the move parts.
        if (NumHiddenRows() > 0)
            SplitMovedBlocks(S.At, S.To);
        else {
            SplitRowBlocks(S.At, S.At);
            const int below = S.At < S.To ? S.To + 1 : S.To; // the row it lands above
            SplitRowBlocks(below, below - 1);
        }
        // The filter's own empty row, shown, keeps its place among the shown rows.
        int& p = FilterPlaceholder();
        int shown = p >= 0 && !FHiddenRows.IsHidden(p) ? RemapRow(p) : -1;
        if (shown == S.At)
            shown = S.To;
        else if (shown >= 0)
            shown += (S.At < shown && shown <= S.To) ? -1 : (S.To <= shown && shown < S.At) ? 1 : 0;
        core().moveRow(S.At, S.To);
        if (shown >= 0)
            p = RemapRowInv(shown);
        Invalidate();
        return;
    }
    case TStructureChange::scReplaceContent:
        // Nothing of the rows before comes back: the hidden and filtered ones go, the filter
        // is off, and no block is merged over the new cells.
        FHiddenRows.Clear();
        FFilterActive = false;
        FilterDropped();
        FRowSelect.resize(0);
        if (core().mayHoldObjects()) {
            const std::vector<int> none(std::size_t(core().realColCount()), -1);
            for (int r = 0; r < rowCount(); ++r)
                SplitCutSlices(none, [&](int c) { return Props(c, r); });
        }
        StructureChanged();
        return;
    default: ChangeColumns(S);
    }
}

void TTxStringGrid::SplitRowBlocks(int From, int To)
{
    if (!core().mayHoldObjects())
        return;
    // Every block over more than one real row with a cell in the rows; To below From names
    // the place before row From, and every block reaching over it into row From.
    const bool place = To < From;
    const int real = core().realColCount();
    TGridRect b;
    bool split = false;
    for (int r = std::max(From, 0); r <= (place ? From : To) && r < rowCount(); ++r)
        for (int c = 0; c < real; ++c)
            if (RealBlock(c, r, b) && b.Bottom > b.Top && (!place || RemapRowInv(r) > b.Top)) {
                SplitRealBlock(b);
                split = true;
            }
    if (split)
        invalidateGrid();
}

void TTxStringGrid::SplitHiddenRowBlocks(std::span<const int> Reals)
{
    // Every block with a cell in one of the hidden rows, wherever its other cells are.
    for (const int q : Reals) {
        ui::StringGridCore::RowData* row = FHiddenRows.Find(q);
        if (!row)
            continue;
        for (int c = 0; c < int(row->objects.size()); ++c) {
            if (TGridRect b; RowProps(*row, c) && RealBlockAt(c, q, b))
                SplitRealBlock(b);
        }
    }
}

void TTxStringGrid::SplitMovedBlocks(int From, int To)
{
    if (!core().mayHoldObjects())
        return;
    // The shown rows between take the next shown row's real index and the hidden ones keep
    // theirs: a block there stays only while its rows still follow one another.
    auto moved = [&](int q) {
        if (IsHiddenRow(q))
            return q;
        const int d = RemapRow(q);
        const int to = d == From               ? To
            : From < To && d > From && d <= To ? d - 1
            : To < From && d >= To && d < From ? d + 1
                                               : d;
        return RemapRowInv(to);
    };
    const int real = core().realColCount();
    TGridRect b;
    for (int r = std::min(From, To); r <= std::max(From, To) && r < rowCount(); ++r)
        for (int c = 0; c < real; ++c) {
            if (!RealBlock(c, r, b) || b.Bottom == b.Top)
                continue;
            const int top = moved(b.Top);
            bool whole = true;
            for (int q = b.Top + 1; q <= b.Bottom && whole; ++q)
                whole = moved(q) == top + q - b.Top;
            if (!whole)
                SplitRealBlock(b); // the move repaints the grid
        }
}

TCellProperties* TTxStringGrid::RealProps(int AStoreCol, int ARealRow) const
{
    if (!FHiddenRows.IsHidden(ARealRow))
        return Props(AStoreCol, RemapRow(ARealRow));
    ui::StringGridCore::RowData* row = const_cast<THiddenRows&>(FHiddenRows).Find(ARealRow);
    return row && AStoreCol >= 0 ? RowProps(*row, AStoreCol) : nullptr;
}

TCellProperties* TTxStringGrid::MakeRealProps(int AStoreCol, int ARealRow)
{
    if (!FHiddenRows.IsHidden(ARealRow))
        return GetCellProperties(AStoreCol, RemapRow(ARealRow));
    ui::StringGridCore::RowData* row = FHiddenRows.Find(ARealRow);
    if (!row || AStoreCol < 0)
        return nullptr;
    if (TCellProperties* p = RowProps(*row, AStoreCol))
        return p;
    if (row->hasObject(std::size_t(AStoreCol)))
        return nullptr; // the slot holds an object of another kind
    if (row->objects.size() <= std::size_t(AStoreCol))
        row->objects.resize(std::size_t(AStoreCol) + 1);
    auto p = std::make_unique<TCellProperties>(this, AStoreCol, -1); // placed when shown again
    TCellProperties* raw = p.get();
    row->objects[std::size_t(AStoreCol)] = std::move(p);
    return raw;
}

void TTxStringGrid::ChangeColumns(const TStructureChange& S)
{
    const int n = core().realColCount();
    std::vector<int> map(static_cast<std::size_t>(n));
    std::iota(map.begin(), map.end(), 0);
    ui::StringGridCore::ColumnChange change{ui::StringGridCore::ColumnChange::Insert, S.At, S.Count, S.To};
    int newCount = n;
    switch (S.Kind) {
    case TStructureChange::scInsertCols:
        for (int c = S.At; c < n; ++c)
            map[std::size_t(c)] += S.Count;
        newCount += S.Count;
        break;
    case TStructureChange::scRemoveCols:
        change.kind = ui::StringGridCore::ColumnChange::Remove;
        for (int c = S.At; c < n; ++c)
            map[std::size_t(c)] = c < S.At + S.Count ? -1 : c - S.Count;
        newCount -= S.Count;
        break;
    case TStructureChange::scMoveCol:
        change.kind = ui::StringGridCore::ColumnChange::Move;
        for (int c = std::min(S.At, S.To); c <= std::max(S.At, S.To); ++c)
            map[std::size_t(c)] = c == S.At ? S.To : S.At < S.To ? c - 1 : c + 1;
        break;
    default:
        change.kind = ui::StringGridCore::ColumnChange::Swap;
        std::swap(map[std::size_t(S.At)], map[std::size_t(S.To)]);
    }
    // What each column keeps, by its new real index: shown or hidden, and its width.
    struct TKept {
        bool Visible = true;
        int Width = 0;
    };
    std::vector<TKept> kept(static_cast<std::size_t>(newCount), TKept{true, defaultColWidth()});
    std::vector<int> displayed;
    for (int d = 0; d < colCount(); ++d)
        displayed.push_back(colWidths(d));
    for (int c = 0; c < n; ++c)
        if (const int m = map[std::size_t(c)]; m >= 0) {
            const bool visible = GetVisibleCol(c);
            kept[std::size_t(m)] = {visible,
                                    visible ? colWidths(RemapColInv(c)) : FSavedWidths[std::size_t(std::min(c, 255))]};
        }
    // Blocks the change cuts are split in every row, shown or hidden; the cells of every row
    // change alike.
    FHiddenRows.Release();
    if (core().mayHoldObjects())
        for (int r = 0; r < rowCount(); ++r)
            SplitCutSlices(map, [&](int c) { return Props(c, r); });
    FHiddenRows.ForEachRow([&](ui::StringGridCore::RowData& Row) {
        SplitCutSlices(map, [&](int c) { return RowProps(Row, c); });
        ui::StringGridCore::changeRowCols(Row, change);
    });
    core().changeStoreCols(change);
    // The column flags and widths by real index, the displayed counts from them.
    int shown = 0;
    for (int c = 0; c < 256; ++c) {
        const TKept k = c < newCount ? kept[std::size_t(c)] : TKept{};
        FVisibleCols[std::size_t(c)] = k.Visible;
        FSavedWidths[std::size_t(c)] = quint16(std::clamp(k.Width, 0, 0xFFFF));
    }
    for (const TKept& k : kept)
        shown += k.Visible ? 1 : 0;
    SyncHiddenColumnCount();
    core().setColCount(shown);
    // With WidthsStay the widths stay with the displayed places instead.
    for (int c = 0, d = 0; c < newCount; ++c) {
        if (!kept[std::size_t(c)].Visible)
            continue;
        const bool stays = S.WidthsStay && d < int(displayed.size());
        core().setColWidth(d, stays ? displayed[std::size_t(d)] : kept[std::size_t(c)].Width);
        ++d;
    }
    // Everything else kept by real column follows.
    auto follow = [&](auto& Col) {
        if (Col >= 0 && Col < n && map[std::size_t(Col)] >= 0)
            Col = map[std::size_t(Col)];
    };
    follow(FSortSettings.Column);
    for (int i = 0; i < FFilter.Count(); ++i) {
        int c = FFilter.Items(i)->Column;
        follow(c);
        FFilter.Items(i)->Column = short(c);
    }
    if (GroupColumn() > 0)
        GroupColumnMoved(MapPlace(map, GroupColumn(), newCount));
    StructureChanged();
    if (newCount != n)
        ColCountChanged();
}

} // namespace grid
