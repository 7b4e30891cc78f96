/*
 * Shows short messages in a borderless window placed against a control. The instantiator wraps
 * each window in a counted TToast, which forwards calls as long as the window exists. Afficher
 * stores the text and colour, places the window, then fades it in; paintEvent draws from what was
 * stored. A temporary toast adds a timer whose first tick hides the window. Hiding does not
 * destroy it, so the same toast can be shown again.
 */
#include "fenetres/fenetres/ZvToastForm.h"

#include "controles/controlesdessines/ZvPelmFontImage.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/PolicesGui.h"

#include "vcl/formes/Application.h"

#include <QApplication>
#include <QStyle>

namespace {

constexpr Cardinal TimerMasquage = 10;
// The window at 96 DPI: the glyph in a square on the left, the text beside it.
constexpr Integer LargeurToast = 320;
constexpr Integer HauteurToast = 48;
constexpr Integer MargeToast = 8;
constexpr Integer TaillePoliceToast = 10;

// TColor is 0x00BBGGRR: #005734, #0059A8, #9100B4, #B50000.
constexpr TypeGenreToast GenresToast[] = {
    {0xF00C, 0x345700},
    {0xE931, 0xA85900},
    {0xF12A, 0xB40091},
    {0xF071, 0x0000B5},
};

TCustomForm* FicheDe(TControl* AControle) {
  for (TControl* Controle = AControle; Controle; Controle = Controle->GetParent())
    if (auto* const Fiche = dynamic_cast<TCustomForm*>(Controle)) return Fiche;
  return nullptr;
}

// A control with no form above it, such as one without parent yet, gets the main form too.
TCustomForm* ProprietaireToast(TControl* AControle) {
  TCustomForm* const Fiche = FicheDe(AControle);
  return Fiche ? Fiche : Application().GetMainForm();
}

// The toast as its callers hold it: the window goes with the last reference, unless its owner freed it
// first.
class TToast final : public TImplemente<TObjetInterfacable, IToast> {
  NORVIK_CLASSE(TToast, TObjetInterfacable);

  explicit TToast(TZvToastForm* AFenetre) : TImplemente(true), FFenetre(AFenetre) {}

  void Afficher(Byte AType, const String& ATexte, Byte APosition) override {
    if (FFenetre) FFenetre->Afficher(AType, ATexte, APosition);
  }
  void Masquer() override {
    if (FFenetre) FFenetre->Masquer();
  }
  void FixerPosition(TPoint APoint) override {
    if (FFenetre) FFenetre->FixerPosition(APoint);
  }
  void AfficherTemporaire(Byte AType, const String& ATexte, Byte APosition, Integer ADelaiMs) override {
    if (FFenetre) FFenetre->AfficherTemporaire(AType, ATexte, APosition, ADelaiMs);
  }
  bool EstVisible() override { return FFenetre && FFenetre->GetVisible(); }

protected:
  ~TToast() override {
    // The window has its form as owner and may already be gone, hence the test.
    if (FFenetre) FFenetre->Free();
  }

private:
  // Goes null by itself when the window is destroyed, which is why the methods above test it
  // before each use.
  QPointer<TZvToastForm> FFenetre;
};

}  // namespace

// Types 0 to 3 index the table directly and 7 is cut to 3, the last index, which must follow the
// table's length.
const TypeGenreToast& GenreToast(Byte AType) { return GenresToast[std::min<std::size_t>(AType, 3)]; }

TZvToastForm::TZvToastForm(TControl* AControle)
    : TZvSkinForm(ProprietaireToast(AControle)), FImage(new TZvPelmFontImage(this)), FControle(AControle) {
  if (!FControle) FControle = Application().GetMainForm();
  // Asks for the opRemove that Notification waits for; without it FControle could outlive its
  // control and Placer would read it.
  if (FControle) FreeNotification(FControle);
  SetConstraints(TSizeConstraints{});
  SetSansBordure(true);
  SetPadding({AdapterDPIEcran(MargeToast), AdapterDPIEcran(MargeToast), AdapterDPIEcran(MargeToast),
              AdapterDPIEcran(MargeToast)});
  TCustomForm::SetBounds(Left(), Top(), AdapterDPIEcran(LargeurToast), AdapterDPIEcran(HauteurToast));
  FImage->SetParent(this);
  FImage->SetAlign(TAlign::alLeft);
  // At 96 DPI this gives 48 - 2 * 8 = 32, the height left between the paddings, so the glyph's
  // area is square.
  FImage->SetWidth(AdapterDPIEcran(HauteurToast) - 2 * AdapterDPIEcran(MargeToast));
  // Lets a click on the glyph go through to the window, whose Click hides the toast.
  FImage->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TZvToastForm::Notification(TComponent* AComponent, TOperation AOperation) {
  TZvSkinForm::Notification(AComponent, AOperation);
  if (AOperation == TOperation::opRemove && AComponent == FControle) FControle = nullptr;
}

void TZvToastForm::Afficher(Byte AType, const String& ATexte, Byte APosition) {
  SetShowCaption(ATexte);
  const TypeGenreToast& Genre = GenreToast(AType);
  FImage->SetGlyphe(Genre.Glyphe, clWhite);
  FCouleurBandeau = Genre.Couleur;
  SetColor(clWhite);
  FImage->SetColor(FCouleurBandeau);
  // Placed before it is shown, so that it does not appear first at its former place.
  Placer(APosition);
  AfficherAvecFondu();
  Repaint();
}

void TZvToastForm::AfficherTemporaire(Byte AType, const String& ATexte, Byte APosition, Integer ADelaiMs) {
  Afficher(AType, ATexte, APosition);
  SetTimer(TimerMasquage, ADelaiMs);
}

void TZvToastForm::TimerTick(Cardinal AId) {
  if (AId != TimerMasquage) {
    TZvSkinForm::TimerTick(AId);
    return;
  }
  // Stopped at its first tick, so that it cannot hide a toast shown later.
  KillTimer(TimerMasquage);
  Masquer();
}

void TZvToastForm::Placer(Byte APosition) {
  // Placement 3 keeps the position given to FixerPosition; once the control is destroyed, the
  // window stays where it was.
  if (APosition == 3 || !FControle) return;
  const TRect Client = FControle->ClientRect();
  const TPoint Origine = FControle->ClientToScreen(Client.TopLeft());
  const TRect R = Bounds(Origine.X, Origine.Y, Client.Width(), Client.Height());
  const QStyle* const Style = QApplication::style();
  const Integer S = Style->pixelMetric(QStyle::PM_ScrollBarExtent);
  const Integer H = S;
  TPoint Point;
  // For a control at (0, 0) of 800 by 600, a window of 320 by 48 and S = 16: 0 centres it at (240,
  // 276), 2 puts it just under the control at (448, 600), and the others inside the corner at
  // (448, 520).
  switch (APosition) {
  case 0: Point = {R.Left + (R.Width() - Width()) / 2, R.Top + (R.Height() - Height()) / 2}; break;
  case 2: Point = {R.Right - Width() - 2 * S, R.Bottom}; break;
  default: Point = {R.Right - Width() - 2 * S, R.Bottom - Height() - 2 * H}; break;
  }
  FixerPosition(Point);
}

void TZvToastForm::Click() {
  Masquer();
  TZvSkinForm::Click();
}

void TZvToastForm::paintEvent(QPaintEvent*) {
  TCanvasQt Canvas(this);
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(FCouleurBandeau);
  Canvas.FillRect(Rect(0, 0, Width(), Height()));
  InitialiserPolice(&Canvas.Font(), {TFontStyle::fsBold}, TaillePoliceToast, clWhite);
  TRect Zone = Rect(0, 0, Width(), Height());
  // The text is centred in what the glyph leaves: with a right edge at 40 and a padding of 8, from
  // 48 to 312 in a width of 320.
  if (FImage->GetVisible()) Zone.Left = FImage->BoundsRect().Right;
  Zone.Left += Padding().Left;
  // The constructor sets four equal paddings, so Left serves for the right side and Top for the
  // bottom.
  Zone.Right -= Padding().Left;
  Zone.Top += Padding().Top;
  Zone.Bottom -= Padding().Top;
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  DessinerTexteCentre(Canvas, Zone, GetShowCaption(), TAlignment::taCenter, {}, clNone);
}

IRef<IToast> TInstanciateurToast::Instancier(TControl* AControle) {
  if (!AControle) return nullptr;
  return IRef<IToast>(Creer<TToast>(new TZvToastForm(AControle)));
}
