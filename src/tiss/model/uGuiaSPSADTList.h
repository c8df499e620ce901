/*
 * Names the list type for SP/SADT guides, adding nothing to TTypedList.
 */
#pragma once

#include "tiss/model/uGuiaSPSADT.h"
#include "tiss/model/uTypedList.h"

class TGuiaSPSADTList : public TTypedList<TGuiaSPSADT> {};
