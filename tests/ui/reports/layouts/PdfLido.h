#pragma once
// A prepared form written as PDF and read back with poppler: its pages,
// their orientation and words; the first page is also kept as a picture
// under screenshots/ for a person to look at.

#include "reports/uqrRenderer.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

namespace pdf_lido {

struct TPdfLido {
    int Paginas = 0;
    std::vector<bool> Paisagem;
    std::vector<QString> Textos;   // each page's words, joined by blanks
    QString Tudo() const
    {
        QStringList t;
        for (const QString &p : Textos) t << p;
        return t.join(u' ');
    }
};

inline TPdfLido LePdf(const QByteArray &bytes)
{
    TPdfLido pdf;
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(bytes);
    if (!doc) return pdf;
    pdf.Paginas = doc->numPages();
    for (int i = 0; i < pdf.Paginas; ++i) {
        std::unique_ptr<Poppler::Page> p = doc->page(i);
        const QSizeF tamanho = p->pageSizeF();
        pdf.Paisagem.push_back(tamanho.width() > tamanho.height());
        QStringList palavras;
        for (const auto &caixa : p->textList()) palavras << caixa->text();
        pdf.Textos.push_back(palavras.join(u' '));
    }
    return pdf;
}

inline TPdfLido Exporta(const TqrPreparedReport &r, const QString &foto = QString())
{
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    TqrRenderer::WritePdf(r, saida);
    if (!foto.isEmpty() && !r.Pages.empty()) {
        const QString pasta = TestEnv::BinaryDir() + QStringLiteral("/screenshots");
        QDir().mkpath(pasta);
        EXPECT_TRUE(TqrRenderer::PageImage(r.Pages.at(0), 1.5).save(pasta + QStringLiteral("/layout-%1.png").arg(foto)));
    }
    return LePdf(saida.data());
}

// Every text of the prepared pages, top to bottom and left to right.
inline QString TextosEmOrdem(const TqrPreparedReport &r)
{
    QStringList t;
    for (const TqrPage &p : r.Pages) t << p.Texts();
    return t.join(u' ');
}

// Each text present in the PDF.
inline void NoPdf(const TPdfLido &pdf, const QStringList &textos)
{
    const QString tudo = pdf.Tudo();
    for (const QString &t : textos) EXPECT_TRUE(tudo.contains(t)) << "sem \"" << t.toStdString() << "\" no PDF";
}

// The texts are on the prepared pages in this order, and in the PDF.
inline void NaOrdemENoPdf(const TqrPreparedReport &r, const TPdfLido &pdf, const QStringList &textos);

// Each text found after the one before it.
inline void NaOrdem(const QString &pagina, const QStringList &textos)
{
    qsizetype desde = 0;
    for (const QString &t : textos) {
        const qsizetype em = pagina.indexOf(t, desde);
        EXPECT_GE(em, 0) << "sem \"" << t.toStdString() << "\" depois da posição " << desde << " em: "
                         << pagina.toStdString();
        if (em >= 0) desde = em + t.size();
    }
}

inline void NaOrdemENoPdf(const TqrPreparedReport &r, const TPdfLido &pdf, const QStringList &textos)
{
    NaOrdem(TextosEmOrdem(r), textos);
    NoPdf(pdf, textos);
}

} // namespace pdf_lido
