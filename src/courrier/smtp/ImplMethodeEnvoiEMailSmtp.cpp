/*
 * Runs one batch of mails through an SMTP client and gathers what the client reports into a single
 * result. Envoyer creates the result and a callback that holds the mails, then hands the callback
 * to EnvoyerCourriers, which returns once the dialogue has ended. Callback and Envoyer share the
 * same result object, so it is complete before the caller's own callback receives it and Envoyer
 * returns it.
 */
#include "courrier/smtp/ImplMethodeEnvoiEMailSmtp.h"

#include "courrier/envoi/ImplResultatEnvoiCourriersHtml.h"
#include "noyau/traces/Trace.h"

namespace {

// Hands out the mails once, and turns the client's reports into the run's result.
class TCallBackClientSmtpEnvoiCourriersHtml final : public TImplemente<TObjetInterfacable, ICallBackClientSmtp> {
  NORVIK_CLASSE(TCallBackClientSmtpEnvoiCourriersHtml, TObjetInterfacable);

  TCallBackClientSmtpEnvoiCourriersHtml(const TypeCourriersSmtp& ACourriers,
                                        const IRef<TResultatEnvoiCourriersHtml>& AResultat,
                                        const IRef<IProgression>& AProgression, TCustomTraceur* ATraceur)
      : TImplemente(true),
        FCourriers(ACourriers),
        FResultat(AResultat),
        FProgression(AProgression),
        FTraceur(ATraceur) {}

  // The exchange leaves the list empty, so the same mails cannot go out twice: with three mails
  // the first request gets 3 and the next gets 0, which tells the client that no more will come.
  TypeCourriersSmtp DemanderApprovisionement() override { return std::exchange(FCourriers, {}); }
  void TraiterTrace(const String& ATrace) override { Tracer(ATrace); }
  void TraiterErreur(const String& AErreur) override {
    Tracer(AErreur);
    FResultat->Ajouter(TErreur::CreateMessage(AErreur));
  }
  // An empty error: the mail was dropped.
  void TraiterEchecCourrierEnvoye(const String& AErreur, const TypeCourrierSmtp& ACourrier) override {
    // Stays empty for a dropped mail: nothing is traced then, but the failure is still recorded
    // with its recipients.
    String Message;
    if (!AErreur.isEmpty()) {
      Message = AErreur + ACourrier.ComplErreur;
      Tracer(Message);
    }
    FResultat->AjouterEchec(Message, GetDestinatairesFormates(ACourrier.Destinataires));
  }
  void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp&) override {
    FResultat->AjouterSucces();
    if (FProgression) FProgression->Avancer(1);
  }

protected:
  ~TCallBackClientSmtpEnvoiCourriersHtml() override = default;

private:
  void Tracer(const String& ATexte) {
    if (FTraceur) FTraceur->TracerChaine(ATexte);
  }

  TypeCourriersSmtp FCourriers;
  const IRef<TResultatEnvoiCourriersHtml> FResultat;
  const IRef<IProgression> FProgression;
  TCustomTraceur* const FTraceur;
};

}  // namespace

TMethodeSmtp::TMethodeSmtp(const TypeParametresSmtp& AParametres) : TImplemente(true), FParametres(AParametres) {
  // Replaces the configuration taken by the member copy with a duplicate of the caller's.
  FParametres.ConfigSmtp = AParametres.ConfigSmtp.Dupliquer();
}

IRef<IResultat> TMethodeSmtp::Envoyer(const TypeCourriersSmtp& ACourriers, const IRef<ICallbackEMail>& ACallback,
                                      bool) {
  const IRef<TResultatEnvoiCourriersHtml> Resultat = Creer<TResultatEnvoiCourriersHtml>();
  Resultat->SetConserverUneCopie(FParametres.GetInfoExpediteur().ConserverUneCopie);
  EnvoyerCourriers(Creer<TCallBackClientSmtpEnvoiCourriersHtml>(ACourriers, Resultat, FProgression, FTraceur));
  const IRef<IResultat> LResultat(Resultat.Get());
  // Called before Envoyer returns, with the very object that is returned; a null ACallback is
  // simply skipped.
  if (ACallback) ACallback->SurFinEnvoi(LResultat, {});
  return LResultat;
}
