#pragma once

#include "tiss/model/uSituacaoClinica.h"
#include "tiss/model/uTypedList.h"

#include <QStringList>

class TSituacaoClinicaList : public TListaValores<TSituacaoClinica> {};

// The 60 tooth codes, permanent then deciduous, quadrant by quadrant: the
// order in which a situation lists its teeth.
const QStringList &DentesSituacaoInicial();
