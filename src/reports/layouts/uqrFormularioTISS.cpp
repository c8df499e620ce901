/*
 * The constructor prepares the page, and BuildCabecalhoFormulario later builds the header from the
 * title and caption the report holds at that moment and from the lines kept in FLinhas. The static
 * helpers only format text or align labels.
 */
#include "reports/layouts/uqrFormularioTISS.h"

#include "reports/layouts/uqrLayoutGuias.h"
#include "tiss/writers/uConversoesTISS.h"

TqrFormularioTISS::TqrFormularioTISS(const QString &Titulo, const QString &Legenda, const QStringList &Linhas)
    : FLinhas(Linhas)
{
    layout::PreparaPagina(*this, layout::TCabecalhoLayout{Titulo, Legenda, Linhas});
}

void TqrFormularioTISS::BuildCabecalhoFormulario(bool ComCaixa2)
{
    layout::ConstroiCabecalho(*this, layout::TCabecalhoLayout{ReportTitle, qrlTitulo->Caption, FLinhas}, ComCaixa2);
}

void TqrFormularioTISS::SetMemo(const QString &Nome, const QString &Texto)
{
    SetValue(Nome, QStringLiteral("\n\n") + Texto);
}

void TqrFormularioTISS::AlinhaComCabecalhos(const std::vector<TqrLabel *> &Cabecalhos,
                                            const std::vector<TqrLabel *> &Campos)
{
    for (size_t k = 0; k < Campos.size() && k < Cabecalhos.size(); ++k) {
        Campos[k]->Left = Cabecalhos[k]->Left;
        Campos[k]->Width = Cabecalhos[k]->Width;
    }
}

QString TqrFormularioTISS::LinhaDiagnostico(const QStringList &Linhas, int n)
{
    return n < Linhas.size() ? Linhas.at(n) : QString();
}

QString TqrFormularioTISS::UF(const QString &Texto)
{
    const QString t = Texto.trimmed();
    bool numero = false;
    t.toInt(&numero);
    // Text that is not a number is returned as it came, and so is a code with no state, so an
    // unknown value still shows on paper.
    if (!numero) return Texto;
    const QString sigla = CodigoIBGEParaUF(t);
    return sigla.isEmpty() ? Texto : sigla;
}

QString TqrFormularioTISS::Conselho(const QString &Codigo)
{
    const QString t = Codigo.trimmed();
    bool numero = false;
    const int n = t.toInt(&numero);
    // Passing through int drops blanks and leading zeros: "06" is looked up as "6".
    return numero ? CodigoParaSiglaConselho(QString::number(n)) : Codigo;
}
