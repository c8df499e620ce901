#include "exchange/ui/ufrmOutrasMensagensTelas.h"
#include "exchange/ui/ufrmVerificaElegibilidade.h"

#include "exchange/uMensagemTISSXml.h"

#include <QComboBox>

namespace {
TPresenterRegistration<TfrmComunicacaoInternacaoPresenter> registro("TfrmComunicacaoInternacaoPresenter");

// No version's schema has this reason: a notice with it could never be sent.
const QString kMotivoSemSchema = QStringLiteral("17");
} // namespace

const QStringList &TfrmComunicacaoInternacaoView::MotivosEncerramento()
{
    static const QStringList m = {
        QString(),
        QStringLiteral("11 Alta Curado"),
        QStringLiteral("12 Alta Melhorado"),
        QStringLiteral("14 Alta a pedido"),
        QStringLiteral("15 Alta com previsão de retorno para acompanhamento do paciente"),
        QStringLiteral("16 Alta por Evasão"),
        QStringLiteral("17 Alta da Puérpera e recém-nascido"),
        QStringLiteral("18 Alta por Outros motivos"),
        QStringLiteral("21 Permanencia por características próprias da doença "),
        QStringLiteral("22 Permanencia por Intercorrência"),
        QStringLiteral("23 Permanencia por impossibilidade sócio-familiar "),
        QStringLiteral("24 permanencia por Processo de doação de órgãos, tecidos e células - doador vivo"),
        QStringLiteral("25 Permanencia por Processo de doação de órgãos, tecidos e células - doador morto"),
        QStringLiteral("26 Permanencia por mudança de procedimento"),
        QStringLiteral("27 Permanencia por re-operação"),
        QStringLiteral("28 Permanencia por outros motivos"),
        QStringLiteral("31 Transferido para outro estabelecimento"),
        QStringLiteral("32 Transferencia para internação domiciliar"),
        QStringLiteral("41 Óbito com declaração de óbito fornecida pelo médico assistente"),
        QStringLiteral("42 Óbito com declaração de Óbito fornecida pelo Instituto Médico Legal - IML"),
        QStringLiteral("43 Óbito com declaração de Óbito fornecida pelo Serviço de Verificação de Óbito - SVO. "),
        QStringLiteral("51 ENCERRAMENTO ADMINISTRATIVO"),
        QStringLiteral("61 Alta mãe/puerpera e do recem nascido"),
        QStringLiteral("62 Alta mãe/puerpera e permanencia do recem-nascido"),
        QStringLiteral("63 Alta mãe/puerpera e obito do recem-nascido"),
        QStringLiteral("64 Alta mãe/puerpera com obito fetal"),
        QStringLiteral("65 Óbito da gestante e do concepto"),
        QStringLiteral("66 Óbito da mãe/puerpera e alta do recem-nascido "),
        QStringLiteral("67 Obito da mae/puerpera e permanencia do recem nascido"),
    };
    return m;
}

TfrmComunicacaoInternacaoView::TfrmComunicacaoInternacaoView(QWidget *parent) : TfrmBaseOutrasMensagens(parent)
{
    setObjectName(QStringLiteral("frmComunicacaoInternacaoView"));
    setWindowTitle(QStringLiteral("Comunicacao Internação"));
    using namespace CamposBeneficiario;
    TLookupList motivos;
    for (const QString &m : MotivosEncerramento()) motivos.append({m.left(2), m});
    auto colunas = Colunas();
    colunas += {{QStringLiteral("ATENDIMENTO_RN"), 1},
                {QStringLiteral("DATA_EVENTO"), 10, QStringLiteral("!99/99/9999;1;_")},
                {QStringLiteral("TIPO_EVENTO"), 1},
                {QStringLiteral("MOTIVO_ENCERRAMENTO"), 2},
                {QStringLiteral("TIPO_INTERNACAO"), 1}};
    DeclaraMensagem(
        {{.caption = QStringLiteral(" Beneficiário"), .fields = {Carteira(), Nome(), CNS(), Identificador(),
          {.caption = QStringLiteral("Atendimento RN:"), .control = QStringLiteral("edAtendimentoRN"),
           .column = QStringLiteral("ATENDIMENTO_RN"), .kind = TFieldKind::fkLookup, .required = true,
           .lookup = {{QStringLiteral("S"), QStringLiteral("Sim")}, {QStringLiteral("N"), QStringLiteral("Não")}},
           .label = QStringLiteral("lblAtendimentoRN"), .width = 8}}},
         {.caption = QStringLiteral(" Evento"), .fields = {
          {.caption = QStringLiteral("Data Evento"), .control = QStringLiteral("edDataEvento"), .column = QStringLiteral("DATA_EVENTO"),
           .required = true, .label = QStringLiteral("lblDataEvento"), .width = 11},
          {.caption = QStringLiteral("Tipo Evento"), .control = QStringLiteral("edTipoEvento"), .column = QStringLiteral("TIPO_EVENTO"),
           .kind = TFieldKind::fkLookup, .required = true,
           .lookup = {{QStringLiteral("I"), QStringLiteral("I - Inicio Internação")}, {QStringLiteral("A"), QStringLiteral("A - Alta")}},
           .label = QStringLiteral("lblTipoEvento"), .width = 22},
          {.caption = QStringLiteral("Motivo Encerramento"), .control = QStringLiteral("edMotivoEncerramento"),
           .column = QStringLiteral("MOTIVO_ENCERRAMENTO"), .kind = TFieldKind::fkLookup, .required = true, .lookup = motivos,
           .label = QStringLiteral("lblMotivoEncerramento"), .width = 60},
          {.caption = QStringLiteral("Tipo Internação"), .control = QStringLiteral("edTipoInternacao"),
           .column = QStringLiteral("TIPO_INTERNACAO"), .kind = TFieldKind::fkLookup, .required = true,
           .lookup = {{QStringLiteral("1"), QStringLiteral("1 - Clínica")}, {QStringLiteral("2"), QStringLiteral("2 - Cirúrgica")},
                      {QStringLiteral("3"), QStringLiteral("3 - Obstétrica")}, {QStringLiteral("4"), QStringLiteral("4 - Pediátrica")},
                      {QStringLiteral("5"), QStringLiteral("5 - Psiquiátrica")}},
           .label = QStringLiteral("lblTipoInternacao"), .width = 22}}}},
        colunas);
    SetValor(QStringLiteral("ATENDIMENTO_RN"), QStringLiteral("N"));
    HabilitaCampo(QStringLiteral("edMotivoEncerramento"), false);
    HabilitaCampo(QStringLiteral("edTipoInternacao"), false);
}

void TfrmComunicacaoInternacaoView::edTipoEventoChange()
{
    const QString tipo = Valor(QStringLiteral("TIPO_EVENTO"));
    SetValor(QStringLiteral("MOTIVO_ENCERRAMENTO"), QString());
    SetValor(QStringLiteral("TIPO_INTERNACAO"), QString());
    HabilitaCampo(QStringLiteral("edMotivoEncerramento"), tipo == u"A");
    HabilitaCampo(QStringLiteral("edTipoInternacao"), tipo == u"I");
}

TfrmComunicacaoInternacaoPresenter::TfrmComunicacaoInternacaoPresenter()
    : TOutrasMensagensPresenter(new TfrmComunicacaoInternacaoView, QStringLiteral("COMUNICACAO_BENEFICIARIO"))
{
    FView = static_cast<TfrmComunicacaoInternacaoView *>(&BaseView());
    Inicia();
    IniciaBeneficiario(false);
    FView->SetChangeHandler(QStringLiteral("edTipoEvento"), [this] { FView->edTipoEventoChange(); });
    FView->SetLeaveHandler(QStringLiteral("edDataEvento"), [this] { DataEventoExit(); });
    FView->SetLeaveHandler(QStringLiteral("edTipoEvento"), [this] { TipoEventoExit(); });
    FView->SetLeaveHandler(QStringLiteral("edMotivoEncerramento"), [this] { MotivoEncerramentoExit(); });
    FView->SetLeaveHandler(QStringLiteral("edTipoInternacao"), [this] { TipoInternacaoExit(); });
}

void TfrmComunicacaoInternacaoPresenter::DataEventoExit()
{
    FView->ReportError(!DataDigitada(FView->Valor(QStringLiteral("DATA_EVENTO"))).isValid(), FView->LabelOf(QStringLiteral("edDataEvento")),
                       QStringLiteral("A Data do evento é obrigatoria!"));
}

void TfrmComunicacaoInternacaoPresenter::TipoEventoExit()
{
    FView->ReportError(FView->Valor(QStringLiteral("TIPO_EVENTO")).trimmed().isEmpty(), FView->LabelOf(QStringLiteral("edTipoEvento")),
                       QStringLiteral("O Tipo do evento é obrigatorio!"));
    MotivoEncerramentoExit();
    TipoInternacaoExit();
}

void TfrmComunicacaoInternacaoPresenter::MotivoEncerramentoExit()
{
    QLabel *l = FView->LabelOf(QStringLiteral("edMotivoEncerramento"));
    const QString motivo = FView->Valor(QStringLiteral("MOTIVO_ENCERRAMENTO")).trimmed();
    const bool alta = FView->Valor(QStringLiteral("TIPO_EVENTO")) == u"A";
    if (alta && motivo.isEmpty()) {
        FView->ReportError(l, QStringLiteral("O Motivo de Encerramento é obrigatorio!"));
    } else if (alta && motivo == kMotivoSemSchema) {
        FView->ReportError(l, QStringLiteral("O motivo 17 (Alta da Puérpera e recém-nascido) não é aceito pelo padrão TISS: "
                                             "escolha um dos motivos 61 a 67."));
    } else {
        FView->ReportError(l, QString());
    }
}

void TfrmComunicacaoInternacaoPresenter::TipoInternacaoExit()
{
    FView->ReportError(FView->Valor(QStringLiteral("TIPO_EVENTO")) == u"I" && FView->Valor(QStringLiteral("TIPO_INTERNACAO")).trimmed().isEmpty(),
                       FView->LabelOf(QStringLiteral("edTipoInternacao")), QStringLiteral("O Tipo da internação é obrigatorio!"));
}

bool TfrmComunicacaoInternacaoPresenter::FieldsOk()
{
    FView->ResetValidation();
    RegistroANSExit();
    NomeBeneficiarioExit();
    NumeroCarteiraExit(false);
    DataEventoExit();
    TipoEventoExit();
    return FView->FormIsOk();
}

std::unique_ptr<TMensagemTISSXml> TfrmComunicacaoInternacaoPresenter::CriaMensagem(TdmContratado &, const TOrigemDestino &)
{
    auto msg = std::make_unique<TComunicacaoInternacaoXml>();
    TComunicacaoInternacao &d = msg->Dados();
    d.Beneficiario.NumeroCarteira = FView->Valor(QStringLiteral("NUMERO_CARTEIRA"));
    d.Beneficiario.Nome = FView->Valor(QStringLiteral("NOME_BENEFICIARIO"));
    d.Beneficiario.NumeroCNS = FView->Valor(QStringLiteral("NUMERO_CNS"));
    d.Beneficiario.Identificador = FView->Valor(QStringLiteral("IDENTIFICADOR")).toUtf8();
    d.Beneficiario.AtendimentoRN = FView->Valor(QStringLiteral("ATENDIMENTO_RN")).left(1);
    d.DataEvento = DataDigitada(FView->Valor(QStringLiteral("DATA_EVENTO")));
    d.TipoEvento = FView->Valor(QStringLiteral("TIPO_EVENTO")).left(1);
    d.MotivoEncerramento = FView->Valor(QStringLiteral("MOTIVO_ENCERRAMENTO")).trimmed().toInt();
    d.TipoInternacao = FView->Valor(QStringLiteral("TIPO_INTERNACAO")).trimmed().toInt();
    return msg;
}
