#pragma once
// What owners see of a transfer panel: elements (identifiers chosen by the owner) moved between an origin
// set and a destination list, each move submitted to the owner. Main thread only.

#include "noyau/conteneurs/GenericsEnsemble.h"
#include "noyau/conteneurs/GenericsListe.h"
#include "noyau/types/TypesTransfertNorvik.h"
#include "plateforme/Interface.h"
#include "plateforme/Objet.h"

#include <functional>

class TZvSkinTransfert;

struct ITransfertOrigineDestination : IInterface {
  static constexpr TGUID IID = TGUID::De("{1FDD3AB9-0B33-4F9B-A143-23041FC1C1DA}");

  virtual TypeEnsemble<Cardinal> GetOrigine() = 0;
  virtual TypeListe<Cardinal> GetDestination() = 0;
  // The selected data rows of the destination list.
  virtual TypeEnsemble<Cardinal> GetSelectionDestination() = 0;
  virtual void DeplacerDestination(Integer APosition, Integer ANouvellePosition) = 0;
  // Ascending without comparer.
  virtual void TrierDestination(const IComparer<Cardinal>& AComparateur) = 0;
  // Even when it is there already.
  virtual void AjouterDestination(Cardinal AElement) = 0;
  // False when it is there already.
  virtual bool AjouterOrigine(Cardinal AElement) = 0;
  // Both sides, both selections and every column.
  virtual void Vider() = 0;
  // Buttons, row counts, column widths.
  virtual void Actualiser() = 0;
  // To the destination only when absent from it; true when added.
  virtual bool AjouterElement(Cardinal AElement, bool AVersDestination, bool AActualiser) = 0;
  // From the side that holds it; the selection stays on the same elements.
  virtual void SupprimerElement(Cardinal AElement) = 0;
  // The destination's arrows show exactly while an event is set.
  virtual void SetOnMoveItem(TTriEvent AEvenement) = 0;
  virtual void SetLibellesBoutonsTout(const String& ATous, const String& AAucun) = 0;
  // A column information of the lists, which the list then owns; other objects are ignored.
  virtual void AjouterColonne(bool ADestination, TObject* AColonne) = 0;
  virtual void SupprimerColonnes() = 0;
  // Each list with several columns titles them all with its first column's long title.
  virtual void GrouperTitresColonnes() = 0;
  virtual TZvSkinTransfert* GetTransfert() = 0;
  virtual void SetOnListeChange(std::function<void(TObject*)> AEvenement) = 0;
  virtual void SetSurRequetePassage(TRequetePassage AEvenement) = 0;
  virtual void SetSurRequeteTransfert(TRequeteTransfert AEvenement) = 0;
  virtual void SetOnAcceptMove(TTriAcceptEvent AEvenement) = 0;
  virtual void SetSurPassageVersOrigine(TPassageEvent AEvenement) = 0;
  virtual void SetSurPassageVersDestination(TPassageEvent AEvenement) = 0;
  virtual void SetSurAutoriserBoutonHaut(TRequeteAutoriser AEvenement) = 0;
  virtual void SetSurAutoriserBoutonBas(TRequeteAutoriser AEvenement) = 0;

protected:
  ~ITransfertOrigineDestination() = default;
};
