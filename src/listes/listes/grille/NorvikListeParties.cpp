// The parts of the grid: built with it over the whole face, handed out by their accessors.
#include "listes/listes/grille/NorvikListe.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/DebugGrille.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GesteColonnesGrille.h"
#include "listes/listes/grille/GlisserGrille.h"
#include "listes/listes/grille/NavigationClavierGrille.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/listes/grille/RechercheClavierGrille.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "listes/listes/grille/SourisGrille.h"
#include "listes/listes/grille/SurvolGrille.h"

// In the order they are built; they go in the reverse order, the selection part first.
struct TNorvikListe::TParties {
  // A part is handed the owner once for each interface its constructor takes, so the repeated
  // argument is one and the same object. The parts are built before FParties is set, so a part's
  // constructor may keep the grid's reference but must not reach another part through the grid's
  // accessors.
  TParties(TNorvikListe& AGrille, TProprietaireGrille& AProprietaire)
      : FGeometrie{AGrille, AProprietaire},
        FColonnesGrille{AGrille, AProprietaire},
        FExport{AGrille, AProprietaire, AProprietaire},
        FPeinture{AGrille, AProprietaire, AProprietaire, AProprietaire, AProprietaire},
        FSurvol{AGrille, AProprietaire, AProprietaire, AProprietaire},
        FDessinCellule{AGrille, AProprietaire, AProprietaire},
        FDebug{AGrille, AProprietaire, AProprietaire},
        FGeste{AGrille, AProprietaire, AProprietaire},
        FSouris{AGrille, AProprietaire, AProprietaire},
        FEdition{AGrille, AProprietaire, AProprietaire},
        FNavigation{AGrille, AProprietaire},
        FRecherche{AGrille, AProprietaire},
        FGlisser{AGrille, AProprietaire},
        FSelection{AGrille, AProprietaire, AProprietaire, AProprietaire, AProprietaire} {}

  // C++ builds members in the order of these declarations, whatever the order of the initialiser
  // list above. Moving a field therefore changes the build and destruction order, and both lists
  // have to be kept in step.
  TGeometrieGrille FGeometrie;
  TColonnesGrille FColonnesGrille;
  TExportGrille FExport;
  TPeintureGrille FPeinture;
  TSurvolGrille FSurvol;
  TDessinCelluleGrille FDessinCellule;
  TDebugGrille FDebug;
  TGesteColonnesGrille FGeste;
  TSourisGrille FSouris;
  TEditionGrille FEdition;
  TNavigationClavierGrille FNavigation;
  TRechercheClavierGrille FRecherche;
  TGlisserGrille FGlisser;
  TSelectionGrille FSelection;
};

// The body relies on the parts being complete, because the calls it makes on the grid come back to
// them through the accessors.
TNorvikListe::TNorvikListe(TComponent* AOwner, TProprietaireGrille& AProprietaire)
    : TComposantImplemente(AOwner),
      TControleGlissable(static_cast<TControl&>(*this)),
      FProprietaire(AProprietaire),
      FDefaultRowHeight(AdapterDPIEcran(22)),
      FHauteurTitre(AdapterDPIEcran(30)),
      FHauteurGroupe(AdapterDPIEcran(18)),
      FDrawControls(::Creer<TGestionnaireDrawControls>(static_cast<TSupportDrawControls&>(*this))),
      FParties(std::make_unique<TParties>(*this, AProprietaire)) {
  // This ends in Invalidate, which tells the paint part that its picture is stale, so it cannot
  // run before FParties exists.
  AppliquerJeuCouleurs(JeuCouleursNeutre());
  SetTabStop(true);
  // The starting size is the plain product of counts and default sizes; neither the lines between
  // cells nor the taller title rows are counted.
  SetBounds(Left(), Top(), FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
  ReinitialiserZoom(false);
  InitialiserHautGauche();
}

// The order matters: the flag first, then the entry panel while every part still exists, then the
// controls, the interfacer and the columns. The parts themselves go afterwards, with the other
// members.
TNorvikListe::~TNorvikListe() {
  // Raised before anything is released, so that whatever the next steps call back can tell that
  // the grid is going.
  FDestruction = true;
  Edition().MasquerPanneauSaisie();
  // The controls call the grid back while they go.
  FDrawControls = nullptr;
  DetacherInterfaceur();
  // The columns are freed by hand while all the parts are alive. Left to the part's own
  // destruction, this would run after the twelve parts declared below it were gone.
  FParties->FColonnesGrille.LibererColonnes();
}

// The reference points into the block owned by FParties and stays valid until the grid is
// destroyed.
TGeometrieGrille& TNorvikListe::Geometrie() { return FParties->FGeometrie; }

// The const twin is needed because a smart pointer does not pass its constness on to what it
// points to: without it a const method of the grid could change a part.
const TGeometrieGrille& TNorvikListe::Geometrie() const { return FParties->FGeometrie; }

TColonnesGrille& TNorvikListe::ColonnesGrille() { return FParties->FColonnesGrille; }

const TColonnesGrille& TNorvikListe::ColonnesGrille() const { return FParties->FColonnesGrille; }

TExportGrille& TNorvikListe::Export() { return FParties->FExport; }

const TExportGrille& TNorvikListe::Export() const { return FParties->FExport; }

TPeintureGrille& TNorvikListe::Peinture() { return FParties->FPeinture; }

const TPeintureGrille& TNorvikListe::Peinture() const { return FParties->FPeinture; }

TSurvolGrille& TNorvikListe::Survol() { return FParties->FSurvol; }

const TSurvolGrille& TNorvikListe::Survol() const { return FParties->FSurvol; }

TDessinCelluleGrille& TNorvikListe::DessinCellule() { return FParties->FDessinCellule; }

const TDessinCelluleGrille& TNorvikListe::DessinCellule() const { return FParties->FDessinCellule; }

TDebugGrille& TNorvikListe::Debug() { return FParties->FDebug; }

const TDebugGrille& TNorvikListe::Debug() const { return FParties->FDebug; }

TGesteColonnesGrille& TNorvikListe::Geste() { return FParties->FGeste; }

const TGesteColonnesGrille& TNorvikListe::Geste() const { return FParties->FGeste; }

TSourisGrille& TNorvikListe::Souris() { return FParties->FSouris; }

const TSourisGrille& TNorvikListe::Souris() const { return FParties->FSouris; }

TEditionGrille& TNorvikListe::Edition() { return FParties->FEdition; }

const TEditionGrille& TNorvikListe::Edition() const { return FParties->FEdition; }

TNavigationClavierGrille& TNorvikListe::Navigation() { return FParties->FNavigation; }

const TNavigationClavierGrille& TNorvikListe::Navigation() const { return FParties->FNavigation; }

TRechercheClavierGrille& TNorvikListe::Recherche() { return FParties->FRecherche; }

const TRechercheClavierGrille& TNorvikListe::Recherche() const { return FParties->FRecherche; }

TGlisserGrille& TNorvikListe::Glisser() { return FParties->FGlisser; }

const TGlisserGrille& TNorvikListe::Glisser() const { return FParties->FGlisser; }

TSelectionGrille& TNorvikListe::Selection() { return FParties->FSelection; }

const TSelectionGrille& TNorvikListe::Selection() const { return FParties->FSelection; }
