/*
 * Loads, decodes and draws pictures for formatted cell text, keeping each file's raw bytes next to
 * the decoded image of the current frame, and steps GIF animations one frame at a time. Every load
 * goes through LoadData, which resets the decode and animation state, and then through Decode,
 * which rebuilds FImage and the sizes from FData. TPictureCollection owns its items and
 * TPictureContainer looks items up by name. THTMLPictureCache finds pictures by address or by file
 * identity, loads them synchronously, and releases older pictures once their combined Footprint
 * passes FMaxBytes.
 */
#include "grid/text/Picturecontainer.h"

#include "grid/controls/TxgridError.h"
#include "platform/system/FileReplacement.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPaintDevice>
#include <algorithm>
#include <sys/stat.h>

namespace grid {

int CanvasPixelsPerInchX(const ui::Canvas& Canvas)
{
    const QPainter* p = Canvas.painter();
    // A canvas with no painter, or a painter with no device, counts as 96 dpi.
    return p && p->device() ? p->device()->logicalDpiX() : 96;
}

int CanvasPixelsPerInchY(const ui::Canvas& Canvas)
{
    const QPainter* p = Canvas.painter();
    return p && p->device() ? p->device()->logicalDpiY() : 96;
}

namespace {

// a * b / c rounded to the nearest whole number (non-negative operands).
int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    // Adding c / 2 before dividing rounds to nearest, and the 64-bit product keeps a * b from
    // overflowing; for example mulDiv(7, 2540, 96) = (17780 + 48) / 96 = 185.
    return int((qint64(a) * b + c / 2) / c);
}

int byteAt(const QByteArray& d, qsizetype i) { return uchar(d.at(i)); }
int word16(const QByteArray& d, qsizetype i) { return byteAt(d, i) | (byteAt(d, i + 1) << 8); }

// A frame begins with a graphic control extension of length 4 followed by an image
// descriptor. The descriptor (left, top, width, height) must lie wholly inside the data: a
// frame cut short is no frame.
bool isFrameStart(const QByteArray& d, qsizetype i)
{
    // Bytes up to i + 16 are read later (the descriptor's four little-endian words sit at i + 9 to
    // i + 16), so the test i + 16 < size keeps those reads inside the data.
    return i + 16 < d.size() && byteAt(d, i) == 0x21 && byteAt(d, i + 1) == 0xF9 && byteAt(d, i + 2) == 0x04
        && byteAt(d, i + 8) == 0x2C;
}

// Position of the start of frame n (from 1), or -1.
qsizetype frameStart(const QByteArray& d, int n)
{
    int k = 0;
    // A linear scan that counts matches; n below 1 never matches, so the result is -1.
    for (qsizetype i = 0; i < d.size(); ++i)
        if (isFrameStart(d, i) && ++k == n)
            return i;
    return -1;
}

// ":/" + Name when that resource exists, else the resource whose path matches Name when
// case is ignored (addresses in formatted text may have been upper-cased); empty when none.
QString findResource(const QString& Name)
{
    // Leading slashes are stripped so that "/a/b" and "a/b" name the same resource.
    QString n = Name;
    while (n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    if (n.isEmpty())
        return {};
    const QString direct = QStringLiteral(":/") + n;
    if (QFileInfo(direct).isFile())
        return direct;
    // Walks the path one segment at a time: directories for every segment but the last, files for
    // the last. The first entry equal when case is ignored wins, so "IMAGES/LOGO.PNG" can resolve
    // to ":/images/logo.png".
    const QStringList parts = n.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = QStringLiteral(":");
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        const QDir dir(path + QLatin1Char('/'));
        const QStringList entries = dir.entryList(last ? QDir::Files : QDir::Dirs);
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const QString& e) {
            return e.compare(parts.at(i), Qt::CaseInsensitive) == 0;
        });
        if (it == entries.end())
            return {};
        path += QLatin1Char('/') + *it;
    }
    return path;
}

} // namespace

// --- THTMLPicture -------------------------------------------------------------------------

void THTMLPicture::Changed()
{
    if (OnChange)
        OnChange(*this);
}

void THTMLPicture::LoadData(const QByteArray& Bytes)
{
    // FEmpty becomes false even for empty bytes; callers that load nothing set it back to true
    // afterwards.
    FData = Bytes;
    FEmpty = false;
    FReleased = false;
    // The image and the cached frame count and timing are cleared so that they are rebuilt from
    // the new bytes (GetFrameCount and Step recompute them lazily).
    FImage = QImage();
    FFrame = 1;
    FFrameCount = -1;
    FNextFrameTime = -1;
    FTimerCount = -1;
}

// A null QImage has sizeInBytes 0, so a released picture's footprint is 0, which the cache uses to
// skip it.
qint64 THTMLPicture::Footprint() const { return FData.size() + FImage.sizeInBytes(); }

void THTMLPicture::Release()
{
    // LoadData clears FReleased, so the two flags must be set after it.
    LoadData(QByteArray());
    FEmpty = true;
    FReleased = true;
}

bool THTMLPicture::IsGIFFile() const { return FData.size() > 4 && FData.startsWith("GIF8"); }

int THTMLPicture::GetFrameCount()
{
    // The count is cached in FFrameCount until the next LoadData; non-GIF data leaves it at -1.
    if (FFrameCount == -1 && IsGIFFile()) {
        int n = 0;
        for (qsizetype i = 0; i < FData.size(); ++i)
            if (isFrameStart(FData, i))
                ++n;
        FFrameCount = n;
    }
    return IsGIFFile() ? FFrameCount : -1;
}

int THTMLPicture::GetFrameTime(int AFrame)
{
    if (!IsGIFFile())
        return -1;
    const qsizetype p = frameStart(FData, AFrame);
    if (p < 0)
        return -1;
    // Reads the control block's packed byte at p + 3 and its delay word at p + 4. As a side
    // effect, FrameTransp and FrameDisposal then describe the frame that was asked for.
    const int packed = byteAt(FData, p + 3);
    FFrameTransp = packed & 1;
    FFrameDisposal = (packed >> 2) & 7;
    return word16(FData, p + 4);
}

void THTMLPicture::Decode()
{
    // Everything is cleared first, so a throw leaves a null image and zero sizes.
    FImage = QImage();
    FHiMetricWidth = FHiMetricHeight = 0;
    FFrameXPos = FFrameYPos = FFrameWidth = FFrameHeight = 0;
    FAnimMaxX = FAnimMaxY = 0;
    if (FData.isEmpty())
        throw ETxGridError(QStringLiteral("Could not load image"));

    // A GIF file is decoded from its header and global data followed by the current frame
    // onwards, the earlier frames left out.
    QByteArray source;
    // A GIF whose scan finds no frame is handed to the decoder whole, like any other format.
    const bool frames = IsGIFFile() && GetFrameCount() >= 1;
    if (frames) {
        // An out-of-range frame number falls back to the first frame.
        if (FFrame < 1 || FFrame > FFrameCount)
            FFrame = 1;
        // The logical screen width and height words of the GIF header give the animation's whole
        // area.
        FAnimMaxX = word16(FData, 6);
        FAnimMaxY = word16(FData, 8);
        source.reserve(FData.size());
        int k = 0;
        bool copying = true;
        for (qsizetype i = 0; i < FData.size(); ++i) {
            if (isFrameStart(FData, i)) {
                ++k;
                // Bytes before the first frame (header and global data) are always copied, frames
                // before FFrame are skipped, and FFrame and everything after it are copied. With
                // FFrame = 3, frames 1 and 2 are dropped.
                if (k == FFrame) {
                    FFrameXPos = word16(FData, i + 9);
                    FFrameYPos = word16(FData, i + 11);
                    FFrameWidth = word16(FData, i + 13);
                    FFrameHeight = word16(FData, i + 15);
                    copying = true;
                } else if (k < FFrame) {
                    copying = false;
                }
            }
            if (copying)
                source.append(FData.at(i));
        }
    } else {
        source = FData;
    }

    QBuffer buffer(&source);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage img;
    if (!reader.read(&img) || img.isNull())
        throw ETxGridError(QStringLiteral("Could not load image. Invalid format"));
    if (frames) {
        // The decoder lays a frame out on the animation's whole area; keep just the frame, as
        // it is drawn at its own offset over the area.
        const QRect frame(FFrameXPos, FFrameYPos, FFrameWidth, FFrameHeight);
        // The image is cropped only when the decoder returned the full area and the frame is
        // smaller. For an area of 100x80 and a frame 30x40 at (10,20), the image becomes that
        // 30x40 part and the offsets stay (10,20).
        if (img.size() == QSize(FAnimMaxX, FAnimMaxY) && frame.size() != img.size()) {
            const QRect part = frame.intersected(img.rect());
            if (!part.isEmpty())
                img = img.copy(part);
            // When the frame lies wholly outside the image, the uncropped image is kept with
            // offsets (0,0).
            FFrameXPos = part.isEmpty() ? 0 : part.x();
            FFrameYPos = part.isEmpty() ? 0 : part.y();
        }
    }
    FImage = img;
    // Stores the size in hundredths of a millimetre at 96 dpi; 96 pixels give 2540.
    FHiMetricWidth = mulDiv(img.width(), 2540, 96);
    FHiMetricHeight = mulDiv(img.height(), 2540, 96);
}

void THTMLPicture::LoadFromFile(const QString& FileName)
{
    // Clears the previous picture first, so every early return below leaves it empty and not taken
    // from a file.
    LoadData(QByteArray());
    FEmpty = true;
    FFromFile = false;
    QFile f(FileName);
    // No picture under a name that holds no file (a FIFO would hold the open).
    if (!sys::fileKindProblem(FileName).isEmpty() || !f.open(QIODevice::ReadOnly))
        return;
    struct stat st {};
    // The type is checked on the opened handle rather than on the name, so the bytes read come
    // from the same regular file that was checked.
    if (::fstat(f.handle(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    // A file too large is known as read, so that no other spelling of its name reads it.
    QByteArray bytes = st.st_size > kMaxPictureFileBytes ? QByteArray() : f.read(kMaxPictureFileBytes + 1);
    if (bytes.size() > kMaxPictureFileBytes) // grown while read
        bytes.clear();
    if (!bytes.isEmpty())
        LoadData(bytes);
    // The device and inode are recorded even when no bytes were kept, so the cache's identity
    // lookup finds this picture for any spelling of the path.
    FFromFile = true;
    FDevice = quint64(st.st_dev);
    FInode = quint64(st.st_ino);
    if (bytes.isEmpty())
        return;
    try {
        Decode();
    } catch (const ETxGridError&) {
        FEmpty = true;
        return;
    }
    // OnChange fires only after a successful decode.
    Changed();
}

// The bytes just loaded decoded and announced; a failed decode leaves the picture empty.
void THTMLPicture::DecodeLoaded()
{
    try {
        Decode();
    } catch (...) {
        FEmpty = true;
        throw;
    }
    Changed();
}

void THTMLPicture::LoadFromStream(QIODevice* Stream)
{
    if (!Stream)
        return;
    // Seekable streams are read from their start whatever their current position; sequential ones
    // are read from where they are.
    if (!Stream->isSequential())
        Stream->seek(0);
    FFromFile = false;
    LoadData(Stream->readAll());
    DecodeLoaded();
}

void THTMLPicture::LoadFromResourceName(const QString& Name)
{
    const QString path = findResource(Name);
    if (path.isEmpty())
        return;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        LoadFromStream(&f);
}

void THTMLPicture::LoadFromResourceID(int ResID)
{
    // The number is used as a resource name, e.g. 12 looks for ":/12", matched case-insensitively
    // like any name.
    const QString path = findResource(QString::number(ResID));
    if (path.isEmpty())
        throw ETxGridError(QStringLiteral("Resource %1 not found").arg(ResID));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ETxGridError(QStringLiteral("Resource %1 not found").arg(ResID));
    LoadFromStream(&f);
}

void THTMLPicture::LoadFromURL(const QString& URL)
{
    FFromFile = false;
    // Only the prefixes ignore case: paths and resource names keep theirs.
    if (URL.startsWith(QLatin1String("RES://"), Qt::CaseInsensitive)) {
        FID = URL;
        LoadFromResourceName(URL.mid(6));
    } else if (URL.startsWith(QLatin1String("FILE://"), Qt::CaseInsensitive)) {
        FID = URL;
        LoadFromFile(URL.mid(7));
    } else if (!Asynchronous) {
        FURL = URL;
        FID = URL;
    } else if (!FThreadBusy) {
        // Remote pictures are not fetched: the request is recorded and stays pending.
        FURL = URL;
        FThreadBusy = true;
    }
}

void THTMLPicture::SaveToStream(QIODevice* Stream) const
{
    if (Stream)
        Stream->write(FData);
}

void THTMLPicture::Assign(const THTMLPicture* Source)
{
    // Self-assignment would otherwise clear the data that is about to be copied.
    if (Source == this)
        return;
    FEmpty = true;
    FFromFile = false;
    FImage = QImage();
    FFrameCount = FNextFrameTime = FTimerCount = -1;
    FFrame = 1;
    // An empty or null source leaves the picture empty without decoding, since Decode would throw
    // on empty data.
    if (!Source || Source->FData.isEmpty()) {
        FData.clear();
        return;
    }
    LoadData(Source->FData);
    DecodeLoaded();
}

// Converts hundredths of a millimetre back to pixels at LogPixX; at 96 dpi a width of 185 gives
// (17760 + 1270) / 2540 = 7.
int THTMLPicture::GetWidth() const { return FImage.isNull() ? 0 : mulDiv(FHiMetricWidth, LogPixX, 2540); }
int THTMLPicture::GetHeight() const { return FImage.isNull() ? 0 : mulDiv(FHiMetricHeight, LogPixY, 2540); }
// The animation area is returned in raw pixels, not scaled by LogPixX.
int THTMLPicture::GetMaxWidth() const { return FAnimMaxX != 0 ? FAnimMaxX : GetWidth(); }
int THTMLPicture::GetMaxHeight() const { return FAnimMaxY != 0 ? FAnimMaxY : GetHeight(); }

void THTMLPicture::Draw(ui::Canvas& Canvas, const ui::Rect& Rect) const
{
    if (FEmpty || FImage.isNull())
        return;
    if (Stretch) {
        Canvas.stretchDraw(Rect, FImage);
        return;
    }
    // The natural size at the canvas's resolution: a 96-pixel-wide image on a 600 dpi device gives
    // w = 600, so it is stretched, while at 96 dpi it is drawn pixel for pixel.
    const int w = mulDiv(FHiMetricWidth, CanvasPixelsPerInchX(Canvas), 2540);
    const int h = mulDiv(FHiMetricHeight, CanvasPixelsPerInchY(Canvas), 2540);
    if (w == FImage.width() && h == FImage.height())
        Canvas.drawImage(Rect.Left, Rect.Top, FImage);
    else
        Canvas.stretchDraw({Rect.Left, Rect.Top, Rect.Left + w, Rect.Top + h}, FImage);
}

void THTMLPicture::SetFrame(int AFrame)
{
    const int n = GetFrameCount();
    // For non-GIF data n is -1, so only frame 1 is accepted and the picture is decoded again.
    if (AFrame < 1 || AFrame > std::max(1, n))
        return;
    FFrame = AFrame;
    // Decode may throw; OnFrameChange fires only after a successful decode.
    if (!FData.isEmpty()) {
        Decode();
        if (OnFrameChange)
            OnFrameChange(*this);
    }
}

void THTMLPicture::FrameNext()
{
    const int n = GetFrameCount();
    // Wraps from the last frame to the first.
    if (n >= 1)
        SetFrame(FFrame >= n ? 1 : FFrame + 1);
}

void THTMLPicture::FramePrev()
{
    const int n = GetFrameCount();
    // Wraps from the first frame to the last.
    if (n >= 1)
        SetFrame(FFrame <= 1 ? n : FFrame - 1);
}

bool THTMLPicture::Step()
{
    // A still picture, or one emptied by a failed frame, never changes.
    if (GetFrameCount() < 2 || FEmpty)
        return false;
    // The first tick reads the current frame's delay.
    if (FNextFrameTime == -1)
        FNextFrameTime = GetFrameTime(FFrame);
    bool changed = false;
    // The tick count starts at -1 and each tick is 10 hundredths of a second. With a delay of 20,
    // the frame changes on the fourth call, when the count reaches 2, and the next deadline adds
    // the new frame's delay to 20.
    if (FTimerCount * 10 >= FNextFrameTime) {
        try {
            FrameNext();
        } catch (const ETxGridError&) {
            // A frame that cannot be decoded ends the animation instead of failing every tick.
            FEmpty = true;
            return false;
        }
        // The deadline accumulates rather than restarting, so the tick count is never reset.
        FNextFrameTime += GetFrameTime(FFrame);
        changed = true;
    }
    // The tick counts even when the frame did not change.
    ++FTimerCount;
    return changed;
}

void THTMLPicture::DownLoadProgress(unsigned dwSize, unsigned dwTotSize)
{
    if (OnDownLoadProgress)
        OnDownLoadProgress(*this, dwSize, dwTotSize);
}

void THTMLPicture::DownLoadComplete()
{
    if (OnDownLoadComplete)
        OnDownLoadComplete(*this);
}

void THTMLPicture::DownLoadCancel(bool& Cancel)
{
    if (OnDownLoadCancel)
        OnDownLoadCancel(*this, Cancel);
}

void THTMLPicture::DownLoadError(const QString& err)
{
    if (OnDownLoadError)
        OnDownLoadError(*this, err);
}

// --- collection, container and cache ------------------------------------------------------

namespace {
[[noreturn]] void indexError(int Index)
{
    throw ETxGridError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}
} // namespace

TPictureItem& TPictureCollection::Add()
{
    FItems.push_back(std::make_unique<TPictureItem>());
    return *FItems.back();
}

TPictureItem& TPictureCollection::Insert(int Index)
{
    // Indexes below 0 insert at the front and indexes past the end append.
    const int at = std::clamp(Index, 0, Count());
    return **FItems.insert(FItems.begin() + at, std::make_unique<TPictureItem>());
}

TPictureItem& TPictureCollection::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        indexError(Index);
    return *FItems[std::size_t(Index)];
}

void TPictureCollection::SetItem(int Index, const TPictureItem& Value)
{
    // GetItem throws for a bad index before anything is copied.
    TPictureItem& item = GetItem(Index);
    if (&item == &Value)
        return;
    item.Name = Value.Name;
    item.Tag = Value.Tag;
    item.SetPicture(Value.Picture());
}

void TPictureCollection::Delete(int Index)
{
    // Called only for its bounds check, so a bad index throws before erase.
    GetItem(Index);
    FItems.erase(FItems.begin() + Index);
}

bool TPictureCollection::Animate()
{
    bool changed = false;
    for (auto& item : FItems)
        changed = item->Picture().Step() || changed;
    return changed;
}

THTMLPicture* TPictureContainer::FindPicture(const QString& Name) const
{
    for (int i = 0; i < FItems.Count(); ++i) {
        TPictureItem& item = FItems.GetItem(i);
        // Only the item's name is upper-cased; Name is compared as given.
        if (item.Name.toUpper() == Name)
            return &item.Picture();
    }
    return nullptr;
}

THTMLPicture* THTMLPictureCache::Picture(const QString& URL)
{
    THTMLPicture* p = FindPicture(URL);
    // A file address that matches no ID is looked up by the device and inode of what the path
    // names now.
    if (!p && URL.startsWith(QLatin1String("FILE://"), Qt::CaseInsensitive)) {
        struct stat st {};
        // A path that cannot be stat'ed skips the identity lookup and a new picture is created.
        if (::stat(QFile::encodeName(URL.mid(7)).constData(), &st) == 0)
            for (const auto& q : FPictures)
                if (q->IsFile(quint64(st.st_dev), quint64(st.st_ino))) {
                    p = q.get();
                    break;
                }
    }
    // A released picture is loaded again in place rather than replaced.
    if (p && !p->Released())
        return p;
    if (!p) {
        p = &AddPicture();
        p->Asynchronous = false;
    }
    try {
        // Reloading from the stored ID keeps the picture's key unchanged when a different spelling
        // of the same file was asked for.
        p->LoadFromURL(p->ID().isEmpty() ? URL : p->ID()); // a released one from its own address
    } catch (const std::exception&) {
        // An unreadable picture shows nothing; the cache keeps it so it is not read again.
    }
    // Within the bound: the pictures earlier in the cache give theirs up, never the one just read.
    qint64 total = 0;
    // The total is recomputed on every call from each picture's current footprint.
    for (const auto& q : FPictures)
        total += q->Footprint();
    // Releases from the front of the list until the total fits, skipping the picture just loaded
    // and pictures that hold nothing, so the total can stay above the bound when only that picture
    // remains.
    for (auto it = FPictures.begin(); total > FMaxBytes && it != FPictures.end(); ++it)
        if (it->get() != p && (*it)->Footprint() > 0) {
            total -= (*it)->Footprint();
            (*it)->Release();
        }
    return p;
}

THTMLPicture& THTMLPictureCache::AddPicture()
{
    FPictures.push_back(std::make_unique<THTMLPicture>());
    return *FPictures.back();
}

THTMLPicture* THTMLPictureCache::FindPicture(const QString& Name) const
{
    for (const auto& p : FPictures)
        if (p->ID() == Name)
            return p.get();
    return nullptr;
}

THTMLPicture& THTMLPictureCache::GetPicture(int Index) const
{
    if (Index < 0 || Index >= Count())
        indexError(Index);
    return *FPictures[std::size_t(Index)];
}

void THTMLPictureCache::SetPicture(int Index, const THTMLPicture& Value) { GetPicture(Index).Assign(&Value); }

bool THTMLPictureCache::Animate()
{
    bool changed = false;
    // Same order as in the collection: every picture's Step runs.
    for (auto& p : FPictures)
        changed = p->Step() || changed;
    return changed;
}

} // namespace grid
