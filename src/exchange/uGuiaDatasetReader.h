#pragma once
// What the readers of every guide family share: the guide row must be
// there, the header columns of the guide base, and a failure naming the guide.

#include "exchange/uBeneficiarioDatasetReader.h"
#include "tiss/model/uGuia.h"

// The guide row is the current one, else "O arquivo de guias está vazio".
void ExigeGuiaCorrente(const Dataset &DSGuia);

// Register of the insurer, the guide's numbers, its validation code and its beneficiary.
void LerCabecalhoGuia(const Dataset &DSGuia, TGuia &Guia, TBeneficiarioDatasetReader &Beneficiario);

// The professional block of a message: council, its number, its state and the CBO-S ("do profissional executante").
void ExigeProfissional(const TPrestadorServico &Profissional, const QString &Quem);
// The contracted party's identification (code at the insurer, CPF or CNPJ),
// its name where the version writes it, and its CNES.
void ExigeContratadoComCNES(const TPrestadorServico &Contratado, const QString &Quem, int Versao);
// The beneficiary block: the card number, the name where the version writes
// it and, where the block carries it, the newborn flag (S or N).
void ExigeBeneficiario(const TBeneficiario &Beneficiario, int Versao, bool ComRN);
// The accident indicator of the message (0, 1, 2 or 9).
void ExigeIndicadorAcidente(const QString &Valor);
// The character of the care: N or R (or their codes 1 and 2).
void ExigeCaraterAtendimento(const QString &Valor);

// Runs the reading of one guide; an empty code becomes a message naming the guide.
template <typename F>
void LerComGuiaNomeada(const Dataset &DSGuia, F &&ler)
{
    try {
        ler();
    } catch (const ECampoVazio &e) {
        throw EVelmorante(QStringLiteral("A guia %1 não pode ser exportada: falta %2.")
                              .arg(DSGuia.FieldByName(QStringLiteral("NumeroGuiaPrestador")).AsString().trimmed(), e.Campo));
    } catch (const ERegistroRecusado &e) {
        throw EVelmorante(QStringLiteral("A guia %1 não pode ser exportada: %2.")
                              .arg(DSGuia.FieldByName(QStringLiteral("NumeroGuiaPrestador")).AsString().trimmed(), e.Motivo));
    }
}
