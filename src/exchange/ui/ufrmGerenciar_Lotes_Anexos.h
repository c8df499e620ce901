#pragma once
// "Gerenciar Lotes XML de Anexos": the annex lots (newest first) with the
// annexes of the current lot; an annex opens read-only in its screen, prints
// through the viewer or is checked against the schema of its guide's version.

#include "exchange/ui/ufrmGerenciar_Lotes.h"

class TdmAnexoQui;
class TdmAnexoRad;
class TdmAnexoOPME;
class Dataset;

class TFrmGerenciar_Lotes_Anexos : public TFrmGerenciarLotesBase {
    Q_OBJECT
public:
    explicit TFrmGerenciar_Lotes_Anexos(QWidget *parent = nullptr);
    ~TFrmGerenciar_Lotes_Anexos() override;

    // The kind of the current lot ("QUI", "RAD", "OPM", "SID"); empty without one.
    QString TipoAnexo() const;
    void dbgItensDblClick() override;
    void ValidarGuiaClick() override;
    void Visualizar1Click() override;

protected:
    void AbreLotes() override;
    int AbreItens(int IdLote) override;
    QString PerguntaExclusao(int IdLote) const override;

private:
    Dataset *Anexo() const;
    std::unique_ptr<TdmAnexoQui> FModel_AnexoQUI;
    std::unique_ptr<TdmAnexoRad> FModel_AnexoRAD;
    std::unique_ptr<TdmAnexoOPME> FModel_AnexoOPME;
    std::unique_ptr<TdmGUIA> FModel_AnexoSID;
};
