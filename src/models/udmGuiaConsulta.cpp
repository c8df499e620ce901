/*
 * Keeps a guide of type "CS" together with the one GUIA_ITEM row that mirrors its procedure.
 * Opening the details moves each lookup module to the codes held by the current guide row, and
 * several checks then work on those same modules, so the details have to be open before the checks
 * run. Posting writes the item and then the guide inside one transaction. The remaining overrides
 * supply the type, number series, list columns and join that set this guide apart from its base.
 */
#include "models/udmGuiaConsulta.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "models/uRegrasGuia.h"
#include "models/udmInternalIndicacaoAcidente.h"
#include "models/udmInternalTipoConsulta.h"
#include "models/udmTabelaTUSS.h"
#include "registries/udmPrestador_Executante.h"
#include "registries/udmProcedimento.h"
#include "registries/udmTBL_Cid10.h"
#include "tiss/writers/uValoresMensagemTISS.h"

#include <QDate>

using namespace RegrasGuia;

TdmGuiaConsulta::TdmGuiaConsulta(QObject *parent) : TdmGUIA(parent)
{
    // AfterPost relies on this: a refused guide must leave it as an exception, before the commit,
    // so that the item already written is undone as well.
    SetRaiseApplyErrors(true);
}

TdmGuiaConsulta::~TdmGuiaConsulta() = default;

Dataset &TdmGuiaConsulta::DatasetPrestadorExecutante() const { return FPrestadorExecutante->DataSet(); }
Dataset &TdmGuiaConsulta::DatasetProcedimento() const { return FProcedimento->DataSet(); }
Dataset &TdmGuiaConsulta::DatasetCID1() const { return FCID1->DataSet(); }
Dataset &TdmGuiaConsulta::DatasetCID2() const { return FCID2->DataSet(); }
Dataset &TdmGuiaConsulta::DatasetCID3() const { return FCID3->DataSet(); }
Dataset &TdmGuiaConsulta::DatasetCID4() const { return FCID4->DataSet(); }
Dataset &TdmGuiaConsulta::DatasetInternalIndicacaoAcidente() const { return FIndicacaoAcidente->DataSet(); }
Dataset &TdmGuiaConsulta::DatasetInternalTipoConsulta() const { return FTipoConsulta->DataSet(); }
Dataset &TdmGuiaConsulta::DataSetCoberturaEspecial() const { return FCoberturaEspecial->DataSet(); }
Dataset &TdmGuiaConsulta::DataSetRegimeAtendimento() const { return FRegimeAtendimento->DataSet(); }
Dataset &TdmGuiaConsulta::DataSetSaudeOcupacional() const { return FSaudeOcupacional->DataSet(); }

// ---------------------------------------------------------------- the guide

void TdmGuiaConsulta::OpenDetails()
{
    TdmGUIA::OpenDetails();
    // Without a current row the lookups are still opened, with empty text or 0 as their key, so
    // that they do not go on showing the records of the guide opened before.
    const bool linha = TemLinha(*this);
    auto texto = [&](const char *campo) { return linha ? Texto(QLatin1String(campo)).trimmed() : QString(); };
    auto codigo = [&](const char *campo) { return linha ? Inteiro(QLatin1String(campo)) : 0; };
    // The provider is looked up by the pair of provider and insurer, not by its key alone.
    // CheckID_PROFISSIONAL_EXEC is handed this same module.
    FPrestadorExecutante->OpenByIdPrestador_Executante_Operadora(Chave(*this, QStringLiteral("ID_PROFISSIONAL_EXEC")),
                                                                 Chave(*this, QStringLiteral("ID_OPERADORA")));
    FCID1->OpenByPrimaryKey(texto("CID_1"));
    FCID2->OpenByPrimaryKey(texto("CID_2"));
    FCID3->OpenByPrimaryKey(texto("CID_3"));
    FCID4->OpenByPrimaryKey(texto("CID_4"));
    // A procedure is identified by table and code together, so both columns are needed here, in
    // the check and in the list's join.
    FProcedimento->OpenByPrimaryKey(texto("PROCEDIMENTO_TABELA"), texto("PROCEDIMENTO_CODIGO"));
    FIndicacaoAcidente->OpenByCodigo(texto("ACIDENTE"));
    FTipoConsulta->OpenByCodigo(codigo("TIPO_CONSULTA"));
    FCoberturaEspecial->OpenByPrimaryKey(codigo("COBERTURA_ESPECIAL"));
    FRegimeAtendimento->OpenByPrimaryKey(codigo("REGIME_ATENDIMENTO"));
    FSaudeOcupacional->OpenByPrimaryKey(codigo("SAUDE_OCUPACIONAL"));
}

void TdmGuiaConsulta::OnNewRecord(Dataset &DataSet)
{
    TdmGUIA::OnNewRecord(DataSet);
    // Set after the base has filled its own defaults, so this value stands. It must stay equal to
    // the code in CheckTIPO_GUIA and in TipoGuiaLista, or a new guide would fail its own check.
    DataSet.FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(QStringLiteral("CS"));
}

// The template argument selects the number series, which is what keeps the numbering of this guide
// type on its own model.
QString TdmGuiaConsulta::NewNumeroGuia() { return NumeroDaSerie<TmdlNumeroGuiaConsulta>(); }

void TdmGuiaConsulta::AfterPost(Dataset &DataSet)
{
    // Opened before either write and committed only after both. An exception from GravaItem or
    // from the base skips the commit, so neither row is stored alone.
    Transaction tr(GetConfig().Conexao());
    // The item goes first (GUIA_ITEM has no reference to GUIA): a refused
    // guide then leaves the apply undone and its row pending, which it
    // would not be if the item failed after the guide was applied.
    GravaItem();
    TdmGUIA::AfterPost(DataSet);
    tr.commit();
}

// Brings the stored item into line with the guide row being posted. It opens no transaction itself
// and counts on the one held by AfterPost. ID_GUIA must already be filled, because the item is
// found and inserted by it.
void TdmGuiaConsulta::GravaItem()
{
    Connection &c = GetConfig().Conexao();
    const int idGuia = Inteiro(QStringLiteral("ID_GUIA"));
    const QVariant tabela = Texto(QStringLiteral("PROCEDIMENTO_TABELA"));
    const QVariant codigo = Texto(QStringLiteral("PROCEDIMENTO_CODIGO"));
    const QVariant valor = QVariant::fromValue(Valor(*this, QStringLiteral("PROCEDIMENTO_VALOR")));
    const QDate emissao = FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate();
    // No emission date is stored as none, never as the zero date.
    const QVariant data = emissao.isValid() ? QVariant(emissao) : QVariant();

    SqlQuery itens(c);
    // The lowest position comes first, and the key settles equal positions, so repeated saves pick
    // the same row.
    itens.exec(QStringLiteral("SELECT ID_GUIA_ITEM FROM GUIA_ITEM WHERE ID_GUIA = ? ORDER BY SEQUENCIA, ID_GUIA_ITEM"),
               {idGuia});
    SqlQuery grava(c);
    if (itens.rowCount() > 0) {
        // Only the procedure, total and date are overwritten. Quantity, unit value and position
        // keep what the item already had, and further items of the guide are not touched.
        grava.exec(QStringLiteral("UPDATE GUIA_ITEM SET PROCEDIMENTO_TABELA = ?, PROCEDIMENTO_CODIGO = ?, VALOR_TOTAL = ?, "
                                  "DATA = ? WHERE ID_GUIA_ITEM = ?"),
                   {tabela, codigo, valor, data, itens.value(0, 0)});
        return;
    }
    const qint64 idItem = c.GenId(QStringLiteral("GEN_GUIA_ITEM_ID"));
    // The first item takes position 1 and TIPO_ITEM 0, the procedure kind. The amount goes to
    // VALOR_TOTAL alone: for a guide value of 150.00 the row gets QUANTIDADE 1, REDUCAO_ACRESCIMO
    // 0, VALOR_UNITARIO 0 and VALOR_TOTAL 150.00. The bound values must follow the order of the
    // question marks, which skip the constants.
    grava.exec(QStringLiteral("INSERT INTO GUIA_ITEM (ID_GUIA_ITEM, ID_GUIA, SEQUENCIA, TIPO_ITEM, PROCEDIMENTO_TABELA, "
                              "PROCEDIMENTO_CODIGO, DATA, QUANTIDADE, VIA_ACESSO, TECNICA_UTILIZADA, REDUCAO_ACRESCIMO, "
                              "VALOR_UNITARIO, VALOR_TOTAL, TIPO_DESPESA) "
                              "VALUES (?, ?, 1, 0, ?, ?, ?, ?, 'U', 'C', ?, ?, ?, 0)"),
               {idItem, idGuia, tabela, codigo, data, QVariant::fromValue(Currency::fromUnits(1)),
                QVariant::fromValue(Currency()), QVariant::fromValue(Currency()), valor});
}

// ---------------------------------------------------------------- checks

QString TdmGuiaConsulta::CheckModel()
{
    // The base's messages are joined to those of this class, so a message from the base does not
    // keep the checks below from running. A new check takes part only once it is added to this
    // list.
    return TdmGUIA::CheckModel()
           + EmOrdem(*this, {&TdmGuiaConsulta::CheckTIPO_GUIA, &TdmGuiaConsulta::CheckID_PROFISSIONAL_EXEC,
                             &TdmGuiaConsulta::CheckACIDENTE, &TdmGuiaConsulta::CheckDATAINI_ATENDIMENTO,
                             &TdmGuiaConsulta::CheckProcedimento, &TdmGuiaConsulta::CheckTIPO_CONSULTA,
                             &TdmGuiaConsulta::CheckCOBERTURA_ESPECIAL, &TdmGuiaConsulta::CheckREGIME_ATENDIMENTO,
                             &TdmGuiaConsulta::CheckSAUDE_OCUPACIONAL, &TdmGuiaConsulta::CheckPROCEDIMENTO_VALOR});
}

QString TdmGuiaConsulta::CheckTIPO_GUIA()
{
    return TipoGuia(*this, QStringLiteral("CS"), QStringLiteral("Esta guia deveria ser de consulta"));
}

QString TdmGuiaConsulta::CheckID_PROFISSIONAL_EXEC()
{
    return PrestadorOperadora(*FPrestadorExecutante, *this, QStringLiteral("ID_PROFISSIONAL_EXEC"),
                              QStringLiteral("PRESTADOR inválido"));
}

QString TdmGuiaConsulta::CheckACIDENTE()
{
    return TextoObrigatorio(*this, QStringLiteral("ACIDENTE"), QStringLiteral("%WTWARNING%Acidente é obrigatório"));
}

QString TdmGuiaConsulta::CheckDATAINI_ATENDIMENTO()
{
    return DataObrigatoria(*this, QStringLiteral("DATAINI_ATENDIMENTO"),
                           QStringLiteral("%WTWARNING%Data do Atendimento é obrigatório"));
}

QString TdmGuiaConsulta::CheckProcedimento()
{
    return Procedimento(*FProcedimento, *this, QStringLiteral("PROCEDIMENTO_TABELA"),
                        QStringLiteral("PROCEDIMENTO_CODIGO"), QStringLiteral("Procedimento inválido"));
}

QString TdmGuiaConsulta::CheckTIPO_CONSULTA()
{
    return CodigoObrigatorio(*this, QStringLiteral("TIPO_CONSULTA"), QStringLiteral("%WTWARNING%Tipo Consulta é obrigatório"));
}

QString TdmGuiaConsulta::CheckREGIME_ATENDIMENTO()
{
    // The field is demanded by version: with 399 the answer is empty whatever the field holds,
    // with 400 a missing code gives the warning.
    if (!VersaoTissAoMenos(*this, 400)) return QString();
    return CodigoObrigatorio(*this, QStringLiteral("REGIME_ATENDIMENTO"),
                             QStringLiteral("%WTWARNING%REGIME ATENDIMENTO é obrigatório"));
}

// No rule applies to this field or to SAUDE_OCUPACIONAL, yet both are in CheckModel's list, so a
// rule added here takes effect at once.
QString TdmGuiaConsulta::CheckCOBERTURA_ESPECIAL() { return QString(); }
QString TdmGuiaConsulta::CheckSAUDE_OCUPACIONAL() { return QString(); }
QString TdmGuiaConsulta::CheckPROCEDIMENTO_VALOR()
{
    // A closed dataset, an absent column and a null value all pass. A stored 0 is not null and
    // does go on to the limit check.
    TField *f = DataSet().Active() ? DataSet().FindField(QStringLiteral("PROCEDIMENTO_VALOR")) : nullptr;
    if (!f || f->IsNull()) return QString();
    const int versao = DataSet().FieldByName(QStringLiteral("VERSAO_TISS")).AsInteger();
    // The limit belongs to one element of the message at the guide's own version, so the same
    // amount may be judged differently after VERSAO_TISS changes.
    return RecusaValorTISS(LimiteValorTISS(u"guiaConsulta", u"dadosAtendimento/procedimento", u"valorProcedimento", versao),
                           f->AsCurrency(), versao);
}

// ---------------------------------------------------------------- list

QStringList TdmGuiaConsulta::ColunasLista() const
{
    // Each fragment starts with a comma because it is appended to columns already selected. The
    // alias P exists only through JuncoesLista, so the two methods must change together.
    return {QStringLiteral(", GI.PROCEDIMENTO_TABELA"), QStringLiteral(", GI.PROCEDIMENTO_CODIGO"),
            QStringLiteral(", P.DESCRICAO       AS PROCEDIMENTO_DESCRICAO")};
}

QStringList TdmGuiaConsulta::JuncoesLista() const
{
    // The outer join keeps a guide in the list when its procedure is not registered; its
    // description is then null.
    return {QStringLiteral("LEFT OUTER JOIN"),
            QStringLiteral("  PROCEDIMENTO P ON (P.TABELA = GI.PROCEDIMENTO_TABELA AND P.CODIGO = GI.PROCEDIMENTO_CODIGO)")};
}
