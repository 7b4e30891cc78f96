/*
 * Prepares a hint as a picture, then places and shows it. CalcHintRect measures the text, cuts the
 * size to the work area and draws into FImage, so it has to run before Paint, which only copies
 * that picture and adds a border. ActivateHintData chooses the place on the screen. The hint
 * manager's handler supplies this window class for hints that have a text.
 */
#include "fenetres/fenetres/ZvHint.h"

#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "html/ZvHTMLUtils.h"

#include "vcl/controles/Screen.h"
#include "vcl/formes/Forms.h"

#include <QPainter>

#include <memory>

namespace {

constexpr Integer LargeurHtmlParDefaut = 450;
constexpr Integer TaillePoliceBulle = 8;
constexpr Integer TailleFlecheCoupure = 20;
constexpr TColor RougeCoupure = 0x0000FF;

// The width that follows the marker, "[300]", or the default; a width that is not above 0 is removed too.
Integer LireLargeurHtml(String& ATexte) {
  // The marker's length is removed without a test, so the text must begin with it.
  ATexte.remove(0, qsizetype(std::char_traits<char16_t>::length(MarqueHtmlNorvik)));
  if (!ATexte.startsWith(u'[')) return LargeurHtmlParDefaut;
  const qsizetype Fin = ATexte.indexOf(u']');
  bool Lue = false;
  // For "[300]abc", Fin is 4, the digits read are 300 and "abc" remains. For "[x]abc", or without
  // a closing bracket, nothing is read: the text keeps its bracket and the default width applies.
  const Integer Largeur = Fin > 0 ? ATexte.mid(1, Fin - 1).toInt(&Lue) : 0;
  if (!Lue) return LargeurHtmlParDefaut;
  ATexte.remove(0, Fin + 1);
  return Largeur > 0 ? Largeur : LargeurHtmlParDefaut;
}

}  // namespace

TZvHintCommun::TZvHintCommun(TComponent* AOwner) : THintWindow(AOwner), FDocument(new THtmlDocument()) {
  SetColor(clWhite);
}

void TZvHintCommun::Limiter(TRect& AContenu, const TRect& AZone) {
  // In a work area 1920 wide the limit is 1440: a content of 1500 is cropped to it, not scaled,
  // and one of exactly 1440 already counts as cut.
  FLargeurCoupee = AContenu.Width() >= AZone.Width() * 3 / 4;
  if (FLargeurCoupee) AContenu.SetWidth(AZone.Width() * 3 / 4);
  FHauteurCoupee = AContenu.Height() >= AZone.Height();
  if (FHauteurCoupee) AContenu.SetHeight(AZone.Height());
}

TRect TZvHintCommun::CalcHintRect(Integer AMaxWidth, const String& AHint, void*) {
  TCustomForm* const Active = Screen().ActiveCustomForm();
  if (!Active) return TRect{};
  FMargeH = AdapterDPIEcran(3);
  FMargeV = AdapterDPIEcran(1);
  TFont Police;
  InitialiserPolice(&Police, {}, TaillePoliceBulle, GetCouleurTexte(true));
  // The corner of the active form picks the screen whose work area limits the hint.
  const TRect Zone = Screen().WorkAreaRect(Active->BoundsRect().TopLeft());
  if (AHint.startsWith(QStringView(MarqueHtmlNorvik))) {
    String Texte = AHint;
    const Integer Largeur = LireLargeurHtml(Texte);
    // The document still holds the last rich text; the same text again is neither parsed nor
    // measured, and FContenu serves once more.
    const bool DejaLu = FDocument->HTMLString() == Texte;
    if (!DejaLu) {
      FDocument->AffecterHTML(Texte);
      FDocument->SetDefaultFont(Police.GetName(), Police.GetSize(), Police.GetStyle());
      QImage Mesure(1, 1, QImage::Format_RGB32);
      TCanvasQt Canvas(&Mesure);
      TypeDrawErrors Erreurs;
      FContenu = FDocument->Draw(Canvas, Rect(0, 0, AdapterDPIEcran(Largeur), Zone.Height()),
                                 {TypeDrawOption::doCalcSize}, Erreurs);
      FContenu.Offset(-FContenu.Left, -FContenu.Top);
    }
    // The cut is made on a copy: FContenu keeps the full size, which another work area may cut
    // differently.
    TRect Contenu = FContenu;
    Limiter(Contenu, Zone);
    // The same text is drawn again only if the cut now gives another size than that of the
    // picture.
    if (DejaLu && FImage.size() == QSize(Contenu.Width(), Contenu.Height())) return Contenu;
    FImage = QImage(std::max(1, Contenu.Width()), std::max(1, Contenu.Height()), QImage::Format_RGB32);
    FImage.fill(CouleurVersQColor(GetColor()));
    TCanvasQt Canvas(&FImage);
    TypeDrawErrors Erreurs;
    FDocument->Draw(Canvas, Contenu, {}, Erreurs);
    // Qt allows one active painter on an image, so this one ends before DessinerCoupures opens its
    // own.
    Canvas.Terminer();
    DessinerCoupures();
    return Contenu;
  }
  // The plain text takes over FContenu and FImage, so they no longer match the document's rich
  // text.
  FDocument->Reset();
  TRect Contenu = Rect(0, 0, std::min(AMaxWidth, AdapterDPIEcran(TGestionnaireBulles::LargeurMax)), 0);
  {
    // One pixel is enough here: the image only gives the canvas something to measure on, and
    // DT_CALCRECT draws nothing.
    QImage Mesure(1, 1, QImage::Format_RGB32);
    TCanvasQt Canvas(&Mesure);
    Canvas.Font().Assign(Police);
    Canvas.DrawText(AHint, Contenu, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  }
  // At 96 DPI a text of 200 × 15 gives a window of 206 × 17; the text is then drawn in the
  // rectangle inside these margins.
  Contenu.Right += 2 * FMargeH;
  Contenu.Bottom += 2 * FMargeV;
  Limiter(Contenu, Zone);
  FImage = QImage(std::max(1, Contenu.Width()), std::max(1, Contenu.Height()), QImage::Format_RGB32);
  FImage.fill(CouleurVersQColor(GetColor()));
  TCanvasQt Canvas(&FImage);
  Canvas.Font().Assign(Police);
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  TRect Texte = Rect(FMargeH, FMargeV, Contenu.Width() - FMargeH, Contenu.Height() - FMargeV);
  Canvas.DrawText(AHint, Texte, DT_WORDBREAK | DT_NOPREFIX);
  Canvas.Terminer();
  DessinerCoupures();
  FContenu = Contenu;
  return Contenu;
}

void TZvHintCommun::DessinerCoupures() {
  if (!FLargeurCoupee && !FHauteurCoupee) return;
  TCanvasQt Canvas(&FImage);
  const Integer B = FImage.width(), H = FImage.height();
  const TRect Tout = Rect(0, 0, B, H);
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(RougeCoupure);
  if (FHauteurCoupee) {
    // The band is 3 pixels thick and stops 3 pixels short of the bottom edge; on a picture 600
    // wide it runs from 50 to 550.
    Canvas.FillRect(Rect(50, H - 6, B - 50, H - 3));
    DessinerFlecheDansRect(Canvas, Tout, TailleFlecheCoupure, 3, 2, 1, clWhite, RougeCoupure);
  }
  if (FLargeurCoupee) {
    Canvas.FillRect(Rect(B - 6, 50, B - 3, H - 50));
    DessinerFlecheDansRect(Canvas, Tout, TailleFlecheCoupure, 1, 1, 2, clWhite, RougeCoupure);
  }
}

void TZvHintCommun::ActivateHintData(const TRect& ARect, const String& AHint, void* AData) {
  TRect Bornes = ARect;
  TPoint Point = ARect.TopLeft();
  // The pointer owns the data only for this statement: the point is copied, the data is freed, and
  // the base is therefore given nullptr below.
  if (const std::unique_ptr<TZvHintData> Donnees{static_cast<TZvHintData*>(AData)}) Point = Donnees->FCursorPos;
  Bornes.Offset(Point.X - Bornes.Left, Point.Y - Bornes.Top);
  const TRect Zone = Screen().WorkAreaRect(Point);
  // With a work area ending at 1040, a hint 40 high at 1030 would end at 1070, so it moves up to
  // 990. The left and top edges are tested after these moves, which may have passed them, and the
  // size is cut last.
  if (Bornes.Bottom > Zone.Bottom) Bornes.Offset(0, -Bornes.Height());
  if (Bornes.Right > Zone.Right) Bornes.Offset(-Bornes.Width(), 0);
  if (Bornes.Left < Zone.Left) Bornes.Offset(Zone.Left - Bornes.Left, 0);
  if (Bornes.Top < Zone.Top) Bornes.Offset(0, Zone.Top - Bornes.Top);
  Bornes.Right = std::min(Bornes.Right, Bornes.Left + Zone.Width());
  Bornes.Bottom = std::min(Bornes.Bottom, Bornes.Top + Zone.Height());
  THintWindow::ActivateHintData(Bornes, AHint, nullptr);
}

void TZvHintCommun::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Brush().SetColor(GetColor());
  LCanvas.FillRect(Rect(0, 0, Width(), Height()));
  // A window larger than the picture shows it centred on the background; in a smaller one it
  // starts at the corner.
  const Integer X = Width() > FImage.width() ? (Width() - FImage.width()) / 2 : 0;
  const Integer Y = Height() > FImage.height() ? (Height() - FImage.height()) / 2 : 0;
  QPainter* const Peintre = LCanvas.Peintre();
  Peintre->drawImage(X, Y, FImage);
  LCanvas.Pen().SetColor(GetCouleurCadre());
  // With a solid brush the rectangle would be filled and cover the picture just drawn.
  LCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  LCanvas.Rectangle(0, 0, Width(), Height());
}

THintManager::THintManager() {
  FBulles.OnShowHint = [](String& ATexte, bool&, THintInfo&, TFabriqueFenetreBulle& AFabrique) {
    // For an empty text the factory is left as it came.
    if (!ATexte.isEmpty()) AFabrique = [] { return new TZvHintCommun(nullptr); };
  };
}
