// Text files the grid adds to, takes in and gives back: rows appended to files other programs
// wrote continue each file's own coding (or are refused, the file as it was); footer rows and
// right fixed columns come back in place across saves and loads without the fixed cells; the
// plain HTML table says its coding, as LibreOffice reads it; the HTML export's header and
// footer files are checked as the readers check what they read.
#include "grid/core/Txgrid.h"
#include "grid/controls/TxgridError.h"
#include "grid/files/TxgridFiles.h"

#include "support/GridErrorOf.h"
#include "tests/grid/files/FileFolder.h"

#include <QBuffer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace grid;

namespace {

class GridTextFiles : public GridFileFolder {
protected:
    // Python 3 run on a script with the folder as its first argument; its output.
    QByteArray Python(const QString& script, const QStringList& more = {}) const
    {
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script, dir.path()} + more);
        EXPECT_TRUE(py.waitForFinished(60000) && py.exitCode() == 0) << py.readAllStandardError().toStdString();
        return py.readAllStandardOutput();
    }
    // LibreOffice's conversion of a file, read with its filter, into a CSV file in UTF-8 in the
    // folder "lo"; false when LibreOffice is not installed.
    bool LibreOffice(const QString& Filter, const QString& File) const
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            return false;
        QProcess lo;
        lo.start(soffice,
                 {QStringLiteral("-env:UserInstallation=file://") + Path("profile"), QStringLiteral("--headless"),
                  QStringLiteral("--infilter=") + Filter, QStringLiteral("--convert-to"),
                  QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"), Path("lo"),
                  File});
        EXPECT_TRUE(lo.waitForFinished(120000)) << "LibreOffice did not finish";
        return true;
    }
};

const QString kTool = QStringLiteral("Młotek „Żubr”");

} // namespace

// Rows added to files Python wrote in each coding a spreadsheet or editor writes: the whole
// file reads back in that coding afterwards (Python decoding strictly, the grid, LibreOffice
// for the UTF-16 one, as its "Unicode" text); OEM text goes into a UTF-16 file in its coding too. A file of zero
// bytes without a mark and UTF-16 cut in a character are refused, unchanged.
TEST_F(GridTextFiles, AppendedRowsContinueTheFilesCoding)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "python3 is not installed";
    Python(QStringLiteral(R"(
import csv, os, sys
rows = [['Nazwa', 'Cena'], ['Młotek „Żubr”', '12']]
for name, coding, mark in [('le16.csv', 'utf-16', ''), ('be16.csv', 'utf-16-be', '\ufeff'),
                           ('u8.csv', 'utf-8', ''), ('u8sig.csv', 'utf-8-sig', ''), ('ansi.csv', 'cp1250', ''),
                           ('nomark.csv', 'utf-16-le', ''), ('cut.csv', 'utf-16', '')]:
    with open(os.path.join(sys.argv[1], name), 'w', encoding=coding, newline='') as f:
        f.write(mark)
        csv.writer(f, lineterminator='\n').writerows(rows)
with open(os.path.join(sys.argv[1], 'cut.csv'), 'r+b') as f:
    f.truncate(os.path.getsize(f.name) - 1)
)"));
    TTxStringGrid g;
    g.SaveWithFixedCells = true;
    g.SetColCount(2);
    g.SetRowCount(1);
    g.setCells(0, 0, QStringLiteral("Dopisana"));
    g.setCells(1, 0, kTool);
    const QStringList before{QStringLiteral("Nazwa,Cena"), kTool + QStringLiteral(",12")};
    const QString added = QStringLiteral("Dopisana,") + kTool;
    const struct {
        const char* File;
        const char* Coding; // Python's name of it
    } kept[] = {{"le16.csv", "utf-16"},
                {"be16.csv", "utf-16"},
                {"u8.csv", "utf-8"},
                {"u8sig.csv", "utf-8-sig"},
                {"ansi.csv", "cp1250"}};
    QJsonObject codings;
    for (const auto& k : kept) {
        EXPECT_EQ(errorOf([&] { g.AppendToCSV(Path(QLatin1String(k.File))); }), QStringLiteral("<none>")) << k.File;
        codings.insert(QLatin1String(k.File), QLatin1String(k.Coding));
    }
    g.OemConvert = true; // text the DOS code page holds
    g.setCells(1, 0, QStringLiteral("Żółw"));
    g.AppendToCSV(Path("le16.csv"));
    g.OemConvert = false;
    g.setCells(1, 0, kTool);
    const QJsonObject read = QJsonDocument::fromJson(Python(QStringLiteral(R"(
import json, os, sys
out = {}
for name, coding in json.loads(sys.argv[2]).items():
    with open(os.path.join(sys.argv[1], name), encoding=coding, newline='') as f:
        out[name] = f.read().splitlines()
print(json.dumps(out))
)"),
                                                            {QString::fromUtf8(QJsonDocument(codings).toJson())}))
                                 .object();
    for (const auto& k : kept) {
        QStringList expected = before;
        expected << added;
        if (QLatin1String(k.File) == QLatin1String("le16.csv"))
            expected << QStringLiteral("Dopisana,Żółw");
        EXPECT_EQ(read.value(QLatin1String(k.File)).toVariant().toStringList(), expected) << k.File;
        TTxStringGrid back;
        back.SaveWithFixedCells = true;
        back.LoadFromCSV(Path(QLatin1String(k.File)));
        ASSERT_EQ(back.rowCount(), expected.size()) << k.File;
        EXPECT_EQ(back.cells(1, 2), kTool) << k.File;
    }

    const QString refused = QStringLiteral("Plik %1 %2: nic nie dopisano.");
    for (const auto& [file, why] : {std::pair{"nomark.csv",
                                              "zawiera bajty zerowe, więc nie jest tekstem w kodowaniu, "
                                              "które siatka rozpoznaje (może to UTF-16 bez znacznika "
                                              "kolejności bajtów)"},
                                    std::pair{"cut.csv", "jest zapisany w UTF-16, ale kończy się w połowie znaku"}}) {
        const QString path = Path(QLatin1String(file));
        const QByteArray old = Bytes(QLatin1String(file));
        EXPECT_EQ(errorOf([&] { g.AppendToCSV(path); }),
                  refused.arg(Path(QLatin1String(file)), QString::fromUtf8(why)));
        EXPECT_EQ(Bytes(QLatin1String(file)), old) << file;
    }

    if (!LibreOffice(QStringLiteral("CSV:44,34,65535,1"), Path("le16.csv")))
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QStringList all = before + QStringList{added, QStringLiteral("Dopisana,Żółw")};
    EXPECT_EQ(QString::fromUtf8(Bytes("lo/le16.csv")).split(QLatin1Char('\n'), Qt::SkipEmptyParts), all);
}

// With SaveWithFixedCells False, a fixed row and column before the cells and a footer row and
// a right fixed column after them: save, load, save, load into grids set up alike puts every
// cell back in its place, in the native file, its stream and delimited text. A delimited file
// never narrows the grid, so it loads into one narrower than the saved one.
TEST_F(GridTextFiles, FootersAndRightFixedColumnsComeBackInPlace)
{
    auto setUp = [](TTxStringGrid& g, int Cols) {
        g.SaveWithFixedCells = false;
        g.SetColCount(Cols);
        g.SetRowCount(5);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        g.SetFixedFooters(1);
        g.SetFixedRightCols(1);
    };
    using TFile = std::function<void(TTxStringGrid&, bool Load)>;
    QByteArray stream;
    const struct {
        const char* Name;
        TFile Use;
    } formats[] = {
        {"native",
         [&](TTxStringGrid& g, bool Load) { Load ? g.LoadFromFile(Path("a.txg")) : g.SaveToFile(Path("a.txg")); }},
        {"stream",
         [&](TTxStringGrid& g, bool Load) {
             QBuffer b(&stream);
             b.open(Load ? QIODevice::ReadOnly : QIODevice::WriteOnly);
             Load ? g.LoadFromStream(b) : g.SaveToStream(b);
         }},
        {"csv", [&](TTxStringGrid& g, bool Load) { Load ? g.LoadFromCSV(Path("a.csv")) : g.SaveToCSV(Path("a.csv")); }},
    };
    for (const auto& f : formats) {
        TTxStringGrid g;
        setUp(g, 4);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 2; ++c)
                g.setCells(c, r, QString(QLatin1Char(char('a' + r - 1))) + QString::number(c));
        TTxStringGrid h;
        setUp(h, 3);
        f.Use(g, false);
        f.Use(h, true);
        f.Use(h, false);
        TTxStringGrid k;
        setUp(k, 3);
        f.Use(k, true);
        EXPECT_EQ(k.rowCount(), 5) << f.Name;
        EXPECT_EQ(k.colCount(), 4) << f.Name;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 2; ++c)
                EXPECT_EQ(k.cells(c, r), g.cells(c, r)) << f.Name << " " << c << "," << r;
    }
}

// The plain table is UTF-8 with its mark and names its coding before it begins, after a
// header that declares another (so LibreOffice, which goes by the last, reads it right); added
// to a Windows-1250 file it names that. LibreOffice reads the texts as they were.
TEST_F(GridTextFiles, PlainHTMLSaysItsCoding)
{
    QFile head(Path("head.html"));
    ASSERT_TRUE(head.open(QIODevice::WriteOnly));
    head.write("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
               "<title>Cennik</title></head><body>\r\n");
    head.close();
    QFile old(Path("ansi.html"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("<p>Cennik z\xB3otych</p>\r\n"); // Windows-1250, declaring nothing
    old.close();
    const struct {
        const char* File;
        QString Text;
        QByteArray Begins, Meta;
    } tables[] = {
        {"utf8.html", kTool + QStringLiteral(" Ωμέγα"), "\xEF\xBB\xBF<html>", "charset=utf-8\">\r\n<table"},
        {"ansi.html", kTool, "<p>", "charset=windows-1250\">\r\n<table"},
    };
    for (const auto& t : tables) {
        TTxStringGrid g;
        g.SaveWithFixedCells = true;
        g.SetColCount(1);
        g.SetRowCount(1);
        g.setCells(0, 0, t.Text);
        g.HTMLSettings().HeaderFile = Path("head.html");
        g.AppendToHTML(Path(QLatin1String(t.File)));
        const QByteArray bytes = Bytes(QLatin1String(t.File));
        EXPECT_TRUE(bytes.startsWith(t.Begins)) << t.File;
        EXPECT_TRUE(bytes.contains(t.Meta)) << t.File;
    }
    for (const auto& t : tables) {
        if (!LibreOffice(QStringLiteral("HTML (StarCalc)"), Path(QLatin1String(t.File))))
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        const QString csv = QLatin1String(t.File).chopped(5) + QStringLiteral(".csv");
        EXPECT_EQ(QString::fromUtf8(Bytes(QStringLiteral("lo/") + csv)).trimmed().split(QLatin1Char('\n')).last(),
                  t.Text)
            << t.File;
    }
}

// A header that is a FIFO is refused at once and one past the readers' size limit unread,
// each named, and the table is not written.
TEST_F(GridTextFiles, HeaderAndFooterFilesAreCheckedAsReadersCheck)
{
    TTxStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.html")).constData(), 0600), 0);
    g.HTMLSettings().HeaderFile = Path("fifo.html");
    EXPECT_EQ(errorOf([&] { g.SaveToHTML(Path("out.html")); }),
              QStringLiteral("Nie udało się zapisać pliku %1: nie można odczytać pliku %2: pod tą nazwą jest "
                             "kolejka FIFO, a nie plik.")
                  .arg(Path("out.html"), Path("fifo.html")));
    QFile huge(Path("huge.html"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(files::TTextBudget::kMaxBytes + 1));
    huge.close();
    g.HTMLSettings().HeaderFile.clear();
    g.HTMLSettings().FooterFile = Path("huge.html");
    EXPECT_EQ(errorOf([&] { g.SaveToHTML(Path("out.html")); }),
              QStringLiteral("Nie udało się zapisać pliku %1: plik %2 jest za duży: ma więcej niż 128 MiB.")
                  .arg(Path("out.html"), Path("huge.html")));
    EXPECT_FALSE(QFile::exists(Path("out.html")));
}
