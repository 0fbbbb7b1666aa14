/*
 * Wraps sys::FileReplacement so that each sys::SaveError it raises, whether on opening, on commit
 * or on a reported write failure, reaches the grid as an ETxGridError with the same message. It
 * also holds the checks that readers and savers run around opening: refusing unusable file kinds,
 * explaining a failed open through a broken link, and rewording a refusal so it names the file.
 * Write chains them: open, write every byte, report a short write with the system's error number,
 * then commit.
 */
#include "grid/controls/TxgridSaveFile.h"

#include "grid/controls/TxgridError.h"
#include "platform/system/FileReplacement.h"

#include <QIODevice>

namespace grid {

TSaveFile::TSaveFile(const QString& FileName, bool Append)
{
    try {
        // Append picks whether the replacement starts with the old content or empty. When this
        // throws, no TSaveFile exists, so the destructor never meets an empty FFile.
        FFile = std::make_unique<sys::FileReplacement>(
            FileName, Append ? sys::FileReplacement::Start::OldContent : sys::FileReplacement::Start::Empty);
    } catch (const sys::SaveError& e) {
        throw ETxGridError(e.message());
    }
}

TSaveFile::~TSaveFile() = default;

QIODevice& TSaveFile::Device() { return FFile->device(); }

int TSaveFile::LastWriteError() const { return FFile->lastWriteError(); }

void TSaveFile::Commit()
{
    try {
        FFile->commit();
    } catch (const sys::SaveError& e) {
        throw ETxGridError(e.message());
    }
}

void TSaveFile::Fail(int Code) const
{
    try {
        // The SaveError that fail raises is rethrown as ETxGridError with the same message.
        FFile->fail(Code);
    } catch (const sys::SaveError& e) {
        throw ETxGridError(e.message());
    }
}

void CheckFileKind(const QString& FileName, bool Saving)
{
    const QString refusal = Saving ? sys::saveRefusal(FileName) : sys::readRefusal(FileName);
    // An empty refusal means the name passes, a missing file included.
    if (!refusal.isEmpty())
        throw ETxGridError(refusal);
}

void CannotOpen(const QString& FileName, const QString& Message)
{
    const QString cause = sys::brokenLinkCause(FileName);
    // No broken-link cause: the reader's own Message stands. Otherwise the sentence naming the
    // file and the link's cause replaces it.
    if (cause.isEmpty())
        throw ETxGridError(Message);
    throw ETxGridError(QStringLiteral("Nie można odczytać pliku %1: %2.").arg(FileName, cause));
}

namespace {

// Whether Message names FileName: the name standing whole, not as a part of a longer word.
bool namesFile(const QString& Message, const QString& FileName)
{
    // Characters that may stand right before, or right after, a whole file name: quotes, brackets
    // and punctuation.
    static const QString kBefore = QStringLiteral("\"„(«"), kAfter = QStringLiteral(":.,;)\"”»");
    // Every occurrence is tried in turn. For the name a.csv in "data.csv was refused", the only
    // hit is preceded by 'a', so it is not whole and the result is false.
    for (qsizetype at = Message.indexOf(FileName); at >= 0; at = Message.indexOf(FileName, at + 1)) {
        const qsizetype end = at + FileName.size();
        if ((at == 0 || Message.at(at - 1).isSpace() || kBefore.contains(Message.at(at - 1)))
            && (end == Message.size() || Message.at(end).isSpace() || kAfter.contains(Message.at(end))))
            return true;
    }
    return false;
}

} // namespace

QString SaveRefusal(const QString& FileName, const QString& Message)
{
    // Returned unchanged, so SavingFile rethrows the original exception.
    if (FileName.isEmpty() || namesFile(Message, FileName))
        return Message;
    // The sentence becomes the cause: its first letter small (not that of a word in capitals),
    // its full stop left to the whole.
    QString cause = Message.trimmed();
    if (cause.endsWith(QLatin1Char('.')))
        cause.chop(1);
    // "Disk full." becomes "disk full", while "CSV too long" keeps its capital because the second
    // letter is upper case too. The size check keeps at(1) in range.
    if (cause.size() > 1 && cause.at(0).isUpper() && !cause.at(1).isUpper())
        cause[0] = cause.at(0).toLower();
    return sys::saveSentence(FileName, cause);
}

void TSaveFile::Write(const QString& FileName, const QByteArray& Bytes)
{
    TSaveFile f(FileName);
    // A short write makes Fail throw, so Commit runs only after the whole content is written.
    // Otherwise f's destructor leaves the old file as it was.
    if (f.Device().write(Bytes) != Bytes.size())
        f.Fail(f.LastWriteError());
    f.Commit();
}

} // namespace grid
