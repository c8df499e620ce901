#include "reports/relatorios/uRelatorioLotes.h"

#include "core/uGlobal.h"
#include "core/uConfig.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "reports/uqrFontes.h"

namespace RelatorioLotes {

bool DataVazia(const QString &Texto)
{
    return Texto.isEmpty() || Texto == QStringView(kDataVazia) || Texto.trimmed().remove(u'/').remove(u'_').trimmed().isEmpty();
}

QDate LeData(const QString &Texto, bool *Ok)
{
    if (DataVazia(Texto)) {
        if (Ok) *Ok = true;
        return {};
    }
    const QDate d = QDate::fromString(Texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (Ok) *Ok = d.isValid();
    return d;
}

namespace {
QDate DataDoCampo(const QString &Texto, const QString &Campo)
{
    bool ok = false;
    const QDate d = LeData(Texto, &ok);
    if (!ok) throw EVelmorante(QStringLiteral("\"%1\" não é uma data válida (%2).").arg(Texto.trimmed(), Campo));
    return d;
}
} // namespace

QString Sql(const TFiltroLotes &Filtro, QVariantList &Parametros)
{
    Parametros.clear();
    const QDate ini = DataDoCampo(Filtro.DataGeracaoIni, QStringLiteral("Data Geração inicial"));
    const QDate fim = DataDoCampo(Filtro.DataGeracaoFim, QStringLiteral("Data Geração final"));
    QStringList s;
    s << QStringLiteral("SELECT LT.ID_LOTE, OP.REGISTRO_ANS, B.NOME, G.DATA_EMISSAO,")
      << QStringLiteral("  CAST(COALESCE(B.NUMERO_CARTEIRA, '') || ' - ' || COALESCE(SUBSTRING(B.NOME FROM 1 FOR 25), '') AS VARCHAR(60)) AS BENEFICIARIO,")
      << QStringLiteral("  G.ID_GUIA, LT.DATA_GERACAO,")
      << QStringLiteral("  CAST(COALESCE(OP.REGISTRO_ANS, '') || ' - ' || COALESCE(OP.NOME_FANTASIA, '') AS VARCHAR(120)) AS OPERADORA,")
      << QStringLiteral("  CAST(CASE G.TIPO_GUIA")
      << QStringLiteral("    WHEN 'A' THEN 'Solicitação SP/SADT' WHEN 'SP' THEN 'Faturamento SP/SADT'")
      << QStringLiteral("    WHEN 'SPR' THEN 'Solicitação Prorrogação' WHEN 'SI' THEN 'Solicitação Internação'")
      << QStringLiteral("    WHEN 'RI' THEN 'Faturamento Resumo de Internação' WHEN 'SO' THEN 'Solicitação Odontologia'")
      << QStringLiteral("    WHEN 'OD' THEN 'Faturamento Odontológica' WHEN 'HI' THEN 'Faturamento Honorário Individual'")
      << QStringLiteral("    WHEN 'CS' THEN 'Faturamento Consulta' ELSE G.TIPO_GUIA END AS VARCHAR(40)) AS TIPO_GUIA,")
      << QStringLiteral("  G.NRO_GUIA_PRESTADOR,")
      << QStringLiteral("  CAST(CASE")
      << QStringLiteral("    WHEN G.TIPO_GUIA IN ('A', 'SP', 'SI') THEN '(CS) ' || COALESCE(CS.NOME, '')")
      << QStringLiteral("    WHEN G.TIPO_GUIA IN ('SPR', 'SO') THEN '(PS) ' || COALESCE(PS.NOME, '')")
      << QStringLiteral("    WHEN G.TIPO_GUIA IN ('RI', 'OD', 'CS') THEN '(PE) ' || COALESCE(PE.NOME, '')")
      << QStringLiteral("    WHEN G.TIPO_GUIA = 'HI' THEN '(LA) ' || COALESCE(LA.NOME, '')")
      << QStringLiteral("    ELSE '(CE) ' || COALESCE(CE.NOME, '') END AS VARCHAR(120)) AS PRESTADOR,")
      << QStringLiteral("  I.QTD_DESPESAS, I.TOTAL_DESPESAS, I.QTD_PROCEDIMENTOS, I.TOTAL_PROCEDIMENTOS");
    // The lots the filter takes: the listed guides and the items counted.
    QStringList lotes{QStringLiteral("LT.ID_LOTE > 0")};
    if (ini.isValid()) {
        lotes << QStringLiteral("LT.DATA_GERACAO >= ?");
        Parametros << ini;
    }
    if (fim.isValid()) {
        lotes << QStringLiteral("LT.DATA_GERACAO <= ?");
        Parametros << fim;
    }
    if (Filtro.IdOperadora > 0) {
        lotes << QStringLiteral("LT.ID_OPERADORA = ?");
        Parametros << Filtro.IdOperadora;
    }
    // The guides of those lots first, through the date's index, each with
    // its items counted and summed in one grouped pass (no items: 0 and
    // null); the rest of each row is read by key for those guides only.
    s << QStringLiteral("FROM (SELECT LT.ID_LOTE, G.ID_GUIA,")
      << QStringLiteral("    COUNT(CASE WHEN GI.TIPO_ITEM = 1 THEN 1 END) AS QTD_DESPESAS,")
      << QStringLiteral("    SUM(CASE WHEN GI.TIPO_ITEM = 1 THEN GI.VALOR_TOTAL END) AS TOTAL_DESPESAS,")
      << QStringLiteral("    COUNT(CASE WHEN GI.TIPO_ITEM = 0 THEN 1 END) AS QTD_PROCEDIMENTOS,")
      << QStringLiteral("    SUM(CASE WHEN GI.TIPO_ITEM = 0 THEN GI.VALOR_TOTAL END) AS TOTAL_PROCEDIMENTOS")
      << QStringLiteral("  FROM LOTE LT INNER JOIN GUIA G ON G.ID_LOTE = LT.ID_LOTE")
      << QStringLiteral("  LEFT JOIN GUIA_ITEM GI ON GI.ID_GUIA = G.ID_GUIA AND GI.TIPO_ITEM IN (0, 1)")
      << QStringLiteral("  WHERE ") + lotes.join(QStringLiteral(" AND "))
      << QStringLiteral("  GROUP BY LT.ID_LOTE, G.ID_GUIA) I")
      << QStringLiteral("INNER JOIN GUIA G ON G.ID_GUIA = I.ID_GUIA")
      << QStringLiteral("INNER JOIN LOTE LT ON LT.ID_LOTE = I.ID_LOTE")
      << QStringLiteral("INNER JOIN OPERADORA OP ON OP.ID_OPERADORA = LT.ID_OPERADORA")
      << QStringLiteral("INNER JOIN BENEFICIARIO B ON B.ID_BENEFICIARIO = G.ID_BENEFICIARIO")
      << QStringLiteral("LEFT JOIN PRESTADOR_EXECUTANTE PE ON PE.ID_PRESTADOR_EXECUTANTE = G.ID_PROFISSIONAL_EXEC")
      << QStringLiteral("LEFT JOIN PRESTADOR_EXECUTANTE PS ON PS.ID_PRESTADOR_EXECUTANTE = G.ID_PROFISSIONAL_SOLIC")
      << QStringLiteral("LEFT JOIN CONTRATADO CE ON CE.ID_CONTRATADO = G.ID_CONTRATADO_EXEC")
      << QStringLiteral("LEFT JOIN PRESTADOR_EXECUTANTE CS ON CS.ID_PRESTADOR_EXECUTANTE = G.ID_CONTRATADO_SOLIC")
      << QStringLiteral("LEFT JOIN PRESTADOR_EXECUTANTE LA ON LA.ID_PRESTADOR_EXECUTANTE = G.ID_LOCAL_ATEND");
    // A lot's rows stay together in every order, so its header and
    // subtotal print once; the guide key makes the order total.
    switch (Filtro.Ordem) {
    case 1: s << QStringLiteral("ORDER BY 2, 1, 3, 4, 6"); break;
    case 2: s << QStringLiteral("ORDER BY 9, 2, 1, 3, 4, 6"); break;
    default: s << QStringLiteral("ORDER BY 1, 2, 3, 4, 6"); break;
    }
    return s.join(u'\n');
}

QString Titulo(const TFiltroLotes &Filtro)
{
    QStringList partes;
    if (!DataVazia(Filtro.DataGeracaoIni))
        partes << QStringLiteral("data de geração maior ou igual a ") + Filtro.DataGeracaoIni.trimmed();
    if (!DataVazia(Filtro.DataGeracaoFim))
        partes << QStringLiteral("data de geração menor ou igual a ") + Filtro.DataGeracaoFim.trimmed();
    if (Filtro.IdOperadora > 0) partes << QStringLiteral("Operadora: ") + Filtro.Operadora;
    return QStringLiteral("Relatório de Lotes: ") + partes.join(QStringLiteral(", "));
}

void Abre(Dataset &Dados, const TFiltroLotes &Filtro)
{
    QVariantList parametros;
    const QString sql = Sql(Filtro, parametros);
    Dados.Close();
    Dados.SetConnection(&GetConfig().Conexao());
    Dados.SetCommandText(sql);
    for (int i = 0; i < parametros.size(); ++i) Dados.SetParamValue(i, parametros[i]);
    Dados.Open();
}

} // namespace RelatorioLotes

namespace {
QString Texto(const TField &f)
{
    if (f.IsNull()) return {};
    if (f.DataType() == TFieldType::ftDate || f.DataType() == TFieldType::ftTimeStamp)
        return f.AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    return f.AsString();
}
Currency Valor(const TField &f) { return f.IsNull() ? Currency() : f.AsCurrency(); }
} // namespace

TqrRelatorioLotes::TqrRelatorioLotes(Dataset &Dados, const QString &Titulo) : FGrupos(Agrupa(Dados))
{
    ReportTitle = QStringLiteral("Lotes");
    qrlTitulo->Caption = Titulo;
    qrlTitulo->Font = TqrFontes::Sans(12, true);
    qrlTitulo->Height = TextHeight(12);
    qrlTitulo->Alignment = Qt::AlignLeft;
    qrDetalhe->ForceNewPage = false;
}

std::vector<TGrupoLote> TqrRelatorioLotes::Agrupa(Dataset &Dados)
{
    std::vector<TGrupoLote> grupos;
    if (!Dados.Active()) return grupos;
    Dados.First();
    while (!Dados.Eof()) {
        TLinhaLote l;
        l.IdLote = Dados.FieldByName(QStringLiteral("ID_LOTE")).AsInteger();
        l.TipoGuia = Texto(Dados.FieldByName(QStringLiteral("TIPO_GUIA")));
        l.DataGeracao = Texto(Dados.FieldByName(QStringLiteral("DATA_GERACAO")));
        l.Operadora = Texto(Dados.FieldByName(QStringLiteral("OPERADORA")));
        l.NroGuiaPrestador = Texto(Dados.FieldByName(QStringLiteral("NRO_GUIA_PRESTADOR")));
        l.Beneficiario = Texto(Dados.FieldByName(QStringLiteral("BENEFICIARIO")));
        l.DataEmissao = Texto(Dados.FieldByName(QStringLiteral("DATA_EMISSAO")));
        l.QtdProcedimentos = Dados.FieldByName(QStringLiteral("QTD_PROCEDIMENTOS")).AsLargeInt();
        l.TotalProcedimentos = Valor(Dados.FieldByName(QStringLiteral("TOTAL_PROCEDIMENTOS")));
        l.QtdDespesas = Dados.FieldByName(QStringLiteral("QTD_DESPESAS")).AsLargeInt();
        l.TotalDespesas = Valor(Dados.FieldByName(QStringLiteral("TOTAL_DESPESAS")));
        if (grupos.empty() || grupos.back().Linhas.back().IdLote != l.IdLote) grupos.emplace_back();
        TGrupoLote &g = grupos.back();
        g.QtdProcedimentos += l.QtdProcedimentos;
        g.TotalProcedimentos += l.TotalProcedimentos;
        g.QtdDespesas += l.QtdDespesas;
        g.TotalDespesas += l.TotalDespesas;
        g.Linhas.push_back(std::move(l));
        Dados.Next();
    }
    Dados.First();
    return grupos;
}

QString TqrRelatorioLotes::TextoQtd(qint64 Valor) { return Valor == 0 ? QString() : QString::number(Valor); }

QString TqrRelatorioLotes::TextoValor(const Currency &Valor)
{
    return Valor.isZero() ? QString() : Valor.toBrazilian(2);
}

void TqrRelatorioLotes::Colunas(TqrBand *Band, const QString &Prefixo, const QStringList &Textos, bool Negrito)
{
    for (int i = 0; i < int(FX.size()); ++i) {
        TqrLabel *l = AddLabel(Band, Prefixo + QString::number(i + 1), Textos.value(i), FX[size_t(i)], 2, FW[size_t(i)]);
        l->Font.setBold(Negrito);
        l->Alignment = i >= 3 ? Qt::AlignRight : (i == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        l->Transparent = true;
    }
}

void TqrRelatorioLotes::BuildLayout()
{
    const int w = BandWidth();
    const int larguras[] = {150, 0, 100, 80, 130, 80, 130};
    int resto = w;
    for (int l : larguras) resto -= l;
    FX.clear();
    FW.clear();
    int x = 0;
    for (int l : larguras) {
        const int largura = l ? l : resto;
        FX.push_back(x);
        FW.push_back(largura);
        x += largura;
    }
    const int th = TextHeight();
    qrlTitulo->Top = 4;
    qrlTitulo->Left = 0;
    qrlTitulo->Width = w;
    qrLogomarca->Printable = false;
    // The column header prints under the title on every page.
    const int topoColunas = qrlTitulo->Bottom() + 8;
    for (int i = 0; i < 7; ++i) {
        static const char *const kCabecalhos[] = {"NRO GUIA", "BENEFICIÁRIO", "DATA EMISSÃO", "QTD PROC.",
                                                  "TOTAL PROC.", "QTD DESP.", "TOTAL DESP."};
        TqrLabel *c = AddLabel(qrCabecalho, QStringLiteral("Column%1").arg(i + 1), QString::fromUtf8(kCabecalhos[i]),
                               FX[size_t(i)], topoColunas, FW[size_t(i)]);
        c->Font.setBold(true);
        c->Alignment = i >= 3 ? Qt::AlignRight : (i == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        c->Frame = frBottom;
        c->Transparent = true;
    }
    qrCabecalho->Height = topoColunas + th + 6;

    // Group header: the lot and its type, then its date and insurer.
    qrDetalhe->Height = 2 * th + 10;
    AddLabel(qrDetalhe, QStringLiteral("qrlLote"), QStringLiteral("LOTE:"), 0, 4, 60)->Font.setBold(true);
    AddLabel(qrDetalhe, QStringLiteral("lblTipoGuia"), QString(), 60, 4, w - 60)->Font.setBold(true);
    AddLabel(qrDetalhe, QStringLiteral("qrlDtOp"), QStringLiteral("DT/OP:"), 0, 6 + th, 60)->Font.setBold(true);
    AddLabel(qrDetalhe, QStringLiteral("DATA_GERACAO"), QString(), 60, 6 + th, 100);
    AddLabel(qrDetalhe, QStringLiteral("OPERADORA"), QString(), 170, 6 + th, w - 170);

    TqrBand *linhas = AddSubDetail(QStringLiteral("qrbnd1"));
    linhas->Height = th + 4;
    Colunas(linhas, QStringLiteral("qrbnd1_"), {}, false);
    linhas->OnNeedData = [this](bool &MoreData) {
        ++FLinha;
        const auto &g = FGrupos[size_t(FGrupo)];
        MoreData = FLinha < int(g.Linhas.size());
        if (!MoreData) return;
        const TLinhaLote &l = g.Linhas[size_t(FLinha)];
        const QStringList t{l.NroGuiaPrestador, l.Beneficiario, l.DataEmissao, TextoQtd(l.QtdProcedimentos),
                            TextoValor(l.TotalProcedimentos), TextoQtd(l.QtdDespesas), TextoValor(l.TotalDespesas)};
        for (int i = 0; i < 7; ++i) SetValue(QStringLiteral("qrbnd1_%1").arg(i + 1), t[i]);
    };

    TqrBand *rodapeGrupo = AddSubDetail(QStringLiteral("QRBand4"));
    rodapeGrupo->Height = th + 8;
    Colunas(rodapeGrupo, QStringLiteral("QRBand4_"), {}, true);
    rodapeGrupo->OnNeedData = [this](bool &MoreData) {
        if (!MoreData) return;
        const auto &g = FGrupos[size_t(FGrupo)];
        const QStringList t{QString(), QStringLiteral("SUBTOTAL:"), QString(), QString::number(g.QtdProcedimentos),
                            g.TotalProcedimentos.toBrazilian(2), QString::number(g.QtdDespesas),
                            g.TotalDespesas.toBrazilian(2)};
        for (int i = 0; i < 7; ++i) SetValue(QStringLiteral("QRBand4_%1").arg(i + 1), t[i]);
    };
    for (int i = 0; i < 7; ++i) LabelByName(QStringLiteral("QRBand4_%1").arg(i + 1))->Frame = frTop;

    // The grand total, after the last lot.
    TqrBand *total = AddSubDetail(QStringLiteral("qrbnd2"));
    total->Height = th + 12;
    Colunas(total, QStringLiteral("qrbnd2_"), {}, true);
    total->OnNeedData = [this](bool &MoreData) {
        MoreData = MoreData && FGrupo == int(FGrupos.size()) - 1;
        if (!MoreData) return;
        qint64 qp = 0, qd = 0;
        Currency tp, td;
        for (const TGrupoLote &g : FGrupos) {
            qp += g.QtdProcedimentos;
            qd += g.QtdDespesas;
            tp += g.TotalProcedimentos;
            td += g.TotalDespesas;
        }
        const QStringList t{QString(), QStringLiteral("TOTAL:"), QString(), QString::number(qp), tp.toBrazilian(2),
                            QString::number(qd), td.toBrazilian(2)};
        for (int i = 0; i < 7; ++i) SetValue(QStringLiteral("qrbnd2_%1").arg(i + 1), t[i]);
    };

    // Page footer: the program, the print time and the page number.
    qrRodape->Height = th + 8;
    TqrLabel *programa = AddLabel(qrRodape, QStringLiteral("QRLabel1"), QString::fromLatin1(kRodape), 0, 4, w);
    programa->Alignment = Qt::AlignHCenter;
    programa->Frame = frTop;
    auto *emitido = CreateControl<TqrSysData>(qrRodape, QStringLiteral("qrsEmitido"));
    emitido->Data = TqrSysData::qrsDateTime;
    emitido->Text = QStringLiteral("Emitido em: ");
    auto *pagina = CreateControl<TqrSysData>(qrRodape, QStringLiteral("qrsPagina"));
    pagina->Data = TqrSysData::qrsPageNumber;
    pagina->Text = QStringLiteral("Página: ");
    pagina->Alignment = Qt::AlignRight;
    for (TqrLabel *l : {static_cast<TqrLabel *>(emitido), static_cast<TqrLabel *>(pagina)}) {
        l->Left = 0;
        l->Top = 4;
        l->Width = w;
        l->Height = th;
        l->Transparent = true;
    }
}

void TqrRelatorioLotes::QuickRepBeforePrint()
{
    FGrupo = -1;
    FLinha = -1;
}

void TqrRelatorioLotes::QuickRepNeedData(bool &MoreData)
{
    ++FGrupo;
    FLinha = -1;
    MoreData = FGrupo < int(FGrupos.size());
    if (!MoreData) return;
    const TLinhaLote &primeira = FGrupos[size_t(FGrupo)].Linhas.front();
    SetValue(QStringLiteral("lblTipoGuia"), QString::number(primeira.IdLote) + QStringLiteral(" - ") + primeira.TipoGuia);
    SetValue(QStringLiteral("DATA_GERACAO"), primeira.DataGeracao);
    SetValue(QStringLiteral("OPERADORA"), primeira.Operadora);
}
