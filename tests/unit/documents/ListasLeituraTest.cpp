// Every list reads its rows by column position: loading ten rows or ten thousand starts the same
// number of transactions in the engine (reading a column by name makes the driver rebuild the
// column list, with a catalogue query per NUMERIC column, on every row).
#include "TempDatabase.h"
#include "db/TClaMemTable.h"
#include "documents/TClaListaNF.h"
#include "documents/TClaNotaConsumidor.h"
#include "documents/TClaParticipante.h"
#include "documents/TClaProduto.h"
#include "records/TClaCTRC.h"
#include "records/TClaGnre.h"
#include "records/TClaInventario.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Lista {
    const char* nome;
    // The body of a loop that inserts row I.
    const char* insere;
    std::function<TClaMemTable*()> cria;
    std::function<TResultado(const QSqlDatabase&, TClaMemTable&)> carrega;
};

const Lista kListas[] = {
    {"notas fiscais",
     "INSERT INTO TBNF (ID, MODELO, SERIE, NUMNF, CNPJ, IE, UF, CFOP, DTEMISSAO, VLRTOTAL, VLRBC, VLRICMS, "
     "MESANOAPU) VALUES (0, '55', '1', LPAD(:I, 9, '0'), '11222333000181', 'ISENTO', 'SP', '5102', "
     "DATE '2024-03-05', 10.25, 10.25, 1.85, '032024')",
     TClaListaNF::CriaLista, TClaListaNF::Carrega},
    {"notas de consumidor",
     "INSERT INTO TBNF61 (ID, MODELO, SERIE, NUMNF, DTEMISSAO, UF, VLRTOTAL, MESANOAPU) "
     "VALUES (0, '02', 'D', LPAD(:I, 9, '0'), DATE '2024-03-05', 'SP', 10.25, '032024')",
     NotaConsumidor::CriaLista, NotaConsumidor::CarregaLista},
    {"transporte",
     "INSERT INTO TBCTRC (ID, MESANO, MODELO, SERIE, NUMCTRC, UF, DTEMISSAO, VLRBC, VLRTOTAL) "
     "VALUES (0, '032024', '08', '1', LPAD(:I, 9, '0'), 'SP', DATE '2024-03-05', 10.25, 10.25)",
     TClaCTRC::CriaLista, TClaCTRC::CarregaLista},
    {"GNRE",
     "INSERT INTO TBGNRE (ID, IE, DTGNRE, NUMERO, VALOR, DTVENC, MESANO) "
     "VALUES (0, 'ISENTO', DATE '2024-03-05', :I, 10.25, DATE '2024-03-10', '032024')",
     TClaGnre::CriaLista, TClaGnre::CarregaLista},
    {"produtos", "INSERT INTO TBPR (PRODUTO, DESCRICAO, UNIDADE) VALUES ('P' || :I, 'PRODUTO', 'UN')",
     TClaProduto::CriaLista, TClaProduto::Carrega},
    {"participantes",
     "INSERT INTO TBPART (IDPART, NOME, CNPJ, IE, UF) VALUES (:I, 'NOME ' || :I, LPAD(:I, 14, '0'), 'ISENTO', 'SP')",
     TClaParticipante::CriaLista,
     [](const QSqlDatabase& db, TClaMemTable& l) {
         return TClaParticipante::Seleciona(db, TClaParticipante::Busca::RazaoSocial, QString(), l);
     }},
    {"inventários",
     "INSERT INTO TBPRINV (ID, DESCRICAO, ENVIADO, DTINVENT) VALUES (:I, 'INVENTARIO', 'N', DATE '2024-03-31')",
     TClaInventario::CriaLista, TClaInventario::CarregaLista},
};

// The next transaction number the engine will give, read in a transaction of its own.
qint64 proximaTransacao(const QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE")) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// Transactions started while the list of `linhas` rows loads, and the rows it shows.
std::pair<qint64, int> carrega(const Lista& l, int linhas) {
    TempDatabase banco;
    if (!banco.ok())
        return {-1, -1};
    const QString insere = QString::fromUtf8(l.insere).replace(QStringLiteral(":I"), QStringLiteral(":N"));
    const QString erro = banco.exec(
        QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= %1) DO BEGIN %2; N = N + 1; END END")
            .arg(linhas)
            .arg(insere));
    if (!erro.isEmpty()) {
        ADD_FAILURE() << l.nome << ": " << qPrintable(erro);
        return {-1, -1};
    }
    std::unique_ptr<TClaMemTable> lista(l.cria());
    const qint64 antes = proximaTransacao(banco.db());
    const bool ok = bool(l.carrega(banco.db(), *lista));
    const qint64 depois = proximaTransacao(banco.db());
    EXPECT_TRUE(ok) << l.nome;
    return {depois - antes, lista->count()};
}

} // namespace

TEST(ListasLeitura, MesmasTransacoesParaDezOuDezMilLinhas) {
    for (const Lista& l : kListas) {
        const auto [poucas, dez] = carrega(l, 10);
        const auto [muitas, dezMil] = carrega(l, 10000);
        EXPECT_EQ(dez, 10) << l.nome;
        EXPECT_EQ(dezMil, 10000) << l.nome;
        EXPECT_GT(poucas, 0) << l.nome;
        EXPECT_EQ(poucas, muitas) << l.nome;
    }
}
