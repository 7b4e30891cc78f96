/*
 * Keeps named objects and named interfaces in two separate tables, so one name may stand in both.
 * A search that fails here goes on to the parent, if there is one; the Get forms turn a failed
 * search into an exception.
 */
#include "objets/serialisation/ContexteSerialisation.h"

#include "plateforme/Exceptions.h"

TContexteSerialisation::TContexteSerialisation(IRef<IContexteSerialisation> AParent)
    : TImplemente(true), FParent(std::move(AParent)) {}

TObject* TContexteSerialisation::GetObjet(const QString& ANom) {
  TObject* Objet = nullptr;
  if (!TryGetObjet(ANom, Objet)) throw Exception(RS_ElementIntrouvable);
  return Objet;
}

void TContexteSerialisation::SetObjet(const QString& ANom, TObject* AObjet) {
  // Setting nil removes the local entry, after which a parent's entry of the same name shows
  // through again.
  if (AObjet)
    FObjets.insert(ANom, AObjet);
  else
    FObjets.remove(ANom);
}

IRef<IInterface> TContexteSerialisation::GetInterface(const QString& ANom) {
  IRef<IInterface> LInterface;
  if (!TryGetInterface(ANom, LInterface)) throw Exception(RS_ElementIntrouvable);
  return LInterface;
}

void TContexteSerialisation::SetInterface(const QString& ANom, const IRef<IInterface>& AInterface) {
  if (AInterface)
    FInterfaces.insert(ANom, AInterface);
  else
    FInterfaces.remove(ANom);
}

bool TContexteSerialisation::TryGetObjet(const QString& ANom, TObject*& AObjet) {
  if (const auto Trouve = FObjets.constFind(ANom); Trouve != FObjets.constEnd()) {
    AObjet = *Trouve;
    return true;
  }
  if (FParent) return FParent->TryGetObjet(ANom, AObjet);
  AObjet = nullptr;
  return false;
}

bool TContexteSerialisation::TryGetInterface(const QString& ANom, IRef<IInterface>& AInterface) {
  // Cleared first, so that a failed search without a parent leaves nil and not the caller's old
  // reference.
  AInterface = nullptr;
  if (const auto Trouve = FInterfaces.constFind(ANom); Trouve != FInterfaces.constEnd()) {
    AInterface = *Trouve;
    return true;
  }
  return FParent && FParent->TryGetInterface(ANom, AInterface);
}
