/*
 * Gives a list of glosa reasons its own type, adding nothing to TTypedList.
 */
#pragma once

#include "tiss/model/uMotivoGlosa.h"
#include "tiss/model/uTypedList.h"

class TMotivoGlosaList : public TTypedList<TMotivoGlosa> {};
