/*
 * Shows the rows of a content object in a grid and lets the user pick them, by a check column, by
 * highlighting, or by both side by side. SetContenu or InitialiserSimple attaches the content, and
 * AppliquerOptions then turns the option set into grid columns, buttons and handlers. Grid events
 * come back through the handlers wired in the constructor, which mostly put the question to the
 * content. FCochees and FDecochees hold the user's departures from the initial check states, and
 * changes to them reach the content and then the container through NotifierChangementCoches.
 * Content rows count from 0, whereas the grid's selection counts from 1 and its displayed rows
 * start after the fixed ones.
 */
#include "listes/selection/ZvListeSelec.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "html/ZvDrawHTML.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "listes/selection/ContenuSelec.h"
#include "listes/selection/InfoColonneListeSelec.h"
#include "noyau/texte/NombresTexte.h"

namespace {

// The frame as designed at 96 DPI.
constexpr Integer LargeurCadre = 251;
constexpr Integer HauteurCadre = 304;
constexpr Integer HauteurPanelTri = 21;
constexpr Integer GaucheCombo = 51;
constexpr Integer LargeurCombo = 60;

// The content's methods receive these copies rather than the sets themselves, so a refused or
// abandoned call leaves FCochees and FDecochees as they were until AffecterTableau writes a result
// back.
QList<Integer> EnTableau(const TypeEnsemble<Integer>& AEnsemble) { return AEnsemble.GetCopieTableau(); }

}  // namespace

// Builds the sort panel, then the list, then wires the events, and creates a first column last.
// Most handlers test FContenu because the grid can raise events before a content is attached or
// after DetacherContenu.
TListeSelec::TListeSelec(TComponent* AOwner, IContainerListeSelec* AContainer)
    : TComposantImplemente(AOwner), FContainer(AContainer) {
  SetBounds(0, 0, AdapterDPIEcran(LargeurCadre), AdapterDPIEcran(HauteurCadre));
  FPanelTri = new TZvCustomSkinPanel(this);
  FPanelTri->SetParent(this);
  FPanelTri->SetHeight(AdapterDPIEcran(HauteurPanelTri));
  FPanelTri->SetAlign(TAlign::alTop);
  FPanelTri->SetVisible(false);
  FLabelPar = new TZvLabel(this);
  FLabelPar->SetParent(FPanelTri);
  FLabelPar->SetAutoSize(true);
  FLabelPar->SetTop(AdapterDPIEcran(3));
  FComboBoxTri = new TZvComboBox(this);
  FComboBoxTri->SetParent(FPanelTri);
  FComboBoxTri->SetBounds(AdapterDPIEcran(GaucheCombo), 0, AdapterDPIEcran(LargeurCombo), FComboBoxTri->Height());
  FComboBoxTri->OnChange = [this](TObject*) { ComboBoxTriChange(); };
  SetLibelleRegroupement(ZvListeSelec_RS_LabelPar.Chaine());

  FListeChoix = new TZvSkinListe(this);
  FListeChoix->SetName(u"ListeChoix"_s);
  FListeChoix->SetParent(this);
  FListeChoix->SetAlign(TAlign::alClient);
  // FGrille is the grid inside FListeChoix, not a second object to free: it becomes invalid as
  // soon as the list is freed.
  FGrille = FListeChoix->GetListe();
  FListeChoix->BeginUpdate();
  FListeChoix->SetFixedCols(0);
  FListeChoix->SetFixedRows(0);
  FListeChoix->SetDefaultColWidth(150);
  FListeChoix->SetDefaultMinColWidth(0);
  FListeChoix->SetKivOptions(TKivOptions());
  FListeChoix->SetShowHintTitre(true);
  SetAvecBoutonExportCSV(false);
  FListeChoix->SetScrollBars(TScrollStyle::ssBoth);
  FListeChoix->EndUpdate();
  FLibelleCreationCourt = ZvListeSelec_RS_Nouveau.Chaine();
  FLibelleCreationLong = FLibelleCreationCourt;

  FGrille->OnMouseDown = [this](TObject*, TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
    ListeChoixMouseDown(AButton, AShift, AX, AY);
  };
  FGrille->OnDblClick = [this](TObject*) { ListeChoixDblClick(); };
  FListeChoix->OnKeyDown = [this](TObject*, Word& AKey, TShiftState AShift) { ListeChoixKeyDown(AKey, AShift); };
  FListeChoix->SurRequeteSelection = [this](TObject*, const TListCoord& ACell) {
    return ListeChoixSurRequeteSelection(ACell);
  };
  FListeChoix->SurSelectionChangee = [this](TObject*) { ListeChoixSurSelection(); };
  FListeChoix->SurParseur = [this](TObject*, const String& ATexte) { return ListeChoixSurParseur(ATexte); };
  FListeChoix->OnDragTitle = [this](TObject*, Integer ACol, Integer ARow) {
    return ListeChoixDragTitle(TListCoord{ACol, ARow});
  };
  FListeChoix->OnDragCreate = [this](TControl*, const TListCoord&, TDragControlNorvik* ADrag) {
    return ListeChoixDragCreate(ADrag);
  };
  FListeChoix->OnDragInfos = [this](TObject*, TDragControlNorvik* ADrag, TDragState, const TListCoord& AOrigine,
                                    const TListCoord& ADestination) {
    ListeChoixDragInfos(ADrag, AOrigine, ADestination);
  };
  FListeChoix->OnDropInfos = [this](TObject*, TDragControlNorvik* ADrag, TDropTargetInfo ACible,
                                    const TListCoord& AOrigine, const TListCoord& ADestination) {
    ListeChoixOnDropInfos(ADrag, ACible, AOrigine, ADestination);
  };
  FListeChoix->OnBoutonCrayonClick = [this](TObject*) { BoutonCrayonClick(); };
  FListeChoix->SurAfficherInfos = [this](TObject*) { ListeChoixSurAfficherInfos(); };
  FListeChoix->SurAutoriserTri = [this](TObject*, Integer AX, Integer AY, const String& ANom, bool& AAccepter) {
    ListeChoixSurAutoriserTri(AX, AY, ANom, AAccepter);
  };
  FListeChoix->SurTrierColonnes = [this](TObject*, TypeTrisChanges AChangements) {
    ListeChoixSurTrierColonnes(AChangements);
  };
  // The bin button and the list's own deletion event both end in SupprimerSelection, so each
  // repeats the read-only test.
  FListeChoix->OnBoutonPoubelleClick = [this](TObject*) {
    if (!Option(TypeOptionListeSelec::cSelecLectureSeule)) SupprimerSelection();
  };
  FListeChoix->SurSuppression = [this](TObject*) {
    if (!Option(TypeOptionListeSelec::cSelecLectureSeule)) SupprimerSelection();
  };
  FListeChoix->SurRequeteSuppression = [this](TObject*, const TListCoord&) {
    return ListeChoixSurRequeteSuppression();
  };
  FListeChoix->SurRequeteCreation = [this](TObject*, const TListCoord&) {
    return FContenu && !Option(TypeOptionListeSelec::cSelecLectureSeule) && FContenu->AutoriserCreation(this);
  };
  // A column that does not belong to the content, for which ColonneContenu is negative, is
  // accepted without asking. A content column needs both a content and an editable cell.
  FListeChoix->SurRequeteModification = [this](TObject*, const TListCoord& ACell) {
    const Integer Colonne = ColonneContenu(ACell.X);
    return Colonne < 0 || (FContenu && EstCelluleEditable(Colonne, LigneDonnees(ACell.Y)));
  };
  // The container hears that editing has ended before the grid scrolls, so the selection is
  // brought back into view after the container has reacted.
  FListeChoix->SurTerminerEdition = [this](TObject*) {
    NotifierEdition(false);
    MontrerSelection();
  };
  FListeChoix->OnHintTitre = [this](TObject*, Integer ACol, Integer ARow) {
    const Integer Colonne = ColonneContenu(ACol);
    return FContenu && Colonne >= 0 ? FContenu->GetHintTitre(this, Colonne, LigneTitre(ARow)) : String();
  };
  // The grid names a data row from 1 and measures whether the text fits.
  FListeChoix->SurAccederHint = [this](TObject*, Integer, Integer ALigne, const String& ANomCol, Integer&) {
    // HintCellule answers two questions at once, the text and whether to force it. This handler
    // keeps the text and drops the flag, and SurForcerHint does the reverse. Grid row 1 becomes
    // content row 0.
    bool Forcer = false;
    return HintCellule(ANomCol, ALigne - 1, Forcer);
  };
  FListeChoix->SurForcerHint = [this](TObject*, Integer ALigne, const String& ANomCol) {
    bool Forcer = false;
    HintCellule(ANomCol, ALigne - 1, Forcer);
    return Forcer;
  };
  // The grid names the group row by its article number.
  FListeChoix->OnBoutonCumulClick = [this](TObject*, Cardinal ANumero, TypeBoutonCumul ABouton, const TRect& ARect) {
    if (FContenu) FContenu->SurClicBoutonCumul(this, FContenu->GetLigneDuNumero(this, ANumero), ABouton, ARect);
  };
  FGrille->OnMouseMove = [this](TObject*, TShiftState, Integer AX, Integer AY) { ListeChoixMouseMove(AX, AY); };
  FGrille->OnMouseLeave = [this](TObject*) { ListeChoixMouseLeave(); };
  FGrille->OnMouseUp = [this](TObject*, TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
    ListeChoixMouseUp(AButton, AShift, AX, AY);
  };
  FListeChoix->SurDeploiement = [this](TObject*, bool ADeploye) { ListeChoixSurDeploiement(ADeploye); };
  FListeChoix->OnBoutonDeploiementClick = [this](TObject*) {
    if (!FContenu) return;
    // The list may have no such button, in which case the content is told that it is not pressed.
    auto* const Bouton = FListeChoix->GetBoutonInterne(TypeBoutonInterne::bDeploiement);
    FContenu->SurBoutonDeploiement(this, Bouton && Bouton->EstEnfonce());
  };
  FListeChoix->OnCalcColWidth = [this](TObject*, Integer ACol, Integer&, bool& AAccepter) {
    const Integer Colonne = ColonneContenu(ACol);
    // AAccepter keeps the value the grid gave it when there is no content or when the column is
    // not one of the content's.
    if (FContenu && Colonne >= 0) AAccepter = FContenu->AutoriserCalculLargeur(Colonne);
  };
  BrancherDefilement();
  FListeChoix->OnBoutonCumulHint = [this](Cardinal ANumero, TypeBoutonCumul ABouton) {
    return FContenu ? FContenu->GetHintBoutonCumul(this, FContenu->GetLigneDuNumero(this, ANumero), ABouton) : String();
  };

  // One column over the client width.
  InitialiserChoix({0}, {std::max(ClientWidth() - GetLargeurFixe(), Integer(0))}, {}, {});
}

TListeSelec* TListeSelec::CreerPourFenetre(TComponent* AOwner, IContainerListeSelec* AContainer) {
  auto* const Liste = new TListeSelec(AOwner, AContainer);
  Liste->FListeChoix->SetTaille(0);
  return Liste;
}

// Unlike the window variant, this one lifts the limit on displayed rows, offers the export that
// the constructor had switched off, and keeps only the vertical scroll bar.
TListeSelec* TListeSelec::CreerPourPage(TZvCustomSkinPanel* AOwner, IContainerListeSelec* AContainer) {
  auto* const Liste = new TListeSelec(AOwner, AContainer);
  Liste->FNbLignesAfficheesMax = SansLimite;
  Liste->SetAvecBoutonExportCSV(true);
  Liste->FListeChoix->SetScrollBars(TScrollStyle::ssVertical);
  Liste->FListeChoix->ConstruireMenuExport();
  return Liste;
}

void TListeSelec::Placer(TZvCustomSkinPanel* APanel, Integer ALeft, Integer ATop) {
  // The frame leaves its parent while its position and anchors change, and joins APanel only once
  // they are final. Neither panel then sees it in a half-moved state.
  SetParent(nullptr);
  SetLeft(ALeft);
  SetTop(ATop);
  SetAnchors(APanel->GetAnchors());
  SetParent(APanel);
}

void TListeSelec::SetAvecBoutonExportCSV(bool AValeur) {
  FListeChoix->SetAvecBouton(TypeBoutonInterne::bExport, AValeur);
}

TListeSelec::~TListeSelec() {
  // Scrolling is stopped while the list and grid still exist; after the Free below there would be
  // nothing valid left to scroll.
  ArreterDefilement();
  // The list and its grid report to this frame until their end: they go first.
  FListeChoix->Free();
  // Code that still tests FListeChoix or FContainer during the rest of the destruction finds null
  // and skips its work.
  FListeChoix = nullptr;
  FGrille = nullptr;
  FContainer = nullptr;
}

// Decides whether checks and highlight are one selection or two. With cSelecAvecCheck alone, the
// checks are the selection, so multi-selection is removed and colouring is turned off. With
// cSelecAvecCheck and cSelecSupprPoubelle, the bin needs rows to act on, so FSelectionParGrille
// becomes true and the options stay as given. Without cSelecAvecCheck it is false.
void TListeSelec::SetOptions(TypeOptionsListeSelec AOptions) {
  using enum TypeOptionListeSelec;
  FOptions = AOptions;
  const bool AgitSurGrille = AOptions.Contient(cSelecEditableDoubleClic) || AOptions.Contient(cSelecEditableCrayon) ||
                             AOptions.Contient(cSelecSupprPoubelle) || AOptions.Contient(cSelecSupprAvecInfoFantome) ||
                             AOptions.Contient(cSelecSupprSansInfoFantome) || AOptions.Contient(cSelecLectureSeule) ||
                             AOptions.Contient(cSelecAvecBoutonsFleches);
  FSelectionParGrille = AOptions.Contient(cSelecAvecCheck) && AgitSurGrille;
  if (AOptions.Contient(cSelecAvecCheck) && !AgitSurGrille) {
    FOptions.Exclude(cSelecAvecMultiSelection);
    FOptions.Include(cSelecSansColorierSelection);
  }
  FOptionsDefinies = true;
}

// Attaches AContenu, which must not be null, and loads its rows. A false result means that the
// content stopped the loading: it stays attached, but the check sets keep their earlier values and
// the options have not been applied to the grid.
bool TListeSelec::SetContenu(TContenuSelec* AContenu, TypeOptionsListeSelec AOptions) {
  SetOptions(AOptions);
  // Columns and captions set up for another content must not survive it. Attaching the same
  // content again keeps them.
  if (FContenu && FContenu != AContenu) {
    FListeChoix->GetLibelleSelection().SetAutomatique(true);
    FListeChoix->GetLibelleExtraction().SetAutomatique(true);
    FLibelleExtraction = nullptr;
    FLibelleSelection = nullptr;
    FListeChoix->SupprimerColonnes();
    CreerColonnesGrille();
  }
  FContenu = AContenu;
  ConnecterContenu();
  FContenu->SurAttachement(this);
  // The sort is first given without a list, so that the rows are filled in sorted order.
  // AppliquerOptions gives it again with this list once the grid is ready.
  if (FColTri1 >= 0) FContenu->AppliquerTri(nullptr, FColTri1, FColTri2);
  QList<Integer> Cochees, Decochees;
  if (FContenu->Remplir(this, Cochees, Decochees, FNbLignes, false)) return false;
  FCochees.AffecterTableau(Cochees);
  FDecochees.AffecterTableau(Decochees);
  AppliquerOptions();
  return true;
}

// Takes the row count and checks from the caller instead of calling Remplir, and shows them in one
// column. ACochees becomes the whole set of explicit checks and no row starts as explicitly
// unchecked.
void TListeSelec::InitialiserSimple(TContenuSelec* AContenu, Integer ANbLignes, const QList<Integer>& ACochees,
                                    TypeOptionsListeSelec AOptions, Integer ALargeur) {
  using enum TypeOptionListeSelec;
  if (AOptions.Contient(cSelecAvecCheck)) {
    AOptions.Include(cSelecSansColorierSelection);
  } else if (!FSelectionParGrille) {
    AOptions.Include(cSelecAvecMultiSelection);
    AOptions.Exclude(cSelecSansColorierSelection);
  }
  SetOptions(AOptions);
  FNbLignes = ANbLignes;
  FCochees.AffecterTableau(ACochees);
  FDecochees.Vider();
  FContenu = AContenu;
  // Converts a width in screen pixels back to design units with an integer division: where
  // AdapterDPIEcran(1) gives 2, a width of 300 becomes 150.
  InitialiserChoix({0}, {ALargeur / AdapterDPIEcran(1)}, {}, {});
  ConnecterContenu();
  FContenu->SurAttachement(this);
  AppliquerOptions();
}

// Must run after FContenu is set, since it takes the data interface from it; without a content an
// empty reference is passed.
void TListeSelec::ConnecterContenu() {
  FListeChoix->SetInterfaceur(FContenu ? FContenu->GetInterfaceur() : IRef<IInterfaceurListe>());
  // The creation row is a fixed row under the titles: one title row plus the creation row makes 2
  // fixed rows, and 1 without it. AppliquerOptions sets the count again.
  FListeChoix->SetFixedRows(FNombreLignesTitre + (AvecLigneNouveau() ? 1 : 0));
  // Visibility belongs to the grid's columns, which may just have been rebuilt, so the hidden ones
  // are hidden again by internal name.
  for (Integer I = 0; I < FColonnesCachees.Nombre; ++I)
    FListeChoix->SetColonneVisible(FNomInterneColonnes.value(FColonnesCachees.GetElement(I)), false);
}

// Gives the content back to the caller without deleting it. Afterwards FContenu is null, and
// methods that use it untested, such as Actualiser, Valider or GetNbChoix, need a new content
// first.
TContenuSelec* TListeSelec::DetacherContenu() {
  TContenuSelec* const Precedent = FContenu;
  if (FContenu && FContenu->GetInterfaceur()) FListeChoix->SetInterfaceur({});
  FContenu = nullptr;
  return Precedent;
}

// Brings the grid into line with FOptions. It can run again on the same list, which is why several
// handlers are reset to null when their option is off: an earlier call may have set them. Layout,
// sort and selection come after EndUpdate because they need the final columns and fixed rows.
void TListeSelec::AppliquerOptions() {
  using enum TypeOptionListeSelec;
  FListeChoix->BeginUpdate();
  // Columns are rebuilt only when the presence of the check column disagrees with the options, so
  // other columns are left alone on a repeated call.
  if ((FListeChoix->GetInfoColonneNom(String::fromUtf16(NomColonneCoche)) != nullptr) != AvecCheck())
    CreerColonnesGrille();
  if (AvecCheck()) LireEtatsInitiaux();
  // Without a first sort column, shown by a negative FColTri1, there is no column for the parser
  // to work on, so the option is dropped.
  if (FColTri1 < 0) FOptions.Exclude(cSelecParseurSurColonneDeTri);
  AppliquerLignesTotal();
  FListeChoix->SetAvecBouton(TypeBoutonInterne::bFlecheHaut, Option(cSelecAvecBoutonsFleches));
  if (Option(cSelecAvecBoutonsFleches)) {
    FListeChoix->OnBoutonFlecheClick = [this](TObject*, Int64 ATag) { BoutonFlecheClick(ATag); };
    FListeChoix->SurUpdateEtatBoutonsFleches = [this](TObject*, bool& ABas, bool& AHaut) {
      ListeChoixSurUpdateEtatBoutonsFleches(ABas, AHaut);
    };
  } else {
    FListeChoix->OnBoutonFlecheClick = nullptr;
    FListeChoix->SurUpdateEtatBoutonsFleches = nullptr;
  }
  if (Option(cSelecAvecDocumentHtml))
    FListeChoix->OnHtmlBeforeBrowse = [this](TObject*, Integer ACol, Integer ARow, THtmlContent* ALien,
                                             bool& AContinuer) {
      ListeChoixHtmlBeforeBrowse(ACol, ARow, ALien, AContinuer);
    };
  else
    FListeChoix->OnHtmlBeforeBrowse = nullptr;
  if (!Option(cSelecSansBoutonRecherche)) FListeChoix->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
  // These options are rebuilt from nothing, so a flag whose option has gone disappears.
  // AvecSelectionFixedCol has no matching list option here and has to be carried over by hand.
  TKivOptions Kiv;
  if (FListeChoix->GetKivOptions().Contient(TKivOption::AvecSelectionFixedCol))
    Kiv.Include(TKivOption::AvecSelectionFixedCol);
  if (Option(cSelecAvecMultiSelection)) Kiv.Include(TKivOption::AvecMultiSelec);
  if (Option(cSelecEditableDoubleClic) && !AvecCheck()) Kiv.Include(TKivOption::AvecModification);
  if (Option(cSelecSupprAvecInfoFantome)) Kiv.Include(TKivOption::AvecSuppression);
  if (Option(cSelecDropAvecInfoFantome)) Kiv.Include(TKivOption::AvecDragDrop);
  if (Option(cSelecAvecLigneNouveau)) Kiv.Include(TKivOption::AvecCreation);
  FListeChoix->SetKivOptions(Kiv);
  TListOptions OptionsGrille = FListeChoix->GetOptions();
  if (Option(cSelecSelectionCellule)) {
    OptionsGrille.Include(TListOption::goCellSelect);
    FListeChoix->OnSelectKind = [this](TObject*, Integer ACol, Integer ARow, TypeCellSelectKind& AGenre) {
      // Data row 0 keeps the grid's kind.
      const Integer Ligne = LigneDonnees(ARow);
      const Integer Colonne = ColonneContenu(ACol);
      if (FContenu && Ligne >= 1 && Colonne >= 0) FContenu->GetGenreSelectionCellule(this, Colonne, Ligne, AGenre);
    };
  } else {
    FListeChoix->OnSelectKind = nullptr;
  }
  if (Option(cSelecAvecColonnesManuelles)) {
    OptionsGrille.Include(TListOption::goColSizing);
    // A column of fixed declared width keeps it.
    FListeChoix->SurAutoriserChangerTailleColonne = [this](TObject*, Integer ACol, bool& AAccepter) {
      const Integer Colonne = ColonneContenu(ACol);
      // A negative declared width marks a fixed column. With -80 the user cannot resize it, and
      // with 80 the grid's own answer stands.
      if (Colonne >= 0) AAccepter = AAccepter && FLargeursInitialesColonnes.value(Colonne) >= 0;
    };
    FListeChoix->SurTailleColonneChangee = [this](TObject*, Integer) { ListeChoixColonneRedimensionnee(); };
  } else {
    FListeChoix->SurAutoriserChangerTailleColonne = nullptr;
    FListeChoix->SurTailleColonneChangee = nullptr;
  }
  FListeChoix->SetOptions(OptionsGrille);
  ConnecterDeplacementColonnes();
  if (AvecLigneNouveau()) {
    FListeChoix->SetLibelleCreationCourt(FLibelleCreationCourt);
    FListeChoix->SetLibelleCreationLong(FLibelleCreationLong);
  }
  FListeChoix->SetFixedRows(FNombreLignesTitre + (AvecLigneNouveau() ? 1 : 0));
  FGrille->SetAvecColonneCoche(AvecCheck());
  FListeChoix->SetAvecBouton(TypeBoutonInterne::bCrayon, Option(cSelecEditableCrayon));
  FListeChoix->SetAvecBouton(TypeBoutonInterne::bPoubelle, Option(cSelecSupprPoubelle));
  if (Option(cSansAjusterLargeurAuto)) FListeChoix->SetScrollBars(TScrollStyle::ssBoth);
  if (Option(cSelecSansScrollBars)) FListeChoix->SetScrollBars(TScrollStyle::ssNone);
  FListeChoix->SetShowHintTitre(true);
  // The grid's sequence counts its positions from 1.
  for (qsizetype I = 0; I < FColonnesCreation.size(); ++I)
    FGrille->ColonnesGrille().SetOrdreSaisieColonne(
        FListeChoix->GetNumeroColonne(FNomInterneColonnes.value(FColonnesCreation[I])), Integer(I) + 1);
  // Without automatic adjustment the declared widths are used as they are, scaled to the screen.
  // The sign only marks a fixed column, so -80 and 80 give the same width.
  if (Option(cSansAjusterLargeurAuto))
    for (const Integer Colonne : FRangsColonnes)
      FLargeursColonnes.insert(Colonne, AdapterDPIEcran(std::abs(FLargeursInitialesColonnes.value(Colonne))));
  // From here on the resize and display hooks may adjust column widths. Before this point the
  // columns are not ready for it.
  FAffichee = true;
  FListeChoix->EndUpdate();
  MettreEnPage(0);
  MettreAJourBoutons();
  if (FColTri1 >= 0) FContenu->AppliquerTri(this, FColTri1, FColTri2);
  if (!Option(cSelecSansColorierSelection)) MontrerSelection();
  FContenu->ApresAppliquerOptions(this);
}

// Reloads the rows and returns false if the content stopped the loading, in which case the sets
// are not replaced and no layout is done. With AGarderSelection false, the highlight is cleared
// first, even if the loading then stops.
bool TListeSelec::Actualiser(bool AGarderSelection) {
  QList<Integer> Cochees = EnTableau(FCochees), Decochees = EnTableau(FDecochees);
  if (!AGarderSelection) {
    // Read before the clearing below, so that the container is told only when a highlight has
    // really gone.
    const bool AvaitLignes = !LignesHighlight().isEmpty();
    FGrille->ViderLignesSelectionnees();
    FCellulesSelectionnees.clear();
    if (AvaitLignes && FSelectionParGrille && AvecCheck()) ResynchroniserSelection();
  }
  if (FContenu->Remplir(this, Cochees, Decochees, FNbLignes, AGarderSelection)) return false;
  // Once the row count is known, so that the buttons of rows that went go too.
  LibererSiControles();
  FCochees.AffecterTableau(Cochees);
  FDecochees.AffecterTableau(Decochees);
  // The result is ignored here on purpose: RafraichirApresCoche calls Actualiser when it is true,
  // and acting on it again would reload without end.
  NotifierChangementCoches(true, true);
  MettreEnPage(0);
  return true;
}

// Three outcomes can reach the container. If the content accepts, the state is cValidationOk. If
// it declines, the rows are reloaded: cValidationDebut when that works, with the checks as the
// content now gives them, and cValidationAbort when the content stops the reload.
void TListeSelec::Valider() {
  TypeEtatValidation Etat = TypeEtatValidation::cValidationOk;
  // Captures Etat by reference, so it reports the state at the time of the call. In
  // cSelecEditionPure the container is not told.
  auto Finir = [&] {
    if (FContainer && !Option(TypeOptionListeSelec::cSelecEditionPure)) FContainer->SurFinValidation(this, Etat);
  };
  try {
    if (!FContenu->Valider(this, EnTableau(FCochees), EnTableau(FDecochees))) {
      QList<Integer> Cochees, Decochees;
      if (FContenu->Remplir(this, Cochees, Decochees, FNbLignes, false)) {
        Etat = TypeEtatValidation::cValidationAbort;
      } else {
        Etat = TypeEtatValidation::cValidationDebut;
        FCochees.AffecterTableau(Cochees);
        FDecochees.AffecterTableau(Decochees);
        MettreEnPage(0);
      }
    }
  } catch (...) {
    // The host hears of the end before the content's error goes on.
    Finir();
    throw;
  }
  Finir();
}

// The order decides between conflicting options: an empty selection refused by
// cSelecSelectionVideNonValidable, or a read-only list, wins over cSelecToujoursValidable. The
// content is asked last.
bool TListeSelec::EstValidable() {
  using enum TypeOptionListeSelec;
  if (Option(cSelecSelectionVideNonValidable) && !AuMoinsUneLigneCochee()) return false;
  if (Option(cSelecLectureSeule)) return false;
  if (Option(cSelecToujoursValidable)) return true;
  return FContenu && FContenu->EstValidable(this, EnTableau(FCochees), EnTableau(FDecochees));
}

QList<Integer> TListeSelec::GetIndicesLignesCochees() {
  QList<Integer> Resultat;
  for (Integer Ligne = 0; Ligne < FNbLignes; ++Ligne)
    if (EstLigneCochee(Ligne)) Resultat.append(Ligne);
  return Resultat;
}

// An explicit check wins; otherwise the initial state counts unless the user has unchecked the
// row. If row 4 starts checked, it is true until 4 enters FDecochees. A row that starts mixed is
// not checked here.
bool TListeSelec::EstLigneCochee(Integer ALigne) {
  if (FCochees.Contient(ALigne)) return true;
  return AvecCheck() && !FDecochees.Contient(ALigne) &&
         FEtatsInitiaux.value(ALigne, TypeEtatCoche::cEtatDecoche) == TypeEtatCoche::cEtatCoche;
}

// Wider than EstLigneCochee: any initial state other than unchecked counts, mixed and pseudo
// states included. A list whose sole marked row is mixed therefore passes AuMoinsUneLigneCochee,
// though GetIndicesLignesCochees returns nothing.
bool TListeSelec::EstLigneCompteeCochee(Integer ALigne) const {
  return FCochees.Contient(ALigne) ||
         (AvecCheck() && !FDecochees.Contient(ALigne) &&
          FEtatsInitiaux.value(ALigne, TypeEtatCoche::cEtatDecoche) != TypeEtatCoche::cEtatDecoche);
}

bool TListeSelec::AuMoinsUneLigneCochee() {
  for (Integer Ligne = 0; Ligne < FNbLignes; ++Ligne)
    if (EstLigneCompteeCochee(Ligne)) return true;
  return false;
}

TypeEtatCoche TListeSelec::GetEtatCoche(Integer ALigne) {
  // A negative row stands for the check over the whole list, whose state the content works out.
  if (ALigne < 0) return FContenu ? FContenu->GetEtatCocheGenerale(this) : TypeEtatCoche::cEtatDecoche;
  if (FCochees.Contient(ALigne)) return TypeEtatCoche::cEtatCoche;
  if (FDecochees.Contient(ALigne)) return TypeEtatCoche::cEtatDecoche;
  return FEtatsInitiaux.value(ALigne, TypeEtatCoche::cEtatDecoche);
}

QList<Integer> TListeSelec::GetLignesSelectionnees() {
  return FSelectionParGrille ? LignesHighlight() : GetIndicesLignesCochees();
}

Integer TListeSelec::GetNbChoix() {
  Integer Nombre = 0;
  for (Integer Ligne = 0; Ligne < FNbLignes; ++Ligne)
    if (FContenu->EstCocheModifiable(Ligne)) ++Nombre;
  return Nombre;
}

QList<Integer> TListeSelec::GetLignesAvecCoche() {
  QList<Integer> Resultat;
  for (Integer Ligne = 0; Ligne < FNbLignes; ++Ligne)
    if (FContenu->AvecCoche(Ligne)) Resultat.append(Ligne);
  return Resultat;
}

QList<Integer> TListeSelec::GetLignesCochesEditables() {
  QList<Integer> Resultat;
  for (Integer Ligne = 0; Ligne < FNbLignes; ++Ligne)
    if (FContenu->EstCocheModifiable(Ligne)) Resultat.append(Ligne);
  return Resultat;
}

// Goes by the initial state, not the current one: these are the rows that started checked and that
// the user may not change.
QList<Integer> TListeSelec::GetLignesCocheesNonEditables() {
  QList<Integer> Resultat;
  for (Integer Ligne = 0; Ligne < FNbLignes; ++Ligne)
    if (FEtatsInitiaux.value(Ligne, TypeEtatCoche::cEtatDecoche) == TypeEtatCoche::cEtatCoche &&
        FEtatsInitiaux.contains(Ligne) && !FContenu->EstCocheModifiable(Ligne))
      Resultat.append(Ligne);
  return Resultat;
}

QList<Integer> TListeSelec::GetLignesDEtatCocheInitial(TypeEtatCoche AEtat) {
  QList<Integer> Resultat;
  for (Integer Ligne = 0; Ligne < FNbLignes; ++Ligne)
    if (FEtatsInitiaux.contains(Ligne) && FEtatsInitiaux.value(Ligne) == AEtat) Resultat.append(Ligne);
  return Resultat;
}

QList<Integer> TListeSelec::GetLignesDEtatsCoches(TypeEtatsCoche AEtats) {
  QList<Integer> Resultat;
  for (Integer Ligne = 0; Ligne < FNbLignes; ++Ligne)
    if (FContenu->AvecCoche(Ligne) && AEtats.Contient(GetEtatCoche(Ligne))) Resultat.append(Ligne);
  return Resultat;
}

QList<Integer> TListeSelec::GetLignesSelectionnables() {
  QList<Integer> Resultat;
  const qsizetype Nombre = FRangsColonnesVisibles.size();
  // A negative position counts from the end.
  const qsizetype Position = FColonneCourante < 0 ? Nombre + FColonneCourante : FColonneCourante;
  const Integer Colonne = Position >= 0 && Position < Nombre ? FRangsColonnesVisibles[Position] : -1;
  for (Integer Ligne = 0; Ligne < FNbLignes; ++Ligne)
    if (FContenu->EstSelectionnable(this, Ligne, Colonne)) Resultat.append(Ligne);
  return FiltrerLignesAffichees(Resultat);
}

QList<Integer> TListeSelec::FiltrerLignesAffichees(const QList<Integer>& ALignes) {
  if (!FListeChoix->EstRechercheAffichee()) return ALignes;
  QList<Integer> Resultat;
  for (const Integer Ligne : ALignes)
    if (FGrille->GetHauteurLigne(Ligne + FGrille->FixedRows()) > 0) Resultat.append(Ligne);
  return Resultat;
}

bool TListeSelec::EstLigneCreation(Integer ALigne) const { return AvecLigneNouveau() && ALigne == -1; }

// Toggles only the rows whose state differs from the wish. With rows 2 and 3 checked and 1 and 2
// wanted, row 1 is checked, row 3 is unchecked and row 2 is not touched.
void TListeSelec::SetLignesCochees(const QList<Integer>& ALignes) {
  const TypeEnsemble<Integer> Voulues = TypeEnsemble<Integer>::CreerDepuisTableau(ALignes);
  const TypeEnsemble<Integer> Actuelles = TypeEnsemble<Integer>::CreerDepuisTableau(GetIndicesLignesCochees());
  TypeEnsemble<Integer> Traitees;
  for (Integer Ligne = 0; Ligne < FNbLignes; ++Ligne) {
    if (Voulues.Contient(Ligne) == Actuelles.Contient(Ligne) || Traitees.Contient(Ligne)) continue;
    if (AvecCheck()) {
      // With a check column the content has the last word, so a refused row keeps its state and
      // the result may differ from ALignes.
      bool Accepter = FContenu->EstSelectionnable(this, Ligne, -1);
      FContenu->AutoriserSelection(this, Ligne, -1, Accepter);
      if (!Accepter) continue;
    }
    // Tested afresh because Actuelles was read before the loop and an earlier toggle may already
    // have changed this row.
    if (EstLigneCochee(Ligne) != Voulues.Contient(Ligne)) BasculerCoche(Ligne, 1);
    // Rows linked to this one are settled by the same toggle. Marking them stops a later turn of
    // the loop from toggling them back.
    for (const Integer Liee : FContenu->GetLignesLiees(Ligne))
      Traitees.Inclure(Liee);
  }
  NotifierChangementCoches(true, true);
  FListeChoix->AfficherInfos();
  FListeChoix->Invalidate();
}

// Rows without a check get no entry, and readers that use a default treat them as unchecked.
// EstLigneCochee and GetEtatCoche rely on this cache.
void TListeSelec::LireEtatsInitiaux() {
  FEtatsInitiaux.clear();
  for (Integer Ligne = 0; Ligne < FNbLignes; ++Ligne)
    if (FContenu->AvecCoche(Ligne)) FEtatsInitiaux.insert(Ligne, FContenu->GetEtatCocheInitial(this, Ligne));
}

// Tells nobody. NotifierChangementCoches uses it to store the content's corrections, where a
// notifying version would call itself again.
void TListeSelec::SetTableauxCoches(const QList<Integer>& ACochees, const QList<Integer>& ADecochees) {
  FCochees.AffecterTableau(ACochees);
  FDecochees.AffecterTableau(ADecochees);
}

void TListeSelec::SetTableauxCochesEtNotifier(const QList<Integer>& ACochees, const QList<Integer>& ADecochees) {
  SetTableauxCoches(ACochees, ADecochees);
  NotifierChangementCoches(true, true);
}

// Does nothing when the checks themselves are the selection, because there the highlight carries
// no choice.
void TListeSelec::SelectionnerLignes(const QList<Integer>& ALignes) {
  if (FSelectionParGrille || !AvecCheck()) HighlighterLignes(ALignes);
}

// Records only what differs from the initial state. A row that starts checked enters FDecochees
// when unchecked and leaves it when checked again, without entering FCochees. One that starts
// unchecked does the opposite.
void TListeSelec::SetEtatCoche(Integer ALigne, TypeEtatCoche AEtat, Integer AMode, bool AExclusif) {
  const TypeEtatCoche Initial = FContenu->GetEtatCocheInitial(this, ALigne);
  switch (AEtat) {
  case TypeEtatCoche::cEtatDecoche:
    FCochees.Exclure(ALigne);
    // A row that starts unchecked or in a pseudo state needs no entry: leaving FCochees is enough
    // to bring it back to its initial state.
    if (Initial != TypeEtatCoche::cEtatDecoche && Initial != TypeEtatCoche::cEtatPseudoCoche &&
        Initial != TypeEtatCoche::cEtatPseudoMixte)
      FDecochees.Inclure(ALigne);
    break;
  case TypeEtatCoche::cEtatCoche:
    FDecochees.Exclure(ALigne);
    if (Initial != TypeEtatCoche::cEtatCoche) FCochees.Inclure(ALigne);
    if (AExclusif) DecocherIncompatibles(ALigne);
    break;
  // No set holds mixed rows. Removing the row from both makes GetEtatCoche fall back to its
  // initial state.
  case TypeEtatCoche::cEtatMixte:
    FCochees.Exclure(ALigne);
    FDecochees.Exclure(ALigne);
    if (AExclusif) DecocherIncompatibles(ALigne);
    break;
  case TypeEtatCoche::cEtatPseudoCoche:
  case TypeEtatCoche::cEtatPseudoMixte: break;
  }
  // Mode 2 is for changes made inside a larger one, such as DecocherIncompatibles: the outer call
  // refreshes once for the whole batch.
  if (AMode != 2) RafraichirApresCoche(ALigne, AEtat == TypeEtatCoche::cEtatCoche);
}

// Unchecks every other marked row that the content declares incompatible with ALigne. The content
// is warned before each change, while the row still has its old state.
void TListeSelec::DecocherIncompatibles(Integer ALigne) {
  using enum TypeEtatCoche;
  for (Integer Ligne = 0; Ligne < FNbLignes; ++Ligne) {
    if (Ligne == ALigne) continue;
    const TypeEtatCoche Etat = GetEtatCoche(Ligne);
    if (Etat == cEtatDecoche || FContenu->SontCompatibles(this, Ligne, ALigne)) continue;
    FContenu->SurDecochageExclusif(this, Ligne);
    SetEtatCoche(Ligne, cEtatDecoche, 2, true);
  }
}

// A full reload is needed only if the content adjusted the checks; otherwise a repaint is enough.
// The counter is written only when its caption is not automatic, and it counts FCochees alone, not
// rows checked from the start.
void TListeSelec::RafraichirApresCoche(Integer, bool ACoche) {
  if (NotifierChangementCoches(ACoche, true))
    Actualiser(true);
  else
    FListeChoix->Invalidate();
  TInfosLibelle& Selection = FListeChoix->GetLibelleSelection();
  if (AvecCheck() && Selection.Visible() && !Selection.Automatique())
    Selection.SetCaption(EntierAvecSeparateurMilliers(FCochees.Nombre));
  FListeChoix->AfficherInfos();
  MettreAJourBoutons();
}

// Lets the content react to and correct the checks before the highlight and the container see
// them. Returns true only for an adjustment by AjusterCoches; a rewrite by SurChangementCoches is
// stored but does not ask for a reload.
bool TListeSelec::NotifierChangementCoches(bool AAjout, bool ACoche) {
  QList<Integer> Cochees = EnTableau(FCochees), Decochees = EnTableau(FDecochees);
  const bool Reecrites = FContenu->SurChangementCoches(this, AAjout, ACoche, Cochees, Decochees);
  // Kept as a separate call so that it runs even if the first one returned true. It works on the
  // arrays the first call may have rewritten.
  const bool Ajustees = FContenu->AjusterCoches(this, Cochees, Decochees);
  if (Reecrites || Ajustees) SetTableauxCoches(Cochees, Decochees);
  // Without a check column the highlight is the picture of FCochees and has to follow it, unless
  // cells are selected, which a highlight of whole rows would override.
  if (!AvecCheck() && !(FGrille->Options().Contient(TListOption::goCellSelect) && !FCellulesSelectionnees.isEmpty()))
    HighlighterLignes(EnTableau(FCochees));
  if (FContainer && !Option(TypeOptionListeSelec::cSelecEditionPure)) FContainer->SurChangementSelection(this);
  MettreAJourBoutons();
  return Ajustees;
}

QList<Integer> TListeSelec::LignesHighlight() const {
  QList<Integer> Resultat;
  // Grid rows 1 to FNbLignes become content rows 0 to FNbLignes - 1, and others are dropped. With
  // 10 rows, a selection of 0, 3 and 12 gives just row 2.
  for (const Cardinal Ligne : FGrille->GetLignesSelectionnees())
    if (Integer(Ligne) >= 1 && Integer(Ligne) <= FNbLignes) Resultat.append(Integer(Ligne) - 1);
  return Resultat;
}

Integer TListeSelec::PremiereLigneHighlight() const {
  const QList<Integer> Lignes = LignesHighlight();
  return Lignes.isEmpty() ? -1 : Lignes.first();
}

// The inverse of LignesHighlight: out-of-range rows are ignored and 1 is added, whatever the
// number of fixed rows. An empty list clears the highlight.
void TListeSelec::HighlighterLignes(const QList<Integer>& ALignes) {
  TypeEnsemble<Cardinal> Lignes;
  for (const Integer Ligne : ALignes)
    if (Ligne >= 0 && Ligne < FNbLignes) Lignes.Inclure(Cardinal(Ligne + 1));
  // The flag marks a selection written by code rather than by the user. Restoring the previous
  // value, not false, keeps it set when this runs inside another such write.
  const bool Precedent = std::exchange(FHighlightEnCours, true);
  FGrille->Selection().AffecterLignesSelectionnees(Lignes);
  FHighlightEnCours = Precedent;
  FGrille->Invalidate();
}

void TListeSelec::MontrerSelection() {
  const QList<Integer> Lignes = LignesHighlight();
  if (Lignes.isEmpty()) return;
  TListKivDrawInfo Infos;
  FGrille->Geometrie().CalcDrawInfo(Infos);
  const Integer Haut = FGrille->TopRow();
  const Integer Bas = Haut + FGrille->Geometrie().GetNombreVisibles(Infos).cy;
  const Integer Fixes = FGrille->FixedRows();
  // One visible row is enough to leave the scroll alone. With top row 12, 10 visible rows and 1
  // fixed row, content row 15 is grid row 16, within 12 to 21. If none is visible, the first
  // highlighted row goes to the top.
  for (const Integer Ligne : Lignes)
    if (Ligne + Fixes >= Haut && Ligne + Fixes < Bas) return;
  FGrille->SetTopRow(Lignes.first() + Fixes);
}

// Writing the highlight back onto itself removes rows beyond the current count. The container is
// then told, even in cSelecEditionPure, unlike in NotifierChangementCoches.
void TListeSelec::ResynchroniserSelection() {
  HighlighterLignes(LignesHighlight());
  MettreAJourBoutons();
  if (FContainer) FContainer->SurChangementSelection(this);
}

void TListeSelec::NotifierEdition(bool AEnCours) {
  if (FContainer) FContainer->SurEdition(this, AEnCours);
}

void TListeSelec::NotifierEditionEffectuee(Integer AGenre, Integer ARang) {
  if (FContainer) FContainer->SurEditionEffectuee(this, AGenre, ARang);
}

// The content is called before and after the owner's callback, so it can prepare for the new
// grouping and then finish it. A highlight separate from the checks is cleared before the layout,
// while the checks stay.
void TListeSelec::ComboBoxTriChange() {
  FContenu->AvantChangementRegroupement(this);
  if (FOnChangeRegroupement) FOnChangeRegroupement(this, FComboBoxTri->GetItemIndex());
  FContenu->ApresChangementRegroupement(this);
  if (FSelectionParGrille && AvecCheck() && !LignesHighlight().isEmpty()) FGrille->ViderLignesSelectionnees();
  MettreEnPage(0);
  FListeChoix->Invalidate();
}

void TListeSelec::ApresRedimensionnement() {
  // FEnMiseEnPage stops a resize caused by the layout itself from adjusting the widths again. Row
  // heights below are adapted even when the widths are left alone.
  if (FListeChoix && !FEnMiseEnPage && GetVisible() && FAffichee &&
      !Option(TypeOptionListeSelec::cSansAjusterLargeurAuto))
    AjusterLargeursColonnes(Width(), false, 0);
  if (FListeChoix) AdapterHauteursLignes();
  TComposantImplemente::ApresRedimensionnement();
}

// Widths may have been left alone while the frame was hidden, since ApresRedimensionnement skips
// them then, so they are fitted to the current width when it becomes visible.
void TListeSelec::SurChangementAffichage() {
  if (FListeChoix && FOptionsDefinies && FAffichee && GetVisible() &&
      !Option(TypeOptionListeSelec::cSansAjusterLargeurAuto))
    AjusterLargeursColonnes(Width(), false, 0);
  TComposantImplemente::SurChangementAffichage();
}
