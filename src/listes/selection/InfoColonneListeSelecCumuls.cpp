// A selection list's columns on group rows (what a group row shows, asked of the content for the row the group
// stands on, and its check) and the room that a cell's indentation, margins and right offset take beside its
// text, with the text colour that a selected cell may keep.

#include "listes/selection/InfoColonneListeSelec.h"

#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/selection/ContenuSelec.h"
#include "listes/selection/ZvListeSelec.h"

#include <algorithm>

namespace {

bool EstCocheInactiveListeSelec(TListeSelec& AListe, TContenuSelec& AContenu, Integer ALigne) {
  return !AListe.GetEnabled() || AListe.GetOptions().Contient(TypeOptionListeSelec::cSelecLectureSeule) ||
         !AContenu.EstCocheModifiable(ALigne);
}

bool EstGroupeDessineParLaColonne(const TypeInfoCumul& ACumul) {
  return ACumul.DessinCumul == TypeDessinCumul::dcLigneCustom || ACumul.DessinCumul == TypeDessinCumul::dcCustom;
}

}  // namespace

bool TInfoColonneListeSelec::EstPetiteCoche(Integer ALigne) {
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  if (Contenu->CocheIsolee(FListeSelec, ALigne) || Contenu->AvecGrandeCoche(ALigne)) return false;
  if (ALigne < 0 || FListeSelec->FRangsColonnes.isEmpty()) return true;
  // A group row is known by its first column's kind.
  auto Options = TypeOptionsAffichageCellule::Create(FListeSelec->GetGrille(), ALigne, false);
  Contenu->GetOptionsAffichage(FListeSelec, FListeSelec->FRangsColonnes.first(), ALigne, Options);
  return Options.FTypeCellule != TypeAffichageCellule::caa_Cumul;
}

bool TInfoColonneListeSelec::CelluleCoche(Integer ALigne, TypeInfosCell& AInfosCell) {
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  if (!Contenu->AvecCoche(ALigne)) return false;
  const bool Inactive = EstCocheInactiveListeSelec(*FListeSelec, *Contenu, ALigne);
  AInfosCell.CreateCoche(ImageCoche(FListeSelec->GetEtatCoche(ALigne), Inactive), EstPetiteCoche(ALigne));
  return true;
}

bool TInfoColonneListeSelec::CompleterInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul,
                                                 TypeInfosCell& AInfosCell) {
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  if (!Contenu) return true;
  const Integer Ligne = Contenu->GetLigneDuNumero(FListeSelec, ANumero);
  const bool Groupe = AInfosCumul.FLevel < AInfosCumul.FLevelMax;
  if (Ligne < 0 || Ligne >= FListeSelec->GetNbLignes()) return true;
  if (FColContenu < 0) {
    if (!EstCocheInactiveListeSelec(*FListeSelec, *Contenu, Ligne))
      AInfosCumul.OptionsCumul.Include(TypeOptionCumul::ocEditable);
    // The grid draws a group row's check from this record: a group drawn across the row has no other.
    if (Groupe) CelluleCoche(Ligne, AInfosCell);
    return true;
  }
  auto Options = TypeOptionsAffichageCellule::Create(FListeSelec->GetGrille(), Ligne, false);
  Options.InfosCumul = AInfosCumul;
  if (FListeSelec->GetOptions().Contient(TypeOptionListeSelec::cSelecCentrer)) Options.HAlign = TAlignment::taCenter;
  Options.EstEditable = FListeSelec->EstCelluleEditable(FColContenu, Ligne);
  const bool Dessiner = Contenu->GetOptionsAffichage(FListeSelec, FColContenu, Ligne, Options);
  if (Options.EstEditable) AInfosCumul.OptionsCumul.Include(TypeOptionCumul::ocEditable);
  // The last level is a row of the list, painted as its cells; a group drawn by the column paints itself.
  if (!Groupe || !Dessiner || EstGroupeDessineParLaColonne(AInfosCumul)) return true;
  // A merged cell shows its first column's content.
  Integer Colonne = FColContenu;
  Integer LigneContenu = Ligne;
  TRect Zone;
  FListeSelec->AppliquerFusion(FListeSelec->ColonneGrille(FColContenu), Ligne + FListeSelec->GetGrille()->FixedRows(),
                               Options, false, Zone, Colonne, LigneContenu);
  TypeOptionsAffichageImageCellule OptionsGlyphe;
  const TypeInfoChar Glyphe = Contenu->GetInfoChar(FListeSelec, Colonne, LigneContenu, OptionsGlyphe);
  if (Glyphe.FCodeChar != 0 || !Glyphe.FPelmString.isEmpty()) {
    AInfosCell.CreatePelmFontInfos(Glyphe, OptionsGlyphe.HAlign, OptionsGlyphe.VAlign);
  } else if (Options.FAfficherEnHtml) {
    THtmlDocument* const Document = FListeSelec->GetOptions().Contient(TypeOptionListeSelec::cSelecAvecDocumentHtml)
                                        ? Contenu->GetDocumentHtml(FListeSelec, Colonne, LigneContenu)
                                        : nullptr;
    if (Document)
      AInfosCell.CreateHtmlCache(Document);
    else
      AInfosCell.CreateHtmlStd(Contenu->GetTexte(FListeSelec, Colonne, LigneContenu));
  } else {
    AInfosCell.CreateStd(Contenu->GetTexte(FListeSelec, Colonne, LigneContenu), Options.HAlign, String());
  }
  AInfosCell.AppliquerStylePolice(Options.FontStyles);
  if (Options.FontColor != CouleurTexteAucune) AInfosCell.AppliquerCouleurPolice(Options.FontColor);
  return true;
}

void TInfoColonneListeSelec::DessinerCumulPersonnalise(Cardinal ANumero, const TRect& ACellRect, const TRect&,
                                                       TListKivDrawState AState, const TypeInfoCumul& AInfosCumul) {
  TContenuSelec* const Contenu = FListeSelec->GetContenu();
  if (!Contenu) return;
  const Integer Ligne = Contenu->GetLigneDuNumero(FListeSelec, ANumero);
  if (Ligne < 0 || Ligne >= FListeSelec->GetNbLignes()) return;
  if (FColContenu < 0) {
    DessinerCoche(Ligne, ACellRect, AState);
    return;
  }
  TNorvikListe* const Grille = FListeSelec->GetGrille();
  TCellulePreparee Cellule;
  TypeOptionsAffichageCellule& Options = Cellule.Options;
  Options = TypeOptionsAffichageCellule::Create(Grille, Ligne, false);
  Options.InfosCumul = AInfosCumul;
  if (FListeSelec->GetOptions().Contient(TypeOptionListeSelec::cSelecCentrer)) Options.HAlign = TAlignment::taCenter;
  Options.FEstSelectionne = AState.Contient(TKivDrawState::gdSelected) &&
                            !FListeSelec->GetOptions().Contient(TypeOptionListeSelec::cSelecSansColorierSelection);
  Options.EstEditable = FListeSelec->EstCelluleEditable(FColContenu, Ligne);
  if (AInfosCumul.AvecCouleurs) Options.InitCumul(std::max(AInfosCumul.FLevel, Integer(1)), Options.EstEditable);
  const bool Dessiner = Contenu->GetOptionsAffichage(FListeSelec, FColContenu, Ligne, Options);
  // The grid leaves the room after the group's arrow and buttons.
  TRect Zone = ACellRect;
  Integer Colonne = FColContenu;
  if (Dessiner) FusionnerCumulPersonnalise(Ligne, Options, AInfosCumul, Zone, Colonne);
  // A merge's text goes out once, from its first column.
  if (Grille->Dessin().EstEnExport() && Colonne != FColContenu) return;
  Zone.Right -= Options.MargeDroite;
  Cellule.Image = Contenu->GetImage(FListeSelec, Colonne, Ligne, Cellule.OptionsImage);
  TListKivDrawState Etat = AState;
  if (!Options.FEstSelectionne) Etat.Exclude(TKivDrawState::gdSelected);
  if (Dessiner || Cellule.Image) {
    Cellule.Texte = Contenu->GetTexte(FListeSelec, Colonne, Ligne);
    if (Options.FAfficherEnHtml && FListeSelec->GetOptions().Contient(TypeOptionListeSelec::cSelecAvecDocumentHtml))
      Cellule.Document = Contenu->GetDocumentHtml(FListeSelec, Colonne, Ligne);
    Cellule.Glyphe = Contenu->GetInfoChar(FListeSelec, Colonne, Ligne, Cellule.OptionsGlyphe);
    PeindreCellule(Zone, Cellule, Etat);
  }
  Contenu->ApresDessinCellule(FListeSelec, Colonne, Ligne, Options, Grille->GetCanvasDessin(), Zone);
}

void TInfoColonneListeSelec::FusionnerCumulPersonnalise(Integer ALigne, const TypeOptionsAffichageCellule& AOptions,
                                                        const TypeInfoCumul& AInfosCumul, TRect& AZone,
                                                        Integer& AColonne) {
  TNorvikListe* const Grille = FListeSelec->GetGrille();
  const TRect Cellule = AZone;
  Integer LigneContenu = ALigne;
  // A group row is one row: only its columns merge.
  FListeSelec->AppliquerFusion(FListeSelec->ColonneGrille(FColContenu), ALigne + Grille->FixedRows(), AOptions, false,
                               AZone, AColonne, LigneContenu);
  if (AZone.Left == Cellule.Left) return;
  // Whichever of its cells the grid paints, the merge keeps the group's arrow and buttons when it covers them.
  const Integer FinFleche = Grille->DessinCellule().GetXFinBoutonsCumul(AInfosCumul);
  if (FinFleche < AZone.Right) AZone.Left = std::max(AZone.Left, FinFleche);
}

void TInfoColonneListeSelec::AppliquerRetraits(TRect& AZone, const TypeOptionsAffichageCellule& ACellule,
                                               TListKivDrawState AEtat) {
  Integer Retrait = 0;
  if (ACellule.Indentation > 0) {
    // As wide as a group row of that level indents its text, which starts after the check column.
    TypeInfoCumul Niveau;
    Niveau.CreateLevel(false, ACellule.Indentation, ACellule.Indentation + 1, TypeDessinCumul::dcLigne);
    TNorvikListe* const Grille = FListeSelec->GetGrille();
    Retrait = Grille->DessinCellule().GetIndentationCumul(Niveau) - Grille->GetLargeurColonneCoche();
  }
  const Integer Decalage = std::max(ACellule.DecalageDroiteTexte, Integer(0));
  if (Retrait == 0 && Decalage == 0 && ACellule.MargeGauche <= 0 && ACellule.MargeDroite <= 0) return;
  FListeSelec->GetGrille()->Dessin().FillStdCell(AZone, AEtat);
  AZone.Left += Retrait + ACellule.MargeGauche;
  AZone.Right -= ACellule.MargeDroite + Decalage;
}

bool TInfoColonneListeSelec::GarderCouleurSurSelection(const TRect& AZone, const TypeOptionsAffichageCellule& ACellule,
                                                       TListKivDrawState& AEtat) {
  if (!ACellule.FontColorMemeSurSelection || !AEtat.Contient(TKivDrawState::gdSelected)) return false;
  FListeSelec->GetGrille()->Dessin().FillStdCell(AZone, AEtat);
  AEtat.Exclude(TKivDrawState::gdSelected);
  return true;
}
