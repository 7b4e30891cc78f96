#pragma once
// A way for mails ready for SMTP to leave the program.

#include "courrier/envoi/I_CallbackEMail.h"
#include "courrier/mime/Type_CourrierSmtp.h"
#include "noyau/threads/ZvPatience.h"

class TCustomTraceur;

struct IMethodeEnvoiEMail : IInterface {
  static constexpr TGUID IID = TGUID::De("{FFE91A49-CAE6-40B0-9B7D-AE6BBDB2EC1A}");

  // What the result holds and when ACallback runs is the method's.
  virtual IRef<IResultat> Envoyer(const TypeCourriersSmtp& ACourriers, const IRef<ICallbackEMail>& ACallback,
                                  bool APrioritaire) = 0;
  // The sender that replaces the account's for this method; an empty address means none.
  virtual TypeNomEtAdresseEMail GetExpediteurSubstitut() = 0;
  virtual bool EstOperationnelle() = 0;
  // Asks a run in progress to stop.
  virtual void DemanderInterruption(const String& ARaison) = 0;
  // For the next run; nil for none.
  virtual void SetProgression(const IRef<IProgression>& AProgression) = 0;
  // For the next run, which may write it from another thread; nil for none. Owned by the caller, who keeps
  // it until the run is over.
  virtual void SetTraceur(TCustomTraceur* ATraceur) = 0;

protected:
  ~IMethodeEnvoiEMail() = default;
};
