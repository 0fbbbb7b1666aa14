/*
 * These are drawing helpers for 3D edges, push frames, arrow glyphs and transparent glyph strips
 * on a ui::Canvas. Beeps, popup menus and repeat timers go through replaceable handlers that fall
 * back to Qt when none is set. TAutoRepeat runs a repeat timer: Press starts it with FirstDelay,
 * Expired switches to RepeatDelay and clicks while the button is pressed and captured, and Release
 * stops it. TSpeedButton follows press and drag state from mouse events and paints itself with the
 * edge and glyph helpers. TCustomEdit draws its own border around a QLineEdit and blocks paste and
 * cut by keys, middle click, menu and drop when CanPasteCut says no.
 */
#include "grid/controls/TsgBase.h"

#include "platform/ui/Application.h"
#include "platform/ui/Connect.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace grid {

// --- edges and frame controls ------------------------------------------------------------

namespace {

// The canvas brush is restored afterwards, so callers keep their own brush.
void fill(ui::Canvas& Canvas, const ui::Rect& R, ui::Color C)
{
    const ui::Brush saved = Canvas.brush;
    Canvas.brush = ui::Brush{C};
    Canvas.fillRect(R);
    Canvas.brush = saved;
}

// One ring of an edge on the sides in Flags; R moves inwards on those sides.
void ring(ui::Canvas& Canvas, ui::Rect& R, ui::Color TopLeft, ui::Color BottomRight, unsigned Flags)
{
    if (R.isEmpty())
        return;
    if (Flags & BF_TOP)
        fill(Canvas, {R.Left, R.Top, R.Right - 1, R.Top + 1}, TopLeft);
    if (Flags & BF_LEFT)
        fill(Canvas, {R.Left, R.Top, R.Left + 1, R.Bottom - 1}, TopLeft);
    if (Flags & BF_BOTTOM)
        fill(Canvas, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, BottomRight);
    if (Flags & BF_RIGHT)
        fill(Canvas, {R.Right - 1, R.Top, R.Right, R.Bottom}, BottomRight);
    if (Flags & BF_LEFT)
        ++R.Left;
    if (Flags & BF_TOP)
        ++R.Top;
    if (Flags & BF_RIGHT)
        --R.Right;
    if (Flags & BF_BOTTOM)
        --R.Bottom;
}

} // namespace

// The work is done on a copy. Each ring present shrinks it by one on each flagged side, and R
// takes the result only with BF_ADJUST. For example, a raised outer and inner ring on a 20x20
// BF_RECT leaves 16x16, which BF_MIDDLE fills. When both raised and sunken bits are set, raised
// wins; BF_FLAT uses flat colours instead.
void DrawEdge(ui::Canvas& Canvas, ui::Rect& R, unsigned Edge, unsigned Flags)
{
    ui::Rect r = R;
    const bool flat = Flags & BF_FLAT;
    if (Edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        if (flat)
            ring(Canvas, r, ui::clBtnShadow, ui::clBtnShadow, Flags);
        else if (Edge & BDR_RAISEDOUTER)
            ring(Canvas, r, ui::cl3DLight, ui::cl3DDkShadow, Flags);
        else
            ring(Canvas, r, ui::clBtnShadow, ui::clBtnHighlight, Flags);
    }
    if (Edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        if (flat)
            ring(Canvas, r, ui::clBtnFace, ui::clBtnFace, Flags);
        else if (Edge & BDR_RAISEDINNER)
            ring(Canvas, r, ui::clBtnHighlight, ui::clBtnShadow, Flags);
        else
            ring(Canvas, r, ui::cl3DDkShadow, ui::cl3DLight, Flags);
    }
    if (Flags & BF_MIDDLE)
        fill(Canvas, r, ui::clBtnFace);
    if (Flags & BF_ADJUST)
        R = r;
}

// The frame always fills the middle with the face colour and leaves R as the interior left inside
// the edge.
void DrawPushFrame(ui::Canvas& Canvas, ui::Rect& R, bool Pushed, bool Flat)
{
    DrawEdge(Canvas, R, Pushed ? unsigned(EDGE_SUNKEN) : unsigned(EDGE_RAISED),
             BF_RECT | BF_MIDDLE | BF_ADJUST | (Flat ? unsigned(BF_FLAT) : 0u));
}

// The centre uses (size-1)/2, so even sizes lean up and left. Row i is offset by i - Size/2 along
// the arrow. For example, with Size 3, the rows 1, 3 and 5 pixels wide sit at -1, 0 and +1, with
// the tip first in the arrow's direction.
void DrawArrowGlyph(ui::Canvas& Canvas, const ui::Rect& R, TScrollArrow Arrow, int Size)
{
    if (Size < 1 || R.isEmpty())
        return;
    const int cx = R.Left + (R.width() - 1) / 2;
    const int cy = R.Top + (R.height() - 1) / 2;
    // Row i (from the tip) is 2i + 1 pixels wide.
    for (int i = 0; i < Size; ++i) {
        const int along = i - Size / 2;
        switch (Arrow) {
        case saUp: fill(Canvas, {cx - i, cy + along, cx + i + 1, cy + along + 1}, ui::clBtnText); break;
        case saDown: fill(Canvas, {cx - i, cy - along, cx + i + 1, cy - along + 1}, ui::clBtnText); break;
        case saLeft: fill(Canvas, {cx + along, cy - i, cx + along + 1, cy + i + 1}, ui::clBtnText); break;
        case saRight: fill(Canvas, {cx - along, cy - i, cx - along + 1, cy + i + 1}, ui::clBtnText); break;
        }
    }
}

void DrawScrollArrow(ui::Canvas& Canvas, ui::Rect R, TScrollArrow Arrow, bool Pushed, bool Flat)
{
    // R is a copy; after the frame it is the interior. A pushed button shifts the glyph one pixel
    // right and down.
    DrawPushFrame(Canvas, R, Pushed, Flat);
    if (Pushed) {
        ++R.Left;
        ++R.Top;
        ++R.Right;
        ++R.Bottom;
    }
    // The glyph size is a third of the shorter side, rounded, and at least 1. For example, a 15x13
    // interior gives (13+1)/3 = 4.
    const int room = std::min(R.width(), R.height());
    DrawArrowGlyph(Canvas, R, Arrow, std::max(1, (room + 1) / 3));
}

void ExcludeClipRect(QPainter& Painter, const ui::Rect& Whole, const ui::Rect& R)
{
    // Without a clip, Whole stands for the area; R is then cut out of whichever region applies.
    const QRegion current = Painter.hasClipping() ? Painter.clipRegion() : QRegion(Whole.toQRect());
    Painter.setClipRegion(current.subtracted(QRegion(R.toQRect())));
}

// The glyph is a strip of Count equal images side by side. Count is clamped to 1..4 and Index to
// the strip. For example, 64 pixels wide with Count 4 and Index 2 gives x 32, width 16. A strip
// narrower than Count returns the whole glyph.
QImage GlyphPart(const QImage& Glyph, int Count, int Index)
{
    if (Glyph.isNull())
        return {};
    Count = std::clamp(Count, 1, 4);
    const int w = Glyph.width() / Count;
    if (w <= 0)
        return Glyph;
    Index = std::clamp(Index, 0, Count - 1);
    return Glyph.copy(Index * w, 0, w, Glyph.height());
}

// The bottom-left pixel's colour is the transparency key, compared with alpha ignored. Matching
// pixels become fully transparent in a converted copy, so Glyph itself is untouched. Without a
// painter, nothing is drawn.
void DrawTransparentGlyph(ui::Canvas& Canvas, int X, int Y, const QImage& Glyph)
{
    if (Glyph.isNull() || !Canvas.painter())
        return;
    QImage img = Glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = img.pixel(0, img.height() - 1) | 0xFF000000u;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    Canvas.drawImage(X, Y, img);
}

// --- seams -------------------------------------------------------------------------------

namespace {
// Each handler is a function-local static created on first use. An empty one means the Qt default
// below is used.
std::function<void()>& beepHandler()
{
    static std::function<void()> h;
    return h;
}
TPopupTracker& popupTracker()
{
    static TPopupTracker t;
    return t;
}
TRepeatTimerFactory& timerFactory()
{
    static TRepeatTimerFactory f;
    return f;
}

// The event-loop timer.
class TQtRepeatTimer : public TRepeatTimer {
public:
    // OnTimer is checked at every tick, so it can be assigned after construction. The QTimer is a
    // member, so the connection goes with the object.
    TQtRepeatTimer()
    {
        ui::on(&FTimer, &QTimer::timeout, &FTimer, [this] {
            if (OnTimer)
                OnTimer();
        });
    }
    void SetInterval(int Milliseconds) override { FTimer.setInterval(Milliseconds); }
    int Interval() const override { return FTimer.interval(); }
    void Start() override { FTimer.start(); }
    void Stop() override { FTimer.stop(); }
    bool Active() const override { return FTimer.isActive(); }

private:
    QTimer FTimer;
};
} // namespace

void MessageBeep()
{
    // An installed handler replaces the system beep entirely.
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

void SetBeepHandler(std::function<void()> Handler) { beepHandler() = std::move(Handler); }

QAction* TrackPopupMenu(QMenu& Menu, const QPoint& ScreenPos)
{
    // An installed tracker replaces Menu.exec, and its result is returned as the chosen action.
    if (popupTracker())
        return popupTracker()(Menu, ScreenPos);
    return Menu.exec(ScreenPos);
}

void SetPopupTracker(TPopupTracker Tracker) { popupTracker() = std::move(Tracker); }

std::unique_ptr<TRepeatTimer> CreateRepeatTimer()
{
    // An installed factory decides the timer type; otherwise an event-loop QTimer is used.
    if (timerFactory())
        return timerFactory()();
    return std::make_unique<TQtRepeatTimer>();
}

void SetRepeatTimerFactory(TRepeatTimerFactory Factory) { timerFactory() = std::move(Factory); }

// --- TAutoRepeat -------------------------------------------------------------------------

void TAutoRepeat::Press()
{
    // The timer is made once and reused across presses. Its tick calls OnExpired, which is checked
    // each time. Each press restarts with FirstDelay, and Expired switches later ticks to
    // RepeatDelay.
    if (!FTimer) {
        FTimer = CreateRepeatTimer();
        FTimer->OnTimer = [this] {
            if (OnExpired)
                OnExpired();
        };
    }
    FTimer->SetInterval(FirstDelay);
    FTimer->Start();
}

void TAutoRepeat::Expired(bool Pressed, bool Captured, const std::function<void()>& Click)
{
    // The interval switches to RepeatDelay even when no click follows. A click fires only while
    // the button is both pressed and captured. If Click throws, the timer is stopped before the
    // exception goes on, so a failing click does not keep repeating.
    if (FTimer)
        FTimer->SetInterval(RepeatDelay);
    if (!Pressed || !Captured)
        return;
    try {
        Click();
    } catch (...) {
        if (FTimer)
            FTimer->Stop();
        throw;
    }
}

void TAutoRepeat::Release()
{
    if (FTimer)
        FTimer->Stop();
}

// --- TSpeedButton ------------------------------------------------------------------------

TSpeedButton::TSpeedButton(QWidget* AOwner) : ui::Control(AOwner)
{
    // NoFocus keeps the button from taking keyboard focus when clicked.
    setFocusPolicy(Qt::NoFocus);
    setControlColor(ui::clBtnFace);
    setAttribute(Qt::WA_Hover);
    resize(23, 22);
}

void TSpeedButton::SetGlyph(const QImage& Value)
{
    FGlyph = Value;
    update();
}

void TSpeedButton::SetNumGlyphs(int Value)
{
    // The clamp matches GlyphPart's 1..4 range.
    FNumGlyphs = std::clamp(Value, 1, 4);
    update();
}

void TSpeedButton::SetCaption(const QString& Value)
{
    FCaption = Value;
    update();
}

void TSpeedButton::SetFlat(bool Value)
{
    // Setting the same value skips the repaint; SetGlyph and SetCaption repaint every time.
    if (FFlat == Value)
        return;
    FFlat = Value;
    update();
}

void TSpeedButton::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    update();
}

void TSpeedButton::Click()
{
    if (OnClick)
        OnClick(this);
}

void TSpeedButton::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // OnMouseDown runs for every button, even on a disabled control. Only a left press on an
    // enabled button starts the drag and shows the button down.
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
    if (Button == Qt::LeftButton && isEnabled()) {
        FDown = true;
        FDragging = true;
        update();
    }
}

void TSpeedButton::MouseMove(int X, int Y)
{
    // While dragging, the button shows down only while the pointer is over it, and it repaints
    // only when that changes.
    if (!FDragging)
        return;
    const bool inside = X >= 0 && X < width() && Y >= 0 && Y < height();
    if (inside != FDown) {
        FDown = inside;
        update();
    }
}

void TSpeedButton::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // OnMouseUp runs for every button. A click follows only a left release that ends a drag over
    // the button. The click fires after the state is reset and repainted, so its handler sees the
    // button up.
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
    if (Button != Qt::LeftButton || !FDragging)
        return;
    FDragging = false;
    const bool doClick = X >= 0 && X < width() && Y >= 0 && Y <= height();
    FDown = false;
    update();
    if (doClick)
        Click();
}

void TSpeedButton::MouseEnter()
{
    // Only a flat button draws hover, so only then does entering or leaving need a repaint.
    FMouseInControl = true;
    if (FFlat)
        update();
}

void TSpeedButton::MouseLeave()
{
    FMouseInControl = false;
    if (FFlat)
        update();
}

void TSpeedButton::mousePressEvent(QMouseEvent* e)
{
    // The event is accepted before the handler runs, so it is not passed on to the parent.
    e->accept();
    const QPoint p = e->position().toPoint();
    ui::guard([&] { MouseDown(e->button(), e->modifiers(), p.x(), p.y()); });
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseMove(p.x(), p.y());
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    const QPoint p = e->position().toPoint();
    ui::guard([&] { MouseUp(e->button(), e->modifiers(), p.x(), p.y()); });
}

void TSpeedButton::enterEvent(QEnterEvent*) { MouseEnter(); }

void TSpeedButton::leaveEvent(QEvent*) { MouseLeave(); }

void TSpeedButton::DrawGlyphAndCaption(ui::Canvas& Canvas, const ui::Rect& R)
{
    // Glyph 1 is used when disabled, if the strip has at least 2 images. Glyph 2 is used when
    // down, if it has at least 3; otherwise glyph 0. Disabled wins, so a disabled, pressed button
    // with 4 glyphs shows 1. A glyph smaller than R is centred in it. The caption is drawn at 2,2,
    // shifted when down.
    const int shift = FDown ? 1 : 0;
    int index = 0;
    if (!isEnabled() && FNumGlyphs > 1)
        index = 1;
    else if (FDown && FNumGlyphs > 2)
        index = 2;
    const QImage glyph = GlyphPart(FGlyph, FNumGlyphs, index);
    if (!glyph.isNull()) {
        int x = R.Left, y = R.Top;
        if (glyph.width() < R.width())
            x += (R.width() - glyph.width()) / 2;
        if (glyph.height() < R.height())
            y += (R.height() - glyph.height()) / 2;
        DrawTransparentGlyph(Canvas, x + shift, y + shift, glyph);
    }
    if (!FCaption.isEmpty()) {
        Canvas.font = controlFont();
        if (!isEnabled())
            Canvas.font.color = ui::clGrayText;
        Canvas.textOut(2 + shift, 2 + shift, FCaption);
    }
}

void TSpeedButton::paint(ui::Canvas& Canvas)
{
    ui::Rect r{0, 0, width(), height()};
    // A flat button fills its background unless transparent. It draws a thin edge only when down,
    // or when hovered while enabled. The glyph is laid out in the full rectangle, not the frame's
    // interior.
    if (FFlat) {
        if (!FTransparent)
            fill(Canvas, r, controlColor());
        if (FDown || (FMouseInControl && isEnabled()))
            DrawEdge(Canvas, r, FDown ? unsigned(BDR_SUNKENOUTER) : unsigned(BDR_RAISEDINNER), BF_RECT | BF_ADJUST);
    } else {
        DrawPushFrame(Canvas, r, FDown, false);
    }
    DrawGlyphAndCaption(Canvas, ui::Rect{0, 0, width(), height()});
}

// --- TCustomEdit -------------------------------------------------------------------------

TCustomEdit::TCustomEdit(QWidget* AOwner) : QLineEdit(AOwner)
{
    // Qt's own frame is off because paintEvent draws the border, and ApplyMargins keeps the text
    // clear of it.
    setFrame(false);
    setControlColor(ui::clWindow);
    setFocusPolicy(Qt::StrongFocus);
    ApplyMargins();
    controlChanged();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    ApplyMargins();
    BorderChanged();
    update();
}

void TCustomEdit::SetCtl3D(bool Value)
{
    if (FCtl3D == Value)
        return;
    FCtl3D = Value;
    ApplyMargins();
    BorderChanged();
    update();
}

void TCustomEdit::SetMaxLength(int Value)
{
    // A value of 0 or less means no limit; the line edit then gets 32767, Qt's default maximum.
    FMaxLength = std::max(0, Value);
    setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
}

bool TCustomEdit::TabStop() const { return focusPolicy() & Qt::TabFocus; }

void TCustomEdit::SetTabStop(bool Value) { setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus); }

// With no selection, the start is the cursor position and the length is 0.
int TCustomEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

int TCustomEdit::SelLength() const { return hasSelectedText() ? int(selectedText().size()) : 0; }

int TCustomEdit::FrameWidth() const
{
    // The widths match what paintEvent draws: 2 for the two-ring sunken edge and 1 for the single
    // frame line.
    if (FBorderStyle == bsNone)
        return 0;
    return FCtl3D ? 2 : 1;
}

void TCustomEdit::SetEditRect(const ui::Rect& R)
{
    FEditRect = R;
    ApplyMargins();
}

void TCustomEdit::ApplyMargins()
{
    // The line edit lays its text out inside its text margins: the border, then the edit
    // rectangle within the client area.
    const int f = FrameWidth();
    // An empty edit rectangle leaves only the frame as margin. Otherwise each side adds the gap
    // between the client area and the edit rectangle, with none below 0. For example, a 100x20
    // client, edit rectangle {3,2,90,18} and frame 2 give margins 5, 4, 12, 4.
    if (FEditRect == ui::Rect{}) {
        setTextMargins(f, f, f, f);
        return;
    }
    const int right = std::max(0, ClientWidth() - FEditRect.Right);
    const int bottom = std::max(0, ClientHeight() - FEditRect.Bottom);
    setTextMargins(f + std::max(0, FEditRect.Left), f + std::max(0, FEditRect.Top), f + right, f + bottom);
}

void TCustomEdit::controlChanged()
{
    // Background and text colour go through the palette and the font through setFont, so the line
    // edit itself paints them.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ui::toQColor(controlColor()));
    pal.setColor(QPalette::Text, ui::toQColor(controlFont().color));
    setPalette(pal);
    setFont(controlFont().toQFont());
    update();
}

void TCustomEdit::paintEvent(QPaintEvent* e)
{
    // The border is painted over what the line edit drew.
    QLineEdit::paintEvent(e);
    if (FBorderStyle == bsNone)
        return;
    QPainter p(this);
    ui::Canvas canvas(&p);
    ui::Rect r{0, 0, width(), height()};
    if (FCtl3D)
        DrawEdge(canvas, r, EDGE_SUNKEN, BF_RECT);
    else
        canvas.frameRect(r, ui::clWindowFrame);
}

void TCustomEdit::keyPressEvent(QKeyEvent* e)
{
    // The blocked shortcut is accepted, so it reaches neither the line edit nor the parent.
    if ((e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) && !CanPasteCut()) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TCustomEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the selection on this desktop.
    if (e->button() == Qt::MiddleButton && !CanPasteCut()) {
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TCustomEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // Cut and Paste are disabled in the standard menu when not allowed. The menu is freed once
    // exec returns.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (!CanPasteCut())
        for (const QKeySequence::StandardKey k : {QKeySequence::Cut, QKeySequence::Paste})
            if (QAction* a = StandardEditAction(*menu, k))
                a->setEnabled(false);
    menu->exec(e->globalPos());
}

void TCustomEdit::dropEvent(QDropEvent* e)
{
    // A refused drop is ignored, so the drag shows it cannot land here.
    if (!CanPasteCut()) {
        e->ignore();
        return;
    }
    QLineEdit::dropEvent(e);
}

// --- helpers -----------------------------------------------------------------------------

QAction* StandardEditAction(const QMenu& Menu, QKeySequence::StandardKey Key)
{
    struct TEntry {
        QKeySequence::StandardKey Key;
        const char* Name;
        const char* Label; // as the line edit's menu says it
    };
    // An action matches by its object name, by ending with the shortcut text, or by starting with
    // the translated label. The first match in menu order wins. Keys other than these three always
    // give nullptr.
    static const TEntry kEntries[] = {{QKeySequence::Cut, "edit-cut", "Cu&t"},
                                      {QKeySequence::Copy, "edit-copy", "&Copy"},
                                      {QKeySequence::Paste, "edit-paste", "&Paste"}};
    for (const TEntry& e : kEntries) {
        if (e.Key != Key)
            continue;
        const QString tail = QLatin1Char('\t') + QKeySequence(Key).toString(QKeySequence::NativeText);
        const QString label = QLineEdit::tr(e.Label);
        for (QAction* a : Menu.actions())
            if (a->objectName() == QLatin1String(e.Name) || a->text().endsWith(tail) || a->text().startsWith(label))
                return a;
    }
    return nullptr;
}

ui::Color ParentBrushColor(const QWidget* Control)
{
    // Without a control or parent, the face colour is used. A parent that keeps control state
    // gives its control colour; any other gives its palette background.
    const QWidget* parent = Control ? Control->parentWidget() : nullptr;
    if (!parent)
        return ui::clBtnFace;
    if (const auto* state = dynamic_cast<const ui::ControlState*>(parent))
        return state->controlColor();
    return ui::fromQColor(parent->palette().color(parent->backgroundRole()));
}

// The height is measured from the application font with the same text measurer the grid uses.
int SystemFontHeight() { return ui::textMeasurer()->height(ui::Font::fromQFont(QApplication::font())); }

} // namespace grid
