/*
 * Numbers, writes, loads and replaces invoice documents in the Faktura and Faktura_Szczegoly
 * tables, with before-images in Pozycje_Skorygowane and Faktury_Skorygowane. saveNew,
 * saveCorrection and saveNote each hand a write lambda to numbered, which opens the transaction,
 * settles the number and runs the lambda; replace opens its own transaction and keeps the stored
 * number. Each write step first calls step, so a hook can throw partway through. Any thrown error
 * is caught, becomes a Failed SaveOutcome with a user sentence, and leaves the transaction without
 * its commit. Conflicts are caught by comparing the stored row with the loaded Document, and by
 * guarded updates whose affected-row count must be exactly 1.
 */
#include "documents/DocumentStore.h"

#include "documents/DocumentRows.h"
#include "platform/data/Connection.h"
#include "platform/data/Error.h"

namespace documents {

using rows::Row;

namespace {

// The type code of a VAT invoice, the only type saveNew gives a final view of its own.
const QString FV = QStringLiteral("FV");

// What a document of a type is called in a failure sentence ("Nie udało się zapisać faktury").
QString documentWord(const QString& typ)
{
    if (typ == QLatin1String("PFV"))
        return QStringLiteral("faktury proforma");
    if (typ == QLatin1String("KFV"))
        return QStringLiteral("korekty faktury");
    if (typ == QLatin1String("NFV"))
        return QStringLiteral("noty korygującej");
    // Any other code, "FV" or an empty type included, gets the plain invoice word.
    return QStringLiteral("faktury");
}

// The remarks and the fixed currency columns of a header.
void setHeaderTail(Row& row, const QString& uwagi)
{
    // Every header written through this gets currency PLN and zero euro totals, whatever the
    // Document holds.
    row.set("Uwagi", uwagi).set("Waluta", QStringLiteral("PLN")).set("Wart_Netto_Eu", 0).set("Wart_Brutto_Eu", 0);
}

void setOwnIdentity(Row& row, const QString& typ, qint64 nr, const QString& rok)
{
    row.set("Typ", typ).set("Nr", nr).set("Rok", rok);
}

// These three columns are what the guarded updates in replace, saveCorrection and saveNote match
// on, so clearing or changing them makes those updates hit 0 rows.
void setFinalIdentity(Row& row, const Identity& f)
{
    row.set("Typ_Koncowy", f.typ).set("Nr_Koncowy", f.nr).set("Rok_Koncowy", f.rok);
}

// Whether the stored header `stored` is still the one a window loaded: every column an edit, a
// correction or a note writes (a printed duplicate does not count). `correctionFlag` tells
// whether a correction saved meanwhile counts as a change.
bool sameHeader(const Document& stored, const Document& loaded, bool correctionFlag)
{
    // Lines are not compared here; replace compares them separately. saveCorrection passes false,
    // so an invoice already flagged by an earlier correction still matches; saveNote and replace
    // pass true.
    return stored.id == loaded.id && stored.own == loaded.own && stored.final == loaded.final
        && (!correctionFlag || stored.czyKorekta == loaded.czyKorekta) && stored.buyer == loaded.buyer
        && stored.dataWyst == loaded.dataWyst && stored.dataSprzedarzy == loaded.dataSprzedarzy
        && stored.miejsceWyst == loaded.miejsceWyst && stored.formaZaplaty == loaded.formaZaplaty
        && stored.iloscDni == loaded.iloscDni && stored.dataZaplaty == loaded.dataZaplaty && stored.mode == loaded.mode
        && stored.wartNetto == loaded.wartNetto && stored.wartBrutto == loaded.wartBrutto
        && stored.uwagi == loaded.uwagi;
}

// Refuses the write when the stored invoice `invoice.id` is no longer the invoice view the window
// loaded: another window or another copy of the program saved a note, a correction or an edit
// of it meanwhile. Runs inside the save's transaction, so nothing can change it until the commit.
void requireLoadedView(data::Connection& c, const Document& invoice, bool correctionFlag)
{
    const QList<QVariantMap> r = c.selectRows(QStringLiteral("select * from Faktura where Id=?"), {invoice.id});
    if (r.isEmpty())
        throw data::Error(QStringLiteral("faktura nie została znaleziona w bazie danych"));
    // A missing row and a changed row give different messages, so the user can tell a deleted
    // invoice from one edited elsewhere.
    if (!sameHeader(rows::headerFrom(r.first()), invoice, correctionFlag))
        throw data::Error(changedMeanwhileText(invoice));
}

} // namespace

QString changedMeanwhileText(const Document& invoice)
{
    // The final identity is named when it is present and not empty, otherwise the own identity; a
    // pro forma, which has no final view, is therefore named by its own number.
    return changedMeanwhileText(invoice.final && !invoice.final->isEmpty() ? *invoice.final : invoice.own);
}

QString changedMeanwhileText(const Identity& shown)
{
    return QStringLiteral("faktura %1 została w międzyczasie zmieniona w innym oknie lub innej kopii programu "
                          "(skorygowana, objęta notą lub poprawiona). Należy wybrać ją ponownie")
        .arg(shown.text());
}

QString saveFailureText(const QString& what, const QString& detail)
{
    // For example, "faktury" with detail "brak połączenia" gives "Nie udało się zapisać faktury:
    // brak połączenia"; an empty detail leaves out the colon.
    QString t = QStringLiteral("Nie udało się zapisać %1").arg(what);
    if (!detail.isEmpty())
        t += QStringLiteral(": ") + detail;
    return t;
}

DocumentStore::DocumentStore(data::Connection& c) : c_(c) {}

void DocumentStore::step(const char* name) const
{
    // Without a hook this does nothing; a hook that throws ends the write, and numbered or replace
    // turns the throw into a failure.
    if (hook_)
        hook_(name);
}

SaveOutcome DocumentStore::numbered(const QString& typ, const QString& rok, const FirstNumberPrompt& prompt,
                                    const QString& what, const std::function<qint64(qint64 nr)>& write)
{
    SaveOutcome out;
    // The user's answer, carried from the first pass to the second.
    std::optional<qint64> prompted;
    try {
        // The first pass finds out whether the user must be asked; the question is put outside
        // the transaction, and the number is decided again inside it.
        for (int pass = 0; pass < 2; ++pass) {
            {
                data::Transaction t(c_);
                const NextNumber n = nextNumber(c_, typ, rok);
                // On the second pass nextNumber may no longer ask (another copy numbered
                // meanwhile); the stored sequence then wins and the prompted number is dropped.
                // Because prompted is set by then, the second pass always returns here.
                if (!n.askFirst || prompted) {
                    out.nr = n.askFirst ? *prompted : n.nr;
                    out.id = write(out.nr);
                    // The commit comes after write returns, so a throw from write or from a step
                    // hook leaves everything uncommitted.
                    t.commit();
                    out.status = SaveOutcome::Status::Saved;
                    return out;
                }
            }
            // The first transaction has already ended without its commit, so no lock is held while
            // the user answers. An empty prompt function counts as a cancel.
            prompted = prompt ? prompt(firstNumberQuestion(typ)) : std::nullopt;
            if (!prompted) {
                out.status = SaveOutcome::Status::Cancelled;
                return out;
            }
        }
    } catch (const data::Error& e) {
        out.error = saveFailureText(what, e.cause());
    } catch (const std::exception& e) {
        // Errors other than data::Error carry only what(), read in the local 8-bit encoding.
        out.error = saveFailureText(what, QString::fromLocal8Bit(e.what()));
    }
    out.status = SaveOutcome::Status::Failed;
    // nr may already be set before write threw; both are reset so a failure never reports a number
    // or key.
    out.nr = 0;
    out.id = 0;
    return out;
}

namespace {

// Inserts the lines of a VAT invoice or pro forma written by the document `id` numbered `nr`,
// numbered from 1; `view` tells whether they belong to the document's own final view.
void insertOwnLines(data::Connection& c, qint64 id, qint64 nr, const Document& d, bool ownView)
{
    // Lp runs 1, 2, 3… in the order of d.lines, and the same value is used as the line's place in
    // the view.
    int lp = 0;
    for (const DocumentLine& l : d.lines) {
        ++lp;
        Row row;
        row.set("Id_Fakt", id).set("Lp", lp);
        rows::setLineValues(row, l);
        rows::setLineWriter(row, d.own.typ, nr, d);
        // The view place is the document number, the year as a number and lp, which is the pair
        // viewLines later selects on.
        if (ownView)
            rows::setView(row, ViewPlace{nr, rows::yearNumber(d.own.rok), lp});
        row.insertInto(c, "Faktura_Szczegoly");
    }
}

} // namespace

SaveOutcome DocumentStore::saveNew(const Document& doc, const FirstNumberPrompt& prompt)
{
    // A pro forma (or any type other than "FV") gets no final identity, and its lines get no view
    // place.
    const bool ownView = doc.own.typ == FV;
    // The lambda runs inside numbered's transaction with the chosen number and returns the new
    // header key that numbered reports.
    return numbered(doc.own.typ, doc.own.rok, prompt, documentWord(doc.own.typ), [&](qint64 nr) {
        step("header");
        Row h;
        setOwnIdentity(h, doc.own.typ, nr, doc.own.rok);
        rows::setHeader(h, doc);
        // The final identity is the invoice's own type, year and newly given number.
        if (ownView)
            setFinalIdentity(h, Identity{doc.own.typ, doc.own.rok, nr});
        setHeaderTail(h, doc.uwagi);
        const qint64 id = h.insertInto(c_, "Faktura");
        step("lines");
        insertOwnLines(c_, id, nr, doc, ownView);
        return id;
    });
}

SaveOutcome DocumentStore::replace(const Document& doc, const Document& loaded)
{
    SaveOutcome out;
    const QString what = documentWord(doc.own.typ);
    try {
        data::Transaction t(c_);
        // A key of 0 or less skips the lookup and is treated like a missing row.
        const std::optional<Document> stored = doc.id > 0 ? load(doc.id) : std::nullopt;
        // The window's loaded copy must be the very invoice being saved; otherwise the stale-check
        // below would compare the wrong rows.
        if (!stored || loaded.id != doc.id)
            throw data::Error(QStringLiteral("nie wybrano faktury do poprawy albo została usunięta"));
        if (!stored->isEditable())
            throw data::Error(QStringLiteral("faktura %1 została w międzyczasie skorygowana lub objęta notą")
                                  .arg(stored->own.text()));
        // Another window or copy saved this invoice since the window loaded it: this save would
        // put its own over that one, unseen.
        if (!sameHeader(*stored, loaded, true) || stored->lines != loaded.lines)
            throw data::Error(changedMeanwhileText(loaded));
        step("header");
        Row h;
        setOwnIdentity(h, doc.own.typ, doc.own.nr, doc.own.rok);
        rows::setHeader(h, doc);
        // The final identity is written again as the own identity, which keeps the lines' view
        // columns (number, year) in step with the header.
        setFinalIdentity(h, doc.own);
        setHeaderTail(h, doc.uwagi);
        // Only while the row is still an editable invoice of its own view.
        if (h.update(c_, "Faktura",
                     QStringLiteral("Id=? and Czy_Korekta=0 and Typ_Koncowy=? and Rok_Koncowy=? and Nr_Koncowy=?"),
                     {doc.id, stored->own.typ, stored->own.rok, stored->own.nr})
            != 1)
            throw data::Error(changedMeanwhileText(*stored));
        // The update above is matched on Czy_Korekta=0 and the stored final identity and must hit
        // exactly one row; a correction or note saved after the checks makes it hit 0 and throw.
        // Only then are all old lines deleted and doc.lines written anew in the same transaction.
        step("delete");
        c_.exec(QStringLiteral("delete from Faktura_Szczegoly where Id_Fakt=?"), {doc.id});
        step("lines");
        insertOwnLines(c_, doc.id, doc.own.nr, doc, true);
        t.commit();
        out.status = SaveOutcome::Status::Saved;
        out.id = doc.id;
        // The number is the stored one; replace never asks the user.
        out.nr = doc.own.nr;
        return out;
    } catch (const data::Error& e) {
        out.error = saveFailureText(what, e.cause());
    } catch (const std::exception& e) {
        out.error = saveFailureText(what, QString::fromLocal8Bit(e.what()));
    }
    out.status = SaveOutcome::Status::Failed;
    return out;
}

SaveOutcome DocumentStore::saveCorrection(const Document& korekta, const Document& invoice,
                                          const std::vector<CorrectedLine>& lines, const FirstNumberPrompt& prompt)
{
    const QString typ = QStringLiteral("KFV");
    // The correction is numbered in its own year under type "KFV"; everything below runs in that
    // transaction.
    return numbered(typ, korekta.own.rok, prompt, documentWord(typ), [&](qint64 nr) {
        // Checked inside the transaction, before any row is written: the invoice must have a key
        // and a non-empty final view.
        if (!invoice.final || invoice.final->isEmpty() || invoice.id <= 0)
            throw data::Error(QStringLiteral("korygowana faktura nie ma już swojego widoku"));
        const Identity& view = *invoice.final;
        requireLoadedView(c_, invoice, false);
        // The correction's own data; the buyer, place and price mode are the invoice's.
        Document header = korekta;
        // Only the identity, sale date, place, buyer and price mode are replaced; the other header
        // values stay those of korekta.
        header.own = Identity{typ, korekta.own.rok, nr};
        header.dataSprzedarzy = invoice.dataSprzedarzy;
        header.miejsceWyst = invoice.miejsceWyst;
        header.buyer = invoice.buyer;
        header.mode = invoice.mode;

        step("header");
        Row h;
        setOwnIdentity(h, typ, nr, header.own.rok);
        rows::setHeader(h, header);
        // The correction header points at the invoice's view number, view year and key, and gets
        // no final identity, so it is not a view itself.
        h.set("Nr_Z_Fakt", view.nr).set("Rok_Z_Fakt", view.rok).set("Id_Z_Fakt", invoice.id);
        setHeaderTail(h, korekta.uwagi);
        const qint64 id = h.insertInto(c_, "Faktura");

        step("flag");
        // Matched on the final identity; a note that cleared it meanwhile leaves 0 rows and the
        // whole correction is refused.
        if (c_.exec(QStringLiteral("update Faktura set Czy_Korekta=1 "
                                   "where Id=? and Typ_Koncowy=? and Rok_Koncowy=? and Nr_Koncowy=?"),
                    {invoice.id, view.typ, view.rok, view.nr})
            != 1)
            throw data::Error(changedMeanwhileText(invoice));

        // Each corrected line writes three rows (before-image, new line, reversal) sharing the
        // same lp, counted from 1 in the order of `lines`.
        int lp = 0;
        for (const CorrectedLine& cl : lines) {
            ++lp;
            // The old line must still sit in a view and have a stored key, or it cannot be
            // detached below.
            if (!cl.before.view || cl.before.view->isDetached() || cl.before.id <= 0)
                throw data::Error(QStringLiteral("pozycja %1 nie należy już do faktury").arg(lp));
            // The new line takes the old line's place in the invoice view.
            const int place = cl.before.view->lpKoncowe;
            auto links = [&](Row& r, const QString& lineTyp) {
                rows::setLineWriter(r, lineTyp, nr, header);
                r.set("Nr_Z_Fakt", view.nr).set("Id_Z_Fakt", invoice.id);
            };
            // The old line's prices as the windows read them: a price never written counts 0.
            DocumentLine old = cl.before;
            old.cena = old.cena.value_or(0.0);
            old.cenaBrutto = old.cenaBrutto.value_or(0.0);

            step("before-image");
            Row b;
            // The before-image keeps the old line's own Lp in Lp_Z_Fakt and gets its own key,
            // which the new line refers to.
            b.set("Id_Fakt", id).set("Lp", lp).set("Lp_Z_Fakt", cl.before.lp);
            rows::setLineValues(b, old);
            links(b, typ);
            const qint64 beforeId = b.insertInto(c_, "Pozycje_Skorygowane");

            step("new line");
            DocumentLine after = cl.after;
            after.cena = after.cena.value_or(0.0);
            after.cenaBrutto = after.cenaBrutto.value_or(0.0);
            Row n;
            n.set("Id_Fakt", id).set("Lp", lp).set("Lp_Z_Fakt", place);
            rows::setLineValues(n, after);
            links(n, typ);
            // The link to the before-image key, and the view place set next, make viewLines list
            // the new line where the old one stood.
            n.set("Id_Pozyc_Skoryg", beforeId);
            rows::setView(n, ViewPlace{view.nr, rows::yearNumber(view.rok), place});
            n.insertInto(c_, "Faktura_Szczegoly");

            step("reversal");
            // The reversal copies the old line with quantity and amounts negated: 3 units at netto
            // 100.00 become -3 and -100.00. It is written under "KFVb" and gets no view place.
            DocumentLine reversal = old;
            reversal.ilosc = -old.ilosc;
            reversal.netto = -old.netto;
            reversal.vat = -old.vat;
            reversal.brutto = -old.brutto;
            Row r;
            r.set("Id_Fakt", id).set("Lp", lp).set("Lp_Z_Fakt", cl.before.lp);
            rows::setLineValues(r, reversal);
            links(r, typ + QLatin1Char('b'));
            r.insertInto(c_, "Faktura_Szczegoly");

            // Zeroing the view columns detaches the old line: viewLines skips it, and a second
            // correction of it fails the isDetached check. Exactly one row must change; another
            // copy that detached it first leaves 0 rows, and the error names the view place.
            step("detach");
            // Only a line still in this view: another copy of the program may have corrected it.
            if (c_.exec(QStringLiteral("update Faktura_Szczegoly set Czy_Korekta=1, Faktura_Nr_Koncowy=0, "
                                       "Faktura_Rok_Koncowy=0, Id_Z_Fakt=0, Lp_Z_Fakt=0, Nr_Z_Fakt=0 "
                                       "where Id=? and Faktura_Nr_Koncowy=? and Faktura_Rok_Koncowy=?"),
                        {cl.before.id, view.nr, rows::yearNumber(view.rok)})
                != 1)
                throw data::Error(QStringLiteral("pozycja %1 została w międzyczasie skorygowana w innym oknie "
                                                 "lub innej kopii programu")
                                      .arg(place));
        }
        // The correction header key, which numbered reports as the outcome's id.
        return id;
    });
}

SaveOutcome DocumentStore::saveNote(const Document& nota, const Document& invoice, const FirstNumberPrompt& prompt)
{
    const QString typ = QStringLiteral("NFV");
    return numbered(typ, nota.own.rok, prompt, documentWord(typ), [&](qint64 nr) {
        if (!invoice.final || invoice.final->isEmpty() || invoice.id <= 0)
            throw data::Error(QStringLiteral("faktura nie ma już swojego widoku"));
        const Identity& view = *invoice.final;
        // Here a correction saved since loading counts as a change (true), unlike in
        // saveCorrection.
        requireLoadedView(c_, invoice, true);
        // Both note rows refer to the invoice and take its final identity, which is how the note
        // takes over the view.
        auto refersTo = [&](Row& r) {
            r.set("Nr_Z_Fakt", view.nr).set("Rok_Z_Fakt", view.rok).set("Id_Z_Fakt", invoice.id);
            setFinalIdentity(r, view);
        };

        step("before-image");
        // The before-image is the invoice header as the window loaded it, with only the issue date
        // replaced by the note's.
        Document old = invoice;
        old.dataWyst = nota.dataWyst;
        Row b;
        setOwnIdentity(b, typ, nr, nota.own.rok);
        rows::setHeader(b, old);
        refersTo(b);
        const qint64 beforeId = b.insertInto(c_, "Faktury_Skorygowane");

        step("note");
        // The note header is the same header with the note's issue date and buyer. It points at
        // the before-image through Id_Fakt_Skoryg and carries the note's own remarks.
        Document changed = invoice;
        changed.dataWyst = nota.dataWyst;
        changed.buyer = nota.buyer;
        Row n;
        setOwnIdentity(n, typ, nr, nota.own.rok);
        rows::setHeader(n, changed);
        refersTo(n);
        n.set("Id_Fakt_Skoryg", beforeId).set("Uwagi", nota.uwagi);
        const qint64 id = n.insertInto(c_, "Faktura");

        // Clearing the invoice's final identity hands the view to the note. The match includes the
        // loaded Czy_Korekta, so a correction or another note saved since gives 0 rows and a
        // refusal.
        step("clear");
        // The invoice must still hold the view the note takes over, with no correction since.
        if (c_.exec(QStringLiteral("update Faktura set Typ_Koncowy='', Rok_Koncowy='', Nr_Koncowy=0 "
                                   "where Id=? and Typ_Koncowy=? and Rok_Koncowy=? and Nr_Koncowy=? "
                                   "and Czy_Korekta=?"),
                    {invoice.id, view.typ, view.rok, view.nr, invoice.czyKorekta ? 1 : 0})
            != 1)
            throw data::Error(changedMeanwhileText(invoice));
        return id;
    });
}

bool DocumentStore::markDuplicate(qint64 id, const QDate& date)
{
    data::Transaction t(c_);
    Row r;
    r.set("Czy_Duplikat", true).set("Data_Duplikatu", date);
    // No matching row: the destructor runs without a commit and false is returned. The duplicate
    // columns are not compared by sameHeader, so printing a duplicate never makes a later save
    // refuse.
    if (r.update(c_, "Faktura", QStringLiteral("Id=?"), {id}) != 1)
        return false;
    t.commit();
    return true;
}

std::optional<Document> DocumentStore::loadHeader(qint64 id) const
{
    const QList<QVariantMap> r = c_.selectRows(QStringLiteral("select * from Faktura where Id=?"), {id});
    if (r.isEmpty())
        return std::nullopt;
    // Id is expected to be unique; the first returned row is taken.
    return rows::headerFrom(r.first());
}

std::optional<Document> DocumentStore::load(qint64 id) const
{
    std::optional<Document> d = loadHeader(id);
    if (!d)
        return d;
    // Lines come in Lp order, then by Id, so a correction's rows sharing one Lp keep their insert
    // order.
    for (const QVariantMap& r :
         c_.selectRows(QStringLiteral("select * from Faktura_Szczegoly where Id_Fakt=? order by Lp, Id"), {id}))
        d->lines.push_back(rows::lineFrom(r));
    return d;
}

std::vector<DocumentLine> DocumentStore::viewLines(qint64 nrKoncowy, int rokKoncowy) const
{
    std::vector<DocumentLine> lines;
    // 0/0 is what the detach in saveCorrection writes, so those lines are never returned as a
    // view.
    if (nrKoncowy == 0 && rokKoncowy == 0)
        return lines; // detached lines belong to no view
    for (const QVariantMap& r : c_.selectRows(
             QStringLiteral("select * from Faktura_Szczegoly where Faktura_Nr_Koncowy=? and Faktura_Rok_Koncowy=? "
                            "order by Lp, Lp_Koncowe, Id"),
             {nrKoncowy, rokKoncowy}))
        lines.push_back(rows::lineFrom(r));
    return lines;
}

} // namespace documents
