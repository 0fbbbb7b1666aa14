// An edit in a shown window ends one way whatever ends it: the focus going to another control,
// the window hiding, Tab at the last data cell, a click on the footer row; text entering an
// editor by the context menu or the middle button follows Ctrl+V's rules; a merged block is
// edited from any of its cells.
#include "grid/core/Txgrid.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace grid;

namespace {

enum TKind { kText, kLines, kSpin, kCombo };
const char* const kKindNames[] = {"text", "lines", "spin", "combo"};

// A window with a 3 x 6 grid (one fixed row and column, editing on, the floating footer in row
// 5 summing columns 1 and 2, whose cells in rows 1 to 4 hold 1 to 4) and a line edit below
// it, shown with the grid focused. It counts what OnCellValidate is asked and the cells
// OnCellsChanged names.
struct EndForm {
    QWidget window;
    TTxStringGrid* g = new TTxStringGrid(&window);
    QLineEdit* other = new QLineEdit(&window);
    int asked = 0;
    QStringList changed;
    bool refuse = false;
    explicit EndForm(TKind Kind)
    {
        window.resize(520, 300);
        g->setGeometry(0, 0, 500, 200);
        other->setGeometry(0, 240, 200, 24);
        g->setColCount(3);
        g->setRowCount(6);
        g->setOptions(g->options() | ui::goEditing);
        g->Multilinecells = Kind == kLines;
        const TEditorType type = Kind == kSpin ? edSpinEdit : Kind == kCombo ? edComboEdit : edNormal;
        g->OnGetEditorType = [type](TGridSender, int, int, TEditorType& e) { e = type; };
        g->FloatingFooter().SetVisible(true);
        for (int c = 1; c <= 2; ++c) {
            g->FloatingFooter().SetColumnCalc(c, acSUM);
            for (int r = 1; r <= 4; ++r)
                g->setCells(c, r, QString::number(r));
        }
        g->CalcFooter(-1);
        g->OnCellValidate = [this](TGridSender, int, int, QString&, bool& Valid) {
            ++asked;
            Valid = !refuse;
        };
        g->OnCellsChanged = [this](TGridSender, TRect R) { changed << g->cells(R.Left, R.Top); };
        keyboard::showFocused(window);
        g->setFocus();
    }
    // The cell's editor opened by F2, Text typed over all it holds.
    void edit(int c, int r, const QString& Text)
    {
        g->focusCell(c, r);
        keyboard::key(*g, Qt::Key_F2);
        keyboard::key(*g, Qt::Key_A, Qt::ControlModifier);
        keyboard::type(*g, Text);
    }
    QPoint centre(int c, int r) const { return g->platformCellRect(c, r).toQRect().center(); }
    void click(QWidget* w, QPoint p = {})
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, p.isNull() ? w->rect().center() : p);
        QApplication::processEvents();
    }
    bool focusInGrid() const
    {
        const QWidget* f = QApplication::focusWidget();
        return f && (f == g || g->isAncestorOf(f));
    }
};

enum TEnd { kOtherControl, kWindowHides, kTabAtLastCell, kFooterClick, kOtherCell };
const char* const kEndNames[] = {"other control", "window hides", "tab at the last cell", "footer click", "other cell"};

void End(EndForm& f, TEnd How)
{
    switch (How) {
    case kOtherControl: f.click(f.other); break;
    case kWindowHides: f.window.hide(); break;
    case kTabAtLastCell: keyboard::key(*f.g, Qt::Key_Tab); break;
    case kFooterClick: f.click(f.g->viewport(), f.centre(1, 5)); break;
    case kOtherCell: f.click(f.g->viewport(), f.centre(1, 4)); break;
    }
    QApplication::processEvents();
}

} // namespace

// "50" typed over a cell and the edit ended without a key of the grid's: the value is
// validated, stored, in the footer and told, once, in every editor.
TEST(GridEditEnd, EveryEndValidatesStoresAndTells)
{
    for (const TKind kind : {kText, kLines, kSpin, kCombo})
        for (const TEnd how : {kOtherControl, kWindowHides, kTabAtLastCell, kFooterClick}) {
            SCOPED_TRACE(std::string(kKindNames[kind]) + ", " + kEndNames[how]);
            EndForm f(kind);
            // Tab ends the edit at the last data cell, where the cursor has nowhere to go.
            const QPoint cell = how == kTabAtLastCell ? QPoint(2, 4) : QPoint(1, 2);
            if (how == kTabAtLastCell)
                f.g->setOptions(f.g->options() | ui::goTabs);
            const double before = f.g->GetFloats(cell.x(), 5);
            f.edit(cell.x(), cell.y(), QStringLiteral("50"));
            ASSERT_TRUE(f.g->EditActive());
            End(f, how);
            EXPECT_FALSE(f.g->EditActive());
            EXPECT_EQ(f.g->cells(cell.x(), cell.y()), QStringLiteral("50"));
            EXPECT_DOUBLE_EQ(f.g->GetFloats(cell.x(), 5), before - cell.y() + 50);
            EXPECT_EQ(f.asked, 1);
            EXPECT_EQ(f.changed, QStringList{QStringLiteral("50")});
        }
}

// A value OnCellValidate refuses as the edit ends never stays in the cell: the cell keeps its
// text, and the user stays in it with the editor open again and the focus (the click on
// another cell moves nothing); a window that hides closes the edit on the old text.
TEST(GridEditEnd, ARefusedValueKeepsTheCellAndTheUserInIt)
{
    for (const TKind kind : {kText, kLines, kSpin, kCombo})
        for (const TEnd how : {kOtherControl, kOtherCell, kWindowHides}) {
            SCOPED_TRACE(std::string(kKindNames[kind]) + ", " + kEndNames[how]);
            EndForm f(kind);
            f.refuse = true;
            f.edit(1, 2, QStringLiteral("50"));
            End(f, how);
            EXPECT_EQ(f.g->cells(1, 2), QStringLiteral("2"));
            EXPECT_DOUBLE_EQ(f.g->GetFloats(1, 5), 10);
            EXPECT_GE(f.asked, 1);
            EXPECT_TRUE(f.changed.isEmpty());
            EXPECT_EQ(QPoint(f.g->col(), f.g->row()), QPoint(1, 2));
            EXPECT_EQ(f.g->EditActive(), how != kWindowHides);
            EXPECT_TRUE(f.focusInGrid() || how == kWindowHides);
        }
}

namespace {

// The context menu's Paste, triggered in the menu the editor shows at a right click.
void PasteByMenu(QWidget* Target)
{
    QTimer::singleShot(0, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                if (a->objectName() == QStringLiteral("edit-paste") || a->text().startsWith(QStringLiteral("&Paste")))
                    a->trigger();
            menu->close();
        }
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), Target->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(Target, &e);
    QApplication::processEvents();
}

} // namespace

// Text pasted by the context menu, or by the middle button where the system keeps a
// selection, follows Ctrl+V's rules: a number cell limited to 5 characters takes 12 and not
// abcdefgh, nor 1234567; OnClipboardPaste is asked.
TEST(GridEditEnd, EveryPasteFollowsTheRulesOfCtrlV)
{
    struct Case {
        TKind kind;
        QString clip;
        bool taken;
    };
    const Case cases[] = {
        {kText, QStringLiteral("abcdefgh"), false}, {kText, QStringLiteral("1234567"), false},
        {kText, QStringLiteral("12"), true},        {kLines, QStringLiteral("abcdefgh"), false},
        {kLines, QStringLiteral("ab"), true},
    };
    const bool selection = QApplication::clipboard()->supportsSelection();
    for (const Case& c : cases)
        for (const bool middle : {false, true}) {
            if (middle && !selection)
                continue;
            SCOPED_TRACE((kKindNames[c.kind] + (" " + c.clip)).toStdString() + (middle ? " middle" : " menu"));
            EndForm f(c.kind);
            f.g->MaxEditLength = 5;
            if (c.kind == kText)
                f.g->OnGetEditorType = [](TGridSender, int, int, TEditorType& e) { e = edNumeric; };
            int pastes = 0;
            f.g->OnClipboardPaste = [&](TGridSender, bool&) { ++pastes; };
            f.g->focusCell(1, 2);
            keyboard::key(*f.g, Qt::Key_F2);
            keyboard::key(*f.g, Qt::Key_A, Qt::ControlModifier);
            QWidget* editor = c.kind == kText ? static_cast<QWidget*>(f.g->inplaceEditor())
                                              : f.g->findChild<QPlainTextEdit*>(QStringLiteral("MemoEditCell"));
            ASSERT_TRUE(editor && editor->hasFocus());
            QWidget* target = c.kind == kText ? editor : static_cast<QPlainTextEdit*>(editor)->viewport();
            if (middle) {
                QApplication::clipboard()->setText(c.clip, QClipboard::Selection);
                QTest::mouseClick(target, Qt::MiddleButton, {}, QPoint(2, 2));
            } else {
                QApplication::clipboard()->setText(c.clip);
                PasteByMenu(target);
            }
            keyboard::key(*f.g, Qt::Key_Return);
            EXPECT_EQ(f.g->cells(1, 2), c.taken ? c.clip : QStringLiteral("2"));
            EXPECT_EQ(pastes, c.taken ? 1 : 0);
        }
}

// A double click, and a DirectEdit click, on the part of a merged block its base does not
// cover open the editor over the block on the base's text, as on the base.
TEST(GridEditEnd, AMergedBlockOpensItsEditorFromAnyOfItsCells)
{
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "direct edit" : "double click");
        EndForm f(kText);
        f.g->setColCount(5);
        f.g->setCells(1, 1, QStringLiteral("base"));
        f.g->MergeCells(1, 1, 2, 2);
        f.g->MouseActions().DirectEdit = direct;
        f.g->focusCell(3, 3);
        const QPoint covered = f.centre(2, 2);
        f.click(f.g->viewport(), covered); // the base becomes current
        if (!direct) {
            // The second press of a double click comes as the double click itself.
            QMouseEvent dbl(QEvent::MouseButtonDblClick, covered, f.g->viewport()->mapToGlobal(covered), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.g->viewport(), &dbl);
            QTest::mouseRelease(f.g->viewport(), Qt::LeftButton, {}, covered);
            QApplication::processEvents();
        }
        EXPECT_TRUE(f.g->editorMode());
        if (!f.g->editorMode())
            continue;
        EXPECT_EQ(QPoint(f.g->col(), f.g->row()), QPoint(1, 1));
        EXPECT_EQ(f.g->inplaceEditor()->text(), QStringLiteral("base"));
        EXPECT_TRUE(f.g->inplaceEditor()->geometry().contains(covered));
    }
}
