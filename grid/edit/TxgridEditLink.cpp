/*
 * TEditLink binds a custom editor control to one grid edit: Attach records the editing object, the
 * cell and its text, and TGridEditing::ShowEditLink then creates the control on the grid or on a
 * frameless popup form, sizes and styles it, fills it and focuses it. Cell reads and writes go
 * through EditedCell, so a merged block is read and written at its base. An edit ends through
 * HideEditor, EditExit, FormExit or EditKeyDown, each writing a value back before hiding the text
 * editor. A key filter, installed once per grid, keeps keys the link wants inside its control.
 */
#include "grid/edit/TxgridEditLink.h"

#include "grid/edit/TxgridEditing.h"
#include "grid/edit/TxgridInplaceEdit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace grid {

// --- the custom editor link --------------------------------------------------------------

TEditLink::~TEditLink()
{
    // The host is told to forget this link before the link and its popup go away.
    if (FEditing)
        FEditing->Host().ForgetEditLink(this);
    ClosePopup();
}

void TEditLink::Attach(TGridEditing& Editing, int ACol, int ARow, const QString& Original)
{
    FEditing = &Editing;
    FEditCol = ACol;
    FEditRow = ARow;
    FOriginal = Original;
}

void TEditLink::SetPopupForm(QWidget* Form)
{
    // Only one popup form is held, so a previous one is closed first.
    ClosePopup();
    FPopupForm = Form;
}

void TEditLink::ClosePopup()
{
    if (FPopupForm) {
        // The pointer is cleared before deleteLater, so a re-entrant call finds nothing to close,
        // and the deferred delete lets this run from within the form's own event handling.
        QWidget* f = FPopupForm;
        FPopupForm = nullptr;
        f->deleteLater();
    }
}

void TEditLink::SetFocus(bool Value)
{
    if (Value) {
        if (QWidget* w = GetEditControl())
            w->setFocus(Qt::OtherFocusReason);
    } else if (FEditing) {
        FEditing->Host().Widget()->setFocus(Qt::OtherFocusReason);
    }
}

void TEditLink::SetRect(TRect R)
{
    QWidget* w = GetEditControl();
    if (!w)
        return;
    // The grid line is kept uncovered: a cell from 10 to 110 with a line of 1 gives a control 99
    // wide. std::max stops a negative size.
    const int line = FEditing ? FEditing->Host().GridLineWidth() : 0;
    w->setGeometry(R.Left, R.Top, std::max(0, R.Right - R.Left - line), std::max(0, R.Bottom - R.Top - line));
}

void TEditLink::SetVisible(bool Value)
{
    if (QWidget* w = GetEditControl())
        w->setVisible(Value);
}

QString TEditLink::GetCellValue() const
{
    if (!FEditing)
        return {};
    const TPoint c = FEditing->EditedCell(FEditCol, FEditRow);
    return FEditing->Host().cells(c.x(), c.y());
}

void TEditLink::SetCellValue(const QString& S)
{
    if (!FEditing)
        return;
    const TPoint c = FEditing->EditedCell(FEditCol, FEditRow);
    FEditing->Host().setCells(c.x(), c.y(), S);
}

QWidget* TEditLink::GetParent() const
{
    // A popup link parents its editor to its form while one exists, otherwise to the grid.
    if (EditStyle == esPopup && FPopupForm)
        return FPopupForm;
    return FEditing ? FEditing->Host().Widget() : nullptr;
}

void TEditLink::HideEditor()
{
    // The value is stored before HideInplaceEdit (FinishEdit(false)) ends the edit.
    SetCellValue(GetEditorValue());
    if (FEditing)
        FEditing->HideInplaceEdit();
    if (QWidget* w = GetEditControl())
        w->close();
}

void TEditLink::EditExit(QObject*)
{
    HideEditor();
    if (EditStyle == esPopup)
        ClosePopup();
}

void TEditLink::FormExit(QObject* Sender)
{
    // When the text editor is open, it takes the control's value so that its own commit writes the
    // same text.
    if (FEditing && FEditing->InplaceEdit() && FEditing->Host().editorMode())
        FEditing->InplaceEdit()->setText(GetEditorValue());
    // While EditKeyDown hands the focus back, the edit is ended there, so this only stores the
    // value.
    if (FReturningFocus)
        SetCellValue(GetEditorValue());
    else
        EditExit(Sender);
}

// Returns true for a navigation key the link does not claim, for example Up when WantKeyUpDown is
// false. Any other key returns false.
bool EditLinkKeyLeaves(const TEditLink& L, int Key)
{
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return !L.WantKeyReturn;
    case Qt::Key_Escape: return !L.WantKeyEscape;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return !L.WantKeyPriorNext;
    case Qt::Key_Home:
    case Qt::Key_End: return !L.WantKeyHomeEnd;
    case Qt::Key_Up:
    case Qt::Key_Down: return !L.WantKeyUpDown;
    case Qt::Key_Left:
    case Qt::Key_Right: return !L.WantKeyLeftRight;
    default: return false;
    }
}

// Covers the same keys with the answer inverted, so a key outside the set is neither wanted nor
// leaving.
bool EditLinkKeyWanted(const TEditLink& L, int Key)
{
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: return !EditLinkKeyLeaves(L, Key);
    default: return false;
    }
}

void TEditLink::EditKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (!FEditing || !EditLinkKeyLeaves(*this, Key))
        return;
    TGridEditing& ed = *FEditing;
    TEditingHost& h = ed.Host();
    // The cell is taken now, so the advance starts from the cell that was edited.
    const int col = FEditCol, row = FEditRow;
    FReturningFocus = true;
    h.Widget()->setFocus(Qt::OtherFocusReason);
    FReturningFocus = false;
    // Escape writes back FOriginal, the cell's text from Attach.
    SetCellValue(Key == Qt::Key_Escape ? FOriginal : GetEditorValue());
    ed.HideInplaceEdit();
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        // Force advances even without AdvanceOnEnter, and a Key of 0 tells the caller the key was
        // used.
        ed.AdvanceEdit(col, row, true, false, true);
        Key = 0;
    } else if (Key == Qt::Key_Up || Key == Qt::Key_Down) {
        // Up and Down are sent again to the grid without modifiers, so its cursor moves.
        QKeyEvent e(QEvent::KeyPress, Key, Qt::NoModifier);
        QCoreApplication::sendEvent(h.Widget(), &e);
        Key = 0;
    }
}

// --- editing's side -----------------------------------------------------------------------

namespace {
// Runs the link's FormExit when its popup form is deactivated or hidden, once.
class PopupExitFilter : public QObject {
public:
    PopupExitFilter(TEditLink* Link, QObject* Form) : QObject(Form), FLink(Link) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Deactivation and hiding can both arrive, and FDone lets only the first end the edit.
        if (!FDone && (e->type() == QEvent::WindowDeactivate || e->type() == QEvent::Hide)) {
            FDone = true;
            try {
                FLink->FormExit(o);
            } catch (...) {
                // an exception must not leave an event filter; the edit has ended anyway
            }
        }
        // The event still reaches the form.
        return false;
    }

private:
    TEditLink* FLink;
    bool FDone = false;
};

// A key the link wants stays in its control whatever the control does with it: one the
// control leaves unused (a plain line edit ignores the arrows up and down and the page keys)
// would go on to the control's parent, the grid, which would move the cursor and end the edit.
class WantedKeyFilter : public QObject {
public:
    // ShowEditLink looks for this name so it installs one filter per grid.
    static constexpr const char* Name = "WantedKeyFilter";
    WantedKeyFilter(TGridEditing& Editing, QWidget* Grid) : QObject(Grid), FEditing(Editing)
    {
        setObjectName(QLatin1String(Name));
        Grid->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only key presses aimed at the grid itself are examined.
        if (e->type() != QEvent::KeyPress || o != parent())
            return false;
        const TEditState& edit = FEditing.State();
        TEditLink* link = FEditing.Host().EditLink();
        if (!link || !edit.Active || edit.EditorType != edCustom)
            return false;
        QWidget* control = link->GetEditControl();
        const QWidget* focus = QApplication::focusWidget();
        // The key is kept only while focus is in the control or inside it.
        if (!control || !focus || (focus != control && !control->isAncestorOf(focus)))
            return false;
        if (!EditLinkKeyWanted(*link, static_cast<QKeyEvent*>(e)->key()))
            return false;
        e->accept();
        // Accepting it and returning true stops the grid from moving its cursor.
        return true;
    }

private:
    TGridEditing& FEditing;
};
} // namespace

void TGridEditing::ShowEditLink(int ACol, int ARow)
{
    TEditingHost& g = *FHost;
    TEditLink* link = g.EditLink();
    if (!link)
        return;
    const TPoint edited = EditedCell(ACol, ARow);
    link->Attach(*this, ACol, ARow, g.cells(edited.x(), edited.y()));
    const TRect cell = g.CellRect(ACol, ARow);
    if (link->EditStyle == esPopup) {
        // The popup is a top-level window placed at the cell's top-left in screen coordinates,
        // sized PopupWidth by PopupHeight.
        auto* form = new QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint);
        // Leaving the popup ends the edit through the link's FormExit.
        form->installEventFilter(new PopupExitFilter(link, form));
        link->SetPopupForm(form);
        const QPoint at = g.mapToGlobal(QPoint(cell.Left, cell.Top));
        form->setGeometry(QRect(at, QSize(link->PopupWidth, link->PopupHeight)));
        form->show();
        link->CreateEditor(form);
        // The editor lies in form coordinates, so it fills the popup from 0,0.
        link->SetRect(TRect{0, 0, link->PopupWidth, link->PopupHeight});
    } else {
        link->CreateEditor(g.Widget());
        link->SetRect(cell);
        if (!g.Widget()->findChild<QObject*>(QLatin1String(WantedKeyFilter::Name), Qt::FindDirectChildrenOnly))
            new WantedKeyFilter(*this, g.Widget());
    }
    link->SetVisible(true);
    ui::Brush brush;
    ui::Font font;
    TGridDrawState state{};
    TAlignment ha{};
    TVAlignment va{};
    bool wrap = false;
    // The control takes the cell's own brush colour and font.
    g.GetVisualProperties(ACol, ARow, state, false, false, brush, font, ha, va, wrap);
    link->SetCellProps(brush.color, font);
    link->SetProperties();
    // The handler runs after SetProperties, so what it changes stays.
    if (g.Events().OnGetEditorProp)
        g.Raise(g.Events().OnGetEditorProp, ACol, ARow, link);
    link->SetEditorValue(g.getEditText(ACol, ARow));
    link->SetFocus(true);
    // The keystroke that opened the edit is posted after focus is set, so it reaches the control.
    PostPendingChar(link->GetEditControl());
}

void TGridEditing::HideEditLink()
{
    TEditLink* link = FHost->EditLink();
    // Only an inplace control is hidden here.
    if (link && link->EditStyle == esInplace)
        link->SetVisible(false);
}

} // namespace grid
