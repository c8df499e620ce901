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
// Faces of a tooth as the TISS letters: a stored text of letters is kept;
// a mask of "0"/"1" digits picks letters from the face word of the tooth
// (incisal or occlusal first, palatal on the upper teeth, lingual on the lower).
QString FacesParaTISS(const QString &Dente, const QString &Faces);
