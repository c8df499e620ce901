#pragma once
// Conversions between the codes the database keeps (council and state
// acronyms, one-letter codes) and the codes and descriptions of the TISS
// domain tables. Arguments are compared exactly; an argument in no row of a
// table is returned unchanged.

#include <QString>

QString SiglaConselhoParaCodigo(const QString &Sigla, bool DoisDigitos);
QString CodigoParaSiglaConselho(const QString &Codigo);
QString UFParaCodigoIBGE(const QString &UF);
QString CodigoIBGEParaUF(const QString &Codigo);
QString TecnicaUtilizadaParaCodigo(const QString &Letra);
QString CodigoParaTecnicaUtilizada(const QString &Codigo);
QString ViaAcessoParaCodigo(const QString &Letra);
QString CodigoParaViaAcesso(const QString &Codigo);
QString CaraterAtendimentoParaCodigo(const QString &Letra);
QString SexoParaCodigo(const QString &Letra);
QString TipoEventoDescricao(const QString &Codigo);
QString MotivoEncerramentoDescricao(const QString &Codigo);
QString TipoInternacaoDescricao(const QString &Codigo);
QString TipoGuiaCancelamentoDescricao(const QString &Codigo);
QString TipoDemonstrativoDescricao(const QString &Codigo);
QString UnidadeMedidaSigla(const QString &Codigo);
