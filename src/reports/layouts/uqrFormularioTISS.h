#pragma once
// What the paper forms of single messages share: the page header with the
// form's title and, at its right, box 2 (the provider's guide number); memo
// values with room for their caption; rows put under their column headers;
// the lines of a diagnosis list; states printed by their letters.

#include "reports/uqrTemplate.h"

#include <QStringList>
#include <vector>

class TqrFormularioTISS : public TqrTemplate {
protected:
    TqrFormularioTISS(const QString &Titulo, const QString &Legenda, const QStringList &Linhas = {});

    static Qt::Alignment C() { return Qt::AlignHCenter; }
    static Qt::Alignment L() { return Qt::AlignLeft; }
    static Qt::Alignment R() { return Qt::AlignRight; }
    static QColor Prata() { return QColor(0xC0, 0xC0, 0xC0); }
    static QColor Branco() { return QColor(Qt::white); }
    static QString Campo(int n) { return CampoNumerado(n); }

    // The header's own controls (box 2 when ComCaixa2), after the bands.
    void BuildCabecalhoFormulario(bool ComCaixa2 = true);
    // The memo's lines: two blank lines, room for the caption, then the text.
    void SetMemo(const QString &Nome, const QString &Texto);
    // Puts each row field under its column header, so the columns align.
    static void AlinhaComCabecalhos(const std::vector<TqrLabel *> &Cabecalhos, const std::vector<TqrLabel *> &Campos);
    // The n-th line of a diagnosis list, blank when it has none.
    static QString LinhaDiagnostico(const QStringList &Linhas, int n);
    // A state as its letters, whether the message gave its IBGE code or them.
    static QString UF(const QString &Texto);
    // A council as its acronym, from its code with or without leading zeros.
    static QString Conselho(const QString &Codigo);

private:
    QStringList FLinhas;
};
