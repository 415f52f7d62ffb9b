// The writers of the registers between 11 and 88, one per register of the fixed order. Each
// later register family adds its line here.
#include "sintegra/TClaGeradorRegistro.h"
#include "sintegra/ZepGeraSint50.h"
#include "sintegra/ZepGeraSint51.h"
#include "sintegra/ZepGeraSint53.h"
#include "sintegra/ZepGeraSint54.h"
#include "sintegra/ZepGeraSint55.h"
#include "sintegra/ZepGeraSint61.h"

#include "common/ZepUtil.h"
#include "db/ZepSql.h"

bool Consulta(TContextoSintegra& ctx, QSqlQuery& q, const QString& sql, const QVariantMap& params) {
    // Any failure of ZepSql::Executa is reported through ctx.Falha with the result's warning text,
    // so callers only need to test the bool.
    if (TResultado r = ZepSql::Executa(ctx.conexao, q, sql, params); !r)
        return ctx.Falha(r.Aviso());
    return true;
}

void MarcaMovimento(TContextoSintegra& ctx, const QString& cfop) {
    bool ok = false;
    // The first four characters of the trimmed CFOP decide. Both 5102 and 5102-A give 5102, while
    // text that is not a number leaves both flags untouched.
    const int numero = cfop.trimmed().left(4).toInt(&ok);
    if (!ok)
        return;
    // The two tests are independent, so one CFOP could set both flags.
    if (IsEntryCFOP(numero))
        ctx.HasEntradas = true;
    if (IsExitCFOP(numero))
        ctx.HasSaidas = true;
}

// Returns nullptr for any name without a writer here, such as 10 or 60M. The 75 writer reads
// ctx.produtos, which 54, 61R and 74 fill, so it has to run after them.
std::unique_ptr<TClaGeradorRegistro> CriaGeradorRegistro(const QString& registro) {
    if (registro == QLatin1String("50"))
        return std::make_unique<TClaGeraSint50>();
    if (registro == QLatin1String("51"))
        return std::make_unique<TClaGeraSint51>();
    if (registro == QLatin1String("53"))
        return std::make_unique<TClaGeraSint53>();
    if (registro == QLatin1String("54"))
        return std::make_unique<TClaGeraSint54>();
    if (registro == QLatin1String("55"))
        return std::make_unique<TClaGeraSint55>();
    if (registro == QLatin1String("70"))
        return std::make_unique<TClaGeraSint70>();
    if (registro == QLatin1String("74"))
        return std::make_unique<TClaGeraSint74>();
    if (registro == QLatin1String("61"))
        return std::make_unique<TClaGeraSint61>();
    if (registro == QLatin1String("61R"))
        return std::make_unique<TClaGeraSint61R>();
    if (registro == QLatin1String("75"))
        return std::make_unique<TClaGeraSint75>();
    return nullptr;
}
