/*
 * Turns a strip of state pictures into one image per state. AddOrUpdateState drives the work: it
 * scales the strip's height, cuts the state's picture at design size, then enlarges that cut, so
 * the strip itself stays unchanged. The replacement strip has the same layout, six pictures side
 * by side.
 */
#include "graphisme/images/ZvGestionPngImage.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/images/ZvWicImage.h"

#include <QPainter>

void TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(TZvPngImage& AGraphicEtat,
                                                             const TZvPngImage& AGraphicComplet, Integer ANumero,
                                                             Integer ANombreEtats) {
  const Byte Type = AGraphicComplet.GetColorType();
  if (Type == COLOR_GRAYSCALE || Type == COLOR_PALETTE || Type == COLOR_GRAYSCALEALPHA) return;
  if (ANombreEtats <= 1) {
    AGraphicEtat.Assign(AGraphicComplet);
    return;
  }
  // Integer division: a strip 100 wide with 6 states gives pictures 16 wide, so state 2 starts at
  // column 32. A strip narrower than its number of states gives 0 and nothing is cut.
  const Integer Largeur = AGraphicComplet.Width() / ANombreEtats;
  if (Largeur == 0) return;
  const QImage Etat = AGraphicComplet.Image().copy(ANumero * Largeur, 0, Largeur, AGraphicComplet.Height());
  if (AGraphicComplet.HasAlpha()) {
    AGraphicEtat.Assign(Etat);
    // Assign from a plain QImage clears the resource name, so the name is set after it.
    AGraphicEtat.SetNomRessource(AGraphicComplet.GetNomRessource());
  } else {
    AGraphicEtat.Assign(Etat.convertToFormat(QImage::Format_RGB888));
  }
}

void TGestionPngImage::AddOrUpdateState(TGraphicsEtats& AGraphicEtats, const TZvPngImage* AGraphicComplet,
                                        EnumFBITypeImage AType, Integer ANombreEtats) {
  if (!AGraphicComplet || AGraphicComplet->Width() == 0) return;
  auto& Etat = AGraphicEtats[static_cast<size_t>(AType)];
  if (!Etat) Etat = std::make_unique<TZvPngImage>();
  const Integer Hauteur = AdapterDPIEcran(AGraphicComplet->Height());
  // The scaled height marks a state as done. When the screen's DPI changes that height, the state
  // is cut afresh from the strip instead of being stretched a second time.
  if (Etat->Height() == Hauteur) return;
  CopierGraphicEtatDepuisGraphicComplet(*Etat, *AGraphicComplet, static_cast<Integer>(AType), ANombreEtats);
  RedimensionnerGraphique(*Etat, AdapterDPIEcran(Etat->Width()), Hauteur);
}

void TGestionPngImage::GenericPngLoadFromRessError(TZvPngImage* APng, Integer AHeight) {
  if (!APng) return;
  static constexpr QRgb Couleurs[6] = {0xC0DCC0, 0xC0C0C0, 0xA6CAF0, 0x8B0000, 0xADFF2F, 0xFA8072};
  QImage Bande(6 * AHeight, AHeight, QImage::Format_RGB888);
  QPainter Peintre(&Bande);
  Peintre.setPen(Qt::black);
  for (int I = 0; I < 6; ++I) {
    const QRect Carre(I * AHeight, 0, AHeight, AHeight);
    Peintre.fillRect(Carre, QColor::fromRgb(Couleurs[I]));
    Peintre.drawLine(Carre.topLeft(), Carre.bottomRight());
    Peintre.drawLine(Carre.bottomLeft(), Carre.topRight());
  }
  Peintre.end();
  APng->Assign(Bande);
}
