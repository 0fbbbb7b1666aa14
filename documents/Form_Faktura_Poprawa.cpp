/*
 * Lets the user edit a stored VAT invoice and save it again under its own number. Wstaw_Fakture
 * empties the window, fills it from a loaded Document and keeps a copy of it in wczytana_. Zapisz
 * sends the edited document, with the key of that copy, together with the copy itself to
 * DocumentStore::replace, which refuses the save if the stored invoice changed since.
 * Wyczysc_Dokument drops the copy, so after a reset no save is possible until another invoice is
 * inserted. The global pointer to the window is cleared only by the instance it points to.
 */
#include "documents/Form_Faktura_Poprawa.h"

#include "documents/Dlg_Czy_Nowa_Fakt.h"
#include "documents/Form_Do_Poprawy.h"
#include "documents/FormControls.h"
#include "documents/LineGridModel.h"
#include "platform/ui/Clock.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

TForm_Faktura_Poprawa* Form_Faktura_Poprawa = nullptr;

using namespace documents;

namespace {

InvoiceKind kind()
{
    InvoiceKind k;
    // The picks and line dialogs know this window by its own caller code; it stores "FV".
    k.typ = QStringLiteral("FV_P");
    k.caption = QStringLiteral("Poprawa faktury");
    k.plainEmptyDate = true;
    k.kodMaxLength = 15;
    k.editing = true;
    return k;
}

// An invalid or null date shows as empty text; valid ones use the yyyy-MM-dd form.
QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

} // namespace

TForm_Faktura_Poprawa::TForm_Faktura_Poprawa(QWidget* parent) : InvoiceWindow(kind(), parent)
{
    setObjectName(QStringLiteral("Form_Faktura_Poprawa"));
    // Edit_Id is the inherited DBEdit_Id under another object name.
    Edit_Id = DBEdit_Id;
    Edit_Id->setObjectName(QStringLiteral("Edit_Id"));
    // Shows "netto" until an inserted invoice sets its own price mode.
    Edit_Netto_Brutto->setText(QStringLiteral("netto"));
}

TForm_Faktura_Poprawa::~TForm_Faktura_Poprawa()
{
    // Only the window the global points to clears it, so destroying another instance leaves it
    // untouched.
    if (Form_Faktura_Poprawa == this)
        Form_Faktura_Poprawa = nullptr;
}

void TForm_Faktura_Poprawa::Wyczysc_Dokument(const QString& data, const QString& rok)
{
    InvoiceWindow::Wyczysc_Dokument(data, rok);
    // The key of the earlier invoice may stay shown, but it is no longer the one the save writes.
    wczytana_.reset();
}

void TForm_Faktura_Poprawa::Wstaw_Fakture(const Document& f)
{
    // An invoice never mixes with what the window held before.
    Wyczysc_Dokument(QString(), QString());
    Edit_Id->setText(QString::number(f.id));
    LEdit_Wyroznik->setText(f.own.typ);
    LEdit_Nr->setText(QString::number(f.own.nr));
    LEdit_Rok->setText(f.own.rok);
    LEdit_Data_Wyst->setText(dateText(f.dataWyst));
    LEdit_Data_Sprzedarzy->setText(f.dataSprzedarzy);
    LEdit_Miejsce_Wyst->setText(f.miejsceWyst);
    LEdit_Nr_Klienta->setText(f.buyer.nr);
    LEdit_Nazwa->setText(f.buyer.nazwa);
    LEdit_Nazwa_cd->setText(f.buyer.nazwaCd);
    LEdit_Kod->setText(f.buyer.kod);
    LEdit_Miasto->setText(f.buyer.miasto);
    LEdit_Adres->setText(f.buyer.adres);
    CBox_Czy_Firma->setChecked(f.buyer.czyFirma);
    LEdit_NIP->setText(f.buyer.nip);
    Edit_Netto_Brutto->setText(priceModeText(f.mode));
    LEdit_Ilosc_Dni->setText(QString::number(f.iloscDni));
    LEdit_Data_Zap->setText(f.dataZaplaty ? dateText(*f.dataZaplaty) : QString());
    JvMemo1->setText(f.uwagi);

    // The grid is laid out for the invoice's price mode before its lines are appended.
    Uloz_Siatke(f.mode, false);
    LineGridModel& g = StringGrid1->lines();
    for (const DocumentLine& l : f.lines)
        g.appendLine(gridCells(l, f.mode));
    linesChanged();
    // The stored totals, as they were saved (not summed again from the lines).
    LEdit_Suma_Netto->setText(f.wartNetto.text());
    LEdit_Suma_Brutto->setText(f.wartBrutto.text());
    // Set last, after the reset at the start that cleared any earlier copy.
    wczytana_ = f;
}

SaveOutcome TForm_Faktura_Poprawa::Zapisz(DocumentStore& store, const Document& d, const FirstNumberPrompt&)
{
    // Without a loaded invoice the outcome keeps its default Failed status. The prompt is unused
    // because replace keeps the stored number.
    if (!wczytana_ || wczytana_->id <= 0) {
        SaveOutcome none;
        none.error = saveFailureText(QStringLiteral("faktury"), QStringLiteral("nie wybrano faktury do poprawy"));
        return none;
    }
    Document doc = d;
    // The key comes from the loaded copy, not from the form's document.
    doc.id = wczytana_->id;
    return store.replace(doc, *wczytana_);
}

void TForm_Faktura_Poprawa::BitBtn_NowaClick()
{
    // When Czy_Zachowac_Dokument returns true the window is left as it is and the picker is not
    // opened.
    if (BitBtn_Zapisz->isEnabled() && Czy_Zachowac_Dokument())
        return;
    Wyczysc_Dokument(QString(), QString());
    Otworz_Wybor_Faktury_Do_Poprawy();
}

void Otworz_Wybor_Faktury_Do_Poprawy()
{
    // Does nothing while the picker window does not exist.
    if (Form_Do_Poprawy)
        Form_Do_Poprawy->Otworz(ui::today().year());
}
