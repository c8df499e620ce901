#pragma once
// Procedure requests and clinical annexes as the request screens fill them,
// for the paper forms: each value is told apart from the others, names
// carry accents and free texts carry "&" and "<".

#include "tiss/model/uAnexo.h"
#include "tiss/model/uSolicitacao.h"

#include <QDate>

namespace solicitacoes_teste {

inline Currency Valor(const char *t) { return *Currency::parse(QString::fromLatin1(t)); }

inline TProcedimento Procedimento(int tabela, const QString &codigo, const QString &descricao)
{
    TProcedimento p;
    p.Tabela = tabela;
    p.Codigo = codigo;
    p.Descricao = descricao;
    return p;
}

inline void Base(TAnexoBase &a, const QString &numero)
{
    a.RegistroANS = 309222;
    a.NumeroGuiaAnexo = numero;
    a.NumeroGuiaPrestador = QStringLiteral("GP-") + numero;
    a.NumeroGuiaReferenciada = QStringLiteral("REF-") + numero;
    a.NumeroGuiaOperadora = QStringLiteral("OPE-") + numero;
    a.DataSolicitacao = QDate(2026, 11, 2);
    a.Senha = QStringLiteral("SENHA-") + numero;
    a.DataAutorizacao = QDate(2026, 11, 3);
    a.Beneficiario.NumeroCarteira = QStringLiteral("CART-") + numero;
    a.Beneficiario.Nome = QStringLiteral("Inês Conceição & <Ávila> ") + numero;
    a.Beneficiario.NomeSocial = QStringLiteral("Social ") + numero;
    a.Prestador.Nome = QStringLiteral("Dr. Ênio & <Filho>");
    a.Prestador.Telefone = QStringLiteral("1133334444");
    a.Prestador.Email = QStringLiteral("enio@example.com");
}

inline void Oncologico(TAnexo &a)
{
    a.DataDiagnostico = QDate(2026, 10, 1);
    a.Diagnostico = QStringList{QStringLiteral("C501"), QStringLiteral("C772")};
    a.Estadiamento = 2;
    a.Finalidade = 1;
    a.ECOG = 3;
    a.Historico = QStringLiteral("Carcinoma & <ductal>");
    a.Informacoes = QStringLiteral("Sem alergias");
    a.Cirurgia = QStringLiteral("Mastectomia");
    a.DataCirurgia = QDate(2026, 9, 1);
    a.Beneficiario.Peso = Valor("70.50");
    a.Beneficiario.Altura = Valor("165.00");
    a.Beneficiario.SuperficieCorporal = Valor("1.78");
    a.Beneficiario.Idade = 52;
    a.Beneficiario.Sexo = QStringLiteral("3");
}

// Drug n is "DROGA n", code 9000000n, dose n,25.
inline void Quimioterapia(TAnexoQuimioterapia &a, int drogas, const QString &numero = QStringLiteral("AQ-1"))
{
    Base(a, numero);
    Oncologico(a);
    a.Tumor = 4;
    a.Nodulo = 5;
    a.Metastase = 6;
    a.TipoQuimio = 7;
    a.PlanoTerapeutico = QStringLiteral("AC-T & <dose densa>");
    for (int k = 1; k <= drogas; ++k) {
        TItemAnexoQuimioterapia *d = a.DrogasSolicitadas.Add();
        d->Data = QDate(2026, 11, 10 + k % 15);
        d->Procedimento = Procedimento(20, QStringLiteral("9%1").arg(k, 7, 10, QLatin1Char('0')),
                                       QStringLiteral("DROGA %1").arg(k));
        d->Quantidade = Currency::fromScaled(100 * k + 25, 2);
        d->Unidade = 3;
        d->ViaAdministracao = QStringLiteral("06");
        d->Frequencia = 2;
    }
    a.AreaIrradiada = QStringLiteral("Mama esquerda");
    a.DataIrradiacao = QDate(2026, 8, 1);
    a.NumeroCiclos = 6;
    a.CicloAtual = 1;
    a.DiasCicloAtual = 21;
    a.IntervaloCiclos = 28;
    a.Observacao = QStringLiteral("Obs quimio & <q>");
}

inline void Radioterapia(TAnexoRadioterapia &a, int procedimentos, const QString &numero = QStringLiteral("AR-1"))
{
    Base(a, numero);
    Oncologico(a);
    a.DiagnosticoImagem = 2;
    a.Quimioterapia = QStringLiteral("Esquema AC");
    a.DataQuimioterapia = QDate(2026, 7, 1);
    for (int k = 1; k <= procedimentos; ++k) {
        TItemAnexoRadioterapia *p = a.ProcedimentosComplementares.Add();
        p->Data = QDate(2026, 11, 20);
        p->Procedimento = Procedimento(22, QStringLiteral("4100101%1").arg(k), QStringLiteral("PLANEJAMENTO %1").arg(k));
        p->Quantidade = Currency::fromUnits(k);
    }
    a.NumeroCampos = 4;
    a.DoseCampo = 200;
    a.DoseTotal = 5000;
    a.Duracao = 25;
    a.DataInicioPrevisto = QDate(2026, 12, 1);
    a.Observacao = QStringLiteral("Obs radio & <r>");
}

inline void OPME(TAnexoOrteseProteseMedicamento &a, int itens, const QString &numero = QStringLiteral("AO-1"))
{
    Base(a, numero);
    a.Justificativa = QStringLiteral("Fratura & <exposta>");
    a.Especificacao = QStringLiteral("Placa de titânio");
    for (int k = 1; k <= itens; ++k) {
        TItemAnexoOrteseProteseMedicamento *i = a.OrteseProteseMedicamentoSolicitadas.Add();
        i->Procedimento = Procedimento(19, QStringLiteral("7000000%1").arg(k), QStringLiteral("PLACA %1").arg(k));
        i->OpcaoFabricante = k;
        i->QuantidadeSolicitada = Currency::fromUnits(2);
        i->QuantidadeAutorizada = Currency::fromUnits(1);
        i->ValorSolicitado = Valor("1500.75");
        i->ValorAutorizado = Valor("1234.5");
        i->RegistroANVISA = QStringLiteral("8000000000%1").arg(k);
        i->CodigoFabricante = QStringLiteral("REF&<%1").arg(k);
        i->AutorizacaoFuncionamento = QStringLiteral("AF12%1").arg(k);
    }
    a.Observacao = QStringLiteral("Obs opme & <o>");
}

} // namespace solicitacoes_teste
