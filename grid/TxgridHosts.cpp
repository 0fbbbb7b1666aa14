// The hosts that answer for the grid to its narrowly seen features, the printer handed out,
// the grid's functions of sorting and filtering and of finding forwarded to them, and where
// turned text starts on screen.
#include "grid/TxgridHosts.h"

#include "grid/TxgridHostAdapter.h"
#include "grid/print/TxgridPrinter.h"
#include "grid/sort/TxgridFind.h"
#include "grid/sort/TxgridSortHost.h"
#include "grid/sort/TxgridSorting.h"

#include <typeinfo>

namespace grid {

namespace {

// Each override answers with the grid call of the same name, reached through the adapter's G, and
// adds nothing of its own. Because the class sits in the unnamed namespace, it is reached only
// through MakePrintHost and the TPrintHost interface.
class TGridPrintHost final : public TGridHostAdapter<TPrintHost> {
public:
    using TGridHostAdapter::TGridHostAdapter;

    int RemapColInv(int ACol) const override { return G.RemapColInv(ACol); }
    int colWidths(int ACol) const override { return G.colWidths(ACol); }
    int logicalDpiX() const override { return G.logicalDpiX(); }

    // The settings, look and picture cache come back by reference, so the printer works on the
    // grid's own objects while it lays out pages.
    const TPrintSettings& PrintSettings() override { return G.PrintSettings(); }
    TControlLook& ControlLook() override { return G.ControlLook(); }
    ui::Font controlFont() const override { return G.controlFont(); }
    bool URLShow() const override { return G.URLShow(); }
    bool URLFull() const override { return G.URLFull(); }
    TColor URLColor() const override { return G.URLColor(); }
    TImageList* GridImages() const override { return G.GridImages(); }
    THTMLPictureCache& PictureCache() override { return G.PictureCache(); }

    // Out-parameters pass straight through: CalcCell may rewrite Text, and the check-box and
    // rotation queries fill State and Angle by reference beside their bool result.
    void CalcCell(int ACol, int ARow, QString& Text) override { G.CalcCell(ACol, ARow, Text); }
    bool HasDataCheckBox(int ACol, int ARow) override { return G.HasDataCheckBox(ACol, ARow); }
    bool GetCheckBoxState(int ACol, int ARow, bool& State) override { return G.GetCheckBoxState(ACol, ARow, State); }
    bool IsRotated(int ACol, int ARow, int& Angle) override { return G.IsRotated(ACol, ARow, Angle); }
    TCellGraphic* GetCellGraphic(int ACol, int ARow) override { return G.GetCellGraphic(ACol, ARow); }
    // Width, Height and Factor are passed on untouched, so the grid alone decides the printed size
    // of a cell picture.
    TPoint GetPrintGraphicSize(int ACol, int ARow, int Width, int Height, double Factor) override
    {
        return G.GetPrintGraphicSize(ACol, ARow, Width, Height, Factor);
    }
    void GetCellPrintBorder(int ACol, int ARow, ui::Pen& APen, TCellBorders& Borders) override
    {
        G.GetCellPrintBorder(ACol, ARow, APen, Borders);
    }
};

} // namespace

// Sorting's host: a friend of the grid for the hidden-row store, the row selection and the
// work that follows rows leaving, which the grid keeps to itself.
class TGridSortHost final : public TGridHostAdapter<TSortHost> {
public:
    using TGridHostAdapter::TGridHostAdapter;

    // Settings and filter come back by reference, so sorting changes them in place. FixedRowAlways
    // is a field read directly, not a call.
    TSortSettings& SortSettings() override { return G.SortSettings(); }
    TFilter& Filter() override { return G.Filter(); }
    bool FixedRowAlways() const override { return G.FixedRowAlways; }
    bool FilterActive() const override { return G.FilterActive(); }

    ui::StringGridCore& core() override { return G.core(); }
    // HiddenRowStore, RowSelect and CellsChanges hand out the grid's private fields, which the
    // friendship allows. The first two are references, so sorting edits the hidden rows and the
    // row selection in place rather than asking the grid to.
    THiddenRows& HiddenRowStore() override { return G.FHiddenRows; }
    ui::GapVector<char>& RowSelect() override { return G.FRowSelect; }
    unsigned CellsChanges() const override { return G.FCellsChanges; }

    void setFixedRows(int Count) override { G.setFixedRows(Count); }
    int NumHiddenColumns() const override { return G.NumHiddenColumns(); }
    int NumHiddenRows() const override { return G.NumHiddenRows(); }
    int topRow() const override { return G.topRow(); }
    void moveCurrentRaw(int ACol, int ARow) override { G.moveCurrentRaw(ACol, ARow); }
    int RemapRowInv(int ARow) const override { return G.RemapRowInv(ARow); }
    // Rows that sorting or filtering adds or drops go through the grid's own InsertRows,
    // RemoveRows and RowsLeft, so the grid's follow-up work runs for them too.
    void InsertRows(int ARow, int Count) override { G.InsertRows(ARow, Count); }
    void RemoveRows(int ARow, int Count) override { G.RemoveRows(ARow, Count); }
    void UnHideRowsAll() override { G.UnHideRowsAll(); }
    void RowsLeft(int Top, int Cur, int Col, bool ExRules, const TRect& Changed) override
    {
        G.RowsLeft(Top, Cur, Col, ExRules, Changed);
    }

    void SplitRowBlocks(int From, int To) override { G.SplitRowBlocks(From, To); }
    TIntList& MergedColumns() override { return G.MergedColumns(); }
    void SplitColumnCells(int ACol) override { G.SplitColumnCells(ACol); }
    void MergedColumnsChanged() override { G.MergedColumnsChanged(); }

    // The returned reference comes from DisplayedCellRef, which is handed the caller's Buffer.
    // Buffer must therefore stay alive as long as the result is used. Sorting compares the text as
    // displayed, not the raw cell.
    const QString& SortCellRef(int ACol, int ARow, QString& Buffer) override
    {
        return DisplayedCellRef(G, ACol, ARow, Buffer);
    }
    int GetCellImageIdx(int ACol, int ARow) override { return G.GetCellImageIdx(ACol, ARow); }
    // True only while an OnGetDisplText handler is assigned.
    bool HasDisplTextHandler() const override { return bool(G.OnGetDisplText); }
    int DisplTextRowLimit() const override { return G.DisplTextRowLimit(); }
    void SetDisplTextRowLimit(int Value) override { G.SetDisplTextRowLimit(Value); }
    void GetColFormat(int ACol, TSortStyle& AStyle, QString& APrefix, QString& ASuffix) override
    {
        G.GetColFormat(ACol, AStyle, APrefix, ASuffix);
    }
    bool GetFilter(int ACol) override { return G.GetFilter(ACol); }
    bool IsNode(int ARow) override { return G.IsNode(ARow); }
    // A swap made by the sort engine comes back into the grid's SortSwapRows below, so the grid's
    // own bookkeeping for swapped rows still runs.
    void SortSwapRows(int ARow1, int ARow2) override { G.SortSwapRows(ARow1, ARow2); }
    bool MatchFilter(int ARow) override { return G.MatchFilter(ARow); }
    bool OwnMatchFilter() const override { return G.OwnMatchFilter(); }

    void BeginUpdate() override { G.BeginUpdate(); }
    void EndUpdate() override { G.EndUpdate(); }
    int UpdateCount() const override { return G.UpdateCount(); }
    void HideInplaceEdit() override { G.HideInplaceEdit(); }
};

// The factories hand the hosts out only as their abstract bases. Callers therefore see TPrintHost
// and TSortHost, never the adapters. Each call builds a fresh host from Grid.
std::unique_ptr<TPrintHost> MakePrintHost(TTxStringGrid& Grid) { return std::make_unique<TGridPrintHost>(Grid); }
std::unique_ptr<TSortHost> MakeSortHost(TTxStringGrid& Grid) { return std::make_unique<TGridSortHost>(Grid); }

// ---- Printing ----
TGridPrinter& TTxStringGrid::Printer() { return *FPrinter; }
// FPrinter is dereferenced without a check, so every printing member here needs it set.
void TTxStringGrid::Print() { FPrinter->Print(); }
void TTxStringGrid::PrintRect(TGridRect GridRect) { FPrinter->PrintRect(GridRect); }
void TTxStringGrid::PrintPreview(ui::Canvas& Canvas, QRect Rect) { FPrinter->PrintPreview(Canvas, Rect); }
void TTxStringGrid::PrintPreviewRect(ui::Canvas& Canvas, QRect Rect, TGridRect GridRect)
{
    FPrinter->PrintPreviewRect(Canvas, Rect, GridRect);
}
void TTxStringGrid::SetPreviewPage(int PageNr) { FPrinter->SetPreviewPage(PageNr); }
void TTxStringGrid::PrintDraw(ui::Canvas& Canvas, QRect Rect) { FPrinter->PrintDraw(Canvas, Rect); }
void TTxStringGrid::PrintDrawRect(ui::Canvas& Canvas, QRect Rect, TGridRect GridRect)
{
    FPrinter->PrintDrawRect(Canvas, Rect, GridRect);
}
int TTxStringGrid::BuildPages(ui::Canvas* Canvas, TPrintMethod Method, int TotalPages)
{
    return FPrinter->BuildPages(Canvas, Method, TotalPages);
}
int TTxStringGrid::MapFontHeight(int Size) const { return FPrinter->MapFontHeight(Size); }
// MapFontSize is a static of TGridPrinter, so unlike MapFontHeight it does not touch FPrinter.
int TTxStringGrid::MapFontSize(int Height) const { return TGridPrinter::MapFontSize(Height); }
// Print column widths and offsets come from the printer's column table, not from the screen
// widths.
int TTxStringGrid::GetPrintColWidth(int ACol) const { return FPrinter->Columns().GetPrintColWidth(ACol); }
int TTxStringGrid::GetPrintColOffset(int ACol) const { return FPrinter->Columns().GetPrintColOffset(ACol); }
int TTxStringGrid::MaxLinesInGrid() { return FPrinter->MaxLinesInGrid(); }
int TTxStringGrid::MaxCharsInCol(int ACol) { return FPrinter->MaxCharsInCol(ACol); }
int TTxStringGrid::MaxLinesInRow(int ARow) { return FPrinter->MaxLinesInRow(ARow); }

// The text is measured with Font, or with the control font when Font is null. The size, the
// alignment codes and the shrunk rectangle go to RotatedTextPos, which returns the top-left point
// where the turned text starts.
void TTxStringGrid::CalcTextPos(TRect& Rect, int Angle, const QString& Text, TAlignment Alignment, const ui::Font* Font)
{
    const std::shared_ptr<ui::TextMeasurer> m = ui::textMeasurer();
    const ui::Font& f = Font ? *Font : controlFont();
    const int w = m->width(f, Text);
    const int h = m->height(f);
    // Both alignments become codes 0, 1 or 2. For example, taLeftJustify gives 0, taRightJustify
    // gives 1, and anything else (centred) gives 2. vtaTop, vtaBottom and the rest map the same
    // way.
    const int hAlign = Alignment == taLeftJustify ? 0 : Alignment == taRightJustify ? 1 : 2;
    const int vAlign = VAlignment() == vtaTop ? 0 : VAlignment() == vtaBottom ? 1 : 2;
    // Placed in the rectangle shrunk by 2 on every side, the margin its clip leaves.
    const QPoint at =
        RotatedTextPos(Angle, w, h, Rect.Left + 2, Rect.Top + 2, Rect.Right - 2, Rect.Bottom - 2, hAlign, vAlign);
    // Only Left and Top are rewritten with the start point. Right and Bottom keep the cell's
    // edges.
    Rect.Left = at.x();
    Rect.Top = at.y();
}


// ---- Sorting and filtering ----
int TTxStringGrid::SwapCount() const { return FSorting->SwapCount(); }
// Sorting's members forward to FSorting. Those returning references, the cross-reference and the
// index list, let callers change FSorting's state directly.
TIntList& TTxStringGrid::SortCrossReference() { return FSorting->CrossReference(); }
int TTxStringGrid::Compare(int ACol, int ARow1, int ARow2) { return FSorting->Compare(ACol, ARow1, ARow2); }
int TTxStringGrid::CompareLine(int ACol, int ARow1, int ARow2) { return FSorting->CompareLine(ACol, ARow1, ARow2); }
int TTxStringGrid::CompareLineIndexed(int Idx, int ARow1, int ARow2)
{
    return FSorting->CompareLineIndexed(Idx, ARow1, ARow2);
}
bool TTxStringGrid::SortLine(int ACol, int ARow1, int ARow2) { return FSorting->SortLine(ACol, ARow1, ARow2); }
void TTxStringGrid::SortByColumn(int ACol) { FSorting->SortByColumn(ACol); }
void TTxStringGrid::QuickSort(int ACol, int Lo, int Hi) { FSorting->QuickSort(ACol, Lo, Hi); }
void TTxStringGrid::QuickSortIndexed(int Lo, int Hi) { FSorting->QuickSortIndexed(Lo, Hi); }
void TTxStringGrid::QuickSortRows(int ACol, int Lo, int Hi) { FSorting->QuickSortRows(ACol, Lo, Hi); }
void TTxStringGrid::QuickSortRowsIndexed(int Idx, int Lo, int Hi) { FSorting->QuickSortRowsIndexed(Idx, Lo, Hi); }
void TTxStringGrid::QSort() { FSorting->QSort(); }
void TTxStringGrid::QSortIndexed() { FSorting->QSortIndexed(); }
void TTxStringGrid::QSortGroup() { FSorting->QSortGroup(); }
TSortIndexList& TTxStringGrid::SortIndexes() { return FSorting->Indexes(); }
void TTxStringGrid::InitSortXRef() { FSorting->InitSortXRef(); }
int TTxStringGrid::SortedRowIndex(int ARow) const { return FSorting->SortedRowIndex(ARow); }
int TTxStringGrid::UnSortedRowIndex(int ARow) const { return FSorting->UnSortedRowIndex(ARow); }
void TTxStringGrid::ClickSort(int ACol, bool Shift) { FSorting->ClickSort(ACol, Shift); }
bool TTxStringGrid::CanClickSort(int ACol, int ARow, int PressRow, QPoint Pos)
{
    return FSorting->CanClickSort(ACol, ARow, PressRow, Pos);
}
int TTxStringGrid::CompareCount() const { return FSorting->CompareCount(); }
qint64 TTxStringGrid::SortTime() const { return FSorting->Time(); }
// Setting the same value again does nothing. The flag takes the new value before
// FilterActiveChanged runs, so anything read back through the grid during that call sees it. For
// example, switching on a filter that FilterActiveChanged rejects goes true, then false again.
void TTxStringGrid::SetFilterActive(bool Value)
{
    if (Value == FFilterActive)
        return;
    FFilterActive = Value;
    if (!FSorting->FilterActiveChanged(Value))
        FFilterActive = false; // the filter could not stand: nothing is filtered
}
bool TTxStringGrid::MatchFilter(int ARow) { return FSorting->MatchFilter(ARow); }
void TTxStringGrid::FilterDropped() { FSorting->FilterDropped(); }
int& TTxStringGrid::FilterPlaceholder() { return FSorting->FilterPlaceholder(); }
void TTxStringGrid::ApplyFilter() { FSorting->ApplyFilter(); }
// This is true only when the object is exactly a TTxStringGrid. Any derived class gets false, even
// one that does not replace MatchFilter.
bool TTxStringGrid::OwnMatchFilter() const { return typeid(*this) == typeid(TTxStringGrid); }

// ---- Finding ----
TPoint TTxStringGrid::FindFirst(const QString& AText, TFindParams Params) { return FFinder->FindFirst(AText, Params); }
// The finding members forward to FFinder. FindNext takes no text, so it continues from what an
// earlier FindFirst or Find left behind.
TPoint TTxStringGrid::FindNext() { return FFinder->FindNext(); }
TPoint TTxStringGrid::Find(TPoint Start, const QString& AText, TFindParams Params)
{
    return FFinder->Find(Start, AText, Params);
}
bool TTxStringGrid::MatchCell(int ACol, int ARow) { return FFinder->MatchCell(ACol, ARow); }
int TTxStringGrid::Search(const QString& AText) { return FFinder->Search(AText); }
void TTxStringGrid::SearchKey(const QString& Typed) { FFinder->SearchKey(Typed); }
void TTxStringGrid::ForgetTypedSearch() { FFinder->ForgetTyped(); }


// Rows swapped by a sort: sorting follows them with its cross-reference and the current row.
void TTxStringGrid::SortSwapRows(int ARow1, int ARow2)
{
    // A swap of a row with itself, or with any row outside 0..rowCount()-1, is ignored before any
    // state changes.
    if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0 || ARow1 >= rowCount() || ARow2 >= rowCount())
        return;
    // The cross-reference is told first, so it follows the swap even in single-column mode, which
    // returns early below.
    FSorting->RowsSwapped(ARow1, ARow2);
    // With SingleColumn set, only the cells in the sort column trade places. The other cells, the
    // row selection and the current row stay where they are.
    if (FSortSettings.SingleColumn) {
        SwapCellContents(FSortSettings.Column, ARow1, FSortSettings.Column, ARow2);
        return;
    }
    // The whole rows trade places in the cell store, including any cell objects the core keeps per
    // row.
    core().swapRows(ARow1, ARow2);
    if (FMouseActions.DisjunctRowSelect) {
        // Both flags are read before either is written; writing first would copy one flag onto
        // both rows.
        const bool a = GetRowSelect(ARow1), b = GetRowSelect(ARow2);
        FRowSelect[std::size_t(ARow1)] = b;
        FRowSelect[std::size_t(ARow2)] = a;
    }
    // The current row is adjusted after the cells moved, so it stays on the same data.
    FSorting->CurrentRowSwapped(ARow1, ARow2);
    // Repainting waits while an update is in progress; the pending EndUpdate is left to redraw.
    if (FUpdateCount == 0)
        Invalidate();
}

} // namespace grid
