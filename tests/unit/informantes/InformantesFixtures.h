#pragma once
// Data shared by the informant tests (core and screens): valid keys for the home UF of this
// build and taxpayer database files made from the schema template.

#include "TempDatabase.h"
#include "app/ZepInformantes.h"
#include "db/TDMZep.h"
#include "db/ZepSql.h"
#include "validation/ZepDigito.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace informantes_teste {

inline const QString kCNPJ = QStringLiteral("11222333000181");
inline const QString kCNPJ2 = QStringLiteral("11444777000161");
inline const QString kCPF = QStringLiteral("12345678909");

// A state registration that the check digits of the UF accept: searched once over a few digit
// patterns, so the tests follow whatever home UF the build was configured with.
inline QString IEValida(const QString& uf, int salto = 0) {
    const QStringList meios{QStringLiteral("000000000000"), QStringLiteral("123456789012"),
                            QStringLiteral("010000000000"), QStringLiteral("030000000000"),
                            QStringLiteral("990000000000")};
    int achados = 0;
    for (int tamanho = 8; tamanho <= 14; ++tamanho)
        for (const QString& meio : meios)
            for (int prefixo = 0; prefixo < 100; ++prefixo)
                for (int sufixo = 0; sufixo < 100; ++sufixo) {
                    const QString ie = QStringLiteral("%1").arg(prefixo, 2, 10, QLatin1Char('0')) +
                                       meio.left(tamanho - 4) +
                                       QStringLiteral("%1").arg(sufixo, 2, 10, QLatin1Char('0'));
                    if (ChkIE(ie, uf) && achados++ == salto)
                        return ie;
                }
    ADD_FAILURE() << "no valid IE found for " << qPrintable(uf);
    return QString();
}

inline TDadosInformante DadosValidos(const QString& cgc = kCNPJ) {
    TDadosInformante d;
    d.CNPJ = cgc;
    d.UF = HomeUF();
    d.IE = IEValida(HomeUF());
    d.RazSocial = QStringLiteral("EMPRESA TESTE LTDA");
    d.Logradouro = QStringLiteral("RUA DAS FLORES");
    d.Numero = QStringLiteral("123");
    d.Complemento = QStringLiteral("SALA 2");
    d.Bairro = QStringLiteral("CENTRO");
    d.Municipio = QStringLiteral("CAMPINAS");
    d.Cep = QStringLiteral("13010000");
    d.Fax = QStringLiteral("1933334444");
    d.Fone = QStringLiteral("1933335555");
    d.Contato = QStringLiteral("MARIA");
    return d;
}

// A database file with the full schema and one TBID row, left closed. The data module must exist.
inline void CriaBancoInformante(const QString& arquivo, const QString& cnpj, const QString& ie, const QString& uf,
                                const QString& razao, const QString& contipi = QStringLiteral("N")) {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    ASSERT_TRUE(QFile::copy(TempDatabase::ArquivoModeloEsquema(), arquivo)) << qPrintable(arquivo);
    QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFile::WriteOwner);
    ASSERT_TRUE(DMZep().ConectaBanco(arquivo));
    ASSERT_TRUE(ZepSql::Executa(DMZep().IBCConnection(),
                                QStringLiteral("INSERT INTO TBID (CNPJ, IE, UF, RAZSOCIAL, MUNICIPIO, CONTIPI) "
                                               "VALUES (:CNPJ, :IE, :UF, :RAZ, :MUN, :IPI)"),
                                {{QStringLiteral(":CNPJ"), cnpj},
                                 {QStringLiteral(":IE"), ie},
                                 {QStringLiteral(":UF"), uf},
                                 {QStringLiteral(":RAZ"), razao},
                                 {QStringLiteral(":MUN"), QStringLiteral("CAMPINAS")},
                                 {QStringLiteral(":IPI"), contipi}}));
    DMZep().Desconecta();
}

// Rows of a query on the shared connection, each column as trimmed text.
inline QList<QStringList> Linhas(const QString& sql, const QVariantMap& params = {}) {
    QList<QStringList> out;
    QSqlQuery q = DMZep().IBCQuery();
    q.prepare(sql);
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        q.bindValue(it.key(), it.value());
    EXPECT_TRUE(q.exec()) << qPrintable(sql);
    while (q.next()) {
        QStringList linha;
        for (int i = 0; i < q.record().count(); ++i)
            linha << q.value(i).toString().trimmed();
        out << linha;
    }
    return out;
}

// The informant list as "UF|CNPJ|IE|RAZSOCIAL|FILENAME" lines.
inline QStringList ListaInformantes() {
    QStringList out;
    const TClaMemTable& l = DMZep().CDSINF();
    for (int r = 0; r < l.count(); ++r)
        out << QStringList{l.text(r, QStringLiteral("UF")), l.text(r, QStringLiteral("CNPJ")),
                           l.text(r, QStringLiteral("IE")), l.text(r, QStringLiteral("RAZSOCIAL")),
                           l.text(r, QStringLiteral("FILENAME"))}
                   .join(QLatin1Char('|'));
    return out;
}

} // namespace informantes_teste
