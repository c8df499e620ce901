/*
 * Names the list type for appealed items; its behaviour is TTypedList's.
 */
#pragma once

#include "tiss/model/uItemGuiaRecursoGlosa.h"
#include "tiss/model/uTypedList.h"

class TItemGuiaRecursoGlosaList : public TTypedList<TItemGuiaRecursoGlosa> {};
