// Formatted cell text against plain text: measuring and drawing 10,000 cells of formatted text
// (bold, a coloured font and one line break) with the renderer, against drawing the same
// texts without tags straight through QPainter. And one long formatted cell of a grid, its row
// sized to it and the grid painted, against a plain cell of the same length sized and painted
// the same way: 20,000 entities, and 160,000 words wrapped.
#include "grid/text/TxgridHTML.h"
#include "grid/core/Txgrid.h"

#include "support/QtMain.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kCells = 10000;
constexpr int kCols = 10;
constexpr int kRowsOnImage = 20;
constexpr int kCellW = 120;
constexpr int kCellH = 32;

struct Texts {
    std::vector<QString> html;
    std::vector<QString> plain;
};

const Texts& texts()
{
    static const Texts t = [] {
        Texts r;
        r.html.reserve(kCells);
        r.plain.reserve(kCells);
        for (int i = 0; i < kCells; ++i) {
            r.html.push_back(QStringLiteral("<b>FV</b> %1/2011 <font color=\"clRed\">%2,00</font><br>Klient %3")
                                 .arg(i + 1)
                                 .arg(i * 7 % 1000)
                                 .arg(i % 97));
            r.plain.push_back(QStringLiteral("FV %1/2011 %2,00\nKlient %3").arg(i + 1).arg(i * 7 % 1000).arg(i % 97));
        }
        return r;
    }();
    return t;
}

QImage& target()
{
    static QImage img(kCols * kCellW, kRowsOnImage * kCellH, QImage::Format_RGB32);
    return img;
}

ui::Rect cellRect(int i)
{
    const int x = (i % kCols) * kCellW, y = (i / kCols % kRowsOnImage) * kCellH;
    return {x, y, x + kCellW, y + kCellH};
}

void BM_PlainQPainter(benchmark::State& state)
{
    const auto& t = texts();
    for (auto _ : state) {
        target().fill(Qt::white);
        QPainter p(&target());
        p.setFont(ui::Font().toQFont());
        p.setPen(Qt::black);
        for (int i = 0; i < kCells; ++i)
            p.drawText(cellRect(i).toQRect(), Qt::AlignLeft | Qt::AlignTop, t.plain[std::size_t(i)]);
    }
    state.counters["cells"] = kCells;
}
BENCHMARK(BM_PlainQPainter)->Unit(benchmark::kMillisecond);

// One drawing call per cell (the renderer measures each line, then draws it).
void BM_HtmlDraw(benchmark::State& state)
{
    const auto& t = texts();
    grid::THTMLRenderOptions opt;
    grid::THTMLRenderResult res;
    for (auto _ : state) {
        target().fill(Qt::white);
        QPainter p(&target());
        ui::Canvas c(&p);
        c.font.color = ui::clBlack;
        for (int i = 0; i < kCells; ++i)
            grid::RenderHTMLText(c, t.html[std::size_t(i)], cellRect(i), opt, res);
    }
    state.counters["cells"] = kCells;
}
BENCHMARK(BM_HtmlDraw)->Unit(benchmark::kMillisecond);

// A measuring call (as sizing does) and then a drawing call per cell.
void BM_HtmlMeasureAndDraw(benchmark::State& state)
{
    const auto& t = texts();
    grid::THTMLRenderOptions measure;
    measure.MeasureOnly = true;
    measure.KeepColors = true;
    grid::THTMLRenderOptions draw;
    grid::THTMLRenderResult res;
    qint64 width = 0;
    for (auto _ : state) {
        target().fill(Qt::white);
        QPainter p(&target());
        ui::Canvas c(&p);
        c.font.color = ui::clBlack;
        for (int i = 0; i < kCells; ++i) {
            grid::RenderHTMLText(c, t.html[std::size_t(i)], cellRect(i), measure, res);
            width += res.MaxLineWidth;
            grid::RenderHTMLText(c, t.html[std::size_t(i)], cellRect(i), draw, res);
        }
    }
    benchmark::DoNotOptimize(width);
    state.counters["cells"] = kCells;
}
BENCHMARK(BM_HtmlMeasureAndDraw)->Unit(benchmark::kMillisecond);

// --- one long cell ------------------------------------------------------------------------

constexpr int kLongW = 300;
constexpr int kLongH = 120;

struct LongCell {
    QString formatted;
    QString plain; // as long, without tags and entities
};

// "</b>" and "&amp;" 20,000 times (100 KB), as a cell of a delimited file may hold it.
const LongCell& entities()
{
    static const LongCell c{QStringLiteral("</b>") + QStringLiteral("&amp;").repeated(20000),
                            QString(4 + 5 * 20000, QLatin1Char('x'))};
    return c;
}

// 160,000 words after a bold caption.
const LongCell& words()
{
    static const LongCell c = [] {
        static const char* const kWords[] = {"faktura",   "za",          "dostawę",  "towaru",    "zgodnie",
                                             "z",         "zamówieniem", "nr",       "1234/2011", "płatne",
                                             "przelewem", "w",           "terminie", "14",        "dni"};
        QString body;
        for (int i = 0; i < 160000; ++i) {
            body += QLatin1String(i ? " " : "");
            body += QString::fromUtf8(kWords[i % 15]);
        }
        const QString caption = QStringLiteral("Uwagi:");
        return LongCell{QStringLiteral("<b>") + caption + QStringLiteral("</b> ") + body,
                        caption + QString(8, QLatin1Char(' ')) + body};
    }();
    return c;
}

// A grid whose one cell (1, 1) holds the text, wrapping: each round sizes its row to the text,
// as the grid sizes a row, and paints the grid with the cell at its usual height.
void cellInGrid(benchmark::State& state, const QString& text)
{
    grid::TTxStringGrid g;
    g.setColCount(3);
    g.setRowCount(3);
    g.WordWrap = true;
    g.setColWidths(1, kLongW);
    g.setCells(1, 1, text);
    g.resize(kLongW + 200, kLongH + 100);
    g.show();
    QApplication::processEvents();
    QImage img(g.viewport()->size(), QImage::Format_RGB32);
    qint64 height = 0;
    for (auto _ : state) {
        g.AutoSizeRow(1);
        height += g.rowHeights(1);
        g.setRowHeights(1, kLongH);
        g.viewport()->render(&img);
    }
    benchmark::DoNotOptimize(height);
    state.counters["chars"] = double(text.size());
}

void BM_EntitiesPlainCell(benchmark::State& state) { cellInGrid(state, entities().plain); }
BENCHMARK(BM_EntitiesPlainCell)->Unit(benchmark::kMillisecond);
void BM_EntitiesFormattedCell(benchmark::State& state) { cellInGrid(state, entities().formatted); }
BENCHMARK(BM_EntitiesFormattedCell)->Unit(benchmark::kMillisecond);
void BM_WordsPlainCell(benchmark::State& state) { cellInGrid(state, words().plain); }
BENCHMARK(BM_WordsPlainCell)->Unit(benchmark::kMillisecond);
void BM_WordsFormattedCell(benchmark::State& state) { cellInGrid(state, words().formatted); }
BENCHMARK(BM_WordsFormattedCell)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::runWithWidgets(argc, argv); }
