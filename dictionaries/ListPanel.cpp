/*
 * Builds the shared list body top to bottom: an optional sort/search bar, the grid, read-only
 * detail edits and a right-aligned button row. The data source is fetched through a stored getter
 * on every use, so przypnij can rebind the grid and details and the bar always follows the current
 * source. sizeHint sizes the panel to its columns and a fixed number of rows. wypelnijOkno puts a
 * panel into a window and gives the window its first size.
 */
#include "dictionaries/ListPanel.h"

#include "dictionaries/Uklad.h"

#include "platform/data/Dataset.h"
#include "platform/ui/DbEdit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace dictionaries {

ListPanel::ListPanel(const UstawieniaListy& u, QWidget* parent) : QWidget(parent), zrodlo_(u.zrodlo)
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    if (u.pasek) {
        bar_ = new SortSearchBar(*u.pasek, this);
        // The bar gets a getter instead of a dataset, so it sees whatever dataset the source holds
        // when it acts.
        bar_->setDataset([this]() -> data::Dataset* {
            data::DataSource* s = zrodlo();
            return s ? s->dataset() : nullptr;
        });
        col->addWidget(bar_);
    }
    grid_ = new ui::DbGrid(this);
    grid_->setObjectName(u.nazwaSiatki);
    grid_->setTitlesBold(u.tytulyPogrubione);
    // The designed columns are set first so the header can measure their titles. They are then set
    // again, widened where needed. Columns designed with no width report 0 and are not measured.
    grid_->setColumns(u.kolumny);
    // A title longer than its column's designed width widens the column: titles stay readable.
    QHeaderView* naglowek = grid_->horizontalHeader();
    grid_->setColumns(poszerzDoTytulow(u.kolumny, [naglowek, &u](int i) {
        return u.kolumny[size_t(i)].width > 0 ? naglowek->sectionSizeHint(i) : 0;
    }));
    grid_->setColumnsResizable(u.zmiennaSzerokosc);
    col->addWidget(grid_, 1);

    // Each detail edit is read-only and kept by object name. A repeated name replaces the earlier
    // entry in the lookup.
    for (const Szczegol& s : u.szczegoly) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(s.etykieta, this);
        auto* edit = new ui::DbEdit(this);
        edit->setObjectName(s.nazwa);
        edit->setAccessibleName(s.etykieta);
        edit->setReadOnly(true);
        edit->setDataField(s.pole);
        label->setBuddy(edit);
        row->addWidget(label);
        row->addWidget(edit, 1);
        col->addLayout(row);
        details_.insert(s.nazwa, edit);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Every button has autoDefault off, so none becomes the window's default button when it gets
    // focus.
    for (const Przycisk& p : u.przyciski) {
        auto* b = new QPushButton(p.napis, this);
        b->setObjectName(p.nazwa);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        buttons_.insert(p.nazwa, b);
    }
    col->addLayout(buttons);
    przypnij();
}

// Returns null when no getter was given or the getter returns null.
data::DataSource* ListPanel::zrodlo() const { return zrodlo_ ? zrodlo_() : nullptr; }

// The rest of the layout's hint is kept, minus the grid's own height. Width is both frames, the
// row header (0 when hidden), the vertical scroll bar and every column. Example: frame 1, hidden
// header, scroll bar 15 and columns of 100 and 200 give 2+0+15+300 = 317.
QSize ListPanel::sizeHint() const
{
    const QSize reszta = QWidget::sizeHint() - QSize(0, grid_->sizeHint().height());
    const QHeaderView* boczny = grid_->verticalHeader();
    const int wiersze =
        boczny->isHidden() ? 0 : std::clamp(boczny->sizeHint().width(), boczny->minimumWidth(), boczny->maximumWidth());
    int w = 2 * grid_->frameWidth() + wiersze + grid_->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < grid_->horizontalHeader()->count(); ++i)
        w += grid_->columnWidth(i);
    const int h = 2 * grid_->frameWidth() + grid_->horizontalHeader()->sizeHint().height()
        + kWidoczneWiersze * grid_->verticalHeader()->defaultSectionSize()
        + grid_->horizontalScrollBar()->sizeHint().height();
    return {std::max(reszta.width(), w), reszta.height() + h};
}

ListPanel* wypelnijOkno(QWidget* okno, const UstawieniaListy& u)
{
    okno->setObjectName(u.nazwaOkna);
    okno->setWindowTitle(u.tytul);
    auto* col = new QVBoxLayout(okno);
    auto* panel = new ListPanel(u, okno);
    col->addWidget(panel);
    // Room on the screen, less a frame around the window.
    const QSize ekran = okno->screen() ? okno->screen()->availableGeometry().size() - QSize(16, 48) : QSize();
    okno->resize(rozmiarPoczatkowy(u.obszar, okno->sizeHint(), ekran));
    return panel;
}

void ListPanel::odswiez()
{
    data::DataSource* s = zrodlo();
    data::Dataset* ds = s ? s->dataset() : nullptr;
    // The refresh runs only on an active dataset that is browsing; in any other state nothing
    // happens.
    if (ds && ds->isActive() && ds->state() == data::State::Browse)
        ds->refresh();
}

void ListPanel::przypnij()
{
    data::DataSource* s = zrodlo();
    grid_->setDataSource(s);
    for (ui::DbEdit* e : std::as_const(details_))
        e->setDataSource(s);
}

} // namespace dictionaries
