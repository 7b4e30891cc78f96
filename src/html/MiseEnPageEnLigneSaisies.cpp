/*
 * Lays form controls out on the current line and paints them with the same code, the painting
 * steps being skipped while doCalcSize is set, so both passes reach the same positions. The line
 * height and the extra room above and below it live in the document, and a control raises them
 * before testing whether the line still fits the zone. A control too wide for the rest of its line
 * moves to the next one, unless it is already the first. MeasureInput must run before
 * PeindreBouton, which reads the picture width it leaves on the node. The resulting rectangles are
 * stored on the node in both passes.
 */
#include "html/MiseEnPageEnLigne.h"

#include "html/ZvHtmlCss.h"

#include "graphisme/dessin/ZvDraw6Etats.h"
#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/dessin/ZvDrawTypes.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"

#include "plateforme/Verification.h"

#include <algorithm>

// The layout and painting of the form controls: text inputs, chips, buttons, check boxes, radio buttons
// and switches, selects and text areas.

namespace {

// Frame colour of a text input, select or text area under the mouse; a disabled input or text area
// takes the neutral grey instead.
constexpr TColor CouleurAccent = CouleurHtml(0x0175E4);
constexpr TColor CouleurCadreInput = Gris(7);
// Replaces even the node's own background colour while the text area is disabled.
constexpr TColor CouleurFondTextAreaDesactivee = CouleurHtml(0xF5F5F5);

}  // namespace

// Works from the inside out: text width, then picture, then the room the type of input needs. With
// an M of 10 x 16, a padding of 1 and a gap of 3, a button with a 40 pixel caption is 40 + 2 * 3 =
// 46 wide and 18 high. A chip with the same caption is 40 + 18 = 58 wide, the height being added
// for its ends. The canvas font must already be the node's, since every default comes from it.
TSize TMiseEnPageEnLigne::MeasureInput(THtmlInLine* ANoeud, const TRect& AZone, const String& ALegende) {
  using enum TypeInputAttribute;
  const TSize M = FDocument.FCanvas->TextExtent(u"M"_s);
  const Integer Padding = FDocument.Racine().RealDPISize(1);
  const Integer Espace = FDocument.Racine().RealDPISize(3);
  const TSize Declaree = ANoeud->GetSize(AZone, false);
  // A declared height is kept as it is; only the default one adds the padding around the text.
  TSize Taille{Declaree.cx, Declaree.cy != 0 ? Declaree.cy : M.cy + 2 * Padding};
  // The width falls back in order: declared, then FInputSize times the width of an M, then the
  // caption. The product is taken in 64 bits and clamped, so that a huge size cannot overflow.
  if (Taille.cx == 0)
    Taille.cx = ANoeud->FInputSize > 0 ? decodage_html::Borner(Int64(M.cx) * ANoeud->FInputSize)
                                       : (ALegende.isEmpty() ? 0 : FDocument.FCanvas->TextWidth(ALegende));
  const Integer Interieur = std::max(0, Taille.cy - 2 * Padding);
  Integer Graphique = 0;
  if (ANoeud->FPng != nullptr) {
    TRect Placee;
    // The width offered is practically unlimited, so the inner height alone limits the picture.
    // When it cannot be fitted, a square of that height is reserved.
    Graphique = AjusterImageDansRect(Rect(0, 0, LongueurMaxHtml, Interieur), ANoeud->FPng, 0, 0, Placee)
                    ? Placee.Width()
                    : Interieur;
  } else if (ANoeud->FPelmCode != 0) {
    Graphique = Interieur;
  }
  // Kept on the node for PeindreBouton, which splits the box between picture and caption with it;
  // it is reset to 0 when there is no picture.
  ANoeud->FInputGraphicWidth = Graphique;
  if (Graphique > 0) Taille.cx += Graphique + (ALegende.isEmpty() ? 0 : Espace);
  const Integer LargeurMinBouton = 2 * M.cx;
  switch (ANoeud->FInputType) {
  case iaChips: Taille.cx = std::max(Taille.cx + Taille.cy, LargeurMinBouton); break;
  case iaSubmit:
  case iaButton:
  case iaFlat:
    // Without a caption the button is at least as wide as it is high, so an icon alone gets a
    // square.
    Taille.cx = ALegende.isEmpty() ? std::max(Taille.cx, Taille.cy)
                                   : std::max(Taille.cx + 2 * Espace, LargeurMinBouton);
    break;
  case iaHidden: break;
  default: Taille.cx = std::max(Taille.cx + 2 * Espace, 5 * M.cx);
  }
  return Taille;
}

// The horizontal cut is left to DrawText, which works from the rectangle given here; only the left
// side is indented. DT_NOPREFIX keeps an ampersand in the text as a character instead of an
// underline mark.
void TMiseEnPageEnLigne::DrawSelectText(THtmlInLine* ANoeud, const TRect& ARect, const String& ATexte) {
  if (ATexte.isEmpty() || FDocument.FCanvas == nullptr) return;
  TRect Zone = ARect;
  Zone.Left += ANoeud->RealDPISize(3);
  Zone.Top += (ARect.Height() - FDocument.FCanvas->TextHeight(ATexte)) / 2;
  const TBrushStyle Style = FDocument.FCanvas->Brush().GetStyle();
  // A clear brush keeps the text from painting its own background over the frame and fill already
  // drawn; the caller gets its style back afterwards.
  FDocument.FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
  FDocument.FCanvas->DrawText(ATexte, Zone, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  FDocument.FCanvas->Brush().SetStyle(Style);
}

// Check boxes, radio buttons and switches have a fixed size and are centred on the text height;
// the other types are measured from their caption and raise the line height. Both branches set
// Boite, from which the common end advances the position and fills FRects. A hidden input succeeds
// without taking any room.
bool TMiseEnPageEnLigne::DrawInput(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ANoeud->FKind == TypeHtmlInLine::hiInput);
  using enum TypeInputAttribute;
  if (ANoeud->FInputType == iaHidden || FDocument.FCanvas == nullptr) return true;
  const bool Peindre = !FDocument.FDrawOptions.Contient(TypeDrawOption::doCalcSize);
  const Integer Largeur = AZone.Width();
  const Integer Espace = FDocument.Racine().RealDPISize(3);
  const Integer Padding = FDocument.Racine().RealDPISize(1);
  // The frame is never thicker than the line spacing, so with a spacing of 0 the box is not
  // enlarged by a frame at all.
  const Integer Crayon =
      std::min(FDocument.Racine().RealDPISize(FDocument.LineSpacingPx), FDocument.Racine().RealDPISize(1));
  // Taken before AjouterMarges raises them. If the input leaves for the next line, the line it
  // leaves must be closed with the height of what stays on it.
  const Integer LigneSauvee = FDocument.FLineSize;
  const Integer HautSauve = FDocument.FIncreaseLineInputTop;
  const Integer BasSauve = FDocument.FIncreaseLineInputBottom;
  // The margins belong to the whole line, so they only grow: the largest padding among its inputs
  // wins. The result tells whether the line, thus enlarged, still fits the zone in height.
  const auto AjouterMarges = [&] {
    FDocument.FIncreaseLineInputTop = std::max(FDocument.FIncreaseLineInputTop, ANoeud->PaddingTop() + Crayon);
    FDocument.FIncreaseLineInputBottom = std::max(FDocument.FIncreaseLineInputBottom, ANoeud->PaddingBottom() + Crayon);
    return !FDocument.OverflowsAt(APosition.Y, APosition.Y + FDocument.CurrentLineHeight(), AZone);
  };
  // The input goes on the next line, unless its node hides what overflows.
  const auto ALaLigne = [&] {
    // Restoring comes before NewLine, which closes the current line with these values;
    // AjouterMarges then applies the input's margins again to the new line.
    FDocument.FLineSize = LigneSauvee;
    FDocument.FIncreaseLineInputTop = HautSauve;
    FDocument.FIncreaseLineInputBottom = BasSauve;
    if (FDocument.NewLine(AZone, APosition, AMaxX) && !ANoeud->ClipsOverflow() && AjouterMarges()) return true;
    TEtatDocumentHtml::MarkNotFullyVisible(ANoeud);
    return false;
  };
  if (!AjouterMarges()) return false;
  const auto Debut = [&] {
    // Evaluated at each call, because a move to the next line changes both the position and
    // whether the leading gap applies.
    return APosition.X + ANoeud->MarginLeft(Largeur) + (FDocument.FFirstOfTheLine ? 0 : Espace);
  };
  const bool Coche = ANoeud->FInputType == iaCheckbox || ANoeud->FInputType == iaRadio ||
                     ANoeud->FInputType == iaToggleSwitch;
  const TColor CouleurTexte = ANoeud->Disabled() ? FDocument.CouleurTexteDesactive() : ANoeud->ColorFont();
  const TColor CouleurCadre = ANoeud->Disabled() ? FDocument.CouleurGriseNeutre() : CouleurCadreInput;
  TRect Boite;
  if (Coche) {
    const Integer HauteurM = FDocument.FCanvas->TextHeight(u"M"_s);
    TSize Taille{FDocument.Racine().RealDPISize(11), FDocument.Racine().RealDPISize(11)};
    if (ANoeud->FInputType == iaRadio)
      Taille = {FDocument.Racine().RealDPISize(13), FDocument.Racine().RealDPISize(13)};
    if (ANoeud->FInputType == iaToggleSwitch) Taille = {2 * HauteurM, HauteurM};
    const auto Placer = [&] {
      // Centred on the height of an M: with a text height of 16 and a box of 11, the box starts
      // (16 - 11) / 2 = 2 pixels down.
      Boite = Bounds(Debut(), APosition.Y + (HauteurM - Taille.cy) / 2, Taille.cx, Taille.cy);
    };
    Placer();
    // The first item of a line stays where it is even when too wide, since a new line would give
    // it no more room.
    if (Boite.Right > AZone.Right && !FDocument.FFirstOfTheLine) {
      if (!ALaLigne()) return false;
      Placer();
    }
    if (Peindre) {
      TCheckDrawState Etat;
      Etat.Checked = ANoeud->FChecked;
      Etat.Enabled = !ANoeud->Disabled();
      Etat.Hot = ANoeud->Over;
      Etat.Round = ANoeud->FInputType != iaCheckbox;
      if (FDocument.FGraphics != nullptr) {
        if (ANoeud->FInputType == iaCheckbox)
          DessinerCaseACocher(*FDocument.FGraphics, *FDocument.FCanvas, Boite, Etat);
        if (ANoeud->FInputType == iaRadio) DessinerBoutonRadio(*FDocument.FGraphics, *FDocument.FCanvas, Boite, Etat);
        if (ANoeud->FInputType == iaToggleSwitch)
          DessinerInterrupteur(*FDocument.FGraphics, *FDocument.FCanvas, Boite, Etat, FDocument.Racine().RealSize(1));
      } else if (ANoeud->FInputType == iaCheckbox) {
        DessinerCaseACocherGdi(*FDocument.FCanvas, Boite.Left, Boite.Top, Taille.cx, Etat);
      } else if (ANoeud->FInputType == iaRadio) {
        DessinerBoutonRadioGdi(*FDocument.FCanvas, Boite.Left, Boite.Top, Taille.cx, Etat);
      }
    }
  } else {
    const String Legende = ANoeud->FValue;
    const TSize Taille = MeasureInput(ANoeud, AZone, Legende);
    FDocument.FLineSize = std::max(FDocument.FLineSize, Taille.cy);
    if (FDocument.OverflowsAt(APosition.Y, APosition.Y + FDocument.CurrentLineHeight(), AZone)) return false;
    const auto Placer = [&] {
      // Half of the line's margins beyond this input's own padding centres it among taller
      // neighbours. Alone on its line, with paddings of 2 and a frame of 1, it gets (3 + 3 - 4) /
      // 2 = 1, and the Inflate below brings its top back exactly to APosition.Y.
      const Integer Descente = (FDocument.FIncreaseLineInputTop + FDocument.FIncreaseLineInputBottom -
                                ANoeud->PaddingTop() - ANoeud->PaddingBottom()) /
                               2;
      Boite = Bounds(Debut(), APosition.Y + Descente, Taille.cx,
                     Taille.cy + ANoeud->PaddingTop() + ANoeud->PaddingBottom());
      Boite.Inflate(Crayon, Crayon);
    };
    Placer();
    if (Boite.Right > AZone.Right && !FDocument.FFirstOfTheLine) {
      if (!ALaLigne()) return false;
      // Raised again because ALaLigne put back the line height from before this input.
      FDocument.FLineSize = std::max(FDocument.FLineSize, Taille.cy);
      Placer();
    }
    // An input wider than the whole zone is cut at its right edge.
    Boite.Right = std::min(Boite.Right, AZone.Right);
    FDocument.FTextHappened = true;
    if (Peindre) {
      const TColor Brosse = FDocument.FCanvas->Brush().GetColor();
      switch (ANoeud->FInputType) {
      case iaText:
        FDocument.FCanvas->Brush().SetColor(ANoeud->ColorBack() != clNone ? ANoeud->ColorBack()
                                                                          : FDocument.CouleurFondPage());
        FDocument.FCanvas->Pen().SetColor(ANoeud->Over ? CouleurAccent : CouleurCadre);
        FDocument.FCanvas->Pen().SetWidth(std::max(1, Crayon));
        FDocument.FCanvas->Rectangle(Boite);
        FDocument.FCanvas->Font().SetColor(CouleurTexte);
        DrawSelectText(ANoeud, Boite, Legende);
        break;
      case iaChips:
        // A chip is drawn only anti-aliased.
        if (FDocument.FGraphics == nullptr) break;
        FDocument.FCanvas->Brush().SetColor(ANoeud->ColorBack() != clNone ? ANoeud->ColorBack()
                                                                          : FDocument.CouleurFondPuce());
        // The brush must be set first: without the mouse over it, the frame takes the fill colour
        // and so does not show.
        FDocument.FCanvas->Pen().SetColor(ANoeud->Over ? FDocument.CouleurCadrePuceSurvolee()
                                                       : FDocument.FCanvas->Brush().GetColor());
        FDocument.FCanvas->Font().SetColor(CouleurTexte);
        DessinerPuce(*FDocument.FGraphics, *FDocument.FCanvas, Boite, Legende, ANoeud->FPng, 0);
        break;
      default: FDocument.FCanvas->Font().SetColor(CouleurTexte); PeindreBouton(ANoeud, Boite, Legende);
      }
      // Only the brush colour is put back; the pen and font keep what the input set.
      FDocument.FCanvas->Brush().SetColor(Brosse);
    }
  }
  TEtatDocumentHtml::SetCurrentX(APosition, Boite.Right, AMaxX);
  TRect Interieur = Boite;
  Interieur.Inflate(-Espace, -(Padding + Crayon));
  // The outer frame comes first, then the area inside it.
  ANoeud->FRects = {Boite, Interieur};
  const Integer Derriere = ANoeud->MarginRight(Largeur) + Espace;
  if (APosition.X + Derriere > AZone.Right && !ALaLigne()) return false;
  TEtatDocumentHtml::SetCurrentX(APosition, APosition.X + Derriere, AMaxX);
  return true;
}

// The state is settled by priority: disabled wins over pressed, and pressed over hovered, with a
// separate state for pressed and hovered together.
void TMiseEnPageEnLigne::PeindreBouton(THtmlInLine* ANoeud, const TRect& ABoite, const String& ALegende) {
  using enum EnumFBITypeImage;
  const bool Desactive = ANoeud->Disabled();
  EnumFBITypeImage Etat = ANoeud->Over ? FBITI_MouseOn : FBITI_Normal;
  if (ANoeud->FDown) Etat = ANoeud->Over ? FBITI_DownMouseOn : FBITI_Down;
  if (Desactive) Etat = FBITI_Disabled;
  const bool Glyphe = ANoeud->FPelmCode != 0;
  PreparerCanvas6Etats(*FDocument.FCanvas, ABoite, Etat, ANoeud->HasBorder(), ALegende.isEmpty(),
                       Glyphe ? ANoeud->ColorBack() : clNone, clNone, clNone, clNone);
  const Integer Espace = FDocument.Racine().RealDPISize(3);
  TRect Image = ABoite;
  TRect Texte = ABoite;
  if (ALegende.isEmpty()) {
    const Integer Retrait = FDocument.Racine().RealDPISize(1) + (ANoeud->HasBorder() ? 1 : 0);
    Image.Inflate(-Retrait, -Retrait);
  } else if (ANoeud->FInputGraphicWidth > 0) {
    // The picture goes on the side the caption is aligned against.
    if (ANoeud->FHAlign == TypeHAlignment::haRight) {
      Image = Rect(ABoite.Left + Espace, ABoite.Top, ABoite.Left + Espace + ANoeud->FInputGraphicWidth, ABoite.Bottom);
      Texte.Left = Image.Right + Espace;
    } else {
      // With a box from 0 to 65, a gap of 3 and a picture 16 wide, the picture runs from 46 to 62
      // and the caption keeps 0 to 43.
      Image =
          Rect(ABoite.Right - Espace - ANoeud->FInputGraphicWidth, ABoite.Top, ABoite.Right - Espace, ABoite.Bottom);
      Texte.Right = Image.Left - Espace;
    }
  }
  if (!ALegende.isEmpty())
    DessinerTexteCentre(*FDocument.FCanvas, Texte, ALegende, TAlignment::taCenter, {TOptionTexte::otLigneUnique},
                        clNone);
  if (ALegende.isEmpty() || ANoeud->FInputGraphicWidth > 0) {
    if (ANoeud->FPng != nullptr) DessinerPngDansRect(*FDocument.FCanvas, Image, ANoeud->FPng, 2, 2);
    if (Glyphe) {
      // The glyph has no hover look of its own here: hovered and pressed buttons both use the down
      // state.
      TypeInfoChar Info = ANoeud->GetInfoChar(Desactive              ? TypePelmFontState::efsDisabled
                                              : Etat == FBITI_Normal ? TypePelmFontState::efsNormal
                                                                     : TypePelmFontState::efsDown);
      // A font colour set on the node replaces the one chosen by the state, even for a disabled
      // button.
      if (ANoeud->FColors[TypeFontColorStyle::fcsFont] != clNone) Info.FontColor = ANoeud->ColorFont();
      DessinerInfoChar(*FDocument.FCanvas, Image, Info, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
                       clNone);
    }
  }
}

// The width comes from the widest option rather than the chosen one, so the box keeps its size
// when the selection changes. The options are only measured; the text shown is the node's own
// ClearText.
bool TMiseEnPageEnLigne::DrawSelect(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ANoeud->FKind == TypeHtmlInLine::hiSelect);
  if (FDocument.FCanvas == nullptr) return true;
  const Integer Largeur = AZone.Width();
  const Integer Espace = FDocument.Racine().RealDPISize(3);
  const Integer Pixel = FDocument.Racine().RealDPISize(1);
  TEtatDocumentHtml::SetCurrentX(APosition, APosition.X + Espace, AMaxX);
  FDocument.FIncreaseLineInputTop = std::max(FDocument.FIncreaseLineInputTop, ANoeud->PaddingTop() + Pixel);
  FDocument.FIncreaseLineInputBottom = std::max(FDocument.FIncreaseLineInputBottom, ANoeud->PaddingBottom() + Pixel);
  if (FDocument.OverflowsAt(APosition.Y, APosition.Y + FDocument.CurrentLineHeight() + 2 * Pixel, AZone)) return false;
  const Integer HauteurTexte = FDocument.FCanvas->TextHeight(u"M"_s);
  Integer PlusLarge = 0;
  // Block children are skipped because the cast below holds only for inlines.
  for (const THtmlContent* Option : ANoeud->ChildNodes())
    if (!Option->EstBloc())
      PlusLarge =
          std::max(PlusLarge, FDocument.FCanvas->TextWidth(static_cast<const THtmlInLine*>(Option)->ClearText()));
  // Equal to the height of the box, which makes the arrow button square.
  const Integer LargeurBouton = HauteurTexte + 2 * Pixel;
  // With a widest option of 80, a text height of 16, a gap of 3, a pixel of 1 and no margins, the
  // text part is 96 and the button 18. In a zone 100 wide it is limited to 100 - 6 - 18 = 76.
  Integer LargeurTexte = std::min(PlusLarge + HauteurTexte + ANoeud->MarginLeft(Largeur) + ANoeud->MarginRight(Largeur),
                                  Largeur - 2 * Espace - LargeurBouton) -
                         ANoeud->MarginRight(Largeur);
  LargeurTexte = std::max(0, LargeurTexte);
  const auto Placer = [&] {
    return Bounds(APosition.X + ANoeud->MarginLeft(Largeur) - Pixel, APosition.Y - Pixel, LargeurTexte + LargeurBouton,
                  HauteurTexte + 2 * Pixel);
  };
  TRect Boite = Placer();
  if (Boite.Right > AZone.Right && !FDocument.FFirstOfTheLine) {
    if (!FDocument.NewLine(AZone, APosition, AMaxX)) return false;
    Boite = Placer();
  }
  Boite.Right = std::min(Boite.Right, AZone.Right);
  // If the box ends up narrower than the button, the button takes all of it and the text part
  // becomes empty.
  const TRect Bouton = Rect(std::max(Boite.Left, Boite.Right - LargeurBouton), Boite.Top, Boite.Right, Boite.Bottom);
  const TRect Texte = Rect(Boite.Left, Boite.Top, Bouton.Left, Boite.Bottom);
  ANoeud->FRects = {Texte, Bouton};
  FDocument.FTextHappened = true;
  FDocument.FLineSize = std::max(FDocument.FLineSize, HauteurTexte);
  if (!FDocument.FDrawOptions.Contient(TypeDrawOption::doCalcSize)) {
    const TColor Brosse = FDocument.FCanvas->Brush().GetColor();
    FDocument.FCanvas->Brush().SetColor(FDocument.CouleurFondPage());
    FDocument.FCanvas->Pen().SetColor(ANoeud->Over ? CouleurAccent : CouleurCadreInput);
    FDocument.FCanvas->Pen().SetWidth(1);
    FDocument.FCanvas->Rectangle(Boite);
    FDocument.FCanvas->Font().SetColor(FDocument.CouleurTexteInputs());
    DrawSelectText(ANoeud, Texte, ANoeud->ClearText());
    TRect Interieur = Bouton;
    Interieur.Inflate(-FDocument.Racine().RealDPISize(2), -FDocument.Racine().RealDPISize(2));
    if (ANoeud->Over) {
      const Integer Milieu = (Interieur.Top + Interieur.Bottom) / 2;
      FDocument.FCanvas->Brush().SetColor(Gris(0));
      FDocument.FCanvas->FillRect(Rect(Interieur.Left, Interieur.Top, Interieur.Right, Milieu));
      FDocument.FCanvas->Brush().SetColor(Gris(3));
      FDocument.FCanvas->FillRect(Rect(Interieur.Left, Milieu, Interieur.Right, Interieur.Bottom));
      // With a clear brush the rectangle draws only its outline and leaves the two shades just
      // filled visible. The solid style must return before the arrow and whatever is painted next.
      FDocument.FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
      FDocument.FCanvas->Rectangle(Interieur);
      FDocument.FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    }
    DessinerFlecheDansRect(*FDocument.FCanvas, Interieur, std::max(1, HauteurTexte / 3), 3, 2, 2, Gris(8), Gris(8));
    FDocument.FCanvas->Brush().SetColor(Brosse);
  }
  TEtatDocumentHtml::SetCurrentX(APosition, Bouton.Right + Espace + ANoeud->MarginRight(Largeur), AMaxX);
  return true;
}

// Behaves like a block: it starts on a line of its own, lays its children out inside its box, and
// leaves the position below it on a fresh line.
bool TMiseEnPageEnLigne::DrawTextArea(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ANoeud->FKind == TypeHtmlInLine::hiTextArea);
  const bool Desactive = ANoeud->Disabled();
  const TColor Cadre = Desactive ? FDocument.CouleurGriseNeutre() : ANoeud->Over ? CouleurAccent : CouleurCadreInput;
  const TColor Texte = Desactive ? FDocument.CouleurTexteDesactive() : FDocument.CouleurTexteInputs();
  const TColor Fond = Desactive                       ? CouleurFondTextAreaDesactivee
                      : ANoeud->ColorBack() != clNone ? ANoeud->ColorBack()
                                                      : FDocument.CouleurFondPage();
  const TSize Taille = ANoeud->GetSize(AZone, true);
  if (!FDocument.EnsureLineStart(AZone, APosition, AMaxX)) return false;
  if (FDocument.OverflowsAt(APosition.Y, APosition.Y + Taille.cy, AZone)) return false;
  const TRect Boite = ANoeud->GetContentRect(AZone, APosition);
  if (!FDocument.FDrawOptions.Contient(TypeDrawOption::doCalcSize) && FDocument.FCanvas != nullptr) {
    const TColor Brosse = FDocument.FCanvas->Brush().GetColor();
    FDocument.FCanvas->Brush().SetColor(Fond);
    FDocument.FCanvas->Pen().SetColor(Cadre);
    FDocument.FCanvas->Pen().SetWidth(1);
    FDocument.FCanvas->Rectangle(Boite);
    FDocument.FCanvas->Brush().SetColor(Brosse);
  }
  ANoeud->FRects = {Boite};
  // Set on the node before DrawChildren, so that the colours are in place when the content is
  // drawn.
  ANoeud->SetColorFont(Texte);
  ANoeud->FColors[TypeFontColorStyle::fcsBkg] = Fond;
  TRect Contenu = Boite;
  Contenu.Inflate(-FDocument.Racine().RealDPISize(6), -FDocument.Racine().RealDPISize(3));
  // The children get their own position and maximum, so their progress inside the box does not
  // move the caller's line.
  TPoint Position = Contenu.TopLeft();
  Integer MaxX = Contenu.Left;
  FDocument.DrawChildren(ANoeud, Contenu, Position, MaxX);
  TEtatDocumentHtml::SetCurrentX(APosition, Boite.Left + Taille.cx, AMaxX);
  // Content taller than the box pushes what follows down: a box from 100 to 160 whose last line
  // starts at 180 and is 16 high gives 196. FLineSize must be read before ResetLine, as it still
  // holds the height of that last line.
  APosition.Y = std::max(Boite.Top + Taille.cy, Position.Y + FDocument.FLineSize);
  FDocument.ResetLine();
  return true;
}
