/*
 * The program's main window builds a menu bar and a toolbar whose buttons mirror five of the menu
 * items, then hosts every child window in its multiple-document work space. Menu items open
 * windows through the window table: each item's object name is the key, and an item is enabled
 * only when the table has an opener for it. The constructor sends the database's messages and
 * long-wait notices to the splash or status bar, and reports PDF files written in place of a
 * printout. The two print libraries load on first request and are freed on close, along with the
 * database connection, once every unsaved child has agreed. The menus must be built before the
 * toolbar and before Ustaw_Dostepnosc, because both read the menu actions.
 */
#include "shell/MainForm.h"
#include "platform/ui/Connect.h"

#include "platform/report/Output.h"
#include "platform/system/Shell.h"
#include "platform/text/Dates.h"
#include "platform/ui/Clock.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/Modal.h"
#include "shell/DataModule1.h"
#include "shell/Form_Komunikat.h"
#include "shell/Form_Winieta.h"
#include "shell/Obrazki.h"
#include "shell/PrintNotice.h"
#include "shell/Rejestr.h"
#include "shell/WindowTable.h"
#include "platform/ui/UnsavedWork.h"
#include "platform/ui/WindowFit.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

#include <utility>

// The destructor clears this pointer only while it still points at the window being destroyed.
TMainForm* MainForm = nullptr;

// Sprawdz_Format_Daty shows this when today's date, as text, does not have the yyyy-MM-dd shape.
const char* const Komunikat_Format_Daty =
    "Niepoprawny format daty systemowej.\nDla poprawnego działania programu należy przestawić\n"
    "format systemowej 'Daty krótkiej' na 'rrrr-MM-dd'.";

namespace {
// This is a relative path, so it is resolved against the current directory, which is the folder
// Pomoc2Click names when the file is missing.
const QString Plik_Instrukcji = QStringLiteral("Instrukcja obsługi programu Orlimek Tarnex.pdf");
// The file names are passed to Laduj_Biblioteke on first use; see Zaladuj_Dokpress and
// Zaladuj_Salvista.
const QString Plik_Dokpress = QStringLiteral("Dokpress.dll");
const QString Plik_Salvista = QStringLiteral("Salvista.dll");

// Holds back closing any window while a save waits for another copy: the save is under way.
class Wstrzymaj_Zamkniecie : public QObject {
public:
    // The filter is installed on the application object, so every close event of every object
    // passes through it for as long as this object lives.
    Wstrzymaj_Zamkniecie() { QCoreApplication::instance()->installEventFilter(this); }
    ~Wstrzymaj_Zamkniecie() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    // Returning true swallows close events only; every other event goes on to its receiver.
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Close; }
};

// A pause of a save that waits for another copy: the windows paint and a screen reader is
// answered; the user's keys and clicks wait until the save is over.
void Przerwa_Zapisu(int ms)
{
    // The filter lives on the stack, so it is removed when the pause returns and closing works
    // again.
    const Wstrzymaj_Zamkniecie wstrzymane;
    QEventLoop petla;
    // The timer belongs to the loop, so it cannot fire after the loop is gone; with ms 0 the loop
    // quits on its first pass.
    QTimer::singleShot(ms, &petla, &QEventLoop::quit);
    petla.exec(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

// The date comes from the caller, so a fixed clock gives repeatable presets. For example, typ
// "KFV" on 2011-04-01 gives Rok "2011", Data_Wyst "2011-04-01" and no place of issue.
Presety_Dokumentu Daj_Presety(const QString& typ, const QDate& dzis)
{
    Presety_Dokumentu p;
    p.Typ = typ;
    p.Rok = QString::number(dzis.year());
    // Always yyyy-mm-dd, whatever the desktop's date format.
    p.Data_Wyst = QStringLiteral("%1-%2-%3")
                      .arg(dzis.year())
                      .arg(dzis.month(), 2, 10, QLatin1Char('0'))
                      .arg(dzis.day(), 2, 10, QLatin1Char('0'));
    // Only the exact, case-sensitive types FV and PFV carry a place of issue; for any other type
    // Miejsce_Wyst keeps its default.
    p.Z_Miejscem = typ == QLatin1String("FV") || typ == QLatin1String("PFV");
    if (p.Z_Miejscem)
        p.Miejsce_Wyst = Czytaj_Rejestr(HKEY_LOCAL_MACHINE, Klucz_Ustawienia, QStringLiteral("Miejsce_Wyst"));
    return p;
}

bool Czy_Poprawny_Format_Daty(const QString& data_tekst)
{
    // This checks the shape only, not the digits: "2011-04-01" passes, and "01.04.2011" fails
    // because index 4 holds '4'.
    return data_tekst.size() == 10 && data_tekst[4] == QLatin1Char('-') && data_tekst[7] == QLatin1Char('-');
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Orlimek - Tarnex"));

    // Every child window is placed in this area by dodajOkno.
    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(MdiArea);

    StatusBar = statusBar();
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // Without a printer a printout becomes PDF files; the user is told how many went where.
    report::setPdfNotice([okno = QPointer<TMainForm>(this)](const QString& plik) {
        if (okno)
            okno->wydrukZapisany(plik);
    });

    // Activating any child other than the one whose printout wrote the files drops the collected
    // file list. A null activation keeps the list.
    ui::on(MdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (w && w != oknoWydruku_)
            zapomnijWydruki();
    });

    // The menus come first, because budujPasek copies icons and enabled state from the menu
    // actions.
    budujMenu();
    budujPasek();

    // A database that does not open at start-up is told in the plain message dialog, and
    // start-up goes on with the tables closed.
    // The splash stays on top of everything, so it steps aside while the message is up.
    TDataModule1::setReporter([](const QString& tekst) {
        // Form_Winieta may be null, so the splash is hidden and restored only when it exists and
        // is showing.
        const bool winieta = Form_Winieta && Form_Winieta->isVisible();
        if (winieta)
            Form_Winieta->hide();
        ui::showMessage(tekst);
        if (winieta)
            Form_Winieta->show();
    });

    // Long waits of the database (indexes added to an older file, another copy's lock) are told
    // on the splash while it is up, on the status bar afterwards; both are painted at once, as
    // a wait at start-up holds the event loop. A save waiting for another copy's write runs
    // the event loop in its pauses (Przerwa_Zapisu).
    auto tell = [okno = QPointer<TMainForm>(this)](const QString& tekst) {
        // The splash takes the text whenever it is visible; the status bar is used only after the
        // splash is gone and while the window still exists.
        if (Form_Winieta && Form_Winieta->isVisible()) {
            Form_Winieta->Ustaw_Tekst(tekst);
        } else if (okno) {
            // An empty text clears the notice when the wait is over.
            if (tekst.isEmpty())
                okno->StatusBar->clearMessage();
            else
                okno->StatusBar->showMessage(tekst);
            okno->StatusBar->repaint();
        }
    };
    // The same lambda serves both the data module's notices and the connection's busy notices.
    TDataModule1::setNotice(tell);
    data::Connection::setBusyNotice(tell);
    // During a save's waits, the connection pauses through Przerwa_Zapisu, which keeps painting
    // without taking user input.
    data::Connection::setBusyPause(&Przerwa_Zapisu);

    // Items with no opener in the window table are disabled from the start, and their toolbar
    // buttons follow through dodajPrzycisk.
    Ustaw_Dostepnosc();
}

// Every callback the constructor installed is reset, so none of them can reach a destroyed window
// or its event loop.
TMainForm::~TMainForm()
{
    TDataModule1::setNotice({});
    data::Connection::setBusyNotice({});
    data::Connection::setBusyPause({});
    report::setPdfNotice({});
    if (MainForm == this)
        MainForm = nullptr;
}

// The object name is the key that Otworz_Z_Tabeli and Ustaw_Dostepnosc look up in the window
// table, so renaming an item breaks its link to its window.
QAction* TMainForm::dodajPozycje(QMenu* menu, const QString& nazwa, const QString& tekst, const QString& obrazek,
                                 void (TMainForm::*handler)())
{
    QAction* a = menu->addAction(Ikona(obrazek), tekst);
    a->setObjectName(nazwa);
    ui::on(a, &QAction::triggered, this, handler);
    return a;
}

// Menus appear on the bar in the order they are added here.
void TMainForm::budujMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [this](const char* name, const QString& caption) {
        QMenu* m = MainMenu1->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };

    Faktury1 = menu("Faktury1", QStringLiteral("Faktury"));
    FakturaVat1 = dodajPozycje(Faktury1, QStringLiteral("FakturaVat1"), QStringLiteral("Faktura Vat"),
                               QStringLiteral("faktura"), &TMainForm::FakturaVat1Click);
    KorektaFaktury1 = dodajPozycje(Faktury1, QStringLiteral("KorektaFaktury1"), QStringLiteral("Korekta Faktury"),
                                   QStringLiteral("korekta"), &TMainForm::KorektaFaktury1Click);
    FakturaProforma1 = dodajPozycje(Faktury1, QStringLiteral("FakturaProforma1"), QStringLiteral("Faktura Proforma"),
                                    QStringLiteral("proforma"), &TMainForm::FakturaProforma1Click);
    NotaKorygujaca1 = dodajPozycje(Faktury1, QStringLiteral("NotaKorygujaca1"), QStringLiteral("Nota Korygująca"),
                                   QStringLiteral("nota"), &TMainForm::NotaKorygujaca1Click);
    // Ustaw_Dostepnosc skips separators.
    Faktury1->addSeparator();
    PoprawafakturyVAT1 =
        dodajPozycje(Faktury1, QStringLiteral("PoprawafakturyVAT1"), QStringLiteral("Poprawa faktury VAT"),
                     QStringLiteral("poprawa"), &TMainForm::PoprawafakturyVAT1Click);

    Slowniki1 = menu("Slowniki1", QStringLiteral("Słowniki"));
    StawkiVAT1 = dodajPozycje(Slowniki1, QStringLiteral("StawkiVAT1"), QStringLiteral("Stawki VAT"),
                              QStringLiteral("stawki"), &TMainForm::StawkiVAT1Click);
    TowaryUslugi1 = dodajPozycje(Slowniki1, QStringLiteral("TowaryUslugi1"), QStringLiteral("Towary / Uslugi"),
                                 QStringLiteral("towary"), &TMainForm::TowaryUslugi1Click);
    Klienci1 = dodajPozycje(Slowniki1, QStringLiteral("Klienci1"), QStringLiteral("Klienci"), QStringLiteral("klienci"),
                            &TMainForm::Klienci1Click);
    Rodzajeplatnosci1 =
        dodajPozycje(Slowniki1, QStringLiteral("Rodzajeplatnosci1"), QStringLiteral("Rodzaje płatności"),
                     QStringLiteral("platnosci"), &TMainForm::Rodzajeplatnosci1Click);

    Zestawienia1 = menu("Zestawienia1", QStringLiteral("Zestawienia"));
    Listafakturwgroku1 =
        dodajPozycje(Zestawienia1, QStringLiteral("Listafakturwgroku1"), QStringLiteral("Lista faktur wg roku"),
                     QStringLiteral("lista_rok"), &TMainForm::Listafakturwgroku1Click);
    Listafakturwokresieczasu1 = dodajPozycje(Zestawienia1, QStringLiteral("Listafakturwokresieczasu1"),
                                             QStringLiteral("Lista faktur w okresie czasu"),
                                             QStringLiteral("lista_okres"), &TMainForm::Listafakturwokresieczasu1Click);
    Sprzedazwgklientow1 =
        dodajPozycje(Zestawienia1, QStringLiteral("Sprzedazwgklientow1"), QStringLiteral("Sprzedaż wg. klientów"),
                     QStringLiteral("sprzedaz_klienci"), &TMainForm::Sprzedazwgklientow1Click);
    Sprzedazwgtowarow1 =
        dodajPozycje(Zestawienia1, QStringLiteral("Sprzedazwgtowarow1"), QStringLiteral("Sprzedaż wg. towarów"),
                     QStringLiteral("sprzedaz_towary"), &TMainForm::Sprzedazwgtowarow1Click);

    Wydruki1 = menu("Wydruki1", QStringLiteral("Wydruki"));
    Dokumentywokresieczasu1 =
        dodajPozycje(Wydruki1, QStringLiteral("Dokumentywokresieczasu1"), QStringLiteral("Dokumenty w okresie czasu"),
                     QStringLiteral("wydruk"), &TMainForm::Dokumentywokresieczasu1Click);
    SprzedazwgKlientow2 =
        dodajPozycje(Wydruki1, QStringLiteral("SprzedazwgKlientow2"), QStringLiteral("Sprzedaż wg. Klientów"),
                     QStringLiteral("wydruk"), &TMainForm::SprzedazwgKlientow2Click);
    SprzedazdlaKlienta1 =
        dodajPozycje(Wydruki1, QStringLiteral("SprzedazdlaKlienta1"), QStringLiteral("Sprzedaż dla Klienta"),
                     QStringLiteral("wydruk"), &TMainForm::SprzedazdlaKlienta1Click);
    Sprzedazwgtowarowuslug1 = dodajPozycje(Wydruki1, QStringLiteral("Sprzedazwgtowarowuslug1"),
                                           QStringLiteral("Sprzedaż wg. towarów / usług"), QStringLiteral("wydruk"),
                                           &TMainForm::Sprzedazwgtowarowuslug1Click);
    Sprzedazdlatowaruuslugi1 = dodajPozycje(Wydruki1, QStringLiteral("Sprzedazdlatowaruuslugi1"),
                                            QStringLiteral("Sprzedaż dla towaru / usługi"), QStringLiteral("wydruk"),
                                            &TMainForm::Sprzedazdlatowaruuslugi1Click);

    Narzedzia1 = menu("Narzedzia1", QStringLiteral("Narzędzia"));
    Kalkulatornettobrutto1 =
        dodajPozycje(Narzedzia1, QStringLiteral("Kalkulatornettobrutto1"), QStringLiteral("Kalkulator netto<->brutto"),
                     QStringLiteral("kalkulator_cen"), &TMainForm::Kalkulatornettobrutto1Click);
    SprawdzanienumeruNIP1 =
        dodajPozycje(Narzedzia1, QStringLiteral("SprawdzanienumeruNIP1"), QStringLiteral("Sprawdzanie numeru NIP"),
                     QStringLiteral("nip"), &TMainForm::SprawdzanienumeruNIP1Click);
    // This item has no window-table entry: it runs its own handler, and Ustaw_Dostepnosc leaves it
    // enabled.
    Kalkulator1 = dodajPozycje(Narzedzia1, QStringLiteral("Kalkulator1"), QStringLiteral("Kalkulator"),
                               QStringLiteral("kalkulator"), &TMainForm::Kalkulator1Click);

    Ustawienia1 = menu("Ustawienia1", QStringLiteral("Ustawienia"));
    DaneFirmy1 = dodajPozycje(Ustawienia1, QStringLiteral("DaneFirmy1"), QStringLiteral("Dane Firmy"),
                              QStringLiteral("firma"), &TMainForm::DaneFirmy1Click);
    Ustawieniawydrukow1 =
        dodajPozycje(Ustawienia1, QStringLiteral("Ustawieniawydrukow1"), QStringLiteral("Ustawienia wydruków"),
                     QStringLiteral("ust_wydruki"), &TMainForm::Ustawieniawydrukow1Click);
    Ustawieniadomyslne1 =
        dodajPozycje(Ustawienia1, QStringLiteral("Ustawieniadomyslne1"), QStringLiteral("Ustawienia domyślne"),
                     QStringLiteral("ustawienia"), &TMainForm::Ustawieniadomyslne1Click);

    Pomoc1 = menu("Pomoc1", QStringLiteral("Pomoc"));
    // Like Kalkulator1, this item is handled directly and is never disabled by Ustaw_Dostepnosc.
    Pomoc2 = dodajPozycje(Pomoc1, QStringLiteral("Pomoc2"), QStringLiteral("Pomoc"), QStringLiteral("pomoc"),
                          &TMainForm::Pomoc2Click);
    Oprogramie1 = dodajPozycje(Pomoc1, QStringLiteral("Oprogramie1"), QStringLiteral("O programie ..."),
                               QStringLiteral("o_programie"), &TMainForm::Oprogramie1Click);
}

// ToolBar2 and the menu action jak must already exist. The button takes the action's icon, and the
// tip text serves as caption, tooltip and status tip.
QAction* TMainForm::dodajPrzycisk(const QString& nazwa, const QString& podpowiedz, QAction* jak)
{
    QAction* a = ToolBar2->addAction(jak->icon(), podpowiedz);
    a->setObjectName(nazwa);
    a->setToolTip(podpowiedz);
    a->setStatusTip(podpowiedz);
    a->setEnabled(jak->isEnabled());
    // The button does what its menu item does, and is available when the item is.
    ui::on(a, &QAction::triggered, jak, &QAction::trigger);
    // QAction::changed fires on every change to the menu action, including its enabled state, so
    // the button follows later calls of Ustaw_Dostepnosc.
    ui::on(jak, &QAction::changed, a, [a, jak] { a->setEnabled(jak->isEnabled()); });
    // The toolbar may have no widget for the action; in that case the name and the fixed size are
    // skipped.
    if (QWidget* w = ToolBar2->widgetForAction(a)) {
        w->setObjectName(nazwa);
        w->setFixedSize(39, 38);
    }
    return a;
}

// This adds a blank spacer 8 pixels wide, owned by the toolbar.
void TMainForm::dodajOdstep()
{
    auto* odstep = new QWidget(ToolBar2);
    odstep->setFixedWidth(8);
    ToolBar2->addWidget(odstep);
}

// The bar is fixed in place, shows icons only, and holds five buttons tied to the menu items.
void TMainForm::budujPasek()
{
    ToolBar2 = addToolBar(QStringLiteral("ToolBar2"));
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(false);
    ToolBar2->setIconSize(QSize(32, 32));
    ToolBar2->setToolButtonStyle(Qt::ToolButtonIconOnly);

    ToolButton1 = dodajPrzycisk(QStringLiteral("ToolButton1"), QStringLiteral("Faktura VAT"), FakturaVat1);
    ToolBar2->addSeparator();
    ToolButton2 = dodajPrzycisk(QStringLiteral("ToolButton2"), QStringLiteral("Korekta Faktury VAT"), KorektaFaktury1);
    dodajOdstep();
    ToolButton4 =
        dodajPrzycisk(QStringLiteral("ToolButton4"), QStringLiteral("Słownik towarów i usług"), TowaryUslugi1);
    ToolBar2->addSeparator();
    ToolButton6 = dodajPrzycisk(QStringLiteral("ToolButton6"), QStringLiteral("Słownik klientów"), Klienci1);
    dodajOdstep();
    ToolButton9 =
        dodajPrzycisk(QStringLiteral("ToolButton9"), QStringLiteral("Kalkulator cen"), Kalkulatornettobrutto1);
}

// ---- MDI children -----------------------------------------------------------------------------

void TMainForm::dodajOkno(QWidget* okno)
{
    // A child frees itself when closed, whether by its frame or by its own "Zamknij"; its frame
    // goes with it (queued: the frame may be the one deleting it).
    okno->setAttribute(Qt::WA_DeleteOnClose);
    // The children have a fixed frame with only the system menu and the close box.
    QMdiSubWindow* sub = MdiArea->addSubWindow(okno,
                                               Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The frame deletes itself when closed, just as the child does.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The connection is queued so the frame closes after the child's deletion has finished; the
    // frame may be the one deleting it.
    ui::on(okno, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
    okno->show();
    // Every child opens in the top-left corner of the work space, whatever else is open there
    // (the work space would otherwise look for a free spot of its own), no larger than the work
    // space, with the focus on its first input.
    sub->move(0, 0);
    ui::fitSubWindow(sub);
    MdiArea->setActiveSubWindow(sub);
    ui::focusFirstInput(okno);
}

// This brings an existing window forward. A window not inside a frame of the work space is shown
// and raised on its own.
void TMainForm::pokazOkno(QWidget* okno)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(okno->parentWidget());
    if (!sub) {
        okno->show();
        okno->raise();
        return;
    }
    // A minimized frame is restored first; otherwise raising it would not bring it back into view.
    if (sub->isMinimized())
        sub->showNormal();
    okno->show();
    sub->show();
    sub->raise();
    MdiArea->setActiveSubWindow(sub);
}

// ---- exit check -------------------------------------------------------------------------------

bool TMainForm::Czy_Mozna_Zamknac()
{
    // A question may close windows, so the list is taken first and each window checked again.
    QList<QPointer<QWidget>> okna;
    // Windows are asked in the order they were opened.
    for (QMdiSubWindow* sub : MdiArea->subWindowList(QMdiArea::CreationOrder))
        okna << QPointer<QWidget>(sub->widget());
    // A window closed by an earlier question leaves a null pointer, and dynamic_cast of null gives
    // null, so that window is skipped. The first refusal returns false and no later window is
    // asked.
    for (const QPointer<QWidget>& okno : okna)
        if (auto* praca = dynamic_cast<ui::UnsavedWork*>(okno.data()); praca && !praca->mayDiscard())
            return false;
    return true;
}

// A null action, a name missing from the table, or an entry without an opener does nothing.
void TMainForm::Otworz_Z_Tabeli(QAction* pozycja)
{
    if (const WindowKind* k = pozycja ? Okno_Dla_Pozycji(pozycja->objectName()) : nullptr; k && k->open)
        k->open(*this);
}

// This walks every item of every menu and enables it only when the window table gives it an
// opener.
void TMainForm::Ustaw_Dostepnosc()
{
    for (QMenu* m : {Faktury1, Slowniki1, Zestawienia1, Wydruki1, Narzedzia1, Ustawienia1, Pomoc1})
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || a == Kalkulator1 || a == Pomoc2)
                continue;
            const WindowKind* k = Okno_Dla_Pozycji(a->objectName());
            a->setEnabled(k && k->open);
        }
}

// ---- print libraries --------------------------------------------------------------------------

void TMainForm::Zaladuj_Dokpress()
{
    // A failed load leaves the handle null, so the next request tries again.
    if (!Uchwyt_Dokpress)
        Uchwyt_Dokpress = Laduj_Biblioteke(Plik_Dokpress);
}

// Files reported in one pass of the event loop form one list. The first call starts a fresh list
// and posts a zero timer that ends collecting, so three PDFs from one printout show as one message
// about three files. The next printout starts a new list.
void TMainForm::wydrukZapisany(const QString& plik)
{
    if (!zbieranie_) {
        zbieranie_ = true;
        wydruki_.clear();
        QTimer::singleShot(0, this, [this] { zbieranie_ = false; });
    }
    wydruki_ << plik;
    // The frame active now is remembered, so activating it again keeps the message.
    oknoWydruku_ = MdiArea->activeSubWindow();
    StatusBar->showMessage(shell::savedFilesMessage(wydruki_, QDir::currentPath()));
}

// This also clears any other message showing on the status bar.
void TMainForm::zapomnijWydruki()
{
    wydruki_.clear();
    zbieranie_ = false;
    oknoWydruku_ = nullptr;
    StatusBar->clearMessage();
}

// Each printout first drops the previous printout's file list. The returned handle is null if the
// library could not be loaded.
sys::LibraryHandle TMainForm::Daj_Dokpress()
{
    zapomnijWydruki(); // a printout begins
    if (!Uchwyt_Dokpress)
        Zaladuj_Dokpress();
    return Uchwyt_Dokpress;
}

// Like Zaladuj_Dokpress, this loads once; it is retried on a later request if the load failed.
void TMainForm::Zaladuj_Salvista()
{
    if (!Uchwyt_Salvista)
        Uchwyt_Salvista = Laduj_Biblioteke(Plik_Salvista);
}

// Each report first drops the previous printout's file list, just as Daj_Dokpress does.
sys::LibraryHandle TMainForm::Daj_Salvista()
{
    zapomnijWydruki(); // a report begins
    if (!Uchwyt_Salvista)
        Zaladuj_Salvista();
    return Uchwyt_Salvista;
}

// ---- showing and closing ----------------------------------------------------------------------

void TMainForm::Sprawdz_Plik_Ustawien()
{
    // std::exchange sets the flag and returns its old value, so the settings file is checked on
    // the first showing only. An empty problem shows nothing.
    if (!std::exchange(ustawieniaSprawdzone_, true))
        if (const QString problem = registry::problem(); !problem.isEmpty())
            Pokaz_Komunikat(problem);
}

// Today's date is formatted as the program formats dates and then checked for shape. Unlike the
// settings check, this runs on every showing by the program.
void TMainForm::Sprawdz_Format_Daty()
{
    if (!Czy_Poprawny_Format_Daty(text::dateToText(ui::today())))
        Pokaz_Komunikat(QString::fromUtf8(Komunikat_Format_Daty));
}

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Each showing by the program (not a restore by the window system); the message box waits
    // until the window is on the screen.
    if (!e->spontaneous())
        ui::later([this, self = QPointer<TMainForm>(this)] {
            if (self) {
                Sprawdz_Plik_Ustawien();
                Sprawdz_Format_Daty();
            }
        });
}

// When a child refuses, the event is ignored and everything stays open. Otherwise the libraries
// and the connection are released before the close is accepted.
void TMainForm::closeEvent(QCloseEvent* e)
{
    if (!Czy_Mozna_Zamknac()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

// The handles are reset to null, so a second call does nothing and a later Daj_Dokpress or
// Daj_Salvista loads the library again. DataModule1 or its connection may be null.
void TMainForm::FormClose()
{
    if (Uchwyt_Dokpress) {
        Zwolnij_Biblioteke(Uchwyt_Dokpress);
        Uchwyt_Dokpress = nullptr;
    }
    if (Uchwyt_Salvista) {
        Zwolnij_Biblioteke(Uchwyt_Salvista);
        Uchwyt_Salvista = nullptr;
    }
    if (DataModule1 && DataModule1->ADOConnection1)
        DataModule1->ADOConnection1->close();
}

// ---- menu -------------------------------------------------------------------------------------
// The handlers keep their names; what they open is the window table's business.

void TMainForm::FakturaVat1Click() { Otworz_Z_Tabeli(FakturaVat1); }

void TMainForm::KorektaFaktury1Click() { Otworz_Z_Tabeli(KorektaFaktury1); }

void TMainForm::FakturaProforma1Click() { Otworz_Z_Tabeli(FakturaProforma1); }

void TMainForm::NotaKorygujaca1Click() { Otworz_Z_Tabeli(NotaKorygujaca1); }

void TMainForm::PoprawafakturyVAT1Click() { Otworz_Z_Tabeli(PoprawafakturyVAT1); }

void TMainForm::StawkiVAT1Click() { Otworz_Z_Tabeli(StawkiVAT1); }

void TMainForm::TowaryUslugi1Click() { Otworz_Z_Tabeli(TowaryUslugi1); }

void TMainForm::Klienci1Click() { Otworz_Z_Tabeli(Klienci1); }

void TMainForm::Rodzajeplatnosci1Click() { Otworz_Z_Tabeli(Rodzajeplatnosci1); }

void TMainForm::Listafakturwgroku1Click() { Otworz_Z_Tabeli(Listafakturwgroku1); }

void TMainForm::Listafakturwokresieczasu1Click() { Otworz_Z_Tabeli(Listafakturwokresieczasu1); }

void TMainForm::Sprzedazwgklientow1Click() { Otworz_Z_Tabeli(Sprzedazwgklientow1); }

void TMainForm::Sprzedazwgtowarow1Click() { Otworz_Z_Tabeli(Sprzedazwgtowarow1); }

void TMainForm::Dokumentywokresieczasu1Click() { Otworz_Z_Tabeli(Dokumentywokresieczasu1); }

void TMainForm::SprzedazwgKlientow2Click() { Otworz_Z_Tabeli(SprzedazwgKlientow2); }

void TMainForm::SprzedazdlaKlienta1Click() { Otworz_Z_Tabeli(SprzedazdlaKlienta1); }

void TMainForm::Sprzedazwgtowarowuslug1Click() { Otworz_Z_Tabeli(Sprzedazwgtowarowuslug1); }

void TMainForm::Sprzedazdlatowaruuslugi1Click() { Otworz_Z_Tabeli(Sprzedazdlatowaruuslugi1); }

void TMainForm::Kalkulatornettobrutto1Click() { Otworz_Z_Tabeli(Kalkulatornettobrutto1); }

void TMainForm::SprawdzanienumeruNIP1Click() { Otworz_Z_Tabeli(SprawdzanienumeruNIP1); }

void TMainForm::Kalkulator1Click()
{
    // Nothing is told when no calculator is installed.
    sys::startCalculator();
}

void TMainForm::DaneFirmy1Click() { Otworz_Z_Tabeli(DaneFirmy1); }

void TMainForm::Ustawieniawydrukow1Click() { Otworz_Z_Tabeli(Ustawieniawydrukow1); }

void TMainForm::Ustawieniadomyslne1Click() { Otworz_Z_Tabeli(Ustawieniadomyslne1); }

// The file is checked relative to the current directory. If it is missing, the message names the
// file and that directory in native separators. A false return from sys::shellOpen gives the
// message about a missing PDF viewer.
void TMainForm::Pomoc2Click()
{
    if (!QFileInfo::exists(Plik_Instrukcji)) {
        Pokaz_Komunikat(QStringLiteral("Nie znaleziono instrukcji obsługi.\nBrak pliku \"%1\" w folderze programu:\n%2")
                            .arg(Plik_Instrukcji, QDir::toNativeSeparators(QDir::currentPath())));
        return;
    }
    if (!sys::shellOpen(Plik_Instrukcji))
        Pokaz_Komunikat(
            QStringLiteral(
                "Nie udało się otworzyć instrukcji obsługi \"%1\":\nnie ma programu do przeglądania plików PDF.")
                .arg(Plik_Instrukcji));
}

void TMainForm::Oprogramie1Click() { Otworz_Z_Tabeli(Oprogramie1); }
