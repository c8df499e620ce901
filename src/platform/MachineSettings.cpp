#include "platform/MachineSettings.h"

#include "platform/ArquivoPrivado.h"

#include <QSettings>
#include <memory>

namespace {
std::unique_ptr<QSettings> open()
{
    // VELMORANTE_SETTINGS lets tests and several installations keep their own file.
    const QString file = qEnvironmentVariable("VELMORANTE_SETTINGS");
    if (!file.isEmpty()) return std::make_unique<QSettings>(file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Velmorante"), QStringLiteral("Velmorante"));
}
} // namespace

namespace MachineSettings {
QVariant value(const QString &group, const QString &key, const QVariant &defaultValue)
{
    return open()->value(group + u'/' + key, defaultValue);
}

bool setValue(const QString &group, const QString &key, const QVariant &value)
{
    const auto s = open();
    // It holds the key of the endpoint passwords: private before the first byte.
    ArquivoPrivado::CriaCompartilhado(s->fileName());
    s->setValue(group + u'/' + key, value);
    s->sync();
    ArquivoPrivado::DevolveGrupo(s->fileName());
    return s->status() == QSettings::NoError;
}

QString fileName() { return open()->fileName(); }
} // namespace MachineSettings
