/*
 * Stands in for the sort host over the cell store inherited from FakeGridHost, so sorting runs
 * with no grid widget. Cell texts, fixed rows and row swaps go straight to Store, while the
 * settings, filter, hidden-row store, selection and merged-column list are plain members a test
 * sets before sorting. Row insertion, removal, block splitting and editor hiding only record a
 * note and change nothing. Most questions about filters, nodes, hidden rows and formats get fixed
 * answers, so only the sort settings and the cell texts decide the order.
 */
#pragma once
// The sort feature's host as a fake over a cell store (FakeGridHost.h): what it answers is all
// sorting sees, and what sorting asks of it is noted, counted and held to the store's bounds.
#include "grid/sort/TxgridSortHost.h"
#include "tests/grid/FakeGridHost.h"

class FakeSortHost : public FakeGridHost<grid::TSortHost> {
public:
    using FakeGridHost::FakeGridHost;
    // Sort and Filt are built against this host, and SortSettings and Filter hand them to sorting.
    grid::TSortSettings Sort{*this};
    grid::TFilter Filt{*this};
    grid::THiddenRows Hidden;
    ui::GapVector<char> Selected;
    grid::TIntList Merged;
    // Updates rises with BeginUpdate and falls with EndUpdate, so a balanced sort leaves it at
    // zero; RowLimit only keeps what SetDisplTextRowLimit wrote.
    int Updates = 0, RowLimit = 0;

    // Joins every row's text from row 0, the header included, with commas: header "h" over "2" and
    // "1" gives "h,2,1". A test drops the header with section(',', 1).
    QString column(int ACol) const
    {
        QStringList l;
        for (int r = 0; r < RowCount(); ++r)
            l << cells(ACol, r);
        return l.join(',');
    }

    grid::TSortSettings& SortSettings() override { return Sort; }
    grid::TFilter& Filter() override { return Filt; }
    // This answer and those below it up to NumHiddenRows say no filter, fixed row rule, hidden
    // columns, hidden rows or pending cell changes apply.
    bool FixedRowAlways() const override { return false; }
    bool FilterActive() const override { return false; }
    ui::StringGridCore& core() override { return Store; }
    grid::THiddenRows& HiddenRowStore() override { return Hidden; }
    ui::GapVector<char>& RowSelect() override { return Selected; }
    unsigned CellsChanges() const override { return 0; }
    void setFixedRows(int Count) override { Store.setFixedRows(Count); }
    int NumHiddenColumns() const override { return 0; }
    int NumHiddenRows() const override { return 0; }
    int topRow() const override { return 1; }
    void moveCurrentRaw(int ACol, int ARow) override
    {
        // The note holds the cell's text before the move, so a test sees which row the current
        // cell followed.
        note("moveCurrentRaw " + at(ACol, ARow));
        Col = ACol, Row = ARow;
    }
    int RemapRowInv(int ARow) const override { return ARow; }
    void InsertRows(int ARow, int Count) override { note(QStringLiteral("InsertRows %1 %2").arg(ARow).arg(Count)); }
    void RemoveRows(int ARow, int Count) override { note(QStringLiteral("RemoveRows %1 %2").arg(ARow).arg(Count)); }
    void UnHideRowsAll() override { note("UnHideRowsAll"); }
    void RowsLeft(int, int, int, bool, const grid::TRect&) override { note("RowsLeft"); }
    void SplitRowBlocks(int From, int To) override { note(QStringLiteral("SplitRowBlocks %1 %2").arg(From).arg(To)); }
    grid::TIntList& MergedColumns() override { return Merged; }
    void SplitColumnCells(int ACol) override { note(QStringLiteral("SplitColumnCells %1").arg(ACol)); }
    void MergedColumnsChanged() override {}
    const QString& SortCellRef(int ACol, int ARow, QString&) override
    {
        asked("SortCellRef", ACol, ARow);
        // The scratch string argument is ignored; the text comes from Store.cellRef.
        return Store.cellRef(ACol, ARow);
    }
    int GetCellImageIdx(int, int) override { return -1; }
    bool HasDisplTextHandler() const override { return false; }
    int DisplTextRowLimit() const override { return RowLimit; }
    void SetDisplTextRowLimit(int Value) override { RowLimit = Value; }
    void GetColFormat(int, grid::TSortStyle&, QString&, QString&) override {}
    bool GetFilter(int) override { return false; }
    bool IsNode(int) override { return false; }
    void SortSwapRows(int ARow1, int ARow2) override
    {
        // Both rows are reported against column 0 before the swap, so a row outside the store is
        // flagged ahead of Store.swapRows.
        asked("SortSwapRows", 0, ARow1);
        asked("SortSwapRows", 0, ARow2);
        note(QStringLiteral("SortSwapRows %1 %2").arg(ARow1).arg(ARow2));
        const Change changing(*this);
        Store.swapRows(ARow1, ARow2);
    }
    // Every row passes, and OwnMatchFilter says the host does its own row test.
    bool MatchFilter(int) override { return true; }
    bool OwnMatchFilter() const override { return true; }
    void BeginUpdate() override { ++Updates; }
    void EndUpdate() override { --Updates; }
    int UpdateCount() const override { return Updates; }
    // What the open editor would write back, and where: the rows as they stand when it closes.
    void HideInplaceEdit() override { note("HideInplaceEdit " + column(1)); }
};
