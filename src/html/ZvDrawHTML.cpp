/*
 * Carries a document from its source to the canvas: a source is set, parsed into the tree, then
 * measured or painted by Draw. Draw prepares the shared drawing state and starts DrawChildren on
 * the root; DrawNode sets up each child and LancerRoutine picks its routine, which may come back
 * to DrawChildren for the next level. The position and the maximum X, passed by reference, carry
 * the layout from node to node. A paint also saves in the nodes it visits the state from which
 * ReDrawNode can later paint one of them alone.
 */
#include "html/ZvDrawHTML.h"

#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "graphisme/images/ChargementImages.h"
#include "graphisme/images/I_GestionCacheImages.h"
#include "vcl/controles/Screen.h"
#include "vcl/graphiques/Ressources.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/RestrictionsApiWindows.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Possession.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cmath>

THtmlDocument::THtmlDocument()
    : THtmlBlock(TypeHtmlBlock::hbDiv), TEtatDocumentHtml(static_cast<THtmlContent&>(*this)) {
  // The document is at once the root of its tree and the state that its nodes share.
  FEtat = this;
  ChercherImage = [this](const String& ANom) { return ImageProgramme(ANom); };
  DessinerGlyphe = [](TCanvas& ACanvas, const TRect& ACarre, const TypeInfoChar& AGlyphe, TColor AFond) {
    DessinerInfoChar(ACanvas, ACarre, AGlyphe, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, AFond);
  };
  Reset();
}

const TGraphic* THtmlDocument::ImageProgramme(const String& ANom) {
  IRef<IGestionCacheImages> Cache;
  // The shared image cache is asked first, and what it gives is not kept here. Pictures read from
  // the resources belong to FImagesRessources, so their pointers must not outlive the document.
  if (TSingletonDictionnaireExtensions::TryGet(Cache))
    if (const TGraphic* Image = Cache->GetImage(ANom); Image != nullptr) return Image;
  // The key is in upper case, so a name written in another case finds the picture already loaded.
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
  // A failure is not remembered: the next request for the same name goes through the resources
  // again.
  if (Image == nullptr) return nullptr;
  return FImagesRessources.emplace(Cle, std::move(Image)).first->second.get();
}

THtmlDocument::~THtmlDocument() {
  // The handler runs before FCibleRefs is cut and before the members are destroyed, so it can
  // still read the document.
  if (OnDestroy) OnDestroy(this);
  FCibleRefs.Couper();
}

// The cast holds as long as FEtat points to the state part of a THtmlDocument, as that constructor
// sets it.
THtmlDocument* THtmlContent::Document() const { return static_cast<THtmlDocument*>(FEtat); }

// Puts back the defaults and empties both the source and the tree. As AffecterHTML starts with it,
// a default font chosen by the caller has to be set after the HTML, or Arial 8 replaces it.
void THtmlDocument::Reset() {
  FPrepareTime = 0;
  FDrawingTime = 0;
  FTxtOverflowAttribute = TypeTxtOverflowAttr::toaEllipsis;
  FWhiteSpace = TypeWhiteSpace::whsNormal;
  SetDefaultFont(QStringLiteral("Arial"), 8, {});
  FArbre.AffecterSource({});
  FRecherche.OublierTexteSimple();
  FFontColor = clWindowText;
  FArbre.ViderArbre();
  FVClEnabled = true;
  FOverrideFtClr = 0;
  FLoaded = false;
  FPagesHeights.clear();
  FPageIndex = 0;
}

bool THtmlDocument::PrepareDocument() {
  if (OnBackgroundReady && !FArbre.Source().isEmpty()) FColors[TypeFontColorStyle::fcsBkg] = clNone;
  return FArbre.PrepareDocument();
}

void THtmlDocument::AffecterHTML(const String& AHTML) {
  Reset();
  FArbre.AffecterSource(AHTML);
}

bool THtmlDocument::AppendDocument(const String& AHTML) {
  // With no nodes yet, the text becomes the document's own source. There is no Reset on this path,
  // so the default font and the other settings stay.
  if (FChildNodes.empty()) {
    FArbre.AffecterSource(AHTML);
    return PrepareDocument();
  }
  // The addition is parsed in a document of its own: if that fails, false is returned before this
  // tree has been touched. It gets the same program objects and picture search, so that its nodes
  // are made as they would be here.
  TPossede<THtmlDocument> Temporaire(new THtmlDocument);
  Temporaire->FObjetsProgramme = FObjetsProgramme;
  Temporaire->ChercherImage = ChercherImage;
  Temporaire->AffecterHTML(AHTML);
  // This must come before the parse, which is what makes the nodes that follow those already here.
  Temporaire->FArbre.CompterDevant(FArbre.Noeuds().size());
  if (!Temporaire->PrepareDocument()) return false;
  FArbre.Reprendre(Temporaire->FArbre, AHTML);
  FPrepareTime += Temporaire->FPrepareTime;
  FRecherche.OublierTexteSimple();
  return true;
}

void THtmlDocument::SetDefaultFont(const String& ANom, Integer ATaille, TFontStyles AStyles) {
  FftName = ANom;
  FftSize = ATaille;
  FftStyles = AStyles;
}

void THtmlDocument::SetCouleursAuto(bool AValeur) {
  FCouleursAuto = AValeur;
  // This also drops the source and the tree, so the setting has to be made before the HTML is
  // given.
  Reset();
}

void THtmlDocument::SetZoomFactor(double AValeur) {
  // Written as a negated range so that a NaN is refused too; a refused value leaves the factor as
  // it was.
  if (!(AValeur >= 0.25 && AValeur <= 8)) return;
  const double Entier = std::round(AValeur);
  // Values close to a whole number snap to it: 1.95 becomes 2, while 1.85 stays. The lowest value,
  // 0.25, is too far from 0 to become 0.
  ZoomFactor = std::abs(AValeur - Entier) < 0.1 ? Entier : AValeur;
}

Integer THtmlDocument::DocMargin() const { return RealDPISize(FDocMargin == -1 ? 3 : FDocMargin); }

void THtmlDocument::SaveToFile(const String& ANomFichier) const {
  QFile Fichier(ANomFichier);
  if (!Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) || Fichier.write(FArbre.Source().toUtf8()) < 0)
    throw Exception(Format(ZvDrawHTML_RS_EcritureImpossible, {ANomFichier, Fichier.errorString()}));
}

void THtmlDocument::ShowDebugBorders(TCanvas& ACanvas, bool ABlocks, bool AInlines) const {
  // FLoaded is true only after a paint, so nothing is traced from the rectangles of a mere
  // measure.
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
  for (const THtmlContent* Noeud : Noeuds()) {
    if (Noeud->EstBloc() && ABlocks) {
      const auto* Bloc = static_cast<const THtmlBlock*>(Noeud);
      if (Bloc->FKind == TypeHtmlBlock::hbTable) {
        constexpr TColor Couleurs[] = {clRed, clBlue, clGreen};
        // The layout's value is the index into the three colours, so it must stay within 0 to 2.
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
  // Kept so that a draw started inside another one gives the outer canvas back.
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
  // A screen at 144 pixels per inch gives 1.5, a printer at 600 gives 6.25. The divisor is a
  // floating-point number, so the fraction is kept.
  FCnvsFontRatio = (AOptions.Contient(TypeDrawOption::doPrintMode) ? ACanvas.Font().GetPixelsPerInch()
                                                                   : Screen().GetPixelsPerInch()) /
                   96.0;
  const auto RestaurerCouleurs = [&]() {
    // DrawTable and DrawNode switch doCalcSize on for a measure within a paint. An exception can
    // leave it set, so the caller's options are put back here.
    FDrawOptions = AOptions;
    ACanvas.Font().SetColor(PoliceSauvee.GetColor());
    ACanvas.Brush().SetColor(Brosse);
    ACanvas.Brush().SetStyle(StyleBrosse);
    ACanvas.Pen().SetColor(Crayon);
    ACanvas.Pen().SetStyle(StyleCrayon);
    // The anti-aliased drawing was made for this canvas and must not remain when the document goes
    // back to another.
    FGraphics.reset();
    FCanvas = CanvasPrecedent;
  };
  if (!DocumentReady()) {
    try {
      PrepareDocument();
    } catch (const Exception&) {
      // The error is only noted here. The background is still painted, then the second
      // DocumentReady test ends the draw with a result of no height.
      AErrors.Include(TypeDrawError::deNotFinished);
    }
  }
  if (!Mesure && !AOptions.Contient(TypeDrawOption::doDoNotEraseBkg)) {
    // A canvas that comes in with a clear brush gets the page colour, even when the document has a
    // background of its own.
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
  for (THtmlContent* Noeud : FArbre.Noeuds()) {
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
  // A measure, or a draw that is not split into pages, forgets the state of earlier pages. A paint
  // by pages relies on that state from one call to the next, and its first page throws when no
  // page heights are known.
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
    // The layout of a later page starts higher than the page, so that what came before falls above
    // it. With a top of 10, FSumTopPages at 10 and FLastPageY at 1000, it starts at -980, and
    // FSumTopPages then becomes 20.
    Position.Y = FDestRect.Top + FSumTopPages - FLastPageY;
    FSumTopPages += FDestRect.Top;
  }
  try {
    if (!DrawChildren(this, FDestRect, Position, MaxX)) AErrors.Include(TypeDrawError::deNotFinished);
  } catch (const EMultiPageException&) {
    // This exception only means that the content is not finished: the draw goes on to its normal
    // end and still records its rectangles.
    AErrors.Include(TypeDrawError::deNotFinished);
  } catch (...) {
    // The canvas gets its colours back before the error goes on.
    RestaurerCouleurs();
    throw;
  }
  RestaurerCouleurs();
  Resultat.Bottom = std::max(Position.Y, FCurrentCut) + Marge;
  // Position.Y is the top of the current line, so a line still open adds its own height. With
  // Position.Y at 100, no later cut, a margin of 3 and a line of 16, the bottom is 119.
  if (!AOptions.Contient(TypeDrawOption::doMultiPages) && Position.X > FDestRect.Left)
    Resultat.Bottom += FLineSize + FIncreaseLineInputTop + FIncreaseLineInputBottom;
  if (MaxX > 0)
    Resultat.Right = MaxX + Marge;
  else
    Resultat.Right = (Position.X > FDestRect.Left && Resultat.Bottom > FDestRect.Bottom ? Position.X : FDestRect.Left) +
                     Marge;
  // The first rectangle has the full width of the destination, the second the width of the
  // content.
  FRects = {Rect(FDestRect.Left, FDestRect.Top, FDestRect.Right, Resultat.Bottom),
            Rect(FDestRect.Left, FDestRect.Top, Resultat.Right, Position.Y)};
  FDrawingTime = Chrono.nsecsElapsed() / 1e9;
  // ReDrawNode and ShowDebugBorders do nothing until a paint has set this; a measure clears it.
  FLoaded = !Mesure;
  ACanvas.Font().SetSize(PoliceSauvee.GetSize());
  ACanvas.Font().SetName(PoliceSauvee.GetName());
  ACanvas.Font().SetStyle(PoliceSauvee.GetStyle());
  ACanvas.Pen().SetWidth(LargeurCrayon);
  return Resultat;
}

bool THtmlDocument::DrawChildren(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  // Nothing fits in a zone without width; the node counts as drawn only if it clips what
  // overflows.
  if (AZone.Width() < 1) return ANoeud->ClipsOverflow();
  ApplyNodeFont(ANoeud);
  FIgnoreSpace = true;
  // Done for the root alone, once its font is on the canvas, so that these two values come from
  // the document's font and not from a child's.
  if (ANoeud == this) {
    FDefaultCharHeight = FCanvas != nullptr ? FCanvas->TextExtent(u"M"_s).cy : 0;
    LineSpacingPx = RealDPISize(LineSpacingBase());
  }
  // The children may change under a search only, never while drawing: the list is read as it stands.
  for (size_t Indice = 0; Indice < ANoeud->FChildNodes.size(); ++Indice) {
    THtmlContent* Enfant = ANoeud->FChildNodes[Indice];
    const bool Place = DrawNode(Enfant, AZone, APosition, AMaxX, false);
    AMaxX = std::max(AMaxX, APosition.X);
    // A child that does not fit stops its siblings, unless it clips its overflow. The false result
    // can climb from level to level up to Draw, which reports deNotFinished.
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
    // Taken before the node changes anything, so that ReDrawNode can start from the same state. A
    // measure leaves the values of the last paint alone.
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
    // This is the aligned block whose line the new block interrupts. A redraw skips the search,
    // because FCurrInline is then left over from the last draw and says nothing about what stands
    // before the node.
    if (!ARedessin && FCurrInline != nullptr && FCurrInline->ParentBlock()->IsAligned())
      AligneCourant = FCurrInline->ParentBlock();
    if (!Mesure) {
      // An aligned block must know its lines before it can shift them. Those already found serve
      // again while the zone keeps its width; otherwise a measure runs first, on copies, so that
      // the real position and maximum do not move.
      if (Bloc->IsAligned() && Bloc->FLinesInfo != nullptr && Bloc->FBkpLinesRect.Width() == AZone.Width()) {
        Bloc->ResetJustify();
      } else if (Bloc->IsAligned()) {
        FDrawOptions.Include(TypeDrawOption::doCalcSize);
        Bloc->BeginLines();
        Bloc->FBkpLinesRect = AZone;
        TPoint Copie = APosition;
        Integer CopieMax = AMaxX;
        FCurrInline = nullptr;
        // Whatever happens in this measure, doCalcSize must be taken off again, or the paint below
        // would only measure.
        try {
          LancerRoutine(Bloc, AZone, Copie, CopieMax);
        } catch (const Exception&) {
        }
        FDrawOptions.Exclude(TypeDrawOption::doCalcSize);
        Bloc->ResetJustify();
      }
      if (Bloc->IsAligned()) {
        // The paint reads the lines again from the first one, and the flag asks for the offset at
        // the next inline.
        Bloc->FLinesIndex = 0;
        Bloc->FOffsetNextInline = true;
      }
      // After this block the surrounding one begins a new line, so its next inline must be shifted
      // again.
      if (AligneCourant != nullptr) AligneCourant->FOffsetNextInline = true;
    } else if (Bloc->IsAligned()) {
      Bloc->BeginLines();
      Bloc->FBkpLinesRect = AZone;
    } else if (AligneCourant != nullptr && AligneCourant->FLinesInfo != nullptr) {
      // When measuring, the block closes the line in progress around it, which ends at
      // FCurrInline.
      AligneCourant->EndLine(FCurrInline, AZone, APosition);
    }
    // Cleared only now, since the search above and EndLine still needed the inline that came
    // before the block.
    FCurrInline = nullptr;
    const bool Resultat = LancerRoutine(Bloc, AZone, APosition, AMaxX);
    FLastBlock = Bloc;
    // The children left their own fonts and colours on the canvas; the block's come back before
    // the next line is reset.
    ApplyNodeFont(Bloc);
    ResetLine();
    return Resultat;
  }
  auto* Inline = static_cast<THtmlInLine*>(ANoeud);
  FCurrInline = Inline;
  if (Inline->FKind != TypeHtmlInLine::hiBr && Inline->FKind != TypeHtmlInLine::hiHr) ApplyNodeFont(Inline);
  THtmlBlock* Bloc = Inline->ParentBlock();
  if (!Mesure && Bloc->IsAligned() && Bloc->FLinesInfo != nullptr && Bloc->FOffsetNextInline) {
    // The offset is applied once for each line, by its first inline. A horizontal rule uses up its
    // line as well, so that the following ones stay in step, but is not moved.
    Bloc->FOffsetNextInline = false;
    const Integer Decalage = Bloc->NextLine().LineOffsetX;
    if (Inline->FKind != TypeHtmlInLine::hiHr) APosition.X += Decalage;
  }
  if (OverflowsAt(APosition.Y, APosition.Y, AZone)) return false;
  // Saved a second time, after the shift, so that a redraw starts from the aligned place.
  if (!Mesure) Inline->FBckUpTopLeftPos = APosition;
  const bool Resultat = LancerRoutine(Inline, AZone, APosition, AMaxX);
  Inline->DrawFrame();
  // Room for the frame's right edge, also when measuring, so that the measure holds what is painted.
  if (Inline->HasBorder()) SetCurrentX(APosition, APosition.X + 2, AMaxX);
  ApplyNodeFont(Inline);
  // An inline that took no width leaves the next one first on the line.
  if (APosition.X > AZone.Left) FFirstOfTheLine = false;
  return Resultat;
}

bool THtmlDocument::LancerRoutine(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (ANoeud->EstBloc()) {
    auto* Bloc = static_cast<THtmlBlock*>(ANoeud);
    switch (Bloc->FDrawFunc) {
    case TypeDrawFunc::dfDrawFieldSet: return FBlocs.DrawFieldSet(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawCaption: return FTables.DrawCaption(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawHeading: return FBlocs.DrawHeading(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawBlockquote: return FBlocs.DrawBlockquote(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawList: return FBlocs.DrawList(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawTable: return FTables.DrawTable(Bloc, AZone, APosition, AMaxX);
    case TypeDrawFunc::dfDrawListItem: return FBlocs.DrawListItem(Bloc, AZone, APosition, AMaxX);
    // Blocks with no routine of their own are laid out as plain divisions; inlines likewise end in
    // DrawInlineContainer below.
    default: return FBlocs.DrawDivision(Bloc, AZone, APosition, AMaxX);
    }
  }
  auto* Inline = static_cast<THtmlInLine*>(ANoeud);
  switch (Inline->FDrawFunc) {
  case TypeDrawFunc::dfDrawTextRun: return FEnLigne.DrawTextRun(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawLineBreak: return FEnLigne.DrawLineBreak(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawHorizontalRule: return FEnLigne.DrawHorizontalRule(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawImage: return FEnLigne.DrawImage(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawPelmFontGlyph: return FEnLigne.DrawPelmFontGlyph(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawInput: return FEnLigne.DrawInput(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawSelect: return FEnLigne.DrawSelect(Inline, AZone, APosition, AMaxX);
  case TypeDrawFunc::dfDrawTextArea: return FEnLigne.DrawTextArea(Inline, AZone, APosition, AMaxX);
  default: return FEnLigne.DrawInlineContainer(Inline, AZone, APosition, AMaxX);
  }
}

void THtmlDocument::ReDrawNode(THtmlContent* AHC, TCanvas& ACanvas) {
  // The node needs rectangles from a paint, and its saved start must lie in the current
  // destination. Other nodes are left alone.
  if (!FLoaded || AHC == nullptr || AHC->FRects.empty() || !FDestRect.Contains(AHC->FBckUpTopLeftPos)) return;
  TCanvas* const CanvasPrecedent = FCanvas;
  FCanvas = &ACanvas;
  // This runs on each way out, exceptions included, so the document does not keep a canvas that
  // belongs to the caller.
  const TALaSortie Restaurer([this, CanvasPrecedent]() {
    FGraphics.reset();
    FCanvas = CanvasPrecedent;
  });
  FLineSize = AHC->FBckUpLineSize;
  FIncreaseLineInputTop = AHC->FBckUpIncreaseLineInputTop;
  FIncreaseLineInputBottom = AHC->FBckUpIncreaseLineInputBottom;
  FFirstOfTheLine = AHC->FBckUpFirstOfTheLine;
  // This has to precede ApplyNodeFont, which copies the current background into the node's
  // FBckUpBrushColor; the fill below reads it from there.
  FCouleurFondCourante = AHC->FBckUpBrushColor;
  // The extent of the last draw may not hold for this canvas; clearing it makes ApplyNodeFont set
  // the font and measure again.
  FCurrTxtSize = {};
  ApplyNodeFont(AHC);
  if (AHC->FBckUpBrushColor != clNone) {
    ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
    ACanvas.Brush().SetColor(AHC->FBckUpBrushColor);
    if (TestInLineType(AHC, {TypeHtmlInLine::hiInput}) &&
        static_cast<THtmlInLine*>(AHC)->FInputType == TypeInputAttribute::iaRadio) {
      // A radio button is erased one pixel wider on each side: a rectangle from 10 to 22 is filled
      // from 9 to 23.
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
  // The position and the maximum are thrown away: the neighbours do not move, so the node is
  // expected to keep the room it had.
  DrawNode(AHC, AHC->FBckUpDrawingRect, Position, MaxX, true);
}
