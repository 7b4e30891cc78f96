/*
 * Declares a store of named values that can be chained to a parent: an entry set here hides the
 * parent's entry of the same name, and setting or removing one leaves the parent unchanged.
 */
#pragma once
// The serialisation context: used by the thread that serialises a channel's messages; no lock.

#include "noyau/modele/ObjetInterfacable.h"
#include "objets/metainfo/I_ContexteSerialisation.h"
#include "plateforme/ChaineRessource.h"

#include <QHash>

inline constexpr TChaineRessource RS_ElementIntrouvable{u"Élément introuvable", u"RS_ElementIntrouvable"};

class TContexteSerialisation : public TImplemente<TObjetInterfacable, IContexteSerialisation> {
  NORVIK_CLASSE(TContexteSerialisation, TObjetInterfacable);

  // Created with automatic freeing; AParent may be nil.
  explicit TContexteSerialisation(IRef<IContexteSerialisation> AParent);

  TObject* GetObjet(const QString& ANom) override;
  void SetObjet(const QString& ANom, TObject* AObjet) override;
  IRef<IInterface> GetInterface(const QString& ANom) override;
  void SetInterface(const QString& ANom, const IRef<IInterface>& AInterface) override;
  bool TryGetObjet(const QString& ANom, TObject*& AObjet) override;
  bool TryGetInterface(const QString& ANom, IRef<IInterface>& AInterface) override;

protected:
  ~TContexteSerialisation() override = default;

private:
  // Plain pointers, not freed with the context: whoever sets an object must keep it alive while
  // its entry can be found.
  QHash<QString, TObject*> FObjets;
  QHash<QString, IRef<IInterface>> FInterfaces;
  // Fixed at construction; nil ends the chain.
  IRef<IContexteSerialisation> FParent;
};
