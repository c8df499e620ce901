/*
 * Attaches to the database, runs one single-row query in its own transaction and prints a mark
 * after the attach and after the commit. The steps run strictly in order, and the first to fail
 * prints its status and ends the process with code 1, so a caller that gets control back has an
 * open attachment.
 */
#pragma once
// The anchors' attachment, through the Firebird client library alone: the
// embedded database attached and one SYS_CONFIG row read, as the program's
// gate asks its data version; the attachment is kept, as the program keeps
// its connection while its window is open.

#include "RelogioInicio.h"

#include <ibase.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

inline void FalhaFirebird(const ISC_STATUS *Status, const char *Onde)
{
    char texto[512];
    // fb_interpret moves this pointer on with each message it writes, so the loop ends once the
    // vector is used up.
    const ISC_STATUS *s = Status;
    std::fprintf(stderr, "%s:", Onde);
    while (fb_interpret(texto, sizeof texto, &s)) std::fprintf(stderr, " %s", texto);
    std::fprintf(stderr, "\n");
    std::exit(1);
}

inline void LeVersaoPeloCliente(const char *Banco)
{
    ISC_STATUS_ARRAY st;
    isc_db_handle db = 0;
    const char usuario[] = "SYSDBA", conjunto[] = "ISO8859_1";
    // Holds the version byte, then tag, length and text for each entry without the terminating
    // zero: 1 + (2 + 6) + (2 + 9) = 20 bytes.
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
    if (isc_attach_database(st, 0, Banco, &db, short(n), dpb)) FalhaFirebird(st, "attach");
    MarcaInicio("banco aberto");
    isc_tr_handle tr = 0;
    if (isc_start_transaction(st, &tr, 1, &db, 0, nullptr)) FalhaFirebird(st, "transaction");
    isc_stmt_handle stmt = 0;
    if (isc_dsql_allocate_statement(st, &db, &stmt)) FalhaFirebird(st, "allocate");
    XSQLDA *saida = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(1)));
    saida->version = SQLDA_VERSION1;
    saida->sqln = 1;
    if (isc_dsql_prepare(st, &tr, &stmt, 0, "SELECT VALOR FROM SYS_CONFIG WHERE CHAVE = 'DB_VERSION'", 3, saida))
        FalhaFirebird(st, "prepare");
    char valor[1024];
    short nulo = 0;
    saida->sqlvar[0].sqldata = valor;
    saida->sqlvar[0].sqlind = &nulo;
    // Two bytes stay free for the length prefix that a VARCHAR value carries.
    if (saida->sqlvar[0].sqllen > short(sizeof valor) - 2) FalhaFirebird(st, "column too wide");
    if (isc_dsql_execute(st, &tr, &stmt, 1, nullptr)) FalhaFirebird(st, "execute");
    // Zero means a row was fetched; 100, the end of the rows, fails here too.
    if (isc_dsql_fetch(st, &stmt, 1, saida) != 0) FalhaFirebird(st, "fetch: no DB_VERSION row");
    isc_dsql_free_statement(st, &stmt, DSQL_drop);
    std::free(saida);
    if (isc_commit_transaction(st, &tr)) FalhaFirebird(st, "commit");
    MarcaInicio("gate");
    static isc_db_handle aberto = db;
    (void)aberto;
}
