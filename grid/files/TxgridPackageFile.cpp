/*
 * Opens a workbook package for editing through a libzip source that reads the original file with
 * pread and writes the new archive into a TSaveFile's temporary file. TState is the source's
 * state: it holds the original's descriptor and its stat at opening, and it records whether libzip
 * committed a new package. Close runs zip_close and refuses the save when another program changed
 * the file meanwhile. It turns libzip's errors into save failures and puts the temporary file in
 * place only after a commit.
 */
#include "grid/files/TxgridPackageFile.h"

#include "grid/controls/TxgridSaveFile.h"
#include "grid/files/TxgridWorkbook.h"
#include "platform/system/FileReplacement.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace grid {

// Owned by TPackageFile and handed to libzip as the source's state, so it must outlive FZip; the
// destructor body discards FZip before this member is destroyed.
struct TPackageFile::TState {
    explicit TState(const QString& FileName) : FileName(FileName), Save(FileName) { zip_error_init(&Error); }
    ~TState()
    {
        zip_error_fini(&Error);
        if (In >= 0)
            ::close(In);
    }
    QString FileName;
    TSaveFile Save;
    int In = -1; // the file as it is
    zip_uint64_t Size = 0, Offset = 0;
    time_t MTime = 0;
    struct stat Opened {}; // the file when it was opened

    // Whether another program changed the file since it was opened: wrote into it, or put
    // another file in its place.
    bool Changed() const
    {
        struct stat now {};
        struct stat named {};
        // Size and nanosecond mtime are checked through the open descriptor, which catches writes
        // into the file; device and inode are checked through the path, which catches another file
        // renamed into its place.
        return ::fstat(In, &now) != 0 || now.st_size != Opened.st_size || now.st_mtim.tv_sec != Opened.st_mtim.tv_sec
            || now.st_mtim.tv_nsec != Opened.st_mtim.tv_nsec
            || ::stat(QFile::encodeName(FileName).constData(), &named) != 0 || named.st_dev != Opened.st_dev
            || named.st_ino != Opened.st_ino;
    }
    zip_error_t Error;
    bool Written = false; // a new package is complete in the temporary file

    // Keeps the error for ZIP_SOURCE_ERROR and returns the -1 libzip expects from a failed
    // command.
    zip_int64_t Failed(int Kind, int Code)
    {
        zip_error_set(&Error, Kind, Code);
        return -1;
    }
    zip_int64_t Read(void* Data, zip_uint64_t Len)
    {
        for (;;) {
            // Reads at the source's own Offset, so the descriptor's position is never used; a
            // short read is returned as is, and 0 marks the end of the file.
            const ssize_t n = ::pread(In, Data, Len, off_t(Offset));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return Failed(ZIP_ER_READ, errno);
            Offset += zip_uint64_t(n);
            return n;
        }
    }
    zip_int64_t Write(const void* Data, zip_uint64_t Len)
    {
        const int fd = Save.Replacement().handle();
        // Loops until every byte is out; a write returning 0 is reported as ENOSPC rather than
        // retried forever.
        for (zip_uint64_t done = 0; done < Len;) {
            const ssize_t n = ::write(fd, static_cast<const char*>(Data) + done, Len - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return Failed(ZIP_ER_WRITE, n < 0 ? errno : ENOSPC);
            done += zip_uint64_t(n);
        }
        return zip_int64_t(Len);
    }
    zip_int64_t Command(void* Data, zip_uint64_t Len, zip_source_cmd_t Cmd)
    {
        const int out = Save.Replacement().handle();
        switch (Cmd) {
        // Each open starts reading from the beginning.
        case ZIP_SOURCE_OPEN: Offset = 0; return 0;
        case ZIP_SOURCE_READ: return Read(Data, Len);
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE: return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, Data, Len, &Error);
            if (!st)
                return -1;
            zip_stat_init(st);
            // Size and MTime are those taken by fstat when the file was opened.
            st->size = Size;
            st->mtime = MTime;
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&Error, Data, Len);
        case ZIP_SOURCE_SEEK: {
            // The offset is computed against Size: SEEK_END with offset -22 on a 1000-byte file
            // gives 978, and a result below 0 fails.
            const zip_int64_t to = zip_source_seek_compute_offset(Offset, Size, Data, Len, &Error);
            if (to < 0)
                return -1;
            Offset = zip_uint64_t(to);
            return 0;
        }
        case ZIP_SOURCE_TELL: return zip_int64_t(Offset);
        // The new package goes into the save's temporary file, from its start.
        case ZIP_SOURCE_BEGIN_WRITE:
            // Truncation clears bytes left by an earlier write attempt before the new package is
            // written.
            if (::ftruncate(out, 0) != 0 || ::lseek(out, 0, SEEK_SET) != 0)
                return Failed(ZIP_ER_WRITE, errno);
            Written = false;
            return 0;
        case ZIP_SOURCE_WRITE: return Write(Data, Len);
        case ZIP_SOURCE_SEEK_WRITE: {
            auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, Data, Len, &Error);
            if (!args)
                return -1;
            return ::lseek(out, off_t(args->offset), args->whence) < 0 ? Failed(ZIP_ER_SEEK, errno) : 0;
        }
        case ZIP_SOURCE_TELL_WRITE: {
            const off_t at = ::lseek(out, 0, SEEK_CUR);
            return at < 0 ? Failed(ZIP_ER_TELL, errno) : zip_int64_t(at);
        }
        // Put in the file's place by Close, once libzip is done with the old file.
        case ZIP_SOURCE_COMMIT_WRITE: Written = true; return 0;
        case ZIP_SOURCE_ROLLBACK_WRITE: Written = false; return 0;
        case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_WRITABLE;
        default: return Failed(ZIP_ER_OPNOTSUPP, 0); // a package is never removed (REMOVE)
        }
    }
};

namespace {

zip_int64_t packageCommand(void* State, void* Data, zip_uint64_t Len, zip_source_cmd_t Cmd)
{
    return static_cast<TPackageFile::TState*>(State)->Command(Data, Len, Cmd);
}

} // namespace

TPackageFile::TPackageFile(const QString& FileName) : FState(std::make_unique<TState>(FileName))
{
    struct stat st {};
    // O_CLOEXEC keeps the descriptor out of child processes.
    FState->In = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_CLOEXEC);
    // Corrupt never returns; the partly built FState is destroyed and closes In.
    if (FState->In < 0 || ::fstat(FState->In, &st) != 0)
        Corrupt(FileName);
    // Kept for Changed, which compares the file against this snapshot.
    FState->Opened = st;
    FState->Size = zip_uint64_t(st.st_size);
    FState->MTime = st.st_mtime;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_function_create(packageCommand, FState.get(), &error);
    if (src)
        FZip = zip_open_from_source(src, 0, &error);
    zip_error_fini(&error);
    if (!FZip) {
        // When opening fails, the source is still the caller's to free.
        zip_source_free(src);
        Corrupt(FileName);
    }
}

TPackageFile::~TPackageFile()
{
    if (FZip)
        zip_discard(FZip);
}

void TPackageFile::Close()
{
    // A successful zip_close frees the archive; after a failure FZip is kept so its error can be
    // read and the destructor discards it.
    const bool closed = zip_close(FZip) == 0;
    if (closed)
        FZip = nullptr;
    // The parts kept are copied from the file as it was opened: where another program changed
    // it meanwhile they are no longer where the package said, or the new package would put the
    // old book in place of that program's.
    if (FState->Changed())
        throw ETxGridError(sys::saveSentence(FState->FileName,
                                             QStringLiteral("inny program zmienił ten plik w czasie zapisu; zapisz "
                                                            "arkusz jeszcze raz, gdy tamten program skończy")));
    if (!closed) {
        const zip_error_t* e = zip_get_error(FZip);
        // An error that is not a system error means libzip could not read the packed content.
        if (zip_error_system_type(e) != ZIP_ET_SYS)
            throw ETxGridError(sys::saveSentence(
                FState->FileName, QStringLiteral("jego spakowanej treści nie da się odczytać (plik jest uszkodzony)")));
        // Fail is given the system error code of the failed write, read or seek.
        FState->Save.Fail(zip_error_code_system(e));
    }
    // When libzip never reached COMMIT_WRITE, the original file is left in place.
    if (FState->Written)
        FState->Save.Commit();
}

} // namespace grid
