// The billing of a request asks its questions in the program's input boxes.
#include "ui/registries/FindersFixture.h"

#include "models/udmGUIA.h"

#include <QDate>
#include <QInputDialog>

namespace {

using PerguntasFaturamentoTest = CadastroTelaTest;

struct Caixa {
    QString caption, prompt, sugestao;
};

struct Resposta {
    QString valor;
    bool cancela = false;
};

// Answers the coming input boxes in order, recording what each one showed.
void Responde(QList<Resposta> respostas, QList<Caixa> *vistas)
{
    if (respostas.isEmpty()) return;
    ModalHelper::OnNextModal([respostas, vistas](QWidget *w) mutable {
        auto *dlg = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(dlg, nullptr);
        const Resposta r = respostas.takeFirst();
        vistas->append({dlg->windowTitle(), dlg->labelText(), dlg->textValue()});
        Responde(respostas, vistas);
        if (r.cancela) {
            dlg->reject();
            return;
        }
        dlg->setTextValue(r.valor);
        dlg->accept();
    });
}

TEST_F(PerguntasFaturamentoTest, SenhaENumeroDaOperadoraVemDasCaixas)
{
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, NRO_GUIA_PRESTADOR) VALUES (812, 'SO', 'SO00000001')"));
    QList<Caixa> vistas;
    Responde({{QStringLiteral("S3NHA")}, {QStringLiteral("OP-9")}}, &vistas);
    TdmGUIA dm;
    const int novo = dm.FaturarGuia(812);
    ASSERT_GT(novo, 0);
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_EQ(vistas[0].caption, QStringLiteral("SENHA:"));
    EXPECT_EQ(vistas[0].prompt, QStringLiteral("Informe a SENHA caso tenha"));
    EXPECT_EQ(vistas[0].sugestao, QString());
    EXPECT_EQ(vistas[1].caption, QStringLiteral("NRO GUIA OPERADORA:"));
    EXPECT_EQ(vistas[1].prompt, QStringLiteral("Informe NRO DA GUIA NA OPERADORA caso tenha"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SENHA_AUTORIZACAO FROM GUIA WHERE ID_GUIA = ?"), {novo}).toString(), QStringLiteral("S3NHA"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NRO_GUIA_OPERADORA FROM GUIA WHERE ID_GUIA = ?"), {novo}).toString(), QStringLiteral("OP-9"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TIPO_GUIA FROM GUIA WHERE ID_GUIA = ?"), {novo}).toString(), QStringLiteral("OD"));
}

TEST_F(PerguntasFaturamentoTest, DataDaAutorizacaoSugereHojeECaixaCanceladaMantemOCopiado)
{
    Exec(QStringLiteral("INSERT INTO GUIA (ID_GUIA, TIPO_GUIA, NRO_GUIA_PRESTADOR, NRO_GUIA_OPERADORA) "
                        "VALUES (20, 'A', 'A0000001', 'OP-ANTIGO')"));
    QList<Caixa> vistas;
    Responde({{QStringLiteral("S1")}, {QStringLiteral("10/03/2024")}, {QString(), true}}, &vistas);
    TdmGUIA dm;
    const int novo = dm.FaturarGuia(20);
    ASSERT_GT(novo, 0);
    ASSERT_EQ(vistas.size(), 3);
    EXPECT_EQ(vistas[1].caption, QStringLiteral("Data Autorização:"));
    EXPECT_EQ(vistas[1].prompt, QStringLiteral("Informe a Data da Autorização"));
    EXPECT_EQ(vistas[1].sugestao, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DATA_AUTORIZACAO FROM GUIA WHERE ID_GUIA = ?"), {novo}).toDate(), QDate(2024, 3, 10));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NRO_GUIA_OPERADORA FROM GUIA WHERE ID_GUIA = ?"), {novo}).toString(),
              QStringLiteral("OP-ANTIGO"));
}

} // namespace
