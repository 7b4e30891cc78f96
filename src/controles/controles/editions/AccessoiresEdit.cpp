/*
 * Shares the width of an edit between its line editor and a side zone, then paints and hit-tests
 * what the line editor does not cover. ZoneClient and GetRectZoneLaterale compute the two areas
 * from the same border and picture or glyph, so they must change together, and a change of either
 * content ends in Disposer. Mouse and focus events arrive through eventFilter. One timer serves
 * both the error tip and a held side zone: DemarrerSuivi adds to the tracked set, ArreterSuivi
 * removes from it and stops the timer once the set is empty.
 */
#include "controles/controles/editions/AccessoiresEdit.h"

#include "controles/controles/editions/ZvInfoTypeWindow.h"
#include "graphisme/dessin/ZvDrawTypes.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"

#include "noyau/dates/HorlogeApplication.h"
#include "vcl/controles/Screen.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QStyleHints>

Integer GetEpaisseurBordure(bool AAvecBordure) { return AAvecBordure ? 2 : 0; }

TSize GetTailleGlypheLateral(const TControl& AEdit, const String& AGlyphe) {
  if (AGlyphe.isEmpty()) return {0, 0};
  TBitmap Mesure(1, 1);
  TCanvas& LCanvas = Mesure.Canvas();
  InitialiserPoliceGras(&LCanvas.Font(), clWindowText);
  LCanvas.Font().SetPixelsPerInch(AEdit.GetPixelsPerInch());
  LCanvas.Font().SetSize(8);
  // Measured before the font name changes: the height comes from the bold library font, the width
  // below from the icon font.
  const Integer Hauteur = LCanvas.TextHeight(u"0"_s);
  ChargerPolicePelmFont();
  LCanvas.Font().SetName(NomPolicePelmFont);
  const TSize Glyphe = LCanvas.TextExtent(AGlyphe);
  // If "0" is 13 pixels high, a glyph 16 wide gives 26 by 13, and one 30 wide gives 30 by 13.
  return {std::max(2 * Hauteur, Glyphe.cx), Hauteur};
}

bool DonnerFocusControleSiPossible(TWinControl* AControl) {
  if (!AControl) return false;
  if (!AControl->Focused() && AControl->CanFocus() && AControl->isVisible()) AControl->SetFocus();
  return AControl->Focused();
}

bool TraiterEntree(TObject* AEdit, const std::function<void(TObject*, Integer&)>& AOnModalResult,
                   const std::function<void()>& ASortie) {
  Integer Resultat = 1;
  if (AOnModalResult) AOnModalResult(AEdit, Resultat);
  if (Resultat == 0) return false;
  if (Resultat == 1) ASortie();
  return true;
}

// Appui, Relachement and AfficherZone are called without a test, so they must be set. The edit and
// its line editor are held by reference and must outlive their use here.
TAccessoiresEdit::TAccessoiresEdit(TCustomEdit& AEdit, QLineEdit& AEditeur, TRappels ARappels, bool AFocusAuRelachement)
    : FEdit(AEdit), FEditeur(AEditeur), FRappels(std::move(ARappels)), FFocusAuRelachement(AFocusAuRelachement) {
  FEdit.installEventFilter(this);
  FEditeur.installEventFilter(this);
}

TAccessoiresEdit::~TAccessoiresEdit() {
  if (FInfoBulle) FInfoBulle->Free();
}

void TAccessoiresEdit::SetAvecBordure(bool AValeur) {
  FAvecBordure = AValeur;
  Disposer();
}

void TAccessoiresEdit::SetMargeGauche(Integer AValeur) {
  FMargeGauche = AValeur;
  Disposer();
}

void TAccessoiresEdit::SetGlypheLateral(const String& AGlyphe, TColor ACouleur) {
  // A picture takes precedence in layout and painting, so it is emptied for the glyph to show.
  FImageLaterale.Assign(QImage());
  FGlypheLateral = AGlyphe;
  FCouleurGlypheLateral = ACouleur;
  Disposer();
}

void TAccessoiresEdit::SetImageLaterale(const QImage& AImage) {
  // The glyph is kept: assigning an empty picture later brings it back.
  FImageLaterale.Assign(AImage);
  Disposer();
}

void TAccessoiresEdit::SupprimerZoneLaterale() {
  FImageLaterale.Assign(QImage());
  FGlypheLateral.clear();
  Disposer();
}

bool TAccessoiresEdit::AZoneLaterale() const {
  if (FEdit.ComponentState().Contient(TComponentStateItem::csDestroying)) return false;
  return !FImageLaterale.Empty() || !FGlypheLateral.isEmpty();
}

TRect TAccessoiresEdit::ZoneClient() const {
  const Integer Bordure = GetEpaisseurBordure(FAvecBordure);
  TRect Zone = Rect(Bordure + FMargeGauche, Bordure, FEdit.Width() - Bordure, FEdit.Height() - Bordure);
  if (!AZoneLaterale()) return Zone;
  if (!FImageLaterale.Empty()) {
    // The picture is centred in the standard height, even in a taller edit. With a width of 100, a
    // standard height of 20, a border of 2 and a 12 by 12 picture, the zone is 16 high, Reste is 4
    // and Right becomes 98 - 16 = 82.
    Zone.SetHeight(GetHauteurStandard(&FEdit) - 2 * Bordure);
    const Integer Reste = std::max(0, Zone.Height() - FImageLaterale.Height());
    Zone.Right -= FImageLaterale.Width() + Reste;
  } else {
    Zone.Right -= GetTailleGlypheLateral(FEdit, FGlypheLateral).cx + 2 * Bordure;
  }
  // An edit too narrow for its side zone gets an empty client area, not a negative width.
  Zone.Right = std::max(Zone.Right, Zone.Left);
  return Zone;
}

TRect TAccessoiresEdit::GetRectZoneLaterale() const {
  if (!AZoneLaterale()) return {};
  const Integer Bordure = GetEpaisseurBordure(FAvecBordure);
  const TRect Client = ZoneClient();
  if (!FImageLaterale.Empty()) {
    // V serves as top and as left offset, so the picture has equal gaps. In the example of
    // ZoneClient, V is (16 - 12) / 2 + 2 = 4 and the picture starts at x = 82 - 2 + 4 = 84, y = 4,
    // leaving 2 pixels before the border.
    const Integer V = std::max(0, (Client.Height() - FImageLaterale.Height()) / 2) + Bordure;
    return Bounds(Client.Right - Bordure + V, V, FImageLaterale.Width(), FImageLaterale.Height());
  }
  return Rect(Client.Right, Bordure, FEdit.Width() - Bordure, FEdit.Height() - Bordure);
}

void TAccessoiresEdit::Disposer() {
  FEditeur.setGeometry(ZoneClient().VersQRect());
  FEdit.Invalidate();
}

void TAccessoiresEdit::PeindreCadre(TCanvas& ACanvas) {
  const bool AFocus = FFocusEntre;
  const TRect Tout = Rect(0, 0, FEdit.Width(), FEdit.Height());
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  ACanvas.Brush().SetColor(FEdit.GetColor());
  ACanvas.FillRect(Tout);
  if (FAvecBordure) {
    const bool Epais = AFocus && FCadreEpaisAuFocus;
    ACanvas.Brush().SetColor(AFocus ? FCouleurCadre : ::GetCouleurCadre());
    ACanvas.FrameRect(Tout);
    if (Epais) {
      TRect Interieur = Tout;
      Interieur.Inflate(-1, -1);
      ACanvas.FrameRect(Interieur);
    }
  }
  if (!AZoneLaterale() || !FRappels.AfficherZone()) return;
  TRect Zone = GetRectZoneLaterale();
  if (!FImageLaterale.Empty()) {
    DessinerPngDansRect(ACanvas, Zone, &FImageLaterale, 2, 2);
    return;
  }
  Zone.Inflate(-1, -1);
  ACanvas.Font().Assign(FEdit.Font());
  ACanvas.Font().SetColor(FCouleurGlypheLateral == clNone ? GetCouleurTexte(true) : FCouleurGlypheLateral);
  DessinerTextePelmFont(ACanvas, Zone, FGlypheLateral, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
                        clNone, clNone);
}

void TAccessoiresEdit::AppuiSouris(const TPoint& APoint) {
  if (!AZoneLaterale() || !GetRectZoneLaterale().Contains(APoint)) return;
  // Kept in screen coordinates because Tic compares it with the global cursor position.
  FPointAppuiLateral = FEdit.ClientToScreen(APoint);
  // Queued so that Appui runs after the mouse event has been handled; with this object as context,
  // Qt drops the call if the object is destroyed first. The enabled state is tested inside because
  // it may change in between.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!FEdit.GetEnabled()) return;
        MasquerInfoBulle();
        FRappels.Appui();
        DemarrerSuivi(TSuiviEdit::seAppuiLateral);
      },
      Qt::QueuedConnection);
}

void TAccessoiresEdit::RelachementSouris() {
  if (!FSuivis.Contient(TSuiviEdit::seAppuiLateral)) return;
  QMetaObject::invokeMethod(
      this, [this] { Relacher(); }, Qt::QueuedConnection);
  // The focus is requested at once, while the Relachement hook waits for the event loop.
  if (FFocusAuRelachement) DonnerFocusControleSiPossible(&FEdit);
}

void TAccessoiresEdit::AfficherTexteErreur(const String& ATexte, Integer AX) {
  const String Texte = ATexte.trimmed();
  if (Texte.isEmpty()) {
    MasquerInfoBulle();
    return;
  }
  if (!FFocusEntre) return;
  const QWidget* const Fenetre = FEdit.window();
  if (Fenetre == &FEdit || !Fenetre->isVisible()) return;
  const TPoint Origine = FEdit.ClientToScreen({0, 0});
  const TPoint Point{Origine.X + AX, Origine.Y - GetEpaisseurBordure(FAvecBordure)};
  const TRect Moniteur = Screen().WorkAreaRect(FEdit.ClientToScreen({FEdit.Width() - 1, FEdit.Height() - 1}));
  if (!FInfoBulle) FInfoBulle = TInfoTipWindow::CreateAvecControle(&FEdit);
  FInfoBulle->DisplayHint(Texte, Moniteur, Point);
  // Read after DisplayHint, from where the tip really stands. Tic hides the tip once this offset
  // changes, as when the edit moves and the tip stays behind.
  FPositionInfoBulle = PositionRelativeInfoBulle();
  DemarrerSuivi(TSuiviEdit::seInfoBulle);
}

TPoint TAccessoiresEdit::PositionRelativeInfoBulle() const {
  const TPoint Edit = FEdit.ClientToScreen({0, 0});
  return {FInfoBulle->Left() - Edit.X, FInfoBulle->Top() - Edit.Y};
}

void TAccessoiresEdit::DemarrerSuivi(TSuiviEdit ASuivi) {
  FSuivis.Include(ASuivi);
  // The elapsed time is shared: starting either tracking gives the other one a new full period
  // too.
  FDureeSuivi = 0;
  if (!FTimerSuivi.isActive()) FTimerSuivi.start(PeriodeSuivi, this);
}

void TAccessoiresEdit::ArreterSuivi(TSuiviEdit ASuivi) {
  // Read before the exclusion so that Relachement runs once per held press; Relacher may then be
  // called with nothing held. The hook comes last, when the set and the timer are already up to
  // date.
  const bool Suivi = FSuivis.Contient(ASuivi);
  FSuivis.Exclude(ASuivi);
  if (ASuivi == TSuiviEdit::seInfoBulle && FInfoBulle) {
    FInfoBulle->Free();
    FInfoBulle = nullptr;
  }
  if (FSuivis.EstVide()) FTimerSuivi.stop();
  if (ASuivi == TSuiviEdit::seAppuiLateral && Suivi) FRappels.Relachement();
}

void TAccessoiresEdit::Tic() {
  FDureeSuivi += PeriodeSuivi;
  // With ticks of 100 ms, the 50th reaches 5000 and ends both trackings.
  if (FDureeSuivi >= DureeMaxSuivi) {
    MasquerInfoBulle();
    Relacher();
    return;
  }
  if (FInfoBulle && (PositionRelativeInfoBulle() != FPositionInfoBulle || !FEdit.isVisible())) MasquerInfoBulle();
  if (!FSuivis.Contient(TSuiviEdit::seAppuiLateral)) return;
  const QPoint Curseur = QCursor::pos();
  const int Distance = QApplication::styleHints()->mouseDoubleClickDistance();
  // Either axis is enough: moving beyond Qt's double-click distance counts as leaving the press.
  if (std::abs(Curseur.x() - FPointAppuiLateral.X) > Distance ||
      std::abs(Curseur.y() - FPointAppuiLateral.Y) > Distance)
    Relacher();
}

void TAccessoiresEdit::timerEvent(QTimerEvent* AEvenement) {
  if (AEvenement->timerId() == FTimerSuivi.timerId())
    Tic();
  else
    QObject::timerEvent(AEvenement);
}

bool TAccessoiresEdit::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  // Only left presses and releases on the edit itself matter here. False lets the edit handle them
  // as well.
  if (AObjet == &FEdit) {
    const QEvent::Type Type = AEvenement->type();
    if (Type != QEvent::MouseButtonPress && Type != QEvent::MouseButtonRelease) return false;
    const auto* const Souris = static_cast<QMouseEvent*>(AEvenement);
    if (Souris->button() != Qt::LeftButton) return false;
    if (Type == QEvent::MouseButtonPress)
      AppuiSouris({Integer(Souris->position().x()), Integer(Souris->position().y())});
    else
      RelachementSouris();
    return false;
  }
  switch (AEvenement->type()) {
  case QEvent::FocusIn:
    FFocusEntre = true;
    // The frame's colour and thickness depend on the focus, so the edit is repainted.
    FEdit.update();
    break;
  case QEvent::FocusOut:
    FFocusEntre = false;
    FEdit.update();
    if (FRappels.PerteFocus) FRappels.PerteFocus();
    break;
  case QEvent::MouseButtonDblClick: FTopDoubleClic = THorlogeApplication::Maintenant(); break;
  // True on a triple click keeps the press from the line editor, which would otherwise drop the
  // new selection.
  case QEvent::MouseButtonPress: return TripleClic();
  default: break;
  }
  return false;
}

bool TAccessoiresEdit::TripleClic() {
  // Zero means that no double click is pending. With an interval of 400 ms, a press 300 ms after
  // the double click selects everything and one after 500 ms does not.
  const bool Triple = FTopDoubleClic != 0 &&
                      THorlogeApplication::Maintenant() - FTopDoubleClic <= QApplication::doubleClickInterval();
  // Cleared by every press, so a fourth quick press is an ordinary one.
  FTopDoubleClic = 0;
  if (Triple) FEditeur.selectAll();
  return Triple;
}
