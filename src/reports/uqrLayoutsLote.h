#pragma once
// The layouts of a lot of guides. Each paper-form layout of a guide type
// registers itself here (the guide layout first, its annexes after it); the
// preview of a lot asks for the layouts of its type, binds each through
// IqrLayoutLote<its guide list> and shows one tab per layout, captioned with
// the layout's ReportTitle.
//
//   static const TRegistraLayoutLote registro(TTipoGuia::tgSPSADT, 10,
//       [] { return std::make_unique<TqrGuiaSPSADT>(); });

#include "reports/uqrTemplate.h"
#include "tiss/readers/uTissEnumerations.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// One print flag per guide of the list, in list order: 1 prints the guide.
using TIntegerArray = std::vector<int>;

template <typename TLista>
class IqrLayoutLote {
public:
    virtual ~IqrLayoutLote() = default;
    virtual void setIntervalo(const TIntegerArray &Flags) = 0;
    virtual void setModel(TLista *Guias) = 0;
};

class TRegistroLayoutsLote {
public:
    using Fabrica = std::function<std::unique_ptr<TqrTemplate>()>;
    // Ordem decides the tab order within the type (lower first); the
    // answer names the registration for Retira.
    static int Registra(TTipoGuia Tipo, int Ordem, Fabrica Cria);
    static void Retira(int Registro);
    // New layouts of the type, in tab order.
    static std::vector<std::unique_ptr<TqrTemplate>> Cria(TTipoGuia Tipo);
    // How many are registered for the type.
    static int Quantidade(TTipoGuia Tipo);
    // Their tab captions, in the same order.
    static QStringList Titulos(TTipoGuia Tipo);
};

struct TRegistraLayoutLote {
    TRegistraLayoutLote(TTipoGuia Tipo, int Ordem, TRegistroLayoutsLote::Fabrica Cria)
    {
        TRegistroLayoutsLote::Registra(Tipo, Ordem, std::move(Cria));
    }
};
