/*
 * Sorts printed pages into documents by name, while a separate single document collects the same
 * pages in one run. A page is added through the list, which finds or creates its document, then
 * updates both. Clear empties the two together, so that they keep matching.
 */
#include "impression/documents/ImpressionDocument.h"

#include "noyau/texte/Chaine.h"
#include "noyau/texte/EncodageTexte.h"

TDocument::TDocument(const TGUID& AIdSource) {
  // A null GUID stands for no source and is not recorded.
  if (AIdSource != TGUID()) FIdsSource.Inclure(AIdSource);
}

bool TDocument::AjouterPage(Integer ANumeroPage, TPrinterOrientation AOrientation) {
  return FPages.Inclure(TPage{ANumeroPage, AOrientation});
}

String TDocument::NomEnAscii() const { return NomFichierValideAvecBlancs(FNom); }

TListeDocuments::TListeDocuments() : FDocumentUnique(TGUID()) {}

TDocument* TListeDocuments::GetValeur(Integer APosition) const {
  // The list keeps ownership: the pointer returned is dead after Clear.
  if (APosition < 0 || APosition >= Count()) return nullptr;
  return FListeDocuments[APosition].get();
}

void TListeDocuments::Clear() {
  FListeDocuments.clear();
  FDocumentUnique.ViderPages();
  FNumeroPremierePage = 0;
  FNumeroDernierePage = 0;
}

bool TListeDocuments::AjouterPage(const String& ANom, Integer ANumeroPage, TPrinterOrientation AOrientation,
                                  bool AAvecCadreAdresse, const TypeListeDestinataires& ADestinataire,
                                  const TGUID& AIdSource) {
  if (FNumeroPremierePage == 0) FNumeroPremierePage = 1;
  String Nom = Rogner(ANom);
  // Pages whose name comes out empty all share one default document.
  if (Nom.isEmpty()) Nom = ImpressionDocument_RS_DocumentSansNom;
  const TPage Page{ANumeroPage, AOrientation};
  // Searched in every document before the name lookup, so a refused page creates no document and
  // leaves recipients untouched.
  for (const auto& Document : FListeDocuments)
    if (Document->Pages().Contient(Page)) return false;
  TDocument* Document = nullptr;
  for (const auto& Existant : FListeDocuments)
    if (Existant->GetNom() == Nom) {
      Document = Existant.get();
      Document->AddGuid(AIdSource);
      break;
    }
  if (!Document) {
    FListeDocuments.push_back(std::make_unique<TDocument>(AIdSource));
    Document = FListeDocuments.back().get();
    Document->SetNom(Nom);
  }
  const bool Resultat = Document->AjouterPage(ANumeroPage, AOrientation);
  // The latest page wins: its recipients and address frame setting replace those of the document's
  // earlier pages.
  Document->SetDestinataires(ADestinataire);
  Document->SetAvecCadreAdresse(AAvecCadreAdresse);
  FDocumentUnique.AjouterPage(ANumeroPage, AOrientation);
  // Pages may come out of order: 3 then 2 leaves 3.
  FNumeroDernierePage = std::max(FNumeroDernierePage, ANumeroPage);
  return Resultat;
}

Integer TListeDocuments::NombrePagesTotal() const {
  Integer Total = 0;
  for (const auto& Document : FListeDocuments)
    Total += Document->Pages().Nombre;
  return Total;
}

Integer TListeDocuments::NombrePagesDocumentCourant() const {
  // The current document is the last one created, at the end of the list.
  return FListeDocuments.empty() ? 0 : FListeDocuments.back()->Pages().Nombre;
}
