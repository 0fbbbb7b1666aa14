// TTxStringGrid: tree nodes, kept as cell objects in column 0. Contracting a node hides the
// rows under it and expanding shows them, through the grid's hidden rows.
#include "grid/core/Txgrid.h"

namespace grid {

void TTxStringGrid::AddNode(int ARow, int Span)
{
    TCellGraphic* g = NewGraphic(0, RemapRow(ARow), ctNode, haBeforeText, vaCenter);
    if (!g)
        return;
    g->State = false; // expanded
    g->Value = Span;
    g->SecondValue = ARow;
    if (++FNodeCount == 1)
        RepaintColumn(0);
    if (col() == 0)
        moveCurrentRaw(1, row());
}

void TTxStringGrid::RemoveNode(int ARow)
{
    ExpandNode(ARow);
    // The count follows the nodes that really go.
    if (RemoveCellGraphic(0, RemapRow(ARow), ctNode) && FNodeCount > 0)
        --FNodeCount;
}

bool TTxStringGrid::GetNodeState(int ARow)
{
    const TCellGraphic* g = GetCellGraphic(0, ARow);
    return g && g->CellType == ctNode && g->State;
}

void TTxStringGrid::SetNodeState(int ARow, bool Contracted)
{
    const TCellGraphic* g = GetCellGraphic(0, ARow);
    if (!g || g->CellType != ctNode || g->State == Contracted)
        return;
    if (Contracted)
        ContractNode(RemapRowInv(ARow));
    else
        ExpandNode(RemapRowInv(ARow));
}

int TTxStringGrid::GetNodeSpan(int ARow)
{
    const TCellGraphic* g = GetCellGraphic(0, ARow);
    return g && g->CellType == ctNode ? g->Value : -1;
}

bool TTxStringGrid::IsNode(int ARow) { return GetCellType(0, ARow) == ctNode; }

int TTxStringGrid::NextNodeRow(int ADisplayRow)
{
    for (int r = ADisplayRow + 1; r < rowCount(); ++r)
        if (IsNode(r))
            return r;
    return rowCount();
}

// The real rows under the node displayed at B: its span's, or those up to the next node.
std::pair<int, int> TTxStringGrid::NodeRows(int B, const TCellGraphic& Node)
{
    const int real = RemapRowInv(B);
    const int last = Node.Value > 0 ? std::min(real + Node.Value, rowCount() + NumHiddenRows()) - 1
                                    : RemapRowInv(NextNodeRow(B)) - 1;
    return {real + 1, last};
}

void TTxStringGrid::ExpandNode(int ARow)
{
    const int b = RemapRow(ARow);
    TCellGraphic* g = GetCellGraphic(0, b);
    if (!g || g->CellType != ctNode || !g->State)
        return;
    g->State = false;
    // The rows the node hid come back; rows hidden before it contracted stay hidden.
    const auto [first, last] = NodeRows(b, *g);
    const std::vector<int> kept = std::move(g->HiddenBefore);
    BeginUpdate();
    for (int q = first, k = 0; q <= last;) {
        while (k < int(kept.size()) && first - 1 + kept[std::size_t(k)] < q)
            ++k;
        const int stop = k < int(kept.size()) ? std::min(last + 1, first - 1 + kept[std::size_t(k)]) : last + 1;
        for (int h = q; h < stop; ++h)
            if (FHiddenRows.IsHidden(h)) {
                UnHideRows(h, stop - 1);
                break;
            }
        q = stop + 1;
    }
    EndUpdate();
    RepaintCell(0, b);
}

void TTxStringGrid::ContractNode(int ARow)
{
    HideInplaceEdit(); // the edit ends, validated, before the rows under it hide
    const int b = RemapRow(ARow);
    TCellGraphic* g = GetCellGraphic(0, b);
    if (!g || g->CellType != ctNode || g->State)
        return;
    g->State = true;
    // Rows hidden by a span reaching past the last row end at the last row.
    const auto [first, last] = NodeRows(b, *g);
    g->HiddenBefore.clear();
    for (int q = first; q <= last; ++q)
        if (FHiddenRows.IsHidden(q))
            g->HiddenBefore.push_back(q - first + 1);
    if (first <= last)
        HideRows(first, last);
    RepaintCell(0, b);
}

void TTxStringGrid::ExpandAll()
{
    BeginUpdate();
    for (int r = 1; r < rowCount() + NumHiddenRows(); ++r)
        ExpandNode(r);
    EndUpdate();
}

void TTxStringGrid::ContractAll()
{
    BeginUpdate();
    for (int r = rowCount() + NumHiddenRows() - 1; r >= 1; --r)
        ContractNode(r);
    EndUpdate();
}

int TTxStringGrid::GetNodeSpanType(int ARow)
{
    if (IsNode(ARow))
        return 0;
    int n = ARow - 1;
    while (n >= 0 && !IsNode(n))
        --n;
    if (n < 0)
        return 0;
    if (ARow == rowCount() - FixedFooters() - 1)
        return 1;
    const TCellGraphic* g = GetCellGraphic(0, n);
    if (g->Value == ARow - n + 1 && !g->State)
        return 1;
    return 2;
}

void TTxStringGrid::RepaintColumn(int ACol)
{
    const TRect c = GetCellRect(ACol, 0);
    invalidateRect(TRect{c.Left, 0, c.Right, clientHeight()});
}

} // namespace grid
