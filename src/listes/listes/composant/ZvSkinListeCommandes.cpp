/*
 * Handles what the user does around the grid: scroll bar buttons, sorting from the titles,
 * copying, shortcuts, labels and the progress hourglass. A title click reaches TrierSurClicTitre,
 * which sorts at once or opens the menu built by ConstruireMenuTri; both ways end in AppliquerTri,
 * which puts the selection and the hidden rows back on their articles. MettreAJourBoutons and
 * AfficherInfos recompute buttons and labels from the grid's present state and do nothing once
 * FDestruction is set. The hourglass needs DebuterOperationLongue before AfficherSablier, and
 * MasquerSablier at the end.
 */
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/RechercheClavierGrille.h"
#include "listes/listes/grille/SelectionGrille.h"

#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "controles/graphes/ZvHourglass.h"
#include "controles/menus/ZvPopupMenu.h"
#include "noyau/types/Couleurs.h"
#include "noyau/texte/NombresTexte.h"
#include "noyau/dates/HorlogeApplication.h"
#include "objets/collections/IndexXi.h"
#include "vcl/graphiques/ImgList.h"
#include "vcl/graphiques/Images.h"
#include "vcl/systeme/Clipboard.h"

#include <QSet>
#include <QStyle>

#include <algorithm>

namespace {

// How long the copy's confirmation shows, in milliseconds.
constexpr Integer DureeConfirmationCopie = 2500;
// Half a second, in days.
constexpr double DelaiSablier = 0.5 / 86400;

}  // namespace

bool TZvCustomSkinListe::GetAvecBouton(TypeBoutonInterne ABouton) const {
  // Existence is tested first, so asking about a button that was never made does not request it.
  return FAscenseurV->ExisteBoutonInterne(ABouton) && FAscenseurV->GetBoutonInterne(ABouton)->GetVisible();
}

// bFlecheHaut stands for the pair of arrows: showing or hiding it does the same to bFlecheBas.
void TZvCustomSkinListe::SetAvecBouton(TypeBoutonInterne ABouton, bool AValeur) {
  FAscenseurV->GetBoutonInterne(ABouton)->SetVisible(AValeur);
  if (ABouton == TypeBoutonInterne::bFlecheHaut)
    FAscenseurV->GetBoutonInterne(TypeBoutonInterne::bFlecheBas)->SetVisible(AValeur);
  FAscenseurV->MettreAJourVisibilite();
  MettreAJourBoutons();
}

TZvSkinListeBoutonImage* TZvCustomSkinListe::AjouterBoutonPersonnalise(bool AVertical, Integer APosition) {
  TZvAscenseurListe* const Barre = AVertical ? static_cast<TZvAscenseurListe*>(FAscenseurV) : FAscenseurH;
  auto* const Bouton = new TZvSkinListeBoutonImage(this, false);
  Bouton->SetParent(Barre);
  Bouton->SetTabStop(false);
  Barre->InsererBoutonSupplementaire(Bouton, APosition);
  Barre->MettreAJourVisibilite();
  return Bouton;
}

void TZvCustomSkinListe::MettreAJourBoutons() {
  if (FDestruction) return;
  IInterfaceurListe* const Lien = FListe->Interfaceur();
  TIndexComparaison_* const Index = Lien ? Lien->GetIndexComparaison() : nullptr;
  const bool AvecLignes = Index ? Index->GetNombre() > 0 : FListe->RowCount() - FListe->FixedRows() > 0;
  using enum TypeBoutonInterne;
  bool Bas = false;
  bool Haut = false;
  if (GetAvecBouton(bFlecheHaut) && !DoUpdateEtatBoutonsFleches(Bas, Haut)) {
    const TypeEnsemble<Cardinal>& Selection = FListe->Selection().LignesSelectionnees();
    const Integer Creation = FListe->KivOptions().Contient(TKivOption::AvecCreation) ? 1 : 0;
    // Without a handler, both arrows stay disabled unless exactly one row is selected.
    if (Selection.Nombre == 1) {
      const Integer Ligne = Integer(Selection.GetElement(0));
      // The first data row cannot go up. With 1 fixed row and no creation row, 1 < 1 fails and row
      // 2 passes; when a creation row makes 2 fixed rows, 2 < 1 + 1 fails and 2 < 2 + 1 passes.
      Haut = AvecLignes && std::max(Integer(1), FListe->FixedRows()) < Ligne + Creation;
      // With 11 rows of which 1 is fixed, row 9 can go down and row 10, the last, cannot.
      Bas = Ligne < FListe->RowCount() - FListe->FixedRows();
    }
  }
  // The arrows exist once the list asks for their state.
  FAscenseurV->GetBoutonInterne(bFlecheHaut)->SetEnabled(Haut);
  FAscenseurV->GetBoutonInterne(bFlecheBas)->SetEnabled(Bas);
  if (GetAvecBouton(bDeploiement) && Lien)
    FAscenseurV->GetBoutonInterne(bDeploiement)->SetEnfonceSansClic(Lien->ToutEstDeploye());
  if (GetAvecBouton(bRecherche)) FAscenseurV->GetBoutonInterne(bRecherche)->SetEnabled(AvecLignes);
}

void TZvCustomSkinListe::AfficherInfos() {
  if (FDestruction) return;
  const TInfosLibelle& Extraction = *FLibelleExtraction;
  TZvLabel* const LabelExtraction = Extraction.Label();
  if (LabelExtraction->GetVisible()) {
    if (Extraction.Automatique())
      LabelExtraction->SetCaption(EntierAvecSeparateurMilliers(FListe->RowCount() - FListe->FixedRows()));
    // Without a colour of its own the label takes the list's, and its text contrasts with that
    // background unless a font colour is set.
    const TColor Fond = Extraction.CustomColor() == CouleurLibelleAucune ? GetColor() : Extraction.CustomColor();
    LabelExtraction->SetColor(Fond);
    LabelExtraction->Font().SetColor(Extraction.FontColor() == clNone ? GetCouleurTexteContrastee(Fond)
                                                                      : Extraction.FontColor());
  }
  const TInfosLibelle& Selection = *FLibelleSelection;
  TZvLabel* const LabelSelection = Selection.Label();
  if (LabelSelection->GetVisible()) {
    const bool ModeCellules = FListe->Options().Contient(TListOption::goCellSelect);
    const QList<TListCoord>& Cellules = FListe->Selection().CellulesSelectionnees();
    const Integer Lignes = GetNombreLignesSelectionnees();
    // A colour set for the label wins; otherwise the selection's colours apply while something is
    // selected, grey and black when nothing is. A set font colour overrides all three cases
    // afterwards.
    if (Selection.CustomColor() != CouleurLibelleAucune) {
      LabelSelection->SetColor(Selection.CustomColor());
      LabelSelection->Font().SetColor(GetCouleurTexteContrastee(Selection.CustomColor()));
    } else if (Lignes > 0 || !Cellules.isEmpty()) {
      LabelSelection->SetColor(FListe->GetCouleurSelection());
      LabelSelection->Font().SetColor(GetCouleurTexteSelection());
    } else {
      LabelSelection->SetColor(clGray);
      LabelSelection->Font().SetColor(clBlack);
    }
    if (Selection.FontColor() != clNone) LabelSelection->Font().SetColor(Selection.FontColor());
    if (Selection.Automatique()) {
      String Texte = EntierAvecSeparateurMilliers(Lignes);
      if (ModeCellules) {
        QSet<Integer> Rangs;
        QSet<Integer> Colonnes;
        for (const TListCoord& Cellule : Cellules) {
          Rangs.insert(Cellule.Y);
          Colonnes.insert(Cellule.X);
        }
        // Counts distinct rows and columns: 6 cells over 2 rows and 3 columns read 2x3, while 4
        // cells in a single row read 4.
        Texte = Rangs.size() < 2 || Colonnes.size() < 2 ? EntierAvecSeparateurMilliers(Cellules.size())
                                                        : u"%1x%2"_s.arg(EntierAvecSeparateurMilliers(Rangs.size()),
                                                                         EntierAvecSeparateurMilliers(Colonnes.size()));
      }
      LabelSelection->SetCaption(Texte);
    }
  }
  FAscenseurH->Repositionner();
  if (SurAfficherInfos) SurAfficherInfos(this);
}

void TZvCustomSkinListe::DoBoutonFlecheClick(Int64 ATag) {
  if (OnBoutonFlecheClick) OnBoutonFlecheClick(this, ATag);
  MettreAJourBoutons();
  FListe->Invalidate();
}

// Returns whether a handler exists, which tells MettreAJourBoutons to skip its own computation;
// ABas and AHaut then hold what the handler left.
bool TZvCustomSkinListe::DoUpdateEtatBoutonsFleches(bool& ABas, bool& AHaut) {
  if (!SurUpdateEtatBoutonsFleches) return false;
  SurUpdateEtatBoutonsFleches(this, ABas, AHaut);
  return true;
}

TypeCellSelectKind TZvCustomSkinListe::GenreSelection(const TListCoord& ACell, bool ACellules) {
  TypeCellSelectKind Genre = ACellules ? TypeCellSelectKind::ctkCell : TypeCellSelectKind::ctkRow;
  if (OnSelectKind) OnSelectKind(this, ACell.X, ACell.Y, Genre);
  return Genre;
}

// Switches the whole list between cell and row selection according to the cell; a kind other than
// these two leaves the options untouched.
void TZvCustomSkinListe::AppliquerGenreSelection(const TListCoord& ACell) {
  TListOptions Options = GetOptions();
  switch (GenreSelection(ACell, Options.Contient(TListOption::goCellSelect))) {
  case TypeCellSelectKind::ctkCell: Options.Include(TListOption::goCellSelect); break;
  case TypeCellSelectKind::ctkRow: Options.Exclude(TListOption::goCellSelect); break;
  default: return;
  }
  SetOptions(Options);
}

// The mode is settled before OnBeforeMouseDown runs, so that handler sees the options chosen for
// the cell pressed. A point that gives a negative cell coordinate changes no option.
void TZvCustomSkinListe::DoBeforeMouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  const TListCoord Cellule = FListe->Geometrie().MouseCoord(AX, AY);
  if (Cellule.X >= 0 && Cellule.Y >= 0) AppliquerGenreSelection(Cellule);
  if (OnBeforeMouseDown) OnBeforeMouseDown(this, AButton, AShift, AX, AY);
}

void TZvCustomSkinListe::DoDeploiement(bool ADeployer) {
  if (SurDeploiement) SurDeploiement(this, ADeployer);
  MettreAJourBoutons();
}

// Creates the cursor on first use. Callers may dereference the result only for index 1 or 2, since
// any other gives null.
TCurseurTri* TZvCustomSkinListe::GetCurseurTri(Integer AIndex) {
  if (AIndex != 1 && AIndex != 2) return nullptr;
  std::unique_ptr<TCurseurTri>& Curseur = FCurseursTri[std::size_t(AIndex - 1)];
  if (!Curseur) Curseur = std::make_unique<TCurseurTri>(AIndex, *this);
  return Curseur.get();
}

// Never creates, so null also means that the sort has no cursor yet.
TCurseurTri* TZvCustomSkinListe::GetCurseurTriExistant(Integer AIndex) const {
  return AIndex == 1 || AIndex == 2 ? FCurseursTri[std::size_t(AIndex - 1)].get() : nullptr;
}

String TZvCustomSkinListe::GetNomColonneTri(Integer AIndex) const {
  const TCurseurTri* const Curseur = GetCurseurTriExistant(AIndex);
  return Curseur ? Curseur->NomColonne() : String();
}

void TZvCustomSkinListe::SetNomColonneTri(Integer AIndex, const String& ANom) {
  if (TCurseurTri* const Curseur = GetCurseurTri(AIndex)) Curseur->SetNomColonne(ANom);
}

bool TZvCustomSkinListe::EstColonneFixeDroite(Integer ANumero) const {
  return std::any_of(FColonnesFixesDroite.begin(), FColonnesFixesDroite.end(), [ANumero](const auto& AColonne) {
    return AColonne->InfoColonne() && AColonne->InfoColonne()->Numero == ANumero;
  });
}

TCurseurTri* TZvCustomSkinListe::AutreCurseur(const TCurseurTri& ACurseur) const {
  return GetCurseurTriExistant(ACurseur.NumeroTri() == 1 ? 2 : 1);
}

// Records the column and direction in the cursor in every case, then goes on only if sorts are
// active. Selection and hidden rows are noted as articles beforehand, because row numbers change
// meaning once the order does.
void TZvCustomSkinListe::AppliquerTri(TCurseurTri& ACurseur, Integer AColonne, ShortInt ASens) {
  ACurseur.Affecter(AColonne, ASens);
  if (FNombreTris == 0 || FTriDesactive) return;
  IInterfaceurListe* const Lien = FListe->Interfaceur();
  const Integer Cle = ACurseur.NumeroTri() - 1;
  FListe->Recherche().ViderCacheRecherche();
  // What follows the articles through the new order: the selection and the rows hidden by the search.
  QList<Cardinal> Selection;
  QList<Cardinal> ArticlesMasques;
  QSet<Integer> FixesMasquees;
  if (Lien) {
    Selection = FListe->GetArticlesSelectionnes();
    if (EstRechercheAffichee()) {
      // A hidden row with an article is remembered by it; a fixed row, or one without an article,
      // by its row number, which is kept as is.
      for (const Integer Row : FLignesMasquees) {
        if (Cardinal Article = 0; Row >= FListe->FixedRows() && FListe->GetNumeroArticleLigne(Row, Article, false))
          ArticlesMasques.append(Article);
        else
          FixesMasquees.insert(Row);
      }
    }
    TypeSensTri Sens = Lien->GetSensTri();
    Sens[std::size_t(Cle)] = ASens;
    Lien->SetSensTri(Sens);
    // The link receives the key only when no handler does the sorting and ChargerTris is not
    // restoring; the direction goes to it either way.
    if (!SurTrierColonnes && !FEvenementsTriRetenus) {
      TypeClesTri Cles = Lien->GetClesTri();
      Cles[std::size_t(Cle)] = AColonne;
      Lien->SetClesTri(Cles);
    }
  }
  if (SurTrierColonnes) {
    const TCurseurTri* const Autre = AutreCurseur(ACurseur);
    // After an exchange made from the menu both criteria have changed, so both are reported,
    // whichever cursor carries the flag.
    const bool Echange = FNombreTris == 2 && (ACurseur.InversionPopup() || (Autre && Autre->InversionPopup()));
    SurTrierColonnes(this, Echange ? TypeTrisChanges{TypeTris::Tri1, TypeTris::Tri2}
                                   : TypeTrisChanges{TypeTris(ACurseur.NumeroTri())});
  }
  // Read only now, after the keys or the handler have had their effect on the order.
  TIndexComparaison_* const Index = Lien ? Lien->GetIndexComparaison() : nullptr;
  if (Index && Index->GetNombre() > 0) {
    if (FListe->GetArticlesSelectionnes() != Selection) FListe->Selection().AffecterArticlesSelectionnes(Selection);
    if (EstRechercheAffichee()) {
      FLignesMasquees = FixesMasquees;
      // Positions start at 1 and grid rows at 0: with 2 fixed rows, position 1 is row 2. An
      // article without a position in the index is left out.
      for (const Cardinal Article : ArticlesMasques)
        if (const Integer Position = Index->PositionDeNumero(Article); Position > 0)
          FLignesMasquees.insert(Position + FListe->FixedRows() - 1);
    }
  } else {
    RafraichirRecherche();
  }
  if (FListe->Options().Contient(TListOption::goCellSelect))
    FListe->Selection().RendreCellulesSelectionneesVisibles();
  else
    FListe->RendreLignesSelectionneesVisibles();
  FListe->Invalidate();
  Invalidate();
}

// Goes through the existing cursors only and gives each its own column number again, so that the
// setter's work is redone.
void TZvCustomSkinListe::ReappliquerCurseursTri() {
  for (Integer Index = 1; Index <= FNombreTris; ++Index)
    if (TCurseurTri* const Curseur = GetCurseurTriExistant(Index)) Curseur->SetNumeroColonne(Curseur->NumeroColonne());
}

void TZvCustomSkinListe::TrierSurClicTitre(const String& ANomColonne, const TPoint& APoint) {
  if (FNombreTris == 0) return;
  bool Accepte = true;
  if (SurAutoriserTri) SurAutoriserTri(this, APoint.X, APoint.Y, ANomColonne, Accepte);
  if (!Accepte) return;
  // Kept for SurClicMenuTri, which runs later and receives only the menu item.
  FColonneMenuTri = GetNumeroColonne(ANomColonne);
  if (FNombreTris == 2) {
    // Clears the marks of a former exchange, so that AppliquerTri reports two changes only if this
    // menu makes one.
    GetCurseurTri(1)->SetInversionPopup(false);
    GetCurseurTri(2)->SetInversionPopup(false);
    const QPoint Ecran = FListe->mapToGlobal(QPoint(APoint.X, APoint.Y));
    if (FMenuTri) FMenuTri->Popup(Ecran.x(), Ecran.y());
    return;
  }
  TCurseurTri& Curseur = *GetCurseurTri(1);
  // A click on the column already sorted reverses its direction, which needs the link; another
  // column starts ascending.
  if (Curseur.NumeroColonne() == FColonneMenuTri) {
    if (FListe->Interfaceur()) AppliquerTri(Curseur, FColonneMenuTri, ShortInt(-Curseur.SensTri()));
  } else {
    AppliquerTri(Curseur, FColonneMenuTri, 1);
  }
}

// The menu and its image list are created once and refilled at each call; with fewer than two
// sorts nothing is built.
void TZvCustomSkinListe::ConstruireMenuTri() {
  if (FNombreTris <= 1) return;
  if (!FMenuTri) {
    FMenuTri = new TZvPopupMenu(this);
    FImagesTri = new TImageList(FMenuTri);
    FMenuTri->SetImages(FImagesTri);
  }
  FMenuTri->Items()->Clear();
  FImagesTri->Clear();
  auto Ajouter = [this](const TChaineRessource& ATexte, Integer ATri, bool ADecroissant) {
    TDrawMenuItem* const Item =
        FMenuTri->AjouterItem(Format(ATexte.Chaine(), {ATri}), [this](TObject* ASender) { SurClicMenuTri(ASender); });
    // The sign carries the direction: -2 is sort 2 descending, which SurClicMenuTri decodes.
    Item->SetTag(ADecroissant ? -ATri : ATri);
    // Sort 1 shows black arrows, sort 2 white ones.
    Item->SetImageIndex(FImagesTri->Add(CreerImageTri(!ADecroissant, ATri == 1 ? clBlack : clWhite)));
  };
  for (Integer Tri : {1, 2}) {
    if (FListe->Interfaceur()) {
      Ajouter(ZvSkinListe_RS_TriCroissant, Tri, false);
      Ajouter(ZvSkinListe_RS_TriDecroissant, Tri, true);
    } else {
      Ajouter(ZvSkinListe_RS_Tri, Tri, false);
    }
  }
}

QImage TZvCustomSkinListe::CreerImageTri(bool ACroissant, TColor ACouleur) const {
  const Integer Cote = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
  // For a side of 15 the arrow's size is 10, placed at 2 from the left and 5 from the top.
  const Integer Taille = 2 * Cote / 3;
  TBitmap Image(Cote, Cote);
  TCanvas& Canvas = Image.Canvas();
  Canvas.Brush().SetColor(clMenu);
  Canvas.FillRect(Rect(0, 0, Cote, Cote));
  DessinerFleche(Canvas, (Cote - Taille) / 2, Taille / 2, Taille, ACroissant ? 2 : 3, clBlack, ACouleur);
  return Image.Image();
}

void TZvCustomSkinListe::SurClicMenuTri(TObject* ASender) {
  const Int64 Tag = static_cast<TMenuItem*>(ASender)->GetTag();
  const Integer Index = Integer(std::abs(Tag));
  const ShortInt Sens = Tag < 0 ? -1 : 1;
  const Integer Colonne = FColonneMenuTri;
  TCurseurTri& Curseur = *GetCurseurTri(Index);
  TCurseurTri& Autre = *GetCurseurTri(Index == 1 ? 2 : 1);
  // Taking the other criterion's column gives it this one's.
  if (Autre.NumeroColonne() == Colonne) {
    // The cursor's old column must be passed on before AppliquerTri overwrites it. With sort 1 on
    // column 3 and sort 2 on 5, choosing 5 for sort 1 puts sort 2 on 3, its direction unchanged.
    Autre.Affecter(Curseur.NumeroColonne(), Autre.SensTri());
    Autre.SetInversionPopup(true);
    AppliquerTri(Curseur, Colonne, Sens);
    return;
  }
  if (Curseur.NumeroColonne() == Colonne && Curseur.SensTri() == Sens) return;
  AppliquerTri(Curseur, Colonne, Sens);
}

void TZvCustomSkinListe::SetGestionExportCSVMultiListes(const IRef<IGestionExportCSVMultiListes>& AGestion) {
  FGestionExportCSV = AGestion;
  AjusterDisposition();
}

void TZvCustomSkinListe::CopierTexte(const String& ATexte) {
  // An empty text leaves the clipboard as it was and shows no confirmation.
  if (ATexte.isEmpty()) return;
  Clipboard().SetAsText(ATexte);
  AfficherToastTemporaire(0, ZvSkinListe_RS_ListeCopiee.Chaine(), 0, DureeConfirmationCopie);
}

// When FGestionExportCSV is set, its tab-separated text is copied and ANiveau plays no part.
void TZvCustomSkinListe::CopierListe(Integer ANiveau) {
  if (FListe->ColCount() == 0 || FListe->RowCount() == 0) return;
  if (FGestionExportCSV)
    CopierTexte(FGestionExportCSV->GetTexteCSV(QChar(9)));
  else
    FListe->Export().CopierLignes(ANiveau, false);
}

// Without FGestionExportCSV, copying follows the export button: while that is hidden or disabled,
// nothing is copied.
void TZvCustomSkinListe::CopierSelection(bool ASelection) {
  if (FGestionExportCSV)
    CopierTexte(FGestionExportCSV->GetTexteCSV(QChar(9)));
  else if (GetAvecBouton(TypeBoutonInterne::bExport) &&
           FAscenseurV->GetBoutonInterne(TypeBoutonInterne::bExport)->GetEnabled())
    FListe->Export().CopierLignes(-1, ASelection);
}

// The handler runs first and can change AKey; replacing VK_ESCAPE there keeps the search open.
void TZvCustomSkinListe::TraiterToucheEnfoncee(Word& AKey, TShiftState AShift) {
  if (OnKeyDown) OnKeyDown(this, AKey, AShift);
  if (AKey == VK_ESCAPE) FermerRecherche(true);
}

void TZvCustomSkinListe::TraiterToucheRelachee(Word AKey, TShiftState AShift) {
  if (!AShift.Contient(TShiftStateItem::ssCtrl)) return;
  // Ctrl+C passes true for the selection, Ctrl+Shift+C false.
  if (AKey == 'C') CopierSelection(!AShift.Contient(TShiftStateItem::ssShift));
  if (AKey == 'F' && GetAvecBouton(TypeBoutonInterne::bRecherche) &&
      FAscenseurV->GetBoutonInterne(TypeBoutonInterne::bRecherche)->GetEnabled() && !EstRechercheAffichee())
    AfficherRecherche();
  // 0 of the main keyboard or of the numeric pad; + and - of the pad.
  constexpr Word ToucheZero = 0x30;
  constexpr Word PaveZero = 0x60;
  constexpr Word PavePlus = 0x6B;
  constexpr Word PaveMoins = 0x6D;
  if (AKey == ToucheZero || AKey == PaveZero)
    FListe->ReinitialiserZoom(true);
  else if (AKey == PavePlus)
    FListe->Zoomer(1);
  else if (AKey == PaveMoins)
    FListe->Zoomer(-1);
}

void TZvCustomSkinListe::DebuterOperationLongue() { FDebutOperation = THorlogeApplication::Now(); }

void TZvCustomSkinListe::AfficherSablier(double AMin, double AMax, double APosition) {
  // Short operations show nothing: times are in days, and the hourglass waits until half a second
  // has passed since DebuterOperationLongue.
  if (THorlogeApplication::Now() - FDebutOperation <= DelaiSablier) return;
  if (!FSablier) {
    FSablier = new THourglass(this);
    FSablier->SetVisible(false);
    FSablier->SetParent(this);
  }
  if (!FSablier->GetVisible()) {
    const TRect Grille = FListe->BoundsRect();
    // On an 800 by 400 grid with AuZoom(60) at 60, the side is 2 * min(100, 60) = 120; on 800 by
    // 200 it is 2 * 50 = 100.
    const Integer Cote = 2 * std::min(std::min(Grille.Width(), Grille.Height()) / 4, FListe->AuZoom(60));
    FSablier->SetBounds(Grille.Left + (Grille.Width() - Cote) / 2, Grille.Top + (Grille.Height() - Cote) / 2, Cote,
                        Cote);
    FSablier->SetVisible(true);
    FSablier->raise();
  }
  FSablier->SetProgress(FDebutOperation, AMin, AMax, APosition);
}

void TZvCustomSkinListe::MasquerSablier() {
  // The field is emptied before the object is freed, so a later AfficherSablier makes a new one.
  if (FSablier) std::exchange(FSablier, nullptr)->Free();
}
