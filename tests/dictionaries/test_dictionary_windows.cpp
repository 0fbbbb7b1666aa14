// The dictionary windows driven in-process: what the shapes write, refresh and refuse for each
// dictionary, the picks' targets, and the decided fault cases.
#include "dictionaries/Form_Lista_Klientow.h"
#include "dictionaries/Form_Lista_Klientow_Pob.h"
#include "dictionaries/Form_Lista_Klientow_Pob_Nota.h"
#include "dictionaries/Form_Lista_Rodzajow_Platnosci.h"
#include "dictionaries/Form_Lista_Towarow.h"
#include "dictionaries/Form_Lista_Towarow_Pob.h"
#include "dictionaries/Form_Nowa_Stawka.h"
#include "dictionaries/Form_Nowy_Klient.h"
#include "dictionaries/Form_Nowy_Rodzaj_Platnosci.h"
#include "dictionaries/Form_Nowy_Towar.h"
#include "dictionaries/Form_Popraw_Klient.h"
#include "dictionaries/Form_Popraw_Rodzaj_Platnosci.h"
#include "dictionaries/Form_Popraw_Towar.h"
#include "dictionaries/Form_Stawka_Vat_Popraw.h"
#include "dictionaries/Form_Stawki_VAT.h"
#include "dictionaries/PickTargets.h"
#include "documents/Form_Faktura_Nowa_Pozycja.h"
#include "platform/data/Dataset.h"
#include "platform/data/Schema.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/Modal.h"
#include "shell/DataModule1.h"
#include "shell/Form_Komunikat.h"
#include "support/Keyboard.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/SecondCopy.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

using namespace dictionaries;

namespace {

// Allocates a T with no parent and stores it in the referenced global form pointer; SetUp calls it
// once per form, so each test starts with freshly built dialogs.
template <class T>
void utworz(T*& global)
{
    global = new T(nullptr);
}
// Deletes the form and sets the global back to null, so no pointer to a destroyed dialog survives
// into the next test's SetUp.
template <class T>
void usun(T*& global)
{
    delete global;
    global = nullptr;
}

// Each test gets its own database file in a temporary directory, a data module opened on it,
// seeded rows, and the global dictionary forms; SetUp builds these and TearDown destroys them in
// reverse order.
class DictionaryWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database file goes into this directory, so SetUp stops here and no test body runs
        // when it could not be created.
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("db.mdb"));
        // The assertion expects an empty string from makeProgramDatabase; any other text is
        // printed in the failure output.
        ASSERT_EQ(makeProgramDatabase(path), QString());
        dm = new TDataModule1(nullptr, path);
        ASSERT_TRUE(c().isConnected());
        // Two active rates ('23' basic, '8' reduced) and two archived ones ('22' basic, '7'
        // reduced); tests rely on 2 rates offered, 4 rows in all, and '22' being an archived basic
        // rate.
        c().exec(QStringLiteral("insert into Vat (Nazwa, Wart, Czy_Podst, Arch) values "
                                "('23', 23, 1, 0), ('8', 8, 0, 0), ('22', 22, 1, 1), ('7', 7, 0, 1)"));
        // 'STARY' is archived, so a list limited to active goods shows 2 of the 3 rows; the
        // doubled apostrophe stores a symbol that contains one, which the edit test opens through
        // data::quote.
        c().exec(QStringLiteral("insert into Towary (Symbol, Nazwa, PKWIU, Jm, Vat_Opis, Vat_Wart, Cena_Netto_Sprz, "
                                "Cena_Brutto_Sprz, Cena_Netto_Zak, Arch) values "
                                "('ABC1', 'Śruba', '', 'szt', '23', 23, 12.5, 15.38, 10, 0), "
                                "('STARY', 'Stary towar', '11.1', 'kg', '7', 7, 1, 1.07, 0, 1), "
                                "('O''Neil', 'Kabel', '', 'm', '22', 22, 2, 2.44, 1, 0)"));
        // 'K10' is a person and 'B2' a firm with a NIP; by name B2 sorts before K10, while by
        // number K10 differs from the 'k10' and 'K1' tried later.
        c().exec(QStringLiteral(
            "insert into Klienci (Nr_Klienta, Nazwa_Nazwisko, NIP, Kod, Miasto, Adres, Tel, "
            "Czy_Firma, Uwagi) values "
            "('K10', 'Kowalski Jan', '1234567890', '00-001', 'Warszawa', 'Długa 1', '22 111', 0, 'stały'), "
            "('B2', 'Abacki Sp. z o.o.', '5260000000', '30-002', 'Kraków', 'Rynek 2', '', 1, '')"));
        // The rows above go in through the bare connection, so the data module's tables are
        // refreshed before any test reads recordCount or positions on them.
        for (data::Table* t : {dm->ADOTable_Klienci, dm->ADOTable_Towary, dm->ADOTable_Stawki_Vat})
            t->refresh();
        // The forms are built after the data is in place; TearDown deletes them in exactly the
        // reverse order.
        utworz(Form_Komunikat);
        utworz(Form_Nowa_Stawka);
        utworz(Form_Stawka_Vat_Popraw);
        utworz(Form_Stawki_VAT);
        utworz(Form_Nowy_Towar);
        utworz(Form_Popraw_Towar);
        utworz(Form_Lista_Towarow_Pob);
        utworz(Form_Nowy_Klient);
        utworz(Form_Popraw_Klient);
        utworz(Form_Lista_Klientow_Pob);
        utworz(Form_Lista_Klientow_Pob_Nota);
        utworz(Form_Nowy_Rodzaj_Platnosci);
        utworz(Form_Popraw_Rodzaj_Platnosci);
        utworz(Form_Faktura_Nowa_Pozycja);
    }
    void TearDown() override
    {
        // Forms go first and the data module last, so every form is destroyed while the tables it
        // uses still exist.
        usun(Form_Faktura_Nowa_Pozycja);
        usun(Form_Popraw_Rodzaj_Platnosci);
        usun(Form_Nowy_Rodzaj_Platnosci);
        usun(Form_Lista_Klientow_Pob_Nota);
        usun(Form_Lista_Klientow_Pob);
        usun(Form_Popraw_Klient);
        usun(Form_Nowy_Klient);
        usun(Form_Lista_Towarow_Pob);
        usun(Form_Popraw_Towar);
        usun(Form_Nowy_Towar);
        usun(Form_Stawki_VAT);
        usun(Form_Stawka_Vat_Popraw);
        usun(Form_Nowa_Stawka);
        usun(Form_Komunikat);
        delete dm;
    }

    // The data module's connection; only usable between SetUp and TearDown.
    data::Connection& c() { return *dm->ADOConnection1; }
    // Runs a scalar query with optional bound values and reads it as int; used for counts, flags
    // and whole percents.
    int ile(const QString& sql, const QVariantList& b = {}) { return c().scalar(sql, b).toInt(); }
    // Looks up a child by object name; findChild returns null for an unknown name, so a misspelt
    // name crashes the test instead of failing an expectation.
    static QLineEdit* edit(QWidget* w, const char* n) { return w->findChild<QLineEdit*>(QString::fromLatin1(n)); }
    static QCheckBox* check(QWidget* w, const char* n) { return w->findChild<QCheckBox*>(QString::fromLatin1(n)); }
    static QPushButton* button(QWidget* w, const char* n) { return w->findChild<QPushButton*>(QString::fromLatin1(n)); }
    // Text of the most recent captured message, or an empty string when no message was shown yet.
    QString ostatni() const { return komunikaty.isEmpty() ? QString() : komunikaty.last(); }

    QTemporaryDir dir;
    TDataModule1* dm = nullptr;
    // Handlers set with onModal answer modal dialogs in place of a user and their return value
    // becomes the dialog result; unhandled() lists modal dialogs no handler answered.
    ui::Script script;
    // Message texts land in messages.texts; komunikaty below is a reference to it, so messages
    // must stay declared before komunikaty for the reference to bind to a built object.
    MessageCapture messages{script, QDialog::Accepted, QDialog::Accepted};
    QStringList& komunikaty = messages.texts;
};

// --- new-record dialogs ---------------------------------------------------------------------

TEST_F(DictionaryWindows, NowaStawkaCzytaTabelePrzyKazdymZapisie)
{
    // The global new-rate dialog built in SetUp; its state carries over between the Zapisz calls
    // below.
    auto* d = Form_Nowa_Stawka;
    d->show();
    edit(d, "LEdit_Nazwa")->setText(QStringLiteral("5"));
    edit(d, "LEdit_Wart")->setText(QStringLiteral("5"));
    // '5' is not in Vat, so the save succeeds and, unlike the client dialog, Zapisz stays enabled
    // for another entry.
    EXPECT_TRUE(d->Zapisz());
    EXPECT_TRUE(button(d, "BitBtn_Zapisz")->isEnabled());
    // A second click with the same entry is refused: the name is read again.
    EXPECT_FALSE(d->Zapisz());
    EXPECT_EQ(ostatni(), QStringLiteral("Stawka VAT o takiej nazwie już istnieje"));
    // Both clicks together wrote one row only.
    EXPECT_EQ(ile(QStringLiteral("select count(*) from Vat where Nazwa='5'")), 1);
    // 4 seeded rates plus '5' gives 5, so the save also refreshed the module's shared rate table.
    EXPECT_EQ(dm->ADOTable_Stawki_Vat->recordCount(), 5);

    // The name of an archived rate is free; "2" is free while "23" exists; a second basic rate is not.
    edit(d, "LEdit_Nazwa")->setText(QStringLiteral("7"));
    // '7' exists only as an archived rate, so the name check ignores archived rows.
    EXPECT_TRUE(d->Zapisz());
    edit(d, "LEdit_Nazwa")->setText(QStringLiteral("2"));
    check(d, "CBox_Czy_Podst")->setChecked(true);
    // '2' is accepted as a name although '23' exists (the check is exact, not by prefix), but the
    // basic flag is refused because active '23' is already basic.
    EXPECT_FALSE(d->Zapisz());
    EXPECT_EQ(ostatni(), QStringLiteral("W bazie znajduje się już jedna stawka podstawowa"));
    // A refusal moves focus to the control that caused it.
    EXPECT_EQ(d->focusWidget(), check(d, "CBox_Czy_Podst"));
    // "Nowa" clicked empties the entry and the first key typed goes into the name.
    keyboard::showFocused(*d);
    QTest::mouseClick(button(d, "BitBtn_Nowa"), Qt::LeftButton);
    keyboard::type(*d, QStringLiteral("8"));
    EXPECT_EQ(edit(d, "LEdit_Nazwa")->text(), QStringLiteral("8"));
    // Rejecting clears the entry: the name and the basic-rate checkbox are reset for the next
    // showing.
    d->reject();
    EXPECT_EQ(edit(d, "LEdit_Nazwa")->text(), QString());
    EXPECT_FALSE(check(d, "CBox_Czy_Podst")->isChecked());
}

TEST_F(DictionaryWindows, NowyKlientKluczDokladnyIZapiszRaz)
{
    // The same dialog runs all four refused cases in turn; each row sets every field the checks
    // read.
    auto* d = Form_Nowy_Klient;
    d->show();
    // clang-format off
    struct { const char* nr; const char* nip; bool firma; const char* komunikat; const char* pole; } t[] = {
        {"", "", false, "Należy podać numer Klienta", "LEdit_Nr_Klienta"},
        {"k10", "", false, "Klient o numerze: k10 już istnieje", "LEdit_Nr_Klienta"},
        {"K5", "", true, "Jeżeli Klientem jest firma należy podać Jego nr NIP", "LEdit_NIP"},
        {"K5", "1234567890", true, "Klient o numerze NIP: 1234567890 już istnieje", "LEdit_NIP"},
    };
    // clang-format on
    for (const auto& x : t) {
        // Labels any failure in this pass with the client number tried.
        SCOPED_TRACE(x.nr);
        edit(d, "LEdit_Nr_Klienta")->setText(QString::fromUtf8(x.nr));
        edit(d, "LEdit_NIP")->setText(QString::fromUtf8(x.nip));
        check(d, "CheckBox_Czy")->setChecked(x.firma);
        // Each case is refused; 'k10' is refused against 'K10', so the number check ignores case.
        EXPECT_FALSE(d->Zapisz());
        EXPECT_EQ(ostatni(), QString::fromUtf8(x.komunikat));
        // kontrolka looks up a field by object name, and focus must land on the field named in the
        // case.
        EXPECT_EQ(d->focusWidget(), d->kontrolka(QString::fromLatin1(x.pole)));
    }
    // None of the refused entries reached the table: only the 2 seeded clients remain.
    EXPECT_EQ(ile(QStringLiteral("select count(*) from Klienci")), 2);

    // "K1" is free while "K10" exists; the entry stays and "Zapisz" is disabled after the save.
    edit(d, "LEdit_Nr_Klienta")->setText(QStringLiteral("K1"));
    edit(d, "LEdit_NIP")->setText(QStringLiteral("123"));
    edit(d, "LEdit_Nazwa")->setText(QStringLiteral("O'Brien"));
    // A 60-character phone; what reaches the table is 50 characters long.
    edit(d, "LEdit_Tel")->setText(QString(60, QLatin1Char('9')));
    // The firm checkbox is still checked from the last table row, so NIP '123' is required and,
    // being unused, accepted; Czy_Firma is saved as 1.
    EXPECT_TRUE(d->Zapisz());
    // After a save Zapisz stays disabled, with the entry still shown, until "Nowy" clears it.
    EXPECT_FALSE(button(d, "BitBtn_Zapisz")->isEnabled());
    EXPECT_EQ(edit(d, "LEdit_Nr_Klienta")->text(), QStringLiteral("K1"));
    EXPECT_EQ(c().scalar(QStringLiteral("select Tel from Klienci where Nr_Klienta='K1'")).toString().size(), 50);
    EXPECT_EQ(c().scalar(QStringLiteral("select Czy_Firma from Klienci where Nr_Klienta='K1'")).toInt(), 1);
    // 2 seeded clients plus K1 gives 3 in the shared client table.
    EXPECT_EQ(dm->ADOTable_Klienci->recordCount(), 3);
    button(d, "BitBtn_Nowy")->click();
    EXPECT_TRUE(button(d, "BitBtn_Zapisz")->isEnabled());
    EXPECT_EQ(edit(d, "LEdit_Nr_Klienta")->text(), QString());
    EXPECT_EQ(edit(d, "LEdit_Uwagi")->maxLength(), 255);
}

TEST_F(DictionaryWindows, NowyTowarWidziTowaryZArchiwumINowyZostawiaBruttoIStawke)
{
    // Opened from the pick the shared table is filtered; the symbol check still sees "STARY".
    Form_Lista_Towarow_Pob->show();
    EXPECT_EQ(dm->ADOTable_Towary->recordCount(), 2);
    // The cast reaches DBCBox_Vat_Nazwa, which the checks below use.
    auto* d = static_cast<TForm_Nowy_Towar*>(Form_Nowy_Towar);
    d->show();
    // 'stary' is refused although 'STARY' is archived and filtered out of the pick's table, so the
    // symbol check ignores both the filter and case.
    edit(d, "LEdit_Symbol")->setText(QStringLiteral("stary"));
    edit(d, "LEdit_Nazwa")->setText(QStringLiteral("X"));
    EXPECT_FALSE(d->Zapisz());
    EXPECT_EQ(ostatni(), QStringLiteral("Towar / usługa o symbolu stary już istnieje"));

    // 'ABC' passes the symbol check and stops at the rate, the next check in order.
    edit(d, "LEdit_Symbol")->setText(QStringLiteral("ABC")); // ABC1 exists: ABC is free
    EXPECT_FALSE(d->Zapisz());
    EXPECT_EQ(ostatni(), QStringLiteral("Należy podać stawkę VAT"));
    // Only the 2 active rates of the 4 seeded ones are offered.
    ASSERT_EQ(d->DBCBox_Vat_Nazwa->count(), 2); // archived rates are not offered
    // '8' is a reduced rate (Czy_Podst 0), so the next save asks for a PKWiU.
    d->DBCBox_Vat_Nazwa->setKeyValue(QStringLiteral("8"));
    EXPECT_FALSE(d->Zapisz());
    EXPECT_EQ(ostatni(),
              QStringLiteral("Jeżeli 'Towar/Usługa' ma obniżoną stawkę VAT \nnależy podać jej klasyfikację PKWiU"));
    edit(d, "LEdit_PKWIU")->setText(QStringLiteral("22.2"));
    // Prices are typed with a decimal comma; '12,5' is stored as 12.5.
    edit(d, "LEdit_Cena_Sprz")->setText(QStringLiteral("12,5"));
    edit(d, "LEdit_Cena_Brutto_Sprz")->setText(QStringLiteral("13,50"));
    EXPECT_TRUE(d->Zapisz());
    // Vat_Wart comes from the chosen rate's Wart (8); Waluta is 'PLN' though no field for it was
    // filled.
    EXPECT_EQ(c().scalar(QStringLiteral("select Vat_Wart from Towary where Symbol='ABC'")).toDouble(), 8.0);
    EXPECT_EQ(c().scalar(QStringLiteral("select Cena_Netto_Sprz from Towary where Symbol='ABC'")).toDouble(), 12.5);
    EXPECT_EQ(c().scalar(QStringLiteral("select Waluta from Towary where Symbol='ABC'")).toString(),
              QStringLiteral("PLN"));
    // The filtered pick table shows the new goods at once: 2 plus 'ABC' gives 3.
    EXPECT_EQ(dm->ADOTable_Towary->recordCount(), 3); // shown in the (filtered) pick at once

    // "Nowy" clears the symbol and resets the net price to '0,00' but keeps the gross price and
    // the chosen rate.
    button(d, "BitBtn_Nowy")->click();
    EXPECT_EQ(edit(d, "LEdit_Symbol")->text(), QString());
    EXPECT_EQ(edit(d, "LEdit_Cena_Sprz")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(edit(d, "LEdit_Cena_Brutto_Sprz")->text(), QStringLiteral("13,50"));
    EXPECT_EQ(d->DBCBox_Vat_Nazwa->currentText(), QStringLiteral("8"));
    d->reject();
    // Closing the pick lifts its filter: 3 seeded goods plus 'ABC' gives 4 rows.
    Form_Lista_Towarow_Pob->reject();
    EXPECT_FALSE(dm->ADOTable_Towary->filtered());
    EXPECT_EQ(dm->ADOTable_Towary->recordCount(), 4);
}

TEST_F(DictionaryWindows, NowyTowarOferujeStawkiTakieJakSaTeraz)
{
    // Rates typed in or retired after start-up (the first run: rates first, then goods) are
    // offered as they are when the dialog is first shown.
    auto* d = static_cast<TForm_Nowy_Towar*>(Form_Nowy_Towar);
    // Both changes happen after SetUp; when first shown the combo lists '23' and the new '5', and
    // no longer '8'.
    c().exec(QStringLiteral("insert into Vat (Nazwa, Wart, Czy_Podst, Arch) values ('5', 5, 0, 0)"));
    c().exec(QStringLiteral("update Vat set Arch=1 where Nazwa='8'"));
    d->show();
    EXPECT_EQ(d->DBCBox_Vat_Nazwa->count(), 2);
    EXPECT_GE(d->DBCBox_Vat_Nazwa->findText(QStringLiteral("5")), 0);
    EXPECT_LT(d->DBCBox_Vat_Nazwa->findText(QStringLiteral("8")), 0);
    d->DBCBox_Vat_Nazwa->setKeyValue(QStringLiteral("5"));
    edit(d, "LEdit_Symbol")->setText(QStringLiteral("NOWY"));
    edit(d, "LEdit_Nazwa")->setText(QStringLiteral("Nowy"));
    // '5' is inserted with Czy_Podst 0, a reduced rate, so a PKWiU is needed.
    edit(d, "LEdit_PKWIU")->setText(QStringLiteral("1.1"));
    EXPECT_TRUE(d->Zapisz());
    EXPECT_EQ(c().scalar(QStringLiteral("select Vat_Wart from Towary where Symbol='NOWY'")).toDouble(), 5.0);
    d->reject();
}

TEST_F(DictionaryWindows, NowyTowarZapisujeZachowanaStawkeZJejWartosciaIFlaga)
{
    // The basic rate "23" is the rate table's first row: choosing it, or keeping it after "Nowy"
    // or a new showing, does not move the table; its percent and flag are saved all the same.
    auto* d = static_cast<TForm_Nowy_Towar*>(Form_Nowy_Towar);
    // Tests rely on the combo's item order: '23' is expected at index 0.
    auto* stawka = d->DBCBox_Vat_Nazwa;
    // Fills symbol, name and PKWiU for one goods entry; the name is derived from the symbol so
    // each stays unique.
    auto wpisz = [&](const char* symbol, const char* pkwiu) {
        edit(d, "LEdit_Symbol")->setText(QString::fromLatin1(symbol));
        edit(d, "LEdit_Nazwa")->setText(QStringLiteral("Towar ") + QString::fromLatin1(symbol));
        edit(d, "LEdit_PKWIU")->setText(QString::fromLatin1(pkwiu));
    };
    d->show();
    ASSERT_EQ(stawka->itemText(0), QStringLiteral("23"));
    // setCurrentIndex does not emit activated, which QComboBox sends only on a user choice, so the
    // signal is emitted by hand as a click on an item would.
    stawka->setCurrentIndex(0);
    emit stawka->activated(0);
    wpisz("P1", "");
    // On failure the streamed text shows the message that refused the save.
    EXPECT_TRUE(d->Zapisz()) << ostatni().toStdString(); // the basic rate needs no PKWiU
    button(d, "BitBtn_Nowy")->click();
    wpisz("P2", "");
    EXPECT_TRUE(d->Zapisz()) << ostatni().toStdString();

    // A reduced rate, kept after "Nowy" and after the dialog was closed and shown again.
    const int osiem = stawka->findText(QStringLiteral("8"));
    stawka->setCurrentIndex(osiem);
    emit stawka->activated(osiem);
    button(d, "BitBtn_Nowy")->click();
    wpisz("P3", "");
    // '8' kept from before "Nowy" still needs a PKWiU, so an empty one is refused.
    EXPECT_FALSE(d->Zapisz()) << "a reduced rate still needs its PKWiU";
    wpisz("P3", "1.1");
    EXPECT_TRUE(d->Zapisz()) << ostatni().toStdString();
    d->reject();
    d->show();
    // The chosen rate survives reject and a new show.
    EXPECT_EQ(stawka->currentText(), QStringLiteral("8"));
    wpisz("P4", "1.1");
    EXPECT_TRUE(d->Zapisz()) << ostatni().toStdString();
    d->reject();

    // Joins symbol, rate name and integer percent of each 'P_' row (P plus one character) in
    // symbol order into one comma-separated string.
    const QString zapisane = c().scalar(QStringLiteral("select group_concat(t, ',') from (select Symbol || ' ' || "
                                                       "Vat_Opis || ' ' || cast(Vat_Wart as integer) as t "
                                                       "from Towary where Symbol like 'P_' order by Symbol)"))
                                 .toString();
    // Every save stored both the rate name and the matching percent, including those kept without
    // a new choice.
    EXPECT_EQ(zapisane, QStringLiteral("P1 23 23,P2 23 23,P3 8 8,P4 8 8"));
}

TEST_F(DictionaryWindows, NowyRodzajPlatnosciBezKontroli)
{
    // Forma_Zaplaty is not seeded in SetUp, so the table starts empty.
    auto* d = Form_Nowy_Rodzaj_Platnosci;
    d->show();
    // No field is checked: the save passes with nothing typed, shows no message, and adds exactly
    // one row.
    EXPECT_TRUE(d->Zapisz()); // empty name and description are stored as typed
    EXPECT_FALSE(button(d, "BitBtn_Zapisz")->isEnabled());
    EXPECT_EQ(ile(QStringLiteral("select count(*) from Forma_Zaplaty")), 1);
    EXPECT_TRUE(komunikaty.isEmpty());
}

// --- edit dialogs ---------------------------------------------------------------------------

TEST_F(DictionaryWindows, PoprawStawkeRegulaPodstawowej)
{
    auto* d = Form_Stawka_Vat_Popraw;
    // Taking the archived basic rate "22" out of the archive would give two basic rates.
    ASSERT_TRUE(d->Otworz(QStringLiteral("Nazwa='22' and Arch=true")));
    // Unchecking DBCheckBox2 takes the rate out of the archive, which with active basic '23' would
    // give two basic rates.
    check(d, "DBCheckBox2")->setChecked(false);
    EXPECT_FALSE(d->Zapisz());
    EXPECT_EQ(ostatni(), QStringLiteral("Może istnieć tylko jedna stawka podstawowa"));
    // Rejecting after the refusal leaves Arch at 1.
    d->reject();
    EXPECT_EQ(ile(QStringLiteral("select Arch from Vat where Nazwa='22'")), 1);

    // The basic rate itself may change; a percent with a fraction may not.
    ASSERT_TRUE(d->Otworz(QStringLiteral("Nazwa='23' and Arch=false")));
    // '7,5' has a fraction and is refused; '24' is whole and is saved.
    edit(d, "DBEdit2")->setText(QStringLiteral("7,5"));
    EXPECT_FALSE(d->Zapisz());
    EXPECT_EQ(ostatni(), QStringLiteral("Niepoprawna wartość w polu 'Wartość %'"));
    edit(d, "DBEdit2")->setText(QStringLiteral("24"));
    EXPECT_TRUE(d->Zapisz());
    EXPECT_EQ(ile(QStringLiteral("select Wart from Vat where Nazwa='23'")), 24);
    // A successful save also hides the dialog.
    EXPECT_FALSE(d->isVisible());
}

TEST_F(DictionaryWindows, ListaStawekOtwieraDokladnyWiersz)
{
    // Positions the rate table on '22', so Popraw opens that row rather than the first.
    dm->ADOTable_Stawki_Vat->locate(QStringLiteral("Nazwa"), QStringLiteral("22"));
    int pokazane = 0;
    // Runs while the edit dialog is shown modally; it counts showings and checks that the row
    // opened is '22'.
    script.onModal([&](QDialog* dlg) {
        ++pokazane;
        EXPECT_EQ(dlg, Form_Stawka_Vat_Popraw);
        EXPECT_EQ(edit(dlg, "DBEdit1")->text(), QStringLiteral("22"));
        EXPECT_TRUE(check(dlg, "DBCheckBox2")->isChecked());
        // The close box drops the change.
        edit(dlg, "DBEdit2")->setText(QStringLiteral("99"));
        // Closing by the window's close box, then answering Rejected, must drop the typed 99.
        dlg->close();
        return int(QDialog::Rejected);
    });
    Form_Stawki_VAT->akcje()->Popraw();
    EXPECT_EQ(pokazane, 1);
    EXPECT_EQ(ile(QStringLiteral("select Wart from Vat where Nazwa='22'")), 22);
    // After the dialog ends, its table is no longer open.
    EXPECT_FALSE(Form_Stawka_Vat_Popraw->tabela()->isActive());
}

TEST_F(DictionaryWindows, PoprawTowarZApostrofemIWycofanaStawka)
{
    auto* d = static_cast<TForm_Popraw_Towar*>(Form_Popraw_Towar);
    // The symbol O'Neil works; its rate "22" is archived: the combo is empty and the rate stays.
    ASSERT_TRUE(d->Otworz(QStringLiteral("symbol=") + data::quote(QStringLiteral("O'Neil"))));
    EXPECT_EQ(edit(d, "DBEdit_Nazwa")->text(), QStringLiteral("Kabel"));
    // The combo offers active rates only, so archived '22' shows as empty text, yet the save keeps
    // Vat_Opis '22' and Vat_Wart 22.
    EXPECT_EQ(d->DBLookupComboBox_Vat_Nazwa->currentText(), QString());
    edit(d, "DBEdit_Nazwa")->setText(QStringLiteral("Kabel miedziany"));
    EXPECT_TRUE(d->Zapisz()); // "22" was a basic rate: no PKWiU needed
    EXPECT_EQ(c().scalar(QStringLiteral("select Vat_Opis from Towary where Symbol='O''Neil'")).toString(),
              QStringLiteral("22"));
    EXPECT_EQ(c().scalar(QStringLiteral("select Vat_Wart from Towary where Symbol='O''Neil'")).toDouble(), 22.0);
    EXPECT_EQ(c().scalar(QStringLiteral("select Nazwa from Towary where Symbol='O''Neil'")).toString(),
              QStringLiteral("Kabel miedziany"));

    // Choosing a reduced rate asks for the PKWiU; "Anuluj" leaves the goods unchanged.
    ASSERT_TRUE(d->Otworz(QStringLiteral("symbol='ABC1'")));
    EXPECT_EQ(d->DBLookupComboBox_Vat_Nazwa->currentText(), QStringLiteral("23"));
    // Choosing reduced '8' makes the PKWiU required; the message is compared as this dialog shows
    // it.
    d->DBLookupComboBox_Vat_Nazwa->setKeyValue(QStringLiteral("8"));
    EXPECT_FALSE(d->Zapisz());
    EXPECT_EQ(ostatni(),
              QStringLiteral("Jeżeli 'Towar/Usługa' ma obniżoną stawkę VAT \nnależy podać je klasyfikację PKWiU"));
    // "Anuluj" discards the chosen rate: Vat_Opis stays '23'.
    button(d, "BitBtn_Anuluj")->click();
    EXPECT_EQ(c().scalar(QStringLiteral("select Vat_Opis from Towary where Symbol='ABC1'")).toString(),
              QStringLiteral("23"));

    // Retiring goods keeps the row.
    ASSERT_TRUE(d->Otworz(QStringLiteral("symbol='ABC1'")));
    // Setting the archive flag and saving keeps the row, with Arch 1.
    check(d, "DBCheckBox_Arch")->setChecked(true);
    EXPECT_TRUE(d->Zapisz());
    EXPECT_EQ(ile(QStringLiteral("select Arch from Towary where Symbol='ABC1'")), 1);
}

TEST_F(DictionaryWindows, PoprawKlientaIRodzajPlatnosci)
{
    auto* d = Form_Popraw_Klient;
    // B2 is a firm, so emptying its NIP makes the first save fail on the NIP.
    ASSERT_TRUE(d->Otworz(QStringLiteral("nr_klienta='B2'")));
    edit(d, "DBEdit_NIP")->setText(QString());
    EXPECT_FALSE(d->Zapisz());
    EXPECT_EQ(ostatni(), QStringLiteral("Jeżeli Klientem jest firma należy podać Jego nr NIP"));
    // With both name and NIP empty the name message is shown, so the name is checked before the
    // NIP.
    edit(d, "DBEdit_Nazwa")->setText(QString());
    EXPECT_FALSE(d->Zapisz());
    EXPECT_EQ(ostatni(), QStringLiteral("Należy podać nazwę Klienta !"));
    // Field limits match the table columns: 50 for the phone, 255 for remarks.
    EXPECT_EQ(edit(d, "DBEdit_Tel")->maxLength(), 50);
    EXPECT_EQ(edit(d, "DBEdit_Uwagi")->maxLength(), 255);
    edit(d, "DBEdit_Nazwa")->setText(QStringLiteral("Abacki S.A."));
    // Clearing the firm flag makes the empty NIP acceptable.
    check(d, "DBCBox_Czy_Firma")->setChecked(false);
    EXPECT_TRUE(d->Zapisz());
    EXPECT_EQ(c().scalar(QStringLiteral("select Nazwa_Nazwisko from Klienci where Nr_Klienta='B2'")).toString(),
              QStringLiteral("Abacki S.A."));

    // The payment table starts empty, and the test relies on this first row getting id 1.
    c().exec(QStringLiteral("insert into Forma_Zaplaty (Nazwa, Opis) values ('Gotówka', 'płatne od ręki')"));
    auto* p = Form_Popraw_Rodzaj_Platnosci;
    ASSERT_TRUE(p->Otworz(QStringLiteral("id=1")));
    edit(p, "DBEdit_Nazwa")->setText(QStringLiteral("gotówka"));
    // Rejecting drops the lower-case edit; the stored name keeps its capital.
    p->reject();
    EXPECT_EQ(c().scalar(QStringLiteral("select Nazwa from Forma_Zaplaty")).toString(), QStringLiteral("Gotówka"));
}

// Another copy of the program changed the row after the edit dialog showed it: "Zapisz" is
// refused with the reason, the dialog keeps the entry unsaved, and the other copy's change stays.
TEST_F(DictionaryWindows, PoprawaWierszaZmienionegoWInnejKopiiJestOdmowiona)
{
    // Gives the fourth case a payment row to open by id=1.
    c().exec(QStringLiteral("insert into Forma_Zaplaty (Nazwa, Opis) values ('Przelew', '')"));
    // Another program copy on the same database file; ask sends it a command and returns its
    // reply.
    copies::SecondCopy druga(c().databasePath());
    ASSERT_TRUE(druga.started());
    // clang-format off
    const struct { EditRecordDialog* d; const char* filtr; const char* pole; const char* zmiana; const char* nazwa;
                   const char* odczyt; } t[] = {
        {Form_Popraw_Klient, "nr_klienta='K10'", "DBEdit_Nazwa", "update Klienci set Tel='999' where Nr_Klienta='K10'",
         "dane Klienta K10", "select Tel from Klienci where Nr_Klienta='K10'"},
        {Form_Popraw_Towar, "symbol='ABC1'", "DBEdit_Nazwa", "update Towary set Cena_Netto_Sprz=13 where Symbol='ABC1'",
         "towar / usługę ABC1", "select Cena_Netto_Sprz from Towary where Symbol='ABC1'"},
        {Form_Stawka_Vat_Popraw, "Nazwa='8' and Arch=false", "DBEdit2", "update Vat set Arch=1 where Nazwa='8'",
         "stawkę VAT 8", "select Arch from Vat where Nazwa='8'"},
        {Form_Popraw_Rodzaj_Platnosci, "id=1", "DBEdit_Opis", "update Forma_Zaplaty set Nazwa='Przelew 14' where Id=1",
         "rodzaj płatności Przelew", "select Nazwa from Forma_Zaplaty where Id=1"},
    };
    // clang-format on
    for (const auto& x : t) {
        SCOPED_TRACE(x.nazwa);
        // Each row is opened and a field typed into before the other copy changes the same row.
        ASSERT_TRUE(x.d->Otworz(QString::fromUtf8(x.filtr)));
        edit(x.d, x.pole)->setText(QStringLiteral("9"));
        // The other copy changes a different column of the opened row; its reply must report one
        // changed row.
        ASSERT_EQ(druga.ask(QByteArray("exec ") + x.zmiana), "changed 1");
        // The other copy's value, read back after its change, to show the refused save left it
        // alone.
        const QVariant zmieniona = c().scalar(QString::fromUtf8(x.odczyt));
        EXPECT_FALSE(x.d->Zapisz());
        EXPECT_EQ(ostatni(),
                  QString::fromUtf8("Nie udało się zapisać zmian: %1 zmieniono w międzyczasie w innej kopii "
                                    "programu. Należy zamknąć to okno i wprowadzić zmiany ponownie")
                      .arg(QString::fromUtf8(x.nazwa)));
        // The table stays in Edit state, so the typed '9' is kept unsaved.
        EXPECT_EQ(x.d->tabela()->state(), data::State::Edit);
        EXPECT_EQ(edit(x.d, x.pole)->text(), QStringLiteral("9"));
        EXPECT_EQ(c().scalar(QString::fromUtf8(x.odczyt)), zmieniona);
        // Rejecting ends the edit before the next case opens another dialog.
        x.d->reject();
    }
    EXPECT_TRUE(druga.quit());
}

// A row another copy of the program added is offered by a pick the first time it opens, and
// shown by a list as it opens (not only after a sort or once the pick was closed).
TEST_F(DictionaryWindows, WierszDodanyWInnejKopiiJestWWyborzeIListach)
{
    copies::SecondCopy druga(c().databasePath());
    ASSERT_TRUE(druga.started());
    // Counts the rows the list panel's grid model shows.
    auto wiersze = [](ListPanel* p) { return p->siatka()->model()->rowCount(); };
    // Rows offered before the other copy inserts one.
    const int klienci = wiersze(Form_Lista_Klientow_Pob->panel());
    ASSERT_EQ(druga.ask("exec insert into Klienci (Nr_Klienta, Nazwa_Nazwisko) values ('N1', 'Nowak')"), "changed 1");
    int wybor = 0;
    // Runs while the pick is shown modally, so it reads the count the pick offers as it opens.
    script.onModal([&](QDialog*) {
        wybor = wiersze(Form_Lista_Klientow_Pob->panel());
        return int(QDialog::Rejected);
    });
    // The invoice type is set before the pick is shown.
    Form_Lista_Klientow_Pob->Ustaw_Typ_Faktury(QStringLiteral("FV"));
    ui::showModal(Form_Lista_Klientow_Pob);
    // The other copy's client is offered: one more row than before.
    EXPECT_EQ(wybor, klienci + 1);

    ASSERT_EQ(druga.ask("exec insert into Klienci (Nr_Klienta, Nazwa_Nazwisko) values ('N2', 'Nowacki')"), "changed 1");
    // A freshly made client list already shows N2 as well: two more than at the start.
    auto* lista = new TForm_Lista_Klientow(nullptr);
    EXPECT_EQ(wiersze(lista->panel()), klienci + 2);
    lista->close();

    ASSERT_EQ(druga.ask("exec insert into Vat (Nazwa, Wart) values ('5', 5)"), "changed 1");
    int stawki = 0;
    script.onModal([&](QDialog*) {
        stawki = wiersze(Form_Stawki_VAT->panel());
        return int(QDialog::Rejected);
    });
    ui::showModal(Form_Stawki_VAT);
    // 4 seeded rates plus the one the other copy added gives 5.
    EXPECT_EQ(stawki, 5);
    EXPECT_TRUE(druga.quit());
}

// --- lists ----------------------------------------------------------------------------------

TEST_F(DictionaryWindows, PoprawNaPustejLiscieNicNieRobi)
{
    // Payment types are not seeded, so this list is empty.
    auto* lista = new TForm_Lista_Rodzajow_Platnosci(nullptr);
    // Popraw on an empty list opens no modal dialog and leaves the edit dialog's table closed.
    button(lista, "BitBtn_Poraw")->click();
    EXPECT_TRUE(script.unhandled().isEmpty());
    EXPECT_FALSE(Form_Popraw_Rodzaj_Platnosci->tabela()->isActive());
    lista->close();
}

TEST_F(DictionaryWindows, SortowanieIWyszukiwanie)
{
    auto* lista = new TForm_Lista_Klientow(nullptr);
    auto* bar = lista->panel()->pasek();
    // Sort choice 1 orders clients by name, so B2 comes first.
    bar->CBox_Sortuj->setCurrentIndex(1);
    bar->Sortuj();
    EXPECT_EQ(dm->ADOTable_Klienci->indexFieldNames(), QStringLiteral("Nazwa_Nazwisko"));
    dm->ADOTable_Klienci->first();
    EXPECT_EQ(dm->ADOTable_Klienci->fieldByName(QStringLiteral("Nr_Klienta")).asString(), QStringLiteral("B2"));

    // clang-format off
    struct { int kolumna; const char* tekst; const char* nr; } t[] = {
        {1, "kow", "K10"}, {0, "b", "B2"}, {2, "526", "B2"}, {1, "KOWALSKI J", "K10"},
    };
    // clang-format on
    for (const auto& x : t) {
        // Search column 1 is the name, 0 the number and 2 the NIP; matches are by leading text and
        // ignore case, as 'kow' and 'KOWALSKI J' both find K10.
        SCOPED_TRACE(x.tekst);
        bar->CBox_Szukaj->setCurrentIndex(x.kolumna);
        bar->Edit_Szukaj->setText(QString::fromUtf8(x.tekst));
        EXPECT_TRUE(bar->Szukaj());
        EXPECT_EQ(dm->ADOTable_Klienci->fieldByName(QStringLiteral("Nr_Klienta")).asString(),
                  QString::fromLatin1(x.nr));
    }
    // A search that finds nothing fails with a message and leaves the table on the last found row,
    // K10.
    bar->Edit_Szukaj->setText(QStringLiteral("zzz"));
    EXPECT_FALSE(bar->Szukaj());
    EXPECT_EQ(ostatni(), QStringLiteral("Nie znaleziono takiego Klienta"));
    EXPECT_EQ(dm->ADOTable_Klienci->fieldByName(QStringLiteral("Nr_Klienta")).asString(), QStringLiteral("K10"));
    lista->close();

    auto* towary = new TForm_Lista_Towarow(nullptr);
    auto* tb = towary->panel()->pasek();
    tb->CBox_Szukaj->setCurrentIndex(1);
    // Mixed case with a Polish letter still matches the goods name, so case is folded beyond
    // ASCII.
    tb->Edit_Szukaj->setText(QStringLiteral("śRU"));
    EXPECT_TRUE(tb->Szukaj());
    // An empty search text finds nothing and shows the goods message.
    tb->Edit_Szukaj->setText(QString());
    EXPECT_FALSE(tb->Szukaj());
    EXPECT_EQ(ostatni(), QStringLiteral("Nie znaleziono takiego towaru / usługi"));
    // Sort choice 3 orders goods by net sale price.
    tb->CBox_Sortuj->setCurrentIndex(3);
    tb->Sortuj();
    EXPECT_EQ(dm->ADOTable_Towary->indexFieldNames(), QStringLiteral("Cena_Netto_Sprz"));
    towary->close();
}

// --- picks ----------------------------------------------------------------------------------

struct OknoDokumentu : QWidget {
    // The client fields a pick writes through blokKlienta, each created as a child of this widget.
    QLineEdit* LEdit_Nazwa = new QLineEdit(this);
    QLineEdit* LEdit_Nazwa_cd = new QLineEdit(this);
    QLineEdit* LEdit_Nr_Klienta = new QLineEdit(this);
    QLineEdit* LEdit_NIP = new QLineEdit(this);
    QLineEdit* LEdit_Kod = new QLineEdit(this);
    QLineEdit* LEdit_Miasto = new QLineEdit(this);
    QLineEdit* LEdit_Adres = new QLineEdit(this);
    QCheckBox* CBox_Czy_Firma = new QCheckBox(this);
};

TEST_F(DictionaryWindows, WyborKlientaWypelniaOknoWywolujace)
{
    OknoDokumentu fv, pfv, nota;
    // Each window is registered under its document type; a pick for 'PFV' fills only pfv, so the
    // text typed in fv stays.
    Ustaw_Blok_Klienta(QStringLiteral("FV"), &fv, blokKlienta(&fv));
    Ustaw_Blok_Klienta(QStringLiteral("PFV"), &pfv, blokKlienta(&pfv));
    Ustaw_Blok_Klienta(QStringLiteral("NFV"), &nota, blokKlienta(&nota));
    fv.LEdit_Nazwa->setText(QStringLiteral("wpisane"));

    dm->ADOTable_Klienci->locate(QStringLiteral("Nr_Klienta"), QStringLiteral("B2"));
    // Answers the pick as a user would: insert the current row, then accept.
    script.onModal([](QDialog* d) {
        static_cast<TForm_Lista_Klientow_Pob*>(d)->Wstaw();
        return int(QDialog::Accepted);
    });
    Pobierz_Klienta(QStringLiteral("PFV"));
    EXPECT_EQ(pfv.LEdit_Nazwa->text(), QStringLiteral("Abacki Sp. z o.o."));
    EXPECT_EQ(pfv.LEdit_Nr_Klienta->text(), QStringLiteral("B2"));
    EXPECT_EQ(pfv.LEdit_Miasto->text(), QStringLiteral("Kraków"));
    EXPECT_TRUE(pfv.CBox_Czy_Firma->isChecked());
    EXPECT_EQ(fv.LEdit_Nazwa->text(), QStringLiteral("wpisane"));

    // The pick puts the clients back in number order when it closes.
    EXPECT_EQ(dm->ADOTable_Klienci->indexFieldNames(), QStringLiteral("Nr_Klienta"));

    // The note's pick always fills the note window; phone and remarks are never copied.
    dm->ADOTable_Klienci->locate(QStringLiteral("Nr_Klienta"), QStringLiteral("K10"));
    // The note pick fills the note window without any document type being set.
    Form_Lista_Klientow_Pob_Nota->show();
    Form_Lista_Klientow_Pob_Nota->Wstaw();
    EXPECT_EQ(nota.LEdit_NIP->text(), QStringLiteral("1234567890"));
    EXPECT_EQ(nota.LEdit_Adres->text(), QStringLiteral("Długa 1"));
    EXPECT_FALSE(nota.CBox_Czy_Firma->isChecked());
}

TEST_F(DictionaryWindows, WyborKlientaPoZamknieciuWracaDoKolejnosciNumerow)
{
    // A1 comes first by number but last by name, so the two orders differ at the first row.
    c().exec(QStringLiteral("insert into Klienci (Nr_Klienta, Nazwa_Nazwisko) values ('A1', 'Zieliński Adam')"));
    dm->ADOTable_Klienci->refresh();
    auto* pick = Form_Lista_Klientow_Pob;
    auto* bar = pick->panel()->pasek();
    auto pierwszy = [&] {
        dm->ADOTable_Klienci->first();
        return dm->ADOTable_Klienci->fieldByName(QStringLiteral("Nr_Klienta")).asString();
    };
    pick->show();
    bar->CBox_Sortuj->setCurrentIndex(1);
    bar->Sortuj();
    bar->CBox_Szukaj->setCurrentIndex(2);
    bar->Edit_Szukaj->setText(QStringLiteral("526"));
    // Only the sort is applied; the search text is typed but no search is run.
    EXPECT_EQ(pierwszy(), QStringLiteral("B2")) << "sorted by name: Abacki first";
    pick->reject();

    // Reopening resets the sort and search choices, clears the search text, and restores number
    // order with A1 first.
    pick->show();
    EXPECT_EQ(bar->CBox_Sortuj->currentIndex(), 0);
    EXPECT_EQ(bar->CBox_Szukaj->currentIndex(), 0);
    EXPECT_TRUE(bar->Edit_Szukaj->text().isEmpty());
    EXPECT_EQ(dm->ADOTable_Klienci->indexFieldNames(), QStringLiteral("Nr_Klienta"));
    EXPECT_EQ(pierwszy(), QStringLiteral("A1")) << "back in number order";
    pick->reject();
}

TEST_F(DictionaryWindows, WstawBezWierszaNieRuszaPol)
{
    OknoDokumentu fv;
    Ustaw_Blok_Klienta(QStringLiteral("FV"), &fv, blokKlienta(&fv));
    fv.LEdit_Nazwa->setText(QStringLiteral("wpisane"));
    // A filter that matches no client leaves the pick with no current row.
    dm->ADOTable_Klienci->setFilter(QStringLiteral("Nr_Klienta='brak'"));
    dm->ADOTable_Klienci->setFiltered(true);
    Form_Lista_Klientow_Pob->Ustaw_Typ_Faktury(QStringLiteral("FV"));
    Form_Lista_Klientow_Pob->show();
    // With no row, Wstaw writes nothing but still closes the pick.
    Form_Lista_Klientow_Pob->Wstaw();
    EXPECT_EQ(fv.LEdit_Nazwa->text(), QStringLiteral("wpisane"));
    EXPECT_FALSE(Form_Lista_Klientow_Pob->isVisible());
}

TEST_F(DictionaryWindows, WyborTowaruCenaWgTrybuIBezArchiwum)
{
    struct {
        const char* tryb;
        const char* cena;
    } t[] = {{"netto", "12,5"}, {"brutto", "15,38"}};
    for (const auto& x : t) {
        SCOPED_TRACE(x.tryb);
        auto* poz = Form_Faktura_Nowa_Pozycja;
        // In net mode the price comes from Cena_Netto_Sprz 12.5, shown as '12,5'; in gross mode
        // from Cena_Brutto_Sprz 15.38.
        poz->Ustaw_Netto_Brutto(QString::fromLatin1(x.tryb));
        // Otworz_Stawki loads the rates the item's rate combo offers, so '23' can be shown after
        // the pick.
        poz->Otworz_Stawki();
        auto* pick = Form_Lista_Towarow_Pob;
        pick->show();
        EXPECT_EQ(dm->ADOTable_Towary->recordCount(), 2); // "STARY" is archived
        // ASSERT stops the pass if ABC1 is not among the filtered goods.
        ASSERT_TRUE(dm->ADOTable_Towary->locate(QStringLiteral("Symbol"), QStringLiteral("ABC1")));
        pick->Wstaw();
        EXPECT_EQ(poz->LEdit_Symbol->text(), QStringLiteral("ABC1"));
        EXPECT_EQ(poz->LEdit_Nazwa->text(), QStringLiteral("Śruba"));
        EXPECT_EQ(poz->LEdit_Cena->text(), QString::fromLatin1(x.cena));
        EXPECT_EQ(poz->LEdit_Jm->text(), QStringLiteral("szt"));
        EXPECT_EQ(poz->DBLCBox_Vat->currentText(), QStringLiteral("23"));
        // Wstaw closes the pick and lifts its filter: 3 goods again.
        EXPECT_FALSE(dm->ADOTable_Towary->filtered());
        EXPECT_EQ(dm->ADOTable_Towary->recordCount(), 3);
    }
}

// --- layout ----------------------------------------------------------------------------------

int kursor(QLineEdit* e)
{
    // Reads the cursor's x centre after painting, so it reflects where the field scrolled.
    e->grab(); // the field scrolls to its cursor when it is painted
    return e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

// Whether `text` is shown whole in `e`: going from its start to its end does not scroll the field.
bool miesciSie(QLineEdit* e, const QString& text)
{
    // Cursor at start, then end, then start again: the return must reach the same x, and the
    // start-to-end distance must cover the whole text width less one pixel; a scrolled field keeps
    // the end cursor inside its box, so the distance falls short.
    e->setText(text);
    e->setCursorPosition(0);
    const int poczatek = kursor(e);
    e->setCursorPosition(int(text.size()));
    const int koniec = kursor(e);
    e->setCursorPosition(0);
    const bool bezPrzewijania = kursor(e) == poczatek;
    return bezPrzewijania && koniec - poczatek >= e->fontMetrics().horizontalAdvance(text) - 1;
}

TEST_F(DictionaryWindows, PolaWpisuPokazujaCalyTekstSwojejDlugosci)
{
    // Ordinary text as the users type it (names, streets), cut to each field's limit.
    const QString wzor = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Hurtownia Budowlana „Bóbr” Sp. z o.o. "
                                        "ul. Krakowska 112, Tarnów ");
    // Each dialog is shown and events processed so the field widths are final before measuring.
    for (QDialog* d :
         std::initializer_list<QDialog*>{Form_Nowy_Klient, Form_Popraw_Klient, Form_Nowy_Towar, Form_Popraw_Towar,
                                         Form_Nowy_Rodzaj_Platnosci, Form_Popraw_Rodzaj_Platnosci, Form_Nowa_Stawka}) {
        d->show();
        QApplication::processEvents();
        for (QLineEdit* e : d->findChildren<QLineEdit*>()) {
            // Skips hidden fields, fields with no real limit (over 255, such as QLineEdit's
            // default) and editors inside combo boxes.
            if (!e->isVisible() || e->maxLength() > 255 || qobject_cast<QComboBox*>(e->parentWidget()))
                continue;
            SCOPED_TRACE(qPrintable(d->objectName() + QLatin1Char('.') + e->objectName()));
            // Fields allowing more than 75 characters need only show 75: a limit of 255 tests 75
            // characters, a limit of 10 tests 10.
            const int dlugosc = std::min(e->maxLength(), 75); // longer remarks may scroll
            EXPECT_TRUE(miesciSie(e, wzor.left(dlugosc)));
        }
        d->reject();
    }
    // A short field stays short: the postal code is narrower than the name.
    EXPECT_LT(edit(Form_Nowy_Klient, "LEdit_Kod")->width(), edit(Form_Nowy_Klient, "LEdit_Nazwa")->width());
}

TEST_F(DictionaryWindows, TytulyKolumnCzytelneISzerokosciNieMniejszeNizZaprojektowane)
{
    // The three lists are owned here; the pick and rate grids come from the fixture's globals.
    auto lista = std::make_unique<TForm_Lista_Klientow>(nullptr);
    auto towary = std::make_unique<TForm_Lista_Towarow>(nullptr);
    auto rodzaje = std::make_unique<TForm_Lista_Rodzajow_Platnosci>(nullptr);
    struct {
        ui::DbGrid* siatka;
        int kolumna;
        int szerokosc;
    } projekt[] = {
        {lista->DBGrid1, 1, 300},
        {lista->DBGrid1, 7, 68},
        {Form_Lista_Klientow_Pob->JvDBUltimGrid1, 0, 65},
        {Form_Lista_Klientow_Pob->JvDBUltimGrid1, 8, 65},
        {Form_Lista_Klientow_Pob_Nota->JvDBUltimGrid1, 8, 70},
        {rodzaje->JvDBUltimGrid1, 1, 320},
    };
    // A designed width is kept unless the header needs more: designed 65 with a hint of 80 gives
    // 80.
    for (const auto& x : projekt)
        EXPECT_EQ(x.siatka->columnWidth(x.kolumna),
                  std::max(x.szerokosc, x.siatka->horizontalHeader()->sectionSizeHint(x.kolumna)));
    for (ui::DbGrid* g : {lista->DBGrid1, towary->DBGrid_Lista_Towarow, rodzaje->JvDBUltimGrid1,
                          Form_Lista_Klientow_Pob->JvDBUltimGrid1, Form_Lista_Klientow_Pob_Nota->JvDBUltimGrid1,
                          Form_Lista_Towarow_Pob->DBGrid1, Form_Stawki_VAT->JvDBUltimGrid_Stawki}) {
        QHeaderView* h = g->horizontalHeader();
        for (int i = 0; i < h->count(); ++i) {
            SCOPED_TRACE(
                qPrintable(g->objectName() + QLatin1Char(' ') + g->model()->headerData(i, Qt::Horizontal).toString()));
            // No column is narrower than its header text needs.
            EXPECT_GE(g->columnWidth(i), h->sectionSizeHint(i));
        }
    }
    // "Cena sprzedaży (brutto)" no longer fits in the 130 pixels the goods grids started with.
    EXPECT_GT(Form_Lista_Towarow_Pob->DBGrid1->columnWidth(7), 130);
}

TEST_F(DictionaryWindows, ListyOtwierajaSieZeWszystkimiKolumnamiNaIleStarczaMiejsca)
{
    struct Przypadek {
        const char* nazwa;
        std::function<QWidget*()> utworz;
    } t[] = {
        {"rodzaje", [] { return new TForm_Lista_Rodzajow_Platnosci(nullptr); }},
        {"klienci", [] { return new TForm_Lista_Klientow(nullptr); }},
        {"towary", [] { return new TForm_Lista_Towarow(nullptr); }},
    };
    for (const auto& x : t) {
        SCOPED_TRACE(x.nazwa);
        // In the 1600-wide area every column must show without scrolling; in the small area the
        // window must still fit.
        for (QSize obszar : {QSize(1600, 1000), QSize(1000, 560)}) {
            QMdiArea mdi;
            mdi.resize(obszar);
            mdi.show();
            QApplication::processEvents();
            QWidget* okno = x.utworz();
            // addSubWindow wraps the list in a frame, and that frame must fit inside the area's
            // viewport.
            QMdiSubWindow* ramka = mdi.addSubWindow(okno);
            okno->show();
            QApplication::processEvents();
            // The first DbGrid found inside the list window is the one measured.
            auto* g = okno->findChild<ui::DbGrid*>();
            if (obszar.width() >= 1600) {
                EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0) << "every column is in sight";
            }
            // Never larger than the work space it opens in.
            EXPECT_LE(ramka->width(), mdi.viewport()->width());
            EXPECT_LE(ramka->height(), mdi.viewport()->height());
            // At least 150 pixels of grid height stay for rows in either area.
            EXPECT_GE(g->height(), 150) << "rows are in sight";
        }
    }
    // The modal VAT-rate list shows its four columns too.
    Form_Stawki_VAT->show();
    QApplication::processEvents();
    // A horizontal scroll maximum of 0 means all the rate list's columns fit.
    EXPECT_EQ(Form_Stawki_VAT->JvDBUltimGrid_Stawki->horizontalScrollBar()->maximum(), 0);
    Form_Stawki_VAT->reject();
}

} // namespace
