/*
 * Builds the message for one lot of annexes from an already opened broker. PreencherXML checks the
 * lot, takes the parties and lot number from its first row, has the concrete writer produce the
 * annex elements through MontarAnexos, and passes them to the encoder for numbering and
 * validation. Oncology and OPME annexes share one template that differs by model, reader, element
 * and screen labels; the initial situation has a writer of its own. Missing fields are raised as
 * ECampoVazio during reading or writing and reworded in one place, with the lot number and the
 * screen label added.
 */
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
    // Reached when PreencherXML runs before setDataBroker, or after a null broker was set.
    if (!FDatasetBroker) throw EVelmorante(QStringLiteral("O arquivo de anexos está vazio"));
    return *FDatasetBroker;
}

QList<TCampoTela> TWriterAnexos320::CamposTela() const
{
    // The beneficiary's, kept on its own screen.
    return {{"o número da carteira do beneficiário", "Número Carteira:"},
            {"o nome do beneficiário", "Nome:"},
            {"o sexo do beneficiário", "Sexo:"}};
}

qint64 TWriterAnexos320::NumeroLote(const Dataset &Anexo) const
{
    return LeituraDS::Inteiro(Anexo, QStringLiteral("ID_LOTE"));
}

void TWriterAnexos320::PreencherXML()
{
    // Cleared before any check, so a refused lot does not leave the previous message behind.
    FXMLString.clear();
    Dataset &anexos = Broker().GetAnexo();
    if (!anexos.Active() || anexos.IsEmpty()) throw EVelmorante(QStringLiteral("O lote de anexos está vazio"));
    // The parties and the lot number are read from the current row, so the cursor must stand on
    // the first annex before both calls.
    LeituraDS::IrAoPrimeiro(anexos);
    LerPartesDaGuia(anexos);
    const qint64 lote = NumeroLote(anexos);
    // Refused before the annexes are read and before MensagemNumeradaValida is called. With the
    // default limit of 1 a second annex is already too many; the initial situation accepts 100 and
    // refuses 101.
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
        // Only this step is covered by the handler: an ECampoVazio raised here is translated,
        // while other exceptions pass through unchanged.
        encoder.AnexosTISS = MontarAnexos();
    } catch (const ECampoVazio &e) {
        // The field and its label go in through a single two-argument arg(), so a percent sign
        // within the field's text is not taken for a placeholder.
        throw EVelmorante(
            QStringLiteral("O lote de anexos %1 não pode ser exportado: falta %2%3.").arg(lote).arg(e.Campo, CampoNaTela(e.Campo, CamposTela())));
    }
    // Comes after the annexes are complete, so a lot with a missing field stops before this call
    // is given IncrementaSequencial. The commit below is reached only if the message is accepted.
    FXMLString = MensagemNumeradaValida(encoder, IncrementaSequencial, QStringLiteral("o lote de anexos %1").arg(lote));
    leitura.commit();
}

namespace {

// A lot of one oncology or OPME annex kind: every annex row, each read with
// its own items and written in the kind's element.
template <typename TModelo, typename TLeitor>
class TWriterAnexosDe : public TWriterAnexos320 {
public:
    using Escrever = QString (*)(const TStrategyContext &, const TModelo &);
    // Campos: the fields of the kind's annex and item screens a refusal may name.
    TWriterAnexosDe(const QString &Elemento, void (TLeitor::*Apontar)(TModelo *), Escrever Escrita, QList<TCampoTela> Campos)
        : FElemento(Elemento), FApontar(Apontar), FEscrever(Escrita), FCampos(std::move(Campos))
    {
    }

protected:
    // Adds the shared beneficiary fields to the kind's own, so a refusal can name either.
    QList<TCampoTela> CamposTela() const override { return FCampos + TWriterAnexos320::CamposTela(); }

    QString MontarAnexos() override
    {
        Dataset &anexos = Broker().GetAnexo();
        TXMLString x;
        TLeitor leitor;
        for (LeituraDS::IrAoPrimeiro(anexos); !anexos.Eof(); anexos.Next()) {
            // A new model for each row keeps values of the previous annex out of the next. It ends
            // with the iteration, so the reader, which is reused, must be pointed at the new model
            // before every Read.
            TModelo modelo;
            (leitor.*FApontar)(&modelo);
            leitor.Read(anexos, Broker().GetItensAnexo());
            x.TagXML(FElemento, FEscrever(FContext, modelo), true);
        }
        return x.XML;
    }

private:
    QString FElemento;
    // The readers' setters have different names, such as setAnexoRadioterapia, so each kind passes
    // its own as a member pointer.
    void (TLeitor::*FApontar)(TModelo *);
    // A plain function pointer: the lambdas passed in must stay without captures, which is why the
    // context arrives as an argument.
    Escrever FEscrever;
    QList<TCampoTela> FCampos;
};

class TWriterAnexosQuimioterapia320 : public TWriterAnexosDe<TAnexoQuimioterapia, TAnexoQuimioterapiaDatasetReader320> {
public:
    // Keeps the default limit of one annex a message, as do the other kinds built on the template.
    TWriterAnexosQuimioterapia320()
        : TWriterAnexosDe(QStringLiteral("ans:anexoSolicitacaoQuimio"), &TAnexoQuimioterapiaDatasetReader320::setAnexoQuimioterapia,
                          [](const TStrategyContext &c, const TAnexoQuimioterapia &a) {
                              return TAnexoQuimioterapiaXmlWriterFactory::NewAnexoQuimioterapiaXmlWriter(c, &a)->AsXML();
                          },
                          {{"o estadiamento", "22 - Estadiam.:"},
                           {"a finalidade do tratamento", "24 - Finalidade:"},
                           {"o ECOG", "25 - Ecog:"},
                           {"a classificação TNM", "26 - Tumor:"},
                           {"o tipo de quimioterapia", "23 - Tipo Quimioterapia:"},
                           {"o plano terapêutico", "29 - Plano Teraêutico:"},
                           {"a via de administração do item", "38 - Via Admin:"},
                           {"a unidade de medida do item", "37 - Unidade Medida:"},
                           {"a data provável de uma droga", "32 - Data Prevista:"},
                           {"uma droga solicitada", "32 - Medicanentos e Drogas Solicitadas:"}})
    {
    }
};

class TWriterAnexosRadioterapia320 : public TWriterAnexosDe<TAnexoRadioterapia, TAnexoRadioterapiaDatasetReader320> {
public:
    // Labels are listed per kind because the screens number them differently: the ECOG is field 21
    // here but 25 on the chemotherapy screen.
    TWriterAnexosRadioterapia320()
        : TWriterAnexosDe(QStringLiteral("ans:anexoSolicitacaoRadio"), &TAnexoRadioterapiaDatasetReader320::setAnexoRadioterapia,
                          [](const TStrategyContext &c, const TAnexoRadioterapia &a) {
                              return TAnexoRadioterapiaXmlWriterFactory::NewAnexoRadioterapiaXmlWriter(c, &a)->AsXML();
                          },
                          {{"o estadiamento", "20 - Estadiamento:"},
                           {"a finalidade do tratamento", "22 - Finalidade:"},
                           {"o ECOG", "21 - Ecog:"},
                           {"a data prevista do início", "38 - Dt. Prevista para Início da Administração:"},
                           {"a data do procedimento complementar", "Data Prevista:"}})
    {
    }
};

class TWriterAnexosOrteseProteseMedicamento320
    : public TWriterAnexosDe<TAnexoOrteseProteseMedicamento, TAnexoOrteseProteseMedicamentoDatasetReader320> {
public:
    // The factory's last return makes this writer, for the code "OPM" and for its enumerator.
    TWriterAnexosOrteseProteseMedicamento320()
        : TWriterAnexosDe(QStringLiteral("ans:anexoSolicitacaoOPME"),
                          &TAnexoOrteseProteseMedicamentoDatasetReader320::setAnexoOrteseProteseMedicamento,
                          [](const TStrategyContext &c, const TAnexoOrteseProteseMedicamento &a) {
                              return TAnexoOrteseProteseMedicamentoXmlWriterFactory::NewAnexoOrteseProteseMedicamentoXmlWriter(c, &a)
                                  ->AsXML();
                          },
                          {{"a justificativa técnica", "12 - Justificativa Técnica:"},
                           {"a opção do fabricante", "16 - Opção:"},
                           {"um item de OPME solicitado", "13 - OPME Solicitadas:"}})
    {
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
        // One writer serves the whole lot and is given each situation in turn, whereas the
        // template above makes a new writer for every annex.
        auto writer = TSituacaoInicialAnexoXmlWriterFactory::NewSituacaoInicialAnexoXmlWriter(FContext);
        for (LeituraDS::IrAoPrimeiro(anexos); !anexos.Eof(); anexos.Next()) {
            TSituacaoInicial s;
            leitor.setSituacaoInicial(&s);
            leitor.Read(anexos, &Broker().GetItensAnexo());
            // An annex with no tooth recorded is refused here. Raising ECampoVazio lets
            // PreencherXML add the lot number, so the user sees both the lot and the annex.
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
    // The comparison respects case and white space: "sid" or "SID " falls through to the
    // exception.
    if (TipoAnexo == u"SID") return NewLoteAnexos(WriterAnexosZvq::TTipoAnexo::taSituacaoInicial);
    if (TipoAnexo == u"QUI") return NewLoteAnexos(WriterAnexosZvq::TTipoAnexo::taQuimioterapia);
    if (TipoAnexo == u"RAD") return NewLoteAnexos(WriterAnexosZvq::TTipoAnexo::taRadiologia);
    if (TipoAnexo == u"OPM") return NewLoteAnexos(WriterAnexosZvq::TTipoAnexo::taOrteseProteseMedicamento);
    throw EVelmorante(QStringLiteral("A exportação deste tipo de guia ainda não foi implementada"));
}

std::unique_ptr<TWriterAnexos320> TWriterAnexosFactory320::NewLoteAnexos(WriterAnexosZvq::TTipoAnexo TipoAnexo)
{
    switch (TipoAnexo) {
    case WriterAnexosZvq::TTipoAnexo::taSituacaoInicial:
        return std::make_unique<TWriterAnexosSituacaoInicial320>();
    case WriterAnexosZvq::TTipoAnexo::taQuimioterapia:
        return std::make_unique<TWriterAnexosQuimioterapia320>();
    case WriterAnexosZvq::TTipoAnexo::taRadiologia:
        return std::make_unique<TWriterAnexosRadioterapia320>();
    case WriterAnexosZvq::TTipoAnexo::taOrteseProteseMedicamento:
        // Leaves the switch for the return below, which gives the function a result on every path.
        // A new enumerator without its own case would also end there and get the OPME writer.
        break;
    }
    return std::make_unique<TWriterAnexosOrteseProteseMedicamento320>();
}
