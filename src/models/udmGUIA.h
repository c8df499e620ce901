#pragma once
// The guide table (GUIA), every type in one table: key and defaults of a
// new guide, the checks shared by all types, one guide with its lookups,
// the stamping of a guide and its annexes with a batch, the guides of a
// batch, the common columns and the list query of the per-type lists, the
// totals from the items, the billing guide made from a request, and the
// print and check of one guide. Base of the nine per-type guide modules.
//
// A per-type module declares: its TIPO_GUIA (OnNewRecord, after the
// inherited one), its numbering (NewNumeroGuia returning
// NumeroDaSerie<TmdlNumeroGuia...>()), its lookups (OpenDetails, after the
// inherited one), its checks (CheckModel), its list (TipoGuiaLista and, when
// they differ, the other list hooks), and SetRaiseApplyErrors(true) in its
// constructor: a save the database refuses then raises with the server's
// text and the change stays pending.

#include "core/udmBaseDataAccess.h"
#include "models/umdlNumeroGuia.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class TdmLote;
class TdmOperadora;
class TdmBeneficiario;
class TdmContratado;
class TdmInternalTipoGuia;

// A lookup module made on its first use: a guide list, which shows only the
// list's rows, never pays for the lookups of the guide's edit screen.
template <class T>
class TModuloSob {
public:
    explicit TModuloSob(QObject *Dono) : FDono(Dono) {}
    TModuloSob(const TModuloSob &) = delete;
    TModuloSob &operator=(const TModuloSob &) = delete;
    T *get() const
    {
        if (!FModulo) FModulo = new T(FDono);
        return FModulo;
    }
    T *operator->() const { return get(); }
    T &operator*() const { return *get(); }
    operator T *() const { return get(); }

private:
    QObject *FDono;
    mutable T *FModulo = nullptr;
};

// The same for a group of lookups that is not a module itself.
template <class T>
class TParteSob {
public:
    explicit TParteSob(QObject *Dono) : FDono(Dono) {}
    T *get() const
    {
        if (!FParte) FParte = std::make_unique<T>(FDono);
        return FParte.get();
    }
    T *operator->() const { return get(); }

private:
    QObject *FDono;
    mutable std::unique_ptr<T> FParte;
};

// Batch state of the guides a list shows; "in no batch" is ID_LOTE null or 0.
enum class TFiltroLote { flTodos, flEmLote, flSemLote };

class TdmGUIA : public TdmBaseDataAccess {
    Q_OBJECT
public:
    explicit TdmGUIA(QObject *parent = nullptr);
    ~TdmGUIA() override;

    Dataset &DatasetLote() const;
    Dataset &DatasetOperadora() const;
    Dataset &DatasetTipoGuia() const;
    Dataset &DatasetBeneficiario() const;
    Dataset &DatasetContratado() const;
    TdmLote &LoteModel() const;
    TdmOperadora &OperadoraModel() const;
    TdmBeneficiario &BeneficiarioModel() const;
    TdmContratado &ContratadoModel() const;
    TdmInternalTipoGuia &TipoGuiaModel() const;
    // The key drawn when the last new guide began.
    int NewId() const { return FNewId; }

    // One guide with its lookups; -1 gives the empty set of an insert.
    virtual void OpenByPrimaryKey(int ID_GUIA);
    void OpenByLote(int ID_LOTE);
    void OpenAnexoSIByLote(int ID_LOTE);
    // Guides of the insurer of that CNPJ (empty: every insurer), of the
    // listed types (empty: every type), leaving out the listed keys.
    void OpenByOperadora(const QString &CNPJ, const QStringList &LIST_TIPO, const QList<int> &LIST_EXCECAO);

    // Puts the guide, its initial dental situation and the annexes that are
    // in no batch yet into the batch, all in one transaction. False, with
    // nothing stamped, when the guide is in a batch already (or is gone).
    // Raises (EVelmorante, NumeroRepetido's message) when another guide of
    // the insurer, contratado and type has the guide's number: the caller's
    // transaction is then to be rolled back.
    bool AtualizaLoteGuia(int ID_GUIA, int ID_LOTE);
    // The same without the annexes, for a caller that puts the annexes of
    // all its guides in with AtualizaLoteAnexos inside the same transaction.
    bool AtualizaLoteSoGuia(int ID_GUIA, int ID_LOTE);
    // The initial dental situations and the annexes of these guides that are
    // in no batch yet, into the batch: one statement per kind.
    void AtualizaLoteAnexos(const QList<int> &Guias, int ID_LOTE);
    void AtualizaLoteSitInicialOdonto(int ID_GUIA, int ID_LOTE);
    void AtualizaLoteAnexoQui(int ID_GUIA, int ID_LOTE);
    void AtualizaLoteAnexoRad(int ID_GUIA, int ID_LOTE);
    void AtualizaLoteAnexoOPME(int ID_GUIA, int ID_LOTE);
    // Puts one annex that is in no batch yet into the batch, by its own key
    // and batch column: "QUI", "RAD", "OPM" (guide and number) or "SID" (the
    // initial dental situation of the guide, GUIA.ID_LOTE_SI). False, with
    // nothing stamped, when another workstation took it or it is gone.
    bool AtualizaLoteAnexo(const QString &TipoAnexo, int ID_GUIA, const QString &Numero, int ID_LOTE);

    QString CheckProcedimentos(const QString &ID_GUIA);
    // Totals of the guide being edited, from its stored items; never posts.
    void CalculaProcedimentos();
    // The totals of a guide being typed follow its stored items, as they do
    // when it is saved (types whose items add to nothing keep theirs).
    // VazioComoZero: an empty total where the lines sum zero is left as it is.
    void AcompanhaItens(bool VazioComoZero = false);
    // The stored totals of the guide follow its stored items (an item was
    // saved or deleted); inside the caller's transaction.
    static void GravaTotaisDosItens(int ID_GUIA);
    // The billing guide made from an SO or A request, with its items, in one
    // transaction; its key (the current row), or 0 when none was made.
    // Refused (EVelmorante) while the request's billing guide exists, also
    // when another workstation bills it at the same time.
    int FaturarGuia(int ID_GUIA);
    // "A solicitação N já foi faturada na guia M." while the request's
    // billing guide exists; empty otherwise.
    static QString FaturamentoExistente(int ID_GUIA);
    // The message naming the other guide of the same insurer, contratado and
    // type that has this guide's NRO_GUIA_PRESTADOR, the guide named first
    // ("Guia de ID X: o número N já está na guia de ID M desta operadora");
    // empty when there is none.
    static QString NumeroRepetido(int ID_GUIA);
    // A guide stored only so that its items could refer to it, and left by
    // the user unsaved: removed with its items, their teams and its
    // declarations, in one transaction.
    static void ExcluiGuiaNaoGravada(int ID_GUIA);
    // Everything of a guide below its GUIA row: items with their teams,
    // declarations, annexes with their items, the initial dental situation.
    static void ExcluiDetalhes(Connection &c, int ID_GUIA);

    // Appends the common list columns after the caller's "SELECT".
    void SqlGuia();
    // The list of the module's guide type (the per-type modules declare it):
    // Operadora is the insurer's key (empty or "0": every insurer),
    // Paciente the beginning of the beneficiary's name.
    void OpenMainListView(const QString &Paciente, const QString &Operadora, TFiltroLote Lote);
    // The batch condition of a list, as program text on a column.
    static QString CondicaoLote(TFiltroLote Lote, const QString &Coluna = QStringLiteral("GI.ID_LOTE"));

    void ImprimirGuia();
    void ValidarGuia();

    // F4 on a provider key field of the guide: the field's name gives the
    // role; a choice below 1 empties the field.
    static void ChamaFindPrestadorExecutante(TField &Sender, const QString &Default);

    // The questions of the billing conversion (caption, prompt, the answer
    // with its default on entry); false or no asker keeps the default.
    using TInputQuery = std::function<bool(const QString &Caption, const QString &Prompt, QString &Value)>;
    static void SetInputQuery(TInputQuery Query);
    static const TInputQuery &GetInputQuery();

    virtual QString CheckModel();
    QString CheckID_GUIA();
    QString CheckTIPO_GUIA();
    QString CheckVERSAO_TISS();
    QString CheckID_LOTE();
    QString CheckGUIA_REVISAO();
    QString CheckOperadora();
    QString CheckNRO_GUIA_PRESTADOR();
    QString CheckNRO_GUIA_OPERADORA();
    QString CheckID_BENEFICIARIO();
    QString CheckNumero_Carteira_Beneficiario();
    QString CheckID_CONTRATADO_EXEC();
    QString CheckTIPO_ETAPA_AUTORIZACAO();

    void BeforePost(Dataset &DataSet) override;
    virtual void OpenDetails();
    // A deleted guide takes its details with it, in one transaction.
    TDependentes DependentesDe(Dataset &DataSet) override;
    virtual void OnNewRecord(Dataset &DataSet);
    // The typed series number of the type; empty when numbering fails.
    virtual QString NewNumeroGuia();

protected:
    // What a per-type module declares for its list (OpenMainListView).
    virtual QString TipoGuiaLista() const { return QString(); }
    // The provider column of GI whose name the list shows.
    virtual QString ColunaPrestadorLista() const { return QStringLiteral("ID_PROFISSIONAL_EXEC"); }
    // Lines after the common columns (each beginning with ", ").
    virtual QStringList ColunasLista() const { return {}; }
    // Joins after those of the beneficiary, insurer and provider.
    virtual QStringList JuncoesLista() const { return {}; }
    // Newest emission first, then highest key.
    virtual bool OrdenaListaPorEmissao() const { return true; }

    // NewNumeroGuia of a type: the next number of its series, or the empty
    // text when numbering fails (the guide is then saved without a number).
    template <class TNumeracao>
    static QString NumeroDaSerie()
    {
        try {
            TNumeracao numeracao;
            return numeracao.getNumeroGuia();
        } catch (...) {
            return QString();
        }
    }

    QString Texto(const QString &Campo) const;
    int Inteiro(const QString &Campo) const;
    bool EmEdicao() const;

    TModuloSob<TdmLote> FLoteModel{this};
    TModuloSob<TdmOperadora> FOperadoraModel{this};
    TModuloSob<TdmBeneficiario> FBeneficiarioModel{this};
    TModuloSob<TdmContratado> FContratadoModel{this};
    TModuloSob<TdmInternalTipoGuia> FTipoGuiaModel{this};
    int FNewId = 0;

private:
    struct TRespostasFaturamento {
        QString Senha;
        QDate DataAutorizacao;
        QString NroOperadora;
    };
    int FaturarGuiaEmTransacao(int ID_GUIA);
    int CopiaParaFaturamento(const SqlQuery &Pedido, const QString &NovoTipo, const TRespostasFaturamento &Respostas);
};
