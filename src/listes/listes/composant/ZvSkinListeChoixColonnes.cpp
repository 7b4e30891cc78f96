/*
 * Lets the user choose the list's columns in a dialog and opens a viewer beside the list.
 * PersonnaliserColonnes describes the columns through GetDescriptifsColonnes, runs the modal
 * dialog and, once it is accepted, passes the result to AppliquerChoixColonnes, which shows, hides
 * and moves the grid's columns. VisualiserTableAff and FermerVisuTableAff manage a single viewer,
 * held by FVisuTableAff and watched through FGardeVisuTableAff. Dialog and viewer come from
 * factories obtained at run time, and the call returns false when its factory is absent.
 */
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/ColonnesGrille.h"

#include "fenetres/fenetres/I_ZvForm.h"
#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"
#include "listes/listes/composant/I_VisualisateurTableAffXi.h"
#include "listes/listes/composant/I_FicheCPColonne.h"
#include "listes/listes/tables/I_InterfaceurListe.h"
#include "objets/collections/IndexXi.h"
#include "vcl/formes/Forms.h"

#include "plateforme/ALaSortie.h"

#include <QPointer>

#include <algorithm>

namespace {

// The viewer's way back into the list: the article chosen there becomes the list's only selected row.
class THandlerEventFicheVisuTableAff final : public TImplemente<TObjetInterfacable, IListeOrigineVisuTableAff> {
  NORVIK_CLASSE(THandlerEventFicheVisuTableAff, TObjetInterfacable);

public:
  explicit THandlerEventFicheVisuTableAff(TNorvikListe* AGrille) : TImplemente(true), FGrille(AGrille) {}

  bool SelectionnerNumero(Cardinal ANumero) override {
    IInterfaceurListe* const Lien = FGrille ? FGrille->Interfaceur() : nullptr;
    TIndexComparaison_* const Index = Lien ? Lien->GetIndexComparaison() : nullptr;
    // Positions start at 1, so 0 covers a missing grid, link or index; past the test below FGrille
    // is therefore set.
    const Integer Position = Index ? Index->PositionDeNumero(ANumero) : 0;
    if (Position <= 0) return false;
    FGrille->SetLignesSelectionnees({Cardinal(Position)});
    FGrille->RendreLignesSelectionneesVisibles();
    return true;
  }

protected:
  ~THandlerEventFicheVisuTableAff() override = default;

private:
  // The viewer may outlive the list.
  QPointer<TNorvikListe> FGrille;
};

}  // namespace

// ATitresCourts becomes true as soon as one column has a short title, and ANombreVisibles counts
// the shown ones. Both are reset first, whatever the caller passed.
std::vector<TypeDescriptifColonne> TZvCustomSkinListe::GetDescriptifsColonnes(
    const QStringList& AFixes, const QStringList& ACachees, const QStringList& AAvecPalette,
    const QStringList& ACumulables, bool& ATitresCourts, Integer& ANombreVisibles) const {
  std::vector<TypeDescriptifColonne> Descriptifs;
  ATitresCourts = false;
  ANombreVisibles = 0;
  const QList<TAbstractInfoColonneBase*>& Colonnes = FListe->ColonnesGrille().Colonnes();
  for (qsizetype I = 0; I < Colonnes.size(); ++I) {
    TAbstractInfoColonneBase* const Colonne = Colonnes[I];
    // The titles of the groups over the column, from the top row down to the first row without one.
    String Chemin;
    TGroupeColonne Groupe;
    for (Integer Row = 0;
         Row < FListe->FixedRows() && FListe->ColonnesGrille().ChercherGroupeColonne(Colonne->Nom, Row, Groupe); ++Row)
      Chemin += Groupe.Titre + u" > "_s;
    TypeDescriptifColonne Descriptif;
    Descriptif.Nom = Colonne->Nom;
    Descriptif.LibelleCourt = Colonne->TitreCourt;
    // Under groups A then B, a column titled C reads A > B > C.
    Descriptif.LibelleLong = Chemin + Colonne->TitreLong;
    Descriptif.Hint = Colonne->HintCelluleTitre();
    Descriptif.Visible = FListe->EstColonneVisible(Colonne->Nom);
    Descriptif.Fixe = I < FListe->FixedCols() || AFixes.contains(Colonne->Nom);
    Descriptif.ToujoursVisible = Descriptif.Fixe || Colonne->ToujoursVisible;
    Descriptif.Rang = Integer(I);
    Descriptif.Cachee = ACachees.contains(Colonne->Nom);
    Descriptif.Cumulable = ACumulables.contains(Colonne->Nom);
    Descriptif.AvecImgPaletteCouleur = AAvecPalette.contains(Colonne->Nom);
    Descriptif.FixedRight = Colonne->FCadran == TypeCadran::cRight;
    Descriptif.Image = Colonne->Image();
    Descriptif.InfoPelmFont = Colonne->PelmFontTitre();
    if (Descriptif.Visible) ++ANombreVisibles;
    ATitresCourts = ATitresCourts || !Colonne->TitreCourt.isEmpty();
    Descriptifs.push_back(std::move(Descriptif));
  }
  // Rang was taken from the grid's order before this sort, so it still tells each column's place
  // there.
  TUtilitaireDescriptifColonne::Trier(Descriptifs);
  return Descriptifs;
}

// AValeur goes into the dialog and is replaced by its GetNombreCumuls only when the dialog is
// accepted. pcAvantModale is sent before the factory is looked up, pcApresModale only after an
// accepted choice has been applied.
bool TZvCustomSkinListe::PersonnaliserColonnes(const QStringList& AFixes, const QStringList& ACachees,
                                               const QStringList& AAvecPalette, const QStringList& ACumulables,
                                               Integer& AValeur, Integer AOption1, Integer, bool AAvecDefaut) {
  FListe->ReinitialiserZoom(true);
  if (OnActionPersoColonne) OnActionPersoColonne(this, TActionPersoColonne::pcAvantModale);
  const IRef<IInstanciateursServicesListe> Services = TSingletonInstanciateursServicesListe::Get();
  const IRef<IInstanciateurFicheChoixColonne> Fabrique = Services ? Services->GetInstanciateurFicheChoixColonne()
                                                                  : nullptr;
  if (!Fabrique) return false;
  TWinControl* Proprietaire = this;
  // The nearest enclosing form owns the dialog; a list outside any form owns it itself.
  for (TWinControl* Parent = GetParent(); Parent; Parent = Parent->GetParent())
    if (dynamic_cast<TCustomForm*>(Parent)) {
      Proprietaire = Parent;
      break;
    }
  const IRef<IFicheCPChoixColonne> Fiche = Fabrique->CreerFiche(Proprietaire);
  if (!Fiche) return false;
  // Its owner would keep it until the form goes: it is freed once the messages under way are handled.
  const TALaSortie Liberer([&Fiche] {
    if (const IRef<IZvForm> Fenetre = Interroger<IZvForm>(Fiche)) Fenetre->Release();
  });
  bool TitresCourts = false;
  Integer Visibles = 0;
  const std::vector<TypeDescriptifColonne> Descriptifs =
      GetDescriptifsColonnes(AFixes, ACachees, AAvecPalette, ACumulables, TitresCourts, Visibles);
  Fiche->ConstruireAffichage(Descriptifs, Integer(ACumulables.size()), ZvSkinListe_RS_PersonnalisationListe.Chaine(),
                             false, AValeur, AOption1, TitresCourts);
  // The grid applies its own default widths unless the handler reports, by returning true, that it
  // has dealt with the request.
  if (AAvecDefaut)
    Fiche->SetOnLargeursParDefaut([this](TObject*) {
      if (!OnActionPersoColonne || !OnActionPersoColonne(this, TActionPersoColonne::pcParDefaut))
        FListe->ColonnesGrille().AppliquerLargeursParDefaut();
    });
  if (Fiche->ShowModal() != 1) return false;
  QList<TypeColonneChoisie> Colonnes;
  Fiche->GetColonnes(Colonnes);
  AppliquerChoixColonnes(std::move(Colonnes));
  AValeur = Fiche->GetNombreCumuls();
  if (OnActionPersoColonne) OnActionPersoColonne(this, TActionPersoColonne::pcApresModale);
  return true;
}

// At least FixedCols columns must be shown: when fewer are ticked, the first unticked ones are
// shown too. With 2 fixed columns and only the third ticked, the first is added.
void TZvCustomSkinListe::AppliquerChoixColonnes(QList<TypeColonneChoisie> AColonnes) {
  qsizetype Visibles = std::count_if(AColonnes.cbegin(), AColonnes.cend(),
                                     [](const TypeColonneChoisie& AColonne) { return AColonne.Affichee; });
  for (TypeColonneChoisie& Colonne : AColonnes) {
    if (Visibles >= FListe->FixedCols()) break;
    if (Colonne.Affichee) continue;
    Colonne.Affichee = true;
    ++Visibles;
  }
  // BeginUpdate's result tells whether this call must close the block; the guard does so on
  // leaving, even if a handler throws.
  const bool Bloc = BeginUpdate();
  const TALaSortie Fin([this, Bloc] {
    if (Bloc) EndUpdate();
  });
  // Places are settled from the left, so a move does not disturb those already done. Going from A
  // B C to C A B takes one move, C from 3 to 1; A and B are then in place and no event is sent for
  // them.
  for (qsizetype I = 0; I < AColonnes.size(); ++I) {
    const TypeColonneChoisie& Choix = AColonnes[I];
    if (FListe->GetInfoColonneNom(Choix.Nom) == nullptr) continue;
    if (FListe->EstColonneVisible(Choix.Nom) != Choix.Affichee)
      FListe->ColonnesGrille().SetColonneVisible(Choix.Nom, Choix.Affichee);
    const Integer Avant = FListe->ColonnesGrille().GetPositionColonne(Choix.Nom);
    const Integer Apres = Integer(I) + 1;
    if (Avant == Apres) continue;
    FListe->ColonnesGrille().DeplacerColonne(Choix.Nom, Apres);
    if (OnColumnMoved) OnColumnMoved(this, Avant, Apres);
  }
}

void TZvCustomSkinListe::DoBoutonCleClick() {
  QuitterTableurEtStatistiques();
  if (OnBoutonCleClick) {
    OnBoutonCleClick(this);
    return;
  }
  QStringList Fixes;
  for (Integer Position = 1; Position <= FListe->FixedCols(); ++Position)
    Fixes.append(FListe->ColonnesGrille().GetNomColonneVisible(Position));
  Integer Valeur = 0;
  PersonnaliserColonnes(Fixes, {}, {}, {}, Valeur, 0, 0, true);
}

bool TZvCustomSkinListe::VisualiserTableAff() {
  if (GetVisuTableAff()) {
    if (const IRef<IZvForm> Fenetre = Interroger<IZvForm>(FVisuTableAff)) Fenetre->Show();
    return true;
  }
  const IRef<IInstanciateursServicesListe> Services = TSingletonInstanciateursServicesListe::Get();
  const IRef<IInstanciateurVisuTableAff> Fabrique = Services ? Services->GetInstanciateurVisuTableAff() : nullptr;
  if (!Fabrique) return false;
  // The viewer stays open beside the list, which it follows.
  FVisuTableAff = Fabrique->CreerVisualisateur(
      this, ClientToScreen(TPoint{0, 0}), FListe->Interfaceur(),
      IRef<IListeOrigineVisuTableAff>(Creer<THandlerEventFicheVisuTableAff>(FListe)), true);
  FGardeVisuTableAff = dynamic_cast<QWidget*>(FVisuTableAff.Get());
  const IRef<IZvForm> Fenetre = Interroger<IZvForm>(FVisuTableAff);
  // Without the form interface nothing here could close the viewer, so the reference is dropped
  // and the call fails.
  if (!GetVisuTableAff() || !Fenetre) {
    FVisuTableAff = nullptr;
    return false;
  }
  // Closing the window frees it and clears both fields, so the next call builds a new viewer.
  Fenetre->SetOnClose([this](TObject*, TCloseAction& AAction) {
    AAction = TCloseAction::caFree;
    FVisuTableAff = nullptr;
    FGardeVisuTableAff = nullptr;
  });
  return true;
}

// The fields are emptied first, so the list no longer refers to the viewer while it closes. The
// guard tells whether the window still exists; if not, nothing is called on it.
void TZvCustomSkinListe::FermerVisuTableAff() {
  const IRef<IFicheVisuTableAff> Visualisateur = std::exchange(FVisuTableAff, nullptr);
  const bool Ouvert = FGardeVisuTableAff;
  FGardeVisuTableAff = nullptr;
  if (!Ouvert) return;
  if (const IRef<IZvForm> Fenetre = Interroger<IZvForm>(Visualisateur)) {
    // The close handler captures this list, so it is removed before the window is released.
    Fenetre->SetOnClose(nullptr);
    Fenetre->Hide();
    Fenetre->Release();
  }
}
