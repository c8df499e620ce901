/*
 * Handles a guide of type "HI" with its executing provider, place of service and procedure items.
 * Opening the details moves the lookups and the item module to the current guide, and the provider
 * checks then use those lookups. The checks are separate entry points for the caller, since
 * CheckModel gathers none of them.
 */
#include "models/udmGuiaHonorario.h"

#include "models/uRegrasGuia.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmInternalAcomodacao.h"
#include "models/udmInternalPosicaoProfissional.h"
#include "registries/udmPrestador_Executante.h"
#include "tiss/writers/uRegrasVersaoTISS.h"

namespace R = RegrasGuia;

TdmGuiaHonorario::TdmGuiaHonorario(QObject *parent) : TdmGUIA(parent)
{
    // A save that the database refuses is raised to the caller instead of being passed over.
    SetRaiseApplyErrors(true);
}

TdmGuiaHonorario::~TdmGuiaHonorario() = default;

TdmGuiaItemProcedimento &TdmGuiaHonorario::ProcedimentosModel() const { return *FProcedimentos; }

Dataset &TdmGuiaHonorario::DatasetPrestadorExecutante() const { return FPrestadorExecutante->DataSet(); }
Dataset &TdmGuiaHonorario::DatasetContratadoSolicitante() const { return FLocalAtendimento->DataSet(); }
Dataset &TdmGuiaHonorario::DatasetProcedimentos() const { return FProcedimentos->DataSet(); }
Dataset &TdmGuiaHonorario::DatasetInternalPosicaoProfissional() const { return FPosicaoProfissional->DataSet(); }
Dataset &TdmGuiaHonorario::DatasetInternalAcomodacao() const { return FAcomodacao->DataSet(); }

void TdmGuiaHonorario::OpenDetails()
{
    TdmGUIA::OpenDetails();
    const bool linha = R::TemLinha(*this);
    // Text codes are trimmed so that padding blanks do not get into the lookup key; without a row
    // the key is empty.
    auto texto = [&](const char *campo) { return linha ? Texto(QLatin1String(campo)).trimmed() : QString(); };
    auto chave = [&](const char *campo) { return R::Chave(*this, QLatin1String(campo)); };

    // The executing provider is opened by its key alone, while the place of service below also
    // depends on the guide's insurer. The checks of the two fields differ in the same way.
    FPrestadorExecutante->OpenByPrimaryKey(chave("ID_PROFISSIONAL_EXEC"));
    FLocalAtendimento->OpenByIdPrestador_Executante_Operadora(chave("ID_LOCAL_ATEND"), chave("ID_OPERADORA"));
    const int idGuia = chave("ID_GUIA");
    // The item module is told its guide and type as well as being opened on it, because some item
    // checks depend on the type.
    FProcedimentos->SetID_GUIA(idGuia);
    FProcedimentos->SetTipo_Guia(QStringLiteral("HI"));
    FProcedimentos->OpenByGuia(idGuia);
    FPosicaoProfissional->OpenByCodigo(texto("POSICAO_PROFISSIONAL"));
    FAcomodacao->OpenByCodigo(texto("ACOMODACAO"));
}

void TdmGuiaHonorario::OnNewRecord(Dataset &DataSet)
{
    TdmGUIA::OnNewRecord(DataSet);
    // Follows the base's defaults so that this type stands; CheckTIPO_GUIA and TipoGuiaLista
    // expect the same code.
    DataSet.FieldByName(QStringLiteral("TIPO_GUIA")).SetAsString(QStringLiteral("HI"));
}

QString TdmGuiaHonorario::NewNumeroGuia() { return NumeroDaSerie<TmdlNumeroGuiaHonorario>(); }

// The base's CheckModel is not called either, so an empty answer here says nothing about the state
// of the guide.
QString TdmGuiaHonorario::CheckModel() { return QString(); }

QString TdmGuiaHonorario::CheckTIPO_GUIA()
{
    return R::TipoGuia(*this, QStringLiteral("HI"), QStringLiteral("Esta guia deveria ser de Honorário Individual"));
}

QString TdmGuiaHonorario::CheckID_PROFISSIONAL_EXEC()
{
    return R::Prestador(*FPrestadorExecutante, *this, QStringLiteral("ID_PROFISSIONAL_EXEC"),
                        QStringLiteral("PRESTADOR EXECUTANTE inválido"));
}

QString TdmGuiaHonorario::CheckID_LOCAL_ATEND()
{
    // Checked against the insurer too, so changing ID_OPERADORA can change the answer for the same
    // place.
    return R::PrestadorOperadora(*FLocalAtendimento, *this, QStringLiteral("ID_LOCAL_ATEND"),
                                 QStringLiteral("Hospital/Local Solicitado inválido"));
}

QString TdmGuiaHonorario::CheckCARATER_ATENDIMENTO()
{
    // Below the version in kVersaoCaraterHonorario the field may stay empty; from that version on
    // a blank text gives the warning.
    if (!R::VersaoTissAoMenos(*this, RegrasTISS::kVersaoCaraterHonorario)) return QString();
    return R::TextoObrigatorio(*this, QStringLiteral("CARATER_ATENDIMENTO"),
                               QStringLiteral("%WTWARNING%Caráter do Atendimento é obrigatório"));
}

QString TdmGuiaHonorario::CheckNRO_GUIA_ORIGEM()
{
    return R::ValorObrigatorio(*this, QStringLiteral("NRO_GUIA_ORIGEM"),
                               QStringLiteral("%WTWARNING%Número Guia Solic. Internação é obrigatório"));
}

QString TdmGuiaHonorario::CheckDATAINI_ATENDIMENTO()
{
    // Each end of the billed period is checked by itself, with its own message.
    return R::DataPositiva(*this, QStringLiteral("DATAINI_ATENDIMENTO"),
                           QStringLiteral("%WTWARNING%Data Início Faturamento é obrigatório"));
}

QString TdmGuiaHonorario::CheckDATAFIM_ATENDIMENTO()
{
    return R::DataPositiva(*this, QStringLiteral("DATAFIM_ATENDIMENTO"),
                           QStringLiteral("%WTWARNING%Data Fim Faturamento é obrigatório"));
}

QString TdmGuiaHonorario::CheckDATA_EMISSAO()
{
    return R::DataObrigatoria(*this, QStringLiteral("DATA_EMISSAO"), QStringLiteral("%WTWARNING%Data de Emissão é obrigatório"));
}

// This field, the accommodation and the general total carry no rule, so callers always get the
// empty text that means no objection.
QString TdmGuiaHonorario::CheckPOSICAO_PROFISSIONAL() { return QString(); }
QString TdmGuiaHonorario::CheckACOMODACAO() { return QString(); }
QString TdmGuiaHonorario::CheckTOTAL_GERAL() { return QString(); }
