/*
 * Paints one column of a selection list, for data rows, title rows and the creation row. At each
 * paint the list is asked for its grid and its current content, so a list without content is
 * handled here by plain background or by drawing nothing. A negative content column goes to the
 * check painting; the others ask the content for options, picture, text and glyph, in that order,
 * and then choose one drawing procedure. Both the data path and the title path end with a call
 * that lets the content draw over the result.
 */
#include "gui/selection/InfoColonneListeSelec.h"

#include "gui/fondation/AdaptationDPI.h"
#include "gui/listes/composant/ZvSkinListe.h"
#include "gui/selection/ContenuSelec.h"
#include "gui/selection/ZvListeSelec.h"
#include "vcl/graphiques/Images.h"

// The pseudo states share the pictures of the plain ones. The unticked state leaves the switch, so
// a value outside the listed cases also gets the empty box.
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

// The list is kept as a bare pointer and used at each paint, so it must outlive the column.
TInfoColonneListeSelec::TInfoColonneListeSelec(TListeSelec* AListeSelec, const String& ANom, Integer AColContenu,
                                               Integer ALargeur, const String& ADefaultHintCelluleTitre, bool AEditable)
    : FListeSelec(AListeSelec), FColContenu(AColContenu), FLargeurDefaut(ALargeur) {
  CreateNom(ANom, ALargeur, ADefaultHintCelluleTitre);
  SetEditable(AEditable);
}

// A negative ALigne stands for the general check in the title. The background is filled before the
// tests, so that each early return below leaves a painted cell.
void TInfoColonneListeSelec::DessinerCoche(Integer ALigne, const TRect& ARect, TListKivDrawState AState) {
  TNorvikListe* const Grille = FListeSelec->GetGrille();
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  Grille->Dessin().FillStdCell(ARect, AState);
  if (!Contenu) return;
  // The option removes only the title's check; rows from 0 up keep theirs.
  if (ALigne < 0 && FListeSelec->GetOptions().Contient(TypeOptionListeSelec::cSelecSansCocheGenerale)) return;
  const TypeEtatCoche Etat = FListeSelec->GetEtatCoche(ALigne);
  // ARect is const, so the content receives this copy. The check is then drawn in the copy, and a
  // change made to it moves the check but not the background.
  TRect Rect = ARect;
  // AvecCoche is asked first: for a row without a check, AvantDessinCoche is not called. A false
  // answer from either one leaves just the background.
  if (!Contenu->AvecCoche(ALigne) ||
      !Contenu->AvantDessinCoche(FListeSelec, ALigne, Rect, Etat, Grille->GetCanvasDessin()))
    return;
  // One reason is enough for the inactive picture: the whole list disabled, the whole list
  // read-only, or this row's check not modifiable.
  const bool Inactive = !FListeSelec->GetEnabled() ||
                        FListeSelec->GetOptions().Contient(TypeOptionListeSelec::cSelecLectureSeule) ||
                        !Contenu->EstCocheModifiable(ALigne);
  const TypeCocheSelec Image = ImageCoche(Etat, Inactive);
  if (ALigne < 0) {
    Grille->Dessin().DrawStdCocheTitle(Rect, Image);
    return;
  }
  const bool Petite = !Contenu->CocheIsolee(FListeSelec, ALigne) && !Contenu->AvecGrandeCoche(ALigne);
  Grille->Dessin().DrawStdCoche(Rect, Image, Petite);
}

// Settles what to draw in Cellule, Etat and Zone first, and paints afterwards. AState keeps the
// grid's own view of the cell, while Etat is the one handed to the drawing.
void TInfoColonneListeSelec::DessinerCellule(Integer, Integer ARow, TRect& ARect, TListKivDrawState AState) {
  TNorvikListe* const Grille = FListeSelec->GetGrille();
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  const Integer Ligne = FListeSelec->LigneDonnees(ARow);
  // Data rows run from 0 to GetNbLignes() - 1. Since rows outside that range stop here, the check
  // painting below gets no negative row from this method; the general check is asked for by the
  // title.
  if (!Contenu || Ligne < 0 || Ligne >= FListeSelec->GetNbLignes()) {
    Grille->Dessin().FillStdCell(ARect, AState);
    return;
  }
  if (FColContenu < 0) {
    DessinerCoche(Ligne, ARect, AState);
    return;
  }
  const TypeOptionsListeSelec Options = FListeSelec->GetOptions();
  // The list's own settings go into Cellule before GetOptionsAffichage is called, so the content
  // starts from them and has the last word on alignment, selection and editability.
  auto Cellule = TypeOptionsAffichageCellule::Create(Grille, Ligne, AState.Contient(TKivDrawState::gdFixed));
  if (Options.Contient(TypeOptionListeSelec::cSelecCentrer)) Cellule.HAlign = TAlignment::taCenter;
  Cellule.FEstSelectionne = AState.Contient(TKivDrawState::gdSelected) &&
                            !Options.Contient(TypeOptionListeSelec::cSelecSansColorierSelection);
  Cellule.EstEditable = !AState.Contient(TKivDrawState::gdNotEditable) &&
                        FListeSelec->EstCelluleEditable(FColContenu, Ligne);
  const bool Dessiner = Contenu->GetOptionsAffichage(FListeSelec, FColContenu, Ligne, Cellule);
  auto OptionsImage = TypeOptionsAffichageImageCellule::Create();
  const TGraphic* const Image = Contenu->GetImage(FListeSelec, FColContenu, Ligne, OptionsImage);
  TListKivDrawState Etat = AState;
  // Without this, a cell that the list or the content wants uncoloured would still be drawn as
  // selected, because the grid set the flag in AState.
  if (!Cellule.FEstSelectionne) Etat.Exclude(TKivDrawState::gdSelected);
  // A picture is enough to have the cell drawn, even when GetOptionsAffichage answered false.
  if (Dessiner || Image) {
    // A text meant for the CSV export stays empty on screen, where the picture stands alone; while
    // the grid exports, it is fetched.
    String Texte;
    if (!OptionsImage.TextePourExportCSVUniquement || Grille->EstEnExport())
      Texte = Contenu->GetTexte(FListeSelec, FColContenu, Ligne);
    auto OptionsGlyphe = TypeOptionsAffichageImageCellule::Create();
    const TypeInfoChar Glyphe = Contenu->GetInfoChar(FListeSelec, FColContenu, Ligne, OptionsGlyphe);
    TRect Zone = ARect;
    // The drawing below covers only Zone, so the whole cell is filled first to paint the margins.
    // A cell from 0 to 100 with margins 10 and 5 leaves a Zone from 10 to 95.
    if (Cellule.MargeGauche > 0 || Cellule.MargeDroite > 0) {
      Grille->Dessin().FillStdCell(ARect, Etat);
      Zone.Left += Cellule.MargeGauche;
      Zone.Right -= Cellule.MargeDroite;
    }
    if (Image) FMargeLargeurMaxCol = Image->Width() + AdapterDPIEcran(8);
    const TColor Couleur = Cellule.FontColor == CouleurTexteAucune ? TColor(0) : Cellule.FontColor;
    auto& Dessin = Grille->Dessin();
    // HTML comes before a glyph, and a glyph before the cell type. FTypeCellule and the picture
    // therefore count only when the cell has neither.
    if (Cellule.FAfficherEnHtml) {
      Dessin.DrawStdHTML(Zone, Texte, Etat, !Cellule.FConserverFondCelluleHtml);
    } else if (Glyphe.FCodeChar != 0 || !Glyphe.FPelmString.isEmpty()) {
      // A centred glyph leaves no room for a text.
      Dessin.DrawPelmFontCell(Zone, Glyphe, Etat, OptionsGlyphe.HAlign, OptionsGlyphe.VAlign,
                              OptionsGlyphe.HAlign == TAlignment::taCenter ? String() : Texte, Cellule.HAlign,
                              Cellule.FontStyles, Couleur, Cellule.BrushStyle);
    } else {
      switch (Cellule.FTypeCellule) {
      case TypeAffichageCellule::caa_Standard:
        if (Image) {
          if (OptionsImage.HAlign == TAlignment::taLeftJustify) {
            // A strip before a left picture.
            const Integer Bande = AdapterDPIEcran(2);
            // Zone starts after the strip, so DrawPicCell does not paint these pixels. With Left
            // at 10 and no scaling, the strip covers 10 to 12.
            Dessin.FillStdCell(TRect{Zone.Left, Zone.Top, Zone.Left + Bande, Zone.Bottom}, Etat);
            Zone.Left += Bande;
          }
          Dessin.DrawPicCell(Zone, Image, Etat, OptionsImage.HAlign, OptionsImage.VAlign, Texte, Cellule.HAlign,
                             Cellule.FontStyles, Couleur, Cellule.BrushStyle);
        } else {
          Dessin.DrawStdCell(Zone, Texte, Etat, Cellule.HAlign, Cellule.FontStyles, Couleur, Cellule.BrushStyle,
                             Cellule.VAlign);
        }
        break;
      case TypeAffichageCellule::caa_Shade:
        Dessin.DrawShadeCell(Zone, Texte, Etat, Cellule.HAlign, Cellule.FontStyles);
        break;
      case TypeAffichageCellule::caa_Total:
        Dessin.DrawTotalCell(Zone, Texte, Etat, Cellule.HAlign, Cellule.FTotalStyle, Cellule.FontStyles, Couleur,
                             Cellule.VAlign);
        break;
      case TypeAffichageCellule::caa_Deactivated: Dessin.DrawDeactivatedCell(Zone); break;
      // A colour sample replaces the text. Unscaled, a 50 by 20 zone gives a 46 by 16 sample.
      case TypeAffichageCellule::caa_Couleur: {
        Dessin.FillStdCell(Zone, Etat);
        const Integer Retrait = AdapterDPIEcran(2);
        TCanvas& Canvas = Grille->GetCanvasDessin();
        const TRect Echantillon{Zone.Left + Retrait, Zone.Top + Retrait, Zone.Right - Retrait, Zone.Bottom - Retrait};
        Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        Canvas.Brush().SetColor(Cellule.FCouleur);
        Canvas.FillRect(Echantillon);
        // FrameRect draws with the brush, not the pen, hence the change of colour between the fill
        // and the frame.
        Canvas.Brush().SetColor(clBlack);
        Canvas.FrameRect(Echantillon);
        break;
      }
      case TypeAffichageCellule::caa_Cumul:
        // A level of 0 or below is drawn as level 1; the maximum is passed on unchanged.
        Dessin.DrawStdCumul(Zone, Texte, Etat, std::max(Cellule.InfosCumul.FLevel, Integer(1)),
                            Cellule.InfosCumul.FLevelMax, Cellule.HAlign, Cellule.FontStyles, Couleur);
        break;
      }
    }
  } else {
    Grille->Dessin().FillStdCell(ARect, Etat);
  }
  // Reached whether the cell was drawn or just filled. The content gets the full ARect, not the
  // Zone reduced by the margins.
  Contenu->ApresDessinCellule(FListeSelec, FColContenu, Ligne, Cellule, Grille->GetCanvasDessin(), ARect);
}

void TInfoColonneListeSelec::DessinerCelluleTitre(Integer, Integer ARow, TRect& ARect, TListKivDrawState AState) {
  TNorvikListe* const Grille = FListeSelec->GetGrille();
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  if (!Contenu) return;
  // Title rows are numbered backwards from the data: with two fixed rows, rows 0 and 1 become -2
  // and -1.
  const Integer LigneTitre = ARow - Grille->FixedRows();
  if (FColContenu < 0) {
    DessinerCoche(-1, ARect, AState);
    return;
  }
  auto Options = TypeOptionsAffichageTitre::Create();
  // A false answer skips the standard title only; DessinerTitrePersonnalise still runs. Mind the
  // argument order: this call and that one take the title row before the column, GetTitre and
  // GetTitreCourt the column before the row, and both are Integer.
  if (Contenu->GetOptionsAffichageTitre(FListeSelec, LigneTitre, FColContenu, Options)) {
    const String Titre = Contenu->GetTitre(FListeSelec, FColContenu, LigneTitre);
    const String TitreCourt = Contenu->GetTitreCourt(FListeSelec, FColContenu, LigneTitre);
    if (Options.FAfficherCoche)
      Grille->Dessin().DrawStdCocheTitle(ARect, Options.FEtatCocheSelec);
    else
      Grille->Dessin().DrawTitle(ARect, Titre, TitreCourt.isEmpty() ? Titre : TitreCourt, false, clNone, clNone, clNone,
                                 TFontStyles());
  }
  Contenu->DessinerTitrePersonnalise(FListeSelec, LigneTitre, FColContenu, Grille->GetCanvasDessin(), ARect);
}

// The creation row has no data row, so its text is asked for with row -1. The check column gets
// plain background.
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
