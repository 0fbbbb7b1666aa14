// TGridPainter: the cell's graphic (bitmaps, icons, image-list images, pictures, check boxes,
// radio groups, rotated text, tree nodes, progress bars, comment marks and buttons): how much
// room it takes, where it stands beside the text, and how each kind and look is drawn. Every
// look of check boxes and radio buttons is drawn here, none is a stored picture.
#include "grid/paint/TxgridPainter.h"

#include "grid/core/Txgrid.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

namespace grid {

namespace {
// Returns 0 by 0 for a missing or null icon, so it takes no room. Otherwise it returns the first
// size the icon lists, or 16 by 16 when it lists none. GetGraphicDetails uses this to size ctIcon
// cells.
QSize IconExtent(const TIcon* Icon)
{
    if (!Icon || Icon->isNull())
        return {0, 0};
    const QList<QSize> sizes = Icon->availableSizes();
    return sizes.isEmpty() ? QSize(16, 16) : sizes.first();
}

// Shorthand for turning a grid colour into a QColor in the drawing code below.
QColor Q(ui::Color c) { return ui::toQColor(c); }

// --- looks of check boxes and radio buttons, drawn by the grid ---------------------------

void DrawTick(QPainter& p, const QRect& box, const QColor& c, qreal width)
{
    // Round caps and joins make the tick's two strokes meet smoothly at the knee.
    QPen pen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const qreal l = box.left(), t = box.top(), w = box.width(), h = box.height();
    // The three points are fractions of the box, so the tick scales with CheckSize.
    const QPointF pts[3] = {{l + w * 0.22, t + h * 0.52}, {l + w * 0.42, t + h * 0.72}, {l + w * 0.78, t + h * 0.28}};
    p.drawPolyline(pts, 3);
}

// Draws a box CheckSize pixels square at the top-left corner of Box in the look's ControlStyle.
// Box's own width and height are not used. Nothing is drawn when the canvas has no painter. The
// save/restore pair keeps the pen, brush and render hints set here out of later cell drawing.
void DrawCheckLook(ui::Canvas& Canvas, const TControlLook& Look, const QRect& Box, bool Checked, bool Enabled)
{
    if (!Canvas.painter())
        return;
    QPainter& p = *Canvas.painter();
    p.save();
    // Frames are drawn unfilled: the brush the previous mark left (a sort indicator, a filter's
    // funnel) must not fill the box.
    p.setBrush(Qt::NoBrush);
    // With antialiasing off, one-pixel frames fall on whole pixels. It is turned on only for the
    // tick.
    p.setRenderHint(QPainter::Antialiasing, false);
    const int s = Look.CheckSize();
    // Only Box's corner counts: the side is always CheckSize.
    const QRect b(Box.left(), Box.top(), s, s);
    switch (Look.ControlStyle()) {
    case csClassic:
    case csFlat: {
        // A disabled box gets the button-face colour instead of white.
        p.fillRect(b, Enabled ? QColor(Qt::white) : Q(ui::clBtnFace));
        if (Look.ControlStyle() == csFlat) {
            p.setPen(Q(ui::clGray));
            // A one-pixel pen's rectangle covers one pixel past the right and bottom edges, so the
            // box is shrunk by one to keep the frame inside the s by s square.
            p.drawRect(b.adjusted(0, 0, -1, -1));
        } else { // sunken two-pixel frame, its lit edges grey so that it shows on white cells
            const QRect o = b.adjusted(0, 0, -1, -1);
            p.setPen(Q(ui::clGray));
            p.drawRect(o);
            p.setPen(Q(ui::cl3DDkShadow));
            // The inner lines sit one pixel inside the outer frame: dark shadow along the top and
            // left, button face along the bottom and right.
            p.drawLine(o.topLeft() + QPoint(1, 1), o.topRight() + QPoint(-1, 1));
            p.drawLine(o.topLeft() + QPoint(1, 1), o.bottomLeft() + QPoint(1, -1));
            p.setPen(Q(ui::clBtnFace));
            p.drawLine(o.bottomLeft() + QPoint(1, -1), o.bottomRight() + QPoint(-1, -1));
            p.drawLine(o.topRight() + QPoint(-1, 1), o.bottomRight() + QPoint(-1, -1));
        }
        if (Checked) {
            p.setRenderHint(QPainter::Antialiasing, true);
            DrawTick(p, b, Enabled ? QColor(Qt::black) : Q(ui::clGray), 2.0);
        }
        break;
    }
    case csWinXP: {
        // The fill stays one pixel inside, where the frame drawn next will not cover it.
        p.fillRect(b.adjusted(1, 1, -1, -1), Enabled ? QColor(0xF4, 0xF4, 0xF0) : QColor(0xF0, 0xF0, 0xF0));
        p.setPen(Enabled ? QColor(0x1C, 0x51, 0x80) : QColor(0xCA, 0xC8, 0xBB));
        p.drawRect(b.adjusted(0, 0, -1, -1));
        if (Checked) {
            p.setRenderHint(QPainter::Antialiasing, true);
            DrawTick(p, b, Enabled ? QColor(0x21, 0xA1, 0x21) : QColor(0xCA, 0xC8, 0xBB), 2.2);
        }
        break;
    }
    case csTx: {
        // The gradient runs diagonally from the box's top-left to its bottom-right corner.
        QLinearGradient grad(b.topLeft(), b.bottomRight());
        grad.setColorAt(0, Enabled ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xE8, 0xE8, 0xE8));
        grad.setColorAt(1, Enabled ? QColor(0xC8, 0xD8, 0xF0) : QColor(0xC8, 0xC8, 0xC8));
        p.fillRect(b, grad);
        p.setPen(Enabled ? QColor(0x00, 0x3C, 0x74) : QColor(0x90, 0x90, 0x90));
        p.drawRect(b.adjusted(0, 0, -1, -1));
        if (Checked) {
            p.setRenderHint(QPainter::Antialiasing, true);
            DrawTick(p, b, Enabled ? QColor(0x00, 0x3C, 0x74) : QColor(0x90, 0x90, 0x90), 2.0);
        }
        break;
    }
    case csBorland: {
        // Highlight on the top and left and shadow on the bottom and right give a raised frame.
        p.fillRect(b, Q(Enabled ? ui::clBtnFace : ui::clBtnShadow));
        p.setPen(Q(ui::clBtnHighlight));
        p.drawLine(b.topLeft(), b.topRight());
        p.drawLine(b.topLeft(), b.bottomLeft());
        p.setPen(Q(ui::clBtnShadow));
        p.drawLine(b.bottomLeft(), b.bottomRight());
        p.drawLine(b.topRight(), b.bottomRight());
        if (Checked) {
            // This tick uses the look's own colour and whole-pixel points with antialiasing left
            // off.
            QPen pen(Enabled ? Q(Look.Color()) : Q(ui::clGray), 2);
            p.setPen(pen);
            const int l = b.left(), t = b.top(), r = b.left() + s;
            // Worked example for s = 13: the points are (l+2, t+6), (l+5, t+10) and (l+11, t+2).
            const QPoint pts[3] = {{l + 2, t + s / 2}, {l + s / 2 - 1, t + s - 3}, {r - 2, t + 2}};
            p.drawPolyline(pts, 3);
        }
        break;
    }
    case csGlyph: {
        // The glyph is drawn at its own size, not scaled to CheckSize, with the canvas brush
        // colour passed to DrawBitmapTransp. A null glyph draws nothing.
        const QImage& g = Checked ? Look.CheckedGlyph() : Look.UnCheckedGlyph();
        if (!g.isNull())
            DrawBitmapTransp(Canvas, g, Canvas.brush.color,
                             TRect{b.left(), b.top(), b.left() + g.width(), b.top() + g.height()});
        break;
    }
    case csTheme: {
        // The application style draws its own check indicator, so this look follows the platform
        // style.
        QStyleOptionButton o;
        o.rect = b;
        o.state =
            (Checked ? QStyle::State_On : QStyle::State_Off) | (Enabled ? QStyle::State_Enabled : QStyle::State_None);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &p);
        break;
    }
    }
    p.restore();
}

// One radio button with its top-left corner at (X, Y) in a square of Size pixels.
void DrawRadioLook(ui::Canvas& Canvas, const TControlLook& Look, int X, int Y, int Size, bool On, bool Enabled)
{
    // Same contract as DrawCheckLook: without a painter nothing is drawn, and the painter state is
    // restored at the end.
    if (!Canvas.painter())
        return;
    QPainter& p = *Canvas.painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel inset and Size - 1 extent centre an antialiased one-pixel outline on pixel
    // centres, keeping it inside the Size square.
    const QRectF b(X + 0.5, Y + 0.5, Size - 1, Size - 1);
    const QPointF c = b.center();
    switch (Look.ControlStyle()) {
    case csClassic:
    case csFlat:
        p.setPen(Q(Look.ControlStyle() == csFlat ? ui::clGray : ui::cl3DDkShadow));
        p.setBrush(Enabled ? QColor(Qt::white) : Q(ui::clBtnFace));
        p.drawEllipse(b);
        if (On) {
            p.setPen(Qt::NoPen);
            p.setBrush(Enabled ? QColor(Qt::black) : Q(ui::clGray));
            // The dot's radius is a fifth of Size; for Size 13 it is 2.6 pixels.
            p.drawEllipse(c, Size / 5.0, Size / 5.0);
        }
        break;
    case csWinXP:
    case csTx:
        p.setPen(Enabled ? QColor(0x1C, 0x51, 0x80) : QColor(0xCA, 0xC8, 0xBB));
        p.setBrush(Enabled ? QColor(0xF4, 0xF4, 0xF0) : QColor(0xF0, 0xF0, 0xF0));
        p.drawEllipse(b);
        if (On) {
            p.setPen(Qt::NoPen);
            p.setBrush(Enabled ? (Look.ControlStyle() == csWinXP ? QColor(0x21, 0xA1, 0x21) : QColor(0x00, 0x3C, 0x74))
                               : QColor(0xCA, 0xC8, 0xBB));
            // This dot is larger, Size / 4.5 in radius. The enabled fill depends on whether the
            // look is csWinXP or csTx.
            p.drawEllipse(c, Size / 4.5, Size / 4.5);
        }
        break;
    case csBorland: {
        p.setRenderHint(QPainter::Antialiasing, false);
        // The diamond has a fixed half-diagonal of 6 pixels, whatever Size is, centred at Size /
        // 2; for Size 13 the centre is X + 6.
        const int cx = X + Size / 2, cy = Y + Size / 2;
        const QPoint d[4] = {{cx, cy - 6}, {cx + 6, cy}, {cx, cy + 6}, {cx - 6, cy}};
        p.setPen(Qt::NoPen);
        p.setBrush(Q(ui::clBtnFace));
        p.drawPolygon(d, 4);
        // The light and dark edges swap when On, so a selected diamond looks sunken and an
        // unselected one raised.
        p.setPen(On ? Q(ui::clGray) : QColor(Qt::white));
        p.drawLine(d[3], d[0]);
        p.drawLine(d[0], d[1]);
        p.setPen(On ? QColor(Qt::white) : Q(ui::clGray));
        p.drawLine(d[1], d[2]);
        p.drawLine(d[2], d[3]);
        if (On) {
            // The inner diamond, half as wide, is filled with the look's colour only when On.
            const QPoint e[4] = {{cx, cy - 3}, {cx + 3, cy}, {cx, cy + 3}, {cx - 3, cy}};
            p.setPen(Qt::NoPen);
            p.setBrush(Q(Look.Color()));
            p.drawPolygon(e, 4);
        }
        break;
    }
    case csGlyph: {
        // As with check boxes, glyphs keep their own size and a null glyph draws nothing.
        const QImage& g = On ? Look.RadioOnGlyph() : Look.RadioOffGlyph();
        if (!g.isNull())
            DrawBitmapTransp(Canvas, g, Canvas.brush.color, TRect{X, Y, X + g.width(), Y + g.height()});
        break;
    }
    case csTheme: {
        QStyleOptionButton o;
        // The theme indicator gets the full Size square, not the half-pixel inset used above.
        o.rect = QRect(X, Y, Size, Size);
        o.state = (On ? QStyle::State_On : QStyle::State_Off) | (Enabled ? QStyle::State_Enabled : QStyle::State_None);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &o, &p);
        break;
    }
    }
    p.restore();
}
// A stretched picture fills its room up to the cell's grid lines, never over them; one that
// keeps its aspect ratio shrinks into what is left whole, its shape kept.
TRect StretchedRoom(const TRect& Place, const TRect& Cell, TStretchMode Mode)
{
    // Only the right and bottom edges are cut to the cell; the left and top stay where Place put
    // them.
    TRect r{Place.Left, Place.Top, std::min(Place.Right, Cell.Right), std::min(Place.Bottom, Cell.Bottom)};
    const bool aspect = Mode == StretchWithAspectRatio || Mode == ShrinkWithAspectRatio;
    // Plain stretching, an empty Place, or a Place that needs no cut all return the cut room as it
    // is. The zero check also keeps the ratios below from dividing by zero.
    if (!aspect || Place.width() <= 0 || Place.height() <= 0 || r == Place)
        return r;
    // The smaller ratio makes both sides fit. Example: a 100 by 50 place cut to 60 by 50 gives f =
    // 0.6 and a 60 by 30 room. The clamp at 0 covers a place that starts past the cell's edge.
    const double f = std::max(0.0, std::min(double(r.width()) / Place.width(), double(r.height()) / Place.height()));
    r.Right = Place.Left + int(std::lround(Place.width() * f));
    r.Bottom = Place.Top + int(std::lround(Place.height() * f));
    return r;
}
} // namespace

// --- size and placement ------------------------------------------------------------------

TCellGraphic* TGridPainter::GetGraphicDetails(int ACol, int ARow, int& Width, int& Height, bool& TextToo,
                                              TCellHAlign& HAlign, TCellVAlign& VAlign)
{
    // Defaults for a cell without a graphic: no size, the text is drawn, and alignment is left and
    // top.
    Width = Height = 0;
    TextToo = true;
    HAlign = haLeft;
    VAlign = vaTop;
    TCellGraphic* g = FGrid.GetCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    HAlign = g->HAlign;
    VAlign = g->VAlign;
    const TImageList* images = FGrid.GridImages();
    switch (g->CellType) {
    case ctBitmap:
        if (g->Bitmap) {
            Width = g->Bitmap->width();
            Height = g->Bitmap->height();
        }
        break;
    case ctIcon: {
        const QSize s = IconExtent(g->Icon.get());
        Width = s.width();
        Height = s.height();
        break;
    }
    case ctImageList:
    case ctDataImage:
        if (images) {
            Width = images->Width;
            Height = images->Height;
        }
        break;
    case ctImages:
        if (images && g->Images) {
            const int n = g->Images->Count();
            // State chooses the layout: a row of images side by side or a stack. With 3 images of
            // 16 pixels that is 48 by 16 or 16 by 48.
            Width = g->State ? n * images->Width : images->Width;
            Height = g->State ? images->Height : n * images->Height;
        }
        break;
    case ctCheckBox:
    // Both check-box kinds take the look's CheckSize square.
    case ctDataCheckBox: Width = Height = FGrid.ControlLook().CheckSize(); break;
    case ctPicture:
    case ctFilePicture: {
        // A picture sizes itself from the column width, looked up through RemapColInv, and from
        // the row height.
        const QPoint s = g->GetPictureSize(FGrid.colWidths(FGrid.RemapColInv(ACol)), FGrid.rowHeights(ARow));
        Width = s.x();
        Height = s.y();
        break;
    }
    case ctButton:
    case ctBitButton:
        Width = g->ButtonWidth();
        Height = g->ButtonHeight();
        break;
    default: break;
    }
    // These kinds stand in place of the cell's text, so the caller is told not to draw it.
    switch (g->CellType) {
    case ctDataCheckBox:
    case ctRotated:
    case ctDataImage:
    case ctRadio:
    case ctProgress: TextToo = false; break;
    default: break;
    }
    return g;
}

// --- radio groups ------------------------------------------------------------------------

std::vector<TRadioItemPlace> RadioItemPlaces(const QRect& Cell, const std::vector<int>& CaptionWidths, bool SideBySide,
                                             bool Classic, int Size, int LineHeight)
{
    std::vector<TRadioItemPlace> places;
    // Classic and flat looks use the size given; every other look uses a 16-pixel radio.
    const int size = Classic ? Size : 16;
    int x = Cell.left() + 2; // side by side: each item starts where the one before ends
    // Stacked items are one text line apart, but never closer than 16 pixels for non-classic
    // looks.
    const int step = Classic ? LineHeight : std::max(16, LineHeight);
    for (std::size_t i = 0; i < CaptionWidths.size(); ++i) {
        TRadioItemPlace p;
        if (SideBySide) {
            // Side by side, each radio is centred vertically and its caption starts 2 pixels
            // higher, right after it.
            const int y = Cell.top() + (Cell.height() - size) / 2;
            p.Radio = QRect(x, y, size, size);
            p.Caption = QPoint(x + size, y - 2);
            // The first item reaches back to the cell's left edge, so a click in the 2-pixel
            // margin still hits it.
            const int left = i == 0 ? Cell.left() : x;
            // There is no gap between items. Example: cell left 0, size 16, widths 30 and 40. Item
            // 0 has its radio at 2 and spans 0 to 47; item 1 has its radio at 48 and spans 48 to
            // 103.
            x += size + CaptionWidths[i];
            p.Item = QRect(QPoint(left, Cell.top()), QPoint(x - 1, Cell.bottom()));
        } else {
            // Stacked items start one step apart; with a step of 16, item i starts at top + 16·i.
            const int top = Cell.top() + int(i) * step;
            p.Radio = QRect(Cell.left() + 2, top + 2, size, size);
            p.Caption = QPoint(Classic ? Cell.left() + size + 6 : Cell.left() + 20, top);
            // A radio taller than a line reaches into the next one: the item reaches as far.
            p.Item = QRect(Cell.left(), top, Cell.width(), std::max(step, p.Radio.bottom() + 1 - top));
        }
        places.push_back(p);
    }
    return places;
}

// Returns the first item whose right (or bottom) edge is at or past Pos. This relies on the places
// running in order, as RadioItemPlaces builds them. A point before the first item counts as item
// 0, and a point past the last gives -1.
int RadioItemAtPoint(const std::vector<TRadioItemPlace>& Places, bool SideBySide, QPoint Pos)
{
    for (std::size_t i = 0; i < Places.size(); ++i)
        if (SideBySide ? Pos.x() <= Places[i].Item.right() : Pos.y() <= Places[i].Item.bottom())
            return int(i);
    return -1;
}

std::vector<TRadioItemPlace> TGridPainter::RadioPlaces(ui::Canvas& Canvas, const TCellGraphic& Graphic,
                                                       const QRect& Cell)
{
    // A graphic without Strings has no items and so no places.
    const QStringList items = Graphic.Strings ? *Graphic.Strings : QStringList();
    std::vector<int> widths;
    for (const QString& cap : items)
        widths.push_back(Canvas.textWidth(cap));
    TControlLook& controls = FGrid.ControlLook();
    const TControlStyle look = controls.ControlStyle();
    const bool classic = look == csClassic || look == csFlat;
    // Flat radios are two pixels larger than the look's RadioSize.
    const int size = controls.RadioSize() + (look == csFlat ? 2 : 0);
    // The State flag selects the side-by-side layout. The height of "gh", which has both an
    // ascender and a descender, gives the line step.
    return RadioItemPlaces(Cell, widths, Graphic.State, classic, size, Canvas.textHeight(QStringLiteral("gh")));
}

// --- drawing -----------------------------------------------------------------------------

// What drawing one kind of graphic needs: the cell, the graphic's room in it, and the
// cell's own alignment and colour.
struct TGridPainter::TGraphicDraw {
    // The reference members tie each TGraphicDraw to the DrawCellGraphic call that builds it.
    ui::Canvas& Canvas;
    TCellGraphic& G;
    int ARow = 0, RealCol = 0;
    TRect Cell;              // the cell inside its grid lines
    TRect Place;             // the graphic's room, as placed beside the text
    TRect Stretched;         // the room of a stretched picture: cut at the cell's grid lines
    TAlignment HAlign;       // the text's
    TCellVAlign GVA;         // the graphic's
    int TextRoom = 0;        // the width of the text beside the graphic, with its gap
    ui::Color CellColor = 0; // the cell's brush
};

void TGridPainter::DrawCellGraphic(ui::Canvas& Canvas, int ACol, int ARow, int RealCol, TRect Rect,
                                   TGridDrawState State, TCellGraphic* Graphic, int GW, int GH, TCellHAlign GHA,
                                   TCellVAlign GVA, TAlignment HAlign, int TextWidth)
{
    // The text's width plus a 2-pixel gap, or 0 when there is no text beside the graphic.
    const int w = TextWidth > 0 ? TextWidth + 2 : 0;
    // Across.
    int x = Rect.Left + 1;
    switch (GHA) {
    case haRight: x = Rect.Right - 1 - GW; break;
    // Example: a cell 100 wide and a graphic 20 wide gives Left + 40. A graphic as wide as the
    // cell, or wider, falls back to Left + 1.
    case haCenter: x = GW < Rect.width() ? Rect.Left + (Rect.width() - GW) / 2 : Rect.Left + 1; break;
    case haBeforeText:
        // With right-justified text, the graphic stands just left of the text but never past the
        // cell's left margin.
        x = HAlign == taRightJustify ? std::max(Rect.Left + 1, Rect.Right - w - GW) : Rect.Left + 1;
        break;
    // With left text, the graphic starts after the text and its gap; with right-justified text, it
    // stands at the right edge.
    case haAfterText: x = HAlign == taRightJustify ? Rect.Right - 1 - GW : Rect.Left + w; break;
    default: break;
    }
    // Down.
    int y = Rect.Top + 1;
    switch (GVA) {
    case vaBottom: y = Rect.Bottom - 1 - GH; break;
    case vaCenter: y = GH < Rect.height() ? Rect.Top + (Rect.height() - GH) / 2 : Rect.Top + 1; break;
    // Unlike vaBottom, this keeps no one-pixel margin from the bottom.
    case vaUnderText: y = Rect.Bottom - GH; break;
    default: break;
    }
    const TRect place{x, y, x + GW, y + GH};
    const TRect stretched = StretchedRoom(place, Rect, Graphic->StretchMode());
    // The cell's brush colour is taken now, before any drawer changes the canvas brush.
    TGraphicDraw d{Canvas, *Graphic, ARow, RealCol, Rect, place, stretched, HAlign, GVA, w, Canvas.brush.color};

    // Cell types not listed here draw nothing.
    switch (Graphic->CellType) {
    case ctBitmap:
    case ctIcon:
    case ctImageList:
    case ctDataImage:
    case ctImages:
    case ctPicture:
    case ctFilePicture: DrawPictureGraphic(d); break;
    case ctCheckBox:
    case ctDataCheckBox: DrawCheckGraphic(d); break;
    case ctRadio: DrawRadioGraphic(d); break;
    case ctRotated: DrawRotatedGraphic(d); break;
    case ctNode: DrawNodeGraphic(d); break;
    case ctProgress: DrawProgressGraphic(d); break;
    case ctComment: DrawCommentGraphic(d); break;
    case ctButton:
    case ctBitButton: DrawButtonGraphic(d); break;
    default: break;
    }
    (void)ACol;
    (void)State;
}

// Bitmaps, icons, images of the grid's image list and pictures.
void TGridPainter::DrawPictureGraphic(TGraphicDraw& d)
{
    TCellGraphic* g = &d.G;
    ui::Canvas& Canvas = d.Canvas;
    TImageList* images = FGrid.GridImages();
    int x = d.Place.Left, y = d.Place.Top;
    switch (g->CellType) {
    case ctBitmap:
        if (g->Bitmap) {
            // Flag selects a drawing that treats the cell's colour as transparent; otherwise the
            // bitmap is copied as it is.
            if (g->Flag)
                DrawBitmapTransp(Canvas, *g->Bitmap, d.CellColor, d.Place);
            else
                Canvas.drawImage(x, y, *g->Bitmap);
        }
        break;
    case ctIcon:
        if (g->Icon && Canvas.painter())
            g->Icon->paint(Canvas.painter(), d.Place.toQRect());
        break;
    case ctImageList:
        if (images)
            images->Draw(Canvas, x, y, g->Value);
        break;
    case ctDataImage:
        if (images) {
            int v = 0;
            try {
                v = FGrid.GetInts(d.RealCol, d.ARow);
            } catch (const std::exception&) {
                // Leaving the switch from the catch draws nothing.
                break; // a text that is no number shows no image
            }
            // The cell's number is offset by Value and drawn only when in range. Example: Value 2
            // and a cell holding 3 draw image 5, if the list has at least 6 images.
            if (v + g->Value >= 0 && v + g->Value < images->Count())
                images->Draw(Canvas, x, y, v + g->Value);
        }
        break;
    case ctImages:
        if (images && g->Images)
            for (int i = 0; i < g->Images->Count(); ++i) {
                images->Draw(Canvas, x, y, g->Images->GetInteger(i));
                if (g->State)
                    x += images->Width;
                else
                    y += images->Height;
            }
        break;
    case ctPicture:
        if (g->Picture) {
            // Stretched pictures use the room already cut to the cell; others are drawn at their
            // own size from Place's corner.
            if (g->StretchMode() != noStretch)
                Canvas.stretchDraw(d.Stretched, *g->Picture);
            else
                Canvas.drawImage(x, y, *g->Picture);
        }
        break;
    case ctFilePicture:
        if (g->FilePicture)
            g->FilePicture->DrawPicture(Canvas, g->StretchMode() != noStretch ? d.Stretched : d.Place);
        break;
    default: break;
    }
}

void TGridPainter::DrawCheckGraphic(TGraphicDraw& d)
{
    const TCellGraphic* g = &d.G;
    const TRect& Rect = d.Cell;
    bool canEdit = true;
    // Whatever GetCellReadOnly leaves in canEdit decides whether the box is drawn enabled.
    FGrid.GetCellReadOnly(d.RealCol, d.ARow, canEdit);
    const bool checked =
        g->CellType == ctCheckBox ? g->State : FGrid.cells(d.RealCol, d.ARow) == FGrid.GetCheckTrue(d.RealCol, d.ARow);
    TControlLook& controls = FGrid.ControlLook();
    const int s = controls.CheckSize();
    // Placed by the text's alignment.
    int cx = Rect.Left + 1;
    // With right-justified text, a data check box sits at the right edge, while a plain one stands
    // before its text, kept inside the left margin.
    if (d.HAlign == taRightJustify)
        cx = g->CellType == ctDataCheckBox ? Rect.Right - 1 - s : std::max(Rect.Left + 1, Rect.Right - d.TextRoom - s);
    else if (d.HAlign == taCenter)
        cx = Rect.Left + (Rect.width() - s) / 2;
    // Centre and top alignment are worked out from the cell. Bottom and under-text alignment reuse
    // the top that DrawCellGraphic placed.
    const int cy = d.GVA == vaCenter || d.GVA == vaTop
        ? (d.GVA == vaCenter ? Rect.Top + (Rect.height() - s) / 2 : Rect.Top + 1)
        : d.Place.Top;
    DrawCheckLook(d.Canvas, controls, QRect(cx, cy, s, s), checked, canEdit);
}

void TGridPainter::DrawRadioGraphic(TGraphicDraw& d)
{
    const TCellGraphic* g = &d.G;
    bool canEdit = true;
    FGrid.GetCellReadOnly(d.RealCol, d.ARow, canEdit);
    const QStringList items = g->Strings ? *g->Strings : QStringList();
    int selected = -1;
    // A Value of 0 or more fixes the selection. Otherwise the selected item is the one whose
    // caption equals the cell's text, and -1 selects none.
    if (g->Value >= 0)
        selected = g->Value;
    else
        selected = int(items.indexOf(FGrid.cells(d.RealCol, d.ARow)));
    const std::vector<TRadioItemPlace> places = RadioPlaces(d.Canvas, *g, d.Cell.toQRect());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const TRadioItemPlace& pl = places[i];
        DrawRadioLook(d.Canvas, FGrid.ControlLook(), pl.Radio.left(), pl.Radio.top(), pl.Radio.width(),
                      int(i) == selected, canEdit);
        // Captions are drawn with the canvas's current font and pen.
        d.Canvas.textOut(pl.Caption.x(), pl.Caption.y(), items.at(qsizetype(i)));
    }
}

void TGridPainter::DrawRotatedGraphic(TGraphicDraw& d)
{
    ui::Canvas& Canvas = d.Canvas;
    QPainter* p = Canvas.painter();
    if (!p)
        return;
    const TRect& Rect = d.Cell;
    const QString text = FGrid.cells(d.RealCol, d.ARow);
    p->save();
    // The clip keeps the turned text 2 pixels inside the cell. IntersectClip keeps any clip
    // already set.
    p->setClipRect(QRect(Rect.Left + 2, Rect.Top + 2, Rect.width() - 4, Rect.height() - 4), Qt::IntersectClip);
    p->setFont(Canvas.font.toQFont());
    p->setPen(Q(Canvas.font.color));
    // SecondValue holds the angle in degrees, as QPainter::rotate takes it.
    const int angle = d.G.SecondValue;
    // The turned text's top-left corner, placed so that its box lies in the cell as the
    // cell's alignment says; the glyphs hang from it. Measured in the font that draws it.
    TRect start = Rect;
    FGrid.CalcTextPos(start, angle, text, d.HAlign, &Canvas.font);
    p->translate(start.Left, start.Top);
    // With y pointing down, a positive Qt rotation turns clockwise, so the angle is negated to
    // turn the text the other way.
    p->rotate(-angle);
    // Placing the baseline at the ascent makes the glyphs hang below the corner CalcTextPos found.
    p->drawText(QPoint(0, Canvas.measurer().ascent(Canvas.font)), text);
    p->restore();
}

void TGridPainter::DrawNodeGraphic(TGraphicDraw& d)
{
    ui::Canvas& Canvas = d.Canvas;
    QPainter* p = Canvas.painter();
    TCellNode& node = FGrid.CellNode();
    const TCellGraphic* g = &d.G;
    TRect r = d.Cell;
    // The node's room starts NodeIndent pixels further left than the cell.
    r.Left -= FGrid.NodeIndent(d.ARow);
    // The node mark is about 8 pixels, 4 pixels in from the room's left edge and centred
    // vertically.
    const int bx = r.Left + 4, by = r.Top + (r.height() - 8) / 2;
    if (node.NodeType() == cn3D) {
        Canvas.brush = ui::Brush{node.Color};
        Canvas.fillRect(r);
        Canvas.frameRect(r, ui::clWhite);
        // The grey line along the bottom and right edges, with the white frame, gives the 3D
        // background a raised edge.
        Canvas.pen = ui::Pen{ui::clGray, 1};
        Canvas.moveTo(r.Left, r.Bottom - 1);
        Canvas.lineTo(r.Right - 1, r.Bottom - 1);
        Canvas.lineTo(r.Right - 1, r.Top - 1);
    }
    if (node.NodeType() == cnLeaf) {
        // A leaf: closed when the node is expanded, open while contracted.
        if (p) {
            p->save();
            p->setRenderHint(QPainter::Antialiasing, true);
            p->setPen(QColor(0x20, 0x70, 0x20));
            // State chooses the lighter or darker fill.
            p->setBrush(g->State ? QColor(0x90, 0xD0, 0x60) : QColor(0x40, 0xA0, 0x40));
            QPainterPath leaf;
            leaf.moveTo(bx, by + 8);
            leaf.quadTo(bx, by, bx + 8, by);
            leaf.quadTo(bx + 8, by + 8, bx, by + 8);
            p->drawPath(leaf);
            p->restore();
        }
    } else if (node.NodeType() == cnGlyph && !node.ExpandGlyph.isNull() && !node.ContractGlyph.isNull()) {
        const QImage& gl = g->State ? node.ExpandGlyph : node.ContractGlyph;
        DrawBitmapTransp(Canvas, gl, d.CellColor, TRect{bx, by, bx + gl.width(), by + gl.height()});
    } else {
        Canvas.brush = ui::Brush{node.Color};
        // A 9-pixel box filled with the node's colour.
        const TRect box{bx, by, bx + 9, by + 9};
        if (node.NodeType() == cnFlat) {
            Canvas.pen = ui::Pen{node.NodeColor, 1};
            Canvas.rectangle(box);
            // The horizontal stroke always forms a minus; State adds the vertical one.
            Canvas.moveTo(bx + 2, by + 4);
            Canvas.lineTo(bx + 7, by + 4);
            if (g->State) { // contracted: a plus
                Canvas.moveTo(bx + 4, by + 2);
                Canvas.lineTo(bx + 4, by + 7);
            }
        } else {
            Canvas.fillRect(box);
            const bool raised = g->State;
            // A true State draws the box raised, with white at the top-left; otherwise the colours
            // swap and it looks sunken.
            Canvas.pen = ui::Pen{raised ? ui::clWhite : ui::clGray, 1};
            Canvas.moveTo(box.Left, box.Bottom - 1);
            Canvas.lineTo(box.Left, box.Top);
            Canvas.lineTo(box.Right, box.Top);
            Canvas.pen = ui::Pen{raised ? ui::clGray : ui::clWhite, 1};
            Canvas.moveTo(box.Right - 1, box.Top);
            Canvas.lineTo(box.Right - 1, box.Bottom - 1);
            Canvas.lineTo(box.Left - 1, box.Bottom - 1);
        }
    }
}

void TGridPainter::DrawProgressGraphic(TGraphicDraw& d)
{
    ui::Canvas& Canvas = d.Canvas;
    QPainter* p = Canvas.painter();
    if (!p)
        return;
    const TCellGraphic* g = &d.G;
    const TRect& Rect = d.Cell;
    // The bar sits 2 pixels inside the cell. The two frames drawn at the end fill that margin.
    const TRect bar{Rect.Left + 2, Rect.Top + 2, Rect.Right - 2, Rect.Bottom - 2};
    int value = 0;
    try {
        // The cell's number is clamped to 0 through 100; text that is not a number shows 0%.
        value = std::clamp(FGrid.GetInts(d.RealCol, d.ARow), 0, 100);
    } catch (const std::exception&) {
        value = 0;
    }
    // Example: a 200-pixel bar at 37% splits 74 pixels in.
    const int split = bar.Left + int(std::lround(bar.width() * value / 100.0));
    const TRect done{bar.Left, bar.Top, split, bar.Bottom}, rest{split, bar.Top, bar.Right, bar.Bottom};
    // Without its own colours (State false), each part's text flips the low 24 bits of its fill
    // colour.
    const ui::Color doneText = g->State ? g->BarTextColor : ui::Color(g->BarColor ^ 0xFFFFFF);
    const ui::Color restText = g->State ? g->RestTextColor : ui::Color(g->RestColor ^ 0xFFFFFF);
    const QString label = QString::number(value) + QLatin1Char('%');
    // Each part clips to its own side but draws the whole label centred on the whole bar. A label
    // crossing the split therefore changes colour at the split.
    auto part = [&](const TRect& r, ui::Color fill, ui::Color text) {
        // At 0% or 100% one side is empty and is skipped.
        if (r.isEmpty())
            return;
        p->save();
        p->setClipRect(r.toQRect(), Qt::IntersectClip);
        p->fillRect(r.toQRect(), Q(fill));
        // The canvas font colour is left set to the last part's text colour.
        Canvas.font.color = text;
        Canvas.drawText(bar, Qt::AlignCenter | Qt::TextSingleLine, label);
        p->restore();
    };
    part(done, g->BarColor, doneText);
    part(rest, g->RestColor, restText);
    Canvas.frameRect(TRect{bar.Left - 1, bar.Top - 1, bar.Right + 1, bar.Bottom + 1}, ui::clBlack);
    // The outer frame in the cell's colour clears the margin between the bar and the cell's edge.
    Canvas.frameRect(TRect{bar.Left - 2, bar.Top - 2, bar.Right + 2, bar.Bottom + 2}, d.CellColor);
}

void TGridPainter::DrawCommentGraphic(TGraphicDraw& d)
{
    const ui::Color c = FGrid.CommentColor;
    // A CommentColor of clNone hides every comment mark.
    if (c == ui::clNone)
        return;
    const TRect& Rect = d.Cell;
    d.Canvas.brush = ui::Brush{c};
    d.Canvas.pen = ui::Pen{c, 1};
    // A small filled triangle in the cell's top-right corner, 5 pixels on each side.
    d.Canvas.polygon(QPolygon({QPoint(Rect.Right - 7, Rect.Top + 1), QPoint(Rect.Right - 2, Rect.Top + 1),
                               QPoint(Rect.Right - 2, Rect.Top + 6)}));
}

void TGridPainter::DrawButtonGraphic(TGraphicDraw& d)
{
    ui::Canvas& Canvas = d.Canvas;
    QPainter* p = Canvas.painter();
    if (!p)
        return;
    TCellGraphic* g = &d.G;
    const TRect& place = d.Place;
    const bool down = g->State;
    p->save();
    QRect face = place.toQRect();
    p->fillRect(face, Q(ui::clBtnFace));
    // Flat buttons show bevelled edges only while pressed; otherwise they get a single shadow
    // outline.
    if (!FGrid.ControlLook().FlatButton() || down) {
        // Pressing swaps the light and dark edges, so the raised button looks sunken.
        p->setPen(down ? Q(ui::clBtnShadow) : QColor(Qt::white));
        p->drawLine(face.topLeft(), face.topRight());
        p->drawLine(face.topLeft(), face.bottomLeft());
        p->setPen(down ? QColor(Qt::white) : Q(ui::cl3DDkShadow));
        p->drawLine(face.bottomLeft(), face.bottomRight());
        p->drawLine(face.topRight(), face.bottomRight());
    } else {
        p->setPen(Q(ui::clBtnShadow));
        p->drawRect(face.adjusted(0, 0, -1, -1));
    }
    p->restore();
    // A pressed button's content shifts one pixel right and down.
    const int inset = down ? 3 : 2;
    TRect inner{place.Left + inset, place.Top + inset, place.Right - 2, place.Bottom - 2};
    if (g->CellType == ctBitButton && g->Glyph && !g->Glyph->isNull()) {
        // The glyph is centred vertically at the left of the content, with the button face passed
        // as the background colour.
        DrawBitmapTransp(Canvas, *g->Glyph, ui::clBtnFace,
                         TRect{inner.Left, inner.Top + (inner.height() - g->Glyph->height()) / 2,
                               inner.Left + g->Glyph->width(), inner.Top + g->Glyph->height()});
        // The caption starts 2 pixels after the glyph.
        inner.Left += g->Glyph->width() + 2;
    }
    Canvas.font = FGrid.controlFont();
    // All of Strings' lines join into a single caption.
    const QString caption = g->Strings ? g->Strings->join(QString()) : QString();
    // The caption is elided to the room left. The max with 0 keeps a narrow button from passing a
    // negative width.
    const QString shown =
        QFontMetrics(Canvas.font.toQFont()).elidedText(caption, Qt::ElideRight, std::max(inner.width(), 0));
    Canvas.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, shown);
    // The button's position relative to the cell is stored on the graphic.
    g->ButtonOffset = QPoint(place.Left - d.Cell.Left, place.Top - d.Cell.Top);
}

} // namespace grid
