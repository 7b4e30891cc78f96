/*
 * Picks the brush, pen and font colours of a button face from its state and the theme, then paints
 * the face. PreparerOutils6Etats only sets the canvas's tools; PreparerCanvas6Etats calls it first
 * and paints with what it left there, so the tools must be set before any filling. A framed face
 * is replayed from rectangles kept by size, and goes to the canvas as a polygon when
 * RemplirOctogone returns false. The kept rectangles hold no colours, so a change of theme or
 * state does not make them stale.
 */
#include "graphisme/dessin/ZvDraw6Etats.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

using enum EnumFBITypeImage;

namespace {

// The pixels of a face's octagon, by the painter's own polygon: rectangles of the pen's colour or of the
// brush's, in the rectangle's coordinates, rows alike merged.
struct TRectOctogone {
  QRect Zone;
  bool Crayon;
};
using TOctogone = std::vector<TRectOctogone>;

// Right and Bottom are exclusive, hence the -1: a width of 20 gives columns 0 to 19 and a top side
// from 2 to 17. The first point is repeated to close the outline. Both ways of painting take their
// points here, which keeps their shapes the same.
std::vector<QPoint> SommetsOctogone(const TRect& ARect) {
  const Integer G = ARect.Left, H = ARect.Top, D = ARect.Right, B = ARect.Bottom;
  return {{G + 2, H},     {D - 3, H}, {D - 1, H + 2}, {D - 1, B - 3}, {D - 3, B - 1},
          {G + 2, B - 1}, {G, B - 3}, {G, H + 2},     {G + 2, H}};
}

// Draws the octagon once in pure red (pen) and pure blue (brush), then reads the pixels back as
// runs of each colour. The two colours are only markers; the real ones are put in by
// RemplirOctogone.
TOctogone TracerOctogone(Integer ALargeur, Integer AHauteur) {
  // Room around: the corners of a face narrower than its cuts pass the rectangle, and the pen passes them.
  constexpr int Marge = 4;
  QImage Image(ALargeur + 2 * Marge, AHauteur + 2 * Marge, QImage::Format_ARGB32);
  // A new QImage has undefined pixels; left so, some could pass for red or blue.
  Image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image's rows are read.
    QPainter Peintre(&Image);
    QPen Crayon(Qt::red, 1, Qt::SolidLine);
    Crayon.setJoinStyle(Qt::MiterJoin);
    Peintre.setPen(Crayon);
    Peintre.setBrush(Qt::blue);
    Peintre.translate(Marge, Marge);
    const std::vector<QPoint> Sommets = SommetsOctogone(Rect(0, 0, ALargeur, AHauteur));
    Peintre.drawPolygon(Sommets.data(), int(Sommets.size()));
  }
  using TSegment = std::pair<int, int>;
  // Runs of ACouleur in row AY as half-open pairs: pixels 3 to 7 give (3, 8). The comparison is
  // exact, which holds because the painter is not anti-aliased.
  auto Segments = [&](int AY, QRgb ACouleur) {
    std::vector<TSegment> Resultat;
    const auto* const Ligne = reinterpret_cast<const QRgb*>(Image.constScanLine(AY));
    for (int X = 0; X < Image.width();) {
      if (Ligne[X] != ACouleur) {
        ++X;
        continue;
      }
      const int Debut = X;
      while (X < Image.width() && Ligne[X] == ACouleur)
        ++X;
      Resultat.emplace_back(Debut, X);
    }
    return Resultat;
  };
  TOctogone Resultat;
  for (const bool Crayon : {false, true}) {
    const QRgb Couleur = Crayon ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
    for (int Y = 0; Y < Image.height();) {
      const std::vector<TSegment> Rangee = Segments(Y, Couleur);
      int Fin = Y + 1;
      // Rows with identical runs join into one taller rectangle, so the straight sides cost one
      // each whatever the height. A row without the colour gives an empty list and adds nothing.
      while (Fin < Image.height() && Segments(Fin, Couleur) == Rangee)
        ++Fin;
      for (const auto& [Debut, FinX] : Rangee)
        Resultat.push_back({QRect(Debut - Marge, Y - Marge, FinX - Debut, Fin - Y), Crayon});
      Y = Fin;
    }
  }
  return Resultat;
}

// By size: a form paints many faces of a few sizes.
const TOctogone& OctogoneDeTaille(Integer ALargeur, Integer AHauteur) {
  // One map per thread, so no lock is needed. The returned reference lasts until a later call on
  // that thread clears the map, so use it at once and do not keep it.
  thread_local std::map<std::pair<Integer, Integer>, TOctogone> Octogones;
  constexpr std::size_t TaillesGardees = 64;
  const std::pair Cle{ALargeur, AHauteur};
  if (const auto Trouve = Octogones.find(Cle); Trouve != Octogones.end()) return Trouve->second;
  // A 65th size empties the whole map rather than dropping one entry; the sizes still in use are
  // traced again when next asked for.
  if (Octogones.size() >= TaillesGardees) Octogones.clear();
  return Octogones.emplace(Cle, TracerOctogone(ALargeur, AHauteur)).first->second;
}

// The octagon as the polygon draws it, in rectangles: filled rectangles cost the painter less than a
// polygon. Only where the polygon's pixels do not depend on the painter: a plain one-pixel pen, a plain
// brush, no anti-aliasing, a painter that moves by whole pixels without scaling; otherwise false.
bool RemplirOctogone(TCanvas& ACanvas, const TRect& ARect) {
  if (ARect.Width() <= 0 || ARect.Height() <= 0 || ACanvas.GetAntiAliasing() ||
      ACanvas.Pen().GetStyle() != TPenStyle::psSolid || ACanvas.Pen().GetWidth() > 1 ||
      ACanvas.Brush().GetStyle() != TBrushStyle::bsSolid)
    return false;
  QPainter* const P = ACanvas.Peintre();
  // True without a painter stops the caller from going on to the polygon.
  if (!P) return true;
  const QTransform& Transformation = P->transform();
  if (Transformation.type() > QTransform::TxTranslate || Transformation.dx() != std::floor(Transformation.dx()) ||
      Transformation.dy() != std::floor(Transformation.dy()) || P->device()->devicePixelRatio() != 1)
    return false;
  const QColor Crayon = CouleurVersQColor(ACanvas.Pen().GetColor());
  const QColor Pinceau = CouleurVersQColor(ACanvas.Brush().GetColor());
  for (const TRectOctogone& R : OctogoneDeTaille(ARect.Width(), ARect.Height()))
    P->fillRect(R.Zone.translated(ARect.Left, ARect.Top), R.Crayon ? Crayon : Pinceau);
  return true;
}

TColor CouleurTexteBouton(bool AActif) {
  if (EstThemeSombre()) return AActif ? clWhite : Gris(7);
  return AActif ? Gris(8) : Gris(5);
}

}  // namespace

// FBITI_Normal and unknown values take the default. In the dark theme, hovering has the same grey
// as pressed.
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

// ACouleurFond counts only for the normal and disabled states; the others keep their own grey. A
// disabled face also ignores ACouleurTexte.
void PreparerOutils6Etats(TCanvas& ACanvas, EnumFBITypeImage AEtat, bool AAvecCadre, bool AImageSeule,
                          TColor ACouleurFond, TColor ACouleurTexte, TColor ACouleurTexteEnfonce,
                          TColor ACouleurCrayon) {
  if (ACouleurTexte == clNone) ACouleurTexte = CouleurTexteBouton(true);
  ACanvas.Brush().SetColor(GetCouleurEtat(AEtat));
  switch (AEtat) {
  case FBITI_Normal:
    ACanvas.Font().SetColor(ACouleurTexte);
    if (ACouleurFond != clNone) ACanvas.Brush().SetColor(ACouleurFond);
    break;
  case FBITI_Disabled:
    ACanvas.Font().SetColor(CouleurTexteBouton(false));
    if (ACouleurFond != clNone) ACanvas.Brush().SetColor(ACouleurFond);
    break;
  case FBITI_MouseOn: ACanvas.Font().SetColor(ACouleurTexte); break;
  // Reached by the pressed states, FBITI_DownMouseOn included.
  default: ACanvas.Font().SetColor(ACouleurTexteEnfonce == clNone ? clWhite : ACouleurTexteEnfonce); break;
  }
  // Without a frame the pen stays as it was, and ACouleurCrayon is not used.
  if (!AAvecCadre) return;
  if (EstThemeSombre()) {
    if (AEtat == FBITI_Click || AEtat == FBITI_Down)
      ACanvas.Pen().SetColor(Gris(0));
    else if (AEtat == FBITI_MouseOn || AEtat == FBITI_DownMouseOn)
      ACanvas.Pen().SetColor(Gris(3));
    else
      ACanvas.Pen().SetColor(GetCouleurCadre());
  } else {
    // The light theme replaces the brush chosen above, so the caller's background has to be
    // applied again: a framed normal face goes from Gris(0) to Gris(2), or to ACouleurFond when
    // given.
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
      // For an image alone, a pressed face keeps the Gris(7) set at the start and the pen it came
      // with; otherwise the brush becomes Gris(5).
      if (!AImageSeule) {
        ACanvas.Pen().SetColor(GetCouleurTexteContraste());
        ACanvas.Brush().SetColor(Gris(5));
      }
      break;
    }
  }
  // Last, so that it wins over the pen of either theme.
  if (ACouleurCrayon != clNone) ACanvas.Pen().SetColor(ACouleurCrayon);
}

// The tools are left on the canvas afterwards, ready for the caller to write the text in the font
// colour set here.
void PreparerCanvas6Etats(TCanvas& ACanvas, const TRect& ARect, EnumFBITypeImage AEtat, bool AAvecCadre,
                          bool AImageSeule, TColor ACouleurFond, TColor ACouleurTexte, TColor ACouleurTexteEnfonce,
                          TColor ACouleurCrayon) {
  PreparerOutils6Etats(ACanvas, AEtat, AAvecCadre, AImageSeule, ACouleurFond, ACouleurTexte, ACouleurTexteEnfonce,
                       ACouleurCrayon);
  if (!AAvecCadre) {
    ACanvas.FillRect(ARect);
    return;
  }
  if (RemplirOctogone(ACanvas, ARect)) return;
  std::vector<TPoint> Sommets;
  for (const QPoint& Sommet : SommetsOctogone(ARect))
    Sommets.push_back({Sommet.x(), Sommet.y()});
  ACanvas.Polygon(Sommets);
}
