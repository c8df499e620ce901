#pragma once
// Export of guides picked in a guide list: the ones in no lot yet become
// lots per insurer, guide type and TISS version, each written into
// its lot row and into TRANSMISSAO/<insurer's folder>; the user is told where
// the files lie and the files of insurers with an endpoint for their service
// go to the send window, each to its own insurer.

#include "exchange/uGeraLotesGuias.h"

#include <QList>

// The lots and files, without telling the user.
QList<TLoteGerado> ExportaGuiasSelecionadas(const QList<int> &IdGuias);
// The whole export as the lists run it: lots, failures, notice and send window.
void ExportarGuiasSelecionadas(const QList<int> &IdGuias);
