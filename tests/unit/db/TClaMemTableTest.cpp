#include "db/TClaMemTable.h"
#include "db/TDMZep.h"

#include <QDate>
#include <QSortFilterProxyModel>
#include <gtest/gtest.h>

namespace {

TClaMemTable* informantes(QObject* dono) {
    auto* t = new TClaMemTable({{"CNPJ", 14}, {"IE", 14}, {"UF", 2}, {"RAZSOCIAL", 60}}, dono);
    t->append({{"CNPJ", "11222333000181"}, {"IE", "110042490114"}, {"UF", "SP"}, {"RAZSOCIAL", "Zeta Comercio"}});
    t->append({{"CNPJ", "44555666000172"}, {"IE", "ISENTO"}, {"UF", "MG"}, {"RAZSOCIAL", "alfa industria"}});
    t->append({{"CNPJ", "44555666000172"}, {"IE", "0620012345"}, {"UF", "MG"}, {"RAZSOCIAL", "Beta Servicos"}});
    return t;
}

} // namespace

TEST(TClaMemTable, AppendsReadsAndCutsTextToTheFieldSize) {
    QObject dono;
    TClaMemTable t({{"CNPJ", 14}, {"UF", 2}, {"QTD", 0, QMetaType::LongLong}, {"DATA", 0, QMetaType::QDate}}, &dono);
    EXPECT_EQ(t.columnCount(), 4);
    EXPECT_EQ(t.headerData(3, Qt::Horizontal).toString(), "DATA");
    EXPECT_EQ(t.fieldIndex("uf"), 1);
    EXPECT_EQ(t.fieldIndex("NADA"), -1);

    t.append({{"CNPJ", "112223330001819999"}, {"UF", "sp"}, {"QTD", "12"}});
    t.appendRow({"1", "RJ", 3, QDate(2024, 2, 29)});
    ASSERT_EQ(t.count(), 2);
    EXPECT_EQ(t.text(0, "CNPJ"), "11222333000181");
    EXPECT_EQ(t.value(0, "QTD").toLongLong(), 12);
    EXPECT_TRUE(t.value(0, "DATA").isNull());
    EXPECT_EQ(t.value(1, "DATA").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(t.data(t.index(1, 1)).toString(), "RJ");
    EXPECT_FALSE(t.text(0, "UF").isNull()); // a text field is never null

    EXPECT_TRUE(t.setValue(1, "UF", "MGX"));
    EXPECT_EQ(t.text(1, "UF"), "MG");
    EXPECT_TRUE(t.remove(0));
    EXPECT_FALSE(t.remove(5));
    EXPECT_EQ(t.count(), 1);
    EXPECT_EQ(t.text(0, "CNPJ"), "1");
    t.clear();
    EXPECT_EQ(t.rowCount(), 0);
}

TEST(TClaMemTable, LocatesBySeveralFields) {
    QObject dono;
    TClaMemTable* t = informantes(&dono);
    EXPECT_EQ(t->locate({"CNPJ", "IE"}, {"44555666000172", "0620012345"}), 2);
    EXPECT_EQ(t->locate({"CNPJ", "IE"}, {"44555666000172", "isento"}), -1);
    EXPECT_EQ(t->locate({"CNPJ", "IE"}, {"44555666000172", "isento"}, TClaMemTable::CaseInsensitive), 1);
    EXPECT_EQ(t->locate({"RAZSOCIAL"}, {"Beta"}), -1);
    EXPECT_EQ(t->locate({"RAZSOCIAL"}, {"Beta"}, TClaMemTable::PartialKey), 2);
    EXPECT_EQ(t->locate({"UF", "RAZSOCIAL"}, {"mg", "ALFA"}, TClaMemTable::PartialKey | TClaMemTable::CaseInsensitive),
              1);
    EXPECT_EQ(t->locate({"NADA"}, {"x"}), -1);
    EXPECT_EQ(t->locate({"UF", "IE"}, {"MG"}), -1);
}

TEST(TClaMemTable, OrdersByAFieldStablyAndKeepsSelectionsOnTheirRows) {
    QObject dono;
    TClaMemTable* t = informantes(&dono);
    const QPersistentModelIndex zeta = t->index(0, 3);
    t->sortBy("RAZSOCIAL");
    EXPECT_EQ(t->text(0, "RAZSOCIAL"), "alfa industria");
    EXPECT_EQ(t->text(1, "RAZSOCIAL"), "Beta Servicos");
    EXPECT_EQ(t->text(2, "RAZSOCIAL"), "Zeta Comercio");
    EXPECT_EQ(zeta.row(), 2);
    // Equal keys keep their order (the two MG rows), descending puts SP first.
    t->sortBy("UF", Qt::DescendingOrder);
    EXPECT_EQ(t->text(0, "UF"), "SP");
    EXPECT_EQ(t->text(1, "RAZSOCIAL"), "alfa industria");
    EXPECT_EQ(t->text(2, "RAZSOCIAL"), "Beta Servicos");
    EXPECT_EQ(zeta.row(), 0);
}

TEST(TClaMemTable, WorksUnderASortFilterProxy) {
    QObject dono;
    TClaMemTable* t = informantes(&dono);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(t);
    proxy.setFilterKeyColumn(t->fieldIndex("UF"));
    proxy.setFilterFixedString("MG");
    proxy.sort(t->fieldIndex("IE"));
    ASSERT_EQ(proxy.rowCount(), 2);
    EXPECT_EQ(proxy.index(0, 1).data().toString(), "0620012345");
    t->append({{"CNPJ", "1"}, {"IE", "000"}, {"UF", "MG"}});
    ASSERT_EQ(proxy.rowCount(), 3);
    EXPECT_EQ(proxy.index(0, 1).data().toString(), "000");
    t->remove(t->locate({"CNPJ"}, {"1"}));
    EXPECT_EQ(proxy.rowCount(), 2);
}

TEST(TDMZep, HoldsTheSharedTablesWithTheirFields) {
    TDMZep dm;
    EXPECT_EQ(TDMZep::Instance(), &dm);
    EXPECT_EQ(&DMZep(), &dm);
    EXPECT_EQ(dm.objectName(), "DMZep");
    EXPECT_EQ(dm.CDSINF().fieldNames().join(' '), "CNPJ IE UF RAZSOCIAL MUNICIPIO FILENAME");
    EXPECT_EQ(dm.TBNotas().fieldNames().join(' '), "CNPJ NUMNF MODELO SERIE DTEMISSAO IE UF");
    const QString longo(300, QLatin1Char('x'));
    dm.CDSINF().append({{"FILENAME", longo}});
    EXPECT_EQ(dm.CDSINF().text(0, "FILENAME").size(), 240);
    EXPECT_FALSE(dm.Conectado());
    EXPECT_EQ(dm.IBCConnection().connectionName(), TDMZep::kConexao);
    EXPECT_EQ(dm.IBCConnection().driverName(), "QIBASE");
}
