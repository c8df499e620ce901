#pragma once
// The lines of a guide (GUIA_ITEM): procedures, other expenses, OPM
// materials and dental procedures, told apart by TIPO_ITEM. A new item's
// position (SEQUENCIA) is fixed when it is saved, under a lock on its
// guide, so that two screens on one guide never give the same position.

#include "core/udmBaseDataAccess.h"
#include "platform/Currency.h"

#include <memory>

class TdmProcedimento;
class Transaction;
class TdmInternalViaAcesso;
class TdmInternalTecnicaUtilizada;
class TdmInternalTipoDespesa;
class TdmInternalCentroConsumo;
class TdmInternalDente;
class TdmInternalRegiao;
class TdmGuia_Item_Equipe;

class TdmGUIA_ITEM : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmGUIA_ITEM(QObject *parent = nullptr);
    ~TdmGUIA_ITEM() override;

    // The guide whose items are edited, and its type (some checks depend on it).
    int ID_GUIA() const { return FID_GUIA; }
    void SetID_GUIA(int Value) { FID_GUIA = Value; }
    const QString &Tipo_Guia() const { return FTipo_Guia; }
    void SetTipo_Guia(const QString &Value) { FTipo_Guia = Value; }
    TdmProcedimento &ProcedimentoModel() const { return *FProcedimentoModel; }
    Dataset &DatasetProcedimento() const;

    // Off: a new item keeps the SEQUENCIA it was given (copies of items).
    void SetSequenciaNoPost(bool Value) { FSequenciaNoPost = Value; }

    // -1 gives the empty set of an insert.
    virtual void OpenByPrimaryKey(int ID_GUIA_ITEM);
    // The guide's items of the module's kind (every kind on the base).
    void OpenByGuia(int ID_GUIA);
    virtual void OpenDetails();
    virtual void OnNewRecord(Dataset &DataSet);

    // The highest position of the guide's items plus 1 (1 without items).
    static int NewSequenciaItem(int ID_GUIA);
    // Whether another item of the guide holds that position.
    static bool SequenciaOcupada(int ID_GUIA, int SEQUENCIA, int ID_GUIA_ITEM);
    static QString MensagemSequenciaOcupada();
    // An item stored only so that its team could refer to it, and left by
    // the user unsaved: removed with its team, in one transaction.
    static void ExcluiItemNaoGravado(int ID_GUIA_ITEM);
    // The newest value above 0 of Field (a column of the items) for the same
    // procedure: with the same technique, route and insurer, else at the
    // same insurer, else anywhere; 0 when there is none. An empty insurer
    // is read from the module's guide.
    Currency GetLastValue(const QString &TAB, const QString &COD, const QString &TU, const QString &VA,
                          const QString &ID_OPERADORA, const QString &Field);

    virtual QString CheckModel();
    QString CheckID_GUIA_ITEM();
    QString CheckID_GUIA();
    QString CheckSEQUENCIA();
    QString CheckTIPO_ITEM();
    QString CheckProcedimento();
    QString CheckEquipe(int ID_GUIA_ITEM, const QString &TIPO_GUIA);

    // The guide's stored totals follow every item saved or deleted.
    void AfterPost(Dataset &DataSet) override;
    void AfterDelete(Dataset &DataSet) override;
    void AfterCancel(Dataset &DataSet);

protected:
    // A deleted line takes its team, in one transaction.
    TDependentes DependentesDe(Dataset &DataSet) override;

public:

protected:
    // TIPO_ITEM of the kind; -1 on the base (every kind).
    virtual int TipoItem() const { return -1; }
    void BeforePostItem(Dataset &DataSet);

    QString Texto(const QString &Campo) const;
    int Inteiro(const QString &Campo) const;
    // A date counts as filled when it is above the zero date.
    bool DataPreenchida(const QString &Campo) const;
    // The column against its element in the guide's message at the guide's
    // version (Item: the item's path below the guide, "" for a procedure or
    // "despesa" for an expense); a negative value is refused on every type.
    QString CheckValorTISS(const QString &Coluna, const QString &Item, const QString &Elemento,
                           const QString &Campo) const;

    int FID_GUIA = 0;
    QString FTipo_Guia;
    TdmProcedimento *FProcedimentoModel;
    // ITEM_VINCULADO was made the item's own position by its check: it
    // follows the position fixed at save.
    bool FVinculadoAoProprio = false;

private:
    static void TravaGuia(int ID_GUIA);
    static void AcompanhaGuia(int ID_GUIA);
    int FGuiaExcluida = 0;
    bool FSequenciaNoPost = true;
    int FSequenciaOferecida = 0;
    std::unique_ptr<Transaction> FTransacaoPost;
};

// Procedures (TIPO_ITEM 0), with their team.
class TdmGuiaItemProcedimento : public TdmGUIA_ITEM {
    Q_OBJECT
public:
    explicit TdmGuiaItemProcedimento(QObject *parent = nullptr);

    Dataset &DatasetInternalViaAcesso() const;
    Dataset &DatasetInternalTecnicaUtilizada() const;
    Dataset &DatasetGuia_Item_Equipe() const;
    TdmGuia_Item_Equipe &EquipeModel() const { return *FEquipe; }

    void OpenDetails() override;
    void OnNewRecord(Dataset &DataSet) override;
    QString CheckModel() override;

    QString CheckDATA();
    QString CheckHORA_INI() { return QString(); }
    QString CheckHORA_FIM() { return QString(); }
    // Quantity and amounts as their elements in the guide's message take them.
    QString CheckQUANTIDADE();
    QString CheckVIA_ACESSO() { return QString(); }
    QString CheckTECNICA_UTILIZADA() { return QString(); }
    QString CheckREDUCAO_ACRESCIMO();
    QString CheckVALOR_UNITARIO();
    QString CheckVALOR_TOTAL();
    QString CheckGRAU_PARTICIPACAO();

protected:
    int TipoItem() const override { return 0; }

private:
    TdmInternalViaAcesso *FViaAcesso;
    TdmInternalTecnicaUtilizada *FTecnicaUtilizada;
    TdmGuia_Item_Equipe *FEquipe;
};

// Other expenses (TIPO_ITEM 1).
class TdmGuiaItemDespesas : public TdmGUIA_ITEM {
    Q_OBJECT
public:
    explicit TdmGuiaItemDespesas(QObject *parent = nullptr);

    Dataset &DatasetInternalTipoDespesa() const;
    Dataset &DatasetInternalCentroConsumo() const;

    void OpenDetails() override;
    void OnNewRecord(Dataset &DataSet) override;
    QString CheckModel() override;

    QString CheckDATA();
    QString CheckHORA_INI() { return QString(); }
    QString CheckHORA_FIM() { return QString(); }
    // Quantity and amounts as their elements in the guide's message take them.
    QString CheckQUANTIDADE_EXECUTADA();
    QString CheckTIPO_DESPESA();
    QString CheckREDUCAO_ACRESCIMO();
    QString CheckVALOR_UNITARIO();
    QString CheckVALOR_TOTAL();
    QString CheckCENTRO_CONSUMO() { return QString(); }
    // Not part of CheckModel: the screen calls it.
    QString CheckUNIDADE_MEDIDA();
    // While inserting, an ITEM_VINCULADO of 0 becomes the item's own position.
    QString CheckITEM_VINCULADO();

protected:
    int TipoItem() const override { return 1; }

private:
    TdmInternalTipoDespesa *FTipoDespesa;
    TdmInternalCentroConsumo *FCentroConsumo;
};

// OPM materials (TIPO_ITEM 2, expense code 10).
class TdmGuiaItemOPMs : public TdmGUIA_ITEM {
    Q_OBJECT
public:
    explicit TdmGuiaItemOPMs(QObject *parent = nullptr);

    void OnNewRecord(Dataset &DataSet) override;
    QString CheckModel() override;

    QString CheckQUANTIDADE();
    QString CheckCODIGO_BARRA_OPM() { return QString(); }
    QString CheckVALOR_UNITARIO();
    QString CheckVALOR_TOTAL();

protected:
    int TipoItem() const override { return 2; }
};

// Dental procedures (TIPO_ITEM 0), with tooth, region and faces.
class TdmGuiaItemProcedimentoOdonto : public TdmGUIA_ITEM {
    Q_OBJECT
public:
    explicit TdmGuiaItemProcedimentoOdonto(QObject *parent = nullptr);

    Dataset &DatasetInternalDente() const;
    Dataset &DatasetInternalRegiao() const;

    // After the open, FACE takes only the letters C, D, I, L, M, O, P and V.
    void OpenByPrimaryKey(int ID_GUIA_ITEM) override;
    void OpenDetails() override;
    void OnNewRecord(Dataset &DataSet) override;
    // The quantity and amounts as the message takes them.
    QString CheckModel() override;

    QString CheckDATA();
    // The message's qtdProc: a whole number of two digits.
    QString CheckQUANTIDADE();
    QString CheckQUANTIDADE_US();
    QString CheckREGIAO() { return QString(); }
    QString CheckVALOR_TOTAL();
    QString CheckDENTE() { return QString(); }
    // A face letter other than C, D, I, L, M, O, P and V.
    QString CheckFACE();
    static QString FaceInvalida(const QString &Faces);
    QString CheckFRANQUIA_COPARTICIPACAO();

protected:
    int TipoItem() const override { return 0; }

private:
    TdmInternalDente *FDente;
    TdmInternalRegiao *FRegiao;
};
