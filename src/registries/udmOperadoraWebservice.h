#pragma once
// The SOAP endpoints of an insurer, one row per TISS service: address,
// credentials and extra HTTP headers. The password is kept protected in
// the table; every reader of the dataset gets the plain value.

#include "core/udmBaseDataAccess.h"

#include <QList>
#include <QPair>
#include <QStringList>

class TdmOperadoraWebservice : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmOperadoraWebservice(QObject *parent = nullptr);

    int FID_Operadora = 0;

    void OpenByOperadora(int ID_Operadora);
    // -1 and an empty service give the empty set of an insert.
    void OpenByPrimaryKey(int ID_Operadora, const QString &SERVICO);

    void PovoarListaServico(QStringList &Lista) const;
    // Service name of a transaction type ("ENVIO_ANEXO" -> "Lote Anexo"); empty for others.
    QString ServicoFromIdentificador(const QString &aIdentificador) const;
    // And back: the transaction type of a service name; empty for others.
    QString IdentificadorFromServico(const QString &aServico) const;
    const QStringList &ListaInterna() const { return FListaInterna; }

    // Header lines of OBSERVACAO ("Nome=valor"); empty lines are skipped.
    // A line with no "=", an invalid header name or a control character in
    // the value gives its message in Erro and no headers.
    static QList<QPair<QByteArray, QByteArray>> LerCabecalhos(const QString &Observacao, QString *Erro = nullptr);

    QString CheckSERVICO();
    QString CheckENDERECO();
    QString CheckOBSERVACAO();
    QString CheckUSER_NAME();
    QString CheckUSER_PASSWORD();
    QString CheckModel();

    void BeforePost(Dataset &DataSet) override;
    void AfterOpen(Dataset &DataSet) override;

private:
    QString FSenhaIlegivel;   // the report of a password that did not open
    QStringList FListaInterna;   // tipoTransacao=SERVICO
};
