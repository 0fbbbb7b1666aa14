// The grid's structure against a plain model: seeded random sequences of public calls (rows and
// columns inserted, removed, moved, swapped and counted; rows and columns hidden and shown; a
// filter on and off; grouping; merging and splitting; sorting; files written and read back;
// the Delete and Insert keys; an edit ended by Return, Tab or the program), and after each
// step every cell with its row and its column, nothing lost, duplicated or brought back, the
// footer the sums of the rows shown and every merged block over its own cells. A failure
// prints the shortest sequence of calls found that still fails. Left out: the keys while rows
// are hidden, and a filter that shows no row.
// TARNEX_GRID_SEQUENCES and TARNEX_GRID_SEED set the run (scripts/grid-model-run runs many).
#include "grid/core/Txgrid.h"
#include "support/DesktopSettings.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <random>

using namespace grid;

namespace {

// A cell's text names its row and its column: row id * 100 + column id (ids of columns stay
// below 100), so that the footer's sums are sums of known numbers. The header row holds "H"
// and the column id.
QString Tag(int Row, int Col) { return Row == 0 ? QStringLiteral("H%1").arg(Col) : QString::number(Row * 100 + Col); }

enum TOpKind {
    opInsertRows,
    opRemoveRows,
    opMoveRow,
    opInsertCols,
    opRemoveCols,
    opMoveColumn,
    opSwapColumns,
    opColCount,
    opHideRows,
    opUnHideRows,
    opUnHideRowsAll,
    opHideColumn,
    opUnHideColumn,
    opUnHideColumnsAll,
    opFilterOn,
    opFilterOff,
    opSort,
    opGroup,
    opMerge,
    opSplit,
    opSaveLoadNative,
    opSaveLoadCSV,
    opDeleteKey,
    opInsertKey,
    opEdit,
    opKinds
};
const char* const kOpNames[] = {"InsertRows",
                                "RemoveRows",
                                "MoveRow",
                                "InsertCols",
                                "RemoveCols",
                                "MoveColumn",
                                "SwapColumns",
                                "SetColCount",
                                "HideRows",
                                "UnHideRows",
                                "UnHideRowsAll",
                                "HideColumn",
                                "UnHideColumn",
                                "UnHideColumnsAll",
                                "FilterOn",
                                "FilterOff",
                                "QSort",
                                "Group+UnGroup",
                                "MergeCells",
                                "SplitCells",
                                "SaveToFile+LoadFromFile",
                                "OutputToCSV+LoadFromCSV",
                                "Delete key",
                                "Insert key",
                                "edit"};

struct TOp {
    TOpKind Kind;
    int A = 0, B = 0, C = 0, D = 0;
    QString Text() const
    {
        return QStringLiteral("%1(%2, %3, %4, %5)").arg(QLatin1String(kOpNames[Kind])).arg(A).arg(B).arg(C).arg(D);
    }
};

struct TBlock {
    std::vector<int> Rows, Cols; // ids, top to bottom and left to right
};

// The reference: row and column ids in real order, which are hidden, the cells written, the
// merged blocks. Row 0 (the header) and the footer row are not among Rows.
struct TModel {
    struct TRow {
        int Id;
        bool Hidden = false;
    };
    struct TCol {
        int Id;
        bool Hidden = false;
        bool Calc = false; // the footer sums it
    };
    std::vector<TRow> Rows;
    std::vector<TCol> Cols;
    std::map<std::pair<int, int>, QString> Text;
    std::vector<TBlock> Blocks;
    bool Footer = false, FilterOn = false;
    int NextRow = 1, NextCol = 0;

    QString Cell(int Row, int Col) const
    {
        const auto it = Text.find({Row, Col});
        return it == Text.end() ? QString() : it->second;
    }
    int Shown() const
    {
        return int(std::count_if(Rows.begin(), Rows.end(), [](const TRow& r) { return !r.Hidden; }));
    }
    // Model positions of the shown rows, in order.
    std::vector<int> ShownRows() const
    {
        std::vector<int> out;
        for (int i = 0; i < int(Rows.size()); ++i)
            if (!Rows[std::size_t(i)].Hidden)
                out.push_back(i);
        return out;
    }
    int ShownCols() const
    {
        return int(std::count_if(Cols.begin(), Cols.end(), [](const TCol& c) { return !c.Hidden; }));
    }
    int RealOfDisplayedCol(int D) const
    {
        for (int c = 0; c < int(Cols.size()); ++c)
            if (!Cols[std::size_t(c)].Hidden && D-- == 0)
                return c;
        return -1;
    }
    int ColPos(int Id) const
    {
        for (int c = 0; c < int(Cols.size()); ++c)
            if (Cols[std::size_t(c)].Id == Id)
                return c;
        return -1;
    }
    int RowPos(int Id) const
    {
        for (int r = 0; r < int(Rows.size()); ++r)
            if (Rows[std::size_t(r)].Id == Id)
                return r;
        return -1;
    }
    // A block stays only while its cells are still a rectangle in the same order.
    void KeepWholeBlocks()
    {
        std::erase_if(Blocks, [&](const TBlock& b) {
            for (std::size_t i = 0; i < b.Rows.size(); ++i)
                if (RowPos(b.Rows[i]) < 0 || (i > 0 && RowPos(b.Rows[i]) != RowPos(b.Rows[i - 1]) + 1))
                    return true;
            for (std::size_t i = 0; i < b.Cols.size(); ++i)
                if (ColPos(b.Cols[i]) < 0 || (i > 0 && ColPos(b.Cols[i]) != ColPos(b.Cols[i - 1]) + 1))
                    return true;
            return false;
        });
    }
    // The row holding a block's text: its first, or its first shown while that is hidden.
    int TextRow(const TBlock& b) const
    {
        for (int r : b.Rows)
            if (!Rows[std::size_t(RowPos(r))].Hidden)
                return r;
        return b.Rows[0];
    }
    // The text a cell shows: its block's text when it is covered.
    QString Shows(int Row, int Col) const
    {
        for (const TBlock& b : Blocks)
            if (std::find(b.Rows.begin(), b.Rows.end(), Row) != b.Rows.end()
                && std::find(b.Cols.begin(), b.Cols.end(), Col) != b.Cols.end())
                return Cell(TextRow(b), b.Cols[0]);
        return Cell(Row, Col);
    }
    bool InBlock(int Row, int Col) const
    {
        for (const TBlock& b : Blocks)
            if (std::find(b.Rows.begin(), b.Rows.end(), Row) != b.Rows.end()
                && std::find(b.Cols.begin(), b.Cols.end(), Col) != b.Cols.end())
                return true;
        return false;
    }
};

class TRun {
public:
    TRun(bool Footer, int Cols, int Rows, const QString& Dir) : FDir(Dir)
    {
        G.setColCount(Cols);
        G.setRowCount(Rows + 1 + (Footer ? 1 : 0));
        G.setFixedCols(1);
        G.setFixedRows(1);
        G.setOptions(G.options() | ui::goEditing);
        G.Navigation().AllowInsertRow = true;
        G.Navigation().AllowDeleteRow = true;
        G.resize(500, 300);
        M.Footer = Footer;
        for (int c = 0; c < Cols; ++c)
            M.Cols.push_back({M.NextCol++});
        for (int r = 0; r < Rows; ++r)
            M.Rows.push_back({M.NextRow++});
        for (int c = 0; c < Cols; ++c) {
            Write(0, c, 0);
            for (int r = 0; r < Rows; ++r)
                Write(r + 1, c, M.Rows[std::size_t(r)].Id);
        }
        if (Footer) {
            TFloatingFooter& f = G.FloatingFooter();
            f.SetVisible(true);
            for (int c = 1; c < Cols; ++c) {
                f.SetColumnCalc(c, acSUM);
                M.Cols[std::size_t(c)].Calc = true;
            }
        }
        G.CellsChanged(TRect{0, 0, G.colCount() - 1, G.rowCount() - 1});
    }

    // The grid's displayed data rows (below the header, above the footer).
    int DataRows() const { return G.rowCount() - 1 - (M.Footer ? 1 : 0); }

    // Applies one call to the grid and the model; false when it does not apply now.
    bool Apply(const TOp& op)
    {
        const int shown = M.Shown(), real = int(M.Cols.size());
        switch (op.Kind) {
        case opInsertRows: {
            const int d = 1 + op.A % (shown + 1), n = 1 + op.B % 2;
            const std::vector<int> pos = M.ShownRows();
            const int at = d - 1 < int(pos.size()) ? pos[std::size_t(d - 1)] : int(M.Rows.size());
            G.InsertRows(d, n);
            for (int k = 0; k < n; ++k) {
                M.Rows.insert(M.Rows.begin() + at + k, TModel::TRow{M.NextRow++});
                for (int c = 0; c < real; ++c)
                    Write(d + k, c, M.Rows[std::size_t(at + k)].Id);
            }
            M.KeepWholeBlocks();
            break;
        }
        case opRemoveRows: {
            if (shown == 0)
                return false;
            const int d = 1 + op.A % shown, n = std::min(1 + op.B % 2, shown - d + 1);
            const std::vector<int> pos = M.ShownRows();
            G.RemoveRows(d, n);
            for (int k = n - 1; k >= 0; --k)
                M.Rows.erase(M.Rows.begin() + pos[std::size_t(d - 1 + k)]);
            M.KeepWholeBlocks();
            break;
        }
        case opMoveRow: {
            if (shown < 2)
                return false;
            const int from = 1 + op.A % shown, to = 1 + op.B % shown;
            if (from == to)
                return false;
            const std::vector<int> pos = M.ShownRows();
            std::vector<TModel::TRow> moved;
            for (int p : pos)
                moved.push_back(M.Rows[std::size_t(p)]);
            const TModel::TRow r = moved[std::size_t(from - 1)];
            moved.erase(moved.begin() + from - 1);
            moved.insert(moved.begin() + to - 1, r);
            for (std::size_t i = 0; i < pos.size(); ++i)
                M.Rows[std::size_t(pos[i])] = moved[i];
            G.MoveRow(from, to);
            M.KeepWholeBlocks();
            break;
        }
        case opInsertCols: {
            const int c = 1 + op.A % real, n = 1 + op.B % 2;
            if (M.NextCol + n >= 100)
                return false;
            G.InsertCols(c, n);
            for (int k = 0; k < n; ++k)
                M.Cols.insert(M.Cols.begin() + c + k, TModel::TCol{M.NextCol++});
            for (int k = 0; k < n; ++k) {
                Write(0, c + k, 0);
                WriteColumn(c + k);
            }
            M.KeepWholeBlocks();
            break;
        }
        case opRemoveCols: {
            if (real < 2)
                return false;
            const int c = 1 + op.A % (real - 1), n = std::min(1 + op.B % 2, real - c);
            int shownGone = 0;
            for (int k = c; k < c + n; ++k)
                shownGone += M.Cols[std::size_t(k)].Hidden ? 0 : 1;
            if (shownGone >= M.ShownCols())
                return false;
            G.RemoveCols(c, n);
            M.Cols.erase(M.Cols.begin() + c, M.Cols.begin() + c + n);
            M.KeepWholeBlocks();
            break;
        }
        case opMoveColumn: {
            const int sc = M.ShownCols();
            if (sc < 3)
                return false;
            const int from = 1 + op.A % (sc - 1), to = 1 + op.B % (sc - 1);
            if (from == to)
                return false;
            const int rf = M.RealOfDisplayedCol(from), rt = M.RealOfDisplayedCol(to);
            const TModel::TCol col = M.Cols[std::size_t(rf)];
            M.Cols.erase(M.Cols.begin() + rf);
            M.Cols.insert(M.Cols.begin() + rt, col);
            G.MoveColumn(from, to);
            M.KeepWholeBlocks();
            break;
        }
        case opSwapColumns: {
            if (real < 3)
                return false;
            const int a = 1 + op.A % (real - 1), b = 1 + op.B % (real - 1);
            if (a == b)
                return false;
            std::swap(M.Cols[std::size_t(a)], M.Cols[std::size_t(b)]);
            G.SwapColumns(a, b);
            M.KeepWholeBlocks();
            break;
        }
        case opColCount: {
            // A smaller count takes the last displayed columns away, a larger one adds shown
            // columns at the end.
            const int sc = M.ShownCols(), n = 2 + op.A % (sc + 1);
            if (n == sc || M.NextCol + (n - sc) >= 100)
                return false;
            G.SetColCount(n);
            for (int d = sc - 1; d >= n; --d)
                M.Cols.erase(M.Cols.begin() + M.RealOfDisplayedCol(d));
            for (int d = sc; d < n; ++d) {
                M.Cols.push_back({M.NextCol++});
                const int c = int(M.Cols.size()) - 1;
                Write(0, c, 0);
                WriteColumn(c);
            }
            M.KeepWholeBlocks();
            break;
        }
        case opHideRows:
        case opUnHideRows: {
            // Showing starts from a hidden row.
            const bool hide = op.Kind == opHideRows;
            if (M.Rows.empty() || (!hide && !M.Rows[std::size_t(op.A % int(M.Rows.size()))].Hidden))
                return false;
            const int a = op.A % int(M.Rows.size()), b = std::min(a + op.B % 3, int(M.Rows.size()) - 1);
            if (hide)
                G.HideRows(a + 1, b + 1);
            else
                G.UnHideRows(a + 1, b + 1);
            for (int r = a; r <= b; ++r)
                M.Rows[std::size_t(r)].Hidden = hide;
            break;
        }
        case opUnHideRowsAll:
            G.UnHideRowsAll();
            for (TModel::TRow& r : M.Rows)
                r.Hidden = false;
            break;
        case opHideColumn: {
            const int c = 1 + op.A % (real - 1 > 0 ? real - 1 : 1);
            if (c >= real || M.Cols[std::size_t(c)].Hidden)
                return false;
            G.HideColumn(c);
            M.Cols[std::size_t(c)].Hidden = true;
            break;
        }
        case opUnHideColumn: {
            const int c = op.A % real;
            if (!M.Cols[std::size_t(c)].Hidden)
                return false;
            G.UnHideColumn(c);
            M.Cols[std::size_t(c)].Hidden = false;
            break;
        }
        case opUnHideColumnsAll:
            if (M.FilterOn && shown == 0)
                return false; // the file would hold the filter's empty row
            G.UnHideColumnsAll();
            for (TModel::TCol& c : M.Cols)
                c.Hidden = false;
            break;
        case opFilterOn: {
            // Rows whose cell in the column is below a bound stay; only a column written in
            // every shown row is taken.
            if (M.FilterOn || real < 2 || shown == 0)
                return false;
            // One shown row at least stays (the filter's own empty row for none is not
            // modelled).
            const std::vector<int> pos = M.ShownRows();
            const int c = 1 + op.A % (real - 1);
            const int bound =
                M.Cell(M.Rows[std::size_t(pos[std::size_t(op.B % shown)])].Id, M.Cols[std::size_t(c)].Id).toInt() + 1;
            for (int p : pos)
                if (M.Cell(M.Rows[std::size_t(p)].Id, M.Cols[std::size_t(c)].Id).isEmpty())
                    return false;
            G.Filter().Clear();
            TFilterData* f = G.Filter().Add();
            f->Column = short(c);
            f->Condition = QStringLiteral("<%1").arg(bound);
            G.SetFilterActive(true);
            M.FilterOn = true;
            for (TModel::TRow& r : M.Rows)
                if (!r.Hidden && M.Cell(r.Id, M.Cols[std::size_t(c)].Id).toInt() >= bound)
                    r.Hidden = true;
            break;
        }
        case opFilterOff:
            if (!M.FilterOn)
                return false;
            G.SetFilterActive(false); // every hidden row shows again
            M.FilterOn = false;
            for (TModel::TRow& r : M.Rows)
                r.Hidden = false;
            break;
        case opSort:
        case opGroup: {
            if (M.FilterOn || shown < 2 || real < 2)
                return false;
            const int c = 1 + op.A % (real - 1);
            if (op.Kind == opSort) {
                G.SortSettings().Column = c;
                G.QSort();
            } else {
                // Rows hidden before go into their groups and stay hidden through the folds.
                if (M.Cols[std::size_t(c)].Hidden || c < 2)
                    return false;
                // The grouped column leaves and comes back: blocks over it are split.
                const int id = M.Cols[std::size_t(c)].Id;
                std::erase_if(M.Blocks, [id](const TBlock& b) {
                    return std::find(b.Cols.begin(), b.Cols.end(), id) != b.Cols.end();
                });
                G.Group(c);
                if (op.B % 2)
                    G.ContractAll();
                G.ExpandAll();
                G.UnGroup();
            }
            if (op.Kind == opGroup) {
                // Any order of the rows will do, the hidden ones among them; the model takes
                // the grid's.
                std::vector<TModel::TRow> now;
                for (int q = 1; q <= int(M.Rows.size()); ++q) {
                    const ui::StringGridCore::RowData* h = G.HiddenRow(q);
                    const int p = M.RowPos((h ? h->text(0) : G.cells(0, G.RemapRow(q))).toInt() / 100);
                    if (p >= 0)
                        now.push_back(M.Rows[std::size_t(p)]);
                }
                if (now.size() == M.Rows.size())
                    M.Rows = now;
                std::erase_if(M.Blocks, [](const TBlock& b) { return b.Rows.size() > 1; });
                break;
            }
            // Any order of the shown rows will do; the model takes the grid's.
            const std::vector<int> pos = M.ShownRows();
            std::vector<TModel::TRow> now;
            for (int d = 1; d <= DataRows() && d <= int(pos.size()); ++d) {
                const int p = M.RowPos(G.cells(0, d).toInt() / 100);
                if (p >= 0 && !M.Rows[std::size_t(p)].Hidden)
                    now.push_back(M.Rows[std::size_t(p)]);
            }
            if (now.size() == pos.size())
                for (std::size_t i = 0; i < pos.size(); ++i)
                    M.Rows[std::size_t(pos[i])] = now[i];
            // Blocks over more than one row are split, but for those wholly hidden, whose rows
            // stay; a covered cell keeps its own text.
            std::erase_if(M.Blocks, [this](const TBlock& b) {
                return b.Rows.size() > 1 && std::any_of(b.Rows.begin(), b.Rows.end(), [this](int r) {
                           return !M.Rows[std::size_t(M.RowPos(r))].Hidden;
                       });
            });
            break;
        }
        case opMerge: {
            // Over shown cells only, next to each other in the store, and apart from others.
            const int nc = 1 + op.C % 2, nr = 1 + op.D % 2;
            if (nc * nr < 2 || shown < nr || real < 2)
                return false;
            const int c = 1 + op.A % (real - 1), d = 1 + op.B % (shown - nr + 1);
            const std::vector<int> pos = M.ShownRows();
            // Over the rows from the first shown to the last, hidden ones between included.
            TBlock b;
            for (int p = pos[std::size_t(d - 1)]; p <= pos[std::size_t(d - 2 + nr)]; ++p)
                b.Rows.push_back(M.Rows[std::size_t(p)].Id);
            for (int k = 0; k < nc; ++k) {
                if (c + k >= real || M.Cols[std::size_t(c + k)].Hidden)
                    return false;
                b.Cols.push_back(M.Cols[std::size_t(c + k)].Id);
            }
            for (int r : b.Rows)
                for (int cc : b.Cols)
                    if (M.InBlock(r, cc))
                        return false;
            G.MergeCells(c, d, nc, nr);
            M.Blocks.push_back(b);
            break;
        }
        case opSplit: {
            if (M.Blocks.empty())
                return false;
            const TBlock b = M.Blocks[std::size_t(op.A % int(M.Blocks.size()))];
            const int p = M.RowPos(b.Rows[0]);
            if (M.Rows[std::size_t(p)].Hidden)
                return false;
            const std::vector<int> pos = M.ShownRows();
            const int d = 1 + int(std::find(pos.begin(), pos.end(), p) - pos.begin());
            G.SplitCells(M.ColPos(b.Cols[0]), d);
            std::erase_if(M.Blocks, [&](const TBlock& x) { return x.Rows == b.Rows && x.Cols == b.Cols; });
            break;
        }
        case opSaveLoadNative:
        case opSaveLoadCSV: {
            // The file holds the rows shown: loading it replaces the content, so that nothing
            // of the rows hidden or filtered before comes back, and the filter is off.
            if (M.FilterOn && shown == 0)
                return false; // the file would hold the filter's empty row
            G.UnHideColumnsAll();
            for (TModel::TCol& c : M.Cols)
                c.Hidden = false;
            const QString file = FDir + (op.Kind == opSaveLoadNative ? "/g.txg" : "/g.csv");
            if (op.Kind == opSaveLoadNative) {
                G.SaveToFile(file);
                G.LoadFromFile(file);
            } else {
                G.OutputToCSV(file, false);
                G.LoadFromCSV(file);
            }
            // The grid's own file holds what each cell shows, a covered cell its block's text;
            // a load writes the cells the file lists and leaves the others as they were.
            for (const TBlock& b : op.Kind == opSaveLoadNative ? M.Blocks : std::vector<TBlock>{})
                if (const QString t = M.Cell(M.TextRow(b), b.Cols[0]); !t.isEmpty())
                    for (int r : b.Rows)
                        for (int k : b.Cols)
                            M.Text[{r, k}] = t;
            std::erase_if(M.Rows, [](const TModel::TRow& r) { return r.Hidden; });
            M.FilterOn = false;
            M.Blocks.clear();
            break;
        }
        case opDeleteKey:
        case opInsertKey: {
            // The keys while rows are hidden or filtered are left out (see the note above).
            if (shown == 0 || shown != int(M.Rows.size()))
                return false;
            const std::vector<int> pos = M.ShownRows();
            Show();
            G.moveCurrentRaw(1, 1 + op.A % shown);
            G.SelectBaseCell(); // the current cell is never a covered one
            const int d = G.row();
            if (d < 1 || d > shown || (op.Kind == opDeleteKey && shown == 1))
                return false; // the only row would be emptied, and known by no cell
            keyboard::key(G, op.Kind == opDeleteKey ? Qt::Key_Delete : Qt::Key_Insert);
            if (op.Kind == opInsertKey) {
                M.Rows.insert(M.Rows.begin() + pos[std::size_t(d - 1)], TModel::TRow{M.NextRow++});
                for (int c = 0; c < real; ++c)
                    Write(d, c, M.Rows[std::size_t(pos[std::size_t(d - 1)])].Id);
            } else if (shown == 1) {
                // The only normal row is emptied, not removed.
                const int id = M.Rows[std::size_t(pos[0])].Id;
                for (const TModel::TCol& c : M.Cols)
                    M.Text.erase({id, c.Id});
            } else {
                M.Rows.erase(M.Rows.begin() + pos[std::size_t(d - 1)]);
            }
            M.KeepWholeBlocks();
            break;
        }
        case opEdit: {
            // A shown cell's text typed again through the editor and the edit ended by Return,
            // Tab or the program: the text lands in the cell (in a block, its base).
            const int sc = M.ShownCols();
            if (shown == 0 || sc < 2)
                return false;
            const int d = 1 + op.A % shown, dc = 1 + op.B % (sc - 1), c = M.RealOfDisplayedCol(dc);
            const int id = M.Rows[std::size_t(M.ShownRows()[std::size_t(d - 1)])].Id;
            const QString text = Tag(id, M.Cols[std::size_t(c)].Id);
            Show();
            G.moveCurrentRaw(dc, d);
            G.SelectBaseCell();
            keyboard::key(G, Qt::Key_F2);
            QLineEdit* e = G.editorMode() ? G.findChild<QLineEdit*>() : nullptr;
            if (!e || !e->isVisible()) {
                G.HideInplaceEdit();
                return false;
            }
            e->setText(text);
            switch (op.C % 3) {
            case 0: keyboard::key(G, Qt::Key_Return); break;
            case 1: keyboard::key(G, Qt::Key_Tab); break;
            default: G.HideInplaceEdit(); break;
            }
            // The base of the edited cell's block takes the text.
            int baseRow = id, baseCol = M.Cols[std::size_t(c)].Id;
            for (const TBlock& b : M.Blocks)
                if (std::find(b.Rows.begin(), b.Rows.end(), id) != b.Rows.end()
                    && std::find(b.Cols.begin(), b.Cols.end(), baseCol) != b.Cols.end()) {
                    baseRow = M.TextRow(b);
                    baseCol = b.Cols[0];
                }
            M.Text[{baseRow, baseCol}] = text;
            break;
        }
        default: return false;
        }
        G.CellsChanged(TRect{0, 0, G.colCount() + G.NumHiddenColumns() - 1, G.rowCount() - 1});
        return true;
    }

    // The first difference between the grid and the model, or nothing.
    std::optional<QString> Check()
    {
        const int real = int(M.Cols.size());
        if (G.colCount() + G.NumHiddenColumns() != real)
            return QStringLiteral("%1 real columns for %2").arg(G.colCount() + G.NumHiddenColumns()).arg(real);
        for (int c = 0; c < real; ++c)
            if (G.IsHiddenColumn(c) != M.Cols[std::size_t(c)].Hidden)
                return QStringLiteral("column %1 hidden: %2").arg(c).arg(G.IsHiddenColumn(c));
        if (G.fixedRows() != std::min(1, G.rowCount() - 1)) // while rows are there to be fixed
            return QStringLiteral("%1 fixed rows").arg(G.fixedRows());
        const std::vector<int> pos = M.ShownRows();
        if (DataRows() != int(pos.size()))
            return QStringLiteral("%1 rows shown for %2").arg(DataRows()).arg(pos.size());
        if (G.NumHiddenRows() != int(M.Rows.size() - pos.size()))
            return QStringLiteral("%1 rows hidden for %2").arg(G.NumHiddenRows()).arg(M.Rows.size() - pos.size());
        auto rowText = [&](auto text, int Id) -> std::optional<QString> {
            for (int c = 0; c < real; ++c) {
                const QString want = M.Cell(Id, M.Cols[std::size_t(c)].Id), got = text(c);
                if (got != want)
                    return QStringLiteral("row %1 column %2: \"%3\" for \"%4\"").arg(Id).arg(c).arg(got, want);
            }
            return std::nullopt;
        };
        if (auto e = rowText([&](int c) { return G.cells(c, 0); }, 0))
            return e;
        for (int d = 1; d <= int(pos.size()); ++d) {
            const int p = pos[std::size_t(d - 1)];
            if (G.RemapRowInv(d) != p + 1)
                return QStringLiteral("displayed row %1 is real %2 for %3").arg(d).arg(G.RemapRowInv(d)).arg(p + 1);
            if (auto e = rowText([&](int c) { return G.cells(c, d); }, M.Rows[std::size_t(p)].Id))
                return e;
        }
        for (int p = 0; p < int(M.Rows.size()); ++p) {
            if (!M.Rows[std::size_t(p)].Hidden)
                continue;
            ui::StringGridCore::RowData* h = G.HiddenRow(p + 1);
            if (!h)
                return QStringLiteral("real row %1 not hidden").arg(p + 1);
            if (auto e = rowText([&](int c) { return h->text(std::size_t(c)); }, M.Rows[std::size_t(p)].Id))
                return QStringLiteral("hidden ") + *e;
        }
        if (M.Footer) {
            const int last = G.rowCount() - 1;
            for (int c = 0; c < real; ++c) {
                if (!M.Cols[std::size_t(c)].Calc)
                    continue;
                // A covered cell counts with the value its block shows.
                double sum = 0;
                for (int p : pos)
                    sum += M.Shows(M.Rows[std::size_t(p)].Id, M.Cols[std::size_t(c)].Id).toDouble();
                if (std::abs(G.GetFloats(c, last) - sum) > 0.001)
                    return QStringLiteral("footer of column %1: %2 for %3").arg(c).arg(G.GetFloats(c, last)).arg(sum);
            }
        }
        // Every merged block over its own cells, and no other cell merged.
        for (int d = 1; d <= int(pos.size()); ++d)
            for (int c = 0; c < real; ++c) {
                const int rowId = M.Rows[std::size_t(pos[std::size_t(d - 1)])].Id, colId = M.Cols[std::size_t(c)].Id;
                const TBlock* b = nullptr;
                for (const TBlock& x : M.Blocks)
                    if (std::find(x.Rows.begin(), x.Rows.end(), rowId) != x.Rows.end()
                        && std::find(x.Cols.begin(), x.Cols.end(), colId) != x.Cols.end())
                        b = &x;
                if (!b) {
                    if (G.IsMergedCell(c, d))
                        return QStringLiteral("cell %1,%2 merged").arg(c).arg(d);
                    continue;
                }
                // What shows of it: its shown rows and columns, its text in its first column
                // and its first shown row.
                int rows = 0, cols = 0;
                for (int r : b->Rows)
                    rows += M.Rows[std::size_t(M.RowPos(r))].Hidden ? 0 : 1;
                for (int k : b->Cols)
                    cols += M.Cols[std::size_t(M.ColPos(k))].Hidden ? 0 : 1;
                const int baseCol = M.ColPos(b->Cols[0]);
                const int baseRow = 1 + int(std::find(pos.begin(), pos.end(), M.RowPos(M.TextRow(*b))) - pos.begin());
                if (G.BaseCell(c, d) != TPoint(baseCol, baseRow)
                    || G.CellSpan(c, d) != TPoint(std::max(0, cols - 1), rows - 1))
                    return QStringLiteral("cell %1,%2 not in its block at %3,%4")
                        .arg(c)
                        .arg(d)
                        .arg(baseCol)
                        .arg(baseRow);
            }
        return std::nullopt;
    }

    TTxStringGrid G;
    TModel M;

private:
    void Show()
    {
        if (!G.isVisible())
            keyboard::showFocused(G);
    }
    // The cells of a new column in the rows shown (a hidden row's stays empty).
    void WriteColumn(int c)
    {
        const std::vector<int> pos = M.ShownRows();
        for (int d = 1; d <= DataRows() && d <= int(pos.size()); ++d)
            Write(d, c, M.Rows[std::size_t(pos[std::size_t(d - 1)])].Id);
    }
    void Write(int d, int c, int Id)
    {
        G.setCells(c, d, Tag(Id, M.Cols[std::size_t(c)].Id));
        M.Text[{Id, M.Cols[std::size_t(c)].Id}] = Tag(Id, M.Cols[std::size_t(c)].Id);
    }
    QString FDir;
};

struct TSequence {
    bool Footer;
    int Cols, Rows;
    std::vector<TOp> Ops;
};

TSequence MakeSequence(std::mt19937& rng)
{
    TSequence s;
    s.Footer = rng() % 2 == 0;
    s.Cols = 3 + int(rng() % 4);
    s.Rows = 2 + int(rng() % 6);
    const int n = 10 + int(rng() % 31);
    for (int i = 0; i < n; ++i)
        s.Ops.push_back(
            TOp{TOpKind(rng() % opKinds), int(rng() % 64), int(rng() % 64), int(rng() % 64), int(rng() % 64)});
    return s;
}

// The step at which the sequence first fails and what failed; nothing when it passes.
std::optional<std::pair<std::size_t, QString>> RunSequence(const TSequence& s, const QString& Dir)
{
    TRun run(s.Footer, s.Cols, s.Rows, Dir);
    if (auto e = run.Check())
        return std::make_pair(std::size_t(0), QStringLiteral("at the start: ") + *e);
    for (std::size_t i = 0; i < s.Ops.size(); ++i) {
        if (!run.Apply(s.Ops[i]))
            continue;
        if (auto e = run.Check())
            return std::make_pair(i, *e);
    }
    return std::nullopt;
}

// The failing sequence cut down: the calls after the failure, then each call that is not
// needed for a failure, left out.
TSequence ShrinkSequence(TSequence s, std::size_t failedAt, const QString& Dir)
{
    s.Ops.resize(failedAt + 1);
    for (bool less = true; less;) {
        less = false;
        for (std::size_t i = 0; i < s.Ops.size(); ++i) {
            TSequence t = s;
            t.Ops.erase(t.Ops.begin() + std::ptrdiff_t(i));
            if (auto f = RunSequence(t, Dir)) {
                t.Ops.resize(f->first + 1);
                s = t;
                less = true;
                break;
            }
        }
    }
    return s;
}

QString Describe(const TSequence& s)
{
    QString out = QStringLiteral("grid of %1 columns, header and %2 rows%3:\n")
                      .arg(s.Cols)
                      .arg(s.Rows)
                      .arg(s.Footer ? QStringLiteral(" and a footer summing columns 1..") : QString());
    for (const TOp& op : s.Ops)
        out += QStringLiteral("  ") + op.Text() + QLatin1Char('\n');
    return out;
}

class GridStructureModel : public DesktopSettings {
protected:
    void SetUp() override
    {
        DesktopSettings::SetUp();
        setPolish(QStringLiteral("dd.MM.yyyy"));
    }
};

} // namespace


TEST_F(GridStructureModel, RandomSequencesKeepEveryCellWithItsRowAndColumn)
{
    const int count = qEnvironmentVariableIsSet("TARNEX_GRID_SEQUENCES")
        ? qEnvironmentVariableIntValue("TARNEX_GRID_SEQUENCES")
        : 3000;
    const unsigned seed = qEnvironmentVariableIsSet("TARNEX_GRID_SEED")
        ? unsigned(qEnvironmentVariableIntValue("TARNEX_GRID_SEED"))
        : 62u;
    // Files written and read back at every few calls: in memory where the system has room
    // for them, so that flushing them to a disk does not set the pace.
    QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                          ? QStringLiteral("/dev/shm/tarnex-grid-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/tarnex-grid-XXXXXX"));
    std::mt19937 rng(seed);
    int failed = 0;
    std::map<QString, int> kinds; // first failing call of each shrunk sequence
    for (int i = 0; i < count; ++i) {
        const TSequence s = MakeSequence(rng);
        const auto f = RunSequence(s, dir.path());
        if (!f)
            continue;
        ++failed;
        const TSequence small = ShrinkSequence(s, f->first, dir.path());
        const auto g = RunSequence(small, dir.path());
        const QString what = g ? g->second : f->second;
        QString kind = what.section(QLatin1Char(':'), 0, 0);
        kind.remove(QRegularExpression(QStringLiteral("[0-9, ]+")));
        if (kinds[kind]++ < 2)
            ADD_FAILURE() << "sequence " << i << " fails: " << qPrintable(what) << "\n" << qPrintable(Describe(small));
    }
    for (const auto& [kind, n] : kinds)
        std::cout << "  " << n << " failing sequences end on: " << qPrintable(kind) << "\n";
    EXPECT_EQ(failed, 0) << "of " << count << " sequences";
}
