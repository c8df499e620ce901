#pragma once
// The provider numbers of new guides: a series per guide type, its type
// code followed by a counter of at least eight digits kept in SYS_CONFIG,
// skipping every number a stored guide already carries. A number is drawn
// in one transaction with the counter row locked, so two workstations never
// get the same number.

#include <QString>
#include <memory>

class SqlQuery;

class TmdlNumeroGuia {
public:
    virtual ~TmdlNumeroGuia();
    TmdlNumeroGuia(const TmdlNumeroGuia &) = delete;
    TmdlNumeroGuia &operator=(const TmdlNumeroGuia &) = delete;

    // The next free number of the series; advances the counter. Database
    // errors raise.
    QString getNumeroGuia();

    const QString &Chave() const { return FChave; }
    const QString &Prefixo() const { return FPrefixo; }

protected:
    TmdlNumeroGuia(const QString &Chave, const QString &Prefixo);

    std::unique_ptr<SqlQuery> FQuery;
    QString FChave;
    QString FPrefixo;

private:
    QString Sorteia();
};

class TmdlNumeroGuiaConsulta : public TmdlNumeroGuia {
public:
    TmdlNumeroGuiaConsulta();
};

class TmdlNumeroGuiaSPSADT : public TmdlNumeroGuia {
public:
    TmdlNumeroGuiaSPSADT();
};

class TmdlNumeroGuiaSPSADT_A : public TmdlNumeroGuia {
public:
    TmdlNumeroGuiaSPSADT_A();
};

class TmdlNumeroGuiaHonorario : public TmdlNumeroGuia {
public:
    TmdlNumeroGuiaHonorario();
};

class TmdlNumeroGuiaOdontologica : public TmdlNumeroGuia {
public:
    TmdlNumeroGuiaOdontologica();
};

class TmdlNumeroGuiaSolicitacaoOdonto : public TmdlNumeroGuia {
public:
    TmdlNumeroGuiaSolicitacaoOdonto();
};

class TmdlNumeroGuiaSolicitacaoInternacao : public TmdlNumeroGuia {
public:
    TmdlNumeroGuiaSolicitacaoInternacao();
};

class TmdlNumeroGuiaSolicitacaoProrrogacao : public TmdlNumeroGuia {
public:
    TmdlNumeroGuiaSolicitacaoProrrogacao();
};

class TmdlNumeroGuiaResumoInternacao : public TmdlNumeroGuia {
public:
    TmdlNumeroGuiaResumoInternacao();
};
