#include "TempDatabase.h"

#include "app/ZepDialogs.h"
#include "db/ClaApiFdb.h"
#include "db/TClaConst.h"
#include "db/TDMZep.h"
#include "db/ZepCriTab.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Collects what the routines would have shown, so a broken template explains itself.
class ColetaMensagens final : public DialogHandler {
public:
    ColetaMensagens() : anterior_(SetDialogHandler(this)) {}
    ~ColetaMensagens() override { SetDialogHandler(anterior_); }
    void message(DialogKind, const QString&, const QString& text) override { textos << text; }
    bool confirm(DialogKind kind, const QString&, const QString& text) override {
        textos << text;
        return kind == DialogKind::ConfirmYes;
    }
    bool inputText(const QString&, const QString&, QString&) override { return false; }
    QStringList chooseFiles(DialogKind, const FileDialogRequest&) override { return {}; }
    bool chooseFont(FontChoice&, bool) override { return false; }

    QStringList textos;

private:
    DialogHandler* anterior_;
};

struct Modelo {
    QTemporaryDir dir;
    QString arquivo;
    QString erro; // empty when the template was built
};

// Built on first use and kept for the whole test binary (function-local statics: thread-safe
// initialisation, removed at exit with their folders).
const Modelo& modeloEsquema() {
    static Modelo m;
    static const bool feito = [] {
        m.arquivo = m.dir.filePath(QStringLiteral("MODELO_ESQUEMA.FDB"));
        ColetaMensagens coleta;
        if (!ZepCriTab::Executa(m.arquivo))
            m.erro = QStringLiteral("schema template failed: ") + coleta.textos.join(QStringLiteral(" | "));
        return true;
    }();
    Q_UNUSED(feito);
    return m;
}

const Modelo& modeloVazio() {
    static Modelo m;
    static const bool feito = [] {
        m.arquivo = m.dir.filePath(QStringLiteral("MODELO_VAZIO.FDB"));
        const TClaConst& c = TClaConst::Instance();
        QString erro;
        if (!ClaApiFdb::CriaBanco(m.arquivo, c.GetUserBcoFDB(), c.GetPassBcoFDB(), erro))
            m.erro = QStringLiteral("empty template failed: ") + erro;
        return true;
    }();
    Q_UNUSED(feito);
    return m;
}

bool copiaModelo(const Modelo& modelo, const QString& destino) {
    if (!modelo.erro.isEmpty()) {
        ADD_FAILURE() << qPrintable(modelo.erro);
        return false;
    }
    if (!QFile::copy(modelo.arquivo, destino)) {
        ADD_FAILURE() << "cannot copy the template database to " << qPrintable(destino);
        return false;
    }
    QFile::setPermissions(destino, QFile::permissions(destino) | QFile::WriteOwner | QFile::ReadOwner);
    return true;
}

QSqlQuery preparaEExecuta(const QSqlDatabase& db, const QString& sql, const QVariantMap& params, bool& ok) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (params.isEmpty()) {
        ok = query.exec(sql);
        return query;
    }
    ok = query.prepare(sql);
    if (ok) {
        for (auto it = params.constBegin(); it != params.constEnd(); ++it)
            query.bindValue(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(), it.value());
        ok = query.exec();
    }
    return query;
}

} // namespace

TempDatabase::TempDatabase() : TempDatabase(Opcoes{}) {}

TempDatabase::TempDatabase(const Opcoes& opcoes) {
    if (!dir_.isValid()) {
        ADD_FAILURE() << "cannot create a temporary folder";
        return;
    }
    arquivo_ = dir_.filePath(opcoes.nomeArquivo);
    if (!TDMZep::Instance())
        dmProprio_ = std::make_unique<TDMZep>();

    switch (opcoes.conteudo) {
    case Conteudo::Esquema:
        ok_ = copiaModelo(modeloEsquema(), arquivo_);
        break;
    case Conteudo::Vazio:
        ok_ = copiaModelo(modeloVazio(), arquivo_);
        break;
    case Conteudo::Nenhum:
        ok_ = true;
        return;
    }
    if (ok_ && opcoes.conectar)
        ok_ = conecta();
}

TempDatabase::~TempDatabase() {
    if (conectou_ && TDMZep::Instance())
        TDMZep::Instance()->Desconecta();
    dmProprio_.reset();
}

TDMZep& TempDatabase::dm() { return DMZep(); }

QSqlDatabase TempDatabase::db() const { return QSqlDatabase::database(TDMZep::kConexao, false); }

bool TempDatabase::conecta() {
    ColetaMensagens coleta;
    if (!DMZep().ConectaBanco(arquivo_)) {
        ADD_FAILURE() << "cannot open " << qPrintable(arquivo_) << ": "
                      << qPrintable(coleta.textos.join(QStringLiteral(" | ")));
        return false;
    }
    conectou_ = true;
    return true;
}

void TempDatabase::desconecta() {
    DMZep().Desconecta();
    conectou_ = false;
}

QString TempDatabase::exec(const QString& sql, const QVariantMap& params) {
    bool ok = false;
    QSqlQuery query = preparaEExecuta(db(), sql, params, ok);
    return ok ? QString() : ClaApiFdb::TextoErroQt(query.lastError());
}

QVariant TempDatabase::scalar(const QString& sql, const QVariantMap& params) {
    bool ok = false;
    QSqlQuery query = preparaEExecuta(db(), sql, params, ok);
    if (!ok) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(ClaApiFdb::TextoErroQt(query.lastError()));
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
}

QList<QVariantList> TempDatabase::rows(const QString& sql, const QVariantMap& params) {
    bool ok = false;
    QSqlQuery query = preparaEExecuta(db(), sql, params, ok);
    QList<QVariantList> out;
    if (!ok) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(ClaApiFdb::TextoErroQt(query.lastError()));
        return out;
    }
    while (query.next()) {
        QVariantList linha;
        for (int i = 0; i < query.record().count(); ++i) {
            QVariant v = query.value(i);
            if (v.typeId() == QMetaType::QString && !v.isNull()) {
                QString t = v.toString();
                while (t.endsWith(QLatin1Char(' ')))
                    t.chop(1);
                v = t;
            }
            linha << v;
        }
        out << linha;
    }
    return out;
}

QString TempDatabase::ArquivoModeloEsquema() { return modeloEsquema().arquivo; }
QString TempDatabase::ArquivoModeloVazio() { return modeloVazio().arquivo; }
