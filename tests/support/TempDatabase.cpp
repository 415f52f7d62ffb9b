/*
 * Gives each test its own Firebird database file, copied from a template built at most once per
 * test binary and shared by its processes. preparaModelo builds a template by creating the file,
 * turning off forced writes and, for the schema variant, running ZepCriTab. modeloEsquema and
 * modeloVazio cache the result per process. TempDatabase copies the chosen template into a
 * temporary folder and connects it through the shared TDMZep, creating that object only when none
 * exists. exec, scalar and rows run SQL on the TDMZep::kConexao connection and report errors
 * through gtest.
 */
#include "TempDatabase.h"

#include "common/ZepDialogs.h"
#include "db/ClaApiFdb.h"
#include "db/TClaConst.h"
#include "db/TDMZep.h"
#include "db/ZepCriTab.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <ibase.h>

namespace {

// Collects what the routines would have shown, so a broken template explains itself.
class ColetaMensagens final : public DialogHandler {
public:
    // The handler is installed only while the collector exists. Routines called within its scope
    // report into textos, and the previous handler returns on destruction.
    ColetaMensagens() : anterior_(SetDialogHandler(this)) {}
    ~ColetaMensagens() override { SetDialogHandler(anterior_); }
    void message(DialogKind, const QString&, const QString& text) override { textos << text; }
    // Answers like an empty ScriptedDialogs queue would: yes only to ConfirmYes questions.
    bool confirm(DialogKind kind, const QString&, const QString& text) override {
        textos << text;
        return kind == DialogKind::ConfirmYes;
    }
    // Every input, file and font request is answered as cancelled.
    bool inputText(const QString&, const QString&, QString&) override { return false; }
    QStringList chooseFiles(DialogKind, const FileDialogRequest&) override { return {}; }
    bool chooseFont(FontChoice&, bool) override { return false; }

    QStringList textos;

private:
    DialogHandler* anterior_;
};

struct Modelo {
    QString arquivo;
    QString erro; // empty when the template is ready
};

// Test databases need no durability: without forced writes every commit skips its fsync, which
// makes building the schema (about a hundred committed statements) several times faster.
bool desligaEscritaForcada(const QString& arquivo, QString& erro) {
    const TClaConst& c = TClaConst::Instance();
    const QByteArray usuario = c.GetUserBcoFDB().toUtf8();
    const QByteArray senha = c.GetPassBcoFDB().toUtf8();
    QByteArray dpb;
    // Parameter buffer format: a version byte, then each item as a tag, one length byte and the
    // value. User or password text must therefore fit in 255 bytes.
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_user_name)).append(char(usuario.size())).append(usuario);
    dpb.append(char(isc_dpb_password)).append(char(senha.size())).append(senha);
    // force_write with a one-byte value of 0 turns forced writes off. Attaching with this item
    // applies the setting, so the handle is detached at once.
    dpb.append(char(isc_dpb_force_write)).append(char(1)).append(char(0));
    const QByteArray caminho = ClaApiFdb::CaminhoMotor(arquivo).toUtf8();
    ISC_STATUS_ARRAY status = {};
    isc_db_handle handle = 0;
    // A nonzero return means failure, and its status vector becomes the error text.
    if (isc_attach_database(status, 0, caminho.constData(), &handle, static_cast<short>(dpb.size()), dpb.constData())) {
        erro = ClaApiFdb::TextoErroMotor(status);
        return false;
    }
    isc_detach_database(status, &handle);
    return true;
}

bool constroiModelo(const QString& arquivo, bool comEsquema, QString& erro) {
    const TClaConst& c = TClaConst::Instance();
    // Forced writes are turned off before the schema is built, so every schema commit already
    // skips its flush.
    if (!ClaApiFdb::CriaBanco(arquivo, c.GetUserBcoFDB(), c.GetPassBcoFDB(), erro) ||
        !desligaEscritaForcada(arquivo, erro))
        return false;
    if (comEsquema) {
        ColetaMensagens coleta;
        if (!ZepCriTab::Executa(arquivo)) {
            // ZepCriTab reports failures only through dialogs, so the collected texts, joined by "
            // | ", are the error.
            erro = coleta.textos.join(QStringLiteral(" | "));
            return false;
        }
    }
    return true;
}

// Templates are shared by every process of the same test binary (CTest runs each test in a
// process of its own) in a folder beside it, named after the binary's size and time, so a
// rebuilt binary never uses a template of an older schema. A template is built under a private
// name and renamed into place, so a process never copies a half-built one.
Modelo preparaModelo(const QString& tipo, bool comEsquema) {
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // For a binary named "t" and type "esquema", the prefix is "t-esquema-", and the key appends
    // "<size>-<mtime in ms>.FDB".
    const QString prefixo = exe.fileName() + QLatin1Char('-') + tipo + QLatin1Char('-');
    const QString chave = prefixo + QString::number(exe.size()) + QLatin1Char('-') +
                          QString::number(exe.lastModified().toMSecsSinceEpoch()) + QStringLiteral(".FDB");
    QDir pasta(exe.absolutePath() + QStringLiteral("/zep-modelos"));
    Modelo m;
    if (!pasta.mkpath(QStringLiteral("."))) {
        m.erro = QStringLiteral("cannot create ") + pasta.path();
        return m;
    }
    m.arquivo = pasta.filePath(chave);
    // An existing file is trusted as complete, because only a finished template is ever renamed to
    // this name.
    if (QFile::exists(m.arquivo))
        return m;
    // Templates of earlier builds of this binary are of no further use.
    for (const QString& velho : pasta.entryList({prefixo + QStringLiteral("*.FDB")}, QDir::Files))
        if (velho != chave)
            QFile::remove(pasta.filePath(velho));
    const QString provisorio =
        pasta.filePath(QStringLiteral("tmp-%1-%2").arg(QCoreApplication::applicationPid()).arg(chave));
    QFile::remove(provisorio);
    QString erro;
    if (!constroiModelo(provisorio, comEsquema, erro)) {
        QFile::remove(provisorio);
        m.erro = tipo + QStringLiteral(" template failed: ") + erro;
        return m;
    }
    // Another process may have finished first; its template is as good as this one.
    if (!QFile::rename(provisorio, m.arquivo))
        QFile::remove(provisorio);
    // This check covers both rename outcomes: it fails only when neither process left a template
    // in place.
    if (!QFile::exists(m.arquivo))
        m.erro = QStringLiteral("cannot place the template ") + m.arquivo;
    return m;
}

const Modelo& modeloEsquema() {
    // The function-local static is built once per process, on first use, with thread-safe
    // initialisation. A failure is cached too, so every later copy fails with the same message
    // without rebuilding.
    static const Modelo m = preparaModelo(QStringLiteral("esquema"), true);
    return m;
}

const Modelo& modeloVazio() {
    static const Modelo m = preparaModelo(QStringLiteral("vazio"), false);
    return m;
}

// Failures are non-fatal ADD_FAILUREs, and the caller gets false to store in ok_.
bool copiaModelo(const Modelo& modelo, const QString& destino) {
    if (!modelo.erro.isEmpty()) {
        ADD_FAILURE() << qPrintable(modelo.erro);
        return false;
    }
    if (!QFile::copy(modelo.arquivo, destino)) {
        ADD_FAILURE() << "cannot copy the template database to " << qPrintable(destino);
        return false;
    }
    // Owner read and write are added so the engine can open the copy for writing, whatever
    // permissions it received.
    QFile::setPermissions(destino, QFile::permissions(destino) | QFile::WriteOwner | QFile::ReadOwner);
    return true;
}

// Forward-only avoids caching rows. Without parameters the text runs directly. Otherwise, each key
// is bound with a leading colon added when missing, so both "id" and ":id" bind :id.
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

// When the temporary folder is unusable, the path stays empty and nothing is copied or connected.
// Nenhum stops after choosing the path, leaving no file for the test to create itself.
TempDatabase::TempDatabase(const Opcoes& opcoes) {
    if (!dir_.isValid()) {
        ADD_FAILURE() << "cannot create a temporary folder";
        return;
    }
    arquivo_ = dir_.filePath(opcoes.nomeArquivo);
    // The existing global TDMZep is reused. Only one created here is owned, and it is destroyed
    // with this object.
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

// Only a connection this object opened is closed. The owned TDMZep is released after the
// disconnect, which goes through it.
TempDatabase::~TempDatabase() {
    if (conectou_ && TDMZep::Instance())
        TDMZep::Instance()->Desconecta();
    dmProprio_.reset();
}

TDMZep& TempDatabase::dm() {
    return DMZep();
}

QSqlDatabase TempDatabase::db() const {
    // Passing false looks the connection up without trying to open it.
    return QSqlDatabase::database(TDMZep::kConexao, false);
}

bool TempDatabase::conecta() {
    ColetaMensagens coleta;
    // ConectaBanco reports through dialogs, so the collected texts become the failure message.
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

// Returns an empty string on success and the error text on failure, without ADD_FAILURE, so a test
// can assert an expected failure.
QString TempDatabase::exec(const QString& sql, const QVariantMap& params) {
    bool ok = false;
    QSqlQuery query = preparaEExecuta(db(), sql, params, ok);
    return ok ? QString() : ClaApiFdb::TextoErroQt(query.lastError());
}

// Returns the first column of the first row, or an invalid QVariant when there are no rows or the
// statement failed.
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
            // Trailing blanks are dropped from non-null strings, so a padded fixed-width value
            // such as "ABC   " compares equal to "ABC". Null strings stay null.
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

// Calling either accessor builds the template on first use, even when no TempDatabase exists.
QString TempDatabase::ArquivoModeloEsquema() {
    return modeloEsquema().arquivo;
}
QString TempDatabase::ArquivoModeloVazio() {
    return modeloVazio().arquivo;
}
