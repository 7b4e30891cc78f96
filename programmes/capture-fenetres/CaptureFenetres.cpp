// The library's windows side by side for people to look at: a skinned form under its title panel, an
// information box, a confirmation, the login dialog with its explanation line, a wait window with its gauge,
// a toast of each kind, the first super-administrator's form after a refused password with its rules marked,
// and a rich-text hint too tall for the screen, so cut; the screen is photographed and
// saved as PNG to the path given.

#include "gui/authentification/DlgVerificationMDP.h"
#include "gui/authentification/FicheCreationNouvelUtilisateur.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "fenetres/fenetres/FabriqueMerePatience.h"
#include "fenetres/fenetres/ZvHint.h"
#include "fenetres/fenetres/ZvMerePatience.h"
#include "fenetres/fenetres/ZvMessages.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "fenetres/fenetres/ZvToastForm.h"
#include "graphisme/fondation/CouleursTheme.h"

#include "plateforme/InitialisationApplication.h"
#include "vcl/formes/Application.h"
#include "commun/PhotographieFenetre.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace {

TZvSkinForm* CreerFicheHabillee() {
  auto* const Fiche = new TZvSkinForm(nullptr, u"Fiche habillée"_s);
  Fiche->SetBounds(10, 10, 420, 300);
  auto* const Titre = new TZvPanelTitre(Fiche);
  Titre->SetParent(Fiche);
  Titre->SetAlign(TAlign::alTop);
  Titre->SetCaption(u"Serveurs relais administrés"_s);
  Titre->SetBouton(BoutonAide, true);
  Titre->SetBouton(BoutonConfiguration, true);
  Titre->SetBouton(BoutonQuitter, true);
  auto* const Secondaire = new TZvPanelTitre(Fiche);
  Secondaire->SetParent(Fiche);
  Secondaire->SetAlign(TAlign::alTop);
  Secondaire->SetNiveauTitre(TypeTitre::TT_Secondaire);
  Secondaire->SetCaption(u"Un titre secondaire trop long pour tenir dans la largeur du panneau"_s);
  return Fiche;
}

TZvLabel* Contenu(const String& ATexte) {
  auto* const Etiquette = new TZvLabel(nullptr);
  Etiquette->SetCaption(ATexte);
  return Etiquette;
}

// Shown without their modal loop, so that they stay side by side with the others.
void AfficherMessages(TZvSkinForm* AFiche) {
  auto* const Information = new TZvInformation(AFiche, Contenu(u"La configuration du relais a été enregistrée."_s));
  Information->Show();
  Information->SetBounds(450, 10, Information->Width(), Information->Height());
  auto* const Confirmation = new TZvConfirmation(AFiche, {TZvBDBouton::ZvBYes, TZvBDBouton::ZvBNo},
                                                 Contenu(u"Arrêter le serveur relais « Paris 2 » ?"_s));
  Confirmation->Show();
  Confirmation->SetBounds(450, 190, Confirmation->Width(), Confirmation->Height());
}

// Shown without its modal loop, as a proxy's authentication opens it: the login typed, the password under way.
void AfficherLogin(TZvSkinForm* AFiche) {
  auto* const Dialogue = new TDlgVerificationMDP(AFiche);
  Dialogue->SetCaption(u"Demande d'authentification"_s);
  Dialogue->LabelExplication().SetCaption(u"Veuillez vous authentifier auprès du serveur proxy proxy.exemple.fr"_s);
  Dialogue->LabelExplication().SetVisible(true);
  Dialogue->PUserName().SetText(u"admin"_s);
  Dialogue->EditMotDePasse().SetText(u"secret"_s);
  Dialogue->AffecterEditInitial(&Dialogue->EditMotDePasse());
  Dialogue->Show();
  Dialogue->SetBounds(760, 300, Dialogue->Width(), Dialogue->Height());
}

// A password without a digit, refused: the form stays open with that rule crossed out.
void AfficherCreation(TZvSkinForm* AFiche) {
  using enum TypeOptionGenerationMotDePasse;
  auto* const Creation =
      new TFicheCreationNouvelUtilisateur(AFiche, 8, {OGMDP_AvecAuMoinsUneLettre, OGMDP_AvecAuMoinsUnChiffre}, nullptr);
  Creation->Show();
  Creation->EditNom().SetText(u"Durand"_s);
  Creation->EditPrenom().SetText(u"Léa"_s);
  Creation->EditLogin().SetText(u"lea"_s);
  Creation->EditMotDePasse().SetText(u"printemps"_s);
  Creation->EditMotDePasseConf().SetText(u"printemps"_s);
  Creation->BtnOK().Click();
  Creation->SetBounds(1290, 10, Creation->Width(), Creation->Height());
}

void AfficherToasts(TZvSkinForm* AFiche) {
  const char16_t* const Textes[] = {u"Relais démarré", u"Trois sessions ouvertes", u"Mise à jour disponible",
                                    u"Certificat bientôt expiré"};
  Integer Y = 340;
  for (Byte Type = 0; Type < 4; ++Type) {
    auto* const Toast = new TZvToastForm(AFiche);
    Toast->Afficher(Type, String::fromUtf16(Textes[Type]), 3);
    Toast->SetBounds(10, Y, Toast->Width(), Toast->Height());
    Y += Toast->Height() + 10;
  }
}

// Too many lines for the screen's height: the hint shows where it was cut.
void AfficherBulle(TZvSkinForm* AFiche) {
  QStringList Lignes;
  for (int I = 1; I <= 60; ++I)
    Lignes << u"<p><b>Session %1</b> : relais <i>Paris 2</i>, ouverte</p>"_s.arg(I);
  const String Texte = u"<norvikhtml!>[300]"_s + Lignes.join(QString());
  auto* const Bulle = new TZvHintCommun(AFiche);
  const TRect Rectangle = Bulle->CalcHintRect(450, Texte, nullptr);
  Bulle->ActivateHintData(Rectangle, Texte, new TZvHintData({1000, 10}));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_fenetres <image.png>\n");
    return 2;
  }
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  ExecuterInitialisationApplication();
  TZvSkinForm* const Fiche = CreerFicheHabillee();
  Fiche->Show();
  Fiche->SetBounds(10, 10, 420, 300);
  QApplication::setActiveWindow(Fiche);
  AfficherMessages(Fiche);
  AfficherLogin(Fiche);
  AfficherToasts(Fiche);
  const IRef<TFabriqueMerePatience> Fabrique = Creer<TFabriqueMerePatience>(false);
  const TGUID Identifiant = TGUID::De("{3C1D6F0A-6B8E-4E55-9E0B-5A7C2F1D8E41}");
  QTimer::singleShot(100, [&] {
    Fabrique->Instancier(Identifiant, {TZvPatienceOption::ZVPOInfinie, TZvPatienceOption::ZVPOAvecInterruption},
                         u"Connexion au relais"_s);
    Fabrique->SetTexteInfo(Identifiant, u"Lecture des sessions"_s);
    Fabrique->Afficher(Identifiant);
    if (TZvMerePatience* const Patience = Fabrique->Fenetre(Identifiant))
      Patience->SetBounds(450, 370, Patience->Width(), Patience->Height());
    AfficherBulle(Fiche);
    // After the wait window, which disables the windows already shown.
    AfficherCreation(Fiche);
  });
  // The wait window refuses to close while it shows, which cancels the quit that follows the picture: the
  // loop is left without asking the windows.
  QTimer::singleShot(850, [] { QCoreApplication::exit(0); });
  const int Resultat = PhotographierFenetre(Fiche, 800, 1920, 800, argv[1]);
  Fabrique->Liberer(Identifiant);
  Fiche->Free();
  return Resultat;
}
