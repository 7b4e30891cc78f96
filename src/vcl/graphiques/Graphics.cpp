#include "vcl/graphiques/Graphics.h"

#include "vcl/graphiques/DebutQuiTient.h"
#include "vcl/graphiques/Images.h"

#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr Integer PixelsParPouceParDefaut = 96;

Integer MulDiv(Integer ANombre, Integer ANumerateur, Integer ADenominateur) {
  if (ADenominateur == 0) return -1;
  const Int64 Produit = Int64(ANombre) * ANumerateur;
  const Int64 Demi = ADenominateur / 2;
  return Integer((Produit >= 0 ? Produit + Demi : Produit - Demi) / ADenominateur);
}

Qt::PenStyle StyleQt(TPenStyle AStyle) {
  switch (AStyle) {
  case TPenStyle::psDash: return Qt::DashLine;
  case TPenStyle::psDot: return Qt::DotLine;
  case TPenStyle::psDashDot: return Qt::DashDotLine;
  case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
  case TPenStyle::psClear: return Qt::NoPen;
  default: return Qt::SolidLine;
  }
}

Qt::BrushStyle StyleQt(TBrushStyle AStyle) {
  switch (AStyle) {
  case TBrushStyle::bsClear: return Qt::NoBrush;
  case TBrushStyle::bsHorizontal: return Qt::HorPattern;
  case TBrushStyle::bsVertical: return Qt::VerPattern;
  case TBrushStyle::bsFDiagonal: return Qt::FDiagPattern;
  case TBrushStyle::bsBDiagonal: return Qt::BDiagPattern;
  case TBrushStyle::bsCross: return Qt::CrossPattern;
  case TBrushStyle::bsDiagCross: return Qt::DiagCrossPattern;
  default: return Qt::SolidPattern;
  }
}

// "&x" becomes "x" and "&&" becomes "&", as the accelerator prefixes are shown.
String SansPrefixes(const String& ATexte) {
  String Resultat;
  Resultat.reserve(ATexte.size());
  for (qsizetype I = 0; I < ATexte.size(); ++I) {
    if (ATexte[I] == u'&') {
      if (I + 1 >= ATexte.size()) break;
      ++I;
    }
    Resultat += ATexte[I];
  }
  return Resultat;
}

// The longest start of the line that fits with "..." after it.
String AvecPointsDeSuspension(const QFontMetrics& AMetriques, const String& ALigne, Integer ALargeur) {
  return DebutQuiTient(ALigne, u"..."_s, ALargeur,
                       [&](const String& ATexte) { return AMetriques.horizontalAdvance(ATexte); });
}

}  // namespace

QColor CouleurVersQColor(TColor ACouleur, Byte AAlpha) {
  if (ACouleur == clNone) return QColor(Qt::transparent);
  const TColor RGB = CouleurVersRGB(ACouleur);
  return QColor(RGB & 0xFF, (RGB >> 8) & 0xFF, (RGB >> 16) & 0xFF, AAlpha);
}

TFont::TFont()
    : FName(u"Arial"_s),
      FHeight(-MulDiv(8, PixelsParPouceParDefaut, 72)),
      FPixelsPerInch(PixelsParPouceParDefaut),
      FColor(clWindowText) {}

void TFont::SetName(const String& AName) {
  if (AName == FName) return;
  FName = AName;
  Changer();
}

void TFont::SetHeight(Integer AHeight) {
  if (AHeight == FHeight) return;
  FHeight = AHeight;
  Changer();
}

Integer TFont::GetSize() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(Integer ASize) { SetHeight(-MulDiv(ASize, FPixelsPerInch, 72)); }

void TFont::SetPixelsPerInch(Integer APixelsPerInch) {
  if (APixelsPerInch <= 0 || APixelsPerInch == FPixelsPerInch) return;
  FPixelsPerInch = APixelsPerInch;
  Changer();
}

void TFont::SetStyle(TFontStyles AStyle) {
  if (AStyle == FStyle) return;
  FStyle = AStyle;
  Changer();
}

void TFont::SetColor(TColor AColor) { FColor = AColor; }

void TFont::SetOrientation(Integer AOrientation) {
  if (AOrientation == FOrientation) return;
  FOrientation = AOrientation;
  Changer();
}

void TFont::Assign(const TFont& ASource) {
  if (Egal(ASource)) return;
  FName = ASource.FName;
  FHeight = ASource.FHeight;
  FPixelsPerInch = ASource.FPixelsPerInch;
  FStyle = ASource.FStyle;
  FColor = ASource.FColor;
  FOrientation = ASource.FOrientation;
  Changer();
}

bool TFont::Egal(const TFont& AAutre) const {
  return FName == AAutre.FName && FHeight == AAutre.FHeight && FPixelsPerInch == AAutre.FPixelsPerInch &&
         FStyle == AAutre.FStyle && FColor == AAutre.FColor && FOrientation == AAutre.FOrientation;
}

QFont TFont::VersQFont() const {
  QFont Resultat(FName);
  Resultat.setPixelSize(std::max(1, std::abs(FHeight)));
  Resultat.setBold(FStyle.Contient(TFontStyle::fsBold));
  Resultat.setItalic(FStyle.Contient(TFontStyle::fsItalic));
  Resultat.setUnderline(FStyle.Contient(TFontStyle::fsUnderline));
  Resultat.setStrikeOut(FStyle.Contient(TFontStyle::fsStrikeOut));
  return Resultat;
}

void TPen::SetColor(TColor AColor) {
  if (AColor == FColor) return;
  FColor = AColor;
  ++FVersion;
}

void TPen::SetWidth(Integer AWidth) {
  AWidth = std::max(0, AWidth);
  if (AWidth == FWidth) return;
  FWidth = AWidth;
  ++FVersion;
}

void TPen::SetStyle(TPenStyle AStyle) {
  if (AStyle == FStyle) return;
  FStyle = AStyle;
  ++FVersion;
}

void TPen::Assign(const TPen& ASource) {
  FColor = ASource.FColor;
  FWidth = ASource.FWidth;
  FStyle = ASource.FStyle;
  ++FVersion;
}

void TBrush::SetColor(TColor AColor) {
  if (AColor == FColor && FStyle != TBrushStyle::bsClear) return;
  FColor = AColor;
  if (FStyle == TBrushStyle::bsClear) FStyle = TBrushStyle::bsSolid;
  ++FVersion;
}

void TBrush::SetStyle(TBrushStyle AStyle) {
  if (AStyle == FStyle) return;
  FStyle = AStyle;
  ++FVersion;
}

void TBrush::Assign(const TBrush& ASource) {
  FColor = ASource.FColor;
  FStyle = ASource.FStyle;
  ++FVersion;
}

struct TCanvas::TEtat {
  TFont Font;
  TPen Pen;
  TBrush Brush;
  std::optional<TRect> Clip;
  bool AntiAliasing;
  Integer ModeFond;
};

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

QPainter* TCanvas::Peintre() {
  QPainter* const P = PeintreBrut();
  if (P) AppliquerOutils(*P);
  return P;
}

void TCanvas::OublierOutilsAppliques() {
  FVersionFontAppliquee = FVersionPenAppliquee = FVersionBrushAppliquee = ~0u;
  FAntiAliasingApplique = !FAntiAliasing;
  FClipApplique = false;
}

void TCanvas::AppliquerOutils(QPainter& APeintre) {
  if (FVersionFontAppliquee != FFont.Version()) {
    // The font the measures use, made again only when the font changed: each painting begins a new painter.
    Metriques();
    APeintre.setFont(*FPolice);
    FVersionFontAppliquee = FFont.Version();
  }
  if (FVersionPenAppliquee != FPen.Version()) {
    QPen Pen(CouleurVersQColor(FPen.GetColor()), std::max(1, FPen.GetWidth()), StyleQt(FPen.GetStyle()));
    Pen.setJoinStyle(Qt::MiterJoin);
    APeintre.setPen(Pen);
    FVersionPenAppliquee = FPen.Version();
  }
  if (FVersionBrushAppliquee != FBrush.Version()) {
    APeintre.setBrush(QBrush(CouleurVersQColor(FBrush.GetColor()), StyleQt(FBrush.GetStyle())));
    FVersionBrushAppliquee = FBrush.Version();
  }
  if (FAntiAliasingApplique != FAntiAliasing) {
    APeintre.setRenderHint(QPainter::Antialiasing, FAntiAliasing);
    FAntiAliasingApplique = FAntiAliasing;
  }
  if (!FClipApplique) {
    if (FClip)
      APeintre.setClipRect(FClip->VersQRect());
    else
      APeintre.setClipping(false);
    FClipApplique = true;
  }
}

const QFontMetrics& TCanvas::Metriques() {
  if (FMetriques && FVersionFontMetriques == FFont.Version()) return *FMetriques;
  // VersQFont reads the name, the height and the style only.
  if (!FMetriques || FNomMetriques != FFont.GetName() || FHauteurMetriques != FFont.GetHeight() ||
      FStyleMetriques != FFont.GetStyle()) {
    FPolice.emplace(FFont.VersQFont());
    FMetriques.emplace(*FPolice);
    FNomMetriques = FFont.GetName();
    FHauteurMetriques = FFont.GetHeight();
    FStyleMetriques = FFont.GetStyle();
  }
  FVersionFontMetriques = FFont.Version();
  return *FMetriques;
}

void TCanvas::RemplirRect(QPainter& APeintre, const TRect& ARect, TColor ACouleur) {
  if (!ARect.IsEmpty()) APeintre.fillRect(ARect.VersQRect(), CouleurVersQColor(ACouleur));
}

void TCanvas::LineTo(Integer AX, Integer AY) {
  if (QPainter* const P = Peintre(); P && FPen.GetStyle() != TPenStyle::psClear) {
    if (FAntiAliasing)
      P->drawLine(QPointF(FPosition.X + 0.5, FPosition.Y + 0.5), QPointF(AX + 0.5, AY + 0.5));
    else if (FPosition.X != AX || FPosition.Y != AY) {
      // The end point is left out: the line stops one pixel short along its main axis.
      const Integer DX = AX - FPosition.X, DY = AY - FPosition.Y;
      const bool Horizontal = std::abs(DX) >= std::abs(DY);
      const Integer FinX = Horizontal ? AX - (DX > 0 ? 1 : -1) : AX;
      const Integer FinY = Horizontal ? AY : AY - (DY > 0 ? 1 : -1);
      P->drawLine(FPosition.X, FPosition.Y, FinX, FinY);
    }
  }
  FPosition = {AX, AY};
}

void TCanvas::Polyline(const std::vector<TPoint>& APoints) {
  if (APoints.empty()) return;
  MoveTo(APoints[0].X, APoints[0].Y);
  for (std::size_t I = 1; I < APoints.size(); ++I)
    LineTo(APoints[I].X, APoints[I].Y);
}

void TCanvas::Polygon(const std::vector<TPoint>& APoints) {
  QPainter* const P = Peintre();
  if (!P || APoints.size() < 2) return;
  QPolygon Polygone;
  for (const TPoint& Point : APoints)
    Polygone << Point.VersQPoint();
  P->drawPolygon(Polygone);
}

void TCanvas::Rectangle(const TRect& ARect) {
  QPainter* const P = Peintre();
  if (!P || ARect.IsEmpty()) return;
  const bool Plein = FBrush.GetStyle() != TBrushStyle::bsClear;
  const bool AvecCrayon = FPen.GetStyle() != TPenStyle::psClear;
  // A pen of width w covers w pixels around each edge of the inside outline, as a centred GDI pen does.
  const Integer W = std::max(1, FPen.GetWidth());
  const bool Pointille = FPen.GetStyle() != TPenStyle::psSolid && W == 1;
  const Integer Avant = (W - 1) / 2;
  const Integer G = ARect.Left - Avant, H = ARect.Top - Avant;
  const Integer D = ARect.Right - 1 - Avant, B = ARect.Bottom - 1 - Avant;
  const QColor Couleur = CouleurVersQColor(FPen.GetColor());
  // Opaque over opaque, the brush's fill and the four edges leave the pen's whole rectangle with the brush
  // inside the edges: two fills give the same pixels as five, which counts for the many small rectangles
  // of a graph's dots. Only where every fill covers whole pixels and replaces them.
  const QTransform& Transformation = P->transform();
  const bool PixelsEntiers = Transformation.type() == QTransform::TxNone ||
                             (Transformation.type() == QTransform::TxTranslate &&
                              Transformation.dx() == std::floor(Transformation.dx()) &&
                              Transformation.dy() == std::floor(Transformation.dy()));
  if (AvecCrayon && !Pointille && FBrush.GetStyle() == TBrushStyle::bsSolid && FBrush.GetColor() != clNone &&
      FPen.GetColor() != clNone && P->opacity() == 1.0 &&
      P->compositionMode() == QPainter::CompositionMode_SourceOver && PixelsEntiers) {
    P->fillRect(QRect(G, H, D - G + W, B - H + W), Couleur);
    if (D > G + W && B > H + W) P->fillRect(QRect(G + W, H + W, D - G - W, B - H - W), P->brush());
    return;
  }
  if (Plein) P->fillRect(ARect.VersQRect(), P->brush());
  if (!AvecCrayon) return;
  if (Pointille) {
    // A dotted or dashed pen keeps its pattern: the edges go through the centres of the outline's pixels.
    P->save();
    P->setBrush(Qt::NoBrush);
    P->drawRect(QRectF(ARect.Left + 0.5, ARect.Top + 0.5, ARect.Width() - 1, ARect.Height() - 1));
    P->restore();
    return;
  }
  P->fillRect(QRect(G, H, D - G + W, W), Couleur);
  P->fillRect(QRect(G, B, D - G + W, W), Couleur);
  P->fillRect(QRect(G, H, W, B - H + W), Couleur);
  P->fillRect(QRect(D, H, W, B - H + W), Couleur);
}

void TCanvas::RoundRect(const TRect& ARect, Integer ALargeurCoin, Integer AHauteurCoin) {
  QPainter* const P = Peintre();
  if (!P || ARect.IsEmpty()) return;
  P->drawRoundedRect(QRectF(ARect.Left, ARect.Top, ARect.Width() - 1, ARect.Height() - 1), ALargeurCoin / 2.0,
                     AHauteurCoin / 2.0);
}

void TCanvas::Ellipse(const TRect& ARect) {
  QPainter* const P = Peintre();
  if (!P || ARect.IsEmpty()) return;
  P->drawEllipse(QRectF(ARect.Left + 0.5, ARect.Top + 0.5, ARect.Width() - 1, ARect.Height() - 1));
}

void TCanvas::FillRect(const TRect& ARect) {
  QPainter* const P = Peintre();
  if (P && !ARect.IsEmpty() && FBrush.GetStyle() != TBrushStyle::bsClear) P->fillRect(ARect.VersQRect(), P->brush());
}

void TCanvas::FrameRect(const TRect& ARect) {
  QPainter* const P = Peintre();
  if (!P || ARect.IsEmpty()) return;
  const TColor C = FBrush.GetColor();
  RemplirRect(*P, Rect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + 1), C);
  RemplirRect(*P, Rect(ARect.Left, ARect.Bottom - 1, ARect.Right, ARect.Bottom), C);
  RemplirRect(*P, Rect(ARect.Left, ARect.Top, ARect.Left + 1, ARect.Bottom), C);
  RemplirRect(*P, Rect(ARect.Right - 1, ARect.Top, ARect.Right, ARect.Bottom), C);
}

void TCanvas::DessinerLigneTexte(QPainter& APeintre, Integer AX, Integer AY, const String& ATexte) {
  const QPen Pen = APeintre.pen();
  APeintre.setPen(CouleurVersQColor(FFont.GetColor()));
  APeintre.drawText(QPoint(AX, AY + Metriques().ascent()), ATexte);
  APeintre.setPen(Pen);
}

void TCanvas::TournerPourTexte(QPainter& APeintre, Integer AX, Integer AY) const {
  APeintre.translate(AX, AY);
  APeintre.rotate(-FFont.GetOrientation() / 10.0);
}

void TCanvas::TextOut(Integer AX, Integer AY, const String& ATexte) {
  QPainter* const P = Peintre();
  if (!P) return;
  // The painter's state is saved only for a turned font: most texts are not, and they are many.
  const bool Tourne = FFont.GetOrientation() % 3600 != 0;
  if (Tourne) {
    P->save();
    TournerPourTexte(*P, AX, AY);
  }
  const TPoint Origine = Tourne ? TPoint{0, 0} : TPoint{AX, AY};
  if (FBrush.GetStyle() != TBrushStyle::bsClear && FModeFond == OPAQUE) {
    const TSize Taille = TextExtent(ATexte);
    RemplirRect(*P, Bounds(Origine.X, Origine.Y, Taille.cx, Taille.cy), FBrush.GetColor());
  }
  DessinerLigneTexte(*P, Origine.X, Origine.Y, ATexte);
  if (Tourne) P->restore();
  FPosition = {AX + TextWidth(ATexte), AY};
}

void TCanvas::TextRect(const TRect& ARect, Integer AX, Integer AY, const String& ATexte) {
  QPainter* const P = Peintre();
  if (!P) return;
  P->save();
  P->setClipRect(ARect.VersQRect(), Qt::IntersectClip);
  if (FBrush.GetStyle() != TBrushStyle::bsClear) RemplirRect(*P, ARect, FBrush.GetColor());
  const bool Tourne = FFont.GetOrientation() % 3600 != 0;
  if (Tourne) TournerPourTexte(*P, AX, AY);
  DessinerLigneTexte(*P, Tourne ? 0 : AX, Tourne ? 0 : AY, ATexte);
  P->restore();
}

TSize TCanvas::TextExtent(const String& ATexte) {
  const QFontMetrics& M = Metriques();
  if (!HandleAllocated()) return {M.horizontalAdvance(ATexte), M.height()};
  for (const TMesureTexte& Mesure : FMesures)
    if (Mesure.Hauteur == FHauteurMetriques && Mesure.Style == FStyleMetriques && Mesure.Texte == ATexte &&
        Mesure.Nom == FNomMetriques)
      return Mesure.Taille;
  constexpr std::size_t MesuresGardees = 8;
  TMesureTexte Mesure{
      FNomMetriques, FHauteurMetriques, FStyleMetriques, ATexte, {M.horizontalAdvance(ATexte), M.height()}};
  const TSize Resultat = Mesure.Taille;
  if (FMesures.size() < MesuresGardees)
    FMesures.push_back(std::move(Mesure));
  else
    FMesures[FProchaineMesure] = std::move(Mesure);
  FProchaineMesure = (FProchaineMesure + 1) % MesuresGardees;
  return Resultat;
}

Integer TCanvas::DrawText(const String& ATexte, TRect& ARect, Cardinal AFormat) {
  const QFontMetrics& M = Metriques();
  String Texte = AFormat & DT_NOPREFIX ? ATexte : SansPrefixes(ATexte);
  if (AFormat & DT_SINGLELINE)
    Texte.replace(u'\r', u' ').replace(u'\n', u' ');
  else
    Texte.remove(u'\r').replace(u'\n', QChar::LineSeparator);
  const Integer Largeur = ARect.Width();
  // One layout of the whole text: lines break at the line separators and, with DT_WORDBREAK, between
  // words; a word wider than the rectangle stays whole.
  QTextOption Option;
  Option.setWrapMode(AFormat & DT_WORDBREAK && !(AFormat & DT_SINGLELINE) ? QTextOption::WordWrap
                                                                          : QTextOption::NoWrap);
  // The advance, as TextExtent measures: the natural width also counts the last glyph's overhang, so that a
  // box sized by TextExtent would show the text cut.
  auto LargeurLigne = [](const QTextLine& ALigne) { return Integer(std::lround(ALigne.horizontalAdvance())); };
  // A text measured and then drawn (DT_CALCRECT, then the rectangle it gave), or drawn again at each
  // painting, is laid out once, for Qt shapes a text again at each layout. Its lines do not depend on the
  // width without word breaks, nor with them when it held on one line that the new width still holds, nor
  // when the new width lies between its widest line and the width it was broken in (each line still holds,
  // and a word more did not fit in the wider one); nor does their place for a text written left to right.
  const auto Reutilisable = [&] {
    if (!HandleAllocated() || !FMiseEnPage || FTexteMisEnPage != Texte ||
        FModeMisEnPage != Integer(Option.wrapMode()) || Texte.isRightToLeft() || FMiseEnPage->font() != *FPolice)
      return false;
    if (Option.wrapMode() == QTextOption::NoWrap) return true;
    Integer Plus = 0;
    for (int I = 0; I < FMiseEnPage->lineCount(); ++I)
      Plus = std::max(Plus, LargeurLigne(FMiseEnPage->lineAt(I)));
    return Plus <= Largeur && (FMiseEnPage->lineCount() == 1 || Largeur <= FLargeurMiseEnPage);
  };
  const bool Reprise = Reutilisable();
  if (!Reprise) {
    FMiseEnPage = std::make_unique<QTextLayout>(Texte, *FPolice);
    FTexteMisEnPage = Texte;
    FModeMisEnPage = Integer(Option.wrapMode());
    FLargeurMiseEnPage = Largeur;
    QTextLayout& Mise = *FMiseEnPage;
    Mise.setTextOption(Option);
    Mise.setCacheEnabled(true);
    // Qt breaks a line on its natural width, the last glyph's overhang included, which the font's tables do
    // not bound (an emboldened or slanted glyph the engine made reaches further). Lines break here on the
    // width measured, the rounded advance, as TextExtent and DT_CALCRECT measure, so that a rectangle they
    // sized keeps its lines: Qt gets a line height more, room for any overhang, then the words whose advance
    // passes the width go back one at a time (a line just under its natural width loses its last word).
    const qreal PlaceDebord = M.height();
    Mise.beginLayout();
    for (QTextLine Ligne = Mise.createLine(); Ligne.isValid(); Ligne = Mise.createLine()) {
      Ligne.setLineWidth(Largeur + PlaceDebord);
      while (LargeurLigne(Ligne) > Largeur) {
        const int Longueur = Ligne.textLength();
        Ligne.setLineWidth(Ligne.naturalTextWidth() - 0.5);
        // One word wider than the rectangle stays whole.
        if (Ligne.textLength() >= Longueur) break;
      }
    }
    Mise.endLayout();
  }
  const QTextLayout& Mise = *FMiseEnPage;
  const Integer HauteurLigne = M.height();
  const Integer Hauteur = Integer(Mise.lineCount()) * HauteurLigne;
  Integer LargeurMax = 0;
  for (int I = 0; I < Mise.lineCount(); ++I)
    LargeurMax = std::max(LargeurMax, LargeurLigne(Mise.lineAt(I)));
  if (AFormat & DT_CALCRECT) {
    ARect.Right = ARect.Left + LargeurMax;
    ARect.Bottom = ARect.Top + Hauteur;
    return Hauteur;
  }
  Integer Y = ARect.Top;
  if (AFormat & DT_SINGLELINE) {
    if (AFormat & DT_VCENTER)
      Y = ARect.Top + (ARect.Height() - HauteurLigne) / 2;
    else if (AFormat & DT_BOTTOM)
      Y = ARect.Bottom - HauteurLigne;
  }
  QPainter* const P = Peintre();
  if (!P) return Y - ARect.Top + Hauteur;
  const bool Points = AFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS);
  const bool Fond = FModeFond == OPAQUE && FBrush.GetStyle() != TBrushStyle::bsClear;
  // Clipped only when the text may go past the rectangle.
  const bool Limiter = !(AFormat & DT_NOCLIP) && (LargeurMax > Largeur || Y < ARect.Top || Y + Hauteur > ARect.Bottom);
  if (Limiter) {
    P->save();
    P->setClipRect(ARect.VersQRect(), Qt::IntersectClip);
  }
  const QPen Pen = P->pen();
  P->setPen(CouleurVersQColor(FFont.GetColor()));
  for (int I = 0; I < Mise.lineCount(); ++I) {
    const QTextLine Ligne = Mise.lineAt(I);
    Integer L = LargeurLigne(Ligne);
    String Raccourcie;
    if (Points && L > Largeur) {
      Raccourcie = AvecPointsDeSuspension(M, Texte.mid(Ligne.textStart(), Ligne.textLength()).trimmed(), Largeur);
      L = M.horizontalAdvance(Raccourcie);
    }
    Integer X = ARect.Left;
    if (AFormat & DT_CENTER)
      X += (Largeur - L) / 2;
    else if (AFormat & DT_RIGHT)
      X = ARect.Right - L;
    if (Fond) RemplirRect(*P, Bounds(X, Y, L, HauteurLigne), FBrush.GetColor());
    if (Raccourcie.isNull())
      Ligne.draw(P, QPointF(X - Ligne.x(), Y + M.ascent() - Ligne.ascent() - Ligne.y()));
    else
      P->drawText(QPoint(X, Y + M.ascent()), Raccourcie);
    Y += HauteurLigne;
  }
  P->setPen(Pen);
  if (Limiter) P->restore();
  return Y - ARect.Top;
}

void TCanvas::Draw(Integer AX, Integer AY, const TGraphic& AGraphique) {
  if (AGraphique.Empty()) return;
  StretchDraw(Bounds(AX, AY, AGraphique.Width(), AGraphique.Height()), AGraphique);
}

void TCanvas::StretchDraw(const TRect& ARect, const TGraphic& AGraphique) {
  if (AGraphique.Empty() || ARect.IsEmpty()) return;
  AGraphique.Draw(*this, ARect);
}

TRect TCanvas::ClipRect() {
  const TRect Peripherique = RectPeripherique();
  return FClip ? IntersectRect(*FClip, Peripherique) : Peripherique;
}

void TCanvas::IntersectClipRect(const TRect& ARect) {
  FClip = FClip ? IntersectRect(*FClip, ARect) : ARect;
  FClipApplique = false;
}

void TCanvas::SupprimerClip() {
  FClip.reset();
  FClipApplique = false;
}

Integer TCanvas::SaveDC() {
  TEtat Etat{{}, {}, {}, FClip, FAntiAliasing, FModeFond};
  Etat.Font.Assign(FFont);
  Etat.Pen.Assign(FPen);
  Etat.Brush.Assign(FBrush);
  FEtats.push_back(std::move(Etat));
  return Integer(FEtats.size());
}

void TCanvas::RestoreDC(Integer ANumero) {
  if (ANumero < 0) ANumero = Integer(FEtats.size());
  if (ANumero < 1 || ANumero > Integer(FEtats.size())) return;
  const TEtat& Etat = FEtats[ANumero - 1];
  FFont.Assign(Etat.Font);
  FPen.Assign(Etat.Pen);
  FBrush.Assign(Etat.Brush);
  FClip = Etat.Clip;
  FAntiAliasing = Etat.AntiAliasing;
  FModeFond = Etat.ModeFond;
  FClipApplique = false;
  FEtats.resize(ANumero - 1);
}

void TCanvas::SetAntiAliasing(bool AValeur) { FAntiAliasing = AValeur; }
