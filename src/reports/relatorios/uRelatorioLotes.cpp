#include "reports/relatorios/uRelatorioLotes.h"

#include "core/uGlobal.h"
#include "core/uConfig.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "reports/uVisualizadorUtils.h"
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

namespace {

// The columns of a guide row that both statements write alike.
const QString kBeneficiario = QStringLiteral(
    "CAST(COALESCE(B.NUMERO_CARTEIRA, '') || ' - ' || COALESCE(SUBSTRING(B.NOME FROM 1 FOR 25), '') AS VARCHAR(60))");
const QString kOperadora =
    QStringLiteral("CAST(COALESCE(OP.REGISTRO_ANS, '') || ' - ' || COALESCE(OP.NOME_FANTASIA, '') AS VARCHAR(120))");
const QStringList kTipoGuia{
    QStringLiteral("CAST(CASE G.TIPO_GUIA"),
    QStringLiteral("    WHEN 'A' THEN 'Solicitação SP/SADT' WHEN 'SP' THEN 'Faturamento SP/SADT'"),
    QStringLiteral("    WHEN 'SPR' THEN 'Solicitação Prorrogação' WHEN 'SI' THEN 'Solicitação Internação'"),
    QStringLiteral("    WHEN 'RI' THEN 'Faturamento Resumo de Internação' WHEN 'SO' THEN 'Solicitação Odontologia'"),
    QStringLiteral("    WHEN 'OD' THEN 'Faturamento Odontológica' WHEN 'HI' THEN 'Faturamento Honorário Individual'"),
    QStringLiteral("    WHEN 'CS' THEN 'Faturamento Consulta' ELSE G.TIPO_GUIA END AS VARCHAR(40))")};
const QStringList kPrestador{
    QStringLiteral("CAST(CASE"),
    QStringLiteral("    WHEN G.TIPO_GUIA IN ('A', 'SP', 'SI') THEN '(CS) ' || COALESCE(CS.NOME, '')"),
    QStringLiteral("    WHEN G.TIPO_GUIA IN ('SPR', 'SO') THEN '(PS) ' || COALESCE(PS.NOME, '')"),
    QStringLiteral("    WHEN G.TIPO_GUIA IN ('RI', 'OD', 'CS') THEN '(PE) ' || COALESCE(PE.NOME, '')"),
    QStringLiteral("    WHEN G.TIPO_GUIA = 'HI' THEN '(LA) ' || COALESCE(LA.NOME, '')"),
    QStringLiteral("    ELSE '(CE) ' || COALESCE(CE.NOME, '') END AS VARCHAR(120))")};
const QStringList kContagens{
    QStringLiteral("    COUNT(CASE WHEN GI.TIPO_ITEM = 1 THEN 1 END) AS QTD_DESPESAS,"),
    QStringLiteral("    SUM(CASE WHEN GI.TIPO_ITEM = 1 THEN GI.VALOR_TOTAL END) AS TOTAL_DESPESAS,"),
    QStringLiteral("    COUNT(CASE WHEN GI.TIPO_ITEM = 0 THEN 1 END) AS QTD_PROCEDIMENTOS,"),
    QStringLiteral("    SUM(CASE WHEN GI.TIPO_ITEM = 0 THEN GI.VALOR_TOTAL END) AS TOTAL_PROCEDIMENTOS")};
// The rest of each row, read by key for the guides of I.
const QStringList kJuncoes{
    QStringLiteral("INNER JOIN GUIA G ON G.ID_GUIA = I.ID_GUIA"),
    QStringLiteral("INNER JOIN BENEFICIARIO B ON B.ID_BENEFICIARIO = G.ID_BENEFICIARIO"),
    QStringLiteral("LEFT JOIN PRESTADOR_EXECUTANTE PE ON PE.ID_PRESTADOR_EXECUTANTE = G.ID_PROFISSIONAL_EXEC"),
    QStringLiteral("LEFT JOIN PRESTADOR_EXECUTANTE PS ON PS.ID_PRESTADOR_EXECUTANTE = G.ID_PROFISSIONAL_SOLIC"),
    QStringLiteral("LEFT JOIN CONTRATADO CE ON CE.ID_CONTRATADO = G.ID_CONTRATADO_EXEC"),
    QStringLiteral("LEFT JOIN PRESTADOR_EXECUTANTE CS ON CS.ID_PRESTADOR_EXECUTANTE = G.ID_CONTRATADO_SOLIC"),
    QStringLiteral("LEFT JOIN PRESTADOR_EXECUTANTE LA ON LA.ID_PRESTADOR_EXECUTANTE = G.ID_LOCAL_ATEND")};

// Each line of a multi-line expression after the first, indented under it.
QString Junta(const QStringList &Linhas) { return Linhas.join(QStringLiteral("\n  ")); }

struct TLotesDoFiltro {
    QDate Ini, Fim;
    QStringList Condicoes;   // with "?" for each value, in the order of Valores
    QVariantList Valores;
};

TLotesDoFiltro LotesDoFiltro(const TFiltroLotes &Filtro)
{
    TLotesDoFiltro l;
    l.Ini = DataDoCampo(Filtro.DataGeracaoIni, QStringLiteral("Data Geração inicial"));
    l.Fim = DataDoCampo(Filtro.DataGeracaoFim, QStringLiteral("Data Geração final"));
    l.Condicoes << QStringLiteral("LT.ID_LOTE > 0");
    if (l.Ini.isValid()) {
        l.Condicoes << QStringLiteral("LT.DATA_GERACAO >= ?");
        l.Valores << l.Ini;
    }
    if (l.Fim.isValid()) {
        l.Condicoes << QStringLiteral("LT.DATA_GERACAO <= ?");
        l.Valores << l.Fim;
    }
    if (Filtro.IdOperadora > 0) {
        l.Condicoes << QStringLiteral("LT.ID_OPERADORA = ?");
        l.Valores << Filtro.IdOperadora;
    }
    return l;
}

} // namespace

QString Sql(const TFiltroLotes &Filtro, QVariantList &Parametros)
{
    Parametros.clear();
    const TLotesDoFiltro lotes = LotesDoFiltro(Filtro);
    QStringList s;
    s << QStringLiteral("SELECT LT.ID_LOTE, OP.REGISTRO_ANS, B.NOME, G.DATA_EMISSAO,")
      << QStringLiteral("  ") + kBeneficiario + QStringLiteral(" AS BENEFICIARIO,")
      << QStringLiteral("  G.ID_GUIA, LT.DATA_GERACAO,")
      << QStringLiteral("  ") + kOperadora + QStringLiteral(" AS OPERADORA,")
      << QStringLiteral("  ") + Junta(kTipoGuia) + QStringLiteral(" AS TIPO_GUIA,")
      << QStringLiteral("  G.NRO_GUIA_PRESTADOR,")
      << QStringLiteral("  ") + Junta(kPrestador) + QStringLiteral(" AS PRESTADOR,")
      << QStringLiteral("  I.QTD_DESPESAS, I.TOTAL_DESPESAS, I.QTD_PROCEDIMENTOS, I.TOTAL_PROCEDIMENTOS");
    // The guides of those lots first, through the date's index, each with
    // its items counted and summed in one grouped pass (no items: 0 and
    // null); the rest of each row is read by key for those guides only.
    s << QStringLiteral("FROM (SELECT LT.ID_LOTE, G.ID_GUIA,") << kContagens
      << QStringLiteral("  FROM LOTE LT INNER JOIN GUIA G ON G.ID_LOTE = LT.ID_LOTE")
      << QStringLiteral("  LEFT JOIN GUIA_ITEM GI ON GI.ID_GUIA = G.ID_GUIA AND GI.TIPO_ITEM IN (0, 1)")
      << QStringLiteral("  WHERE ") + lotes.Condicoes.join(QStringLiteral(" AND "))
      << QStringLiteral("  GROUP BY LT.ID_LOTE, G.ID_GUIA) I")
      << kJuncoes.first()
      << QStringLiteral("INNER JOIN LOTE LT ON LT.ID_LOTE = I.ID_LOTE")
      << QStringLiteral("INNER JOIN OPERADORA OP ON OP.ID_OPERADORA = LT.ID_OPERADORA") << kJuncoes.mid(1);
    Parametros = lotes.Valores;
    // A lot's rows stay together in every order, so its header and
    // subtotal print once; the guide key makes the order total.
    switch (Filtro.Ordem) {
    case 1: s << QStringLiteral("ORDER BY 2, 1, 3, 4, 6"); break;
    case 2: s << QStringLiteral("ORDER BY 9, 2, 1, 3, 4, 6"); break;
    default: s << QStringLiteral("ORDER BY 1, 2, 3, 4, 6"); break;
    }
    return s.join(u'\n');
}

QString SqlPorLote(const TFiltroLotes &Filtro, QVariantList &Parametros)
{
    Parametros.clear();
    const TLotesDoFiltro lotes = LotesDoFiltro(Filtro);
    // The filter's values come in as the block's parameters; its variables
    // are written ": NAME", as the client takes a colon joined to a name for
    // a parameter of its own.
    QStringList entradas, condicoes{lotes.Condicoes.first()};
    int valor = 0;
    const auto entrada = [&](const char *Nome, const char *Tipo, const char *Condicao) {
        entradas << QStringLiteral("%1 TYPE OF COLUMN %2 = ?").arg(QLatin1String(Nome), QLatin1String(Tipo));
        condicoes << QString::fromLatin1(Condicao);
        Parametros << lotes.Valores[valor++];
    };
    if (lotes.Ini.isValid()) entrada("INI", "LOTE.DATA_GERACAO", "LT.DATA_GERACAO >= : INI");
    if (lotes.Fim.isValid()) entrada("FIM", "LOTE.DATA_GERACAO", "LT.DATA_GERACAO <= : FIM");
    if (Filtro.IdOperadora > 0) entrada("OPERADORA_FILTRO", "LOTE.ID_OPERADORA", "LT.ID_OPERADORA = : OPERADORA_FILTRO");
    const QString onde = condicoes.join(QStringLiteral(" AND "));
    // Ordered by type, a lot holding guides of several types prints once per
    // type, among the other lots of that type.
    const bool porTipo = Filtro.Ordem == 2;
    const bool porOperadora = Filtro.Ordem == 1 || porTipo;

    QStringList s;
    s << (entradas.isEmpty() ? QStringLiteral("EXECUTE BLOCK")
                             : QStringLiteral("EXECUTE BLOCK (%1)").arg(entradas.join(QStringLiteral(", "))))
      << QStringLiteral("RETURNS (ID_LOTE TYPE OF COLUMN LOTE.ID_LOTE, REGISTRO_ANS TYPE OF COLUMN OPERADORA.REGISTRO_ANS,")
      << QStringLiteral("  NOME TYPE OF COLUMN BENEFICIARIO.NOME, DATA_EMISSAO TYPE OF COLUMN GUIA.DATA_EMISSAO,")
      << QStringLiteral("  BENEFICIARIO VARCHAR(60), ID_GUIA TYPE OF COLUMN GUIA.ID_GUIA,")
      << QStringLiteral("  DATA_GERACAO TYPE OF COLUMN LOTE.DATA_GERACAO, OPERADORA VARCHAR(120), TIPO_GUIA VARCHAR(40),")
      << QStringLiteral("  NRO_GUIA_PRESTADOR TYPE OF COLUMN GUIA.NRO_GUIA_PRESTADOR, PRESTADOR VARCHAR(120),")
      << QStringLiteral("  QTD_DESPESAS BIGINT, TOTAL_DESPESAS NUMERIC(18, 4), QTD_PROCEDIMENTOS BIGINT,")
      << QStringLiteral("  TOTAL_PROCEDIMENTOS NUMERIC(18, 4))")
      << QStringLiteral("AS")
      // The next lot of the walk, read ahead of the run it may close.
      << QStringLiteral("DECLARE PROXIMO TYPE OF COLUMN LOTE.ID_LOTE;")
      << QStringLiteral("DECLARE REGISTRO TYPE OF COLUMN OPERADORA.REGISTRO_ANS;")
      << QStringLiteral("DECLARE CODIGO TYPE OF COLUMN GUIA.TIPO_GUIA;")
      << QStringLiteral("DECLARE TEXTO_TIPO VARCHAR(40);")
      // The run: lots next to each other in the report's order, from
      // PRIMEIRO to ULTIMO, of one insurer's register and one type where the
      // order goes by them.
      << QStringLiteral("DECLARE PRIMEIRO TYPE OF COLUMN LOTE.ID_LOTE;")
      << QStringLiteral("DECLARE ULTIMO TYPE OF COLUMN LOTE.ID_LOTE;")
      << QStringLiteral("DECLARE REGISTRO_RUN TYPE OF COLUMN OPERADORA.REGISTRO_ANS;")
      << QStringLiteral("DECLARE CODIGO_RUN TYPE OF COLUMN GUIA.TIPO_GUIA;")
      << QStringLiteral("DECLARE LOTES_RUN INTEGER;")
      << QStringLiteral("DECLARE TAMANHO INTEGER = 1;")
      << QStringLiteral("DECLARE TEM INTEGER;");
    if (porTipo) {
        // The types of each lot, read from its guides: a sort of keys and
        // types, not of whole rows.
        s << QStringLiteral("DECLARE LOTES CURSOR FOR (SELECT DISTINCT ") + Junta(kTipoGuia)
                 + QStringLiteral(" AS TEXTO, G.TIPO_GUIA, OP.REGISTRO_ANS, LT.ID_LOTE")
          << QStringLiteral("  FROM LOTE LT INNER JOIN OPERADORA OP ON OP.ID_OPERADORA = LT.ID_OPERADORA")
          << QStringLiteral("  INNER JOIN GUIA G ON G.ID_LOTE = LT.ID_LOTE")
          << QStringLiteral("  WHERE ") + onde
          << QStringLiteral("  ORDER BY 1, 3, 4);");
    } else {
        // With a date, the lots come through the date's index and only their
        // keys are sorted: walked in key order, every lot before the first
        // date would be read first.
        s << QStringLiteral("DECLARE LOTES CURSOR FOR (SELECT OP.REGISTRO_ANS, LT.ID_LOTE")
          << QStringLiteral("  FROM LOTE LT INNER JOIN OPERADORA OP ON OP.ID_OPERADORA = LT.ID_OPERADORA")
          << QStringLiteral("  WHERE ") + onde
          << (porOperadora ? QStringLiteral("  ORDER BY OP.REGISTRO_ANS, LT.ID_LOTE);")
                           : lotes.Ini.isValid() || lotes.Fim.isValid() ? QStringLiteral("  ORDER BY LT.ID_LOTE + 0);")
                                                                        : QStringLiteral("  ORDER BY LT.ID_LOTE);"));
    }
    const QString le = (porTipo ? QStringLiteral("FETCH LOTES INTO TEXTO_TIPO, CODIGO, REGISTRO, PROXIMO;")
                                : QStringLiteral("FETCH LOTES INTO REGISTRO, PROXIMO;"))
                       + QStringLiteral(" TEM = ROW_COUNT;");
    // A run ends at a change of register or type, or at its size; the runs
    // grow from one lot, so the first page pays a statement over its own
    // lots only and the whole report few statements.
    s << QStringLiteral("BEGIN")
      << QStringLiteral("  OPEN LOTES;")
      << QStringLiteral("  ") + le
      << QStringLiteral("  WHILE (TEM = 1) DO")
      << QStringLiteral("  BEGIN")
      << QStringLiteral("    PRIMEIRO = PROXIMO; ULTIMO = PROXIMO; REGISTRO_RUN = REGISTRO; CODIGO_RUN = CODIGO; LOTES_RUN = 1;")
      << QStringLiteral("    ") + le
      << QStringLiteral("    WHILE (TEM = 1 AND LOTES_RUN < TAMANHO")
             + (porOperadora ? QStringLiteral(" AND REGISTRO IS NOT DISTINCT FROM REGISTRO_RUN") : QString())
             + (porTipo ? QStringLiteral(" AND CODIGO IS NOT DISTINCT FROM CODIGO_RUN") : QString())
             + QStringLiteral(") DO")
      << QStringLiteral("    BEGIN")
      << QStringLiteral("      ULTIMO = PROXIMO; LOTES_RUN = LOTES_RUN + 1;")
      << QStringLiteral("      ") + le
      << QStringLiteral("    END")
      << QStringLiteral("    IF (TAMANHO < %1) THEN TAMANHO = TAMANHO * 2;").arg(kLotesPorLeitura);
    // The run's guides through the lots' key and the lot's index, each with
    // its items counted and summed in one grouped pass, in the report's
    // order: the run's lots ascend in it. The lot's columns come out of that
    // pass, not from joins of their own: fewer streams to plan at prepare.
    QString doRun = QStringLiteral("LT.ID_LOTE BETWEEN : PRIMEIRO AND : ULTIMO AND ") + onde;
    if (porOperadora) doRun += QStringLiteral(" AND OP.REGISTRO_ANS IS NOT DISTINCT FROM : REGISTRO_RUN");
    if (porTipo) doRun += QStringLiteral(" AND G.TIPO_GUIA IS NOT DISTINCT FROM : CODIGO_RUN");
    s << QStringLiteral("    FOR SELECT I.ID_LOTE, I.REGISTRO_ANS, B.NOME, G.DATA_EMISSAO, ") + kBeneficiario
             + QStringLiteral(", G.ID_GUIA,")
      << QStringLiteral("      I.DATA_GERACAO, I.OPERADORA,")
      << QStringLiteral("      ") + Junta(kTipoGuia) + QStringLiteral(", G.NRO_GUIA_PRESTADOR,")
      << QStringLiteral("      ") + Junta(kPrestador) + QStringLiteral(",")
      << QStringLiteral("      I.QTD_DESPESAS, I.TOTAL_DESPESAS, I.QTD_PROCEDIMENTOS, I.TOTAL_PROCEDIMENTOS")
      << QStringLiteral("    FROM (SELECT LT.ID_LOTE, G.ID_GUIA, LT.DATA_GERACAO, OP.REGISTRO_ANS, ") + kOperadora
             + QStringLiteral(" AS OPERADORA,") << kContagens
      << QStringLiteral("      FROM LOTE LT INNER JOIN OPERADORA OP ON OP.ID_OPERADORA = LT.ID_OPERADORA")
      << QStringLiteral("      INNER JOIN GUIA G ON G.ID_LOTE = LT.ID_LOTE")
      << QStringLiteral("      LEFT JOIN GUIA_ITEM GI ON GI.ID_GUIA = G.ID_GUIA AND GI.TIPO_ITEM IN (0, 1)")
      << QStringLiteral("      WHERE ") + doRun
      << QStringLiteral("      GROUP BY LT.ID_LOTE, G.ID_GUIA, LT.DATA_GERACAO, OP.REGISTRO_ANS, OP.NOME_FANTASIA) I")
      << kJuncoes
      << QStringLiteral("    ORDER BY I.ID_LOTE, B.NOME, G.DATA_EMISSAO, G.ID_GUIA")
      << QStringLiteral("    INTO ID_LOTE, REGISTRO_ANS, NOME, DATA_EMISSAO, BENEFICIARIO, ID_GUIA, DATA_GERACAO, OPERADORA,")
      << QStringLiteral("      TIPO_GUIA, NRO_GUIA_PRESTADOR, PRESTADOR, QTD_DESPESAS, TOTAL_DESPESAS, QTD_PROCEDIMENTOS,")
      << QStringLiteral("      TOTAL_PROCEDIMENTOS")
      << QStringLiteral("    DO SUSPEND;")
      << QStringLiteral("  END")
      << QStringLiteral("  CLOSE LOTES;")
      << QStringLiteral("END");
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
    const QString sql = SqlPorLote(Filtro, parametros);
    Dados.Close();
    Dados.SetConnection(&GetConfig().Conexao());
    // The rest is read as the preview lays out its pages, or as the
    // spreadsheet is written.
    Dados.SetPacketRecords(kLinhasPorLeitura);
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
        return DataDDMMAAAA(f.AsDate());
    return f.AsString();
}
Currency Valor(const TField &f) { return f.IsNull() ? Currency() : f.AsCurrency(); }
} // namespace

TqrRelatorioLotes::TqrRelatorioLotes(Dataset &Dados, const QString &Titulo) : FDados(Dados)
{
    ReportTitle = QStringLiteral("Lotes");
    qrlTitulo->Caption = Titulo;
    qrlTitulo->Font = TqrFontes::Sans(12, true);
    qrlTitulo->Height = TextHeight(12);
    qrlTitulo->Alignment = Qt::AlignLeft;
    qrDetalhe->ForceNewPage = false;
}

namespace {
TLinhaLote LinhaAtual(Dataset &Dados)
{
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
    return l;
}

// The rows of one lot from the current row on, summed; the dataset is left
// on the first row after them.
TGrupoLote LeGrupo(Dataset &Dados)
{
    TGrupoLote g;
    while (!Dados.Eof()) {
        TLinhaLote l = LinhaAtual(Dados);
        if (!g.Linhas.empty() && g.Linhas.back().IdLote != l.IdLote) break;
        g.QtdProcedimentos += l.QtdProcedimentos;
        g.TotalProcedimentos += l.TotalProcedimentos;
        g.QtdDespesas += l.QtdDespesas;
        g.TotalDespesas += l.TotalDespesas;
        g.Linhas.push_back(std::move(l));
        Dados.Next();
    }
    return g;
}
} // namespace

std::vector<TGrupoLote> TqrRelatorioLotes::Agrupa(Dataset &Dados)
{
    std::vector<TGrupoLote> grupos;
    if (!Dados.Active()) return grupos;
    Dados.First();
    while (!Dados.Eof()) grupos.push_back(LeGrupo(Dados));
    Dados.First();
    return grupos;
}

QString TqrRelatorioLotes::TextoQtd(qint64 Valor) { return Valor == 0 ? QString() : QString::number(Valor); }

QString TqrRelatorioLotes::TextoValor(const Currency &Valor)
{
    return Valor.isZero() ? QString() : Valor.toBrazilian(2);
}

QStringList TqrRelatorioLotes::Colunas(TqrBand *Band, const QString &Prefixo, const QStringList &Textos, bool Negrito)
{
    // The names are kept for the bands' rows: SetValue knows a name it has
    // seen by its text's address, and a name made again per row it looks up.
    QStringList nomes;
    for (int i = 0; i < int(FX.size()); ++i) {
        nomes << Prefixo + QString::number(i + 1);
        TqrLabel *l = AddLabel(Band, nomes.back(), Textos.value(i), FX[size_t(i)], 2, FW[size_t(i)]);
        l->Font.setBold(Negrito);
        l->Alignment = i >= 3 ? Qt::AlignRight : (i == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        l->Transparent = true;
    }
    return nomes;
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
    linhas->OnNeedData = [this, nomes = Colunas(linhas, QStringLiteral("qrbnd1_"), {}, false)](bool &MoreData) {
        // The lot's rows read as they print, summed as they go: the first
        // page needs no row after its own.
        MoreData = Avanca() && FDados.FieldByName(QStringLiteral("ID_LOTE")).AsInteger() == FLote;
        if (!MoreData) return;
        const TLinhaLote l = LinhaAtual(FDados);
        FLida = true;
        for (TGrupoLote *g : {&FGrupo, &FTotal}) {
            g->QtdProcedimentos += l.QtdProcedimentos;
            g->TotalProcedimentos += l.TotalProcedimentos;
            g->QtdDespesas += l.QtdDespesas;
            g->TotalDespesas += l.TotalDespesas;
        }
        const QStringList t{l.NroGuiaPrestador, l.Beneficiario, l.DataEmissao, TextoQtd(l.QtdProcedimentos),
                            TextoValor(l.TotalProcedimentos), TextoQtd(l.QtdDespesas), TextoValor(l.TotalDespesas)};
        for (int i = 0; i < 7; ++i) SetValue(nomes[i], t[i]);
    };

    TqrBand *rodapeGrupo = AddSubDetail(QStringLiteral("QRBand4"));
    rodapeGrupo->Height = th + 8;
    const QStringList nomesGrupo = Colunas(rodapeGrupo, QStringLiteral("QRBand4_"), {}, true);
    for (const QString &n : nomesGrupo) LabelByName(n)->Frame = frTop;
    rodapeGrupo->OnNeedData = [this, nomes = nomesGrupo](bool &MoreData) {
        if (!MoreData) return;
        const TGrupoLote &g = FGrupo;
        const QStringList t{QString(), QStringLiteral("SUBTOTAL:"), QString(), QString::number(g.QtdProcedimentos),
                            g.TotalProcedimentos.toBrazilian(2), QString::number(g.QtdDespesas),
                            g.TotalDespesas.toBrazilian(2)};
        for (int i = 0; i < 7; ++i) SetValue(nomes[i], t[i]);
    };

    // The grand total, after the last lot.
    TqrBand *total = AddSubDetail(QStringLiteral("qrbnd2"));
    total->Height = th + 12;
    total->OnNeedData = [this, nomes = Colunas(total, QStringLiteral("qrbnd2_"), {}, true)](bool &MoreData) {
        // After the last lot, which the dataset knows once it read past it.
        MoreData = MoreData && !Avanca();
        if (!MoreData) return;
        const TGrupoLote &total = FTotal;
        const QStringList t{QString(), QStringLiteral("TOTAL:"), QString(), QString::number(total.QtdProcedimentos),
                            total.TotalProcedimentos.toBrazilian(2), QString::number(total.QtdDespesas),
                            total.TotalDespesas.toBrazilian(2)};
        for (int i = 0; i < 7; ++i) SetValue(nomes[i], t[i]);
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
    FGrupo = TGrupoLote();
    FTotal = TGrupoLote();
    FLote = 0;
    FLida = false;
    if (FDados.Active()) FDados.First();
}

bool TqrRelatorioLotes::Avanca()
{
    if (!FDados.Active()) return false;
    if (FLida) {
        FDados.Next();
        FLida = false;
    }
    return !FDados.Eof();
}

// A lot at a time: its header from its first row, which its rows' band
// then prints, so the pages laid out need only the rows they show.
void TqrRelatorioLotes::QuickRepNeedData(bool &MoreData)
{
    MoreData = Avanca();
    if (!MoreData) return;
    FGrupo = TGrupoLote();
    const TLinhaLote primeira = LinhaAtual(FDados);
    FLote = primeira.IdLote;
    SetValue(QStringLiteral("lblTipoGuia"), QString::number(primeira.IdLote) + QStringLiteral(" - ") + primeira.TipoGuia);
    SetValue(QStringLiteral("DATA_GERACAO"), primeira.DataGeracao);
    SetValue(QStringLiteral("OPERADORA"), primeira.Operadora);
}
