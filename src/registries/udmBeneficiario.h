#pragma once
// The beneficiaries (BENEFICIARIO): one row per card of one insurer. Opens
// by key, card, insurer and the list filters, the plan combo, the field
// checks, and the insurer model that follows the current beneficiary.

#include "core/udmBaseDataAccess.h"

#include <functional>
#include <optional>

class TdmOperadora;

class TdmBeneficiario : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmBeneficiario(QObject *parent = nullptr);

    // The insurer of the current beneficiary (after the finder's open, read
    // the first time it is asked for).
    TdmOperadora &Operadora() const;
    Dataset &DatasetOperadora() const;

    // -1 gives the empty set of an insert.
    void OpenByPrimaryKey(int ID_BENEFICIARIO);
    void OpenByNumero_Carteira_OPERADORA(const QString &Numero_Carteira, int ID_OPERADORA);
    void OpenByID_OPERADORA(int ID_OPERADORA);
    // Every beneficiary of the insurer the code names: more than 6
    // characters is a CNPJ, else an ANS register. Busca is the text typed in
    // "Consultar Beneficiario" (see CondicaoBusca).
    void OpenByCODIGO_OPERADORA(const QString &Codigo, const QString &Busca = QString());
    void OpenAll(const QString &Busca = QString());
    // The engine's part of the finder's search over name, plan and card: it
    // keeps every row the finder's own filter accepts, and a few more (the
    // collation also folds letters such as "ý" to "y"), so the finder keeps
    // its filter over what comes back. Empty when the engine cannot narrow
    // the rows for Busca.
    static QString CondicaoBusca(const QString &Busca);
    // List filters: names beginning with Nome, the plan (not " TODOS"), and
    // beneficiaries with a guide of the insurer (ID_OPERADORA not empty or "0").
    void OpenByNomePlanoOperadora(const QString &Nome, const QString &Plano, const QString &ID_OPERADORA);
    // The stored plans; Todos adds a first " TODOS" entry. Read-only.
    void OpenComboBoxPlanos(bool Todos);

    QString CheckModel();
    QString CheckNOME();
    QString CheckSEXO();
    QString CheckNUMERO_CARTEIRA();
    QString CheckVALIDADE_CARTEIRA();
    QString CheckDATA_NASCIMENTO();
    QString CheckNUMERO_CNS();
    QString CheckIDENTIFICADOR();
    QString CheckPLANO();
    QString CheckNOME_EMPRESA();
    QString CheckNOME_TITULAR();
    QString CheckTELEFONE();
    // The stored ID_OPERADORA names an insurer (no lookup by the typed code).
    QString CheckOPERADORA();
    // Resolves the typed OPE_CODIGO into ID_OPERADORA.
    QString CheckOperadoraByCodigo();

    // The card finder, installed by the screens: the chosen card number, or
    // empty text when the user chose nothing.
    using TFindBeneficiario =
        std::function<QString(int StartValue, const QString &Default, const QString &Operadora)>;
    static void SetFindBeneficiario(TFindBeneficiario Find);
    // F4 or a typed letter on a card field whose dataset has OPE_CODIGO and
    // ID_BENEFICIARIO: a chosen card is written to the field.
    static void ChamaFindBeneficiario(TField &Sender, const QString &Default);

    void BeforePost(Dataset &DataSet) override;

    // The message naming what still names the beneficiary (guides, annexes);
    // empty when nothing does.
    static QString MotivoEmUso(int ID_BENEFICIARIO);

    static const int kDiasValidade = 3600;

private:
    void ConfiguraCampos();
    void AbreOperadora();
    static QString Colunas();
    TdmOperadora *FOperadora;
    // The insurer the finder's open left to be read: the finder itself never
    // shows it, and reading it (with its endpoints) cost as much as the
    // finder's own page.
    mutable std::optional<int> FOperadoraPendente;
};
