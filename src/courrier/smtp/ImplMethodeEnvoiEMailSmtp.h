#pragma once
// The SMTP sending method: the client's reports become the run's result (sent and failed mails, errors),
// the tracer and the progress. How the client runs is the subclass's (EnvoyerCourriers).

#include "courrier/envoi/I_MethodeEnvoiEMail.h"
#include "courrier/smtp/ClientSmtp.h"
#include "noyau/modele/ObjetInterfacable.h"

class TMethodeSmtp : public TImplemente<TObjetInterfacable, IMethodeEnvoiEMail> {
  NORVIK_CLASSE(TMethodeSmtp, TObjetInterfacable);

  // Never raises for a failed mail or connection: they are in the result. What raises before the dialogue
  // starts (incomplete settings, name resolution) leaves here.
  IRef<IResultat> Envoyer(const TypeCourriersSmtp& ACourriers, const IRef<ICallbackEMail>& ACallback,
                          bool APrioritaire) override;
  // An empty name and address.
  TypeNomEtAdresseEMail GetExpediteurSubstitut() override { return {}; }
  bool EstOperationnelle() override { return true; }
  // Nothing here.
  void DemanderInterruption(const String&) override {}
  void SetProgression(const IRef<IProgression>& AProgression) override { FProgression = AProgression; }
  void SetTraceur(TCustomTraceur* ATraceur) override { FTraceur = ATraceur; }

protected:
  // Freed with its last reference; AParametres copied.
  explicit TMethodeSmtp(const TypeParametresSmtp& AParametres);
  ~TMethodeSmtp() override = default;

  // Runs the dialogue with ACallBack, returning once it has ended.
  virtual void EnvoyerCourriers(const IRef<ICallBackClientSmtp>& ACallBack) = 0;
  const TypeParametresSmtp& Parametres() const { return FParametres; }

private:
  TypeParametresSmtp FParametres;
  IRef<IProgression> FProgression;
  TCustomTraceur* FTraceur = nullptr;
};
