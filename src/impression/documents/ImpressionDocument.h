#pragma once
// The documents of a print run: every finished page is recorded under a document name (one letter per
// recipient, for instance) with the sources it came from and its recipients. The targets print, file or
// send each document on its own; the report numbers pages with them.

#include "impression/documents/SourceImprimableCourrier.h"
#include "impression/imprimante/Printers.h"
#include "noyau/conteneurs/GenericsEnsemble.h"
#include "noyau/conteneurs/GenericsListe.h"
#include "plateforme/Guid.h"

#include <memory>
#include <vector>

inline constexpr TChaineRessource ImpressionDocument_RS_DocumentSansNom{u"DocumentSansNom",
                                                                        u"ImpressionDocument_RS_DocumentSansNom"};

// A page of the run, numbered from 1; pages compare by number.
struct TPage {
  Integer FNumeroPage = 0;
  TPrinterOrientation FOrientation = TPrinterOrientation::poPortrait;

  friend bool operator==(const TPage& A, const TPage& B) { return A.FNumeroPage == B.FNumeroPage; }
  friend bool operator<(const TPage& A, const TPage& B) { return A.FNumeroPage < B.FNumeroPage; }
};

using TypeEnsemblePages = TypeEnsemble<TPage>;
using TypeListeDestinataires = TypeListe<TypeDestinataireImpressionCourrier>;

class TDocument final {
public:
  // AIdSource empty: no source identifier.
  explicit TDocument(const TGUID& AIdSource);

  String GetNom() const { return FNom; }
  void SetNom(const String& AValeur) { FNom = AValeur; }
  bool GetAvecCadreAdresse() const { return FAvecCadreAdresse; }
  void SetAvecCadreAdresse(bool AValeur) { FAvecCadreAdresse = AValeur; }
  const TypeListeDestinataires& Destinataires() const { return FDestinataires; }
  void SetDestinataires(const TypeListeDestinataires& AValeur) { FDestinataires = AValeur; }
  const TypeEnsemblePages& Pages() const { return FPages; }
  const TypeEnsemble<TGUID>& IdsSource() const { return FIdsSource; }
  // False, with nothing changed, when the page number is already there.
  bool AjouterPage(Integer ANumeroPage, TPrinterOrientation AOrientation);
  void AddGuid(const TGUID& AIDSource) { FIdsSource.Inclure(AIDSource); }
  void ViderPages() { FPages.Vider(); }
  // The name fit for a file name, blanks kept.
  String NomEnAscii() const;

private:
  String FNom;
  bool FAvecCadreAdresse = false;
  TypeEnsemblePages FPages;
  TypeEnsemble<TGUID> FIdsSource;
  TypeListeDestinataires FDestinataires;
};

class TListeDocuments final {
public:
  TListeDocuments();

  Integer Count() const { return Integer(FListeDocuments.size()); }
  // From 0; nullptr out of range.
  TDocument* GetValeur(Integer APosition) const;
  // Every page of the run, whatever its document.
  const TDocument& DocumentUnique() const { return FDocumentUnique; }
  // 1 once a page was added, else 0.
  Integer NumeroPremierePage() const { return FNumeroPremierePage; }
  Integer NumeroDernierePage() const { return FNumeroDernierePage; }

  void Clear();
  // Files the page under the document named ANom (trimmed; "DocumentSansNom" when empty), made when new.
  // False, with nothing changed, when any document already holds that page number. The recipients given
  // replace the document's.
  bool AjouterPage(const String& ANom, Integer ANumeroPage, TPrinterOrientation AOrientation, bool AAvecCadreAdresse,
                   const TypeListeDestinataires& ADestinataire, const TGUID& AIdSource);
  Integer NombrePagesTotal() const;
  // Of the last document made; 0 without one.
  Integer NombrePagesDocumentCourant() const;

private:
  std::vector<std::unique_ptr<TDocument>> FListeDocuments;
  TDocument FDocumentUnique;
  Integer FNumeroPremierePage = 0;
  Integer FNumeroDernierePage = 0;
};
