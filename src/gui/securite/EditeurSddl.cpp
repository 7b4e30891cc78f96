/*
 * Edits a private copy of the security model through a form: the account list drives two columns
 * of check boxes, one row per offered right. A click is written to the model and the boxes are
 * then filled again from it, so the model alone decides what is shown and what text comes out. The
 * account list is held beside the model, and its order is the order of the rows, which lets a row
 * number serve as an index into it. Refreshing the boxes is guarded by a flag so that it isn't
 * taken for user input.
 */
#include "gui/securite/EditeurSddl.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/ZvBoiteDeDialogue.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "fenetres/fenetres/orthographe/FicheEditCustomDicts.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "gui/securite/ListeTextes.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"
#include "application/I_MessageSimple.h"

#include <algorithm>

namespace {

// Sizes before scaling; each use passes them through AdapterDPIEcran.
constexpr Integer HauteurBarreBoutons = 28;
constexpr Integer LargeurBouton = 90;
constexpr Integer Marge = 3;

// The alias of a well-known account typed by its French name, else the text as typed.
String CompteSaisi(const String& ATexte) {
  // Both comparisons ignore case, and the alias is returned in the list's own spelling. Anything
  // else, a SID included, passes through unchecked, so the caller has to validate the result.
  for (const String& Alias : ComptesConnusSddl())
    if (NomCompteSddl(Alias).compare(ATexte, Qt::CaseInsensitive) == 0 ||
        Alias.compare(ATexte, Qt::CaseInsensitive) == 0)
      return Alias;
  return ATexte;
}

}  // namespace

TEditeurSddl::TEditeurSddl(TComponent* AOwner, const String& ANomObjet, const TModeleSddl& AModele,
                           const QList<TypeDroitAcces>& ADroits)
    : TZvSkinForm(AOwner, Format(EditeurSddl_RS_Titre.Chaine(), {ANomObjet})), FModele(AModele), FDroits(ADroits) {
  DemanderCompte = [](String& ACompte) {
    return InputBox(EditeurSddl_RS_TitreAjout, EditeurSddl_RS_InviteAjout, String(), ACompte);
  };
  CreerControles();
  // The controls must exist by now, since AfficherComptes fills the rows and sets the boxes. The
  // first account is chosen at opening, or none (-1) when the list is empty.
  FComptes = FModele.Comptes();
  AfficherComptes(FComptes.isEmpty() ? -1 : 0);
}

// Defined here because the header only forward-declares TListeTextes, and unique_ptr needs the
// complete type to delete it.
TEditeurSddl::~TEditeurSddl() = default;

void TEditeurSddl::CreerControles() {
  SetPosition(TPosition::poMainFormCenter);
  FLibelleDaclNulle = NouveauLibelle(this, EditeurSddl_RS_DaclNulle);
  FLibelleDaclNulle->SetVisible(FModele.DaclNulle());
  auto* const LibelleComptes = NouveauLibelle(this, EditeurSddl_RS_Comptes);
  FListeComptes = new TZvSkinListe(this);
  FListeComptes->SetHeight(AdapterDPIEcran(140));
  auto* const PanelComptes = new TZvSkinPanel(this);
  PanelComptes->SetHeight(AdapterDPIEcran(HauteurBarreBoutons));
  FLibelleDroits = NouveauLibelle(this, String());
  auto* const PanelDroits = new TZvSkinPanel(this);
  // 24 for the headings and 26 per right: three rights give 24 + 78 = 102 before scaling.
  PanelDroits->SetHeight(AdapterDPIEcran(24 + 26 * Integer(FDroits.size())));
  auto* const PanelBoutons = new TZvSkinPanel(this);
  PanelBoutons->SetHeight(AdapterDPIEcran(HauteurBarreBoutons));
  EmpilerEnHaut(
      {FLibelleDaclNulle, LibelleComptes, FListeComptes, PanelComptes, FLibelleDroits, PanelDroits, PanelBoutons}, this,
      AdapterDPIEcran(Marge));

  FLignesComptes = std::make_unique<TListeTextes>(
      *FListeComptes, QList<std::pair<String, Integer>>{{EditeurSddl_RS_Compte.Chaine(), 360}});
  // Connected only once FLignesComptes is assigned: the TListeTextes constructor itself makes a
  // selection and calls this handler if it is set, and AfficherDroits would then go through a null
  // pointer.
  FListeComptes->SurSelectionChangee = [this](TObject*) { AfficherDroits(); };
  // Right-aligned: the first one placed is the rightmost.
  FBoutonSupprimer = NouveauBoutonAligne(PanelComptes, EditeurSddl_RS_Supprimer, TAlign::alRight,
                                         AdapterDPIEcran(LargeurBouton), [this](TObject*) { SupprimerCompte(); });
  FBoutonAjouter = NouveauBoutonAligne(PanelComptes, EditeurSddl_RS_Ajouter, TAlign::alRight,
                                       AdapterDPIEcran(LargeurBouton), [this](TObject*) { AjouterCompte(); });
  NouveauLibelle(PanelDroits, EditeurSddl_RS_Autoriser)->SetBounds(220, 2, 80, 17);
  NouveauLibelle(PanelDroits, EditeurSddl_RS_Refuser)->SetBounds(310, 2, 80, 17);
  for (Integer I = 0; I < Integer(FDroits.size()); ++I) {
    const Integer Haut = 24 + 26 * I;
    NouveauLibelle(PanelDroits, FDroits[I].Nom)->SetBounds(8, Haut, 200, 20);
    for (const bool Refus : {false, true}) {
      auto* const Case = new TZvCheckBox(PanelDroits);
      Case->SetParent(PanelDroits);
      Case->SetBounds(Refus ? 310 : 220, Haut, 20, 20);
      Case->OnClick = [this, I, Refus](TObject*) { SurClicCase(I, Refus); };
      (Refus ? FCasesRefuser : FCasesAutoriser).push_back(Case);
    }
  }
  FBoutonValider =
      NouveauBoutonAligne(PanelBoutons, BoiteDialogue_RS_Valider, TAlign::alRight, AdapterDPIEcran(LargeurBouton));
  FBoutonValider->SetModalResult(mrOk);
  FBoutonValider->SetDefault(true);
  FBoutonAnnuler =
      NouveauBoutonAligne(PanelBoutons, BoiteDialogue_RS_Annuler, TAlign::alRight, AdapterDPIEcran(LargeurBouton));
  FBoutonAnnuler->SetModalResult(mrCancel);
  FBoutonAnnuler->SetCancel(true);
  AjusterFicheAuContenu(*this, AdapterDPIEcran(420));
}

bool TEditeurSddl::EditerSecurite(const String& ANomObjet, String& ASddl, const QList<TypeDroitAcces>& ADroits) {
  const TModeleSddl Modele(ASddl);
  // The editor copies Modele, so cancelling leaves nothing to undo; ASddl is assigned only after
  // validation with a different text.
  const TPossede<TEditeurSddl> Editeur(new TEditeurSddl(nullptr, ANomObjet, Modele, ADroits));
  if (Editeur->ShowModal() != mrOk) return false;
  const String Texte = Editeur->GetTexte();
  if (Texte == ASddl) return false;
  ASddl = Texte;
  return true;
}

Integer TEditeurSddl::GetCompteChoisi() const { return FLignesComptes->GetLigneSelectionnee(); }

void TEditeurSddl::ChoisirCompte(Integer AIndex) { FLignesComptes->Selectionner(AIndex); }

// FComptes must be up to date before this call: SetLignes fires the selection handler, which
// already indexes FComptes with the new row.
void TEditeurSddl::AfficherComptes(Integer AChoix) {
  QList<QStringList> Lignes;
  for (const String& Compte : FComptes)
    Lignes.append({NomCompteSddl(Compte)});
  FLignesComptes->SetLignes(Lignes, AChoix);
  AfficherDroits();
}

void TEditeurSddl::AfficherDroits() {
  // Setting a box from code can raise its OnClick; the flag makes SurClicCase ignore that. LFin
  // clears it on every way out, exceptions included, otherwise later clicks would be lost.
  FAffichageEnCours = true;
  const TALaSortie LFin([this] { FAffichageEnCours = false; });
  const Integer Choix = GetCompteChoisi();
  FLibelleDroits->SetCaption(Choix < 0 ? String()
                                       : Format(EditeurSddl_RS_DroitsDe.Chaine(), {NomCompteSddl(FComptes[Choix])}));
  for (Integer I = 0; I < Integer(FDroits.size()); ++I) {
    const TypeAutorisation Etat = Choix < 0 ? TypeAutorisation::taAucune
                                            : FModele.GetAutorisation(FComptes[Choix], FDroits[I].Masque);
    // One state feeds both boxes, so they are never ticked together: taRefuser ticks the second
    // and clears the first, and taAucune clears both.
    GetCaseAutoriser(I)->SetChecked(Etat == TypeAutorisation::taAutoriser);
    GetCaseRefuser(I)->SetChecked(Etat == TypeAutorisation::taRefuser);
    GetCaseAutoriser(I)->SetEnabled(Choix >= 0);
    GetCaseRefuser(I)->SetEnabled(Choix >= 0);
  }
  FBoutonSupprimer->SetEnabled(Choix >= 0);
  FLibelleDaclNulle->SetVisible(FModele.DaclNulle());
}

void TEditeurSddl::SurClicCase(Integer ADroit, bool ARefus) {
  if (FAffichageEnCours) return;
  // The box already has its new state here. Ticking "Refuser" while "Autoriser" is ticked stores
  // taRefuser, and the refresh then clears "Autoriser"; unticking either one stores taAucune.
  const bool Coche = (ARefus ? GetCaseRefuser(ADroit) : GetCaseAutoriser(ADroit))->GetChecked();
  if (!Coche)
    SetAutorisation(ADroit, TypeAutorisation::taAucune);
  else
    SetAutorisation(ADroit, ARefus ? TypeAutorisation::taRefuser : TypeAutorisation::taAutoriser);
}

void TEditeurSddl::SetAutorisation(Integer ADroit, TypeAutorisation AAutorisation) {
  const Integer Choix = GetCompteChoisi();
  if (Choix >= 0) FModele.SetAutorisation(FComptes[Choix], FDroits[ADroit].Masque, AAutorisation);
  // Reads back from the model, so the boxes show what it holds, even when no account was chosen
  // and nothing was written.
  AfficherDroits();
}

void TEditeurSddl::AjouterCompte() {
  String Texte;
  if (!DemanderCompte(Texte)) return;
  Texte = Texte.trimmed();
  if (Texte.isEmpty()) return;
  const String Compte = CompteSaisi(Texte);
  if (!EstCompteSddl(Compte)) {
    AfficherErreur(Format(EditeurSddl_RS_CompteInconnu.Chaine(), {Texte}), EditeurSddl_RS_TitreAjout);
    return;
  }
  // Keys are compared rather than texts, so an account already listed is selected instead of
  // duplicated. If none matches, Index stops at the size, which is where append puts the new one:
  // with three accounts, 3.
  Integer Index = 0;
  while (Index < FComptes.size() && CleCompteSddl(FComptes[Index]) != CleCompteSddl(Compte))
    ++Index;
  // The model isn't told: an account added here stays out of the written text until
  // SetAutorisation is called for it.
  if (Index == FComptes.size()) FComptes.append(Compte);
  AfficherComptes(Index);
}

void TEditeurSddl::SupprimerCompte() {
  const Integer Choix = GetCompteChoisi();
  if (Choix < 0) return;
  // The model goes first, while FComptes[Choix] still names the account to remove.
  FModele.RetirerCompte(FComptes[Choix]);
  FComptes.removeAt(Choix);
  // The next account takes over the selection, or the previous one when the last was removed: from
  // three accounts, removing index 2 selects min(2, 1) = 1.
  AfficherComptes(FComptes.isEmpty() ? -1 : std::min(Choix, Integer(FComptes.size()) - 1));
}
