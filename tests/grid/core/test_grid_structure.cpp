// Changes of the grid's structure reach every store: column changes reach rows hidden by a
// call, a filter or a folded group; loads replace hidden and filtered rows and the merges over
// the old cells; fixed rows come back with their rows; the grouped column, widths and flags
// follow their columns; hidden columns are saved in their places; a folded group leaves with
// its rows; rows read into the grid go before its footers; merged blocks are found by real
// column when a column left of them is hidden.
#include "grid/core/Txgrid.h"
#include "grid/files/TxgridFiles.h"
#include "support/DesktopSettings.h"
#include "support/Keyboard.h"

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace grid;

namespace {

class GridStructure : public DesktopSettings {
protected:
    void SetUp() override
    {
        DesktopSettings::SetUp();
        setPolish(QStringLiteral("dd.MM.yyyy"));
    }
};

// A header row and rows 1 .. Rows, each cell its column's letter and its row: a0 b0 .. / a1 b1 ..
void Letters(TTxStringGrid& g, int Cols, int Rows)
{
    g.setColCount(Cols);
    g.setRowCount(Rows + 1);
    for (int r = 0; r <= Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            g.setCells(c, r, QString(QChar('a' + c)) + QString::number(r));
}

// The filter on, showing the rows whose cell in Column meets Condition.
void FilterOn(TTxStringGrid& g, int Column, const QString& Condition)
{
    TFilterData* f = g.Filter().Add();
    f->Column = short(Column);
    f->Condition = Condition;
    g.SetFilterActive(true);
}

// Every row of the grid as its cells joined by "|", hidden columns included.
QStringList Rows(TTxStringGrid& g)
{
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.colCount() + g.NumHiddenColumns(); ++c)
            cells << g.cells(c, r);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The rows expected: Pattern with each letter followed by the row number ("a|c|d" → a2|c2|d2).
QStringList Expected(const QString& Pattern, int Rows)
{
    QStringList out;
    for (int r = 0; r <= Rows; ++r) {
        QStringList cells;
        for (const QString& p : Pattern.split(QLatin1Char('|')))
            cells << (p.isEmpty()
                          ? QString()
                          : p.split(QLatin1Char(' ')).join(QString::number(r) + QLatin1Char(' ')) + QString::number(r));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

TEST_F(GridStructure, ColumnChangesReachRowsHiddenByACallAFilterOrAGroup)
{
    struct Change {
        const char* name;
        std::function<void(TTxStringGrid&)> change;
        const char* rows; // every row afterwards, hidden ones shown again
    };
    const Change changes[] = {
        {"RemoveCols", [](TTxStringGrid& g) { g.RemoveCols(1, 1); }, "a|c|d|e"},
        {"InsertCols", [](TTxStringGrid& g) { g.InsertCols(1, 1); }, "a||b|c|d|e"},
        {"MoveColumn", [](TTxStringGrid& g) { g.MoveColumn(1, 3); }, "a|c|d|b|e"},
        {"SwapColumns", [](TTxStringGrid& g) { g.SwapColumns(1, 3); }, "a|d|c|b|e"},
        {"MergeCols", [](TTxStringGrid& g) { g.MergeCols(1, 2); }, "a|b c|d|e"},
        {"SetColCount", [](TTxStringGrid& g) { g.SetColCount(3); }, "a|b|c"},
    };
    struct Hiding {
        const char* name;
        std::function<void(TTxStringGrid&)> hide, show;
    };
    const Hiding hidings[] = {
        {"HideRow", [](TTxStringGrid& g) { g.HideRow(2); }, [](TTxStringGrid& g) { g.UnHideRowsAll(); }},
        {"filter", [](TTxStringGrid& g) { FilterOn(g, 4, QStringLiteral("!e2")); },
         [](TTxStringGrid& g) { g.SetFilterActive(false); }},
        {"folded node",
         [](TTxStringGrid& g) {
             g.AddNode(1, 2); // row 1 folds row 2 under it
             g.ContractNode(1);
         },
         [](TTxStringGrid& g) { g.ExpandAll(); }},
    };
    for (const Hiding& h : hidings)
        for (const Change& c : changes) {
            SCOPED_TRACE(std::string(h.name) + " + " + c.name);
            TTxStringGrid g;
            Letters(g, 5, 3);
            h.hide(g);
            ASSERT_EQ(g.RowCount(), 3);
            c.change(g);
            h.show(g);
            ASSERT_EQ(g.RowCount(), 4);
            QStringList rows = Rows(g);
            if (std::string(h.name) == "folded node")
                rows[1] = rows[1].mid(rows[1].indexOf(QLatin1Char('|'))); // the node's own column 0
            QStringList want = Expected(QString::fromLatin1(c.rows), 3);
            if (std::string(h.name) == "folded node")
                want[1] = want[1].mid(want[1].indexOf(QLatin1Char('|')));
            EXPECT_EQ(rows.mid(1), want.mid(1)); // MergeCols leaves the header row alone
        }
}

TEST_F(GridStructure, SwappedColumnsTakeTheirWidthsAndFlagsAlong)
{
    TTxStringGrid g;
    Letters(g, 5, 2);
    g.setColWidths(1, 31);
    g.setColWidths(3, 53);
    g.HideColumn(2);
    g.SwapColumns(1, 3); // real columns: the displayed 1 and 2
    EXPECT_EQ(g.cells(1, 1), QStringLiteral("d1"));
    EXPECT_EQ(g.colWidths(1), 53);
    EXPECT_EQ(g.colWidths(2), 31);
    EXPECT_TRUE(g.IsHiddenColumn(2));
    g.SwapColumns(2, 4); // a hidden column stays hidden where it goes
    EXPECT_TRUE(g.IsHiddenColumn(4));
    EXPECT_FALSE(g.IsHiddenColumn(2));
    EXPECT_EQ(g.cells(2, 1), QStringLiteral("e1"));
}

TEST_F(GridStructure, LoadsReplaceHiddenFilteredAndMergedCells)
{
    QTemporaryDir dir;
    const QString native = dir.filePath(QStringLiteral("f.txg")), csv = dir.filePath(QStringLiteral("f.csv"));
    {
        // The file: a plain 3 x 4 grid f00 .. f23 (column, row).
        TTxStringGrid f;
        f.setColCount(3);
        f.setRowCount(4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                f.setCells(c, r, QStringLiteral("f%1%2").arg(c).arg(r));
        f.SaveToFile(native);
        f.OutputToCSV(csv, false);
    }
    QStringList file;
    for (int r = 0; r < 4; ++r)
        file << QStringLiteral("f0%1|f1%1|f2%1").arg(r);
    struct Before {
        const char* name;
        std::function<void(TTxStringGrid&)> set;
    };
    const Before befores[] = {
        {"HideRows", [](TTxStringGrid& g) { g.HideRows(2, 4); }},
        {"filter", [](TTxStringGrid& g) { FilterOn(g, 1, QStringLiteral("b1")); }},
        {"merged",
         [](TTxStringGrid& g) {
             g.MergeCells(1, 1, 1, 2);
             g.MergeCells(0, 3, 2, 1);
         }},
    };
    struct Load {
        const char* name;
        std::function<void(TTxStringGrid&)> load;
    };
    const Load loads[] = {
        {"LoadFromFile", [&](TTxStringGrid& g) { g.LoadFromFile(native); }},
        {"LoadFromCSV", [&](TTxStringGrid& g) { g.LoadFromCSV(csv); }},
        {"LoadFromStream",
         [&](TTxStringGrid& g) {
             QFile in(native);
             ASSERT_TRUE(in.open(QIODevice::ReadOnly));
             g.LoadFromStream(in);
         }},
    };
    for (const Before& b : befores)
        for (const Load& l : loads) {
            SCOPED_TRACE(std::string(b.name) + " + " + l.name);
            TTxStringGrid g;
            Letters(g, 3, 5);
            b.set(g);
            l.load(g);
            EXPECT_FALSE(g.FilterActive());
            g.SetFilterActive(false);
            g.UnHideRowsAll();
            EXPECT_EQ(g.NumHiddenRows(), 0);
            EXPECT_EQ(Rows(g), file);
            for (int r = 0; r < g.rowCount(); ++r)
                for (int c = 0; c < g.colCount(); ++c)
                    EXPECT_FALSE(g.IsMergedCell(c, r)) << c << "," << r;
        }
}

TEST_F(GridStructure, FixedRowsComeBackWithTheirRows)
{
    TTxStringGrid g;
    Letters(g, 3, 3);
    g.HideRows(1, 3); // every data row
    g.UnHideRowsAll();
    EXPECT_EQ(g.fixedRows(), 1);
    g.RemoveRows(1, 3);
    g.AddRow();
    EXPECT_EQ(g.fixedRows(), 1);
}

TEST_F(GridStructure, TheGroupedColumnComesBackWhereItsNeighboursWent)
{
    TTxStringGrid g;
    // Names, a column to remove, groups; grouped by column 3.
    Letters(g, 4, 4);
    const QStringList groups{"Grupa", "A", "B", "A", "B"};
    for (int r = 0; r <= 4; ++r)
        g.setCells(3, r, groups[r]);
    g.Group(3);
    g.RemoveCols(2, 1);
    g.HideRow(g.RemapRowInv(2)); // a row hidden inside group A
    g.UnGroup();
    g.UnHideRowsAll();
    ASSERT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.cells(2, 0), QStringLiteral("Grupa"));
    for (int r = 1; r < g.RowCount(); ++r) {
        const int own = g.cells(1, r).mid(1).toInt(); // b1 .. b4 name the rows
        EXPECT_EQ(g.cells(2, r), groups[own]) << r;
    }
}

TEST_F(GridStructure, HiddenColumnsAreSavedInTheGridsOrder)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("h.csv"));
    TTxStringGrid g;
    Letters(g, 4, 1);
    g.HideColumn(1);
    g.SaveWithHiddenColumns = true;
    g.OutputToCSV(csv, false);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString first = QString::fromLatin1(f.readLine()).trimmed();
    EXPECT_EQ(first.split(QRegularExpression(QStringLiteral("[;,\\t]"))), (QStringList{"a0", "b0", "c0", "d0"}));
}

TEST_F(GridStructure, AFoldedGroupLeavesWithItsRows)
{
    TTxStringGrid g;
    g.setColCount(4);
    g.setRowCount(6);
    const QStringList rows[] = {{"", "Nazwa", "Kwota", "Grupa"},
                                {"", "n1", "1", "A"},
                                {"", "n2", "2", "A"},
                                {"", "n3", "4", "B"},
                                {"", "n4", "8", "B"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            g.setCells(c, r, rows[r][c]);
    g.FloatingFooter().SetVisible(true); // the last row sums the amounts
    g.FloatingFooter().SetColumnCalc(2, acSUM);
    g.CellsChanged(TRect{0, 0, 3, 5});
    g.Group(3);
    g.ContractAll(); // the header, the nodes of A and B, the footer
    ASSERT_EQ(g.RowCount(), 4);
    ASSERT_TRUE(g.IsNode(2));
    g.RemoveRows(2, 1); // B's node, folded
    EXPECT_DOUBLE_EQ(g.GetFloats(2, g.RowCount() - 1), 3);
    EXPECT_EQ(g.NodeCount(), 1);
    g.ExpandAll();
    EXPECT_EQ(g.RowCount(), 5); // A's node and rows, nothing of B
    EXPECT_EQ(g.NumHiddenRows(), 0);
    g.UnGroup();
    QStringList names;
    for (int r = 1; r < g.RowCount() - 1; ++r)
        names << g.cells(1, r) + QLatin1Char('=') + g.cells(3, r);
    EXPECT_EQ(names, (QStringList{"n1=A", "n2=A"}));
}

TEST_F(GridStructure, RowsInsertedFromAFileGoBeforeTheFooters)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("w.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x1,y1,z1\r\nx2,y2,z2\r\n");
    }
    TTxStringGrid g;
    Letters(g, 3, 2);
    g.SetFixedFooters(1); // row 2 is the footer
    g.InsertFromCSV(csv);
    EXPECT_EQ(Rows(g), (QStringList{"a0|b0|c0", "a1|b1|c1", "x1|y1|z1", "x2|y2|z2", "a2|b2|c2"}));
}

TEST_F(GridStructure, ABlockRightOfAHiddenColumnIsFoundByItsRealColumns)
{
    TTxStringGrid g;
    Letters(g, 7, 3);
    g.resize(600, 200);
    keyboard::showFocused(g);
    g.MergeCells(3, 1, 2, 1); // real columns 3 and 4 of row 1
    g.HideColumn(1);          // shown: a c d e f g, the block at displayed 2 .. 3
    g.moveCurrentRaw(3, 1);   // its covered cell
    g.SelectBaseCell();
    EXPECT_EQ(g.col(), 2);
    keyboard::key(g, Qt::Key_Right); // past the block
    EXPECT_EQ(g.col(), 4);
    EXPECT_EQ(g.cells(4, 1), QStringLiteral("e1")); // the covered cell keeps its text
}

// The columns each HTML row covers, a block by its colspan.
std::vector<int> HTMLRowWidths(TTxStringGrid& g)
{
    std::vector<int> widths;
    static const QRegularExpression span(QStringLiteral("colspan=\"(\\d+)\""));
    for (const QString& line : files::HTMLLines(g))
        if (line == QStringLiteral("<tr>"))
            widths.push_back(0);
        else if (line.startsWith(QStringLiteral("<td")) || line.startsWith(QStringLiteral("<th"))) {
            const QRegularExpressionMatch m = span.match(line);
            widths.back() += m.hasMatch() ? m.captured(1).toInt() : 1;
        }
    return widths;
}

TEST_F(GridStructure, MergedBlocksStayOverTheCellsTheyWereMadeOn)
{
    TTxStringGrid g;
    Letters(g, 6, 4);
    g.setOptions(g.options() | ui::goEditing);
    g.resize(600, 200);
    keyboard::showFocused(g);
    // A heading over columns 3 and 4, column 2 hidden: one block at displayed 2 .. 3, with
    // column 5 beside it on its own, and every HTML row as wide as the others.
    g.MergeCells(3, 0, 2, 1);
    g.HideColumn(2);
    EXPECT_EQ(g.FullCell(2, 0), (TGridRect{2, 0, 3, 0}));
    EXPECT_EQ(g.FullCell(4, 0), (TGridRect{4, 0, 4, 0}));
    EXPECT_EQ(g.BaseCell(4, 0), TPoint(3, 0));
    EXPECT_EQ(HTMLRowWidths(g), std::vector<int>(5, 5));
    g.UnHideColumnsAll();

    // A block over rows 1 .. 3 with row 2 hidden covers rows 1 and 3 only: a click on the row
    // after it edits that row's own cell.
    g.MergeCells(1, 1, 1, 3);
    g.HideRow(2);
    EXPECT_EQ(g.CellSpan(1, 1), TPoint(0, 1));
    EXPECT_EQ(g.FullCell(1, 3), (TGridRect{1, 3, 1, 3}));
    const QRect below = g.platformCellRect(1, 3).toQRect();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, below.center());
    keyboard::type(g, QStringLiteral("x"));
    keyboard::key(g, Qt::Key_Return);
    EXPECT_EQ(g.cells(1, 3), QStringLiteral("x"));
    EXPECT_EQ(g.cells(1, 1), QStringLiteral("b1"));
    g.UnHideRowsAll();
    EXPECT_EQ(g.CellSpan(1, 1), TPoint(0, 2));
    EXPECT_EQ(g.cells(1, 4), QStringLiteral("x"));

    // With its first column hidden, a block opens with that column's text and writes it there.
    g.MergeCells(2, 4, 2, 1);
    g.HideColumn(2);
    g.moveCurrentRaw(2, 4);
    keyboard::key(g, Qt::Key_F2);
    QLineEdit* e = g.findChild<QLineEdit*>();
    ASSERT_TRUE(e && e->isVisible());
    EXPECT_EQ(e->text(), QStringLiteral("c4"));
    e->setText(QStringLiteral("y"));
    keyboard::key(g, Qt::Key_Return);
    EXPECT_EQ(g.cells(2, 4), QStringLiteral("y"));
    EXPECT_EQ(g.cells(3, 4), QStringLiteral("d4"));
}

TEST_F(GridStructure, TheSelectedTextLeavesHiddenColumnsOut)
{
    TTxStringGrid g;
    Letters(g, 4, 2);
    g.HideColumn(2); // shown: a b d
    g.setSelection(TGridRect{1, 1, 2, 1});
    EXPECT_EQ(g.SelectedText().trimmed(), QStringLiteral("b1\td1"));
}

TEST_F(GridStructure, ARowInsertedWhileTheFilterShowsNoneStaysWhenItGoesOff)
{
    // Rows 1 and 2 are data, row 3 the floating footer; the filter shows its own empty row,
    // and a row is inserted before it or after it.
    for (int at : {1, 2}) {
        SCOPED_TRACE(at);
        TTxStringGrid g;
        Letters(g, 3, 3);
        g.FloatingFooter().SetVisible(true);
        FilterOn(g, 1, QStringLiteral("x"));
        g.InsertRows(at, 1);
        for (int c = 0; c < 3; ++c)
            g.setCells(c, at, QStringLiteral("n%1").arg(c));
        g.SetFilterActive(false);
        EXPECT_EQ(Rows(g), (QStringList{"a0|b0|c0", "a1|b1|c1", "a2|b2|c2", "n0|n1|n2", "a3|b3|c3"}));
    }
}

TEST_F(GridStructure, GroupsFoldAndUnfoldAroundRowsHiddenBefore)
{
    TTxStringGrid g;
    Letters(g, 4, 6); // column 1 names the rows, column 3 their group
    const QStringList groups{"Grupa", "B", "A", "B", "A", "B", "A"};
    for (int r = 0; r <= 6; ++r)
        g.setCells(3, r, groups[r]);
    g.HideRows(3, 4); // a row of each group
    g.Group(3);
    g.ContractAll();
    EXPECT_EQ(g.RowCount(), 3); // the header and the nodes of A and B
    g.ExpandAll();
    EXPECT_EQ(g.NumHiddenRows(), 2); // the rows hidden before stay hidden
    g.UnGroup();
    QStringList shown;
    for (int r = 1; r < g.RowCount(); ++r)
        shown << g.cells(1, r);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"b1", "b2", "b5", "b6"}));
    g.UnHideRowsAll();
    ASSERT_EQ(g.RowCount(), 7);
    for (int r = 1; r < g.RowCount(); ++r) {
        const int own = g.cells(1, r).mid(1).toInt();
        EXPECT_EQ(g.cells(3, r), groups[own]) << r;
    }
}
