/*
 * Chooses the brush, font and pen of a button from its state, the theme and the caller's colours,
 * then draws its background. PreparerCanvas6Etats first calls PreparerOutils6Etats to set the
 * tools, then fills either a plain rectangle or a framed shape with cut corners. A colour given as
 * clNone means that the caller leaves the choice to the state.
 */
#include "gui/dessin/ZvDraw6Etats.h"

#include "gui/fondation/CouleursTheme.h"
#include "gui/fondation/ZvJeuxCouleurs.h"

using enum EnumFBITypeImage;

namespace {

TColor CouleurTexteBouton(bool AActif) {
  if (EstThemeSombre()) return AActif ? clWhite : Gris(7);
  return AActif ? Gris(8) : Gris(5);
}

}  // namespace

TColor GetCouleurEtat(EnumFBITypeImage AEtat) {
  switch (AEtat) {
  case FBITI_Disabled: return Gris(2);
  case FBITI_Click:
  case FBITI_Down: return Gris(7);
  case FBITI_MouseOn: return EstThemeSombre() ? Gris(7) : Gris(3);
  case FBITI_DownMouseOn: return Gris(8);
  default: return Gris(0);
  }
}

void PreparerOutils6Etats(TCanvas& ACanvas, EnumFBITypeImage AEtat, bool AAvecCadre, bool AImageSeule,
                          TColor ACouleurFond, TColor ACouleurTexte, TColor ACouleurTexteEnfonce,
                          TColor ACouleurCrayon) {
  if (ACouleurTexte == clNone) ACouleurTexte = CouleurTexteBouton(true);
  ACanvas.Brush().SetColor(GetCouleurEtat(AEtat));
  switch (AEtat) {
  case FBITI_Normal:
    ACanvas.Font().SetColor(ACouleurTexte);
    // The caller's background replaces the state's colour only for the normal and disabled states,
    // so hovering and pressing still show.
    if (ACouleurFond != clNone) ACanvas.Brush().SetColor(ACouleurFond);
    break;
  case FBITI_Disabled:
    ACanvas.Font().SetColor(CouleurTexteBouton(false));
    if (ACouleurFond != clNone) ACanvas.Brush().SetColor(ACouleurFond);
    break;
  case FBITI_MouseOn: ACanvas.Font().SetColor(ACouleurTexte); break;
  // The three pressed states, hovered or not, share this text colour.
  default: ACanvas.Font().SetColor(ACouleurTexteEnfonce == clNone ? clWhite : ACouleurTexteEnfonce); break;
  }
  // Without a frame the pen stays as it was, and ACouleurCrayon is not applied.
  if (!AAvecCadre) return;
  // The dark theme only picks a pen here and keeps the brush chosen above. The light theme may
  // replace that brush as well: a framed normal button without a caller's background goes from
  // Gris(0) to Gris(2).
  if (EstThemeSombre()) {
    if (AEtat == FBITI_Click || AEtat == FBITI_Down)
      ACanvas.Pen().SetColor(Gris(0));
    else if (AEtat == FBITI_MouseOn || AEtat == FBITI_DownMouseOn)
      ACanvas.Pen().SetColor(Gris(3));
    else
      ACanvas.Pen().SetColor(GetCouleurCadre());
  } else {
    auto FondOu = [ACouleurFond](TColor ADefaut) { return ACouleurFond != clNone ? ACouleurFond : ADefaut; };
    switch (AEtat) {
    case FBITI_Disabled:
      ACanvas.Pen().SetColor(Gris(4));
      ACanvas.Brush().SetColor(FondOu(Gris(1)));
      break;
    case FBITI_Normal:
      ACanvas.Pen().SetColor(Gris(7));
      ACanvas.Brush().SetColor(FondOu(Gris(2)));
      break;
    case FBITI_MouseOn:
    case FBITI_DownMouseOn:
      ACanvas.Pen().SetColor(Gris(8));
      ACanvas.Brush().SetColor(Gris(3));
      break;
    default:
      // A pressed button that is only an image keeps its pen and the Gris(7) brush set earlier.
      if (!AImageSeule) {
        ACanvas.Pen().SetColor(GetCouleurTexteContraste());
        ACanvas.Brush().SetColor(Gris(5));
      }
      break;
    }
  }
  // Applied last, so the caller's pen wins over the one of the state in both themes.
  if (ACouleurCrayon != clNone) ACanvas.Pen().SetColor(ACouleurCrayon);
}

void PreparerCanvas6Etats(TCanvas& ACanvas, const TRect& ARect, EnumFBITypeImage AEtat, bool AAvecCadre,
                          bool AImageSeule, TColor ACouleurFond, TColor ACouleurTexte, TColor ACouleurTexteEnfonce,
                          TColor ACouleurCrayon) {
  PreparerOutils6Etats(ACanvas, AEtat, AAvecCadre, AImageSeule, ACouleurFond, ACouleurTexte, ACouleurTexteEnfonce,
                       ACouleurCrayon);
  if (!AAvecCadre) {
    ACanvas.FillRect(ARect);
    return;
  }
  const Integer G = ARect.Left, H = ARect.Top, D = ARect.Right, B = ARect.Bottom;
  // Polygon fills with the brush and outlines with the pen in one call. The right and bottom edges
  // are drawn one pixel inside, because a rectangle excludes them: for (0, 0, 20, 10) the shape
  // runs from (2, 0) to (17, 0), (19, 2), (19, 7), (17, 9), (2, 9), (0, 7) and (0, 2).
  ACanvas.Polygon({{G + 2, H},
                   {D - 3, H},
                   {D - 1, H + 2},
                   {D - 1, B - 3},
                   {D - 3, B - 1},
                   {G + 2, B - 1},
                   {G, B - 3},
                   {G, H + 2},
                   {G + 2, H}});
}
