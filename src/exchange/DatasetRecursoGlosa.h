#pragma once
// Loading a stored appeal into the appeal model: the loader opens the
// appeal, its protocol defence, guides, guide defences, items and item
// defences as master/detail datasets; the mapper hands them to the medical
// or dental reader, which fills the model.

#include "platform/Dataset.h"
#include "tiss/model/uRecursoGlosa.h"

#include <memory>

class ILoaderRecursoGlosa {
public:
    virtual ~ILoaderRecursoGlosa() = default;
    virtual void Load(int ID_Recurso) = 0;
};

class IDatasetRecursoGlosa {
public:
    virtual ~IDatasetRecursoGlosa() = default;
    virtual Dataset &RecursoGlosa() = 0;
    virtual Dataset &DefesaProtocolo() = 0;
    virtual Dataset &Guias() = 0;
    virtual Dataset &DefesaGuia() = 0;
    virtual Dataset &ItensGuia() = 0;
    virtual Dataset &DefesaItensGuia() = 0;
};

class TCustomRecursoGlosaDataset : public IDatasetRecursoGlosa {
public:
    TCustomRecursoGlosaDataset();
    ~TCustomRecursoGlosaDataset() override;
    Dataset &RecursoGlosa() override { return *FRecursoGlosa; }
    Dataset &DefesaProtocolo() override { return *FDefesaProtocolo; }
    Dataset &Guias() override { return *FGuias; }
    Dataset &DefesaGuia() override { return *FDefesaGuia; }
    Dataset &ItensGuia() override { return *FItensGuia; }
    Dataset &DefesaItensGuia() override { return *FDefesaItensGuia; }

protected:
    std::unique_ptr<Dataset> FRecursoGlosa, FDefesaProtocolo, FGuias, FDefesaGuia, FItensGuia, FDefesaItensGuia;
};

class TDatasetRecursoGlosaRAVENDILO : public TCustomRecursoGlosaDataset, public ILoaderRecursoGlosa {
public:
    TDatasetRecursoGlosaRAVENDILO();
    void Load(int ID_Recurso) override;
};

struct TDatasetRecursoGlosaFactory {
    // "RAVENDILO" gives its loader; any other name none.
    static std::unique_ptr<TDatasetRecursoGlosaRAVENDILO> NewDataset(const QString &Sistema);
};

// Fills the model from the six datasets; the medical and dental readers differ below the guide.
class TRecursoGlosaDatasetReader {
public:
    virtual ~TRecursoGlosaDatasetReader() = default;
    void setRecursoGlosa(TRecursoGlosa *aRecurso)
    {
        FRecursoGlosa = aRecurso;
        if (FRecursoGlosa) FRecursoGlosa->Clear();
    }
    // Raises EVelmorante for an empty appeal, guide or item set, an item without its defence,
    // and a lot or protocol number that is no whole number.
    virtual void Read(Dataset &dsRecursoGlosa, Dataset &dsDefesaProtocolo, Dataset &dsGuias, Dataset &dsDefesaGuia,
                      Dataset &dsItensGuia, Dataset &dsDefesaItemGuia) = 0;

protected:
    void LerCabecalho(Dataset &dsRecursoGlosa, Dataset &dsDefesaProtocolo);
    void LerGuias(Dataset &dsGuias, Dataset &dsDefesaGuia, Dataset &dsItensGuia, Dataset &dsDefesaItemGuia);
    virtual void LerMotivosGuia(TGuiaRecursoGlosa &g, Dataset &dsDefesaGuia) = 0;
    virtual void LerItem(TItemGuiaRecursoGlosa &i, Dataset &dsItensGuia, Dataset &dsDefesaItemGuia) = 0;
    void LerItemComum(TItemGuiaRecursoGlosa &i, Dataset &dsItensGuia, Dataset &dsDefesaItemGuia);

    TRecursoGlosa *FRecursoGlosa = nullptr;
};

class TRecursoGlosaDatasetReader320 : public TRecursoGlosaDatasetReader {
public:
    void Read(Dataset &dsRecursoGlosa, Dataset &dsDefesaProtocolo, Dataset &dsGuias, Dataset &dsDefesaGuia,
              Dataset &dsItensGuia, Dataset &dsDefesaItemGuia) override;

protected:
    void LerMotivosGuia(TGuiaRecursoGlosa &g, Dataset &dsDefesaGuia) override;
    void LerItem(TItemGuiaRecursoGlosa &i, Dataset &dsItensGuia, Dataset &dsDefesaItemGuia) override;
};

class TRespostaRecursoGlosaOdontoDatasetReader320 : public TRecursoGlosaDatasetReader {
public:
    void Read(Dataset &dsRecursoGlosa, Dataset &dsDefesaProtocolo, Dataset &dsGuias, Dataset &dsDefesaGuia,
              Dataset &dsItensGuia, Dataset &dsDefesaItemGuia) override;

protected:
    void LerMotivosGuia(TGuiaRecursoGlosa &g, Dataset &dsDefesaGuia) override;
    void LerItem(TItemGuiaRecursoGlosa &i, Dataset &dsItensGuia, Dataset &dsDefesaItemGuia) override;
};

class TCustomRecursoGlosaMapper : public ILoaderRecursoGlosa {
public:
    explicit TCustomRecursoGlosaMapper(std::unique_ptr<TDatasetRecursoGlosaRAVENDILO> aDataset,
                                       std::unique_ptr<TRecursoGlosaDatasetReader> aReader);
    void setContext(TRecursoGlosa &Context) { FReader->setRecursoGlosa(&Context); }
    void Load(int ID_Recurso) override;

private:
    std::unique_ptr<TDatasetRecursoGlosaRAVENDILO> FDataset;
    std::unique_ptr<TRecursoGlosaDatasetReader> FReader;
};

class TRecursoGlosaMapper : public TCustomRecursoGlosaMapper {
public:
    explicit TRecursoGlosaMapper(std::unique_ptr<TDatasetRecursoGlosaRAVENDILO> aDataset)
        : TCustomRecursoGlosaMapper(std::move(aDataset), std::make_unique<TRecursoGlosaDatasetReader320>())
    {
    }
};

class TRecursoGlosaOdontoMapper : public TCustomRecursoGlosaMapper {
public:
    explicit TRecursoGlosaOdontoMapper(std::unique_ptr<TDatasetRecursoGlosaRAVENDILO> aDataset)
        : TCustomRecursoGlosaMapper(std::move(aDataset), std::make_unique<TRespostaRecursoGlosaOdontoDatasetReader320>())
    {
    }
};
