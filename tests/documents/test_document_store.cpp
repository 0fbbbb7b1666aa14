// The document store's identity rules and its all-or-nothing writes: editing in place,
// corrections with their before-images, reversals and detached lines, and correction notes.
#include "support/TestDb.h"

#include "documents/DocumentStore.h"
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace documents;

namespace {

// Checks the document store against a fresh test database for each test. The helpers build a small
// invoice whose header totals match its lines. The Fixture pairs a TestDb with a DocumentStore,
// saves invoices through saveNew with a fixed first-number answer and reads them back. Corrections
// are built from the view lines a picker would show. A text snapshot of the four document tables
// lets a test compare the database before and after a write that the store's step hook makes fail
// by throwing at a named step. The tests cover money rounding, pro forma saves, replace,
// corrections and re-corrections, notes, and a save against an invoice that a second connection
// changed first.
DocumentLine line(const QString& nazwa, double ilosc, double cena, qint64 nettoGr)
{
    DocumentLine l;
    // The symbol is the first three letters in upper case, so "Towar 1" gives "TOW".
    l.symbol = nazwa.left(3).toUpper();
    l.nazwa = nazwa;
    l.jm = "szt.";
    l.ilosc = ilosc;
    l.cena = cena;
    l.vatOpis = "23";
    l.vatWart = 23;
    l.netto = Money::fromGrosze(nettoGr);
    // The net is in grosze, and times 0.23 divided by 100 it is the VAT in złoty, which
    // roundToGrosz takes. For example, 10000 gr net gives 23.00 zł, so 2300 gr of VAT and 12300 gr
    // gross. A failed rounding leaves a default Money.
    l.vat = Money::roundToGrosz(nettoGr * 0.23L / 100).value_or(Money());
    l.brutto = l.netto + l.vat;
    return l;
}

// Each line i has quantity 1, a price of 100·i and a net of 10000·i grosze, so three lines are
// 100, 200 and 300 zł net. The number in the identity is 0; the saves here take their number from
// the prompt instead (see the test expecting 40).
Document invoice(int lines = 3)
{
    Document d;
    d.own = Identity{"FV", "2011", 0};
    d.dataWyst = QDate(2011, 3, 5);
    d.dataSprzedarzy = "marzec";
    d.miejsceWyst = "Kraków";
    d.buyer = Buyer{"K1", "Stary Nabywca", "", true, "111", "30-001", "Kraków", "Długa 1"};
    d.formaZaplaty = 1;
    for (int i = 1; i <= lines; ++i)
        d.lines.push_back(line(QString("Towar %1").arg(i), 1, 100 * i, 10000 * i));
    // The header totals are summed from the lines so that header and lines agree; three lines give
    // 600 zł net and 738 zł gross.
    for (const auto& l : d.lines) {
        d.wartNetto += l.netto;
        d.wartBrutto += l.brutto;
    }
    return d;
}

FirstNumberPrompt number(qint64 nr)
{
    // Ignores the prompt text it is given and always answers nr.
    return [nr](const QString&) { return std::optional<qint64>(nr); };
}

struct Fixture {
    // db is declared before store, so the connection exists when the store is built from it.
    TestDb db;
    DocumentStore store{*db.conn};

    Document saved(const Document& d, qint64 first = 1)
    {
        // The invoice is read back through load so that ids, lp and view fields are the ones the
        // store assigned.
        const SaveOutcome r = store.saveNew(d, number(first));
        EXPECT_TRUE(r.saved()) << r.error.toStdString();
        return *store.load(r.id);
    }
    // The invoice as a picker shows it: the view's header row with the view's lines.
    Document picked(qint64 id)
    {
        // This needs an invoice whose final identity is set. A pro forma has none (see the test
        // that expects no final identity).
        Document d = *store.loadHeader(id);
        d.lines = store.viewLines(d.final->nr, d.final->rok.toInt());
        return d;
    }
    // Corrects the view line at `place` to a net value of `nettoGr`.
    CorrectedLine correction(const Document& inv, int place, qint64 nettoGr)
    {
        // Only lines with a view have a place, so reversal lines and detached lines are passed
        // over.
        for (const auto& l : inv.lines)
            if (l.view && l.view->lpKoncowe == place) {
                DocumentLine after = l;
                after.netto = Money::fromGrosze(nettoGr);
                // The quantity changes too, so the after-image differs from the before-image in
                // more than the net.
                after.ilosc = 0.8;
                return CorrectedLine{l, after};
            }
        // A missing place records a test failure and returns an empty CorrectedLine.
        ADD_FAILURE() << "no line at " << place;
        return {};
    }
    Document korektaHeader()
    {
        // Only the year, the date and the payment form are set; the test that checks KFV number 3
        // shows the type and number coming from saveCorrection.
        Document k;
        k.own.rok = "2011";
        k.dataWyst = QDate(2011, 4, 1);
        k.formaZaplaty = 1;
        return k;
    }
    // Everything stored, as text, to compare before and after a failed write.
    QString snapshot()
    {
        QString s;
        // Rows are taken in Id order and every column is written as key=value. Any row added,
        // removed or changed by a failed write therefore changes the string.
        for (const char* t : {"Faktura", "Faktura_Szczegoly", "Pozycje_Skorygowane", "Faktury_Skorygowane"})
            for (const auto& r : db.conn->selectRows(QString("select * from %1 order by Id").arg(t)))
                for (auto it = r.begin(); it != r.end(); ++it)
                    s += it.key() + "=" + it.value().toString() + ";";
        return s;
    }
    QVariant value(const QString& sql, const QVariantList& binds = {}) { return db.conn->scalar(sql, binds); }
};

} // namespace

TEST(Money, RoundsHalfAwayFromZeroAndRefusesWhatItCannotHold)
{
    // Halves away from zero on the decimal form, whatever the binary value's noise.
    EXPECT_EQ(Money::roundToGrosz(3.335L), Money::fromGrosze(334));
    EXPECT_EQ(Money::roundToGrosz(-3.335L), Money::fromGrosze(-334));
    // Halves go away from zero for negatives too: -2.675 gives -268 gr, not -267.
    EXPECT_EQ(Money::roundToGrosz(-2.675L), Money::fromGrosze(-268));
    // Binary noise just above 5215.17 still gives exactly 521517 gr.
    EXPECT_EQ(Money::roundToGrosz(5215.17000000001), Money::fromGrosze(521517));
    EXPECT_EQ(Money::roundToGrosz(-0.001L), Money::fromGrosze(0));
    EXPECT_EQ(Money::fromText("12,5"), Money::fromGrosze(1250));
    // Text uses a decimal comma and is rounded like numbers: "12,345" gives 1235 gr.
    EXPECT_EQ(Money::fromText("12,345"), Money::fromGrosze(1235));
    // A value too large to hold and NaN both give an empty result rather than a wrapped amount.
    EXPECT_FALSE(Money::roundToGrosz(1e300L));
    EXPECT_FALSE(Money::roundToGrosz(std::numeric_limits<long double>::quiet_NaN()));
    EXPECT_FALSE(Money::fromText("1E300"));
    EXPECT_FALSE(Money::fromText("abc"));
    EXPECT_EQ(Money::fromGrosze(-1).text(), "-0,01");
    // The rounding the windows show and the one amounts are stored with never differ.
    std::mt19937_64 rng(62);
    std::uniform_real_distribution<double> cents(-1e11, 1e11);
    for (int i = 0; i < 20000; ++i) {
        // A whole number of up to ±1e11 divided by 1000 gives thousandths of up to ±1e8 zł. For
        // example, 12345 becomes 12.345, a half that must round up.
        const long double v = (long double)std::floor(cents(rng)) / 1000.0L; // thousandths: halves included
        ASSERT_EQ(amountText(v), text::formatAmount(v)) << double(v);
    }
}

TEST(DocumentStore, ProFormaHasNoFinalIdentityAndLoadsBack)
{
    Fixture f;
    Document pro = invoice(2);
    pro.own.typ = "PFV";
    pro.mode = PriceMode::Brutto;
    const Document back = f.saved(pro, 40);
    // The type and year are kept and the number comes from the prompt's answer of 40.
    EXPECT_EQ(back.own, (Identity{"PFV", "2011", 40}));
    EXPECT_FALSE(back.final);
    ASSERT_EQ(back.lines.size(), 2u);
    // Pro forma lines carry no view place, only their own lp.
    EXPECT_FALSE(back.lines[1].view);
    EXPECT_EQ(back.lines[1].lp, 2);
    EXPECT_EQ(back.lines[1].netto, Money::fromGrosze(20000));
    EXPECT_EQ(back.mode, PriceMode::Brutto);
    // No detail row carries a final number, so no pro forma line can show up in an invoice view.
    EXPECT_EQ(f.value("select count(*) from Faktura_Szczegoly where Faktura_Nr_Koncowy is not null").toInt(), 0);
}

TEST(DocumentStore, ReplaceRewritesHeaderAndLinesInOneStep)
{
    Fixture f;
    Document inv = f.saved(invoice(3), 5);
    const Document loaded = inv;
    // With the middle line gone, the store has to renumber what is left.
    inv.lines.erase(inv.lines.begin() + 1); // the user removed line 2 of 3
    inv.buyer.nazwa = "Nowy";
    const SaveOutcome r = f.store.replace(inv, loaded);
    ASSERT_TRUE(r.saved()) << r.error.toStdString();
    const Document back = *f.store.load(inv.id);
    EXPECT_EQ(back.buyer.nazwa, "Nowy");
    ASSERT_EQ(back.lines.size(), 2u);
    EXPECT_EQ(back.lines[0].lp, 1);
    EXPECT_EQ(back.lines[1].lp, 2);
    // The old third line is now lp 2, and its view place moves with it.
    EXPECT_EQ(back.lines[1].nazwa, "Towar 3");
    EXPECT_EQ(back.lines[1].view->lpKoncowe, 2);
    // For an FV invoice the final identity is the same as its own identity.
    EXPECT_EQ(*back.final, back.own);

    // A failure after the delete leaves the stored invoice whole.
    const QString before = f.snapshot();
    // The hook throws at the step named "lines". The test's comment places that step after the
    // delete, so the whole replace must roll back.
    f.store.setStepHook([](const char* s) {
        if (std::string(s) == "lines")
            throw data::Error("awaria");
    });
    inv.lines.pop_back();
    // The baseline is read again from the store, so it matches what is stored.
    EXPECT_EQ(f.store.replace(inv, *f.store.load(inv.id)).status, SaveOutcome::Status::Failed);
    EXPECT_EQ(f.snapshot(), before);
}

TEST(DocumentStore, ReplaceRefusesMissingAndCorrectedInvoices)
{
    Fixture f;
    Document none = invoice(1);
    // The id 999 was never saved, so replace has no row to rewrite, and the empty database stays
    // empty.
    none.id = 999;
    const QString empty = f.snapshot();
    EXPECT_EQ(f.store.replace(none, none).status, SaveOutcome::Status::Failed);
    EXPECT_EQ(f.snapshot(), empty);

    Document inv = f.saved(invoice(2));
    ASSERT_TRUE(
        f.store
            .saveCorrection(f.korektaHeader(), f.picked(inv.id), {f.correction(f.picked(inv.id), 1, 8000)}, number(1))
            .saved());
    const SaveOutcome r = f.store.replace(inv, inv);
    EXPECT_EQ(r.status, SaveOutcome::Status::Failed);
    EXPECT_TRUE(r.error.startsWith("Nie udało się zapisać faktury")) << r.error.toStdString();
}

TEST(DocumentStore, CorrectionWritesEveryIdentityColumn)
{
    Fixture f;
    const Document inv = f.saved(invoice(2), 7);
    const Document view = f.picked(inv.id);
    Document k = f.korektaHeader();
    // The header net is the difference the correction makes: 180 − 200 zł = −20 zł, so −2000 gr.
    k.wartNetto = Money::fromGrosze(-2000);
    const CorrectedLine cl = f.correction(view, 2, 18000);
    // The prompt answers 3, and the check on r.nr shows that the correction takes that number.
    const SaveOutcome r = f.store.saveCorrection(k, view, {cl}, number(3));
    ASSERT_TRUE(r.saved()) << r.error.toStdString();
    EXPECT_EQ(r.nr, 3);

    const Document kfv = *f.store.load(r.id);
    EXPECT_EQ(kfv.own, (Identity{"KFV", "2011", 3}));
    EXPECT_FALSE(kfv.final);
    // The correction points back to the corrected invoice by id, number and year.
    EXPECT_EQ(kfv.idZFakt, inv.id);
    EXPECT_EQ(kfv.nrZFakt, 7);
    EXPECT_EQ(kfv.rokZFakt, "2011");
    EXPECT_EQ(kfv.buyer.nazwa, "Stary Nabywca");
    EXPECT_EQ(kfv.wartNetto, Money::fromGrosze(-2000));
    EXPECT_TRUE(f.store.loadHeader(inv.id)->czyKorekta);

    ASSERT_EQ(kfv.lines.size(), 2u); // the new line and its reversal
    // The order of the two stored lines is not assumed; they are told apart by their type.
    const DocumentLine& nowa = kfv.lines[0].fakturaTyp == "KFV" ? kfv.lines[0] : kfv.lines[1];
    const DocumentLine& storno = kfv.lines[0].fakturaTyp == "KFVb" ? kfv.lines[0] : kfv.lines[1];
    EXPECT_EQ(nowa.lp, 1);
    EXPECT_EQ(nowa.lpZFakt, 2);
    EXPECT_EQ(nowa.view->nrKoncowy, 7);
    EXPECT_EQ(nowa.view->rokKoncowy, 2011);
    EXPECT_EQ(nowa.view->lpKoncowe, 2);
    EXPECT_EQ(nowa.netto, Money::fromGrosze(18000));
    EXPECT_EQ(storno.fakturaTyp, "KFVb");
    EXPECT_FALSE(storno.view);
    // The reversal negates the before-image: −200 zł net and a quantity of −1 against the original
    // quantity of 1.
    EXPECT_EQ(storno.netto, Money::fromGrosze(-20000));
    EXPECT_DOUBLE_EQ(storno.ilosc, -1);
    EXPECT_EQ(storno.lpZFakt, cl.before.lp);

    EXPECT_EQ(f.value("select Id from Pozycje_Skorygowane where Id_Fakt=?", {r.id}).toLongLong(), nowa.idPozycSkoryg);
    // Pozycje_Skorygowane keeps the before-image: 200 zł net at Lp 2 of the invoice.
    EXPECT_EQ(f.value("select Wartosc_Netto from Pozycje_Skorygowane where Id_Fakt=?", {r.id}).toDouble(), 200.0);
    EXPECT_EQ(f.value("select Lp_Z_Fakt from Pozycje_Skorygowane where Id_Fakt=?", {r.id}).toInt(), 2);

    // The replaced line is detached; the view now holds line 1 and the new line at place 2.
    EXPECT_EQ(f.value("select Czy_Korekta from Faktura_Szczegoly where Id=?", {cl.before.id}).toInt(), 1);
    // A detached line keeps its row but has final number 0, so viewLines no longer returns it.
    EXPECT_EQ(f.value("select Faktura_Nr_Koncowy from Faktura_Szczegoly where Id=?", {cl.before.id}).toInt(), 0);
    const auto lines = f.store.viewLines(7, 2011);
    ASSERT_EQ(lines.size(), 2u);
    // Plain sums over all lines count the corrected line at its new amount: 100 + (200 - 200 + 180).
    EXPECT_DOUBLE_EQ(f.value("select sum(Wartosc_Netto) from Faktura_Szczegoly").toDouble(), 280.0);
}

TEST(DocumentStore, FailedCorrectionLeavesTheDatabaseUnchangedAndARetryWritesOne)
{
    // The same scenario runs twice. The first run fails at the second "new line" step and the
    // second run at the second "detach" step, so each failure comes after the first line's step
    // has run.
    for (const char* at : {"new line", "detach"}) {
        Fixture f;
        const Document inv = f.saved(invoice(2));
        const Document view = f.picked(inv.id);
        const std::vector<CorrectedLine> lines{f.correction(view, 1, 5000), f.correction(view, 2, 5000)};
        const QString before = f.snapshot();
        int seen = 0;
        f.store.setStepHook([&](const char* s) {
            // seen only counts matching steps, so the throw comes on the second occurrence of
            // `at`.
            if (std::string(s) == at && ++seen == 2)
                throw data::Error("awaria");
        });
        EXPECT_EQ(f.store.saveCorrection(f.korektaHeader(), view, lines, number(1)).status, SaveOutcome::Status::Failed)
            << at;
        EXPECT_EQ(f.snapshot(), before) << at;
        // With the hook cleared, the same inputs are saved again. Exactly one KFV afterwards shows
        // that the failed try left no partial correction behind.
        f.store.setStepHook({});
        EXPECT_TRUE(f.store.saveCorrection(f.korektaHeader(), view, lines, number(1)).saved());
        EXPECT_EQ(f.value("select count(*) from Faktura where Typ='KFV'").toInt(), 1);
    }
}

TEST(DocumentStore, ALineCorrectedElsewhereStopsTheSave)
{
    Fixture f;
    const Document inv = f.saved(invoice(1));
    const Document view = f.picked(inv.id);
    const CorrectedLine cl = f.correction(view, 1, 5000);
    ASSERT_TRUE(f.store.saveCorrection(f.korektaHeader(), view, {cl}, number(1)).saved());
    // The same stale line again, as another window still holding it would send it.
    const SaveOutcome again = f.store.saveCorrection(f.korektaHeader(), view, {cl}, number(1));
    EXPECT_EQ(again.status, SaveOutcome::Status::Failed);
    EXPECT_EQ(f.value("select count(*) from Faktura where Typ='KFV'").toInt(), 1);
}

TEST(DocumentStore, ReCorrectingALineOfAnEarlierCorrection)
{
    Fixture f;
    const Document inv = f.saved(invoice(2), 9);
    ASSERT_TRUE(
        f.store
            .saveCorrection(f.korektaHeader(), f.picked(inv.id), {f.correction(f.picked(inv.id), 2, 15000)}, number(1))
            .saved());
    const Document view = f.picked(inv.id);
    const CorrectedLine cl = f.correction(view, 2, 12000);
    // The picker now shows the KFV's own line at place 2, so this correction corrects a correction
    // line.
    EXPECT_EQ(cl.before.fakturaTyp, "KFV");
    const SaveOutcome r = f.store.saveCorrection(f.korektaHeader(), view, {cl}, number(1));
    ASSERT_TRUE(r.saved()) << r.error.toStdString();
    // The prompt answers 1, yet the number is 2: once a KFV exists, the number follows it and the
    // prompt's answer is not taken.
    EXPECT_EQ(r.nr, 2);
    const auto lines = f.store.viewLines(9, 2011);
    ASSERT_EQ(lines.size(), 2u);
    // The before-image's Lp is the line's lp within the earlier correction, where the new line is
    // lp 1.
    EXPECT_EQ(f.value("select Lp_Z_Fakt from Pozycje_Skorygowane where Id_Fakt=?", {r.id}).toInt(), 1);
    // Excluding pro formas, the sum is 100 + 200 + (150 − 200) + (120 − 150) = 220 zł.
    EXPECT_DOUBLE_EQ(f.value("select sum(Wartosc_Netto) from Faktura_Szczegoly where Faktura_Typ<>'PFV'").toDouble(),
                     220.0);
}

TEST(DocumentStore, NoteTakesOverTheFinalIdentity)
{
    Fixture f;
    const Document inv = f.saved(invoice(2), 4);
    Document nota;
    nota.own.rok = "2011";
    nota.dataWyst = QDate(2011, 5, 2);
    nota.buyer = Buyer{"", "Nowy Nabywca", "cd", false, "", "00-950", "Warszawa", "Krótka 2"};
    nota.uwagi = "zmiana nabywcy";
    const SaveOutcome r = f.store.saveNote(nota, f.picked(inv.id), number(1));
    ASSERT_TRUE(r.saved()) << r.error.toStdString();

    const Document n = *f.store.loadHeader(r.id);
    EXPECT_EQ(n.own, (Identity{"NFV", "2011", 1}));
    // The note takes over the invoice's final identity, FV/2011/4, while its own identity is NFV
    // with the prompt's number.
    EXPECT_EQ(*n.final, (Identity{"FV", "2011", 4}));
    EXPECT_EQ(n.buyer.nazwa, "Nowy Nabywca");
    EXPECT_EQ(n.idZFakt, inv.id);
    EXPECT_EQ(n.wartNetto, inv.wartNetto);
    EXPECT_EQ(n.uwagi, "zmiana nabywcy");
    // Faktury_Skorygowane keeps the buyer from before the note and the note's issue date.
    EXPECT_EQ(f.value("select Klient_Nazwa_Nazwisko from Faktury_Skorygowane where Id=?", {n.idFaktSkoryg}).toString(),
              "Stary Nabywca");
    EXPECT_EQ(f.value("select Data_Wyst from Faktury_Skorygowane where Id=?", {n.idFaktSkoryg}).toString(),
              "2011-05-02");
    // The invoice gives up its final identity, yet its view still has two lines under number
    // 4/2011.
    EXPECT_TRUE(f.store.loadHeader(inv.id)->final->isEmpty());
    EXPECT_EQ(f.store.viewLines(4, 2011).size(), 2u); // the lines now show under the note

    // A second note of the same stale invoice finds its view gone and writes nothing.
    const QString before = f.snapshot();
    // inv was loaded before the note, so its view is gone and the save must write nothing.
    EXPECT_EQ(f.store.saveNote(nota, inv, number(1)).status, SaveOutcome::Status::Failed);
    EXPECT_EQ(f.snapshot(), before);

    // A correction of the noted invoice goes through the note's row.
    const Document view = f.picked(r.id);
    const SaveOutcome k = f.store.saveCorrection(f.korektaHeader(), view, {f.correction(view, 1, 9000)}, number(1));
    ASSERT_TRUE(k.saved()) << k.error.toStdString();
    // The correction links to the note's row, and the note, not the invoice, is marked as
    // corrected.
    EXPECT_EQ(f.store.loadHeader(k.id)->idZFakt, r.id);
    EXPECT_TRUE(f.store.loadHeader(r.id)->czyKorekta);
}

TEST(DocumentStore, FailedNoteWritesNothing)
{
    Fixture f;
    const Document inv = f.saved(invoice(1));
    Document nota;
    nota.own.rok = "2011";
    nota.dataWyst = QDate(2011, 5, 2);
    const QString before = f.snapshot();
    // The hook fails the note at its "clear" step, and the snapshot shows that nothing stays
    // written.
    f.store.setStepHook([](const char* s) {
        if (std::string(s) == "clear")
            throw data::Error("awaria");
    });
    EXPECT_EQ(f.store.saveNote(nota, f.picked(inv.id), number(1)).status, SaveOutcome::Status::Failed);
    EXPECT_EQ(f.snapshot(), before);
}

namespace {

// The three kinds of save that can race against each other in the test below.
enum class Kind { Correction, Note, Edit };

// The invoice as a window of the kind loads it: the editing window with its own lines, the
// correction windows as the picker shows the view.
Document loadedFor(Kind kind, DocumentStore& store, qint64 id)
{
    // The editing window works on the document's own lines, while the correction and note windows
    // work on the view.
    if (kind == Kind::Edit)
        return *store.load(id);
    Document d = *store.loadHeader(id);
    d.lines = store.viewLines(d.final->nr, d.final->rok.toInt());
    return d;
}

// One save of the kind against `inv` as `store` loaded it.
SaveOutcome saveOf(Kind kind, Fixture& f, DocumentStore& store, const Document& inv)
{
    switch (kind) {
    // Corrects view place 1 to 50 zł.
    case Kind::Correction: return store.saveCorrection(f.korektaHeader(), inv, {f.correction(inv, 1, 5000)}, number(1));
    case Kind::Note: {
        Document nota;
        nota.own.rok = "2011";
        nota.dataWyst = QDate(2011, 5, 2);
        nota.buyer.nazwa = "Nowy Nabywca";
        return store.saveNote(nota, inv, number(1));
    }
    case Kind::Edit: {
        Document d = inv;
        d.buyer.nazwa = "Poprawiony";
        // The loaded copy is the baseline that replace compares against what is stored.
        return store.replace(d, inv);
    }
    }
    return {};
}

} // namespace

TEST(DocumentStore, ASaveAgainstAnInvoiceAnotherCopyChangedMeanwhileWritesNothing)
{
    // Eight ordered pairs: the first kind is saved through the other connection, and then the
    // second kind is tried.
    const std::pair<Kind, Kind> pairs[] = {
        {Kind::Note, Kind::Correction}, {Kind::Correction, Kind::Note}, {Kind::Edit, Kind::Correction},
        {Kind::Edit, Kind::Note},       {Kind::Correction, Kind::Edit}, {Kind::Note, Kind::Edit},
        {Kind::Note, Kind::Note},       {Kind::Edit, Kind::Edit},
    };
    for (const auto& [first, second] : pairs) {
        // The trace code is first·10 + second, with Correction 0, Note 1 and Edit 2. For example,
        // Note then Correction shows as 10.
        SCOPED_TRACE(int(first) * 10 + int(second));
        Fixture f;
        // A second connection to the same database file, so the two stores see each other's writes
        // only through the file.
        data::Connection other;
        ASSERT_TRUE(other.open(f.db.path));
        DocumentStore otherStore(other);
        const Document inv = f.saved(invoice(2), 6);
        // Both copies load the invoice view; the other one saves first.
        const Document mine = loadedFor(second, f.store, inv.id);
        const Document theirs = loadedFor(first, otherStore, inv.id);
        ASSERT_TRUE(saveOf(first, f, otherStore, theirs).saved());

        const QString before = f.snapshot();
        const SaveOutcome r = saveOf(second, f, f.store, mine);
        EXPECT_EQ(r.status, SaveOutcome::Status::Failed);
        // The refusal must say that the invoice changed in the meantime, not fail in some other
        // way.
        EXPECT_TRUE(r.error.contains("w międzyczasie")) << r.error.toStdString();
        EXPECT_EQ(f.snapshot(), before);
    }
}
