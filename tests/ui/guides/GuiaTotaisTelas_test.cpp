// The honorário, resumo de internação and odontologia guide screens: back
// from each item screen (a line added, changed or deleted through the list's
// buttons) the guide's totals are its lines' sum, on the screen and stored.
#include "ui/guides/GuiaInternacaoFixture.h"

#include "models/udmGUIA.h"
#include "screens/guides/ufrmGuiaHonorarioCRUDView.h"
#include "screens/guides/ufrmGuiaOdontologicaCRUDView.h"
#include "screens/guides/ufrmGuiaResumoInternacaoCRUDView.h"

namespace {

class GuiaTotaisTelasTest : public GuiaInternacaoTest {
protected:
    void SetUp() override
    {
        GuiaInternacaoTest::SetUp();
        Exec(QStringLiteral("INSERT INTO PROCEDIMENTO (TABELA, CODIGO, DESCRICAO) VALUES ('22', '81000065', 'Consulta odontológica')"));
    }
    // A guide of that type stored with the header its screen asks for, and no lines.
    void GuiaSemLinhas(int id, const char *tipo)
    {
        QMap<QString, QVariant> c{{QStringLiteral("TIPO_GUIA"), QString::fromLatin1(tipo)},
                                  {QStringLiteral("ID_OPERADORA"), idOperadora},
                                  {QStringLiteral("ID_BENEFICIARIO"), idBeneficiario},
                                  {QStringLiteral("ID_CONTRATADO_EXEC"), 7},
                                  {QStringLiteral("NRO_GUIA_PRESTADOR"), QStringLiteral("%1-%2").arg(QLatin1String(tipo)).arg(id)},
                                  {QStringLiteral("VERSAO_TISS"), 400},
                                  {QStringLiteral("ATENDIMENTORN"), QStringLiteral("N")},
                                  {QStringLiteral("ID_LOTE"), 0}};
        const QString t = QString::fromLatin1(tipo);
        if (t == u"HI") {
            c.insert({{QStringLiteral("NRO_GUIA_ORIGEM"), QStringLiteral("SI-9")},
                      {QStringLiteral("SENHA_AUTORIZACAO"), QStringLiteral("S3NHA")},
                      {QStringLiteral("DATAINI_ATENDIMENTO"), QDate(2026, 12, 1)},
                      {QStringLiteral("DATAFIM_ATENDIMENTO"), QDate(2026, 12, 4)},
                      {QStringLiteral("ID_LOCAL_ATEND"), 6},
                      {QStringLiteral("DATA_EMISSAO"), QDate(2026, 12, 5)}});
        } else if (t == u"RI") {
            c.insert({{QStringLiteral("NRO_GUIA_ORIGEM"), QStringLiteral("SI-9")},
                      {QStringLiteral("DATA_AUTORIZACAO"), QDate(2026, 11, 30)},
                      {QStringLiteral("SENHA_AUTORIZACAO"), QStringLiteral("S3NHA")},
                      {QStringLiteral("CARATER_ATENDIMENTO"), QStringLiteral("1")},
                      {QStringLiteral("TIPO_FATURAMENTO"), QStringLiteral("1")},
                      {QStringLiteral("DATAINI_ATENDIMENTO"), QDate(2026, 12, 1)},
                      {QStringLiteral("HORAINI_ATENDIMENTO"), QTime(8, 0)},
                      {QStringLiteral("DATAFIM_ATENDIMENTO"), QDate(2026, 12, 4)},
                      {QStringLiteral("HORAFIM_ATENDIMENTO"), QTime(10, 0)},
                      {QStringLiteral("TIPO_INTERNACAO"), 1},
                      {QStringLiteral("REGIME_INTERNACAO"), 1},
                      {QStringLiteral("ACIDENTE"), QStringLiteral("9")},
                      {QStringLiteral("TIPO_SAIDA"), 11},
                      {QStringLiteral("CID_1"), QStringLiteral("A000")}});
        } else {
            c.insert({{QStringLiteral("ID_PROFISSIONAL_EXEC"), 5},
                      {QStringLiteral("TIPO_FATURAMENTO"), QStringLiteral("1")},
                      {QStringLiteral("TIPO_ATENDIMENTO_ODONTO"), QStringLiteral("1")}});
        }
        InsereGuia(id, c);
    }
    // A dental line of that total on its screen.
    static void DigitaLinhaOdonto(QWidget *w, const char *total)
    {
        Inclui(w, "tbsProcedimentos", [=](QWidget *item) {
            EscolheCodigo(item, "edPROCEDIMENTO_TABELA", QStringLiteral("22"));
            Digita(item, "edPROCEDIMENTO_CODIGO", QStringLiteral("81000065"));
            Digita(item, "edQUANTIDADE", QStringLiteral("1"));
            EscolheIndice(item, "edDENTE", 1);
            Digita(item, "edFACE", QStringLiteral("OV"));
            DigitaData(item, "edDATA", QDate(2026, 12, 2));
            Digita(item, "edVALOR_TOTAL", QString::fromLatin1(total));
            Grava(item);
            EXPECT_FALSE(item->isVisible()) << Erros(item).toStdString();
        });
    }
};

template <class P>
std::unique_ptr<TfrmGuiaBaseCRUDPresenter> Cria()
{
    return std::make_unique<P>();
}

TEST_F(GuiaTotaisTelasTest, TotalsFollowEveryLineAddedChangedOrDeletedOnTheListAndAreStored)
{
    struct Caso {
        const char *tipo;
        std::unique_ptr<TfrmGuiaBaseCRUDPresenter> (*cria)();
        const char *tela;                 // the total's field on the screen
        std::vector<const char *> colunas;   // the totals the lines make
    } casos[] = {
        {"HI", &Cria<TfrmGuiaHonorarioCRUDPresenter>, "edTOTAL_GERAL", {"TOTAL_GERAL"}},
        {"RI", &Cria<TfrmGuiaResumoInternacaoCRUDPresenter>, "edTOTAL_GERAL", {"TOTAL_SERVICOS", "TOTAL_GERAL"}},
        {"OD", &Cria<TfrmGuiaOdontologicaCRUDPresenter>, "edTOTAL_SERVICOS", {"TOTAL_SERVICOS"}},
    };
    int id = 700;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        ++id;
        GuiaSemLinhas(id, c.tipo);
        const bool odonto = QLatin1String(c.tipo) == QLatin1String("OD");
        auto p = c.cria();
        bool viu = false;
        NoProximoModal([&](QWidget *w) {
            viu = true;
            // Two lines of 10,00 and 20,00 (the procedure's 10,00 a unit on the fee and stay screens).
            if (odonto) {
                DigitaLinhaOdonto(w, "10,00");
                DigitaLinhaOdonto(w, "20,00");
            } else {
                DigitaProcedimento(w, "40301010", "1");
                DigitaProcedimento(w, "40302016", "2");
            }
            TfrmBaseItensGuia *lista = Lista(w, "tbsProcedimentos");
            ASSERT_TRUE(lista);
            Dataset *ds = lista->dsLista->DataSet();
            ASSERT_EQ(ds->RecordCount(), 2) << notes->Texts().join(u'|').toStdString();
            const auto totais = [&](int esperado) {
                // As the window system does when the item screen closes.
                QApplication::setActiveWindow(w);
                QApplication::processEvents();
                for (const char *coluna : c.colunas)
                    EXPECT_EQ(p->Model().FieldByName(QLatin1String(coluna)).AsCurrency(), Currency::fromUnits(esperado)) << coluna;
                EXPECT_EQ(Texto(w, c.tela), QString::number(esperado));
            };
            totais(30);
            // The first line changed to 40,00: it stays the current row.
            ds->First();
            const int primeiro = ds->FieldByName(QStringLiteral("ID_GUIA_ITEM")).AsInteger();
            NoProximoModal([&](QWidget *item) {
                EXPECT_TRUE(item->windowTitle().endsWith(QStringLiteral("[Alterando]"))) << item->windowTitle().toStdString();
                if (odonto) Digita(item, "edVALOR_TOTAL", QStringLiteral("40,00"));
                else Digita(item, "edQUANTIDADE", QStringLiteral("4"));
                Grava(item);
            });
            Aperta(lista->btnAlterar);
            EXPECT_EQ(ds->FieldByName(QStringLiteral("ID_GUIA_ITEM")).AsInteger(), primeiro);
            EXPECT_EQ(ds->FieldByName(QStringLiteral("VALOR_TOTAL")).AsCurrency(), Currency::fromUnits(40));
            totais(60);
            // The second one deleted, by F8 on its screen.
            ds->Last();
            NoProximoModal([&](QWidget *item) {
                EXPECT_TRUE(item->windowTitle().endsWith(QStringLiteral("[Excluindo]"))) << item->windowTitle().toStdString();
                QTest::keyClick(Foco(item), Qt::Key_F8);
            });
            notes->Answer(NotifyButton::Ok);
            Aperta(lista->btnExcluir);
            EXPECT_EQ(ds->RecordCount(), 1);
            totais(40);
            Grava(w);
            if (w->isVisible()) {
                ADD_FAILURE() << Erros(w).toStdString() << " / " << notes->Texts().join(u'|').toStdString();
                Fecha(w);
            }
        });
        p->Update(id);
        ASSERT_TRUE(viu);
        for (const char *coluna : c.colunas)
            EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM GUIA WHERE ID_GUIA = ?").arg(QLatin1String(coluna)), {id})
                          .value<Currency>(),
                      Currency::fromUnits(40))
                << coluna;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA_ITEM WHERE ID_GUIA = ?"), {id}).toInt(), 1);
    }
}

} // namespace
