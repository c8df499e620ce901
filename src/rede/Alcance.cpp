#include "rede/Rede.h"

#include <QNetworkInformation>

namespace Rede {

bool Conectado()
{
    // Where the system reports no network state, the check is tried.
    if (!QNetworkInformation::instance()) QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation *rede = QNetworkInformation::instance();
    if (!rede || !rede->supports(QNetworkInformation::Feature::Reachability)) return true;
    return rede->reachability() != QNetworkInformation::Reachability::Disconnected;
}

} // namespace Rede
