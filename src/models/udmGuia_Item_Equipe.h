#pragma once
// The professionals who took part in a procedure item (GUIA_ITEM_EQUIPE),
// one row per professional of an item, each with its participation
// position. The owner sets both key columns; no key is drawn.

#include "core/udmBaseDataAccess.h"

#include <QStringList>

class TdmPrestador_Executante;

class TdmGuia_Item_Equipe : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmGuia_Item_Equipe(QObject *parent = nullptr);

    TdmPrestador_Executante &PrestadorExecutanteModel() const { return *FPrestadorExecutanteModel; }
    Dataset &getDatasetSetPrestadorExecutante() const;

    // Every member of one item, with NOME and DESC_POSICAO.
    void OpenByGuia_Item(int ID_Guia_Item);
    // One member; the professional -1 gives the empty set of an insert.
    void OpenByPrimaryKey(int ID_GUIA_ITEM, int ID_PROFISSIONAL);
    // The select-list fragment that shows the position as text (code, " - ",
    // name); its values are appended to Valores, one parameter each. Empty
    // when the position list is.
    static QString GetSqlAsPosicao(QStringList &Valores);

    QString CheckModel();
    QString CheckID_PROFISSIONAL();
    QString CheckPOSICAO();
    // The professional is a member of the item already (other than the row
    // opened as Aberto, -1 for a new member): the table's key would refuse it.
    QString CheckMembroRepetido(int Aberto);

private:
    TdmPrestador_Executante *FPrestadorExecutanteModel;
};
