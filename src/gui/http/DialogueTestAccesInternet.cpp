/*
 * Measures whether the HTTP configuration reaches an https address and, when it does not, leads
 * the user to repair it. VerifierAccesInternet wraps Verifier, which tests once, shows the problem
 * box on failure, opens the configuration if the box's link was followed, then tests a second and
 * last time. The box reports the user's wish through its own flag, read after it closes.
 * Exceptions from the tests, the dialogs or the success action end in one error message and a
 * false answer.
 */
#include "gui/http/DialogueTestAccesInternet.h"

#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/FenetreAttente.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvBoiteDeDialogue.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "application/ImplInformationApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"
#include "application/I_MessageSimple.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr Integer LargeurVue = 550;
constexpr Integer HauteurVue = 400;
constexpr Integer HauteurBarreBoutons = 28;
constexpr Integer LargeurBouton = 90;
const String LienConfiguration = u"ConfHtml"_s;

// Falls back on Qt's application name when no information extension is registered.
String NomApplication() {
  IRef<IInformationApplication> Information;
  if (TSingletonDictionnaireExtensions::TryGet(Information)) return Information->GetNomApplication();
  return QCoreApplication::applicationName();
}

// Under the wait window, closed before any box of the check shows.
TypeTabResultatsTestsConfigClientsHttp Tester(IConfigClientsHttp& ASessions, IAttente* AAttente) {
  // A named object, so the wait window lasts through the call on the next line and goes when the
  // function returns, before the caller shows anything.
  const TFenetreAttente Attente(DialogueTestAccesInternet_RS_Verification.Chaine());
  return ASessions.TesterConfig(AAttente);
}

// True when the user asked for the configuration.
bool MontrerProbleme() {
  const TPossede<TZvInformationProblemeInternet> Boite(new TZvInformationProblemeInternet(
      nullptr, NomApplication(), QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
  // The flag is read while TPossede still holds the box, which is released on return.
  Boite->ShowModal();
  return Boite->GetConfigurationDemandee();
}

bool Verifier(IConfigClientsHttp& ASessions, IAttente* AAttente, Integer AOptions) {
  if (AccesHttpsReussi(Tester(ASessions, AAttente))) {
    if ((AOptions & OptionAccesInternetAfficherSucces) != 0)
      AfficherInformation(Format(DialogueTestAccesInternet_RS_AccesReussi.Chaine(), {NomApplication()}));
    return true;
  }
  IRef<ISessionsClientsHttpAppGraphique> Graphique;
  // The box comes first in the condition: it shows even when ASessions has no graphical
  // configuration to open, and following its link then still answers false.
  if (!MontrerProbleme() || !Supports(&ASessions, Graphique)) return false;
  Graphique->AfficherConfiguration(AAttente, true);
  // The same measure as the first test: results without a failure may still reach no https address (test
  // addresses in clear only, or none at all).
  return AccesHttpsReussi(Tester(ASessions, AAttente));
}

}  // namespace

TZvInformationProblemeInternet::TZvInformationProblemeInternet(TComponent* AOwner, const String& ANomApplication,
                                                               const String& ANomProgramme)
    : TZvSkinForm(AOwner, DialogueTestAccesInternet_RS_Titre.Chaine()) {
  SetPosition(TPosition::poMainFormCenter);
  FVisionneuse = new TZvHTMLViewer(this);
  FVisionneuse->SetWidth(AdapterDPIEcran(LargeurVue));
  FVisionneuse->SetHeight(AdapterDPIEcran(HauteurVue));
  // Only the configuration link does something: the box is the program's own text.
  FVisionneuse->OuvreurLien = [this](const String& AUrl) {
    // Must stay equal to the href written in DialogueTestAccesInternet_RS_Probleme, or the link
    // would do nothing.
    if (AUrl != LienConfiguration) return;
    FConfigurationDemandee = true;
    SetModalResult(mrOk);
  };
  auto* const PanelBoutons = new TZvSkinPanel(this);
  PanelBoutons->SetHeight(AdapterDPIEcran(HauteurBarreBoutons));
  EmpilerEnHaut({FVisionneuse, PanelBoutons}, this, 0);
  auto* const Fermer = new TZvButton(PanelBoutons);
  Fermer->SetParent(PanelBoutons);
  Fermer->SetCaption(BoiteDialogue_RS_Fermer);
  Fermer->SetAutoSize(false);
  Fermer->SetWidth(AdapterDPIEcran(LargeurBouton));
  Fermer->SetAlign(TAlign::alRight);
  Fermer->SetAlignWithMargins(true);
  Fermer->SetModalResult(mrCancel);
  Fermer->SetCancel(true);
  // Both Escape and Enter press this button, and neither sets FConfigurationDemandee.
  Fermer->SetDefault(true);
  // The names go into HTML, so they are escaped: one holding < or & shows as it is written instead
  // of being taken for markup.
  FVisionneuse->AffecterHTML(Format(DialogueTestAccesInternet_RS_Probleme.Chaine(),
                                    {ANomApplication.toHtmlEscaped(), ANomProgramme.toHtmlEscaped()}));
  AjusterFicheAuContenu(*this, AdapterDPIEcran(LargeurVue));
}

bool VerifierAccesInternet(IConfigClientsHttp& ASessions, IAttente* AAttente, Integer AOptions,
                           const std::function<void()>& AActionSucces) {
  bool Succes = false;
  try {
    Succes = Verifier(ASessions, AAttente, AOptions);
    // Run inside the try: if the action throws, the answer is false even though access succeeded.
    // It also runs when only the second test succeeded.
    if (Succes && AActionSucces) AActionSucces();
  } catch (const Exception& E) {
    AfficherErreur(E.Message(), DialogueTestAccesInternet_RS_Verification);
    return false;
  }
  return Succes;
}
