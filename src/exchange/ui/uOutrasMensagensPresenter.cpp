/*
 * Drives a request-message screen from the insurer's lookup to the saved or sent message. Inicia
 * and IniciaBeneficiario hang handlers on the view; leaving the register field opens the insurer
 * model, whose current record then supplies the name, the id, the TISS version and the message's
 * destination. The beneficiary model is null until IniciaBeneficiario runs, so its handlers need
 * that call first. EnviarClick runs the derived screen's FieldsOk, has its CriaMensagem build the
 * message, fills in the parts common to these messages and saves the file. What the user typed is
 * read through Valor, not from the widgets.
 */
#include "exchange/ui/uOutrasMensagensPresenter.h"

#include "core/uGlobal.h"
#include "exchange/uEnvioWSDL.h"
#include "exchange/uGeraLotesGuias.h"
#include "exchange/uMensagemTISSXml.h"
#include "exchange/uOrigemDestinoDatasetReader.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "registries/udmBeneficiario.h"
#include "registries/udmContratado.h"
#include "registries/udmOperadora.h"
#include "registries/udmOperadoraWebservice.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmBeneficiarioFindView.h"
#include "ui/uLimitesTela.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// Keeps the digits in their order and drops punctuation and spaces: "123.456-7" gives "1234567",
// and a text without digits gives an empty string.
QString digitos(const QString &s)
{
    QString r;
    for (const QChar c : s)
        if (c.isDigit()) r += c;
    return r;
}
} // namespace

TOutrasMensagensPresenter::TOutrasMensagensPresenter(TfrmBaseOutrasMensagens *View, const QString &TipoTransacao)
    : FOperadoraModel(std::make_unique<TdmOperadora>()), FTipoTransacao(TipoTransacao), FBaseView(View)
{
}

TOutrasMensagensPresenter::~TOutrasMensagensPresenter()
{
    // The view's handlers call into this presenter: they go first.
    FBaseView->ClearHandlers(true);
    // The limits callback set in Inicia captures this presenter too, so it is taken off while both
    // sides still exist.
    SetLimiteCampo(*FBaseView, nullptr);
    FBaseView->SearchUtils().UnbindAll();
    // The view is destroyed here, while the models its handlers used are still alive.
    FBaseView.reset();
}

void TOutrasMensagensPresenter::Show() { FBaseView->exec(); }

void TOutrasMensagensPresenter::Inicia()
{
    TfrmBaseOutrasMensagens &v = *FBaseView;
    v.SetFinder(QStringLiteral("edRegistroANS"), [](QObject *s, const QString &d) { ChamaFindOperadora(s, d); });
    v.SetLeaveHandler(QStringLiteral("edRegistroANS"), [this] { RegistroANSExit(); });
    v.OnEnviar = [this] { return EnviarClick(); };
    // The version is read again at each call of the lambda, so the limits follow the version now
    // chosen and not the one shown when the screen was wired. Text that is no number counts as
    // version 0.
    SetLimiteCampo(v, LimitesDaMensagem([this] {
        return TContextoMensagem{FTipoTransacao, {}, FBaseView->Valor(QStringLiteral("VERSAO_TISS")).trimmed().toInt()};
    }));
}

bool TOutrasMensagensPresenter::TemOperadora() const
{
    // A closed dataset counts as no insurer; Active is tested first so that IsEmpty is asked only
    // of an open one.
    return FOperadoraModel->DataSet().Active() && !FOperadoraModel->DataSet().IsEmpty();
}

int TOutrasMensagensPresenter::IdOperadora() const
{
    // Without an insurer the id is -1, and callers pass that value on to their own lookups instead
    // of testing for it.
    return TemOperadora() ? FOperadoraModel->FieldByName(QStringLiteral("ID_OPERADORA")).AsInteger() : -1;
}

void TOutrasMensagensPresenter::OperadoraDataChange()
{
    QString nome;
    // A name that cannot be read shows as empty; the exception must not escape from a field's
    // leave handler.
    try {
        if (TemOperadora()) nome = FOperadoraModel->FieldByName(QStringLiteral("NOME_FANTASIA")).AsString();
    } catch (const std::exception &) {
        nome.clear();
    }
    FBaseView->SetValor(QStringLiteral("DESC_OPERADORA"), nome);
}

void TOutrasMensagensPresenter::RegistroANSExit()
{
    TfrmBaseOutrasMensagens &v = *FBaseView;
    FOperadoraModel->OpenByCodigo(v.Valor(QStringLiteral("REGISTRO_ANS")).trimmed());
    OperadoraDataChange();
    // Reports on both outcomes: with an insurer found the condition is false, which clears the
    // message left by an earlier wrong register.
    v.ReportError(!TemOperadora(), v.lbRegistroANS, QStringLiteral("Operadora não cadastrada!"));
    if (!TemOperadora()) return;
    // A register that several insurers share names none of them.
    if (FOperadoraModel->DataSet().RecordCount() > 1) {
        // The shared register's records are dropped by opening the key -1, the value IdOperadora
        // uses for no insurer, and the name is refreshed before the message is set.
        FOperadoraModel->OpenByPrimaryKey(-1);
        OperadoraDataChange();
        v.ReportError(v.lbRegistroANS, QStringLiteral("Há mais de uma operadora com este registro ANS: informe o CNPJ da operadora."));
        return;
    }
    const QString cnpj = FOperadoraModel->FieldByName(QStringLiteral("CNPJ")).AsString();
    // Id and CNPJ joined identify the insurer last seen; id 7 without a CNPJ gives "7|". A
    // property never set reads as an empty string, which cannot equal a key because of the bar.
    // The early returns above leave the property alone, so passing through an unknown register and
    // back to the same insurer also keeps the version chosen by hand.
    const QString chave = QString::number(IdOperadora()) + u'|' + cnpj;
    // The version follows the insurer only when the insurer changes: a
    // version chosen by hand stays when the field is left again.
    if (v.edRegistroANS->property("HelpKeyword").toString() == chave) return;
    v.edRegistroANS->setProperty("HelpKeyword", chave);
    const QString versao = FOperadoraModel->FieldByName(QStringLiteral("GUIA_VERSAO_TISS")).AsString().trimmed();
    // The insurer's version is taken only if the combo offers it; findData returns -1 for a code
    // not in the list, and then the default version is set.
    const bool existe = !versao.isEmpty() && v.edVERSAO_TISS->findData(versao) >= 0;
    v.SetValor(QStringLiteral("VERSAO_TISS"), existe ? versao : QString::fromLatin1(TfrmBaseOutrasMensagens::kVersaoPadrao));
}

// ---------------------------------------------------------------- beneficiary

void TOutrasMensagensPresenter::IniciaBeneficiario(bool ComValidade)
{
    // Remembered because VALIDADE_CARTEIRA is a column only of the screens that show the card's
    // validity; BeneficiarioDataChange writes it under this flag.
    FComValidade = ComValidade;
    FBeneficiarioModel = std::make_unique<TdmBeneficiario>();
    FBeneficiarioModel->OpenByPrimaryKey(-1);
    TfrmBaseOutrasMensagens &v = *FBaseView;
    v.SetFinder(QStringLiteral("edNumeroCarteira"), [this](QObject *s, const QString &d) { ChamaFindBeneficiario(s, d); });
    v.SetLeaveHandler(QStringLiteral("edNumeroCarteira"), [this] { NumeroCarteiraExit(); });
    v.SetLeaveHandler(QStringLiteral("edNomeBeneficiario"), [this] { NomeBeneficiarioExit(); });
}

void TOutrasMensagensPresenter::BeneficiarioDataChange()
{
    TfrmBaseOutrasMensagens &v = *FBaseView;
    Dataset &ds = FBeneficiarioModel->DataSet();
    // With no beneficiary found the screen is left as typed, so that a person who is not
    // registered can still be entered by hand.
    if (!ds.Active() || ds.IsEmpty()) return;
    // The fields are copied one by one, so a read that throws midway would leave two people's data
    // mixed; the handler empties the four identifying columns instead.
    try {
        v.SetValor(QStringLiteral("NUMERO_CARTEIRA"), ds.FieldByName(QStringLiteral("NUMERO_CARTEIRA")).AsString());
        v.SetValor(QStringLiteral("NOME_BENEFICIARIO"), ds.FieldByName(QStringLiteral("NOME")).AsString());
        v.SetValor(QStringLiteral("NUMERO_CNS"), ds.FieldByName(QStringLiteral("NUMERO_CNS")).AsString());
        v.SetValor(QStringLiteral("IDENTIFICADOR"), ds.FieldByName(QStringLiteral("IDENTIFICADOR")).AsString());
        if (FComValidade) {
            const QDate d = ds.FieldByName(QStringLiteral("VALIDADE_CARTEIRA")).AsDate();
            // The text has the form DataDigitada reads back: 5 March 2025 becomes "05/03/2025". A
            // null or invalid date becomes empty text.
            v.SetValor(QStringLiteral("VALIDADE_CARTEIRA"), d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        }
    } catch (const std::exception &) {
        for (const char *c : {"NUMERO_CARTEIRA", "NOME_BENEFICIARIO", "NUMERO_CNS", "IDENTIFICADOR"})
            v.SetValor(QString::fromLatin1(c), QString());
    }
}

void TOutrasMensagensPresenter::NumeroCarteiraExit(bool Preenche)
{
    TfrmBaseOutrasMensagens &v = *FBaseView;
    // Kept as typed, spaces included, to be put back below; only the lookup uses the trimmed
    // number. The card is searched under the current insurer, so the register field should be
    // resolved first.
    const QString digitado = v.Valor(QStringLiteral("NUMERO_CARTEIRA"));
    FBeneficiarioModel->OpenByNumero_Carteira_OPERADORA(digitado.trimmed(), IdOperadora());
    // With Preenche false the model is still repositioned on the card, but the other fields on the
    // screen are not overwritten.
    if (Preenche) BeneficiarioDataChange();
    // A card that is not registered keeps what was typed.
    if (FBeneficiarioModel->DataSet().IsEmpty()) v.SetValor(QStringLiteral("NUMERO_CARTEIRA"), digitado);
    // Only an empty number is an error; a number with no registered beneficiary passes.
    v.ReportError(v.Valor(QStringLiteral("NUMERO_CARTEIRA")).trimmed().isEmpty(), v.LabelOf(QStringLiteral("edNumeroCarteira")),
                  QStringLiteral("O Número da Carteira é obrigatorio!"));
}

void TOutrasMensagensPresenter::NomeBeneficiarioExit()
{
    TfrmBaseOutrasMensagens &v = *FBaseView;
    // Looks at the text on the screen and not at the beneficiary model, so a name typed for an
    // unregistered card is enough.
    v.ReportError(v.Valor(QStringLiteral("NOME_BENEFICIARIO")).trimmed().isEmpty(), v.LabelOf(QStringLiteral("edNomeBeneficiario")),
                  QStringLiteral("Nome é obrigatório"));
}

void TOutrasMensagensPresenter::ChamaFindBeneficiario(QObject *Sender, const QString &Default)
{
    // Declared outside the inner block so that the finder is destroyed before the card number is
    // written into the edit. An empty result leaves the edit untouched.
    QString cartao;
    {
        TfrmBeneficiarioFindPresenter finder(-1, Default, FBaseView->Valor(QStringLiteral("REGISTRO_ANS")).trimmed());
        cartao = finder.getNUMERO_CARTEIRA();
    }
    if (!cartao.isEmpty()) EscreveNoEdit(Sender, cartao);
}

// ---------------------------------------------------------------- send

void TOutrasMensagensPresenter::PreenchePrestador(TPrestadorServico &Prestador, TdmContratado &Contratado, int IdOperadora)
{
    // One identity at most is set, in the order code, CPF, CNPJ. The name is filled in whichever
    // of them was found.
    const QString codigo = Contratado.CodigoOperadora(QString::number(IdOperadora)).trimmed();
    if (!codigo.isEmpty()) {
        Prestador.CodigoOperadora = codigo;
    } else {
        // Reduced to digits before the zero test, then padded on the left: a CPF stored as
        // "1234567890" becomes "01234567890", while "000.000.000-00" counts as 0 and the CNPJ is
        // tried.
        const QString cpf = digitos(Contratado.FieldByName(QStringLiteral("CPF")).AsString());
        const QString cnpj = digitos(Contratado.FieldByName(QStringLiteral("CNPJ")).AsString());
        // An empty or zero number is no identity: the message is refused naming it, never sent with zeros.
        if (!cpf.isEmpty() && cpf.toLongLong() != 0)
            Prestador.CPF = cpf.rightJustified(11, u'0');
        else if (!cnpj.isEmpty() && cnpj.toLongLong() != 0)
            Prestador.CNPJ = cnpj.rightJustified(14, u'0');
    }
    Prestador.Nome = Contratado.FieldByName(QStringLiteral("NOME")).AsString();
}

bool TOutrasMensagensPresenter::EnviarClick()
{
    TfrmBaseOutrasMensagens &v = *FBaseView;
    // The field being edited has not been left yet, so its text must reach the record before the
    // checks and Valor read it. Returning false below keeps the form open.
    v.CommitFocused();
    if (!FieldsOk()) return false;

    // The endpoint of this message's service, by the insurer's key, before
    // anything is drawn or saved.
    const int id = IdOperadora();
    const QString servico = TdmOperadoraWebservice().ServicoFromIdentificador(FTipoTransacao);
    // Kept for the end of the send: with an endpoint the file goes to the send window, without one
    // the user is told where it was saved.
    const bool comEndpoint = TGeraLotesGuias::TemServico(id, servico);
    if (!comEndpoint
        && !Notify::question(AppTitle(), QStringLiteral("A operadora não tem endereço do serviço \"%1\" para o envio direto.\n"
                                                        "Deseja salvar a mensagem para enviá-la por outro meio?")
                                             .arg(servico)))
        return false;

    TdmContratado contratado;
    contratado.PreservaContratado();
    contratado.OpenFirst();
    TOrigemDestino destino;
    // The destination is read before CriaMensagem because the derived screen receives it. Origem
    // and Destino are assigned after that call, so they replace whatever the screen put there.
    TDestinoRavendiloDatasetReader320(&destino).Read(FOperadoraModel->DataSet());
    std::unique_ptr<TMensagemTISSXml> msg = CriaMensagem(contratado, destino);
    TOrigemRavendiloDatasetReader320(&msg->Origem).Read(contratado.DataSet());
    msg->Destino = destino;
    msg->IdOperadora = id;
    bool ok = false;
    // "430" becomes 430. Text that is no number throws here, before Enviar has written a file.
    msg->Context.FVersao = v.Valor(QStringLiteral("VERSAO_TISS")).trimmed().toInt(&ok);
    if (!ok) throw EVelmorante(QStringLiteral("Versão inválida"));

    const QString arquivo = msg->Enviar();
    if (arquivo.isEmpty()) return false;   // the user was told why
    if (comEndpoint)
        EnviarArquivosXmlTISS(QList<TArquivoEnvio>{{arquivo, id}});
    else
        Notify::info(AppTitle(), QStringLiteral("A mensagem foi salva em:\n") + arquivo);
    return true;
}
