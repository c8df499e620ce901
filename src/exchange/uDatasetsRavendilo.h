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
// Its joins after "FROM GUIA G": the operator, the beneficiary, the
// contratado CE and the providers LA, CS, PS and PE.
QString SQLJuncoesGuia();
// Its first two, the operator and the beneficiary: the same rows.
QString SQLJuncoesBeneficiarioGuia();
// The print correction's guide rows of Numeros numbers (its parameters),
// with the columns it fills from, by the guide query's aliases; with
// SoBeneficiario only the beneficiary's.
QString SQLCorrecaoImpressao(int Numeros, bool SoBeneficiario);

// The ID_LOTE parameter of a lot query from the lot's number as text: one
// that is not a number selects nothing.
int IdLoteDe(const QString &ID_LOTE);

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
// What selects the rows of an annex query: the guide (every annex of that
// kind on it), the guide and the annex number (one annex), or the annex's own lot.
enum class TChaveAnexo { Guia, GuiaENumero, Lote };

class TDatasetAnexoRadioterapiaGuiaRavendilo : public TbaseDatasetAnexoRadioterapia {
public:
    explicit TDatasetAnexoRadioterapiaGuiaRavendilo(TChaveAnexo aChave = TChaveAnexo::Guia);
};
class TDatasetItensAnexoRadioterapiaRavendilo : public TbaseDatasetTISS {
public:
    explicit TDatasetItensAnexoRadioterapiaRavendilo(TChaveAnexo aChave = TChaveAnexo::Guia);
};
class TbaseDatasetAnexoQuimioterapia : public TbaseDatasetTISS {
public:
    using TbaseDatasetTISS::TbaseDatasetTISS;
};
class TDatasetAnexoQuimioterapiaGuiaRavendilo : public TbaseDatasetAnexoQuimioterapia {
public:
    explicit TDatasetAnexoQuimioterapiaGuiaRavendilo(TChaveAnexo aChave = TChaveAnexo::Guia);
};
class TDatasetItensAnexoQuimioterapiaRavendilo : public TbaseDatasetTISS {
public:
    explicit TDatasetItensAnexoQuimioterapiaRavendilo(TChaveAnexo aChave = TChaveAnexo::Guia);
};
class TbaseDatasetAnexoOPME : public TbaseDatasetTISS {
public:
    using TbaseDatasetTISS::TbaseDatasetTISS;
};
class TDatasetAnexoOPMEGuiaRavendilo : public TbaseDatasetAnexoOPME {
public:
    explicit TDatasetAnexoOPMEGuiaRavendilo(TChaveAnexo aChave = TChaveAnexo::Guia);
};
class TDatasetAnexoOPMELoteRavendilo : public TDatasetAnexoOPMEGuiaRavendilo {
public:
    TDatasetAnexoOPMELoteRavendilo() : TDatasetAnexoOPMEGuiaRavendilo(TChaveAnexo::Lote) {}
};
class TDatasetItensAnexoOPMERavendilo : public TbaseDatasetTISS {
public:
    explicit TDatasetItensAnexoOPMERavendilo(TChaveAnexo aChave = TChaveAnexo::Guia);
};

// One row of DOCUMENTO for the documents message (ID_DOCUMENTO).
class TDatasetDocumentoRavendilo : public TbaseDatasetTISS {
public:
    TDatasetDocumentoRavendilo();
};
