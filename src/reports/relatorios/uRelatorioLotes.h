#pragma once
// The lots report: the generated lots with their guides, the count and
// total of procedures and of expenses of each guide, a subtotal per lot
// and a grand total. The query, its title and the layout live here; the
// screen (ZVQPREL_LOTES) only gathers the filter.

#include "platform/Currency.h"
#include "reports/uqrTemplate.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

class Dataset;

// The empty text of the date boxes.
inline constexpr const char16_t *kDataVazia = u"  /  /    ";

struct TFiltroLotes {
    QString DataGeracaoIni;   // as typed, "dd/mm/yyyy" or the empty mask
    QString DataGeracaoFim;
    int IdOperadora = 0;      // 0: every insurer
    QString Operadora;        // the combo's text
    int Ordem = 0;            // 0 Data do Lote, 1 Operadora, 2 Tipo de Guia
};

namespace RelatorioLotes {
// A typed date of a box: empty (the mask only) gives an invalid date with
// Ok set; a text that is not a date clears Ok.
QDate LeData(const QString &Texto, bool *Ok);
bool DataVazia(const QString &Texto);
// The query text and its parameter values in order. Raises EVelmorante
// naming the box when a date is not a valid date.
QString Sql(const TFiltroLotes &Filtro, QVariantList &Parametros);
// "Relatório de Lotes: " and the parts of the filter that are present.
QString Titulo(const TFiltroLotes &Filtro);
// The rows of Sql, in its order and with its columns, read a run of lots
// at a time as they are fetched: no sort of every row before the first.
QString SqlPorLote(const TFiltroLotes &Filtro, QVariantList &Parametros);
// Rows the dataset reads at a time: about a page of the report.
inline constexpr int kLinhasPorLeitura = 50;
// Lots one statement of the block reads at most: its runs grow from one
// lot to this many.
inline constexpr int kLotesPorLeitura = 64;
// Opens the report's rows into the dataset (on the shared connection), a
// page of rows read; the rest comes as the dataset moves on.
void Abre(Dataset &Dados, const TFiltroLotes &Filtro);
} // namespace RelatorioLotes

// One guide row of the report.
struct TLinhaLote {
    int IdLote = 0;
    QString TipoGuia;
    QString DataGeracao;
    QString Operadora;
    QString NroGuiaPrestador;
    QString Beneficiario;
    QString DataEmissao;
    qint64 QtdProcedimentos = 0;
    Currency TotalProcedimentos;
    qint64 QtdDespesas = 0;
    Currency TotalDespesas;
};

// Contiguous rows of one lot: the report prints a header and a subtotal
// at every change of lot.
struct TGrupoLote {
    std::vector<TLinhaLote> Linhas;
    qint64 QtdProcedimentos = 0;
    Currency TotalProcedimentos;
    qint64 QtdDespesas = 0;
    Currency TotalDespesas;
};

class TqrRelatorioLotes : public TqrTemplate {
public:
    // The rows of an open dataset, in their order, read as the pages are
    // laid out; the dataset must outlive the layout's runs.
    TqrRelatorioLotes(Dataset &Dados, const QString &Titulo);
    // Every row of the dataset in its groups.
    static std::vector<TGrupoLote> Agrupa(Dataset &Dados);
    // The count and total texts: blank for zero.
    static QString TextoQtd(qint64 Valor);
    static QString TextoValor(const Currency &Valor);
    static constexpr const char *kRodape = "VELMORANTE - Ravendilo de Guias TISS";

protected:
    void BuildLayout() override;
    void QuickRepBeforePrint() override;
    void QuickRepNeedData(bool &MoreData) override;

private:
    QStringList Colunas(TqrBand *Band, const QString &Prefixo, const QStringList &Textos, bool Negrito);
    Dataset &FDados;
    // The dataset on its next row not yet printed, moving past the current
    // one only when it printed: false at the end.
    bool Avanca();
    TGrupoLote FGrupo;   // the sums of the lot printing, so far
    TGrupoLote FTotal;   // the sums of the rows printed so far
    int FLote = 0;       // the lot printing
    bool FLida = false;  // the dataset's current row printed
    std::vector<int> FX, FW;   // the seven columns
};
