#pragma once
// The file formats of a document (the message's formatoDocumento), each
// with the extension its file gets on disk.

#include "core/udmBaseInternalDataset.h"

class TdmInternalFormatoDocumento : public TdmBaseInternalDataset {
    Q_OBJECT
public:
    explicit TdmInternalFormatoDocumento(QObject *parent = nullptr);

    // The first format (in code order) whose extension is the file's, in
    // lower case; 0 when none (".tif" and ".jpeg" are not in the list).
    int FromFileName(const QString &aFileName);
    // The extension of a code (".pdf"); empty when the code is not in the list.
    QString ExtensaoDoCodigo(int Codigo);
    // The format's name without its code ("PDF"); empty when not in the list.
    QString NomeDoCodigo(int Codigo);

protected:
    void DefineFields() override;
    void FillRecords() override;
};
