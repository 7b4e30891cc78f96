/*
 * Places inline nodes one after another on the current line and paints them unless the document is
 * measuring. DrawTextRun cuts its text into pieces, a word with the separators after it, and
 * DrawPiece measures, wraps, paints and advances for one piece; images and glyphs are placed by
 * PlacerBoite, and turned text takes its own path. What does not fit asks FDocument for a new
 * line, whose failure tells that the zone is full. The methods share the document's position, line
 * height, FIgnoreSpace and FTextHappened, and the canvas brush, which decides whether DrawPiece
 * fills behind its text.
 */
#include "html/MiseEnPageEnLigne.h"

#include "html/ZvHtmlBlock.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "graphisme/images/ZvPNGImage.h"
#include "vcl/graphiques/Images.h"

#include "application/TracePngEcran.h"

#include "plateforme/Verification.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

bool TMiseEnPageEnLigne::DrawInlineContainer(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition,
                                             Integer& AMaxX) {
  NORVIK_VERIFIER(ANoeud->FDrawFunc == TypeDrawFunc::dfDrawInlineContainer);
  const Integer Largeur = AZone.Width();
  const auto Avancer = [&](Integer ADecalage) {
    if (APosition.X + ADecalage > AZone.Right && !FDocument.NewLine(AZone, APosition, AMaxX)) return false;
    TEtatDocumentHtml::SetCurrentX(APosition, APosition.X + ADecalage, AMaxX);
    return true;
  };
  if (!Avancer(ANoeud->MarginLeft(Largeur) + ANoeud->PaddingLeft(Largeur) + ANoeud->BorderSize())) return false;
  if (ANoeud->HasBorder())
    ANoeud->FDrawBorderRect = Rect(APosition.X, APosition.Y, APosition.X, APosition.Y + FDocument.CurrentLineHeight());
  const bool Resultat = FDocument.DrawChildren(ANoeud, AZone, APosition, AMaxX);
  if (!Avancer(ANoeud->MarginRight(Largeur) + ANoeud->PaddingRight(Largeur) + ANoeud->BorderSize())) return false;
  return Resultat;
}

bool TMiseEnPageEnLigne::DrawLineBreak(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ANoeud->FKind == TypeHtmlInLine::hiBr);
  const bool Resultat = FDocument.NewLine(AZone, APosition, AMaxX);
  // Taken after the new line, so the node's rectangle is at the top of the next line and as high
  // as the line spacing.
  ANoeud->FRects = {Rect(AZone.Left, APosition.Y, AZone.Right, APosition.Y + FDocument.LineSpacingPx)};
  return Resultat;
}

namespace {

// Characters after which a line may be broken; DrawTextRun keeps them at the end of the word
// before, so "well-known" gives "well-" and "known". The carriage return belongs here so that a
// word stops at it, and is then handled as a forced break.
bool EstSeparateur(QChar C) {
  switch (C.unicode()) {
  case 0:
  case u'\r':
  case u' ':
  case u'!':
  case u')':
  case u',':
  case u'-':
  case u'.':
  case u':':
  case u'?':
  case u']':
  case u'}':
  case 0x00A1:
  case 0x00BB:
  case 0x00BF: return true;
  default: return false;
  }
}

// Pieces longer than this are measured slice by slice.
constexpr qsizetype TrancheMesureHtml = 1024;

// The width of APiece, and how many of its characters it takes, measured slice by slice and no further
// than LongueurMaxHtml: what lies beyond is past any line and is neither measured nor painted, so that one
// unbreakable word of any length costs no more than one line.
std::pair<TSize, qsizetype> MesurerMorceauBorne(TCanvas& ACanvas, const String& AMorceau) {
  if (AMorceau.size() <= TrancheMesureHtml) return {ACanvas.TextExtent(AMorceau), AMorceau.size()};
  TSize Etendue{0, ACanvas.TextExtent(u" "_s).cy};
  qsizetype Mesures = 0;
  while (Mesures < AMorceau.size() && Etendue.cx <= LongueurMaxHtml) {
    qsizetype Taille = std::min(TrancheMesureHtml, AMorceau.size() - Mesures);
    // A slice never parts a surrogate pair.
    if (Mesures + Taille < AMorceau.size() && AMorceau[Mesures + Taille - 1].isHighSurrogate()) ++Taille;
    Etendue.cx += ACanvas.TextExtent(AMorceau.mid(Mesures, Taille)).cx;
    Mesures += Taille;
  }
  // One above the limit, so a cut width still counts as past it.
  Etendue.cx = std::min(Etendue.cx, LongueurMaxHtml + 1);
  return {Etendue, Mesures};
}

}  // namespace

bool TMiseEnPageEnLigne::DrawTextRun(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ANoeud->FKind == TypeHtmlInLine::hiText);
  // DrawPiece adds to these lists, so what an earlier pass left must go first.
  ANoeud->FRects.clear();
  ANoeud->FCalcRects.clear();
  ANoeud->FTextArray.clear();
  if (ANoeud->FParent != nullptr) FStyles.ApplyNodeFont(ANoeud->FParent);
  if (ANoeud->FCumulDeltaFtSize && FDocument.FCanvas != nullptr)
    FDocument.FCanvas->Font().SetSize(FStyles.EffectiveFontSize(ANoeud));
  if (ANoeud->FTextAngle % 360 != 0) return DrawRotatedText(ANoeud, AZone, APosition, AMaxX);
  // DrawPiece paints the shadow before the text's background, and a solid fill would cover it.
  if (ANoeud->FShadowText == TypeOnOffNot::SetOn && FDocument.FCanvas != nullptr)
    FDocument.FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
  const String& Texte = ANoeud->FClearText;
  // Set by DrawPiece when the line is full. The new line waits until another piece follows, so a
  // text that ends there does not leave an empty line behind it.
  bool LignePleine = false;
  bool Arret = false;
  qsizetype Position = 0;
  // "Bonjour, le" gives "Bonjour, " and then "le". A carriage return is left out of the piece and
  // ends the line once the piece is drawn.
  while (Position < Texte.size() && !Arret) {
    const qsizetype Debut = Position;
    while (Position < Texte.size() && !EstSeparateur(Texte[Position]))
      ++Position;
    const qsizetype FinMot = Position;
    bool RetourChariot = false;
    while (Position < Texte.size() && EstSeparateur(Texte[Position])) {
      if (Texte[Position] == u'\r') {
        RetourChariot = true;
        break;
      }
      ++Position;
    }
    String Morceau = Texte.mid(Debut, Position - Debut);
    if (RetourChariot) ++Position;
    if (LignePleine) {
      LignePleine = false;
      if (!FDocument.NewLine(AZone, APosition, AMaxX)) return false;
    }
    if (FDocument.FIgnoreSpace && ANoeud->FPreStyle) FDocument.FIgnoreSpace = false;
    bool Dessiner = true;
    // At a line start, leading blanks are dropped from the first piece: three spaces alone vanish,
    // while two spaces followed by a dash leave the dash. A single space is kept. The flag falls
    // either way, so the next piece keeps its blanks. Preformatted text has cleared it above.
    if (FDocument.FIgnoreSpace) {
      const bool SansMot = FinMot == Debut;
      if (SansMot && Morceau != u" "_s &&
          std::all_of(Morceau.begin(), Morceau.end(), [](QChar C) { return C == u' '; })) {
        Dessiner = false;
      } else {
        // One removal, whatever the number of blanks: the last character stays.
        qsizetype Blancs = 0;
        while (Blancs + 1 < Morceau.size() && Morceau[Blancs] == u' ')
          ++Blancs;
        Morceau.remove(0, Blancs);
      }
      FDocument.FIgnoreSpace = false;
    }
    if (Dessiner && !Morceau.isEmpty() && !DrawPiece(ANoeud, Morceau, AZone, APosition, AMaxX, LignePleine, Arret))
      return false;
    if (RetourChariot && !FDocument.NewLine(AZone, APosition, AMaxX)) return false;
  }
  return true;
}

bool TMiseEnPageEnLigne::DrawRotatedText(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  const String& Texte = ANoeud->FClearText;
  // Brings the angle into 0 to 359, negative ones included: -90 becomes 270 and 450 becomes 90.
  const Integer Angle = (ANoeud->FTextAngle % 360 + 360) % 360;
  const TSize Etendue = FDocument.FCanvas->TextExtent(Texte);
  const Integer L = Etendue.cx;
  const Integer H = Etendue.cy;
  const double Radians = Angle * std::numbers::pi / 180;
  const auto Largeur = static_cast<Integer>(std::lround(std::abs(std::cos(Radians)) * L + H));
  const auto Hauteur = static_cast<Integer>(std::lround(std::abs(std::sin(Radians)) * L + H));
  // On an empty line a box too wide stays where it is, since a new line would give it no more
  // room.
  if (APosition.X + Largeur > AZone.Right && APosition.X > AZone.Left && !FDocument.NewLine(AZone, APosition, AMaxX))
    return false;
  const Integer X = APosition.X;
  const Integer Y = APosition.Y;
  // Where the turned text starts, and the box it covers, by quadrant.
  TPoint Origine{X + H / 2, Y};
  TSize Boite{Largeur, Hauteur};
  if (Angle == 45) {
    Boite.cx -= H / 2;
  } else if (Angle > 45 && Angle <= 90) {
    // With text 100 by 20 at 90 degrees, the general size is 20 by 120; the extra 20 is taken off,
    // and the text starts at X + 20 and runs down over exactly 20 by 100.
    Origine = {X + H, Y};
    if (Angle == 90) Boite.cy -= H;
  } else if (Angle > 90 && Angle < 180) {
    Origine = {X + Largeur, Y + H};
  } else if (Angle == 180) {
    Origine = {X + Largeur - H, Y + H};
    Boite.cx -= H;
  } else if (Angle > 180 && Angle <= 270) {
    // At 270 degrees the same text starts at Y + 100 and runs upwards.
    Origine = {X + Largeur - H, Y + Hauteur - (Angle == 270 ? H : 0)};
    if (Angle == 270) Boite.cy -= H;
  } else if (Angle > 270) {
    Origine = {X, Y + Hauteur - H};
  }
  const TRect Cadre = Bounds(X, Y, Boite.cx, Boite.cy);
  FDocument.FTextHappened = true;
  // The next piece starts one text height further, not past the whole box; AMaxX still counts the
  // full width, and the line height grows so that the following line clears the box.
  APosition.X = std::min(Cadre.Left + H, Cadre.Right);
  AMaxX = std::max(AMaxX, Cadre.Right);
  FDocument.FLineSize = std::max(FDocument.FLineSize, Cadre.Height());
  if (FDocument.FDrawOptions.Contient(TypeDrawOption::doCalcSize)) return true;
  ANoeud->FRects = {Cadre};
  if (QPainter* const Peintre = FDocument.FCanvas->Peintre()) {
    // A clockwise turn, the text's top-left at the origin.
    Peintre->save();
    Peintre->setRenderHint(QPainter::TextAntialiasing, true);
    Peintre->translate(Origine.X, Origine.Y);
    Peintre->rotate(Angle);
    Peintre->setPen(CouleurVersQColor(FDocument.FCanvas->Font().GetColor()));
    Peintre->drawText(QRect(0, 0, L, H), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Texte);
    Peintre->restore();
  }
  return true;
}

bool TMiseEnPageEnLigne::DrawPiece(THtmlInLine* ANoeud, const String& AMorceau, const TRect& AZone, TPoint& APosition,
                                   Integer& AMaxX, bool& ALignePleine, bool& AArret) {
  const bool Mesure = FDocument.FDrawOptions.Contient(TypeDrawOption::doCalcSize);
  const bool Coupe = ANoeud->FOverflowAttribute == TypeOverflowAttribute::oaHidden;
  const bool SansRetour = ANoeud->FWhiteSpace == TypeWhiteSpace::whsNoWrap;
  const auto [Etendue, Mesures] = MesurerMorceauBorne(*FDocument.FCanvas, AMorceau);
  const String Peint = Mesures < AMorceau.size() ? AMorceau.left(Mesures) : AMorceau;
  const Integer Hauteur = FDocument.FCurrTxtSize.cy;
  const bool TropLarge = Etendue.cx > AZone.Width();
  // A piece wider than the zone starts from the left edge; another wraps when it passes the right
  // one. In a zone from 0 to 200, a piece of 60 at 150 would end at 210 and wraps.
  if ((TropLarge && APosition.X > AZone.Left) || (!TropLarge && APosition.X + Etendue.cx > AZone.Right)) {
    // Kept on the last line only on one screen: across pages what follows goes to the next page instead of being
    // cut, and a measure must find the whole text's height.
    if (APosition.Y + Hauteur <= AZone.Bottom && APosition.Y + 2 * Hauteur + FDocument.LineSpacingPx > AZone.Bottom &&
        !FDocument.FDrawOptions.Contient(TypeDrawOption::doMultiPages) && !Mesure) {
      // With text 16 high, a spacing of 2 and a bottom at 100, Y = 70 is the last line: 86 fits
      // and 104 does not. The piece is drawn cut there, and a further piece makes DrawTextRun ask
      // for the line that does not fit.
      ALignePleine = true;
    } else if (!SansRetour && !FDocument.NewLine(AZone, APosition, AMaxX)) {
      // Hidden overflow turns a lack of room into a normal end: the run stops, the node and its
      // ancestors are marked, and true goes back. Across pages it stays a failure.
      if (!Coupe || FDocument.FDrawOptions.Contient(TypeDrawOption::doMultiPages)) return false;
      TEtatDocumentHtml::MarkNotFullyVisible(ANoeud);
      AArret = true;
      return true;
    }
  }
  if (SansRetour && Coupe && APosition.X > AZone.Right) {
    TEtatDocumentHtml::MarkNotFullyVisible(ANoeud);
    AArret = true;
    return true;
  }
  if (FDocument.OverflowsAt(APosition.Y, APosition.Y + Hauteur, AZone)) return false;
  // Room of this width is added on the right of the box when wrapping, and taken off again from
  // the rectangle recorded below.
  const Integer Blanc = FDocument.FCurrTxtSize.cx;
  TRect Boite = Rect(APosition.X, APosition.Y, 0, APosition.Y + Hauteur);
  if (SansRetour)
    Boite.Right = Coupe ? AZone.Right : FDocument.FDestRect.Right;
  else
    Boite.Right = std::min(APosition.X + Etendue.cx + Blanc, AZone.Right);
  if (Boite.Width() < Etendue.cx) TEtatDocumentHtml::MarkNotFullyVisible(ANoeud);
  if (std::any_of(AMorceau.begin(), AMorceau.end(), [](QChar C) { return C != u' '; })) FDocument.FTextHappened = true;
  if (ANoeud->FVAlign == TypeVAlignment::vaAlignTop || ANoeud->FVAlign == TypeVAlignment::vaAlignBottom) {
    // For a text height of 16 and a font height of -13 the shift is 3: top alignment goes up by 1,
    // bottom alignment down by 3, and there the line grows so that the next one does not run into
    // it.
    const Integer Ecart = std::abs(Hauteur + FDocument.FCanvas->Font().GetHeight());
    if (ANoeud->FVAlign == TypeVAlignment::vaAlignTop) {
      Boite.Top -= Ecart / 2;
      Boite.Bottom = Boite.Top + Hauteur;
    } else {
      Boite.Top += Ecart;
      Boite.Bottom += Ecart;
      FDocument.FLineSize = std::max(FDocument.FLineSize, Etendue.cy + Ecart);
    }
  }
  // Icon-font text is a picture to the spy, measured or painted. Style values come in lower case.
  if (FDocument.FCanvas->Font().GetName().compare(NomPolicePelmFont, Qt::CaseInsensitive) == 0)
    TDebuggerListeImage::TraceImgRessource(AMorceau);
  if (!Mesure) {
    Cardinal Format = DT_NOPREFIX | DT_NOCLIP;
    // Text that neither wraps nor is cut runs on past its box, so the clip and ellipsis settings
    // do not apply to it.
    if (!SansRetour || Coupe) {
      if (ANoeud->FTxtOverflowAttribute == TypeTxtOverflowAttr::toaClip) Format = DT_NOPREFIX | DT_WORDBREAK;
      if (ANoeud->FTxtOverflowAttribute == TypeTxtOverflowAttr::toaEllipsis)
        Format = DT_NOPREFIX | DT_NOCLIP | DT_WORD_ELLIPSIS;
    }
    if (ANoeud->FShadowText == TypeOnOffNot::SetOn) {
      const TColor Couleur = FDocument.FCanvas->Font().GetColor();
      TRect Ombre = Boite;
      Ombre.Offset(ANoeud->RealDPISize(ANoeud->FShadowSize.cx), ANoeud->RealDPISize(ANoeud->FShadowSize.cy));
      FDocument.FCanvas->Font().SetColor(ANoeud->FShadowClr);
      FDocument.FCanvas->DrawText(Peint, Ombre, Format);
      FDocument.FCanvas->Font().SetColor(Couleur);
    }
    TRect Dessin = Boite;
    if (FDocument.FCanvas->Brush().GetStyle() == TBrushStyle::bsClear) {
      FDocument.FCanvas->DrawText(Peint, Dessin, Format);
    } else {
      // The background covers the measured text, not the whole box. The brush is clear while the
      // text is written and then solid again with its colour, so the next piece gets its
      // background too.
      TRect Fond = Boite;
      FDocument.FCanvas->DrawText(Peint, Fond, Format | DT_CALCRECT);
      Fond.Right = std::min(Fond.Right, AZone.Right);
      FDocument.FCanvas->FillRect(Fond);
      const TColor Couleur = FDocument.FCanvas->Brush().GetColor();
      FDocument.FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
      FDocument.FCanvas->DrawText(Peint, Dessin, Format);
      FDocument.FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
      FDocument.FCanvas->Brush().SetColor(Couleur);
    }
    TRect Garde = Boite;
    if (!SansRetour) Garde.Right -= Blanc;
    ANoeud->FRects.push_back(Garde);
    // Pushed together with the rectangle, so that both lists keep the same index for a piece.
    if (FDocument.FDrawOptions.Contient(TypeDrawOption::doViewerMode)) ANoeud->FTextArray.push_back(AMorceau);
  }
  Integer Avance = Etendue.cx;
  THtmlBlock* Bloc = ANoeud->ParentBlock();
  if (Bloc->FHAlign == TypeHAlignment::haJustify && Bloc->FLinesInfo != nullptr) {
    // Justified text: measuring counts the pieces, painting hands out the spare width held in the
    // line's record. With a spacing of 3 and a remainder of 2, the first two pieces advance 4 more
    // and the following ones 3.
    if (Mesure) {
      ++Bloc->FWordsCount;
    } else if (Bloc->FLinesIndex > 0 && Bloc->FLinesIndex <= static_cast<Integer>(Bloc->FLinesInfo->size())) {
      TypeLineInfo& Ligne = (*Bloc->FLinesInfo)[Bloc->FLinesIndex - 1];
      Avance += Ligne.WordSpacingX;
      if (Ligne.TmpLineModulo > 0) {
        --Ligne.TmpLineModulo;
        ++Avance;
      }
    }
  }
  // Both full cases put X at the right edge, but a cut text without wrapping ends the run, while a
  // piece wider than the zone lets the rest go on to a new line.
  if (SansRetour && Coupe && APosition.X + Etendue.cx > AZone.Right) {
    TEtatDocumentHtml::SetCurrentX(APosition, AZone.Right, AMaxX);
    AArret = true;
  } else if (TropLarge) {
    TEtatDocumentHtml::SetCurrentX(APosition, AZone.Right, AMaxX);
    ALignePleine = true;
  } else {
    TEtatDocumentHtml::SetCurrentX(APosition, APosition.X + Avance, AMaxX);
  }
  return true;
}

bool TMiseEnPageEnLigne::PlacerBoite(const TRect& AZone, TPoint& APosition, Integer& AMaxX, Integer ADevant,
                                     TSize ATaille, Integer ADerriere) {
  // A box larger than the zone would not fit on a new line either, so it is refused before one is
  // started.
  if (ADevant + ATaille.cx + ADerriere > AZone.Width() || ATaille.cy > AZone.Height()) return false;
  if (APosition.X + ADevant + ATaille.cx + ADerriere > AZone.Right && !FDocument.NewLine(AZone, APosition, AMaxX))
    return false;
  return !FDocument.OverflowsAt(APosition.Y, APosition.Y + ATaille.cy, AZone);
}

bool TMiseEnPageEnLigne::DrawImage(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ANoeud->FKind == TypeHtmlInLine::hiImg);
  const TGraphic* Image = ANoeud->Image();
  if (Image == nullptr || Image->Empty()) return true;
  // One given dimension sets the other in proportion: a picture of 400 by 200 with a scaled width
  // of 100 becomes 50 high. The product is taken in 64 bits so that large sizes do not overflow.
  TSize Taille;
  if (ANoeud->FWidth > 0 && ANoeud->FHeight > 0) {
    Taille = {ANoeud->RealSize(ANoeud->FWidth), ANoeud->RealSize(ANoeud->FHeight)};
  } else if (ANoeud->FWidth > 0) {
    Taille.cx = ANoeud->RealSize(ANoeud->FWidth);
    Taille.cy = static_cast<Integer>(Int64(Taille.cx) * Image->Height() / Image->Width());
  } else if (ANoeud->FHeight > 0) {
    Taille.cy = ANoeud->RealSize(ANoeud->FHeight);
    Taille.cx = static_cast<Integer>(Int64(Taille.cy) * Image->Width() / Image->Height());
  } else if (const auto* Png = dynamic_cast<const TZvPngImage*>(ANoeud->FPng); Png != nullptr && Png->GetUpscaled()) {
    // Already enlarged to the screen when it was loaded.
    Taille = {ANoeud->RealSize(Image->Width()), ANoeud->RealSize(Image->Height())};
  } else {
    Taille = {ANoeud->RealDPISize(Image->Width()), ANoeud->RealDPISize(Image->Height())};
  }
  const Integer Largeur = AZone.Width();
  const Integer Gauche = ANoeud->MarginLeft(Largeur);
  const Integer Droite = ANoeud->MarginRight(Largeur);
  const Integer Haut = ANoeud->MarginTop();
  const Integer Hauteur = Haut + Taille.cy + ANoeud->MarginBottom();
  if (!PlacerBoite(AZone, APosition, AMaxX, Gauche, TSize{Taille.cx, Hauteur}, Droite)) return false;
  const TRect Boite = Bounds(APosition.X + Gauche, APosition.Y + Haut, Taille.cx, Taille.cy);
  if (!FDocument.FDrawOptions.Contient(TypeDrawOption::doCalcSize) && FDocument.FCanvas != nullptr) {
    ANoeud->FRects = {Boite};
    // A picture that fails to draw leaves its place empty and the layout goes on.
    try {
      if (Taille.cx == Image->Width() && Taille.cy == Image->Height())
        FDocument.FCanvas->Draw(Boite.Left, Boite.Top, *Image);
      else
        FDocument.FCanvas->StretchDraw(Boite, *Image);
    } catch (const Exception&) {
    }
  }
  TEtatDocumentHtml::SetCurrentX(APosition, Boite.Right + Droite, AMaxX);
  FDocument.FLineSize = std::max(FDocument.FLineSize, Hauteur);
  FDocument.FTextHappened = true;
  return true;
}

bool TMiseEnPageEnLigne::DrawPelmFontGlyph(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ANoeud->FKind == TypeHtmlInLine::hiPelmFont);
  if (FDocument.FCanvas == nullptr || !FDocument.FCanvas->HandleAllocated()) return true;
  const Integer Largeur = AZone.Width();
  const Integer Cote = FDocument.FCurrTxtSize.cy;
  const Integer Devant = ANoeud->MarginLeft(Largeur) + ANoeud->PaddingLeft(Largeur) + ANoeud->BorderSize();
  const Integer Derriere = ANoeud->MarginRight(Largeur) + ANoeud->PaddingRight(Largeur) + ANoeud->BorderSize();
  if (!PlacerBoite(AZone, APosition, AMaxX, Devant, TSize{Cote, Cote}, Derriere)) return false;
  const TRect Carre = Bounds(APosition.X + Devant, APosition.Y, Cote, Cote);
  FDocument.FTextHappened = true;
  // Recorded while measuring too, unlike the rectangles of text and pictures.
  ANoeud->FRects = {Carre};
  if (!FDocument.FDrawOptions.Contient(TypeDrawOption::doCalcSize) && FDocument.DessinerGlyphe)
    FDocument.DessinerGlyphe(*FDocument.FCanvas, Carre, ANoeud->GetInfoChar(TypePelmFontState::efsNormal),
                             ANoeud->ColorBack());
  TEtatDocumentHtml::SetCurrentX(APosition, Carre.Right + Derriere, AMaxX);
  return true;
}

bool TMiseEnPageEnLigne::DrawHorizontalRule(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition,
                                            Integer& AMaxX) {
  NORVIK_VERIFIER(ANoeud->FKind == TypeHtmlInLine::hiHr);
  // The first call ends a line already begun, the second leaves a blank line above the rule.
  if (!FDocument.EnsureLineStart(AZone, APosition, AMaxX) || !FDocument.NewLine(AZone, APosition, AMaxX)) return false;
  const TSize Taille = ANoeud->GetSize(AZone, false);
  const Integer Hauteur = (Taille.cy > 0 ? Taille.cy : FDocument.CurrentLineHeight()) + ANoeud->MarginTop() +
                          ANoeud->MarginBottom();
  if (FDocument.OverflowsAt(APosition.Y, APosition.Y + Hauteur, AZone)) return false;
  const Integer Largeur = AZone.Width();
  const Integer Gauche = ANoeud->MarginLeft(Largeur);
  const Integer Droite = ANoeud->MarginRight(Largeur);
  TRect Boite = Rect(AZone.Left, APosition.Y, AZone.Right, APosition.Y + Hauteur);
  // Margins choose the alignment when a width is given. In a zone from 0 to 400 a width of 100
  // goes from 150 to 250 without margins, from 280 to 380 with just a right margin of 20, and from
  // 20 to 120 with a left one of 20. Without a width the rule fills what the margins leave.
  if (Gauche == 0 && Droite == 0) {
    if (Taille.cx > 0) {
      Boite.Left = AZone.Left + (Largeur - Taille.cx) / 2;
      Boite.Right = Boite.Left + Taille.cx;
    }
  } else if (Taille.cx == 0) {
    Boite.Left = AZone.Left + Gauche;
    Boite.Right = AZone.Right - Droite;
  } else if (Gauche == 0) {
    Boite.Right = AZone.Right - Droite;
    Boite.Left = Boite.Right - Taille.cx;
  } else {
    Boite.Left = AZone.Left + Gauche;
    Boite.Right = Boite.Left + Taille.cx;
  }
  if (!FDocument.FDrawOptions.Contient(TypeDrawOption::doCalcSize) && FDocument.FCanvas != nullptr) {
    ANoeud->FRects = {Boite};
    const Integer Milieu = (Boite.Top + Boite.Bottom) / 2;
    const Integer Epaisseur = FDocument.Racine().RealDPISize(1);
    FDocument.FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    FDocument.FCanvas->Brush().SetColor(ANoeud->ColorFrame());
    FDocument.FCanvas->FillRect(Rect(Boite.Left, Milieu, Boite.Right, Milieu + Epaisseur));
    FDocument.FCanvas->FillRect(Rect(Boite.Left, Milieu + Epaisseur, Boite.Left + Epaisseur, Milieu + 2 * Epaisseur));
    FDocument.FCanvas->Brush().SetColor(cl3DLight);
    FDocument.FCanvas->FillRect(Rect(Boite.Left + Epaisseur, Milieu + Epaisseur, Boite.Right, Milieu + 2 * Epaisseur));
    FDocument.FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
  }
  // No NewLine here: the one above has already reset the line, and the rule's height includes its
  // margins.
  APosition = TPoint{AZone.Left, APosition.Y + Hauteur};
  return true;
}
