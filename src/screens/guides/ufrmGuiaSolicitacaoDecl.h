/*
 * Builds the field and section descriptions from which the guide screens compose their forms.
 * Small helpers create one field each, and larger ones combine them into groups such as requester
 * or validation. Control names come from the column or are fixed here, and the presenters use
 * those same names for finders, combos and checks. The designated initializers must follow the
 * order in which the structures declare their members.
 */
#pragma once
// Field declarations the guide screens share.

#include "ui/uFieldDecl.h"

namespace GuiaDecl {
// Reads the bytes as UTF-8, which the accented captions in these headers need.
inline QString S(const char *t) { return QString::fromUtf8(t); }

// Names the control "ed" plus the column, so "SENHA_AUTORIZACAO" gives "edSENHA_AUTORIZACAO". The
// kind is left at its default; beside asks for a place on the line of the field before.
inline TFieldDecl Edit(const char *caption, const char *column, bool required, bool beside = false, int width = 12)
{
    return {.caption = S(caption), .control = S("ed") + S(column), .column = S(column), .required = required,
            .beside = beside, .width = width};
}
// Same naming as Edit(), but of lookup kind; the presenter still has to attach a list to the
// control.
inline TFieldDecl Combo(const char *caption, const char *column, bool required, bool beside = false, int width = 30)
{
    return {.caption = S(caption), .control = S("ed") + S(column), .column = S(column), .kind = TFieldKind::fkLookup,
            .required = required, .beside = beside, .width = width};
}
// Shows a column of another data source, which must be bound under the given name. Control and
// label are passed in full because columns such as NOME occur in several sources and would give
// the same name twice.
inline TFieldDecl Mostra(const char *caption, const char *control, const char *column, const char *source,
                         const char *label, bool beside = true)
{
    return {.caption = S(caption), .control = S(control), .column = S(column), .kind = TFieldKind::fkDisplay,
            .label = S(label), .source = S(source), .beside = beside};
}
// A provider id that is required and has a finder; the presenter decides which search it opens.
inline TFieldDecl Prestador(const char *caption, const char *column)
{
    return {.caption = S(caption), .control = S("ed") + S(column), .column = S(column), .required = true,
            .finder = true, .width = 8};
}
inline TFieldDecl Operadora(const char *caption)
{
    return {.caption = S(caption), .control = S("edOPE_CODIGO"), .column = S("OPE_CODIGO"), .required = true,
            .finder = true, .width = 14};
}
// The insurer's trade name comes from "dsOperadora" and carries no caption. The version is a
// required lookup on the same line.
inline QList<TFieldDecl> OperadoraEVersao(const char *caption)
{
    return {Operadora(caption),
            {.control = S("dbtxtNOME_FANTASIA"), .column = S("NOME_FANTASIA"), .kind = TFieldKind::fkDisplay,
             .source = S("dsOperadora"), .beside = true},
            {.caption = S("Versão TISS:"), .control = S("edVERSAO_TISS"), .column = S("VERSAO_TISS"), .kind = TFieldKind::fkLookup, .required = true,
             .beside = true, .width = 8}};
}
// The requesting contratado and professional, with what identifies the professional.
inline QList<TFieldDecl> Solicitante(const char *contratado, const char *prestador)
{
    // Two ids, each followed by what its own source supplies: name and operator code for the
    // contratado, then name, council, state, CBO and council number for the professional.
    return {Prestador(contratado, "ID_CONTRATADO_SOLIC"),
            Mostra("Nome do Contratado", "dbtxtNOME_CONTRATADO_SOLIC", "NOME", "dsContratadoSolicitante",
                   "lblNomeContratadoSolic"),
            Mostra("Código na Operadora", "dbtxtCODIGO_CONTRATADO_SOLIC", "CODIGO_OPERADORA", "dsContratadoSolicitante",
                   "lblCodigoContratadoSolic"),
            Prestador(prestador, "ID_PROFISSIONAL_SOLIC"),
            Mostra("Nome do Profissional Solicitante", "dbtxtNOME_PROFISSIONAL_SOLIC", "NOME", "dsProfissionalSolicitante",
                   "lblNomeProfissionalSolic"),
            Mostra("Conselho", "dbtxtCONSELHO_SOLIC", "DESC_CONSELHO", "dsProfissionalSolicitante", "lblConselhoSolic"),
            Mostra("UF", "dbtxtUF_SOLIC", "UF_CONSELHO", "dsProfissionalSolicitante", "lblUFSolic"),
            Mostra("Código CBO", "dbtxtCBOS_SOLIC", "CBOS", "dsProfissionalSolicitante", "lblCBOSSolic"),
            Mostra("Nº Conselho", "dbtxtNUMERO_CONSELHO_SOLIC", "NUMERO_CONSELHO", "dsProfissionalSolicitante",
                   "lblNumeroConselhoSolic")};
}
// The label is set by hand to "lblID_Beneficiario", and the beneficiary checks refer to it by that
// name. Pass required as false to leave out the required mark.
inline TFieldDecl Carteira(const char *caption, bool required = true)
{
    return {.caption = S(caption), .control = S("edNUMERO_CARTEIRA"), .column = S("NUMERO_CARTEIRA"),
            .required = required, .finder = true, .label = S("lblID_Beneficiario"), .width = 20};
}
inline TFieldDecl AtendimentoRN(const char *caption)
{
    return {.caption = S(caption), .control = S("dbchkAtendimentoRN"), .column = S("ATENDIMENTORN"),
            .kind = TFieldKind::fkCheck};
}
// The edit has no caption of its own, since the caption of the section already says what it is.
inline TSectionDecl Observacao(const char *caption, const QString &page)
{
    return {.caption = S(caption),
            .fields = {{.control = S("edOBSERVACAO"), .column = S("OBSERVACAO"), .width = 90}},
            .name = S("gbObservacao"),
            .page = page};
}
// Only the authorisation stage is required. Both combos start without entries from here, so a
// screen using this section must attach lists to edAUSENCIA_COD_VALIDACAO and
// edTIPO_ETAPA_AUTORIZACAO.
inline TSectionDecl Validacao(const QString &page)
{
    return {.caption = S("Validação e Autorização"),
            .fields = {Edit("Cód. Validação:", "COD_VALIDACAO", false),
                       Combo("Motivo ausência validação:", "AUSENCIA_COD_VALIDACAO", false, true, 40),
                       Combo("Etapa autorização (OP-PS):", "TIPO_ETAPA_AUTORIZACAO", true, false, 40)},
            .name = S("gbValidacao"),
            .page = page};
}
// The four CID-10 codes of a guide (CID_1 .. CID_4), each with its description.
inline QList<TFieldDecl> Cids(int Primeiro)
{
    // Primeiro is the form number of the first code. With 29 the captions run from "29 - CID 1" to
    // "32 - CID 4", so the next field of the form is number 33.
    QList<TFieldDecl> r;
    for (int n = 1; n <= 4; ++n) {
        const QString col = QStringLiteral("CID_%1").arg(n);
        // The first arg() replaces %1 with the form number and the second fills %2 with n. The
        // first code's source is plain "dsCID"; the others are "dsCID2" to "dsCID4", so a loop
        // over the sources must treat n = 1 apart.
        r << TFieldDecl{.caption = QStringLiteral("%1 - CID %2 (Opcional):").arg(Primeiro + n - 1).arg(n),
                        .control = S("ed") + col, .column = col, .finder = true, .width = 8}
          << TFieldDecl{.control = QStringLiteral("edDescCID%1").arg(n), .column = S("DESCRICAO"),
                        .kind = TFieldKind::fkDisplay, .source = n == 1 ? S("dsCID") : QStringLiteral("dsCID%1").arg(n),
                        .beside = true, .width = 30};
    }
    return r;
}
} // namespace GuiaDecl
