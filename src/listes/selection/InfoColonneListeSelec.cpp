/*
 * Turns the grid's paint and edit calls for one column into questions to the list's content, then
 * into calls on the grid's drawing object. The grid's row becomes a data row, display options are
 * prepared and given to the content, a merge may shift the zone and the source cell, and the
 * gathered result goes to PeindreCellule. Check cells take a shorter path through DessinerCoche.
 * Content is fetched anew from the list in each call and may be null, in which case at most a
 * background or an empty record results. In-place edits go through the list, whose answer decides
 * whether entry goes on.
 */
#include "listes/selection/InfoColonneListeSelec.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/selection/ContenuSelec.h"
#include "listes/selection/ZvListeSelec.h"
#include "vcl/graphiques/Images.h"

#include <algorithm>

namespace {

// The grid's alternate state of the row after the options' rank.
TKivDrawState EtatAlterne(const TypeOptionsAffichageCellule& AOptions) {
  // The rank is shifted by one before the grid is asked. When the returned set lacks the first
  // alternate state, the second one is assumed, so callers get one of the two.
  TListKivDrawState Etat;
  AOptions.FListe->Dessin().AjouterEtatAlterne(AOptions.FRang + 1, Etat);
  return Etat.Contient(TKivDrawState::gdAlternate1) ? TKivDrawState::gdAlternate1 : TKivDrawState::gdAlternate2;
}

}  // namespace

// Pseudo states share the picture of their plain counterpart. The unchecked state leaves the
// switch and reaches the last return, as would a value outside the listed ones.
TypeCocheSelec ImageCoche(TypeEtatCoche AEtat, bool AInactive) {
  switch (AEtat) {
  case TypeEtatCoche::cEtatCoche:
  case TypeEtatCoche::cEtatPseudoCoche:
    return AInactive ? TypeCocheSelec::csCocheVerteInactiveAvecCadre : TypeCocheSelec::csCocheVerteAvecCadre;
  case TypeEtatCoche::cEtatMixte:
  case TypeEtatCoche::cEtatPseudoMixte:
    return AInactive ? TypeCocheSelec::csCocheGriseInactiveAvecCadre : TypeCocheSelec::csCocheGriseAvecCadre;
  case TypeEtatCoche::cEtatDecoche: break;
  }
  return AInactive ? TypeCocheSelec::csCocheVideInactiveAvecCadre : TypeCocheSelec::csCocheVideAvecCadre;
}

// The width goes to the column's name record and is also kept, because CalculerLargeurDefaultAuDPI
// later returns it as it was given here.
TInfoColonneListeSelec::TInfoColonneListeSelec(TListeSelec* AListeSelec, const String& ANom, Integer AColContenu,
                                               Integer ALargeur, const String& ADefaultHintCelluleTitre, bool AEditable)
    : FListeSelec(AListeSelec), FColContenu(AColContenu), FLargeurDefaut(ALargeur) {
  CreateNom(ANom, ALargeur, ADefaultHintCelluleTitre);
  SetEditable(AEditable);
}

// A negative ALigne stands for the general check in the title, a row number from 0 up for a data
// row. DessinerCellule, DessinerCelluleTitre and DessinerCumulPersonnalise share this method.
void TInfoColonneListeSelec::DessinerCoche(Integer ALigne, const TRect& ARect, TListKivDrawState AState) {
  TNorvikListe* const Grille = FListeSelec->GetGrille();
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  // The background comes first, so that each early return below still leaves a painted cell,
  // without a check.
  Grille->Dessin().FillStdCell(ARect, AState);
  if (!Contenu) return;
  if (ALigne < 0 && FListeSelec->GetOptions().Contient(TypeOptionListeSelec::cSelecSansCocheGenerale)) return;
  const TypeEtatCoche Etat = FListeSelec->GetEtatCoche(ALigne);
  // A working copy, since ARect is const: the content's hook receives it before the check is
  // drawn, and the drawing below uses it.
  TRect Rect = ARect;
  if (!Contenu->AvecCoche(ALigne) ||
      !Contenu->AvantDessinCoche(FListeSelec, ALigne, Rect, Etat, Grille->GetCanvasDessin()))
    return;
  // One reason is enough for the inactive picture: a disabled list, a read-only list, or a row
  // whose check the content locks.
  const bool Inactive = !FListeSelec->GetEnabled() ||
                        FListeSelec->GetOptions().Contient(TypeOptionListeSelec::cSelecLectureSeule) ||
                        !Contenu->EstCocheModifiable(ALigne);
  const TypeCocheSelec Image = ImageCoche(Etat, Inactive);
  if (ALigne < 0) {
    Grille->Dessin().DrawStdCocheTitle(Rect, Image);
    return;
  }
  Grille->Dessin().DrawStdCoche(Rect, Image, EstPetiteCoche(ALigne));
}

// Paints a data cell in four stages: options, merge, buttons, then text and pictures. The order
// matters, as each stage narrows or moves what the next one uses: the merge sets Zone and the
// source cell, and the buttons take their room from Zone.
void TInfoColonneListeSelec::DessinerCellule(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) {
  TNorvikListe* const Grille = FListeSelec->GetGrille();
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  const Integer Ligne = FListeSelec->LigneDonnees(ARow);
  // A row outside 0 to GetNbLignes() - 1 has no data to ask for, so the cell gets its background
  // alone.
  if (!Contenu || Ligne < 0 || Ligne >= FListeSelec->GetNbLignes()) {
    Grille->Dessin().FillStdCell(ARect, AState);
    return;
  }
  if (FColContenu < 0) {
    DessinerCoche(Ligne, ARect, AState);
    return;
  }
  const TypeOptionsListeSelec Options = FListeSelec->GetOptions();
  TCellulePreparee Cellule;
  Cellule.Options = TypeOptionsAffichageCellule::Create(Grille, Ligne, AState.Contient(TKivDrawState::gdFixed));
  TypeOptionsAffichageCellule& Affichage = Cellule.Options;
  if (Options.Contient(TypeOptionListeSelec::cSelecCentrer)) Affichage.HAlign = TAlignment::taCenter;
  // Alignment, selection and editability are set before GetOptionsAffichage, so that the content
  // starts from the list's own settings. The selection flag is what decides the colouring further
  // down, not the grid's state alone.
  Affichage.FEstSelectionne = AState.Contient(TKivDrawState::gdSelected) &&
                              !Options.Contient(TypeOptionListeSelec::cSelecSansColorierSelection);
  Affichage.EstEditable = !AState.Contient(TKivDrawState::gdNotEditable) &&
                          FListeSelec->EstCelluleEditable(FColContenu, Ligne);
  const bool Dessiner = Contenu->GetOptionsAffichage(FListeSelec, FColContenu, Ligne, Affichage);
  // A merged cell paints the whole merge with its first column's and first row's content, whichever of its
  // cells the grid paints.
  Integer Colonne = FColContenu;
  // Without a merge these keep the cell's own column, row and rectangle. After one, the content
  // calls below must use them instead of FColContenu and Ligne, or the cells of a merge would show
  // different contents.
  Integer LigneContenu = Ligne;
  TRect Zone = ARect;
  if (Dessiner) FListeSelec->AppliquerFusion(ACol, ARow, Affichage, true, Zone, Colonne, LigneContenu);
  Cellule.Image = Contenu->GetImage(FListeSelec, Colonne, LigneContenu, Cellule.OptionsImage);
  TListKivDrawState Etat = AState;
  // Keeps the state in step with the options: with cSelecSansColorierSelection, for instance, a
  // selected cell is painted as an unselected one.
  if (!Affichage.FEstSelectionne) Etat.Exclude(TKivDrawState::gdSelected);
  const bool AvecBoutons = !Affichage.FBoutonsCellule.isEmpty();
  if (AvecBoutons) {
    // The whole zone is filled before the buttons reduce it, because the painting that follows
    // covers just the room they leave.
    Grille->Dessin().FillStdCell(Zone, Etat);
    DisposerBoutons(Affichage.FBoutonsCellule, LigneContenu, Zone);
  }
  if (Dessiner || Cellule.Image) {
    // A text meant for CSV export alone stays empty on screen and is fetched while the grid
    // exports.
    if (!Cellule.OptionsImage.TextePourExportCSVUniquement || Grille->Dessin().EstEnExport())
      Cellule.Texte = Contenu->GetTexte(FListeSelec, Colonne, LigneContenu);
    if (Affichage.FAfficherEnHtml && Options.Contient(TypeOptionListeSelec::cSelecAvecDocumentHtml))
      Cellule.Document = Contenu->GetDocumentHtml(FListeSelec, Colonne, LigneContenu);
    Cellule.Glyphe = Contenu->GetInfoChar(FListeSelec, Colonne, LigneContenu, Cellule.OptionsGlyphe);
    PeindreCellule(Zone, Cellule, Etat);
  } else if (!AvecBoutons) {
    // Reached when the content declined to draw, so no merge was applied and ARect is still the
    // zone. With buttons, the background has already been filled above.
    Grille->Dessin().FillStdCell(ARect, Etat);
  }
  // Called even when nothing but a background was painted. The content gets the zone as the merge
  // and buttons left it, and the source cell of the merge.
  Contenu->ApresDessinCellule(FListeSelec, Colonne, LigneContenu, Affichage, Grille->GetCanvasDessin(), Zone);
}

// The zone and state are taken by value, so the changes made here stay out of the caller's. The
// first case that applies wins: export of a pictured cell, HTML, glyph, then the kind of cell.
// Total rows and groups drawn by the column come through here too.
void TInfoColonneListeSelec::PeindreCellule(TRect AZone, const TCellulePreparee& ACellule, TListKivDrawState AEtat) {
  TNorvikListe* const Grille = FListeSelec->GetGrille();
  auto& Dessin = Grille->Dessin();
  const TypeOptionsAffichageCellule& Cellule = ACellule.Options;
  const String& Texte = ACellule.Texte;
  const TGraphic* const Image = ACellule.Image;
  const bool AvecGlyphe = ACellule.Glyphe.FCodeChar != 0 || !ACellule.Glyphe.FPelmString.isEmpty();
  // Must precede the drawing calls, since it paints the background of the full zone and then
  // reduces AZone to what the text may use.
  AppliquerRetraits(AZone, Cellule, AEtat);
  // Cells without a picture leave the margin as it was. At a scale of 1, a picture 16 pixels wide
  // gives 24.
  if (Image) FMargeLargeurMaxCol = Image->Width() + AdapterDPIEcran(8);
  // The drawing procedures receive colour 0 when the options name no text colour.
  const TColor Couleur = Cellule.FontColor == CouleurTexteAucune ? TColor(0) : Cellule.FontColor;
  if (Grille->Dessin().EstEnExport() && (Image || AvecGlyphe)) {
    // A picture exports its text only.
    Dessin.DrawStdCell(AZone, Texte, AEtat, Cellule.HAlign, Cellule.FontStyles, Couleur, Cellule.BrushStyle,
                       Cellule.VAlign);
    return;
  }
  // HTML takes precedence over glyph, picture and kind of cell. A prepared document is drawn from
  // the cache; without one, the text itself is passed as HTML. The last argument is negated:
  // keeping the cell's background means passing false.
  if (Cellule.FAfficherEnHtml) {
    if (ACellule.Document)
      Dessin.DrawStdHTMLCache(AZone, *ACellule.Document, AEtat, nullptr, !Cellule.FConserverFondCelluleHtml);
    else
      Dessin.DrawStdHTML(AZone, Texte, AEtat, !Cellule.FConserverFondCelluleHtml);
    return;
  }
  // This call may also paint the selection's background and remove the selected state from AEtat,
  // so it has to come before the drawing below. The clear brush then lets that background show
  // through.
  const TBrushStyle Brosse = GarderCouleurSurSelection(AZone, Cellule, AEtat) ? TBrushStyle::bsClear
                                                                              : Cellule.BrushStyle;
  // A glyph replaces both the picture and the kind of cell: a total cell with a glyph is drawn
  // here and does not reach the switch.
  if (AvecGlyphe) {
    const TypeOptionsAffichageImageCellule& OptionsGlyphe = ACellule.OptionsGlyphe;
    // A centred glyph leaves no room for a text.
    const TypeZonesDessinCellule Zones =
        Dessin.DrawPelmFontCell(AZone, ACellule.Glyphe, AEtat, OptionsGlyphe.HAlign, OptionsGlyphe.VAlign,
                                OptionsGlyphe.HAlign == TAlignment::taCenter ? String() : Texte, Cellule.HAlign,
                                Cellule.FontStyles, Couleur, Brosse);
    // The hint is tied to the glyph's own rectangle, known once the drawing has returned it, and
    // not to the whole cell.
    Dessin.AjouterDrawHint(OptionsGlyphe.Hint, Zones.RectImage, true);
    return;
  }
  // Only the standard kind draws the picture; for the other kinds on screen it is left out.
  switch (Cellule.FTypeCellule) {
  case TypeAffichageCellule::caa_Standard:
    if (Image) {
      const TypeOptionsAffichageImageCellule& OptionsImage = ACellule.OptionsImage;
      if (OptionsImage.HAlign == TAlignment::taLeftJustify) {
        // A strip before a left picture.
        const Integer Bande = AdapterDPIEcran(2);
        // The strip needs its own fill because the picture cell starts after it. At a scale of 1,
        // a zone from 100 to 180 has its strip from 100 to 102 and its picture cell from 102.
        Dessin.FillStdCell(TRect{AZone.Left, AZone.Top, AZone.Left + Bande, AZone.Bottom}, AEtat);
        AZone.Left += Bande;
      }
      const TypeZonesDessinCellule Zones = Dessin.DrawPicCell(AZone, Image, AEtat, OptionsImage.HAlign,
                                                              OptionsImage.VAlign, Texte, Cellule.HAlign,
                                                              Cellule.FontStyles, Couleur, Brosse);
      Dessin.AjouterDrawHint(OptionsImage.Hint, Zones.RectImage, true);
    } else {
      Dessin.DrawStdCell(AZone, Texte, AEtat, Cellule.HAlign, Cellule.FontStyles, Couleur, Brosse, Cellule.VAlign);
    }
    break;
  case TypeAffichageCellule::caa_Shade:
    Dessin.DrawShadeCell(AZone, Texte, AEtat, Cellule.HAlign, Cellule.FontStyles);
    break;
  case TypeAffichageCellule::caa_Total:
    // The editable form is drawn without the vertical alignment, which only the plain total
    // receives.
    if (Cellule.EstEditable)
      Dessin.DrawEditableTotalCell(AZone, Texte, AEtat, Cellule.HAlign, Cellule.FTotalStyle, Cellule.FontStyles,
                                   Couleur);
    else
      Dessin.DrawTotalCell(AZone, Texte, AEtat, Cellule.HAlign, Cellule.FTotalStyle, Cellule.FontStyles, Couleur,
                           Cellule.VAlign);
    break;
  case TypeAffichageCellule::caa_Deactivated: Dessin.DrawDeactivatedCell(AZone); break;
  case TypeAffichageCellule::caa_Couleur: {
    // The cell's background is filled first, as the colour sample is inset on all four sides and
    // leaves a border of it visible. The text is not drawn for this kind.
    Dessin.FillStdCell(AZone, AEtat);
    const Integer Retrait = AdapterDPIEcran(2);
    TCanvas& Canvas = Grille->GetCanvasDessin();
    const TRect Echantillon{AZone.Left + Retrait, AZone.Top + Retrait, AZone.Right - Retrait, AZone.Bottom - Retrait};
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(Cellule.FCouleur);
    Canvas.FillRect(Echantillon);
    // FrameRect draws its outline with the brush, so the brush turns black after the sample has
    // been filled.
    Canvas.Brush().SetColor(clBlack);
    Canvas.FrameRect(Echantillon);
    break;
  }
  case TypeAffichageCellule::caa_Cumul:
    // A level below 1 is drawn as level 1; a record left at 0 therefore takes the look of the
    // first level.
    Dessin.DrawStdCumul(AZone, Texte, AEtat, std::max(Cellule.InfosCumul.FLevel, Integer(1)),
                        Cellule.InfosCumul.FLevelMax, Cellule.HAlign, Cellule.FontStyles, Couleur);
    break;
  }
}

void TInfoColonneListeSelec::DessinerCelluleOverlay(Integer, Integer ARow, const TRect& ARect, TCanvas* ACanvas,
                                                    bool ASurLigneCreation, bool& ADessine) {
  // Set before the early return, so that the grid reads false when there is no content or canvas
  // to draw with.
  ADessine = false;
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  if (!Contenu || !ACanvas) return;
  // The creation row has no data row; the content receives -1 for it, with ASurLigneCreation to
  // tell it apart.
  const Integer Ligne = ASurLigneCreation ? -1 : FListeSelec->LigneDonnees(ARow);
  Contenu->DessinerSurcouche(FListeSelec, FColContenu, Ligne, ARect, *ACanvas, ASurLigneCreation, ADessine);
}

// Draws a title cell. ARect is the caller's rectangle and is replaced by the whole block when the
// title is merged, so the caller and the custom drawing at the end see the merged area.
void TInfoColonneListeSelec::DessinerCelluleTitre(Integer, Integer ARow, TRect& ARect, TListKivDrawState AState) {
  TNorvikListe* const Grille = FListeSelec->GetGrille();
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  if (!Contenu) return;
  const Integer LigneTitre = FListeSelec->LigneTitre(ARow);
  if (FColContenu < 0) {
    DessinerCoche(-1, ARect, AState);
    return;
  }
  TPicTextPosition Position = TPicTextPosition::ptpCenterPicRightTxt;
  const TGraphic* const Image = Contenu->GetImageTitre(FListeSelec, FColContenu, LigneTitre, Position);
  auto Options = TypeOptionsAffichageTitre::Create();
  // A picture is enough to have the title drawn even when the content's options answer false. With
  // neither, the custom drawing at the end is all that happens.
  if (Contenu->GetOptionsAffichageTitre(FListeSelec, LigneTitre, FColContenu, Options) || Image) {
    const String Titre = Contenu->GetTitre(FListeSelec, FColContenu, LigneTitre);
    const String TitreCourt = Contenu->GetTitreCourt(FListeSelec, FColContenu, LigneTitre);
    const TypeInfoChar Glyphe = Contenu->GetInfoCharTitre(FListeSelec, FColContenu, LigneTitre);
    auto& Dessin = Grille->Dessin();
    if (Options.FCelluleFusionnee) {
      // Each cell of the merge paints it whole.
      QList<Integer> Cols;
      // The merge is given in content columns. Those for which ColonneGrille gives a negative
      // number are dropped, and if none remains the title keeps its own rectangle.
      for (const Integer Colonne : Options.FColsContenuFusion)
        if (const Integer Col = FListeSelec->ColonneGrille(Colonne); Col >= 0) Cols.append(Col);
      if (!Cols.isEmpty()) {
        // The columns may come in any order: grid columns 5, 3 and 4 give a block from 3 to 5. The
        // list must not be empty here, as both iterators are dereferenced below.
        const auto [Premiere, Derniere] = std::minmax_element(Cols.cbegin(), Cols.cend());
        // Title rows are numbered below zero, so a bound of 0 or more means that none is set and
        // the current row is used. The two bounds are then put in order by min and max.
        const Integer Haut = Options.FTopRowFusion < 0 ? FListeSelec->RowTitre(Options.FTopRowFusion) : ARow;
        const Integer Bas = Options.FBottomRowFusion < 0 ? FListeSelec->RowTitre(Options.FBottomRowFusion) : ARow;
        ARect = Grille->Geometrie().GetRectBloc(*Premiere, std::min(Haut, Bas), *Derniere, std::max(Haut, Bas), false);
      }
    }
    TRect Zone = ARect;
    if (!Options.FBoutonsCellule.isEmpty()) {
      // An empty title paints the background over the full rectangle before the buttons take their
      // room from Zone.
      Dessin.DrawTitle(ARect, String(), String(), false, clNone, clNone, clNone, TFontStyles());
      DisposerBoutons(Options.FBoutonsCellule, LigneTitre, Zone);
    }
    // Read after DisposerBoutons, which may just have declared an action, settings or popup button
    // on the column.
    const bool AvecBoutonsTitre = BtnTitleAction() != nullptr || BtnTitleParametre() != nullptr ||
                                  BtnTitlePopupMenu() != nullptr;
    // One form of title is drawn: glyph, picture, check, title with buttons, then plain. The first
    // three reserve the buttons' room through DisposerBoutonsTitreColonne, while
    // DessinerTitreColonne is handed the buttons themselves. An empty short title is replaced by
    // the full one in the last two.
    if (Glyphe.FCodeChar != 0 || !Glyphe.FPelmString.isEmpty())
      Dessin.DrawPelmFontTitle(DisposerBoutonsTitreColonne(Zone), Glyphe, Position, Titre, TitreCourt);
    else if (Image)
      Dessin.DrawPicTitle(DisposerBoutonsTitreColonne(Zone), Image, Position, Titre, TitreCourt);
    else if (Options.FAfficherCoche)
      Dessin.DrawStdCocheTitle(DisposerBoutonsTitreColonne(Zone), Options.FEtatCocheSelec);
    else if (AvecBoutonsTitre)
      DessinerTitreColonne(Zone, Titre, TitreCourt.isEmpty() ? Titre : TitreCourt, BtnTitlePopupMenu(),
                           BtnTitleAction(), BtnTitleParametre(), false, ParametresCouleursTitre, StylePolice,
                           TitrePersonnalise);
    else
      Dessin.DrawTitle(Zone, Titre, TitreCourt.isEmpty() ? Titre : TitreCourt, false, clNone, clNone, clNone,
                       TFontStyles());
  }
  Contenu->DessinerTitrePersonnalise(FListeSelec, LigneTitre, FColContenu, Grille->GetCanvasDessin(), ARect);
}

// The creation row is asked of the content as row -1 and drawn with a fixed look, without
// consulting the display options.
void TInfoColonneListeSelec::DessinerCelluleCreation(Integer, Integer, TRect& ARect, TListKivDrawState AState) {
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  TNorvikListe* const Grille = FListeSelec->GetGrille();
  if (!Contenu || FColContenu < 0) {
    Grille->Dessin().FillStdCell(ARect, AState);
    return;
  }
  Grille->Dessin().DrawStdCell(ARect, Contenu->GetTexte(FListeSelec, FColContenu, -1), AState,
                               TAlignment::taLeftJustify, TFontStyles(), 0, TBrushStyle::bsSolid,
                               TVerticalAlignment::taAlignTop);
}

// Ends an entry in one of two ways: the creation row goes through CreerLigne, a data row through
// ModifierCellule. Both outputs are preset to no key and no continuation, which is what the early
// returns report.
void TInfoColonneListeSelec::AppliquerProcedureEdition(Integer, Integer ARow, TypeToucheDeValidation& AToucheFinale,
                                                       bool& AContinuerEdition) {
  AToucheFinale = TypeToucheDeValidation::tvAucune;
  AContinuerEdition = false;
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  if (!Contenu || FColContenu < 0) return;
  const Integer Ligne = FListeSelec->LigneDonnees(ARow);
  // Tested before the negative row is refused below, so that the creation row is recognised
  // whatever number LigneDonnees gives it.
  if (FListeSelec->EstLigneCreation(Ligne)) {
    const bool Creee = FListeSelec->CreerLigne(FColContenu, false);
    const QList<Integer>& Creation = FListeSelec->GetColonnesCreation();
    // With creation columns 0, 2 and 5, a successful commit in 0 or 2 goes on to the next entry;
    // in 5 it goes on only with cSelecItererCreation. An empty list of columns also depends on
    // that option.
    AContinuerEdition = Creee && (FListeSelec->GetOptions().Contient(TypeOptionListeSelec::cSelecItererCreation) ||
                                  (!Creation.isEmpty() && FColContenu != Creation.last()));
    // A refused or abandoned creation gives no final key: the grid's creation pass ends on it.
    if (Creee) AToucheFinale = TypeToucheDeValidation::tvRetour;
    return;
  }
  if (Ligne < 0) return;
  // The content hands back the next row when entry goes on down the column; a row above, or further down,
  // is modified in its turn, as long as it is a row of the list.
  TNorvikListe* const Grille = FListeSelec->GetGrille();
  // Precedente is the row last modified and Rendue the row handed back. From row 4, a return of 5
  // ends the loop and goes on, and 4 ends it without going on. A return of 9 modifies row 9 at
  // once, and entry goes on if that call hands back 10.
  Integer Precedente = Ligne;
  Integer Rendue = Ligne;
  bool Applique = FListeSelec->ModifierCellule(Rendue, FColContenu, false);
  // Rendue counts data rows, hence the fixed rows taken off the bound. A row outside the list ends
  // the loop, and the test below then refuses to go on unless it directly follows Precedente.
  while ((Rendue < Precedente || Rendue > Precedente + 1) && Rendue >= 0 &&
         Rendue < Grille->RowCount() - Grille->FixedRows()) {
    Precedente = Rendue;
    Applique = FListeSelec->ModifierCellule(Rendue, FColContenu, false);
  }
  // Only the last modification's result counts here, as each pass of the loop replaces Applique.
  AContinuerEdition = Applique && Rendue == Precedente + 1;
  // The list is told of the end of the entry in both cases, with the decision already made.
  FListeSelec->ApresEditionEnPlace(AContinuerEdition);
  if (AContinuerEdition) AToucheFinale = TypeToucheDeValidation::tvRetour;
}

// Content column -1 here means the total row's title, unlike in DessinerCellule, where it is the
// check column. A column without content, or the check column itself, gives an empty cell and
// still returns true.
bool TInfoColonneListeSelec::GetFixedBottomTitleInfosCell(Integer ALigneTotal, TListKivDrawState& AState,
                                                          TypeInfosCell& AInfosCell) {
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  if (!Contenu || FColContenu < 0) {
    AInfosCell.CreateStd(String(), TAlignment::taLeftJustify, String());
    return true;
  }
  auto Options = TypeOptionsAffichageCellule::Create(FListeSelec->GetGrille(), ALigneTotal, false);
  // Right alignment is set before the content receives the options for the text, and is read back
  // after that call.
  Options.HAlign = TAlignment::taRightJustify;
  auto OptionsImage = TypeOptionsAffichageImageCellule::Create();
  const TGraphic* const Image = Contenu->GetImageLigneTotal(FListeSelec, -1, ALigneTotal, OptionsImage);
  const String Texte = Contenu->GetTexteLigneTotal(FListeSelec, -1, ALigneTotal, Options);
  const String Hint = Contenu->GetHintLigneTotal(FListeSelec, -1, ALigneTotal);
  if (Image) {
    AInfosCell.CreateImageDonnee(Image, OptionsImage.HAlign, OptionsImage.Hint, OptionsImage.VAlign);
    // The picture's record is created first, then completed with the text, its own alignment and
    // the row's hint; the picture keeps its separate hint.
    AInfosCell.FTexte = Texte;
    AInfosCell.FTxtHAlign = Options.HAlign;
    AInfosCell.FHint = Hint;
  } else {
    AInfosCell.CreateStd(Texte, Options.HAlign, Hint);
  }
  AInfosCell.FFontStyle = Options.FontStyles;
  // A picture keeps the look it was created with, even if the options ask for a total.
  if (Options.FTypeCellule == TypeAffichageCellule::caa_Total && !Image) {
    AInfosCell.FLookCell = TypeLookCell::lcTotal;
    AInfosCell.FTotalStyle = Options.FTotalStyle;
  }
  // The options' states, with the alternate one for their rank, are added to those the caller
  // passed in.
  AState = AState + Options.GetState(EtatAlterne(Options));
  return true;
}

void TInfoColonneListeSelec::DessinerFixedBottomRow(Integer ACol, Integer ARow, const TRect& ACellRect,
                                                    TListKivDrawState AState) {
  TNorvikListe* const Grille = FListeSelec->GetGrille();
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  if (!Contenu || FColContenu < 0) {
    Grille->Dessin().FillStdCell(ACellRect, AState);
    return;
  }
  // Painting names the row after the data rows, a copy by its rank.
  const Integer LigneTotal = ARow >= Grille->RowCount() ? ARow - Grille->RowCount() : ARow;
  TCellulePreparee Cellule;
  Cellule.Options = TypeOptionsAffichageCellule::Create(Grille, LigneTotal, false);
  // The dark total look is set before the content is asked, so that it serves as the starting
  // point for the options.
  Cellule.Options.InitTotal(TypeTotalStyle::tsDarkTotal);
  Cellule.Image = Contenu->GetImageLigneTotal(FListeSelec, FColContenu, LigneTotal, Cellule.OptionsImage);
  Cellule.Texte = Contenu->GetTexteLigneTotal(FListeSelec, FColContenu, LigneTotal, Cellule.Options);
  TRect Zone = ACellRect;
  Integer Colonne = FColContenu;
  Integer Ligne = LigneTotal;
  // Just the zone matters after this call: the text and picture were already taken from this
  // column, and Colonne and Ligne are not read again. ARow is passed as the grid gave it, not as
  // the rank.
  if (Cellule.Options.FusionLigneEntiere)
    FListeSelec->AppliquerFusion(ACol, ARow, Cellule.Options, false, Zone, Colonne, Ligne);
  PeindreCellule(Zone, Cellule, Cellule.Options.GetState(EtatAlterne(Cellule.Options)) + AState);
  Contenu->ApresDessinLigneTotal(FListeSelec, FColContenu, LigneTotal, Cellule.Options, Grille->GetCanvasDessin(),
                                 Zone);
}

// The check column is not filtered out: its double clicks reach the content with column -1, as its
// hints do in HintFixedBottomRow.
void TInfoColonneListeSelec::DoubleClickFixedBottomRow(Integer, Integer ALigneTotal) {
  if (TContenuSelec* const Contenu = FListeSelec->GetContenu())
    Contenu->SurDoubleClicLigneTotal(FListeSelec, FColContenu, ALigneTotal);
}

String TInfoColonneListeSelec::HintFixedBottomRow(Integer ALigneTotal) {
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  return Contenu ? Contenu->GetHintLigneTotal(FListeSelec, FColContenu, ALigneTotal) : String();
}
