// The document lists, the sales statements and the sales report dialogs driven in-process on a
// small database.
#include "statements/Form_Lista_Faktur_W_Okresie.h"
#include "statements/Form_Lista_Faktur_Wg_Roku.h"
#include "statements/Form_Sprzedaz_Wg_Klienta.h"
#include "statements/Form_Sprzedaz_Wg_Towarow.h"
#include "statements/Form_Wydruki_Dla_Klienta.h"
#include "statements/Form_Wydruki_Dla_Towaru.h"
#include "statements/Form_Wydruki_Sprzedaz_Wg_Dokumentow.h"
#include "statements/Form_Wydruki_Wg_Towarow.h"
#include "statements/Form_Wydruki_Wg_Klientow.h"
#include "statements/Nawigacja.h"

#include "corrections/Form_Do_Korekty.h"
#include "corrections/Form_Do_Noty.h"
#include "documents/Form_Do_Poprawy.h"
#include "documents/Form_Drukuj_Duplikat.h"
#include "documents/Form_Drukuj_Fakt.h"
#include "platform/data/Schema.h"
#include "platform/registry/Registry.h"
#include "platform/system/Library.h"
#include "platform/codepage/Cp1250.h"
#include "platform/ui/Clock.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/Modal.h"
#include "shell/DataModule1.h"
#include "shell/Form_Komunikat.h"
#include "shell/MainForm.h"
#include "tests/support/MessageCapture.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using statements::Typy_Dokumentow;

namespace {

// Each test gets a fresh temporary directory holding both the settings store and the database. It
// also gets a data module published through the global DataModule1 and a global Form_Komunikat.
// TearDown removes these globals in the reverse order of creation.
class StatementWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings store is pointed inside the temporary directory first, so settings written
        // here (such as the short date format later) vanish with the directory.
        registry::setStorePath(dir.filePath(QStringLiteral("rejestr.ini")));
        const QString path = dir.filePath(QStringLiteral("db.mdb"));
        // makeProgramDatabase returns an empty string on success and an error text otherwise; a
        // fatal failure here stops SetUp and the test body does not run.
        ASSERT_EQ(makeProgramDatabase(path), QString());
        // Both the global and dm point at the same module, so forms reading DataModule1 see this
        // database; dm is the owner that TearDown deletes.
        DataModule1 = dm = new TDataModule1(nullptr, path);
        ASSERT_TRUE(c().isConnected());
        // Every document written by dokument() uses payment form 1, whose name NotaIKorektaWLiscie
        // expects to see joined into the list.
        c().exec(QStringLiteral("insert into Forma_Zaplaty (Id, Nazwa) values (1, 'Gotówka')"));
        // One document of each type in 2010 and in 2011; ids 1..8.
        int id = 0;
        // Ids run 2010 FV=1, KFV=2, PFV=3, NFV=4, then 2011 FV=5, KFV=6, PFV=7, NFV=8; the day is
        // 10+id, so 2010 falls on 03-11..03-14 and 2011 on 03-15..03-18.
        for (const char* rok : {"2010", "2011"})
            for (const char* typ : {"FV", "KFV", "PFV", "NFV"}) {
                ++id;
                dokument(id, typ, rok, QStringLiteral("%1-03-%2").arg(QLatin1String(rok)).arg(10 + id));
            }
        // The 2011 invoice (5) had a line of 100,00 net, corrected by the correction (6) to 80,00:
        // the old line stays detached beside its reversal and the new line.
        linia(5, 1, "FV", "T1", 100, true);
        // Type KFVb marks the reversal of the replaced line; the correction's own lines are this
        // one and the next.
        linia(6, 1, "KFVb", "T1", -100, false);
        linia(6, 2, "KFV", "T1", 80, false);
        // The only line of client O'Brien, 10,00 net and 12,30 gross, which the apostrophe search
        // in SumyKlientaZKorekta finds.
        linia(1, 1, "FV", "T2", 10, false, QStringLiteral("O'Brien"));
        // Flags invoice 5 as corrected, which the list shows as "Wystawiono korektę" on its row.
        c().exec(QStringLiteral("update Faktura set Czy_Korekta=1 where Id=5"));
        // Flags invoice 1 as having a duplicate, shown as "Wystawiono duplikat".
        c().exec(QStringLiteral("update Faktura set Czy_Duplikat=1 where Id=1"));
        // The 2011 note (id 8) refers back to document number 1 of 2011, read back through
        // Nr_z_Fakt and Rok_z_Fakt.
        c().exec(QStringLiteral("update Faktura set Nr_Z_Fakt=1, Rok_Z_Fakt='2011' where Id=8"));
        // The apostrophe is doubled inside the SQL literal. KŁ3 has a non-ASCII letter for the
        // Windows-1250 key check and owns no lines.
        c().exec(QStringLiteral("insert into Klienci (Nr_Klienta, Nazwa_Nazwisko, NIP) values "
                                "('K1', 'Zając Jan', '1'), ('O''Brien', 'Abacki', '2'), ('KŁ3', 'Mazur', '3')"));
        // STARY is archived (Arch=1) and is expected to be absent from every goods list.
        c().exec(QStringLiteral("insert into Towary (Symbol, Nazwa, PKWIU, Arch) values "
                                "('T1', 'Śruba', 'B', 0), ('T2', 'Kabel', 'A', 0), ('STARY', 'Stary', 'C', 1)"));
        // Created after the data module, and TearDown deletes it before the module.
        Form_Komunikat = new TForm_Komunikat(nullptr);
    }
    // Order matters: the message form goes first, then the module, and the store path is cleared
    // so nothing writes into the directory that the member's destructor removes right after.
    void TearDown() override
    {
        delete Form_Komunikat;
        Form_Komunikat = nullptr;
        delete dm;
        DataModule1 = nullptr;
        registry::setStorePath(QString());
    }

    // Dereferences dm, so it is valid only between SetUp and TearDown.
    data::Connection& c() { return *dm->ADOConnection1; }
    // The document number equals its id, and the placeholders are bound in order: id, type, year,
    // number, date.
    void dokument(int id, const char* typ, const char* rok, const QString& data)
    {
        c().exec(QStringLiteral("insert into Faktura (Id, Typ, Rok, Nr, Data_Wyst, Forma_Zaplaty, Netto_Brutto, "
                                "Klient_Nr) values (?, ?, ?, ?, ?, 1, 'netto', 'K1')"),
                 {id, QLatin1String(typ), QLatin1String(rok), id, data});
    }
    // Quantity is always 1 and gross is net times 1,23 (100 gives 123, 10 gives 12,30). The line
    // date is fixed at 2011-03-15 whatever the document's date, and the client defaults to K1.
    void linia(int fakt, int lp, const char* typ, const char* symbol, double netto, bool korekta,
               const QString& klient = QStringLiteral("K1"))
    {
        c().exec(QStringLiteral("insert into Faktura_Szczegoly (Id_Fakt, Lp, Faktura_Typ, Towary_Symbol, Ilosc, "
                                "Wartosc_Netto, Wartosc_Brutto, Klient_Nr, Faktura_Data_Wyst, Czy_Korekta) "
                                "values (?, ?, ?, ?, 1, ?, ?, ?, '2011-03-15', ?)"),
                 {fakt, lp, QLatin1String(typ), QLatin1String(symbol), netto, netto * 1.23, klient, korekta});
    }
    // (Typ, Rok) of every listed document.
    static QSet<QString> lista(data::Dataset& d)
    {
        // A set, so duplicate rows collapse and order is ignored. The dataset is rewound
        // afterwards so the caller finds it on its first row again.
        QSet<QString> s;
        for (d.first(); !d.eof(); d.next())
            s << d.fieldByName(QStringLiteral("Typ")).asString() + QLatin1Char('/')
                    + d.fieldByName(QStringLiteral("Rok")).asString();
        d.first();
        return s;
    }
    // Copies the four flags onto the list's type boxes; an empty {} clears all four, which
    // Filtr_Dokumentow treats as no type restriction.
    static void zaznacz(statements::Lista_Faktur& l, const Typy_Dokumentow& t)
    {
        l.JvCheckBox_FV->setChecked(t.FV);
        l.JvCheckBox_KFV->setChecked(t.KFV);
        l.JvCheckBox_PFV->setChecked(t.PFV);
        l.JvCheckBox_NFV->setChecked(t.NFV);
    }

    // Declared first so it is destroyed last, after everything that used files inside it.
    QTemporaryDir dir;
    TDataModule1* dm = nullptr;
    ui::Script script;
    // Built on script with Rejected as both of its answers. Texts of the program's message box
    // land in komunikaty (see "Nie znaleziono takiego Klienta"); other dialogs land in inne, which
    // stays empty when no print dialog opens.
    MessageCapture messages{script, QDialog::Rejected, QDialog::Rejected};
    QStringList& komunikaty = messages.texts;
    QStringList& inne = messages.others;
};

} // namespace

// --- document lists ------------------------------------------------------------------------

TEST(FiltrDokumentow, TekstFiltra)
{
    // The year condition is repeated inside each type's alternative, and the result relies on
    // "and" binding tighter than "or".
    EXPECT_EQ(statements::Filtr_Dokumentow(QStringLiteral("Rok='2011'"), {true, true, false, false}),
              QStringLiteral("Rok='2011' and Typ='FV' or (Rok='2011' and Typ='KFV')"));
    EXPECT_EQ(statements::Filtr_Dokumentow(QStringLiteral("Rok>0"), {false, false, false, true}),
              QStringLiteral("Rok>0 and Typ='NFV'"));
    // No type checked leaves the year condition alone, so every type is listed.
    EXPECT_EQ(statements::Filtr_Dokumentow(QStringLiteral("Rok>0"), {}), QStringLiteral("Rok>0"));
    // "%" stands for every year and becomes Rok>0.
    EXPECT_EQ(statements::Warunek_Roku(QStringLiteral("%")), QStringLiteral("Rok>0"));
    // The quote inside the year is doubled rather than ending the literal.
    EXPECT_EQ(statements::Warunek_Roku(QStringLiteral("20'11")), QStringLiteral("Rok='20''11'"));
    // The filter's own date form, whatever the desktop shows.
    EXPECT_EQ(statements::Warunek_Okresu(QDate(2011, 3, 1), QDate(2011, 3, 31)),
              QStringLiteral("data_wyst>='2011-03-01' and data_wyst<='2011-03-31'"));
}

// There are 16 type masks times 3 choices, 48 listings in all. Bit 0 is FV through bit 3 NFV, and
// mask 0 is expected to list every type, as the filter does with no type.
TEST_F(StatementWindows, KazdaKombinacjaRokuOkresuITypow)
{
    TForm_Lista_Faktur_Wg_Roku rok;
    TForm_Lista_Faktur_W_Okresie okres;
    // The year combo starts on "Wszystkie" and holds three entries against the two distinct years
    // seeded.
    EXPECT_EQ(rok.JvDBLookupCombo_Rok->currentText(), QStringLiteral("Wszystkie"));
    EXPECT_EQ(rok.JvDBLookupCombo_Rok->count(), 3);
    okres.JvDateTimePicker_Od->setDate(QDate(2011, 1, 1));
    // The range 2011-01-01..2011-03-15 holds only FV/2011 (03-15); KFV/2011 on 03-16 and all of
    // 2010 (2010-03-11..14) fall outside.
    okres.JvDateTimePicker_Do->setDate(QDate(2011, 3, 15)); // 2011's documents are dated 03-15 .. 03-18
    const char* typy[] = {"FV", "KFV", "PFV", "NFV"};
    for (int maska = 0; maska < 16; ++maska) {
        const Typy_Dokumentow t{bool(maska & 1), bool(maska & 2), bool(maska & 4), bool(maska & 8)};
        // year, all years, period
        for (int wybor = 0; wybor < 3; ++wybor) {
            SCOPED_TRACE(testing::Message() << "types " << maska << " choice " << wybor);
            QSet<QString> oczekiwane;
            for (int i = 0; i < 4; ++i) {
                // Unset bits are skipped only when some bit is set, so mask 0 expects all four
                // types.
                if (maska != 0 && !(maska & (1 << i)))
                    continue;
                for (const char* r : {"2010", "2011"}) {
                    // Choice 0 keeps only 2011 and choice 1 both years; choice 2 also keeps only
                    // 2011, so the period yields just FV/2011. For example, mask 6 (KFV and PFV)
                    // with choice 2 expects an empty set.
                    const bool wRoku = wybor == 1 || QLatin1String(r) == QLatin1String("2011");
                    const bool wOkresie = wybor != 2 || i == 0; // only FV (03-15) falls in the period
                    if (wRoku && wOkresie)
                        oczekiwane << QLatin1String(typy[i]) + QLatin1Char('/') + QLatin1String(r);
                }
            }
            // Both forms are used through their shared Lista_Faktur base; only the year form has a
            // year combo, set just below.
            statements::Lista_Faktur& l = wybor == 2 ? static_cast<statements::Lista_Faktur&>(okres) : rok;
            if (wybor == 0)
                rok.JvDBLookupCombo_Rok->setKeyValue(QStringLiteral("2011"));
            else if (wybor == 1)
                rok.JvDBLookupCombo_Rok->setKeyValue(QStringLiteral("%"));
            zaznacz(l, t);
            // Each click rebuilds the filter from the boxes, the year or the dates.
            l.BitBtn_Pokaz->click();
            EXPECT_EQ(lista(*l.ADOTable_Faktura), oczekiwane);
        }
    }
    // The desktop's date format changes what the pickers show, not what the filter compares.
    ASSERT_TRUE(registry::write(registry::Root::CurrentUser, QStringLiteral("Control Panel\\International"),
                                QStringLiteral("sShortDate"), QStringLiteral("dd.MM.yyyy")));
    // No types checked, same period 2011-01-01..03-15: only FV/2011 is expected even with
    // dd.MM.yyyy as the desktop format, because the filter writes yyyy-MM-dd.
    zaznacz(okres, {});
    okres.BitBtn_Pokaz->click();
    EXPECT_EQ(lista(*okres.ADOTable_Faktura), QSet<QString>{QStringLiteral("FV/2011")});
    // The from date after the to date lists nothing.
    okres.JvDateTimePicker_Od->setDate(QDate(2011, 4, 1));
    // From 2011-04-01 to 2011-03-15 no date can satisfy both bounds.
    okres.BitBtn_Pokaz->click();
    EXPECT_TRUE(okres.ADOTable_Faktura->isEmpty());
}

// The note and the correction show their stored fields and their own detail lines.
TEST_F(StatementWindows, NotaIKorektaWLiscie)
{
    TForm_Lista_Faktur_Wg_Roku l;
    zaznacz(l, {});
    l.JvDBLookupCombo_Rok->setKeyValue(QStringLiteral("2011"));
    l.BitBtn_Pokaz->click();
    data::Dataset& d = *l.ADOTable_Faktura;
    // Ordered by type, year and number: FV, KFV, NFV, PFV.
    ASSERT_TRUE(d.locate(QStringLiteral("Typ"), QStringLiteral("NFV")));
    EXPECT_EQ(d.fieldByName(QStringLiteral("Nr")).asString(), QStringLiteral("8"));
    EXPECT_EQ(d.fieldByName(QStringLiteral("Nr_z_Fakt")).asString(), QStringLiteral("1"));
    EXPECT_EQ(d.fieldByName(QStringLiteral("Rok_z_Fakt")).asString(), QStringLiteral("2011"));
    // Nazwa comes from the payment form joined through Forma_Zaplaty=1.
    EXPECT_EQ(d.fieldByName(QStringLiteral("Nazwa")).asString(), QStringLiteral("Gotówka"));
    // Document 8 never had a line inserted, so its detail set is empty.
    EXPECT_TRUE(l.Szczegoly->isEmpty()) << "a note writes no lines";

    // A correction shows its own reversal and new lines, not the invoice's.
    ASSERT_TRUE(d.locate(QStringLiteral("Typ"), QStringLiteral("KFV")));
    // Only the reversal (-100) and the new line (80) of correction 6; invoice 5's detached 100
    // line is not among them.
    ASSERT_EQ(l.Szczegoly->recordCount(), 2);
    l.Szczegoly->first();
    EXPECT_EQ(l.Szczegoly->fieldByName(QStringLiteral("Faktura_Typ")).asString(), QStringLiteral("KFVb"));
    EXPECT_EQ(l.Szczegoly->fieldByName(QStringLiteral("Wartosc_Netto")).asFloat(), -100);
    l.Szczegoly->next();
    EXPECT_EQ(l.Szczegoly->fieldByName(QStringLiteral("Wartosc_Netto")).asFloat(), 80);
}

TEST_F(StatementWindows, EtykietyIdaZaBiezacymWierszem)
{
    // The labels are empty before any listing.
    TForm_Lista_Faktur_Wg_Roku l;
    EXPECT_TRUE(l.Label_Korekta->text().isEmpty());
    l.BitBtn_Pokaz->click(); // every year, FV and KFV: FV/2010 (duplicate), FV/2011 (corrected), KFV/2010, KFV/2011
    // With the default boxes the rows run FV/2010 id 1, FV/2011 id 5, KFV/2010 id 2, KFV/2011 id
    // 6.
    data::Dataset& d = *l.ADOTable_Faktura;
    const auto etykiety = [&] { return QStringList{l.Label_Korekta->text(), l.Label_Duplikat->text()}; };
    // The first row is id 1, flagged as duplicated.
    EXPECT_EQ(etykiety(), (QStringList{"", "Wystawiono duplikat"}));
    d.next();
    EXPECT_EQ(d.fieldByName(QStringLiteral("Id")).asInteger(), 5);
    // Id 5 is flagged as corrected; the duplicate label clears on leaving id 1.
    EXPECT_EQ(etykiety(), (QStringList{"Wystawiono korektę", ""}));
    d.next();
    // Id 2 carries neither flag, so both labels clear.
    EXPECT_EQ(etykiety(), (QStringList{"", ""}));
    d.first();
    // The labels also follow a move made by Na_Ostatni_Wiersz, which lands on the last row, id 6.
    statements::Na_Ostatni_Wiersz(d);
    EXPECT_EQ(d.fieldByName(QStringLiteral("Id")).asInteger(), 6);
    EXPECT_EQ(etykiety(), (QStringList{"", ""}));
}

TEST_F(StatementWindows, DrukujTylkoGdyJestDokument)
{
    // The list reaches the print forms through these globals. They are deleted after the inner
    // scope closes, so the list form is gone first.
    Form_Drukuj_Fakt = new TForm_Drukuj_Fakt;
    Form_Drukuj_Duplikat = new TForm_Drukuj_Duplikat;
    {
        TForm_Lista_Faktur_W_Okresie l;
        // Before the first "Pokaż", and on an empty list, nothing opens.
        l.BitBtn_Drukuj->click();
        l.BitBtn_Drukuj_Duplikat->click();
        // The period defaults to today, and the test then requires an empty listing.
        l.BitBtn_Pokaz->click(); // today: no document
        ASSERT_TRUE(l.ADOTable_Faktura->isEmpty());
        l.BitBtn_Drukuj->click();
        l.BitBtn_Drukuj_Duplikat->click();
        // An empty inne proves that none of the four clicks opened a dialog.
        EXPECT_TRUE(inne.isEmpty());

        // From 2010-01-01 the listing reaches the 2010 documents, among them id 2 (KFV/2010,
        // number 2).
        l.JvDateTimePicker_Od->setDate(QDate(2010, 1, 1));
        l.BitBtn_Pokaz->click();
        ASSERT_TRUE(l.ADOTable_Faktura->locate(QStringLiteral("Id"), 2));
        QStringList dokument;
        // The handler reads the print form's fields while it is shown modally, then answers
        // Rejected to close it.
        script.onModal([&](QDialog*) {
            dokument << Form_Drukuj_Fakt->Edit_Id->text() << Form_Drukuj_Fakt->Edit_Wyroznik->text()
                     << Form_Drukuj_Fakt->Edit_Netto_Brutto->text();
            return int(QDialog::Rejected);
        });
        l.BitBtn_Drukuj->click();
        // Id 2, type KFV and the netto mode all come from the current row.
        EXPECT_EQ(dokument, (QStringList{"2", "KFV", "netto"}));
        script.onModal([&](QDialog*) {
            dokument = {Form_Drukuj_Duplikat->Edit_Id->text(), Form_Drukuj_Duplikat->LEdit_Typ->text(),
                        Form_Drukuj_Duplikat->LEdit_Nr->text(), Form_Drukuj_Duplikat->LEdit_Rok->text()};
            return int(QDialog::Rejected);
        });
        l.BitBtn_Drukuj_Duplikat->click();
        // Number 2 equals the id, and the year is 2010.
        EXPECT_EQ(dokument, (QStringList{"2", "KFV", "2", "2010"}));
    }
    delete Form_Drukuj_Duplikat;
    Form_Drukuj_Duplikat = nullptr;
    delete Form_Drukuj_Fakt;
    Form_Drukuj_Fakt = nullptr;
}

// --- sales statements ----------------------------------------------------------------------

TEST_F(StatementWindows, SumyKlientaZKorekta)
{
    // The form opens on K1, whose lines are 100, -100 and 80; the 10,00 line belongs to O'Brien,
    // which leaves three lines here.
    TForm_Sprzedaz_Wg_Klienta s;
    // K1 first: 100 (replaced) - 100 (reversal) + 80 (new) = 80.
    EXPECT_EQ(s.ADOTable_Klienci->fieldByName(QStringLiteral("Nr_Klienta")).asString(), QStringLiteral("K1"));
    EXPECT_EQ(s.DBEdit1->text(), QStringLiteral("80,00"));
    EXPECT_EQ(s.ADOTable_Faktura_Szczegol->recordCount(), 3);

    // A client number with an apostrophe is bound, not spliced.
    s.CBox_Szukaj->setCurrentIndex(0);
    s.Edit_Szukaj->setText(QStringLiteral("o'b"));
    s.BitBtn_Szukaj->click();
    EXPECT_EQ(s.DBEdit1->text(), QStringLiteral("10,00"));
    EXPECT_EQ(s.DBEdit2->text(), QStringLiteral("12,30"));

    // A new sort order keeps the client and its sums, also when the client moves far down.
    c().exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 150) "
                            "insert into Klienci (Nr_Klienta, Nazwa_Nazwisko) select printf('N%03d', i), "
                            "printf('B%03d', i) from n"));
    // Refresh makes the dataset see rows inserted behind it.
    s.ADOTable_Klienci->refresh();
    s.ADOTable_Klienci->first();
    ASSERT_EQ(s.ADOTable_Klienci->fieldByName(QStringLiteral("Nr_Klienta")).asString(), QStringLiteral("K1"));
    // setCurrentIndex does not emit activated, so the signal is emitted by hand. By name the order
    // is Abacki, B001..B150, Mazur, then Zając Jan (K1) as row 3 + 150 = 153.
    s.CBox_Sortuj->setCurrentIndex(1);
    emit s.CBox_Sortuj->activated(1);
    EXPECT_EQ(s.ADOTable_Klienci->indexFieldNames(), QStringLiteral("Nazwa_Nazwisko"));
    EXPECT_EQ(s.ADOTable_Klienci->fieldByName(QStringLiteral("Nr_Klienta")).asString(), QStringLiteral("K1"));
    EXPECT_EQ(s.ADOTable_Klienci->recNo(), 153);
    EXPECT_EQ(s.DBEdit1->text(), QStringLiteral("80,00"));

    // A client without lines: empty lines and sums.
    ASSERT_TRUE(s.ADOTable_Klienci->locate(QStringLiteral("Nr_Klienta"), QStringLiteral("KŁ3")));
    EXPECT_TRUE(s.ADOTable_Faktura_Szczegol->isEmpty());
    EXPECT_TRUE(s.DBEdit1->text().isEmpty());
    EXPECT_TRUE(komunikaty.isEmpty());
    // "X" matches no client, so the message appears once and the current row stays on KŁ3.
    s.Edit_Szukaj->setText(QStringLiteral("X"));
    s.BitBtn_Szukaj->click();
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Nie znaleziono takiego Klienta")});
    EXPECT_EQ(s.ADOTable_Klienci->fieldByName(QStringLiteral("Nr_Klienta")).asString(), QStringLiteral("KŁ3"));
}

TEST_F(StatementWindows, TowaryBezArchiwalnych)
{
    // Goods flagged Arch=1 are filtered out, leaving 2 of the 3.
    TForm_Sprzedaz_Wg_Towarow s;
    EXPECT_EQ(s.ADOTable_Towary->recordCount(), 2);
    EXPECT_FALSE(s.ADOTable_Towary->locate(QStringLiteral("Symbol"), QStringLiteral("STARY")));
    ASSERT_TRUE(s.ADOTable_Towary->locate(QStringLiteral("Symbol"), QStringLiteral("T1")));
    // T1 has three lines of quantity 1, so 3,000 with three decimals; net 100 - 100 + 80 gives
    // 80,00.
    EXPECT_EQ(s.DBEdit3->text(), QStringLiteral("3,000"));
    EXPECT_EQ(s.DBEdit1->text(), QStringLiteral("80,00"));
    // The caption is checked as it stands.
    EXPECT_EQ(s.BitBtn_Zamknj->text(), QStringLiteral("Zamknj"));
}

// Sums of stored amounts carry binary noise (10 + 0,1 + 0,2 sums to 10,299999999999999): every
// sum field and every amount column shows two decimals.
TEST_F(StatementWindows, SumyIKwotyZDwomaMiejscami)
{
    // Both extra lines go to document 1 and to the default client K1, moving T2 to 10,30 net and
    // K1 to 80,30.
    linia(1, 2, "FV", "T2", 0.1, false);
    linia(1, 3, "FV", "T2", 0.2, false);
    TForm_Sprzedaz_Wg_Towarow t;
    ASSERT_TRUE(t.ADOTable_Towary->locate(QStringLiteral("Symbol"), QStringLiteral("T2")));
    EXPECT_EQ(t.DBEdit1->text(), QStringLiteral("10,30"));
    // Gross is 12,30 + 0,123 + 0,246 = 12,669, shown as 12,67.
    EXPECT_EQ(t.DBEdit2->text(), QStringLiteral("12,67"));
    EXPECT_EQ(t.DBEdit3->text(), QStringLiteral("3,000"));
    TForm_Sprzedaz_Wg_Klienta k;
    // The client form opens on K1: 80 + 0,1 + 0,2 gives 80,30.
    EXPECT_EQ(k.DBEdit1->text(), QStringLiteral("80,30"));
    TForm_Lista_Faktur_Wg_Roku l;
    zaznacz(l, {});
    l.BitBtn_Pokaz->click();
    ASSERT_TRUE(l.ADOTable_Faktura->locate(QStringLiteral("Id"), 1));
    // Lets queued updates reach the grid before its selected row is read.
    QApplication::processEvents();
    // Finds the column bound to the given field in the grid's dataset model and returns its
    // display text on the selected row; "?" means no such column and makes the check fail visibly.
    const auto tekst = [](ui::DbGrid* g, const char* pole) {
        const auto& kolumny = g->datasetModel()->columns();
        for (int i = 0; i < int(kolumny.size()); ++i)
            if (kolumny[size_t(i)].field == QLatin1String(pole))
                return g->model()->index(g->selectedRow(), i).data().toString();
        return QStringLiteral("?");
    };
    // Document 1's first line, 10 net and 12,30 gross, shown with two decimals.
    EXPECT_EQ(tekst(l.JvDBUltimGrid2, "Wartosc_Netto"), QStringLiteral("10,00"));
    EXPECT_EQ(tekst(l.JvDBUltimGrid2, "Wartosc_Brutto"), QStringLiteral("12,30"));
    EXPECT_EQ(tekst(l.JvDBUltimGrid2, "Lp"), QStringLiteral("1")) << "other numbers as they are";
}


// --- sales report dialogs ------------------------------------------------------------------

namespace {

// One recorded report call. klucz stays empty for signatures without a key, and typy stays empty
// except for the document report.
struct Wywolanie {
    QByteArray od, do_, klucz;
    std::vector<bool> typy;
};
// A function-local static shared by the three free functions, which the dialog calls through plain
// function pointers and so cannot capture state; podlacz clears it.
std::vector<Wywolanie>& wywolania()
{
    static std::vector<Wywolanie> w;
    return w;
}
// Each entry point copies its C strings into QByteArray at call time, so the recording outlives
// the caller's buffers.
void okres(QApplication*, const char* od, const char* do_) { wywolania().push_back({od, do_, {}, {}}); }
void dokumenty(QApplication*, const char* od, const char* do_, bool fv, bool kfv, bool pfv, bool nfv)
{
    wywolania().push_back({od, do_, {}, {fv, kfv, pfv, nfv}});
}
void dla(QApplication*, const char* od, const char* do_, const char* klucz)
{
    wywolania().push_back({od, do_, klucz, {}});
}

// Hands out the recording entry point of the signature each name has, noting the names asked for.
void podlacz(statements::Wydruk_Sprzedazy& d, QStringList& nazwy)
{
    wywolania().clear();
    // nazwy is captured by reference and must outlive the dialog's calls. Names other than the
    // three listed get the two-date entry point.
    d.Znajdz_Raport = [&nazwy](const char* nazwa) -> void* {
        nazwy << QLatin1String(nazwa);
        const QByteArray n(nazwa);
        if (n == "_ShowSprzWgDok")
            return reinterpret_cast<void*>(&dokumenty);
        if (n == "_ShowSprzDlaKlienta" || n == "_ShowSprzDlaTowaru")
            return reinterpret_cast<void*>(&dla);
        return reinterpret_cast<void*>(&okres);
    };
}

} // namespace

TEST_F(StatementWindows, RaportyDostajaSwojeArgumenty)
{
    // Pins today to 2011-03-31 for this scope, so the default dates are known.
    const ui::FixedClock zegar(QDate(2011, 3, 31));
    QStringList nazwy;

    TForm_Wydruki_Sprzedaz_Wg_Dokumentow dok;
    podlacz(dok, nazwy);
    // Shown first, since the dates are reset to today at each showing (checked below).
    dok.show();
    dok.JvOdDaty->setDate(QDate(2011, 3, 1));
    dok.CBox_FV->setChecked(false);
    dok.CBox_KFV->setChecked(false);
    dok.CBox_PFV->setChecked(true);
    // One click gives one call: from the typed 2011-03-01, to today, with only PFV set.
    dok.BitBtn_Wykonaj->click();
    ASSERT_EQ(wywolania().size(), 1u);
    EXPECT_EQ(wywolania()[0].od, QByteArray("2011-03-01"));
    EXPECT_EQ(wywolania()[0].do_, QByteArray("2011-03-31"));
    EXPECT_EQ(wywolania()[0].typy, (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(dok.isVisible()) << "the dialog stays for another report";
    // Closing and showing again resets the dates but keeps the boxes.
    dok.close();
    dok.show();
    EXPECT_TRUE(dok.CBox_PFV->isChecked()) << "the boxes keep their state";
    EXPECT_EQ(dok.JvOdDaty->date(), QDate(2011, 3, 31)) << "the dates are today again";

    TForm_Wydruki_Wg_Klientow wg;
    podlacz(wg, nazwy);
    wg.show();
    // Two clicks give two calls; the untouched from date is today.
    wg.BitBtn_Wykonaj->click();
    wg.BitBtn_Wykonaj->click();
    ASSERT_EQ(wywolania().size(), 2u);
    EXPECT_EQ(wywolania()[1].od, QByteArray("2011-03-31"));

    // The client of the current row, in Windows-1250; new clients are seen at the next showing.
    TForm_Wydruki_Dla_Klienta kl;
    // podlacz clears the recorded calls, so this dialog's calls start again at index 0.
    podlacz(kl, nazwy);
    kl.show();
    EXPECT_EQ(kl.ComboBox_Sortuj->currentIndex(), 0);
    kl.CBox_Szukaj->setCurrentIndex(0);
    // "kł" finds KŁ3 regardless of case, Polish letter included; the key is then passed as
    // Windows-1250 bytes.
    kl.Edit_Szukaj->setText(QString::fromUtf8("kł"));
    kl.BitBtn_Szukaj->click();
    kl.BitBtn_Wykonaj->click();
    ASSERT_EQ(wywolania().size(), 1u);
    EXPECT_EQ(wywolania()[0].klucz, text::toCp1250(QString::fromUtf8("KŁ3")));
    kl.close();
    // Inserted while the dialog is hidden, and found only after the next show re-reads the
    // clients.
    c().exec(QStringLiteral("insert into Klienci (Nr_Klienta, Nazwa_Nazwisko) values ('A0', 'Nowy')"));
    kl.show();
    ASSERT_TRUE(kl.ADOTable_Klienci->locate(QStringLiteral("Nr_Klienta"), QStringLiteral("A0")));
    kl.BitBtn_Wykonaj->click();
    EXPECT_EQ(wywolania()[1].klucz, QByteArray("A0"));

    // Archived goods are not offered.
    TForm_Wydruki_Dla_Towaru tw;
    podlacz(tw, nazwy);
    tw.show();
    // Only the two non-archived goods; the first row, T1, is current on opening.
    EXPECT_EQ(tw.ADOTable_Towary->recordCount(), 2);
    tw.BitBtn_Wykonaj->click();
    EXPECT_EQ(wywolania()[0].klucz, QByteArray("T1"));
    // Search on the second search column: "kab" finds Kabel, T2.
    tw.CBox_Szukaj->setCurrentIndex(1);
    tw.Edit_Szukaj->setText(QStringLiteral("kab"));
    tw.BitBtn_Szukaj->click();
    tw.BitBtn_Wykonaj->click();
    EXPECT_EQ(wywolania()[1].klucz, QByteArray("T2"));
    // Every click looks its name up again, so each name appears once per report run.
    EXPECT_EQ(nazwy,
              (QStringList{"_ShowSprzWgDok", "_ShowSprzWgKlientow", "_ShowSprzWgKlientow", "_ShowSprzDlaKlienta",
                           "_ShowSprzDlaKlienta", "_ShowSprzDlaTowaru", "_ShowSprzDlaTowaru"}));
    // No message was shown by any of the four dialogs.
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(StatementWindows, BrakBibliotekiLubFunkcji)
{
    // This dialog has no Znajdz_Raport set here; its report lookup goes through MainForm's
    // Laduj_Biblioteke, replaced below to count attempts.
    MainForm = new TMainForm;
    int proby = 0;
    bool jest = false;
    MainForm->Laduj_Biblioteke = [&](const QString& nazwa) -> sys::LibraryHandle {
        ++proby;
        // The name asked for stays Salvista.dll while the file actually tried is chosen below.
        EXPECT_EQ(nazwa, QStringLiteral("Salvista.dll"));
        // A library that loads but has no such entry point.
        return jest ? sys::loadLibrary(QStringLiteral("libm.so.6"))
                    : sys::loadLibrary(QStringLiteral("/brak/Salvista.so"));
    };
    {
        TForm_Wydruki_Wg_Klientow d;
        d.show();
        // A failed load is retried at each click, giving two attempts and two messages naming the
        // missing file.
        d.BitBtn_Wykonaj->click();
        d.BitBtn_Wykonaj->click();
        EXPECT_EQ(proby, 2) << "looked for again at the next report";
        ASSERT_EQ(script.messages().size(), 2);
        EXPECT_TRUE(script.lastMessage().contains(QStringLiteral("Salvista.so"))) << script.lastMessage().toStdString();
        EXPECT_TRUE(d.isVisible());

        // From here the library loads, so only the entry point lookup can fail.
        jest = true;
        d.BitBtn_Wykonaj->click();
        d.BitBtn_Wykonaj->click();
        // Two more clicks add only one attempt, because the loaded library is kept.
        EXPECT_EQ(proby, 3) << "a loaded library stays";
        EXPECT_TRUE(script.lastMessage().contains(QStringLiteral("_ShowSprzWgKlientow")))
            << script.lastMessage().toStdString();
        // Failures are reported through script, not through Form_Komunikat.
        EXPECT_TRUE(komunikaty.isEmpty()) << "not the program's message box";
    }
    delete MainForm;
    MainForm = nullptr;
}

// --- in the main window ---------------------------------------------------------------------

TEST_F(StatementWindows, OknaPotomneJednoNaRodzaj)
{
    // Otworz_Okno takes the global window pointer and its flag by reference.
    MainForm = new TMainForm;
    auto sprawdz = [](auto*& okno, bool& flaga) {
        // The first call creates the window and sets the flag; the second returns the same window.
        auto* pierwsze = MainForm->Otworz_Okno(okno, flaga);
        EXPECT_TRUE(flaga);
        EXPECT_EQ(MainForm->Otworz_Okno(okno, flaga), pierwsze) << "a second click shows the same window";
        pierwsze->close();
        // Closing schedules deletion; running the posted deferred deletes lets it free itself,
        // which clears the pointer and the flag.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // it frees itself
        EXPECT_FALSE(flaga);
        EXPECT_EQ(okno, nullptr);
    };
    sprawdz(Form_Lista_Faktur_Wg_Roku, MainForm->Czy_Lista_Faktur_Wg_Roku);
    sprawdz(Form_Lista_Faktur_W_Okresie, MainForm->Czy_Lista_Faktur_W_Okresie);
    sprawdz(Form_Sprzedaz_Wg_Klienta, MainForm->Czy_Sprzedaz_Wg_Klienta);
    sprawdz(Form_Sprzedaz_Wg_Towarow, MainForm->Czy_Sprzedaz_Wg_Towarow);
    delete MainForm;
    MainForm = nullptr;
}

// A date typed whole, or a year alone, takes in the period list and the five report dialogs,
// whatever the cursor's place in the field; anything else leaves the date as it was.
TEST_F(StatementWindows, WpisanaDataLubRokPrzyjete)
{
    // Today is pinned to 2026-12-09. A whole date is taken as typed; "2025" keeps month and day,
    // giving 2025-12-09; the impossible 2025-02-30 and a bare "16" leave today in place.
    const QDate dzis(2026, 12, 9);
    const ui::FixedClock zegar(dzis);
    TForm_Lista_Faktur_W_Okresie okres;
    TForm_Wydruki_Sprzedaz_Wg_Dokumentow dok;
    TForm_Wydruki_Wg_Klientow wk;
    TForm_Wydruki_Dla_Klienta dk;
    TForm_Wydruki_Wg_Towarow wt;
    TForm_Wydruki_Dla_Towaru dt;
    for (QWidget* w : std::initializer_list<QWidget*>{&okres, &dok, &wk, &dk, &wt, &dt})
        w->show();
    const struct {
        const char* wpis;
        QDate data;
    } wpisy[] = {{"2025-04-16", QDate(2025, 4, 16)}, {"2025", QDate(2025, 12, 9)}, {"2025-02-30", dzis}, {"16", dzis}};
    // 12 pickers times 4 entries times 3 cursor places gives 144 cases.
    for (QDateEdit* p :
         {okres.JvDateTimePicker_Od, okres.JvDateTimePicker_Do, dok.JvOdDaty, dok.JvDoDaty, wk.Jv_Od_Daty,
          wk.Jv_Do_Daty, dk.Jv_Od_Daty, dk.Jv_Do_Daty, wt.Jv_Od_Daty, wt.Jv_Do_Daty, dt.Jv_Od_Daty, dt.Jv_Do_Daty}) {
        for (const auto& w : wpisy) {
            for (int miejsce : {0, 5, 10}) { // the cursor on the year, the month, after the day
                SCOPED_TRACE((p->window()->objectName() + QLatin1Char('.') + p->objectName() + QLatin1Char(' ')
                              + QLatin1String(w.wpis) + QLatin1Char('@') + QString::number(miejsce))
                                 .toStdString());
                // Reset before every entry so no earlier entry carries over.
                p->setDate(dzis);
                p->findChild<QLineEdit*>()->setCursorPosition(miejsce);
                QTest::keyClicks(p, QLatin1String(w.wpis));
                EXPECT_EQ(p->date(), w.data) << "as soon as typed";
                QTest::keyClick(p, Qt::Key_Return);
                // After Return the value holds and the text is shown as yyyy-MM-dd.
                EXPECT_EQ(p->date(), w.data);
                EXPECT_EQ(p->text(), w.data.toString(QStringLiteral("yyyy-MM-dd")));
            }
        }
    }
    // A year alone keeps the day where the new year has it.
    EXPECT_EQ(ui::typedDate(QStringLiteral("2025"), QStringLiteral("yyyy-MM-dd"), QDate(2024, 2, 29)),
              QDate(2025, 2, 28));
    // The format argument decides the parse, so a dd.MM.yyyy entry works with that format.
    EXPECT_EQ(ui::typedDate(QStringLiteral("16.04.2025"), QStringLiteral("dd.MM.yyyy"), dzis), QDate(2025, 4, 16));
    // What was typed is what the report receives.
    QStringList nazwy;
    // dok is still shown. The typed date is sent without pressing Return, so the value alone must
    // reach the report.
    podlacz(dok, nazwy);
    QTest::keyClicks(dok.JvOdDaty, QStringLiteral("2011-03-01"));
    dok.BitBtn_Wykonaj->click();
    ASSERT_EQ(wywolania().size(), 1u);
    EXPECT_EQ(wywolania()[0].od, QByteArray("2011-03-01"));
}

// Windows open with the focus on their first input: the period list on its first date (not on a
// type box), a report dialog on its first date at every showing; the list, 644 pixels high,
// fits the work space at 1280x720 with its buttons in reach.
TEST_F(StatementWindows, OknaZaczynajaOdPierwszegoPola)
{
    MainForm = new TMainForm;
    // The main window is sized and shown before the list opens, so the MDI area has its final
    // size.
    MainForm->resize(1280, 720);
    MainForm->show();
    QApplication::processEvents();
    auto* l = MainForm->Otworz_Okno(Form_Lista_Faktur_W_Okresie, MainForm->Czy_Lista_Faktur_W_Okresie);
    QApplication::processEvents();
    // True when the focus sits on the field or inside it, such as a date edit's inner line edit.
    const auto wPolu = [](QWidget* pole) {
        QWidget* f = pole->window()->focusWidget();
        return f == pole || pole->isAncestorOf(f);
    };
    EXPECT_TRUE(wPolu(l->JvDateTimePicker_Od)) << l->focusWidget()->objectName().toStdString();
    QWidget* obszar = MainForm->MdiArea->viewport();
    // Each button's rectangle, mapped into the viewport, must lie wholly within it.
    for (QPushButton* b : l->findChildren<QPushButton*>())
        EXPECT_TRUE(obszar->rect().contains(QRect(b->mapTo(obszar, QPoint(0, 0)), b->size())))
            << b->text().toStdString();

    TForm_Wydruki_Wg_Klientow d;
    // Twice, with focus moved to the close button in between, so the first date regains focus at
    // every showing.
    for (int i = 0; i < 2; ++i) {
        d.show();
        EXPECT_TRUE(wPolu(d.Jv_Od_Daty));
        d.BitBtn_Zamknij->setFocus();
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible()) << "Esc closes it";
    }
    delete MainForm;
    MainForm = nullptr;
}
// On a 1024x768 screen every sales report dialog and invoice picker opens within it with its
// buttons in sight; the client and goods lists, wider than the screen by their columns, scroll
// sideways instead.
class Screen1024x768 : public StatementWindows {};

TEST_F(Screen1024x768, DialogiRaportowMieszczaSieZPrzyciskami)
{
    QScreen* ekran = QGuiApplication::primaryScreen();
    // Runs only when the primary screen is exactly 1024x768.
    if (ekran->geometry().size() != QSize(1024, 768))
        GTEST_SKIP() << "runs with a 1024x768 offscreen screen (the 1024x768. tests)";
    // The available geometry excludes space the desktop reserves, so frames are checked against
    // what is left.
    const QRect wolne = ekran->availableGeometry();
    TForm_Wydruki_Dla_Klienta klient;
    TForm_Wydruki_Dla_Towaru towar;
    TForm_Wydruki_Sprzedaz_Wg_Dokumentow dok;
    TForm_Wydruki_Wg_Klientow klienci;
    TForm_Wydruki_Wg_Towarow towary;
    // The invoice pickers, as wide as their lists' many columns.
    TForm_Do_Poprawy poprawa;
    TForm_Do_Korekty korekta;
    TForm_Do_Noty nota;
    for (QDialog* d :
         std::initializer_list<QDialog*>{&klient, &towar, &dok, &klienci, &towary, &poprawa, &korekta, &nota}) {
        SCOPED_TRACE(d->windowTitle().toStdString());
        d->show();
        QApplication::processEvents();
        EXPECT_TRUE(wolne.contains(d->frameGeometry()))
            << d->frameGeometry().width() << "x" << d->frameGeometry().height();
        for (QPushButton* b : d->findChildren<QPushButton*>()) {
            // Only buttons visible within the dialog are checked, against both the free screen and
            // the dialog's own rectangle.
            if (b->isVisibleTo(d)) {
                EXPECT_TRUE(wolne.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->text().toStdString();
                EXPECT_TRUE(d->rect().contains(QRect(b->mapTo(d, QPoint(0, 0)), b->size()))) << b->text().toStdString();
            }
        }
        // For the client and goods dialogs the column widths are summed; when they exceed the
        // viewport, a horizontal scroll range must exist.
        if (d == &klient || d == &towar) {
            ui::DbGrid* lista = d == &klient ? klient.JvDBUltimGrid1 : towar.JvDBUltimGrid1;
            int kolumny = 0;
            for (int i = 0; i < lista->horizontalHeader()->count(); ++i)
                kolumny += lista->columnWidth(i);
            if (kolumny > lista->viewport()->width()) {
                EXPECT_GT(lista->horizontalScrollBar()->maximum(), 0) << "a wide list scrolls sideways";
            }
            // The bound is checked for both lists, the goods list as well as the client list.
            EXPECT_GT(kolumny, 800) << "the client list is wider than most of the screen";
        }
        d->hide();
    }
}
