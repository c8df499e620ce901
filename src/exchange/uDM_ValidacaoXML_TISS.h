#pragma once
// Check of a TISS message against the official XSD of its own version.
// Widgets-free: the windows are reached through ITissValidacaoView, which the
// screens install at start-up.

#include "tiss/xml/uValidadorXSD.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QFile;
class QTemporaryFile;
class TTextoXML;

// The two windows of the interactive check.
class ITissValidacaoView {
public:
    virtual ~ITissValidacaoView() = default;
    // Error window "Erros no arquivo XML TISS" with the text checked and its errors.
    virtual void MostrarErros(const QString &xml, const QList<TErroXML> &erros, bool MostrarXML) = 0;
    // Success window "XML Validado com Sucesso".
    virtual void MostrarSucesso() = 0;
};

// Schemas and the check itself.
class TBaseValidacaoXMLTISS {
public:
    virtual ~TBaseValidacaoXMLTISS() = default;

    // The version in file form ("4_03_00") from the version element of the
    // message (versaoPadrao, versao, Padrao by local name, whatever the
    // prefix); empty when none.
    static QString VersaoDoXml(const QString &text);
    static bool UsaXmlDsig(const QString &versao);
    // One element a line, two-blank indentation, CR LF line ends, declaration
    // kept. Raises EVelmorante when the text is not well formed, refused or
    // nested too deep.
    static QString NormalizarXml(const QString &text);
    // The same of the text's UTF-8, parsed inside it.
    static QString NormalizarUTF8(QByteArray utf8);
    // The same written to Saida (opened here), as UTF-8.
    static void NormalizarUTF8EmArquivo(QByteArray utf8, QTemporaryFile &Saida);
    // A UTF-8 file's whole text, read from its start.
    static QString TextoDoArquivoUTF8(QFile &Arquivo);

    // The folder the schemas are read from.
    QString PastaSchemas() const;
    // Every error of the text; empty when valid. A version without a schema
    // in the folder raises EVelmorante naming the version and the folder, a
    // refused text (DOCTYPE, size) one that says why.
    QList<TErroXML> Validar(const QString &aXML) const;
    QList<TErroXML> Validar(const TTextoXML &texto) const;
    // The schema file of a version in file form; raises EVelmorante as Validar.
    QString ArquivoSchemaDaVersao(const QString &versao) const;
};

class TDM_ValidacaoXML_TISS : public TBaseValidacaoXMLTISS {
public:
    using ViewFactory = std::function<std::unique_ptr<ITissValidacaoView>()>;

    TDM_ValidacaoXML_TISS() = default;

    // The interactive check: the error window or the success window. The
    // text is checked as given; when it has errors the window shows it
    // normalized, with the errors of the normalized text, so lines agree.
    // A message whose version has no schema raises EVelmorante naming the
    // version and the schema folder. Returns true when the text is valid.
    bool ValidarArquivoTISS(const QString &xml, bool DisableViewXML = false);

    // The menu's check of a file: read (size, readability, refused and broken
    // texts, not a TISS message each get a message of their own), its hash
    // ("HASH não confere!"), then its XSD, all without building a tree of it.
    // Refusals are told through Notify; true when the file is valid.
    bool ValidarArquivoXML(const QString &NomeArquivo);

    // The silent check of the text as given: three lines per error, empty when valid.
    QStringList ErrosArquivoTISS(const QString &xml) const;

    // Installed by the screens; without one the check reports through Notify.
    static void SetViewFactory(ViewFactory factory);

private:
    void Mostrar(const QString &texto, const QList<TErroXML> &erros, bool MostrarXML);
    // The text is asked for when it is wanted: its UTF-8 once to re-indent
    // it, the text again only to show it as given.
    void MostrarErrosNormalizados(const std::function<QByteArray()> &UTF8, const std::function<QString()> &Texto,
                                  const QList<TErroXML> &erros, bool MostrarXML);
};
