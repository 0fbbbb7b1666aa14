/*
 * Lays entry dialogs out as a column: a form of fields, with a button row appended below it.
 * controls_ maps each object name to its widget (fields, extras and buttons); wpis reads values
 * through it, and sprawdz shows the first refusal and focuses that field. NewRecordDialog uses
 * unbound controls: each Zapisz rebuilds the rules and hands the entry to u_.zapisz, and the
 * fields are cleared on showing, on closing and by Nowy. EditRecordDialog binds its controls to a
 * table of its own. Otworz must put a row into edit mode before Zapisz can write it back inside a
 * transaction, and only if the stored row still matches what was read.
 */
#include "dictionaries/RecordDialog.h"
#include "platform/ui/Connect.h"

#include "dictionaries/Uklad.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DbEdit.h"
#include "shell/Form_Komunikat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dictionaries {

// ---------------------------------------------------------------------------------------------
// RecordDialog

RecordDialog::RecordDialog(QString nazwa, QString tytul, QWidget* parent)
    : ui::Dialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(nazwa);
    setWindowTitle(tytul);
    setModal(true);
    // The dialog owns this layout, so layout() later returns it; dodajPrzyciski casts it back to
    // QVBoxLayout to append the buttons.
    auto* col = new QVBoxLayout(this);
    form_ = new QFormLayout;
    form_->setLabelAlignment(Qt::AlignLeft);
    // Each field keeps the width of what it holds (a postal code is not as wide as a name).
    form_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    col->addLayout(form_);
}

QPushButton* RecordDialog::przycisk(const QString& nazwa) const
{
    // A name that is not in controls_, or a control that is not a button, gives a null pointer.
    return qobject_cast<QPushButton*>(controls_.value(nazwa));
}

void RecordDialog::dodajKontrolke(const QString& nazwa, const QString& etykieta, QWidget* w, bool ukryta)
{
    // The object name is also the controls_ key: a second control with the same name replaces the
    // first in the map, while both stay in the dialog.
    w->setObjectName(nazwa);
    if (!etykieta.isEmpty())
        w->setAccessibleName(etykieta);
    controls_.insert(nazwa, w);
    // A hidden control stays in controls_, so wpis and the checks still read it; parenting it to
    // the dialog keeps it owned without a form row.
    if (ukryta) {
        w->setParent(this);
        w->hide();
        return;
    }
    // A check box shows its own caption, so its form row gets no label.
    if (qobject_cast<QCheckBox*>(w))
        form_->addRow(QString(), w);
    else
        form_->addRow(etykieta, w);
}

void RecordDialog::budujPola(const std::vector<Pole>& pola, const std::function<QCheckBox*(const Pole&)>& zaznaczenie,
                             const std::function<QLineEdit*(const Pole&)>& tekst)
{
    for (const Pole& p : pola) {
        // pola_ keeps every field in entry order, including the dictionary's own controls;
        // clearing and the first focus walk this list.
        pola_.push_back(p);
        QWidget* w = nullptr;
        if (p.utworz) {
            w = p.utworz(this);
            if (auto* c = qobject_cast<QComboBox*>(w))
                c->setMinimumContentsLength(p.maks > 0 ? std::min(p.maks, kNajszerszePole) : kPoleBezLimitu);
        } else if (p.rodzaj == Rodzaj::Zaznaczenie) {
            w = zaznaczenie(p);
        } else {
            QLineEdit* e = tekst(p);
            // With maks 0 the edit keeps its default length limit.
            if (p.maks > 0)
                e->setMaxLength(p.maks);
            // As wide as the longest text the field takes: a long name is seen whole, not scrolled.
            const QFontMetrics fm = e->fontMetrics();
            // The wider of the average character and 'x' is used, so a font with narrow averages
            // still fits the text.
            const int znak = std::max(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('x')));
            // Qt's size hint for an edit is 17 'x' widths plus frame and margins, so the remainder
            // is the frame. Example: a hint of 150 with 'x' at 7 leaves 150 - 119 = 31.
            const int ramka = e->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
            e->setMinimumWidth(szerokoscPola(p.maks, znak, ramka));
            w = e;
        }
        dodajKontrolke(p.nazwa, p.etykieta, w, p.ukryta);
    }
}

void RecordDialog::dodajPrzyciski(const Przyciski& p)
{
    przyciski_ = p;
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto add = [&](const QString& nazwa, const QString& napis) {
        // An empty name means no button. Przyciski::nowy is empty by default, so the default row
        // has only Zapisz and Anuluj / Zamknij.
        if (nazwa.isEmpty())
            return;
        auto* b = new QPushButton(napis, this);
        b->setObjectName(nazwa);
        // With autoDefault off, no button becomes the default, so Return in an edit does not press
        // one.
        b->setAutoDefault(false);
        controls_.insert(nazwa, b);
        row->addWidget(b);
    };
    add(p.zapisz, p.zapiszNapis);
    add(p.nowy, p.nowyNapis);
    add(p.zamknij, p.zamknijNapis);
    // The row goes under the form in the column built by the constructor.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

Wpis RecordDialog::wpis() const
{
    Wpis w;
    // Only edits, check boxes and combos give values; buttons and other widgets are skipped. Keys
    // are the object names, so each control appears once.
    for (auto it = controls_.begin(); it != controls_.end(); ++it) {
        if (auto* e = qobject_cast<QLineEdit*>(it.value()))
            w.insert(it.key(), e->text());
        else if (auto* c = qobject_cast<QCheckBox*>(it.value()))
            w.insert(it.key(), c->isChecked());
        else if (auto* cb = qobject_cast<QComboBox*>(it.value()))
            w.insert(it.key(), cb->currentText());
    }
    // Runs after the controls are read, so a subclass can add values or override them.
    uzupelnijWpis(w);
    return w;
}

bool RecordDialog::sprawdz(const Reguly& reguly)
{
    const auto odmowa = pierwszaOdmowa(reguly, wpis());
    if (!odmowa)
        return true;
    Pokaz_Komunikat(odmowa->komunikat);
    // A refusal naming no known control still shows its message; only the focus step is skipped.
    if (QWidget* w = kontrolka(odmowa->pole))
        w->setFocus(Qt::OtherFocusReason);
    return false;
}

// ---------------------------------------------------------------------------------------------
// NewRecordDialog

NewRecordDialog::NewRecordDialog(UstawieniaNowego u, QWidget* parent)
    : RecordDialog(u.nazwa, u.tytul, parent), u_(std::move(u))
{
    // New-record fields start with poczatek as their text; TylkoOdczyt makes the edit read-only
    // but still focusable.
    budujPola(
        u_.pola, [this](const Pole& p) { return new QCheckBox(p.etykieta, this); },
        [this](const Pole& p) {
            auto* e = new QLineEdit(p.poczatek, this);
            e->setReadOnly(p.rodzaj == Rodzaj::TylkoOdczyt);
            return e;
        });
    dodajPrzyciski(u_.przyciski);
    ui::on(przycisk(u_.przyciski.zapisz), &QPushButton::clicked, this, [this] { Zapisz(); });
    // A new entry begins in its first field, as at showing: the first key typed goes there.
    if (QPushButton* b = przycisk(u_.przyciski.nowy))
        ui::on(b, &QPushButton::clicked, this, [this] {
            Wyczysc_Pola();
            naPierwszePole();
        });
    setCloseButton(przycisk(u_.przyciski.zamknij), u_.wynikZamkniecia);
}

bool NewRecordDialog::Zapisz()
{
    // The rules are rebuilt on every save, so they can reflect the data as it is now; nothing is
    // written on a refusal.
    if (!sprawdz(u_.reguly()))
        return false;
    u_.zapisz(wpis());
    // Zapisz stays disabled until Wyczysc_Pola enables it again, on Nowy, showing or closing, so
    // one entry is written once.
    if (u_.wylaczZapiszPoZapisie)
        przycisk(u_.przyciski.zapisz)->setEnabled(false);
    return true;
}

void NewRecordDialog::Wyczysc_Pola()
{
    for (const Pole& p : pola_) {
        // A field with czyszczone false keeps its value into the next entry.
        if (!p.czyszczone)
            continue;
        QWidget* w = kontrolka(p.nazwa);
        // A data-aware control shows its row (the chosen VAT rate's percent and basic flag):
        // emptying it would leave it blank until that row moves, and the checks and the insert
        // read it. It shows its field again instead.
        if (auto* e = qobject_cast<ui::DbEdit*>(w); e && e->dataSource()) {
            e->showField();
            continue;
        }
        if (auto* c = qobject_cast<ui::DbCheckBox*>(w); c && c->dataSource()) {
            c->showField();
            continue;
        }
        // Edits go back to poczatek and check boxes to unchecked; combos and other own controls
        // are left as they are.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(p.poczatek);
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            c->setChecked(false);
    }
    przycisk(u_.przyciski.zapisz)->setEnabled(true);
}

bool NewRecordDialog::closing(int)
{
    // Clearing on close as well as on show leaves no earlier entry in the fields; returning true
    // lets the close go ahead.
    Wyczysc_Pola();
    return true;
}

void NewRecordDialog::naPierwszePole()
{
    if (!pola_.empty())
        if (QWidget* w = kontrolka(pola_.front().nazwa))
            w->setFocus();
}

void NewRecordDialog::showing()
{
    Wyczysc_Pola();
    naPierwszePole();
}

// ---------------------------------------------------------------------------------------------
// EditRecordDialog

EditRecordDialog::EditRecordDialog(UstawieniaPoprawy u, QWidget* parent)
    : RecordDialog(u.nazwa, u.tytul, parent), u_(std::move(u)), table_(new data::Table(this)),
      source_(new data::DataSource(this))
{
    // The own table and the data source bound to it are children of the dialog; every bound
    // control reads and writes its kolumna through source_.
    table_->setObjectName(u_.nazwaTabeli);
    table_->setTableName(u_.tabela);
    source_->setDataset(table_);
    budujPola(
        u_.pola,
        [this](const Pole& p) {
            auto* c = new ui::DbCheckBox(p.etykieta, this);
            c->setDataSource(source_);
            c->setDataField(p.kolumna);
            return c;
        },
        [this](const Pole& p) {
            auto* e = new ui::DbEdit(this);
            e->setDataSource(source_);
            e->setDataField(p.kolumna);
            // The key edit is read-only and cannot take focus, so tabbing passes over it.
            if (p.rodzaj == Rodzaj::TylkoOdczyt) {
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
            }
            return e;
        });
    dodajPrzyciski(u_.przyciski);
    ui::on(przycisk(u_.przyciski.zapisz), &QPushButton::clicked, this, [this] { Zapisz(); });
    setCloseButton(przycisk(u_.przyciski.zamknij));
}

EditRecordDialog::~EditRecordDialog() = default;

bool EditRecordDialog::Otworz(const QString& filtr)
{
    // A second Otworz first drops any pending edit of the row opened before.
    if (table_->isActive()) {
        if (table_->state() != data::State::Browse)
            table_->cancel();
        table_->close();
    }
    // When odswiez gives the shared table, the own table uses its connection before opening.
    data::Dataset* shared = u_.odswiez ? u_.odswiez() : nullptr;
    if (shared)
        table_->setConnection(shared->connection());
    table_->setFilter(filtr);
    table_->setFiltered(true);
    table_->open();
    // With no matching row the table is closed again, so Zapisz will later refuse at its isActive
    // test.
    if (table_->isEmpty()) {
        table_->close();
        return false;
    }
    // Only the first matching row is edited.
    table_->first();
    const data::Field* klucz = table_->findField(u_.kolumnaOpisu);
    // Example: opis "dane Klienta %1" with the column holding "K1" gives "dane Klienta K1"; a
    // missing column puts an empty text in place of %1.
    opisWiersza_ = u_.opis.arg(klucz ? klucz->asString() : QString());
    // The row is in edit mode before poOtwarciu runs, so a subclass can set controls or fields
    // there.
    table_->edit();
    poOtwarciu();
    return true;
}

bool EditRecordDialog::Zapisz()
{
    // After a failed Otworz, or after a save has closed the table, there is nothing to post.
    if (!table_->isActive())
        return false;
    if (!sprawdz(u_.reguly(*this)))
        return false;
    // Moves each control's text into the record buffer before the post. Read-only edits, and
    // controls bound to another source, are skipped.
    for (QWidget* w : std::as_const(controls_)) {
        if (auto* e = qobject_cast<ui::DbEdit*>(w); e && !e->isReadOnly() && e->dataSource() == source_)
            e->updateRecord();
        else if (auto* c = qobject_cast<ui::DbCheckBox*>(w); c && c->dataSource() == source_)
            c->updateRecord();
    }
    // Runs after the controls have written, so its values are the ones posted.
    przedZapisem();
    {
        data::Transaction t(table_->connection());
        // A false result refuses the save without posting or committing: the row stays in edit
        // mode and the dialog stays open.
        if (!table_->currentRowAsRead()) {
            Pokaz_Komunikat(QStringLiteral("Nie udało się zapisać zmian: %1 zmieniono w międzyczasie w innej kopii "
                                           "programu. Należy zamknąć to okno i wprowadzić zmiany ponownie")
                                .arg(opisWiersza_));
            return false;
        }
        table_->post();
        t.commit();
    }
    // The own table is closed before the shared one is refreshed, so the shared grid shows the
    // saved row.
    table_->close();
    if (data::Dataset* shared = u_.odswiez ? u_.odswiez() : nullptr; shared && shared->isActive())
        shared->refresh();
    // Accepting runs closing, which finds the table already closed and has nothing to cancel.
    accept();
    return true;
}

bool EditRecordDialog::closing(int)
{
    // Whatever closes the dialog without "Zapisz" drops the pending change.
    if (table_->isActive()) {
        // An edit still pending is cancelled before the close, so the change is never posted.
        if (table_->state() != data::State::Browse)
            table_->cancel();
        table_->close();
    }
    return true;
}

} // namespace dictionaries
