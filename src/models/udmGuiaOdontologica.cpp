/*
 * Covers the guide of type "OD", the clinical situation rows kept for each tooth, and the rules of
 * the initial situation annex. Opening the details loads the providers, procedures, expenses,
 * situation rows and code lists for the current guide. The situation list builds its description
 * columns from in-memory code lists, so those columns exist only in the query. The annex rules are
 * free functions that take any data module with the right columns, and the guide's methods pass
 * themselves to them.
 */
#include "models/udmGuiaOdontologica.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "models/uRegrasGuia.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmInternalCondicao_Clinica.h"
#include "models/udmInternalDente.h"
#include "models/udmInternalTipoAtendimento.h"
#include "models/udmInternalTipoFaturamento.h"
#include "registries/udmPrestador_Executante.h"

using namespace RegrasGuia;

namespace {

// Turns text into an SQL string literal by doubling each quote inside it, so that D'água becomes
// 'D''água'. The text is taken by value, so the caller's copy is not changed.
QString Literal(QString texto)
{
    texto.replace(u'\'', QStringLiteral("''"));
    return u'\'' + texto + u'\'';
}

// " , CASE <coluna> WHEN 'code' THEN 'code - name' ... ELSE '' END AS <nome>"
// from the rows of a code list; no column for a list without rows.
QString ColunaDescricao(TdmBaseInternalDataset &lista, const QString &coluna, const QString &nome)
{
    QString sql;
    for (const TItemCombo &item : lista.ItensCombo()) {
        const QString codigo = item.first.toString();
        // An entry without a code gets no branch; a row with an empty code falls to the ELSE and
        // shows an empty description.
        if (codigo.isEmpty()) continue;
        sql += QStringLiteral(" WHEN ") + Literal(codigo) + QStringLiteral(" THEN ") + Literal(item.second);
    }
    // A CASE without any WHEN is not valid SQL, so the whole column is dropped and the caller has
    // to leave it out.
    if (sql.isEmpty()) return QString();
    return QStringLiteral(" , CASE ") + coluna + sql + QStringLiteral(" ELSE '' END AS ") + nome;
}

} // namespace

// ---------------------------------------------------------------- situation rows

TdmGuia_Anexo_Situacao_Clinica_Dentes::TdmGuia_Anexo_Situacao_Clinica_Dentes(QObject *parent) : TdmBaseDataAccess(parent)
{
    DataModuleCreate();
    SetTable(QStringLiteral("ANEXO_SITUACAO_CLINICA"));
    // The rows of a guide are opened together: each is written by its own key.
    DataSet().SetKeyFromParams(false);
    BindBeforePost();
}

Dataset &TdmGuia_Anexo_Situacao_Clinica_Dentes::getDatasetSetPrestadorExecutante() const { return FPrestadorModel->DataSet(); }

void TdmGuia_Anexo_Situacao_Clinica_Dentes::OpenByPrimaryKey(int ID)
{
    // Clears the exclusions an earlier OpenByGuia may have left, since this query selects the
    // table's own columns only.
    SetExcludedFields({});
    GetSQL() = QStringList{QStringLiteral("SELECT"), QStringLiteral("  *"), QStringLiteral("FROM"),
                           QStringLiteral("  ANEXO_SITUACAO_CLINICA"), QStringLiteral("WHERE"), QStringLiteral("  ID = :ID")};
    Open({QString::number(ID)});
}

void TdmGuia_Anexo_Situacao_Clinica_Dentes::OpenByGuia(int ID_GUIA)
{
    // Both descriptions are computed by the query and are not columns of ANEXO_SITUACAO_CLINICA,
    // so they must be kept out of what is written back. Their names must match those given to
    // ColunaDescricao.
    SetExcludedFields({QStringLiteral("DESC_DENTE"), QStringLiteral("DESC_CONDICAO_CLINICA")});
    QStringList sql{QStringLiteral("SELECT"), QStringLiteral("  SC.*")};
    // The descriptions come from the program's own lists, quoted as literals.
    for (const QString &coluna : {ColunaDescricao(*FDenteModel, QStringLiteral("SC.DENTE"), QStringLiteral("DESC_DENTE")),
                                  ColunaDescricao(*FCondicaoModel, QStringLiteral("SC.CONDICAO_CLINICA"),
                                                  QStringLiteral("DESC_CONDICAO_CLINICA"))})
        if (!coluna.isEmpty()) sql << coluna;
    // A tooth may have several conditions; the key gives its rows a steady order.
    sql << QStringLiteral("FROM") << QStringLiteral("  ANEXO_SITUACAO_CLINICA SC") << QStringLiteral("WHERE")
        << QStringLiteral("  SC.ID_GUIA = :ID_GUIA") << QStringLiteral("ORDER BY SC.DENTE, SC.ID");
    GetSQL() = sql;
    Open({QString::number(ID_GUIA)});
}

QString TdmGuia_Anexo_Situacao_Clinica_Dentes::CheckDENTE()
{
    return ValorObrigatorio(*this, QStringLiteral("DENTE"), QStringLiteral("Dente é obrigatório"));
}

QString TdmGuia_Anexo_Situacao_Clinica_Dentes::CheckCONDICAO_CLINICA()
{
    return ValorObrigatorio(*this, QStringLiteral("CONDICAO_CLINICA"), QStringLiteral("Condição Clínica é obrigatório"));
}

QString TdmGuia_Anexo_Situacao_Clinica_Dentes::CheckModel()
{
    // The tooth is checked before the condition, and both must be filled for a row to pass.
    return EmOrdem(*this, {&TdmGuia_Anexo_Situacao_Clinica_Dentes::CheckDENTE,
                           &TdmGuia_Anexo_Situacao_Clinica_Dentes::CheckCONDICAO_CLINICA});
}

// ---------------------------------------------------------------- annex checks

namespace AnexoSituacaoInicial {

// Looks through the columns DENTE11 to DENTE89 and stops at the first one that is not blank. The
// mark's content is not examined: whatever text is left after trimming counts.
bool TemDenteMarcado(const TdmBaseDataAccess &guia)
{
    for (int n = 11; n <= 89; ++n) {
        const QString coluna = QStringLiteral("DENTE") + QString::number(n);
        // The try is inside the loop so that one failing column does not end the search for the
        // others.
        try {
            // The range also runs over numbers that have no column; these are skipped here before
            // being read.
            if (!guia.DataSet().FindField(coluna)) continue;
            if (!Texto(guia, coluna).trimmed().isEmpty()) return true;
        } catch (...) {
            // An unreadable tooth column counts as not marked.
        }
    }
    return false;
}

// Demands the annex number only once the annex has been started. With the number blank, marking
// just DENTE11 is enough for the warning, while an annex with nothing filled in passes.
QString CheckANEXO_NUMERO_GUIA_ANEXO(const TdmBaseDataAccess &guia)
{
    if (!Texto(guia, QStringLiteral("ANEXO_NRO_GUIA")).trimmed().isEmpty()) return QString();
    // The two finding flags count only when they are "S"; "N" or blank is no data. The tooth
    // search comes last because it is the longest, and it is skipped when an earlier field has
    // already settled the answer.
    const bool dados = !Texto(guia, QStringLiteral("ANEXO_NRO_GUIA_OPERADORA")).trimmed().isEmpty()
                       || Texto(guia, QStringLiteral("ANEXO_ALTERACAO_TECIDO_MOLE")).trimmed() == QLatin1String("S")
                       || Texto(guia, QStringLiteral("ANEXO_DOENCA_PERIODONTAL")).trimmed() == QLatin1String("S")
                       || TemDenteMarcado(guia);
    return dados ? QStringLiteral("%WTWARNING%Anexo: Número Guia Anexo é obrigatório se informar dados do Anexo") : QString();
}

// The counterpart of the rule above: once the annex has a number, at least one tooth must be
// marked, and the "S" flags do not replace it. Without a number there is nothing to demand here.
QString CheckANEXO_DENTES(const TdmBaseDataAccess &guia)
{
    if (Texto(guia, QStringLiteral("ANEXO_NRO_GUIA")).trimmed().isEmpty()) return QString();
    return TemDenteMarcado(guia) ? QString() : QStringLiteral("Anexo: Marque pelo menos um dente");
}

} // namespace AnexoSituacaoInicial

// ---------------------------------------------------------------- the guide

TdmGuiaOdontologica::TdmGuiaOdontologica(QObject *parent) : TdmGUIA(parent)
{
    SetRaiseApplyErrors(true);
}

TdmGuiaOdontologica::~TdmGuiaOdontologica() = default;

Dataset &TdmGuiaOdontologica::DatasetPrestadorSolicitante() const { return FPrestadorSolicitanteModel->DataSet(); }
Dataset &TdmGuiaOdontologica::DatasetPrestadorExecutante() const { return FPrestadorExecutanteModel->DataSet(); }
Dataset &TdmGuiaOdontologica::DatasetProcedimentos() const { return FProcedimentosModel->DataSet(); }
Dataset &TdmGuiaOdontologica::DatasetDespesas() const { return FDespesasModel->DataSet(); }
Dataset &TdmGuiaOdontologica::DataSetGuia_Anexo_Situacao_Clinica_Dentes() const { return FSituacaoClinicaModel->DataSet(); }
Dataset &TdmGuiaOdontologica::DatasetInternalTipoFaturamento() const { return FTipoFaturamentoModel->DataSet(); }
Dataset &TdmGuiaOdontologica::DatasetInternalTipoAtendimento() const { return FTipoAtendimentoModel->DataSet(); }

void TdmGuiaOdontologica::OpenDetails()
{
    TdmGUIA::OpenDetails();
    const bool linha = TemLinha(*this);
    // One key serves the three child sets below, so they always belong to the same guide.
    const int idGuia = Chave(*this, QStringLiteral("ID_GUIA"));
    FPrestadorSolicitanteModel->OpenByPrimaryKey(Chave(*this, QStringLiteral("ID_PROFISSIONAL_SOLIC")));
    FPrestadorExecutanteModel->OpenByPrimaryKey(Chave(*this, QStringLiteral("ID_PROFISSIONAL_EXEC")));
    // Procedures and expenses are both rows of GUIA_ITEM; each module opens only its own
    // TIPO_ITEM.
    FProcedimentosModel->OpenByGuia(idGuia);
    FDespesasModel->OpenByGuia(idGuia);
    FSituacaoClinicaModel->OpenByGuia(idGuia);
    // The namespace is written out because the inherited member Texto would otherwise hide the
    // free function, in spite of the using directive.
    FTipoFaturamentoModel->OpenByCodigo(linha ? RegrasGuia::Texto(*this, QStringLiteral("TIPO_FATURAMENTO")).trimmed() : QString());
    FTipoAtendimentoModel->OpenByCodigo(linha ? RegrasGuia::Texto(*this, QStringLiteral("TIPO_ATENDIMENTO_ODONTO")).trimmed() : QString());
}

void TdmGuiaOdontologica::OnNewRecord(Dataset &DataSet)
{
    TdmGUIA::OnNewRecord(DataSet);
    // Set after the base's defaults, and equal to the code CheckTIPO_GUIA demands.
    DataSet.FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(QStringLiteral("OD"));
}

QString TdmGuiaOdontologica::NewNumeroGuia() { return NumeroDaSerie<TmdlNumeroGuiaOdontologica>(); }

QString TdmGuiaOdontologica::CheckModel()
{
    // The requesting provider and the two annex checks are not in this list. A caller that needs
    // them has to call them separately, and must not take an empty answer here as covering them.
    return TdmGUIA::CheckModel()
           + EmOrdem(*this, {&TdmGuiaOdontologica::CheckTIPO_GUIA, &TdmGuiaOdontologica::CheckID_PROFISSIONAL_EXEC,
                             &TdmGuiaOdontologica::CheckTIPO_FATURAMENTO, &TdmGuiaOdontologica::CheckTIPO_ATENDIMENTO_ODONTO});
}

QString TdmGuiaOdontologica::CheckTIPO_GUIA()
{
    return TipoGuia(*this, QStringLiteral("OD"), QStringLiteral("Esta guia deveria ser de Odontologia"));
}

QString TdmGuiaOdontologica::CheckID_PROFISSIONAL_EXEC()
{
    return Prestador(*FPrestadorExecutanteModel, *this, QStringLiteral("ID_PROFISSIONAL_EXEC"),
                     QStringLiteral("PRESTADOR EXECUTANTE inválido"));
}

QString TdmGuiaOdontologica::CheckID_PROFISSIONAL_SOLIC()
{
    // The requesting provider may be left out; the message is for one that is given but not valid.
    return PrestadorOpcional(*FPrestadorSolicitanteModel, *this, QStringLiteral("ID_PROFISSIONAL_SOLIC"),
                             QStringLiteral("PRESTADOR SOLICITANTE inválido"));
}

QString TdmGuiaOdontologica::CheckTIPO_FATURAMENTO()
{
    return TextoObrigatorio(*this, QStringLiteral("TIPO_FATURAMENTO"), QStringLiteral("Tipo Faturamento é obrigatório"));
}

QString TdmGuiaOdontologica::CheckTIPO_ATENDIMENTO_ODONTO()
{
    return TextoObrigatorio(*this, QStringLiteral("TIPO_ATENDIMENTO_ODONTO"), QStringLiteral("Tipo Atendimento é obrigatório"));
}

QString TdmGuiaOdontologica::CheckANEXO_NUMERO_GUIA_ANEXO()
{
    // The namespace is needed because this method has the same name as the free function and would
    // hide it.
    return AnexoSituacaoInicial::CheckANEXO_NUMERO_GUIA_ANEXO(*this);
}

QString TdmGuiaOdontologica::CheckANEXO_DENTES() { return AnexoSituacaoInicial::CheckANEXO_DENTES(*this); }
