/*
 * Measures, places and paints the form controls of an HTML page on the document's canvas.
 * DrawInput, DrawSelect and DrawTextArea share one contract: they take the zone and the current
 * position, store the control's rectangles in FRects, move the position past it and return false
 * when it does not fit. With doCalcSize set they run the same layout without painting the control,
 * so both passes must reach the same positions. DrawInput calls MeasureInput before PeindreBouton,
 * which reads the picture width left in FInputGraphicWidth. The height of the current line is
 * shared through FLineSize and the two FIncreaseLineInput fields.
 */
#include "html/ZvDrawHTML.h"

#include "html/ZvHtmlCss.h"

#include "graphisme/dessin/ZvDraw6Etats.h"
#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/dessin/ZvDrawTypes.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"

#include <algorithm>

using namespace decodage_html;

// The layout and painting of the form controls: text inputs, chips, buttons, check boxes, radio buttons
// and switches, selects and text areas.

namespace {

// Replaces CouleurCadreInput as the frame colour when Over is set, except on a disabled text area,
// whose grey wins.
constexpr TColor CouleurAccent = CouleurHtml(0x0175E4);
constexpr TColor CouleurCadreInput = Gris(7);
constexpr TColor CouleurFondTextAreaDesactivee = CouleurHtml(0xF5F5F5);

}  // namespace

// Starts from the declared size and fills in each side that is 0 from the font and the caption.
// The result leaves out the node's padding and the frame, which DrawInput adds around it.
// FInputGraphicWidth is written on the way, so this must run before PeindreBouton.
TSize THtmlDocument::MeasureInput(THtmlInLine* ANoeud, const TRect& AZone, const String& ALegende) {
  using enum TypeInputAttribute;
  const TSize M = FCanvas->TextExtent(u"M"_s);
  const Integer Padding = RealDPISize(1);
  const Integer Espace = RealDPISize(3);
  const TSize Declaree = ANoeud->GetSize(AZone, false);
  TSize Taille{Declaree.cx, Declaree.cy != 0 ? Declaree.cy : M.cy + 2 * Padding};
  // The product is formed in 64 bits, since a large size attribute would overflow Integer before
  // Borner could act. A size of 10 with an M 12 wide gives 120.
  if (Taille.cx == 0)
    Taille.cx = ANoeud->FInputSize > 0 ? Borner(Int64(M.cx) * ANoeud->FInputSize)
                                       : (ALegende.isEmpty() ? 0 : FCanvas->TextWidth(ALegende));
  const Integer Interieur = std::max(0, Taille.cy - 2 * Padding);
  Integer Graphique = 0;
  if (ANoeud->FPng != nullptr) {
    // The width offered is LongueurMaxHtml, so in practice the inner height is what limits the
    // picture. If it cannot be fitted, a square of that height is reserved instead.
    TRect Placee;
    Graphique = AjusterImageDansRect(Rect(0, 0, LongueurMaxHtml, Interieur), ANoeud->FPng, 0, 0, Placee)
                    ? Placee.Width()
                    : Interieur;
  } else if (ANoeud->FPelmCode != 0) {
    Graphique = Interieur;
  }
  ANoeud->FInputGraphicWidth = Graphique;
  // A picture 16 wide beside a caption 40 wide gives 40 + 16 + 3 = 59 at a scale of 1; without a
  // caption the gap of 3 is left out.
  if (Graphique > 0) Taille.cx += Graphique + (ALegende.isEmpty() ? 0 : Espace);
  const Integer LargeurMinBouton = 2 * M.cx;
  switch (ANoeud->FInputType) {
  // A chip has ends rounded to half its height, so one full height is added to keep the caption
  // clear of both curves: 40 wide and 18 high becomes 58.
  case iaChips: Taille.cx = std::max(Taille.cx + Taille.cy, LargeurMinBouton); break;
  case iaSubmit:
  case iaButton:
  case iaFlat:
    // Without a caption the button is at least square; with one it gets a gap on each side and is
    // never narrower than two M.
    Taille.cx = ALegende.isEmpty() ? std::max(Taille.cx, Taille.cy)
                                   : std::max(Taille.cx + 2 * Espace, LargeurMinBouton);
    break;
  case iaHidden: break;
  default: Taille.cx = std::max(Taille.cx + 2 * Espace, 5 * M.cx);
  }
  return Taille;
}

// Writes one line of text, cut with an ellipsis at the right edge, with ampersands shown as they
// are. DrawInput and DrawSelect both use it. The brush style is cleared so that the text does not
// paint over the background, then put back for the caller.
void THtmlDocument::DrawSelectText(THtmlInLine* ANoeud, const TRect& ARect, const String& ATexte) {
  if (ATexte.isEmpty() || FCanvas == nullptr) return;
  TRect Zone = ARect;
  Zone.Left += ANoeud->RealDPISize(3);
  // Centres the text in height: a box 20 high and a text 14 high give an offset of 3. A text
  // taller than the box gives a negative offset and sticks out equally on both sides.
  Zone.Top += (ARect.Height() - FCanvas->TextHeight(ATexte)) / 2;
  const TBrushStyle Style = FCanvas->Brush().GetStyle();
  FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
  FCanvas->DrawText(ATexte, Zone, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  FCanvas->Brush().SetStyle(Style);
}

// Reserves height on the current line, places the box, paints it unless only the size is wanted,
// then moves the position past it. If the box passes the right edge it is placed again on a new
// line. A hidden input takes no room and returns true, so the layout goes on after it.
bool THtmlDocument::DrawInput(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  using enum TypeInputAttribute;
  if (ANoeud->FInputType == iaHidden || FCanvas == nullptr) return true;
  const bool Peindre = !FDrawOptions.Contient(TypeDrawOption::doCalcSize);
  const Integer Largeur = AZone.Width();
  const Integer Espace = RealDPISize(3);
  const Integer Padding = RealDPISize(1);
  // The frame is never thicker than the line spacing and may thus be 0 in the layout; the pen of a
  // text input is still given a width of at least 1.
  const Integer Crayon = std::min(RealDPISize(LineSpacingPx), RealDPISize(1));
  // The line's heights are kept because they are raised for this input before it is known whether
  // it stays on this line. ALaLigne puts them back so that the line being left is not made taller
  // by an input that is no longer on it.
  const Integer LigneSauvee = FLineSize;
  const Integer HautSauve = FIncreaseLineInputTop;
  const Integer BasSauve = FIncreaseLineInputBottom;
  const auto AjouterMarges = [&] {
    // Taking the maximum lets several inputs on one line share the largest padding instead of
    // adding theirs up.
    FIncreaseLineInputTop = std::max(FIncreaseLineInputTop, ANoeud->PaddingTop() + Crayon);
    FIncreaseLineInputBottom = std::max(FIncreaseLineInputBottom, ANoeud->PaddingBottom() + Crayon);
    return !OverflowsAt(APosition.Y, APosition.Y + CurrentLineHeight(), AZone);
  };
  // The input goes on the next line, unless its node hides what overflows.
  const auto ALaLigne = [&] {
    FLineSize = LigneSauvee;
    FIncreaseLineInputTop = HautSauve;
    FIncreaseLineInputBottom = BasSauve;
    // The margins are added again only after NewLine, because they now belong to the new line,
    // which may itself overflow the bottom of the zone.
    if (NewLine(AZone, APosition, AMaxX) && !ANoeud->ClipsOverflow() && AjouterMarges()) return true;
    MarkNotFullyVisible(ANoeud);
    return false;
  };
  if (!AjouterMarges()) return false;
  // A lambda and not a value, since APosition and FFirstOfTheLine both change when the input goes
  // on the next line. The first item of a line has no gap before it.
  const auto Debut = [&] { return APosition.X + ANoeud->MarginLeft(Largeur) + (FFirstOfTheLine ? 0 : Espace); };
  const bool Coche = ANoeud->FInputType == iaCheckbox || ANoeud->FInputType == iaRadio ||
                     ANoeud->FInputType == iaToggleSwitch;
  const TColor CouleurTexte = ANoeud->Disabled() ? CouleurTexteDesactive() : ANoeud->ColorFont();
  const TColor CouleurCadre = ANoeud->Disabled() ? CouleurGriseNeutre() : CouleurCadreInput;
  TRect Boite;
  if (Coche) {
    const Integer HauteurM = FCanvas->TextHeight(u"M"_s);
    // These three kinds have fixed sizes and do not go through MeasureInput: 11 for the check box,
    // 13 for the radio button, and a switch twice as wide as the text is high.
    TSize Taille{RealDPISize(11), RealDPISize(11)};
    if (ANoeud->FInputType == iaRadio) Taille = {RealDPISize(13), RealDPISize(13)};
    if (ANoeud->FInputType == iaToggleSwitch) Taille = {2 * HauteurM, HauteurM};
    const auto Placer = [&] {
      // The box is centred on the height of a line of text: with a text height of 17, a check box
      // of 11 starts 3 below the top of the line.
      Boite = Bounds(Debut(), APosition.Y + (HauteurM - Taille.cy) / 2, Taille.cx, Taille.cy);
    };
    Placer();
    // An input that is already first on its line stays there even if it is too wide, as a new line
    // would offer no more room.
    if (Boite.Right > AZone.Right && !FFirstOfTheLine) {
      if (!ALaLigne()) return false;
      Placer();
    }
    if (Peindre) {
      TCheckDrawState Etat;
      Etat.Checked = ANoeud->FChecked;
      Etat.Enabled = !ANoeud->Disabled();
      Etat.Hot = ANoeud->Over;
      Etat.Round = ANoeud->FInputType != iaCheckbox;
      if (FGraphics != nullptr) {
        if (ANoeud->FInputType == iaCheckbox) DessinerCaseACocher(*FGraphics, *FCanvas, Boite, Etat);
        if (ANoeud->FInputType == iaRadio) DessinerBoutonRadio(*FGraphics, *FCanvas, Boite, Etat);
        if (ANoeud->FInputType == iaToggleSwitch) DessinerInterrupteur(*FGraphics, *FCanvas, Boite, Etat, RealSize(1));
      } else if (ANoeud->FInputType == iaCheckbox) {
        // FGraphics may be null; the check box and the radio button then use plain canvas
        // routines, which take a single side because their boxes are square.
        DessinerCaseACocherGdi(*FCanvas, Boite.Left, Boite.Top, Taille.cx, Etat);
      } else if (ANoeud->FInputType == iaRadio) {
        DessinerBoutonRadioGdi(*FCanvas, Boite.Left, Boite.Top, Taille.cx, Etat);
      }
    }
  } else {
    const String Legende = ANoeud->FValue;
    const TSize Taille = MeasureInput(ANoeud, AZone, Legende);
    // Raised before the overflow test, so that the test counts the height of this input.
    FLineSize = std::max(FLineSize, Taille.cy);
    if (OverflowsAt(APosition.Y, APosition.Y + CurrentLineHeight(), AZone)) return false;
    const auto Placer = [&] {
      // Centres the input in the padding reserved on the line. Alone, with paddings of 2 and a
      // frame of 1, the offset is (3 + 3 - 4) / 2 = 1, and the Inflate below brings the top back
      // to that of the line. Beside an input that raised both margins to 5, it is (10 - 4) / 2 =
      // 3.
      const Integer Descente =
          (FIncreaseLineInputTop + FIncreaseLineInputBottom - ANoeud->PaddingTop() - ANoeud->PaddingBottom()) / 2;
      Boite = Bounds(Debut(), APosition.Y + Descente, Taille.cx,
                     Taille.cy + ANoeud->PaddingTop() + ANoeud->PaddingBottom());
      Boite.Inflate(Crayon, Crayon);
    };
    Placer();
    if (Boite.Right > AZone.Right && !FFirstOfTheLine) {
      if (!ALaLigne()) return false;
      // ALaLigne went back to the saved line height, so the height of the input has to be counted
      // once more for the new line.
      FLineSize = std::max(FLineSize, Taille.cy);
      Placer();
    }
    // Takes effect on an input wider than the zone that stands first on its line: it is cut at the
    // right edge.
    Boite.Right = std::min(Boite.Right, AZone.Right);
    FTextHappened = true;
    if (Peindre) {
      const TColor Brosse = FCanvas->Brush().GetColor();
      switch (ANoeud->FInputType) {
      case iaText:
        FCanvas->Brush().SetColor(ANoeud->ColorBack() != clNone ? ANoeud->ColorBack() : CouleurFondPage());
        FCanvas->Pen().SetColor(ANoeud->Over ? CouleurAccent : CouleurCadre);
        FCanvas->Pen().SetWidth(std::max(1, Crayon));
        FCanvas->Rectangle(Boite);
        FCanvas->Font().SetColor(CouleurTexte);
        DrawSelectText(ANoeud, Boite, Legende);
        break;
      case iaChips:
        // A chip is drawn only anti-aliased.
        if (FGraphics == nullptr) break;
        FCanvas->Brush().SetColor(ANoeud->ColorBack() != clNone ? ANoeud->ColorBack() : CouleurFondPuce());
        FCanvas->Pen().SetColor(ANoeud->Over ? CouleurCadrePuceSurvolee() : FCanvas->Brush().GetColor());
        RoundRectangle(Boite, Boite.Height() / 2);
        FCanvas->Font().SetColor(CouleurTexte);
        DessinerTexteCentre(*FCanvas, Boite, Legende, TAlignment::taCenter, {TOptionTexte::otLigneUnique}, clNone);
        break;
      default: FCanvas->Font().SetColor(CouleurTexte); PeindreBouton(ANoeud, Boite, Legende);
      }
      FCanvas->Brush().SetColor(Brosse);
    }
  }
  SetCurrentX(APosition, Boite.Right, AMaxX);
  // FRects holds the outer box first, then the inner one without frame and padding; code that
  // reads them depends on this order.
  TRect Interieur = Boite;
  Interieur.Inflate(-Espace, -(Padding + Crayon));
  ANoeud->FRects = {Boite, Interieur};
  const Integer Derriere = ANoeud->MarginRight(Largeur) + Espace;
  if (APosition.X + Derriere > AZone.Right && !ALaLigne()) return false;
  SetCurrentX(APosition, APosition.X + Derriere, AMaxX);
  return true;
}

// Paints the frame for the current state, then shares the box between picture and caption. Being
// disabled wins over being pressed, which wins over the mouse being over the button.
void THtmlDocument::PeindreBouton(THtmlInLine* ANoeud, const TRect& ABoite, const String& ALegende) {
  using enum EnumFBITypeImage;
  const bool Desactive = ANoeud->Disabled();
  EnumFBITypeImage Etat = ANoeud->Over ? FBITI_MouseOn : FBITI_Normal;
  if (ANoeud->FDown) Etat = ANoeud->Over ? FBITI_DownMouseOn : FBITI_Down;
  if (Desactive) Etat = FBITI_Disabled;
  const bool Glyphe = ANoeud->FPelmCode != 0;
  PreparerCanvas6Etats(*FCanvas, ABoite, Etat, ANoeud->HasBorder(), ALegende.isEmpty(),
                       Glyphe ? ANoeud->ColorBack() : clNone, clNone, clNone, clNone);
  const Integer Espace = RealDPISize(3);
  TRect Image = ABoite;
  TRect Texte = ABoite;
  if (ALegende.isEmpty()) {
    const Integer Retrait = RealDPISize(1) + (ANoeud->HasBorder() ? 1 : 0);
    Image.Inflate(-Retrait, -Retrait);
  } else if (ANoeud->FInputGraphicWidth > 0) {
    // The picture goes on the side the caption is aligned against.
    if (ANoeud->FHAlign == TypeHAlignment::haRight) {
      // With a box from 0 to 100 and a picture 16 wide, the picture takes 3 to 19 and the caption
      // starts at 22. ApplyAttribute sets haRight on a typed input whose alignment was still
      // inherited, so this is the usual side.
      Image = Rect(ABoite.Left + Espace, ABoite.Top, ABoite.Left + Espace + ANoeud->FInputGraphicWidth, ABoite.Bottom);
      Texte.Left = Image.Right + Espace;
    } else {
      // The mirror case: in the same box the picture takes 81 to 97 and the caption ends at 78.
      Image =
          Rect(ABoite.Right - Espace - ANoeud->FInputGraphicWidth, ABoite.Top, ABoite.Right - Espace, ABoite.Bottom);
      Texte.Right = Image.Left - Espace;
    }
  }
  if (!ALegende.isEmpty())
    DessinerTexteCentre(*FCanvas, Texte, ALegende, TAlignment::taCenter, {TOptionTexte::otLigneUnique}, clNone);
  if (ALegende.isEmpty() || ANoeud->FInputGraphicWidth > 0) {
    if (ANoeud->FPng != nullptr) DessinerPngDansRect(*FCanvas, Image, ANoeud->FPng, 2, 2);
    if (Glyphe) {
      // Every enabled state other than FBITI_Normal, the mouse being over included, asks for
      // efsDown, for which GetInfoChar gives up the glyph's own superposition colour.
      TypeInfoChar Info = ANoeud->GetInfoChar(Desactive              ? TypePelmFontState::efsDisabled
                                              : Etat == FBITI_Normal ? TypePelmFontState::efsNormal
                                                                     : TypePelmFontState::efsDown);
      if (ANoeud->FColors[TypeFontColorStyle::fcsFont] != clNone) Info.FontColor = ANoeud->ColorFont();
      DessinerInfoChar(*FCanvas, Image, Info, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
    }
  }
}

// Draws a closed list as a text part and an arrow button, stored in FRects in that order. The
// width comes from the widest option and not from the chosen one, so a change of choice does not
// move what follows.
bool THtmlDocument::DrawSelect(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  if (FCanvas == nullptr) return true;
  const Integer Largeur = AZone.Width();
  const Integer Espace = RealDPISize(3);
  const Integer Pixel = RealDPISize(1);
  SetCurrentX(APosition, APosition.X + Espace, AMaxX);
  FIncreaseLineInputTop = std::max(FIncreaseLineInputTop, ANoeud->PaddingTop() + Pixel);
  FIncreaseLineInputBottom = std::max(FIncreaseLineInputBottom, ANoeud->PaddingBottom() + Pixel);
  if (OverflowsAt(APosition.Y, APosition.Y + CurrentLineHeight() + 2 * Pixel, AZone)) return false;
  const Integer HauteurTexte = FCanvas->TextHeight(u"M"_s);
  Integer PlusLarge = 0;
  // Blocks are skipped because the cast holds only for inline nodes.
  for (const THtmlContent* Option : ANoeud->ChildNodes())
    if (!Option->EstBloc())
      PlusLarge = std::max(PlusLarge, FCanvas->TextWidth(static_cast<const THtmlInLine*>(Option)->ClearText()));
  const Integer LargeurBouton = HauteurTexte + 2 * Pixel;
  // With a zone 300 wide, a text height of 16 and no margins, the button takes 18 and the gaps 6.
  // Options 80 wide give a text part of min(96, 276) = 96, and options 400 wide are held to 276. A
  // very narrow zone could go below 0, hence the bound that follows.
  Integer LargeurTexte = std::min(PlusLarge + HauteurTexte + ANoeud->MarginLeft(Largeur) + ANoeud->MarginRight(Largeur),
                                  Largeur - 2 * Espace - LargeurBouton) -
                         ANoeud->MarginRight(Largeur);
  LargeurTexte = std::max(0, LargeurTexte);
  const auto Placer = [&] {
    // The box starts one pixel before and above the position, so its frame surrounds the line of
    // text instead of pushing it down.
    return Bounds(APosition.X + ANoeud->MarginLeft(Largeur) - Pixel, APosition.Y - Pixel, LargeurTexte + LargeurBouton,
                  HauteurTexte + 2 * Pixel);
  };
  TRect Boite = Placer();
  if (Boite.Right > AZone.Right && !FFirstOfTheLine) {
    if (!NewLine(AZone, APosition, AMaxX)) return false;
    Boite = Placer();
  }
  Boite.Right = std::min(Boite.Right, AZone.Right);
  // The button is measured from the right edge, so when the box is cut it is the text part that
  // shrinks first; the maximum keeps the button from starting left of the box.
  const TRect Bouton = Rect(std::max(Boite.Left, Boite.Right - LargeurBouton), Boite.Top, Boite.Right, Boite.Bottom);
  const TRect Texte = Rect(Boite.Left, Boite.Top, Bouton.Left, Boite.Bottom);
  ANoeud->FRects = {Texte, Bouton};
  FTextHappened = true;
  FLineSize = std::max(FLineSize, HauteurTexte);
  if (!FDrawOptions.Contient(TypeDrawOption::doCalcSize)) {
    const TColor Brosse = FCanvas->Brush().GetColor();
    FCanvas->Brush().SetColor(CouleurFondPage());
    FCanvas->Pen().SetColor(ANoeud->Over ? CouleurAccent : CouleurCadreInput);
    FCanvas->Pen().SetWidth(1);
    FCanvas->Rectangle(Boite);
    FCanvas->Font().SetColor(CouleurTexteInputs());
    DrawSelectText(ANoeud, Texte, ANoeud->ClearText());
    TRect Interieur = Bouton;
    Interieur.Inflate(-RealDPISize(2), -RealDPISize(2));
    if (ANoeud->Over) {
      const Integer Milieu = (Interieur.Top + Interieur.Bottom) / 2;
      FCanvas->Brush().SetColor(Gris(0));
      FCanvas->FillRect(Rect(Interieur.Left, Interieur.Top, Interieur.Right, Milieu));
      FCanvas->Brush().SetColor(Gris(3));
      FCanvas->FillRect(Rect(Interieur.Left, Milieu, Interieur.Right, Interieur.Bottom));
      // With a clear brush, Rectangle draws just the outline and leaves the two shaded halves
      // visible. The solid style must come back before the arrow and the next fills.
      FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
      FCanvas->Rectangle(Interieur);
      FCanvas->Brush().SetStyle(TBrushStyle::bsSolid);
    }
    DessinerFlecheDansRect(*FCanvas, Interieur, std::max(1, HauteurTexte / 3), 3, 2, 2, Gris(8), Gris(8));
    FCanvas->Brush().SetColor(Brosse);
  }
  SetCurrentX(APosition, Bouton.Right + Espace + ANoeud->MarginRight(Largeur), AMaxX);
  return true;
}

// Lays the text area out as a block: it begins a line of its own, must fit whole in the height
// left, and the text after it starts below. Its content is made of child nodes, drawn inside the
// box by DrawChildren.
bool THtmlDocument::DrawTextArea(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  const bool Desactive = ANoeud->Disabled();
  const TColor Cadre = Desactive ? CouleurGriseNeutre() : ANoeud->Over ? CouleurAccent : CouleurCadreInput;
  const TColor Texte = Desactive ? CouleurTexteDesactive() : CouleurTexteInputs();
  const TColor Fond = Desactive                       ? CouleurFondTextAreaDesactivee
                      : ANoeud->ColorBack() != clNone ? ANoeud->ColorBack()
                                                      : CouleurFondPage();
  const TSize Taille = ANoeud->GetSize(AZone, true);
  if (!EnsureLineStart(AZone, APosition, AMaxX)) return false;
  if (OverflowsAt(APosition.Y, APosition.Y + Taille.cy, AZone)) return false;
  const TRect Boite = ANoeud->GetContentRect(AZone, APosition);
  if (!FDrawOptions.Contient(TypeDrawOption::doCalcSize) && FCanvas != nullptr) {
    const TColor Brosse = FCanvas->Brush().GetColor();
    FCanvas->Brush().SetColor(Fond);
    FCanvas->Pen().SetColor(Cadre);
    FCanvas->Pen().SetWidth(1);
    FCanvas->Rectangle(Boite);
    FCanvas->Brush().SetColor(Brosse);
  }
  ANoeud->FRects = {Boite};
  // Both colours are stored on the node before its children are drawn, so that the text runs
  // inside can find them on their parent.
  ANoeud->SetColorFont(Texte);
  ANoeud->FColors[TypeFontColorStyle::fcsBkg] = Fond;
  TRect Contenu = Boite;
  Contenu.Inflate(-RealDPISize(6), -RealDPISize(3));
  // The children get their own position and maximum, so long text inside does not widen the
  // surrounding layout.
  TPoint Position = Contenu.TopLeft();
  Integer MaxX = Contenu.Left;
  DrawChildren(ANoeud, Contenu, Position, MaxX);
  SetCurrentX(APosition, Boite.Left + Taille.cx, AMaxX);
  // Goes below the box or the last line of text, whichever is lower: a box ending at 60 with a
  // last line at 70, 15 high, gives 85. FLineSize still holds the height of that inner line, so it
  // must be read before ResetLine.
  APosition.Y = std::max(Boite.Top + Taille.cy, Position.Y + FLineSize);
  ResetLine();
  return true;
}
