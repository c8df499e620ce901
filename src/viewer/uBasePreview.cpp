#include "viewer/uBasePreview.h"
#include "reports/uVisualizadorUtils.h"

#include "reports/layouts/uRegistroDaMensagem.h"
#include "reports/uqrRenderer.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uIdentificadorMensagem.h"
#include "tiss/readers/uTransacaoXMLReader.h"
#include "viewer/uCursorNormal.h"
#include "viewer/ufrmPreview.h"

#include <QBuffer>
#include <sstream>

namespace {

QString Parte(const TOrigemDestino &p)
{
    return p.CNPJ + p.CPF + p.CodigoNaOperadora + (p.RegistroANS != 0 ? FormatarRegistroANS(p.RegistroANS) : QString());
}

} // namespace

void TBasePreview::setXml(const TDocumentoTISS &aXml, const TDocumentoTISS &)
{
    // A fresh copy: its print-only flag stays off.
    TStrategyContext contexto;
    contexto.Assign(TIdentificadorMensagem::StrategyContext(aXml));
    auto reader = TTransacaoXMLReaderFactory::NewTransacaoXMLReader(contexto);
    reader->Read(&FTransacao, aXml.Raiz(), true);
    // The insurer of the message: the sender of an answer, the addressee of a request.
    FRegistroANS = QString::number(FTransacao.Origem.RegistroANS != 0 ? FTransacao.Origem.RegistroANS
                                                                     : FTransacao.Destino.RegistroANS);
    FDocumento = &aXml;
    FXml.clear();
    FXmlPronto = false;
}

const QString &TBasePreview::Xml() const
{
    if (FXmlPronto || !FDocumento) return FXml;
    FXmlPronto = true;
    std::ostringstream out;
    FDocumento->Documento().save(out, "", pugi::format_raw);
    QString texto = QString::fromStdString(out.str());
    texto.remove(QStringLiteral("\r\n"));
    texto.remove(QStringLiteral("</>"));
    FXml = texto;
    return FXml;
}

void TBasePreview::AddReport(std::unique_ptr<TqrTemplate> AObject)
{
    AObject->Build();
    FReports.Add(std::move(AObject));
}

void TBasePreview::FillReports()
{
    BindModel();
    const int registro = FRegistroANS.toInt();
    const TTransacao &t = FTransacao;
    const QList<std::pair<const char *, QString>> campos = {
        {"Campo900", t.Tipo},
        {"Campo901", t.Sequencia},
        {"Campo902", t.Data.isValid() ? t.Data.toString(QStringLiteral("dd/MM/yyyy")) : QString()},
        {"Campo903", t.Hora.isValid() ? t.Hora.toString(QStringLiteral("hh:mm:ss")) : QString()},
        {"Campo904", Parte(t.Origem)},
        {"Campo905", Parte(t.Destino)},
        {"Campo906", t.Versao},
        {"Campo907", t.Hash},
        {"Campo908", QString::number(t.Falha)},
    };
    for (int i = 0; i < FReports.Count(); ++i) {
        TqrTemplate *layout = FReports.Items(i);
        for (const auto &[nome, valor] : campos)
            if (TqrLabel *label = layout->LabelByName(QLatin1String(nome))) label->Caption = valor;
        layout->LoadLogomarca(FRegistroANS);
        if (auto *r = dynamic_cast<TComRegistroDaMensagem *>(layout)) r->setRegistroANSMensagem(registro);
    }
}

void TBasePreview::Preview()
{
    FillReports();
    TfrmPreview viewer;
    viewer.setShowXmlView(FShowXmlView);
    if (FDocumento) viewer.setDocumento(FDocumento->Documento());
    else viewer.setXML(QString());
    viewer.setReports(&FReports);
    viewer.setAviso(FAviso);
    // The pages are made before the window opens: a layout that fails
    // reaches the caller instead of the window's event loop.
    viewer.MontaAbas();
    const TCursorNormal cursor;
    viewer.exec();
}

void TBasePreview::SaveToStream(std::vector<QByteArray> &Streams)
{
    FillReports();
    if (FReports.Count() == 0) return;   // nothing to export: the caller's array stays
    // Exactly one stream per layout, from index 0 in layout order; an empty
    // layout is exported too, so the indexes follow the layouts.
    std::vector<QByteArray> streams;
    for (const TqrPreparedReport &pages : TqrTemplate::PrepareAll(FReports.Layouts())) {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        TqrRenderer::WritePdf(pages, buffer);
        buffer.close();
        streams.push_back(std::move(pdf));
    }
    Streams = std::move(streams);
}
