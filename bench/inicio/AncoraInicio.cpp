// The start-up benchmark's anchors, built outside the program's code: a bare
// Qt Widgets window (one QMainWindow), and with ANCORA_COM_BANCO the same
// window shown only after the embedded database named by the first argument
// is attached through the Firebird client library and one SYS_CONFIG row read.

#include "ProntoInicio.h"

#include <QMainWindow>

#ifdef ANCORA_COM_BANCO
#include <ibase.h>
#include <cstdlib>
#include <cstring>
#endif

MARCA_BIBLIOTECAS_CARREGADAS

namespace {

#ifdef ANCORA_COM_BANCO
void Falha(const ISC_STATUS *Status, const char *Onde)
{
    char texto[512];
    const ISC_STATUS *s = Status;
    std::fprintf(stderr, "%s:", Onde);
    while (fb_interpret(texto, sizeof texto, &s)) std::fprintf(stderr, " %s", texto);
    std::fprintf(stderr, "\n");
    std::exit(1);
}

// As the program's gate asks: the data version.
void LeVersao(const char *Banco)
{
    ISC_STATUS_ARRAY st;
    isc_db_handle db = 0;
    const char usuario[] = "SYSDBA", conjunto[] = "ISO8859_1";
    char dpb[64];
    int n = 0;
    dpb[n++] = isc_dpb_version1;
    dpb[n++] = isc_dpb_user_name;
    dpb[n++] = char(sizeof usuario - 1);
    std::memcpy(dpb + n, usuario, sizeof usuario - 1);
    n += int(sizeof usuario - 1);
    dpb[n++] = isc_dpb_lc_ctype;
    dpb[n++] = char(sizeof conjunto - 1);
    std::memcpy(dpb + n, conjunto, sizeof conjunto - 1);
    n += int(sizeof conjunto - 1);
    if (isc_attach_database(st, 0, Banco, &db, short(n), dpb)) Falha(st, "attach");
    MarcaInicio("banco aberto");
    isc_tr_handle tr = 0;
    if (isc_start_transaction(st, &tr, 1, &db, 0, nullptr)) Falha(st, "transaction");
    isc_stmt_handle stmt = 0;
    if (isc_dsql_allocate_statement(st, &db, &stmt)) Falha(st, "allocate");
    XSQLDA *saida = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(1)));
    saida->version = SQLDA_VERSION1;
    saida->sqln = 1;
    if (isc_dsql_prepare(st, &tr, &stmt, 0, "SELECT VALOR FROM SYS_CONFIG WHERE CHAVE = 'DB_VERSION'", 3, saida))
        Falha(st, "prepare");
    char valor[1024];
    short nulo = 0;
    saida->sqlvar[0].sqldata = valor;
    saida->sqlvar[0].sqlind = &nulo;
    if (saida->sqlvar[0].sqllen > short(sizeof valor) - 2) Falha(st, "column too wide");
    if (isc_dsql_execute(st, &tr, &stmt, 1, nullptr)) Falha(st, "execute");
    if (isc_dsql_fetch(st, &stmt, 1, saida) != 0) Falha(st, "fetch: no DB_VERSION row");
    isc_dsql_free_statement(st, &stmt, DSQL_drop);
    std::free(saida);
    if (isc_commit_transaction(st, &tr)) Falha(st, "commit");
    MarcaInicio("gate");
    // The program keeps its connection while its window is open.
    static isc_db_handle aberto = db;
    (void)aberto;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    MarcaInicio("aplicacao criada");
#ifdef ANCORA_COM_BANCO
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <database>\n", argv[0]);
        return 2;
    }
    LeVersao(argv[1]);
#endif
    InstalaProntoInicio();
    QMainWindow w;
    w.resize(640, 480);
    MarcaInicio("janela construida");
    w.show();
    return app.exec();
}
