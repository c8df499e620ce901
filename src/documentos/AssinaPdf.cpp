// The signature field of a signed PDF through PoDoFo, written as an
// incremental update over the PDF it is given.

#include "documentos/Documentos.h"

#include <podofo/podofo.h>

namespace {

// The pdf_utf8 cast selects the constructor that decodes UTF-8, so accented text survives.
PoDoFo::PdfString Utf8(const QString &s)
{
    const QByteArray b = s.toUtf8();
    return PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8 *>(b.constData()), PoDoFo::pdf_long(b.size()));
}

} // namespace

// Writes the update with Reserva bytes held open for the signature, reads back the bytes to be
// covered, passes them to Cms and puts the result in the gap. Reserva must therefore be large
// enough for the whole CMS. Only PdfError becomes ErroPdf; another exception, such as one from
// Cms, reaches the caller.
ModuloDocumentos::TAssinado Documentos::AssinaPdf(const QByteArray &Pdf, const ModuloDocumentos::TCamposAssinatura &Campos,
                                                  size_t Reserva, const std::function<QByteArray(const QByteArray &)> &Cms)
{
    ModuloDocumentos::TAssinado r;
    try {
        using namespace PoDoFo;
        // The library writes its trace to the standard output otherwise.
        PdfError::EnableDebug(false);
        PdfError::EnableLogging(false);
        PdfMemDocument doc;
        // The last argument loads the document for an update, which WriteUpdate requires.
        doc.LoadFromBuffer(Pdf.constData(), long(Pdf.size()), true);
        PdfRefCountedBuffer buffer;
        PdfOutputDevice saida(&buffer);
        PdfSignOutputDevice signer(&saida);
        signer.SetSignatureSize(Reserva);

        PdfAcroForm *acro = doc.GetAcroForm();
        acro->GetObject()->GetDictionary().AddKey(PdfName("SigFlags"), PdfObject(pdf_int64(3)));
        acro->SetNeedAppearances(false);
        PdfPage *pagina = doc.GetPage(0);
        // An empty rectangle and the hidden flags leave no visible mark on the page.
        PdfAnnotation *widget = pagina->CreateAnnotation(ePdfAnnotation_Widget, PdfRect(0, 0, 0, 0));
        widget->SetFlags(ePdfAnnotationFlags_Hidden | ePdfAnnotationFlags_Invisible);
        PdfSignatureField campo(widget, acro, &doc);
        campo.SetFieldName(PdfString("Assinatura"));
        campo.SetSignatureReason(Utf8(Campos.Motivo));
        campo.SetSignatureLocation(Utf8(Campos.Localizacao));
        campo.SetSignatureDate(PdfDate());
        // The beacon is a marker that the signing device looks for while the document is written,
        // so it must be set before WriteUpdate; if it is not found, the result is SemPosicao.
        campo.SetSignature(*signer.GetSignatureBeacon());
        PdfObject *sig = campo.GetSignatureObject();
        sig->GetDictionary().AddKey(PdfName("SubFilter"), PdfName("ETSI.CAdES.detached"));
        sig->GetDictionary().AddKey(PdfName("Name"), Utf8(Campos.Autor));
        doc.GetInfo()->SetAuthor(Utf8(Campos.Autor));
        doc.WriteUpdate(&signer, true);
        if (!signer.HasSignaturePosition()) {
            r.Situacao = ModuloDocumentos::TAssinado::SemPosicao;
            return r;
        }
        // ByteRange is itself among the covered bytes, so it must be final before they are read
        // back from the start.
        signer.AdjustByteRange();
        signer.Seek(0);
        QByteArray cobertos;
        char bloco[65536];
        for (size_t n; (n = signer.ReadForSignature(bloco, sizeof bloco)) > 0;) cobertos.append(bloco, qsizetype(n));
        const QByteArray cms = Cms(cobertos);
        signer.SetSignature(PdfData(cms.constData(), size_t(cms.size())));
        signer.Flush();
        r.Pdf = QByteArray(buffer.GetBuffer(), qsizetype(saida.GetLength()));
        r.Situacao = ModuloDocumentos::TAssinado::Assinado;
    } catch (const PoDoFo::PdfError &e) {
        r.Situacao = ModuloDocumentos::TAssinado::ErroPdf;
        r.Erro = QString::fromUtf8(PoDoFo::PdfError::ErrorMessage(e.GetError()));
    }
    return r;
}
