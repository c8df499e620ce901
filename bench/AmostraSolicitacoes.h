/*
 * Fills the project's records with fixed, invented data, has a writer turn them into the body and
 * an encoder wrap that body, and returns the message as ISO-8859-1 bytes. Pedido and LoteSituacoes
 * differ in record and writer but share Contexto, Beneficiario and the closing step in Mensagem.
 * GravaValida is the way to a file: it has the message checked by ExigeValidoNoXSD first, and a
 * failure in either ends the process.
 */
#pragma once
// The messages the request benchmarks read: a SOLICITACAO_PROCEDIMENTOS
// SP/SADT request of many items and an ENVIO_ANEXO lot of initial dental
// situations, both written by the project's own writers in 4.03.00, and
// their check against the XSD of that version.

#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/writers/uLoteAnexosEncoder.h"
#include "tiss/writers/uLoteGuiasEncoder.h"
#include "tiss/writers/uSituacaoInicialGuiaXmlWriter.h"
#include "tiss/writers/uSolicitacaoXmlWriter.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QFile>

namespace amostra_solicitacoes {

// The body writers and the encoders both take this context, which keeps body and envelope in the
// same version.
inline TStrategyContext Contexto()
{
    TStrategyContext c;
    c.FVersao = 430;
    return c;
}

// Call it last, once the encoder has its body, since the message is produced here.
inline QByteArray Mensagem(TMensagemTISSEncoder &e)
{
    // The encoder belongs to the caller and keeps the addresses of these two after the return; as
    // plain locals they would leave it with dangling pointers. They are shared by every call, so
    // calls must not overlap in threads.
    static TOrigemDestino origem, destino;
    origem.CodigoNaOperadora = QStringLiteral("4068");
    destino.RegistroANS = 309222;
    e.Sequencia = 1;
    e.Origem = &origem;
    e.Destino = &destino;
    return XMLParaLatin1(e.GetMensagem());
}

// The accented name exercises the conversion to ISO-8859-1: Conceição takes 9 bytes there and 11
// in UTF-8.
inline TBeneficiario Beneficiario()
{
    TBeneficiario b;
    b.NumeroCarteira = QStringLiteral("00123456789");
    b.Nome = QStringLiteral("Maria da Conceição");
    b.AtendimentoRN = QStringLiteral("N");
    return b;
}

// Only the number of procedures varies; with Itens at zero the loop adds none.
inline QByteArray Pedido(int Itens)
{
    TSolicitacaoSPSADT s;
    s.RegistroANS = 309222;
    s.NumeroGuiaPrestador = QStringLiteral("G1");
    s.Beneficiario = Beneficiario();
    s.ContratadoSolicitante.CodigoOperadora = QStringLiteral("4068");
    s.ContratadoSolicitante.Nome = QStringLiteral("Clínica");
    s.ProfissionalSolicitante.Nome = QStringLiteral("Dra. Ana");
    s.ProfissionalSolicitante.SiglaConselho = QStringLiteral("CRM");
    s.ProfissionalSolicitante.NumeroConselho = QStringLiteral("1234");
    s.ProfissionalSolicitante.UFConselho = QStringLiteral("SP");
    s.ProfissionalSolicitante.CBOS = QStringLiteral("225125");
    s.CaraterAtendimento = QStringLiteral("1");
    s.TipoEtapaAutorizacao = 1;
    s.DataSolicitacao = QDate(2026, 11, 1);
    s.IndicacaoClinica = QStringLiteral("Exames de rotina");
    s.Executante.CodigoOperadora = QStringLiteral("88");
    s.Executante.CNES = QStringLiteral("1234567");
    for (int i = 0; i < Itens; ++i) {
        TItemSolicitacao *item = s.Procedimentos.Add();
        item->Procedimento.Tabela = 22;
        // The added part stays within 1000 to 9999, so the code keeps eight digits: item 0 gets
        // 40301000, item 8999 gets 40309999, and item 9000 starts again at 40301000.
        item->Procedimento.Codigo = QStringLiteral("4030%1").arg(1000 + i % 9000);
        item->Procedimento.Descricao = QStringLiteral("Procedimento de exame %1").arg(i);
        item->Quantidade = Currency::fromUnits(1 + i % 5);
    }
    // The writer is handed the address of s, which lives until the body text has been taken from
    // it.
    TSolicitacaoProcedimentosEncoder e(Contexto());
    e.GuiasTISS = TSolicitacaoSPSADTXMLWriterFactory::NewSolicitacaoSPSADTXMLWriter(Contexto(), &s)->AsXML();
    return Mensagem(e);
}

// One writer serves the whole lot, while each situation gets a fresh record, so no teeth carry
// over from the one before.
inline QByteArray LoteSituacoes(int Situacoes)
{
    auto writer = TSituacaoInicialAnexoXmlWriterFactory::NewSituacaoInicialAnexoXmlWriter(Contexto());
    QString anexos;
    for (int k = 0; k < Situacoes; ++k) {
        TSituacaoInicial s;
        s.RegistroANS = 309222;
        s.NumeroGuiaAnexo = QStringLiteral("SI%1").arg(k);
        s.NumeroGuiaReferenciada = QStringLiteral("OD%1").arg(k);
        s.Beneficiario = Beneficiario();
        // Tooth numbers are a quadrant digit, 1 to 4, and a position, 1 to 8. Skipping the endings
        // 9 and 0 goes from 18 straight to 21 and leaves 32 teeth.
        for (int d = 11; d <= 48; ++d) {
            if (d % 10 == 0 || d % 10 == 9) continue;
            TSituacaoClinica *c = s.SituacaoClinica.Add();
            c->ElementoDentario = QString::number(d);
            c->CondicaoClinica = QStringLiteral("H");
        }
        s.observacao = QStringLiteral("Sem alterações");
        anexos += QStringLiteral("<ans:anexoSituacaoInicial>") + TextoDe(*writer, s) + QStringLiteral("</ans:anexoSituacaoInicial>");
    }
    TLoteAnexosEncoder e(Contexto());
    e.NumeroLote = 1;
    e.AnexosTISS = anexos;
    return Mensagem(e);
}

// Stops the benchmark unless the message is valid against its XSD: a
// figure taken on a message no insurer would accept proves nothing.
inline void ExigeValidoNoXSD(const QByteArray &Mensagem, const char *Nome)
{
    // Set before the validator is made, and only when the environment names no folder, so one
    // given from outside wins. The setting stays for the rest of the process.
    if (!qEnvironmentVariableIsSet("VELMORANTE_SCHEMA_DIR")) qputenv("VELMORANTE_SCHEMA_DIR", VELMORANTE_BENCH_SCHEMAS);
    // The check reads the text decoded back from the final bytes, so it covers the conversion too.
    const QList<TErroXML> erros = TBaseValidacaoXMLTISS().Validar(TDocumentoTISS::TextoDosBytes(Mensagem));
    if (!erros.isEmpty())
        qFatal("the sample %s fails its XSD (%lld errors), line %d: %s", Nome, static_cast<long long>(erros.size()),
               erros.front().Linha, qPrintable(erros.front().Mensagem));
}

// The message checked, then written as <Pasta>/<Nome>.xml; answers the file's path.
inline QString GravaValida(const QString &Pasta, const char *Nome, const QByteArray &Mensagem)
{
    // Checked before the file is opened, so an invalid message neither creates a file nor
    // truncates an older one.
    ExigeValidoNoXSD(Mensagem, Nome);
    const QString arquivo = Pasta + u'/' + QString::fromLatin1(Nome) + QStringLiteral(".xml");
    QFile f(arquivo);
    // A short write counts as a failure, just as a failed open does.
    if (!f.open(QIODevice::WriteOnly) || f.write(Mensagem) != Mensagem.size()) qFatal("cannot write %s", Nome);
    return arquivo;
}

} // namespace amostra_solicitacoes
