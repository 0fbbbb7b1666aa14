/*
 * Keeps an invoice's lines as a Qt table model whose row 0 holds the column captions and whose
 * last row is a spare row that appendLine fills, so the lines proper are rows 1 to rows() minus 2.
 * appendLine writes into the spare row, numbers it in column 0 and adds a new spare row after it;
 * removeLine and renumber keep the numbers running from 1. Each write emits dataChanged, plus
 * headerDataChanged where it touches what headerData reads, so attached views repaint. The free
 * functions at the end give the invoice grid's captions, widths and alignments per price mode,
 * indexed by the same column constants.
 */
#include "documents/LineGridModel.h"

#include "documents/Document.h"
#include "platform/text/Numbers.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

namespace documents {

// Starts with two rows, the header row and the spare row, each holding columns_ empty strings, and
// every column aligned left until setAlignments says otherwise.
LineGridModel::LineGridModel(int columns, QObject* parent) : QAbstractTableModel(parent), columns_(columns)
{
    rows_.append(QStringList(columns_));
    rows_.append(QStringList(columns_));
    alignments_.fill(Qt::AlignLeft | Qt::AlignVCenter, columns_);
}

// A row or column out of range yields an empty string instead of failing, so callers such as sum
// can pass any column number.
QString LineGridModel::cell(int r, int c) const
{
    if (r < 0 || r >= rows() || c < 0 || c >= columns_)
        return {};
    return rows_[r][c];
}

// Any row may be written, the header and the spare row included. Row 0 feeds the horizontal header
// and column Col_Lp the vertical one through headerData, so those cells also announce a header
// change; other cells only announce a data change.
void LineGridModel::setCell(int r, int c, const QString& text)
{
    if (r < 0 || r >= rows() || c < 0 || c >= columns_)
        return;
    rows_[r][c] = text;
    emit dataChanged(index(r, c), index(r, c));
    if (r == 0)
        emit headerDataChanged(Qt::Horizontal, c, c);
    else if (c == Col_Lp)
        emit headerDataChanged(Qt::Vertical, r, r);
}

// Out of range gives a row of columns_ empty strings, never an empty list, so callers can index
// every column.
QStringList LineGridModel::row(int r) const { return r >= 0 && r < rows() ? rows_[r] : QStringList(columns_); }

// Missing titles become empty captions and titles past columns_ are dropped; with columns_ of 5,
// the titles A, B, C leave captions 3 and 4 blank.
void LineGridModel::setHeader(const QStringList& titles)
{
    for (int c = 0; c < columns_; ++c)
        rows_[0][c] = c < titles.size() ? titles[c] : QString();
    emit dataChanged(index(0, 0), index(0, columns_ - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

// Fills the spare row instead of inserting before it, then adds a fresh spare row after it; the
// returned row is the new line. On a new model rows() is 2, so r is 1, column 0 gets "1" whatever
// cells[0] held, and rows() becomes 3.
int LineGridModel::appendLine(const QStringList& cells)
{
    const int r = rows() - 1;
    for (int c = 0; c < columns_; ++c)
        rows_[r][c] = c < cells.size() ? cells[c] : QString();
    rows_[r][0] = QString::number(r);
    // Only the new spare row is announced as inserted; the filled row already existed for views,
    // hence the dataChanged for it below.
    beginInsertRows({}, r + 1, r + 1);
    rows_.append(QStringList(columns_));
    endInsertRows();
    emit dataChanged(index(r, 0), index(r, columns_ - 1));
    emit headerDataChanged(Qt::Vertical, r, r);
    return r;
}

// Columns before fromColumn keep their text, a negative fromColumn counts as 0, and columns past
// the end of cells are blanked. The line number is not renewed here, so a caller starting at
// column 0 writes over it.
bool LineGridModel::replaceLine(int r, const QStringList& cells, int fromColumn)
{
    if (!isLine(r))
        return false;
    for (int c = std::max(0, fromColumn); c < columns_; ++c)
        rows_[r][c] = c < cells.size() ? cells[c] : QString();
    emit dataChanged(index(r, 0), index(r, columns_ - 1));
    return true;
}

bool LineGridModel::removeLine(int r)
{
    const bool removed = isLine(r);
    if (removed) {
        beginRemoveRows({}, r, r);
        rows_.removeAt(r);
        endRemoveRows();
    }
    renumber();
    return removed;
}

// Keeps the header row and the spare row. With rows() at 5, rows 1 to 3 go, a count of rows()
// minus 2 read before the removal.
void LineGridModel::clearLines()
{
    if (!hasLines())
        return;
    beginRemoveRows({}, 1, rows() - 2);
    rows_.remove(1, rows() - 2);
    endRemoveRows();
}

// Writes each line's row index into column 0, which is its displayed number because row 0 is the
// header.
void LineGridModel::renumber()
{
    for (int r = 1; r < rows() - 1; ++r)
        rows_[r][0] = QString::number(r);
    // With no lines the range would run from row 1 back to row 0, so no signal is sent.
    if (rows() > 2) {
        emit dataChanged(index(1, 0), index(rows() - 2, 0));
        emit headerDataChanged(Qt::Vertical, 1, rows() - 2);
    }
}

// Adds the column over the lines only, skipping the header and the spare row; cells that
// readNumber cannot parse add nothing.
long double LineGridModel::sum(int column) const
{
    long double total = 0;
    for (int r = 1; r < rows() - 1; ++r)
        if (const auto v = readNumber(cell(r, column)))
            total += *v;
    return total;
}

QString LineGridModel::sumText(int column) const { return amountText(sum(column)); }

// Applies as many alignments as both lists have; columns past the end of a short list keep theirs.
// Alignment reaches data for every line row, so the whole table is announced changed.
void LineGridModel::setAlignments(const QVector<Qt::Alignment>& alignments)
{
    for (int c = 0; c < columns_ && c < alignments.size(); ++c)
        alignments_[c] = alignments[c];
    emit dataChanged(index(0, 0), index(rows() - 1, columns_ - 1));
}

int LineGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows(); }

int LineGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant LineGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole: return cell(r, c);
    case Qt::TextAlignmentRole:
        // The header row is written left-aligned, the lines as their column says.
        return QVariant::fromValue(r == 0 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                          : alignments_.value(c) | Qt::AlignVCenter);
    // Only the header row gets a font; other rows return no value, so the view keeps its own font.
    case Qt::FontRole:
        if (r == 0) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        // The header row is not selectable, which the view would paint in the disabled grey;
        // its captions are meant to be read.
        if (r == 0)
            return QGuiApplication::palette().buttonText();
        return {};
    case Qt::BackgroundRole:
        // The header row and the number column are fixed cells.
        if (r == 0 || c == 0)
            return QGuiApplication::palette().button();
        return {};
    default: return {};
    }
}

QVariant LineGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool top = orientation == Qt::Horizontal;
    // Horizontal sections are columns and vertical ones rows; each is checked against its own
    // count.
    if (top ? section < 0 || section >= columns_ : section < 0 || section >= rows())
        return {};
    switch (role) {
    // The row header repeats the row's Col_Lp cell, which appendLine and renumber fill with the
    // line number.
    case Qt::DisplayRole: return top ? cell(0, section) : cell(section, Col_Lp);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(top ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                       : alignments_.value(Col_Lp) | Qt::AlignVCenter);
    case Qt::FontRole:
        if (top) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default: return {};
    }
}

// The header row gets no flags at all, so it cannot be selected or focused; no cell is editable
// through the model, so changes go through setCell and the line functions.
Qt::ItemFlags LineGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() == 0)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Captions in column-constant order, the last column left without one. In brutto mode the price
// caption names the gross price and the net value column loses its caption.
QStringList invoiceGridHeader(PriceMode mode)
{
    QStringList h{QStringLiteral("Lp."),
                  QStringLiteral("Symbol prod."),
                  QStringLiteral("Nazwa towaru / usługi"),
                  QStringLiteral("Nazwa towaru / usługi cd."),
                  QStringLiteral("PKWiU"),
                  QStringLiteral("Ilość"),
                  QStringLiteral("J.m."),
                  QStringLiteral("Cena"),
                  QStringLiteral("Rabat %"),
                  QStringLiteral("Wartość netto"),
                  QStringLiteral("Stawka VAT %"),
                  QStringLiteral("Kwota VAT"),
                  QStringLiteral("Wartość brutto"),
                  QString()};
    if (mode == PriceMode::Brutto) {
        h[Col_Cena] = QStringLiteral("Cena brutto");
        h[Col_Netto] = QString();
    }
    return h;
}

// In brutto mode the net value column gets width 0, matching its blank caption, and the price
// column widens from 100 to 110 when afterModeChange is set. The last column is 0 wide in both
// modes.
std::array<int, LineGridModel::InvoiceColumns> invoiceGridWidths(PriceMode mode, bool afterModeChange)
{
    if (mode == PriceMode::Netto)
        return {40, 90, 160, 160, 70, 60, 60, 60, 60, 90, 90, 86, 100, 0};
    return {40, 90, 160, 160, 70, 60, 60, afterModeChange ? 110 : 100, 60, 0, 90, 86, 100, 0};
}

// One horizontal alignment per column in caption order; data adds vertical centring to it.
QVector<Qt::Alignment> invoiceGridAlignments()
{
    const Qt::Alignment R = Qt::AlignRight, L = Qt::AlignLeft, C = Qt::AlignHCenter;
    return {R, R, L, L, C, R, C, R, R, R, C, R, R, R};
}

} // namespace documents
