/*
 * Builds a modal, stay-on-top pick window around a list panel whose button row is fixed before the
 * panel is filled, then wires those buttons by object name. Wstaw copies the current row through
 * the subclass's wstawDane only when the dataset is browsing a positioned row, and accepts either
 * way. Dodaj runs the new-record dialog modally and then refreshes the panel's dataset. Each
 * showing runs the caller's hook before the panel reads its rows again.
 */
#include "dictionaries/PickDialog.h"
#include "platform/ui/Connect.h"

#include "platform/data/Dataset.h"
#include "platform/ui/Modal.h"

#include <QPushButton>

namespace dictionaries {

PickDialog::PickDialog(UstawieniaWyboru u, QWidget* parent)
    : ui::Dialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), u_(std::move(u))
{
    setModal(true);
    // "Dodaj" only where the pick has a new-record dialog.
    u_.lista.przyciski = {{QStringLiteral("BitBtn_Wstaw"), QStringLiteral("Wstaw")}};
    if (u_.nowy)
        u_.lista.przyciski.push_back({QStringLiteral("BitBtn_Dodaj"), QStringLiteral("Dodaj")});
    u_.lista.przyciski.push_back({QStringLiteral("BitBtn_Zamknij"), QStringLiteral("Anuluj / Zamknij")});
    // The panel is built from lista only after the button list is final, so the przycisk lookups
    // below find the buttons it created.
    panel_ = wypelnijOkno(this, u_.lista);
    ui::on(panel_->przycisk(QStringLiteral("BitBtn_Wstaw")), &QPushButton::clicked, this, &PickDialog::Wstaw);
    if (u_.wstawPodwojnymKlikiem)
        ui::on(panel_->siatka(), &ui::DbGrid::rowDoubleClicked, this, &PickDialog::Wstaw);
    // Without a nowy factory no Dodaj button was listed, so the lookup finds nothing and no
    // connection is made.
    if (QPushButton* dodaj = panel_->przycisk(QStringLiteral("BitBtn_Dodaj")))
        ui::on(dodaj, &QPushButton::clicked, this, &PickDialog::Dodaj);
    setCloseButton(panel_->przycisk(QStringLiteral("BitBtn_Zamknij")));
}

void PickDialog::Wstaw()
{
    data::DataSource* s = panel_->zrodlo();
    data::Dataset* ds = s ? s->dataset() : nullptr;
    // With no row there is nothing to copy: the caller's fields stay as they are.
    if (ds && ds->isActive() && ds->state() == data::State::Browse && ds->recNo() > 0)
        wstawDane();
    // Accepting even when nothing was copied closes the pick the same way as a successful insert.
    accept();
}

void PickDialog::Dodaj()
{
    QDialog* d = u_.nowy ? u_.nowy() : nullptr;
    // No factory, or a factory that returns no dialog, leaves the pick untouched.
    if (!d)
        return;
    ui::showModal(d);
    data::DataSource* s = panel_->zrodlo();
    // The rows are read again after the modal dialog returns, so a record it added appears in the
    // grid.
    if (data::Dataset* ds = s ? s->dataset() : nullptr; ds && ds->isActive())
        ds->refresh();
}

bool PickDialog::closing(int)
{
    if (u_.przyZamknieciu)
        u_.przyZamknieciu();
    // Returning true lets every kind of close go ahead after the hook ran.
    return true;
}

void PickDialog::showing()
{
    if (u_.przyPokazaniu)
        u_.przyPokazaniu();
    panel_->odswiez();
    panel_->przypnij();
}

} // namespace dictionaries
