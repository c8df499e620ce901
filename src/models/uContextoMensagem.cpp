/*
 * Finds which message limits apply to a record and runs them on its columns. ContextoDoRegistro
 * chooses by table name where the context and version come from: the row itself, its guide, its
 * insurer or its appeal. RecusasLimitesDoRegistro hands that result to RecusasDoRegistro with a
 * function that reads the row. A version still at 0 ends the check with no refusals.
 */
#include "models/uContextoMensagem.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "core/udmBaseDataAccess.h"
#include "models/uRegrasGuia.h"
#include "platform/Connection.h"
#include "tiss/xml/uCamposMensagem.h"

#include <QVariant>

namespace {

int inteiro(const TdmBaseDataAccess &dm, const char *campo)
{
    const Dataset &ds = dm.DataSet();
    // A closed dataset, a missing column and a null all give 0, which the key lookups below take
    // as "no parent".
    const TField *f = ds.Active() ? ds.FindField(QLatin1String(campo)) : nullptr;
    return f && !f->IsNull() ? RegrasGuia::Inteiro(dm, QLatin1String(campo)) : 0;
}

bool temCampo(const TdmBaseDataAccess &dm, const char *campo)
{
    return dm.DataSet().Active() && dm.DataSet().FindField(QLatin1String(campo));
}

void daGuia(int idGuia, TContextoMensagem &c)
{
    // Without a guide key c stays as it came, so Versao remains 0 and the limits are not applied
    // yet.
    if (idGuia <= 0) return;
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT TIPO_GUIA, VERSAO_TISS FROM GUIA WHERE ID_GUIA = ?"), {idGuia});
    if (q.rowCount() == 0) return;
    c.Contexto = q.value(0, 0).toString().trimmed();
    c.Versao = q.value(0, 1).toInt();
}

QString odontoDoRecurso(const QString &sql, int chave)
{
    if (chave <= 0) return {};
    SqlQuery q(GetConfig().Conexao());
    q.exec(sql, {chave});
    return q.rowCount() > 0 ? q.value(0, 0).toString().trimmed() : QString();
}

} // namespace

int VersaoRecursoGlosa() { return 430; }

int VersaoDocumento(int IdOperadora)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT GUIA_VERSAO_TISS FROM OPERADORA WHERE ID_OPERADORA = ?"), {IdOperadora});
    const int v = q.rowCount() > 0 ? q.value(0, 0).toInt() : 0;
    // An insurer with no version stored (null or 0) is treated like one that was not found: both
    // give 430.
    return v > 0 ? v : 430;
}

TContextoMensagem ContextoDoRegistro(const TdmBaseDataAccess &Modulo)
{
    TContextoMensagem c;
    c.Tabela = Modulo.TableName();
    if (!RegrasGuia::TemLinha(Modulo)) return c;
    if (c.Tabela == u"GUIA") {
        c.Contexto = RegrasGuia::Texto(Modulo, QStringLiteral("TIPO_GUIA")).trimmed();
        c.Versao = RegrasGuia::VersaoTiss(Modulo);
    } else if (c.Tabela.startsWith(QLatin1String("GUIA_"))) {
        // The column's presence decides, not its value: where ID_GUIA exists but is null the key
        // is 0, and CODIGO is not tried.
        daGuia(temCampo(Modulo, "ID_GUIA") ? inteiro(Modulo, "ID_GUIA") : inteiro(Modulo, "CODIGO"), c);
    } else if (c.Tabela == u"DOCUMENTO") {
        c.Versao = VersaoDocumento(inteiro(Modulo, "ID_OPERADORA"));
    } else if (c.Tabela.startsWith(QLatin1String("RECURSO_"))) {
        c.Versao = VersaoRecursoGlosa();
        // The row's own ODONTO comes first, then the appeal's by its key, then the appeal reached
        // through the guide entry. The second branch also asks for a key above 0, so a row with an
        // empty ID_RECURSO_GLOSA can still be resolved by ID_RECURSO_GUIA.
        if (temCampo(Modulo, "ODONTO"))
            c.Contexto = RegrasGuia::Texto(Modulo, QStringLiteral("ODONTO")).trimmed();
        else if (temCampo(Modulo, "ID_RECURSO_GLOSA") && inteiro(Modulo, "ID_RECURSO_GLOSA") > 0)
            c.Contexto = odontoDoRecurso(QStringLiteral("SELECT ODONTO FROM RECURSO_GLOSA WHERE ID_RECURSO_GLOSA = ?"),
                                         inteiro(Modulo, "ID_RECURSO_GLOSA"));
        else if (temCampo(Modulo, "ID_RECURSO_GUIA"))
            c.Contexto = odontoDoRecurso(QStringLiteral("SELECT R.ODONTO FROM RECURSO_GUIA G JOIN RECURSO_GLOSA R "
                                                        "ON R.ID_RECURSO_GLOSA = G.ID_RECURSO_GLOSA WHERE G.ID_RECURSO_GUIA = ?"),
                                         inteiro(Modulo, "ID_RECURSO_GUIA"));
        // Covers a blank ODONTO as well as an appeal that was not found, so an appeal row leaves
        // here with a context.
        if (c.Contexto.isEmpty()) c.Contexto = QStringLiteral("N");
    }
    return c;
}

QString RecusasLimitesDoRegistro(const TdmBaseDataAccess &Modulo)
{
    const TContextoMensagem c = ContextoDoRegistro(Modulo);
    if (c.Versao <= 0) return {};
    return RecusasDoRegistro(c.Tabela, c.Contexto, c.Versao, [&](const QString &coluna) {
        // Missing and null columns both reach the limits as empty text.
        const Dataset &ds = Modulo.DataSet();
        const TField *f = ds.FindField(coluna);
        return f && !f->IsNull() ? f->AsString() : QString();
    });
}
