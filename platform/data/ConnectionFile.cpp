// The file behind a connection: whether the file at the database's path is still the one opened
// and holds what this connection last saw there, and the journal's content put into the file
// itself after every committed write, so that the file alone holds every save.
//
// The database is kept in WAL mode: a save goes first into the journal ("-wal") and two copies of
// the program read and write without waiting for each other's readings. After every commit the
// journal is copied into the file and emptied (a checkpoint). Another copy's reading that began
// before the save holds the copy back while it lasts; the checkpoint is then tried again shortly
// and at close. The journal is emptied each time, so that it never lands on another file put in
// the database's place later.
//
// What the file held after this connection's last checkpoint is marked (size, time of the last
// change, the header's change counter and page count). While no other connection has committed
// since, the file must be exactly so; when one has, it can only have grown. A file truncated or
// overwritten in place (a backup copied over it) is then refused as a replaced one, and the
// journal is never applied to it: not by a checkpoint, nor at close.
#include "platform/data/Connection.h"

#include "platform/data/Error.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace data {

namespace {

quint32 bigEndian32(const unsigned char* p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// The file's header read through SQLite's own handle of it (a file opened and closed here would
// end the locks SQLite holds on it for this process).
struct Header {
    bool database = false;
    quint32 counter = 0, pages = 0; // the change counter and the page count
};

Header readHeader(sqlite3* db)
{
    Header h;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return h;
    unsigned char head[100] = {};
    if (file->pMethods->xRead(file, head, int(sizeof head), 0) != SQLITE_OK)
        return h;
    h.database = std::memcmp(head, "SQLite format 3", 16) == 0;
    h.counter = bigEndian32(head + 24);
    h.pages = bigEndian32(head + 28);
    return h;
}

qint64 nanoseconds(const struct timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

constexpr int kRetryFirstMs = 50;  // the first try again after a checkpoint held back
constexpr int kRetryLastMs = 1000; // and the longest pause between the tries

} // namespace

bool Connection::fileStillThere(QString* why) const
{
    if (!db_)
        return false;
    struct stat st {};
    QString reason;
    if (::stat(QFile::encodeName(path_).constData(), &st) != 0)
        reason = QStringLiteral("pliku nie ma już w folderze (został usunięty albo przeniesiony)");
    else if (qulonglong(st.st_dev) != device_ || qulonglong(st.st_ino) != inode_)
        reason = QStringLiteral("pod tą nazwą jest teraz inny plik niż ten, który program otworzył");
    if (why)
        *why = reason;
    return reason.isEmpty();
}

qint64 Connection::dataVersion() const
{
    qint64 version = -1;
    sqlite3_exec(
        db_, "PRAGMA data_version",
        [](void* out, int, char** values, char**) {
            *static_cast<qint64*>(out) = values[0] ? std::strtoll(values[0], nullptr, 10) : -1;
            return 0;
        },
        &version, nullptr);
    return version;
}

QString Connection::fileChange()
{
    if (!foreign_ && mark_.valid) {
        struct stat st {};
        const Header h = readHeader(db_);
        const bool read = ::stat(QFile::encodeName(path_).constData(), &st) == 0;
        const qint64 size = read ? qint64(st.st_size) : -1;
        // Another connection's commits since the mark grow the file and count on; nothing else
        // changes it.
        const bool shrunk =
            !h.database || size < mark_.size || h.pages < mark_.pages || qint32(h.counter - mark_.counter) < 0;
        const bool moved = mark_.exact && dataVersion() == mark_.version
            && (size != mark_.size || nanoseconds(st.st_mtim) != mark_.modified || h.counter != mark_.counter
                || h.pages != mark_.pages);
        if (read && (shrunk || moved))
            foreign_ = true;
    }
    return foreign_ ? QStringLiteral("zawartość pliku zmienił w międzyczasie inny program (plik został skrócony "
                                     "albo nadpisany, np. kopią zapasową)")
                    : QString();
}

void Connection::refuseWrite(const QString& why, const QString& outcome) const
{
    throw Error(ErrorKind::Replaced, QStringLiteral("zapisać zmian w bazie danych"),
                why + QStringLiteral(". ") + outcome
                    + QStringLiteral("; należy zamknąć program i uruchomić go ponownie"),
                QString(), QDir::toNativeSeparators(path_));
}

void Connection::beforeWrite()
{
    requireOpen();
    releaseReads();
    if (readOnly_)
        return;
    QString why;
    if (!fileStillThere(&why) || !(why = fileChange()).isEmpty())
        refuseWrite(why, QStringLiteral("Dane zapisane po tej chwili nie trafiłyby do pliku"));
}

void Connection::afterCommit()
{
    if (!db_ || readOnly_)
        return;
    QString why;
    const bool there = fileStillThere(&why);
    // (Only a WAL file is left alone by a commit: another file changes with each of them.)
    if (there && wal_ && !(why = fileChange()).isEmpty())
        refuseWrite(why, QStringLiteral("Ten zapis nie trafił do pliku"));
    // A file deleted or moved away is still this program's own: the journal goes into it, so
    // that nothing of it is left to land on a file put at the path later.
    settle();
    if (!there)
        refuseWrite(why, QStringLiteral("Ten zapis nie trafił do pliku pod tą nazwą"));
}

void Connection::settle()
{
    releaseReads();
    // Commits of other connections counted before the checkpoint are in the file after it.
    const qint64 version = dataVersion();
    int logged = -1, copied = -1;
    // Never waits for another copy: its reading or checkpoint means later.
    sqlite3_busy_handler(db_, nullptr, nullptr);
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, &logged, &copied);
    sqlite3_busy_handler(db_, &Connection::busyWait, this);
    const bool complete = rc == SQLITE_OK || (rc == SQLITE_BUSY && logged >= 0 && logged == copied);
    if (complete) {
        struct stat st {};
        const Header h = readHeader(db_);
        mark_.valid = h.database && ::stat(QFile::encodeName(path_).constData(), &st) == 0;
        mark_.exact = true;
        mark_.version = version;
        mark_.size = qint64(st.st_size);
        mark_.modified = nanoseconds(st.st_mtim);
        mark_.counter = h.counter;
        mark_.pages = h.pages;
    } else {
        mark_.exact = false; // part of the journal may be in the file: it can only have grown
    }
    // The journal is emptied only once no reading of another copy uses it.
    checkpointDue_ = rc != SQLITE_OK;
    if (!checkpointDue_) {
        retryMs_ = kRetryFirstMs;
    } else if (!retryPlanned_) {
        retryPlanned_ = true;
        QTimer::singleShot(retryMs_, this, &Connection::settleLater);
        retryMs_ = qMin(retryMs_ * 2, kRetryLastMs);
    }
}

void Connection::settleLater()
{
    retryPlanned_ = false;
    if (!db_ || readOnly_ || !checkpointDue_)
        return;
    if (fileChange().isEmpty())
        settle();
}

void Connection::closeFile()
{
    bool foreign = foreign_;
    if (!readOnly_ && !foreign) {
        if (fileStillThere())
            foreign = !fileChange().isEmpty();
        if (!foreign && checkpointDue_)
            settle();
    }
    checkpointDue_ = false;
    if (foreign) // nothing of this program's journal goes into another program's file
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    // The journal left beside such a file is made one that no later opening applies.
    if (foreign) {
        const QByteArray wal = QFile::encodeName(path_ + QStringLiteral("-wal"));
        const int fd = ::open(wal.constData(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            static const char blank[32] = {};
            struct stat st {};
            if (::fstat(fd, &st) == 0 && st.st_size >= qint64(sizeof blank))
                (void)!::pwrite(fd, blank, sizeof blank, 0);
            ::close(fd);
        }
    }
    mark_ = FileMark();
    foreign_ = false;
    retryMs_ = kRetryFirstMs;
}

} // namespace data
