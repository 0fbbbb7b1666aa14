// Editing a dataset's rows: the edit buffer, append/edit/post/cancel. Only tables can be edited
// (queries and views are read-only); a posted row is read back so the cache shows what the
// database stored.
#include "platform/data/Dataset.h"

#include "platform/data/Filter.h"
#include "platform/data/Sqlite.h"

namespace data {

using detail::quoteIdent;

// Editing needs an open dataset that is not marked read-only and has a rowid, because post()
// updates by the rowid held in buffer slot 0.
bool Dataset::canModify() const { return isActive() && !readOnly_ && hasRowid_; }

// Leaves a pending insert or edit: a buffer with changes is posted, and one without changes is
// dropped.
void Dataset::checkBrowseMode()
{
    if (state_ == State::Edit || state_ == State::Insert) {
        if (modified_)
            post();
        else
            cancel();
    }
}

void Dataset::append()
{
    requireActive();
    checkBrowseMode();
    if (!canModify())
        throw Error(QStringLiteral("Zbiór danych %1 jest tylko do odczytu").arg(objectName()));
    // Column i sits at buffer slot i+1, with slot 0 left for the rowid, as post() reads it. Three
    // columns give a buffer of 4 and a changed_ of 3.
    buffer_.assign(columns_.size() + (hasRowid_ ? 1 : 0), QVariant());
    // Only the columns marked here go into the INSERT or UPDATE.
    changed_.assign(columns_.size(), false);
    modified_ = false;
    setState(State::Insert);
    emit currentChanged();
}

void Dataset::edit()
{
    requireActive();
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (!canModify())
        throw Error(QStringLiteral("Zbiór danych %1 jest tylko do odczytu").arg(objectName()));
    if (cur_ < 0) { // editing an empty dataset starts a new row
        append();
        return;
    }
    // The buffer copies the row's cells, so cell 0 must hold the rowid that post() reads from
    // buffer_[0].
    const Row& row = rows_[size_t(cur_)];
    buffer_.assign(row.cells.size(), QVariant());
    for (size_t i = 0; i < row.cells.size(); ++i)
        buffer_[i] = row.value(i);
    changed_.assign(columns_.size(), false);
    modified_ = false;
    setState(State::Edit);
}

// Runs the dataset's base select for one rowid through a cached statement, and returns an empty
// Row when the step yields no row.
Dataset::Row Dataset::readRowById(qint64 rowid)
{
    const detail::Borrowed st{conn_->cachedStatement(baseSql() + QStringLiteral(" WHERE rowid = ?"))};
    detail::bind(conn_->handle(), st.get(), 1, rowid);
    Row row;
    if (sqlite3_step(st.get()) == SQLITE_ROW)
        row = detail::readRow(st.get());
    return row;
}

// Gives false with no current row, and also when a fresh read differs from the cached row or finds
// it gone.
bool Dataset::currentRowAsRead()
{
    requireActive();
    if (cur_ < 0 || size_t(cur_) >= rows_.size() || !hasRowid_)
        return false;
    const Row& read = rows_[size_t(cur_)];
    return readRowById(read.rowid()).sameAs(read);
}

void Dataset::post()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    sqlite3* db = conn_ ? conn_->handle() : nullptr;
    if (!db)
        throw Error(QStringLiteral("Brak połączenia z bazą danych"));
    const QString table = quoteIdent(writableTable());
    base(); // the window's position, counted before the write can change it
    // After a write the rows before a window read from the end are read by position; the
    // reading from the end ends before the write.
    endBackward();
    // The names and values are filled together, so the n-th value belongs to the n-th name.
    QStringList names;
    QVariantList values;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (changed_[i]) {
            names << quoteIdent(columns_[i].name);
            values << buffer_[i + 1];
        }
    if (state_ == State::Insert) {
        QString sql;
        // With no column set, DEFAULT VALUES lets the database fill every column.
        if (names.isEmpty())
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        else
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, names.join(QLatin1Char(',')),
                           QStringList(QList<QString>(names.size(), QStringLiteral("?"))).join(QLatin1Char(',')));
        conn_->exec(sql, values);
        const qint64 id = conn_->lastInsertId();
        lastInsertId_ = id;
        Row row = readRowById(id);
        // When the read-back finds nothing, the cache keeps the values as they were in the buffer.
        if (row.empty())
            row = detail::rowFromValues(buffer_);
        rows_.push_back(std::move(row));
        dirty_ = true;
        if (fwd_) {
            ++pendingInserted_;
            insertedIds_.insert(id);
        }
        // A known count grows by one without a recount.
        if (countCache_)
            ++*countCache_;
        buffer_.clear();
        modified_ = false;
        setState(State::Browse);
        // The new row is added at the end of rows_ and made current.
        setCurrent(int(rows_.size()) - 1, false);
    } else {
        const qint64 id = buffer_[0].toLongLong();
        // With no changed column, no UPDATE is run and the cached row stays as it was.
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString& n : names)
                sets << n + QStringLiteral(" = ?");
            // The rowid is bound last, to match the placeholder in WHERE after the SET
            // placeholders.
            values << id;
            conn_->exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(QLatin1Char(','))),
                        values);
            Row row = readRowById(id);
            rows_[size_t(cur_)] = row.empty() ? detail::rowFromValues(buffer_) : std::move(row);
            dirty_ = true;
        }
        buffer_.clear();
        modified_ = false;
        setState(State::Browse);
    }
    emit dataChanged();
    emit currentChanged();
}

// Edits live only in buffer_, and an appended row reaches rows_ only in post(), so dropping the
// buffer leaves the cache as it was.
void Dataset::cancel()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    buffer_.clear();
    modified_ = false;
    setState(State::Browse);
    emit currentChanged();
}

} // namespace data
