#pragma once
// The standard converter: each HTML mail composed as MIME text from the sender account of the settings it
// was made for, all of a batch under one date.

#include "courrier/envoi/I_InstanciateurConvertisseurEMail.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource ConvertisseurEMail_RS_NomVia{u"%0:s via %1:s", u"ConvertisseurEMail_RS_NomVia"};

class TConvertisseurEMail final : public TImplemente<TObjetInterfacable, IConvertisseurEMail> {
  NORVIK_CLASSE(TConvertisseurEMail, TObjetInterfacable);

  // Freed with its last reference; keeps its own copy of AParametres.
  explicit TConvertisseurEMail(const TypeParametresSmtp& AParametres);

  // With a substitute address, the account's address becomes the reply address and the substitute's the
  // sender's; the sender's name becomes "account via substitute" when both have one. AInhiberCopieCourrier
  // is not used here.
  TypeCourriersSmtp Convertir(const TListeCourriersHtml& ACourriers, const TypeNomEtAdresseEMail& AExpediteurSubstitut,
                              bool AInhiberCopieCourrier) override;

protected:
  ~TConvertisseurEMail() override = default;

private:
  TypeParametresSmtp FParametres;
};

class TInstanciateurConvertisseurStandard final
    : public TImplemente<TObjetInterfacable, IInstanciateurConvertisseurEMail> {
  NORVIK_CLASSE(TInstanciateurConvertisseurStandard, TObjetInterfacable);

  // Freed with its last reference.
  TInstanciateurConvertisseurStandard() : TImplemente(true) {}

  IRef<IConvertisseurEMail> CreerConvertisseur(const TypeParametresSmtp& AParametres) override;

protected:
  ~TInstanciateurConvertisseurStandard() override = default;
};
