#pragma once
// A small layout of a lot of guides, bound the way the paper forms are:
// each selected guide on a page of its own with its number and patient.
// Registered for a guide type while a test runs.

#include "reports/uqrLayoutsLote.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

// A sample message of the shared folder, as the viewer's callers pass it.
inline QString Amostra(const char *nome)
{
    QFile f(TestEnv::SharedDir() + QStringLiteral("/samples/") + QLatin1String(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromLatin1(f.readAll());
}

template <typename TList>
class TqrExemploLote : public TqrTemplate, public IqrLayoutLote<TList> {
public:
    explicit TqrExemploLote(const QString &Titulo = QStringLiteral("Exemplo de Lote"), bool Vazio = false)
        : FVazio(Vazio)
    {
        ReportTitle = Titulo;
        qrlTitulo->Caption = Titulo.toUpper();
    }
    void setIntervalo(const TIntegerArray &Flags) override { FIntervalo = Flags; }
    void setModel(TList *Guias) override { FGuias = Guias; }
    bool isEmpty() override { return FVazio; }

protected:
    void BuildLayout() override
    {
        ResetPosition();
        AddSectionTitle(qrDetalhe, QStringLiteral("Dados da Guia"));
        NewLine(qrDetalhe);
        AddBox(qrDetalhe, QStringLiteral("2 - Nº Guia no Prestador"), Qt::AlignHCenter, Qt::white, 200);
        AddBox(qrDetalhe, QStringLiteral("10 - Nome"), Qt::AlignLeft, Qt::white, 500);
        FitBand(qrDetalhe);
        FDisplayPageFooter = true;
        BuildPageFooter();
    }
    void QuickRepBeforePrint() override { idx = -1; }
    void QuickRepNeedData(bool &MoreData) override
    {
        MoreData = false;
        if (!FGuias) return;
        do {
            ++idx;
            MoreData = idx < FGuias->Count();
        } while (MoreData && (size_t(idx) >= FIntervalo.size() || FIntervalo[size_t(idx)] != 1));
        if (!MoreData) return;
        SetValue(QStringLiteral("Campo2"), FGuias->Items(idx)->NumeroGuiaPrestador);
        SetValue(QStringLiteral("Campo10"), FGuias->Items(idx)->Beneficiario.Nome);
    }

private:
    TList *FGuias = nullptr;
    TIntegerArray FIntervalo;
    bool FVazio;
    int idx = -1;
};

// Registers layouts for a guide type while it lives.
class TRegistroTemporario {
public:
    TRegistroTemporario(TTipoGuia Tipo, int Ordem, TRegistroLayoutsLote::Fabrica Cria)
        : FId(TRegistroLayoutsLote::Registra(Tipo, Ordem, std::move(Cria)))
    {
    }
    ~TRegistroTemporario() { TRegistroLayoutsLote::Retira(FId); }
    TRegistroTemporario(const TRegistroTemporario &) = delete;
    TRegistroTemporario &operator=(const TRegistroTemporario &) = delete;

private:
    int FId;
};
