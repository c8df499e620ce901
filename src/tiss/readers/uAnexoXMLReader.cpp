/*
 * Reads the parts from which annexes are built: the patient's measures, the requesting
 * professional, and the chemotherapy and radiotherapy items with their lists. A list reader owns
 * one item reader, and the item reader owns a procedure reader, so control passes from list to
 * item to procedure, each filling its part of the model. The version affects the chemotherapy
 * item, whose factory picks the reader with or without the unit of measure. The readers of
 * authorised annexes use these same classes.
 */
#include "tiss/readers/uAnexoXMLReader.h"

#include "tiss/readers/uCortesVersaoLeitura.h"

// Fills only the clinical measures. The card, names and national card number are left alone, so a
// caller that needs them has to read them itself.
void TBeneficiarioAnexoXMLReader320::ReadNode()
{
    const TFilhosXML n(FXmlNode);
    TBeneficiarioAnexo &b = *FModel;
    b.Peso = LerCurrency(Filho(n, "peso"));
    b.Altura = LerCurrency(Filho(n, "altura"));
    b.SuperficieCorporal = LerCurrency(Filho(n, "superficieCorporal"));
    b.Idade = LerInteiro(Filho(n, "idade"));
    b.Sexo = LerTexto(Filho(n, "sexo"));
}

void TProfissionalSolicitanteAnexoXMLReader::ReadNode()
{
    const TFilhosXML n(FXmlNode);
    FModel->Nome = LerTexto(Filho(n, "nomeProfissional"));
    FModel->Telefone = LerTexto(Filho(n, "telefoneProfissional"));
    FModel->Email = LerTexto(Filho(n, "emailProfissional"));
}

TItemAnexoQuimioterapiaXMLReader320::TItemAnexoQuimioterapiaXMLReader320(const TStrategyContext &aContext)
    : TAbstractItemAnexoQuimioterapiaXMLReader(aContext),
      FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext))
{
}

void TItemAnexoQuimioterapiaXMLReader320::ReadNode()
{
    const TFilhosXML n(FXmlNode);
    TItemAnexoQuimioterapia &i = *FModel;
    i.Data = LerData(Filho(n, "dataProvavel"));
    // The procedure's data sit in identificacao, not in the item element, so that child is handed
    // to the procedure reader.
    FProcedimentoXMLReader->Read(&i.Procedimento, Filho(n, "identificacao"), true);
    i.Quantidade = LerCurrency(Filho(n, "qtDoses"));
    i.ViaAdministracao = LerTexto(Filho(n, "viaAdministracao"));
    i.Frequencia = LerInteiro(Filho(n, "frequencia"));
}

// Extends the older reading instead of repeating it, so a field added to the 320 version is read
// here too. The base method's child lookup is local to it, hence the direct search on FXmlNode.
void TItemAnexoQuimioterapiaXMLReader331::ReadNode()
{
    TItemAnexoQuimioterapiaXMLReader320::ReadNode();
    FModel->Unidade = LerInteiro(Filho(FXmlNode, "unidadeMedida"));
}

std::unique_ptr<TAbstractItemAnexoQuimioterapiaXMLReader>
TItemAnexoQuimioterapiaXMLReaderFactory::NewItemAnexoQuimioterapiaXMLReader(const TStrategyContext &c)
{
    // CortesLeitura decides from the version whether a drug carries its unit. The 320 reader does
    // not touch Unidade.
    if (CortesLeitura::drogaComUnidade(c.FVersao)) return std::make_unique<TItemAnexoQuimioterapiaXMLReader331>(c);
    return std::make_unique<TItemAnexoQuimioterapiaXMLReader320>(c);
}

TDrogasSolicitadasXMLReader320::TDrogasSolicitadasXMLReader320(const TStrategyContext &aContext)
    : TAbstractDrogasSolicitadasXMLReader(aContext),
      FItemAnexoQuimioterapiaXMLReader(TItemAnexoQuimioterapiaXMLReaderFactory::NewItemAnexoQuimioterapiaXMLReader(FContext))
{
}

// FXmlNode is the element around the items, so no item name is given, unlike in the list of
// authorised OPME items.
void TDrogasSolicitadasXMLReader320::ReadNode() { LerLista(*FModel, FXmlNode, *FItemAnexoQuimioterapiaXMLReader); }

TItemAnexoRadioterapiaXMLReader320::TItemAnexoRadioterapiaXMLReader320(const TStrategyContext &aContext)
    : TAbstractItemAnexoRadioterapiaXMLReader(aContext),
      FProcedimentoXMLReader(TProcedimentoXMLReaderFactory::NewProcedimentoXMLReader(FContext))
{
}

// Like the chemotherapy item, but the amount comes from quantidade instead of qtDoses, and there
// is no route or frequency.
void TItemAnexoRadioterapiaXMLReader320::ReadNode()
{
    const TFilhosXML n(FXmlNode);
    FModel->Data = LerData(Filho(n, "dataProvavel"));
    FProcedimentoXMLReader->Read(&FModel->Procedimento, Filho(n, "identificacao"), true);
    FModel->Quantidade = LerCurrency(Filho(n, "quantidade"));
}

TProcedimentosComplementaresXMLReader320::TProcedimentosComplementaresXMLReader320(const TStrategyContext &aContext)
    : TAbstractProcedimentosComplementaresXMLReader(aContext),
      FItemAnexoRadioterapiaXMLReader(TItemAnexoRadioterapiaXMLReaderFactory::NewItemAnexoRadioterapiaXMLReader(FContext))
{
}

// Called for a radiotherapy annex only when its version has complementary procedures; LerRadio
// makes that choice for authorised annexes.
void TProcedimentosComplementaresXMLReader320::ReadNode()
{
    LerLista(*FModel, FXmlNode, *FItemAnexoRadioterapiaXMLReader);
}
