// Sorting driven through a small fake host instead of the grid: what the host answers is all
// sorting sees, and what sorting asks of the host comes in an order the grid relies on.
#include "grid/sort/TxgridSorting.h"
#include "tests/grid/sort/FakeSortHost.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace grid;

// A sort closes the editor before any row moves, keeps the header and footer rows, and the
// current row follows its data; the update lock it takes is given back.
TEST(GridSortHost, SortClosesTheEditorFirstAndTheCurrentRowFollowsItsData)
{
    auto owned = std::make_unique<FakeSortHost>(3, 5);
    FakeSortHost& h = *owned;
    h.Footers = 1;
    const QStringList texts{"Nazwa", "b", "c", "a", "Suma"};
    for (int r = 0; r < 5; ++r)
        h.Store.setCell(1, r, texts[r]), h.Store.setCell(2, r, texts[r].toUpper());
    h.Row = 1; // on "b"
    h.Nav.MoveRowOnSort = true;
    h.Sort.Column = 1;
    TGridSorting sorting(std::move(owned));

    sorting.QSort();
    EXPECT_EQ(h.column(1), "Nazwa,a,b,c,Suma");
    EXPECT_EQ(h.column(2), "NAZWA,A,B,C,SUMA"); // whole rows move
    QStringList closes = h.Calls.filter("HideInplaceEdit");
    closes.removeDuplicates();
    EXPECT_EQ(closes.join('|'), "HideInplaceEdit Nazwa,b,c,a,Suma"); // each before a row moved
    EXPECT_EQ(h.Calls.last(), "moveCurrentRaw (1,2)");
    EXPECT_EQ(h.Updates, 0);

    // Descending with SingleColumn: the rows move by the host's swaps (the grid's swaps only the
    // sort column's cells), each putting one row at its place for good.
    h.Calls.clear();
    h.Sort.Direction = sdDescending;
    h.Sort.SingleColumn = true;
    sorting.SortByColumn(1);
    EXPECT_EQ(h.column(1), "Nazwa,c,b,a,Suma");
    EXPECT_EQ(h.Calls.filter("SortSwapRows").join('|'), "SortSwapRows 1 3");
    EXPECT_TRUE(h.Calls.first().startsWith("HideInplaceEdit"));
    EXPECT_EQ(h.Updates, 0);
}

// The fake stands in for the grid only where the feature keeps to the grid's bounds.
TEST(GridSortHost, TheFakeFailsACellAskedPastTheCounts)
{
    EXPECT_NONFATAL_FAILURE(
        {
            const FakeSortHost h(3, 2);
            (void)h.cells(3, 1);
        },
        "cells(3,1) outside 3 columns and 2 rows");
}
