// TGridPainter: painting one cell in its layers: colours, fonts and alignment, the content
// (plain, formatted or rich text, formulas, passwords, URLs, background pictures, selection),
// per-side borders, the soft look of fixed cells, tree lines, the cell's graphic and the focus
// rectangle; and the sort indicator. The grid's painting functions forward here.
#include "grid/paint/TxgridPainter.h"

#include "grid/core/Txgrid.h"

#include "grid/text/TxgridHTML.h"
#include "grid/text/TxgridRTF.h"

#include <QPainter>
#include <algorithm>

namespace grid {

// --- visual properties -------------------------------------------------------------------

bool TGridPainter::RowSelected(int ARow) const
{
    // Casting to std::size_t turns a negative row into a very large index, so this one comparison
    // rejects negative rows as well as rows past the end of FRowSelect. Any such row reads as
    // unselected instead of being indexed.
    return std::size_t(ARow) < FGrid.FRowSelect.size() && FGrid.FRowSelect[std::size_t(ARow)];
}

bool TGridPainter::DisjunctSelected(int ACol, int ARow) const
{
    // While a plain press selects with the mouse, the rows it covers show as the platform's
    // selection; they are marked when the button comes up.
    if (!FGrid.MouseSelecting())
        return RowSelected(ARow);
    // The current row's stored mark is ignored while dragging. That row shows selected only if the
    // live selection rectangle covers the cell; every other marked row keeps its mark.
    return (RowSelected(ARow) && ARow != FGrid.row()) || FGrid.selection().contains(ACol, ARow);
}

// Builds the cell's brush, font and alignment in layers, each able to override the one before: the
// base font, the cell's own brush or the bands, the fixed colours, the application's colour hook,
// the selection colours, and last the alignment.
void TGridPainter::GetVisualProperties(int ACol, int ARow, TGridDrawState& State, bool Print, bool Select,
                                       ui::Brush& Brush, ui::Font& Font, TAlignment& HAlign, TVAlignment& VAlign)
{
    TTxStringGrid& g = FGrid;
    // rc is the column the data lives in, and property, hook and alignment lookups use it. The
    // fixed-area, band and selection tests use the shown ACol.
    const int rc = g.RemapCol(ACol);
    // The font choice looks only at the leading fixed columns and rows. The fixed colours further
    // down use IsFixed instead.
    const bool fixedArea = ACol < g.fixedCols() || ARow < g.fixedRows();
    Font = fixedArea ? g.FixedFont() : g.controlFont();
    if (Print)
        Font = g.PrintSettings().Font;

    // A cell's own brush colour wins over bands and the control colour. clNone means the cell has
    // none of its own.
    const TCellProperties* p = g.Props(rc, ARow);
    if (p && p->BrushColor() != ui::clNone) {
        Brush.color = p->BrushColor();
    } else {
        Brush.color = g.controlColor();
        const TBands& bands = g.Bands();
        // Example: a primary length of 2 and a secondary of 1 give a period of 3. Counting from
        // the first non-fixed row, offsets 0 and 1 take the primary colour, offset 2 the
        // secondary, and offset 3 starts over.
        const int period = bands.PrimaryLength() + bands.SecondaryLength();
        // Bands cover only the scrolling body: not the leading or right fixed columns, and not the
        // fixed rows or footers.
        const bool normalCol = ACol >= g.fixedCols() && ACol < g.colCount() - g.FixedRightCols();
        const bool normalRow = ARow >= g.fixedRows() && ARow < g.rowCount() - g.FixedFooters();
        // A band period of 0 means no bands (nothing to divide by).
        if (bands.Active() && (!Print || bands.Print) && normalCol && normalRow && period > 0)
            Brush.color =
                (ARow - g.fixedRows()) % period < bands.PrimaryLength() ? bands.PrimaryColor() : bands.SecondaryColor();
    }
    // The brush is always solid, whatever style the cell properties carried.
    Brush.style = ui::BrushStyle::Solid;

    const bool fixed = g.IsFixed(ACol, ARow);
    // On paper a fixed cell keeps the colours chosen above. gdFixed is added only on screen, so
    // the sunken and soft-look edges in DrawGridCell never apply to printed cells.
    if (fixed && !Print) {
        Brush.color = g.FixedColor;
        Font.color = g.FixedFont().color;
        State |= ui::gdFixed;
    }
    // The application's hooks run after every default, so they can override colours and font. They
    // receive rc and the State built so far.
    if (Print)
        g.GetCellPrintColor(rc, ARow, State, Brush, Font);
    else
        g.GetCellColor(rc, ARow, State, Brush, Font);

    // Selection colours are added only when the caller asks for them, on screen, with the
    // selection shown, and never on fixed cells. DrawGridCell passes false here and lets
    // DrawCellContent decide selection.
    if (Select && !Print && g.ShowSelection() && !fixed) {
        bool selected = false;
        // With ordinary selection, a hidden selection shows nothing. With disjunct row selection,
        // the per-row marks decide instead.
        if (!g.MouseActions().DisjunctRowSelect)
            selected = !g.SelectionHidden() && g.selection().contains(ACol, ARow);
        else
            selected = DisjunctSelected(ACol, ARow);
        // Disjunct cell marks, looked up by rc, add to whichever result the branch above gave.
        if (g.MouseActions().DisjunctCellSelect && g.GetSelectedCells(rc, ARow))
            selected = true;
        // Without goDrawFocusSelected the focused cell keeps its own colours.
        if (selected && !(g.options() & ui::goDrawFocusSelected) && g.hasFocus()
            && g.ShownBase(g.col(), g.row()) == TPoint(ACol, ARow))
            selected = false;
        if (selected) {
            // A clNone selection colour leaves the earlier brush or font colour in place, but the
            // cell is still flagged gdSelected.
            if (g.SelectionColor() != ui::clNone)
                Brush.color = g.SelectionColor();
            if (g.SelectionTextColor() != ui::clNone)
                Font.color = g.SelectionTextColor();
            State |= ui::gdSelected;
        }
    }
    // Alignment is worked out last and does not depend on any of the colours above.
    GetCellAlignment(ACol, ARow, HAlign, VAlign);
}

// Gives only the font a cell would get on screen from its base font and the colour hook, without
// bands or selection. The brush is scratch and is thrown away. The hook gets State 0 and the
// column exactly as passed.
void TGridPainter::ApplyCellFont(int ACol, int ARow, ui::Font& Font)
{
    Font = ACol < FGrid.fixedCols() || ARow < FGrid.fixedRows() ? FGrid.FixedFont() : FGrid.controlFont();
    ui::Brush brush{FGrid.controlColor()};
    FGrid.GetCellColor(ACol, ARow, 0, brush, Font);
}

// Starts from the grid's vertical alignment and left justification. The application's align hook
// then gets the final word, after AutoNumAlign has had its say.
void TGridPainter::GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    const int rc = FGrid.RemapCol(ACol);
    VAlign = FGrid.VAlignment();
    HAlign = taLeftJustify;
    if (FGrid.AutoNumAlign) {
        // t is a local copy of the cell text. A leading '=' sends it through CalcCell first, so
        // the type test looks at what CalcCell leaves in t, not at the formula.
        QString t = FGrid.cells(rc, ARow);
        if (t.startsWith(QLatin1Char('=')))
            FGrid.CalcCell(rc, ARow, t);
        // Text for which IsType returns less than 2 is right-justified. Any other value keeps left
        // justification.
        if (IsType(t) < 2)
            HAlign = taRightJustify;
    }
    FGrid.GetCellAlign(rc, ARow, HAlign, VAlign);
}

// --- the control -------------------------------------------------------------------------

void TGridPainter::PaintOverCells(ui::Canvas& Canvas)
{
    TTxStringGrid& g = FGrid;
    // Only painted while the in-place editor is open, and only when the canvas has a painter.
    if (g.EditActive() && Canvas.painter()) {
        // The open editor's cell keeps its frame of grid lines around the control.
        const TRect r = g.CellRect(g.col(), g.row());
        QPainter& p = *Canvas.painter();
        p.save();
        // With a grid line width below 1 the frame takes the control colour, so it blends into the
        // background.
        p.setPen(ui::toQColor(g.GridLineWidth() < 1 ? g.controlColor() : g.GridLineColor()));
        p.setBrush(Qt::NoBrush);
        // The outline starts one pixel left of and above the cell. With Qt's one-pixel pen,
        // drawRect covers width+1 pixels, so the frame lands on the grid lines before the cell and
        // on its own last pixel row and column.
        p.drawRect(QRect(r.Left - 1, r.Top - 1, r.width(), r.height()));
        p.restore();
    }
}

// With the soft look a bordered grid's frame is a grey line one pixel inside its edge, and the
// edge itself takes the colour of what the grid stands on; a frame of one pixel is the grey line.
void TGridPainter::PaintSoftFrame()
{
    TTxStringGrid& g = FGrid;
    // Only the soft look with a frame of at least one pixel is painted here. Every other look
    // returns at once.
    if (g.Look() != glSoft || g.frameWidth() < 1)
        return;
    QPainter p(&g);
    // drawRect with a one-pixel pen covers width+1 pixels in Qt. Shrinking by one keeps the
    // outline on the widget's last pixel row and column.
    QRect edge = g.rect().adjusted(0, 0, -1, -1);
    if (g.frameWidth() >= 2) {
        // A grid without a parent takes its own background colour for the outer ring.
        const QWidget* under = g.parentWidget() ? g.parentWidget() : &g;
        p.setPen(under->palette().color(under->backgroundRole()));
        p.drawRect(edge);
        // Example: with a two-pixel frame, the outer ring takes the parent's colour and the ring
        // inside it is grey. With one pixel, the grey line is the outermost ring.
        edge.adjust(1, 1, -1, -1);
    }
    p.setPen(QColor(128, 128, 128));
    p.drawRect(edge);
}

// --- the cell ----------------------------------------------------------------------------

bool TGridPainter::SortIndicatorAt(int ACol, int ARow)
{
    TSortSettings& ss = FGrid.SortSettings();
    // No indicator unless the sort row is asked for, there is at least one fixed row, and the grid
    // has more than two rows. A grid of exactly two rows shows none.
    if (!ss.Show || ARow != ss.Row() || FGrid.rowCount() <= 2 || FGrid.fixedRows() < 1)
        return false;
    const int rc = FGrid.RemapCol(ACol);
    // The column must be the primary sort column or appear in the sort index list. Both tests use
    // the data column rc.
    if (rc != ss.Column && FGrid.SortIndexes().FindIndex(rc) < 0)
        return false;
    // Fixed columns show the indicator only when the sort settings allow them.
    return ACol >= FGrid.fixedCols() || ss.FixedCols;
}

void TGridPainter::DrawGridCell(ui::Canvas& Canvas, int ACol, int ARow, TRect Rect, TGridDrawState State)
{
    // Paints in layers, each over the last: content, application borders, sunken or soft edges,
    // tree lines, the cell graphic, the application's own drawing, and the focus rectangle.
    TTxStringGrid& g = FGrid;
    const int rc = g.RemapCol(ACol);
    // The caller's selected flag is dropped. DrawCellContent still works out selection itself from
    // the row-select and disjunct rules.
    if (g.SelectionHidden())
        State &= ~unsigned(ui::gdSelected);
    TAlignment hAlign = taLeftJustify;
    TVAlignment vAlign = vtaTop;
    bool wordWrap = g.WordWrap;
    if (const TCellProperties* p = g.Props(rc, ARow); p && p->WordWrap())
        wordWrap = true;
    ui::Brush brush{g.controlColor()};
    ui::Font font;
    g.GetVisualProperties(ACol, ARow, State, false, false, brush, font, hAlign, vAlign, wordWrap);
    int gw = 0, gh = 0;
    bool textToo = true;
    TCellHAlign gha = haLeft;
    TCellVAlign gva = vaTop;
    // The graphic's size, placement and whether text is drawn too are filled in by this call.
    // FCellTextWidth, computed during content drawing, is later used to place the graphic.
    TCellGraphic* graphic = GetGraphicDetails(rc, ARow, gw, gh, textToo, gha, gva);
    // Zoom is added after the colour hooks have set the font, so it applies on top of any font the
    // application chose.
    font.size += g.Zoom;

    TRect r = Rect;
    // Row indicator in the first column of the current row.
    if (ACol == 0 && g.fixedCols() > 0 && ARow == g.row() && !g.RowIndicator().isNull()) {
        Canvas.brush = ui::Brush{g.FixedColor};
        Canvas.fillRect(r);
        DrawBitmapTransp(Canvas, g.RowIndicator(), g.FixedColor, r);
        // Only r is narrowed for the content. Borders, edges, the graphic and the focus rectangle
        // still use the full Rect.
        r.Left += g.RowIndicator().width();
    }
    Canvas.brush = brush;
    Canvas.font = font;
    DrawCellContent(Canvas, ACol, ARow, rc, r, State, hAlign, vAlign, wordWrap, graphic, gw, gh, textToo, gha, gva);

    // Borders chosen per side by the application.
    {
        ui::Pen pen{ui::clBlack, 1};
        TCellBorders sides = 0;
        // Starts from a black one-pixel pen and no sides. Each side then gets its own copy of that
        // pen, which OnGetCellBorderProp may change one by one.
        g.GetCellBorder(rc, ARow, pen, sides);
        ui::Pen lp = pen, tp = pen, rp = pen, bp = pen;
        if (g.OnGetCellBorderProp)
            g.OnGetCellBorderProp(g, ARow, rc, lp, tp, rp, bp);
        if (sides) {
            // Example: a pen width of 1 or 2 gives half 1, and b equals Rect. A width of 3 gives
            // half 2 and pulls each edge one pixel inward, so the wider stroke spreads less past
            // the cell.
            const int half = (pen.width + 1) / 2;
            TRect b{Rect.Left - 1 + half, Rect.Top - 1 + half, Rect.Right + 1 - half, Rect.Bottom + 1 - half};
            auto line = [&](const ui::Pen& p, int x1, int y1, int x2, int y2) {
                Canvas.pen = p;
                Canvas.moveTo(x1, y1);
                Canvas.lineTo(x2, y2);
            };
            if (sides & cbLeft)
                line(lp, b.Left, b.Top, b.Left, b.Bottom);
            // The right and bottom lines sit on b's last pixel column and row, one in from Right
            // and Bottom.
            if (sides & cbRight)
                line(rp, b.Right - 1, b.Top, b.Right - 1, b.Bottom);
            if (sides & cbTop)
                line(tp, b.Left, b.Top, b.Right, b.Top);
            if (sides & cbBottom)
                line(bp, b.Left, b.Bottom - 1, b.Right, b.Bottom - 1);
        }
    }

    // A fixed cell pressed as a button: shadow above and left, light below and right.
    const bool sunken = (State & ui::gdFixed) && g.IsSunkenCell(ACol, ARow);
    // A sunken cell gets pressed-button edges and skips the soft-look edges below. The two styles
    // never draw on the same cell.
    if (sunken) {
        const TRect b{Rect.Left, Rect.Top, Rect.Right - 1, Rect.Bottom - 1};
        Canvas.pen = ui::Pen{ui::rgb(128, 128, 128), 1};
        Canvas.moveTo(b.Left, b.Bottom - 1);
        Canvas.lineTo(b.Left, b.Top);
        Canvas.lineTo(b.Right, b.Top);
        Canvas.pen = ui::Pen{ui::clWhite, 1};
        Canvas.moveTo(b.Right, b.Top + 1);
        Canvas.lineTo(b.Right, b.Bottom);
        Canvas.lineTo(b.Left, b.Bottom);
    }
    // The soft look of fixed cells: a grey shadow and a white light edge.
    if ((State & ui::gdFixed) && g.Look() == glSoft && !g.Flat() && !sunken) {
        // The soft-look box reaches one pixel left, above and right of the cell, so its edges lie
        // over the fixed grid lines.
        TRect b{Rect.Left - 1, Rect.Top - 1, Rect.Right + 1, Rect.Bottom};
        auto line = [&](ui::Color c, int x1, int y1, int x2, int y2) {
            Canvas.pen = ui::Pen{c, 1};
            Canvas.moveTo(x1, y1);
            Canvas.lineTo(x2, y2);
        };
        if (g.options() & ui::goFixedHorzLine) {
            // The horizontal grid option gives a grey line along the bottom and white lines along
            // the top and left, just inside the box.
            line(ui::rgb(128, 128, 128), b.Left, b.Bottom - 1, b.Right, b.Bottom - 1);
            line(ui::clWhite, b.Right, b.Top + 1, b.Left + 1, b.Top + 1);
            line(ui::clWhite, b.Left + 1, b.Top + 1, b.Left + 1, b.Bottom - 1);
        }
        if (g.options() & ui::goFixedVertLine) {
            // The vertical grid option gives a grey line two pixels in from the right and a white
            // line beside it.
            line(ui::rgb(128, 128, 128), b.Right - 2, b.Top, b.Right - 2, b.Bottom - 1);
            line(ui::clWhite, b.Right - 1, b.Top, b.Right - 1, b.Bottom - 1);
        }
    }

    // Tree lines left of the first column's text.
    if (ACol == 0 && ARow >= g.fixedRows() && g.HasNodes() && g.CellNode().ShowTree()) {
        // The stub starts 8 pixels left of the node indent and runs 8 pixels right to meet it at
        // the row's middle.
        Canvas.pen = ui::Pen{ui::rgb(0xC0, 0xC0, 0xC0), 1};
        const int x = Rect.Left + g.NodeIndent(ARow) - 8, mid = (Rect.Top + Rect.Bottom) / 2;
        Canvas.moveTo(x, mid);
        Canvas.lineTo(x + 8, mid);
        const int span = g.GetNodeSpanType(ARow);
        // Span type 1 draws the vertical from the top down to the middle. Type 2 draws it from the
        // top to 4 pixels below the cell. Any other value draws no vertical.
        if (span == 1) {
            Canvas.moveTo(x, Rect.Top);
            Canvas.lineTo(x, mid);
        } else if (span == 2) {
            Canvas.moveTo(x, Rect.Top);
            Canvas.lineTo(x, Rect.Bottom + 4);
        }
    }

    // Must come after DrawCellContent, because FCellTextWidth is set there and places the graphic
    // beside the text.
    if (graphic)
        DrawCellGraphic(Canvas, ACol, ARow, rc, Rect, State, graphic, gw, gh, gha, gva, hAlign, FCellTextWidth);

    // The application draws over the painted cell; what it leaves set stays its own.
    if (g.OnDrawCell) {
        // Pen, brush, font and the painter state are saved so the application's drawing cannot
        // carry over into the focus rectangle or the next cell.
        const ui::Pen pen = Canvas.pen;
        const ui::Brush cellBrush = Canvas.brush;
        const ui::Font cellFont = Canvas.font;
        if (Canvas.painter())
            Canvas.painter()->save();
        // Inside the cell's own edges: one pixel in at the left and top, the grid line's width
        // in at the right and bottom.
        const int gl = g.GridLineWidth();
        // Example: a grid line width of 1 and Rect (0,0,50,20) give the hook (1,1,49,19).
        g.OnDrawCell(g, Canvas, ACol, ARow, TRect{Rect.Left + 1, Rect.Top + 1, Rect.Right - gl, Rect.Bottom - gl},
                     State);
        if (Canvas.painter())
            Canvas.painter()->restore();
        Canvas.pen = pen;
        Canvas.brush = cellBrush;
        Canvas.font = cellFont;
    }

    // Focus rectangle on the current cell (or the block holding it).
    const TPoint base = g.ShownBase(ACol, ARow);
    // The cell and the current cell are both mapped through ShownBase. Any cell with the same base
    // as the current cell counts as holding the focus.
    const TPoint cur = g.ShownBase(g.col(), g.row());
    // No focus rectangle with row select, when it is hidden, when the grid lacks focus, or without
    // a painter.
    if (!g.HideFocusRect && base == cur && g.hasFocus() && !(g.options() & ui::goRowSelect) && Canvas.painter()) {
        // Example: a grid line width of 1 gives gl 0 and a dotted outline inside Rect. A width of
        // 2 gives gl 1 and grows the outline one pixel onto the grid line at each side.
        const int gl = g.GridLineWidth() - 1;
        QPainter& p = *Canvas.painter();
        p.save();
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(Rect.Left - gl, Rect.Top - gl, Rect.width() + 2 * gl - 2, Rect.height() + 2 * gl - 2));
        p.restore();
    }
}

void TGridPainter::DrawCellContent(ui::Canvas& Canvas, int ACol, int ARow, int RealCol, TRect Rect,
                                   TGridDrawState State, TAlignment HAlign, TVAlignment VAlign, bool WordWrapOn,
                                   TCellGraphic* Graphic, int GW, int GH, bool TextToo, TCellHAlign GHA,
                                   TCellVAlign GVA)
{
    TTxStringGrid& g = FGrid;
    const TMouseActions& mouse = g.MouseActions();
    const TBackGround& back = g.BackGround();
    const bool fixed = State & ui::gdFixed;
    // Selection is recomputed here in order: the State flag (never on fixed cells), rows inside
    // the selection under row select, then disjunct rows replacing that result, then disjunct
    // cells adding to it.
    bool selected = (State & ui::gdSelected) && !fixed;
    if ((g.options() & ui::goRowSelect) && ACol >= g.fixedCols() && !fixed && g.selection().Top <= ARow
        && ARow <= g.selection().Bottom)
        selected = true;
    if (mouse.DisjunctRowSelect && !fixed)
        selected = DisjunctSelected(ACol, ARow);
    if (mouse.DisjunctCellSelect && !fixed && g.GetSelectedCells(RealCol, ARow))
        selected = true;
    const bool focused = State & ui::gdFocused;
    ui::Color anchorColor = g.URLColor();
    if (selected) {
        if (g.ShowSelection()) {
            ui::Color sc = g.SelectionColor();
            // With no selection colour set, an unfocused cell takes the platform highlight. A
            // focused one keeps its brush.
            if (sc == ui::clNone && !focused)
                sc = ui::clHighlight;
            if (sc != ui::clNone)
                Canvas.brush.color = sc;
            if (g.SelectionTextColor() != ui::clNone) {
                Canvas.font.color = g.SelectionTextColor();
                anchorColor = g.SelectionTextColor();
            }
        } else if (!g.hasFocus()
                   || (Graphic && (Graphic->CellType == ctCheckBox || Graphic->CellType == ctDataCheckBox))) {
            Canvas.brush.color = g.controlColor();
            Canvas.font.color = g.controlFont().color;
        }
    }
    // Fills the content area, which lies right of any row indicator.
    Canvas.fillRect(Rect);

    // Background picture, not under the selection colour.
    const QImage& bg = back.Bitmap();
    // The picture is skipped under a shown selection and drawn only in the cell group it is set
    // for: normal cells or fixed cells.
    if (!bg.isNull() && (!selected || !g.ShowSelection())
        && ((!fixed && back.Cells() == bcNormal) || (fixed && back.Cells() == bcFixed)) && Canvas.painter()) {
        QPainter& p = *Canvas.painter();
        p.save();
        p.setClipRect(Rect.toQRect(), Qt::IntersectClip);
        // Drawn once at its fixed position and clipped to this cell, so each cell shows its own
        // piece of the same picture.
        if (back.Display() == bdFixed) {
            p.drawImage(QPoint(back.Left(), back.Top()), bg);
        } else {
            // Tiled over the scrolled area: the phase comes from the cell's offset in it.
            const int c0 = back.Cells() == bcNormal ? g.fixedCols() : 0;
            const int r0 = back.Cells() == bcNormal ? g.fixedRows() : 0;
            // The offset sums the widths and heights before this cell, counted from the group's
            // first column and row. It does not depend on scrolling, and each loop stops after
            // 4096 steps.
            int ox = 0, oy = 0;
            for (int c = c0; c < ACol && c - c0 < 4096; ++c)
                ox += g.colWidths(c);
            for (int r = r0; r < ARow && r - r0 < 4096; ++r)
                oy += g.rowHeights(r);
            // Example: a 32-pixel-wide picture and an x offset of 70 give a phase of 6. Tiles then
            // start 6 pixels left of the cell, so the pattern runs on seamlessly from the cell
            // before.
            const int px = Rect.Left - ox % bg.width(), py = Rect.Top - oy % bg.height();
            for (int y = py; y < Rect.Bottom; y += bg.height())
                for (int x = px; x < Rect.Right; x += bg.width())
                    p.drawImage(QPoint(x, y), bg);
        }
        p.restore();
    }

    // Selection rectangle along the outer edges of the selection.
    if (g.SelectionRectangle() && selected && !mouse.DisjunctRowSelect && Canvas.painter()) {
        // Each cell draws a two-pixel bar only on those of its sides that lie on the selection's
        // outer edge.
        const TGridRect s = g.selection();
        QPainter& p = *Canvas.painter();
        const QColor c = ui::toQColor(g.SelectionRectangleColor);
        if (ACol == s.Left)
            p.fillRect(Rect.Left, Rect.Top, 2, Rect.height(), c);
        if (ACol == s.Right)
            p.fillRect(Rect.Right - 2, Rect.Top, 2, Rect.height(), c);
        if (ARow == s.Top)
            p.fillRect(Rect.Left, Rect.Top, Rect.width(), 2, c);
        if (ARow == s.Bottom)
            p.fillRect(Rect.Left, Rect.Bottom - 2, Rect.width(), 2, c);
    }

    // Filter glyph in the header: a small funnel in the rightmost 16 pixels.
    const bool filter = ARow == 0 && g.GetFilter(RealCol);
    if (filter) {
        // The funnel starts 13 pixels in from the right edge, is 9 pixels wide and reaches 4
        // pixels above and below the cell's middle.
        const int x = Rect.Right - 16 + 3, y = (Rect.Top + Rect.Bottom) / 2 - 4;
        ui::Brush keep = Canvas.brush;
        Canvas.brush = ui::Brush{ui::clBlack};
        Canvas.pen = ui::Pen{ui::clBlack, 1};
        Canvas.polygon(QPolygon({QPoint(x, y), QPoint(x + 9, y), QPoint(x + 5, y + 4), QPoint(x + 5, y + 8),
                                 QPoint(x + 4, y + 8), QPoint(x + 4, y + 4)}));
        Canvas.brush = keep;
    }

    // Reset first, so a cell that draws no text reports a width of 0 to the graphic placement.
    FCellTextWidth = 0;
    if (!TextToo)
        return;
    QString text = g.GetCellEx(RealCol, ARow);
    // Type 3 text is run through CalcCell and then drawn as plain text. Types 1 and 2 go to the
    // HTML and rich text renderers unless masked. All other types are drawn as plain text.
    const int type = TextType(text, g.EnableHTML);
    if (type == 3)
        g.CalcCell(RealCol, ARow, text);
    bool password = false;
    g.GetCellPassword(RealCol, ARow, password);
    // Masked text skips the HTML and rich text branches, since both require no password, and is
    // always drawn plain.
    if (password)
        StringToPassword(text, g.PasswordChar);
    const bool sortMark = SortIndicatorAt(ACol, ARow);

    if (type == 1 && !password) {
        // Example: a filter glyph takes 18 pixels at the right and a sort mark another 10, so a
        // header cell with both loses 28.
        TRect box{Rect.Left + 2, Rect.Top + 2, Rect.Right - (filter ? 18 : 0) - (sortMark ? 10 : 0), Rect.Bottom};
        THTMLRenderOptions o;
        o.Images = g.GridImages();
        o.Pictures = g.PictureContainer;
        o.PictureCache = &FPictureCache;
        o.URLColor = anchorColor;
        o.ShadowColor = ui::clGray;
        o.WordWrap = !g.EnhTextSize;
        o.BlinkOn = g.BlinkOn();
        THTMLRenderResult res;
        if (QPainter* p = Canvas.painter()) {
            p->save();
            // Clipping to the cell keeps HTML output from painting into neighbouring cells.
            p->setClipRect(Rect.toQRect(), Qt::IntersectClip);
            RenderHTMLText(Canvas, text, box, o, res);
            p->restore();
        } else {
            RenderHTMLText(Canvas, text, box, o, res);
        }
        // The reported width is capped at the box, so a long line never pushes a graphic past the
        // cell.
        FCellTextWidth = std::min(res.MaxLineWidth, box.width());
        if (sortMark) {
            const int y = VAlign == vtaTop ? Rect.Top + 8
                : VAlign == vtaBottom      ? Rect.Bottom - 8
                                           : (Rect.Top + Rect.Bottom) / 2;
            // The mark goes into the 10 pixels reserved right of the box.
            DrawSortIndicator(Canvas, ACol, y, box.Right + 2);
        }
        return;
    }
    if (type == 2 && !password) {
        const TRect box{Rect.Left + g.XYOffset().x(), Rect.Top + g.XYOffset().y(), Rect.Right - 2, Rect.Bottom};
        const QFont base = Canvas.font.toQFont();
        // The rich text starts with the canvas font and colour, inset by the grid's XYOffset and 2
        // pixels from the right.
        TRichTextBox where{QRectF(box.toQRect()), base, ui::toQColor(Canvas.font.color), 1.0, WordWrapOn, QColor()};
        // A selected cell, other than the focused one of a focused grid, shows its text in the
        // selection's text colour, unless its own colours are to be kept.
        if (selected && !(focused && g.hasFocus()) && !g.SelectionRTFKeep)
            where.TextColor =
                ui::toQColor(g.SelectionTextColor() != ui::clNone ? g.SelectionTextColor() : ui::clHighlightText);
        if (Canvas.painter())
            DrawRichText(*Canvas.painter(), text, where);
        // With no graphic the width stays 0, which saves measuring the rich text.
        if (GW > 0) // a graphic beside the text needs its width
            FCellTextWidth = std::min(int(RichTextSize(text, base, WordWrapOn ? box.width() : 0).width()), box.width());
        return;
    }
    DrawPlainText(Canvas, ACol, ARow, RealCol, Rect, text, HAlign, VAlign, WordWrapOn, GW, GH, GHA, GVA,
                  FCellTextWidth);
}

void TGridPainter::DrawPlainText(ui::Canvas& Canvas, int ACol, int ARow, int RealCol, TRect Rect, const QString& Text,
                                 TAlignment HAlign, TVAlignment VAlign, bool WordWrapOn, int GW, int GH,
                                 TCellHAlign GHA, TCellVAlign GVA, int& TextWidth)
{
    TTxStringGrid& g = FGrid;
    // The text box is narrowed step by step: 2 pixels at the right, the offset, the sort mark, any
    // graphic beside or above the text, and the filter glyph.
    TRect box = Rect;
    box.Right -= 2;
    box.Left += g.XYOffset().x();
    const bool sortMark = SortIndicatorAt(ACol, ARow);
    // Centred text with a sort mark moves its left edge 10 pixels. In a header row this adds to
    // the 14 taken further down.
    if (HAlign == taCenter && sortMark)
        box.Left += 10;
    // A graphic before or after the text takes its width from the box only for text that is not
    // centred.
    if (HAlign != taCenter) {
        if (GHA == haBeforeText)
            box.Left += GW;
        else if (GHA == haAfterText)
            box.Right -= GW;
    }
    if (GVA == vaAboveText)
        box.Top += GH;
    else if (GVA == vaUnderText)
        box.Bottom -= GH;
    box.Top += g.XYOffset().y();
    if (sortMark && ARow == 0) {
        // Left-justified text gives the right 14 pixels to the mark. Right-justified or centred
        // text gives the left 14.
        if (HAlign == taLeftJustify)
            box.Right -= 14;
        else
            box.Left += 14;
    }
    if (ARow == 0 && g.GetFilter(RealCol))
        box.Right -= 16;

    QString text = Text;
    ui::Font keep = Canvas.font;
    if (g.URLShow() && IsURL(text)) {
        if (!g.URLFull() && text.contains(QLatin1String("://")))
            text = text.mid(text.indexOf(QLatin1String("://")) + 3);
        Canvas.font.setStyle(ui::fsUnderline, true);
        Canvas.font.color = g.URLColor();
    }
    int flags = Qt::TextExpandTabs;
    flags |= HAlign == taRightJustify ? Qt::AlignRight : HAlign == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= VAlign == vtaBottom ? Qt::AlignBottom : VAlign == vtaCenter ? Qt::AlignVCenter : Qt::AlignTop;
    // In right-to-left layout the XOR swaps AlignLeft and AlignRight. The bool product is 0 for
    // centred text, leaving it unchanged. Example: AlignLeft becomes AlignRight.
    if (g.layoutDirection() == Qt::RightToLeft)
        flags ^= (Qt::AlignLeft | Qt::AlignRight) * (HAlign != taCenter);
    // Text counts as one line when it has at most one line or when multiline cells are off.
    const bool oneLine = LinesInText(text, g.Multilinecells) <= 1 || !g.Multilinecells;
    QString shown = text;
    if (oneLine && !WordWrapOn) {
        QString rest = text;
        // Only what GetNextLine puts in shown is drawn, as a single line.
        GetNextLine(rest, g.Multilinecells, shown);
        flags |= Qt::TextSingleLine;
        // With EnhTextSize, a line wider than the box is elided at the right to fit, and only when
        // a painter exists.
        if (g.EnhTextSize && Canvas.textWidth(shown) > box.width() && box.width() > 0)
            shown = Canvas.painter()
                ? QFontMetrics(Canvas.font.toQFont()).elidedText(shown, Qt::ElideRight, box.width())
                : shown;
    } else {
        if (WordWrapOn)
            flags |= Qt::TextWordWrap;
        // \r\n becomes \n so each line break is taken once.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    // An empty box draws nothing, but the width below is still measured.
    if (Canvas.painter() && !box.isEmpty()) {
        Canvas.painter()->save();
        Canvas.painter()->setClipRect(Rect.toQRect(), Qt::IntersectClip);
        Canvas.drawText(box, flags, shown);
        Canvas.painter()->restore();
    }
    // The measured width places graphics beside right-aligned text.
    TextWidth = std::clamp(Canvas.textWidth(shown), 0, std::max(box.width(), 0));

    // Markers are drawn only when the cell's graphic has one set. GetMarker's two values are
    // passed to DrawErrorLines in swapped order, with the height of "hg" as the line height.
    int m1 = 0, m2 = 0;
    if (const TCellGraphic* cg = g.GetCellGraphic(RealCol, ARow); cg && (cg->Marker1 || cg->Marker2)) {
        g.GetMarker(RealCol, ARow, m1, m2);
        DrawErrorLines(Canvas, shown, box, m2, m1, Canvas.textHeight(QStringLiteral("hg")));
    }
    Canvas.font = keep;

    if (SortIndicatorAt(ACol, ARow)) {
        // w is capped at the cell width minus 16 so the mark stays inside. Example: a 100-pixel
        // cell with 95 pixels of left-justified text gives w 84 and x at Left+94.
        const int w = std::clamp(TextWidth, 0, std::max(0, Rect.width() - 16));
        const int x = HAlign == taLeftJustify ? Rect.Left + w + 10
            : HAlign == taRightJustify        ? Rect.Right - w - 10
                                              : Rect.Left + 8;
        const int y = VAlign == vtaTop ? Rect.Top + 8
            : VAlign == vtaBottom      ? Rect.Bottom - 8
                                       : (Rect.Top + Rect.Bottom) / 2;
        const int rc = g.RemapCol(ACol);
        // Without IndexShow only the primary sort column gets the mark here, although
        // SortIndicatorAt also accepts indexed columns.
        if (rc == g.SortSettings().Column || g.SortSettings().IndexShow)
            DrawSortIndicator(Canvas, ACol, y, x);
    }
}

void TGridPainter::DrawSortIndicator(ui::Canvas& Canvas, int ACol, int Y, int X)
{
    TSortSettings& ss = FGrid.SortSettings();
    const int rc = FGrid.RemapCol(ACol);
    // Three styles: a numbered yellow triangle per sort index, the application's up and down
    // glyphs, or a plain dark triangle.
    if (ss.IndexShow) {
        const int pos = FGrid.SortIndexes().FindIndex(rc);
        if (pos < 0)
            return;
        const bool desc = TSortIndexList::Descending(FGrid.SortIndexes().GetInteger(pos));
        Canvas.brush = ui::Brush{ui::rgb(0xFF, 0xFF, 0x00)};
        Canvas.pen = ui::Pen{ui::clBlack, 1};
        if (desc)
            Canvas.polygon(QPolygon({QPoint(X - 7, Y - 5), QPoint(X + 7, Y - 5), QPoint(X, Y + 8)}));
        else
            Canvas.polygon(QPolygon({QPoint(X - 6, Y + 8), QPoint(X + 6, Y + 8), QPoint(X, Y - 4)}));
        ui::Font keep = Canvas.font;
        Canvas.font.size = 5;
        Canvas.font.color = ui::clBlack;
        // Positions are shown counting from 1, so the first sort index reads 1.
        Canvas.textOut(X - 2, Y - 4, QString::number(pos + 1));
        Canvas.font = keep;
    } else if (!ss.UpGlyph.isNull() && !ss.DownGlyph.isNull()) {
        const QImage& g = ss.Direction == sdDescending ? ss.DownGlyph : ss.UpGlyph;
        // The glyph's top-left corner sits 4 pixels left of and above (X,Y). The current brush
        // colour is passed as its transparent colour.
        DrawBitmapTransp(Canvas, g, Canvas.brush.color, TRect{X - 4, Y - 4, X - 4 + g.width(), Y - 4 + g.height()});
    } else {
        // A solid dark triangle: etched lines on the header's grey were barely seen.
        const ui::Brush keep = Canvas.brush;
        Canvas.brush = ui::Brush{ui::rgb(0x40, 0x40, 0x40)};
        Canvas.pen = ui::Pen{ui::rgb(0x40, 0x40, 0x40), 1};
        if (ss.Direction == sdDescending)
            Canvas.polygon(QPolygon({QPoint(X - 4, Y - 3), QPoint(X + 4, Y - 3), QPoint(X, Y + 3)}));
        else
            Canvas.polygon(QPolygon({QPoint(X - 4, Y + 3), QPoint(X + 4, Y + 3), QPoint(X, Y - 3)}));
        Canvas.brush = keep;
    }
    // The pen is left black and one pixel wide whichever style ran.
    Canvas.pen = ui::Pen{ui::clBlack, 1};
}

// --- the grid's painting functions, forwarded --------------------------------------------

void TTxStringGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState& State, bool Print, bool Select,
                                        ui::Brush& Brush, ui::Font& Font, TAlignment& HAlign, TVAlignment& VAlign,
                                        bool& WordWrapOut)
{
    (void)WordWrapOut; // left as it came
    // WordWrapOut is never written, so the caller's word-wrap value is kept.
    FPainter->GetVisualProperties(ACol, ARow, State, Print, Select, Brush, Font, HAlign, VAlign);
}

void TTxStringGrid::GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    FPainter->GetCellAlignment(ACol, ARow, HAlign, VAlign);
}

TCellGraphic* TTxStringGrid::GetGraphicDetails(int ACol, int ARow, int& Width, int& Height, bool& TextToo,
                                               TCellHAlign& HAlign, TCellVAlign& VAlign)
{
    return FPainter->GetGraphicDetails(ACol, ARow, Width, Height, TextToo, HAlign, VAlign);
}

void TTxStringGrid::DrawSortIndicator(ui::Canvas& Canvas, int ACol, int Y, int X)
{
    FPainter->DrawSortIndicator(Canvas, ACol, Y, X);
}

void TTxStringGrid::DrawGridCell(ui::Canvas& Canvas, int ACol, int ARow, TRect Rect, TGridDrawState State)
{
    FPainter->DrawGridCell(Canvas, ACol, ARow, Rect, State);
}

void TTxStringGrid::PaintSoftFrame() { FPainter->PaintSoftFrame(); }

THTMLPictureCache& TTxStringGrid::PictureCache() { return FPainter->PictureCache(); }

ui::Control* TTxStringGrid::FooterPanel() const { return FPainter->FooterPanel(); }

} // namespace grid
