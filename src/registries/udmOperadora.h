#pragma once
// The insurers (OPERADORA): lookups by key, ANS register, CNPJ or insurer
// code, the combo lists of the guide and batch screens, the field checks
// and the insurer's logo file. Owns the module of its web-service endpoints.

#include "core/udmBaseDataAccess.h"

class TdmOperadoraWebservice;

enum class TTipoSelectOperadoras { slTodos, slEmGuias, slEmGuiasNaoEnviadas, slEmLote };

struct TCodigoOperadora {
    int ID_OPERADORA = 0;
    int REGISTRO_ANS = 0;
    QString CNPJ;
    // The insurer code: the CNPJ when there is no register, else the register with six digits.
    QString getCodigoAjustado() const;
};

class TdmOperadora : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmOperadora(QObject *parent = nullptr);

    TdmOperadoraWebservice &Webservices() const { return *FWebservice; }
    Dataset &DatasetWebservices() const;

    void OpenAll(bool Todos);
    // -1 gives the empty set of an insert.
    void OpenByPrimaryKey(int ID_OPERADORA);
    void OpenByRegistroANS(int RegistroANS);
    void OpenByCNPJ(const QString &CNPJ);
    // More than 6 characters: a CNPJ; else an ANS register (none when not a number).
    void OpenByCodigo(const QString &aCodigo);
    void OpenComboBox(bool Todas, TTipoSelectOperadoras tpSelect);
    void SetupFields();

    QString CheckRegistroANS();
    QString CheckCNPJ();
    QString CheckNomeFantasia();
    QString CheckRazaoSocial();
    QString CheckRecord();

    // Why the insurer cannot be deleted: the message naming what still names
    // it (guides, batches, endpoints, codes, beneficiaries, appeals); empty
    // when nothing does. The database has no reference constraints for these.
    static QString MotivoEmUso(int ID_OPERADORA);

    // The logo of a register: <program folder>/logomarcas/<6 digits>.png;
    // empty when the register is not six digits.
    static QString ArquivoLogomarca(const QString &RegistroANS);
    QString ArquivoLogomarca() const;
    // The logo change waits for the insurer to be saved: a PNG to copy, or
    // the removal of the current logo. Opening again or cancelling drops it.
    void SetLogomarcaPendente(const QString &ArquivoPng);
    void ExcluirLogomarcaPendente();
    bool LogomarcaPendente() const { return FLogoAcao != TLogoAcao::Nenhuma; }
    QString ArquivoLogomarcaPendente() const { return FLogoArquivo; }

    void AfterInsert(Dataset &DataSet) override;
    void AfterPost(Dataset &DataSet) override;

protected:
    TReconcileAction ReconcileError(const EDatabaseError &E, TUpdateKind UpdateKind) override;

private:
    void AbrirEndpoints();
    void AplicarLogomarca();
    enum class TLogoAcao { Nenhuma, Gravar, Excluir };
    TdmOperadoraWebservice *FWebservice;
    TLogoAcao FLogoAcao = TLogoAcao::Nenhuma;
    QString FLogoArquivo;
    bool FRecusado = false;
};
