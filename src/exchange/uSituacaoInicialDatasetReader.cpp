/*
 * Turns the annex row of a dental guide, with its tooth rows if there are any, into the model of
 * the initial situation. The main reader refuses a missing row, fills the header and the
 * beneficiary, checks the beneficiary and only then hands both datasets to the teeth reader. Both
 * write into objects given through their setters, so the target must be set before Read.
 */
#include "exchange/uSituacaoInicialDatasetReader.h"

#include "exchange/uGuiaDatasetReader.h"

#include <QHash>

using namespace LeituraDS;

void TSituacaoClinicaListDatasetReader320::Read(const Dataset &dsAnexo, Dataset *dsDentes)
{
    TSituacaoClinicaList &lista = Alvo();
    lista.Clear();
    // Keyed by the trimmed tooth code. When two rows name the same tooth the later one wins, since
    // insert replaces the value.
    QHash<QString, QString> condicoes;
    if (dsDentes && dsDentes->Active() && !dsDentes->IsEmpty()) {
        const int dente = dsDentes->FieldByName(QStringLiteral("DENTE")).Index();
        const int condicao = dsDentes->FieldByName(QStringLiteral("CONDICAO_CLINICA")).Index();
        // Read without moving: a move would re-open the queries that hang below.
        for (int r = 0; r < dsDentes->RecordCount(); ++r)
            condicoes.insert(dsDentes->RowValue(r, dente).toString().trimmed(), dsDentes->RowValue(r, condicao).toString());
    }
    for (const QString &codigo : DentesSituacaoInicial()) {
        QString condicao = condicoes.value(codigo);
        // The guide's tooth column holds the state; a row of the clinical
        // situation table stands in where the column is empty.
        if (const TField *coluna = dsAnexo.FindField(QStringLiteral("DENTE") + codigo))
            if (!coluna->AsString().trimmed().isEmpty()) condicao = coluna->AsString();
        // A tooth with no condition in either source gets no entry, so the list can end up empty
        // and the caller has to check for that.
        if (condicao.trimmed().isEmpty()) continue;
        TSituacaoClinica *s = lista.Add();
        s->ElementoDentario = codigo;
        s->CondicaoClinica = condicao;
    }
}

void TSituacaoInicialDatasetReader320::Read(const Dataset &ds, Dataset *dsDentes)
{
    if (!ds.Active() || ds.IsEmpty() || ds.Eof()) throw EVelmorante(QStringLiteral("Anexo de Odontologia está vazio"));
    TSituacaoInicial &s = Alvo();
    s.RegistroANS = Inteiro(ds, QStringLiteral("DESTINO.REGISTROANS"));
    s.NumeroGuiaAnexo = Aparado(ds, QStringLiteral("Numero"));
    s.NumeroGuiaReferenciada = Aparado(ds, QStringLiteral("NumeroGuiaPrestador"));
    s.NumeroGuiaOperadora = Aparado(ds, QStringLiteral("NumeroGuiaOperadora"));
    FBeneficiarioDatasetReader.setBeneficiario(&s.Beneficiario);
    FBeneficiarioDatasetReader.Read(ds);
    // The annex carries the card (and, up to 3.05.00, the name) but no newborn flag.
    try {
        // Adds the annex number to the message: a missing value X in annex 7 is reported as "X no
        // anexo 7".
        ExigeBeneficiario(s.Beneficiario, Inteiro(ds, QStringLiteral("VERSAO_TISS")), false);
    } catch (const ECampoVazio &e) {
        throw ECampoVazio(QStringLiteral("%1 no anexo %2").arg(e.Campo, s.NumeroGuiaAnexo));
    }
    s.doencaPeriodontal = Aparado(ds, QStringLiteral("Doenca_Periodontal"));
    s.alteracaoTecidoMole = Aparado(ds, QStringLiteral("Alteracao_Tecido_Mole"));
    s.observacao = Texto(ds, QStringLiteral("Observacao"));
    FSituacaoClinicaDatasetReader.setSituacaoClinicaList(&s.SituacaoClinica);
    FSituacaoClinicaDatasetReader.Read(ds, dsDentes);
}
