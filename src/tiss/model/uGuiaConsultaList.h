/*
 * Names the list type for consultation guides; its behaviour is TTypedList's.
 */
#pragma once

#include "tiss/model/uGuiaConsulta.h"
#include "tiss/model/uTypedList.h"

class TGuiaConsultaList : public TTypedList<TGuiaConsulta> {};
