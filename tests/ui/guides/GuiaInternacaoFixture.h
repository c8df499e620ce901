/*
 * Types whole procedure lines and annexes into open screens, so that a test can build a guide in a
 * few calls. Each helper that opens a further screen first queues what to do there, then presses
 * the button that opens it; the press returns when that screen has closed. Screens nest this way:
 * a team member is typed and saved inside a line, and the line inside its guide. For the annexes,
 * one set of helpers fills in the annex's own fields without saving it, and another adds and saves
 * an item. The class keeps no state of its own.
 */
#pragma once
// What the tests of the honorário, resumo and request screens share: a
// procedure line typed on its screen, and a request's annexes with their
// items.

#include "ui/guides/GuiaTelaFixture.h"

#include <QPlainTextEdit>

class GuiaInternacaoTest : public GuiaTelaTest {
public:
    // A procedure line: table 22, the code and quantity, its date and value,
    // and a team member.
    static void DigitaProcedimento(QWidget *w, const char *codigo, const char *qtde)
    {
        // The table is chosen before the code because a procedure is identified by both together.
        // The pointers are captured by value, so the texts passed in must last until the line
        // screen has closed; string literals do.
        Inclui(w, "tbsProcedimentos", [=](QWidget *item) {
            EscolheCodigo(item, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
            Digita(item, "edPROCEDIMENTO_CODIGO", QString::fromLatin1(codigo));
            Digita(item, "edQUANTIDADE", QString::fromLatin1(qtde));
            DigitaData(item, "edDATA", QDate(2026, 12, 2));
            Digita(item, "edVALOR_UNITARIO", QStringLiteral("10,00"));
            // Brings the team page to the front before its button is pressed.
            Filho<QTabWidget>(item, "PageControlEquipe")->setCurrentIndex(0);
            // Queued before the button is pressed, since the press opens the member screen. The
            // member is saved in there first, and the line after it.
            NoProximoModal([](QWidget *membro) {
                Digita(membro, "edID_PROFISSIONAL", QStringLiteral("5"));
                EscolheIndice(membro, "edPOSICAO_PROFISSIONAL", 1);
                Grava(membro);
            });
            // The search starts at the team page because other lists use the name btnIncluir as
            // well, such as the item list of an annex.
            Aperta(Filho<QWidget>(item, "tbsEquipe")->findChild<QAbstractButton *>(QStringLiteral("btnIncluir")));
            Grava(item);
        });
    }
    // A procedure line of a request: table 22, code and quantity only.
    void DigitaProcedimentoSolicitado(QWidget *w, const char *codigo)
    {
        // Date, values and team are left out because the line screen disables or hides them for
        // requests.
        Inclui(w, "tbsProcedimentos", [=](QWidget *item) {
            EscolheCodigo(item, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
            Digita(item, "edPROCEDIMENTO_CODIGO", QString::fromLatin1(codigo));
            Digita(item, "edQUANTIDADE", QStringLiteral("1"));
            Grava(item);
        });
    }
    // "&1. Incluir" of an annex's item list; Acao on the item screen.
    void IncluiItemAnexo(QWidget *anexo, std::function<void(QWidget *)> Acao)
    {
        // With an empty Acao nothing is queued, which suits a press that should open no screen.
        // Acao is moved from here and must not be used further down.
        if (Acao) NoProximoModal(std::move(Acao));
        Aperta(Filho<QWidget>(anexo, "pnlItens")->findChild<QAbstractButton *>(QStringLiteral("btnIncluir")));
        Reativa(anexo);
    }
    static void DigitaItemProcedimento(QWidget *item)
    {
        // Shared by the chemotherapy, radiotherapy and OPME items. It does not save, so that each
        // caller can add the fields of its own kind first.
        EscolheCodigo(item, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
        Digita(item, "edPROCEDIMENTO_CODIGO", QStringLiteral("40302016"));
        Digita(item, "edQUANTIDADE", QStringLiteral("2"));
    }
    // The fields of a chemotherapy annex that its checks ask for.
    static void DigitaAnexoQuimio(QWidget *a, const char *numero)
    {
        Digita(a, "edNUMERO", QString::fromLatin1(numero));
        Digita(a, "edAS_PESO", QStringLiteral("70"));
        Digita(a, "edAS_ALTURA", QStringLiteral("170"));
        Digita(a, "edAS_SUPERFICIE_CORPORAL", QStringLiteral("1,8"));
        // These lists are chosen by position and not by code, so the tests do not depend on which
        // codes the lists hold.
        EscolheIndice(a, "edDIAG_ESTADIAMENTO", 1);
        EscolheIndice(a, "edDIAG_TIPO_QUIMIO", 1);
        EscolheIndice(a, "edDIAG_FINALIDADE", 1);
        EscolheIndice(a, "edDIAG_ECOG", 1);
        Digita(a, "edDIAG_PLANO_TERAPEUTICO", QStringLiteral("Plano"));
    }
    void DigitaItemQuimio(QWidget *a)
    {
        IncluiItemAnexo(a, [](QWidget *item) {
            // Checks that the button opened the item screen of this kind of annex before anything
            // is typed.
            EXPECT_EQ(item->windowTitle(), QStringLiteral("Cadastro de Itens de Anexo Quimioterapia [Inserindo]"));
            DigitaItemProcedimento(item);
            DigitaData(item, "edDATA", QDate(2026, 12, 10));
            EscolheIndice(item, "edVIA_ADMINISTRACAO", 1);
            Grava(item);
        });
    }
    static void DigitaAnexoRadio(QWidget *a, const char *numero)
    {
        Digita(a, "edNUMERO", QString::fromLatin1(numero));
        EscolheIndice(a, "edDIAG_ESTADIAMENTO", 1);
        EscolheIndice(a, "edDIAG_FINALIDADE", 1);
        EscolheIndice(a, "edDIAG_ECOG", 1);
        // The start is one day before the date that DigitaItemRadio gives its item.
        DigitaData(a, "edRAD_DATA_INICIO", QDate(2026, 12, 11));
    }
    void DigitaItemRadio(QWidget *a)
    {
        IncluiItemAnexo(a, [](QWidget *item) {
            DigitaItemProcedimento(item);
            DigitaData(item, "edDATA", QDate(2026, 12, 12));
            Grava(item);
        });
    }
    void DigitaItemOPME(QWidget *a)
    {
        IncluiItemAnexo(a, [](QWidget *item) {
            EXPECT_EQ(item->windowTitle(), QStringLiteral("Cadastro de Itens de Anexo OPME [Inserindo]"));
            DigitaItemProcedimento(item);
            EscolheIndice(item, "edOPCAO_FABRICANTE", 1);
            Grava(item);
        });
    }
    static void DigitaAnexoOPME(QWidget *a, const char *numero)
    {
        Digita(a, "edNUMERO", QString::fromLatin1(numero));
        auto *j = Filho<QPlainTextEdit>(a, "edJUSTIFICATIVA");
        // Return adds a line in a plain text edit and does not leave it. The text is therefore
        // typed after setting the focus by hand, and moving the focus to the number field leaves
        // it; the pending events are then processed before the caller goes on.
        j->setFocus();
        Tecla(j, QStringLiteral("Fratura"));
        Filho<QWidget>(a, "edNUMERO")->setFocus();
        QApplication::processEvents();
    }
};
