/*
 * Names the list type for individual fee guides, with no members of its own.
 */
#pragma once

#include "tiss/model/uGuiaHonorarioIndividual.h"
#include "tiss/model/uTypedList.h"

class TGuiaHonorarioIndividualList : public TTypedList<TGuiaHonorarioIndividual> {};
