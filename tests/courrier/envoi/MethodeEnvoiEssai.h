#pragma once
// A sending method that keeps what it is given instead of sending it, for the tests of what comes before
// the method: the batch, the converter, the protection.

#include "courrier/envoi/I_MethodeEnvoiEMail.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/Exceptions.h"

class TMethodeEnvoiEssai final : public TImplemente<TObjetInterfacable, IMethodeEnvoiEMail> {
  NORVIK_CLASSE(TMethodeEnvoiEssai, TObjetInterfacable);

  TMethodeEnvoiEssai() : TImplemente(true) {}

  IRef<IResultat> Envoyer(const TypeCourriersSmtp& ACourriers, const IRef<ICallbackEMail>& /*ACallback*/,
                          bool APrioritaire) override {
    ++NombreEnvois;
    Courriers = ACourriers;
    Prioritaire = APrioritaire;
    return Creer<TResultat>();
  }
  TypeNomEtAdresseEMail GetExpediteurSubstitut() override { return Substitut; }
  bool EstOperationnelle() override {
    if (!ErreurOperationnelle.isEmpty()) throw Exception(ErreurOperationnelle);
    return Operationnelle;
  }
  void DemanderInterruption(const String& /*ARaison*/) override {}
  void SetProgression(const IRef<IProgression>& AProgression) override { Progression = AProgression; }
  void SetTraceur(TCustomTraceur* ATraceur) override { Traceur = ATraceur; }

  bool Operationnelle = true;
  // Raised by EstOperationnelle when not empty.
  String ErreurOperationnelle;
  TypeNomEtAdresseEMail Substitut;
  Integer NombreEnvois = 0;
  TypeCourriersSmtp Courriers;
  bool Prioritaire = false;
  IRef<IProgression> Progression;
  TCustomTraceur* Traceur = nullptr;

protected:
  ~TMethodeEnvoiEssai() override = default;
};
