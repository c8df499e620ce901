#pragma once
// The request-message screens on the guide screens' database: the insurer
// 123456 (key idOperadora, TISS 4.00, contratado code C77), its beneficiary
// card 0001, and a send window that records what reaches it.

#include "ui/guides/GuiaTelaFixture.h"

#include "exchange/OperadoraTeste.h"
#include "exchange/uEnvioWSDL.h"
#include "exchange/ui/ufrmBaseOutrasMensagens.h"
#include "tiss/TissTestSupport.h"
#include "tiss/xml/uTextoLatin1.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

class JanelaEnvioGravada : public IEnvioWSDLView {
public:
    explicit JanelaEnvioGravada(QList<TMensagemTISS> *m) : m_m(m) {}
    void Mostrar(const QList<TMensagemTISS> &Mensagens, const QList<TArquivoIgnorado> &) override { *m_m += Mensagens; }

private:
    QList<TMensagemTISS> *m_m;
};

class OutrasMensagensTest : public GuiaTelaTest {
protected:
    void SetUp() override
    {
        GuiaTelaTest::SetUp();
        // The program keeps its one registration under key 1, with its codes at the insurers.
        Exec(QStringLiteral("UPDATE CONTRATADO SET ID_CONTRATADO = 1"));
        Exec(QStringLiteral("UPDATE CONTRATADO_OPERADORA SET ID_CONTRATADO = 1"));
        envioAnterior = TEnvioWSDL::Factory();
        TEnvioWSDL::SetViewFactory([this] { return std::make_unique<JanelaEnvioGravada>(&enviadas); });
    }
    void TearDown() override
    {
        // The program's send window goes back: the tests after these open it.
        TEnvioWSDL::SetViewFactory(envioAnterior);
        GuiaTelaTest::TearDown();
    }
    TEnvioWSDL::ViewFactory envioAnterior;
    void Endpoint(const char *servico, int id = -1)
    {
        OperadoraTeste::NovoEndpoint(id < 0 ? idOperadora : id, QString::fromLatin1(servico),
                                     QStringLiteral("https://127.0.0.1:1/tiss"));
    }
    static void Abre(QWidget *v)
    {
        v->show();
        QApplication::processEvents();
    }
    // Back on the screen after a window of its own closed.
    static void Reativa(QWidget *v)
    {
        v->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(v));
    }
    static void Envia(TfrmBaseOutrasMensagens &v)
    {
        v.btnEnviar->setFocus();
        QTest::keyClick(v.btnEnviar, Qt::Key_Space);
        QApplication::processEvents();
    }
    // The one message that reached the send window: its text, checked against the XSD of its version.
    QString Enviada()
    {
        EXPECT_EQ(enviadas.size(), 1);
        if (enviadas.size() != 1) return {};
        const TMensagemTISS &m = enviadas.front();
        EXPECT_EQ(m.IdOperadora, idOperadora);
        EXPECT_TRUE(m.FileName.startsWith(folder->path() + QStringLiteral("/TRANSMISSAO/123456/"))) << m.FileName.toStdString();
        QFile f(m.FileName);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString xml = XMLDeBytes(f.readAll());
        const auto padrao = QRegularExpression(QStringLiteral("<ans:Padrao>([0-9.]+)</ans:Padrao>")).match(xml);
        EXPECT_TRUE(padrao.hasMatch());
        EXPECT_EQ(ErrosXSD(xml, padrao.captured(1).replace(u'.', u'_')), QString());
        return xml;
    }
    static QString Elemento(const QString &xml, const QString &nome)
    {
        const auto m = QRegularExpression(QStringLiteral("<ans:%1>([^<]*)</ans:%1>").arg(nome)).match(xml);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("<absent>");
    }
    static QStringList Elementos(const QString &xml, const QString &nome)
    {
        QStringList r;
        auto it = QRegularExpression(QStringLiteral("<ans:%1>([^<]*)</ans:%1>").arg(nome)).globalMatch(xml);
        while (it.hasNext()) r << it.next().captured(1);
        return r;
    }
    static int Arquivos(const QString &pasta)
    {
        return int(QDir(pasta).entryList(QDir::Files).size());
    }

    QList<TMensagemTISS> enviadas;
};
