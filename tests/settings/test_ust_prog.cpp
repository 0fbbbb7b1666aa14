/*
 * Tests the program-settings dialog TForm_Ust_Prog. Each test first stores values under Klucz with
 * pisz and then opens the dialog modally with otworz. Inside the modal handler it works the
 * dialog's widgets, and afterwards it reads the stored values back with czytaj. A fresh dialog is
 * built in SetUp and deleted in TearDown. Messages the dialog raises are checked after it closes,
 * in komunikaty.teksty or script.messages().
 */
#include "settings/Form_Ust_Prog.h"

#include "platform/registry/Registry.h"
#include "settings/Ustawienia.h"
#include "tests/shell/Komunikaty_Testowe.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString Klucz = QStringLiteral("Software\\Orlimek\\Tarnex\\Ustawienia\\");

class UstProg : public ::testing::Test {
protected:
    void SetUp() override { okno = new TForm_Ust_Prog; }
    void TearDown() override { delete okno; }

    // Registers the handler before showModal so that it runs while the dialog is modal. If gra
    // leaves the dialog open, BitBtn2 closes it so that showModal can return. gra is captured by
    // reference, which relies on the handler running before otworz returns.
    void otworz(const std::function<void(TForm_Ust_Prog*)>& gra)
    {
        script.onModal([&](QDialog* d) {
            auto* f = static_cast<TForm_Ust_Prog*>(d);
            gra(f);
            if (f->isVisible())
                f->BitBtn2->click();
            return QDialog::Rejected;
        });
        ui::showModal(okno);
        // Lets events queued while the dialog was up be handled before the test checks the
        // registry and the messages.
        przetworzZdarzenia();
    }
    QString czytaj(const char* nazwa)
    {
        return registry::read(registry::Root::LocalMachine, Klucz, QString::fromLatin1(nazwa));
    }
    void pisz(const char* nazwa, const QString& w)
    {
        // ASSERT_TRUE inside a void helper ends only pisz on failure, not the calling test.
        ASSERT_TRUE(registry::write(registry::Root::LocalMachine, Klucz, QString::fromLatin1(nazwa), w));
    }

    RejestrTestowy rejestr;
    ui::Script script;
    Komunikaty komunikaty{script};
    TForm_Ust_Prog* okno = nullptr;
};

} // namespace

TEST_F(UstProg, SavesTheItemIndexAndThePlaceSilently)
{
    // Stored mode "0" selects item 0, "netto". The test picks item 1 and saves, so the registry
    // must then hold the item index "1", not the item's text.
    pisz("Faktura_od", QStringLiteral("0"));
    otworz([&](TForm_Ust_Prog* f) {
        EXPECT_EQ(f->CBox_Netto_Brutto->currentText(), QStringLiteral("netto"));
        f->CBox_Netto_Brutto->setCurrentIndex(1);
        f->Edit_Miejsce_Wyst->setText(QStringLiteral("Nowy Sącz"));
        // BitBtn1 saves but leaves the dialog open; otworz then closes it with BitBtn2.
        f->BitBtn1->click();
        EXPECT_TRUE(f->isVisible());
    });
    EXPECT_EQ(czytaj("Faktura_od"), QStringLiteral("1"));
    EXPECT_EQ(czytaj("Miejsce_Wyst"), QStringLiteral("Nowy Sącz"));
    EXPECT_TRUE(komunikaty.teksty.isEmpty()) << "no message on success";
    EXPECT_TRUE(script.messages().isEmpty());

    // The second opening shows what was saved. Switching back to item 0 and leaving by BitBtn2
    // must leave "1" stored.
    otworz([&](TForm_Ust_Prog* f) {
        EXPECT_EQ(f->CBox_Netto_Brutto->currentText(), QStringLiteral("brutto"));
        EXPECT_EQ(f->Edit_Miejsce_Wyst->text(), QStringLiteral("Nowy Sącz"));
        f->CBox_Netto_Brutto->setCurrentIndex(0);
        f->BitBtn2->click(); // "Zamknij" writes nothing
    });
    EXPECT_EQ(czytaj("Faktura_od"), QStringLiteral("1"));
}

TEST_F(UstProg, PriceModeThatIsNoItemStopsTheLoadingWithAMessage)
{
    // Covers an empty value, a non-number, an index one past the two items and a negative one.
    // Each must give exactly one message quoting the bad value.
    for (const char* zla : {"", "abc", "2", "-1"}) {
        SCOPED_TRACE(zla);
        pisz("Faktura_od", QString::fromLatin1(zla));
        pisz("Miejsce_Wyst", QStringLiteral("Tarnów"));
        // Cleared on each pass so that size() == 1 counts only this value's message.
        script.clearMessages();
        QString miejsce = QStringLiteral("?");
        otworz([&](TForm_Ust_Prog* f) {
            f->Edit_Miejsce_Wyst->clear();
            miejsce = f->Edit_Miejsce_Wyst->text();
        });
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages().first().contains(QString::fromLatin1(zla)));
        EXPECT_TRUE(miejsce.isEmpty());
    }
}

// With a valid mode stored, the show handler goes on to fill the place field from Miejsce_Wyst.
TEST_F(UstProg, ShowHandlerLoadsThePlaceAfterAValidMode)
{
    pisz("Faktura_od", QStringLiteral("1"));
    pisz("Miejsce_Wyst", QStringLiteral("Tarnów"));
    QString miejsce;
    otworz([&](TForm_Ust_Prog* f) { miejsce = f->Edit_Miejsce_Wyst->text(); });
    EXPECT_EQ(miejsce, QStringLiteral("Tarnów"));
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(UstProg, FailedWriteIsReported)
{
    // Makes a plain file named "plik" and points the store at plik/rejestr.ini. The store's folder
    // is then a file, so the save behind BitBtn1 cannot succeed.
    QFile zapora(rejestr.folder() + QStringLiteral("/plik"));
    ASSERT_TRUE(zapora.open(QIODevice::WriteOnly));
    zapora.close();
    registry::setStorePath(rejestr.folder() + QStringLiteral("/plik/rejestr.ini"));
    otworz([&](TForm_Ust_Prog* f) { f->BitBtn1->click(); });
    // The file and the cause are named below the message.
    ASSERT_EQ(komunikaty.teksty.size(), 1);
    // The expected text is the standard write-error message, followed on a new line by the failing
    // path and the reason.
    EXPECT_EQ(komunikaty.teksty.front(),
              Komunikat_Blad_Zapisu
                  + QStringLiteral("\nNie udało się zapisać pliku %1/plik/rejestr.ini: pod nazwą %1/plik "
                                   "jest plik, a nie folder.")
                        .arg(rejestr.folder()));
}
