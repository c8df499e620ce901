/*
 * Lays out and fills three printed annex forms: materials (OPME), chemotherapy and radiotherapy.
 * Each form builds its bands once in BuildLayout, where a box's caption starts with the number by
 * which Campo(n) later finds it, so captions and filling code must change together. When printing,
 * QuickRepNeedData accepts or refuses the annex and fills the main band, then each sub-detail
 * band's handler fills its own boxes from the same FModel. The MoreData flag steers both: true on
 * entry means a fresh start, and the value left in it tells whether there is something to print.
 * The base class supplies the first boxes and the professional's block, plus the row index that
 * the item handlers share.
 */
#include "reports/layouts/uqrAnexosClinicos.h"

#include "reports/layouts/uFormatosLayout.h"
#include "reports/uVisualizadorUtils.h"

namespace {

// The captions hold accented letters, so they are decoded explicitly as UTF-8 before they reach a
// label.
QString S(const char *Texto) { return QString::fromUtf8(Texto); }

// Quantities keep their decimals (up to four) and print at least two.
QString Quantidade(Currency v) { return TextoDecimal(v, 2, 4, true); }

} // namespace

// ---------------------------------------------------------------- common

void TqrAnexoClinico::PrimeirasLinhas()
{
    // Boxes are placed from a running position, so the order of these calls is the order on paper.
    // The position is left on a new line under the beneficiary title, where each form goes on with
    // its own box 7.
    ResetPosition();
    AddBox(qrDetalhe, S("1 - Registro ANS"), C());
    AddBox(qrDetalhe, S("3 - Número da Guia Referenciada"), C());
    // Wide enough for a password of the standard's twenty characters.
    AddBox(qrDetalhe, S("4 - Senha"), C(), Qt::white, 130);
    AddBox(qrDetalhe, S("5 - Data da Autorização"), C());
    AddBox(qrDetalhe, S("6 - Número Guia Operadora"), C());
    NewLine(qrDetalhe);
    AddSectionTitle(qrDetalhe, S("Dados do Beneficiario"));
    NewLine(qrDetalhe);
}

// The three boxes carry different numbers on each form: 9 to 11 for OPME, 14 to 16 for
// chemotherapy, 11 to 13 for radiotherapy. The same three numbers must be given to
// PreencheProfissional, or the values go to other boxes. The caller starts the next line itself.
void TqrAnexoClinico::BlocoProfissional(int Nome, int Telefone, int Email)
{
    AddSectionTitle(qrDetalhe, S("Dados do Profissional Solicitante"));
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, QString::number(Nome) + S(" - Nome do Profissional Solicitante"), Qt::AlignLeft, Qt::white, 500);
    AddBox(qrDetalhe, QString::number(Telefone) + S(" - Telefone"), C(), Qt::white, 200);
    AddBox(qrDetalhe, QString::number(Email) + S(" - E-mail"), C(), Qt::white, 330);
}

// Fills box 2 as well, although PrimeirasLinhas does not create it: that box belongs to the page
// header, so BuildCabecalhoAnexo must be part of the layout.
void TqrAnexoClinico::PreencheComuns(const TAnexoBase &A)
{
    // The annex's own number; an authorised annex has only the guide's at the provider.
    SetValue(QStringLiteral("Campo2"), A.NumeroGuiaAnexo.isEmpty() ? A.NumeroGuiaPrestador : A.NumeroGuiaAnexo);
    SetValue(Campo(1), FormatarRegistroANS(RegistroOuDaMensagem(A.RegistroANS)));
    SetValue(Campo(3), A.NumeroGuiaReferenciada);
    SetValue(Campo(4), A.Senha);
    SetValue(Campo(5), FormatarData(A.DataAutorizacao));
    SetValue(Campo(6), A.NumeroGuiaOperadora);
}

// Takes its box numbers from the caller, in the same order as BlocoProfissional: name, telephone,
// e-mail.
void TqrAnexoClinico::PreencheProfissional(const TAnexoBase &A, int Nome, int Telefone, int Email)
{
    SetValue(Campo(Nome), A.Prestador.Nome);
    SetValue(Campo(Telefone), A.Prestador.Telefone);
    SetValue(Campo(Email), A.Prestador.Email);
}

// ---------------------------------------------------------------- OPME

TqrAnexoOrteseProteseMedicamento::TqrAnexoOrteseProteseMedicamento()
    : TqrAnexoClinico(S("Anexo OPME"), S("ANEXO DE SOLICITAÇÃO DE ÓRTESES, PRÓTESES E MATERIAIS ESPECIAIS - OPME"))
{
}

// The null test comes first, so a report without a model is simply empty and the card number is
// read only from a model that exists.
bool TqrAnexoOrteseProteseMedicamento::isEmpty() { return !FModel || FModel->Beneficiario.NumeroCarteira.isEmpty(); }

// Each item takes two printed lines, nine columns above and three below, so headers and fields are
// built as two pairs of lists and aligned pair by pair.
void TqrAnexoOrteseProteseMedicamento::BuildLayout()
{
    const int M = Margin();
    const int BW = BandWidth();
    PrimeirasLinhas();
    AddBox(qrDetalhe, S("7 - Número da Carteira"), C());
    // Box 29 takes what box 7 leaves of the line, less three margins, so box 7 must already exist.
    // With a band of 1000, a margin of 4 and a box 7 of 150, it is 838 wide.
    AddBox(qrDetalhe, S("29 - Nome Social"), Qt::AlignLeft, Qt::white, BW - BoxByName(Campo(7))->Width - 3 * M);
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, S("8 - Nome"), Qt::AlignLeft, Qt::white, BW - 2 * M);
    NewLine(qrDetalhe);
    BlocoProfissional(9, 10, 11);
    NewLine(qrDetalhe);
    AddSectionTitle(qrDetalhe, S("Dados da Cirurgia"));
    FitBand(qrDetalhe);

    // The bands are created in the reading order of the form: box 12, the item headers, the items,
    // then boxes 24, 25 and 26 to 28.
    TqrBand *justificativa = AddSubDetail(QStringLiteral("qrJustificativa"));
    TqrBand *cabecalho = AddSubDetail(QStringLiteral("qrCabecalhoItens"));
    TqrBand *itens = AddSubDetail(QStringLiteral("qrItensExecucao"));
    TqrBand *especificacao = AddSubDetail(QStringLiteral("qrEspecificacaoMaterial"));
    TqrBand *observacao = AddSubDetail(QStringLiteral("qrObservacao"));
    TqrBand *assinaturas = AddSubDetail(QStringLiteral("qrAssinaturas"));

    ResetPosition();
    NewLine(justificativa);
    AddMemoBox(justificativa, S("12 - Justificativa Técnica"), Qt::AlignLeft, Qt::white, BW - 2 * M);
    FitBand(justificativa);

    // Width of the three columns on an item's second line, after six margins and the blank cell of
    // 20 that precedes them. A band of 1000 with a margin of 4 gives 956 / 3 = 318, the remainder
    // being dropped.
    const int WT = (itens->Width() - 6 * M - 20) / 3;
    ResetPosition();
    NewLine(cabecalho);
    AddSectionTitle(cabecalho, S("OPME Solicitadas"));
    NewLine(cabecalho);
    // The headers are collected in the order in which the item fields are collected below. A
    // column added here needs its field at the same place in the other list, or the alignment
    // pairs the wrong ones.
    std::vector<TqrLabel *> colunas{AddColumnHeader(cabecalho, S("#"), Qt::AlignLeft, Qt::white, 20)};
    for (const char *h : {"13 - Tabela", "14 - Código Material"}) colunas.push_back(AddColumnHeader(cabecalho, S(h)));
    colunas.push_back(AddColumnHeader(cabecalho, S("15 - Descrição"), Qt::AlignLeft, Qt::white, 335));
    for (const char *h : {"16 - Opção", "17 - Qtde. Solicitada"}) colunas.push_back(AddColumnHeader(cabecalho, S(h)));
    colunas.push_back(AddColumnHeader(cabecalho, S("18 - Valor Unitário Solicitado"), Qt::AlignRight));
    colunas.push_back(AddColumnHeader(cabecalho, S("19 - Qtde. Autorizada")));
    colunas.push_back(AddColumnHeader(cabecalho, S("20 - Valor Unitário Autorizado"), Qt::AlignRight));
    NewLine(cabecalho);
    // A blank cell as wide as the "#" column indents the second line of headers; the item band
    // does the same, and WT counts on this width of 20.
    AddDetailLabel(cabecalho, QStringLiteral("  "), 20);
    std::vector<TqrLabel *> colunas2;
    for (const char *h : {"21 - Registro ANVISA", "22 - Referência Fabricante", "23 - Nº Autorização Funcionamento"})
        colunas2.push_back(AddColumnHeader(cabecalho, S(h), Qt::AlignLeft, Qt::white, WT));
    FitBand(cabecalho);

    ResetPosition();
    // The row number has no box number of its own: the caption "_-" yields the name "Campo_",
    // which the item handler fills.
    std::vector<TqrLabel *> campos{AddDetailField(itens, S("_-"), C(), Qt::white, 20)};
    for (const char *h : {"13 - Tabela", "14 - Código Material"}) campos.push_back(AddDetailField(itens, S(h), C()));
    campos.push_back(AddDetailField(itens, S("15 - Descrição"), Qt::AlignLeft, Qt::white, 335));
    for (const char *h : {"16 - Opção", "17 - Qtde. Solicitada"}) campos.push_back(AddDetailField(itens, S(h), C()));
    campos.push_back(AddDetailField(itens, S("18 - Valor Unitário Solicitado"), Qt::AlignRight));
    campos.push_back(AddDetailField(itens, S("19 - Qtde. Autorizada"), C()));
    campos.push_back(AddDetailField(itens, S("20 - Valor Unitário Autorizado"), Qt::AlignRight));
    NewLine(itens);
    AddDetailLabel(itens, QStringLiteral("  "), 20);
    std::vector<TqrLabel *> campos2;
    for (const char *h : {"21 - Registro ANVISA", "22 - Referência Fabricante", "23 - Nº Autorização Funcionamento"})
        campos2.push_back(AddDetailField(itens, S(h), Qt::AlignLeft, Qt::white, WT));
    FitBand(itens);
    // One call for each printed line of the item, nine columns and then three, so that every field
    // stands under its own header.
    AlinhaComCabecalhos(colunas, campos);
    AlinhaComCabecalhos(colunas2, campos2);

    ResetPosition();
    NewLine(especificacao);
    AddMemoBox(especificacao, S("24 - Especificação do Material"), Qt::AlignLeft, Qt::white, BW - 2 * M);
    FitBand(especificacao);

    ResetPosition();
    NewLine(observacao);
    AddMemoBox(observacao, S("25 - Observação / Justificativa"), Qt::AlignLeft, Prata(), BW - 2 * M);
    FitBand(observacao);

    ResetPosition();
    AddBox(assinaturas, S("26 - Data da Solicitacao"), C());
    // The two signature boxes share evenly what box 26 leaves after four margins. With a band of
    // 1000, a margin of 4 and a box 26 of 120, each gets 432.
    const int wa = (BW - BoxByName(Campo(26))->Width - 4 * M) / 2;
    AddBox(assinaturas, S("27 - Assinatura do Profissional Solicitante"), C(), Qt::white, wa);
    AddBox(assinaturas, S("28 - Assinatura do Responsável pela Autorização"), C(), Qt::white, wa);
    FitBand(assinaturas);

    justificativa->OnNeedData = [this](bool &m) { qrJustificativaNeedData(m); };
    // The headers are fixed text, so the handler does nothing and leaves the flag as it was passed
    // in.
    cabecalho->OnNeedData = [](bool &) {};
    itens->OnNeedData = [this](bool &m) { qrItensExecucaoNeedData(m); };
    especificacao->OnNeedData = [this](bool &m) { qrEspecificacaoMaterialNeedData(m); };
    observacao->OnNeedData = [this](bool &m) { qrObservacaoNeedData(m); };
    assinaturas->OnNeedData = [this](bool &m) { qrAssinaturasNeedData(m); };

    BuildCabecalhoAnexo();
    BuildPageFooter();
}

// Prints the annex as a single record. An empty annex clears the flag, which also keeps a null
// FModel from being dereferenced further down.
void TqrAnexoOrteseProteseMedicamento::QuickRepNeedData(bool &MoreData)
{
    if (isEmpty()) {
        MoreData = false;
        return;
    }
    // The call after the record arrives with the flag false and leaves it so, which ends the
    // report after one annex.
    if (!MoreData) return;
    const TAnexoOrteseProteseMedicamento &A = *FModel;
    PreencheComuns(A);
    SetValue(Campo(7), A.Beneficiario.NumeroCarteira);
    SetValue(Campo(29), A.Beneficiario.NomeSocial);
    SetValue(Campo(8), A.Beneficiario.Nome);
    PreencheProfissional(A, 9, 10, 11);
    idxItemAtual = -1;
}

// This handler and the other band handlers use FModel without testing it, so they may run only
// after QuickRepNeedData has accepted the annex.
void TqrAnexoOrteseProteseMedicamento::qrJustificativaNeedData(bool &MoreData)
{
    if (MoreData) SetMemo(Campo(12), FModel->Justificativa);
}

// Called once for each row, plus once more to find the end. With two items the index goes from -1
// to 0, then to 1, and at 2 the flag turns false.
void TqrAnexoOrteseProteseMedicamento::qrItensExecucaoNeedData(bool &MoreData)
{
    // A true flag on entry marks the first row and restarts the count. Later calls must enter with
    // false, or the first item would be printed again and again.
    if (MoreData) idxItemAtual = -1;
    ++idxItemAtual;
    const auto &lista = FModel->OrteseProteseMedicamentoSolicitadas;
    MoreData = idxItemAtual < lista.Count();
    if (!MoreData) return;
    // Only a pointer into the model's list is kept, so the model must stay alive and unchanged
    // while the report prints.
    FItemAtual = lista[idxItemAtual];
    const TItemAnexoOrteseProteseMedicamento &I = *FItemAtual;
    // The index counts from zero and the printed number from one.
    SetValue(QStringLiteral("Campo_"), layout::DoisDigitos(idxItemAtual + 1));
    SetValue(Campo(13), QString::number(I.Procedimento.Tabela));
    SetValue(Campo(14), I.Procedimento.Codigo);
    SetValue(Campo(15), I.Procedimento.Descricao);
    SetValue(Campo(16), QString::number(I.OpcaoFabricante));
    // Quantities go through Quantidade to keep up to four decimals, while the unit values beside
    // them use the money format.
    SetValue(Campo(17), Quantidade(I.QuantidadeSolicitada));
    SetValue(Campo(18), FormatarValor(I.ValorSolicitado));
    SetValue(Campo(19), Quantidade(I.QuantidadeAutorizada));
    SetValue(Campo(20), FormatarValor(I.ValorAutorizado));
    SetValue(Campo(21), I.RegistroANVISA);
    SetValue(Campo(22), I.CodigoFabricante);
    SetValue(Campo(23), I.AutorizacaoFuncionamento);
}

void TqrAnexoOrteseProteseMedicamento::qrEspecificacaoMaterialNeedData(bool &MoreData)
{
    if (MoreData) SetMemo(Campo(24), FModel->Especificacao);
}

void TqrAnexoOrteseProteseMedicamento::qrObservacaoNeedData(bool &MoreData)
{
    if (MoreData) SetMemo(Campo(25), FModel->Observacao);
}

// Only the date is data; boxes 27 and 28 receive no value and stay as laid out for the signatures.
void TqrAnexoOrteseProteseMedicamento::qrAssinaturasNeedData(bool &MoreData)
{
    if (MoreData) SetValue(Campo(26), FormatarData(FModel->DataSolicitacao));
}

// ---------------------------------------------------------------- chemotherapy

TqrAnexoQuimioterapia::TqrAnexoQuimioterapia()
    : TqrAnexoClinico(S("Anexo Quimioterapia"), S("ANEXO DE SOLICITAÇÃO DE QUIMIOTERAPIA"))
{
}

bool TqrAnexoQuimioterapia::isEmpty() { return !FModel || FModel->Beneficiario.NumeroCarteira.isEmpty(); }

// Unlike the other two forms, the drugs stand in a fixed grid of ten rows inside one band, with
// boxes 40 to 43 beside it. Drugs beyond the tenth go to a second band, which repeats for each of
// them.
void TqrAnexoQuimioterapia::BuildLayout()
{
    const int M = Margin();
    const int BW = BandWidth();
    // Both divisors give a row a third of the band: five boxes of BW / 15 (17 to 21) and seven of
    // BW / 21 (22 to 28). With a band of 1050 they are 70 and 50 wide, 350 in total either way
    // before margins, leaving the rest of the width to the plan in box 29.
    const int WD = BW / 15;
    const int WE = BW / 21;
    const int WH = BW / 2;
    const QColor branco(Qt::white);
    PrimeirasLinhas();
    AddBox(qrDetalhe, S("7 - Número da Carteira"), C());
    AddBox(qrDetalhe, S("52 - Nome Social"), Qt::AlignLeft, branco, BW - BoxByName(Campo(7))->Width - 3 * M);
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, S("8 - Nome"), Qt::AlignLeft, branco, BW - 2 * M);
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, S("9 - Peso (Kg)"), C());
    AddBox(qrDetalhe, S("10 - Altura (Cm)"), C());
    AddBox(qrDetalhe, S("11 - Superfície Corporal (m2)"), C());
    AddBox(qrDetalhe, S("12 - Idade"), C());
    AddBox(qrDetalhe, S("13 - Sexo"), C());
    NewLine(qrDetalhe);
    BlocoProfissional(14, 15, 16);
    NewLine(qrDetalhe);
    AddSectionTitle(qrDetalhe, S("Diagnóstico Oncológico"));
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, S("17 - Data Diagnóstico"), C(), branco, WD);
    for (int n = 18; n <= 21; ++n) AddBox(qrDetalhe, QString::number(n) + S(" - CID10 (Opcional)"), C(), Prata(), WD);
    // The plan wraps inside its box, which spans two rows of boxes and grows
    // downwards with a longer text.
    TqrMemo *plano = AddMemoBox(qrDetalhe, S("29 - Plano Terapeutico"), C(), branco, BW - FColumn);
    NewLine(qrDetalhe);
    // Ends up as the value label of box 28, the last of the row; only its vertical position
    // matters below.
    TqrLabel *linha2 = nullptr;
    for (const char *b : {"22 - Estadiamento", "23 - Tipo Quimio", "24 - Finalidade", "25 - ECOG", "26 - Tumor",
                          "27 - Nódulo", "28 - Metástase"})
        linha2 = AddBox(qrDetalhe, S(b), C(), branco, WE);
    // A value label's Hint holds the name of its frame. The plan is stretched from its own top to
    // the bottom of box 28's frame: a top of 100 and a bottom of 170 give a height of 70. This has
    // to wait until the second row exists.
    plano->Height = LabelByName(linha2->Hint)->Bottom() - plano->Top;
    NewLine(qrDetalhe);
    AddMemoBox(qrDetalhe, S("30 - Diagnóstico Cito/Histopatológico"), Qt::AlignLeft, branco, WH - M);
    AddMemoBox(qrDetalhe, S("31 - Informações Relevantes"), Qt::AlignLeft, branco, WH - M);
    FitBand(qrDetalhe);

    TqrBand *cabecalho = AddSubDetail(QStringLiteral("qrCabecalhoItens"));
    TqrBand *itens = AddSubDetail(QStringLiteral("qrItensExecucao"));
    TqrBand *adicionais = AddSubDetail(QStringLiteral("qrItensAdicionais"));
    TqrBand *observacao = AddSubDetail(QStringLiteral("qrObservacao"));
    TqrBand *assinaturas = AddSubDetail(QStringLiteral("qrAssinaturas"));

    ResetPosition();
    NewLine(cabecalho);
    AddSectionTitle(cabecalho, S("Medicamentos e Drogas Solicitadas"));
    NewLine(cabecalho);
    // Nine headers, "#" and columns 32 to 39. Their left edges and widths also place the cells of
    // both drug bands, so this list must be complete before those are built.
    std::vector<TqrLabel *> colunas{AddColumnHeader(cabecalho, S("#"), Qt::AlignLeft, branco, 30)};
    for (const char *h : {"32 - Data Prevista", "33 - Tabela", "34 - Cód. Medicamento"})
        colunas.push_back(AddColumnHeader(cabecalho, S(h)));
    colunas.push_back(AddColumnHeader(cabecalho, S("35 - Descrição"), Qt::AlignLeft, branco, 200));
    for (const char *h : {"36 - Doses", "37 - Unidade", "38 - Via Adm.", "39 - Frequência"})
        colunas.push_back(AddColumnHeader(cabecalho, S(h)));
    FitBand(cabecalho);

    // The grid: ten rows of nine cells, each under its column's header.
    ResetPosition();
    const int th = TextHeight();
    int direita = 0;
    for (int i = 0; i < LinhasGrade; ++i) {
        for (int j = 1; j <= 9; ++j) {
            // Column 5 is the description, the only one aligned to the left.
            const Qt::Alignment a = j == 5 ? Qt::AlignLeft : C();
            TqrLabel *cel = AddDetailField(itens, QStringLiteral("L%1C%2-").arg(i).arg(j), a, branco,
                                           j == 5 ? 200 : colunas[size_t(j - 1)]->Width);
            // Position and width are taken over from the header, replacing those the running
            // position gave, so that cells and headers cannot drift apart.
            cel->Left = colunas[size_t(j - 1)]->Left;
            cel->Width = colunas[size_t(j - 1)]->Width;
            // Measured after the cell has its final place, because the column of boxes at the
            // right is positioned from it.
            direita = std::max(direita, cel->Right());
            // The cells are kept by row and column, so the handler can write to them directly
            // without looking up names.
            FGrade[size_t(i)][size_t(j - 1)] = cel;
        }
        // Back to the left margin and down by one text height for the next row.
        SetPosition(M, FLine + th);
    }
    // Boxes 40 to 43 stand in a column at the grid's right, never over it.
    const int coluna = std::max(680, direita + M);
    SetPosition(coluna, 0);
    int topo = 0;
    for (const char *b : {"40 - Cirurgia", "41 - Data Realização", "42 - Área Irradiada", "43 - Data da Aplicação"}) {
        const QString legenda = S(b);
        // Boxes 40 and 42 hold free text: they are aligned left and reach as far as the band
        // allows. Boxes 41 and 43 hold dates, centred, and are given no computed width.
        const bool texto = legenda.startsWith(QStringLiteral("40")) || legenda.startsWith(QStringLiteral("42"));
        SetPosition(coluna, topo);
        TqrLabel *valor = AddBox(itens, legenda, texto ? Qt::AlignLeft : C(), branco, texto ? BW - coluna : -1);
        // AddBox returns the value label, not the frame, so both are moved: the frame to the
        // column's edge and the value one margin inside it.
        TqrLabel *moldura = LabelByName(valor->Hint);
        moldura->Left = coluna;
        valor->Left = coluna + M;
        // The next box starts one margin below this frame, which stacks the four boxes whatever
        // their heights.
        topo = moldura->Bottom() + M;
    }
    FitBand(itens);

    // Drugs after the grid's rows, one row each, in the grid's columns.
    ResetPosition();
    for (int j = 1; j <= 9; ++j) {
        TqrLabel *cel = AddDetailField(adicionais, QStringLiteral("LNC%1-").arg(j), j == 5 ? Qt::AlignLeft : C(), branco,
                                       colunas[size_t(j - 1)]->Width);
        cel->Left = colunas[size_t(j - 1)]->Left;
        cel->Width = colunas[size_t(j - 1)]->Width;
        FAdicional[size_t(j - 1)] = cel;
    }
    FitBand(adicionais);
    // The band is cut by one margin after fitting, so that the repeated rows follow each other
    // more closely.
    adicionais->Height -= M;

    ResetPosition();
    NewLine(observacao);
    AddMemoBox(observacao, S("44 - Observação / Justificativa"), Qt::AlignLeft, Prata(), BW - 2 * M);
    FitBand(observacao);

    ResetPosition();
    for (const char *b : {"45 - Número de Ciclos", "46 - Ciclo Atual", "47 - Dias Ciclo", "48 - Intervalo (em dias)",
                          "49 - Data da Solicitacao"})
        AddBox(assinaturas, S(b), C());
    const TqrLabel *v49 = LabelByName(Campo(49));
    // Other boxes stand before box 49 on this line, so its left edge counts too, not just its
    // width. With a band of 1000, a left edge of 600, a width of 100 and a margin of 4, each
    // signature box gets 142.
    const int wa = (BW - v49->Left - v49->Width - 4 * M) / 2;
    AddBox(assinaturas, S("50 - Assinatura do Profissional Solicitante"), C(), branco, wa);
    AddBox(assinaturas, S("51 - Assinatura do Responsável pela Autorização"), C(), branco, wa);
    FitBand(assinaturas);

    cabecalho->OnNeedData = [](bool &) {};
    itens->OnNeedData = [this](bool &m) { qrItensExecucaoNeedData(m); };
    adicionais->OnNeedData = [this](bool &m) { qrItensAdicionaisNeedData(m); };
    observacao->OnNeedData = [this](bool &m) { qrObservacaoNeedData(m); };
    assinaturas->OnNeedData = [this](bool &m) { qrAssinaturasNeedData(m); };

    BuildCabecalhoAnexo();
    BuildPageFooter();
}

// Fills everything in the main band; the drugs and boxes 40 to 51 are left to the handlers of
// their bands.
void TqrAnexoQuimioterapia::QuickRepNeedData(bool &MoreData)
{
    if (isEmpty()) {
        MoreData = false;
        return;
    }
    if (!MoreData) return;
    const TAnexoQuimioterapia &A = *FModel;
    const TBeneficiarioAnexo &B = A.Beneficiario;
    PreencheComuns(A);
    SetValue(Campo(7), B.NumeroCarteira);
    SetValue(Campo(52), B.NomeSocial);
    SetValue(Campo(8), B.Nome);
    SetValue(Campo(9), FormatarValor(B.Peso));
    SetValue(Campo(10), FormatarValor(B.Altura));
    SetValue(Campo(11), FormatarValor(B.SuperficieCorporal));
    SetValue(Campo(12), QString::number(B.Idade));
    SetValue(Campo(13), B.Sexo);
    PreencheProfissional(A, 14, 15, 16);
    SetValue(Campo(17), FormatarData(A.DataDiagnostico));
    for (int n = 0; n < 4; ++n) SetValue(Campo(18 + n), LinhaDiagnostico(A.Diagnostico, n));
    SetMemo(Campo(29), A.PlanoTerapeutico);
    // The order is that of the boxes: the first entry goes to box 22 and the seventh, A.Metastase,
    // to box 28. A code of zero is printed as 0, not left blank.
    const int numeros[] = {A.Estadiamento, A.TipoQuimio, A.Finalidade, A.ECOG, A.Tumor, A.Nodulo, A.Metastase};
    for (int n = 0; n < 7; ++n) SetValue(Campo(22 + n), QString::number(numeros[n]));
    SetMemo(Campo(30), A.Historico);
    SetMemo(Campo(31), A.Informacoes);
    idxItemAtual = -1;
}

// The order of the texts is the order of the columns: the row number, then 32 to 39. Grid and
// additional rows both use it, so a drug reads the same wherever it lands.
std::array<QString, 9> TqrAnexoQuimioterapia::TextosDroga(const TItemAnexoQuimioterapia &I, int i)
{
    return {layout::DoisDigitos(i + 1),       FormatarData(I.Data),          QString::number(I.Procedimento.Tabela),
            I.Procedimento.Codigo,            I.Procedimento.Descricao,      Quantidade(I.Quantidade),
            QString::number(I.Unidade),       I.ViaAdministracao,            QString::number(I.Frequencia)};
}

// One call fills the whole grid, so there is no row index here and the flag is left untouched.
void TqrAnexoQuimioterapia::qrItensExecucaoNeedData(bool &MoreData)
{
    if (!MoreData) return;
    const auto &drogas = FModel->DrogasSolicitadas;
    for (int i = 0; i < LinhasGrade; ++i) {
        if (i < drogas.Count()) {
            const std::array<QString, 9> t = TextosDroga(*drogas[i], i);
            for (size_t j = 0; j < 9; ++j) FGrade[size_t(i)][j]->Caption = t[j];
        } else {
            // Rows without a drug are blanked explicitly, otherwise they would keep whatever the
            // cells held before. With three drugs, rows 4 to 10 are cleared.
            for (TqrLabel *cel : FGrade[size_t(i)]) cel->Caption = QStringLiteral(" ");
        }
    }
    SetValue(Campo(40), FModel->Cirurgia);
    SetValue(Campo(41), FormatarData(FModel->DataCirurgia));
    SetValue(Campo(42), FModel->AreaIrradiada);
    SetValue(Campo(43), FormatarData(FModel->DataIrradiacao));
}

// Continues where the grid stops. With twelve drugs the index starts at 9, moves to 10 and 11,
// printing numbers 11 and 12, and the flag turns false at 12. With ten drugs or fewer the very
// first call turns it false and no row is printed.
void TqrAnexoQuimioterapia::qrItensAdicionaisNeedData(bool &MoreData)
{
    if (MoreData) idxItemAtual = LinhasGrade - 1;
    ++idxItemAtual;
    const auto &drogas = FModel->DrogasSolicitadas;
    MoreData = idxItemAtual < drogas.Count();
    if (!MoreData) return;
    FItemAtual = drogas[idxItemAtual];
    const std::array<QString, 9> t = TextosDroga(*FItemAtual, idxItemAtual);
    for (size_t j = 0; j < 9; ++j) FAdicional[j]->Caption = t[j];
}

void TqrAnexoQuimioterapia::qrObservacaoNeedData(bool &MoreData)
{
    if (MoreData) SetMemo(Campo(44), FModel->Observacao);
}

void TqrAnexoQuimioterapia::qrAssinaturasNeedData(bool &MoreData)
{
    if (!MoreData) return;
    SetValue(Campo(45), QString::number(FModel->NumeroCiclos));
    SetValue(Campo(46), QString::number(FModel->CicloAtual));
    SetValue(Campo(47), QString::number(FModel->DiasCicloAtual));
    SetValue(Campo(48), QString::number(FModel->IntervaloCiclos));
    SetValue(Campo(49), FormatarData(FModel->DataSolicitacao));
}

// ---------------------------------------------------------------- radiotherapy

TqrAnexoRadioterapia::TqrAnexoRadioterapia()
    : TqrAnexoClinico(S("Anexo Radioterapia"), S("ANEXO DE SOLICITAÇÃO DE RADIOTERAPIA"))
{
}

bool TqrAnexoRadioterapia::isEmpty() { return !FModel || FModel->Beneficiario.NumeroCarteira.isEmpty(); }

// The main band ends in three columns: two memos and a stack of boxes 25 to 28 about earlier
// treatments. The stack is built first and then decides the height of the memos.
void TqrAnexoRadioterapia::BuildLayout()
{
    const int M = Margin();
    const int BW = BandWidth();
    // Nine boxes (14 to 22) with eight margins between them fill half the band: with a band of
    // 1000 and a margin of 4, each is 468 / 9 = 52 wide. WT, the width of the three columns, is
    // then 988 / 3 = 329.
    const int WD = (BW / 2 - 8 * M) / 9;
    const int WT = (BW - 3 * M) / 3;
    const QColor branco(Qt::white);
    PrimeirasLinhas();
    AddBox(qrDetalhe, S("7 - Número da Carteira"), C());
    // Boxes 9 and 10 share this line, so the width is fixed instead of running to the edge; box 8
    // follows on a line of its own.
    AddBox(qrDetalhe, S("43 - Nome Social"), Qt::AlignLeft, branco, 500);
    AddBox(qrDetalhe, S("9 - Idade"), C());
    AddBox(qrDetalhe, S("10 - Sexo"), C());
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, S("8 - Nome"), Qt::AlignLeft, branco, BW - 2 * M);
    NewLine(qrDetalhe);
    BlocoProfissional(11, 12, 13);
    NewLine(qrDetalhe);
    AddSectionTitle(qrDetalhe, S("Diagnóstico Oncológico"));
    NewLine(qrDetalhe);
    AddBox(qrDetalhe, S("14 - Data Diagnóstico"), C(), branco, WD);
    for (int n = 15; n <= 18; ++n) AddBox(qrDetalhe, QString::number(n) + S(" - CID10 (Opcional)"), C(), branco, WD);
    for (const char *b : {"19 - Imagem", "20 - Estadiamento", "21 - Ecog", "22 - Finalidade"})
        AddBox(qrDetalhe, S(b), C(), branco, WD);
    NewLine(qrDetalhe);
    TqrMemo *m23 = AddMemoBox(qrDetalhe, S("23 - Diagnóstico Cito/Histopatológico"), Qt::AlignLeft, branco, WT);
    TqrMemo *m24 = AddMemoBox(qrDetalhe, S("24 - Informações Relevantes"), Qt::AlignLeft, branco, WT);
    // Made opaque so that the heading shows its own background colour.
    AddBandField(qrDetalhe, S("Tratamentos Anteriores"), Qt::AlignLeft, Prata(), WT)->Transparent = false;
    NewLine(qrDetalhe);
    // Left edge of the third column, past two columns and three margins: 12 + 658 = 670 with the
    // widths above.
    const int coluna = 3 * M + 2 * WT;
    // Read after the new line, so the stack begins below its heading.
    int topo = FLine;
    for (const char *b : {"25 - Cirurgia", "26 - Data Realização", "27 - Quimioterapia", "28 - Data da Aplicação"}) {
        const QString legenda = S(b);
        // As in the chemotherapy form, the text boxes (25 and 27) take the column's width and the
        // dates do not.
        const bool texto = legenda.startsWith(QStringLiteral("25")) || legenda.startsWith(QStringLiteral("27"));
        SetPosition(coluna, topo);
        TqrLabel *valor = AddBox(qrDetalhe, legenda, texto ? Qt::AlignLeft : C(), branco, texto ? WT : -1);
        TqrLabel *moldura = LabelByName(valor->Hint);
        moldura->Left = coluna;
        valor->Left = coluna + M;
        topo = moldura->Bottom() + M;
    }
    // Both memos are stretched to the bottom of box 28, so the three columns end level. It must
    // come after the loop, which sets that bottom, and before FitBand, which sizes the band to its
    // contents.
    const int fundo = BoxByName(Campo(28))->Bottom();
    for (TqrMemo *m : {m23, m24}) m->Height = fundo - m->Top;
    FitBand(qrDetalhe);

    TqrBand *cabecalho = AddSubDetail(QStringLiteral("qrCabecalhoItens"));
    TqrBand *itens = AddSubDetail(QStringLiteral("qrItensExecucao"));
    TqrBand *observacao = AddSubDetail(QStringLiteral("qrObservacao"));
    TqrBand *assinaturas = AddSubDetail(QStringLiteral("qrAssinaturas"));

    ResetPosition();
    NewLine(cabecalho);
    AddSectionTitle(cabecalho, S("Procedimentos Complementares"));
    NewLine(cabecalho);
    // Six headers, matched one by one by the six fields of the item band below; here an item takes
    // a single line.
    std::vector<TqrLabel *> colunas{AddColumnHeader(cabecalho, S("#"), Qt::AlignLeft, branco, 30)};
    for (const char *h : {"29 - Data Prevista", "30 - Tabela", "31 - Cód. Medicamento"})
        colunas.push_back(AddColumnHeader(cabecalho, S(h)));
    colunas.push_back(AddColumnHeader(cabecalho, S("32 - Descrição"), Qt::AlignLeft, branco, 200));
    colunas.push_back(AddColumnHeader(cabecalho, S("33 - Qtde")));
    FitBand(cabecalho);

    ResetPosition();
    std::vector<TqrLabel *> campos{AddDetailField(itens, S("_-"), C(), branco, 30)};
    for (const char *h : {"29 - Data Prevista", "30 - Tabela", "31 - Cód. Medicamento"})
        campos.push_back(AddDetailField(itens, S(h), C()));
    campos.push_back(AddDetailField(itens, S("32 - Descrição"), Qt::AlignLeft, branco, 200));
    campos.push_back(AddDetailField(itens, S("33 - Qtde"), C()));
    FitBand(itens);
    AlinhaComCabecalhos(colunas, campos);

    ResetPosition();
    // These boxes share the band of the remarks, which is why qrObservacaoNeedData fills them too.
    for (const char *b : {"34 - Número de Campos", "35 - Dose por Dia (Gy)", "36 - Dose Total (Gy)",
                          "37 - Número de Dias", "38 - Data Prevista Início"})
        AddBox(observacao, S(b), C());
    NewLine(observacao);
    AddMemoBox(observacao, S("39 - Observação / Justificativa"), Qt::AlignLeft, Prata(), BW - 2 * M);
    FitBand(observacao);

    ResetPosition();
    AddBox(assinaturas, S("40 - Data da Solicitacao"), C());
    const TqrLabel *caixa40 = BoxByName(Campo(40));
    // Half of what lies to the right of box 40, less two margins. With a band of 1000, a margin of
    // 4, and box 40 at 4 with a width of 120, each signature box gets 434.
    const int wa = (BW - 2 * M - caixa40->Left - caixa40->Width) / 2;
    AddBox(assinaturas, S("41 - Assinatura do Profissional Solicitante"), C(), branco, wa);
    AddBox(assinaturas, S("42 - Assinatura do Responsável pela Autorização"), C(), branco, wa);
    FitBand(assinaturas);

    cabecalho->OnNeedData = [](bool &) {};
    itens->OnNeedData = [this](bool &m) { qrItensExecucaoNeedData(m); };
    observacao->OnNeedData = [this](bool &m) { qrObservacaoNeedData(m); };
    assinaturas->OnNeedData = [this](bool &m) { qrAssinaturasNeedData(m); };

    BuildCabecalhoAnexo();
    BuildPageFooter();
}

// Follows the same single-record protocol as the other forms; boxes 25 to 28 are filled here
// because they belong to the main band.
void TqrAnexoRadioterapia::QuickRepNeedData(bool &MoreData)
{
    if (isEmpty()) {
        MoreData = false;
        return;
    }
    if (!MoreData) return;
    const TAnexoRadioterapia &A = *FModel;
    const TBeneficiarioAnexo &B = A.Beneficiario;
    PreencheComuns(A);
    SetValue(Campo(7), B.NumeroCarteira);
    SetValue(Campo(43), B.NomeSocial);
    SetValue(Campo(9), QString::number(B.Idade));
    SetValue(Campo(10), B.Sexo);
    SetValue(Campo(8), B.Nome);
    PreencheProfissional(A, 11, 12, 13);
    SetValue(Campo(14), FormatarData(A.DataDiagnostico));
    for (int n = 0; n < 4; ++n) SetValue(Campo(15 + n), LinhaDiagnostico(A.Diagnostico, n));
    SetValue(Campo(19), QString::number(A.DiagnosticoImagem));
    SetValue(Campo(20), QString::number(A.Estadiamento));
    SetValue(Campo(21), QString::number(A.ECOG));
    SetValue(Campo(22), QString::number(A.Finalidade));
    SetMemo(Campo(23), A.Historico);
    SetMemo(Campo(24), A.Informacoes);
    SetValue(Campo(25), A.Cirurgia);
    SetValue(Campo(26), FormatarData(A.DataCirurgia));
    SetValue(Campo(27), A.Quimioterapia);
    SetValue(Campo(28), FormatarData(A.DataQuimioterapia));
    idxItemAtual = -1;
}

// Steps through the procedures one row per call, restarting when the flag comes in true. An empty
// list turns the flag false on the first call, so no item row is printed.
void TqrAnexoRadioterapia::qrItensExecucaoNeedData(bool &MoreData)
{
    if (MoreData) idxItemAtual = -1;
    ++idxItemAtual;
    const auto &lista = FModel->ProcedimentosComplementares;
    MoreData = idxItemAtual < lista.Count();
    if (!MoreData) return;
    FItemAtual = lista[idxItemAtual];
    const TItemAnexoRadioterapia &I = *FItemAtual;
    SetValue(QStringLiteral("Campo_"), layout::DoisDigitos(idxItemAtual + 1));
    SetValue(Campo(29), FormatarData(I.Data));
    SetValue(Campo(30), QString::number(I.Procedimento.Tabela));
    SetValue(Campo(31), I.Procedimento.Codigo);
    SetValue(Campo(32), I.Procedimento.Descricao);
    SetValue(Campo(33), Quantidade(I.Quantidade));
}

// Fills boxes 34 to 38 along with the remarks, since they stand in the same band.
void TqrAnexoRadioterapia::qrObservacaoNeedData(bool &MoreData)
{
    if (!MoreData) return;
    SetValue(Campo(34), QString::number(FModel->NumeroCampos));
    SetValue(Campo(35), QString::number(FModel->DoseCampo));
    SetValue(Campo(36), QString::number(FModel->DoseTotal));
    SetValue(Campo(37), QString::number(FModel->Duracao));
    SetValue(Campo(38), FormatarData(FModel->DataInicioPrevisto));
    SetMemo(Campo(39), FModel->Observacao);
}

void TqrAnexoRadioterapia::qrAssinaturasNeedData(bool &MoreData)
{
    if (MoreData) SetValue(Campo(40), FormatarData(FModel->DataSolicitacao));
}
