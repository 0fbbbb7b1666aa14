// What a save leaves in db.mdb itself, and a db.mdb changed under the running program. The file
// alone, copied while the program runs, holds every committed write once no save is under way,
// also when another copy of the program was reading at the time. A file another program
// truncated or overwrote in place is written no more, neither by a save nor by the program's
// journal at its close; a save under way when the file is removed is not told as saved.
#include "platform/data/Error.h"
#include "tests/support/ChildMain.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <sqlite3.h>

#include <functional>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const QString insertVat = QStringLiteral("insert into Vat (Nazwa, Wart) values (?, 23)");

// db.mdb as a user copies it while the program runs: the file alone, copied by another process
// (closing a file of its own in this one would end this process's locks on it). The rows of Vat
// the copy holds, or -1.
qint64 vatRowsInCopy(const QString& path)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("kopia.mdb"));
    if (!child::run([&] { return QFile::copy(path, copy) ? std::string() : std::string("no copy"); }).empty())
        return -1;
    data::Connection c;
    if (!c.open(copy))
        return -1;
    return c.scalar(QStringLiteral("select count(*) from Vat")).toLongLong();
}

// Another copy of the program reading the file: on "hold" it begins a reading and keeps it, on
// "release" it ends it; this test program started again (support/ChildMain.h).
int readerMain(const QStringList& args)
{
    sqlite3* db = nullptr;
    if (args.isEmpty() || sqlite3_open_v2(args.front().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr))
        return 2;
    for (std::string word; std::getline(std::cin, word);) {
        const char* sql = word == "hold" ? "BEGIN; SELECT count(*) FROM sqlite_master" : "COMMIT";
        std::cout << "@@ " << (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? "done" : "failed")
                  << std::endl;
    }
    sqlite3_close(db);
    return 0;
}
const bool readerRegistered = testmain::addChild("reader", readerMain);

struct Reader {
    QProcess process;
    explicit Reader(const QString& path)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child=reader"), path});
    }
    ~Reader()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(10000))
            process.kill();
    }
    std::string tell(const QByteArray& word)
    {
        process.write(word + "\n");
        while (process.waitForReadyRead(10000) || process.canReadLine())
            if (process.canReadLine())
                return process.readLine().trimmed().toStdString();
        return "no answer";
    }
};

// Runs the event loop, as the program does while it waits for its user, until `done` or 5 s.
bool idleUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return done();
}

} // namespace

// Documents and dictionaries write through a transaction, a statement of its own or a posted
// row: after each, the file alone holds it.
TEST(SavedInFile, TheFileAloneHoldsEveryCommittedWrite)
{
    TestDb db;
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"transaction",
         [&] {
             data::Transaction t(*db.conn);
             db.conn->exec(insertVat, {QStringLiteral("23")});
             t.commit();
         }},
        {"statement", [&] { db.conn->exec(insertVat, {QStringLiteral("8")}); }},
        {"posted row",
         [&] {
             auto vat = db.table(QStringLiteral("Vat"));
             vat->open();
             vat->append();
             vat->fieldByName(QStringLiteral("Nazwa")).setAsString(QStringLiteral("5"));
             vat->post();
         }},
    };
    qint64 rows = 0;
    for (const auto& [how, write] : writes) {
        SCOPED_TRACE(how);
        write();
        EXPECT_EQ(vatRowsInCopy(db.path), ++rows);
    }
}

// Another copy's reading keeps a save out of the file while it lasts; the save goes in at the
// next chance once the reading is over, or when the program closes.
TEST(SavedInFile, AnotherCopysReadingDelaysTheFileOnlyWhileItLasts)
{
    TestDb db;
    Reader other(db.path);
    ASSERT_EQ(other.tell("hold"), "@@ done");
    db.conn->exec(insertVat, {QStringLiteral("23")});
    EXPECT_EQ(vatRowsInCopy(db.path), 0) << "the other copy's reading holds the save back";
    ASSERT_EQ(other.tell("release"), "@@ done");
    EXPECT_TRUE(idleUntil([&] { return vatRowsInCopy(db.path) == 1; })) << "the next chance";

    ASSERT_EQ(other.tell("hold"), "@@ done");
    db.conn->exec(insertVat, {QStringLiteral("8")});
    ASSERT_EQ(other.tell("release"), "@@ done");
    db.conn->close();
    EXPECT_EQ(vatRowsInCopy(db.path), 2) << "the close";
}

// Another program truncates db.mdb, or copies a backup over it in place (the same file, new
// content): no write goes into it any more, and the program's journal is not applied to it when
// the program closes: the file stays as that program left it.
TEST(SavedInFile, AFileChangedInPlaceIsNeverWrittenAgain)
{
    enum class Change { Emptied, Halved, BackupCopiedIn };
    for (const Change change : {Change::Emptied, Change::Halved, Change::BackupCopiedIn}) {
        SCOPED_TRACE(int(change));
        TestDb db;
        const QString backup = db.path + QStringLiteral(".kopia");
        const QString expected = db.path + QStringLiteral(".oczekiwany");
        db.conn->exec(insertVat, {QStringLiteral("23")});
        ASSERT_TRUE(child::run([&] { return QFile::copy(db.path, backup) ? "" : "no backup"; }).empty());
        db.conn->exec(insertVat, {QStringLiteral("8")});
        QThread::msleep(20); // file times move on with the system's clock tick
        const std::string changed = child::run([&] {
            const QByteArray name = QFile::encodeName(db.path);
            bool done = false;
            if (change == Change::BackupCopiedIn) {
                QFile from(backup), to(db.path);
                done = from.open(QIODevice::ReadOnly) && to.open(QIODevice::ReadWrite | QIODevice::Truncate)
                    && to.write(from.readAll()) == from.size();
            } else {
                done = ::truncate(name.constData(), change == Change::Emptied ? 0 : QFileInfo(db.path).size() / 2) == 0;
            }
            return done && QFile::copy(db.path, expected) ? "" : "no change";
        });
        ASSERT_EQ(changed, "");
        for (const auto& write :
             std::vector<std::function<void()>>{[&] { db.conn->exec(insertVat, {QStringLiteral("5")}); },
                                                [&] {
                                                    data::Transaction t(*db.conn);
                                                    db.conn->exec(insertVat, {QStringLiteral("0")});
                                                    t.commit();
                                                }}) {
            try {
                write();
                ADD_FAILURE() << "written into a file another program changed";
            } catch (const data::Error& e) {
                EXPECT_EQ(e.kind(), data::ErrorKind::Replaced) << e.message().toStdString();
                EXPECT_TRUE(e.cause().contains(QStringLiteral("zawartość pliku zmienił w międzyczasie inny program")))
                    << e.cause().toStdString();
            }
        }
        db.conn->close();
        QFile now(db.path), then(expected);
        ASSERT_TRUE(now.open(QIODevice::ReadOnly) && then.open(QIODevice::ReadOnly));
        EXPECT_TRUE(now.readAll() == then.readAll()) << "the file as the other program left it";
        EXPECT_LE(QFileInfo(db.path + QStringLiteral("-wal")).size(), 0) << "no journal left to apply";
    }
}

// db.mdb removed while a save is under way: the save is not told as saved.
TEST(SavedInFile, ASaveUnderWayWhenTheFileIsRemovedIsRefused)
{
    TestDb db;
    data::Transaction t(*db.conn);
    db.conn->exec(insertVat, {QStringLiteral("23")});
    ASSERT_TRUE(QFile::remove(db.path));
    try {
        t.commit();
        ADD_FAILURE() << "told as saved into a file that is gone";
    } catch (const data::Error& e) {
        EXPECT_EQ(e.kind(), data::ErrorKind::Replaced);
        EXPECT_TRUE(e.cause().contains(QStringLiteral("pliku nie ma już w folderze"))) << e.cause().toStdString();
    }
}
