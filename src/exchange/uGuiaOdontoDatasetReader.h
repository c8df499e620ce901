/*
 * Declares a chain of dental readers, from the guide list down to an item's denial reasons, each
 * an abstract interface with a 320 implementation. A reader is used in two steps: its setter
 * chooses the object to fill, then Read copies the dataset values into it. Outer readers own the
 * inner ones as members and re-target them as they go, so an instance is reusable but cannot run
 * two reads at once. Optional datasets are passed as pointers, the others as references.
 */
#pragma once
// Dental guides of a lot, with their items and initial situation, into the model.

#include "exchange/uGuiaDatasetReader.h"
#include "exchange/uPrestadorServicoDatasetReader.h"
#include "exchange/uSituacaoInicialDatasetReader.h"
#include "tiss/model/uBeneficiarioOdonto.h"
#include "tiss/model/uGuiaOdontoList.h"

class TBeneficiarioOdontoDatasetReader : public TDatasetReaderBase<TBeneficiarioOdonto> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setBeneficiarioOdonto(TBeneficiarioOdonto *aBeneficiario) { SetTarget(aBeneficiario); }
    virtual void Read(const Dataset &DSBeneficiario) = 0;
};

// Delegates the common columns to the plain beneficiary reader and adds the dental ones itself.
class TBeneficiarioOdontoDatasetReader320 : public TBeneficiarioOdontoDatasetReader {
public:
    using TBeneficiarioOdontoDatasetReader::TBeneficiarioOdontoDatasetReader;
    void Read(const Dataset &DSBeneficiario) override;

private:
    TBeneficiarioDatasetReader320 FBeneficiarioDatasetReader;
};

class TMotivoGlosaListDatasetReader : public TDatasetReaderBase<TMotivoGlosaList> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setMotivoGlosaList(TMotivoGlosaList *aLista) { SetTarget(aLista); }
    virtual void Read(Dataset &dsMotivoGlosa) = 0;
};

// Replaces the target list with the rows the dataset currently shows; choosing the item's rows is
// left to the caller's filter.
class TMotivoGlosaListDatasetReader320 : public TMotivoGlosaListDatasetReader {
public:
    using TMotivoGlosaListDatasetReader::TMotivoGlosaListDatasetReader;
    void Read(Dataset &dsMotivoGlosa) override;
};

class TItemGuiaOdontoDatasetReader : public TDatasetReaderBase<TItemGuiaOdonto> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setItemGuiaOdonto(TItemGuiaOdonto *aItem) { SetTarget(aItem); }
    // dsGlosas may be null: no denial reasons are read then.
    virtual void Read(const Dataset &dsItensGuia, Dataset *dsGlosas) = 0;
};

// Reads the current item row without moving it, while the denial dataset, when given, is filtered
// and walked.
class TItemGuiaOdontoDatasetReader320 : public TItemGuiaOdontoDatasetReader {
public:
    using TItemGuiaOdontoDatasetReader::TItemGuiaOdontoDatasetReader;
    void Read(const Dataset &dsItensGuia, Dataset *dsGlosas) override;

private:
    // Used just when a denial dataset is passed to Read.
    TMotivoGlosaListDatasetReader320 FGlosasReader;
};

class TProcedimentosOdontoDatasetReader : public TDatasetReaderBase<TItemGuiaOdontoList> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setItemGuiaOdontoList(TItemGuiaOdontoList *aLista) { SetTarget(aLista); }
    // Moves the item dataset through its rows and passes dsGlosas on to the item reader, so null
    // is allowed here as well.
    virtual void Read(Dataset &DSItensGuia, Dataset *dsGlosas) = 0;
};

// Rebuilds the whole list; a closed item dataset gives an empty one.
class TProcedimentosOdontoDatasetReader320 : public TProcedimentosOdontoDatasetReader {
public:
    using TProcedimentosOdontoDatasetReader::TProcedimentosOdontoDatasetReader;
    void Read(Dataset &DSItensGuia, Dataset *dsGlosas) override;

private:
    TItemGuiaOdontoDatasetReader320 FItemGuiaOdontoDatasetReader;
};

class TGuiaOdontoDatasetReader : public TDatasetReaderBase<TGuiaOdonto> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setGuiaOdonto(TGuiaOdonto *aGuia) { SetTarget(aGuia); }
    // DSDentes: the tooth rows of the guide's situation, if the broker has them.
    virtual void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSAnexo, Dataset *DSDentes) = 0;
};

// Expects the guide dataset on the row to export and leaves it there, which the failure message
// relies on.
class TGuiaOdontoDatasetReader320 : public TGuiaOdontoDatasetReader {
public:
    using TGuiaOdontoDatasetReader::TGuiaOdontoDatasetReader;
    // The initial situation is read only when the guide has its annex row;
    // an error while reading it reaches the caller.
    void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSAnexo, Dataset *DSDentes) override;

private:
    // Does the copying and checking; its field errors lack the guide's number until Read adds it.
    void LerGuia(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSAnexo, Dataset *DSDentes);

    TBeneficiarioOdontoDatasetReader320 FBeneficiarioOdontoDatasetReader;
    // Serves the requesting professional, the executing contractor and the executing professional
    // in turn.
    TPrestadorServicoDatasetReader320 FPrestadorServicoDatasetReader;
    TProcedimentosOdontoDatasetReader320 FProcedimentosOdontoDatasetReader;
    TSituacaoInicialDatasetReader320 FSituacaoInicialDatasetReader;
};

class TGuiaOdontoListDatasetReader : public TDatasetReaderBase<TGuiaOdontoList> {
public:
    using TDatasetReaderBase::TDatasetReaderBase;
    void setGuiaOdontoList(TGuiaOdontoList *aLista) { SetTarget(aLista); }
    virtual void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSAnexoGTO, Dataset *DSDentes) = 0;
};

// Walks all guide rows from the first and stops at the first guide that cannot be read, with the
// earlier ones already in the list.
class TGuiaOdontoListDatasetReader320 : public TGuiaOdontoListDatasetReader {
public:
    using TGuiaOdontoListDatasetReader::TGuiaOdontoListDatasetReader;
    void Read(Dataset &DSGuia, Dataset &DSItensGuia, Dataset &DSAnexoGTO, Dataset *DSDentes) override;

private:
    TGuiaOdontoDatasetReader320 FGuiaOdontoDatasetReader;
};
