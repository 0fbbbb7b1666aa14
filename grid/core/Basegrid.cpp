/*
 * Builds a grid layer on ui::StringGridView that keeps a TCellProperties object in a cell's object
 * slot and builds merged cells on those objects. A merge marks every cell of a block. The base
 * cell holds the extents (ColSpan is the width minus one, RowSpan the height minus one), every
 * other cell holds its offset from the base, and -1 means unmerged. Lookups translate display rows
 * to real rows and display columns to store columns, then ShownPart maps a block back, so hidden
 * rows and columns shrink it. Painting draws each block once per pass by stamping it with
 * FPaintPass, and key and wheel handling finish on the block's first shown cell.
 */
#include "grid/core/Basegrid.h"

#include <algorithm>
#include <climits>

namespace grid {

// --- TCellProperties ---------------------------------------------------------------------

TCellProperties::TCellProperties(TBaseGrid* AOwner, int ACol, int ARow)
    : ui::CellObject(okCellProperties), FOwner(AOwner), FCol(ACol), FRow(ARow)
{}

TCellProperties::~TCellProperties() = default;

// Keeps the cell's coordinates, and its graphic's, in step when the object moves to another slot.
void TCellProperties::placedAt(int ACol, int ARow)
{
    SetColRow(ACol, ARow);
    if (FGraphic)
        FGraphic->placedAt(ACol, ARow);
}

void TCellProperties::SetGraphic(ui::CellObject* Obj)
{
    // Any owned graphic is freed before the borrowed pointer replaces it.
    FOwnedGraphic.reset();
    FGraphic = Obj;
}

void TCellProperties::SetOwnedGraphic(std::unique_ptr<ui::CellObject> Obj)
{
    FOwnedGraphic = std::move(Obj);
    // FGraphic mirrors the owned object, so Graphic() answers the same way for both kinds.
    FGraphic = FOwnedGraphic.get();
}

void TCellProperties::Repaint()
{
    // Without an owner the setters only store the value.
    if (FOwner)
        FOwner->RepaintCell(FCol, FRow);
}

void TCellProperties::SetBrushColor(TColor Value)
{
    FBrushColor = Value;
    Repaint();
}

void TCellProperties::SetVAlignment(TVAlignment Value)
{
    FVAlignment = Value;
    Repaint();
}

void TCellProperties::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    Repaint();
}

TPoint TCellProperties::GetBaseCell() const
{
    // A member cell with both offsets set subtracts them. Cell (5,7) with offsets (2,1) gives base
    // (3,6). Base and unmerged cells answer themselves.
    if (!FIsBaseCell && FColSpan != -1 && FRowSpan != -1)
        return {FCol - FColSpan, FRow - FRowSpan};
    return {FCol, FRow};
}

// --- TBaseGrid ---------------------------------------------------------------------------

TBaseGrid::TBaseGrid(QWidget* parent) : ui::StringGridView(parent), FDisplTextRowLimit(INT_MAX)
{
    // Lines are drawn inside the cells, so cells touch; the focused cell shows selected.
    setOptions(options() | ui::goDrawFocusSelected);
}

TBaseGrid::~TBaseGrid() = default; // the cell store frees every slot's object

void TBaseGrid::SetGridLineWidth(int Value)
{
    FGridLineWidth = Value;
    invalidateGrid();
}

void TBaseGrid::SetGridLineColor(TColor Value)
{
    FGridLineColor = Value;
    invalidateGrid();
}

void TBaseGrid::SetLastRowInFooter(bool Value) { FLastRowInFooter = Value; }

// Hooks for descendants. The base grid has no extra fixed cells, no tree nodes and no footer to
// refresh.
bool TBaseGrid::IsFixed(int, int) { return false; }
int TBaseGrid::NodeIndent(int) { return 0; }
bool TBaseGrid::HasNodes() { return false; }
void TBaseGrid::FloatFooterUpdate() {}

// Leaves the brush, font and alignment that PaintCell chose untouched.
void TBaseGrid::GetVisualProperties(int, int, TGridDrawState&, bool, bool, ui::Brush&, ui::Font&, TAlignment&,
                                    TVAlignment&, bool&)
{}

void TBaseGrid::DrawGridCell(ui::Canvas& Canvas, int ACol, int ARow, TRect Rect, TGridDrawState)
{
    // Goes through GetCellEx, so a merged block shows its base cell's text and OnGetDisplText
    // applies.
    Canvas.drawText(Rect, Qt::AlignCenter | Qt::TextSingleLine, GetCellEx(ACol, ARow));
}

// --- cell access -------------------------------------------------------------------------

TCellProperties* TBaseGrid::Props(int ACol, int ARow) const
{
    ui::CellObject* o = objects(ACol, ARow);
    // Only an object of kind okCellProperties counts. Any other object put into the slot through
    // SetGridObject gives nullptr.
    return o && o->objectKind() == okCellProperties ? static_cast<TCellProperties*>(o) : nullptr;
}

TCellProperties* TBaseGrid::GetCellProperties(int ACol, int ARow)
{
    if (TCellProperties* p = Props(ACol, ARow))
        return p;
    // Negative coordinates get no object. Any other slot gets one made on first request and handed
    // to the cell store.
    if (ACol < 0 || ARow < 0)
        return nullptr;
    auto p = std::make_unique<TCellProperties>(this, ACol, ARow);
    TCellProperties* raw = p.get();
    setObjects(ACol, ARow, std::move(p));
    return raw;
}

bool TBaseGrid::HasCellProperties(int ACol, int ARow) const { return Props(ACol, ARow) != nullptr; }

void TBaseGrid::SetCellProperties(int ACol, int ARow, std::unique_ptr<TCellProperties> Props)
{
    setObjects(ACol, ARow, std::move(Props));
}

std::unique_ptr<ui::CellObject> TBaseGrid::SetGridObject(int ACol, int ARow, std::unique_ptr<ui::CellObject> Obj)
{
    // The previous occupant goes back to the caller instead of being dropped.
    std::unique_ptr<ui::CellObject> old = takeObject(ACol, ARow);
    setObjects(ACol, ARow, std::move(Obj));
    return old;
}

ui::CellObject* TBaseGrid::GetObjectEx(int ACol, int ARow) const
{
    const TCellProperties* p = Props(ACol, ARow);
    // The plain object reference lives inside the properties, not in the slot, which holds the
    // properties themselves.
    return p ? p->ObjectRef() : nullptr;
}

void TBaseGrid::SetObjectEx(int ACol, int ARow, ui::CellObject* Obj)
{
    // Creates the properties on demand, so giving a bare cell an object makes it a property cell.
    if (TCellProperties* p = GetCellProperties(ACol, ARow))
        p->SetObjectRef(Obj);
}

void TBaseGrid::SetGraphicObjectEx(int ACol, int ARow, ui::CellObject* Obj)
{
    if (TCellProperties* p = GetCellProperties(ACol, ARow))
        p->SetGraphic(Obj);
}

void TBaseGrid::SetGraphicObjectEx(int ACol, int ARow, std::unique_ptr<ui::CellObject> Obj)
{
    if (TCellProperties* p = GetCellProperties(ACol, ARow))
        p->SetOwnedGraphic(std::move(Obj));
}

ui::CellObject* TBaseGrid::GetGraphicObjectEx(int ACol, int ARow) const
{
    const TCellProperties* p = Props(ACol, ARow);
    return p ? p->Graphic() : nullptr;
}

QString TBaseGrid::GetCellEx(int ACol, int ARow)
{
    // Every cell of a block reads its base's text. OnGetDisplText may rewrite it only for rows
    // below FDisplTextRowLimit, which starts at INT_MAX.
    const TPoint b = BaseCell(ACol, ARow);
    QString value = cells(b.x(), b.y());
    if (OnGetDisplText && b.y() < FDisplTextRowLimit)
        OnGetDisplText(*this, b.x(), b.y(), value);
    return value;
}

void TBaseGrid::SetCellEx(int ACol, int ARow, const QString& Value)
{
    // Only property cells can be merged, so a bare cell writes straight to its own slot. A
    // property cell writes to its base and repaints the whole block.
    if (HasCellProperties(ACol, ARow)) {
        const TPoint b = BaseCell(ACol, ARow);
        setCells(b.x(), b.y(), Value);
        RepaintCell(ACol, ARow);
    } else {
        setCells(ACol, ARow, Value);
    }
    // A change in the last row refreshes the floating footer that shows it.
    if (FLastRowInFooter && ARow == rowCount() - 1)
        FloatFooterUpdate();
}

std::unique_ptr<ui::CellObject> TBaseGrid::NilCell(int ACol, int ARow)
{
    setCells(ACol, ARow, QString());
    // The text is cleared and the object goes back to the caller.
    return takeObject(ACol, ARow);
}

std::vector<std::unique_ptr<ui::CellObject>> TBaseGrid::NilRow(int ARow)
{
    // One entry per column of core().realColCount(), indexed by column.
    std::vector<std::unique_ptr<ui::CellObject>> taken(static_cast<std::size_t>(core().realColCount()));
    for (int c = 0; c < core().realColCount(); ++c) {
        taken[std::size_t(c)] = takeObject(c, ARow);
        setCells(c, ARow, QString());
    }
    return taken;
}

std::vector<std::unique_ptr<ui::CellObject>> TBaseGrid::NilCol(int ACol)
{
    // One entry per row, indexed by row.
    std::vector<std::unique_ptr<ui::CellObject>> taken(static_cast<std::size_t>(rowCount()));
    for (int r = 0; r < rowCount(); ++r) {
        taken[std::size_t(r)] = takeObject(ACol, r);
        setCells(ACol, r, QString());
    }
    return taken;
}

void TBaseGrid::CopyCols(int ToCol, int FromCol)
{
    // The same column: nothing to move.
    if (ToCol == FromCol)
        return;
    for (int r = 0; r < rowCount(); ++r) {
        setCells(ToCol, r, cells(FromCol, r));
        // Text is copied raw, without the display-text hook. The object is moved, so the source
        // slot ends empty.
        setObjects(ToCol, r, takeObject(FromCol, r));
    }
}

void TBaseGrid::CopyRows(int ToRow, int FromRow)
{
    if (ToRow == FromRow)
        return;
    for (int c = 0; c < colCount(); ++c) {
        // Unlike CopyCols, text passes through GetCellEx and SetCellEx, so the display-text hook,
        // the redirection to the base and the footer refresh all apply.
        SetCellEx(c, ToRow, GetCellEx(c, FromRow));
        setObjects(c, ToRow, takeObject(c, FromRow));
    }
}

// --- merged cells ------------------------------------------------------------------------

TCellProperties* TBaseGrid::RealProps(int ACol, int ARealRow) const { return Props(ACol, ARealRow); }

TCellProperties* TBaseGrid::MakeRealProps(int ACol, int ARealRow) { return GetCellProperties(ACol, ARealRow); }

// Answers in store coordinates. A base at (2,3) with spans (1,2) gives the block (2,3)-(3,5).
bool TBaseGrid::RealBlockAt(int ACol, int ARealRow, TGridRect& Block) const
{
    const TCellProperties* p = RealProps(ACol, ARealRow);
    if (!p || p->ColSpan() < 0 || p->RowSpan() < 0)
        return false;
    if (p->IsBaseCell()) {
        Block = {ACol, ARealRow, ACol + p->ColSpan(), ARealRow + p->RowSpan()};
        return true;
    }
    // A member follows its offsets back. The block counts only if it reaches a cell marked as base
    // with both spans set; otherwise the cell is treated as unmerged.
    const int bc = ACol - p->ColSpan(), br = ARealRow - p->RowSpan();
    const TCellProperties* b = RealProps(bc, br);
    if (!b || !b->IsBaseCell() || b->ColSpan() < 0 || b->RowSpan() < 0)
        return false;
    Block = {bc, br, bc + b->ColSpan(), br + b->RowSpan()};
    return true;
}

bool TBaseGrid::RealBlock(int ACol, int ARow, TGridRect& Block) const
{
    // Most cells carry no property object: answered without translating the row.
    return Props(ACol, ARow) && RealBlockAt(ACol, RealRow(ARow), Block);
}

TGridRect TBaseGrid::ShownPart(const TGridRect& B) const
{
    // Each end is the shown position of the column or row just after the block, minus one, so
    // hidden ones at the block's end are not counted.
    return {DisplayCol(B.Left), ShownRow(B.Top), DisplayCol(B.Right + 1) - 1, ShownRow(B.Bottom + 1) - 1};
}

TGridRect TBaseGrid::ShownBlock(int ADisplayCol, int ARow) const
{
    TGridRect b;
    // A cell that is not merged is a one-cell block of itself.
    if (!RealBlock(StoreCol(ADisplayCol), ARow, b))
        return {ADisplayCol, ARow, ADisplayCol, ARow};
    return ShownPart(b);
}

TPoint TBaseGrid::ShownBase(int ADisplayCol, int ARow) const
{
    const TGridRect b = ShownBlock(ADisplayCol, ARow);
    return {b.Left, b.Top};
}

TPoint TBaseGrid::ShownSpan(int ADisplayCol, int ARow) const
{
    const TGridRect b = ShownBlock(ADisplayCol, ARow);
    // Extents minus one, so (0,0) for a cell that is not merged.
    return {b.Right - b.Left, b.Bottom - b.Top};
}

TPoint TBaseGrid::BaseCell(int ACol, int ARow) const
{
    TGridRect b;
    // Converted to display coordinates only in the row.
    if (!RealBlock(ACol, ARow, b))
        return {ACol, ARow};
    // Its first column even when hidden (the column's cells stay in the store); its first row
    // shown.
    return {b.Left, ShownRow(b.Top)};
}

bool TBaseGrid::IsBaseCell(int ACol, int ARow) const { return BaseCell(ACol, ARow) == TPoint(ACol, ARow); }

bool TBaseGrid::IsBaseCellEx(int ACol, int ARow, int& BaseCol, int& BaseRow) const
{
    const TPoint b = BaseCell(ACol, ARow);
    BaseCol = b.x();
    BaseRow = b.y();
    return b == TPoint(ACol, ARow);
}

bool TBaseGrid::IsMergedCell(int ACol, int ARow) const
{
    TGridRect b;
    return RealBlock(ACol, ARow, b);
}

bool TBaseGrid::IsXMergedCell(int ACol, int ARow) const { return CellSpan(ACol, ARow).x() > 1; }

bool TBaseGrid::IsYMergedCell(int ACol, int ARow) const
{
    const TCellProperties* p = Props(ACol, ARow);
    return p && p->RowSpan() > 1;
}

TPoint TBaseGrid::CellSpan(int ACol, int ARow) const
{
    TGridRect b;
    // An unmerged cell gives {0,0}. The clamp keeps a block whose shown part collapsed from giving
    // a negative span.
    if (!RealBlock(ACol, ARow, b))
        return {0, 0};
    const TGridRect s = ShownPart(b);
    return {std::max(0, s.Right - s.Left), std::max(0, s.Bottom - s.Top)};
}

TRect TBaseGrid::CellRect(int ACol, int ARow) const
{
    const TGridRect f = ShownBlock(ACol, ARow);
    if (f.Left == f.Right && f.Top == f.Bottom)
        return GetCellRect(ACol, ARow);
    // The rectangle spanning the first and last shown cells. min and max let either corner lie
    // left of, or above, the other.
    const TRect a = GetCellRect(f.Left, f.Top);
    const TRect z = GetCellRect(f.Right, f.Bottom);
    return {std::min(a.Left, z.Left), std::min(a.Top, z.Top), std::max(a.Right, z.Right), std::max(a.Bottom, z.Bottom)};
}

TPoint TBaseGrid::CellSize(int ACol, int ARow) const
{
    const TRect r = CellRect(ACol, ARow);
    return {r.width(), r.height()};
}

TRect TBaseGrid::GetCellRect(int ACol, int ARow) const
{
    // Measured from the left column (top row) for scrolled cells, so the cost follows the
    // distance from the visible area, not the index.
    const ui::StringGridCore& g = core();
    // Leading fixed cells are summed from 0, and trailing ones from the start of the pinned area.
    // Scrolled cells start at the fixed size: widths between first and i are added, or subtracted
    // when i lies before first. With fixed width 50, leftCol 3 and widths of 64, column 5 is at
    // 50+128=178 and column 1 (not fixed) at 50-128=-78.
    auto place = [](int i, int fixed, int first, int lastNormal, int fixedSize, auto size, auto trailStart) {
        int p = 0;
        if (i < fixed) {
            for (int k = 0; k < i; ++k)
                p += size(k);
        } else if (i > lastNormal) {
            p = trailStart();
            for (int k = lastNormal + 1; k < i; ++k)
                p += size(k);
        } else {
            p = fixedSize;
            for (int k = first; k < i; ++k)
                p += size(k);
            for (int k = i; k < first; ++k)
                p -= size(k);
        }
        return p;
    };
    const int x = place(
        ACol, fixedCols(), leftCol(), g.lastNormalCol(), g.fixedColsWidth(), [&g](int c) { return g.colWidth(c); },
        [&g] { return g.trailingColsLeft(); });
    const int y = place(
        ARow, fixedRows(), topRow(), g.lastNormalRow(), g.fixedRowsHeight(), [&g](int r) { return g.rowHeight(r); },
        [&g] { return g.trailingRowsTop(); });
    // A single cell's own size; the merged extent is CellRect's work.
    return {x, y, x + g.colWidth(ACol), y + g.rowHeight(ARow)};
}

int TBaseGrid::MinRowSpan(int ARow) const
{
    // The smallest non-zero vertical span in the row. rowCount when no cell in the row is merged.
    int m = rowCount();
    for (int c = 0; c < colCount(); ++c) {
        const int s = CellSpan(c, ARow).y();
        if (s > 0 && s < m)
            m = s;
    }
    return m;
}

int TBaseGrid::MaxRowSpan(int ARow) const
{
    // 0 when no cell in the row is merged.
    int m = 0;
    for (int c = 0; c < colCount(); ++c)
        m = std::max(m, CellSpan(c, ARow).y());
    return m;
}

bool TBaseGrid::RowSpanIdentical(int ARow1, int ARow2) const
{
    // True only when at least one column is merged in both rows and every such column shares the
    // same base row.
    bool any = false;
    for (int c = 0; c < colCount(); ++c) {
        if (CellSpan(c, ARow1).y() > 0 && CellSpan(c, ARow2).y() > 0) {
            if (BaseCell(c, ARow1).y() != BaseCell(c, ARow2).y())
                return false;
            any = true;
        }
    }
    return any;
}

bool TBaseGrid::ColSpanIdentical(int ACol1, int ACol2) const
{
    for (int r = 0; r < rowCount(); ++r) {
        const int s1 = CellSpan(ACol1, r).x(), s2 = CellSpan(ACol2, r).x();
        // A row merged in one column but not the other makes them differ. Rows unmerged in both
        // pass, so two plain columns count as identical.
        if (s1 > 0 && s2 > 0) {
            if (BaseCell(ACol1, r).x() != BaseCell(ACol2, r).x())
                return false;
        } else if (s1 != s2) {
            return false;
        }
    }
    return true;
}

ui::Rect TBaseGrid::editorRect(int ACol, int ARow) const
{
    const ui::Rect own = platformCellRect(ACol, ARow);
    // The platform rectangle when the cell is out of view or not merged, otherwise the whole
    // block, so the editor covers it.
    return own.isEmpty() || ShownSpan(ACol, ARow) == TPoint(0, 0) ? own : CellRect(ACol, ARow);
}

// CellRect, so a merged block is repainted whole.
void TBaseGrid::RepaintCell(int ACol, int ARow) { invalidateRect(CellRect(ACol, ARow)); }

bool TBaseGrid::IsSelected(int ACol, int ARow) const
{
    if (selection().contains(ACol, ARow))
        return true;
    // A cell of a block also counts as selected while the current cell is anywhere inside that
    // block.
    const TGridRect b = ShownBlock(ACol, ARow);
    if (b.Left == b.Right && b.Top == b.Bottom)
        return false;
    return col() >= b.Left && col() <= b.Right && row() >= b.Top && row() <= b.Bottom;
}

void TBaseGrid::SelectBaseCell()
{
    const TPoint b = ShownBase(col(), row());
    // Moves the current cell onto the block's first shown cell when it is elsewhere in the block.
    if (b != TPoint(col(), row()))
        moveCurrentRaw(b.x(), b.y());
}

void TBaseGrid::MergeCells(int ACol, int ARow, int NumCols, int NumRows)
{
    if (NumCols < 1 || NumRows < 1)
        return;
    // Over the real rows from the first displayed row to the last, hidden ones between included.
    const int top = RealRow(ARow), bottom = RealRow(ARow + NumRows - 1);
    for (int c = ACol; c < ACol + NumCols; ++c)
        for (int r = top; r <= bottom; ++r) {
            TCellProperties* p = MakeRealProps(c, r);
            // Only negative coordinates have no properties.
            if (!p)
                continue;
            const bool base = c == ACol && r == top;
            p->SetIsBaseCell(base);
            p->SetColSpan(base ? NumCols - 1 : c - ACol);
            p->SetRowSpan(base ? bottom - top : r - top);
        }
    invalidateGrid();
}

void TBaseGrid::SplitCells(int ACol, int ARow)
{
    TGridRect b;
    // Any cell of the block finds the whole block.
    if (!RealBlock(ACol, ARow, b))
        return;
    SplitRealBlock(b);
    invalidateGrid();
}

void TBaseGrid::SplitRealBlock(const TGridRect& Block)
{
    for (int c = Block.Left; c <= Block.Right; ++c)
        for (int r = Block.Top; r <= Block.Bottom; ++r)
            if (TCellProperties* p = RealProps(c, r)) {
                // Each cell becomes its own base with spans of -1. The properties objects stay,
                // keeping their other settings.
                p->SetIsBaseCell(true);
                p->SetColSpan(-1);
                p->SetRowSpan(-1);
            }
}

void TBaseGrid::RepaintFixedMergedCols()
{
    if (fixedRows() == 0)
        return;
    // Repaints merged cells in the fixed rows across the visible columns, one past the visible
    // count included.
    for (int r = 0; r < fixedRows(); ++r)
        for (int c = leftCol(); c <= leftCol() + visibleColCount() && c < colCount(); ++c)
            if (IsMergedCell(c, r))
                RepaintCell(c, r);
}

void TBaseGrid::RepaintFixedMergedRows()
{
    if (fixedCols() == 0)
        return;
    // The same for the fixed columns across the visible rows.
    for (int c = 0; c < fixedCols(); ++c)
        for (int r = topRow(); r <= topRow() + visibleRowCount() && r < rowCount(); ++r)
            if (IsMergedCell(c, r))
                RepaintCell(c, r);
}

// --- painting ----------------------------------------------------------------------------

void TBaseGrid::paint(ui::Canvas& canvas, const QRect& region)
{
    ui::StringGridView::paint(canvas, region);
    // Incremented after the pass, so stamps set in this pass differ from the next pass's counter.
    ++FPaintPass;
}

void TBaseGrid::drawCell(ui::Canvas& canvas, int ACol, int ARow, const ui::Rect&, ui::DrawState state)
{
    // The grid's last row while the floating footer shows it.
    if (FLastRowInFooter && ARow == rowCount() - 1) {
        canvas.brush = ui::Brush{controlColor()};
        canvas.fillRect(GetCellRect(ACol, ARow));
        return;
    }
    // A merged block is drawn once per pass, by whichever of its cells comes first, as its
    // first shown cell.
    const TGridRect blk = ShownBlock(ACol, ARow);
    if (blk.Left != blk.Right || blk.Top != blk.Bottom) {
        // The stamp is kept on the base's properties at its store column. A block without them is
        // drawn again from each of its cells.
        if (TCellProperties* bp = Props(StoreCol(blk.Left), blk.Top)) {
            if (bp->PaintStamp() == FPaintPass)
                return;
            bp->SetPaintStamp(FPaintPass);
        }
        if (blk.Left != ACol || blk.Top != ARow) {
            // Focus and selection of the cell being visited are dropped, and the base cell's own
            // are applied instead.
            ui::DrawState bs = state & ~unsigned(ui::gdFocused | ui::gdSelected);
            if (IsSelected(blk.Left, blk.Top))
                bs |= ui::gdSelected;
            if (blk.Left == col() && blk.Top == row() && hasFocus())
                bs |= ui::gdFocused;
            PaintCell(canvas, blk.Left, blk.Top, bs);
            return;
        }
    }
    PaintCell(canvas, ACol, ARow, state);
}

void TBaseGrid::PaintCellAt(ui::Canvas& canvas, int ACol, int ARow, const TRect& Rect, ui::DrawState state)
{
    PaintCell(canvas, ACol, ARow, state, &Rect);
}

void TBaseGrid::PaintCell(ui::Canvas& canvas, int ACol, int ARow, ui::DrawState state, const TRect* At)
{
    const ui::StringGridCore& g = core();
    const bool colFixed = ACol < fixedCols(), rowFixed = ARow < fixedRows();
    // Fixed right columns and footer rows stay in place like the leading fixed ones.
    const bool colPinned = colFixed || g.isTrailingCol(ACol), rowPinned = rowFixed || g.isTrailingRow(ARow);
    bool fixed = (state & ui::gdFixed) || IsFixed(ACol, ARow);
    // The hook's fixed cells also lose the selected state.
    if (IsFixed(ACol, ARow)) {
        state |= ui::gdFixed;
        state &= ~unsigned(ui::gdSelected);
    }
    // With At given, the cell is drawn there on another surface and is never clipped.
    TRect rect = At ? *At : CellRect(ACol, ARow);

    // A block partly under the fixed rows or columns is clipped at their edge; a scrolled
    // one also at the edge of the fixed right columns and footer rows. Another surface has
    // none of them.
    const int W = colPinned ? 0 : FixedColsWidth();
    const int H = rowPinned ? 0 : FixedRowsHeight();
    // Without trailing columns or rows, the clip reaches the client edge.
    const int R = colPinned || g.lastNormalCol() + 1 >= colCount() ? clientWidth() : g.trailingColsLeft();
    const int B = rowPinned || g.lastNormalRow() + 1 >= rowCount() ? clientHeight() : g.trailingRowsTop();
    const bool clip = !At
        && ((!colPinned && fixedCols() > 0 && rect.Left < W) || (!rowPinned && fixedRows() > 0 && rect.Top < H)
            || (R < clientWidth() && rect.Right > R) || (B < clientHeight() && rect.Bottom > B));
    if (clip)
        canvas.setClipRect(TRect{W, H, std::max(W, R), std::max(H, B)});

    canvas.font = controlFont();
    ui::Brush brush{fixed ? ui::clBtnFace : controlColor()};
    if ((state & ui::gdSelected) && !fixed) {
        brush.color = ui::clHighlight;
        canvas.font.color = ui::clHighlightText;
    }
    TAlignment hAlign = taLeftJustify;
    TVAlignment vAlign = vtaTop;
    bool wordWrap = false;
    GetVisualProperties(ACol, ARow, state, false, true, brush, canvas.font, hAlign, vAlign, wordWrap);
    canvas.brush = brush;
    canvas.pen = ui::Pen{brush.color, 1};
    canvas.fillRect(rect);

    int inset;
    if (fixed) {
        canvas.pen = ui::Pen{ui::clGray, 1};
        inset = 1;
    } else {
        if (FGridLineWidth > 0)
            canvas.pen = ui::Pen{FGridLineColor, FGridLineWidth};
        // Half the line width, rounded up. A width of 3 gives inset 2, so a line centred at
        // Right-2 covers Right-3 to Right-1 and stays inside the cell.
        inset = (FGridLineWidth + 1) / 2;
    }
    if (ACol == 0 && !rowFixed)
        rect.Left += NodeIndent(ARow);
    const bool drawLines = fixed || FGridLineWidth > 0;
    const TPoint base = ShownBase(ACol, ARow);
    if (drawLines && (options() & (fixed ? ui::goFixedHorzLine : ui::goHorzLine)) && !(base.x() == 0 && HasNodes())) {
        canvas.moveTo(rect.Left - inset, rect.Bottom - inset);
        canvas.lineTo(rect.Right - inset, rect.Bottom - inset);
    }
    if (drawLines && (options() & (fixed ? ui::goFixedVertLine : ui::goVertLine))) {
        canvas.moveTo(rect.Right - inset, rect.Bottom - inset);
        canvas.lineTo(rect.Right - inset, rect.Top - inset);
    }
    // The text rectangle loses the line width on every side, or one pixel for fixed cells.
    const int shrink = fixed ? 1 : FGridLineWidth;
    const TRect inner{rect.Left + shrink, rect.Top + shrink, rect.Right - shrink, rect.Bottom - shrink};
    DrawGridCell(canvas, ACol, ARow, inner, state);
    if (clip)
        canvas.clearClip();
}

// --- input -------------------------------------------------------------------------------

bool TBaseGrid::selectCell(int ACol, int ARow)
{
    // The old and new cells are repainted whole, blocks included, so both highlights update.
    RepaintCell(col(), row());
    const bool ok = ui::StringGridView::selectCell(ACol, ARow);
    RepaintCell(ACol, ARow);
    return ok;
}

void TBaseGrid::keyDown(int& key, Qt::KeyboardModifiers mods)
{
    // The block as it shows.
    const bool hasProps = Props(StoreCol(col()), row()) != nullptr;
    const TGridRect blk = ShownBlock(col(), row());
    const TPoint base{blk.Left, blk.Top};
    const TPoint span{blk.Right - blk.Left, blk.Bottom - blk.Top};
    switch (key) {
    case Qt::Key_PageDown:
        // Keep the last row, shown in the floating footer, out of the scrolled rows.
        if (rowCount() == visibleRowCount() + topRow() - fixedRows() + 1 && FLastRowInFooter && rowCount() > 1) {
            moveCurrentRaw(col(), rowCount() - 2);
            key = 0;
        }
        break;
    case Qt::Key_Left:
        // From inside a block, step to its first column so the move lands just before it.
        if (hasProps && base.x() < col() && col() > fixedCols() && base.x() > 0)
            moveCurrentRaw(base.x(), row());
        break;
    case Qt::Key_Up:
        if (hasProps && base.y() < row() && row() > fixedRows() && base.y() > 0)
            moveCurrentRaw(col(), base.y());
        break;
    case Qt::Key_Right:
        // Moving to the block's last column makes the step land just after it.
        if (hasProps && base.x() + span.x() >= col() && col() < colCount() - 1 && base.x() < colCount() - 1)
            moveCurrentRaw(base.x() + span.x(), row());
        break;
    case Qt::Key_Down:
        if (hasProps && base.y() + span.y() >= row() && row() < rowCount() - 1 && base.y() < rowCount() - 1)
            moveCurrentRaw(col(), base.y() + span.y());
        break;
    default: break;
    }
    if (key != 0)
        ui::StringGridView::keyDown(key, mods);
    // Whatever the key did, the current cell ends on its block's first shown cell.
    SelectBaseCell();
}

void TBaseGrid::topLeftChanged()
{
    ui::StringGridView::topLeftChanged();
    RepaintFixedMergedRows();
    RepaintFixedMergedCols();
}

bool TBaseGrid::doMouseWheelDown(Qt::KeyboardModifiers mods, QPoint pos)
{
    const bool r = ui::StringGridView::doMouseWheelDown(mods, pos);
    // While the last row sits in the footer and the current row reaches the bottom of the scrolled
    // rows, the view scrolls one more row.
    if (row() - topRow() >= visibleRowCount() - fixedRows() && row() != rowCount() - 1 && FLastRowInFooter)
        setTopRow(topRow() + 1);
    SelectBaseCell();
    return r;
}

bool TBaseGrid::doMouseWheelUp(Qt::KeyboardModifiers mods, QPoint pos)
{
    const bool r = ui::StringGridView::doMouseWheelUp(mods, pos);
    SelectBaseCell();
    return r;
}

} // namespace grid
