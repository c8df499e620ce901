#include "models/udmItensAnexoOPME.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Connection.h"
#include "tiss/writers/uValoresMensagemTISS.h"

using namespace AnexoUtil;

TdmItensAnexoOPME::TdmItensAnexoOPME(QObject *parent)
    : TdmItensAnexoBase(QStringLiteral("OPME"), QStringLiteral("IO"), QStringLiteral("ID_GUIA"), parent)
{
}

QString TdmItensAnexoOPME::CheckOpcaoFabricante()
{
    return Inteiro(*this, QStringLiteral("OPCAO_FABRICANTE")) < 1 ? QStringLiteral("Opção Fabricante é obrigatório")
                                                                   : QString();
}

QString TdmItensAnexoOPME::CheckQuantidade()
{
    const TField *f = DataSet().FindField(QStringLiteral("QUANTIDADE"));
    if (!f || f->IsNull()) return QString();
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT VERSAO_TISS FROM GUIA WHERE ID_GUIA = ?"), {Inteiro(*this, QStringLiteral("ID_GUIA"))});
    // A guide without a version yet is written in the one a new guide gets.
    const int versao = q.rowCount() && q.value(0, 0).toInt() > 0 ? q.value(0, 0).toInt() : 430;
    return RecusaValorTISS(LimiteValorTISS(u"anexoSolicitacaoOPME", u"opmeSolicitadas/opmeSolicitada", u"quantidadeSolicitada",
                                           versao),
                           f->AsCurrency(), versao);
}
