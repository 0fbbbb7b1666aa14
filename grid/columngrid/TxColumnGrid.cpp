// TTxColumnGrid: construction, keeping the items in step with the columns, column moves and
// widths, and the per-cell answers taken from the items.
#include "grid/columngrid/TxColumnGrid.h"

#include "grid/edit/TxgridEditors.h"
#include "grid/controls/Tsgspin.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

namespace grid {

// FColumns must exist before SynchFlagged, which dereferences it without a check. The data check
// graphic is set up once here and handed out by GetCellGraphic. The drop list starts hidden with
// zero size inside the viewport. A choice made in it goes to FilterSelect.
TTxColumnGrid::TTxColumnGrid(QWidget* AOwner) : TTxStringGrid(AOwner)
{
    FColumns = std::make_unique<TGridColumnCollection>(this);
    SynchFlagged();
    FDataCheckGraphic.CellType = ctDataCheckBox;
    FDataCheckGraphic.HAlign = haBeforeText;
    FDataCheckGraphic.Flag = true;
    FDropList = new TDropList(viewport());
    FDropList->setGeometry(0, 0, 0, 0);
    FDropList->hide();
    FDropList->OnSelect = [this](TDropList&, int ItemIndex) { FilterSelect(ItemIndex); };
}

TTxColumnGrid::~TTxColumnGrid()
{
    // The items go before the grid they would otherwise reach.
    FColumns.reset();
}

// SynchFlagged dereferences FColumns without a check; FColumns is null before the constructor sets
// it and after the destructor resets it.
void TTxColumnGrid::ColCountChanged()
{
    if (FColumns) // not yet while the grid is built, nor any more while it goes
        SynchFlagged();
}

// The base insert makes the synchronisation append the new items at the end. Each one is then
// moved to at + k. For example, with 5 items and 2 columns inserted at column 1, the two new items
// land at places 1 and 2, and old items 1..4 shift to 3..6. An ACol beyond the old count clamps to
// it, leaving the new items last.
void TTxColumnGrid::InsertCols(int ACol, int Count)
{
    const int before = FColumns->Count();
    {
        TColumnUpdateHold hold(*FColumns);
        TTxStringGrid::InsertCols(ACol, Count); // the new items come last
        const int at = std::min(ACol, before);
        for (int k = 0; k < FColumns->Count() - before; ++k)
            FColumns->Move(FColumns->Count() - 1, at + k);
    }
    // This runs after the hold's scope has closed, so the header sync is outside that hold.
    SynchFlagged(); // the headers of the items that moved
}

// Invalid input goes to the base unchanged, with no item moves. Otherwise Count is cut to the
// columns that exist. For example, with 6 items and 2 removed at column 1, items 1 and 2 move to
// the end and the sync trims them. If the base removed nothing, moving the last item to ACol Count
// times restores the old order.
void TTxColumnGrid::RemoveCols(int ACol, int Count)
{
    const int before = FColumns->Count();
    if (ACol < 0 || Count <= 0 || ACol >= before) {
        TTxStringGrid::RemoveCols(ACol, Count);
        return;
    }
    Count = std::min(Count, before - ACol);
    // The hold lasts to the end of the method, so it covers the base removal as well as the moves.
    TColumnUpdateHold hold(*FColumns);
    // The items of the removed columns go last, where the synchronisation frees them.
    for (int k = 0; k < Count; ++k)
        FColumns->Move(ACol, FColumns->Count() - 1);
    TTxStringGrid::RemoveCols(ACol, Count);
    if (FColumns->Count() == before) // nothing was removed: the items go back
        for (int k = 0; k < Count; ++k)
            FColumns->Move(FColumns->Count() - 1, ACol);
}

// Items are synchronised only once the grid has finished loading, so they match the loaded column
// count.
void TTxColumnGrid::Loaded()
{
    TTxStringGrid::Loaded();
    SynchColumns();
}

void TTxColumnGrid::CellsLoaded()
{
    TTxStringGrid::CellsLoaded();
    // Headers are re-read from the freshly loaded header cells.
    SynchFlagged();
}

void TTxColumnGrid::SynchFlagged()
{
    TColumnUpdateHold hold(*FColumns);
    SynchColumns();
}

// The items cover visible and hidden columns. For example, 4 visible columns plus 1 hidden gives 5
// items. Missing items are added at the end and extra ones are deleted from the end. Headers come
// from row 0 of each real column, and the item is picked by real column index; a null item is
// skipped.
void TTxColumnGrid::SynchColumns()
{
    TGridColumnCollection& c = *FColumns;
    const int want = colCount() + NumHiddenColumns();
    while (c.Count() < want)
        c.Add();
    while (c.Count() > want)
        c.Delete(c.Count() - 1);
    // At design time, the first non-fixed row gets a placeholder label naming each display column.
    if (designing() && fixedRows() < rowCount())
        for (int d = 0; d < colCount(); ++d)
            setCells(RemapCol(d), fixedRows(), QStringLiteral("Column ") + QString::number(d));
    if (fixedRows() > 0)
        for (int d = 0; d < colCount(); ++d) {
            const int real = RemapCol(d);
            if (TGridColumnItem* item = c.Items(real))
                item->FHeader = cells(real, 0);
        }
}

// The items are synchronised first, so every item, hidden columns' included, gets its index as its
// saved position.
void TTxColumnGrid::SetOrganization()
{
    SynchFlagged();
    for (int i = 0; i < FColumns->Count(); ++i)
        FColumns->Items(i)->FSavedPosition = i;
}

// Only items standing right of their saved place are moved. An item standing left reaches its
// place as the others move past it. The loop stops on the first pass that moves nothing.
void TTxColumnGrid::ResetOrganization()
{
    // Each pass moves back every item that stands right of its noted place; a column
    // cannot need more passes than there are columns.
    for (int pass = 0; pass <= FColumns->Count(); ++pass) {
        bool moved = false;
        for (int i = 0; i < FColumns->Count(); ++i) {
            const int saved = FColumns->Items(i)->FSavedPosition;
            if (i > saved) {
                MoveColumn(i, saved);
                moved = true;
            }
        }
        if (!moved)
            break;
    }
}

// FInColumnMove stops colWidthsChanged from copying widths into the items while they are in flux.
// The real indexes must be taken before the base move changes the mapping. The top row is saved
// and put back after the header rebuild. The item widths are reapplied before the flag clears, so
// those width changes are not copied back.
void TTxColumnGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    TColumnUpdateHold hold(*FColumns);
    FInColumnMove = true;
    SynchColumns();
    const int top = topRow();
    // The items are kept by real column: the real places from before the move.
    const int from = RemapCol(FromIndex), to = RemapCol(ToIndex);
    TTxStringGrid::ColumnMoved(FromIndex, ToIndex);
    BeginUpdate();
    FMoving = true;
    FColumns->Move(from, to);
    RebuildColumnHeaders();
    FMoving = false;
    EndUpdate();
    setTopRow(top);
    // The items own the widths: each column takes its item's width at its new place.
    for (int d = 0; d < colCount() && d < FColumns->Count(); ++d)
        if (FColumns->Items(d)->FWidth > 0)
            setColWidths(d, FColumns->Items(d)->FWidth);
    FInColumnMove = false;
    HideSelection();
}

void TTxColumnGrid::colWidthsChanged()
{
    TTxStringGrid::colWidthsChanged();
    if (!FInColumnMove)
        CopyWidthsToItems();
}

// The items are indexed here by display column d. The null test covers calls during construction
// and destruction.
void TTxColumnGrid::CopyWidthsToItems()
{
    if (!FColumns)
        return;
    for (int d = 0; d < colCount() && d < FColumns->Count(); ++d)
        FColumns->Items(d)->FWidth = colWidths(d);
}

// ACol is a real column. A negative or hidden one is skipped. Otherwise it is mapped to its
// display index, and only that one column is set, provided it is visible.
void TTxColumnGrid::SetAllColWidths(int ACol, int Width)
{
    if (ACol < 0 || IsHiddenColumn(ACol))
        return;
    const int d = RemapColInv(ACol);
    if (d < colCount())
        setColWidths(d, Width);
}

// The header list is built in item order and includes the items of hidden columns.
void TTxColumnGrid::RebuildColumnHeaders()
{
    QStringList headers;
    for (int i = 0; i < FColumns->Count(); ++i)
        headers << FColumns->Items(i)->FHeader;
    SetColumnHeaders(headers);
}

// Headers and items are paired by index up to the shorter of the two lists; the rest are left as
// they are.
void TTxColumnGrid::UpdateColHeaders()
{
    const QStringList& list = ColumnHeaders();
    for (int i = 0; i < FColumns->Count() && i < list.size(); ++i)
        FColumns->Items(i)->FHeader = list.at(i);
}

// This returns the first item with that name, or nullptr when none matches.
TGridColumnItem* TTxColumnGrid::GetColumnByName(const QString& AName) const
{
    for (int i = 0; i < FColumns->Count(); ++i)
        if (FColumns->Items(i)->Name == AName)
            return FColumns->Items(i);
    return nullptr;
}

// Every item that still points at Removed is cleared, not just the first, so no item is left
// holding the removed link.
void TTxColumnGrid::Notification(TEditLink* Removed)
{
    for (int i = 0; i < FColumns->Count(); ++i)
        if (FColumns->Items(i)->EditLink == Removed)
            FColumns->Items(i)->EditLink = nullptr;
}

int TTxColumnGrid::GetVersionNr() { return 2; }

QString TTxColumnGrid::GetVersionString() { return QStringLiteral("2.02, January 2001"); }

// --- per-cell answers --------------------------------------------------------------------

bool TTxColumnGrid::IsNormalCell(int ACol, int ARow) const
{
    if (!ItemAt(ACol) || ACol < fixedCols() || ARow < fixedRows() || ARow >= rowCount() - fixedFooters())
        return false;
    return RemapColInv(ACol) < colCount() - fixedRightCols();
}

// Unlike IsNormalCell, this skips only the leading fixed rows and columns; footers and right-fixed
// columns still get their item.
TGridColumnItem* TTxColumnGrid::EditableItem(int ACol, int ARow) const
{
    return ACol >= fixedCols() && ARow >= fixedRows() ? ItemAt(ACol) : nullptr;
}

// A graphic from the base wins. Otherwise only normal cells whose item edits as a data check box
// get one. Every such cell receives the same member object, whose VAlign is rewritten on each
// call.
TCellGraphic* TTxColumnGrid::GetCellGraphic(int ACol, int ARow)
{
    TCellGraphic* g = TTxStringGrid::GetCellGraphic(ACol, ARow);
    if (g || !IsNormalCell(ACol, ARow) || ItemAt(ACol)->Editor() != edDataCheckBox)
        return g;
    static constexpr TCellVAlign fromGrid[] = {vaTop, vaCenter, vaBottom}; // by TVAlignment
    FDataCheckGraphic.VAlign = fromGrid[VAlignment()];
    return &FDataCheckGraphic;
}

namespace {
// A width below a limit above 0 is raised to it, one above the other lowered to it.
void ClampWidth(int& AWidth, int Min, int Max)
{
    if (Min > 0)
        AWidth = std::max(AWidth, Min);
    if (Max > 0)
        AWidth = std::min(AWidth, Max);
}
} // namespace

// The item's limits apply first; the base call then sees the clamped width and may still change
// it.
void TTxColumnGrid::UpdateColSize(int ACol, int& AWidth)
{
    if (const TGridColumnItem* item = ItemAt(ACol))
        ClampWidth(AWidth, item->MinSize, item->MaxSize);
    TTxStringGrid::UpdateColSize(ACol, AWidth);
}

void TTxColumnGrid::UpdateAutoColSize(int ACol, int& AWidth)
{
    if (const TGridColumnItem* item = ItemAt(ACol))
        ClampWidth(AWidth, item->AutoMinSize, item->AutoMaxSize);
    TTxStringGrid::UpdateAutoColSize(ACol, AWidth);
}

// For normal cells, a fixed item takes FixedColor. An item showing bands while bands are active
// keeps the brush it was given. Any other item takes its own colour. The item font is always
// taken, and the base then runs and may override all of it.
void TTxColumnGrid::GetCellColor(int ACol, int ARow, TGridDrawState AState, ui::Brush& ABrush, ui::Font& AFont)
{
    if (IsNormalCell(ACol, ARow)) {
        const TGridColumnItem* item = ItemAt(ACol);
        if (item->Fixed())
            ABrush.color = FixedColor;
        else if (!(item->ShowBands() && Bands().Active()))
            ABrush.color = item->Color();
        AFont = item->Font();
    }
    TTxStringGrid::GetCellColor(ACol, ARow, AState, ABrush, AFont);
}

// In fixed rows or columns, only the header font is set and the brush is left alone. Other cells
// take the item's print colour, or FixedColor for a fixed item, and its print font.
void TTxColumnGrid::GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, ui::Brush& ABrush, ui::Font& AFont)
{
    if (const TGridColumnItem* item = ItemAt(ACol)) {
        if (ACol < fixedCols() || ARow < fixedRows()) {
            AFont = PrintSettings().HeaderFont;
        } else {
            ABrush.color = item->Fixed() ? FixedColor : item->PrintColor;
            AFont = item->PrintFont;
        }
    }
    TTxStringGrid::GetCellPrintColor(ACol, ARow, AState, ABrush, AFont);
}

void TTxColumnGrid::GetCellBorder(int ACol, int ARow, ui::Pen& APen, TCellBorders& Borders)
{
    if (const TGridColumnItem* item = EditableItem(ACol, ARow)) {
        APen = item->BorderPen();
        Borders = item->Borders();
    }
    TTxStringGrid::GetCellBorder(ACol, ARow, APen, Borders);
}

void TTxColumnGrid::GetCellPrintBorder(int ACol, int ARow, ui::Pen& APen, TCellBorders& Borders)
{
    if (const TGridColumnItem* item = EditableItem(ACol, ARow)) {
        APen = item->PrintBorderPen;
        Borders = item->PrintBorders;
    }
    TTxStringGrid::GetCellPrintBorder(ACol, ARow, APen, Borders);
}

// Only the horizontal alignment comes from the item; VAlign is left for the base.
void TTxColumnGrid::GetCellAlign(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    if (const TGridColumnItem* item = ItemAt(ACol))
        HAlign = item->Alignment();
    TTxStringGrid::GetCellAlign(ACol, ARow, HAlign, VAlign);
}

void TTxColumnGrid::GetColFormat(int ACol, TSortStyle& AStyle, QString& aPrefix, QString& aSuffix)
{
    // Fixed columns keep whatever format the caller passed in.
    if (const TGridColumnItem* item = ItemAt(ACol); item && ACol >= fixedCols()) {
        AStyle = item->SortStyle;
        aPrefix = item->SortPrefix;
        aSuffix = item->SortSuffix;
    }
    TTxStringGrid::GetColFormat(ACol, AStyle, aPrefix, aSuffix);
}

// The grid's single combo and spin editors are reconfigured for each cell, whatever the item's
// editor type. The combo list is cleared and refilled from the item. The grid's EditLink is
// replaced by the item's, which may be null.
void TTxColumnGrid::GetCellEditor(int ACol, int ARow, TEditorType& AEditor)
{
    if (const TGridColumnItem* item = EditableItem(ACol, ARow)) {
        AEditor = item->Editor();
        TGridCombo* combo = GetComboBox();
        combo->clear();
        combo->addItems(item->ComboItems);
        TGridSpin* spin = GetSpinEdit();
        spin->MinValue = item->SpinMin;
        spin->MaxValue = item->SpinMax;
        spin->Increment = item->SpinStep;
        EditLink = item->EditLink;
    }
    TTxStringGrid::GetCellEditor(ACol, ARow, AEditor);
}

void TTxColumnGrid::GetCellFixed(int ACol, int ARow, bool& IsFixed)
{
    // The item answers first; the grid's own rule and its event come after it.
    const TGridColumnItem* item = EditableItem(ACol, ARow);
    // A cell without an item starts as not fixed. GetCellFixedAfter then applies the grid's own
    // rule and event to that value.
    IsFixed = item && item->Fixed();
    GetCellFixedAfter(ACol, ARow, IsFixed);
}

void TTxColumnGrid::GetCellReadOnly(int ACol, int ARow, bool& CanEdit)
{
    // With an item, the incoming CanEdit is overwritten: read-only or fixed items give false, and
    // all others give true.
    if (const TGridColumnItem* item = EditableItem(ACol, ARow))
        CanEdit = !(item->ReadOnly || item->Fixed());
    TTxStringGrid::GetCellReadOnly(ACol, ARow, CanEdit);
}

void TTxColumnGrid::GetCellPassword(int ACol, int ARow, bool& IsPassword)
{
    if (const TGridColumnItem* item = ItemAt(ACol))
        IsPassword = item->Password();
    TTxStringGrid::GetCellPassword(ACol, ARow, IsPassword);
}

// Text is taken by value, so the handler edits a copy that is then returned; the item's own text
// is not changed.
template <class Event>
QString TTxColumnGrid::CheckText(QString Text, const Event& Handler, int ACol, int ARow)
{
    if (Handler)
        Handler(*this, ACol, ARow, Text);
    return Text;
}

// Normal cells take the item's check text, passed through OnGetCheckTrue when that is set. Other
// cells get the base answer.
QString TTxColumnGrid::GetCheckTrue(int ACol, int ARow)
{
    if (!IsNormalCell(ACol, ARow))
        return TTxStringGrid::GetCheckTrue(ACol, ARow);
    return CheckText(ItemAt(ACol)->CheckTrue, OnGetCheckTrue, ACol, ARow);
}

QString TTxColumnGrid::GetCheckFalse(int ACol, int ARow)
{
    if (!IsNormalCell(ACol, ARow))
        return TTxStringGrid::GetCheckFalse(ACol, ARow);
    return CheckText(ItemAt(ACol)->CheckFalse, OnGetCheckFalse, ACol, ARow);
}

// A column filters only when its item has a non-empty filter.
bool TTxColumnGrid::GetFilter(int ACol)
{
    const TGridColumnItem* item = ItemAt(ACol);
    return item && !item->Filter().isEmpty();
}

// The filter tests the rows of this class straight from the store; a class derived from it
// may have a row test of its own, so only this exact class says so.
static_assert(std::is_same_v<decltype(&TTxColumnGrid::MatchFilter), bool (TTxStringGrid::*)(int)>,
              "with a row test of its own the column grid must not answer OwnMatchFilter with true");
// This is true only for an object of exactly this class.
bool TTxColumnGrid::OwnMatchFilter() const { return typeid(*this) == typeid(TTxColumnGrid); }

// The current display column is mapped to its real column. Fixed or missing items count as no
// limit. For example, EditLength 10 gives 10, while 0 falls back to the grid's limit.
int TTxColumnGrid::GetEditLimit()
{
    const int real = RemapCol(col());
    const TGridColumnItem* item = ItemAt(real);
    const int own = item && !item->Fixed() ? item->EditLength : 0;
    // A column without a limit of its own keeps the grid's.
    return own > 0 ? own : TTxStringGrid::GetEditLimit();
}

// A non-empty mask from the base wins. The item's mask is used only when the base gives an empty
// one.
QString TTxColumnGrid::GetEditMask(int ACol, int ARow)
{
    const int real = RemapCol(ACol);
    QString mask;
    if (const TGridColumnItem* item = ItemAt(real); item && real >= fixedCols())
        mask = item->EditMask;
    const QString base = TTxStringGrid::GetEditMask(ACol, ARow);
    return base.isEmpty() ? mask : base;
}

} // namespace grid
