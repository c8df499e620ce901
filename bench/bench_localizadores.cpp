// The finders over the reference tables, opened to their first rows
// painted: CID-10 (the whole table the installation brings) and the
// procedures of TUSS table 22 (loaded from the reference data). Against
// each statement's first page fetched through the client library and shown
// in a plain QTableView window of the finder's size; in turns, target 1.5x.
//
// BENCH_LOCALIZADORES_SO limits the run to the roads whose names hold its text.

#include "registries/ui/ufrmProcedimentoFindView.h"
#include "screens/guides/ufrmCID10FindPresenter.h"
#include "ui/SoftDBGrid.h"
#include "ui/uDataSource.h"

#include "Alternado.h"
#include "AncoraFirebird.h"
#include "BancoLoteSPSADT.h"
#include "EsperaPintura.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <cstdio>
#include <memory>

namespace {

constexpr double kAlvo = 1.5;
constexpr int kPrimeiraPagina = 40;   // rows a grid shows at once

bool Roda(const char *Nome)
{
    const QString so = qEnvironmentVariable("BENCH_LOCALIZADORES_SO");
    return so.isEmpty() || QString::fromUtf8(Nome).contains(so);
}

double Ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// A finder window shown until its grid painted; its time.
// Inteiro: every row read before it shows, as the finders read them before
// they read a page at a time (information only).
template <class Abre>
double AbreLocalizador(Abre abre, bool Inteiro = false)
{
    QElapsedTimer t;
    t.start();
    auto p = abre();
    TfrmTemplateFindView &v = p->View();
    if (Inteiro) v.dsLista->DataSet()->FetchAll();
    EsperaPintura pintura(v.dbgLista->viewport());
    v.show();
    pintura.Espera();
    const double ms = Ms(t);
    v.close();
    return ms;
}

// The anchor: the finder's statement, its first page through the client
// library, the Colunas shown in a QMainWindow of the finder's size holding
// a QTableView.
double AbreAncora(Connection &c, AncoraFirebird::Comando &q, QSize Tamanho, const QStringList &Colunas)
{
    std::vector<int> indices;
    for (const QString &nome : Colunas)
        for (int i = 0; i < q.Colunas(); ++i)
            if (q.Nome(i) == nome.toLatin1()) indices.push_back(i);
    QElapsedTimer t;
    t.start();
    AncoraFirebird::Transacao tr(c);
    const auto linhas = q.Linhas(tr.Handle(), kPrimeiraPagina);
    tr.Commit();
    QMainWindow janela;
    janela.resize(Tamanho);
    auto *tabela = new QTableView(&janela);
    QStandardItemModel modelo;
    modelo.setHorizontalHeaderLabels(Colunas);
    for (const auto &l : linhas) {
        QList<QStandardItem *> itens;
        for (int i : indices) itens << new QStandardItem(QString::fromUtf8(l[size_t(i)]).trimmed());
        modelo.appendRow(itens);
    }
    tabela->setModel(&modelo);
    janela.setCentralWidget(tabela);
    EsperaPintura pintura(tabela->viewport());
    janela.show();
    pintura.Espera();
    return Ms(t);
}

// The records of a CSV text (quotes doubled inside quoted fields, which
// may hold line breaks).
std::vector<QStringList> RegistrosCsv(const QString &Texto)
{
    std::vector<QStringList> r;
    QStringList campos;
    QString campo;
    bool aspas = false;
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        const QChar ch = Texto.at(i);
        if (aspas) {
            if (ch == u'"' && i + 1 < Texto.size() && Texto.at(i + 1) == u'"') { campo += u'"'; ++i; }
            else if (ch == u'"') aspas = false;
            else campo += ch;
        } else if (ch == u'"') {
            aspas = true;
        } else if (ch == u',') {
            campos << campo;
            campo.clear();
        } else if (ch == u'\n') {
            campos << campo;
            campo.clear();
            r.push_back(campos);
            campos.clear();
        } else if (ch != u'\r') {
            campo += ch;
        }
    }
    if (!campo.isEmpty() || !campos.isEmpty()) r.push_back(campos << campo);
    return r;
}

// The database holds Latin-1: dashes and quotes outside it as their plain forms.
QString EmLatin1(QString t)
{
    for (QChar &ch : t) {
        if (ch.unicode() <= 0xFF) continue;
        if (ch == u'\u2013' || ch == u'\u2014') ch = u'-';
        else if (ch == u'\u2018' || ch == u'\u2019') ch = u'\'';
        else if (ch == u'\u201C' || ch == u'\u201D') ch = u'"';
        else ch = u'?';
    }
    return t;
}

// TUSS table 22 as the procedure register holds it.
int CarregaTabela22(Connection &c)
{
    QFile f(QStringLiteral(VELMORANTE_BENCH_SCHEMAS "/../reference-data/tuss/tabela-22-procedimentos.csv"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("no %s", qPrintable(f.fileName()));
    const std::vector<QStringList> registros = RegistrosCsv(QString::fromUtf8(f.readAll()));
    Transaction tr(c);
    SqlQuery q(c);
    int n = 0;
    for (size_t i = 1; i < registros.size(); ++i) {
        const QStringList &campos = registros[i];
        if (campos.size() < 2) continue;
        q.exec(QStringLiteral("UPDATE OR INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES ('22', ?, ?)"),
               {campos[0], EmLatin1(campos[1]).left(500)});
        ++n;
    }
    tr.commit();
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    CalaNotasDoOffscreen();
    QApplication app(argc, argv);
    BancoLoteSPSADT base(0, 0);
    Connection &c = GetConfig().Conexao();
    const int procedimentos = CarregaTabela22(c);
    SqlQuery conta(c);
    conta.exec(QStringLiteral("SELECT COUNT(*) FROM TBL_CID10"));
    std::printf("In turns, medians of the rounds (%d CID-10 codes, %d procedures of table 22):\n", conta.value(0, 0).toInt(),
                procedimentos);
    const char *ancora = "statement, first page, QTableView window";

    if (Roda("CID-10 finder opened")) {
        AncoraFirebird::Comando sql(c, QStringLiteral("SELECT * FROM TBL_CID10"));
        const QSize tamanho = TfrmCID10FindPresenter().View().size();
        ComparaAlternadoMedido(
            "CID-10 finder opened", ancora,
            [] { return AbreLocalizador([] { return std::make_unique<TfrmCID10FindPresenter>(); }); },
            [&] { return AbreAncora(c, sql, tamanho, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}); }, 11, kAlvo);
        ComparaAlternadoMedido(
            "CID-10 finder, every row read", ancora,
            [] { return AbreLocalizador([] { return std::make_unique<TfrmCID10FindPresenter>(); }, true); },
            [&] { return AbreAncora(c, sql, tamanho, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}); }, 11, 0);
    }
    if (Roda("procedure finder opened")) {
        AncoraFirebird::Comando sql(
            c, QStringLiteral("SELECT * FROM PROCEDIMENTO WHERE TABELA = ? ORDER BY TABELA, CODIGO"));
        sql.Liga(0, QStringLiteral("22"));
        const QSize tamanho = TfrmProcedimentoFindPresenter(QStringLiteral("22"), QString(), QString()).View().size();
        ComparaAlternadoMedido(
            "procedure finder opened", ancora,
            [] {
                return AbreLocalizador([] {
                    return std::make_unique<TfrmProcedimentoFindPresenter>(QStringLiteral("22"), QString(), QString());
                });
            },
            [&] {
                return AbreAncora(c, sql, tamanho,
                                  {QStringLiteral("TABELA"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
            },
            11, kAlvo);
        ComparaAlternadoMedido(
            "procedure finder, every row read", ancora,
            [] {
                return AbreLocalizador(
                    [] { return std::make_unique<TfrmProcedimentoFindPresenter>(QStringLiteral("22"), QString(), QString()); },
                    true);
            },
            [&] {
                return AbreAncora(c, sql, tamanho,
                                  {QStringLiteral("TABELA"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
            },
            11, 0);
    }
    return CodigoDeSaida();
}
