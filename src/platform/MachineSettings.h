#pragma once
// Machine-wide settings (what the system keeps in the Windows registry).

#include <QString>
#include <QVariant>

namespace MachineSettings {
QVariant value(const QString &group, const QString &key, const QVariant &defaultValue = {});
// False when the settings file could not be written.
bool setValue(const QString &group, const QString &key, const QVariant &value);
// The settings file (created 0660 with the program folder's group).
QString fileName();
} // namespace MachineSettings
