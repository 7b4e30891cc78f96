#pragma once
// Access to the search-as-you-type field: the entries, which its owner fills.

#include "plateforme/Interface.h"
#include "plateforme/Objet.h"

struct IAccesSmartSearch : IInterface {
  static constexpr TGUID IID = TGUID::De("{631A5D0C-99B4-4BAD-A32A-D970F1812098}");

  // Between the two, the entries change without a search.
  virtual void DebutMiseAJourElements() = 0;
  virtual void ViderElements() = 0;
  virtual void FinMiseAJourElements() = 0;
  // AObjet is not owned; the entry's index is answered.
  virtual Integer AjouterElement(const String& AElement, TObject* AObjet) = 0;
  virtual void RelancerRecherche() = 0;

protected:
  ~IAccesSmartSearch() = default;
};
