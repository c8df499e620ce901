/*
 * Opens the datasets that accompany a guide: six code lists placed on the codes in its row, and
 * three annex modules filled by its key. Each constructor passes its owner object to every module
 * it creates, and neither struct deletes them. The codes are read at the moment of the call, so
 * Abre has to run again after the guide moves to another row.
 */
#include "models/uCodigosClinicos.h"

#include "models/uRegrasGuia.h"
#include "models/udmAnexoOPME.h"
#include "models/udmAnexoQui.h"
#include "models/udmAnexoRad.h"
#include "models/udmInternalCaraterAtendimento.h"
#include "models/udmInternalIndicacaoAcidente.h"
#include "models/udmInternalTempoDoenca.h"
#include "models/udmInternalTipoAtendimento.h"
#include "models/udmInternalTipoDoenca.h"
#include "models/udmInternalTipoSaida.h"

namespace R = RegrasGuia;

TCodigosClinicos::TCodigosClinicos(QObject *Dono)
    : TipoDoenca(new TdmInternalTipoDoenca(Dono)), TempoDoenca(new TdmInternalTempoDoenca(Dono)),
      IndicacaoAcidente(new TdmInternalIndicacaoAcidente(Dono)), TipoAtendimento(new TdmInternalTipoAtendimento(Dono)),
      TipoSaida(new TdmInternalTipoSaidaSPSADT(Dono)), CaraterAtendimento(new TdmInternalCaraterAtendimento(Dono))
{
}

void TCodigosClinicos::Abre(const TdmBaseDataAccess &Guia, int SemLinha)
{
    // Tested once, before any column is read, because R::Inteiro gives 0 without a row and would
    // hide the caller's choice. With SemLinha -1 and no row, TipoAtendimento opens on -1; with a
    // row whose column is null it opens on 0.
    const bool linha = R::TemLinha(Guia);
    auto texto = [&](const char *campo) { return linha ? R::Texto(Guia, QLatin1String(campo)).trimmed() : QString(); };
    auto codigo = [&](const char *campo) { return linha ? R::Inteiro(Guia, QLatin1String(campo)) : SemLinha; };
    TipoDoenca->OpenByCodigo(texto("TIPO_DOENCA"));
    TempoDoenca->OpenByCodigo(texto("TEMPO_EVOLUCAO_UNIDADE"));
    IndicacaoAcidente->OpenByCodigo(texto("ACIDENTE"));
    TipoAtendimento->OpenByCodigo(codigo("TIPO_ATENDIMENTO"));
    TipoSaida->OpenByCodigo(codigo("TIPO_SAIDA"));
    CaraterAtendimento->OpenByCodigo(texto("CARATER_ATENDIMENTO"));
}

namespace uCodigosClinicos {

TAnexosClinicos::TAnexosClinicos(QObject *Dono)
    : Quimio(new TdmAnexoQui(Dono)), Radio(new TdmAnexoRad(Dono)), OPME(new TdmAnexoOPME(Dono))
{
}

void TAnexosClinicos::Abre(int ID_GUIA)
{
    Quimio->OpenByGuia(ID_GUIA);
    Radio->OpenByGuia(ID_GUIA);
    OPME->OpenByGuia(ID_GUIA);
}

} // namespace uCodigosClinicos
