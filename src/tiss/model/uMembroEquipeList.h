/*
 * Names the list type for team members, adding nothing to TTypedList.
 */
#pragma once

#include "tiss/model/uMembroEquipe.h"
#include "tiss/model/uTypedList.h"

class TMembroEquipeList : public TTypedList<TMembroEquipe> {};
