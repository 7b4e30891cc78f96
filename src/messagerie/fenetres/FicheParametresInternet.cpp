/*
 * Builds a mail settings window in code, fills it from a TypeParametresSmtp and reads the screen
 * back into a fresh one. The constructor creates the controls, Charger loads the values, FormShow
 * settles which sending choices are visible, and Lire assembles the result on demand. The SMTP
 * settings have no editable field here: they sit in FConfigSmtp, which the preview, the test and
 * Lire read and which an accepted sub-window replaces. Charger has to come before the window is
 * shown, because it ticks the sending radios without updating what depends on them. FormShow, the
 * preview and the sending radios end in AjusterHauteur, which recomputes the window's size.
 */
#include "messagerie/fenetres/FicheParametresInternet.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "dialogues/dialogues/GestionMessageSimpleSkin.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/FenetreAttente.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/TouchesDiagnostic.h"
#include "messagerie/fenetres/FicheConfigurationSmtp.h"
#include "messagerie/fenetres/UtilitaireAdresseEmail.h"
#include "courrier/oauth/ServiceActualisationJetonsOAuthSmtp.h"
#include "courrier/stockage/DemandeParametresInternet.h"
#include "messagerie/serveur/JournalEnvoiCourrier.h"
#include "courrier/smtp/TestParametresSMTP.h"
#include "noyau/systeme/ProcessusExterne.h"
#include "noyau/texte/Chaine.h"
#include "noyau/traces/Trace.h"
#include "objets/serialisation/Resultat.h"
#include "plateforme/Format.h"
#include "application/I_MessageSimple.h"

namespace {

// Sizes are in unscaled pixels. Each use passes them through AdapterDPIEcran, and a new one must
// do the same, or the rows would stop matching on a scaled screen.
constexpr Integer Largeur = 560;
constexpr Integer Marge = 4;
constexpr Integer Retrait = 20;
constexpr Integer HauteurLigne = 26;
constexpr Integer LargeurLibelle = 110;
constexpr Integer LargeurBouton = 90;
constexpr Integer LargeurBoutonTexte = 220;
constexpr TypeCodeChar GlypheParametres = 61459;
// The four radio buttons share one parent, the group box, so the index is what keeps them in two
// independent pairs. With a single value, choosing how mails leave would untick the chosen
// identity.
constexpr Integer GroupeIdentite = 1;
constexpr Integer GroupeEnvoi = 2;

// An empty ACaption skips SetCaption, which suits the edits and the glyph button. T still needs a
// SetCaption, since the call is compiled for each T even when the test skips it at run time.
template <class T>
T* Controle(TWinControl* AParent, const String& ACaption = {}) {
  auto* const Resultat = new T(AParent);
  if (!ACaption.isEmpty()) Resultat->SetCaption(ACaption);
  return Resultat;
}

// A row: a control of fixed width on the left, AEdit filling the rest.
TZvCustomSkinPanel* Ligne(TWinControl* AParent, TControl* AGauche, TControl* AEdit) {
  auto* const Panel = new TZvSkinPanel(AParent);
  Panel->SetHeight(AdapterDPIEcran(HauteurLigne));
  AGauche->SetParent(Panel);
  AGauche->SetAlign(TAlign::alLeft);
  // The left column takes twice LargeurLibelle, 2 * 110 = 220 unscaled pixels, so the fields of
  // successive rows start at the same place whatever the length of their labels.
  AGauche->SetWidth(AdapterDPIEcran(LargeurLibelle * 2));
  AEdit->SetParent(Panel);
  AEdit->SetAlign(TAlign::alClient);
  AEdit->SetAlignWithMargins(true);
  return Panel;
}

// Stacks the controls in the order of the list and gives AParent the height they need: the value
// returned by EmpilerEnHaut plus one margin. If that value is 56 at 100 % scaling, the parent
// becomes 60 high.
void Empiler(const std::vector<TControl*>& AControles, TWinControl* AParent) {
  AParent->SetHeight(EmpilerEnHaut(AControles, AParent, AdapterDPIEcran(Marge)) + AdapterDPIEcran(Marge));
}

}  // namespace

TFicheParametresInternet::TFicheParametresInternet(TComponent* AOwner, const IRef<ISessionsClientsHttp>& ASessionsHttp,
                                                   const IRef<IServiceEnvoiMailServeur>& AServiceEnvoiMail,
                                                   const IRef<IServiceProfilsMessagerie>& AServiceProfils,
                                                   const IRef<IInformationApplication>& AInformationApplication,
                                                   const IRef<IIdentiteUtilisateurConnecte>& AIdentite,
                                                   const IRef<IAttente>& AAttente, bool AMasquerIdentiteConnectee,
                                                   TCustomTraceur* ATraceur, bool AMasquerCopie,
                                                   bool AAnciennesVersionsTLS)
    : TZvSkinForm(AOwner, FicheParametresInternet_RS_Titre.Chaine()),
      FSessionsHttp(ASessionsHttp),
      FServiceEnvoiMail(AServiceEnvoiMail),
      FServiceProfils(AServiceProfils),
      FInformationApplication(AInformationApplication),
      FAttente(AAttente),
      FTraceur(ATraceur),
      FMasquerCopie(AMasquerCopie),
      FAnciennesVersionsTLS(AAnciennesVersionsTLS) {
  SetName(u"FicheParametresInternet"_s);
  SetPosition(TPosition::poMainFormCenter);
  // Without an identity the name and the list of addresses stay empty, and the test on
  // FAdressesUtilisateur further down then hides the choice.
  if (AIdentite) {
    FNomUtilisateur = AIdentite->GetNomAffichage();
    // The addresses come as one string separated by semicolons. Each piece is trimmed and blank
    // ones are dropped: " A ; B;;" yields A and B, so a trailing semicolon cannot create an empty
    // address.
    for (const String& Adresse : AIdentite->GetAdressesEMail().split(u';')) {
      const String Rognee = Rogner(Adresse);
      if (!Rognee.isEmpty()) FAdressesUtilisateur.append(Rognee);
    }
  }
  // The controls must exist before the lines below touch them: their pointers hold no value until
  // CreerControles assigns them.
  CreerControles();
  if (AMasquerIdentiteConnectee || FAdressesUtilisateur.isEmpty()) {
    // The choice disappears and the custom fields remain. Charger reads the visibility of
    // FrbIdentitePersonnalisee to learn that this branch ran, so showing that radio again
    // elsewhere would change what it loads.
    FrbUtiliserIdenteConnectee->SetVisible(false);
    FrbIdentitePersonnalisee->SetVisible(false);
    FlblIdentiteConnectee->SetVisible(false);
  } else {
    // Index 0 exists here, as an empty list takes the other branch. Only the first address is
    // displayed, whereas Lire hands over the whole list.
    FlblIdentiteConnectee->SetCaption(
        Format(FicheParametresInternet_RS_NomEtAdresse_SS.Chaine(), {FNomUtilisateur, FAdressesUtilisateur[0]}));
  }
  OnShow = [this](TObject*) { FormShow(); };
}

// CreerIdentite has to precede CreerOptions, which hooks a handler on FEditEmail, and CreerBoutons
// has to precede AjusterHauteur, which reads the height of FpnlBoutons.
void TFicheParametresInternet::CreerControles() {
  FGroupBoxSmtp = Controle<TZvGroupBox>(this, FicheParametresInternet_RS_EnvoiEMails.Chaine());
  CreerIdentite(FGroupBoxSmtp);
  CreerOptions(FGroupBoxSmtp);
  CreerParametresEnvoi(FGroupBoxSmtp);
  // This order is the order on screen, and AjusterHauteur applies it again at each resize.
  // FpnlTest has to stay last: its bottom edge is taken as the end of the group's content, so a
  // row added after it would not be counted in the height.
  FLignesGroupe = {FPuceParametresUtilisateurs,
                   FrbUtiliserIdenteConnectee,
                   FlblIdentiteConnectee,
                   FrbIdentitePersonnalisee,
                   FpnlInformationsExpediteur,
                   FPuceOptions,
                   FchkCustomReply,
                   FEditReplyTo,
                   FCBConserverUneCopie,
                   FEditAdresseDesCopies,
                   FCBEnCopieCachee,
                   FPuceParametresServeurSMTP,
                   FlblPriseEnCharge,
                   FrbParamServeur,
                   FrbParamPerso,
                   FpnlSMTPServeurAvecApercu,
                   FpnlTest};
  Empiler(FLignesGroupe, FGroupBoxSmtp);
  // Set a second time after the stacking, so that the indentation under the radio holds whatever
  // margins the stacking left on the panel.
  FpnlInformationsExpediteur->Margins().Left = AdapterDPIEcran(Retrait);
  CreerBoutons();
  EmpilerEnHaut({FGroupBoxSmtp}, this, AdapterDPIEcran(Marge));
  AjusterHauteur();
}

void TFicheParametresInternet::CreerIdentite(TZvCustomGroupBox* AGroupe) {
  FPuceParametresUtilisateurs = NouveauTitre(nullptr, FicheParametresInternet_RS_Identite.Chaine(), 0, AGroupe);
  FrbUtiliserIdenteConnectee = Controle<TZvRadioButton>(AGroupe, FicheParametresInternet_RS_IdentiteConnectee.Chaine());
  FlblIdentiteConnectee = NouveauTitre(nullptr, String(), 0, AGroupe);
  FrbIdentitePersonnalisee =
      Controle<TZvRadioButton>(AGroupe, FicheParametresInternet_RS_IdentitePersonnalisee.Chaine());
  // Both radios call the same handler, which looks at their checked state rather than at the
  // sender, so it does not matter which one was clicked.
  for (TZvRadioButton* const Radio : {FrbUtiliserIdenteConnectee, FrbIdentitePersonnalisee}) {
    Radio->SetGroupeIndex(GroupeIdentite);
    Radio->OnClick = [this](TObject*) { OnChoixIdentite(); };
  }
  FpnlInformationsExpediteur = new TZvSkinPanel(AGroupe);
  FpnlInformationsExpediteur->Margins().Left = AdapterDPIEcran(Retrait);
  FLabelNom = NouveauLibelle(nullptr, FicheParametresInternet_RS_Nom.Chaine(), FpnlInformationsExpediteur);
  FEditName = Controle<TZvEdit>(FpnlInformationsExpediteur);
  FLabelEmail = NouveauLibelle(nullptr, FicheParametresInternet_RS_Email.Chaine(), FpnlInformationsExpediteur);
  FEditEmail = Controle<TZvEdit>(FpnlInformationsExpediteur);
  // Stacking the two rows also gives the panel its height. That must be done before CreerControles
  // stacks the panel itself as a row of the group.
  Empiler({Ligne(FpnlInformationsExpediteur, FLabelNom, FEditName),
           Ligne(FpnlInformationsExpediteur, FLabelEmail, FEditEmail)},
          FpnlInformationsExpediteur);
}

void TFicheParametresInternet::CreerOptions(TZvCustomGroupBox* AGroupe) {
  FPuceOptions = NouveauTitre(nullptr, FicheParametresInternet_RS_Options.Chaine(), 0, AGroupe);
  FchkCustomReply = Controle<TZvCheckBox>(AGroupe, FicheParametresInternet_RS_AdresseReponse.Chaine());
  FEditReplyTo = Controle<TZvEdit>(AGroupe);
  FCBConserverUneCopie = Controle<TZvCheckBox>(AGroupe, FicheParametresInternet_RS_ConserverCopie.Chaine());
  FEditAdresseDesCopies = Controle<TZvEdit>(AGroupe);
  FCBEnCopieCachee = Controle<TZvCheckBox>(AGroupe, FicheParametresInternet_RS_CopieCachee.Chaine());
  // The address field follows its box. These handlers serve clicks; Charger sets the same enabled
  // states itself after loading.
  FchkCustomReply->OnClick = [this](TObject*) { FEditReplyTo->SetEnabled(FchkCustomReply->GetChecked()); };
  FCBConserverUneCopie->OnClick = [this](TObject*) {
    FEditAdresseDesCopies->SetEnabled(FCBConserverUneCopie->GetChecked());
  };
  // On leaving a field, its own text goes through EditerDesAdresses, the function Charger uses to
  // fill it, so typed and loaded addresses get the same treatment. The lambda copies the pointer,
  // because the loop variable is gone when the event fires.
  for (TZvEdit* const Edit : {FEditEmail, FEditReplyTo, FEditAdresseDesCopies})
    Edit->OnExit = [Edit](TObject*) { TUtilitaireAdresseEmail::EditerDesAdresses(Edit->GetText(), *Edit); };
}

// What depends on the server starts hidden: the label, the two radios and the journal button.
// FormShow reveals them as needed, so without a server this part offers the SMTP settings of the
// workstation and the test.
void TFicheParametresInternet::CreerParametresEnvoi(TZvCustomGroupBox* AGroupe) {
  FPuceParametresServeurSMTP = NouveauTitre(nullptr, FicheParametresInternet_RS_ParametresEnvoi.Chaine(), 0, AGroupe);
  FlblPriseEnCharge = NouveauLibelle(nullptr, FicheParametresInternet_RS_EnvoiParLeClient.Chaine(), AGroupe);
  FlblPriseEnCharge->SetVisible(false);
  FrbParamServeur = Controle<TZvRadioButton>(AGroupe, FicheParametresInternet_RS_ParamServeur.Chaine());
  FrbParamPerso = Controle<TZvRadioButton>(AGroupe, FicheParametresInternet_RS_ParamPerso.Chaine());
  for (TZvRadioButton* const Radio : {FrbParamServeur, FrbParamPerso}) {
    Radio->SetGroupeIndex(GroupeEnvoi);
    Radio->SetVisible(false);
    Radio->OnClick = [this](TObject*) { chkIgnorerServeurClick(); };
  }
  FpnlSMTPServeurAvecApercu = new TZvSkinPanel(AGroupe);
  FlblParamSMTPServeur = NouveauLibelle(nullptr, String(), FpnlSMTPServeurAvecApercu);
  FBtnParamSMTPServeur = Controle<TZvFlatBoutonImage>(FpnlSMTPServeurAvecApercu);
  FBtnParamSMTPServeur->SetPelmFontGlyphe(GlypheParametres, clNone);
  FBtnParamSMTPServeur->OnClick = [this](TObject*) { BtnParamSMTPServeurClick(); };
  FlblApercuParamSMTPServeur = NouveauTitre(nullptr, String(), 0, FpnlSMTPServeurAvecApercu);
  // The button and the preview share this inner row. Only the preview label is hidden when the
  // settings are incomplete, so the button stays in place to enter them.
  auto* const LigneApercu = new TZvSkinPanel(FpnlSMTPServeurAvecApercu);
  LigneApercu->SetHeight(AdapterDPIEcran(HauteurLigne));
  FBtnParamSMTPServeur->SetParent(LigneApercu);
  FBtnParamSMTPServeur->SetAlign(TAlign::alLeft);
  FlblApercuParamSMTPServeur->SetParent(LigneApercu);
  FlblApercuParamSMTPServeur->SetAlign(TAlign::alClient);
  FlblApercuParamSMTPServeur->SetAlignWithMargins(true);
  Empiler({FlblParamSMTPServeur, LigneApercu}, FpnlSMTPServeurAvecApercu);

  FpnlTest = new TZvSkinPanel(AGroupe);
  FpnlTest->SetHeight(AdapterDPIEcran(HauteurLigne + Marge));
  FBtnTesterSmtp = NouveauBoutonAligne(FpnlTest, FicheParametresInternet_RS_Tester.Chaine(), TAlign::alLeft,
                                       AdapterDPIEcran(LargeurBoutonTexte), [this](TObject*) { BtnTesterSmtpClick(); });
  FbtnJournalEvt = NouveauBoutonAligne(FpnlTest, FicheParametresInternet_RS_Journal.Chaine(), TAlign::alLeft,
                                       AdapterDPIEcran(LargeurBoutonTexte), [this](TObject*) { btnJournalEvtClick(); });
  FbtnJournalEvt->SetVisible(false);
}

void TFicheParametresInternet::CreerBoutons() {
  FpnlBoutons = NouveauPanneau(this, TAlign::alBottom, AdapterDPIEcran(HauteurLigne + Marge));
  // Right-aligned: the first one placed is the rightmost.
  FBtnAnnuler = NouveauBoutonAligne(FpnlBoutons, FicheParametresInternet_RS_Annuler.Chaine(), TAlign::alRight,
                                    AdapterDPIEcran(LargeurBouton));
  // Cancelling needs no handler: the modal result alone closes the window, and SetCancel ties the
  // button to Esc. FBtnValider gets no modal result, since its handler must check the fields
  // before letting the window close.
  FBtnAnnuler->SetModalResult(mrCancel);
  FBtnAnnuler->SetCancel(true);
  FBtnValider = NouveauBoutonAligne(FpnlBoutons, FicheParametresInternet_RS_Valider.Chaine(), TAlign::alRight,
                                    AdapterDPIEcran(LargeurBouton), [this](TObject*) { BtnValiderClick(); });
  FBtnValider->SetDefault(true);
}

// EnablerExpediteur and ActualiserApercu run last because they read the radios and the FConfigSmtp
// filled above. The sending radios are only ticked here; the panel and the journal button that
// follow them are updated by FormShow.
void TFicheParametresInternet::Charger(const TypeParametresSmtp& AParametres) {
  FConfigSmtp = AParametres.ConfigSmtp;
  const TypeInfoExpediteurSmtp Expediteur = AParametres.GetInfoExpediteur();
  // One flag covers both halves: settings confirmed with a sender that is not gives false, and
  // Lire then writes false to both until the user validates.
  FConfirme = FConfigSmtp.Confirmes && Expediteur.Confirmes;
  FEditName->SetText(Expediteur.NomEtAdresse.Nom);
  TUtilitaireAdresseEmail::EditerDesAdresses(Expediteur.NomEtAdresse.Adresse, *FEditEmail);
  TUtilitaireAdresseEmail::EditerDesAdresses(Expediteur.AdresseDesCopies, *FEditAdresseDesCopies);
  TUtilitaireAdresseEmail::EditerDesAdresses(Expediteur.AdresseReponse, *FEditReplyTo);
  FCBConserverUneCopie->SetChecked(Expediteur.ConserverUneCopie);
  // The settings hold no flag for this box: a non-empty reply address means ticked. Lire does the
  // reverse.
  FchkCustomReply->SetChecked(!Expediteur.AdresseReponse.isEmpty());
  FEditAdresseDesCopies->SetEnabled(Expediteur.ConserverUneCopie);
  FEditReplyTo->SetEnabled(!Expediteur.AdresseReponse.isEmpty());
  FCBEnCopieCachee->SetChecked(Expediteur.TousEnCopieCachee);
  FrbParamServeur->SetCheckedInterne(AParametres.ComptesExpediteur.EnvoyerSurLeServeur);
  FrbParamPerso->SetCheckedInterne(!AParametres.ComptesExpediteur.EnvoyerSurLeServeur);
  // When the constructor hid the choice, a stored wish to use the connected identity is set aside
  // and the custom one is ticked. Otherwise Lire would build the sender from an identity that the
  // user can neither see nor change here.
  const bool Connectee = Expediteur.UtiliserIdentiteConnecte && FrbIdentitePersonnalisee->GetVisible();
  FrbUtiliserIdenteConnectee->SetCheckedInterne(Connectee);
  FrbIdentitePersonnalisee->SetCheckedInterne(!Connectee);
  EnablerExpediteur();
  ActualiserApercu();
}

// Builds a new value from the controls at the moment of the call, so it also gives the test and
// the sub-window edits that are not yet validated. The result holds one sender, the one on screen.
TypeParametresSmtp TFicheParametresInternet::Lire() const {
  TypeParametresSmtp Resultat;
  Resultat.ConfigSmtp = FConfigSmtp;
  Resultat.ConfigSmtp.Confirmes = FConfirme;
  TypeInfoExpediteurSmtp Expediteur;
  // An unticked reply box stores no reply address.
  Expediteur.AdresseReponse = FchkCustomReply->GetChecked() ? Rogner(FEditReplyTo->GetText()) : String();
  Expediteur.ConserverUneCopie = FCBConserverUneCopie->GetChecked();
  // Unlike the reply address, the copy address is kept when its box is unticked, so ticking the
  // box again later finds it.
  Expediteur.AdresseDesCopies = Rogner(FEditAdresseDesCopies->GetText());
  Expediteur.TousEnCopieCachee = FCBEnCopieCachee->GetChecked();
  Expediteur.Confirmes = FConfirme;
  Expediteur.EnvoyerSurLeServeur = FrbParamServeur->GetChecked();
  Expediteur.UtiliserIdentiteConnecte = FrbUtiliserIdenteConnectee->GetChecked();
  // The connected identity carries its whole list: addresses A and B give "A;B", which also
  // becomes CompteUtilise below. The custom fields are then ignored, though they keep their text.
  if (Expediteur.UtiliserIdentiteConnecte)
    Expediteur.NomEtAdresse = TypeNomEtAdresseEMail(FNomUtilisateur, FAdressesUtilisateur.join(u';'));
  else
    Expediteur.NomEtAdresse = TypeNomEtAdresseEMail(Rogner(FEditName->GetText()), Rogner(FEditEmail->GetText()));
  Resultat.ComptesExpediteur.InfoExpediteurs = {Expediteur};
  Resultat.ComptesExpediteur.CompteUtilise = Expediteur.NomEtAdresse.Adresse;
  // The sending choice is written twice, in the sender and in the accounts; Charger reads back the
  // one in the accounts.
  Resultat.ComptesExpediteur.EnvoyerSurLeServeur = Expediteur.EnvoyerSurLeServeur;
  return Resultat;
}

// Has to follow each replacement of FConfigSmtp, or the window would go on showing the former
// settings. It ends with the height because the preview label comes and goes.
void TFicheParametresInternet::ActualiserApercu() {
  const bool Incomplets = FConfigSmtp.ParametresIncomplets();
  FlblParamSMTPServeur->SetCaption(Incomplets ? FicheParametresInternet_RS_SmtpNonDefini.Chaine()
                                              : FicheParametresInternet_RS_SmtpDefini.Chaine());
  FlblParamSMTPServeur->Font().SetColor(Incomplets ? CouleurAdresseMalFormee : clWindowText);
  FlblApercuParamSMTPServeur->SetVisible(!Incomplets);
  FlblApercuParamSMTPServeur->SetCaption(Incomplets ? String() : FConfigSmtp.Adresse());
  AjusterHauteur();
}

void TFicheParametresInternet::AjusterHauteur() {
  // The rows placed by their own heights: the group's alignment, in a group shorter than they need, would
  // squeeze them into its height and leave the window too short.
  OrdonnerControlesAlignes(FLignesGroupe);
  // At 100 % scaling, if FpnlTest ends at 500, the group gets 500 + 16 = 516 and the client area
  // 516 + 8 + 30 = 554, the 30 being the button panel.
  const Integer HauteurGroupe = FpnlTest->Top() + FpnlTest->Height() + AdapterDPIEcran(Marge * 4);
  FGroupBoxSmtp->SetHeight(HauteurGroupe);
  const Integer HauteurClient = HauteurGroupe + AdapterDPIEcran(Marge * 2) + FpnlBoutons->Height();
  // SetBounds takes outer sizes, so the frame is added as the difference between outer and client
  // size: with a frame of 16 by 39, a client area of 560 by 554 gives a window of 576 by 593. Left
  // and Top are kept, so the window grows downwards.
  TCustomForm::SetBounds(Left(), Top(), AdapterDPIEcran(Largeur) + Width() - ClientWidth(),
                         HauteurClient + Height() - ClientHeight());
}

// There are three outcomes. Without the service or the application information, or for
// GAN_Monoposte, the sending part stays as created, with the SMTP panel visible. When the server
// can send, the user picks between the two radios. When it cannot, a label says that the client
// sends, and the SMTP panel stays.
void TFicheParametresInternet::FormShow() {
  if (FMasquerCopie) {
    FCBConserverUneCopie->SetVisible(false);
    FEditAdresseDesCopies->SetVisible(false);
  }
  if (FServiceEnvoiMail && FInformationApplication &&
      FInformationApplication->GetGenreApplication() != TypeGenreApplicationNorvik::GAN_Monoposte) {
    const String TitreEnvoi = FicheParametresInternet_RS_ParametresEnvoi.Chaine();
    if (FServiceEnvoiMail->PermetEnvoi()) {
      FrbParamServeur->SetVisible(true);
      FrbParamPerso->SetVisible(true);
      FbtnJournalEvt->SetVisible(true);
      // Charger only ticks the radios, so the states that depend on the loaded choice are applied
      // here, by the same rules as in chkIgnorerServeurClick.
      FbtnJournalEvt->SetEnabled(FrbParamServeur->GetChecked());
      FpnlSMTPServeurAvecApercu->SetVisible(FrbParamPerso->GetChecked());
      FPuceParametresServeurSMTP->SetCaption(Format(FicheParametresInternet_RS_TitreEtEtat_SS.Chaine(),
                                                    {TitreEnvoi, FicheParametresInternet_RS_ServeurEnvoie.Chaine()}));
    } else {
      FlblPriseEnCharge->SetVisible(true);
      FPuceParametresServeurSMTP->SetCaption(
          Format(FicheParametresInternet_RS_TitreEtEtat_SS.Chaine(),
                 {TitreEnvoi, FicheParametresInternet_RS_ServeurNEnvoiePas.Chaine()}));
    }
  }
  AjusterHauteur();
}

void TFicheParametresInternet::chkIgnorerServeurClick() {
  FpnlSMTPServeurAvecApercu->SetVisible(FrbParamPerso->GetChecked());
  FbtnJournalEvt->SetEnabled(FrbParamServeur->GetChecked());
  // A panel that comes back has to land between the radios and the test row, so this part is put
  // in order from its title down. Hiding the panel moves nothing out of order.
  if (FpnlSMTPServeurAvecApercu->GetVisible())
    OrdonnerControlesAlignes({FPuceParametresServeurSMTP, FlblPriseEnCharge, FrbParamServeur, FrbParamPerso,
                              FpnlSMTPServeurAvecApercu, FpnlTest});
  AjusterHauteur();
}

void TFicheParametresInternet::EnablerExpediteur() {
  const bool Personnalisee = FrbIdentitePersonnalisee->GetChecked();
  FlblIdentiteConnectee->SetEnabled(FrbUtiliserIdenteConnectee->GetChecked());
  // The element type is spelled out because the pointers have different types and a bare list
  // could not be deduced. Disabling leaves the text in the fields, so returning to the custom
  // identity finds it again.
  for (TControl* const Controle :
       std::initializer_list<TControl*>{FpnlInformationsExpediteur, FLabelEmail, FLabelNom, FEditEmail, FEditName})
    Controle->SetEnabled(Personnalisee);
}

void TFicheParametresInternet::OnChoixIdentite() { EnablerExpediteur(); }

// Stops at the first failing field, in the order name, address, copy address. Name and address
// count only for the custom identity, since Lire does not read them otherwise.
bool TFicheParametresInternet::VerifierChamps() {
  // Gives the focus before the box opens, and returns false so that a check can refuse and leave
  // in one statement.
  const auto Refuser = [](TZvEdit* AEdit, const TChaineRessource& AMessage) {
    DonnerFocusSiPossible(AEdit);
    AfficherErreur(AMessage.Chaine(), {});
    return false;
  };
  if (FrbIdentitePersonnalisee->GetChecked()) {
    if (FEditName->GetText().isEmpty()) return Refuser(FEditName, FicheParametresInternet_RS_NomManquant);
    if (FEditEmail->GetText().isEmpty()) return Refuser(FEditEmail, FicheParametresInternet_RS_AdresseManquante);
  }
  if (FCBConserverUneCopie->GetChecked() && FEditAdresseDesCopies->GetText().isEmpty())
    return Refuser(FEditAdresseDesCopies, FicheParametresInternet_RS_AdresseCopiesManquante);
  return true;
}

// FConfirme is set before the window closes, so that a Lire made after ShowModal returns confirmed
// settings. A refused check leaves both the flag and the window as they were.
void TFicheParametresInternet::BtnValiderClick() {
  if (!VerifierChamps()) return;
  FConfirme = true;
  SetModalResult(mrOk);
}

// The sub-window starts from Lire(), hence from the fields as they stand, validated or not. Only
// the SMTP settings come back, and only on mrOk; a cancel leaves FConfigSmtp as it was.
void TFicheParametresInternet::BtnParamSMTPServeurClick() {
  const TPossede<TFicheConfigurationSmtp> Fiche(new TFicheConfigurationSmtp(
      this, FInformationApplication, FSessionsHttp, FAttente, FServiceProfils, Lire(), FAnciennesVersionsTLS));
  if (Fiche->ShowModal() != mrOk) return;
  FConfigSmtp = Fiche->GetConfigSmtp();
  ActualiserApercu();
}

void TFicheParametresInternet::btnJournalEvtClick() {
  // On a click the pointer is not nil: FormShow reveals the journal button only after testing
  // FInformationApplication.
  AfficherJournalEnvoiCourrier(this, FInformationApplication.Get());
}

// Tests what is on screen without validating it: FConfirme keeps its value. The fields and the
// completeness of the settings are checked first, so a missing entry is reported before a token
// refresh or a connection is tried.
void TFicheParametresInternet::BtnTesterSmtpClick() {
  if (!VerifierChamps()) return;
  if (FConfigSmtp.ParametresIncomplets()) {
    AfficherErreur(ParametresInternet_RS_ParametresIncomplets.Chaine(), {});
    return;
  }
  // The refresh is given FConfigSmtp.ConfigOAuth and must come before Lire copies FConfigSmtp, so
  // that the test gets the settings as the refresh leaves them.
  if (FConfigSmtp.JetonsOAuthAMettreAJour()) {
    if (!ActualiserJetonsOAuthSmtp(FSessionsHttp.Get(), FAttente.Get(), FConfigSmtp.ConfigOAuth)) {
      AfficherErreur(DemandeParametresInternet_RS_EchecActualisation.Chaine(), {});
      return;
    }
    AfficherInformation(FicheParametresInternet_RS_JetonsActualises.Chaine());
  }
  String FichierTrace;
  TPossede<TCustomTraceur> TraceurFichier;
  // Shift and Ctrl held down alone send the trace of this run to a file of its own. Otherwise
  // TraceurFichier stays empty and the test uses the tracer given to the constructor.
  if (ShiftEtCtrlSeulsEnfonces()) TraceurFichier = CreerTraceurParametresSmtp(NomTraceTestParametresSmtp, FichierTrace);
  IRef<IResultat> Resultat;
  {
    // The scope ends before the result is displayed. Locals go in reverse order, the test first
    // and then the waiting window, which would otherwise still be up when the result box opens.
    const TFenetreAttente Attente;
    const TPossede<TTestParametresSMTP> Test(new TTestParametresSMTP(FInformationApplication));
    Test->SetParametresSmtp(Lire());
    Test->SetTraceur(TraceurFichier ? TraceurFichier.Get() : FTraceur);
    Test->SetGestionnaireMethodeEnvoiEMail(FGestionnaire);
    Resultat = Test->Tester(nullptr);
  }
  // A nil result counts as success: Erreur is false, and a new TResultat takes its place in the
  // call below.
  const bool Erreur = Resultat && Resultat->EstErreur();
  AfficherResultat(Resultat ? Resultat : IRef<IResultat>(Creer<TResultat>()),
                   Erreur ? FicheParametresInternet_RS_EchecConnexion.Chaine()
                          : FicheParametresInternet_RS_ConnexionEtablie.Chaine(),
                   false, 0, true);
  if (!TraceurFichier) return;
  // The tracer is released before the shell opens the file, so that it is no longer writing to it
  // by then.
  TraceurFichier = nullptr;
  OuvrirAvecShell(FichierTrace, u"open"_s, {}, {});
}
