/*
 * Lets the user enter a host, a port and a designation, or fill them from a network search.
 * Initialiser must run before the dialog is shown: it sets the texts, the forbidden ports and the
 * height. Each change of text re-evaluates the validation button, while leaving the host or port
 * field decides whether a server found earlier still matches. Resultat then merges the fields with
 * the initial values, and SaisirConnexion runs the whole sequence.
 */
#include "console/fenetres/FicheSaisieConnexionClient.h"

#include "noyau/systeme/PortsTcp.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "plateforme/Possession.h"
#include "vcl/formes/Application.h"
#include "application/I_MessageSimple.h"

namespace {

// These sizes are in design pixels; the placement code scales them with AdapterDPIEcran.
constexpr Integer LargeurFiche = 483;
constexpr Integer HauteurSaisieManuelle = 137;
constexpr Integer HauteurRechercheUDP = 40;
constexpr Integer HauteurBoutons = 28;
constexpr Integer Marge = 10;
constexpr Integer LargeurPort = 65;
constexpr Integer LargeurBouton = 80;

// AControle's top left corner at AX, AY in design pixels.
void PlacerEnSaisieConnexion(TControl* AControle, Integer AX, Integer AY) {
  AControle->SetLeft(AdapterDPIEcran(AX));
  AControle->SetTop(AdapterDPIEcran(AY));
}

TZvEdit* CreerEdit(TWinControl* AParent, Integer AX, Integer AY, Integer ALargeur) {
  auto* const Edit = new TZvEdit(AParent);
  Edit->SetParent(AParent);
  // The edit keeps the height it was created with; only its position and width are imposed.
  Edit->SetBounds(AdapterDPIEcran(AX), AdapterDPIEcran(AY), AdapterDPIEcran(ALargeur), Edit->Height());
  return Edit;
}

// The button ARang-th from the right edge of the form.
void PlacerBoutonSaisieConnexion(TZvButton* ABouton, Integer ARang) {
  // Rank 1 starts at 483 - 90 = 393 and ends at 473, one margin from the edge; rank 2 starts at
  // 483 - 180 = 303.
  ABouton->SetBounds(AdapterDPIEcran(LargeurFiche - ARang * (LargeurBouton + Marge)), AdapterDPIEcran(3),
                     AdapterDPIEcran(LargeurBouton), AdapterDPIEcran(22));
}

}  // namespace

TFicheSaisieConnexionClient::TFicheSaisieConnexionClient(TComponent* AOwner)
    : TZvSkinForm(AOwner, SaisieConnexion_RS_TitreCreation.Chaine()) {
  SetPosition(TPosition::poMainFormCenter);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  // The form sees keystrokes before the control that has the focus.
  SetKeyPreview(true);
  CreerControles();
}

void TFicheSaisieConnexionClient::CreerControles() {
  FPanelSaisieManuelle = CreerPanneauSansBiseau(this, this, TAlign::alTop, HauteurSaisieManuelle);
  auto* const Explications = NouveauLibelle(FPanelSaisieManuelle, SaisieConnexion_RS_Explications.Chaine());
  PlacerEnSaisieConnexion(Explications, Marge, 8);
  Explications->SetWordWrap(true);
  PlacerEnSaisieConnexion(NouveauLibelle(FPanelSaisieManuelle, SaisieConnexion_RS_NomDomaine.Chaine()), Marge, 32);
  FEditNomDHote = CreerEdit(FPanelSaisieManuelle, Marge, 50, LargeurFiche - 2 * Marge);
  PlacerEnSaisieConnexion(NouveauLibelle(FPanelSaisieManuelle, SaisieConnexion_RS_Port.Chaine()), Marge, 82);
  FEditPort = CreerEdit(FPanelSaisieManuelle, Marge, 100, LargeurPort);
  PlacerEnSaisieConnexion(NouveauLibelle(FPanelSaisieManuelle, SaisieConnexion_RS_Description.Chaine()),
                          2 * Marge + LargeurPort, 82);
  // Starts at 20 + 65 = 85 and is 483 - 30 - 65 = 388 wide, so it ends at 473, level with the host
  // field above.
  FEditDescription =
      CreerEdit(FPanelSaisieManuelle, 2 * Marge + LargeurPort, 100, LargeurFiche - 3 * Marge - LargeurPort);

  FPanelBoutons = CreerPanneauSansBiseau(this, this, TAlign::alBottom, HauteurBoutons);
  FBtnAnnuler = NouveauBouton(FPanelBoutons, SaisieConnexion_RS_Annuler.Chaine());
  PlacerBoutonSaisieConnexion(FBtnAnnuler, 1);
  FBtnAnnuler->SetModalResult(mrCancel);
  // Escape acts as this button, as Enter does for the default button below.
  FBtnAnnuler->SetCancel(true);
  FBtnValider = NouveauBouton(FPanelBoutons, SaisieConnexion_RS_Valider.Chaine());
  PlacerBoutonSaisieConnexion(FBtnValider, 2);
  FBtnValider->SetModalResult(mrOk);
  FBtnValider->SetDefault(true);

  FPanelRechercheUDP = CreerPanneauSansBiseau(this, this, TAlign::alClient, HauteurRechercheUDP);
  FLabelRechercherServeurUDP = NouveauLibelle(FPanelRechercheUDP, SaisieConnexion_RS_RechercherUDP.Chaine());
  PlacerEnSaisieConnexion(FLabelRechercherServeurUDP, Marge, 10);
  FBtnRechercherServeurUDP = new TZvFlatBoutonImage(FPanelRechercheUDP);
  FBtnRechercherServeurUDP->SetParent(FPanelRechercheUDP);
  FBtnRechercherServeurUDP->SetImagePng(u"SystemeRechercher"_s);
  // Placed from the label's actual width, so the label must have its text and position first.
  FBtnRechercherServeurUDP->SetBounds(
      FLabelRechercherServeurUDP->Left() + FLabelRechercherServeurUDP->Width() + AdapterDPIEcran(10),
      AdapterDPIEcran(8), AdapterDPIEcran(20), AdapterDPIEcran(20));
  FBtnRechercherServeurUDP->OnClick = [this](TObject*) { RechercherServeurUDP(); };

  for (TZvEdit* const Edit : {FEditNomDHote, FEditPort, FEditDescription})
    Edit->OnChange = [this](TObject*) { MettreAJourValidation(); };
  // The match with a found server is checked on leaving a field, not at each keystroke, so a text
  // changed and then restored keeps that server.
  FEditNomDHote->OnExit = [this](TObject*) { SortieHote(); };
  FEditPort->OnExit = [this](TObject*) { SortiePort(); };
}

void TFicheSaisieConnexionClient::Initialiser(const IRef<IInformationApplication>& AInformation,
                                              const TypeRechercheConnexion& ARecherche,
                                              const QList<Word>& APortsInterdits, bool ACreation,
                                              const TypeSaisieConnexion& ASaisie) {
  FInformation = AInformation;
  FRecherche = ARecherche;
  FPortsInterdits = APortsInterdits;
  SetCaption(ACreation ? SaisieConnexion_RS_TitreCreation.Chaine() : SaisieConnexion_RS_TitreModification.Chaine());
  FPanelRechercheUDP->SetVisible(FRecherche.Offerte);
  // The search panel counts only when offered. In design pixels the total is 137 + 40 + 28 = 205
  // with it and 137 + 28 = 165 without.
  const Integer Hauteur = FPanelSaisieManuelle->Height() + (FRecherche.Offerte ? FPanelRechercheUDP->Height() : 0) +
                          FPanelBoutons->Height();
  // Width() - ClientWidth() is the thickness of the borders; adding it, and its counterpart in
  // height, gives the client area exactly the wanted size.
  SetBounds(Left(), Top(), AdapterDPIEcran(LargeurFiche) + Width() - ClientWidth(),
            Hauteur + Height() - ClientHeight());
  FEditNomDHote->SetText(ASaisie.Hote);
  FEditPort->SetText(PortTcpEnChaine(ASaisie.Port));
  FEditDescription->SetText(ASaisie.Designation);
  // Called explicitly so that the button's state is right even if setting the texts raised no
  // change event.
  MettreAJourValidation();
}

bool TFicheSaisieConnexionClient::VerifierPort(bool AAfficher) {
  const String Texte = FEditPort->GetText().trimmed();
  // An empty port is refused without a message, even with AAfficher.
  if (Texte.isEmpty()) return false;
  Word Port = 0;
  String Message;
  const bool Valide = ValiderPortTcpSaisi(Texte, false, FPortsInterdits, Port, Message);
  if (AAfficher && !Message.isEmpty()) AfficherErreur(Message, String());
  return Valide;
}

void TFicheSaisieConnexionClient::MettreAJourValidation() {
  // Runs at each keystroke, hence the silent port check: a half-typed number must only grey the
  // button, not open an error box.
  FBtnValider->SetEnabled(!FEditNomDHote->GetText().trimmed().isEmpty() && !FEditDescription->GetText().isEmpty() &&
                          VerifierPort(false));
}

void TFicheSaisieConnexionClient::SortieHote() {
  // The found server carries a product kind that holds for its own address only, so another host
  // discards it.
  if (FServeurUDP && FServeurUDP->StrAdresseIp != FEditNomDHote->GetText()) FServeurUDP.reset();
}

void TFicheSaisieConnexionClient::SortiePort() {
  // Without this exit, a bad port would pull the focus back and keep the user from reaching the
  // cancel button.
  if (FBtnAnnuler->Focused()) return;
  if (!VerifierPort(true)) {
    // Brings the user back to the port until it is valid; the found server is left as it was.
    FEditPort->SetFocus();
    return;
  }
  if (FServeurUDP && PortTcpEnChaine(FServeurUDP->PortTCP) != FEditPort->GetText()) FServeurUDP.reset();
}

void TFicheSaisieConnexionClient::RechercherServeurUDP() {
  TypeAffichageServeurUDP Serveur;
  // A search without a choice leaves the fields and any server found earlier untouched.
  if (!TFicheRechercheServeurParUDP::RechercherServeurParUDP(FRecherche.Parametres, FRecherche.Defauts,
                                                             FInformation.Get(), FRecherche.Reglages,
                                                             SaisieConnexion_RS_Selectionner.Chaine(), Serveur))
    return;
  // The address the answer came from: the host name it claims may lead elsewhere.
  FEditNomDHote->SetText(Serveur.StrAdresseIp);
  FEditPort->SetText(PortTcpEnChaine(Serveur.PortTCP));
  // Drops what follows the last dot: "Base.2024.ext" gives "Base.2024", and a name without a dot
  // is kept whole.
  const qsizetype Point = Serveur.NomBase.lastIndexOf(u'.');
  FEditDescription->SetText(TexteRecuVisible(Point < 0 ? Serveur.NomBase : Serveur.NomBase.left(Point)));
  // Stored with the same address and port as the fields, so the exit handlers see a match and keep
  // it.
  FServeurUDP = Serveur;
  FChoisiParRecherche = true;
  // Ends the modal loop as the validation button would, with no further click.
  SetModalResult(mrOk);
}

TypeSaisieConnexion TFicheSaisieConnexionClient::Resultat(const TypeSaisieConnexion& AInitiale) const {
  TypeSaisieConnexion Resultat = AInitiale;
  // An unchanged host and port keep the initial product kind, even after a search. Otherwise the
  // kind comes from the found server, or is unassigned: port 80 retyped as 81 by hand gives
  // PZV_NONASSIGNE.
  if (FEditNomDHote->GetText() != AInitiale.Hote || FEditPort->GetText() != PortTcpEnChaine(AInitiale.Port))
    Resultat.GenreProduit = FServeurUDP ? FServeurUDP->GenreProduit : TypeProduitNorvik::PZV_NONASSIGNE;
  Resultat.Hote = FEditNomDHote->GetText().trimmed();
  Resultat.Port = ChaineEnPortTcp(FEditPort->GetText().trimmed());
  // After a search the caller's initial designation is returned, not the one shown in the field.
  if (!FChoisiParRecherche) Resultat.Designation = FEditDescription->GetText();
  return Resultat;
}

bool TFicheSaisieConnexionClient::SaisirConnexion(const IRef<IInformationApplication>& AInformation,
                                                  TypeRechercheConnexion& ARecherche,
                                                  const QList<Word>& APortsInterdits, TypeSaisieConnexion& ASaisie) {
  // Owned by this scope, which frees the dialog on return; the results must be copied out before
  // that.
  const TPossede<TFicheSaisieConnexionClient> Fiche(new TFicheSaisieConnexionClient(Application().GetMainForm()));
  Fiche->Initialiser(AInformation, ARecherche, APortsInterdits, false, ASaisie);
  const bool Valide = Fiche->ShowModal() == mrOk;
  // On cancel ASaisie keeps the values the caller gave.
  if (Valide) ASaisie = Fiche->Resultat(ASaisie);
  // Initialiser copied ARecherche, so the parameters changed by the search window exist only in
  // the dialog until this copy, made on cancel too.
  ARecherche.Parametres = Fiche->GetRecherche().Parametres;
  return Valide;
}
