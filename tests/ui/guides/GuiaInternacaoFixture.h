#pragma once
// What the tests of the honorário, resumo and request screens share: the
// pages of a guide screen, a procedure line typed on its screen, the list
// on a page and the guide screen left by the keyboard.

#include "ui/guides/GuiaTelaFixture.h"

#include "registries/ui/ufrmBaseItensGuia.h"
#include "ui/uDataSource.h"

#include <QLabel>
#include <QTabWidget>

class GuiaInternacaoTest : public GuiaTelaTest {
public:
    static QWidget *Pagina(QWidget *w, const char *nome)
    {
        auto *tabs = Filho<QTabWidget>(w, "pgcPrincipal");
        QWidget *p = Filho<QWidget>(w, nome);
        if (tabs && p) tabs->setCurrentWidget(p);
        return p;
    }
    static TfrmBaseItensGuia *Lista(QWidget *w, const char *pagina)
    {
        QWidget *p = w->findChild<QWidget *>(QLatin1String(pagina));
        return p ? p->findChild<TfrmBaseItensGuia *>() : nullptr;
    }
    static int Linhas(QWidget *w, const char *pagina)
    {
        TfrmBaseItensGuia *l = Lista(w, pagina);
        const Dataset *ds = l ? l->dsLista->DataSet() : nullptr;
        return ds && ds->Active() ? ds->RecordCount() : -1;
    }
    // "&1. Incluir" of the list on that page; Acao runs on the screen it opens.
    void Inclui(QWidget *w, const char *pagina, std::function<void(QWidget *)> Acao)
    {
        QWidget *p = Pagina(w, pagina);
        if (Acao) NoProximoModal(std::move(Acao));
        Aperta(p->findChild<QAbstractButton *>(QStringLiteral("btnIncluir")));
        QApplication::processEvents();
    }
    // A procedure line: table 22, the code and quantity; a date and a team
    // member when the guide type asks for them.
    void DigitaProcedimento(QWidget *w, const char *codigo, const char *qtde, bool data, int profissional,
                            const QString &foto = {})
    {
        Inclui(w, "tbsProcedimentos", [=, this](QWidget *item) {
            EscolheCodigo(item, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
            Digita(item, "edPROCEDIMENTO_CODIGO", QString::fromLatin1(codigo));
            Digita(item, "edQUANTIDADE", QString::fromLatin1(qtde));
            if (data) {
                DigitaData(item, "edDATA", QDate(2026, 12, 2));
                Digita(item, "edVALOR_UNITARIO", QStringLiteral("10,00"));
            }
            if (profissional > 0) {
                Filho<QTabWidget>(item, "PageControlEquipe")->setCurrentIndex(0);
                NoProximoModal([=](QWidget *membro) {
                    Digita(membro, "edID_PROFISSIONAL", QString::number(profissional));
                    EscolheIndice(membro, "edPOSICAO_PROFISSIONAL", 1);
                    Grava(membro);
                });
                Aperta(Filho<QWidget>(item, "tbsEquipe")->findChild<QAbstractButton *>(QStringLiteral("btnIncluir")));
            }
            if (!foto.isEmpty()) Fotografa(item, foto);
            Grava(item);
        });
    }
    // Leaves by Esc from the first field, answering Ok to "Sair sem gravar?".
    void Sai(QWidget *w)
    {
        notes->Answer(NotifyButton::Ok);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        Filho<QWidget>(w, "edOPE_CODIGO")->setFocus();
        QTest::keyClick(Foco(w), Qt::Key_Escape);
        QApplication::processEvents();
    }
    static void Fecha(QWidget *w) { static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected); }
    static QString Erros(QWidget *w) { return Tela(w)->GetListErros().join(u'|'); }
};
