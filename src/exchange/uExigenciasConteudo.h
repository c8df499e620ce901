#pragma once
// What a request message would leave out of what is stored, or carry against
// the checks of its screens and modules, refused before it is numbered (on
// every road: print, check, send). Raises ECampoMensagem naming the row and
// the field; the message object prefixes the message it is.

#include "tiss/model/uDocumento.h"

class TRecursoGlosa;
class TSolicitacaoCancelaGuia;
class TSolicitacaoStatusRecursoGlosa;

namespace ExigenciasConteudo {

// Every stored defence and guide in the message; quantities, periods and values as the screens take them.
void Recurso(const TRecursoGlosa &Recurso, bool Odonto);
// The lot a document belongs to: no number of 0 or below.
void Documento(const uDocumento::TDocumento &Documento);
// The lot a whole-lot cancellation names: a positive number.
void CancelaGuia(const TSolicitacaoCancelaGuia &Cancelamento, bool PorLote);
// The appeal's protocol: digits only.
void StatusRecurso(const TSolicitacaoStatusRecursoGlosa &Status);

} // namespace ExigenciasConteudo
