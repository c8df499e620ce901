#pragma once
// Check of a TISS message against the official XSD of its own version.
// Widgets-free: the windows are reached through ITissValidacaoView, which the
// screens install at start-up.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// One error reported by the XSD check.
struct TErroXML {
    int Linha = 0;
    int Coluna = 0;
    QString Mensagem;
    qint64 Codigo = 0;
};

// The two windows of the interactive check.
class ITissValidacaoView {
public:
    virtual ~ITissValidacaoView() = default;
    // Error window "Erros no arquivo XML TISS"; the text is empty when the XML view is disabled.
    virtual void MostrarErros(const QString &xml, const QList<TErroXML> &erros) = 0;
    // Success window "XML Validado com Sucesso".
    virtual void MostrarSucesso() = 0;
};

class TDM_ValidacaoXML_TISS {
public:
    using ViewFactory = std::function<std::unique_ptr<ITissValidacaoView>()>;

    TDM_ValidacaoXML_TISS();
    ~TDM_ValidacaoXML_TISS();

    // The interactive check: the error window or the success window.
    // A message whose version has no schema raises EVelmorante naming the
    // version and the schema folder. Returns true when the text is valid.
    bool ValidarArquivoTISS(const QString &xml, bool DisableViewXML = false);

    // The silent check: three lines per error, empty when valid.
    QStringList ErrosArquivoTISS(const QString &xml);

    // Installed by the screens; without one the interactive check only reports through Notify.
    static void SetViewFactory(ViewFactory factory);
};
