/*
 * Drives the Firebird services API directly. Parameter buffers are built byte by byte, and executa
 * attaches to service_mgr with the configured user and password. It starts the action and polls
 * isc_info_svc_line until the engine sends an empty line, passing each line to the callback.
 * Backup and Restaura only build their action buffers. VerificaBanco opens the file through a
 * uniquely named QIBASE connection and counts TBID rows, for one informant key when one is given,
 * then removes the connection.
 */
#include "manutencao/ZepServicosFdb.h"

#include "db/ClaApiFdb.h"
#include "db/TClaConst.h"
#include "db/ZepSql.h"

#include <QAtomicInt>
#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <ibase.h>

namespace {

// Appends the tag, a two-byte little-endian length and the bytes. For example, a 300-byte path
// gives the tag, 0x2C, 0x01, then the path.
void poeTexto2(QByteArray& spb, char tag, const QByteArray& valor) {
    spb.append(tag);
    spb.append(char(valor.size() & 0xff));
    spb.append(char((valor.size() >> 8) & 0xff));
    spb.append(valor);
}

// Appends the tag and four value bytes, least significant first. For example, 0x00000201 becomes
// 01 02 00 00.
void poeInteiro4(QByteArray& spb, char tag, quint32 valor) {
    spb.append(tag);
    for (int i = 0; i < 4; ++i)
        spb.append(char((valor >> (8 * i)) & 0xff));
}

// Every message of a status vector, one per line.
QString textoStatus(const ISC_STATUS* status) {
    // fb_interpret advances p through the vector and returns a positive length for each message.
    // When it yields none, ClaApiFdb's own text is used.
    QStringList partes;
    const ISC_STATUS* p = status;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof(buffer), &p) > 0)
        partes << QString::fromUtf8(buffer).trimmed();
    return partes.isEmpty() ? ClaApiFdb::TextoErroMotor(status) : partes.join(QLatin1Char('\r'));
}

QByteArray nomeMotor(const QString& arquivo) {
    return ClaApiFdb::CaminhoMotor(arquivo).toUtf8();
}

// Attaches to the service manager, starts the action and reads its output to the end.
bool executa(const QByteArray& acao, const TLinhaServico& linha, QString& erro) {
    const TClaConst& c = TClaConst::Instance();
    const QByteArray usuario = c.GetUserBcoFDB().toUtf8();
    const QByteArray senha = c.GetPassBcoFDB().toUtf8();
    QByteArray anexo;
    anexo.append(char(isc_spb_version));
    anexo.append(char(isc_spb_current_version));
    // The attach buffer uses one-byte lengths for the user and password, unlike the two-byte
    // lengths of the action buffers.
    anexo.append(char(isc_spb_user_name)).append(char(usuario.size())).append(usuario);
    anexo.append(char(isc_spb_password)).append(char(senha.size())).append(senha);

    ISC_STATUS_ARRAY status = {};
    isc_svc_handle servico = 0;
    char nomeServico[] = "service_mgr";
    // On an attach failure there is no handle, so the function returns without a detach.
    if (isc_service_attach(status, 0, nomeServico, &servico, static_cast<unsigned short>(anexo.size()),
                           anexo.constData())) {
        erro = textoStatus(status);
        return false;
    }
    bool ok = true;
    // A start failure skips the reading loop but still reaches the detach below.
    if (isc_service_start(status, &servico, nullptr, static_cast<unsigned short>(acao.size()), acao.constData())) {
        erro = textoStatus(status);
        ok = false;
    }
    char pedido[] = {char(isc_info_svc_line)};
    // Each query asks only for the next output line and gets up to 32 KiB back.
    QByteArray resposta(32 * 1024, '\0');
    while (ok) {
        if (isc_service_query(status, &servico, nullptr, 0, nullptr, sizeof(pedido), pedido,
                              static_cast<unsigned short>(resposta.size()), resposta.data())) {
            erro = textoStatus(status);
            ok = false;
            break;
        }
        const char* p = resposta.constData();
        // A reply that does not begin with the line item ends the reading without an error.
        if (*p != char(isc_info_svc_line))
            break;
        ++p;
        // The length is the two bytes after the item tag, read little-endian by isc_vax_integer,
        // and the text follows them.
        const auto tamanho = static_cast<unsigned short>(isc_vax_integer(p, 2));
        if (tamanho == 0)
            break; // end of the output
        p += 2;
        if (linha)
            linha(QString::fromUtf8(p, tamanho).trimmed());
    }
    // A separate status vector keeps a detach failure from touching the message already in erro;
    // the detach's result is ignored.
    ISC_STATUS_ARRAY statusFim = {};
    isc_service_detach(statusFim, &servico);
    return ok;
}

} // namespace

bool ZepServicosFdb::Backup(const QString& banco, const QString& arquivoBkp, const TLinhaServico& linha,
                            QString& erro) {
    QByteArray acao;
    acao.append(char(isc_action_svc_backup));
    // Both paths go through ClaApiFdb::CaminhoMotor and are sent in UTF-8.
    poeTexto2(acao, char(isc_spb_dbname), nomeMotor(banco));
    poeTexto2(acao, char(isc_spb_bkp_file), nomeMotor(arquivoBkp));
    // Verbose makes the engine send progress lines, which executa forwards to linha.
    acao.append(char(isc_spb_verbose));
    return executa(acao, linha, erro);
}

bool ZepServicosFdb::Restaura(const QString& arquivoBkp, const QString& banco, const TLinhaServico& linha,
                              QString& erro) {
    QByteArray acao;
    acao.append(char(isc_action_svc_restore));
    poeTexto2(acao, char(isc_spb_bkp_file), nomeMotor(arquivoBkp));
    poeTexto2(acao, char(isc_spb_dbname), nomeMotor(banco));
    acao.append(char(isc_spb_verbose));
    // isc_spb_res_create asks for a new database file. The options item carries a four-byte value.
    poeInteiro4(acao, char(isc_spb_options), isc_spb_res_create);
    return executa(acao, linha, erro);
}

bool ZepServicosFdb::VerificaBanco(const QString& arquivo, const TChaveInformante& chave, QString& erro) {
    // The counter is shared by all calls, so concurrent checks get distinct connection names such
    // as ZepVerificaBanco0 and ZepVerificaBanco1.
    static QAtomicInt contador;
    const QString nome = QStringLiteral("ZepVerificaBanco%1").arg(contador.fetchAndAddRelaxed(1));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
        const TClaConst& c = TClaConst::Instance();
        db.setDatabaseName(ClaApiFdb::CaminhoMotor(arquivo));
        db.setUserName(c.GetUserBcoFDB());
        db.setPassword(c.GetPassBcoFDB());
        if (!db.open()) {
            erro = ClaApiFdb::TextoErroQt(db.lastError());
        } else {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            const bool porChave = !chave.Vazia();
            // Both the columns and the values are trimmed, so padded stored text still matches the
            // key.
            const QString sql =
                porChave ? QStringLiteral("select count(*) from TBID where trim(UF)=:UF and trim(CNPJ)=:CNPJ and "
                                          "trim(IE)=:IE")
                         : QStringLiteral("select count(*) from TBID");
            bool consultou = query.prepare(sql);
            if (consultou && porChave)
                ZepSql::Vincula(query, {{QStringLiteral("UF"), chave.UF.trimmed()},
                                        {QStringLiteral("CNPJ"), chave.CNPJ.trimmed()},
                                        {QStringLiteral("IE"), chave.IE.trimmed()}});
            // next() must deliver the count row, and failing to get it is treated as a query
            // error.
            consultou = consultou && query.exec() && query.next();
            if (!consultou)
                erro = ClaApiFdb::TextoErroQt(query.lastError());
            else if (porChave && query.value(0).toLongLong() == 0)
                erro = QStringLiteral("O banco de dados não pertence ao informante ") + chave.UF.trimmed() +
                       QLatin1Char(' ') + chave.CNPJ.trimmed() + QLatin1Char(' ') + chave.IE.trimmed() +
                       QLatin1Char('.');
            else
                ok = true;
            // finish releases the result before the connection is closed.
            query.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}
