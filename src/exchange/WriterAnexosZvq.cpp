#include "exchange/WriterAnexosZvq.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/uSolicitacaoDatasetReader.h"
#include "platform/Errors.h"
#include "tiss/writers/uAnexoXmlWriter.h"
#include "tiss/writers/uLoteAnexosEncoder.h"
#include "tiss/writers/uSituacaoInicialGuiaXmlWriter.h"

IDSEnvioAnexo &TWriterAnexos320::Broker() const
{
    if (!FDatasetBroker) throw EVelmorante(QStringLiteral("O arquivo de anexos está vazio"));
    return *FDatasetBroker;
}

qint64 TWriterAnexos320::NumeroLote(const Dataset &Anexo) const
{
    return LeituraDS::Inteiro(Anexo, QStringLiteral("ID_LOTE"));
}

void TWriterAnexos320::PreencherXML()
{
    FXMLString.clear();
    Dataset &anexos = Broker().GetAnexo();
    if (!anexos.Active() || anexos.IsEmpty()) throw EVelmorante(QStringLiteral("O lote de anexos está vazio"));
    LeituraDS::IrAoPrimeiro(anexos);
    LerPartesDaGuia(anexos);
    const qint64 lote = NumeroLote(anexos);
    if (anexos.RecordCount() > MaximoAnexos())
        throw EVelmorante(QStringLiteral("O lote de anexos %1 tem %2 anexos; uma mensagem leva no máximo %3")
                              .arg(lote)
                              .arg(anexos.RecordCount())
                              .arg(MaximoAnexos()));

    Transaction leitura(GetConfig().Conexao());
    TLoteAnexosEncoder encoder(FContext);
    encoder.Origem = &Origem;
    encoder.Destino = &Destino;
    encoder.NumeroLote = lote;
    try {
        encoder.AnexosTISS = MontarAnexos();
    } catch (const ECampoVazio &e) {
        throw EVelmorante(QStringLiteral("O lote de anexos %1 não pode ser exportado: falta %2.").arg(lote).arg(e.Campo));
    }
    // Drawn once the annexes are written, so a lot that cannot be written wastes no number.
    encoder.Sequencia = ProximoSequencial();
    FXMLString = encoder.GetMensagem();
    leitura.commit();
}

namespace {

// Every annex row of the lot, each read with its own items, written in its element.
template <typename TModelo, typename TLeitor, typename F>
QString cadaAnexo(IDSEnvioAnexo &broker, const QString &elemento, void (TLeitor::*apontar)(TModelo *), F escrever)
{
    Dataset &anexos = broker.GetAnexo();
    TXMLString x;
    TLeitor leitor;
    for (LeituraDS::IrAoPrimeiro(anexos); !anexos.Eof(); anexos.Next()) {
        TModelo modelo;
        (leitor.*apontar)(&modelo);
        leitor.Read(anexos, broker.GetItensAnexo());
        x.TagXML(elemento, escrever(modelo), true);
    }
    return x.XML;
}

class TWriterAnexosQuimioterapia320 : public TWriterAnexos320 {
protected:
    QString MontarAnexos() override
    {
        return cadaAnexo(Broker(), QStringLiteral("ans:anexoSolicitacaoQuimio"),
                         &TAnexoQuimioterapiaDatasetReader320::setAnexoQuimioterapia, [&](const TAnexoQuimioterapia &a) {
                             return TAnexoQuimioterapiaXmlWriterFactory::NewAnexoQuimioterapiaXmlWriter(FContext, &a)->AsXML();
                         });
    }
};

class TWriterAnexosRadioterapia320 : public TWriterAnexos320 {
protected:
    QString MontarAnexos() override
    {
        return cadaAnexo(Broker(), QStringLiteral("ans:anexoSolicitacaoRadio"),
                         &TAnexoRadioterapiaDatasetReader320::setAnexoRadioterapia, [&](const TAnexoRadioterapia &a) {
                             return TAnexoRadioterapiaXmlWriterFactory::NewAnexoRadioterapiaXmlWriter(FContext, &a)->AsXML();
                         });
    }
};

class TWriterAnexosOrteseProteseMedicamento320 : public TWriterAnexos320 {
protected:
    QString MontarAnexos() override
    {
        return cadaAnexo(Broker(), QStringLiteral("ans:anexoSolicitacaoOPME"),
                         &TAnexoOrteseProteseMedicamentoDatasetReader320::setAnexoOrteseProteseMedicamento,
                         [&](const TAnexoOrteseProteseMedicamento &a) {
                             return TAnexoOrteseProteseMedicamentoXmlWriterFactory::NewAnexoOrteseProteseMedicamentoXmlWriter(
                                        FContext, &a)
                                 ->AsXML();
                         });
    }
};

// Up to 100 initial situations a lot, each with its teeth.
class TWriterAnexosSituacaoInicial320 : public TWriterAnexos320 {
protected:
    // The annex lot the generator stamps on the guide, not the guide's own lot of guides.
    qint64 NumeroLote(const Dataset &Anexo) const override { return LeituraDS::Inteiro(Anexo, QStringLiteral("ID_LOTE_SI")); }
    int MaximoAnexos() const override { return 100; }
    QString MontarAnexos() override
    {
        Dataset &anexos = Broker().GetAnexo();
        TXMLString x;
        TSituacaoInicialDatasetReader320 leitor;
        auto writer = TSituacaoInicialAnexoXmlWriterFactory::NewSituacaoInicialAnexoXmlWriter(FContext);
        for (LeituraDS::IrAoPrimeiro(anexos); !anexos.Eof(); anexos.Next()) {
            TSituacaoInicial s;
            leitor.setSituacaoInicial(&s);
            leitor.Read(anexos, &Broker().GetItensAnexo());
            if (s.SituacaoClinica.Count() == 0)
                throw ECampoVazio(QStringLiteral("a situação clínica de um dente no anexo %1").arg(s.NumeroGuiaAnexo));
            x.TagXML(QStringLiteral("ans:anexoSituacaoInicial"), TextoDe(*writer, s), true);
        }
        return x.XML;
    }
};

} // namespace

std::unique_ptr<TWriterAnexos320> TWriterAnexosFactory320::NewLoteAnexos(const QString &TipoAnexo)
{
    if (TipoAnexo == u"SID") return NewLoteAnexos(TTipoAnexo::taSituacaoInicial);
    if (TipoAnexo == u"QUI") return NewLoteAnexos(TTipoAnexo::taQuimioterapia);
    if (TipoAnexo == u"RAD") return NewLoteAnexos(TTipoAnexo::taRadiologia);
    if (TipoAnexo == u"OPM") return NewLoteAnexos(TTipoAnexo::taOrteseProteseMedicamento);
    throw EVelmorante(QStringLiteral("A exportação deste tipo de guia ainda não foi implementada"));
}

std::unique_ptr<TWriterAnexos320> TWriterAnexosFactory320::NewLoteAnexos(TTipoAnexo TipoAnexo)
{
    switch (TipoAnexo) {
    case TTipoAnexo::taSituacaoInicial:
        return std::make_unique<TWriterAnexosSituacaoInicial320>();
    case TTipoAnexo::taQuimioterapia:
        return std::make_unique<TWriterAnexosQuimioterapia320>();
    case TTipoAnexo::taRadiologia:
        return std::make_unique<TWriterAnexosRadioterapia320>();
    case TTipoAnexo::taOrteseProteseMedicamento:
        break;
    }
    return std::make_unique<TWriterAnexosOrteseProteseMedicamento320>();
}
