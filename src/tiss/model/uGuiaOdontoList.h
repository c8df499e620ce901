/*
 * Names the list type for dental guides, adding nothing to TTypedList.
 */
#pragma once

#include "tiss/model/uGuiaOdonto.h"
#include "tiss/model/uTypedList.h"

class TGuiaOdontoList : public TTypedList<TGuiaOdonto> {};
