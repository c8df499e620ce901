// Every field held to what its element takes in the message of the record's
// TISS version, at the field and by its caption; no edit cuts a value.
#include "ui/exchange/OutrasMensagensFixture.h"

#include "core/uConfig.h"
#include "exchange/ui/ufrmOutrasMensagensTelas.h"
#include "exchange/ui/ufrmRECURSO_GLOSACRUDPresenter.h"
#include "exchange/ui/ufrmVerificaElegibilidade.h"
#include "platform/Connection.h"
#include "screens/guides/ufrmGuiaConsultaCRUDView.h"

#include <QLineEdit>

namespace {

int sequencia()
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT GEN_ID(GEN_LOTE_SEQUENCIA_TRANSMISSAO, 0) FROM RDB$DATABASE"));
    return q.value(0, 0).toInt();
}

class LimitesCamposTest : public OutrasMensagensTest {
protected:
    // A consulta of the fixture's insurer (TISS 4.00.00), typed and saved.
    int Consulta()
    {
        TfrmGuiaConsultaCRUDPresenter p;
        NoProximoModal([&](QWidget *w) {
            DigitaConsultaBasica(w, QStringLiteral("curta"));
            Grava(w);
        });
        p.InsertNew();
        return Scalar(QStringLiteral("SELECT MAX(ID_GUIA) FROM GUIA")).toInt();
    }
    // A value put into the edit as a paste does, then the field left.
    static void Cola(QWidget *w, const char *nome, const QString &texto)
    {
        auto *e = Filho<QLineEdit>(w, nome);
        ASSERT_TRUE(e);
        e->setFocus();
        e->selectAll();
        e->insert(texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
};

} // namespace

// A stored observação longer than the message takes is shown whole, is
// refused at its field (naming it and the limit) when the guide is saved,
// and the database keeps it as it was.
TEST_F(LimitesCamposTest, ObservacaoGuardadaLongaMostradaInteiraERecusada)
{
    const int id = Consulta();
    ASSERT_GT(id, 0);
    const QString longa = QString(790, u'x') + QStringLiteral("0123456789");
    Exec(QStringLiteral("UPDATE GUIA SET OBSERVACAO = ? WHERE ID_GUIA = ?"), {longa, id});
    TfrmGuiaConsultaCRUDPresenter p;
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(Texto(w, "edOBSERVACAO"), longa) << "shown whole";
        notes->Clear();
        Grava(w);
        EXPECT_TRUE(w->isVisible()) << "refused";
        EXPECT_EQ(Mensagem(w, "lblOBSERVACAO"),
                  QStringLiteral("23 - Observação / Justificativa: no máximo 500 caracteres na versão 4.00.00 do TISS (tem 800)"));
        Fotografa(w, QStringLiteral("guia-consulta-observacao-longa"));
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.Update(id);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT OBSERVACAO FROM GUIA WHERE ID_GUIA = ?"), {id}).toString(), longa);

    // Typed or pasted past the column, nothing is cut either; at the limit it is saved.
    TfrmGuiaConsultaCRUDPresenter q;
    NoProximoModal([&](QWidget *w) {
        Cola(w, "edOBSERVACAO", QString(1200, u'y'));
        EXPECT_EQ(Texto(w, "edOBSERVACAO").size(), 1200);
        EXPECT_TRUE(Mensagem(w, "lblOBSERVACAO").contains(QStringLiteral("(tem 1200)")));
        Cola(w, "edOBSERVACAO", QString(500, u'z'));
        EXPECT_EQ(Mensagem(w, "lblOBSERVACAO"), QString()) << "the message goes when the value is right";
        Grava(w);
        EXPECT_FALSE(w->isVisible()) << notes->Texts().join(u'|').toStdString();
    });
    q.Update(id);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT OBSERVACAO FROM GUIA WHERE ID_GUIA = ?"), {id}).toString(), QString(500, u'z'));
}

// A control character pasted into a field of a stored guide is refused at
// that field by its caption, saving is refused and the row keeps its value.
TEST_F(LimitesCamposTest, CaractereDeControleColadoNaGuiaRecusadoNoCampo)
{
    const int id = Consulta();
    ASSERT_GT(id, 0);
    const struct {
        const char *control, *coluna, *legenda;
    } casos[] = {
        {"edNRO_GUIA_PRESTADOR", "NRO_GUIA_PRESTADOR", "2 - Nro Guia"},
        {"edNRO_GUIA_OPERADORA", "NRO_GUIA_OPERADORA", "3 - Número na Operadora"},
        {"edOBSERVACAO", "OBSERVACAO", "23 - Observação / Justificativa"},
    };
    const QString colado = QStringLiteral("AB") + QChar(0x01) + QStringLiteral("CD");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.control);
        const QString sql = QStringLiteral("SELECT %1 FROM GUIA WHERE ID_GUIA = ?").arg(QLatin1String(c.coluna));
        const QVariant antes = Scalar(sql, {id});
        TfrmGuiaConsultaCRUDPresenter p;
        NoProximoModal([&](QWidget *w) {
            Cola(w, c.control, colado);
            EXPECT_EQ(Texto(w, c.control), colado) << "kept as pasted";
            const QString m = TfrmTemplateCRUDView::LabelMessage(Tela(w)->LabelOf(QLatin1String(c.control)));
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.legenda)
                                     + QStringLiteral(": tem um caractere de controle (U+0001) que a mensagem TISS não aceita")))
                << m.toStdString();
            notes->Clear();
            Grava(w);
            EXPECT_TRUE(w->isVisible()) << "refused";
            static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
        });
        p.Update(id);
        EXPECT_EQ(Scalar(sql, {id}), antes);
    }
}

// The request screens: the card, the CNS and the protocol held to their
// elements of the chosen version, and a control character refused.
TEST_F(LimitesCamposTest, TelasDePedidoNoCampoPelaLegenda)
{
    Endpoint("Verifica Elegibilidade");
    {
        TfrmVerificaElegibilidadePresenter p;
        TfrmVerificaElegibilidadeView &v = p.View();
        Abre(&v);
        Digita(&v, "edRegistroANS", QStringLiteral("123456"));
        Cola(&v, "edNumeroCarteira", QString(21, u'1'));
        EXPECT_EQ(Texto(&v, "edNumeroCarteira").size(), 21) << "not cut at the column";
        EXPECT_EQ(Mensagem(&v, "lbNumeroCarteira"),
                  QStringLiteral("Número da Carteira: no máximo 20 caracteres na versão 4.00.00 do TISS (tem 21) (aperte F4 para procurar)"));
        Cola(&v, "edNumeroCarteira", QStringLiteral("00") + QChar(0x01) + QStringLiteral("01"));
        EXPECT_TRUE(Mensagem(&v, "lbNumeroCarteira")
                        .startsWith(QStringLiteral("Número da Carteira: tem um caractere de controle (U+0001) que a mensagem TISS não aceita")))
            << Mensagem(&v, "lbNumeroCarteira").toStdString();
        const int antes = sequencia();
        Envia(v);
        EXPECT_TRUE(v.isVisible()) << "not sent";
        EXPECT_EQ(sequencia(), antes);
        EXPECT_TRUE(enviadas.isEmpty());
        v.QDialog::done(QDialog::Rejected);
    }
    {
        // 3.x versions carry the CNS: 15 characters.
        TfrmVerificaElegibilidadePresenter p;
        TfrmVerificaElegibilidadeView &v = p.View();
        Abre(&v);
        Digita(&v, "edRegistroANS", QStringLiteral("123456"));
        EscolheCodigo(&v, "edVERSAO_TISS", QStringLiteral("331"));
        Cola(&v, "edNumeroCNS", QString(16, u'7'));
        EXPECT_EQ(Mensagem(&v, "lbNumeroCNS"),
                  QStringLiteral("Cartão Nacional de Saúde: no máximo 15 caracteres na versão 3.03.01 do TISS (tem 16)"));
        Cola(&v, "edNumeroCNS", QString(15, u'7'));
        EXPECT_EQ(Mensagem(&v, "lbNumeroCNS"), QString());
        v.QDialog::done(QDialog::Rejected);
    }
    {
        TfrmStatusProtocoloPresenter p;
        auto &v = p.BaseView();
        Abre(&v);
        Digita(&v, "edRegistroANS", QStringLiteral("123456"));
        Cola(&v, "edStatusProtocolo", QString(13, u'9'));
        EXPECT_EQ(Mensagem(&v, "lblStatusProtocolo"),
                  QStringLiteral("Nro. Protocolo: no máximo 12 caracteres na versão 4.00.00 do TISS (tem 13)"));
        v.QDialog::done(QDialog::Rejected);
    }
}

// An appeal: the contratado's code at the insurer, longer than the message
// takes, is named at its field on the appeal; a protocol of 13 digits is
// refused where it is typed; nothing is stored.
TEST_F(LimitesCamposTest, RecursoCodigoNaOperadoraEProtocoloNoCampo)
{
    Exec(QStringLiteral("UPDATE CONTRATADO_OPERADORA SET CODIGO = ? WHERE ID_OPERADORA = ?"), {QString(15, u'C'), idOperadora});
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("INSERT INTO RECURSO_GLOSA (ID_RECURSO_GLOSA, ID_OPERADORA, ID_CONTRATADO, ODONTO, NRO_RECURSO_PRESTADOR, "
                          "OBJETO_RECURSO, NUMERO_LOTE, NUMERO_PROTOCOLO, VALOR_TOTAL, DATA_RECURSO) "
                          "VALUES (GEN_ID(GEN_RECURSO_GLOSA_ID, 1), ?, 1, 'N', '000000555', '1', '77', '1234', 10, '2026-12-01') "
                          "RETURNING ID_RECURSO_GLOSA"),
           {idOperadora});
    const int recurso = q.value(0, 0).toInt();
    TfrmRECURSO_GLOSACRUDPresenter p(TTipoRecurso::trMedico);
    NoProximoModal([&](QWidget *w) {
        EXPECT_EQ(Texto(w, "dbtxtCODIGO_OPERADORA"), QString(15, u'C'));
        Cola(w, "edNUMERO_PROTOCOLO", QString(13, u'9'));
        EXPECT_EQ(Mensagem(w, "lblNUMERO_PROTOCOLO"),
                  QStringLiteral("Nº Protocolo: no máximo 12 dígitos na versão 4.03.00 do TISS (tem 13)"));
        Grava(w);
        EXPECT_TRUE(w->isVisible()) << "refused";
        EXPECT_EQ(Mensagem(w, "lblCODIGO_OPERADORA"),
                  QStringLiteral("Código na Operadora: no máximo 14 caracteres na versão 4.03.00 do TISS (tem 15)"));
        static_cast<QDialog *>(w)->QDialog::done(QDialog::Rejected);
    });
    p.Update(recurso);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NUMERO_PROTOCOLO FROM RECURSO_GLOSA")).toString(), QStringLiteral("1234"));
}
