#include "listes/listes/grille/NorvikListe.h"

#include "plateforme/ALaSortie.h"

#include <algorithm>

void TNorvikListe::OuvrirCanvasExport(TModeExport AMode) {
  AppliquerPoliceNormale();
  FCanvasExport = std::make_unique<TCanvasExportCSV>(FCanvasImage.Font(), GetEcart4(), GetEcart2(), AMode);
}

bool TNorvikListe::ExporterTexteCellule(const TRect& ARect, TRect& ARectTexte, Integer ADecalage, const String& ATexte,
                                        TFontStyles AStyle, TColor ACouleur) {
  ARectTexte = ARect;
  if (!FCanvasExport) return false;
  FCanvasExport->Font().SetStyle(AStyle);
  FCanvasExport->Font().SetColor(ACouleur);
  const TSize Taille = FCanvasExport->AjouterTexte(ARect.Left + ADecalage, ARect.Top, ATexte);
  if (Taille.cx > 0) ARectTexte = Bounds(ARect.Left + ADecalage, ARect.Top, Taille.cx, Taille.cy);
  return true;
}

bool TNorvikListe::ExporterTexteXY(Integer AX, Integer AY, const String& ATexte, TFontStyles AStyle, TColor ACouleur) {
  TRect Ignore;
  return ExporterTexteCellule(Rect(AX, AY, AX, AY), Ignore, 0, ATexte, AStyle, ACouleur);
}

void TNorvikListe::PreparerCelluleExport(const TRect& ARect) {
  if (FCanvasExport) FCanvasExport->PrepareNextCellExportCSV(ARect);
}

void TNorvikListe::EtendreRectExport(const TRect& ARect) {
  if (FCanvasExport) FCanvasExport->UpdateRect(ARect);
}

Integer TNorvikListe::GetLargeurExport() const { return FCanvasExport ? FCanvasExport->GetWidth() : 0; }

const TGraphic* TNorvikListe::GetGraphicExport() const { return FCanvasExport ? FCanvasExport->Graphic() : nullptr; }

String TNorvikListe::GetTexteExport() const { return FCanvasExport ? FCanvasExport->GetTexte() : String(); }

bool TNorvikListe::EstExportTaille() const {
  return FCanvasExport && FCanvasExport->ModeExport() == TModeExport::meCalcSize;
}

bool TNorvikListe::EstExportInfosCell() const {
  return FCanvasExport && FCanvasExport->ModeExport() == TModeExport::meCalcInfoCell;
}

Integer TNorvikListe::CalculerLargeurOptimale(Integer ACol, bool AAppliquer) {
  if (ACol < 0 || ACol >= FColCount) return 0;
  Integer Largeur = 0;
  bool Accepter = true;
  FProprietaire.SurCalculerLargeurOptimale(ACol, Largeur, Accepter);
  if (!Accepter) return Largeur;
  TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(ACol);
  if (Largeur == 0 && Colonne != nullptr && Colonne->ChaineTypeCol.Initialized()) {
    AppliquerPoliceNormale();
    GetCanvasDessin().Font().SetStyle(Colonne->ChaineTypeCol.FFontStyle);
    Largeur = GetCanvasDessin().TextWidth(Colonne->ChaineTypeCol.ToString(TypeInfoCellExport::iceDefault));
  }
  Integer Place = -1;
  if (Largeur == 0) {
    // Every row drawn as painting would draw it, into a canvas that only measures.
    TListKivDrawInfo Info;
    CalcDrawInfo(Info);
    OuvrirCanvasExport(TModeExport::meCalcSize);
    const TALaSortie Fermer([this] { FermerCanvasExport(); });
    TLigneMetaInfosCells Ligne;
    TMetaInfosCell& Meta = FMetaInfosCell;
    const TListKivDrawState Fixe{TKivDrawState::gdFixed, TKivDrawState::gdNotEditable};
    bool Donnees = false;
    for (Integer Row = 0; Row < FRowCount; ++Row) {
      if (Row >= FFixedRows) {
        if (!Donnees) {
          FProprietaire.SurSauverPointeurs();
          FProprietaire.SurAccederAuPremier({ACol, Row});
          Donnees = true;
        } else {
          FProprietaire.SurAvancer({ACol, Row});
        }
      }
      TRect Zone = Rect(0, 0, GetLargeurColonneBrute(ACol), GetHauteurLigne(Row));
      if (FAvecFusionCellules && Row >= FFixedRows) {
        // A span is measured once, from its first column, over its whole width.
        TypeSpanCellule Span;
        if (GetSpanCellule({ACol, Row}, Span, true)) {
          if (Span.PremiereColonne != ACol) continue;
          Zone.Right = Span.Droite - Span.Gauche;
        }
      }
      Meta.Invalider();
      Meta.FInitialized = true;
      Meta.FInfosCell.Borders = TypeInfosCell().Borders;
      Meta.AssignPosCellRect(ACol, Row, Zone);
      Meta.FInfoCol = Colonne;
      Meta.FCadran = TypeCadran::cCentral;
      Meta.FState = Row < FFixedRows ? Fixe : TListKivDrawState{};
      if (Row >= FFixedRows) {
        Ligne.ViderInfosCumul();
        if (GetNumeroArticleLigne(Row, Ligne.NumeroArticle, false))
          FInterfaceur->GetInfosCumul(Ligne.NumeroArticle, Ligne.InfosCumul);
        RemplirCellule(Meta, Ligne);
      }
      FCanvasExport->PrepareNextCellExportCSV(Zone);
      DessinerCelluleListe(Info, Meta);
      Largeur = std::max(Largeur, FCanvasExport->GetWidth());
    }
    MesurerLignesFixesBas(Colonne, ACol, Largeur);
    Place = FProprietaire.LargeurPourColonnes();
    if (Donnees) FProprietaire.SurRestaurerPointeurs();
  }
  if (Largeur <= 0) return Largeur;
  Largeur = BornerLargeurColonne(ACol, Largeur) + 2 * GetEcart4();
  if (!AAppliquer) return std::max(Largeur, FDefaultRowHeight);
  if (Place < 0) Place = Width();
  Largeur = std::clamp(Largeur, FDefaultRowHeight, std::max(FDefaultRowHeight, Place - FDefaultRowHeight));
  if (Largeur == GetLargeurColonneBrute(ACol))
    Invalidate();
  else
    SetColWidths(ACol, Largeur);
  return Largeur;
}

void TNorvikListe::MesurerLignesFixesBas(TAbstractInfoColonneBase* AColonne, Integer ACol, Integer& ALargeur) {
  if (AColonne == nullptr) return;
  const QList<Integer> Bas = FProprietaire.HauteursLignesFixesBas();
  TListKivDrawInfo Info;
  CalcDrawInfo(Info);
  TMetaInfosCell& Meta = FMetaInfosCell;
  for (qsizetype Rang = 0; Rang < Bas.size(); ++Rang) {
    Meta.Invalider();
    Meta.FInitialized = true;
    const TRect Zone = Rect(0, 0, GetLargeurColonneBrute(ACol), Zoome(Bas[Rang]));
    Meta.AssignPosCellRect(ACol, FRowCount + Integer(Rang), Zone);
    Meta.FInfoCol = AColonne;
    Meta.FState = {};
    Meta.FInfosCell.DefaultsProps(Zone, TPoint{ACol, FRowCount + Integer(Rang)});
    if (AColonne->GetFixedInfosCell(0, TypeFixedCellKind::fckFixedBottomRow, Integer(Rang), Meta.FState,
                                    Meta.FInfosCell)) {
      AjouterEtatsCellule(Meta.FInfosCell, Meta.FState);
      Meta.FInfosCell.DefaultsProps(Zone, TPoint{ACol, FRowCount + Integer(Rang)});
      Meta.FResultatGetInfosCell = true;
    }
    Meta.FCadran = TypeCadran::cBottom;
    FCanvasExport->PrepareNextCellExportCSV(Zone);
    DessinerCelluleListe(Info, Meta);
    ALargeur = std::max(ALargeur, FCanvasExport->GetWidth());
  }
}

void TNorvikListe::GetInfosCellExport(TypeInfosCell& AInfosCell, const TListCoord& ACoord, TypeInfoCellExport AUsage,
                                      Cardinal ANumero) {
  TypeInfoCumul Cumul;
  bool Vierge = true;
  if (AUsage == TypeInfoCellExport::iceParseur) {
    // Starts from a blank cell itself, and leaves it blank when the row has no cumul record.
    Vierge = !GetInfosCellEtCumul(ACoord.X, ACoord.Y, Cumul, AInfosCell, ANumero);
  } else {
    AInfosCell.ReinitialiserCellule();
    GetInfoCumulLigne(ACoord.Y, Cumul);
  }
  // Only the cell's size matters to an export: placing it would add up every row above it, for each row.
  const TRect Zone = Rect(0, 0, GetLargeurColonneBrute(ACoord.X), GetHauteurLigne(ACoord.Y));
  if (Cumul.FLevel == Cumul.FLevelMax) {
    // A blank record goes to the column as it is and is placed once described: the reset that starts the
    // column's constructor then finds nothing to undo, where a second full reset would cost about as much as
    // reading the cell.
    if (!Vierge) AInfosCell.DefaultInfoCell(Zone, TPoint{ACoord.X, ACoord.Y});
    if (LireCelluleColonne(ACoord.X, ACoord.Y, Zone, AInfosCell, ANumero)) {
      if (FAvecFusionCellules && GetDebutSpan(ACoord).X != ACoord.X) AInfosCell.ReinitialiserCellule();
    } else if (TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(ACoord.X)) {
      // The column only paints: its text is what it paints into the copy canvas.
      AInfosCell.ReinitialiserCellule();
      const bool Ouvert = !EstEnExport();
      if (Ouvert) OuvrirCanvasExport(TModeExport::meCalcInfoCell);
      const TALaSortie Fermer([this, Ouvert] {
        if (Ouvert) FermerCanvasExport();
      });
      TMetaInfosCell& Meta = FMetaInfosCell;
      Meta.Invalider();
      Meta.FInitialized = true;
      Meta.AssignPosCellRect(ACoord.X, ACoord.Y, Zone);
      Meta.FInfoCol = Colonne;
      Meta.FCadran = TypeCadran::cCentral;
      Meta.FState = {};
      TLigneMetaInfosCells Ligne;
      if (GetNumeroArticleLigne(ACoord.Y, Ligne.NumeroArticle, false))
        FInterfaceur->GetInfosCumul(Ligne.NumeroArticle, Ligne.InfosCumul);
      RemplirCellule(Meta, Ligne);
      FCanvasExport->ViderInfos();
      FCanvasExport->PrepareNextCellExportCSV(Zone);
      TListKivDrawInfo DrawInfo;
      CalcDrawInfo(DrawInfo);
      DessinerCelluleListe(DrawInfo, Meta);
      const String Texte = FCanvasExport->GetTexte();
      if (!Texte.isEmpty()) AInfosCell.CreateStd(Texte, TAlignment::taLeftJustify, String());
    }
  }
  if (AUsage == TypeInfoCellExport::iceParseur) {
    if (Cumul.Initialized && !AInfosCell.Initialized() && !Cumul.Texte.isEmpty())
      AInfosCell.CreateStd(Cumul.Texte, TAlignment::taLeftJustify, String());
    AInfosCell.PreparerTexteParseur();
  }
  AInfosCell.DefaultsProps(Zone, TPoint{ACoord.X, ACoord.Y});
  AInfosCell.Level = Cumul.FLevel;
}
