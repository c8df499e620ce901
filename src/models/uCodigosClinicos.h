#pragma once
// Parts several guide modules hold alike: the code lists a guide's clinical
// fields are shown against, and a request's clinical annexes. Each module
// owns one and opens it with its guide.

class QObject;
class TdmBaseDataAccess;
class TdmInternalTipoDoenca;
class TdmInternalTempoDoenca;
class TdmInternalIndicacaoAcidente;
class TdmInternalTipoAtendimento;
class TdmInternalTipoSaidaSPSADT;
class TdmInternalCaraterAtendimento;
class TdmAnexoQui;
class TdmAnexoRad;
class TdmAnexoOPME;

// Disease type and time, accident, service type, exit type and character of care.
struct TCodigosClinicos {
    explicit TCodigosClinicos(QObject *Dono);
    // Opens each list on the guide's current code; a guide without a row opens
    // the numeric lists on SemLinha (the modules differ here: 0 or -1).
    void Abre(const TdmBaseDataAccess &Guia, int SemLinha);

    TdmInternalTipoDoenca *TipoDoenca;
    TdmInternalTempoDoenca *TempoDoenca;
    TdmInternalIndicacaoAcidente *IndicacaoAcidente;
    TdmInternalTipoAtendimento *TipoAtendimento;
    TdmInternalTipoSaidaSPSADT *TipoSaida;
    TdmInternalCaraterAtendimento *CaraterAtendimento;
};

// The chemotherapy, radiotherapy and OPME annexes of a request. Kept in a
// namespace of its own: the TISS model has a TAnexosClinicos of its own (the
// annexes as the message carries them).
namespace uCodigosClinicos {
struct TAnexosClinicos {
    explicit TAnexosClinicos(QObject *Dono);
    void Abre(int ID_GUIA);

    TdmAnexoQui *Quimio;
    TdmAnexoRad *Radio;
    TdmAnexoOPME *OPME;
};
} // namespace uCodigosClinicos
