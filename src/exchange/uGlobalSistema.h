#pragma once
// Services of the host system that the guide queries ask for their flags.

#include <QString>

class TSistema {
public:
    virtual ~TSistema() = default;
    virtual QString AchaParametro(int aOperador, const QString &aParametro) = 0;
    virtual bool EhCooperativa() = 0;
};

// This program: no parameters, not a cooperative.
class TSistemaVELMORANTE : public TSistema {
public:
    QString AchaParametro(int, const QString &) override { return {}; }
    bool EhCooperativa() override { return false; }
};

// The one instance, created on first use.
TSistema &GlobalSistema();
