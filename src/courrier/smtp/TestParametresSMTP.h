#pragma once
// The test of mail settings before they are saved: one small HTML mail from the configured sender to that
// same sender, through the sending method that the settings select; and the trace files of the tests and
// interrogations of SMTP settings.

#include "application/I_InformationApplication.h"
#include "courrier/envoi/I_GestionnaireMethodeEnvoiEMail.h"
#include "plateforme/Possession.h"

class TCustomTraceur;

inline constexpr TChaineRessource TestParametresSMTP_RS_Objet{u"Test d'envoi d'e-mail (%0:s, %1:s)",
                                                              u"TestParametresSMTP_RS_Objet"};
inline constexpr TChaineRessource TestParametresSMTP_RS_Corps{u"Ceci est un test.", u"TestParametresSMTP_RS_Corps"};
inline constexpr TChaineRessource TestParametresSMTP_RS_DossierTraces{
    u"Le dossier des traces \"%s\" ne peut pas être réservé à l'utilisateur : %s",
    u"TestParametresSMTP_RS_DossierTraces"};
inline constexpr TChaineRessource TestParametresSMTP_RS_FichierTrace{
    u"Le fichier de trace \"%s\" ne peut pas être créé : %s", u"TestParametresSMTP_RS_FichierTrace"};

// The names of the trace files.
inline constexpr QStringView NomTraceTestParametresSmtp = u"TestParametresSmtp.log";
inline constexpr QStringView NomTraceInterrogateurServeur = u"InterrogateurServeur.log";

// Created, used once and freed by the window that runs the test. Main thread.
class TTestParametresSMTP : public TObject {
  NORVIK_CLASSE(TTestParametresSMTP, TObject);

  explicit TTestParametresSMTP(const IRef<IInformationApplication>& AInformationApplication)
      : FInformationApplication(AInformationApplication) {}

  const TypeParametresSmtp& ParametresSmtp() const { return FParametresSmtp; }
  void SetParametresSmtp(const TypeParametresSmtp& AParametres) { FParametresSmtp = AParametres; }
  // Not owned; may be nil.
  TCustomTraceur* Traceur() const { return FTraceur; }
  void SetTraceur(TCustomTraceur* ATraceur) { FTraceur = ATraceur; }
  const IRef<IGestionnaireMethodeEnvoiEMail>& GestionnaireMethodeEnvoiEMail() const {
    return FGestionnaireMethodeEnvoiEMail;
  }
  void SetGestionnaireMethodeEnvoiEMail(const IRef<IGestionnaireMethodeEnvoiEMail>& AGestionnaire) {
    FGestionnaireMethodeEnvoiEMail = AGestionnaire;
  }

  // Sends the test mail to the sender's own address; the settings stored are not touched. Never raises:
  // every failure is in the result.
  IRef<IResultat> Tester(const IRef<ICallbackEMail>& ACallback);

protected:
  ~TTestParametresSMTP() override = default;

private:
  IRef<IResultat> Envoyer(const IRef<ICallbackEMail>& ACallback);

  TypeParametresSmtp FParametresSmtp;
  TCustomTraceur* FTraceur = nullptr;
  IRef<IGestionnaireMethodeEnvoiEMail> FGestionnaireMethodeEnvoiEMail;
  IRef<IInformationApplication> FInformationApplication;
};

// A tracer on ANomFichier, emptied, in the user's own folder of traces: $XDG_RUNTIME_DIR/norvik, or
// norvik-<uid> in the temporary folder, mode 0700 and owned by the user; the file has mode 0600 and is never
// reached through a link. AChemin receives its full name. Raises TestParametresSMTP_RS_DossierTraces or
// TestParametresSMTP_RS_FichierTrace.
TPossede<TCustomTraceur> CreerTraceurParametresSmtp(QStringView ANomFichier, String& AChemin);
