#include "exchange/ui/ufrmOutrasMensagensTelas.h"

#include "exchange/uMensagemTISSXml.h"

#include <QDate>
#include <QLabel>
#include <QVBoxLayout>

namespace {
TPresenterRegistration<TfrmDemonstrativoRetornoPresenter> registroPagamento("TfrmDemonstrativoRetornoPresenter");
TPresenterRegistration<TfrmDemonstrativoAnaliseContaPresenter> registroAnalise("TfrmDemonstrativoAnaliseContaPresenter");

QDate competencia(const QString &texto)
{
    return DataDigitada(QStringLiteral("01/") + texto.trimmed());
}
} // namespace

QStringList DivideProtocolos(const QString &Texto)
{
    QStringList r;
    QString atual;
    bool temAtual = false;
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        const QChar c = Texto.at(i);
        if (c == u'"') {
            // A quoted entry runs to its closing quote; "" inside is one quote.
            temAtual = true;
            for (++i; i < Texto.size(); ++i) {
                if (Texto.at(i) == u'"') {
                    if (i + 1 < Texto.size() && Texto.at(i + 1) == u'"') {
                        atual += u'"';
                        ++i;
                        continue;
                    }
                    break;
                }
                atual += Texto.at(i);
            }
        } else if (c == u',' || c.isSpace()) {
            if (temAtual && !atual.trimmed().isEmpty()) r << atual.trimmed();
            atual.clear();
            temAtual = false;
        } else {
            atual += c;
            temAtual = true;
        }
    }
    if (temAtual && !atual.trimmed().isEmpty()) r << atual.trimmed();
    return r;
}

// ---------------------------------------------------------------- payment statement

TfrmDemonstrativoRetornoView::TfrmDemonstrativoRetornoView(QWidget *parent) : TfrmBaseOutrasMensagens(parent)
{
    setObjectName(QStringLiteral("frmDemonstrativoRetornoView"));
    setWindowTitle(QStringLiteral("Demonstrativo de Pagamento"));
    DeclaraMensagem(
        {{.caption = QStringLiteral(" Demonstrativo"), .fields = {
          {.caption = QStringLiteral("Período:"), .control = QStringLiteral("edPeriodo"), .column = QStringLiteral("PERIODO"),
           .required = true, .label = QStringLiteral("lblPeriodo"), .width = 11},
          {.caption = QStringLiteral("Tipo Demonstrativo:"), .control = QStringLiteral("edTipoDemonstrativo"),
           .column = QStringLiteral("TIPO_DEMONSTRATIVO"), .kind = TFieldKind::fkLookup, .required = true,
           .lookup = {{QStringLiteral("1"), QStringLiteral("1 - Demonstrativo de Pagamento")},
                      {QStringLiteral("3"), QStringLiteral("3 - Demonstrativo de Pagamento - Odontologia")}},
           .label = QStringLiteral("lblTipoDemonstrativo"), .width = 42},
          {.caption = QStringLiteral("Competência:"), .control = QStringLiteral("edCompetencia"), .column = QStringLiteral("COMPETENCIA"),
           .required = true, .label = QStringLiteral("lblCompetencia"), .width = 8}}}},
        {{QStringLiteral("PERIODO"), 10, QStringLiteral("!99/99/9999;1;_")},
         {QStringLiteral("TIPO_DEMONSTRATIVO"), 1},
         {QStringLiteral("COMPETENCIA"), 7, QStringLiteral("!99/9999;1;_")}});
}

TfrmDemonstrativoRetornoPresenter::TfrmDemonstrativoRetornoPresenter()
    : TOutrasMensagensPresenter(new TfrmDemonstrativoRetornoView, QStringLiteral("SOLIC_DEMONSTRATIVO_RETORNO"))
{
    FView = static_cast<TfrmDemonstrativoRetornoView *>(&BaseView());
    Inicia();
    FView->SetLeaveHandler(QStringLiteral("edTipoDemonstrativo"), [this] { TipoDemonstrativoExit(); });
    FView->SetLeaveHandler(QStringLiteral("edPeriodo"), [this] { ValidaPeriodo(); });
    FView->SetLeaveHandler(QStringLiteral("edCompetencia"), [this] { ValidaPeriodo(); });
}

void TfrmDemonstrativoRetornoPresenter::TipoDemonstrativoExit()
{
    FView->ReportError(FView->Valor(QStringLiteral("TIPO_DEMONSTRATIVO")).trimmed().isEmpty(),
                       FView->LabelOf(QStringLiteral("edTipoDemonstrativo")), QStringLiteral("O Tipo do Demonstrativo é obrigatorio!"));
}

void TfrmDemonstrativoRetornoPresenter::ValidaPeriodo()
{
    QLabel *lPeriodo = FView->LabelOf(QStringLiteral("edPeriodo"));
    QLabel *lCompetencia = FView->LabelOf(QStringLiteral("edCompetencia"));
    const QString periodo = FView->Valor(QStringLiteral("PERIODO")).trimmed();
    const QString comp = FView->Valor(QStringLiteral("COMPETENCIA")).trimmed();
    const bool periodoOk = DataDigitada(periodo).isValid();
    const bool competenciaOk = competencia(comp).isValid();
    FView->ReportError(lPeriodo, QString());
    FView->ReportError(lCompetencia, QString());
    if (!periodoOk && !competenciaOk) {
        const QString m = QStringLiteral("É obrigatório informar o perído ou a competência");
        FView->ReportError(lPeriodo, m);
        FView->ReportError(lCompetencia, m);
        return;
    }
    // What was typed and is no date is told, even when the other field decides.
    if (!periodo.isEmpty() && !periodoOk) FView->ReportError(lPeriodo, QStringLiteral("O Período não é uma data válida!"));
    if (!comp.isEmpty() && !competenciaOk) FView->ReportError(lCompetencia, QStringLiteral("A Competência não é um mês válido (mm/aaaa)!"));
}

bool TfrmDemonstrativoRetornoPresenter::FieldsOk()
{
    FView->ResetValidation();
    RegistroANSExit();
    TipoDemonstrativoExit();
    ValidaPeriodo();
    return FView->FormIsOk();
}

std::unique_ptr<TMensagemTISSXml> TfrmDemonstrativoRetornoPresenter::CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &)
{
    auto msg = std::make_unique<TSolicitacaoDemonstrativoRetornoXml>();
    TSolicitacaoDemonstrativoRetorno &d = msg->Dados();
    PreenchePrestador(d.Prestador, Contratado, IdOperadora());
    d.DataSolicitacao = QDate::currentDate();
    d.Tipo = FView->Valor(QStringLiteral("TIPO_DEMONSTRATIVO")).left(1).toInt();
    const QDate pagamento = DataDigitada(FView->Valor(QStringLiteral("PERIODO")));
    if (pagamento.isValid()) d.DataPagamento = pagamento;
    else d.Competencia = competencia(FView->Valor(QStringLiteral("COMPETENCIA"))).toString(QStringLiteral("yyyyMM"));
    return msg;
}

// ---------------------------------------------------------------- account-analysis statement

TfrmDemonstrativoAnaliseContaView::TfrmDemonstrativoAnaliseContaView(QWidget *parent) : TfrmBaseOutrasMensagens(parent)
{
    setObjectName(QStringLiteral("frmDemonstrativoAnaliseContaView"));
    setWindowTitle(QStringLiteral("Demonstrativo de Analise Contas"));
    DeclaraMensagem({{.caption = QStringLiteral(" Demonstrativo"), .fields = {
                      {.caption = QStringLiteral("Protocolos:"), .control = QStringLiteral("edProtocolos"),
                       .column = QStringLiteral("PROTOCOLOS"), .required = true, .label = QStringLiteral("lblProtocolos"),
                       .width = 60}}}},
                    {{QStringLiteral("PROTOCOLOS"), 1000}});
    lblInstrucoes = new QLabel(QStringLiteral("Se desejar mais de um, informe separado por vírgulas"), this);
    lblInstrucoes->setObjectName(QStringLiteral("lblInstrucoes"));
    ContentLayout()->insertWidget(1, lblInstrucoes);
}

TfrmDemonstrativoAnaliseContaPresenter::TfrmDemonstrativoAnaliseContaPresenter()
    : TOutrasMensagensPresenter(new TfrmDemonstrativoAnaliseContaView, QStringLiteral("SOLIC_DEMONSTRATIVO_RETORNO"))
{
    FView = static_cast<TfrmDemonstrativoAnaliseContaView *>(&BaseView());
    Inicia();
    FView->SetLeaveHandler(QStringLiteral("edProtocolos"), [this] { ProtocolosExit(); });
}

void TfrmDemonstrativoAnaliseContaPresenter::ProtocolosExit()
{
    FView->ReportError(DivideProtocolos(FView->Valor(QStringLiteral("PROTOCOLOS"))).isEmpty(), FView->LabelOf(QStringLiteral("edProtocolos")),
                       QStringLiteral("O(s) número(s) é(são) obrigatório(s)!"));
}

bool TfrmDemonstrativoAnaliseContaPresenter::FieldsOk()
{
    FView->ResetValidation();
    RegistroANSExit();
    ProtocolosExit();
    return FView->FormIsOk();
}

std::unique_ptr<TMensagemTISSXml> TfrmDemonstrativoAnaliseContaPresenter::CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &)
{
    auto msg = std::make_unique<TSolicitacaoDemonstrativoAnaliseContaXML>();
    TSolicitacaoDemonstrativoRetorno &d = msg->Dados();
    PreenchePrestador(d.Prestador, Contratado, IdOperadora());
    d.DataSolicitacao = QDate::currentDate();
    d.Protocolos = DivideProtocolos(FView->Valor(QStringLiteral("PROTOCOLOS")));
    return msg;
}
