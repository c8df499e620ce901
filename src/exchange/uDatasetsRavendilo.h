#pragma once
// The queries behind every outgoing message and the column aliases the
// dataset readers take their values by. Values always reach the server as
// parameters; rows that become message elements come in key order.

#include "exchange/uBaseDatasetTISS.h"

// Select-list pieces shared with the print correction and the appeal queries.
QString SQLNumerosGuia();
QString SQLCamposGuia();
QString SQLBeneficiario();
QString SQLContratadoExecutante();
QString SQLContratadoExecutanteRecursoGlosa();
QString SQLPrestador(const QString &TableAlias, const QString &Prefix);
QString SQLItensGuia();

// Guide rows with every alias of the contract; the text ends with "WHERE".
QString SQLGuiaBase();

class TbaseDatasetGuia : public TbaseDatasetTISS {
public:
    using TbaseDatasetTISS::TbaseDatasetTISS;
};

// One guide (ID_GUIA).
class TDatasetGuiaRavendilo : public TbaseDatasetGuia {
public:
    TDatasetGuiaRavendilo();
};

// The guides of one lot (ID_LOTE), by guide id.
class TDatasetLoteGuiaRavendilo : public TbaseDatasetGuia {
public:
    TDatasetLoteGuiaRavendilo();
};

// The items of the current guide (ID_GUIA), by sequence; FACES reads as TISS letters.
class TDatasetItensGuiaRavendilo : public TbaseDatasetTISS {
public:
    TDatasetItensGuiaRavendilo();
    bool SomenteImpressao = false;

protected:
    void QueryAfterOpen(Dataset &ds) override;
};

// The professional team of the current item (ID_GUIA_ITEM).
class TDatasetEquipeMedicaRavendilo : public TbaseDatasetTISS {
public:
    TDatasetEquipeMedicaRavendilo();
};

// Birth and death declarations of the current guide (ID_GUIA).
class TDatasetDeclaracoesRavendilo : public TbaseDatasetTISS {
public:
    TDatasetDeclaracoesRavendilo();
};

// Initial dental situation kept on the guide row; the text ends with "WHERE".
QString SQLAnexoOdontologiaBase();
class TbaseDatasetAnexoOdontologia : public TbaseDatasetTISS {
public:
    using TbaseDatasetTISS::TbaseDatasetTISS;
};
class TDatasetAnexoOdontologiaGuiaRavendilo : public TbaseDatasetAnexoOdontologia {
public:
    TDatasetAnexoOdontologiaGuiaRavendilo();
};
class TDatasetAnexoOdontologiaLoteRavendilo : public TbaseDatasetAnexoOdontologia {
public:
    TDatasetAnexoOdontologiaLoteRavendilo();
};
// Tooth states of one guide, by tooth.
class TDatasetAnexoSituacaoClinicaRavendilo : public TbaseDatasetTISS {
public:
    TDatasetAnexoSituacaoClinicaRavendilo();
};

// Clinical annexes of a request guide and their items.
class TbaseDatasetAnexoRadioterapia : public TbaseDatasetTISS {
public:
    using TbaseDatasetTISS::TbaseDatasetTISS;
};
class TDatasetAnexoRadioterapiaGuiaRavendilo : public TbaseDatasetAnexoRadioterapia {
public:
    TDatasetAnexoRadioterapiaGuiaRavendilo();
};
class TDatasetItensAnexoRadioterapiaRavendilo : public TbaseDatasetTISS {
public:
    TDatasetItensAnexoRadioterapiaRavendilo();
};
class TbaseDatasetAnexoQuimioterapia : public TbaseDatasetTISS {
public:
    using TbaseDatasetTISS::TbaseDatasetTISS;
};
class TDatasetAnexoQuimioterapiaGuiaRavendilo : public TbaseDatasetAnexoQuimioterapia {
public:
    TDatasetAnexoQuimioterapiaGuiaRavendilo();
};
class TDatasetItensAnexoQuimioterapiaRavendilo : public TbaseDatasetTISS {
public:
    TDatasetItensAnexoQuimioterapiaRavendilo();
};
class TbaseDatasetAnexoOPME : public TbaseDatasetTISS {
public:
    using TbaseDatasetTISS::TbaseDatasetTISS;
};
class TDatasetAnexoOPMEGuiaRavendilo : public TbaseDatasetAnexoOPME {
public:
    TDatasetAnexoOPMEGuiaRavendilo();
};
class TDatasetAnexoOPMELoteRavendilo : public TbaseDatasetAnexoOPME {
public:
    TDatasetAnexoOPMELoteRavendilo();
};
class TDatasetItensAnexoOPMERavendilo : public TbaseDatasetTISS {
public:
    TDatasetItensAnexoOPMERavendilo();
};

// One row of DOCUMENTO for the documents message (ID_DOCUMENTO).
class TDatasetDocumentoRavendilo : public TbaseDatasetTISS {
public:
    TDatasetDocumentoRavendilo();
};
