#pragma once
// The limit check of the edit screens: each declared field of the record is
// held to what its element takes in the record's message, for the record's
// TISS version, and no field takes a character XML cannot carry. The check
// runs after the field's own (where that found nothing) and before a save.

#include "models/uContextoMensagem.h"
#include "ui/uFieldDecl.h"

#include <functional>

class TfrmTemplateCRUDView;

// The refusal of a declared field's value (the caption names the field), or empty.
using TLimiteCampo = std::function<QString(const TFieldDecl &Campo, const QString &Legenda, const QString &Valor)>;

// The screen's limit check; an empty one removes it.
void SetLimiteCampo(TfrmTemplateCRUDView &View, TLimiteCampo Limite);
// The limit's refusal on the label of every declared field that shows no other message.
void ConfereLimites(TfrmTemplateCRUDView &View);

// Contexto is asked each time a field is checked (the version may have changed).
TLimiteCampo LimitesDaMensagem(std::function<TContextoMensagem()> Contexto);
// The context of the module's current row.
TLimiteCampo LimitesDoModulo(const TdmBaseDataAccess &Modulo);
