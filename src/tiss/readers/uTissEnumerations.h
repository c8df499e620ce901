#pragma once
// The vocabulary of the reading side: the families the identification tells
// apart, the header in web-service form and the version texts as codes.

#include <QString>

enum class TTipoGuia { tgNull, tgSPSADT, tgResumoInternacao, tgHonorarioIndividual, tgConsulta, tgOdonto };
enum class TTipoAnexo { taNull, taOdonto, taRadioterapia, taQuimioterapia, taOPME };
enum class TTipoSolicitacao { tsNull, tsInternacao, tsSPSADT, tsProrrogacao, tsOdonto };
enum class TTipoMonitoramento { tmnNull, tmnOperadoraANS, tmnANSOperadora, tmnErro };
enum class TTipoProtocoloRecebimento {
    tprNull, tprMedico, tprOdonto, tprAnexoRD, tprAnexoQU, tprAnexoOD, tprAnexoOPM, tprErro, tprErro2
};
enum class TTipoRespostaSolicitacao { trsNull, trsInternacao, trsServico, trsProrrogacao, trsServicoOdonto, trsErro };
enum class TTipoSituacaoAutorizacao { tsaNull, tsaInternacao, tsaServico, tsaProrrogacao, tsaServicoOdonto, tsaErro };

struct TIdentificacaoTransacaoWS {
    QString TipoTransacao, SequencialTransacao, DataRegistroTransacao, HoraRegistroTransacao;
};
struct TIdentificacaoPrestadorWS {
    QString CNPJ, CPF, codigoPrestadorNaOperadora;
};
struct TOrigemDestinoWS {
    TIdentificacaoPrestadorWS IdentificacaoPrestador;
    QString RegistroANS;
};
struct TLoginSenhaPrestadorWS {
    QString loginPrestador, senhaPrestador;
};
struct TCabecalhoTransacaoWS {
    TIdentificacaoTransacaoWS IdentificacaoTransacao;
    QString falhaNegocio;
    TOrigemDestinoWS Origem;
    TOrigemDestinoWS Destino;
    QString Padrao;
    TLoginSenhaPrestadorWS loginSenhaPrestador;
};

// "3.05.00" or "3_05_00" gives "350"; any text that is not exactly one of
// the known versions, in one of those two spellings, gives "".
QString CodigoVersaoTISS(const QString &Versao);
// The code as an integer, 0 when the text is no known version.
int CodigoVersaoTISSInteiro(const QString &Versao);
