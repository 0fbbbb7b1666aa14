/*
 * Configures the shared EditRecordDialog for a row of the Vat table: the name is read-only, the
 * percent is editable, and two check boxes hold the basic and archive flags. The rules come from
 * regulyPoprawStawki, which is given a counter of the basic rates other than the edited one. A
 * getter returns the data module's VAT-rate dataset.
 */
#include "dictionaries/Form_Stawka_Vat_Popraw.h"

#include "dictionaries/Konfiguracja.h"
#include "dictionaries/Lookups.h"
#include "platform/data/Dataset.h"
#include "shell/DataModule1.h"

TForm_Stawka_Vat_Popraw* Form_Stawka_Vat_Popraw = nullptr;

using namespace dictionaries;

namespace {
UstawieniaPoprawy ustawienia()
{
    UstawieniaPoprawy u;
    u.nazwa = QStringLiteral("Form_Stawka_Vat_Popraw");
    u.tytul = QStringLiteral("Popraw stawkę VAT");
    u.tabela = QStringLiteral("Vat");
    u.nazwaTabeli = QStringLiteral("ADOTable_Stawka_Vat");
    u.pola = {
        {QStringLiteral("DBEdit1"), QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), 10, Rodzaj::TylkoOdczyt},
        {QStringLiteral("DBEdit2"), QStringLiteral("Wartość %"), QStringLiteral("Wart")},
        {QStringLiteral("DBCheckBox1"), QStringLiteral("Czy podstawowa stawka?"), QStringLiteral("Czy_Podst"), 0,
         Rodzaj::Zaznaczenie},
        {QStringLiteral("DBCheckBox2"), QStringLiteral("Czy archiwum?"), QStringLiteral("Arch"), 0,
         Rodzaj::Zaznaczenie},
    };
    u.przyciski.zamknijNapis = QStringLiteral("Anuluj");
    // Basic rates other than this one, counted at the save: the stored row (not yet changed)
    // tells whether this rate is among them.
    u.reguly = [](EditRecordDialog& d) {
        // The counter captures the dialog by reference and reads the table each time the rules
        // call it. Example: if liczbaPodstawowych returns 3 and the stored row is basic and not
        // archived, the others number 2. A stored row that is archived is not subtracted.
        return regulyPoprawStawki([&d] {
            data::Table* t = d.tabela();
            const bool bylaPodstawowa = t->fieldByName(QStringLiteral("Czy_Podst")).asBoolean()
                && !t->fieldByName(QStringLiteral("Arch")).asBoolean();
            return liczbaPodstawowych(*polaczenie()) - (bylaPodstawowa ? 1 : 0);
        });
    };
    u.odswiez = []() -> data::Dataset* { return DataModule1 ? DataModule1->ADOTable_Stawki_Vat : nullptr; };
    u.opis = QStringLiteral("stawkę VAT %1");
    u.kolumnaOpisu = QStringLiteral("Nazwa");
    return u;
}
} // namespace

TForm_Stawka_Vat_Popraw::TForm_Stawka_Vat_Popraw(QWidget* owner) : EditRecordDialog(ustawienia(), owner) {}
