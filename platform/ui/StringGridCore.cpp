/*
 * Holds the data and geometry of a text grid apart from any widget: per-row cell texts and cell
 * objects in a row store, row heights and column widths, leading fixed rows and columns, trailing
 * fixed columns and footers, the current cell with its anchor, and the scroll position. Cells are
 * kept lazily: a row or a cell vector grows only when a non-empty text or an object is written,
 * and reads past the stored end give an empty text or null. Most structural edits call
 * releaseAside first, change the store and the heights in step, and call replaceRows or
 * replaceCols so that objects from the first changed row on are re-placed when next read. They end
 * by clamping the current cell and the scroll into the normal cells. Layout, hit testing, visible
 * counts and scroll limits all work from the client size given to setClientSize, with trailing
 * bands pinned to the client's far edge.
 */
#include "platform/ui/StringGridCore.h"

#include <algorithm>
#include <climits>
#include <type_traits>

namespace ui {

namespace {
// One shared empty string, so that cellRef can return a reference even for a cell that was never
// stored.
const QString& emptyText()
{
    static const QString e;
    return e;
}
} // namespace

const QString& StringGridCore::emptyCell() { return emptyText(); }

// A shared empty RowData, handed out by reference where there is no row to show.
const StringGridCore::RowData& StringGridCore::emptyRow()
{
    static const RowData none;
    return none;
}

// Widths, heights and stored rows start with one entry per column or row of the member defaults,
// so every index below the counts is backed.
StringGridCore::StringGridCore() : colWidths_(std::size_t(colCount_), defColWidth_)
{
    rowHeights_.assign(std::size_t(rowCount_), defRowHeight_);
    rows_.resize(std::size_t(rowCount_));
}

StringGridCore::~StringGridCore() = default;

// --- counts ------------------------------------------------------------------------------

void StringGridCore::setColCount(int n)
{
    // At least one column remains, and the fixed columns fall to n-1 so that one normal column
    // stays: with 3 fixed columns, setColCount(2) leaves 1 fixed. Stored cells past n are not
    // touched here; only the widths shrink.
    n = std::max(n, 1);
    if (n <= fixedCols_)
        fixedCols_ = n - 1;
    colCount_ = n;
    colWidths_.resize(std::size_t(n), defColWidth_);
    clampCurrent();
    clampScroll();
}

void StringGridCore::setRowCount(int n)
{
    releaseAside();
    n = std::max(n, 1);
    if (n <= fixedRows_)
        fixedRows_ = n - 1;
    rowCount_ = n;
    rowHeights_.resize(std::size_t(n), defRowHeight_);
    // Rows past n leave the store. Growing only reserves space, because rowStore creates rows when
    // they are first written.
    if (rows_.size() > std::size_t(n))
        rows_.resize(std::size_t(n));
    else
        rows_.reserve(std::size_t(n)); // rows written one by one do not move the store

    clampCurrent();
    clampScroll();
}

void StringGridCore::setFixedCols(int n)
{
    // Unlike setColCount, which lowers the fixed count silently, an out-of-range value here is
    // rejected with GridError.
    if (n < 0)
        throw GridError("Fixed column count must not be negative");
    if (n >= colCount_)
        throw GridError("Fixed column count must be less than column count");
    fixedCols_ = n;
    clampCurrent();
    clampScroll();
}

void StringGridCore::setFixedRows(int n)
{
    if (n < 0)
        throw GridError("Fixed row count must not be negative");
    if (n >= rowCount_)
        throw GridError("Fixed row count must be less than row count");
    // fixedRowsSet_ keeps the requested count, so that rowsCameBack can restore it. For example, 2
    // fixed rows become 1 when the grid shrinks to 2 rows, and become 2 again once a third row is
    // inserted.
    fixedRows_ = fixedRowsSet_ = n;
    clampCurrent();
    clampScroll();
}

void StringGridCore::setFixedRightCols(int n)
{
    // Any non-negative count is accepted here; trailCols caps the count actually used.
    fixedRightCols_ = std::max(n, 0);
    clampCurrent();
    clampScroll();
}

void StringGridCore::setFixedFooters(int n)
{
    fixedFooters_ = std::max(n, 0);
    clampCurrent();
    clampScroll();
}

// Each cap leaves at least one normal band: with 5 columns, 1 fixed and 10 asked for on the right,
// 5-1-1 gives 3 trailing columns.
int StringGridCore::trailCols() const { return std::min(fixedRightCols_, colCount_ - fixedCols_ - 1); }
int StringGridCore::trailRows() const { return std::min(fixedFooters_, rowCount_ - fixedRows_ - 1); }

void StringGridCore::clampCurrent()
{
    // lo wins over hi, so with no normal band left each value falls back to the first index after
    // the fixed ones.
    auto clamp = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
    curCol_ = clamp(curCol_, fixedCols_, lastNormalCol());
    curRow_ = clamp(curRow_, fixedRows_, lastNormalRow());
    anchorCol_ = clamp(anchorCol_, fixedCols_, lastNormalCol());
    anchorRow_ = clamp(anchorRow_, fixedRows_, lastNormalRow());
}

void StringGridCore::clampRows()
{
    // Only the rows changed: the columns' clamps stay as they were.
    curRow_ = std::max(fixedRows_, std::min(curRow_, lastNormalRow()));
    anchorRow_ = std::max(fixedRows_, std::min(anchorRow_, lastNormalRow()));
    // topRow_ gets the same clamp as in clampScroll; leftCol_ is left as it is.
    topRow_ = std::max(fixedRows_, std::min(topRow_, maxTopRow()));
}

void StringGridCore::clampScroll()
{
    // maxTopRow and maxLeftCol depend on the client size and the band sizes, so this runs after
    // each change to either.
    topRow_ = std::max(fixedRows_, std::min(topRow_, maxTopRow()));
    leftCol_ = std::max(fixedCols_, std::min(leftCol_, maxLeftCol()));
}

// --- cells -------------------------------------------------------------------------------

StringGridCore::Row& StringGridCore::rowStore(int row)
{
    // Only writers call this: it pads the store with empty rows up to the one needed, while
    // readers such as cellRef never allocate.
    const std::size_t s = storeRow(row);
    if (s >= rows_.size())
        rows_.resize(s + 1);
    return rows_[s];
}

const QString& StringGridCore::cellRef(int col, int row) const
{
    // The reference points into the row's text vector. A later write that grows that row or the
    // store can move it, so callers should not keep it across writes.
    const std::size_t s = storeRow(row);
    if (col < 0 || s >= rows_.size())
        return emptyText();
    const Row& r = rows_[s];
    if (std::size_t(col) >= r.texts.size())
        return emptyText();
    return r.texts[std::size_t(col)];
}

void StringGridCore::setCellSlow(int col, int row, const QString& text)
{
    if (row < 0 || col < 0)
        return;
    // Writing an empty text where there is none already leaves the store as it was, so clearing
    // unused cells does not create rows.
    if (text.isEmpty() && cellRef(col, row).isEmpty())
        return; // nothing to store, nothing to allocate
    Row& r = rowStore(row);
    if (std::size_t(col) >= r.texts.size())
        r.texts.resize(std::max(std::size_t(col) + 1, std::size_t(colCount_)));
    r.texts[std::size_t(col)] = text;
}

CellObject* StringGridCore::object(int col, int row) const
{
    const std::size_t s = storeRow(row);
    if (col < 0 || s >= rows_.size())
        return nullptr;
    const Row& r = rows_[s];
    if (std::size_t(col) >= r.objects.size())
        return nullptr;
    CellObject* o = r.objects[std::size_t(col)].get();
    // staleFrom_ is not raised here, so every read from such a row repeats placedAt until
    // clearCells resets it.
    if (o && std::size_t(row) >= staleFrom_)
        o->placedAt(col, row); // rows before it may have moved
    return o;
}

void StringGridCore::setObject(int col, int row, std::unique_ptr<CellObject> obj)
{
    if (row < 0 || col < 0)
        return;
    // Putting null on an empty cell changes nothing and allocates nothing. Replacing an object
    // destroys the old one through the unique_ptr assignment.
    if (!obj && !object(col, row))
        return;
    Row& r = rowStore(row);
    if (std::size_t(col) >= r.objects.size())
        r.objects.resize(std::max(std::size_t(col) + 1, std::size_t(colCount_)));
    if (obj) {
        obj->placedAt(col, row);
        // The flag is only raised here; removing single objects does not lower it, only clearCells
        // and clearObjects do.
        mayHoldObjects_ = true;
    }
    r.objects[std::size_t(col)] = std::move(obj);
}

std::unique_ptr<CellObject> StringGridCore::takeObject(int col, int row)
{
    if (!object(col, row))
        return nullptr;
    // object() has already shown that the stored row and the column exist, so the direct index is
    // in range; the slot is left holding null.
    return std::move(rows_[storeRow(row)].objects[std::size_t(col)]);
}

void StringGridCore::clearCells()
{
    releaseAside();
    // The store keeps its rows and the counts and heights stay; each row only loses its texts and
    // objects. No object remains, so nothing is stale.
    rows_.forRange(0, rows_.size(), [](std::size_t, Row& r) {
        r.texts.clear();
        r.objects.clear();
    });
    staleFrom_ = SIZE_MAX;
    mayHoldObjects_ = false;
}

void StringGridCore::clearObjects()
{
    rows_.forRange(0, rows_.size(), [](std::size_t, Row& r) {
        if (!r.objects.empty())
            r.objects.clear();
    });
    mayHoldObjects_ = false;
}

// staleFrom_ only ever moves down, to the first changed row; a negative start counts as row 0.
void StringGridCore::replaceRows(int from, int) { staleFrom_ = std::min(staleFrom_, std::size_t(std::max(from, 0))); }

// A column change can move objects in every row, so every row becomes stale.
void StringGridCore::replaceCols(int, int) { staleFrom_ = 0; }

void StringGridCore::moveRow(int from, int to)
{
    releaseAside();
    if (from == to || from < 0 || to < 0 || from >= rowCount_ || to >= rowCount_)
        return;
    // Padding the store to the larger index backs the whole range from lo to hi before it is
    // rotated.
    rowStore(std::max(from, to));
    const std::size_t lo = std::size_t(std::min(from, to)), hi = std::size_t(std::max(from, to)) + 1;
    Row* rows = rows_.contiguous(lo, hi);
    int* heights = rowHeights_.contiguous(lo, hi);
    // Moving down rotates left by one, so with from=2 and to=5 the old row 2 ends at 5 and rows
    // 3..5 move up one. Moving up rotates right by one. Heights rotate in step with the rows.
    if (from < to) {
        std::rotate(rows, rows + 1, rows + (hi - lo));
        std::rotate(heights, heights + 1, heights + (hi - lo));
    } else {
        std::rotate(rows, rows + (hi - lo) - 1, rows + (hi - lo));
        std::rotate(heights, heights + (hi - lo) - 1, heights + (hi - lo));
    }
    replaceRows(int(lo), int(hi));
}

void StringGridCore::swapRows(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= rowCount_ || b >= rowCount_)
        return;
    rowStore(std::max(a, b));
    // Both indexes go through storeRow, so the swap reaches the right store rows even while rows
    // are set aside.
    std::swap(rows_[storeRow(a)], rows_[storeRow(b)]);
    std::swap(rowHeights_[storeRow(a)], rowHeights_[storeRow(b)]);
    replaceRows(std::min(a, b), std::max(a, b) + 1);
}

int StringGridCore::permuteRows(int lo, const std::vector<int>& order)
{
    const std::size_t n = order.size();
    // order[k] names the row whose contents end at lo+k, and it must be a permutation of
    // lo..lo+n-1. Any other order, and any order shorter than 2, changes nothing and gives 0.
    if (n < 2 || lo < 0 || lo + int(n) > rowCount_)
        return 0;
    std::vector<bool> seen(n, false);
    for (const int o : order) {
        const std::size_t k = std::size_t(o - lo);
        if (o < lo || k >= n || seen[k])
            return 0;
        seen[k] = true;
    }
    // The whole range must be stored before the rows are moved in place.
    rowStore(lo + int(n) - 1);
    // With rows set aside the displayed rows are reached through their store rows (the rows
    // set aside keep their places).
    if (!shown_.empty()) {
        const int* at = shown_.data() + lo;
        return permute(
            order, lo, [&](std::size_t k) -> Row& { return rows_[std::size_t(at[k])]; },
            [&](std::size_t k) -> int& { return rowHeights_[std::size_t(at[k])]; });
    }
    Row* rows = rows_.contiguous(std::size_t(lo), std::size_t(lo) + n);
    int* heights = rowHeights_.contiguous(std::size_t(lo), std::size_t(lo) + n);
    return permute(
        order, lo, [rows](std::size_t k) -> Row& { return rows[k]; },
        [heights](std::size_t k) -> int& { return heights[k]; });
}

// A return of n minus the number of cycles counts the moves. For lo=10 and order {12,10,11}, row
// 10 is saved, 12 goes to 10, 11 goes to 12, and the saved row goes to 11, which gives 2 moves.
// The identity gives 0.
template <class RowAt, class HeightAt>
int StringGridCore::permute(const std::vector<int>& order, int lo, RowAt rowAt, HeightAt heightAt)
{
    // Along each cycle of the permutation, each row moved once; seen marks the rows placed.
    // A runner goes a few rows ahead along the cycle and asks for them early, so that a long
    // cycle does not wait on every row in turn.
    const std::size_t n = order.size();
    std::vector<bool> seen(n, false);
    constexpr int ahead = 8;
    const auto next = [&](std::size_t k) { return std::size_t(order[k] - lo); };
    int swaps = 0;
    for (std::size_t start = 0; start < n; ++start) {
        if (seen[start])
            continue;
        seen[start] = true;
        std::size_t src = next(start);
        if (src == start)
            continue;
        std::size_t runner = src;
        // The runner starts up to 8 steps ahead of src along the cycle and then moves one step per
        // move, staying that far ahead.
        for (int j = 0; j < ahead && runner != start; ++j)
            runner = next(runner);
        Row row = std::move(rowAt(start));
        const int height = heightAt(start);
        std::size_t k = start;
        while (src != start) {
            if (runner != start) {
                Row* ahead = &rowAt(runner);
                // __builtin_prefetch with 1 asks for a write. Both the first and the last byte of
                // the Row are asked for, because one Row may span two cache lines.
                __builtin_prefetch(ahead, 1);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead + 1) - 1, 1);
                __builtin_prefetch(&heightAt(runner), 1);
                runner = next(runner);
            }
            rowAt(k) = std::move(rowAt(src));
            heightAt(k) = heightAt(src);
            seen[src] = true;
            k = src;
            src = next(k);
            ++swaps;
        }
        rowAt(k) = std::move(row);
        heightAt(k) = height;
    }
    // Every moved row in the range may hold objects in new places, so they are re-placed when next
    // read.
    replaceRows(lo, lo + int(n));
    return swaps;
}

namespace {

// The element at from moved to to, those between one place over; v grows to reach both.
template <class V>
void rotateOne(V& v, int from, int to)
{
    // An empty vector stays empty, since a row with no stored cells has nothing to move. Otherwise
    // the vector grows to reach both indexes. On [a,b,c,d], 1 to 3 gives [a,c,d,b] and 3 to 1
    // gives [a,d,b,c].
    if (v.empty())
        return;
    const std::size_t need = std::size_t(std::max(from, to)) + 1;
    if (v.size() < need)
        v.resize(need);
    if (from < to)
        std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
    else
        std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
}

} // namespace

void StringGridCore::moveCol(int from, int to)
{
    releaseAside();
    if (from == to || from < 0 || to < 0 || from >= colCount_ || to >= colCount_)
        return;
    moveStoreCol(from, to);
    // moveStoreCol moves the cells; the widths are rotated here in the same way.
    rotateOne(colWidths_, from, to);
}

void StringGridCore::deleteRow(int row) { removeRows(row, 1); }

void StringGridCore::deleteCol(int col)
{
    releaseAside();
    if (col < 0 || col >= colCount_)
        return;
    if (colCount_ == 1) {
        // The last column stays; only its cells go.
        rows_.forRange(0, rows_.size(), [&](std::size_t, Row& r) {
            if (std::size_t(col) < r.texts.size())
                r.texts[std::size_t(col)].clear();
            if (std::size_t(col) < r.objects.size())
                r.objects[std::size_t(col)].reset();
        });
        return;
    }
    // Erasing shifts the later cells of each row one place left; a row ending before col has
    // nothing to shift.
    rows_.forRange(0, rows_.size(), [&](std::size_t, Row& r) {
        if (std::size_t(col) < r.texts.size())
            r.texts.erase(r.texts.begin() + col);
        if (std::size_t(col) < r.objects.size())
            r.objects.erase(r.objects.begin() + col);
    });
    colWidths_.erase(colWidths_.begin() + col);
    --colCount_;
    // Fixed columns fall with the count, so one normal column always remains.
    if (colCount_ <= fixedCols_)
        fixedCols_ = colCount_ - 1;
    replaceCols(col, realColCount() + 1);
    clampCurrent();
    clampScroll();
}

void StringGridCore::changeRowCols(RowData& row, const ColumnChange& change)
{
    const int at = change.at, count = change.count, to = change.to;
    // One generic lambda serves both the text vector and the object vector, so the two stay
    // aligned column by column.
    auto apply = [&](auto& v) {
        using V = std::decay_t<decltype(v)>;
        switch (change.kind) {
        case ColumnChange::Insert:
            // A row whose vector ends before `at` is left short; its missing cells read as empty
            // anyway.
            if (std::size_t(at) < v.size()) {
                // The new elements are made in a separate vector and moved in, because a
                // count-and-value insert needs copies and the object vector holds unique_ptr.
                V empty(static_cast<std::size_t>(count));
                v.insert(v.begin() + at, std::make_move_iterator(empty.begin()), std::make_move_iterator(empty.end()));
            }
            break;
        case ColumnChange::Remove:
            // The end is capped at the vector size: at=2 and count=5 on 4 entries erases entries 2
            // and 3.
            if (std::size_t(at) < v.size())
                v.erase(v.begin() + at, v.begin() + std::ptrdiff_t(std::min(v.size(), std::size_t(at + count))));
            break;
        case ColumnChange::Move: rotateOne(v, at, to); break;
        case ColumnChange::Swap:
            if (!v.empty() && at != to) {
                v.resize(std::max(v.size(), std::size_t(std::max(at, to)) + 1));
                std::swap(v[std::size_t(at)], v[std::size_t(to)]);
            }
            break;
        }
    };
    apply(row.texts);
    apply(row.objects);
}

void StringGridCore::changeStoreCols(const ColumnChange& change)
{
    releaseAside();
    const bool moves = change.kind == ColumnChange::Move || change.kind == ColumnChange::Swap;
    // Move and Swap need two different non-negative indexes below realColCount(); Insert and
    // Remove need a positive count. Any other change is ignored.
    if (change.at < 0
        || (moves ? change.to < 0 || change.at == change.to || std::max(change.at, change.to) >= realColCount()
                  : change.count <= 0))
        return;
    // Only the stored cells change here; the column count and the widths are left to the caller.
    rows_.forRange(0, rows_.size(), [&](std::size_t, Row& r) { changeRowCols(r, change); });
    // An insert or removal shifts every column after `at`, so no end bound applies.
    replaceCols(moves ? std::min(change.at, change.to) : change.at,
                moves ? std::max(change.at, change.to) + 1 : INT_MAX);
}

void StringGridCore::insertRows(int at, int count)
{
    releaseAside();
    if (count <= 0)
        return;
    at = std::max(0, std::min(at, rowCount_));
    // Heights are always inserted. Store rows are inserted only when `at` lies inside the stored
    // part, since rows past it are not stored and read as empty.
    rowHeights_.insert(std::size_t(at), std::size_t(count), defRowHeight_);
    if (std::size_t(at) < rows_.size()) {
        rows_.insertDefault(std::size_t(at), std::size_t(count));
        // The new rows are empty, so the objects to re-place start after them.
        replaceRows(at + count, int(rows_.size()));
    }
    rowCount_ += count;
    rowsCameBack();
    clampCurrent();
    clampScroll();
}

void StringGridCore::insertRows(int at, std::vector<RowData> rows)
{
    releaseAside();
    if (rows.empty())
        return;
    const int count = int(rows.size());
    at = std::max(0, std::min(at, rowCount_));
    std::vector<int> heights;
    heights.reserve(rows.size());
    for (const RowData& r : rows) {
        // A height of 0 or less takes the default. Any row bringing objects raises
        // mayHoldObjects_.
        heights.push_back(r.height > 0 ? r.height : defRowHeight_);
        mayHoldObjects_ = mayHoldObjects_ || !r.objects.empty();
    }
    rowHeights_.insertMove(std::size_t(at), heights.begin(), heights.end());
    // The store is padded with empty rows up to `at`, so the inserted rows land at the same index
    // as their heights.
    if (rows_.size() < std::size_t(at))
        rows_.resize(std::size_t(at));
    rows_.insertMove(std::size_t(at), rows.begin(), rows.end());
    rowCount_ += count;
    rowsCameBack();
    replaceRows(at, int(rows_.size()));
    clampCurrent();
    clampScroll();
}

// Fixed rows lowered by rows leaving come back as far as the rows now allow.
void StringGridCore::rowsCameBack()
{
    // The cap keeps fixed rows below the count: with 2 fixed rows asked for and 2 rows now
    // present, 1 stays fixed.
    if (fixedRows_ < fixedRowsSet_)
        fixedRows_ = std::min(fixedRowsSet_, rowCount_ - 1);
}

// After rows from row `from` on left the store: one row always remains, the fixed rows
// stay fewer than the rows, and the objects after them learn their new places.
void StringGridCore::rowsTaken(int from)
{
    // Taking every row leaves a count of 0; one default-height row is put back in its place.
    if (rowCount_ < 1) {
        rowCount_ = 1;
        rowHeights_.assign(1, defRowHeight_);
    }
    if (rowCount_ <= fixedRows_)
        fixedRows_ = rowCount_ - 1;
    replaceRows(from, int(rows_.size()));
    clampCurrent();
    clampScroll();
}

std::vector<StringGridCore::RowData> StringGridCore::takeRows(int at, int count)
{
    releaseAside();
    std::vector<RowData> out;
    if (at < 0 || at >= rowCount_ || count <= 0)
        return out;
    // The count is cut to the rows from `at` to the end: with 10 rows, at=8 and count=5 take 2
    // rows. Each taken row carries its height, so insertRows can restore it.
    count = std::min(count, rowCount_ - at);
    out.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        out[std::size_t(i)].height = rowHeights_[std::size_t(at + i)];
        // A row past the stored part gives empty texts and objects.
        if (std::size_t(at + i) < rows_.size()) {
            out[std::size_t(i)].texts = std::move(rows_[std::size_t(at + i)].texts);
            out[std::size_t(i)].objects = std::move(rows_[std::size_t(at + i)].objects);
        }
    }
    rowHeights_.erase(std::size_t(at), std::size_t(count));
    if (std::size_t(at) < rows_.size())
        rows_.erase(std::size_t(at), std::size_t(count));
    rowCount_ -= count;
    rowsTaken(at);
    return out;
}

void StringGridCore::removeRows(int at, int count) { (void)takeRows(at, count); }

// rows is read in ascending order. An index that is a duplicate, or lower than an earlier one, is
// skipped, and indexes outside 0..rowCount_-1 take nothing. take receives a running number from 0
// and the row. The rows that stay are compacted downward in one pass.
void StringGridCore::takeRowsAt(std::span<const int> rows, const std::function<void(std::size_t, RowData&&)>& take)
{
    releaseAside();
    const std::size_t stored = rows_.size(), count = std::size_t(rowCount_);
    Row* store = stored ? rows_.contiguous(0, stored) : nullptr;
    int* heights = rowHeights_.contiguous(0, count);
    std::size_t write = 0, next = 0, taken = 0, takenStored = 0;
    int first = -1;
    for (std::size_t i = 0; i < count; ++i) {
        while (next < rows.size() && rows[next] < int(i))
            ++next;
        if (next < rows.size() && rows[next] == int(i)) {
            ++next;
            if (i < stored) {
                // Handed over in place; what take leaves behind is released here, so that the
                // end of the store is left empty.
                Row& r = store[i];
                r.height = heights[i];
                take(taken++, std::move(r));
                if (!r.texts.empty() || !r.objects.empty())
                    r = Row();
                ++takenStored;
            } else {
                RowData r;
                r.height = heights[i];
                take(taken++, std::move(r));
            }
            if (first < 0)
                first = int(i);
            continue;
        }
        // Rows that stay slide down to `write`. Heights move for every row, and store entries move
        // only below the stored end.
        if (write != i) {
            heights[write] = heights[i];
            if (i < stored)
                store[write] = std::move(store[i]);
        }
        ++write;
    }
    if (taken == 0)
        return;
    // For example, with 5 stored rows and rows {1,3}, rows 2 and 4 slide to 1 and 2. Three rows
    // remain, the last two store entries are dropped, and rows from 1 on are re-placed.
    rowHeights_.erase(write, count - write);
    rowCount_ = int(write);
    // The rows at the end were all moved from: taken, or moved up over the taken ones.
    rows_.dropEmptied(stored - takenStored, takenStored);
    rowsTaken(first);
}

// Works like takeRows for one row. Afterwards only the row state and topRow_ are reclamped,
// through clampRows; the column clamps and leftCol_ are left as they are.
StringGridCore::RowData StringGridCore::takeRow(int at)
{
    releaseAside();
    RowData out;
    if (at < 0 || at >= rowCount_)
        return out;
    out.height = rowHeights_[std::size_t(at)];
    if (std::size_t(at) < rows_.size()) {
        out.texts = std::move(rows_[std::size_t(at)].texts);
        out.objects = std::move(rows_[std::size_t(at)].objects);
        rows_.erase(std::size_t(at), 1);
    }
    rowHeights_.erase(std::size_t(at), 1);
    if (--rowCount_ < 1) {
        rowCount_ = 1;
        rowHeights_.assign(1, defRowHeight_);
    }
    if (rowCount_ <= fixedRows_)
        fixedRows_ = rowCount_ - 1;
    replaceRows(at, int(rows_.size()));
    clampRows();
    return out;
}

// Works like the vector overload of insertRows for one row, and reclamps only the rows.
void StringGridCore::insertRow(int at, RowData row)
{
    releaseAside();
    at = std::max(0, std::min(at, rowCount_));
    const int h = row.height > 0 ? row.height : defRowHeight_;
    mayHoldObjects_ = mayHoldObjects_ || !row.objects.empty();
    rowHeights_.insert(std::size_t(at), 1, h);
    if (rows_.size() < std::size_t(at))
        rows_.resize(std::size_t(at));
    rows_.insertMove(std::size_t(at), &row, &row + 1);
    ++rowCount_;
    rowsCameBack();
    replaceRows(at, int(rows_.size()));
    clampRows();
}

// --- sizes -------------------------------------------------------------------------------

void StringGridCore::setDefaultColWidth(int w)
{
    defColWidth_ = std::max(w, 0);
    // Every column, not only those left at the old default, takes the new width.
    std::fill(colWidths_.begin(), colWidths_.end(), defColWidth_);
    clampScroll();
}

void StringGridCore::setDefaultRowHeight(int h)
{
    releaseAside();
    defRowHeight_ = std::max(h, 0);
    // As with the widths, every row height is reset to the new default.
    rowHeights_.forRange(0, rowHeights_.size(), [this](std::size_t, int& h) { h = defRowHeight_; });
    clampScroll();
}

int StringGridCore::colWidth(int col) const
{
    // Columns outside the stored widths report the default, so layout and sums still get a size
    // for them.
    if (col < 0 || col >= int(colWidths_.size()))
        return defColWidth_;
    return colWidths_[std::size_t(col)];
}

int StringGridCore::rowHeight(int row) const
{
    const std::size_t s = storeRow(row);
    // While rows are set aside, a row at or past rowCount_ reports the default.
    if (s >= rowHeights_.size() || (!shown_.empty() && row >= rowCount_))
        return defRowHeight_;
    return rowHeights_[s];
}

void StringGridCore::setColWidth(int col, int w)
{
    if (col < 0 || col >= colCount_)
        return;
    colWidths_[std::size_t(col)] = std::max(w, 0);
}

void StringGridCore::setRowHeight(int row, int h)
{
    if (row < 0 || row >= rowCount_)
        return;
    rowHeights_[storeRow(row)] = std::max(h, 0);
}

int StringGridCore::fixedColsWidth() const
{
    int w = 0;
    for (int c = 0; c < fixedCols_; ++c)
        w += colWidth(c);
    return w;
}

int StringGridCore::fixedRowsHeight() const
{
    int h = 0;
    for (int r = 0; r < fixedRows_; ++r)
        h += rowHeight(r);
    return h;
}

int StringGridCore::fixedRightColsWidth() const
{
    int w = 0;
    // The trailing fixed columns are those after the last normal one, so this sums their widths.
    for (int c = lastNormalCol() + 1; c < colCount_; ++c)
        w += colWidth(c);
    return w;
}

int StringGridCore::fixedFootersHeight() const
{
    int h = 0;
    for (int r = lastNormalRow() + 1; r < rowCount_; ++r)
        h += rowHeight(r);
    return h;
}

// --- current cell and selection ----------------------------------------------------------

void StringGridCore::setOptions(GridOptions o)
{
    options_ = o;
    // In row-select mode the editor is not kept shown, whatever the options passed in.
    if (options_ & goRowSelect)
        options_ &= ~unsigned(goAlwaysShowEditor);
}

void StringGridCore::moveCurrent(int col, int row, bool extend)
{
    curCol_ = col;
    curRow_ = row;
    // The anchor follows the current cell unless the selection is being extended and range
    // selection is on. The target is clamped before it is scrolled into view.
    if (!extend || !(options_ & goRangeSelect)) {
        anchorCol_ = col;
        anchorRow_ = row;
    }
    clampCurrent();
    scrollIntoView(curCol_, curRow_);
}

GridRect StringGridCore::selection() const
{
    GridRect r{std::min(anchorCol_, curCol_), std::min(anchorRow_, curRow_), std::max(anchorCol_, curCol_),
               std::max(anchorRow_, curRow_)};
    // Row select widens the rectangle to the normal columns: with 10 columns, 1 fixed and 2 fixed
    // on the right, Left is 1 and Right is 7.
    if (options_ & goRowSelect) {
        // Whole rows of normal cells: the right fixed columns are no part of them.
        r.Left = fixedCols_;
        r.Right = std::max(fixedCols_, colCount_ - fixedRightCols_ - 1);
    }
    return r;
}

void StringGridCore::setSelection(const GridRect& r)
{
    // Left and Top become the anchor, Right and Bottom the current cell. Both are clamped, but
    // nothing is scrolled.
    anchorCol_ = r.Left;
    anchorRow_ = r.Top;
    curCol_ = r.Right;
    curRow_ = r.Bottom;
    clampCurrent();
}

// --- scrolling ---------------------------------------------------------------------------

void StringGridCore::setTopRow(int row)
{
    topRow_ = row;
    clampScroll();
}

void StringGridCore::setLeftCol(int col)
{
    leftCol_ = col;
    clampScroll();
}

int StringGridCore::maxTopRow() const
{
    // The loop walks up from the last normal row while the rows from r-1 to the end still fit.
    // With 100 pixels free, 20-pixel rows and a last normal row of 9, the result is 5: rows 5..9
    // fill exactly 100.
    const int avail = clientH_ - fixedRowsHeight() - fixedFootersHeight();
    int r = lastNormalRow(), used = 0;
    while (r > fixedRows_ && used + rowHeight(r) + rowHeight(r - 1) <= avail) {
        used += rowHeight(r);
        --r;
    }
    return std::max(fixedRows_, r);
}

int StringGridCore::maxLeftCol() const
{
    // The same walk as maxTopRow, over the columns and the width left between the leading and
    // trailing fixed columns.
    const int avail = clientW_ - fixedColsWidth() - fixedRightColsWidth();
    int c = lastNormalCol(), used = 0;
    while (c > fixedCols_ && used + colWidth(c) + colWidth(c - 1) <= avail) {
        used += colWidth(c);
        --c;
    }
    return std::max(fixedCols_, c);
}

void StringGridCore::setClientSize(int width, int height)
{
    // Negative sizes count as 0. Scrolling is reclamped because the scroll limits depend on the
    // client size.
    clientW_ = std::max(width, 0);
    clientH_ = std::max(height, 0);
    clampScroll();
}

int StringGridCore::visibleColCount() const
{
    // Only whole columns count. With a client 300 wide, 50 of fixed columns, 50 on the right and
    // 80-wide columns, the running edge reaches 130, 210 and then 290 past 250, so the count is 2.
    const int limit = clientW_ - fixedRightColsWidth();
    int x = fixedColsWidth(), n = 0;
    for (int c = leftCol_; c <= lastNormalCol(); ++c) {
        x += colWidth(c);
        if (x > limit)
            break;
        ++n;
    }
    return n;
}

int StringGridCore::visibleRowCount() const
{
    const int limit = clientH_ - fixedFootersHeight();
    int y = fixedRowsHeight(), n = 0;
    for (int r = topRow_; r <= lastNormalRow(); ++r) {
        y += rowHeight(r);
        if (y > limit)
            break;
        ++n;
    }
    return n;
}

void StringGridCore::scrollIntoView(int col, int row)
{
    // Rows in the fixed or trailing bands do not scroll. A row above the top becomes the top. A
    // row below advances the top until the rows from the top to that row fit, stopping at the row
    // itself even if it alone is taller than the space.
    if (row >= fixedRows_ && row <= lastNormalRow()) {
        if (row < topRow_) {
            topRow_ = row;
        } else {
            const int avail = clientH_ - fixedRowsHeight() - fixedFootersHeight();
            int used = 0;
            for (int r = topRow_; r <= row; ++r)
                used += rowHeight(r);
            while (used > avail && topRow_ < row) {
                used -= rowHeight(topRow_);
                ++topRow_;
            }
        }
    }
    if (col >= fixedCols_ && col <= lastNormalCol()) {
        if (col < leftCol_) {
            leftCol_ = col;
        } else {
            const int avail = clientW_ - fixedColsWidth() - fixedRightColsWidth();
            int used = 0;
            for (int c = leftCol_; c <= col; ++c)
                used += colWidth(c);
            while (used > avail && leftCol_ < col) {
                used -= colWidth(leftCol_);
                ++leftCol_;
            }
        }
    }
}

// --- geometry ----------------------------------------------------------------------------

int StringGridCore::trailingColsLeft() const
{
    int x = fixedColsWidth();
    // Trailing columns follow the last normal column directly, but never lie farther right than
    // the client edge allows. With a client 400 wide, 50 fixed and 60 trailing, the pin is 340:
    // normal columns ending at 250 give 250, and columns reaching 500 give 340.
    const int pinned = std::max(x, clientW_ - fixedRightColsWidth());
    for (int c = leftCol_; c <= lastNormalCol(); ++c) {
        x += colWidth(c);
        if (x >= pinned)
            return pinned;
    }
    return x;
}

int StringGridCore::trailingRowsTop() const
{
    int y = fixedRowsHeight();
    const int pinned = std::max(y, clientH_ - fixedFootersHeight());
    for (int r = topRow_; r <= lastNormalRow(); ++r) {
        y += rowHeight(r);
        if (y >= pinned)
            return pinned;
    }
    return y;
}

std::vector<StringGridCore::Band> StringGridCore::layout(int fixed, int first, int lastNormal, int count, int limit,
                                                         int trailStart, bool cols) const
{
    auto size = [&](int i) { return cols ? colWidth(i) : rowHeight(i); };
    std::vector<Band> v;
    // Bands are {index, position, size}. Leading fixed bands start at 0 and stop at the limit, and
    // normal bands start at `first`. The last normal band may reach past normalEnd; the trailing
    // bands then lie over it.
    int pos = 0;
    for (int i = 0; i < fixed && pos < limit; ++i) {
        v.push_back({i, pos, size(i)});
        pos += size(i);
    }
    const int normalEnd = lastNormal + 1 < count ? trailStart : limit;
    for (int i = first; i <= lastNormal && pos < normalEnd; ++i) {
        v.push_back({i, pos, size(i)});
        pos += size(i);
    }
    if (lastNormal + 1 < count)
        pos = trailStart; // trailing bands lie over a normal one reaching under them
    for (int i = lastNormal + 1; i < count && pos < limit; ++i) {
        v.push_back({i, pos, size(i)});
        pos += size(i);
    }
    return v;
}

std::vector<StringGridCore::Band> StringGridCore::layoutCols() const
{
    // The trailing start is computed only when trailing columns exist.
    const int trail = lastNormalCol() + 1 < colCount_ ? trailingColsLeft() : 0;
    return layout(fixedCols_, leftCol_, lastNormalCol(), colCount_, clientW_, trail, true);
}

std::vector<StringGridCore::Band> StringGridCore::layoutRows() const
{
    const int trail = lastNormalRow() + 1 < rowCount_ ? trailingRowsTop() : 0;
    return layout(fixedRows_, topRow_, lastNormalRow(), rowCount_, clientH_, trail, false);
}

Rect StringGridCore::cellRect(int col, int row) const
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        return {};
    // Position along one axis; -1 when the index is off screen.
    auto place = [](int i, int fixed, int first, int lastNormal, int count, int client, auto size, auto trailStart) {
        int p = 0;
        if (i < fixed) {
            for (int k = 0; k < i; ++k)
                p += size(k);
            return p < client ? p : -1;
        }
        if (i > lastNormal) {
            p = trailStart();
            for (int k = lastNormal + 1; k < i; ++k)
                p += size(k);
            return p < client ? p : -1;
        }
        if (i < first)
            return -1;
        const int limit = lastNormal + 1 < count ? trailStart() : client;
        for (int k = 0; k < fixed; ++k)
            p += size(k);
        for (int k = first; k < i && p < limit; ++k)
            p += size(k);
        return p < limit ? p : -1;
    };
    const int x = place(
        col, fixedCols_, leftCol_, lastNormalCol(), colCount_, clientW_, [this](int c) { return colWidth(c); },
        [this] { return trailingColsLeft(); });
    const int y = place(
        row, fixedRows_, topRow_, lastNormalRow(), rowCount_, clientH_, [this](int r) { return rowHeight(r); },
        [this] { return trailingRowsTop(); });
    if (x < 0 || y < 0)
        return {};
    return {x, y, x + colWidth(col), y + rowHeight(row)};
}

bool StringGridCore::cellAt(QPoint p, int& col, int& row) const
{
    // Points outside the client give false. A point past the last band also gives false, though
    // col and row are still written.
    if (p.x() < 0 || p.y() < 0 || p.x() >= clientW_ || p.y() >= clientH_)
        return false;
    auto find = [](const std::vector<Band>& bands, int pos) {
        // Trailing bands come last and lie over whatever normal band reaches under them.
        for (auto b = bands.rbegin(); b != bands.rend(); ++b)
            if (pos >= b->pos && pos < b->pos + b->size)
                return b->index;
        return -1;
    };
    col = find(layoutCols(), p.x());
    row = find(layoutRows(), p.y());
    return col >= 0 && row >= 0;
}

// --- navigation --------------------------------------------------------------------------

QPoint StringGridCore::keyTarget(int key, Qt::KeyboardModifiers mods) const
{
    // The target is computed and returned as (column, row) without moving anything. A page is the
    // number of fully visible rows, at least 1: from row 5 with 10 rows visible and 12 as the last
    // normal row, PageDown gives 12.
    int c = curCol_, r = curRow_;
    const bool ctrl = mods & Qt::ControlModifier;
    const int page = std::max(1, visibleRowCount());
    const int lastCol = lastNormalCol(), lastRow = lastNormalRow();
    switch (key) {
    case Qt::Key_Left:
        if (!(options_ & goRowSelect))
            c = std::max(fixedCols_, c - 1);
        break;
    case Qt::Key_Right:
        if (!(options_ & goRowSelect))
            c = std::min(lastCol, c + 1);
        break;
    case Qt::Key_Up: r = std::max(fixedRows_, r - 1); break;
    case Qt::Key_Down: r = std::min(lastRow, r + 1); break;
    case Qt::Key_PageUp: r = std::max(fixedRows_, r - page); break;
    case Qt::Key_PageDown: r = std::min(lastRow, r + page); break;
    // Home goes to the first normal column, and with Ctrl to the first normal row as well. End
    // mirrors this toward the last normal cells.
    case Qt::Key_Home:
        if (ctrl)
            r = fixedRows_;
        c = fixedCols_;
        break;
    case Qt::Key_End:
        if (ctrl)
            r = lastRow;
        c = lastCol;
        break;
    case Qt::Key_Tab:
        // With goTabs set, Tab wraps to the first normal column of the next row, and stays put on
        // the last normal cell. Backtab mirrors this.
        if (options_ & goTabs) {
            if (c < lastCol)
                ++c;
            else if (r < lastRow) {
                c = fixedCols_;
                ++r;
            }
        }
        break;
    case Qt::Key_Backtab:
        if (options_ & goTabs) {
            if (c > fixedCols_)
                --c;
            else if (r > fixedRows_) {
                c = lastCol;
                --r;
            }
        }
        break;
    default: break;
    }
    return {c, r};
}

} // namespace ui
