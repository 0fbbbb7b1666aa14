// Two copies of the program on one database file, each in a process of its own: both hold the
// shared tables open over more rows than they have read, both save, and neither blocks the other.
// The second copy is this test program started again (support/SecondCopy.h).
#include "support/SecondCopy.h"

#include <gtest/gtest.h>

using namespace documents;

TEST(TwoCopies, BothSaveAndSeeEachOthersDocuments)
{
    TestDb db;
    data::Transaction fill(*db.conn);
    for (int i = 0; i < 300; ++i) { // more rows than any copy reads at its start
        db.conn->exec(QStringLiteral("insert into Klienci (Nr_Klienta, Nazwa_Nazwisko) values (?, ?)"),
                      {QStringLiteral("K%1").arg(i), QStringLiteral("Klient %1").arg(i)});
        db.conn->exec(QStringLiteral("insert into Towary (Symbol, Nazwa) values (?, ?)"),
                      {QStringLiteral("T%1").arg(i), QStringLiteral("Towar %1").arg(i)});
    }
    fill.commit();
    {
        DocumentStore first(*db.conn);
        ASSERT_TRUE(first.saveNew(copies::invoice(), [](const QString&) { return std::optional<qint64>(1); }).saved());
    }
    db.conn->close();

    copies::SecondCopy second(db.path);
    ASSERT_TRUE(second.started());
    copies::ProgramCopy first(db.path);
    EXPECT_EQ(second.ask("save"), "saved 2");
    EXPECT_EQ(second.ask("checkpoint"), "busy=0") << "neither idle copy holds a reading open";
    EXPECT_EQ(first.act("save"), "saved 3");
    EXPECT_EQ(second.ask("save"), "saved 4");
    EXPECT_EQ(first.act("save"), "saved 5");
    EXPECT_EQ(second.ask("numbers"), "1 2 3 4 5 / 5");
    EXPECT_EQ(first.act("numbers"), "1 2 3 4 5 / 5");
    EXPECT_TRUE(second.quit());
}

// Both copies load FV 6 in their editing windows; one saves quantity 6, the other then saves 8:
// the later save is refused with the reason, and the stored invoice keeps the first one's 6.
// Either way round.
TEST(TwoCopies, AnEditSavedOverAnotherCopysEditIsRefused)
{
    for (const bool secondFirst : {false, true}) {
        SCOPED_TRACE(secondFirst);
        TestDb db;
        qint64 id = 0;
        {
            DocumentStore store(*db.conn);
            id = store.saveNew(copies::invoice(), [](const QString&) { return std::optional<qint64>(6); }).id;
        }
        db.conn->close();

        copies::SecondCopy second(db.path);
        ASSERT_TRUE(second.started());
        copies::ProgramCopy first(db.path);
        first.act("load " + std::to_string(id));
        ASSERT_EQ(second.ask(QByteArray("load ") + QByteArray::number(id)), "loaded 6");

        const std::string earlier = secondFirst ? second.ask("edit 8") : first.act("edit 6");
        const std::string later = secondFirst ? first.act("edit 6") : second.ask("edit 8");
        EXPECT_EQ(earlier, "saved");
        EXPECT_TRUE(later.starts_with("failed Nie udało się zapisać faktury: faktura FV/6/2026 została w "
                                      "międzyczasie zmieniona"))
            << later;
        const Document stored = *first.store.load(id);
        EXPECT_EQ(stored.lines.at(0).ilosc, secondFirst ? 8 : 6);
        EXPECT_EQ(stored.wartNetto, Money::fromGrosze(secondFirst ? 80000 : 60000));
        EXPECT_TRUE(second.quit());
    }
}
