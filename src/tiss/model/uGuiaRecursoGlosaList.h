/*
 * Names the list type for appealed guides; its behaviour is TTypedList's.
 */
#pragma once

#include "tiss/model/uGuiaRecursoGlosa.h"
#include "tiss/model/uTypedList.h"

class TGuiaRecursoGlosaList : public TTypedList<TGuiaRecursoGlosa> {};
