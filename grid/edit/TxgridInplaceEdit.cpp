// The grid's text editor and its character rules.
#include "grid/edit/TxgridInplaceEdit.h"

#include "grid/controls/TsgBase.h"
#include "grid/controls/Txutil.h"
#include "grid/edit/TxgridEditing.h"

#include "platform/text/Regional.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <memory>

namespace grid {

// Answers true for every type the one-line text editor handles, edPassword included; any other
// type answers false.
bool IsTextEditorType(TEditorType Type)
{
    switch (Type) {
    case edNormal:
    case edNumeric:
    case edPositiveNumeric:
    case edFloat:
    case edCapital:
    case edMixedCase:
    case edPassword:
    case edLowerCase:
    case edUpperCase: return true;
    default: return false;
    }
}

bool EditLengthFull(int LengthLimit, int TextLength, bool HasSelection)
{
    // A limit of zero or less means no limit. A selection never counts as full, because the typed
    // character replaces it: with limit 5, length 5 and nothing selected the key is refused, but
    // with one character selected it goes through.
    return LengthLimit > 0 && TextLength >= LengthLimit && !HasSelection;
}

// Decides the fate of one typed character against the text, caret and selection as they stand.
// Accept inserts it, Beep refuses it aloud and Drop refuses it silently; for the case types Ch is
// rewritten in place.
TCharVerdict FilterEditChar(TEditorType Type, const QString& Text, int Caret, int SelStart, int SelLen, QChar& Ch)
{
    // Whether any character the typed one will not replace matches pred; the selected characters
    // are skipped because typing overwrites them.
    const auto outsideSelection = [&](auto pred) {
        for (int i = 0; i < Text.size(); ++i)
            if ((i < SelStart || i >= SelStart + SelLen) && pred(Text[i]))
                return true;
        return false;
    };
    // A minus inside the selection is replaced by the typed one, so the text still holds one minus
    // at most.
    const bool selHasMinus = SelLen > 0 && Text.mid(SelStart, SelLen).contains(QLatin1Char('-'));
    switch (Type) {
    case edNumeric:
        if (Ch.isDigit())
            return TCharVerdict::Accept;
        // A minus goes in only at the very start and only when the text holds none; the selection
        // is not considered for this type.
        if (Ch == QLatin1Char('-') && !Text.contains(QLatin1Char('-')) && Caret == 0)
            return TCharVerdict::Accept;
        return TCharVerdict::Beep;
    case edPositiveNumeric: return Ch.isDigit() ? TCharVerdict::Accept : TCharVerdict::Beep;
    case edFloat:
        if (Ch.isDigit())
            return TCharVerdict::Accept;
        // A second decimal mark is dropped without a beep. With "1.5" and the caret at its end,
        // ',' is dropped, but with ".5" selected only "1" lies outside the selection, so it is
        // accepted.
        if (Ch == QLatin1Char('.') || Ch == QLatin1Char(',')) {
            const bool hasMark =
                outsideSelection([](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); });
            return hasMark ? TCharVerdict::Drop : TCharVerdict::Accept;
        }
        // At the start with no minus yet, or typed over a selection that holds the minus.
        if (Ch == QLatin1Char('-'))
            return (Caret == 0 && !Text.contains(QLatin1Char('-'))) || selHasMinus ? TCharVerdict::Accept
                                                                                   : TCharVerdict::Beep;
        // Any other character, letters included, is dropped silently for this type.
        return TCharVerdict::Drop;
    case edCapital:
    case edUpperCase: Ch = Ch.toUpper(); return TCharVerdict::Accept;
    case edLowerCase: Ch = Ch.toLower(); return TCharVerdict::Accept;
    // edNormal, edMixedCase and edPassword take the character unchanged here; mixed case is
    // reshaped after insertion.
    default: return TCharVerdict::Accept;
    }
}

// Takes the first item that starts with Prefix, in list order, and answers -1 for an empty prefix
// or no match. With {"Apple", "Apricot"}, "ap" and case-insensitive matching, the answer is 0.
int LookupCompletion(const QStringList& Items, const QString& Prefix, bool CaseSensitive)
{
    if (Prefix.isEmpty())
        return -1;
    const Qt::CaseSensitivity cs = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < Items.size(); ++i)
        if (Items[i].startsWith(Prefix, cs))
            return i;
    return -1;
}

QString CompletedText(const QString& Prefix, const QString& Item)
{
    // The typed prefix keeps its own case and only the item's remainder is appended: "ap" with
    // "Apple" gives "apple", capped at 255 characters.
    return (Prefix + Item.mid(Prefix.size())).left(255);
}

// Builds the text a paste would leave and answers false, leaving Result untouched, when that text
// breaks the limit or the numeric checks.
bool PasteResult(TEditorType Type, int LengthLimit, const QString& Text, int SelStart, int SelLen, QString Clip,
                 QString& Result)
{
    // A clip longer than the whole limit is refused before any case conversion or composition.
    if (LengthLimit > 0 && Clip.size() > LengthLimit)
        return false;
    if (Type == edMixedCase)
        Clip = ShiftCase(Clip);
    else if (Type == edLowerCase)
        Clip = Clip.toLower();
    else if (Type == edUpperCase || Type == edCapital)
        Clip = Clip.toUpper();
    // The clip replaces the selection: "abcd" with SelStart 1, SelLen 2 and clip "X" gives "aXd".
    const QString t = Text.left(SelStart) + Clip + Text.mid(SelStart + SelLen);
    if (LengthLimit > 0 && t.size() > LengthLimit)
        return false;
    if ((Type == edNumeric || Type == edPositiveNumeric) && IsType(t) != 0)
        return false;
    if (Type == edFloat && IsType(t) > 1)
        return false;
    Result = t;
    return true;
}

// --- the rules both text editors follow -------------------------------------------------------

TTextEditorRules::TTextEditorRules(TGridEditing& Editing, TEditText& Edit)
    : FEditing(Editing), FHost(Editing.Host()), FEdit(Edit)
{}

// The numeric, float and password types take no line breaks.
bool TTextEditorRules::TakesLineBreaks(TEditorType Type)
{
    return Type == edNormal || Type == edCapital || Type == edMixedCase || Type == edLowerCase || Type == edUpperCase;
}

// Walks the steps in order: the completion flag, the clipboard keys, the walk to a neighbour cell,
// and then one printable character. True means the key was taken; false leaves it to the host's
// leaving keys and the control's own handling.
bool TTextEditorRules::Key(QKeyEvent* e)
{
    const int k = e->key();
    // Deleting turns completion off, so the tail just deleted is not completed back on release.
    // Return, Enter and the arrows leave the flag as it is; any other key turns it on.
    if (k == Qt::Key_Backspace || k == Qt::Key_Delete)
        FAutoComplete = false;
    else if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Left && k != Qt::Key_Right && k != Qt::Key_Up
             && k != Qt::Key_Down)
        FAutoComplete = true;
    bool taken = false;
    if (Clipboard(e, taken))
        return taken;
    if (CursorWalk(e))
        return true;
    QString t = e->text();
    // The keypad's decimal key types the regional separator; the main full stop stays.
    if (FHost.Plain().ExcelStyleDecimalSeparator && t == QStringLiteral(".") && (e->modifiers() & Qt::KeypadModifier))
        t = QString(text::decimalSeparator());
    // Only a single printable character without Ctrl or Alt is filtered here.
    if (t.size() != 1 || !t[0].isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const int selLen = FEdit.SelLength();
    // The limit is on the text as the cell holds it, each line break CR LF.
    if (EditLengthFull(LengthLimit, FEdit.CellText().size(), selLen > 0))
        return true;
    QChar ch = t[0];
    switch (FilterEditChar(Type, FEdit.Text(), FEdit.Caret(), FEdit.SelStart(), selLen, ch)) {
    case TCharVerdict::Beep:
        // Beeps counts each refused character.
        ++Beeps;
        QApplication::beep();
        return true;
    case TCharVerdict::Drop: return true;
    case TCharVerdict::Accept: break;
    }
    FEdit.Insert(QString(ch));
    if (Type == edMixedCase) {
        // ShiftCase reshapes the whole text and SetText moves the caret, so the caret from just
        // after the insertion is put back.
        const int caret = FEdit.Caret();
        FEdit.SetText(ShiftCase(FEdit.Text()));
        FEdit.Select(caret, 0);
    }
    // A filled mask moves on as Return does.
    if (FHost.Navigation().AdvanceAuto && FEdit.MaskFilled())
        FEditing.CommitTextEdit();
    return true;
}

bool TTextEditorRules::Clipboard(QKeyEvent* e, bool& Taken)
{
    bool Allow = true;
    // For copy and cut the key counts as taken only when a handler refused it; otherwise the
    // control copies or cuts itself.
    if (e == QKeySequence::Copy || e == QKeySequence::Cut) {
        if (const auto& ev = e == QKeySequence::Copy ? FHost.Events().OnClipboardCopy : FHost.Events().OnClipboardCut)
            FHost.Raise(ev, Allow);
        Taken = !Allow; // allowed: the control copies or cuts
        return true;
    }
    if (e != QKeySequence::Paste)
        return false;
    // Paste is always taken, so a pasted text passes the same limit and type rules as typing.
    Taken = true;
    Paste(QApplication::clipboard()->text());
    return true;
}

void TTextEditorRules::Paste(QString clip)
{
    bool Allow = true;
    const int selStart = FEdit.SelStart(), selLen = FEdit.SelLength();
    // An editor of lines holds each break as one LF: the clipboard's breaks come in as it holds
    // them, and the limit counts them as the cell will, CR LF.
    const bool lineFeeds = FEdit.LineBreak() == QStringLiteral("\n");
    // Both CR LF and a lone CR become one LF, as the editor of lines holds them.
    if (lineFeeds) {
        clip.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        clip.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    QString result;
    // Here the limit is not handed to PasteResult; it is checked below with each LF counted twice.
    if (clip.isEmpty() || !PasteResult(Type, lineFeeds ? 0 : LengthLimit, FEdit.Text(), selStart, selLen, clip, result))
        return;
    // With limit 10, "abc\ndef" counts 7 + 1 = 8 and fits.
    if (lineFeeds && LengthLimit > 0 && result.size() + result.count(QLatin1Char('\n')) > LengthLimit)
        return;
    if (FHost.Events().OnClipboardPaste)
        FHost.Raise(FHost.Events().OnClipboardPaste, Allow);
    if (!Allow)
        return;
    // The length the paste added: for "abcd" with two characters selected and result "aXYd", 4 -
    // (4 - 2) = 2. Over a selection the pasted text ends up selected; without one the caret goes
    // after it.
    const int pasted = result.size() - (FEdit.Text().size() - selLen);
    FEdit.SetText(result);
    FEdit.Select(selLen > 0 ? selStart : selStart + pasted, selLen > 0 ? pasted : 0);
}

bool TTextEditorRules::CursorWalk(const QKeyEvent* e)
{
    const int k = e->key();
    // Only a plain Left at caret 0 or a plain Right at the text's end, with nothing selected,
    // leaves the cell.
    if (!FHost.Navigation().CursorWalkEditor || (k != Qt::Key_Left && k != Qt::Key_Right) || FEdit.SelLength() > 0
        || (e->modifiers() & Qt::ShiftModifier))
        return false;
    const bool forward = k == Qt::Key_Right;
    if (forward ? FEdit.Caret() != FEdit.Text().size() : FEdit.Caret() != 0)
        return false;
    TNavigation& nav = FHost.Navigation();
    const TAdvanceDirection dir = nav.AdvanceDirection;
    // Left and Right move sideways whatever direction the grid advances in; the setting is
    // restored right after.
    nav.AdvanceDirection = adLeftRight;
    FEditing.AdvanceEdit(FHost.col(), FHost.row(), forward, true, true);
    nav.AdvanceDirection = dir;
    return true;
}

void TTextEditorRules::BreakLine()
{
    const QString before = FEdit.CellText(), br = FEdit.LineBreak();
    // A break typed over a selection replaces it, so only the kept length counts: with limit 10
    // and 9 characters kept, 9 + 2 exceeds it and the break is refused.
    const int kept = before.size() - FEdit.SelLength();
    // The limit counts the break as the cell holds it, CR LF.
    if (LengthLimit > 0 && kept + 2 > LengthLimit)
        return;
    FEdit.Insert(br);
    FHost.SizeToTypedText(before, true);
}

void TTextEditorRules::Released(const QKeyEvent* e, TPoint CaretPos, bool Visible)
{
    // Progress is reported only when the caret is not at the start.
    if (FEdit.Caret() != 0)
        FHost.EditProgress(FEdit.CellText(), CaretPos, FEdit.Caret());
    // Left and Right only move the caret; any other released key may complete the text.
    if (e->key() != Qt::Key_Left && e->key() != Qt::Key_Right)
        Complete();
    if (Visible)
        FHost.SizeToTypedText(FEdit.CellText(), false);
}

void TTextEditorRules::Complete()
{
    if (!FAutoComplete || FEdit.SelLength() > 0 || !FHost.Plain().Lookup || FHost.LookupItems().isEmpty())
        return;
    // The prefix is the text before the caret, not the whole text.
    const QString prefix = FEdit.Text().left(FEdit.Caret());
    const int i = LookupCompletion(FHost.LookupItems(), prefix, FHost.Plain().LookupCaseSensitive);
    if (i < 0)
        return;
    const QString full = CompletedText(prefix, FHost.LookupItems()[i]);
    if (full == FEdit.Text())
        return;
    FEdit.SetText(full);
    // The negative length selects backwards from the end: "ap" completed to "apple" selects "ple".
    FEdit.Select(full.size(), prefix.size() - full.size()); // the completed tail, typed over next
}

void TTextEditorRules::Leaving()
{
    const QString t = FEdit.CellText();
    // With history on, a finished non-empty text not yet among the lookup items is appended to
    // them.
    if (FHost.Plain().LookupHistory && !t.isEmpty() && !FHost.LookupItems().contains(t)) {
        QStringList items = FHost.LookupItems();
        items.append(t);
        FHost.SetLookupItems(items);
    }
}

// --- the one-line text editor ------------------------------------------------------------------

TTxInplaceEdit::TTxInplaceEdit(TGridEditing& Editing)
    : TEditorHost<QLineEdit>(Editing), FHost(Editing.Host()), FRules(Editing, *this)
{
    setEnabled(true); // the platform grid shows it and never enables it
    setFrame(false);
    // The grid-wide limit, until Prepare sets the limit of the cell being edited.
    LengthLimit = FHost.Plain().MaxEditLength;
}

void TTxInplaceEdit::SetVAlign(bool Value)
{
    FVAlign = Value;
    setAlignment(Value ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

void TTxInplaceEdit::Prepare(TEditorType Type)
{
    FRules.Type = Type;
    // Runs each time an edit opens, so the limit, mask and echo mode follow the edited cell.
    LengthLimit = FHost.GetEditLimit();
    setInputMask(FHost.GetEditMask(FHost.col(), FHost.row()));
    if (Type == edPassword) {
        setEchoMode(QLineEdit::Password);
        // The grid's own password character, not the platform's bullet.
        setStyleSheet(QStringLiteral("lineedit-password-character: %1").arg(int(FHost.Plain().PasswordChar.unicode())));
    } else {
        setEchoMode(QLineEdit::Normal);
        // Clears the password style, so a later plain edit does not keep it.
        setStyleSheet(QString());
    }
}

void TTxInplaceEdit::Select(int Start, int Length)
{
    // A zero length only places the caret, dropping any selection.
    if (Length != 0)
        setSelection(Start, Length);
    else
        setCursorPosition(Start);
}

// No blank left and the caret after the last character (the mask's blanks are what text()
// leaves out of displayText()).
bool TTxInplaceEdit::MaskFilled() const
{
    return !inputMask().isEmpty() && text().size() == displayText().size() && cursorPosition() >= displayText().size();
}

void TTxInplaceEdit::BreakLine()
{
    // The rules keep their own copy of the limit, which Prepare may have changed since, so it is
    // copied before each call.
    FRules.LengthLimit = LengthLimit;
    FRules.BreakLine();
}

bool TTxInplaceEdit::OwnKey(QKeyEvent* e)
{
    FRules.LengthLimit = LengthLimit;
    return FRules.Key(e);
}

void TTxInplaceEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (inputMask().isEmpty() || !FHost.Navigation().ImproveMaskSel)
        return;
    // The grid selects the whole text once the editor has the focus: the first character is
    // selected after that, unless a click has placed the caret meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Runs only if the editor still has the focus and the whole text is still selected.
            if (hasFocus() && selectionStart() == 0 && selectionLength() == displayText().size())
                setSelection(0, 1);
        },
        Qt::QueuedConnection);
}

void TTxInplaceEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    // Raised after the control's own handling, with the row first and then the column.
    if (FHost.Events().OnDblClickCell)
        FHost.Raise(FHost.Events().OnDblClickCell, FHost.row(), FHost.col());
}

void TTxInplaceEdit::keyReleaseEvent(QKeyEvent* e)
{
    QLineEdit::keyReleaseEvent(e);
    // After the control's handling, so the caret and text already include the key.
    FRules.Released(e, cursorRect().topLeft(), isVisible());
}

void TTxInplaceEdit::Closing()
{
    // The history is recorded first, then the final text is reported with position (-1, -1) and
    // caret -1.
    FRules.Leaving();
    FHost.EditProgress(text(), TPoint(-1, -1), -1);
}

void TTxInplaceEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu is deleted when exec returns, and the Paste connection goes with it.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (QAction* paste = StandardEditAction(*menu, QKeySequence::Paste)) {
        // The menu's Paste is Ctrl+V's, and only that runs.
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        QObject::connect(paste, &QAction::triggered, menu.get(), [this] {
            FRules.LengthLimit = LengthLimit;
            FRules.Paste(QApplication::clipboard()->text());
        });
    }
    menu->exec(e->globalPos());
}

void TTxInplaceEdit::PasteAt(QPoint Pos, const QString& Text)
{
    FRules.LengthLimit = LengthLimit;
    // The selection is dropped so the paste inserts at the point instead of replacing it.
    deselect();
    setCursorPosition(cursorPositionAt(Pos));
    FRules.Paste(Text);
}

void TTxInplaceEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the selection, where the system keeps one.
    if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        PasteAt(e->position().toPoint(), QApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TTxInplaceEdit::dropEvent(QDropEvent* e)
{
    // Drops that carry no text, or that land on a read-only editor, are refused.
    if (!e->mimeData()->hasText() || isReadOnly()) {
        e->ignore();
        return;
    }
    PasteAt(e->position().toPoint(), e->mimeData()->text());
    // Copied, never moved: a refused text stays where it came from.
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

} // namespace grid
