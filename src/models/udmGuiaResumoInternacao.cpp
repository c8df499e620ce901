/*
 * Opens, fills and checks the guide of a hospital stay on top of TdmGUIA. OpenDetails takes keys
 * and codes from the current guide row and opens the item, declaration and code list modules with
 * them; the Dataset accessors then expose the datasets of those modules. OnNewRecord stamps the
 * guide type on a new row. CheckModel puts the messages of the base class before those of the
 * field checks below. A check answers with its message as text, an empty string meaning nothing to
 * report, and the checks on code columns are handed the same modules that OpenDetails opens.
 */
#include "models/udmGuiaResumoInternacao.h"

#include "models/uRegrasGuia.h"
#include "models/uRegrasGuiaInternacao.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmGuiaDeclaracoes.h"
#include "models/udmInternalCaraterAtendimento.h"
#include "models/udmInternalIndicacaoAcidente.h"
#include "models/udmInternalRegimeInternacao.h"
#include "models/udmInternalTipoFaturamento.h"
#include "models/udmInternalTipoInternacao.h"
#include "models/udmInternalTipoSaida.h"
#include "registries/udmTBL_Cid10.h"

using namespace RegrasGuia;

TdmGuiaResumoInternacao::TdmGuiaResumoInternacao(QObject *parent) : TdmGUIA(parent)
{
    // Set during construction, so it is already in force the first time a caller opens or saves a
    // guide.
    SetRaiseApplyErrors(true);
}

TdmGuiaResumoInternacao::~TdmGuiaResumoInternacao() = default;

// Gives the module itself, for callers that need more than the dataset returned by
// DatasetDeclaracoes.
TdmGuiaDeclaracoes &TdmGuiaResumoInternacao::DeclaracoesModel() const { return *FDeclaracoesModel; }

// These accessors are const yet return a Dataset that can be changed, so child rows can be moved
// or edited through a const guide. OpenDetails is what ties them to the current guide row, so it
// has to run again when the guide changes.
Dataset &TdmGuiaResumoInternacao::DatasetProcedimentos() const { return FProcedimentosModel->DataSet(); }
Dataset &TdmGuiaResumoInternacao::DatasetDespesas() const { return FDespesasModel->DataSet(); }
Dataset &TdmGuiaResumoInternacao::DatasetDeclaracoes() const { return FDeclaracoesModel->DataSet(); }
Dataset &TdmGuiaResumoInternacao::DatasetInternalCaraterAtendimento() const { return FInternalCaraterAtendimentoModel->DataSet(); }
Dataset &TdmGuiaResumoInternacao::DatasetInternalTipoFaturamento() const { return FInternalTipoFaturamentoModel->DataSet(); }
Dataset &TdmGuiaResumoInternacao::DatasetInternalTipoInternacao() const { return FInternalTipoInternacaoModel->DataSet(); }
Dataset &TdmGuiaResumoInternacao::DatasetInternalRegimeInternacao() const { return FInternalRegimeInternacaoModel->DataSet(); }
Dataset &TdmGuiaResumoInternacao::DatasetCID1() const { return FCID1Model->DataSet(); }
Dataset &TdmGuiaResumoInternacao::DatasetCID2() const { return FCID2Model->DataSet(); }
Dataset &TdmGuiaResumoInternacao::DatasetCID3() const { return FCID3Model->DataSet(); }
Dataset &TdmGuiaResumoInternacao::DatasetCID4() const { return FCID4Model->DataSet(); }
Dataset &TdmGuiaResumoInternacao::DatasetInternalIndicacaoAcidente() const { return FInternalIndicacaoAcidenteModel->DataSet(); }
Dataset &TdmGuiaResumoInternacao::DatasetInternalTipoSaida() const { return FInternalTipoSaidaModel->DataSet(); }

void TdmGuiaResumoInternacao::OpenDetails()
{
    TdmGUIA::OpenDetails();
    const bool linha = TemLinha(*this);
    // Without a current row the column is not read and the code becomes an empty string, so the
    // lists below are still opened, just with no code. With a row the blanks around the code are
    // cut: "A09 " in CID_1 is looked up as "A09".
    auto texto = [&](const char *campo) { return linha ? RegrasGuia::Texto(*this, QLatin1String(campo)).trimmed() : QString(); };
    // Chave is called with or without a row; only texto tests linha. One key serves the three
    // detail sets, so procedures, expenses and declarations belong to the same guide.
    const int idGuia = Chave(*this, QStringLiteral("ID_GUIA"));
    FProcedimentosModel->OpenByGuia(idGuia);
    FDespesasModel->OpenByGuia(idGuia);
    FDeclaracoesModel->OpenByGuia(idGuia);
    // These three columns are read through Chave, the codes after them as text. The same three
    // pass true as the last argument of CodigoDaLista in their checks, so a column that changes
    // kind has to change in both places.
    FInternalTipoInternacaoModel->OpenByCodigo(Chave(*this, QStringLiteral("TIPO_INTERNACAO")));
    FInternalRegimeInternacaoModel->OpenByCodigo(Chave(*this, QStringLiteral("REGIME_INTERNACAO")));
    FInternalTipoSaidaModel->OpenByCodigo(Chave(*this, QStringLiteral("TIPO_SAIDA")));
    FInternalCaraterAtendimentoModel->OpenByCodigo(texto("CARATER_ATENDIMENTO"));
    FInternalTipoFaturamentoModel->OpenByCodigo(texto("TIPO_FATURAMENTO"));
    FCID1Model->OpenByPrimaryKey(texto("CID_1"));
    FCID2Model->OpenByPrimaryKey(texto("CID_2"));
    FCID3Model->OpenByPrimaryKey(texto("CID_3"));
    FCID4Model->OpenByPrimaryKey(texto("CID_4"));
    FInternalIndicacaoAcidenteModel->OpenByCodigo(texto("ACIDENTE"));
}

void TdmGuiaResumoInternacao::OnNewRecord(Dataset &DataSet)
{
    // The base defaults go in first, so the type written next stands whatever the base class put
    // in that column.
    TdmGUIA::OnNewRecord(DataSet);
    // CheckTIPO_GUIA expects this same "RI"; if only one of the two changed, each new guide would
    // carry a type that its own check is not looking for.
    DataSet.FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(QStringLiteral("RI"));
}

// The type argument picks the number series, so guides of this type are numbered apart from the
// SP/SADT ones, which name another series class.
QString TdmGuiaResumoInternacao::NewNumeroGuia() { return NumeroDaSerie<TmdlNumeroGuiaResumoInternacao>(); }

QString TdmGuiaResumoInternacao::CheckModel()
{
    using T = TdmGuiaResumoInternacao;
    // The base messages come first in the joined text, then those of the checks in this list. A
    // new check has no effect on CheckModel until its address is added here.
    return TdmGUIA::CheckModel()
           + EmOrdem(*this, {&T::CheckTIPO_GUIA, &T::CheckNRO_GUIA_ORIGEM, &T::CheckDATA_AUTORIZACAO,
                             &T::CheckSENHA_AUTORIZACAO, &T::CheckCARATER_ATENDIMENTO, &T::CheckTIPO_FATURAMENTO,
                             &T::CheckDATAINI_ATENDIMENTO, &T::CheckHORAINI_ATENDIMENTO, &T::CheckDATAFIM_ATENDIMENTO,
                             &T::CheckHORAFIM_ATENDIMENTO, &T::CheckTIPO_INTERNACAO, &T::CheckREGIME_INTERNACAO,
                             &T::CheckCID1ByCodigo, &T::CheckCID2ByCodigo, &T::CheckCID3ByCodigo, &T::CheckCID4ByCodigo,
                             &T::CheckACIDENTE, &T::CheckTIPO_SAIDA});
}

// The message has no %WTWARNING% prefix, and neither have those of the origin guide number and the
// CID codes; the other checks of this class carry it. The prefix is part of the returned text, so
// a caller comparing messages has to allow for it.
QString TdmGuiaResumoInternacao::CheckTIPO_GUIA()
{
    return TipoGuia(*this, QStringLiteral("RI"), QStringLiteral("Esta guia deveria ser um Resumo de Internação"));
}

QString TdmGuiaResumoInternacao::CheckNRO_GUIA_ORIGEM()
{
    return ValorObrigatorio(*this, QStringLiteral("NRO_GUIA_ORIGEM"), QStringLiteral("Número da guia de solicitação é obrigatório"));
}

// Asked here whether or not there is a password, while the SP/SADT guide asks for the date only
// when SENHA_AUTORIZACAO is filled in.
QString TdmGuiaResumoInternacao::CheckDATA_AUTORIZACAO()
{
    return DataObrigatoria(*this, QStringLiteral("DATA_AUTORIZACAO"), QStringLiteral("%WTWARNING%Data de Autorização é obrigatória"));
}

QString TdmGuiaResumoInternacao::CheckSENHA_AUTORIZACAO()
{
    return ValorObrigatorio(*this, QStringLiteral("SENHA_AUTORIZACAO"), QStringLiteral("%WTWARNING%Senha de Autorização é obrigatória"));
}

QString TdmGuiaResumoInternacao::CheckCARATER_ATENDIMENTO()
{
    return CodigoDaLista(*FInternalCaraterAtendimentoModel, *this, QStringLiteral("CARATER_ATENDIMENTO"),
                         QStringLiteral("%WTWARNING%Caráter do Atendimento é obrigatório"));
}

QString TdmGuiaResumoInternacao::CheckTIPO_FATURAMENTO()
{
    return CodigoDaLista(*FInternalTipoFaturamentoModel, *this, QStringLiteral("TIPO_FATURAMENTO"),
                         QStringLiteral("%WTWARNING%Tipo Faturamento é obrigatório"));
}

// The four checks on start and end look at one column each, so a date and its time are reported
// separately.
QString TdmGuiaResumoInternacao::CheckDATAINI_ATENDIMENTO()
{
    return DataObrigatoria(*this, QStringLiteral("DATAINI_ATENDIMENTO"),
                           QStringLiteral("%WTWARNING%Data Inicio de Faturamento é obrigatória"));
}

QString TdmGuiaResumoInternacao::CheckHORAINI_ATENDIMENTO()
{
    return HoraObrigatoria(*this, QStringLiteral("HORAINI_ATENDIMENTO"),
                           QStringLiteral("%WTWARNING%Hora Inicio de Faturamento é obrigatória"));
}

QString TdmGuiaResumoInternacao::CheckDATAFIM_ATENDIMENTO()
{
    return DataObrigatoria(*this, QStringLiteral("DATAFIM_ATENDIMENTO"),
                           QStringLiteral("%WTWARNING%Data Final de Faturamento é obrigatória"));
}

QString TdmGuiaResumoInternacao::CheckHORAFIM_ATENDIMENTO()
{
    return HoraObrigatoria(*this, QStringLiteral("HORAFIM_ATENDIMENTO"),
                           QStringLiteral("%WTWARNING%Hora Final de Faturamento é obrigatória"));
}

QString TdmGuiaResumoInternacao::CheckTIPO_INTERNACAO()
{
    return CodigoDaLista(*FInternalTipoInternacaoModel, *this, QStringLiteral("TIPO_INTERNACAO"),
                         QStringLiteral("%WTWARNING%Tipo Internacao é obrigatório"), true);
}

QString TdmGuiaResumoInternacao::CheckREGIME_INTERNACAO()
{
    return CodigoDaLista(*FInternalRegimeInternacaoModel, *this, QStringLiteral("REGIME_INTERNACAO"),
                         QStringLiteral("%WTWARNING%Regime Internacao é obrigatório"), true);
}

// The four CID checks differ only in module, column and message. Each has to receive the module
// that OpenDetails opened for the same column, or one diagnosis would be checked against the
// module of another.
QString TdmGuiaResumoInternacao::CheckCID1ByCodigo()
{
    return Cid(*FCID1Model, *this, QStringLiteral("CID_1"), QStringLiteral("CID Principal inválido"));
}

QString TdmGuiaResumoInternacao::CheckCID2ByCodigo()
{
    return Cid(*FCID2Model, *this, QStringLiteral("CID_2"), QStringLiteral("CID 2 inválido"));
}

QString TdmGuiaResumoInternacao::CheckCID3ByCodigo()
{
    return Cid(*FCID3Model, *this, QStringLiteral("CID_3"), QStringLiteral("CID 3 inválido"));
}

QString TdmGuiaResumoInternacao::CheckCID4ByCodigo()
{
    return Cid(*FCID4Model, *this, QStringLiteral("CID_4"), QStringLiteral("CID 4 inválido"));
}

QString TdmGuiaResumoInternacao::CheckACIDENTE()
{
    return CodigoDaLista(*FInternalIndicacaoAcidenteModel, *this, QStringLiteral("ACIDENTE"),
                         QStringLiteral("%WTWARNING%Indicação Acidente é obrigatório"));
}

// The message speaks of "Motivo encerramento", but the column behind it is TIPO_SAIDA.
QString TdmGuiaResumoInternacao::CheckTIPO_SAIDA()
{
    return CodigoDaLista(*FInternalTipoSaidaModel, *this, QStringLiteral("TIPO_SAIDA"),
                         QStringLiteral("%WTWARNING%Motivo encerramento é obrigatório"), true);
}
