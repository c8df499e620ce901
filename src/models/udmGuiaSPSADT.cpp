/*
 * Adds to the shared SP/SADT base the executing professional, the service regime and the
 * occupational health code. OpenDetails lets the base open its modules and then opens these three
 * from the same guide row, and the checks answer with a message or an empty string.
 */
#include "models/udmGuiaSPSADT.h"

#include "models/uRegrasGuia.h"
#include "models/udmTabelaTUSS.h"
#include "registries/udmPrestador_Executante.h"

namespace R = RegrasGuia;

TdmGuiaSPSADT::TdmGuiaSPSADT(QObject *parent)
    : TdmGuiaSPSADTBase(QStringLiteral("SP"), QStringLiteral("Esta guia deveria ser de SP/SADT"), parent)
{
}

TdmGuiaSPSADT::~TdmGuiaSPSADT() = default;

Dataset &TdmGuiaSPSADT::DatasetPrestadorExecutante() const { return FPrestadorExecutante->DataSet(); }
Dataset &TdmGuiaSPSADT::DataSetRegimeAtendimento() const { return FRegimeAtendimento->DataSet(); }
Dataset &TdmGuiaSPSADT::DataSetSaudeOcupacional() const { return FSaudeOcupacional->DataSet(); }

void TdmGuiaSPSADT::OpenDetails()
{
    TdmGuiaSPSADTBase::OpenDetails();
    const bool linha = R::TemLinha(*this);
    // A guide without a current row gives code 0, so both lists are still opened but no column is
    // read.
    auto codigo = [&](const char *campo) { return linha ? Inteiro(QLatin1String(campo)) : 0; };
    FPrestadorExecutante->OpenByPrimaryKey(R::Chave(*this, QStringLiteral("ID_PROFISSIONAL_EXEC")));
    FRegimeAtendimento->OpenByPrimaryKey(codigo("REGIME_ATENDIMENTO"));
    FSaudeOcupacional->OpenByPrimaryKey(codigo("SAUDE_OCUPACIONAL"));
}

QString TdmGuiaSPSADT::NewNumeroGuia() { return NumeroDaSerie<TmdlNumeroGuiaSPSADT>(); }

QString TdmGuiaSPSADT::CheckID_PROFISSIONAL_EXEC()
{
    return R::Prestador(*FPrestadorExecutante, *this, QStringLiteral("ID_PROFISSIONAL_EXEC"),
                        QStringLiteral("PRESTADOR EXECUTANTE inválido"));
}

// The password is trimmed first, so one made only of blanks counts as absent and the date is not
// asked for.
QString TdmGuiaSPSADT::CheckDATA_AUTORIZACAO()
{
    // The date is asked only of a guide that carries an authorisation password.
    if (Texto(QStringLiteral("SENHA_AUTORIZACAO")).trimmed().isEmpty()) return QString();
    return R::DataObrigatoria(*this, QStringLiteral("DATA_AUTORIZACAO"),
                              QStringLiteral("Data de Autorização é obrigatório se informada a Senha"));
}

QString TdmGuiaSPSADT::CheckREGIME_ATENDIMENTO()
{
    // Below version 400 the answer is empty before the column is looked at, so an older guide
    // without a regime gets no warning.
    if (!R::VersaoTissAoMenos(*this, 400)) return QString();
    return R::CodigoObrigatorio(*this, QStringLiteral("REGIME_ATENDIMENTO"),
                                QStringLiteral("%WTWARNING%REGIME ATENDIMENTO é obrigatório"));
}

QString TdmGuiaSPSADT::CheckDATAINI_ATENDIMENTO() { return QString(); }
// The password is optional here: a blank one gives no message and also switches off the date check
// above.
QString TdmGuiaSPSADT::CheckSENHA_AUTORIZACAO() { return QString(); }
QString TdmGuiaSPSADT::CheckTOTAL_GERAL() { return QString(); }
QString TdmGuiaSPSADT::CheckSAUDE_OCUPACIONAL() { return QString(); }
