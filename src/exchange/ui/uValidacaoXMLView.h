#pragma once
// The windows of the XSD check: the error window and the success window,
// installed into the validation module when the program loads.

#include "exchange/uDM_ValidacaoXML_TISS.h"

class TValidacaoXMLView : public ITissValidacaoView {
public:
    void MostrarErros(const QString &xml, const QList<TErroXML> &erros, bool MostrarXML) override;
    void MostrarSucesso() override;
};
