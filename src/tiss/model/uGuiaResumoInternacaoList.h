/*
 * Names the list type for hospital-stay guides, with no members of its own.
 */
#pragma once

#include "tiss/model/uGuiaResumoInternacao.h"
#include "tiss/model/uTypedList.h"

class TGuiaResumoInternacaoList : public TTypedList<TGuiaResumoInternacao> {};
