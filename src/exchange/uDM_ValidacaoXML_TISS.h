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

    // The version in file form ("4_03_00") from the first version tag found; empty when none.
    static QString VersaoDoXml(const QString &text);
    static bool UsaXmlDsig(const QString &versao);
    // One element a line, two-blank indentation, CR LF line ends, declaration
    // kept. Raises EVelmorante when the text is not well formed.
    static QString NormalizarXml(const QString &text);

    // The folder the schemas are read from.
    QString PastaSchemas() const;
    // Every error of the text; empty when valid. A version without a schema
    // in the folder raises EVelmorante naming the version and the folder.
    QList<TErroXML> Validar(const QString &aXML) const;
};

class TDM_ValidacaoXML_TISS : public TBaseValidacaoXMLTISS {
public:
    using ViewFactory = std::function<std::unique_ptr<ITissValidacaoView>()>;

    TDM_ValidacaoXML_TISS() = default;

    // The interactive check: the error window or the success window. The
    // text checked and shown is the normalized one, so line numbers agree.
    // A message whose version has no schema raises EVelmorante naming the
    // version and the schema folder. Returns true when the text is valid.
    bool ValidarArquivoTISS(const QString &xml, bool DisableViewXML = false);

    // The silent check of the text as given: three lines per error, empty when valid.
    QStringList ErrosArquivoTISS(const QString &xml) const;

    // Installed by the screens; without one the check reports through Notify.
    static void SetViewFactory(ViewFactory factory);
};
