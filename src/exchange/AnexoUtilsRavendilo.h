#pragma once
// The annex printer: the ENVIO_ANEXO message of one annex of a guide, or of
// an annex lot, written in memory and shown in the TISS viewer with its XML
// view. Printing and checking draw no transaction sequence number (the
// message carries 0), so a preview never leaves a gap in the sequence.
// Every failure reaches the caller as EVelmorante with its reason; what the
// printer creates is freed before it returns, also when the viewer fails.

#include <QString>
#include <functional>

class IAnexoSerializer {
public:
    virtual ~IAnexoSerializer() = default;
    virtual void AsXML(QString &Text) = 0;
};

class IAnexoPrinter {
public:
    virtual ~IAnexoPrinter() = default;
    virtual void ImprimirGuia(int ID_GUIA, const QString &Numero, int Sequencia) = 0;
    virtual void ImprimirLote(const QString &Lote) = 0;
};

class TAnexoPrinter : public IAnexoPrinter {
public:
    // TipoAnexo: "RAD", "QUI", "SID" or "OPM".
    explicit TAnexoPrinter(const QString &TipoAnexo) : FTipoAnexo(TipoAnexo) {}
    void ImprimirGuia(int ID_GUIA, const QString &Numero, int Sequencia) override;
    void ImprimirLote(const QString &Lote) override;

    // The messages the printer shows, without a sequence number.
    static QString MensagemDoAnexo(const QString &TipoAnexo, int ID_GUIA, const QString &Numero, int Sequencia = 0);
    static QString MensagemDoLote(const QString &TipoAnexo, const QString &Lote);

    // The viewer, installed by it when the program loads: shows the text with
    // its layouts and its XML view and returns when the viewer closes.
    using Preview = std::function<void(const QString &Xml)>;
    static void SetPreview(Preview p);

private:
    static void Mostra(const QString &Xml);
    QString FTipoAnexo;
};
