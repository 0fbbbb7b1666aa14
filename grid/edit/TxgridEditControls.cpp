// TGridEditing: the editor controls opened over a cell, their values validated and written
// back.
#include "grid/edit/TxgridEditing.h"

#include "grid/edit/TxgridEditors.h"
#include "grid/edit/TxgridInplaceEdit.h"
#include "grid/edit/TxgridMemoEdit.h"
#include "grid/edit/TxgridRichEdit.h"

#include "platform/text/Dates.h"

#include <QTextDocument>

namespace grid {

// Writes Text into the current cell before validating, so ValidateCell sees the new value in
// place. Whatever ValidateCell leaves in v is what gets stored. On success Text returns that
// value, Started is cleared and EditStored runs, in that order. On refusal Text is reset to the
// old text.
bool TGridEditing::CommitControlValue(QString& Text)
{
    TEditingHost& g = *FHost;
    const QString prev = CurrentCell();
    SetCurrentCell(Text);
    QString v = Text;
    // Validating is true only while ValidateCell runs, so code reached from it can tell it is
    // inside a validation.
    FEdit.Validating = true;
    const bool ok = g.ValidateCell(v);
    FEdit.Validating = false;
    if (!ok) {
        // A refused value never stays in the cell: it gets its text from before back.
        SetCurrentCell(prev);
        Text = prev;
        return false;
    }
    SetCurrentCell(v);
    Text = v;
    FEdit.Started = false;
    EditStored();
    return true;
}

// Builds a control on its first use, with this editing object, and keeps it in the slot. Later
// calls return the same control. A slot that was never filled stays null, and EditControlOf then
// returns null for it.
template <class Control>
Control* TGridEditing::Made(Control*& Slot)
{
    if (!Slot)
        Slot = new Control(*this);
    return Slot;
}

TGridCombo* TGridEditing::ComboBox() { return Made(FGridCombo); }
TGridSpin* TGridEditing::SpinEdit() { return Made(FGridSpin); }

// Keeps only an index that was found. On a miss it returns false and leaves the old fallback in
// place. The combo box is created if it does not exist yet. ShowEditControl uses the fallback for
// a list combo whose cell text is not one of its items.
bool TGridEditing::SetComboSelectionString(const QString& S)
{
    const int i = ComboBox()->findText(S);
    if (i < 0)
        return false;
    FEdit.ComboFallback = i;
    return true;
}

// Records the edited cell and works out the control's rectangle. It then fills the memo or the
// control for the editor type, and shows, raises and focuses it. Pending typed input is cleared on
// every normal return, whether or not anything opened.
void TGridEditing::ShowEditControl(int ACol, int ARow)
{
    TEditingHost& g = *FHost;
    FEdit.Started = true;
    FEdit.Col = ACol;
    FEdit.Row = ARow;
    // Over a merged block, the whole block.
    const TGridRect b = g.ShownBlock(ACol, ARow);
    const bool block = b.Left != b.Right || b.Top != b.Bottom;
    // A block spanning more than one cell uses CellRect; a single cell uses platformCellRect.
    const ui::Rect rc = block ? g.CellRect(ACol, ARow) : g.platformCellRect(ACol, ARow);
    // Typed values are read through the remapped column, while getEditText takes the shown column
    // ACol.
    const int real = g.RemapCol(ACol);
    // One pixel is taken off the width and height, so the right and bottom grid lines stay
    // visible: a 64x20 cell gives a 63x19 control. The max keeps a zero-size cell at one pixel.
    const QRect place(rc.Left, rc.Top, std::max(1, rc.width() - 1), std::max(1, rc.height() - 1));
    QWidget* shown = nullptr;
    // Says whether a pending typed character is replayed into the control. List combos, date
    // pickers, buttons and check boxes take none.
    bool replay = true;
    if (FEdit.Memo) {
        // Starts at left and the grid's vertical alignment, which GetCellAlign may change. The
        // memo opens right-aligned only for taRightJustify.
        TAlignment h = taLeftJustify;
        TVAlignment v = g.VAlignment();
        g.GetCellAlign(real, ARow, h, v);
        Made(FMemoEdit)->Open(FEdit.EditorType, g.getEditText(ACol, ARow), h == taRightJustify);
        shown = FMemoEdit;
    } else
        switch (FEdit.EditorType) {
        case edSpinEdit:
        case edFloatSpinEdit:
        case edTimeSpinEdit:
        case edDateSpinEdit: {
            TGridSpin* spin = SpinEdit();
            try {
                // The value is read before anything shows, so a cell that holds no value of
                // the kind leaves no editor open behind the error.
                if (FEdit.EditorType == edSpinEdit) {
                    const int v = g.GetInts(real, ARow);
                    spin->SetSpinType(sptNormal);
                    spin->SetValue(v);
                } else if (FEdit.EditorType == edFloatSpinEdit) {
                    const double v = g.GetFloats(real, ARow);
                    spin->SetSpinType(sptFloat);
                    spin->SetFloatValue(v);
                } else if (FEdit.EditorType == edTimeSpinEdit) {
                    spin->SetSpinType(sptTime);
                    spin->setText(g.cells(real, ARow));
                } else {
                    const TDateTime v = g.GetDates(real, ARow);
                    spin->SetDateValue(v);
                    spin->SetSpinType(sptDate);
                }
            } catch (...) {
                FEdit.Active = false;
                FEdit.Started = false;
                FEdit.PendingChar.clear();
                throw;
            }
            spin->selectAll();
            shown = spin;
            break;
        }
        case edComboEdit:
        case edComboList: {
            TGridCombo* combo = ComboBox();
            const bool list = FEdit.EditorType == edComboList;
            combo->SetStyle(list ? csDropDownList : csDropDown);
            if (list) {
                // A list combo shows eight items in its drop-down.
                combo->SetDropDownCount(8);
                int i = combo->findText(g.cells(real, ARow));
                // Example: items A, B, C, cell text X and fallback -1 give index 0, so A is
                // selected.
                if (i < 0)
                    i = FEdit.ComboFallback == -1 ? 0 : FEdit.ComboFallback;
                combo->setCurrentIndex(i);
                replay = false;
            } else {
                combo->setEditText(g.getEditText(ACol, ARow));
            }
            // The soft look makes the combo flat and etched; any other look clears both.
            combo->SetFlat(g.Look() == glSoft);
            combo->SetEtched(g.Look() == glSoft);
            combo->setGeometry(place);
            if (g.Navigation().AutoComboDropSize)
                combo->SizeDropDownWidth();
            shown = combo;
            break;
        }
        case edEditBtn:
        case edNumericEditBtn:
        case edFloatEditBtn:
            // One control serves three editor types, and SetEditorType tells it which one is open.
            Made(FGridEditBtn)->SetEditorType(FEdit.EditorType);
            FGridEditBtn->SetMaxLength(g.Plain().MaxEditLength);
            FGridEditBtn->setText(g.getEditText(ACol, ARow));
            FGridEditBtn->selectAll();
            shown = FGridEditBtn;
            break;
        case edUnitEditBtn: {
            Made(FGridUnitEditBtn);
            QString number, unit;
            // The number and the unit are edited apart. WriteBackControl joins them again with no
            // separator between them.
            SplitUnitText(g.getEditText(ACol, ARow), number, unit);
            FGridUnitEditBtn->SetMaxLength(g.Plain().MaxEditLength);
            FGridUnitEditBtn->setText(number);
            FGridUnitEditBtn->SetUnitID(unit);
            FGridUnitEditBtn->selectAll();
            shown = FGridUnitEditBtn;
            break;
        }
        case edDateEdit:
        case edDateEditUpDown:
        case edTimeEdit:
            Made(FGridDatePicker)->Prepare(FEdit.EditorType, g.getEditText(ACol, ARow));
            shown = FGridDatePicker;
            replay = false;
            break;
        case edButton:
            Made(FGridButton)->setText(g.getEditText(ACol, ARow));
            shown = FGridButton;
            replay = false;
            break;
        case edCheckBox:
            Made(FGridCheckBox)->setText(g.getEditText(ACol, ARow));
            FGridCheckBox->setChecked(false);
            shown = FGridCheckBox;
            replay = false;
            break;
        // shown stays null here, so none of the common show, focus or replay steps below run for a
        // custom editor.
        case edCustom: ShowEditLink(ACol, ARow); break;
        case edRichEdit: {
            // Not made through Made, so FInplaceRichEdit must already exist when a rich edit cell
            // opens.
            auto* rich = static_cast<TTxRichEdit*>(FInplaceRichEdit);
            if (rich->parentWidget() != g.viewport())
                rich->setParent(g.viewport()); // placed by the cell's rectangle, as every control
            rich->setFrameStyle(QFrame::NoFrame);
            rich->Lock(); // loading the text asks for no row height
            g.CellToRich(real, ARow, *rich);
            rich->document()->setDocumentMargin(2);
            // Clearing the modified flag after loading means isModified later reflects only the
            // user's edits.
            rich->document()->setModified(false);
            rich->selectAll();
            shown = rich;
            break;
        }
        default: break; // the other controls are not made by this grid; nothing opens
        }
    if (shown) {
        // The button covers the grid lines around the cell.
        shown->setGeometry(FEdit.EditorType == edButton ? place.adjusted(-1, -1, 1, 1) : place);
        shown->setEnabled(true);
        shown->show();
        shown->raise();
        shown->setFocus(Qt::OtherFocusReason);
        if (FEdit.EditorType == edComboEdit || FEdit.EditorType == edComboList)
            if (g.MouseActions().DirectComboDrop)
                FGridCombo->showPopup();
        // Replayed after setFocus, so the character reaches the control that now has focus.
        if (replay)
            PostPendingChar(shown);
        // Paired with the Lock taken before loading, and released only once the control is shown.
        if (FEdit.EditorType == edRichEdit)
            static_cast<TTxRichEdit*>(FInplaceRichEdit)->Unlock();
    }
    FEdit.PendingChar.clear();
    FEdit.PendingKey = 0;
}

// The memo takes precedence over the editor type. The result is null for edCustom, for types with
// no control, and for controls not yet made.
QWidget* TGridEditing::OpenControl() const { return FEdit.Memo ? FMemoEdit : EditControlOf(FEdit.EditorType); }

QWidget* TGridEditing::EditControlOf(TEditorType Type) const
{
    switch (Type) {
    case edSpinEdit:
    case edTimeSpinEdit:
    case edFloatSpinEdit:
    case edDateSpinEdit: return FGridSpin;
    case edComboEdit:
    case edComboList: return FGridCombo;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn: return FGridEditBtn;
    case edUnitEditBtn: return FGridUnitEditBtn;
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit: return FGridDatePicker;
    case edButton: return FGridButton;
    case edCheckBox: return FGridCheckBox;
    case edRichEdit: return FInplaceRichEdit;
    default: return nullptr;
    }
}

// The open control's value into the cell, as the kind of editor writes it (buttons and check
// boxes write nothing).
void TGridEditing::WriteBackControl(int Real, int ARow)
{
    TEditingHost& g = *FHost;
    if (FEdit.Memo) {
        // A memo always writes its cell text, whatever the editor type.
        g.setCells(Real, ARow, FMemoEdit->CellText());
        return;
    }
    switch (FEdit.EditorType) {
    case edSpinEdit:
    // Integer and time spins write their text as shown. Float and date spins go through the typed
    // setters.
    case edTimeSpinEdit: g.setCells(Real, ARow, FGridSpin->text()); break;
    case edFloatSpinEdit: g.SetFloats(Real, ARow, FGridSpin->FloatValue()); break;
    case edDateSpinEdit: g.SetDates(Real, ARow, FGridSpin->DateValue()); break;
    case edComboEdit:
    case edComboList: g.setCells(Real, ARow, FGridCombo->currentText()); break;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn: g.setCells(Real, ARow, FGridEditBtn->text()); break;
    case edUnitEditBtn: g.setCells(Real, ARow, FGridUnitEditBtn->text() + FGridUnitEditBtn->UnitID()); break;
    case edDateEdit:
    case edDateEditUpDown: g.setCells(Real, ARow, text::dateToText(FGridDatePicker->date())); break;
    // The hour has no leading zero: nine o'clock and five minutes is stored as 9:05:00.
    case edTimeEdit: g.setCells(Real, ARow, FGridDatePicker->time().toString(QStringLiteral("H:mm:ss"))); break;
    case edRichEdit:
        // Rich text goes back only when it was edited: opening a plain cell and leaving it
        // keeps its text as it was.
        if (FInplaceRichEdit->document()->isModified())
            g.RichToCell(Real, ARow, *FInplaceRichEdit);
        break;
    default: break;
    }
}

// Writes the open control's value back unless the edit is cancelled, hides the control and ends
// editing. A call that comes while a hide is already in progress only clears pending input.
void TGridEditing::HideEditControl(int ACol, int ARow)
{
    TEditingHost& g = *FHost;
    FEdit.PendingChar.clear();
    FEdit.PendingKey = 0;
    if (FEdit.HidingControl)
        return;
    FEdit.HidingControl = true;
    // The value goes to the cell the control was opened on, even when the cursor has moved.
    if (FEdit.Col >= 0) {
        ACol = FEdit.Col;
        ARow = FEdit.Row;
    }
    // EditedCell gives the cell to write as a point: x is the column, y the row.
    const TPoint edited = EditedCell(ACol, ARow);
    // Open is not hidden: a control in a window that is closing is no longer visible, and
    // its value still goes back.
    QWidget* control = FEdit.CancelControl ? nullptr : OpenControl();
    if (control && !control->isHidden())
        WriteBackControl(edited.x(), edited.y());
    if (FEdit.EditorType == edCustom) // the link keeps its value; the grid only hides it
        HideEditLink();
    // A cancel writes nothing back. It then hides whichever listed control is visible, the last
    // one in list order if several are.
    if (FEdit.CancelControl)
        for (QWidget* w :
             std::initializer_list<QWidget*>{FGridSpin, FGridCombo, FGridCheckBox, FGridEditBtn, FGridUnitEditBtn,
                                             FGridDatePicker, FGridButton, FInplaceRichEdit, FMemoEdit})
            if (w && !w->isHidden())
                control = w;
    if (control && !control->isHidden()) {
        const bool hadFocus = control->hasFocus();
        control->setEnabled(false);
        control->hide();
        // Focus goes back to the grid only when the hidden control held it, so focus elsewhere is
        // left alone.
        if (hadFocus)
            g.Widget()->setFocus(Qt::OtherFocusReason);
    }
    // -1 marks that no cell is open for editing.
    FEdit.Col = FEdit.Row = -1;
    FEdit.Memo = false;
    FEdit.HidingControl = false;
    // Reached on every call that passes the guard, including cancelled ones.
    g.DoneEditing();
}

} // namespace grid
