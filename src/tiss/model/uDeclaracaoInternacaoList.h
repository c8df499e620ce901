/*
 * Names the list type for declaration records; its behaviour comes from TTypedList.
 */
#pragma once

#include "tiss/model/uDeclaracaoInternacao.h"
#include "tiss/model/uTypedList.h"

class TDeclaracaoInternacaoList : public TTypedList<TDeclaracaoInternacao> {};
