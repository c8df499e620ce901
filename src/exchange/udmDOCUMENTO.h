#pragma once
// The documents for analysis (DOCUMENTO): each row a file (scan, PDF,
// picture) kept as bytes, with what the documents message needs to name
// it; the insurer it goes to and the three code lists of its screens.

#include "core/udmBaseDataAccess.h"

#include <QByteArray>

class TdmOperadora;
class TdmInternalTipoGuiaDocumento;
class TdmInternalTipoDocumento;
class TdmInternalFormatoDocumento;

class TdmDOCUMENTO : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmDOCUMENTO(QObject *parent = nullptr);

    // The row with its insurer code; -1 gives the empty set of an insert.
    // The code lists and the insurer follow the row.
    void OpenByPrimaryKey(int ID_DOCUMENTO);
    // The list, newest first; of one insurer when Operadora is its key above 0.
    void OpenMainListView(const QString &Operadora);
    // A new document number: 19 upper-case hexadecimal digits of a random UUID.
    void SugestaoNumeroDocumento();
    static QString NovoNumeroDocumento();

    // The file's bytes, exactly as loaded.
    QByteArray Conteudo() const;
    void SetConteudo(const QByteArray &Bytes);
    bool TemConteudo() const;
    // The format of the row; 0 when none.
    int FormatoAtual() const;

    TdmOperadora &OperadoraModel() const { return *FOperadoraModel; }
    TdmInternalTipoGuiaDocumento &TipoGuiaModel() const { return *FTipoGuiaModel; }
    TdmInternalTipoDocumento &TipoDocumentoModel() const { return *FTipoDocumentoModel; }
    TdmInternalFormatoDocumento &FormatoDocumentoModel() const { return *FFormatoDocumentoModel; }
    Dataset &DatasetTipoGuia() const;
    Dataset &DatasetTipoDocumento() const;
    Dataset &DatasetFormatoDocumento() const;
    Dataset &DatasetOperadora() const;

    // Field checks: an empty text when valid, else one message.
    QString CheckREGISTRO_ANS();
    QString CheckID_DOCUMENTO() { return QString(); }
    QString CheckID_LOTE() { return QString(); }
    QString CheckNRO_GUIA_PRESTADOR();
    QString CheckNRO_GUIA_OPERADORA() { return QString(); }
    QString CheckNRO_DOCUMENTO();
    QString CheckID_TIPO_GUIA();
    QString CheckID_FORMATO_DOCUMENTO();
    QString CheckSEQUENCIA() { return QString(); }
    QString CheckID_TIPO_DOCUMENTO();
    QString CheckCONTEUDO();
    QString CheckOBSERVACAO() { return QString(); }
    // Every check's message, one a line.
    QString CheckModel();

    void BeforePost(Dataset &DataSet) override;

private:
    void PosicionaListas();

    TdmOperadora *FOperadoraModel = nullptr;
    TdmInternalTipoGuiaDocumento *FTipoGuiaModel = nullptr;
    TdmInternalTipoDocumento *FTipoDocumentoModel = nullptr;
    TdmInternalFormatoDocumento *FFormatoDocumentoModel = nullptr;
};
