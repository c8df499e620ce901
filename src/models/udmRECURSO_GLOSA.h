#pragma once
// The appeals (RECURSO_GLOSA), medical or dental, with their insurer,
// contratado, protocol defences and appealed guides.

#include "core/udmBaseDataAccess.h"

class TdmContratado;
class TdmOperadora;
class TdmRECURSO_DEFESA_PROTOCOLO;
class TDefesasRecursoGuia;
class TDefesasRecursoItensGuia;
class TSQLTemp;

enum class TTipoRecurso { trMedico, trOdontologico };

// The guides of an appeal, newest first.
class TGuiasRecursoGlosa : public QObject {
    Q_OBJECT
public:
    explicit TGuiasRecursoGlosa(QObject *parent = nullptr);
    void Open(int id_recurso_glosa);
    Dataset &DataSet() const { return *FDataset; }

private:
    Dataset *FDataset = nullptr;
};

class TdmCUSTOM_RECURSO_GLOSA : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmCUSTOM_RECURSO_GLOSA(QObject *parent = nullptr);

    void OpenByPrimaryKey(int id_recurso_glosa);
    // The appeals of this kind; of one insurer when Operadora is its key above 0.
    virtual void OpenMainListView(const QString &Operadora) = 0;
    // Removes the appeal with its guides, items and defences, in one transaction.
    void Excluir();

    TdmOperadora &OperadoraModel() const { return *FOperadoraModel; }
    Dataset &DatasetOperadora() const;
    Dataset &DatasetContratado() const;
    Dataset &DatasetDefesaProtocolo() const;
    Dataset &DatasetDefesaGuia() const;
    // The protocol defences and the guides of an appeal, read again (its embedded lists).
    void OpenDefesaProtocolo(int id_recurso_glosa);
    void OpenGuias(int id_recurso_glosa);

    QString CheckOperadoraByRegistroANS();
    QString CheckNRO_RECURSO_PRESTADOR();
    QString CheckOBJETO_RECURSO();
    QString CheckID_CONTRATADO();
    QString CheckDATA_RECURSO();
    QString CheckNUMERO_LOTE();
    QString CheckNUMERO_PROTOCOLO();
    QString CheckModel() { return QString(); }
    QString CheckID_RECURSO_GLOSA() { return QString(); }
    QString CheckID_OPERADORA() { return QString(); }
    QString CheckNRO_RECURSO_OPERADORA() { return QString(); }
    QString CheckVALOR_TOTAL() { return QString(); }
    // What is stored under the appeal and its object would leave out of the
    // message: the protocol defences beyond the one it takes, or all of them
    // under an appeal of guides; the guides of a protocol appeal, and the
    // whole-guide defences of dental guides (exactly one each).
    QString CheckDefesasProtocolo();
    QString CheckGuias();

    void AfterOpen(Dataset &DataSet) override;
    void BeforePost(Dataset &DataSet) override;

protected:
    virtual void OnNewRecord(Dataset &DataSet);
    void ListView(const QString &Odonto, const QString &Operadora);

    TdmRECURSO_DEFESA_PROTOCOLO *FDefesaProtocoloModel = nullptr;
    TGuiasRecursoGlosa *FGuiasRecurso = nullptr;
    TdmContratado *FContratadoModel = nullptr;
    TdmOperadora *FOperadoraModel = nullptr;
    int FNewId = 0;
};

class TdmRECURSO_GLOSA : public TdmCUSTOM_RECURSO_GLOSA {
    Q_OBJECT
public:
    using TdmCUSTOM_RECURSO_GLOSA::TdmCUSTOM_RECURSO_GLOSA;
    void OpenMainListView(const QString &Operadora) override;

protected:
    void OnNewRecord(Dataset &DataSet) override;
};

class TdmRECURSO_GLOSA_ODONTO : public TdmCUSTOM_RECURSO_GLOSA {
    Q_OBJECT
public:
    using TdmCUSTOM_RECURSO_GLOSA::TdmCUSTOM_RECURSO_GLOSA;
    void OpenMainListView(const QString &Operadora) override;

protected:
    void OnNewRecord(Dataset &DataSet) override;
};

struct TdmRECURSO_GLOSA_FACTORY {
    static TdmCUSTOM_RECURSO_GLOSA *NewModel(TTipoRecurso aTipoRecurso, QObject *aOwner);
};

// The appealed guides (RECURSO_GUIA).
class TdmCUSTOM_RECURSO_GUIA : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmCUSTOM_RECURSO_GUIA(QObject *parent = nullptr);
    int ID_RECURSO_GLOSA = 0;

    void OpenByPrimaryKey(int id_recurso_guia);
    Dataset &DatasetDefesaGuia() const;
    Dataset &DatasetDefesaItensGuia() const;
    // The guide's own defences and its item defences, read again (its embedded lists).
    void OpenDefesas(int id_recurso_guia);
    // Removes the guide with its items and defences, in one transaction.
    void Excluir();
    QString CheckNRO_GUIA_PRESTADOR();
    virtual QString CheckModel() = 0;

    void BeforePost(Dataset &DataSet) override;

protected:
    int FNewId = 0;
    TDefesasRecursoGuia *FDefesaGuiaModel = nullptr;
    TDefesasRecursoItensGuia *FDefesaItensGuiaModel = nullptr;
};

class TdmRECURSO_GUIA : public TdmCUSTOM_RECURSO_GUIA {
    Q_OBJECT
public:
    using TdmCUSTOM_RECURSO_GUIA::TdmCUSTOM_RECURSO_GUIA;
    QString CheckModel() override { return CheckNRO_GUIA_PRESTADOR(); }
};

class TdmRECURSO_GUIA_ODONTO : public TdmCUSTOM_RECURSO_GUIA {
    Q_OBJECT
public:
    using TdmCUSTOM_RECURSO_GUIA::TdmCUSTOM_RECURSO_GUIA;
    QString CheckNOME_BENEFICIARIO();
    // The dental message takes one whole-guide defence per guide, even when its items are appealed.
    QString CheckDefesaGuia();
    QString CheckModel() override;
};
