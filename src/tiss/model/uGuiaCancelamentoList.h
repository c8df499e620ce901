/*
 * Names the list type for cancellation guides, adding nothing to TTypedList.
 */
#pragma once

#include "tiss/model/uGuiaCancelamento.h"
#include "tiss/model/uTypedList.h"

class TGuiaCancelamentoList : public TTypedList<TGuiaCancelamento> {};
