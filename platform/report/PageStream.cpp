/*
 * Holds three page sinks that each take pages through begin(), page() once per page, then end().
 * PageCollector keeps pages in memory. PageSpool encodes each page, compresses it and appends it
 * to a temporary file, then reads any page back by its offset. PdfStream draws each page into a
 * PDF that is written through a FileReplacement and only put in place of the file when end()
 * commits it.
 */
#include "platform/report/PageStream.h"

#include "platform/report/Output.h"
#include "platform/system/FileReplacement.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

// ---- PageCollector ----------------------------------------------------------------------------

void PageCollector::begin(const PageSetup& setup, const QString& title)
{
    // The list is reset as a whole, so a second run keeps no pages from the first.
    list_ = PageList();
    list_.setup = setup;
    list_.title = title;
}

// ---- PageSpool --------------------------------------------------------------------------------

namespace {

// A page on the spool: its fonts and element names once each, then the items with small
// indexes into those tables, texts as UTF-8, positions as floats (far finer than a printer dot),
// the whole compressed. A page of a sales report takes a few kilobytes.
QDataStream& operator<<(QDataStream& s, const FontSpec& f)
{
    return s << f.family << f.size << f.bold << f.italic << f.color;
}

QDataStream& operator>>(QDataStream& s, FontSpec& f)
{
    return s >> f.family >> f.size >> f.bold >> f.italic >> f.color;
}

// Searches the table by value and appends the value only when it is missing, so each distinct
// value is stored once: the names "a", "b", "a" get the indexes 0, 1, 0.
template <class T>
quint16 indexIn(std::vector<T>& table, const T& value)
{
    for (size_t i = table.size(); i-- > 0;)
        if (table[i] == value)
            return quint16(i);
    table.push_back(value);
    return quint16(table.size() - 1);
}

// The items are encoded first because the font and name tables fill up while they are written. The
// header (page number, item count, fonts, names) is then put before the items, and the whole is
// compressed at level 1, the fastest level.
QByteArray encode(const Page& page)
{
    std::vector<FontSpec> fonts;
    std::vector<QString> names;
    QByteArray body;
    {
        QDataStream s(&body, QIODevice::WriteOnly);
        // Only the item stream writes floats as single precision. The header stream keeps the
        // default, and decode() switches precision at the same point.
        s.setFloatingPointPrecision(QDataStream::SinglePrecision);
        for (const DrawItem& item : page.items) {
            s << quint8(item.kind) << indexIn(names, item.name) << item.rect.x() << item.rect.y() << item.rect.width()
              << item.rect.height();
            switch (item.kind) {
            case DrawItem::Kind::Text:
            case DrawItem::Kind::RichText:
                // The flags byte holds the alignment in its low two bits and 4 for wrap: alignment
                // 2 with wrap gives 6. decode() masks with 3, so an alignment must fit in two
                // bits.
                s << item.text.toUtf8() << indexIn(fonts, item.font) << quint8(int(item.align) | (item.wrap ? 4 : 0));
                break;
            case DrawItem::Kind::Line: s << item.penWidth << qint32(item.penStyle); break;
            case DrawItem::Kind::Image: s << item.image; break;
            }
        }
    }
    QByteArray raw;
    {
        QDataStream s(&raw, QIODevice::WriteOnly);
        s << qint32(page.number) << quint32(page.items.size()) << quint32(fonts.size());
        for (const FontSpec& f : fonts)
            s << f;
        s << quint32(names.size());
        for (const QString& n : names)
            s << n;
    }
    raw += body;
    return qCompress(raw, 1);
}

// Reads the fields in the exact order encode() writes them. names.at() and fonts.at() throw
// std::out_of_range when an index is beyond its table.
Page decode(const QByteArray& packed)
{
    const QByteArray raw = qUncompress(packed);
    QDataStream s(raw);
    Page page;
    qint32 number = 0;
    quint32 count = 0, fontCount = 0, nameCount = 0;
    s >> number >> count >> fontCount;
    std::vector<FontSpec> fonts(fontCount);
    for (FontSpec& f : fonts)
        s >> f;
    s >> nameCount;
    std::vector<QString> names(nameCount);
    for (QString& n : names)
        s >> n;
    // Set only after the tables, as in encode(), so the header is read at the precision it was
    // written with.
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    page.number = number;
    page.items.resize(count);
    for (DrawItem& item : page.items) {
        quint8 kind = 0;
        quint16 name = 0;
        // With single precision set, QDataStream reads each 4-byte float into these doubles.
        double x = 0, y = 0, w = 0, h = 0;
        s >> kind >> name >> x >> y >> w >> h;
        item.kind = DrawItem::Kind(kind);
        item.name = names.at(name);
        item.rect = QRectF(x, y, w, h);
        switch (item.kind) {
        case DrawItem::Kind::Text:
        case DrawItem::Kind::RichText: {
            QByteArray text;
            quint16 font = 0;
            quint8 flags = 0;
            s >> text >> font >> flags;
            item.text = QString::fromUtf8(text);
            item.font = fonts.at(font);
            item.align = Align(flags & 3);
            item.wrap = flags & 4;
            break;
        }
        case DrawItem::Kind::Line: {
            qint32 style = 0;
            s >> item.penWidth >> style;
            item.penStyle = Qt::PenStyle(style);
            break;
        }
        case DrawItem::Kind::Image: s >> item.image; break;
        }
    }
    return page;
}

// The spool's failure: where and why ("... w folderze /tmp: brak miejsca na dysku.").
Error spoolError(int code)
{
    return Error(QStringLiteral("Nie można zapisać stron wydruku w pliku tymczasowym w folderze %1: %2.")
                     .arg(QDir::tempPath(), sys::saveFailureCause(code)));
}

// Why the folder of a printout could not be made: the error met making its first missing
// level, or what is in its place.
QString folderFailure(const QString& folder)
{
    // A file standing where a folder of the path should be is reported first.
    if (QString file = sys::notAFolder(QDir::cleanPath(folder)); !file.isEmpty())
        return file;
    QString there = QDir::cleanPath(folder), missing;
    // Walks up until a path exists, and leaves missing at the highest level that is not there. For
    // /a/b/c where only /a exists, missing ends as /a/b.
    for (QString up = QFileInfo(there).path(); !QFileInfo::exists(there) && up != there; up = QFileInfo(up).path()) {
        missing = there;
        there = up;
    }
    const QByteArray name = QFile::encodeName(missing);
    // Trying mkdir on that level gives the errno that names the cause. When it succeeds after all,
    // the folder is removed again and a general cause is returned.
    if (missing.isEmpty() || ::mkdir(name.constData(), 0777) == 0) { // it could be made now after all: not kept
        if (!missing.isEmpty())
            ::rmdir(name.constData());
        return sys::saveFailureCause(0);
    }
    return sys::saveFailureCause(errno);
}

} // namespace

PageSpool::PageSpool() = default;
PageSpool::~PageSpool() = default;

void PageSpool::begin(const PageSetup& setup, const QString& title)
{
    setup_ = setup;
    title_ = title;
    offsets_.clear();
    bytes_ = 0;
    // file_ is replaced only after the open succeeds, so a failed begin() keeps the earlier spool.
    // QTemporaryFile removes its file when it is destroyed.
    auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("tarnex_strony_XXXXXX")));
    if (!file->open())
        throw spoolError(errno);
    file_ = std::move(file);
}

void PageSpool::page(Page&& page)
{
    // A page that comes before any begin() starts a spool with the last setup and title.
    if (!file_)
        begin(setup_, title_);
    const QByteArray packed = encode(page);
    // Each page is appended at the current end. The seek is needed because page(int) moves the
    // file position while reading.
    const qint64 at = file_->size();
    // Cleared so that a short write without a system error reports code 0, the general cause.
    errno = 0;
    if (!file_->seek(at) || file_->write(packed) != packed.size())
        throw spoolError(errno);
    offsets_.push_back(at);
    // bytes_ is where the last page ends, which page(int) uses as that page's end.
    bytes_ = at + packed.size();
}

void PageSpool::end()
{
    errno = 0;
    if (file_ && !file_->flush())
        throw spoolError(errno);
}

Page PageSpool::page(int index) const
{
    // An index outside the spool, or a spool that was never begun, gives an empty Page.
    if (!file_ || index < 0 || index >= pageCount())
        return {};
    const qint64 at = offsets_[size_t(index)];
    // A page's length is the next page's offset minus its own, and the last page runs to bytes_.
    // With offsets 0 and 1200 and bytes_ 2000, page 1 is 800 bytes.
    const qint64 end = size_t(index + 1) < offsets_.size() ? offsets_[size_t(index + 1)] : bytes_;
    if (!file_->seek(at))
        return {};
    return decode(file_->read(end - at));
}

// ---- PdfStream --------------------------------------------------------------------------------

PdfStream::PdfStream(QString path) : path_(std::move(path)) {}

PdfStream::~PdfStream()
{
    // Not ended: the writer is dropped, and with the replacement its temporary file; a file
    // that was there before stays as it was.
    if (painter_ && painter_->isActive())
        painter_->end();
    // The painter is released before the writer it paints on.
    painter_.reset();
    writer_.reset();
}

void PdfStream::begin(const PageSetup& setup, const QString& title)
{
    const QFileInfo info(path_);
    // mkpath only says whether it worked, so folderFailure() looks for the reason.
    if (!QDir().mkpath(info.absolutePath()))
        throw Error(sys::saveSentence(path_,
                                      QStringLiteral("nie można utworzyć folderu %1 (%2)")
                                          .arg(info.absolutePath(), folderFailure(info.absolutePath()))));
    // Written beside the file and put in its place only when whole and on the disk.
    painter_.reset();
    writer_.reset();
    // A SaveError from the replacement is rethrown as this module's Error with the same message.
    try {
        file_ = std::make_unique<sys::FileReplacement>(path_);
    } catch (const sys::SaveError& e) {
        throw Error(e.message());
    }
    // The writer writes into the replacement's device, so the PDF goes to its temporary file and
    // not to path_.
    writer_ = std::make_unique<QPdfWriter>(&file_->device());
    // At 1200 dpi, and with zero margins, items are placed against the whole A4 sheet. drawPage()
    // gets logicalDpiX() to scale them.
    writer_->setResolution(1200);
    writer_->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4),
                    setup.orientation == PageOrientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                    QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("Orlimek - Tarnex"));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get()))
        failed();
    pages_ = 0;
}

// file_->fail() ends in a SaveError, which becomes an Error here. With code 0, the replacement
// looks at the file system for a cause.
void PdfStream::failed()
{
    try {
        file_->fail(file_->lastWriteError());
    } catch (const sys::SaveError& e) {
        throw Error(e.message());
    }
}

void PdfStream::page(Page&& page) { draw(page); }

void PdfStream::draw(const Page& page)
{
    if (!painter_)
        throw Error(sys::saveSentence(path_, QStringLiteral("wydruk do tego pliku nie został rozpoczęty")));
    // The writer starts with one open page, so a new page is added before every page but the
    // first.
    if (pages_ > 0)
        writer_->newPage();
    drawPage(*painter_, page, writer_->logicalDpiX());
    ++pages_;
    if (file_->lastWriteError()) // a full disk stops the run at the page it could not take
        failed();
}

void PdfStream::end()
{
    if (!painter_)
        return;
    // Ending the painter finishes the PDF. The painter and writer are released before the error
    // check and the commit, so everything has been written to the device by then.
    const bool ok = painter_->end();
    painter_.reset();
    writer_.reset();
    if (!ok || file_->lastWriteError())
        failed();
    try {
        file_->commit();
    } catch (const sys::SaveError& e) {
        throw Error(e.message());
    }
    // When commit() throws, file_ is kept, and destroying it later removes the uncommitted
    // temporary file.
    file_.reset();
}

} // namespace report
