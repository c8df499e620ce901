/*
 * Shows the outcome of the XSD check in modal windows over the active window.
 */
#include "exchange/ui/uValidacaoXMLView.h"

#include "shell/uXKTCON_ERROS_XML.h"
#include "exchange/ui/ShowMessageValid.h"

#include <QApplication>

void TValidacaoXMLView::MostrarErros(const QString &xml, const QList<TErroXML> &erros, bool MostrarXML)
{
    TXKTCON_ERROS_XML window(QApplication::activeWindow());
    window.SetXML(xml);
    window.SetMostrarXML(MostrarXML);
    window.SetErros(erros);
    window.exec();
}

void TValidacaoXMLView::MostrarSucesso()
{
    TfrmShowMessageValid window(QApplication::activeWindow());
    window.exec();
}

namespace {
// The constant exists for its initializer, which runs during static initialization and hands the
// validation module a factory making a new view per call.
const bool registered = [] {
    TDM_ValidacaoXML_TISS::SetViewFactory([] { return std::make_unique<TValidacaoXMLView>(); });
    return true;
}();
} // namespace
