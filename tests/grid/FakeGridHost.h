#pragma once
// A small host over a cell store, for driving one feature of the grid without the grid: the
// counts and cells come from the store, the current cell and the fixed counts are plain
// values, displayed columns map to real ones through ColMap, and the calls that change the
// grid's state are noted in Calls, in order. No event is set, so no feature asks for the
// sender; the settings objects that want an owner get this fake, which repaints nothing.
//
// As the toolkit's model tester does for item models, the fake counts what the feature asks of
// it (Asked, by call) and notes every misuse of the host: a cell, rectangle or focus asked for
// past the store's counts, or any of them while the fake is in the middle of a change of its
// structure (Changing). The misuses fail the test when the fake goes.
#include "grid/core/TxgridHost.h"
#include "platform/ui/StringGridCore.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <vector>

template <class Host>
class FakeGridHost : public Host, public grid::TSettingsHost {
public:
    ui::StringGridCore Store;
    grid::TGridPlainProperties Props;
    grid::TTxStringGridEvents NoEvents;
    grid::TNavigation Nav;
    grid::TMouseActions Mouse;
    std::vector<int> ColMap; // displayed → real; empty: the same
    int Col = 1, Row = 1, Footers = 0;
    QStringList Calls;
    mutable std::map<QString, int> Asked; // call → how many times the feature made it
    mutable QStringList Misuse;
    int Changing = 0; // > 0 while the fake changes its rows or columns

    // Marks a change of the fake's structure for its life: nothing may be asked meanwhile.
    struct Change {
        FakeGridHost& Fake;
        explicit Change(FakeGridHost& AFake) : Fake(AFake) { ++Fake.Changing; }
        ~Change() { --Fake.Changing; }
    };

    FakeGridHost(int Cols, int Rows)
    {
        Store.setColCount(Cols);
        Store.setRowCount(Rows);
        Store.setFixedCols(1);
        Store.setFixedRows(1);
    }
    ~FakeGridHost() override
    {
        EXPECT_TRUE(Misuse.isEmpty()) << "the feature misused its host:\n" << Misuse.join('\n').toStdString();
    }
    void note(const QString& Call) { Calls << Call; }
    // Counts a call that names a cell and notes it as a misuse where the cell is none of the
    // store's (columns and rows are real ones, as the host's calls take them).
    void asked(const char* Call, int ACol, int ARow) const
    {
        const QString name = QString::fromLatin1(Call);
        ++Asked[name];
        if (ACol < 0 || ACol >= Store.colCount() || ARow < 0 || ARow >= Store.rowCount())
            Misuse << QStringLiteral("%1%2 outside %3 columns and %4 rows")
                          .arg(name, at(ACol, ARow))
                          .arg(Store.colCount())
                          .arg(Store.rowCount());
        if (Changing > 0)
            Misuse << QStringLiteral("%1%2 during a change of the structure").arg(name, at(ACol, ARow));
    }
    static QString at(int ACol, int ARow) { return QStringLiteral("(%1,%2)").arg(ACol).arg(ARow); }

    const grid::TTxStringGridEvents& Events() const override { return NoEvents; }
    QWidget* Widget() override { return nullptr; }
    const grid::TGridPlainProperties& Plain() const override { return Props; }
    grid::TNavigation& Navigation() override { return Nav; }
    grid::TMouseActions& MouseActions() override { return Mouse; }
    grid::TVAlignment VAlignment() const override { return grid::vtaTop; }

    int ColCount() const override { return Store.colCount(); }
    int RowCount() const override { return Store.rowCount(); }
    int fixedCols() const override { return Store.fixedCols(); }
    int fixedRows() const override { return Store.fixedRows(); }
    int FixedCols() const override { return Store.fixedCols(); }
    int FixedRows() const override { return Store.fixedRows(); }
    int FixedRightCols() const override { return 0; }
    int FixedFooters() const override { return Footers; }
    int col() const override { return Col; }
    int row() const override { return Row; }
    ui::GridOptions options() const override { return Store.options(); }
    grid::TRect platformCellRect(int ACol, int ARow) const override
    {
        asked("platformCellRect", ACol, ARow);
        return {ACol * 64, ARow * 24, ACol * 64 + 64, ARow * 24 + 24};
    }
    bool focusCell(int ACol, int ARow) override
    {
        asked("focusCell", ACol, ARow);
        note("focusCell " + at(ACol, ARow));
        Col = ACol, Row = ARow;
        return true;
    }
    void hideEditor() override { note("hideEditor"); }
    void Invalidate() override { note("Invalidate"); }
    int RemapCol(int ACol) const override
    {
        return ACol >= 0 && ACol < int(ColMap.size()) ? ColMap[std::size_t(ACol)] : ACol;
    }

    grid::TPoint BaseCell(int ACol, int ARow) const override
    {
        asked("BaseCell", ACol, ARow);
        return {ACol, ARow};
    }
    grid::TPoint ShownBaseCell(int ACol, int ARow) const override
    {
        asked("ShownBaseCell", ACol, ARow);
        return {ACol, ARow};
    }
    grid::TGridRect ShownBlock(int ACol, int ARow) const override
    {
        asked("ShownBlock", ACol, ARow);
        return {ACol, ARow, ACol, ARow};
    }
    grid::TPoint CellSpan(int ACol, int ARow) const override
    {
        asked("CellSpan", ACol, ARow);
        return {0, 0};
    }
    bool IsMergedCell(int ACol, int ARow) const override
    {
        asked("IsMergedCell", ACol, ARow);
        return false;
    }
    bool HasNodes() override { return false; }

    QString cells(int ACol, int ARow) const override
    {
        asked("cells", ACol, ARow);
        return Store.cell(ACol, ARow);
    }
    QString GetCellEx(int ACol, int ARow) override
    {
        asked("GetCellEx", ACol, ARow);
        return Store.cell(ACol, ARow);
    }
    void GetVisualProperties(int ACol, int ARow, grid::TGridDrawState&, bool, bool, ui::Brush&, ui::Font&,
                             grid::TAlignment&, grid::TVAlignment&, bool&) override
    {
        asked("GetVisualProperties", ACol, ARow);
    }

    // The settings objects' owner.
    grid::TBaseGrid& HostGrid() override { throw std::logic_error("the fake host has no platform grid"); }
    void RepaintGrid() override {}
    void RepaintGridCell(int ACol, int ARow) override { asked("RepaintGridCell", ACol, ARow); }
    void StretchRightColumn() override {}
    void SetFooterPanelHeight(int) override {}
    void SetFooterPanelVisible(bool) override {}
    void RepaintFooterPanel() override {}
    void SetFixedFooters(int Count) override { Footers = Count; }
    int HostFixedRows() override { return Store.fixedRows(); }
    void HostSetLastRowInFooter(bool) override {}
    quint8 FooterCalc(int) override { return 0; }
    void SetFooterCalc(int, quint8) override {}
    bool IsDesigning() const override { return false; }
    bool RegisterDropTarget() override { return false; }
    void RevokeDropTarget() override {}

private:
    grid::TGridSender Sender() override { throw std::logic_error("the fake host sets no events"); }
};
