/*
 * Drives the contratado registration screen against a Firebird database and checks what it shows,
 * what it stores and what the shared instance then holds. A screen test seeds rows with SQL,
 * queues a handler with ModalHelper::OnNextModal and only then calls Update or InsertNew, because
 * that call opens the modal screen the handler works in. The handler types, clicks, copies what it
 * saw into locals and closes the screen; the expectations run once the call has returned. The last
 * test needs no screen and checks how certificate subjects are split into name and document.
 */
#include "core/uConfig.h"
#include "core/uContratadoCadastrado.h"
#include "core/uGlobal.h"
#include "platform/Connection.h"
#include "registries/uCertificadoDigital.h"
#include "registries/ui/ufrmContratadoCRUDView.h"
#include "registries/ui/ufrmContratadoOperadora.h"
#include "registries/ui/ufrmContratadoOperadoraCRUDView.h"
#include "registries/udmContratado.h"
#include "support/TestEnvironment.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace {

// The two final digits are check digits, so the number has to stay consistent to pass validation:
// the weighted sum of the first twelve is 102, 102 mod 11 is 3 and 11 - 3 gives 8; with that 8
// included the second sum is 120, 120 mod 11 is 10 and 11 - 10 gives 1.
const QString kCNPJ = QStringLiteral("11222333000181");

// GoogleTest builds a new fixture for each TEST_F, so recorded messages do not carry over from one
// test to the next. Within a test that loops over cases they do accumulate, unless the loop clears
// them.
class ContratadoScreen : public ::testing::Test {
protected:
    // Returns the first column of the first row, or an invalid QVariant when the query has no
    // rows. Through toInt() or toString() that reads as 0 or an empty string, so a check against
    // those values cannot tell a missing row from an empty field.
    QVariant scalar(const QString &sql, const QVariantList &v = {})
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(sql, v);
        return q.rowCount() ? q.value(0, 0) : QVariant();
    }
    void exec(const QString &sql, const QVariantList &v = {})
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(sql, v);
    }
    // A complete registration stored, with an optional council.
    void registra(const QString &conselho = QStringLiteral("6"))
    {
        // UPDATE OR INSERT without MATCHING goes by the primary key, so a municipality that is
        // already stored is updated and does not fail as a duplicate.
        exec(QStringLiteral("UPDATE OR INSERT INTO TBL_MUNICIPIO (CODIGO, DESCRICAO, UF) VALUES ('3550308', 'São Paulo', 'SP')"));
        // The id is fixed at 1 because the tests open this row with Update(1). Only the CNPJ and
        // the council vary as parameters; the phone 1133334444 is the value later checks compare
        // against to see whether a save happened.
        exec(QStringLiteral("INSERT INTO CONTRATADO (ID_CONTRATADO, NOME, CPF, CNPJ, NUMERO_CNES, TIPO_LOGRADOURO, LOGRADOURO, "
                            "NUMERO, COMPLEMENTO, IBGE_MUNICIPIO, CEP, TELEFONE, EMAIL, SIGLA_CONSELHO, NUMERO_CONSELHO, "
                            "UF_CONSELHO, CBOS) VALUES (1, 'Clínica Velmorante', '', ?, '1234567', '081', 'Paulista', '1000', "
                            "'', '3550308', '01310100', '1133334444', 'contato@clinica.com.br', ?, '', '35', '')"),
             {kCNPJ, conselho});
    }
    static void ativa(QWidget *w)
    {
        // Qt delivers focus changes only within an active window. Without this, the setFocus calls
        // in digita would not make an edit lose focus and its exit check would not run. The result
        // of the wait is dropped on purpose: on a timeout the test goes on and its expectations
        // decide.
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
        QApplication::processEvents();
    }
    // Types into an edit and leaves it, so its exit check runs.
    static void digita(QWidget &view, const char *nome, const QString &texto, const char *proximo = "edNOME")
    {
        auto *e = view.findChild<QLineEdit *>(QLatin1String(nome));
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_NE(e, nullptr) << nome;
        e->setFocus(Qt::OtherFocusReason);
        e->clear();
        QTest::keyClicks(e, texto);
        // proximo must name another widget of the view, otherwise focus never leaves the edit.
        // That is why edNOME, the default target, is itself typed with a different one.
        view.findChild<QWidget *>(QLatin1String(proximo))->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // Gives the error text shown at a label; a field without an error gives an empty string.
    static QString mensagem(QWidget &view, const char *label)
    {
        return TfrmTemplateCRUDView::LabelMessage(view.findChild<QLabel *>(QLatin1String(label)));
    }
    // Leaves the screen without saving whatever state it is in.
    static void sai(TfrmContratadoCRUDView &view)
    {
        // The presenter call that opened the screen returns only when the screen closes, so one
        // left open by a refused save would block the test. After a successful save it is already
        // hidden and there is nothing to reject.
        if (view.isVisible()) view.reject();
    }
    // A table name cannot be bound as a ? parameter, so it is joined into the SQL; callers pass
    // literals.
    int contar(const char *tabela) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt(); }

    // Declared before notify, so it is built first and destroyed last.
    TestEnv::ProgramFolder folder;
    // Messages()[0] is the first message since the fixture was built or since the last Clear().
    NotifyRecorder notify;
};

// A PKCS#12 file with a certificate of the subject given, protected by the password.
void criaPkcs12(const QString &arquivo, const char *nomeComum, const char *senha)
{
    EVP_PKEY *chave = EVP_RSA_gen(2048);
    X509 *cert = X509_new();
    // X.509 versions count from zero, so 2 means version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // Both limits are offsets in seconds from now: valid from this moment for 365 * 24 * 3600 =
    // 31,536,000 seconds. The certificate test computes its expected end date with the same
    // figure, so change the two together.
    X509_gmtime_adj(X509_getm_notAfter(cert), 365L * 24 * 3600);
    X509_set_pubkey(cert, chave);
    // This pointer belongs to the certificate: entries added through it change the subject in
    // place, and it must not be freed separately.
    X509_NAME *nome = X509_get_subject_name(cert);
    auto entrada = [nome](const char *k, const char *v) {
        // The first -1 lets OpenSSL measure the text up to its terminator, the second appends the
        // entry at the end, and the 0 starts a new name component. The subject therefore keeps the
        // order of the calls below.
        X509_NAME_add_entry_by_txt(nome, k, MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(v), -1, -1, 0);
    };
    entrada("C", "BR");
    entrada("O", "ICP-Brasil");
    entrada("OU", "Certificado PJ A1");
    entrada("CN", nomeComum);
    // The issuer is a copy of the subject, which makes the certificate self-signed. It has to come
    // after the last entrada call, or the copy would lack the later entries.
    X509_set_issuer_name(cert, nome);
    // The signature covers the fields set above, so a change made after it would invalidate the
    // certificate.
    X509_sign(cert, chave, EVP_sha256());
    // The null pointer means no extra chain certificates, and the zeros leave algorithms,
    // iteration counts and key type at the library's defaults.
    PKCS12 *p12 = PKCS12_create(senha, "teste", chave, cert, nullptr, 0, 0, 0, 0, 0);
    unsigned char *der = nullptr;
    // With der null on entry, OpenSSL allocates the buffer itself and returns its length, hence
    // the OPENSSL_free below.
    const int n = i2d_PKCS12(p12, &der);
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly)) f.write(reinterpret_cast<const char *>(der), n);
    OPENSSL_free(der);
    PKCS12_free(p12);
    X509_free(cert);
    EVP_PKEY_free(chave);
}

} // namespace

// The generator holds the last batch number used, while the screen shows and accepts the next one.
// A generator at 41 is shown as 42, and a typed N is stored as N - 1: 42 leaves 41, 100 gives 99.
// Typing 41 moves it back to 40, which is accepted here because the test stores no batch.
TEST_F(ContratadoScreen, NextBatchNumberIsShownAndATypedOneSetsTheGenerator)
{
    registra();
    struct Caso {
        const char *digitado;
        qint64 gerador;   // after the save
    } casos[] = {{"42", 41}, {"100", 99}, {"41", 40}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        // Each round saves a different generator value, so it goes back to 41 for the screen to
        // show 42 again.
        exec(QStringLiteral("SET GENERATOR GEN_LOTE_ID TO 41"));
        TfrmContratadoCRUDPresenter p;
        QString mostrado;
        ModalHelper::OnNextModal([&](QWidget *) {
            TfrmContratadoCRUDView &v = p.View();
            ativa(&v);
            mostrado = v.edProximoLote->text();
            digita(v, "edProximoLote", QString::fromLatin1(c.digitado));
            // The phone is changed as well, so that the check below can tell that the row was
            // saved together with the number.
            digita(v, "edTELEFONE", QStringLiteral("1155556666"));
            v.btnAcao->click();
            sai(v);
        });
        p.Update(1);
        EXPECT_EQ(mostrado, QStringLiteral("42"));
        // GEN_ID with a step of 0 reads the generator without advancing it.
        EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_ID, 0) FROM RDB$DATABASE")).toLongLong(), c.gerador);
        EXPECT_EQ(scalar(QStringLiteral("SELECT TELEFONE FROM CONTRATADO")).toString(), QStringLiteral("1155556666"));
        // Puts the old phone back, so the next round's check cannot pass on the value this round
        // saved.
        exec(QStringLiteral("UPDATE CONTRATADO SET TELEFONE = '1133334444'"));
    }
    EXPECT_TRUE(notify.Messages().empty()) << notify.Texts().join(u'|').toStdString();
    // Saved through the screen: the provider table has the contratado.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_EXECUTANTE WHERE CNPJ = ?"), {kCNPJ}).toInt(), 1);
}

// A typed 30 means a last batch of 29, which is below the stored batch 50. The refusal covers the
// whole save: the generator stays at 50 and the changed phone is not written either.
TEST_F(ContratadoScreen, ANumberBelowAStoredBatchIsRefusedAndNothingIsSaved)
{
    registra();
    exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, SEQUENCIA) VALUES (50, 0, 1)"));
    exec(QStringLiteral("SET GENERATOR GEN_LOTE_ID TO 50"));
    TfrmContratadoCRUDPresenter p;
    bool ficouAberta = false;
    ModalHelper::OnNextModal([&](QWidget *) {
        TfrmContratadoCRUDView &v = p.View();
        ativa(&v);
        digita(v, "edProximoLote", QStringLiteral("30"));
        digita(v, "edTELEFONE", QStringLiteral("1155556666"));
        v.btnAcao->click();
        // Read before sai, which closes the screen and would make the answer false in every case.
        ficouAberta = v.isVisible();
        sai(v);
    });
    p.Update(1);
    EXPECT_TRUE(ficouAberta);
    ASSERT_FALSE(notify.Messages().empty());
    EXPECT_EQ(notify.Messages()[0].request.text, QStringLiteral("O número do último lote não pode ser menor que o do lote 50, já gerado"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_ID, 0) FROM RDB$DATABASE")).toLongLong(), 50);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TELEFONE FROM CONTRATADO")).toString(), QStringLiteral("1133334444"));
}

// A batch whose message was stored and that was deleted since still holds
// its number: below it is refused, equal to it is saved.
TEST_F(ContratadoScreen, ANumberBelowADeletedSentBatchIsRefusedAndEqualToItIsSaved)
{
    registra();
    exec(QStringLiteral("INSERT INTO LOTE (ID_LOTE, ID_OPERADORA, SEQUENCIA, XML) VALUES (50, 0, 1, 'x')"));
    exec(QStringLiteral("DELETE FROM LOTE WHERE ID_LOTE = 50"));
    // The limit applies to the last batch, one below the number typed: 40 gives 39 and 50 gives
    // 49, both under 50 and refused, while 51 gives exactly 50 and is saved.
    struct Caso {
        const char *digitado;   // the next batch
        qint64 gerador;         // after the screen closed
        bool aberta;            // the screen stayed open
    } casos[] = {{"40", 30, true}, {"50", 30, true}, {"51", 50, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        // Starts well below 50, with the row already deleted, so neither the generator nor the
        // LOTE table can account for the refusal by itself.
        exec(QStringLiteral("SET GENERATOR GEN_LOTE_ID TO 30"));
        // Without this, Messages()[0] would still be the message of an earlier round, and the
        // accepted case would find messages that are not its own.
        notify.Clear();
        TfrmContratadoCRUDPresenter p;
        bool ficouAberta = false;
        ModalHelper::OnNextModal([&](QWidget *) {
            TfrmContratadoCRUDView &v = p.View();
            ativa(&v);
            digita(v, "edProximoLote", QString::fromLatin1(c.digitado));
            v.btnAcao->click();
            ficouAberta = v.isVisible();
            sai(v);
        });
        p.Update(1);
        EXPECT_EQ(ficouAberta, c.aberta);
        EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_ID, 0) FROM RDB$DATABASE")).toLongLong(), c.gerador);
        if (c.aberta) {
            ASSERT_FALSE(notify.Messages().empty());
            EXPECT_EQ(notify.Messages()[0].request.text,
                      QStringLiteral("O número do último lote não pode ser menor que o do lote 50, já gerado"));
        } else {
            EXPECT_TRUE(notify.Messages().empty()) << notify.Texts().join(u'|').toStdString();
        }
    }
}

// The number goes with the save: a save the database refuses leaves the generator where it was.
TEST_F(ContratadoScreen, ARefusedSaveLeavesTheBatchGeneratorAlone)
{
    registra();
    exec(QStringLiteral("SET GENERATOR GEN_LOTE_ID TO 41"));
    GetConfig().Conexao().executeImmediate(QStringLiteral("CREATE EXCEPTION E_TESTE_CONTRATADO 'cadastro recusado pelo teste'"));
    // Fires on UPDATE only, so the row inserted by registra is already in place and the failure
    // comes from the screen's own save.
    GetConfig().Conexao().executeImmediate(QStringLiteral(
        "CREATE TRIGGER T_TESTE_CONTRATADO FOR CONTRATADO BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_CONTRATADO; END"));
    TfrmContratadoCRUDPresenter p;
    bool ficouAberta = false;
    ModalHelper::OnNextModal([&](QWidget *) {
        TfrmContratadoCRUDView &v = p.View();
        ativa(&v);
        digita(v, "edProximoLote", QStringLiteral("100"));
        digita(v, "edTELEFONE", QStringLiteral("1155556666"));
        v.btnAcao->click();
        ficouAberta = v.isVisible();
        sai(v);
    });
    p.Update(1);
    EXPECT_TRUE(ficouAberta);
    ASSERT_FALSE(notify.Messages().empty());
    EXPECT_TRUE(notify.Messages()[0].request.text.contains(QStringLiteral("cadastro recusado pelo teste")))
        << notify.Texts().join(u'|').toStdString();
    // Firebird does not undo a GEN_ID change on rollback, so rolling back the refused save would
    // not by itself bring back 41 if the number had been moved that way first.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(GEN_LOTE_ID, 0) FROM RDB$DATABASE")).toLongLong(), 41);
}

TEST_F(ContratadoScreen, NewRegistrationIsCheckedOnLeavingEachFieldAndSavedWhole)
{
    exec(QStringLiteral("UPDATE OR INSERT INTO TBL_MUNICIPIO (CODIGO, DESCRICAO, UF) VALUES ('3550308', 'São Paulo', 'SP')"));
    EXPECT_FALSE(ContratadoCadastrado());
    TfrmContratadoCRUDPresenter p;
    QString cpf, email, emailOk, municipio;
    bool recusou = false;
    ModalHelper::OnNextModal([&](QWidget *) {
        TfrmContratadoCRUDView &v = p.View();
        ativa(&v);
        // Eleven equal digits satisfy the CPF check-digit arithmetic (the first sum is 54, 54 mod
        // 11 is 10, 11 - 10 gives 1), so refusing this number takes a separate rule for repeated
        // digits.
        digita(v, "edCPF", QStringLiteral("11111111111"));
        cpf = mensagem(v, "lblCNPJ_CPF");
        digita(v, "edEMAIL", QStringLiteral("a@b.c"));
        email = mensagem(v, "lblEMAIL");
        // Differs from the refused address in having two letters between the @ and the dot instead
        // of one.
        digita(v, "edEMAIL", QStringLiteral("a@bc.d"));
        emailOk = mensagem(v, "lblEMAIL");
        // OK with errors: the warning box, and the screen stays.
        v.btnAcao->setEnabled(true);
        v.btnAcao->click();
        recusou = v.isVisible();
        // The invalid CPF has to go before the second OK, since its error would hold up the save
        // again.
        digita(v, "edCPF", QString());
        digita(v, "edCNPJ", kCNPJ);
        digita(v, "edNOME", QStringLiteral("Clinica Velmorante"), "edCNPJ");
        digita(v, "edNUMERO_CNES", QStringLiteral("1234567"));
        digita(v, "edTIPO_LOGRADOURO", QStringLiteral("081"));
        digita(v, "edLOGRADOURO", QStringLiteral("Paulista"));
        digita(v, "edNUMERO", QStringLiteral("1000"));
        digita(v, "edIBGE_MUNICIPIO", QStringLiteral("3550308"));
        // The name is looked up from the code when the code field is left, so it can be read only
        // after digita has moved the focus away.
        municipio = v.findChild<QLineEdit *>(QStringLiteral("dbtxtMUNICIPIO"))->text();
        digita(v, "edCEP", QStringLiteral("01310100"));
        digita(v, "edTELEFONE", QStringLiteral("1133334444"));
        v.btnAcao->click();
        sai(v);
    });
    p.InsertNew();
    EXPECT_EQ(cpf, QStringLiteral("Cpf Inválido"));
    EXPECT_EQ(email, QStringLiteral("E-Mail inválido"));
    EXPECT_EQ(emailOk, QString());
    EXPECT_EQ(municipio, QStringLiteral("São Paulo"));
    EXPECT_TRUE(recusou);
    ASSERT_FALSE(notify.Messages().empty());
    EXPECT_EQ(notify.Messages()[0].request.text, QStringLiteral("Há erros - Verifique os campos destacados em vermelho"));
    // Joins name and id to check both in one query: the first registration must receive id 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME || '/' || ID_CONTRATADO FROM CONTRATADO")).toString(),
              QStringLiteral("Clinica Velmorante/1"));
    // The shared contratado was reloaded, and the menu sees it.
    EXPECT_EQ(GetContratado().FieldByName(QStringLiteral("CNPJ")).AsString(), kCNPJ);
    EXPECT_TRUE(ContratadoCadastrado());
}

TEST_F(ContratadoScreen, FirstCodeOfANewRegistrationWaitsForItsErrorsToBeCorrected)
{
    TfrmContratadoCRUDPresenter p;
    bool aberta = false;
    ModalHelper::OnNextModal([&](QWidget *) {
        TfrmContratadoCRUDView &v = p.View();
        ativa(&v);
        p.ContratadoOperadora().View().btnIncluir->click();   // no code screen opens: the message box instead
        aberta = v.isVisible();
        sai(v);
    });
    p.InsertNew();
    EXPECT_TRUE(aberta);
    ASSERT_FALSE(notify.Messages().empty());
    const QString texto = notify.Messages()[0].request.text;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Por favor corriga as informações do Contratado, antes de incluir Código na Operadora:\r")))
        << texto.toStdString();
    // Accepts the line whether the errors are separated by line feeds or by carriage returns.
    EXPECT_TRUE(texto.split(u'\n').contains(QStringLiteral("Nome não informado")) || texto.contains(QStringLiteral("\rNome não informado")))
        << texto.toStdString();
    EXPECT_EQ(contar("CONTRATADO"), 0);
    EXPECT_EQ(contar("CONTRATADO_OPERADORA"), 0);
}

TEST_F(ContratadoScreen, FirstCodeSavesTheNewRegistrationAndTheCodeReachesTheProvider)
{
    exec(QStringLiteral("UPDATE OR INSERT INTO TBL_MUNICIPIO (CODIGO, DESCRICAO, UF) VALUES ('3550308', 'São Paulo', 'SP')"));
    // Clears any operator already holding this register number, so the lookup from the code screen
    // can find only the one inserted next.
    exec(QStringLiteral("DELETE FROM OPERADORA WHERE REGISTRO_ANS = '005711'"));
    SqlQuery op(GetConfig().Conexao());
    op.exec(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, REGISTRO_ANS, CNPJ, NOME_FANTASIA, RAZAO_SOCIAL, ATIVO) "
                           "VALUES (0, '005711', '92693118000160', 'Bradesco', 'Bradesco', 'S') RETURNING ID_OPERADORA"));
    // The insert passes 0 as id, so the id actually stored is taken from RETURNING and not
    // assumed.
    const int idOperadora = op.value(0, 0).toInt();

    TfrmContratadoCRUDPresenter p;
    QString reescrito, nomeOperadora;
    bool compartilhadoAntesDoOk = false;
    int linhas = 0;
    ModalHelper::OnNextModal([&](QWidget *) {
        TfrmContratadoCRUDView &v = p.View();
        ativa(&v);
        const char *const campos[][2] = {
            {"NOME", "Clínica Velmorante"}, {"CNPJ", "11222333000181"}, {"NUMERO_CNES", "1234567"},
            {"TIPO_LOGRADOURO", "081"}, {"LOGRADOURO", "Paulista"}, {"NUMERO", "1000"}, {"IBGE_MUNICIPIO", "3550308"},
            {"CEP", "01310100"}, {"TELEFONE", "1133334444"}, {"EMAIL", "contato@clinica.com.br"}};
        // Fills the model directly instead of typing, since the exit checks are covered by another
        // test. The texts are decoded as UTF-8 because of the accented name.
        for (const auto &c : campos) p.Model().FieldByName(QString::fromLatin1(c[0])).SetAsString(QString::fromUtf8(c[1]));
        // Queued from inside the running handler, before the click that opens the second screen:
        // the outer handler has already been used up by the registration screen.
        ModalHelper::OnNextModal([&](QWidget *w) {
            auto *codigo = qobject_cast<TfrmContratadoOperadoraCRUDView *>(w);
            // If some other dialog opens instead, closing it lets the click return, and the
            // expectations fail instead of the test hanging.
            if (!codigo) {
                w->close();
                return;
            }
            ativa(codigo);
            // Leaving the field pads the number to six digits, 5711 becoming 005711, and fetches
            // the operator's name.
            digita(*codigo, "edOPE_CODIGO", QStringLiteral("5711"), "edCODIGO");
            reescrito = codigo->findChild<QLineEdit *>(QStringLiteral("edOPE_CODIGO"))->text();
            nomeOperadora = codigo->findChild<QLineEdit *>(QStringLiteral("dbtxtNOME_FANTASIA"))->text();
            digita(*codigo, "edCODIGO", QStringLiteral("B-77"), "edOPE_CODIGO");
            codigo->btnAcao->click();
            if (codigo->isVisible()) codigo->reject();
        });
        p.ContratadoOperadora().View().btnIncluir->click();
        // Taken before OK is clicked on the registration: adding the first code must already have
        // saved the contratado and reloaded the shared instance, as the code's row refers to its
        // id.
        compartilhadoAntesDoOk = !GetContratado().DataSet().IsEmpty();
        linhas = p.Model().DatasetContratadoOperadora().RecordCount();
        v.btnAcao->setEnabled(true);
        v.btnAcao->click();
        sai(v);
    });
    p.InsertNew();
    EXPECT_TRUE(notify.Messages().empty()) << notify.Texts().join(u'|').toStdString();
    EXPECT_TRUE(compartilhadoAntesDoOk);
    EXPECT_EQ(reescrito, QStringLiteral("005711"));
    EXPECT_EQ(nomeOperadora, QStringLiteral("Bradesco"));
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CODIGO FROM CONTRATADO_OPERADORA WHERE ID_CONTRATADO = 1 AND ID_OPERADORA = ?"),
                     {idOperadora}).toString(),
              QStringLiteral("B-77"));
    // The final OK must update the row saved along with the first code, not insert a second one.
    EXPECT_EQ(contar("CONTRATADO"), 1);
    // The code must also have been copied to the provider that carries the same CNPJ.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PO.CODIGO FROM PRESTADOR_EXECUTANTE_OPERADORA PO JOIN PRESTADOR_EXECUTANTE P "
                                    "ON P.ID_PRESTADOR_EXECUTANTE = PO.ID_PRESTADOR_EXECUTANTE WHERE P.CNPJ = ?"),
                     {kCNPJ}).toString(),
              QStringLiteral("B-77"));
}

// The council's fields share one label. Code 99 is invalid from the moment the screen opens, and
// leaving the number and state fields afterwards must not wipe its message while the council
// itself is still wrong.
TEST_F(ContratadoScreen, AStoredInvalidCouncilStaysReportedAtItsSharedLabel)
{
    registra(QStringLiteral("99"));
    TfrmContratadoCRUDPresenter p;
    QString aoAbrir, depois;
    bool aberta = false;
    ModalHelper::OnNextModal([&](QWidget *) {
        TfrmContratadoCRUDView &v = p.View();
        ativa(&v);
        aoAbrir = mensagem(v, "lblCONSELHO");
        digita(v, "edNUMERO_CONSELHO", QStringLiteral("12345"));
        v.findChild<QWidget *>(QStringLiteral("edUF_CONSELHO"))->setFocus(Qt::OtherFocusReason);
        v.findChild<QWidget *>(QStringLiteral("edNOME"))->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        depois = mensagem(v, "lblCONSELHO");
        v.btnAcao->click();
        aberta = v.isVisible();
        sai(v);
    });
    p.Update(1);
    EXPECT_EQ(aoAbrir, QStringLiteral("Conselho inválido"));
    EXPECT_EQ(depois, QStringLiteral("Conselho inválido"));
    EXPECT_TRUE(aberta);
    // Still empty, as registra stored it, so the typed 12345 was not saved.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMERO_CONSELHO FROM CONTRATADO")).toString(), QString());
}

TEST_F(ContratadoScreen, DeleteLeavesANewRegistrationAndTheSharedInstanceEmpty)
{
    registra();
    exec(QStringLiteral("INSERT INTO CONTRATADO_OPERADORA (ID_CONTRATADO, ID_OPERADORA, CODIGO, ULTIMO_LOTE) VALUES (1, 999, 'X', 0)"));
    // The shared instance has to hold the row at this point, or finding it empty at the end would
    // prove nothing.
    ASSERT_FALSE(GetContratado().DataSet().IsEmpty());
    TfrmContratadoCRUDPresenter p;
    // Both start at values other than the expected ones, so the test fails if the handler never
    // runs.
    TCRUDOperation modo = TCRUDOperation::doShow;
    DatasetState estado = DatasetState::dsInactive;
    ModalHelper::OnNextModal([&](QWidget *) {
        TfrmContratadoCRUDView &v = p.View();
        ativa(&v);
        // The answer is set up before the click, because the confirmation is asked while the click
        // is still being handled.
        notify.Answer(NotifyButton::Ok);
        v.btnDelete->click();
        modo = v.CRUDOperation();
        estado = p.Model().DataSet().State();
        sai(v);
    });
    p.Update(1);
    ASSERT_FALSE(notify.Messages().empty());
    EXPECT_EQ(notify.Messages()[0].request.text, QStringLiteral("Deseja realmente EXCLUIR o Cadastro?"));
    EXPECT_EQ(modo, TCRUDOperation::doInsert);
    EXPECT_EQ(estado, DatasetState::dsInsert);
    EXPECT_EQ(contar("CONTRATADO"), 0);
    EXPECT_EQ(contar("CONTRATADO_OPERADORA"), 0);   // a new registration inherits no codes
    EXPECT_TRUE(GetContratado().DataSet().IsEmpty());
}

TEST_F(ContratadoScreen, CertificateFileShowsItsNameDocumentAndValidity)
{
    registra();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("empresa.pfx"));
    // The common name has the form name:document, which the screen must split into its two
    // separate fields.
    criaPkcs12(arquivo, "CLINICA VELMORANTE LTDA:11222333000181", "s3nha-de-teste");

    TfrmContratadoCRUDPresenter p;
    // These two hooks stand in for the file dialog and the password prompt, so no further window
    // opens during the test.
    p.EscolheArquivoCertificado = [&] { return arquivo; };
    QString senhaDigitada = QStringLiteral("errada");
    // Captures by reference, so changing senhaDigitada between the two clicks changes what the
    // second one receives.
    p.PedeSenhaCertificado = [&]() -> std::optional<QString> { return senhaDigitada; };
    QString doc, nome, de, ate, docComErro;
    ModalHelper::OnNextModal([&](QWidget *) {
        TfrmContratadoCRUDView &v = p.View();
        ativa(&v);
        v.btnSelecionarAssinatura->click();   // wrong password: a message, nothing shown
        docComErro = v.edCertCpfCnpj->text();
        senhaDigitada = QStringLiteral("s3nha-de-teste");
        v.btnSelecionarAssinatura->click();
        doc = v.edCertCpfCnpj->text();
        nome = v.edCertRazaoSocial->text();
        de = v.edCertValidadeDe->text();
        ate = v.edCertValidadeAte->text();
        sai(v);
    });
    p.Update(1);
    EXPECT_EQ(docComErro, QString());
    // Exactly one message: the wrong password reports itself and the correct one adds nothing.
    ASSERT_EQ(notify.Messages().size(), 1u);
    EXPECT_EQ(notify.Messages()[0].request.text, QStringLiteral("Senha do certificado incorreta ou arquivo danificado"));
    // No part of the password may appear in the text shown to the user.
    EXPECT_FALSE(notify.Messages()[0].request.text.contains(QStringLiteral("s3nha")));
    EXPECT_EQ(doc, kCNPJ);
    EXPECT_EQ(nome, QStringLiteral("CLINICA VELMORANTE LTDA"));
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    // A certificate stores its limits in UTC while the screen shows local dates, so the expected
    // values are converted before the time is cut off.
    EXPECT_EQ(de, agora.toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(ate, agora.addSecs(365L * 24 * 3600).toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST(CertificadoDigital, SubjectParts)
{
    // The document is what follows the colon in the CN, fourteen digits for a CNPJ or eleven for a
    // CPF, and the name is what precedes it. Without a colon the document is empty and the whole
    // CN is the name; the other subject attributes play no part.
    struct Caso {
        const char *assunto, *doc, *nome;
    } casos[] = {
        {"CN=EMPRESA X:11222333000181, OU=AC, O=ICP-Brasil, C=BR", "11222333000181", "EMPRESA X"},
        {"CN=JOSE DA SILVA:52998224725, C=BR", "52998224725", "JOSE DA SILVA"},
        {"CN=Sem documento, O=Teste", "", "Sem documento"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(CpfCnpjDoAssunto(QString::fromUtf8(c.assunto)), QString::fromUtf8(c.doc)) << c.assunto;
        EXPECT_EQ(RazaoSocialDoAssunto(QString::fromUtf8(c.assunto)), QString::fromUtf8(c.nome)) << c.assunto;
    }
    // A file that cannot be read must raise the program's own exception instead of returning an
    // empty certificate.
    EXPECT_THROW(LeCertificadoPKCS12(QStringLiteral("/nonexistent/file.pfx"), QString()), EVelmorante);
}
