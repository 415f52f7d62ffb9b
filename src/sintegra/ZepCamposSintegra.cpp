#include "sintegra/ZepCamposSintegra.h"

#include "sintegra/ZepProblemasSintegra.h"
#include "sintegra/ZepVinculosSintegra.h"

#include "common/ZepUtil.h"
#include "common/ZepWindows1252.h"
#include "validation/TClaCFOP.h"
#include "validation/TClaModeloDoc.h"
#include "validation/ZepDigito.h"

#include <algorithm>
#include <cstring>

namespace {

using C = TConteudoCampo;

constexpr std::size_t kMaxDocumentos = 200000;

// Whether the field is one of the codes of `valores` ("A|B|C", each as wide as the field).
bool codigoPermitido(const char* valores, const char* f, int w) {
    for (const char* v = valores; *v;) {
        if (std::memcmp(v, f, std::size_t(w)) == 0)
            return true;
        v += w;
        if (*v == '|')
            ++v;
    }
    return false;
}

} // namespace

int DiasNoMes(int ano, int mes) {
    static const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0))
        return 29;
    return dias[mes - 1];
}

int DataValida(const char* p) {
    if (!SoDigitos(p, 8))
        return 0;
    const int ano = int(ValorDigitos(p, 4)), mes = int(ValorDigitos(p + 4, 2)), dia = int(ValorDigitos(p + 6, 2));
    if (ano < 1900 || mes < 1 || mes > 12 || dia < 1 || dia > DiasNoMes(ano, mes))
        return 0;
    return ano * 10000 + mes * 100 + dia;
}

int MesAnoValido(const char* p) {
    if (!SoDigitos(p, 6))
        return 0;
    const int mes = int(ValorDigitos(p, 2)), ano = int(ValorDigitos(p + 2, 4));
    if (ano < 1900 || mes < 1 || mes > 12)
        return 0;
    return ano * 100 + mes;
}

bool CnpjOuCpf(const char* p) {
    if (!SoDigitos(p, 14))
        return false;
    return ChkCNPJ(QString::fromLatin1(p, 14)) || (SoZeros(p, 3) && ChkCPF(QString::fromLatin1(p + 3, 11)));
}

QString TextoDosBytes(const char* p, int n) {
    QString s = DecodificaWindows1252(QByteArray(p, n));
    for (QChar& c : s)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            c = QLatin1Char('?');
    return s;
}

TClaCamposSintegra::TClaCamposSintegra(const QString& tabPath) {
    for (int t = 0; t < NRegistrosSintegra; ++t) {
        Mascara& m = mascaras_[std::size_t(t)];
        for (const TCampoSintegra& c : CamposDoRegistro(t)) {
            if (c.conteudo != C::Texto && c.conteudo != C::Digitos && c.conteudo != C::Brancos)
                m.especiais.push_back(&c);
            for (int i = c.ini - 1; i < c.fim; ++i)
                for (int k = 0; k < kPalavras; ++k) {
                    const int inicio = std::min(8 * k, kLarguraSintegra - 8);
                    if (i < inicio || i >= inicio + 8)
                        continue;
                    const quint64 byte = 0xFFULL << (8 * (i - inicio));
                    if (c.conteudo == C::Digitos)
                        m.digito[std::size_t(k)] |= byte;
                    else if (c.conteudo == C::Brancos)
                        m.branco[std::size_t(k)] |= byte;
                }
        }
    }
    const TClaCFOP cfop(tabPath);
    for (const auto& item : cfop.Data()) {
        const QString& c = item.Codigo;
        if (c.size() == 4 && IsNumericText(c)) {
            cfops_.set(std::size_t(c.toInt()));
            temCfop_ = true;
        }
    }
    for (const QString& u : UFList())
        ufs_.set(idx(u.toLatin1().constData()));
    for (const QString& u : UFsComRegraIE())
        ufsComIE_.set(idx(u.toLatin1().constData()));
    const TClaModeloDoc modelos(tabPath);
    for (const auto& item : modelos.Data()) {
        const QByteArray c = item.Codigo.toLatin1();
        if (c.size() == 2) {
            modelos_.set(idx(c.constData()));
            temModelos_ = true;
        }
    }
}

void TClaCamposSintegra::Reinicia() {
    documentos_.clear();
    temUltimoCnpj_ = false;
}

void TClaCamposSintegra::problema(int tipo, const char* campo, int ini, int fim, TGravidadeSintegra gravidade,
                                  const QString& mensagem) {
    problemas_->Poe(linha_, tipo, QString::fromUtf8(campo), ini, fim, gravidade, mensagem, false);
}

void TClaCamposSintegra::erro(int tipo, const TCampoSintegra& c, const QString& mensagem) {
    problema(tipo, c.nome, c.ini, c.fim, TGravidadeSintegra::Erro, mensagem);
}

void TClaCamposSintegra::aviso(int tipo, const TCampoSintegra& c, const QString& mensagem) {
    problema(tipo, c.nome, c.ini, c.fim, TGravidadeSintegra::Aviso, mensagem);
}

template <class F> bool TClaCamposSintegra::documentoValido(const TChaveSintegra& k, F confere) {
    if (const Documento* d = documentos_.Acha(k))
        return d->valido;
    if (documentos_.size() >= kMaxDocumentos)
        documentos_.clear();
    bool novo = false;
    Documento& d = documentos_.Poe(k, novo);
    d.valido = confere();
    return d.valido;
}

bool TClaCamposSintegra::cnpjOuCpf(const char* p) {
    const TChaveSintegra k = ChaveDosBytes(p, 14);
    if (temUltimoCnpj_ && k == ultimoCnpj_)
        return true;
    const bool ok = documentoValido(k, [p] { return CnpjOuCpf(p); });
    if (ok) {
        ultimoCnpj_ = k;
        temUltimoCnpj_ = true;
    }
    return ok;
}

bool TClaCamposSintegra::ieValida(const char* ie, const char* uf) {
    char b[16];
    std::memcpy(b, ie, 14);
    std::memcpy(b + 14, uf, 2);
    return documentoValido(ChaveDosBytes(b, 16),
                           [ie, uf] { return ChkIE(TextoDosBytes(ie, 14).trimmed(), TextoDosBytes(uf, 2)); });
}

void TClaCamposSintegra::Le10(const char* p, TContexto10& ctx) {
    ctx.viu10 = true;
    ctx.cnpj = QByteArray(p + 2, 14);
    ctx.ie = QByteArray(p + 16, 14);
    ctx.uf = QByteArray(p + 95, 2);
    const int ini = DataValida(p + 107), fim = DataValida(p + 115);
    if (!ini || !fim)
        return; // the fields report them; the period stays what it was
    bool mesInteiro = true;
    if (ini % 100 != 1) {
        problema(Reg10, "Data inicial", 108, 115, TGravidadeSintegra::Erro,
                 QStringLiteral("a data inicial não é o primeiro dia do mês"));
        mesInteiro = false;
    }
    if (fim / 100 != ini / 100 || fim % 100 != DiasNoMes(ini / 10000, ini / 100 % 100)) {
        problema(Reg10, "Data final", 116, 123, TGravidadeSintegra::Erro,
                 QStringLiteral("a data final não é o último dia do mês da data inicial"));
        mesInteiro = false;
    }
    // The dates of the other records are still compared with what register 10 says.
    ctx.periodoIni = ini;
    ctx.periodoFim = fim;
    ctx.periodoMesAno = mesInteiro ? ini / 100 : 0;
}

void TClaCamposSintegra::ConfereCampos(int tipo, const char* p, const TContexto10& ctx) {
    const Mascara& m = mascaras_[std::size_t(tipo)];
    quint64 falha = 0;
    for (int k = 0; k < kPalavras; ++k) {
        const quint64 w = Le8(p + std::min(8 * k, kLarguraSintegra - 8));
        falha |= (NaoDigitos8(w) & m.digito[std::size_t(k)]) | ((w ^ (' ' * kUnsPorByte)) & m.branco[std::size_t(k)]);
    }
    if (!falha) {
        for (const TCampoSintegra* c : m.especiais)
            campo(tipo, *c, p, ctx);
        return;
    }
    for (const TCampoSintegra& c : CamposDoRegistro(tipo))
        if (c.conteudo != C::Texto)
            campo(tipo, c, p, ctx);
}

void TClaCamposSintegra::campo(int tipo, const TCampoSintegra& c, const char* p, const TContexto10& ctx) {
    const char* f = p + c.ini - 1;
    const int w = c.fim - c.ini + 1;
    auto bytes = [f, w] { return TextoDosBytes(f, w); };
    switch (c.conteudo) {
    case C::Digitos:
        if (!SoDigitos(f, w))
            erro(tipo, c, QStringLiteral("campo numérico com caractere que não é dígito"));
        break;
    case C::Texto:
        break;
    case C::TextoObrig:
        if (SoBrancos(f, w))
            erro(tipo, c, QStringLiteral("campo obrigatório em branco"));
        break;
    case C::Brancos:
        if (!SoBrancos(f, w))
            aviso(tipo, c, QStringLiteral("posições reservadas a brancos com conteúdo"));
        break;
    case C::DataOuZeros:
    case C::Data:
        if (!(c.conteudo == C::DataOuZeros && SoZeros(f, w)) && !DataValida(f))
            erro(tipo, c, QStringLiteral("data inválida: ") + bytes());
        break;
    case C::DataPeriodo:
    case C::DataPeriodoAv: {
        const int d = DataValida(f);
        if (!d) {
            erro(tipo, c, QStringLiteral("data inválida: ") + bytes());
        } else if (ctx.periodoIni && (d < ctx.periodoIni || d > ctx.periodoFim)) {
            const QString msg = QStringLiteral("data fora do período do registro 10: ") + bytes();
            if (c.conteudo == C::DataPeriodo)
                erro(tipo, c, msg);
            else
                aviso(tipo, c, msg);
        }
        break;
    }
    case C::MesAno:
    case C::MesAnoPeriodo: {
        const int m = MesAnoValido(f);
        if (!m)
            erro(tipo, c, QStringLiteral("mês e ano inválidos: ") + bytes());
        else if (c.conteudo == C::MesAnoPeriodo && ctx.periodoMesAno && m != ctx.periodoMesAno)
            erro(tipo, c, QStringLiteral("mês e ano diferentes do período do registro 10: ") + bytes());
        break;
    }
    case C::Cnpj:
        if (!SoZeros(f, w) && !cnpjOuCpf(f))
            erro(tipo, c, QStringLiteral("CNPJ ou CPF inválido: ") + bytes());
        break;
    case C::CnpjObrig:
        if (SoZeros(f, w) || !cnpjOuCpf(f))
            erro(tipo, c, QStringLiteral("CNPJ ou CPF inválido: ") + bytes());
        break;
    case C::IeOuBrancos:
    case C::Ie:
        if (!(c.conteudo == C::IeOuBrancos && SoBrancos(f, w)))
            ie(tipo, c, p);
        break;
    case C::UfOuBrancos:
    case C::Uf:
        if (!(c.conteudo == C::UfOuBrancos && SoBrancos(f, w)) && !ufs_[idx(f)])
            erro(tipo, c, QStringLiteral("UF inválida: ") + bytes());
        break;
    case C::Cfop:
        if (!SoDigitos(f, w))
            erro(tipo, c, QStringLiteral("CFOP com caractere que não é dígito"));
        else if (temCfop_ && !cfops_[std::size_t(ValorDigitos(f, 4))] && !(tipo == Reg50 && SemOperacao(p)))
            erro(tipo, c, QStringLiteral("CFOP inexistente na tabela: ") + bytes());
        break;
    case C::Modelo:
    case C::ModeloCupom:
        if (temModelos_ && !modelos_[idx(f)])
            erro(tipo, c, QStringLiteral("modelo de documento inexistente na tabela: ") + bytes());
        else if (c.conteudo == C::ModeloCupom && (f[0] != '2' || (f[1] != 'B' && f[1] != 'C' && f[1] != 'D')))
            aviso(tipo, c, QStringLiteral("modelo de cupom diferente de 2B, 2C e 2D: ") + bytes());
        break;
    case C::Codigo:
        if (!codigoPermitido(c.valores, f, w))
            erro(tipo, c, QStringLiteral("valor não permitido: \"%1\"").arg(bytes()));
        break;
    case C::Produto:
        if (SoBrancos(f, w))
            erro(tipo, c, QStringLiteral("código do produto em branco"));
        else
            produtos_->Usa(f, std::min(w, 14), tipo, linha_);
        break;
    }
}

// An IE: ISENTO (or the extra word of the field) always; against the UF's rule where it has one.
void TClaCamposSintegra::ie(int tipo, const TCampoSintegra& c, const char* p) {
    const char* f = p + c.ini - 1;
    const char* uf = p + c.uf - 1;
    const int w = c.fim - c.ini + 1;
    if (std::memcmp(f, "ISENTO        ", 14) == 0)
        return;
    if (c.valores && TextoDosBytes(f, w).trimmed() == QLatin1String(c.valores))
        return;
    if (uf[0] == 'E' && uf[1] == 'X') {
        erro(tipo, c, QStringLiteral("operação com o exterior exige a inscrição ISENTO"));
        return;
    }
    if (!ufsComIE_[idx(uf)])
        return; // the UF field reports it
    if (SoBrancos(f, w))
        erro(tipo, c, QStringLiteral("inscrição estadual em branco (use ISENTO)"));
    else if (!ieValida(f, uf))
        erro(tipo, c,
             QStringLiteral("inscrição estadual inválida para a UF %1: %2")
                 .arg(TextoDosBytes(uf, 2), TextoDosBytes(f, w).trimmed()));
}

void TClaCamposSintegra::ConfereRegistro(int tipo, const char* p, const TContexto10& ctx) {
    if (tipo == Reg50) {
        // Within the state 1xxx/5xxx, other states 2xxx/6xxx, abroad 3xxx/7xxx: only a warning,
        // since some operations (a purchase made in person in another state) legitimately break it.
        const bool temNota = SoDigitos(p + 2, 14) && SoDigitos(p + 45, 6);
        if (!temNota || !SoDigitos(p + 51, 4) || !SoDigitos(p + 56, 13) || SemOperacao(p) || ctx.uf.isEmpty() ||
            !ufs_[idx(p + 38)])
            return;
        const char d = p[51];
        const bool exterior = p[38] == 'E' && p[39] == 'X';
        const bool mesmaUF = std::memcmp(p + 38, ctx.uf.constData(), 2) == 0;
        const bool ok = exterior ? (d == '3' || d == '7') : mesmaUF ? (d == '1' || d == '5') : (d == '2' || d == '6');
        if (!ok)
            problema(Reg50, "CFOP", 52, 55, TGravidadeSintegra::Aviso,
                     QStringLiteral("CFOP %1 incoerente com a UF %2")
                         .arg(TextoDosBytes(p + 51, 4), TextoDosBytes(p + 38, 2)));
    } else if (tipo == Reg54) {
        if (Item54Reservado(p)) {
            const int item = int(ValorDigitos(p + 34, 3));
            if (item >= 994 && item <= 996)
                problema(Reg54, "Número do item", 35, 37, TGravidadeSintegra::Aviso,
                         QStringLiteral("número de item reservado não reconhecido: %1").arg(item));
        } else if (SoBrancos(p + 37, 14)) {
            problema(Reg54, "Código do produto ou serviço", 38, 51, TGravidadeSintegra::Erro,
                     QStringLiteral("código do produto em branco"));
        } else {
            produtos_->Usa(p + 37, 14, Reg54, linha_);
        }
    } else if (tipo == Reg75) {
        const int ini = DataValida(p + 2), fim = DataValida(p + 10);
        if (ini && fim) {
            if (ini > fim)
                problema(Reg75, "Data final", 11, 18, TGravidadeSintegra::Erro,
                         QStringLiteral("data final anterior à data inicial"));
            else if (ctx.periodoIni && (ini != ctx.periodoIni || fim != ctx.periodoFim))
                problema(Reg75, "Data inicial/Data final", 3, 18, TGravidadeSintegra::Aviso,
                         QStringLiteral("validade diferente do período do registro 10"));
        }
        if (!SoBrancos(p + 18, 14))
            produtos_->Com75(p + 18, linha_);
    }
}
