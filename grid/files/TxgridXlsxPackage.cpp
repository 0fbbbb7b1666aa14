// The .xlsx package through libzip: parts streamed into the XML scanner under the read
// budget, and one sheet saved into an existing package with every other part kept as it is
// (TxgridXlsxSave.cpp).
#include "grid/controls/TxgridError.h"
#include "grid/controls/TxgridSaveFile.h"
#include "grid/files/TxgridWorkbook.h"

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <list>
#include <new>
#include <zip.h>

namespace grid {

// --- limits --------------------------------------------------------------------------------

QString GroupedNumber(qint64 N)
{
    QString digits = QString::number(N);
    // Puts a blank before every third digit from the right, so 1234567 gives "1 234 567" and 999
    // is left as it is.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return digits;
}

QString RangeTooLargeMessage(const QString& Range)
{
    return QStringLiteral("Zakres %1 arkusza jest za duży: siatka wczytuje najwyżej %2 komórek.")
        .arg(Range, GroupedNumber(kGridMaxRangeCells));
}

QString CellTooLongMessage(const QString& Sheet, int Row, int Col, qsizetype Length)
{
    // Row and Col count from zero; the message names the cell from A1 up.
    return QStringLiteral("Komórka %1%2 arkusza \"%3\" ma %4 znaków, a komórka skoroszytu mieści najwyżej %5.")
        .arg(ColumnLetters(Col + 1))
        .arg(Row + 1)
        .arg(Sheet, GroupedNumber(Length), GroupedNumber(kWorkbookMaxCellText));
}

void Corrupt(const QString& FileName)
{
    throw ETxGridError(QStringLiteral("File contains no data or corrupt file ") + FileName);
}

QByteArray FileHead(const QString& FileName)
{
    CheckFileKind(FileName);
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        CannotOpen(FileName, QStringLiteral("Cannot open file ") + FileName);
    // Returns the first eight bytes without consuming them, fewer for a shorter file, for the
    // caller to tell the format by.
    return f.peek(8);
}

QString InflatedTooLargeMessage(const QString& FileName)
{
    // The shift gives the limit in whole MiB, rounded down.
    return QStringLiteral("Skoroszyt %1 jest za duży: jego rozpakowana treść przekracza %2 MiB.")
        .arg(FileName, GroupedNumber(kWorkbookMaxInflated >> 20));
}

void TReadBudget::AddInflated(qint64 N)
{
    Inflated += N;
    // The total runs over every part read with this budget, so several parts together can pass the
    // limit that none passes alone.
    if (Inflated > kWorkbookMaxInflated)
        throw ETxGridError(InflatedTooLargeMessage(FileName));
}

void TooManyCells(const QString& FileName)
{
    throw ETxGridError(QStringLiteral("Skoroszyt %1 jest za duży: ma więcej niż %2 niepustych komórek.")
                           .arg(FileName, GroupedNumber(qint64(kWorkbookMaxCells))));
}

void TReadBudget::AddCell()
{
    if (++Cells > kWorkbookMaxCells)
        TooManyCells(FileName);
}

void TReadBudget::AddString(qint64 Chars)
{
    if (++Strings > kWorkbookMaxCells)
        TooManyCells(FileName);
    // Each string counts once towards the cell limit, and its length plus one towards the text
    // limit, so an empty string still costs one character.
    AddText(Chars + 1);
}

void TReadBudget::AddText(qint64 N)
{
    Text += N;
    if (Text > kWorkbookMaxText)
        throw ETxGridError(QStringLiteral("Skoroszyt %1 jest za duży: tekst jego komórek przekracza %2 znaków.")
                               .arg(FileName, GroupedNumber(kWorkbookMaxText)));
}

// --- the package, read -----------------------------------------------------------------------

QString WorkbookPartOf(const QString& Target)
{
    QStringList parts;
    // Relative targets resolve against xl/, absolute ones against the package root. For example,
    // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", "/xl/styles.xml" gives
    // "xl/styles.xml", and "../media/a.png" gives "media/a.png".
    if (!Target.startsWith(QLatin1Char('/')))
        parts << QStringLiteral("xl");
    for (const QString& step : Target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // A ".." that would climb above the root makes the whole name empty.
        if (step == QLatin1String("..") && parts.isEmpty())
            return QString();
        if (step == QLatin1String(".."))
            parts.removeLast();
        else if (step != QLatin1String("."))
            parts << step;
    }
    return parts.join(QLatin1Char('/'));
}

TPackage::TPackage(const QString& FileName)
{
    int err = 0;
    // On failure zip_open returns null and FZip stays null, which Has and the destructor test.
    FZip = zip_open(QFile::encodeName(FileName).constData(), ZIP_RDONLY, &err);
}

TPackage::TPackage(const QByteArray& Bytes)
{
    zip_error_t err;
    zip_error_init(&err);
    // libzip keeps reading the buffer while the archive is open: it holds its own copy.
    void* copy = std::malloc(std::size_t(std::max<qsizetype>(Bytes.size(), 1)));
    if (copy) {
        std::memcpy(copy, Bytes.constData(), std::size_t(Bytes.size()));
        // The last argument 1 hands the copy to the source, which frees it with itself.
        zip_source_t* src = zip_source_buffer_create(copy, zip_uint64_t(Bytes.size()), 1, &err);
        // The copy is freed here only when no source took it; when the open fails, freeing the
        // source frees the copy too.
        if (!src)
            std::free(copy);
        else if (!(FZip = zip_open_from_source(src, ZIP_RDONLY, &err)))
            zip_source_free(src);
    }
    zip_error_fini(&err);
}

TPackage::~TPackage()
{
    // zip_discard closes the archive without writing anything back.
    if (FZip)
        zip_discard(FZip);
}

bool TPackage::Has(const QString& Part) const
{
    // With flags 0 the name must match exactly, letter case included.
    return FZip && zip_name_locate(FZip, Part.toUtf8().constData(), 0) >= 0;
}

TPartReader::TPartReader(const TPackage& Package, const QString& Part, TReadBudget& Budget)
    : X([this](char* Data, qint64 Max) { return read(Data, Max); }, Budget.FileName), FBudget(Budget)
{
    // A closed package or a missing part leaves FFile null, and read then returns 0, so the part
    // reads as empty.
    if (Package.IsOpen())
        FFile = zip_fopen(Package.Handle(), Part.toUtf8().constData(), 0);
}

TPartReader::~TPartReader()
{
    if (FFile)
        zip_fclose(FFile);
}

qint64 TPartReader::read(char* Data, qint64 Max)
{
    if (!FFile)
        return 0;
    const zip_int64_t n = zip_fread(FFile, Data, zip_uint64_t(Max));
    // A failed read is reported as a corrupt file. Every inflated byte counts against the budget,
    // so an oversized part throws partway through the stream.
    if (n < 0)
        Corrupt(FBudget.FileName);
    FBudget.AddInflated(n);
    return n;
}

} // namespace grid
