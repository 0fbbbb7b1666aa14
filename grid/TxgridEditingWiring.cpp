// The grid's editing wired to the grid: the host that answers for the grid to TGridEditing,
// and the grid's editing functions forwarded to it.
#include "grid/TxgridEditingWiring.h"
#include "grid/TxgridHostAdapter.h"
#include "grid/edit/TxgridEditing.h"
#include "grid/edit/TxgridEditors.h"
#include "grid/edit/TxgridInplaceEdit.h"
#include "grid/edit/TxgridRichEdit.h"
#include "grid/edit/TxgridEditLink.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace grid {

// The grid as editing sees it. A friend of the grid: the platform's gates under the grid's own
// (canEditShow, selectCell, the event filter) and the key entries are protected.
class TGridEditingHost final : public TGridHostAdapter<TEditingHost> {
public:
    using TGridHostAdapter::TGridHostAdapter;
    // Friendship lets this reach the grid's private editing object; the rich edit's constructor
    // below uses it to bind the editor to that object.
    static TGridEditing& EditingOf(TTxStringGrid& Grid) { return *Grid.FEditing; }

    QWidget* viewport() override { return G.viewport(); }
    TSizeWhileTyping& SizeWhileTyping() override { return G.SizeWhileTyping(); }
    // Always sizes the grid's current cell, whichever cell the typed text came from.
    void SizeToTypedText(const QString& Text, bool LineBreak) override
    {
        G.SizeWhileTypingText(G.col(), G.row(), Text, LineBreak);
    }
    TGridLook Look() const override { return G.Look(); }
    ui::Color controlColor() const override { return G.controlColor(); }
    int GridLineWidth() const override { return G.GridLineWidth(); }
    const QStringList& LookupItems() const override { return G.LookupItems(); }
    void SetLookupItems(const QStringList& Items) override { G.SetLookupItems(Items); }
    TEditLink* EditLink() const override { return G.EditLink; }
    // Clears the grid's link only when it is still the one being dropped, so a link that has
    // already been replaced cannot wipe out its successor.
    void ForgetEditLink(TEditLink* Link) override
    {
        if (G.EditLink == Link)
            G.EditLink = nullptr;
    }

    void setOptions(ui::GridOptions Options) override { G.setOptions(Options); }
    bool designing() const override { return G.designing(); }
    void invalidateCell(int ACol, int ARow) override { G.invalidateCell(ACol, ARow); }
    bool editorMode() const override { return G.editorMode(); }
    void showEditor() override { G.showEditor(); }
    QLineEdit* inplaceEditor() const override { return G.inplaceEditor(); }
    bool canEditShow() override { return G.canEditShow(); }
    // The three Platform calls name TBaseGrid explicitly and so skip the grid's overrides;
    // canEditShow and selectCell on the grid forward into editing, so calling those from editing
    // would lead straight back to it.
    bool PlatformCanEditShow() override { return G.TBaseGrid::canEditShow(); }
    bool PlatformSelectCell(int ACol, int ARow) override { return G.TBaseGrid::selectCell(ACol, ARow); }
    bool PlatformEventFilter(QObject* o, QEvent* e) override { return G.TBaseGrid::eventFilter(o, e); }
    // Replays the key as a new key press handed straight to the grid's keyPressEvent, within this
    // call and without the event loop; the event lives on the stack.
    void KeyPressed(int Key, Qt::KeyboardModifiers Shift) override
    {
        QKeyEvent again(QEvent::KeyPress, Key, Shift);
        G.keyPressEvent(&again);
    }
    // Key goes by reference so the grid's handler can change or clear it for the caller.
    void keyDown(int& Key, Qt::KeyboardModifiers Shift) override { G.keyDown(Key, Shift); }

    int AddBeforeFooters(bool Column) override { return G.AddBeforeFooters(Column); }
    bool IsFixed(int ACol, int ARow) override { return G.IsFixed(ACol, ARow); }
    bool HasStaticEdit(int Real, int ARow) override { return G.HasStaticEdit(Real, ARow); }
    TRect CellRect(int ACol, int ARow) const override { return G.CellRect(ACol, ARow); }
    int rowHeights(int ARow) const override { return G.rowHeights(ARow); }
    void setRowHeights(int ARow, int Height) override { G.setRowHeights(ARow, Height); }
    int colWidths(int ACol) const override { return G.colWidths(ACol); }
    void setColWidths(int ACol, int Width) override { G.setColWidths(ACol, Width); }
    void SelectBaseCell() override { G.SelectBaseCell(); }
    QPoint mapToGlobal(QPoint Pos) const override { return G.mapToGlobal(Pos); }

    // The cell data calls forward their arguments unchanged; no column remapping happens in this
    // layer.
    void setCells(int Real, int ARow, const QString& Text) override { G.setCells(Real, ARow, Text); }
    int GetInts(int Real, int ARow) override { return G.GetInts(Real, ARow); }
    double GetFloats(int Real, int ARow) override { return G.GetFloats(Real, ARow); }
    TDateTime GetDates(int Real, int ARow) override { return G.GetDates(Real, ARow); }
    void SetFloats(int Real, int ARow, double Value) override { G.SetFloats(Real, ARow, Value); }
    void SetDates(int Real, int ARow, TDateTime Value) override { G.SetDates(Real, ARow, Value); }
    void CellToRich(int Real, int ARow, QTextEdit& Edit) override { G.CellToRich(Real, ARow, Edit); }
    void RichToCell(int Real, int ARow, QTextEdit& Edit) override { G.RichToCell(Real, ARow, Edit); }

    QString getEditText(int ACol, int ARow) override { return G.getEditText(ACol, ARow); }
    // The editor type, the read-only answer and the alignments come back through the reference
    // arguments as the grid fills them.
    void GetCellEditor(int Real, int ARow, TEditorType& Editor) override { G.GetCellEditor(Real, ARow, Editor); }
    void GetCellReadOnly(int Real, int ARow, bool& CanEdit) override { G.GetCellReadOnly(Real, ARow, CanEdit); }
    void GetCellAlign(int Real, int ARow, TAlignment& HAlign, TVAlignment& VAlign) override
    {
        G.GetCellAlign(Real, ARow, HAlign, VAlign);
    }
    int GetEditLimit() override { return G.GetEditLimit(); }
    QString GetEditMask(int ACol, int ARow) override { return G.GetEditMask(ACol, ARow); }
    void EditProgress(const QString& Text, TPoint Pos, int Index) override { G.EditProgress(Text, Pos, Index); }
    void EllipsClick(const QString& Text, QString& Result) override { G.EllipsClick(Text, Result); }
    void InitValidate(int ACol, int ARow) override { G.InitValidate(ACol, ARow); }
    bool ValidateCell(QString& Value) override { return G.ValidateCell(Value); }
    void UpdateCell(int Real, int ARow) override { G.UpdateCell(Real, ARow); }
    void CellsChanged(TRect R) override { G.CellsChanged(R); }
    void DoneEditing() override { G.DoneEditing(); }
};

// The returned host holds the grid by reference and must not outlive it; the grid's constructor
// hands it to its TGridEditing.
std::unique_ptr<TEditingHost> MakeEditingHost(TTxStringGrid& Grid) { return std::make_unique<TGridEditingHost>(Grid); }

// Delegates to the constructor that takes the editing object, so a rich edit made for a grid works
// against that grid's editing state.
TTxRichEdit::TTxRichEdit(TTxStringGrid& AGrid) : TTxRichEdit(TGridEditingHost::EditingOf(AGrid)) {}

// ---- the grid's editing functions ----
TTxInplaceEdit* TTxStringGrid::GetInplaceEditor() const { return FEditing->InplaceEdit(); }
QLineEdit* TTxStringGrid::createEditor() { return FEditing->CreateEditor(); }
QString TTxStringGrid::getEditText(int ACol, int ARow) { return FEditing->EditText(ACol, ARow); }
// The value goes to the cell that editing reports for (ACol, ARow), which need not be that cell
// itself.
void TTxStringGrid::setEditText(int ACol, int ARow, const QString& Value)
{
    const TPoint c = FEditing->EditedCell(ACol, ARow);
    setCells(c.x(), c.y(), Value);
}
// The platform asks through a const hook; the answer opens the edit and so changes state.
bool TTxStringGrid::canEditShow() const { return FEditing->CanEditShow(); }
// The platform's selection gate is answered by editing, which has PlatformSelectCell to reach the
// base grid's own answer.
bool TTxStringGrid::selectCell(int ACol, int ARow) { return FEditing->SelectCell(ACol, ARow); }

// Reached from editing through the host's DoneEditing; nothing happens when no handler is set.
void TTxStringGrid::DoneEditing()
{
    if (OnEditingDone)
        OnEditingDone(*this);
}

// Posts an F2 press instead of opening the editor here, so the edit opens only when the event loop
// delivers it, after this call has returned; Qt takes ownership of the posted event.
void TTxStringGrid::ShowCellEdit()
{
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
}

void TTxStringGrid::HideInplaceEdit() { FEditing->HideInplaceEdit(); }
void TTxStringGrid::DoneInplaceEdit(int Key, Qt::KeyboardModifiers Shift) { FEditing->DoneInplaceEdit(Key, Shift); }
void TTxStringGrid::RestoreCache() { FEditing->RestoreCache(); }
void TTxStringGrid::AdvanceEdit(int ACol, int ARow, bool Advance, bool ShowEditor, bool Force)
{
    FEditing->AdvanceEdit(ACol, ARow, Advance, ShowEditor, Force);
}
// These three read the editing object's State record, not the editor widgets.
TEditorType TTxStringGrid::CurrentEditorType() const { return FEditing->State().EditorType; }
bool TTxStringGrid::EditActive() const { return FEditing->State().Active; }
bool TTxStringGrid::EditStarted() const { return FEditing->State().Started; }

// ---- the editor controls and the custom editor link ----
bool TTxStringGrid::CommitControlValue(QString& Text) { return FEditing->CommitControlValue(Text); }
TGridCombo* TTxStringGrid::GetComboBox() { return FEditing->ComboBox(); }
TGridSpin* TTxStringGrid::GetSpinEdit() { return FEditing->SpinEdit(); }
void TTxStringGrid::SetComboSelection(int Index) { FEditing->SetComboSelection(Index); }
bool TTxStringGrid::SetComboSelectionString(const QString& S) { return FEditing->SetComboSelectionString(S); }
void TTxStringGrid::ShowEditControl(int ACol, int ARow) { FEditing->ShowEditControl(ACol, ARow); }
void TTxStringGrid::HideEditControl(int ACol, int ARow) { FEditing->HideEditControl(ACol, ARow); }
// Returns the control editing keeps for the given editor type; GetDateTimePicker below builds on
// it.
QWidget* TTxStringGrid::EditControlOf(TEditorType Type) const { return FEditing->EditControlOf(Type); }
void TTxStringGrid::WriteBackControl(int Real, int ARow) { FEditing->WriteBackControl(Real, ARow); }
void TTxStringGrid::ShowEditLink(int ACol, int ARow) { FEditing->ShowEditLink(ACol, ARow); }
void TTxStringGrid::HideEditLink() { FEditing->HideEditLink(); }
// Casts with no runtime check, so the control editing keeps for edDateEdit must be a
// TGridDatePicker; a null control stays null.
TGridDatePicker* TGridCellAccess::GetDateTimePicker() const
{
    return static_cast<TGridDatePicker*>(Self().EditControlOf(edDateEdit));
}

// ---- validation ----
void TTxStringGrid::InitValidate(int ACol, int ARow) { FEditing->InitValidate(ACol, ARow); }
bool TTxStringGrid::ValidateCell(QString& Value) { return FEditing->ValidateCell(Value); }
// Value goes by reference so the check can hand back a changed text for the cell.
bool TTxStringGrid::CheckEditedValue(int ACol, int ARow, QString& Value)
{
    return FEditing->CheckEditedValue(ACol, ARow, Value);
}

} // namespace grid
