#pragma once
// The defences of an appeal (RECURSO_DEFESA): a glosa code with the
// provider's justification, for the protocol, one guide or one item.

#include "core/udmBaseDataAccess.h"

class TdmInternalTipoGlosa;

class TdmRECURSO_DEFESA : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmRECURSO_DEFESA(QObject *parent = nullptr);

    void OpenByPrimaryKey(int id_recurso_defesa);
    TdmInternalTipoGlosa &MotivoGlosaModel() const { return *FMotivoGlosaModel; }
    Dataset &DatasetMotivoGlosa() const;

    // The justification elements of the appeal messages are st_texto500.
    static constexpr int TamanhoJustificativa = 500;

    QString CheckTIPO_GLOSA();
    QString CheckJUSTIFICATIVA();
    QString CheckModel() { return QString(); }

    void AfterOpen(Dataset &DataSet) override;
    void BeforePost(Dataset &DataSet) override;

protected:
    virtual void OnNewRecord(Dataset &DataSet);
    // The keys a kind of defence never has.
    virtual void LimpaChaves(Dataset &) {}

    TdmInternalTipoGlosa *FMotivoGlosaModel = nullptr;
    int FNewId = 0;
};

class TdmRECURSO_DEFESA_PROTOCOLO : public TdmRECURSO_DEFESA {
    Q_OBJECT
public:
    using TdmRECURSO_DEFESA::TdmRECURSO_DEFESA;
    void OpenProtocoloListView(int id_recurso_glosa);

protected:
    void LimpaChaves(Dataset &DataSet) override;
};

class TdmRECURSO_DEFESA_GUIA : public TdmRECURSO_DEFESA {
    Q_OBJECT
public:
    using TdmRECURSO_DEFESA::TdmRECURSO_DEFESA;

protected:
    void LimpaChaves(Dataset &DataSet) override;
};

class TdmRECURSO_DEFESA_GUIA_ITEM : public TdmRECURSO_DEFESA {
    Q_OBJECT
public:
    using TdmRECURSO_DEFESA::TdmRECURSO_DEFESA;
    void OpenByItemGuia(int id_recurso_guia_item);
};

// The defences of one appealed guide, newest first, with their code's text.
class TDefesasRecursoGuia : public QObject {
    Q_OBJECT
public:
    explicit TDefesasRecursoGuia(QObject *parent = nullptr);
    virtual void Open(int id_recurso_guia);
    Dataset &DataSet() const { return *FSQL; }

protected:
    void Abrir(const QString &Sql, int id_recurso_guia);
    TdmInternalTipoGlosa *FMotivoGlosaModel = nullptr;
    Dataset *FSQL = nullptr;
};

// The item defences of one appealed guide, one line per item, with the item's columns.
class TDefesasRecursoItensGuia : public TDefesasRecursoGuia {
    Q_OBJECT
public:
    using TDefesasRecursoGuia::TDefesasRecursoGuia;
    void Open(int id_recurso_guia) override;
};
