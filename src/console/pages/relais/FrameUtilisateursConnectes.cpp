/*
 * Lists the sessions connected to a server and lets an administrator disconnect them or ask for
 * information about them. FTable loads and sorts the rows from the service, each column object
 * turns a row into a cell, and the list draws what the columns return. Rows are addressed by their
 * rank in the sorted table, so a rank or row pointer means nothing once the table has been
 * reloaded or reordered. Commands go through FAction, which can be replaced or absent; without it
 * they do nothing. Deconnecter and the menu share the same test of which sessions may be cut.
 */
#include "console/pages/relais/FrameUtilisateursConnectes.h"

#include "console/pages/relais/DialoguesPages.h"

#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "controles/menus/ZvPopupMenu.h"

#include <algorithm>

namespace {

using enum TypeColonneUtilisateurConnecte;
using enum TypeGenreApplicationNorvik;

// Two blanks before the user and state of a session that passes through a relay.
const String PrefixeIndirect = u"  "_s;

TMenuItem* AjouterElement(TZvPopupMenu& AMenu, const String& ACaption, bool AEnabled, TNotifyEvent AOnClick) {
  // The menu is the owner of the element, so the returned pointer need not be freed by the caller.
  auto* const Element = new TMenuItem(&AMenu);
  Element->SetCaption(ACaption);
  Element->SetEnabled(AEnabled);
  Element->OnClick = std::move(AOnClick);
  AMenu.Items()->Add(Element);
  return Element;
}

}  // namespace

// Cuts the text at its first colon and also drops the one character before it: in "AB :1" the
// colon is at index 3 and the first 2 characters, "AB", remain. A text without a colon, or with
// one at index 0 or 1, is returned whole.
String NomPosteSansSession(const String& APoste) {
  const qsizetype DeuxPoints = APoste.indexOf(u':');
  return DeuxPoints >= 2 ? APoste.left(DeuxPoints - 1) : APoste;
}

TInfoColUtilisateurConnecte::TInfoColUtilisateurConnecte(TZvSkinListe* AListe, TFrameUtilisateurConnecte* AFrame,
                                                         TypeColonneUtilisateurConnecte ATypeCol)
    : FTypeCol(ATypeCol), FFrame(AFrame) {
  const String Titre = GetTitre(ATypeCol);
  CreateTitre(AListe, {}, TypeColonneUtilisateurConnecteVersChaine(ATypeCol), Titre, Titre, GetLargeurDefaut(ATypeCol),
              GetHint(ATypeCol), false, nullptr);
}

bool TInfoColUtilisateurConnecte::GetInfosCell(Cardinal ANumero, TListKivDrawState& AState, TypeInfosCell& AInfosCell) {
  // The list may ask for a row that the table no longer has; false then means that there is no
  // cell to draw.
  const TypeAffUtilisateurConnecte* const Ligne = FFrame->Table().Article(ANumero, TypeArticleAbsent::abNil);
  if (!Ligne) return false;
  if (FFrame->EstSessionProtegee(Ligne->IdSession)) AState.Include(TKivDrawState::gdNotEditable);
  // Only a single session can be indirect: a group row is excluded, even when its ConnexionDirecte
  // is false. Indirect rows get the two-blank prefix in two columns and italics in all of them.
  const bool Indirect = !Ligne->ConnexionDirecte && Ligne->GenreCumul == TypeGenreCumulUtilisateurConnecte::gcuc_aucun;
  String Texte = Ligne->StrAffiche[std::size_t(FTypeCol)];
  if (Indirect && (FTypeCol == TCUC_NomUtil || FTypeCol == TCUC_EtatCnx)) Texte = PrefixeIndirect + Texte;
  String Image;
  if (FTypeCol == TCUC_EtatCnx)
    Image = Ligne->ModeExclusifVerrouille ? u"ConnexionModeExclusifVerrouille"_s
            : Ligne->ModeExclusif         ? u"ConnexionModeExclusif"_s
                                          : String();
  if (FTypeCol == TCUC_Appli) {
    IGestionColonneApplication* const Gestion = FFrame->GestionColonneApplication();
    Image = Gestion ? Gestion->GetImageApplication(Ligne->Produit, Ligne->GenreClient) : String();
    // An application without picture leaves its cell empty.
    if (Image.isEmpty()) Texte.clear();
  }
  AInfosCell.CreateStd(Texte, TAlignment::taLeftJustify, String());
  // A session placed under a group starts at the indentation of that group, in the first column
  // only. Group rows and sessions without a parent keep the default margin.
  if (FTypeCol == TCUC_Poste && Ligne->GenreCumul == TypeGenreCumulUtilisateurConnecte::gcuc_aucun && Ligne->Pere != 0)
    AInfosCell.MargeGauche = FFrame->IndentationSousGroupe(Ligne->Pere);
  if (!Image.isEmpty())
    AInfosCell.AddElementsToCell({TElementInfo::CreatePng(Image, String(), TVerticalAlignment::taVerticalCenter)},
                                 TAlignment::taLeftJustify);
  if (Indirect) AInfosCell.AppliquerStylePolice({TFontStyle::fsItalic});
  return true;
}

// Group rows are drawn from the same cell contents as ordinary rows, so a change in GetInfosCell
// shows in both. AState is a copy that GetInfosCell may extend with gdNotEditable before the
// drawing uses it.
void TInfoColUtilisateurConnecte::DessinerCumulPersonnalise(Cardinal ANumero, const TRect& ACellRect, const TRect&,
                                                            TListKivDrawState AState, const TypeInfoCumul&) {
  TypeInfosCell Cellule;
  if (!GetInfosCell(ANumero, AState, Cellule)) return;
  Cellule.DefaultsProps(ACellRect, TPoint{});
  FFrame->Liste().GetListe()->DessinCellule().DessinerInfosCell(Cellule, AState, false);
}

TFrameUtilisateurConnecte::TFrameUtilisateurConnecte(TComponent* AOwner, const IRef<IServiceInfosServeur>& AService)
    : TComposantImplemente(AOwner),
      FListe(new TZvSkinListe(this)),
      FMenu(new TZvPopupMenu(this)),
      FTable(Creer<TAffichageListeUtilisateurConnecte>()),
      FService(AService) {
  FListe->SetParent(this);
  FListe->SetAlign(TAlign::alClient);
  FListe->SetKivOptions({TKivOption::AvecMultiSelec, TKivOption::AvecSuppression, TKivOption::AvecModification});
  FListe->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
  FListe->SetAvecBouton(TypeBoutonInterne::bExport, false);
  FListe->SetAvecBouton(TypeBoutonInterne::bCumulEnListe, true);
  FListe->GetBoutonInterne(TypeBoutonInterne::bCumulEnListe)->SetHint(UtilisateursConnectes_RS_OrdonnerParMode.Chaine());
  FListe->SurSuppression = [this](TObject*) { Deconnecter(); };
  FListe->OnBoutonFamillesClick = [this](TObject*) {
    SetOrdonnerParMode(FListe->GetBoutonInterne(TypeBoutonInterne::bCumulEnListe)->EstEnfonce());
  };
  FListe->OnDragTitle = [this](TObject*, Integer, Integer) {
    const QList<const TypeAffUtilisateurConnecte*> Lignes = LignesSelectionnees();
    return Lignes.isEmpty() ? u"???"_s : Lignes.first()->StrAffiche[std::size_t(TCUC_NomUtil)];
  };
  FListe->SurTrierColonnes = [this](TObject*, TypeTrisChanges) { AppliquerColonnesTri(); };
  FListe->SurAccederHint = [this](TObject*, Integer, Integer ALigne, const String& ANomCol, Integer&) {
    return HintCellule(ALigne, ANomCol);
  };
  // Forces the hint where the cell's text may not tell enough: in the application column, whose
  // cell can be a picture or empty, and in the state column when the session is in one of the
  // exclusive modes.
  FListe->SurForcerHint = [this](TObject*, Integer ALigne, const String& ANomCol) {
    const TypeAffUtilisateurConnecte* const Ligne = LigneAuRang(ALigne);
    if (!Ligne) return false;
    if (ANomCol == TypeColonneUtilisateurConnecteVersChaine(TCUC_Appli)) return true;
    return ANomCol == TypeColonneUtilisateurConnecteVersChaine(TCUC_EtatCnx) &&
           (Ligne->ModeExclusif || Ligne->ModeExclusifVerrouille);
  };
  // The menu is built again at each opening, because its captions and enabled state depend on the
  // current selection.
  FMenu->OnPopup = [this](TObject*) { ConstruireMenu(); };
  FListe->GetListe()->SetPopupMenu(FMenu);
  OnResize = [this](TObject*) { Redimensionner(); };
  ConstruireColonnes();
  Actualiser();
}

TFrameUtilisateurConnecte::~TFrameUtilisateurConnecte() {
  // The list is cut off from the table's interface before FTable is released, and the action from
  // this page, so that neither keeps a link to something already destroyed.
  FListe->SetInterfaceur({});
  if (FAction) FAction->SetActualisable(nullptr);
}

Integer TFrameUtilisateurConnecte::IndentationSousGroupe(Cardinal APere) const {
  TypeInfoCumul Cumul;
  // A parent that is not a known group gives no indentation rather than an error.
  if (!FTable->GetInfosCumul(APere, Cumul)) return 0;
  return FListe->GetListe()->DessinCellule().GetIndentationCumul(Cumul);
}

void TFrameUtilisateurConnecte::ConstruireColonnes() {
  FListe->SupprimerColonnes();
  FListe->SetFixedRows(1);
  FListe->SetInterfaceur(FTable->GetInterfaceur());
  QList<TypeColonneUtilisateurConnecte> Colonnes{TCUC_Poste,   TCUC_Appli, TCUC_EtatCnx, TCUC_Mode,
                                                 TCUC_NomUtil, TCUC_Base,  TCUC_DureeCnx};
  // The application column exists only with a manager to supply its pictures; this is why
  // SetGestionColonneApplication has to rebuild the columns.
  if (!FGestionColonneApplication) Colonnes.removeAll(TCUC_Appli);
  // Each column attaches itself to FListe in its constructor through CreateTitre, so no pointer is
  // kept here. The order of Colonnes is the order of creation.
  for (const TypeColonneUtilisateurConnecte Colonne : Colonnes)
    new TInfoColUtilisateurConnecte(FListe, this, Colonne);
  // The cursors are named while the list cannot sort, so that naming them sorts nothing yet.
  FListe->SetNombreTris(0);
  // A sort column already named is kept, so rebuilding the columns does not discard an earlier
  // choice.
  if (FListe->GetNomColonneTri(1).isEmpty())
    FListe->SetNomColonneTri(1, TypeColonneUtilisateurConnecteVersChaine(TCUC_Poste));
  if (FListe->GetNomColonneTri(2).isEmpty())
    FListe->SetNomColonneTri(2, TypeColonneUtilisateurConnecteVersChaine(TCUC_NomUtil));
  AppliquerColonnesTri();
  FListe->SetNombreTris(2);
}

void TFrameUtilisateurConnecte::AppliquerColonnesTri() {
  // The list knows its sort columns by name and the table by enumerated value; the first is the
  // main key and the second follows it.
  FTable->SetColonnesTri({ChaineVersTypeColonneUtilisateurConnecte(FListe->GetNomColonneTri(1)),
                          ChaineVersTypeColonneUtilisateurConnecte(FListe->GetNomColonneTri(2))});
  FListe->Invalidate();
}

void TFrameUtilisateurConnecte::SetAction(const IRef<IActionAffichageUtilisateurConnecte>& AAction) {
  // The former action is detached before it is replaced, otherwise it would go on refreshing this
  // page. The console's own session is then taken from the new action, before Actualiser draws
  // rows that depend on it.
  if (FAction) FAction->SetActualisable(nullptr);
  FAction = AAction;
  if (FAction) {
    FAction->SetActualisable(this);
    FIdSessionConsole = FAction->GetIdSessionConsole();
  }
  Actualiser();
}

void TFrameUtilisateurConnecte::SetGestionColonneApplication(const IRef<IGestionColonneApplication>& AGestion) {
  FGestionColonneApplication = AGestion;
  if (FGestionColonneApplication) {
    // The pictures are prepared before the columns are rebuilt, since GetInfosCell asks for them
    // as soon as cells are drawn.
    FGestionColonneApplication->InitialiserImages();
    FTable->SetAvecVersion(FGestionColonneApplication->EstDisponible());
  }
  ConstruireColonnes();
  Actualiser();
}

void TFrameUtilisateurConnecte::Actualiser() {
  FTable->ChargerDepuisServeur(FService.Get());
  // The row count is read after the loading, so the list never works with the count of the
  // previous load.
  FListe->SetNombreLignes(FTable->GetNombreLignesTriees());
}

void TFrameUtilisateurConnecte::SetOrdonnerParMode(bool AValeur) {
  FTable->SetOrdonnerParMode(AValeur);
  // The selection is held as ranks. After a change of order the same ranks would designate other
  // sessions, and a disconnection could strike the wrong ones.
  FListe->GetListe()->ViderLignesSelectionnees();
  Actualiser();
}

void TFrameUtilisateurConnecte::Redimensionner() {
  const auto Largeur = [this](TypeColonneUtilisateurConnecte AColonne) {
    return FListe->GetLargeurColonne(TypeColonneUtilisateurConnecteVersChaine(AColonne));
  };
  QList<TypeColonneUtilisateurConnecte> Partagees{TCUC_Poste, TCUC_Base, TCUC_NomUtil};
  if (FGestionColonneApplication) Partagees << TCUC_Appli;
  const Integer Fixes = Largeur(TCUC_Mode) + Largeur(TCUC_EtatCnx) + Largeur(TCUC_DureeCnx);
  Integer Somme = 0;
  for (const TypeColonneUtilisateurConnecte Colonne : Partagees)
    Somme += Largeur(Colonne);
  // What the total width holds besides the columns is set aside, and the rest is shared in
  // proportion to the present widths. With fixed columns of 300, shared ones of 200, 100 and 100,
  // and a total of 710, 10 lies outside the columns. A frame 910 wide leaves 600, giving 300, 150
  // and 150. Somme is computed before any width changes, so every column uses the same ratio; the
  // division rounds down.
  const Integer HorsColonnes = FListe->GetLargeurTotale() - Fixes - Somme;
  const Integer Libre = Width() - Fixes - HorsColonnes;
  // A frame too narrow for the fixed columns leaves the others as they are.
  if (Somme <= 0 || Libre <= 0) return;
  for (const TypeColonneUtilisateurConnecte Colonne : Partagees)
    FListe->SetLargeurColonne(TypeColonneUtilisateurConnecteVersChaine(Colonne), Largeur(Colonne) * Libre / Somme);
}

bool TFrameUtilisateurConnecte::EstSessionProtegee(const TGUID& AIdSession) const {
  // Covers a row without a session identifier and the console's own session, which the
  // administrator must not cut from under himself.
  return AIdSession == TGUID() || AIdSession == FIdSessionConsole;
}

bool TFrameUtilisateurConnecte::EstDeconnectable(const TypeAffUtilisateurConnecte& ALigne) const {
  // A session outside these three states cannot be disconnected, even when it is not protected.
  return !EstSessionProtegee(ALigne.IdSession) && (ALigne.Statut == TypeStatutConnexion::AutoriseModif ||
                                                   ALigne.Statut == TypeStatutConnexion::AutoriseModifRestreinte ||
                                                   ALigne.Statut == TypeStatutConnexion::AutoriseConsult);
}

QList<const TypeAffUtilisateurConnecte*> TFrameUtilisateurConnecte::LignesSelectionnees() const {
  QList<const TypeAffUtilisateurConnecte*> Lignes;
  // Ranks that no longer match a row are skipped, so the result can be shorter than the selection,
  // or empty.
  for (const Cardinal Rang : FListe->GetListe()->GetLignesSelectionnees())
    if (const TypeAffUtilisateurConnecte* const Ligne = LigneAuRang(Integer(Rang))) Lignes << Ligne;
  return Lignes;
}

String TFrameUtilisateurConnecte::HintCellule(Integer ARang, const String& ANomColonne) const {
  const TypeAffUtilisateurConnecte* const Ligne = LigneAuRang(ARang);
  if (!Ligne) return String();
  switch (ChaineVersTypeColonneUtilisateurConnecte(ANomColonne)) {
  // The name is compared again because the conversion may return TCUC_Poste for a text that is not
  // this column's name; such a text gets no hint.
  case TCUC_Poste: return ANomColonne == TypeColonneUtilisateurConnecteVersChaine(TCUC_Poste) ? Ligne->Poste : String();
  case TCUC_NomUtil: return Ligne->StrIdentite;
  case TCUC_Base: return Ligne->StrBase;
  case TCUC_EtatCnx:
    if (Ligne->ModeExclusif) return UtilisateursConnectes_RS_HintModeExclusif.Chaine();
    if (Ligne->ModeExclusifVerrouille) return UtilisateursConnectes_RS_HintModeExclusifVerrouille.Chaine();
    return String();
  case TCUC_Appli: return Ligne->StrVersion;
  default: return String();
  }
}

void TFrameUtilisateurConnecte::ConstruireMenu() {
  FMenu->Items()->Clear();
  const QList<const TypeAffUtilisateurConnecte*> Lignes = LignesSelectionnees();
  // With nothing selected the menu stays empty.
  if (Lignes.isEmpty()) return;
  if (Lignes.size() == 1) {
    const TypeAffUtilisateurConnecte& Ligne = *Lignes.first();
    const String Nom = Ligne.StrAffiche[std::size_t(TCUC_NomUtil)];
    const String Caption = Ligne.GenreClient == GAN_Relais ? Format(UtilisateursConnectes_RS_DeconnecterRelais_S, {Nom})
                           : Ligne.GenreClient == GAN_ServeurHttp
                               ? Format(UtilisateursConnectes_RS_DeconnecterServeurHttp_S, {Nom})
                               : Format(UtilisateursConnectes_RS_DeconnecterUtilisateur_S, {Nom});
    // A single session that cannot be cut keeps its entry, but disabled. For several, the entry is
    // always enabled and Deconnecter leaves out the sessions that do not qualify.
    AjouterElement(*FMenu, Caption, EstDeconnectable(Ligne), [this](TObject*) { Deconnecter(); });
  } else {
    AjouterElement(*FMenu, UtilisateursConnectes_RS_DeconnecterSelection.Chaine(), true,
                   [this](TObject*) { Deconnecter(); });
  }
  AjouterElement(*FMenu, UtilisateursConnectes_RS_DemanderInfos.Chaine(), true,
                 [this](TObject*) { DemanderInfosClients(); });
}

void TFrameUtilisateurConnecte::Deconnecter() {
  if (!FAction) return;
  const QList<const TypeAffUtilisateurConnecte*> Lignes = LignesSelectionnees();
  if (Lignes.isEmpty()) return;
  String Question;
  if (Lignes.size() == 1) {
    const TypeAffUtilisateurConnecte& Ligne = *Lignes.first();
    // Tested here too, because the list's deletion event calls this method directly, without
    // passing through the menu.
    if (!EstDeconnectable(Ligne)) return;
    switch (Ligne.GenreClient) {
    case GAN_Client:
      Question = UtilisateursConnectes_RS_QuestionUtilisateur.Chaine() + u" '"_s +
                 Ligne.StrAffiche[std::size_t(TCUC_NomUtil)] + u"' ?"_s;
      break;
    case GAN_Relais: Question = UtilisateursConnectes_RS_QuestionRelais.Chaine(); break;
    case GAN_ServeurHttp: Question = UtilisateursConnectes_RS_QuestionServeurHttp.Chaine(); break;
    case GAN_ServiceWeb: Question = UtilisateursConnectes_RS_QuestionServiceWeb.Chaine(); break;
    case GAN_ClientEchangeData: Question = UtilisateursConnectes_RS_QuestionEchangeData.Chaine(); break;
    // A kind of application with no question of its own is not disconnected.
    default: return;
    }
  } else {
    Question = UtilisateursConnectes_RS_QuestionSelection.Chaine();
  }
  if (!PoserQuestionPage(Question)) return;
  // Each disconnection rebuilds the rows: the sessions are taken first, the last selected first.
  QList<TGUID> Sessions;
  for (auto Ligne = Lignes.crbegin(); Ligne != Lignes.crend(); ++Ligne)
    if (EstDeconnectable(**Ligne)) Sessions << (*Ligne)->IdSession;
  // This local reference keeps the action alive through the loop, even if a disconnection leads to
  // SetAction and FAction changes.
  const IRef<IActionAffichageUtilisateurConnecte> Action = FAction;
  for (const TGUID& Session : Sessions)
    Action->Deconnecter(Session, TypeModeDeconnexionApplicatif::MDA_DeconnexionParAdministrateur);
}

void TFrameUtilisateurConnecte::DemanderInfosClients() {
  if (!FAction) return;
  TypeSessionsClients Clients;
  // Neither EstDeconnectable nor the session protection applies here: every selected row is
  // included, with its machine name cut by NomPosteSansSession.
  for (const TypeAffUtilisateurConnecte* const Ligne : LignesSelectionnees())
    Clients << TypeSessionClient{Ligne->IdSession, NomPosteSansSession(Ligne->Poste)};
  if (!Clients.isEmpty()) FAction->DemanderInfosClients(Clients);
}
