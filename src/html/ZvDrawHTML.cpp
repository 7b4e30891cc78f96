#include "html/ZvDrawHTML.h"

#include "graphisme/dessin/ZvDrawTypes.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "graphisme/images/ChargementImages.h"
#include "graphisme/images/I_GestionCacheImages.h"
#include "vcl/controles/Screen.h"
#include "vcl/graphiques/Ressources.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/RestrictionsApiWindows.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Nombres.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cmath>

String TTableObjetsHtml::Declarer(TObject* AObjet) {
  Int64 Identifiant = FIdentifiants.value(AObjet, 0);
  if (Identifiant == 0) {
    Identifiant = FObjets.size() + 1;
    FObjets.insert(Identifiant, AObjet);
    FIdentifiants.insert(AObjet, Identifiant);
  }
  return u'$' + IntToHex(Identifiant, 1);
}

TObject* TTableObjetsHtml::Chercher(const String& AValeur) const {
  Int64 Identifiant = 0;
  if (!AValeur.startsWith(u'$') || !TryStrToInt64(AValeur, Identifiant)) return nullptr;
  return FObjets.value(Identifiant, nullptr);
}

THtmlDocument::THtmlDocument() : THtmlBlock(TypeHtmlBlock::hbDiv) {
  FDocument = this;
  ChercherImage = [this](const String& ANom) { return ImageProgramme(ANom); };
  DessinerGlyphe = [](TCanvas& ACanvas, const TRect& ACarre, const TypeInfoChar& AGlyphe, TColor AFond) {
    DessinerInfoChar(ACanvas, ACarre, AGlyphe, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, AFond);
  };
  Reset();
}

const TGraphic* THtmlDocument::ImageProgramme(const String& ANom) {
  IRef<IGestionCacheImages> Cache;
  if (TSingletonDictionnaireExtensions::TryGet(Cache))
    if (const TGraphic* Image = Cache->GetImage(ANom); Image != nullptr) return Image;
  const String Cle = ANom.toUpper();
  if (const auto Trouvee = FImagesRessources.find(Cle); Trouvee != FImagesRessources.end())
    return Trouvee->second.get();
  std::unique_ptr<TGraphic> Image;
  // A resource that does not read leaves the node without picture, as one that is missing.
  try {
    if (RessourceExiste(TypeRessourcePng, ANom))
      Image = ChargerPngRessource(ANom);
    else if (RessourceExiste(TypeRessourceJpeg, ANom))
      Image = ChargerJpegRessource(ANom);
    else if (RessourceExiste(TypeRessourceBitmap, ANom))
      Image = ChargerBitmapRessource(ANom);
  } catch (const Exception&) {
    Image.reset();
  }
  if (Image == nullptr) return nullptr;
  return FImagesRessources.emplace(Cle, std::move(Image)).first->second.get();
}

THtmlDocument::~THtmlDocument() { FCibleRefs.Couper(); }

void THtmlDocument::OublierTexteSimple() {
  for (std::optional<String>& Texte : FPlainText)
    Texte.reset();
}

void THtmlDocument::ViderArbre() {
  for (THtmlContent* Enfant : FChildNodes)
    Enfant->Free();
  FChildNodes.clear();
  FNoeuds.clear();
  MarquesSelection = {};
}

void THtmlDocument::Reset() {
  FPrepareTime = 0;
  FDrawingTime = 0;
  FTxtOverflowAttribute = TypeTxtOverflowAttr::toaEllipsis;
  FWhiteSpace = TypeWhiteSpace::whsNormal;
  SetDefaultFont(QStringLiteral("Arial"), 8, {});
  FHTMLString.clear();
  OublierTexteSimple();
  FFontColor = clWindowText;
  ViderArbre();
  FVClEnabled = true;
  FOverrideFtClr = 0;
}

void THtmlDocument::AffecterHTML(const String& AHTML) {
  Reset();
  FHTMLString = AHTML;
}

void THtmlDocument::SetDefaultFont(const String& ANom, Integer ATaille, TFontStyles AStyles) {
  FftName = ANom;
  FftSize = ATaille;
  FftStyles = AStyles;
}

void THtmlDocument::SetCouleursAuto(bool AValeur) {
  FCouleursAuto = AValeur;
  Reset();
}

void THtmlDocument::SetZoomFactor(double AValeur) {
  if (!(AValeur >= 0.25 && AValeur <= 8)) return;
  const double Entier = std::round(AValeur);
  ZoomFactor = std::abs(AValeur - Entier) < 0.1 ? Entier : AValeur;
}

Integer THtmlDocument::DocMargin() const { return RealDPISize(FDocMargin == -1 ? 3 : FDocMargin); }

Integer THtmlDocument::LineSpacingBase() const {
  constexpr Integer Interlignes[] = {3, 6, 12, 0};
  return Interlignes[static_cast<int>(FLineSpacing)];
}

TColor THtmlDocument::CouleurFondPage() const { return FCouleursAuto ? GetCouleurFondFenetre() : clWhite; }
TColor THtmlDocument::CouleurGriseNeutre() const { return FCouleursAuto ? GetCouleurGrise() : clGray; }
TColor THtmlDocument::CouleurTexteDesactive() const { return FCouleursAuto ? GetCouleurTexte(false) : clGrayText; }
TColor THtmlDocument::CouleurTexteInputs() const { return FCouleursAuto ? GetCouleurTexteContraste() : clBlack; }
TColor THtmlDocument::CouleurFondPuce() const {
  return FCouleursAuto && EstThemeSombre() ? TColor(0x767679) : TColor(0xC0C0C0);
}
TColor THtmlDocument::CouleurCadrePuceSurvolee() const {
  return FCouleursAuto && EstThemeSombre() ? TColor(0xC0C0C0) : TColor(0x767679);
}

TColor THtmlDocument::CouleurAuto(TColor ACouleur) const {
  if (!FCouleursAuto) return ACouleur;
  switch (ACouleur) {
  case 0x0000FF: return GetCouleurRouge(FSelected);
  case 0x008000: return GetCouleurVert(FSelected);
  case 0xFF0000: return GetCouleurBleu(FSelected);
  default: break;
  }
  if (FSelected) return GetCouleurTexteSelection();
  if (ACouleur == clBlack || ACouleur == clNone || ACouleur == clWindowText) return GetCouleurTexte(true);
  if (ACouleur == 0xD25214) return GetCouleurBleuTheme();
  if (ACouleur == clGrayText) return GetCouleurGrise();
  return ACouleur;
}

void THtmlDocument::Ellipse(const TRect& ARect, Byte AAlpha) {
  if (FCanvas == nullptr) return;
  if (FGraphics == nullptr) {
    FCanvas->Ellipse(ARect);
    return;
  }
  if (FCanvas->Brush().GetStyle() != TBrushStyle::bsClear)
    RemplirEllipseGdiPlus(*FGraphics, *FCanvas, ARect, AAlpha, HachureAucune);
  if (FCanvas->Pen().GetStyle() != TPenStyle::psClear) DessinerEllipseGdiPlus(*FGraphics, *FCanvas, ARect);
}

void THtmlDocument::Line(const TPoint& APt1, const TPoint& APt2) {
  if (FCanvas == nullptr) return;
  if (FGraphics != nullptr) {
    DessinerLigneGdiPlus(*FGraphics, *FCanvas, APt1, APt2);
    return;
  }
  FCanvas->MoveTo(APt1.X, APt1.Y);
  FCanvas->LineTo(APt2.X, APt2.Y);
}

void THtmlDocument::Rectangle(const TRect& ARect) {
  if (FCanvas != nullptr) FCanvas->Rectangle(ARect);
}

void THtmlDocument::RoundRectangle(const TRect& ARect, Integer ARayon) {
  if (FCanvas == nullptr) return;
  if (FGraphics != nullptr)
    DessinerFormeArrondieGdiPlus(*FCanvas, ARect, OpaciteOpaque, RealDPISize(10));
  else
    FCanvas->RoundRect(ARect, ARayon, ARayon);
}

void THtmlDocument::ShowDebugBorders(TCanvas& ACanvas, bool ABlocks, bool AInlines) const {
  if (!FLoaded || (!ABlocks && !AInlines)) return;
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  const auto Tracer = [&ACanvas](const std::vector<TRect>& ARects, TColor ACouleur, TPenStyle AStyle,
                                 Integer ALargeur) {
    ACanvas.Pen().SetColor(ACouleur);
    ACanvas.Pen().SetStyle(AStyle);
    ACanvas.Pen().SetWidth(ALargeur);
    for (const TRect& LRect : ARects)
      ACanvas.Rectangle(LRect);
  };
  for (const THtmlContent* Noeud : FNoeuds) {
    if (Noeud->EstBloc() && ABlocks) {
      const auto* Bloc = static_cast<const THtmlBlock*>(Noeud);
      if (Bloc->FKind == TypeHtmlBlock::hbTable) {
        constexpr TColor Couleurs[] = {clRed, clBlue, clGreen};
        Tracer(Bloc->FRects, Couleurs[static_cast<int>(Bloc->TableLayout())], TPenStyle::psSolid, 2);
      } else {
        Tracer(Bloc->FRects, Bloc->EstCellule() ? clNavy : clAqua, TPenStyle::psSolid, 1);
      }
      Tracer(Bloc->FCalcRects, clLime, TPenStyle::psDot, 1);
    } else if (!Noeud->EstBloc() && AInlines) {
      Tracer(Noeud->FRects, clLime, TPenStyle::psSolid, 1);
    }
  }
}

void THtmlDocument::SaveToFile(const String& ANomFichier) const {
  QFile Fichier(ANomFichier);
  if (!Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) || Fichier.write(FHTMLString.toUtf8()) < 0)
    throw Exception(Format(ZvDrawHTML_RS_EcritureImpossible, {ANomFichier, Fichier.errorString()}));
}

bool THtmlDocument::TestBlockType(const THtmlContent* AHC, TypeHtmlsBlock ATypes) {
  return AHC != nullptr && AHC->EstBloc() && ATypes.Contient(static_cast<const THtmlBlock*>(AHC)->FKind);
}

bool THtmlDocument::TestInLineType(const THtmlContent* AHC, TypeHtmlsInLine ATypes) {
  return AHC != nullptr && !AHC->EstBloc() && ATypes.Contient(static_cast<const THtmlInLine*>(AHC)->FKind);
}

THtmlContent* THtmlDocument::GetAHrefParent(THtmlContent* AHC) {
  for (THtmlContent* Noeud = AHC; Noeud != nullptr && !Noeud->EstBloc(); Noeud = Noeud->Parent())
    if (static_cast<THtmlInLine*>(Noeud)->FKind == TypeHtmlInLine::hiA) return Noeud;
  return nullptr;
}

bool THtmlDocument::HitTest(Integer AX, Integer AY, THtmlContent*& AHtmlContent) const {
  AHtmlContent = nullptr;
  const TPoint Point{AX, AY};
  const auto UnRectangle = [&Point](const THtmlContent* ANoeud) {
    return std::any_of(ANoeud->FRects.begin(), ANoeud->FRects.end(),
                       [&Point](const TRect& ARect) { return ARect.Contains(Point); });
  };
  const auto Premier = [&Point](const THtmlContent* ANoeud) {
    return !ANoeud->FRects.empty() && ANoeud->FRects.front().Contains(Point);
  };
  const std::function<bool(const THtmlContent*)> Phases[] = {
      [&](const THtmlContent* ANoeud) {
        return TestInLineType(ANoeud, {TypeHtmlInLine::hiInput, TypeHtmlInLine::hiSelect}) && UnRectangle(ANoeud);
      },
      [&](const THtmlContent* ANoeud) {
        return TestInLineType(ANoeud, {TypeHtmlInLine::hiTextArea}) && Premier(ANoeud);
      },
      [&](const THtmlContent* ANoeud) { return !ANoeud->EstBloc() && UnRectangle(ANoeud); },
      [&](const THtmlContent* ANoeud) { return ANoeud->EstBloc() && Premier(ANoeud); }};
  for (const auto& Phase : Phases)
    for (auto Noeud = FNoeuds.rbegin(); Noeud != FNoeuds.rend(); ++Noeud)
      if (Phase(*Noeud)) {
        AHtmlContent = *Noeud;
        return true;
      }
  if (Premier(this)) AHtmlContent = const_cast<THtmlDocument*>(this);
  return AHtmlContent != nullptr;
}

bool THtmlDocument::HitTestBlock(Integer AX, Integer AY, TypeHtmlsBlock ABlockTypes, THtmlBlock*& AHtmlBlock) const {
  for (auto Noeud = FNoeuds.rbegin(); Noeud != FNoeuds.rend(); ++Noeud)
    if (TestBlockType(*Noeud, ABlockTypes) &&
        std::any_of((*Noeud)->FRects.begin(), (*Noeud)->FRects.end(), [AX, AY](const TRect& ARect) {
          return ARect.Contains(TPoint{AX, AY});
        })) {
      AHtmlBlock = static_cast<THtmlBlock*>(*Noeud);
      return true;
    }
  return false;
}

bool THtmlDocument::HitTestInline(Integer AX, Integer AY, TypeHtmlsInLine AInlineTypes,
                                  THtmlInLine*& AHtmlInLine) const {
  for (auto Noeud = FNoeuds.rbegin(); Noeud != FNoeuds.rend(); ++Noeud)
    if (TestInLineType(*Noeud, AInlineTypes) && (*Noeud)->ZoneRect().Contains(TPoint{AX, AY})) {
      AHtmlInLine = static_cast<THtmlInLine*>(*Noeud);
      return true;
    }
  return false;
}

void THtmlDocument::GetContentsAt(const TPoint& APt, std::vector<THtmlBlock*>& ABlocks,
                                  std::vector<THtmlInLine*>& AInlines) const {
  ABlocks.clear();
  AInlines.clear();
  for (THtmlContent* Noeud : FNoeuds) {
    const bool Dessus = Noeud->FRects.empty() ? Noeud->ZoneRect().Contains(APt)
                                              : std::any_of(Noeud->FRects.begin(), Noeud->FRects.end(),
                                                            [&APt](const TRect& ARect) { return ARect.Contains(APt); });
    if (!Dessus) continue;
    if (Noeud->EstBloc())
      ABlocks.push_back(static_cast<THtmlBlock*>(Noeud));
    else
      AInlines.push_back(static_cast<THtmlInLine*>(Noeud));
  }
}

namespace {

// The anti-aliased painter stands for GDI+: off when printing, and where the system restrictions forbid it.
bool AnticrenelageAutorise(TypeDrawOptions AOptions) {
  return !AOptions.Contient(TypeDrawOption::doPrintMode) && !RestrictionsApi().SansGDIPlus;
}

}  // namespace

TRect THtmlDocument::Draw(TCanvas& ACanvas, const TRect& ARect, TypeDrawOptions AOptions, TypeDrawErrors& AErrors) {
  TFont PoliceSauvee;
  PoliceSauvee.Assign(ACanvas.Font());
  const TColor Brosse = ACanvas.Brush().GetColor();
  const TBrushStyle StyleBrosse = ACanvas.Brush().GetStyle();
  const TColor Crayon = ACanvas.Pen().GetColor();
  const TPenStyle StyleCrayon = ACanvas.Pen().GetStyle();
  const Integer LargeurCrayon = ACanvas.Pen().GetWidth();
  TCanvas* const CanvasPrecedent = FCanvas;
  FCanvas = &ACanvas;
  AErrors = {};
  TRect Resultat = ARect;
  Resultat.Bottom = Resultat.Top;
  FDrawOptions = AOptions;
  FDestRect = ARect;
  FLoaded = false;
  FPageBreak = false;
  FSizeOverflow = false;
  QElapsedTimer Chrono;
  Chrono.start();
  const bool Mesure = AOptions.Contient(TypeDrawOption::doCalcSize);
  FCnvsFontRatio = (AOptions.Contient(TypeDrawOption::doPrintMode) ? ACanvas.Font().GetPixelsPerInch()
                                                                   : Screen().GetPixelsPerInch()) /
                   96.0;
  const auto RestaurerCouleurs = [&]() {
    FDrawOptions = AOptions;
    ACanvas.Font().SetColor(PoliceSauvee.GetColor());
    ACanvas.Brush().SetColor(Brosse);
    ACanvas.Brush().SetStyle(StyleBrosse);
    ACanvas.Pen().SetColor(Crayon);
    ACanvas.Pen().SetStyle(StyleCrayon);
    FGraphics.reset();
    FCanvas = CanvasPrecedent;
  };
  if (!DocumentReady()) {
    try {
      PrepareDocument();
    } catch (const Exception&) {
      AErrors.Include(TypeDrawError::deNotFinished);
    }
  }
  if (!Mesure && !AOptions.Contient(TypeDrawOption::doDoNotEraseBkg)) {
    const TColor Fond = ColorBack() == clNone || StyleBrosse == TBrushStyle::bsClear ? CouleurFondPage() : ColorBack();
    ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
    ACanvas.Brush().SetColor(Fond);
    FCouleurFondCourante = Fond;
    ACanvas.FillRect(ARect);
  }
  if (!Mesure && OnBackgroundReady) OnBackgroundReady(this, ACanvas, ARect);
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  if (!DocumentReady()) {
    RestaurerCouleurs();
    return Resultat;
  }
  const Integer Marge = DocMargin();
  FDestRect = Rect(ARect.Left + Marge, ARect.Top + Marge, ARect.Right - Marge, ARect.Bottom - Marge);
  FSuggestedCuts.clear();
  FRects.assign(2, Rect(FDestRect.Left, FDestRect.Top, FDestRect.Left, FDestRect.Top));
  if (AnticrenelageAutorise(AOptions)) FGraphics = CreerGraphicsGdiPlus(ACanvas);
  ResetLine();
  Integer MaxX = 0;
  FCurrentCut = 0;
  FCurrTxtSize = {};
  FCurrContent = nullptr;
  FLastBlock = nullptr;
  FCurrInline = nullptr;
  for (THtmlContent* Noeud : FNoeuds) {
    Noeud->FFullyVisible = true;
    Noeud->FRects.clear();
    // A paint keeps what the measure found: a table whose area did not change paints its cells from it.
    if (Mesure) Noeud->FCalcRects.clear();
    Noeud->FDrawBorderRect = {};
  }
  FFullyVisible = true;
  if (FftName.isEmpty()) FftName = ACanvas.Font().GetName();
  if (FftSize == 0) FftSize = ACanvas.Font().GetSize();
  TPoint Position = FDestRect.TopLeft();
  if (!AOptions.Contient(TypeDrawOption::doMultiPages) || Mesure) {
    FLastPageY = 0;
    FPageIndex = 0;
    FSumTopPages = 0;
    FPagesHeights.clear();
    if (Mesure)
      FDestRect.Bottom = FDestRect.Top + 65535;
    else
      FPageSize = 0;
  } else if (FLastPageY < 1) {
    FLastPageY = 0;
    FPageIndex = 0;
    FSumTopPages = FDestRect.Top;
    if (FPagesHeights.empty()) {
      RestaurerCouleurs();
      throw EMultiPageException(ZvDrawHTML_RS_PagesManquantes);
    }
  } else {
    if (FLastPageY > 65534) {
      RestaurerCouleurs();
      throw EContentException(ZvDrawHTML_RS_DepassementImpression);
    }
    Position.Y = FDestRect.Top + FSumTopPages - FLastPageY;
    FSumTopPages += FDestRect.Top;
  }
  try {
    if (!DrawChildren(this, FDestRect, Position, MaxX)) AErrors.Include(TypeDrawError::deNotFinished);
  } catch (const EMultiPageException&) {
    AErrors.Include(TypeDrawError::deNotFinished);
  } catch (...) {
    // The canvas gets its colours back before the error goes on.
    RestaurerCouleurs();
    throw;
  }
  RestaurerCouleurs();
  Resultat.Bottom = std::max(Position.Y, FCurrentCut) + Marge;
  if (!AOptions.Contient(TypeDrawOption::doMultiPages) && Position.X > FDestRect.Left)
    Resultat.Bottom += FLineSize + FIncreaseLineInputTop + FIncreaseLineInputBottom;
  if (MaxX > 0)
    Resultat.Right = MaxX + Marge;
  else
    Resultat.Right = (Position.X > FDestRect.Left && Resultat.Bottom > FDestRect.Bottom ? Position.X : FDestRect.Left) +
                     Marge;
  FRects = {Rect(FDestRect.Left, FDestRect.Top, FDestRect.Right, Resultat.Bottom),
            Rect(FDestRect.Left, FDestRect.Top, Resultat.Right, Position.Y)};
  FDrawingTime = Chrono.nsecsElapsed() / 1e9;
  FLoaded = !Mesure;
  ACanvas.Font().SetSize(PoliceSauvee.GetSize());
  ACanvas.Font().SetName(PoliceSauvee.GetName());
  ACanvas.Font().SetStyle(PoliceSauvee.GetStyle());
  ACanvas.Pen().SetWidth(LargeurCrayon);
  return Resultat;
}

bool THtmlDocument::DrawChildren(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (AZone.Width() < 1) return ANoeud->ClipsOverflow();
  ApplyNodeFont(ANoeud);
  FIgnoreSpace = true;
  if (ANoeud == this) {
    FDefaultCharHeight = FCanvas != nullptr ? FCanvas->TextExtent(u"M"_s).cy : 0;
    LineSpacingPx = RealDPISize(LineSpacingBase());
  }
  // The children may change under a search only, never while drawing: the list is read as it stands.
  for (size_t Indice = 0; Indice < ANoeud->FChildNodes.size(); ++Indice) {
    THtmlContent* Enfant = ANoeud->FChildNodes[Indice];
    const bool Place = DrawNode(Enfant, AZone, APosition, AMaxX, false);
    AMaxX = std::max(AMaxX, APosition.X);
    if (Place || Enfant->ClipsOverflow()) continue;
    MarkNotFullyVisible(ANoeud);
    return false;
  }
  return true;
}

bool THtmlDocument::DrawNode(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX,
                             bool ARedessin) {
  const bool Mesure = FDrawOptions.Contient(TypeDrawOption::doCalcSize);
  if (!Mesure) {
    ANoeud->FBckUpTopLeftPos = APosition;
    ANoeud->FBckUpDrawingRect = AZone;
    ANoeud->FBckUpLineSize = FLineSize;
    ANoeud->FBckUpIncreaseLineInputTop = FIncreaseLineInputTop;
    ANoeud->FBckUpIncreaseLineInputBottom = FIncreaseLineInputBottom;
    ANoeud->FBckUpBrushColor = FCouleurFondCourante;
    ANoeud->FBckUpFirstOfTheLine = FFirstOfTheLine;
  }
  if (ANoeud->FHidden) return true;
  if (ANoeud->EstBloc()) {
    auto* Bloc = static_cast<THtmlBlock*>(ANoeud);
    Bloc->FEndingBlock = false;
    FIgnoreSpace = true;
    ApplyNodeFont(Bloc);
    if (OverflowsAt(APosition.Y, APosition.Y, AZone)) return false;
    if (Bloc->FDrawFunc == TypeDrawFunc::dfNone) return true;
    THtmlBlock* AligneCourant = nullptr;
    if (!ARedessin && FCurrInline != nullptr && FCurrInline->ParentBlock()->IsAligned())
      AligneCourant = FCurrInline->ParentBlock();
    if (!Mesure) {
      if (Bloc->IsAligned() && Bloc->FLinesInfo != nullptr && Bloc->FBkpLinesRect.Width() == AZone.Width()) {
        Bloc->ResetJustify();
      } else if (Bloc->IsAligned()) {
        FDrawOptions.Include(TypeDrawOption::doCalcSize);
        Bloc->BeginLines();
        Bloc->FBkpLinesRect = AZone;
        TPoint Copie = APosition;
        Integer CopieMax = AMaxX;
        FCurrInline = nullptr;
        try {
          LancerRoutine(Bloc, AZone, Copie, CopieMax);
        } catch (const Exception&) {
        }
        FDrawOptions.Exclude(TypeDrawOption::doCalcSize);
        Bloc->ResetJustify();
      }
      if (Bloc->IsAligned()) {
        Bloc->FLinesIndex = 0;
        Bloc->FOffsetNextInline = true;
      }
      if (AligneCourant != nullptr) AligneCourant->FOffsetNextInline = true;
    } else if (Bloc->IsAligned()) {
      Bloc->BeginLines();
      Bloc->FBkpLinesRect = AZone;
    } else if (AligneCourant != nullptr && AligneCourant->FLinesInfo != nullptr) {
      AligneCourant->EndLine(FCurrInline, AZone, APosition);
    }
    FCurrInline = nullptr;
    const bool Resultat = LancerRoutine(Bloc, AZone, APosition, AMaxX);
    FLastBlock = Bloc;
    ApplyNodeFont(Bloc);
    ResetLine();
    return Resultat;
  }
  auto* Inline = static_cast<THtmlInLine*>(ANoeud);
  FCurrInline = Inline;
  if (Inline->FKind != TypeHtmlInLine::hiBr && Inline->FKind != TypeHtmlInLine::hiHr) ApplyNodeFont(Inline);
  THtmlBlock* Bloc = Inline->ParentBlock();
  if (!Mesure && Bloc->IsAligned() && Bloc->FLinesInfo != nullptr && Bloc->FOffsetNextInline) {
    Bloc->FOffsetNextInline = false;
    const Integer Decalage = Bloc->NextLine().LineOffsetX;
    if (Inline->FKind != TypeHtmlInLine::hiHr) APosition.X += Decalage;
  }
  if (OverflowsAt(APosition.Y, APosition.Y, AZone)) return false;
  if (!Mesure) Inline->FBckUpTopLeftPos = APosition;
  const bool Resultat = LancerRoutine(Inline, AZone, APosition, AMaxX);
  Inline->DrawFrame();
  // Room for the frame's right edge, also when measuring, so that the measure holds what is painted.
  if (Inline->HasBorder()) SetCurrentX(APosition, APosition.X + 2, AMaxX);
  ApplyNodeFont(Inline);
  if (APosition.X > AZone.Left) FFirstOfTheLine = false;
  return Resultat;
}

bool THtmlDocument::LancerRoutine(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (ANoeud->EstBloc()) {
    auto* Bloc = static_cast<THtmlBlock*>(ANoeud);
    switch (Bloc->FDrawFunc) {
    case TypeDrawFunc::dfDrawFieldSet: return DrawFieldSet(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawCaption: return DrawCaption(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawHeading: return DrawHeading(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawBlockquote: return DrawBlockquote(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawList: return DrawList(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawTable: return DrawTable(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawListItem: return DrawListItem(Bloc, AZone, APosition, AMaxX);
    default: return DrawDivision(Bloc, AZone, APosition, AMaxX);
    }
  }
  auto* Inline = static_cast<THtmlInLine*>(ANoeud);
  switch (Inline->FDrawFunc) {
  case TypeDrawFunc::dfDrawTextRun: return DrawTextRun(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawLineBreak: return DrawLineBreak(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawHorizontalRule: return DrawHorizontalRule(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawImage: return DrawImage(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawPelmFontGlyph: return DrawPelmFontGlyph(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawInput: return DrawInput(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawSelect: return DrawSelect(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawTextArea: return DrawTextArea(Inline, AZone, APosition, AMaxX);
  default: return DrawInlineContainer(Inline, AZone, APosition, AMaxX);
  }
}

void THtmlDocument::ReDrawNode(THtmlContent* AHC, TCanvas& ACanvas) {
  if (!FLoaded || AHC == nullptr || AHC->FRects.empty() || !FDestRect.Contains(AHC->FBckUpTopLeftPos)) return;
  TCanvas* const CanvasPrecedent = FCanvas;
  FCanvas = &ACanvas;
  const TALaSortie Restaurer([this, CanvasPrecedent]() {
    FGraphics.reset();
    FCanvas = CanvasPrecedent;
  });
  FLineSize = AHC->FBckUpLineSize;
  FIncreaseLineInputTop = AHC->FBckUpIncreaseLineInputTop;
  FIncreaseLineInputBottom = AHC->FBckUpIncreaseLineInputBottom;
  FFirstOfTheLine = AHC->FBckUpFirstOfTheLine;
  FCouleurFondCourante = AHC->FBckUpBrushColor;
  FCurrTxtSize = {};
  ApplyNodeFont(AHC);
  if (AHC->FBckUpBrushColor != clNone) {
    ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
    ACanvas.Brush().SetColor(AHC->FBckUpBrushColor);
    if (TestInLineType(AHC, {TypeHtmlInLine::hiInput}) &&
        static_cast<THtmlInLine*>(AHC)->FInputType == TypeInputAttribute::iaRadio) {
      const TRect& Premier = AHC->FRects.front();
      ACanvas.FillRect(Rect(Premier.Left - 1, Premier.Top - 1, Premier.Right + 1, Premier.Bottom + 1));
    } else {
      for (const TRect& LRect : AHC->FRects)
        ACanvas.FillRect(LRect);
    }
  }
  if (AnticrenelageAutorise(FDrawOptions)) FGraphics = CreerGraphicsGdiPlus(ACanvas);
  TPoint Position = AHC->FBckUpTopLeftPos;
  Integer MaxX = 0;
  DrawNode(AHC, AHC->FBckUpDrawingRect, Position, MaxX, true);
}
