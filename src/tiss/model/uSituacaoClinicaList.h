#pragma once

#include "tiss/model/uSituacaoClinica.h"
#include "tiss/model/uTypedList.h"

#include <QStringList>
#include <functional>

// The teeth of a situation: read into the list, or, while a viewer keeps the
// message's document, left in it and read from it each time they are walked
// (a lot of annexes carries thousands).
class TSituacaoClinicaList : public TListaValores<TSituacaoClinica> {
public:
    // Answers whether the walk goes on.
    using TVisita = std::function<bool(const TSituacaoClinica &)>;
    using TPercurso = std::function<void(const TVisita &)>;

    // Every tooth in order, those read or those left in the document, until
    // Visita answers false. Reading the document only, it may run on
    // several threads at once.
    void ParaCada(const TVisita &Visita) const
    {
        if (FNoDocumento) {
            FNoDocumento(Visita);
            return;
        }
        for (const TSituacaoClinica *d : *this)
            if (!Visita(*d)) return;
    }
    // The teeth are left where Percorre walks them; none is held.
    void DeixaNoDocumento(TPercurso Percorre)
    {
        TListaValores::Clear();
        FNoDocumento = std::move(Percorre);
    }

    void Clear()
    {
        TListaValores::Clear();
        FNoDocumento = nullptr;
    }
    void Assign(const TSituacaoClinicaList &Source)
    {
        TListaValores::Assign(Source);
        FNoDocumento = Source.FNoDocumento;
    }

private:
    TPercurso FNoDocumento;
};

// The 60 tooth codes, permanent then deciduous, quadrant by quadrant: the
// order in which a situation lists its teeth.
const QStringList &DentesSituacaoInicial();
