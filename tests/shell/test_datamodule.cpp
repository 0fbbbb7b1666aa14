/*
 * Tests TDataModule1, which opens the program's database file. Built on a valid file, the module
 * connects and activates six tables, and it becomes findable through the global DataModule1 and by
 * component and connection name. Once destroyed, those lookups give null again. A missing or
 * foreign file is reported once through the static reporter, and the file is neither created nor
 * changed. An older program file gets its missing indexes made on opening, each announced through
 * the static notice callback. makeProgramDatabase builds a valid file, makeForeignDatabase runs
 * arbitrary SQL with SQLite alone, and ReporterGuard collects reports into reported for one scope.
 */
#include "shell/DataModule1.h"

#include "platform/data/Collation.h"
#include "platform/data/Schema.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Runs `sql` on the file at `path` (made when missing) with SQLite alone; "" or the error.
QString makeForeignDatabase(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    // SQLITE_OPEN_CREATE makes the file when it is missing. The open's own result is not checked;
    // any failure shows up through sqlite3_exec.
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // On success err stays null and an empty QString is returned, which is what callers compare
    // against.
    const QString e = rc == SQLITE_OK ? QString() : QString::fromUtf8(err);
    // sqlite3_free accepts a null pointer, so this also runs on success.
    sqlite3_free(err);
    sqlite3_close(db);
    return e;
}

// Kept at namespace scope so the reporter lambda can append to it without capturing anything.
QStringList reported;

// Clears reported and installs a collecting reporter for its scope. Each test declares it before
// any module, so modules are destroyed while the reporter is still installed.
struct ReporterGuard {
    ReporterGuard()
    {
        reported.clear();
        TDataModule1::setReporter([](const QString& m) { reported << m; });
    }
    // Installs an empty reporter so that later tests no longer append to this list.
    ~ReporterGuard() { TDataModule1::setReporter({}); }
};

} // namespace

TEST(DataModule1, OpensTheSixSharedTablesAndIsFoundByName)
{
    ReporterGuard guard;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db.mdb"));
    ASSERT_TRUE(makeProgramDatabase(path).isEmpty());

    // The connection string's relative Data Source: db.mdb in the current directory.
    const QString old = QDir::currentPath();
    // The current directory is switched only around the constructor, the one step that resolves
    // the relative path.
    QDir::setCurrent(dir.path());
    {
        TDataModule1 dm;
        QDir::setCurrent(old);
        EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('\n')).toStdString();
        // Constructing the module publishes it through the global DataModule1; leaving the block
        // clears it again, as checked below.
        EXPECT_EQ(DataModule1, &dm);
        EXPECT_TRUE(dm.ADOConnection1->isConnected());
        for (data::Table* t : {dm.ADOTable_Klienci, dm.ADOTable_Towary, dm.ADOTable_Stawki_Vat, dm.ADOTable_Faktura,
                               dm.ADOTable_Faktura_Szczegoly, dm.ADOTable_Rodzaje_Platnosci})
            EXPECT_TRUE(t->isActive()) << t->objectName().toStdString();
        // The two correction tables start closed and are opened only by the steps below.
        EXPECT_FALSE(dm.ADOTable_Faktura_Korekta->isActive());
        EXPECT_FALSE(dm.ADOTable_Faktura_Szczegol_Korekta->isActive());
        EXPECT_EQ(dm.DataSource_Klienci->dataset(), dm.ADOTable_Klienci);
        EXPECT_EQ(data::findComponent(QStringLiteral("DataModule1"), QStringLiteral("ADOConnection1")),
                  dm.ADOConnection1);
        EXPECT_EQ(data::Connection::find(QStringLiteral("ADOConnection1")), dm.ADOConnection1);
        EXPECT_EQ(dm.ADOConnection1->connectionProperty(QStringLiteral("Jet OLEDB:Database Password")),
                  QStringLiteral("Kestrel47m_owl"));

        // The correction datasets: a filtered invoice list with its lines by final identity.
        dm.ADOConnection1->exec(QStringLiteral("insert into Faktura (Typ, Rok, Nr, Typ_Koncowy, Rok_Koncowy, "
                                               "Nr_Koncowy) values ('FV','2011',1,'FV','2011',1)"));
        // Two detail rows share Lp and invoice number but differ in final year, 2011 and 2012.
        // With the invoice list filtered to FV and 2011, only the 2011 row must appear, giving
        // recordCount 1.
        dm.ADOConnection1->exec(QStringLiteral("insert into Faktura_Szczegoly (Lp, Faktura_Nr_Koncowy, "
                                               "Faktura_Rok_Koncowy) values (1, 1, 2011), (1, 1, 2012)"));
        dm.ADOTable_Faktura_Korekta->setFilter(QStringLiteral("typ_koncowy='FV' and rok_Koncowy='2011'"));
        dm.ADOTable_Faktura_Korekta->setFiltered(true);
        dm.ADOTable_Faktura_Korekta->open();
        dm.ADOTable_Faktura_Szczegol_Korekta->open();
        EXPECT_EQ(dm.ADOTable_Faktura_Szczegol_Korekta->recordCount(), 1);
    }
    // After the destructor, neither the global nor the name lookup may still reach the destroyed
    // connection.
    EXPECT_EQ(DataModule1, nullptr);
    EXPECT_EQ(data::findComponent(QStringLiteral("DataModule1"), QStringLiteral("ADOConnection1")), nullptr);
}

TEST(DataModule1, MissingDatabaseIsReportedNotCreated)
{
    ReporterGuard guard;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db.mdb"));
    // The constructor taking an explicit path; here it points at a file that does not exist.
    TDataModule1 dm(nullptr, path);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QStringLiteral("db.mdb")));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(dm.ADOConnection1->isConnected());
    EXPECT_FALSE(dm.ADOTable_Klienci->isActive());
    // A table on an unconnected module throws data::Error when opened.
    EXPECT_THROW(dm.ADOTable_Klienci->open(), data::Error);
}

TEST(DataModule1, ForeignDatabaseIsRefusedAndLeftByteForByte)
{
    // Another program's files: no tables of ours, one table named like ours, one already in WAL;
    // and the program's own file lacking one saved query.
    const char* foreign[] = {
        "create table Notatki (Id integer primary key, Tekst text);",
        "create table Faktura (Id integer primary key, Nr integer); insert into Faktura values (1, 7);",
        "pragma journal_mode=WAL; create table Klienci (Id integer primary key);",
        nullptr,
    };
    // The nullptr entry stands for the program's own schema with the saved query Kwerenda_Nota
    // dropped.
    for (const char* sql : foreign) {
        SCOPED_TRACE(sql ? sql : "schema without Kwerenda_Nota");
        // Declared inside the loop so that each case starts with an empty reported list.
        ReporterGuard guard;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("db.mdb"));
        if (sql) {
            ASSERT_EQ(makeForeignDatabase(path, sql), QString());
        } else {
            ASSERT_TRUE(makeProgramDatabase(path).isEmpty());
            ASSERT_EQ(makeForeignDatabase(path, "drop view Kwerenda_Nota;"), QString());
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Snapshots the file's bytes before the module touches it.
        const QByteArray before = f.readAll();
        f.close();
        {
            // Scoped so that the module has released the file before its bytes are compared again.
            TDataModule1 dm(nullptr, path);
            EXPECT_FALSE(dm.ADOConnection1->isConnected());
            ASSERT_EQ(reported.size(), 1);
            EXPECT_TRUE(reported[0].contains(QStringLiteral("nie jest bazą danych programu")))
                << reported[0].toStdString();
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        // No -wal or -shm side files may be left behind, including for the file that was itself
        // put in WAL mode.
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm")));
    }
}

// A file made before an index joined the schema gets it on opening; the file's rows decide
// whether a unique one can be made, and one that cannot leaves the file working as before.
TEST(DataModule1, AFileFromBeforeGetsTheSchemasNewIndexes)
{
    ReporterGuard guard;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db.mdb"));
    ASSERT_TRUE(makeProgramDatabase(path).isEmpty());
    // The file is altered through raw SQLite so that it looks like one from before the two indexes
    // were added.
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Registers the program's collation on this raw handle, so that statements here can use the
    // collation the schema relies on.
    data::registerCollation(db);
    // Drops both indexes and inserts two identical FV/2011/1 invoices. The duplicate rows keep the
    // unique index ix_Faktura_Typ_Rok_Nr from being built.
    ASSERT_EQ(sqlite3_exec(db,
                           "drop index ix_Faktura_Rok_Liczba; drop index ix_Faktura_Typ_Rok_Nr;"
                           "insert into Faktura (Typ, Rok, Nr) values ('FV', '2011', 1), ('FV', '2011', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    QStringList told;
    // Each notice is recorded; an empty text means the notice was taken down.
    TDataModule1::setNotice([&](const QString& text) { told << text; });
    {
        TDataModule1 dm(nullptr, path);
        EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('\n')).toStdString();
        // Although one index failed, the invoice table still opens and nothing is reported.
        EXPECT_TRUE(dm.ADOTable_Faktura->isActive());
    }
    // The user sees each index being made, and the notice goes when they are done; a file that
    // has them all is opened without a word.
    EXPECT_EQ(told,
              (QStringList{QStringLiteral("Uzupełnianie indeksów bazy danych (1 z 2)…"),
                           QStringLiteral("Uzupełnianie indeksów bazy danych (2 z 2)…"), QString()}));
    told.clear();
    {
        // A second opening finds one index still missing and tries it again, which gives the
        // notice "1 z 1".
        TDataModule1 again(nullptr, path);
    }
    // Reset before told goes out of scope, so that no later module calls into this lambda.
    TDataModule1::setNotice({});
    EXPECT_EQ(told, (QStringList{QStringLiteral("Uzupełnianie indeksów bazy danych (1 z 1)…"), QString()}))
        << "the unique index the rows break is tried again";
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // Lists which of the two index names exist. Only ix_Faktura_Rok_Liczba may be there, so the
    // index the duplicate rows break is still absent.
    sqlite3_prepare_v2(db,
                       "select group_concat(name, ' ') from (select name from sqlite_master where name in "
                       "('ix_Faktura_Rok_Liczba', 'ix_Faktura_Typ_Rok_Nr') order by name)",
                       -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ix_Faktura_Rok_Liczba");
    sqlite3_finalize(st);
    sqlite3_close(db);
}
