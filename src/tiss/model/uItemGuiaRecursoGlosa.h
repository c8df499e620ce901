#pragma once
// One appealed item of a guide, with its defence (glosa code and the
// provider's justification); the tooth fields serve the dental appeal.

#include "platform/Currency.h"
#include "tiss/model/uMotivoGlosa.h"
#include "tiss/model/uProcedimento.h"

#include <QDate>
#include <QString>

class TItemGuiaRecursoGlosa {
public:
    virtual ~TItemGuiaRecursoGlosa() = default;
    virtual void Clear() { *this = TItemGuiaRecursoGlosa(); }
    void Assign(const TItemGuiaRecursoGlosa &Source) { *this = Source; }

    int Sequencia = 0;
    QDate DataInicio;
    QDate DataFim;   // none when unset
    TProcedimento Procedimento;
    QString GrauParticipacao;
    Currency ValorRecursado;
    TMotivoGlosa Glosa;
    int Defesas = 0;   // defences stored for the item (the message carries one)
    int CentroConsumo = 0;   // kept, never written
    int Quantidade = 0;
    QString CodDente;
    QString CodRegiao;
    QString Face;
    Currency ValorAcatado;
    bool RecursoAcatado = false;
    QString JustificativaOperadora;
};
