#pragma once
// An extension registry whose registered objects can be walked, in order of registration.

#include "noyau/modele/DictionnaireExtensions.h"

#include <QList>

class TDictExtensionsParcourable final : public TDictionnaireExtensions {
  NORVIK_CLASSE(TDictExtensionsParcourable, TDictionnaireExtensions);

  void AjouterExtension(const TGUID& AGuid, const IRef<IInterface>& AExtension) override;
  void SupprimerExtension(const TGUID& AGuid) override;
  void Vider();

  QList<IRef<IInterface>> Values() const;

private:
  ~TDictExtensionsParcourable() override = default;

  QList<std::pair<TGUID, IRef<IInterface>>> FOrdre;
};
