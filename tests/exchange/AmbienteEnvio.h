#pragma once
// The private surroundings of a sending test: machine settings, the user's
// data folder (the log file) and configuration folder (the password key) in
// a temporary folder, restored afterwards.

#include "platform/MachineSettings.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

class AmbienteEnvio {
public:
    AmbienteEnvio()
    {
        set("VELMORANTE_SETTINGS", dir.path() + QStringLiteral("/machine.ini"));
        set("XDG_DATA_HOME", dir.path() + QStringLiteral("/data"));
        set("XDG_CONFIG_HOME", dir.path() + QStringLiteral("/config"));
    }
    ~AmbienteEnvio()
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->had)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }
    AmbienteEnvio(const AmbienteEnvio &) = delete;
    AmbienteEnvio &operator=(const AmbienteEnvio &) = delete;

    void Setting(const QString &key, const QVariant &value) { MachineSettings::setValue(QStringLiteral("Webservice"), key, value); }
    // A file of the temporary folder with these bytes.
    QString Arquivo(const QString &name, const QByteArray &bytes) const
    {
        const QString path = dir.path() + u'/' + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        return path;
    }

    QTemporaryDir dir;

private:
    struct Saved {
        const char *name;
        bool had;
        QByteArray value;
    };
    void set(const char *name, const QString &value)
    {
        saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv(name, value.toLocal8Bit());
    }
    std::vector<Saved> saved;
};
