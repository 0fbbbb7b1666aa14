// Workbook values that go back as they came: date-times whose format hides their time or
// their date (formats of the book's own and built-in ones, in the .xlsx openpyxl writes and the
// .xls LibreOffice makes of it), ISO date cells and a date-formatted 0 come in with every part
// and a save into the book gives back the serials; a number text a double cannot hold goes in
// as text. A save while another program rewrites the book is refused, saying so.
#include "grid/core/Txgrid.h"
#include "grid/controls/TxgridError.h"
#include "grid/files/TxgridExchange.h"
#include "grid/files/TxgridPackageFile.h"

#include "support/GridErrorOf.h"
#include "support/OfficePrograms.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

using namespace grid;

namespace {

class GridWorkbookValues : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& n) const { return dir.filePath(n); }
};

// Each cell of column A of the first sheet: the text it holds, or its number as a count of
// seconds (a serial as the date and time it means: writers round the last digit of a double
// their own way, openpyxl 14:30 as 45366.60416666666 where the grid writes 45366.604166666664).
const char* const kColumnA = R"py(
import sys, re, zipfile
x = zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode()
for c in re.finditer(r'<c r="A(\d+)"([^>]*?)(?:/>|>(.*?)</c>)', x):
    t = re.search(r't="(\w+)"', c.group(2))
    inner = c.group(3) or ''
    if t and t.group(1) in ('inlineStr', 'str', 's', 'd'):
        print(c.group(1), 'text', re.sub(r'<[^>]+>', '', inner))
    else:
        print(c.group(1), round(float(re.search(r'<v>([^<]*)</v>', inner).group(1)) * 86400))
)py";

QByteArray bytesOf(const QString& File)
{
    QFile f(File);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(GridWorkbookValues, DateTimesWhoseFormatHidesAPartGoBackAsTheirSerials)
{
    if (!haveLibreOfficeAndOpenpyxl())
        GTEST_SKIP() << "LibreOffice (soffice) or Debian's python3-openpyxl is not installed";
    const struct {
        const char* Python; // the value openpyxl writes
        const char* Format; // 14 and 18 to 22 are the built-in formats openpyxl gives these
        const char* Grid;   // what the grid shows
    } cells[] = {
        {"datetime.datetime(2024, 3, 15, 14, 30)", "dd.mm.yyyy", "15.03.2024 14:30"},
        {"datetime.datetime(2024, 3, 15, 14, 30, 15)", "dd.mm.yyyy", "15.03.2024 14:30:15"},
        {"datetime.datetime(2024, 3, 15, 14, 30)", "hh:mm", "2024-03-15 14:30:00"},
        {"datetime.datetime(2024, 3, 15, 14, 30)", "mm-dd-yy", "2024-03-15 14:30:00"},
        {"datetime.datetime(2024, 3, 15, 14, 30)", "h:mm AM/PM", "2024-03-15 14:30:00"},
        {"datetime.datetime(2024, 3, 15, 14, 30, 15)", "h:mm:ss AM/PM", "2024-03-15 14:30:15"},
        {"datetime.datetime(2024, 3, 15, 14, 30)", "h:mm", "2024-03-15 14:30:00"},
        {"datetime.datetime(2024, 3, 15, 14, 30, 15)", "h:mm:ss", "2024-03-15 14:30:15"},
        {"datetime.datetime(2024, 3, 15, 14, 30, 15)", "m/d/yy h:mm", "2024-03-15 14:30:15"},
        {"datetime.datetime(2024, 3, 15)", "h:mm", "2024-03-15 00:00:00"},
        {"datetime.time(14, 30)", "dd.mm.yyyy", "14:30"},
        {"0", "dd.mm.yyyy", "0"},
        {"0", "h:mm", "00:00"},
        {"datetime.datetime(2024, 3, 15)", "dd.mm.yyyy", "15.03.2024"},
    };
    QString script = QStringLiteral("import sys, datetime, openpyxl\nwb = openpyxl.Workbook()\ns = wb.active\n");
    for (int i = 0; i < int(std::size(cells)); ++i)
        script += QStringLiteral("s.cell(%1, 1, %2).number_format = '%3'\n")
                      .arg(i + 1)
                      .arg(QLatin1String(cells[i].Python), QLatin1String(cells[i].Format));
    script += QStringLiteral("wb.save(sys.argv[1])\n");
    const QString book = Path("daty.xlsx");
    runProgram(QLatin1String(kPython), {"-c", script, book});
    const QString before = runProgram(QLatin1String(kPython), {"-c", kColumnA, book});
    // The .xls LibreOffice makes of the book shows the same.
    libreOfficeConvert(Path("lo-profile"), QStringLiteral("xls"), Path("xls"), {book});
    for (const QString& file : {Path("xls/daty.xls"), book}) {
        TTxStringGrid g;
        g.SaveWithFixedCells = true;
        g.Exchange().LoadFromXLS(file);
        for (int i = 0; i < int(std::size(cells)); ++i)
            EXPECT_EQ(g.cells(0, i).toStdString(), cells[i].Grid) << qPrintable(file) << " " << cells[i].Format;
        if (file != book)
            continue;
        // Saved back with a number text no double holds: the serials as they were, the text as text.
        g.SetRowCount(g.RowCount() + 1);
        g.setCells(0, g.RowCount() - 1, QStringLiteral("9007199254740993"));
        g.Exchange().SaveToXLSSheet(book, QStringLiteral("Sheet"));
    }
    EXPECT_EQ(runProgram(QLatin1String(kPython), {"-c", kColumnA, book}).toStdString(),
              (before + QStringLiteral("%1 text 9007199254740993\n").arg(std::size(cells) + 1)).toStdString());

    // ISO date cells, as openpyxl writes them when asked: dates, saved back as their serials.
    const QString iso = Path("iso.xlsx");
    runProgram(QLatin1String(kPython),
               {"-c", R"(
import sys, datetime, openpyxl
wb = openpyxl.Workbook(iso_dates=True)
s = wb.active
s['A1'] = datetime.datetime(2024, 3, 15, 14, 30)
s['A1'].number_format = 'dd.mm.yyyy'
s['A2'] = datetime.datetime(2024, 3, 15, 14, 30)
s['A3'] = datetime.date(2024, 3, 15)
s['A4'] = datetime.time(14, 30)
wb.save(sys.argv[1])
)",
                iso});
    TTxStringGrid g;
    g.SaveWithFixedCells = true;
    g.Exchange().LoadFromXLS(iso);
    const QStringList isoTexts{"15.03.2024 14:30", "2024-03-15 14:30:00", "2024-03-15", "14:30:00"};
    for (int i = 0; i < isoTexts.size(); ++i)
        EXPECT_EQ(g.cells(0, i).toStdString(), isoTexts[i].toStdString()) << i;
    g.Exchange().SaveToXLSSheet(iso, QStringLiteral("Sheet"));
    EXPECT_EQ(runProgram(QLatin1String(kPython), {"-c", kColumnA, iso}).toStdString(),
              "1 3919674600\n2 3919674600\n3 3919622400\n4 52200\n");
}

// Another program writes the book while the grid saves into it: in its place (the package the
// grid copies parts from is gone) or a new file put in its place (the grid's package would put
// the old book over it). The save is refused, saying so, and that program's file stays.
TEST_F(GridWorkbookValues, ASaveWhileAnotherProgramWritesTheBookSaysSo)
{
    const QString book = Path("ksiega.xlsx"), other = Path("inna.xlsx");
    for (const bool inPlace : {true, false}) {
        TTxStringGrid g;
        g.SetColCount(2);
        g.SetRowCount(2);
        g.setCells(0, 0, QStringLiteral("stare"));
        QFile::remove(book);
        g.Exchange().SaveToXLS(book);
        g.Exchange().SaveToXLS(other);
        // In place: that program is halfway through writing its book.
        const QByteArray theirs =
            inPlace ? bytesOf(other).left(bytesOf(other).size() / 2) : bytesOf(other) + QByteArray(7, 'x');
        {
            TPackageFile pkg(book);
            zip_source_t* src = zip_source_buffer(pkg.Z(), "nowe", 4, 0);
            ASSERT_GE(zip_file_add(pkg.Z(), "xl/nowe.txt", src, ZIP_FL_OVERWRITE), 0);
            if (inPlace) {
                QFile f(book);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
                f.write(theirs);
            } else {
                QFile f(other);
                ASSERT_TRUE(f.open(QIODevice::Append));
                f.write(QByteArray(7, 'x'));
                f.close();
                ASSERT_TRUE(QFile::remove(book) && QFile::rename(other, book));
            }
            EXPECT_EQ(errorOf([&] { pkg.Close(); }).toStdString(),
                      QStringLiteral("Nie udało się zapisać pliku %1: inny program zmienił ten plik w czasie zapisu; "
                                     "zapisz arkusz jeszcze raz, gdy tamten program skończy.")
                          .arg(book)
                          .toStdString())
                << inPlace;
        }
        EXPECT_EQ(bytesOf(book), theirs) << inPlace;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString(),
                  inPlace ? "inna.xlsx ksiega.xlsx" : "ksiega.xlsx");
    }
}
