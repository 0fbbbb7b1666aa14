// TGridEditing: opening, committing and cancelling cell edits, the text editor's key steps,
// the gate of every move of the current cell and the walk to the next editable cell.
#include "grid/edit/TxgridEditing.h"

#include "grid/edit/TxgridEditors.h"
#include "grid/edit/TxgridInplaceEdit.h"
#include "grid/edit/TxgridMemoEdit.h"
#include "grid/edit/TxgridRichEdit.h"
#include "grid/text/TxgridStrings.h"

#include "platform/ui/Connect.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <utility>

namespace grid {

using ui::goEditing;
using ui::goRowSelect;
using ui::GridOptions;

TGridEditing::TGridEditing(std::unique_ptr<TEditingHost> Host) : FHost(std::move(Host)) {}

TGridEditing::~TGridEditing()
{
    DropEditors();
    DropRichEdit();
}

void TGridEditing::CreateRichEdit()
{
    // The rich-text cell editor (texts are converted by the RTF layer, with no control).
    TEditingHost& g = *FHost;
    FInplaceRichEdit = new TTxRichEdit(*this);
    FInplaceRichEdit->setObjectName(QStringLiteral("RichEditCell"));
    ui::on(FInplaceRichEdit, &QTextEdit::selectionChanged, g.Widget(), [&g] {
        if (g.Events().OnRichEditSelectionChange)
            g.Raise(g.Events().OnRichEditSelectionChange);
    });
}

void TGridEditing::DropRichEdit()
{
    delete FInplaceRichEdit;
    FInplaceRichEdit = nullptr;
}

void TGridEditing::DropEditors()
{
    FEdit.Destroying = true;
    auto drop = [](auto*& editor) {
        delete editor;
        editor = nullptr;
    };
    drop(FGridCombo), drop(FGridSpin), drop(FGridDatePicker), drop(FGridCheckBox);
    drop(FGridEditBtn), drop(FGridUnitEditBtn), drop(FGridButton), drop(FMemoEdit);
}

// --- opening -----------------------------------------------------------------------------

QLineEdit* TGridEditing::CreateEditor()
{
    // Made while the first edit opens, after its editor type is known.
    auto* ed = new TTxInplaceEdit(*this);
    ed->Prepare(FEdit.EditorType);
    return ed;
}

TTxInplaceEdit* TGridEditing::InplaceEdit() const { return qobject_cast<TTxInplaceEdit*>(FHost->inplaceEditor()); }

TPoint TGridEditing::EditedCell(int ACol, int ARow) const { return FHost->BaseCell(FHost->RemapCol(ACol), ARow); }

QString TGridEditing::CurrentCell() const
{
    const TPoint c = EditedCell(FHost->col(), FHost->row());
    return FHost->cells(c.x(), c.y());
}

void TGridEditing::SetCurrentCell(const QString& S)
{
    const TPoint c = EditedCell(FHost->col(), FHost->row());
    FHost->setCells(c.x(), c.y(), S);
}

QString TGridEditing::EditText(int ACol, int ARow)
{
    TEditingHost& g = *FHost;
    const int real = g.RemapCol(ACol);
    if (TTxInplaceEdit* ed = InplaceEdit()) {
        TAlignment h = taLeftJustify;
        TVAlignment v = g.VAlignment();
        g.GetCellAlign(real, ARow, h, v);
        ed->SetVAlign(h == taRightJustify);
        // The cell's own font: the editor's default would be the application's, larger.
        ui::Brush brush{g.controlColor()};
        ui::Font font;
        TGridDrawState state = 0;
        bool wrap = g.Plain().WordWrap;
        g.GetVisualProperties(ACol, ARow, state, false, false, brush, font, h, v, wrap);
        ed->setFont(font.toQFont());
    }
    if (FEdit.Memo && FMemoEdit) {
        ui::Brush brush{g.controlColor()};
        ui::Font font;
        TGridDrawState state = 0;
        TAlignment h = taLeftJustify;
        TVAlignment v = g.VAlignment();
        bool wrap = g.Plain().WordWrap;
        g.GetVisualProperties(ACol, ARow, state, false, false, brush, font, h, v, wrap);
        FMemoEdit->setFont(font.toQFont());
    }
    const TPoint edited = EditedCell(ACol, ARow);
    const QString t = g.cells(edited.x(), edited.y());
    return g.Plain().EditWithTags ? t : HTMLToPlainText(t);
}

bool TGridEditing::CanEditShow()
{
    TEditingHost& g = *FHost;
    if (FEdit.Validating)
        return false;
    bool ok = g.PlatformCanEditShow();
    if (g.designing())
        return ok;
    if (!ok || g.editorMode())
        return ok;
    // A merged block is edited through its base: the editor opens over the whole block with
    // the base's text and writes the base.
    g.SelectBaseCell();
    if (g.HasStaticEdit(g.RemapCol(g.col()), g.row()))
        return false;
    const TPoint b = g.BaseCell(g.RemapCol(g.col()), g.row());
    FEdit.PreEditText = CurrentCell();
    NoteSizes();
    g.InitValidate(g.col(), g.row());
    FEdit.EditorType = edNormal;
    g.GetCellEditor(b.x(), b.y(), FEdit.EditorType);
    FEdit.Active = true;
    FEdit.Started = true;
    // Where cells hold lines, a text that may hold them is edited as lines (a mask or a
    // password is one line, a number too).
    FEdit.Memo = g.Plain().Multilinecells && TTextEditorRules::TakesLineBreaks(FEdit.EditorType)
        && g.GetEditMask(g.col(), g.row()).isEmpty();
    if (!IsTextEditorType(FEdit.EditorType) || FEdit.Memo) {
        ShowEditControl(g.col(), g.row());
        return false;
    }
    if (TTxInplaceEdit* ed = InplaceEdit())
        ed->Prepare(FEdit.EditorType);
    return true;
}

void TGridEditing::OpenTyped(const QString& Typed, int Key)
{
    FEdit.LastTypedChar = Typed;
    // The keystroke is replayed into whichever editor opens, through the event queue so that
    // it arrives after the editor has the focus.
    FEdit.PendingChar = Typed;
    FEdit.PendingKey = Key;
    if (!FHost->canEditShow()) {
        FEdit.PendingChar.clear();
        return;
    }
    FHost->showEditor();
    PostPendingChar(FHost->inplaceEditor());
}

void TGridEditing::PlaceCaret(QPoint Global)
{
    QLineEdit* edit = nullptr;
    if (FHost->editorMode())
        edit = FHost->inplaceEditor();
    else if (FEdit.Active && FGridCombo && FGridCombo->isVisible() && FGridCombo->isEditable())
        edit = FGridCombo->lineEdit();
    if (FEdit.Active && FEdit.Memo && FMemoEdit && FMemoEdit->isVisible()) {
        const QPoint p = FMemoEdit->viewport()->mapFromGlobal(Global);
        if (FMemoEdit->viewport()->rect().contains(p))
            FMemoEdit->setTextCursor(FMemoEdit->cursorForPosition(p));
        return;
    }
    if (!edit)
        return;
    const QPoint p = edit->mapFromGlobal(Global);
    if (!edit->rect().contains(p))
        return;
    edit->deselect();
    edit->setCursorPosition(edit->cursorPositionAt(p));
}

void TGridEditing::PostPendingChar(QWidget* Target)
{
    if (Target && !FEdit.PendingChar.isEmpty())
        QCoreApplication::postEvent(
            Target, new QKeyEvent(QEvent::KeyPress, FEdit.PendingKey, Qt::NoModifier, FEdit.PendingChar));
    FEdit.PendingChar.clear();
    FEdit.PendingKey = 0;
}

// --- closing -----------------------------------------------------------------------------

bool TGridEditing::TextEditorOpen() const
{
    // Shown, not visible: in a window that is closing the editor no longer shows, and its
    // text still goes back.
    const QLineEdit* ed = FHost->inplaceEditor();
    return ed && !ed->isHidden();
}

bool TGridEditing::FinishEdit(bool Reopen)
{
    if (!FEdit.Active || FEdit.Ending || FEdit.HidingControl || FEdit.Validating || FEdit.Destroying)
        return true;
    TEditingHost& g = *FHost;
    QWidget* grid = g.Widget();
    // A grid that no longer shows keeps no editor open.
    Reopen = Reopen && grid->isVisible();
    FEdit.Ending = true;
    bool ok = true;
    if (TextEditorOpen()) {
        // Cancelled, the editor goes back to the cell's text, which validation lets pass.
        if (FEdit.CancelControl)
            g.inplaceEditor()->setText(FEdit.PreEditText);
        // The text is validated while its editor is open (unless a key validated it just
        // now); refused, the editor stays open on the text validation gave back, or closes on it.
        ok = !FEdit.Started || ValidateEditorText();
        if (!ok && Reopen) {
            FEdit.Ending = false;
            g.inplaceEditor()->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (!ok)
            FEdit.Started = false; // what the cell gets back is no new value
        g.hideEditor();            // the text into its cell
    }
    // A control's value into its cell (nothing when cancelled); OnEditingDone.
    HideEditControl(g.col(), g.row());
    FEdit.Active = false;
    FEdit.Ending = false;
    // A control's value is validated in its cell, as when the cursor leaves it; refused, the
    // cell gets its text back and the control opens again on it.
    if (!ValidateLeftCell(Reopen))
        return false;
    // The grid takes the focus back from its editor, never from the control the user went to.
    const QWidget* focus = QApplication::focusWidget();
    if (ok && (!focus || focus == grid || grid->isAncestorOf(focus)))
        grid->setFocus(Qt::OtherFocusReason);
    return ok;
}

void TGridEditing::EditorFocusLeft(const QWidget& Editor, Qt::FocusReason Reason)
{
    // An editor that closes (hidden by the end of its edit) or is not the open one ends
    // nothing; nor does a window a validation handler opens.
    if (Editor.isHidden() || !FEdit.Active || FEdit.Ending || FEdit.HidingControl || FEdit.Validating)
        return;
    if (&Editor != (TextEditorOpen() ? FHost->inplaceEditor() : OpenControl()))
        return;
    QWidget* grid = FHost->Widget();
    const QWidget* to = QApplication::focusWidget();
    const bool pressInGrid = Reason == Qt::MouseFocusReason && to && (to == grid || grid->isAncestorOf(to));
    // Refused as a press in the grid took the focus: that press does nothing more (the mark
    // lasts while the press is delivered).
    if (!FinishEdit() && pressInGrid) {
        FEdit.RefusedOnLeave = true;
        QTimer::singleShot(0, grid, [this] { FEdit.RefusedOnLeave = false; });
    }
}

void TGridEditing::HideInplaceEdit() { FinishEdit(false); }

void TGridEditing::CommitTextEdit()
{
    if (FinishEdit())
        AdvanceEdit(FHost->col(), FHost->row(), true, false, false);
}

void TGridEditing::DoneInplaceEdit(int Key, Qt::KeyboardModifiers Shift)
{
    TEditingHost& g = *FHost;
    FEdit.DoneInProgress = true;
    // Escape cancels: the cell keeps its text as it is, even where the control could not
    // show it (a list-only combo on a text that is none of its items).
    FEdit.CancelControl = Key == Qt::Key_Escape;
    const bool ended = FinishEdit();
    FEdit.CancelControl = false;
    if (!ended) { // refused: the editor stays open and the key moves nothing
        FEdit.DoneInProgress = false;
        return;
    }
    if (Key == Qt::Key_Escape)
        RestoreSizes();
    if (Key == Qt::Key_Tab || Key == Qt::Key_Backtab || Key == Qt::Key_Left || Key == Qt::Key_Up || Key == Qt::Key_Right
        || Key == Qt::Key_Down) {
        // The key as the grid takes it: Tab wraps and moves as a Tab pressed on the grid,
        // Shift+Tab (Qt's Backtab) as a Shift+Tab.
        g.KeyPressed(Key, Shift);
    }
    TNavigation& nav = g.Navigation();
    const bool always = nav.AlwaysEdit;
    nav.AlwaysEdit = false;
    g.Widget()->setFocus(Qt::OtherFocusReason);
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        AdvanceEdit(g.col(), g.row(), true, true, false);
    nav.AlwaysEdit = always;
    FEdit.DoneInProgress = false;
}

void TGridEditing::ControlLeft(int Key, Qt::KeyboardModifiers Shift)
{
    TEditingHost& g = *FHost;
    if (FEdit.EditorType != edCheckBox) {
        DoneInplaceEdit(Key, Shift);
        // The button writes nothing; Escape gives the cell its text from before back.
        if (FEdit.EditorType == edButton && Key == Qt::Key_Escape)
            RestoreCache();
        return;
    }
    // The check box closes as the platform's grid moves: Up and Down move, Return advances,
    // the other keys only close it.
    if (!FinishEdit())
        return;
    g.Widget()->setFocus(Qt::OtherFocusReason);
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        AdvanceEdit(g.col(), g.row(), true, true, false);
    if (Key == Qt::Key_Up || Key == Qt::Key_Down) {
        int k = Key;
        g.keyDown(k, Shift);
    }
}

void TGridEditing::NoteSizes()
{
    TEditingHost& g = *FHost;
    FEdit.SizedCol = g.col();
    FEdit.SizedRow = g.row();
    FEdit.SizedWidth = g.colWidths(g.col());
    FEdit.SizedHeight = g.rowHeights(g.row());
}

void TGridEditing::RestoreSizes()
{
    TEditingHost& g = *FHost;
    const int c = FEdit.SizedCol, r = FEdit.SizedRow;
    FEdit.SizedCol = FEdit.SizedRow = -1;
    if (c < 0 || r < 0 || c >= g.ColCount() || r >= g.RowCount())
        return;
    if (g.SizeWhileTyping().Width && g.colWidths(c) != FEdit.SizedWidth)
        g.setColWidths(c, FEdit.SizedWidth);
    if (g.SizeWhileTyping().Height && g.rowHeights(r) != FEdit.SizedHeight)
        g.setRowHeights(r, FEdit.SizedHeight);
}


void TGridEditing::RestoreCache()
{
    SetCurrentCell(FEdit.PreEditText);
    FHost->invalidateCell(FHost->col(), FHost->row());
}

bool TGridEditing::ValidateEditorText()
{
    QLineEdit* ed = FHost->inplaceEditor();
    const QString edited = ed->text();
    QString v = edited;
    FEdit.Validating = true;
    const bool ok = FHost->ValidateCell(v);
    FEdit.Validating = false;
    if (!ok) {
        // Nothing is written; the editor stays open on the handler's text or the one from before.
        ed->setText(RefusedEditText(edited, v, FEdit.ValidateText));
        ed->end(false);
        return false;
    }
    ed->setText(v); // validation may have changed it
    FEdit.Started = false;
    if (FEdit.ChangedCol >= 0) // in the cell before anyone is told, not only when the editor hides
        FHost->setCells(FEdit.ChangedCol, FEdit.ChangedRow, v);
    EditStored();
    return true;
}

// --- the text editor's keys ----------------------------------------------------------------

namespace {

using TKeyStep = bool (*)(TGridEditing&, const QKeyEvent&);
struct TEditorKeyStep {
    const char* Name;
    TKeyStep Step; // true: the key ends here, the platform never sees it
};

bool Ctrl(const QKeyEvent& k) { return k.modifiers() & Qt::ControlModifier; }
bool IsEnter(const QKeyEvent& k) { return k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter; }

// The pre-edit text is the stored text itself, tags included, so writing it back leaves the
// cell exactly as it was.
bool EscapeRestores(TGridEditing& ed, const QKeyEvent& k)
{
    if (k.key() != Qt::Key_Escape)
        return false;
    ed.Host().inplaceEditor()->setText(ed.State().PreEditText);
    ed.FinishEdit();
    ed.RestoreSizes();
    return true;
}

// With goTabs, Tab and Shift+Tab end the edit and move as pressed on the grid, through a
// merged block as there; a refused text keeps the editor open and moves nothing.
bool TabMovesAsOnTheGrid(TGridEditing& ed, const QKeyEvent& k)
{
    if ((k.key() != Qt::Key_Tab && k.key() != Qt::Key_Backtab) || !(ed.Host().options() & ui::goTabs))
        return false;
    if (ed.FinishEdit())
        ed.Host().KeyPressed(k.key(), k.modifiers());
    return true;
}

// With LineFeedOnEnter, Enter types a line break into a text that may hold lines (not into
// numbers or a password), within the editor's length limit; the row follows the lines when
// it sizes while typing. False: the key is no line break here.
bool TypeLineBreak(TGridEditing& ed, const QKeyEvent& k)
{
    if (!IsEnter(k) || !ed.Host().Navigation().LineFeedOnEnter)
        return false;
    TTxInplaceEdit* e = ed.InplaceEdit();
    if (!e || !TTextEditorRules::TakesLineBreaks(ed.State().EditorType))
        return false;
    e->BreakLine();
    return true;
}

bool CtrlEnterLineBreak(TGridEditing& ed, const QKeyEvent& k) { return Ctrl(k) && TypeLineBreak(ed, k); }
bool EnterLineBreak(TGridEditing& ed, const QKeyEvent& k) { return !Ctrl(k) && TypeLineBreak(ed, k); }

bool EnterWithCtrlKept(TGridEditing&, const QKeyEvent& k) { return IsEnter(k) && Ctrl(k); }

// Without AdvanceOnEnter, Enter in an editor filled to its limit does nothing.
bool EnterAtLimitKept(TGridEditing& ed, const QKeyEvent& k)
{
    if (!IsEnter(k) || ed.Host().Navigation().AdvanceOnEnter)
        return false;
    const TTxInplaceEdit* e = ed.InplaceEdit();
    return e && EditLengthFull(e->LengthLimit, e->text().size(), e->hasSelectedText());
}

bool EnterCommits(TGridEditing& ed, const QKeyEvent& k)
{
    if (!IsEnter(k))
        return false;
    ed.CommitTextEdit();
    return true;
}

// Up, Down, the page keys and Tab without goTabs leave through the platform, once the text
// passed validation, whether the cursor then moves or not.
bool LeavingValidates(TGridEditing& ed, const QKeyEvent& k)
{
    const int key = k.key();
    const bool leaving = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown
        || key == Qt::Key_Tab || key == Qt::Key_Backtab;
    return leaving && !Ctrl(k) && !ed.ValidateEditorText();
}

// The names are the order.
constexpr TEditorKeyStep kInplaceKeySteps[] = {
    {"escape-restores", &EscapeRestores},         {"ctrl-enter-line-break", &CtrlEnterLineBreak},
    {"enter-with-ctrl-kept", &EnterWithCtrlKept}, {"enter-at-limit-kept", &EnterAtLimitKept},
    {"enter-line-break", &EnterLineBreak},        {"enter-commits", &EnterCommits},
    {"leaving-validates", &LeavingValidates},     {"tab-moves-as-on-the-grid", &TabMovesAsOnTheGrid},
};

} // namespace

bool TGridEditing::InplaceEditorEvent(QObject* o, QEvent* e)
{
    // The editor's own focus-out ends the edit (its host's), not the platform's.
    if (e->type() == QEvent::FocusOut)
        return false;
    if (e->type() == QEvent::KeyPress)
        for (const TEditorKeyStep& s : kInplaceKeySteps)
            if (s.Step(*this, *static_cast<const QKeyEvent*>(e)))
                return true;
    const bool wasOpen = FHost->editorMode();
    const bool r = FHost->PlatformEventFilter(o, e);
    if (wasOpen && !FHost->editorMode() && FEdit.Active) {
        // The platform closed the editor (focus lost, Tab, Up, Down, Page keys): committed.
        FEdit.Active = false;
        FEdit.PendingChar.clear();
        FHost->DoneEditing();
    }
    return r;
}

// --- leaving a cell ----------------------------------------------------------------------

bool TGridEditing::CloseEditForMove()
{
    // An editor left open over a cell the cursor leaves would later commit into the cell the
    // cursor reached: it ends first, its value validated and going to its own cell. The grid
    // taking the focus back opens nothing meanwhile.
    if (!FEdit.Active)
        return true;
    const bool done = FEdit.DoneInProgress;
    FEdit.DoneInProgress = true;
    const bool ended = FinishEdit();
    FEdit.DoneInProgress = done;
    return ended;
}

bool TGridEditing::ValidateLeftCell(bool Reopen)
{
    TEditingHost& g = *FHost;
    if (!FEdit.Started)
        return true;
    const QString edited = CurrentCell();
    QString v = edited;
    FEdit.Validating = true;
    const bool ok = g.ValidateCell(v);
    FEdit.Validating = false;
    if (!ok) {
        // The refused text leaves the cell and the user stays in it with the editor open.
        SetCurrentCell(RefusedEditText(edited, v, FEdit.ValidateText));
        if (Reopen && g.Widget()->isVisible() && !g.HasStaticEdit(g.RemapCol(g.col()), g.row()) && g.canEditShow())
            g.showEditor();
        return false;
    }
    FEdit.Started = false;
    if (v != CurrentCell())
        SetCurrentCell(v);
    EditStored();
    return true;
}

bool TGridEditing::SelectCell(int ACol, int ARow)
{
    TEditingHost& g = *FHost;
    if (ACol < 0 || ARow < 0)
        return false;
    // Every move passes here: the host is asked only what the move needs.
    const TTxStringGridEvents& ev = g.Events();
    bool Allow = true;
    if (ev.OnRowChanging && ARow != g.row())
        g.Raise(ev.OnRowChanging, g.row(), ARow, Allow);
    if (ev.OnColChanging && ACol != g.col())
        g.Raise(ev.OnColChanging, g.col(), ACol, Allow);
    if (ev.OnCellChanging && !FEdit.InsideAdvance && (ARow != g.row() || ACol != g.col()))
        g.Raise(ev.OnCellChanging, g.row(), g.col(), ARow, ACol, Allow);
    if (!Allow || (ACol == 0 && g.HasNodes() && !(g.options() & goRowSelect)))
        return false;
    if (g.IsFixed(ACol, ARow))
        return false;
    // The cell being left is validated before anything is switched or cached for the
    // target, so a refused move leaves the current cell's state as it was.
    if (!CloseEditForMove() || !ValidateLeftCell())
        return false;
    const int real = g.RemapCol(ACol);
    const TPoint edited = EditedCell(ACol, ARow);
    FEdit.PreEditText = g.cells(edited.x(), edited.y());
    g.InitValidate(ACol, ARow);
    if (!g.HasStaticEdit(real, ARow)) {
        bool CanEdit = (g.options() & goEditing) || FEdit.EditingSwitchedOff;
        // A merged block is edited through its base, so the base answers for all of it.
        g.GetCellReadOnly(edited.x(), edited.y(), CanEdit);
        if (CanEdit) {
            FEdit.EditingSwitchedOff = false;
            if (const GridOptions o = g.options(); !(o & goEditing))
                g.setOptions(o | goEditing);
            if (g.editorMode())
                HideInplaceEdit();
        } else if (const GridOptions o = g.options(); o & goEditing) {
            FEdit.EditingSwitchedOff = true;
            g.setOptions(o & ~GridOptions(goEditing));
        }
    }
    return g.PlatformSelectCell(ACol, ARow);
}

// --- advancing ---------------------------------------------------------------------------

bool TGridEditing::CellEditable(int ACol, int ARow)
{
    bool CanEdit = (FHost->options() & goEditing) || FEdit.EditingSwitchedOff;
    if (!CanEdit)
        return false;
    // Every cell of a merged block is as editable as its base, which the edit writes.
    const TPoint edited = EditedCell(ACol, ARow);
    FHost->GetCellReadOnly(edited.x(), edited.y(), CanEdit);
    const TPoint b = FHost->ShownBaseCell(ACol, ARow);
    return CanEdit && !FHost->IsFixed(b.x(), b.y());
}

bool TGridEditing::AdvanceStep(int& c, int& r, bool Advance)
{
    TEditingHost& g = *FHost;
    const TNavigation& nav = g.Navigation();
    const int firstCol = g.fixedCols(), firstRow = g.fixedRows();
    const int lastCol = g.ColCount() - g.FixedRightCols() - 1, lastRow = g.RowCount() - g.FixedFooters() - 1;
    if (lastCol < firstCol || lastRow < firstRow)
        return false;
    const TGridRect block = g.ShownBlock(c, r);
    c = block.Left;
    r = block.Top;
    const int span = block.Right - block.Left;
    if (Advance && nav.AdvanceDirection == adLeftRight) {
        if (c + span >= lastCol) {
            if (r < lastRow) {
                ++r;
                c = firstCol;
            } else if (nav.AdvanceInsert) {
                bool CanAdd = true;
                if (g.Events().OnCanAddRow)
                    g.Raise(g.Events().OnCanAddRow, CanAdd);
                if (!CanAdd)
                    return false;
                r = g.AddBeforeFooters(false);
                c = firstCol;
                if (g.Events().OnAutoAddRow)
                    g.Raise(g.Events().OnAutoAddRow, r);
            } else {
                c = firstCol;
                r = firstRow;
            }
        } else {
            c += span + 1;
        }
    } else if (Advance) {
        if (r >= lastRow) {
            if (c + span < lastCol) {
                r = firstRow;
                c += span + 1;
            } else if (nav.AdvanceInsert) {
                c = g.AddBeforeFooters(true);
                r = firstRow;
                if (g.Events().OnAutoInsertCol)
                    g.Raise(g.Events().OnAutoInsertCol, c);
            } else {
                c = firstCol;
                r = firstRow;
            }
            g.Invalidate();
        } else {
            ++r;
        }
    } else if (nav.AdvanceDirection == adLeftRight) {
        if (c > firstCol) {
            --c;
        } else {
            r = r > firstRow ? r - 1 : lastRow;
            c = lastCol;
        }
    } else {
        if (r > firstRow) {
            --r;
        } else {
            c = c > firstCol ? c - 1 : lastCol;
            r = lastRow;
        }
    }
    return true;
}

void TGridEditing::AdvanceEdit(int ACol, int ARow, bool Advance, bool ShowEditor, bool Force)
{
    TEditingHost& g = *FHost;
    if (!g.Navigation().AdvanceOnEnter && !Force)
        return;
    const TPoint origin = g.ShownBaseCell(ACol, ARow);
    FEdit.PendingChar.clear();
    int c = origin.x(), r = origin.y();
    // One full round over the cells ends the walk when no cell is editable; added rows or
    // columns lengthen the round by what they add.
    const int cells0 = g.ColCount() * g.RowCount();
    bool found = false;
    for (int steps = 0; steps <= cells0 + g.ColCount() + g.RowCount(); ++steps) {
        if (!AdvanceStep(c, r, Advance))
            return;
        if (c == origin.x() && r == origin.y())
            break; // back where it started: the origin itself is taken when editable
        if (CellEditable(c, r)) {
            found = true;
            break;
        }
    }
    if (!found && !(c == origin.x() && r == origin.y() && CellEditable(c, r)))
        return;
    bool Allow = true;
    if (g.Events().OnCellChanging)
        g.Raise(g.Events().OnCellChanging, origin.y(), origin.x(), r, c, Allow);
    FEdit.InsideAdvance = true;
    if (Allow)
        g.focusCell(c, r);
    FEdit.InsideAdvance = false;
    if (!ShowEditor && !g.HasStaticEdit(g.RemapCol(g.col()), g.row()))
        return;
    g.showEditor();
}

} // namespace grid
