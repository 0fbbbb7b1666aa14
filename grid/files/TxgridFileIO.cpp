// The pieces every exchange format of the grid shares: text coding, line reading and
// writing, opening files, whole numbers, store positions of columns and progress reports.
#include "grid/files/TxgridFiles.h"
#include "grid/controls/TxgridSaveFile.h"

#include "grid/core/Txgrid.h"
#include "grid/controls/TxgridError.h"
#include "grid/controls/TxgridLines.h"
#include "grid/controls/Txutil.h"
#include "platform/codepage/Cp1250.h"

#include "grid/files/TxgridWorkbook.h"

#include <QFile>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>

namespace grid::files {

namespace {
// The block size, 65,536 bytes, used by the line reader's refills, by the coding guess over a
// device, by the scan of a file being appended to, and by the writer, which flushes its collected
// bytes once they reach it.
constexpr qsizetype kBlock = 64 * 1024;
}

// tcAnsi leaves the switch and falls through to the Windows-1250 conversion below; tcBytes maps
// each character to one byte, so texts already converted to the OEM code page pass through
// unchanged.
QByteArray Encode(const QString& Text, TTextCoding Coding)
{
    switch (Coding) {
    case tcBytes: return Text.toLatin1();
    case tcUtf8: return Text.toUtf8();
    case tcUtf16LE:
    case tcUtf16BE: {
        // Stateless keeps nothing between calls, so each text is converted on its own; no byte
        // order mark is written, since WriteBom is not asked for.
        QStringEncoder utf16(Coding == tcUtf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                             QStringConverter::Flag::Stateless);
        return utf16(Text);
    }
    case tcAnsi: break;
    }
    return text::toCp1250(Text);
}

QString Decode(const QByteArray& Bytes, TTextCoding Coding)
{
    switch (Coding) {
    case tcBytes: return QString::fromLatin1(Bytes);
    case tcUtf8: return QString::fromUtf8(Bytes);
    case tcUtf16LE:
    case tcUtf16BE: {
        QStringDecoder utf16(Coding == tcUtf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                             QStringConverter::Flag::Stateless);
        return utf16(Bytes);
    }
    case tcAnsi: break;
    }
    return text::fromCp1250(Bytes);
}

// --- guessing the coding -------------------------------------------------------------------

namespace {

// The UTF-8 byte order mark. A text opening with it is taken as UTF-8 whatever bytes follow.
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// Checks bytes, block by block, for well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
class TUtf8Check {
public:
    // The state carries over from one call to the next, so a sequence split across two blocks is
    // checked as one. After the first fault every later byte is ignored. Example: E2 82 AC passes,
    // because Lead owes two bytes in 80..BF; E0 80 80 fails, because after E0 the next byte must
    // be at least A0.
    void Feed(const QByteArray& Bytes)
    {
        for (const char ch : Bytes) {
            if (!FValid)
                return;
            const auto b = uchar(ch);
            // A continuation byte is checked against the range its lead byte set; any bytes after
            // it get the plain 80..BF range again.
            if (FNeed > 0) {
                if (b < FLow || b > FHigh) {
                    FValid = false;
                    return;
                }
                FLow = 0x80;
                FHigh = 0xBF;
                --FNeed;
                continue;
            }
            if (b < 0x80)
                continue;
            FBeyondAscii = true;
            Lead(b);
        }
    }
    bool Valid() const { return FValid; }
    bool BeyondAscii() const { return FBeyondAscii; } // a byte above 127 seen
    // Valid and beyond ASCII; Cut allows the last sequence to be cut short (a first block).
    bool Utf8(bool Cut = false) const { return FValid && FBeyondAscii && (Cut || FNeed == 0); }

private:
    // Sets how many continuation bytes are owed and the range of the first one. After F4 the first
    // may be at most 8F, so F4 8F BF BF, U+10FFFF, is the highest sequence accepted.
    void Lead(uchar B)
    {
        FLow = 0x80;
        FHigh = 0xBF;
        if (B >= 0xC2 && B <= 0xDF)
            FNeed = 1;
        else if (B >= 0xE0 && B <= 0xEF) {
            FNeed = 2;
            if (B == 0xE0)
                FLow = 0xA0; // overlong below
            else if (B == 0xED)
                FHigh = 0x9F; // surrogates above
        } else if (B >= 0xF0 && B <= 0xF4) {
            FNeed = 3;
            if (B == 0xF0)
                FLow = 0x90;
            else if (B == 0xF4)
                FHigh = 0x8F;
        } else {
            // This branch takes C0 and C1 (only overlong two-byte forms), 80..BF (a continuation
            // byte with no lead) and F5..FF.
            FValid = false;
        }
    }
    // The continuation bytes still owed by the sequence in progress. A nonzero count at the end
    // means the last sequence was cut short.
    int FNeed = 0;
    uchar FLow = 0x80, FHigh = 0xBF; // the range of the next continuation byte
    bool FValid = true;
    bool FBeyondAscii = false;
};

} // namespace

// Bytes that are all ASCII give Else, because Utf8 needs a byte above 127; a last sequence cut
// short gives Else too.
TTextCoding GuessCoding(const QByteArray& Bytes, TTextCoding Else)
{
    if (Bytes.startsWith(kUtf8Mark))
        return tcUtf8;
    TUtf8Check check;
    check.Feed(Bytes);
    return check.Utf8() ? tcUtf8 : Else;
}

QString DecodeGuessed(const QByteArray& Bytes, TTextCoding Else, TTextCoding* Used)
{
    // The UTF-16 marks are tested before GuessCoding, which would give Else for them, since FF and
    // FE can never start a UTF-8 sequence. The two mark bytes are sliced off before decoding.
    const bool little = Bytes.startsWith("\xFF\xFE"), big = Bytes.startsWith("\xFE\xFF");
    if (little || big) {
        if (Used)
            *Used = little ? tcUtf16LE : tcUtf16BE;
        return Decode(Bytes.sliced(2), little ? tcUtf16LE : tcUtf16BE);
    }
    const TTextCoding coding = GuessCoding(Bytes, Else);
    if (Used)
        *Used = coding;
    // The three mark bytes are skipped, so the decoded text starts after them.
    if (Bytes.startsWith(kUtf8Mark))
        return QString::fromUtf8(Bytes.constData() + kUtf8Mark.size(), Bytes.size() - kUtf8Mark.size());
    return Decode(Bytes, coding);
}

TTextCoding GuessCoding(QIODevice& Device, TTextCoding Else)
{
    // The mark is consumed here, so the reader that follows starts past it.
    if (Device.peek(kUtf8Mark.size()) == kUtf8Mark) {
        Device.skip(kUtf8Mark.size());
        return tcUtf8;
    }
    TUtf8Check check;
    // A sequential device cannot be rewound: only its first block is peeked at, and a sequence cut
    // at that block's end is allowed.
    if (Device.isSequential()) {
        check.Feed(Device.peek(kBlock));
        return check.Utf8(true) ? tcUtf8 : Else;
    }
    const qint64 start = Device.pos();
    // Reading stops at the first invalid byte, so an 8-bit file is not read to its end. The seek
    // then puts the device back where the caller's reader begins.
    for (QByteArray block = Device.read(kBlock); !block.isEmpty() && check.Valid(); block = Device.read(kBlock))
        check.Feed(block);
    Device.seek(start);
    return check.Utf8() ? tcUtf8 : Else;
}

// --- TLineReader ---------------------------------------------------------------------------

bool TLineReader::Fill()
{
    // Example: with FPos 100 and FScanned 150, removing the 100 consumed bytes leaves FScanned at
    // 50, the same place in the shifted buffer.
    if (FPos > 0) { // drop what was read already
        FBuffer.remove(0, FPos);
        FScanned -= std::min(FScanned, FPos);
        FPos = 0;
    }
    const QByteArray more = FDevice.read(kBlock);
    // A refill that brings nothing sets FDrained; from then on ReadLine takes a line with no end
    // as the file's last.
    if (more.isEmpty()) {
        FDrained = true;
        return false;
    }
    FBuffer += more;
    return true;
}

// This may read from the device: it is true only when the buffer is used up and a refill brings
// nothing.
bool TLineReader::AtEnd() { return FPos >= FBuffer.size() && !Fill(); }

bool TLineReader::ReadLine(QByteArray& Line)
{
    if (AtEnd())
        return false;
    for (;;) {
        // The search goes on where it stopped: a long line read block by block is scanned
        // once, not again from its start after every block.
        qsizetype next = 0;
        // end is where the line's bytes stop and next is where the following line starts, as
        // FindLineEnd reports them. The search begins at the later of FPos and FScanned.
        const qsizetype end = FindLineEnd(FBuffer, std::max(FPos, FScanned), next);
        // A line runs on past the bytes read so far, and a CR read last may have its LF still
        // to come.
        const bool open = end == FBuffer.size() || (next == FBuffer.size() && FBuffer.at(end) == '\r');
        if (open && !FDrained) {
            FScanned = end;
            Fill(); // more bytes, or the device drained; the line is searched again either way
            continue;
        }
        // Once the device is drained, a last line without a line end is returned as it is, and a
        // trailing CR counts as its end.
        Line = FBuffer.mid(FPos, end - FPos);
        FPos = next;
        FScanned = next;
        return true;
    }
}

// --- TLineWriter ---------------------------------------------------------------------------

namespace {

// A refusal to add lines to a file, which stays as it was.
[[noreturn]] void refuseAppend(const QString& Name, const QString& Why)
{
    // Each caller raises this before any byte has reached the device: Continue from the
    // constructor, and WriteLine while lines are still held.
    throw ETxGridError(QStringLiteral("Plik %1 %2: nic nie dopisano.").arg(Name, Why));
}

} // namespace

// tcAnsi starts out holding lines and tcBytes marks the lines as OEM text. The UTF-8 mark is
// placed only when Continue finds no file to continue.
TLineWriter::TLineWriter(QIODevice& Device, TTextCoding Coding, const QString& Name, bool Mark)
    : FDevice(Device), FCoding(Coding), FName(Name), FHolding(Coding == tcAnsi), FOem(Coding == tcBytes)
{
    if (!Continue() && Mark && FCoding == tcUtf8)
        FBlock = kUtf8Mark;
}

bool TLineWriter::Continue()
{
    // Lines added to a file continue it in its own coding.
    auto* file = qobject_cast<QFile*>(&FDevice);
    // A device that is not a QFile, a file not opened for appending, or an empty file starts a new
    // text in the coding asked for.
    if (!file || !(file->openMode() & QIODevice::Append) || file->size() == 0)
        return false;
    // The file is opened a second time, by name, to read what the appending device already holds.
    QFile old(file->fileName());
    if (!old.open(QIODevice::ReadOnly))
        return false;
    const QByteArray mark = old.peek(2);
    if (mark == "\xFF\xFE" || mark == "\xFE\xFF") { // UTF-16, a spreadsheet's "Unicode text"
        // An odd byte count would leave half a character at the end, so the file is refused. A
        // UTF-16 file fixes the coding, so nothing is held.
        if (old.size() % 2 != 0)
            refuseAppend(FName, QStringLiteral("jest zapisany w UTF-16, ale kończy się w połowie znaku"));
        FCoding = mark.startsWith('\xFF') ? tcUtf16LE : tcUtf16BE;
        FHolding = false;
        return true;
    }
    const bool marked = old.peek(kUtf8Mark.size()) == kUtf8Mark;
    TUtf8Check check;
    for (QByteArray block = old.read(kBlock); !block.isEmpty(); block = old.read(kBlock)) {
        if (block.contains('\0'))
            refuseAppend(FName,
                         QStringLiteral("zawiera bajty zerowe, więc nie jest tekstem w kodowaniu, które siatka "
                                        "rozpoznaje (może to UTF-16 bez znacznika kolejności bajtów)"));
        check.Feed(block);
    }
    const bool high = check.BeyondAscii();
    // A file continued as UTF-8 gets no second mark, because Continue returning true keeps the
    // constructor from adding one. Example: tcUtf8 asked for a file of Windows-1250 text with high
    // bytes: FAfter is afAnsi and lines are held as tcAnsi, so one that does not fit is refused.
    // The same request for a file of plain ASCII leaves the coding UTF-8 with no holding.
    if (marked || check.Utf8()) {
        FCoding = tcUtf8;
        FHolding = false;
    } else if (FCoding != tcBytes) { // 8-bit text is Windows-1250, as the grid writes it
        FAfter = high ? afAnsi : afAscii;
        FHolding = FCoding == tcAnsi || high;
        if (FHolding)
            FCoding = tcAnsi;
    }
    return true;
}

TLineWriter::~TLineWriter()
{
    try {
        Flush();
    } catch (const EInOutError&) {
        // reported by Finish when the writer is finished normally
    }
}

// A line that does not fit gives the coding WriteLine would turn to, tcAnsi after 8-bit text and
// UTF-8 otherwise; when no line is held, this is the current coding.
TTextCoding TLineWriter::CodingFor(const QStringList& Lines) const
{
    if (!FHolding)
        return FCoding;
    for (const QString& l : Lines) {
        bool fits = true;
        text::toCp1250(l, &fits);
        if (!fits)
            return FAfter == afAnsi ? tcAnsi : tcUtf8;
    }
    return tcAnsi;
}

void TLineWriter::WriteLine(const QString& Line)
{
    // Lines that fit collect as Windows-1250 bytes and are not flushed while held, so the whole
    // held text can still be recoded later.
    if (FHolding) {
        bool fits = true;
        const QByteArray bytes = text::toCp1250(Line, &fits);
        if (fits) {
            FBlock += bytes;
            FBlock += "\r\n";
            return;
        }
        // A text Windows-1250 cannot hold: the whole file is UTF-8, marked as such.
        if (FAfter == afAnsi) {
            // The held lines are dropped and holding ends before the refusal, so the destructor's
            // Flush writes nothing into the 8-bit file.
            FBlock.clear(); // nothing of it is added
            FHolding = false;
            refuseAppend(FName,
                         QStringLiteral("jest zapisany w kodowaniu Windows-1250, w którym nie da się zapisać "
                                        "dopisywanych znaków"));
        }
        // The held bytes are decoded and recoded as UTF-8, with the mark only in a new file; after
        // ASCII, which is already UTF-8, no mark is added. Example: held "Ala" followed by a
        // Cyrillic line makes the block the mark, "Ala" and CR LF in UTF-8, and then the new line.
        FBlock = (FAfter == afNothing ? kUtf8Mark : QByteArray()) + text::fromCp1250(FBlock).toUtf8();
        FCoding = tcUtf8;
        FHolding = false;
    }
    QString text = Line;
    // OEM text bound for a Unicode file is converted from the OEM code page first; into a byte
    // file it passes unchanged.
    if (FOem && FCoding != tcBytes) // text in the OEM code page, to a file in Unicode
        OemToString(text);
    FBlock += Encode(text + QLatin1String("\r\n"), FCoding);
    if (FBlock.size() >= kBlock)
        Flush();
}

void TLineWriter::Flush()
{
    if (FBlock.isEmpty())
        return;
    // The block is emptied before the write, so the destructor never retries a block that failed.
    // A short write raises EInOutError naming the file, or the data when there is no name.
    const QByteArray block = std::exchange(FBlock, QByteArray());
    if (FDevice.write(block) != block.size()) {
        const QString what = FName.isEmpty() ? QStringLiteral("danych") : QStringLiteral("pliku ") + FName;
        throw EInOutError(QStringLiteral("Nie udało się zapisać %1: %2.").arg(what, FDevice.errorString()));
    }
}

void TLineWriter::Finish()
{
    Flush();
    // The QFile's own buffer is flushed as well, so a failure that only shows there is still
    // reported.
    if (auto* file = qobject_cast<QFile*>(&FDevice); file && !file->flush())
        throw EInOutError(
            QStringLiteral("Nie udało się zapisać pliku %1: %2").arg(file->fileName(), file->errorString()));
}

// --- files ---------------------------------------------------------------------------------

void OpenForReading(QFile& File, const QString& Message)
{
    CheckFileKind(File.fileName());
    if (!File.open(QIODevice::ReadOnly))
        CannotOpen(File.fileName(), Message + File.fileName());
}

// An empty name, or a file that will not open, gives no lines and no error. The size limit and a
// lack of memory raise errors naming the file.
QStringList ReadFileLines(const QString& FileName)
{
    if (FileName.isEmpty())
        return {};
    CheckFileKind(FileName);
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return MemoryGuarded(FileName, [&] { return SplitLines(DecodeGuessed(TTextBudget(FileName).ReadAll(f), tcAnsi)); });
}

// --- limits of a text file ----------------------------------------------------------------

static_assert(TTextBudget::kMaxBytes >= 3 * kWorkbookMaxText + 5 * kGridMaxRangeCells);

QByteArray TTextBudget::ReadAll(QIODevice& Device) const
{
    const QString tooMany = QStringLiteral("ma więcej niż %1 MiB").arg(kMaxBytes >> 20);
    QByteArray bytes;
    // On a random-access device the size left is checked up front and the buffer reserved for it
    // once.
    if (!Device.isSequential()) {
        const qint64 left = Device.size() - Device.pos();
        if (left > kMaxBytes)
            tooLarge(tooMany);
        bytes.reserve(qsizetype(std::max<qint64>(left, 0)));
    }
    for (;;) {
        // Each read is at most 1 MiB and never takes the total past kMaxBytes + 1. A device
        // holding exactly kMaxBytes ends on a read of one byte that gets nothing; one byte more
        // pushes the size over the limit, and the file is refused.
        const qint64 block = std::min<qint64>(qint64(1) << 20, kMaxBytes + 1 - bytes.size());
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(block));
        const qint64 got = Device.read(bytes.data() + at, block);
        // A failed read (-1) counts as nothing read; the data read so far is returned on the next
        // check.
        bytes.resize(at + qsizetype(std::max<qint64>(got, 0)));
        if (bytes.size() > kMaxBytes)
            tooLarge(tooMany);
        if (got <= 0)
            return bytes;
    }
}

void TTextBudget::Line(qsizetype Length) const
{
    if (Length > 2 * kWorkbookMaxText + 3 * kMaxCols)
        textTooLarge();
}

// Cols counts as at least 1, so rows of empty lines still use up the cell limit.
void TTextBudget::Range(qint64 Cols, qint64 Rows) const
{
    if (Cols > kMaxCols)
        tooLarge(QStringLiteral("ma więcej niż %1 kolumn").arg(GroupedNumber(kMaxCols)));
    if (Rows * std::max<qint64>(Cols, 1) > kGridMaxRangeCells)
        tooLarge(QStringLiteral("siatka wczytuje najwyżej %1 komórek").arg(GroupedNumber(kGridMaxRangeCells)));
}

// FCols keeps the widest row so far, so each later row is charged at that width. Example: a row of
// 10 fields after one of 40 adds a row of 40 cells to the range.
void TTextBudget::Row(const QStringList& Fields)
{
    FCols = std::max(FCols, qint64(Fields.size()));
    Range(std::max<qint64>(Fields.size(), FCols), ++FRows);
    for (const QString& f : Fields)
        Cell(f.size());
}

// Empty fields cost nothing. Each other field adds one non-empty cell and its characters to the
// file's totals.
void TTextBudget::Cell(qsizetype Length)
{
    if (Length == 0)
        return;
    if (++FCells > kWorkbookMaxCells)
        tooLarge(QStringLiteral("ma więcej niż %1 niepustych komórek").arg(GroupedNumber(qint64(kWorkbookMaxCells))));
    FText += Length;
    if (FText > kWorkbookMaxText)
        textTooLarge();
}

void TTextBudget::textTooLarge() const
{
    tooLarge(QStringLiteral("tekst jego komórek przekracza %1 znaków").arg(GroupedNumber(kWorkbookMaxText)));
}

void TTextBudget::tooLarge(const QString& Why) const
{
    // An empty name stands for a stream, so the message names no file.
    if (FName.isEmpty()) // a stream
        throw ETxGridError(QStringLiteral("Dane są za duże: %1.").arg(Why));
    throw ETxGridError(QStringLiteral("Plik %1 jest za duży: %2.").arg(FName, Why));
}

// --- numbers, columns, progress ------------------------------------------------------------

std::optional<int> LenientInt(const QString& Text)
{
    // Surrounding whitespace is trimmed. A text that is not a whole number, or that lies outside
    // the int range, gives nothing.
    bool ok = false;
    const int v = Text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

int StrictInt(const QString& Text)
{
    bool ok = false;
    const int v = Text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Text));
    return v;
}

std::vector<int> StoreColumns(const TTxStringGrid& Grid, int From, int To, bool RealOrder)
{
    std::vector<int> hidden;
    // Hidden columns are searched among real indexes 0..255, and the search stops once
    // NumHiddenColumns of them are found.
    for (int c = 0; c < 256 && int(hidden.size()) < Grid.NumHiddenColumns(); ++c)
        if (Grid.IsHiddenColumn(c))
            hidden.push_back(c);
    std::vector<int> real;
    const int shown = Grid.colCount();
    // Example: 3 shown columns, hidden column 1, From 0 and To 4 give the real columns from
    // RemapCol(0) on, at most five, padded with -1. Without RealOrder the result is RemapCol of
    // 0..2, then 1, then -1.
    if (RealOrder && To >= shown && !hidden.empty() && From >= 0 && From < shown) {
        // Hidden columns among them: every real column from the first one given on, in the
        // grid's real order.
        const int first = Grid.RemapCol(From);
        for (int c = first; c < shown + int(hidden.size()) && int(real.size()) <= To - From; ++c)
            real.push_back(c);
        real.resize(std::size_t(To - From + 1), -1);
        return real;
    }
    for (int k = From; k <= To; ++k) {
        if (k < 0)
            real.push_back(-1);
        else if (k < shown)
            real.push_back(Grid.RemapCol(k));
        else
            real.push_back(k - shown < int(hidden.size()) ? hidden[std::size_t(k - shown)] : -1);
    }
    return real;
}

// When the fixed cells are saved, none are left out, so both counts are 0.
int FooterRows(const TTxStringGrid& Grid) { return Grid.SaveWithFixedCells ? 0 : Grid.FixedFooters(); }
int RightFixedCols(const TTxStringGrid& Grid) { return Grid.SaveWithFixedCells ? 0 : Grid.FixedRightCols(); }

void TProgress::Step(int Done, int Total)
{
    if (!FGrid.OnFileProgress)
        return;
    // A Total of 0 counts as 1. Example: Done 1 of Total 3 reports 33, and a second 33 is not
    // reported. FLast starts at -1, so the first step, even at 0, is always reported.
    const int p = int(std::lround(100.0 * Done / std::max(1, Total)));
    if (p == FLast)
        return;
    FLast = p;
    FGrid.OnFileProgress(FGrid, short(p));
}

} // namespace grid::files
