/*
 * Declares a small hierarchy in which a common base supplies the provider boxes and each form adds
 * its own layout and fill step. A caller hands over the message with setModel before printing;
 * BuildLayout must then have made the boxes before QuickRepNeedData writes to them. The forms keep
 * only a pointer to the message, so it must outlive the printing, and while it is null no values
 * are written.
 */
#pragma once
// The forms of the provider's request messages that carry no guide:
// eligibility check, authorisation status, protocol status, appeal status,
// admission and discharge notice, guide cancellation and statement request.
// They are never empty.

#include "reports/layouts/uqrFormularioTISS.h"
#include "tiss/model/uComunicacaoInternacao.h"
#include "tiss/model/uSolicitacaoCancelaGuia.h"
#include "tiss/model/uSolicitacaoDemonstrativoRetorno.h"
#include "tiss/model/uSolicitacaoStatusAutorizacao.h"
#include "tiss/model/uSolicitacaoStatusRecursoGlosa.h"
#include "tiss/model/uStatusProtocolo.h"
#include "tiss/model/uVerificaElegibilidade.h"

// What the seven forms share: the provider's boxes 1 and 2.
class TqrSolicitacaoPrestador : public TqrFormularioTISS {
protected:
    using TqrFormularioTISS::TqrFormularioTISS;
    // Section "Dados do Prestador", box 1 with its caption, box 2 beside it.
    void BuildPrestador(const QString &Caixa1);
    // Needs boxes 1 and 2 from BuildPrestador; a form that numbers other boxes 1 and 2 must not
    // call it.
    void PreenchePrestador(const TPrestadorServico &Prestador);
};

class TqrVerificaElegibilidade : public TqrSolicitacaoPrestador {
public:
    TqrVerificaElegibilidade();
    // Stores the address without copying or taking ownership; a later call simply replaces the
    // model.
    void setModel(const TVerificaElegibilidade *Model) { FModel = Model; }

protected:
    void BuildLayout() override;
    void QuickRepNeedData(bool &MoreData) override;

private:
    const TVerificaElegibilidade *FModel = nullptr;
};

class TqrSolicitacaoStatusAutorizacao : public TqrSolicitacaoPrestador {
public:
    TqrSolicitacaoStatusAutorizacao();
    void setModel(const TSolicitacaoStatusAutorizacao *Model) { FModel = Model; }

protected:
    void BuildLayout() override;
    void QuickRepNeedData(bool &MoreData) override;

private:
    const TSolicitacaoStatusAutorizacao *FModel = nullptr;
};

// Protocol status and appeal status print the same boxes.
class TqrSolicitacaoStatusProtocoloBase : public TqrSolicitacaoPrestador {
protected:
    using TqrSolicitacaoPrestador::TqrSolicitacaoPrestador;
    // Overridden once for both status forms, which leaves them only their titles, model and fill
    // step.
    void BuildLayout() override;
    void Preenche(const TPrestadorServico &Prestador, const QString &Protocolo);
};

class TqrSolicitacaoStatusProtocolo : public TqrSolicitacaoStatusProtocoloBase {
public:
    TqrSolicitacaoStatusProtocolo();
    void setModel(const TStatusProtocolo *Model) { FModel = Model; }

protected:
    void QuickRepNeedData(bool &MoreData) override;

private:
    const TStatusProtocolo *FModel = nullptr;
};

class TqrSolicitacaoStatusRecursoGlosa : public TqrSolicitacaoStatusProtocoloBase {
public:
    TqrSolicitacaoStatusRecursoGlosa();
    void setModel(const TSolicitacaoStatusRecursoGlosa *Model) { FModel = Model; }

protected:
    void QuickRepNeedData(bool &MoreData) override;

private:
    const TSolicitacaoStatusRecursoGlosa *FModel = nullptr;
};

// The one form here that leaves out the provider section, although it has the same base.
class TqrComunicacaoInternacao : public TqrSolicitacaoPrestador {
public:
    TqrComunicacaoInternacao();
    void setModel(const TComunicacaoInternacao *Model) { FModel = Model; }

protected:
    void BuildLayout() override;
    void QuickRepNeedData(bool &MoreData) override;

private:
    const TComunicacaoInternacao *FModel = nullptr;
};

class TqrSolicitacaoCancelaGuia : public TqrSolicitacaoPrestador {
public:
    TqrSolicitacaoCancelaGuia();
    void setModel(const TSolicitacaoCancelaGuia *Model) { FModel = Model; }

protected:
    void BuildLayout() override;
    void QuickRepNeedData(bool &MoreData) override;

private:
    // Bound to the sub-band in BuildLayout; it fills one guide per call and clears MoreData after
    // the last.
    void qrSubdetalheNeedData(bool &MoreData);
    const TSolicitacaoCancelaGuia *FModel = nullptr;
    // Position in GuiasCancelamento. It starts at -1 because the handler increments before it
    // reads, which makes the first guide 0.
    int idxGuia = -1;
};

class TqrSolicitacaoDemonstrativoRetorno : public TqrSolicitacaoPrestador {
public:
    TqrSolicitacaoDemonstrativoRetorno();
    void setModel(const TSolicitacaoDemonstrativoRetorno *Model) { FModel = Model; }

protected:
    void BuildLayout() override;
    void QuickRepNeedData(bool &MoreData) override;

private:
    void qrSubdetalheNeedData(bool &MoreData);
    const TSolicitacaoDemonstrativoRetorno *FModel = nullptr;
    // Position in Protocolos, kept between calls of the sub-band handler, with -1 meaning that no
    // row has been read.
    int idxProtocolo = -1;
};
