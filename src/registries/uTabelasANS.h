#pragma once
// The data side of the "Tabelas ANS" screen: the reference tables of the
// catalogue (names beginning with "TBL_"), the rows of the chosen one and
// the plain-text search over them.

#include "platform/Dataset.h"

#include <QList>
#include <QObject>

struct TTabelaANS {
    QString Nome;        // without trailing blanks
    QString Descricao;   // the description stored with the table
};

class TTabelasANS : public QObject {
    Q_OBJECT
public:
    explicit TTabelasANS(QObject *parent = nullptr);

    // Reads the catalogue again, in name order.
    const QList<TTabelaANS> &Tabelas();
    // Opens the rows of a table the catalogue listed; any other name is refused.
    void AbrirTabela(const QString &Nome);
    Dataset &Consulta() const { return *FConsulta; }
    bool EhMunicipio() const { return FAtual == QLatin1String("TBL_MUNICIPIO"); }
    // Shows only the rows whose DESCRICAO contains the text or whose CODIGO
    // starts with it (upper case, plain text); an empty text shows all.
    void Pesquisar(const QString &Texto);

    // "A_B%" -> "A\_B\%": a LIKE pattern matching the text literally (ESCAPE '\').
    static QString EscapaLike(const QString &Texto);
    static QString AspasIdentificador(const QString &Nome);

private:
    QList<TTabelaANS> FTabelas;
    Dataset *FConsulta;
    QString FAtual;
    QString FPesquisa;
};
