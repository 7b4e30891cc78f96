/*
 * Draws a wait indicator and keeps it moving from a low-priority thread. The drawing functions are
 * plain: they take the look, an optional sequence picture and a small state that they advance by
 * one step, so thread and still picture share them. The main thread copies look and progress into
 * the animation thread under its lock; the thread draws into its own bitmap and publishes it, and
 * a closure queue brings a copy back to the gauge, which stores it for its next paint. A
 * generation number, raised at start and stop, separates the pictures of one run from those of
 * another.
 */
#include "controles/graphes/ZvGaugeInfinie.h"

#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"

#include "plateforme/Format.h"
#include "plateforme/Thread.h"
#include "vcl/graphiques/Ressources.h"

#include <QMetaObject>
#include <QPainter>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <numbers>

namespace {

constexpr TColor CouleurBordCarres = 0x000080;
constexpr Integer TaillePoliceLegende = 12;
constexpr TypeCodeChar GlypheRemplacement = C_icon_papillon_notif;

// Format is a printf pattern that receives the picture's index, counted from 0; Nombre is how many
// pictures follow one another.
struct TSequence {
  const char16_t* Format;
  Integer Nombre;
};

// Kinds without pictures get a count of 0, so PreparerImages never formats the null pattern.
TSequence Sequence(TProgressionAnimation AAnimationType) {
  switch (AAnimationType) {
  case TProgressionAnimation::atComboPapillon: return {u"LoaderSequencePap%.2d", 10};
  case TProgressionAnimation::atComboAbeille: return {u"LoaderSequenceAb%.2d", 10};
  case TProgressionAnimation::atCarreNorvik: return {u"LoaderSequenceCube%.2d", 26};
  default: return {nullptr, 0};
  }
}

bool EstAnneau(TProgressionAnimation AAnimationType) {
  return AAnimationType == TProgressionAnimation::atRotate || AAnimationType == TProgressionAnimation::atAlternate;
}

// An opaque solid sector in the brush colour AColor.
void Secteur(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, double ADebut, double AAngle,
             TColor AColor) {
  ACanvas.Brush().SetColor(AColor);
  RemplirSecteurGdiPlus(AGraphics, ACanvas, ARect, ADebut, AAngle, OpaciteOpaque, HachureAucune);
}

void Disque(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, TColor AColor) {
  ACanvas.Brush().SetColor(AColor);
  RemplirEllipseGdiPlus(AGraphics, ACanvas, ARect, OpaciteOpaque, HachureAucune);
}

// The squares slide right by 2 pixels per picture. For a gauge of 100 × 20, S is 20 - 4 = 16; once
// Phase reaches 100 it restarts at -48, where the third square, at -48 + 2 * 18 = -12, already
// shows its last 4 pixels. The squares are not clipped to the frame, so they paint over its left
// and right edges as they pass.
void DessinerCarres(TCanvas& ACanvas, TRect R, const TParametresProgression& AParametres, TEtatAnimation& AEtat,
                    Integer ALargeur) {
  ACanvas.Brush().SetColor(AParametres.CouleurCadre);
  ACanvas.FrameRect(R);
  R.Inflate(-2, -2);
  const Integer S = R.Height();
  Integer X = AEtat.Phase;
  for (Integer I = 0; I < 3; ++I) {
    ACanvas.Pen().SetColor(CouleurBordCarres);
    ACanvas.Brush().SetColor(AParametres.Rouge);
    ACanvas.Rectangle(X, R.Top, X + S, R.Bottom);
    ACanvas.Brush().SetColor(AParametres.RougeClair);
    ACanvas.FillRect(Rect(X + 1, R.Top + 1, X + S - 1, R.Top + 1 + AParametres.HauteurReflet));
    X += S + 2;
  }
  AEtat.Phase += 2;
  if (AEtat.Phase >= ALargeur) AEtat.Phase = -3 * S;
}

// An arc that grows from 12 o'clock, travels a turn at double speed and shrinks into 12 o'clock again.
void DrawComet(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, TRect R, const TParametresProgression& AParametres,
               TEtatAnimation& AEtat) {
  // Phase runs from 0 to 450 and the reference advances it in place. Below 90 it is the sweep
  // itself, starting at -90 (12 o'clock); from 90 the arc keeps 90 degrees and its start moves;
  // from 360 the end stays at 270, 12 o'clock again, while the sweep shrinks: at 400 the arc
  // starts at 220 and sweeps 50.
  Integer& B = AEtat.Phase;
  if (B < 90)
    Secteur(AGraphics, ACanvas, R, -90, B, AParametres.JeuCouleur.Sombre);
  else if (B < 360)
    Secteur(AGraphics, ACanvas, R, B - 180, 90, AParametres.JeuCouleur.Sombre);
  else
    Secteur(AGraphics, ACanvas, R, B - 180, 450 - B, AParametres.JeuCouleur.Sombre);
  // Sectors are full pie slices; a background disc over the middle leaves only a rim. At a height
  // of 166 with a minimum of 4, RingWidth gives 13 and the rim is 6 pixels.
  const Integer Retrait = RingWidth(R, AParametres.AnneauMin) / 2;
  R.Inflate(-Retrait, -Retrait);
  Disque(AGraphics, ACanvas, R, AParametres.Background);
  // The values go 0, 4 … 88, 92, then by 8 to 356 and 364, then by 4 to 448; 452 passes the limit
  // and returns to 0. One cycle is 79 pictures.
  B += B >= 90 && B < 360 ? 8 : 4;
  if (B > 450) B = 0;
}

// Twelve segments of 20 degrees, one every 30. With the percentage caption the ring is a progress
// meter and Phase stays untouched; otherwise two dark segments travel over a pale ring.
void DessinerAnneau(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& R,
                    const TParametresProgression& AParametres, TEtatAnimation& AEtat) {
  const bool PourCent = AParametres.Captions.Contient(TProgressCaption::pcPerCent);
  const double Angle = ValueToAngle(AParametres.Min, AParametres.Max, PourCent ? AParametres.Value : AEtat.Phase);
  Integer Debut = -90;
  // Segments that start before the value's angle are dark. For 50 in 0..100 the angle is 90, so
  // the six starts from -90 to 60 are dark. Debut is kept, and the next loop paints the remaining
  // six pale.
  if (PourCent)
    for (; Debut < Angle && Debut <= 240; Debut += 30)
      Secteur(AGraphics, ACanvas, R, Debut, 20, AParametres.JeuCouleur.Sombre);
  for (; Debut <= 240; Debut += 30)
    Secteur(AGraphics, ACanvas, R, Debut, 20, AParametres.CouleurClaireNeutre);
  if (PourCent) return;
  // Snaps the angle to a segment start, so that the dark pair covers pale segments exactly: 47
  // gives 30, and the segments at 30 and 60 are darkened.
  const Integer A = Integer(std::trunc(Angle)) / 30 * 30;
  Secteur(AGraphics, ACanvas, R, A, 20, AParametres.JeuCouleur.Sombre);
  Secteur(AGraphics, ACanvas, R, A + 30, 20, AParametres.JeuCouleur.Sombre);
  AEtat.Phase += 2;
  if (AEtat.Phase > 360) AEtat.Phase = 0;
}

void DessinerClignotant(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& R,
                        const TParametresProgression& AParametres, TEtatAnimation& AEtat) {
  // The loop makes 15 steps, not 12, and the blinking rests on that odd number: Bascule ends each
  // picture inverted, so the next one starts with the other colour. The last three steps (270,
  // 300, 330) fall on the first three, twelve flips later, and so repaint them in the same colour.
  for (Integer Debut = -90; Debut <= 330; Debut += 30) {
    AEtat.Bascule = !AEtat.Bascule;
    Secteur(AGraphics, ACanvas, R, Debut, 20,
            AEtat.Bascule ? AParametres.JeuCouleur.Claire : AParametres.JeuCouleur.Sombre);
  }
  AEtat.Phase += 2;
  if (AEtat.Phase > 360) AEtat.Phase = 0;
}

}  // namespace

String TexteProgression(const TParametresProgression& AParametres, Integer& ALignes) {
  const Integer Min = AParametres.Min, Max = AParametres.Max, Value = AParametres.Value;
  String Texte;
  ALignes = 0;
  // Value > Min also protects the division below: nothing can be estimated before some progress is
  // made.
  if (AParametres.Captions.Contient(TProgressCaption::pcElapsed) && AParametres.StartTime.Valeur() > 0 && Value > Min) {
    const double Ecoule = Now() - AParametres.StartTime;
    // Times are in days, and the total assumes a constant pace. At 25 in 0..100 after 10.6 s the
    // total is 42.4 s; truncated and raised by one, the text reads 11/43 s.
    const double Total = (Max - Min) * Ecoule / (Value - Min);
    Texte = Format(u"%d/%d s"_s, {int(std::trunc(Ecoule * SecsPerDay)) + 1, int(std::trunc(Total * SecsPerDay)) + 1}) +
            u"\r\n"_s;
    ++ALignes;
  }
  if (Max > Min && Value > Min) {
    // The percentage wins when both captions are set. It is held at 1 or more, so 1 out of 1000
    // shows as 01%.
    if (AParametres.Captions.Contient(TProgressCaption::pcPerCent)) {
      Texte += Format(u"%.2d%%"_s, {int(std::trunc(std::max(1.0, (Value - Min) * 100.0 / (Max - Min))))});
      ++ALignes;
    } else if (AParametres.Captions.Contient(TProgressCaption::pcMinMax)) {
      Texte += Format(u"%d / %d"_s, {Value, Max});
      ++ALignes;
    }
  }
  return ALignes == 0 ? String() : Texte;
}

namespace {

void DessinerLegende(TCanvas& ACanvas, const TRect& R, const TParametresProgression& AParametres) {
  Integer Lignes = 0;
  const String Texte = TexteProgression(AParametres, Lignes);
  // An empty text means zero lines, so this return also keeps the division by Lignes below from
  // dividing by zero.
  if (Texte.isEmpty()) return;
  ACanvas.Font().SetStyle({TFontStyle::fsBold});
  ACanvas.Font().SetColor(AParametres.JeuCouleur.Sombre);
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  if (AParametres.AnimationType == TProgressionAnimation::atCarreNorvik) {
    const Integer HauteurPolice = R.Height() / 2;
    ACanvas.Font().SetHeight(-HauteurPolice);
    const Integer Gauche = R.Left + LogoSize(R.Width(), R.Height()).cx + HauteurPolice / 2;
    DessinerTexteRect(ACanvas, Rect(Gauche, R.Bottom - HauteurPolice, R.Right, R.Bottom), Texte, ktGauche,
                      {TFontStyle::fsBold}, {}, clNone);
    return;
  }
  const Integer Anneau = RingWidth(R, AParametres.AnneauMin);
  // The text gets the space between the centred picture and the ring, shared among its lines. At a
  // height of 166 the ring is 13 and the picture 84: (166 - 13 - 84) / 2 = 34 pixels for one line,
  // 17 each for two. On a tiny gauge this can reach 0 or less, hence the minimum of 1 for the
  // font.
  const Integer HauteurPolice = ((R.Height() - Anneau - InnerPictureSize(R.Height())) / 2) / Lignes;
  ACanvas.Font().SetHeight(-std::max(1, HauteurPolice));
  DessinerTexteCentre(ACanvas, Rect(R.Left, R.Bottom - Anneau - HauteurPolice - 2, R.Right, R.Bottom), Texte,
                      TAlignment::taCenter, {TOptionTexte::otHalo}, clWhite);
}

void DrawRoundAnimation(TCanvas& ACanvas, TRect R, const TParametresProgression& AParametres, TEtatAnimation& AEtat,
                        const TBitmap* AFrame) {
  const TProgressionAnimation Genre = AParametres.AnimationType;
  R.Inflate(-1, -1);
  // Round kinds use a square at the left whose side is the height; the logo keeps the full width,
  // which its caption needs.
  if (Genre != TProgressionAnimation::atCarreNorvik) R.Right = R.Left + R.Height();
  // An empty frame leaves the bare background, without caption or phase change. A null frame
  // passes this test, as it must for the kinds that have no sequence.
  if (AFrame && AFrame->Empty()) return;
  TGraphicsGdiPlus Graphics(ACanvas);
  switch (Genre) {
  case TProgressionAnimation::atAlternate: DessinerClignotant(Graphics, ACanvas, R, AParametres, AEtat); break;
  case TProgressionAnimation::atSpeedVariation: DrawComet(Graphics, ACanvas, R, AParametres, AEtat); break;
  case TProgressionAnimation::atComboPapillon:
  case TProgressionAnimation::atComboAbeille:
    DrawComet(Graphics, ACanvas, R, AParametres, AEtat);
    DessinerPngDansRect(ACanvas, R, AFrame, 2, 2);
    break;
  case TProgressionAnimation::atCarreNorvik: DessinerPngDansRect(ACanvas, R, AFrame, 0, 2); break;
  default: DessinerAnneau(Graphics, ACanvas, R, AParametres, AEtat); break;
  }
  // Turns the pie slices into a ring. The comet kinds do not need it, since DrawComet cuts its own
  // centre; the caption comes last so that the disc cannot cover it.
  if (EstAnneau(Genre)) {
    TRect Centre = R;
    Centre.Inflate(-(R.Height() / 5), -(R.Height() / 5));
    Disque(Graphics, ACanvas, Centre, AParametres.Background);
  }
  DessinerLegende(ACanvas, R, AParametres);
}

}  // namespace

// Fills only what depends on the theme and the screen; Background and JeuCouleur are left to the
// caller.
void TParametresProgression::ResoudreTheme() {
  CouleurCadre = Gris(5);
  CouleurClaireNeutre = JeuCouleursNeutre().Claire;
  Rouge = GetCouleurRouge(false);
  RougeClair = GetCouleurRouge(true);
  HauteurReflet = AdapterDPIEcran(2);
  AnneauMin = AdapterDPIEcran(4);
}

// AMin falls on -90, 12 o'clock, and AMax a full turn later on 270: 25 in 0..100 gives 0. Without
// a range the value is taken as degrees, which also avoids a division by zero.
double ValueToAngle(double AMin, double AMax, double AValue) {
  if (AMax > AMin) return (AValue - AMin) * 360 / (AMax - AMin) - 90;
  return AValue - 90;
}

// The side of the square inscribed in a circle of about 5/7 of the height: for 168 the diameter is
// 168 - 48 = 120 and the side 84.
Integer InnerPictureSize(Integer AHeight) {
  return std::max(1, Integer(std::trunc(std::cos(std::numbers::pi / 4) * (AHeight - (2 * AHeight) / 7))));
}

Integer RingWidth(const TRect& ARect, Integer AAnneauMin) { return std::max(AAnneauMin, ARect.Height() / 12); }

TSize TailleImages(TProgressionAnimation AAnimationType, TSize ATaille) {
  if (AAnimationType == TProgressionAnimation::atCarreNorvik) return LogoSize(ATaille.cx, ATaille.cy);
  return TSize{InnerPictureSize(ATaille.cy), InnerPictureSize(ATaille.cy)};
}

// Keeps a width of twice the height within four fifths of the space. For 300 × 100 the width is
// first cut to 200, then to 160, giving 160 × 80.
TSize LogoSize(Integer AWidth, Integer AHeight) {
  if (AHeight < AWidth / 2) AWidth = 2 * AHeight;
  const Integer C = (AWidth - AWidth / 5) / 2;
  return {2 * C, C};
}

Integer IntervalleAnimation(TProgressionAnimation AAnimationType) {
  switch (AAnimationType) {
  case TProgressionAnimation::at3CarresAdmin:
  case TProgressionAnimation::atRotate: return 20;
  case TProgressionAnimation::atAlternate: return 200;
  default: return 10;
  }
}

// Each call advances AEtat by a step, so a caller must draw once per picture and keep one state
// per animation.
void DrawProgression(TCanvas& ACanvas, const TRect& ARect, const TParametresProgression& AParametres,
                     TEtatAnimation& AEtat, const TBitmap* AFrame) {
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  ACanvas.Brush().SetColor(AParametres.Background);
  ACanvas.FillRect(ARect);
  if (AParametres.AnimationType == TProgressionAnimation::at3CarresAdmin)
    DessinerCarres(ACanvas, ARect, AParametres, AEtat, ARect.Right);
  else
    DrawRoundAnimation(ACanvas, ARect, AParametres, AEtat, AFrame);
}

std::vector<std::unique_ptr<TBitmap>> PreparerImages(TProgressionAnimation AAnimationType, TSize ATaille,
                                                     TColor ABackground) {
  std::vector<std::unique_ptr<TBitmap>> Images;
  const TSequence LSequence = Sequence(AAnimationType);
  for (Integer I = 0; I < LSequence.Nombre; ++I) {
    auto Image = std::make_unique<TBitmap>(ATaille.cx, ATaille.cy);
    TCanvas& Dessin = Image->Canvas();
    Dessin.Brush().SetColor(ABackground);
    Dessin.FillRect(Rect(0, 0, ATaille.cx, ATaille.cy));
    const String Nom = Format(String::fromUtf16(LSequence.Format), {I});
    TPngImage Png;
    // A picture that is missing or cannot be decoded is replaced by the glyph, not skipped, so the
    // result holds exactly Nombre entries and the sequence keeps its rhythm.
    if (RessourceExiste(TypeRessourcePng, Nom) && Png.LoadFromData(LireRessource(TypeRessourcePng, Nom))) {
      TBitmap Redimensionnee;
      Redimensionnee.Assign(
          Png.Image().scaled(ATaille.cx, ATaille.cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
      Dessin.Draw(0, 0, Redimensionnee);
    } else {
      DessinerInfoChar(Dessin, Rect(0, 0, ATaille.cx, ATaille.cy),
                       TypeInfoChar::CreateBasic(GlypheRemplacement, GetCouleurOrange(false),
                                                 TypePelmFontState::efsNormal, TypePelmFontRatio::rGrand),
                       TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
    }
    Images.push_back(std::move(Image));
  }
  return Images;
}

// Draws the gauge's pictures at the pace of its kind and hands each to its publication. The main thread hands over
// the look (SyncProps) and the progress (SyncPosition) under the lock, which the thread holds only to take
// a copy of them; it sleeps on the lock's condition, so that a stop wakes it at once.
class TAnimationThread final : public TThread {
public:
  // On the thread, with the picture drawn.
  using TPublication = std::function<void(const QImage&)>;

  TAnimationThread(TPublication APublication, std::function<void()> ACrochetImage)
      : FPublication(std::move(APublication)), FCrochetImage(std::move(ACrochetImage)) {}
  // The join has to happen here: the base destructor runs only after the lock, the condition and
  // the callbacks used by Execute have been destroyed.
  ~TAnimationThread() override { Arreter(); }

  void SyncProps(TSize ATaille, const TParametresProgression& AParametres) {
    // Loading and scaling are done before the lock is taken, so the thread is not held up by them.
    // A picture in progress keeps the old set alive through its own shared pointer.
    auto Images = std::make_shared<const std::vector<std::unique_ptr<TBitmap>>>(PreparerImages(
        AParametres.AnimationType, TailleImages(AParametres.AnimationType, ATaille), AParametres.Background));
    const std::lock_guard Verrou(FVerrou);
    FTaille = ATaille;
    // This also replaces Min, Max and Value, so the caller must pass the current progress along
    // with the look.
    FParametres = AParametres;
    FImages = std::move(Images);
    // Releases the thread's first wait. Later calls do not shorten its pause; the new look appears
    // with the next picture.
    FPret = true;
    FCondition.notify_all();
  }
  void SyncPosition(Integer AMin, Integer AMax, Integer AValue) {
    const std::lock_guard Verrou(FVerrou);
    FParametres.Min = AMin;
    FParametres.Max = AMax;
    FParametres.Value = AValue;
  }
  // Asks the loop to end; the picture being drawn is finished, not published.
  void DemanderArret() {
    // The lock matters: without it the flag could be set between the thread's test and its sleep,
    // and the wake-up would be lost.
    const std::lock_guard Verrou(FVerrou);
    Terminate();
    FCondition.notify_all();
  }
  // Asks the loop to end and waits for it.
  void Arreter() {
    DemanderArret();
    WaitFor();
  }
  // Gone from the system, its last clean-ups included: joining it waits for nothing. Ended but still there,
  // the thread may yet run Qt's clean-ups of its own at the lowest priority.
  bool Parti() const {
    // An id of 0 means that Execute has not begun, which counts as still there. Signal 0 sends
    // nothing and only tests that the thread exists in this process; answering false merely
    // postpones the join.
    const pid_t Tid = FTid.load();
    return Tid != 0 && tgkill(getpid(), Tid, 0) != 0 && errno == ESRCH;
  }

protected:
  void Execute() override {
    // Recorded first, for Parti. On Linux the priority call below, given a thread id, changes this
    // thread alone and not the whole process.
    FTid = gettid();
    // The lowest priority: the animation yields to any work.
    setpriority(PRIO_PROCESS, static_cast<id_t>(FTid.load()), 19);
    std::unique_lock Verrou(FVerrou);
    FCondition.wait(Verrou, [this] { return FPret || Terminated(); });
    Integer Passes = 0;
    Integer NumeroImage = 0;
    while (!Terminated()) {
      // The lock is held at the top of every pass. Drawing works on these copies with the lock
      // released, so the main thread never waits for a picture to hand over its progress.
      const TParametresProgression Parametres = FParametres;
      const TSize Taille = FTaille;
      const auto Images = FImages;
      Verrou.unlock();
      if (FCrochetImage) FCrochetImage();
      const bool Logo = Parametres.AnimationType == TProgressionAnimation::atCarreNorvik;
      // The sequence moves on every 5 pictures, or every 2 for the logo, so 10 images last 50
      // pictures and the 26 of the logo last 52.
      if (++Passes >= (Logo ? 2 : 5)) {
        Passes = 0;
        if (++NumeroImage >= Integer(Images->size())) NumeroImage = 0;
      }
      FBmpBuffer.SetSize(Taille.cx, Taille.cy);
      // Restored for each picture because the caption changes the font's style, colour and height.
      FBmpBuffer.Canvas().Font().Assign(FPolice);
      // The index survives a change of kind: after the 26 logo images it may lie beyond a sequence
      // of 10, or there may be none. Such a picture is drawn without a frame.
      const TBitmap* const Image = NumeroImage < Integer(Images->size()) ? (*Images)[NumeroImage].get() : nullptr;
      DrawProgression(FBmpBuffer.Canvas(), Rect(0, 0, Taille.cx, Taille.cy), Parametres, FEtat, Image);
      // A stop that arrives just after this test still lets the picture out; the gauge then drops
      // it by its generation.
      if (Terminated()) break;
      FPublication(FBmpBuffer.Image());
      Verrou.lock();
      // The lock is released during the pause, and only a stop ends it early. The pause comes on
      // top of the drawing time.
      FCondition.wait_for(Verrou, std::chrono::milliseconds(IntervalleAnimation(Parametres.AnimationType)),
                          [this] { return Terminated(); });
    }
  }

private:
  const TPublication FPublication;
  const std::function<void()> FCrochetImage;
  // Written by the thread and read by the main thread without the lock, hence atomic.
  std::atomic<pid_t> FTid{0};
  std::mutex FVerrou;
  std::condition_variable FCondition;
  bool FPret = false;
  TSize FTaille;
  TParametresProgression FParametres;
  std::shared_ptr<const std::vector<std::unique_ptr<TBitmap>>> FImages;
  // The thread's own.
  TBitmap FBmpBuffer;
  TEtatAnimation FEtat;
  // Built along with the object, so on the thread that creates it and not on the drawing thread.
  TFont FPolice = [] {
    TFont Police;
    InitialiserPoliceStandard(&Police);
    Police.SetSize(TaillePoliceLegende);
    return Police;
  }();
};

TZvGaugeInfinie::TZvGaugeInfinie(TComponent* AOwner)
    : TZvDoubleBufferedCtrl(AOwner),
      FJeuCouleur(JeuCouleursNeutre()),
      FBackgroundColor(GetCouleurFondClair()),
      FImages([this] {
        // Queued to the gauge, so the closures run in the event loop of its own thread whichever
        // thread asks for it.
        QMetaObject::invokeMethod(
            this, [this] { FImages.Traiter(); }, Qt::QueuedConnection);
      }) {
  SetBounds(Left(), Top(), 100, 20);
  SetParentColor(true);
}

TZvGaugeInfinie::~TZvGaugeInfinie() {
  // Moves a running thread into the stopped list, so that clearing the list joins them all. This
  // may wait for a picture to end, and must come before the members are destroyed, since a
  // publication uses FImages and FImageEnAttente.
  StopAnimation();
  // Their publications reach the gauge until they end.
  FThreadsArretes.clear();
}

void TZvGaugeInfinie::SetAnimationType(TProgressionAnimation AValue) {
  if (AValue == FAnimationType) return;
  FAnimationType = AValue;
  UpdateThreadProps();
}

void TZvGaugeInfinie::SetProgressCaptions(TProgressCaptions AValue) {
  if (AValue == FProgressCaptions) return;
  FProgressCaptions = AValue;
  UpdateThreadProps();
}

void TZvGaugeInfinie::SetJeuCouleur(const TJeuxCouleurs& AValue) {
  FJeuCouleur = AValue;
  UpdateThreadProps();
}

void TZvGaugeInfinie::SetProgress(Integer AMin, Integer AMax, Integer AValue) {
  FMin = std::min(AMin, AMax);
  FMax = std::max(AMin, AMax);
  // Reversed bounds are swapped: 100, 0 and 150 become 0..100 with value 100. With equal bounds
  // the value stays as given.
  FValue = FMin < FMax ? std::clamp(AValue, FMin, FMax) : AValue;
  // Much lighter than UpdateThreadProps, as no image is prepared again. No repaint is needed when
  // stopped, because the still picture ignores the value.
  if (FAnimationThread) FAnimationThread->SyncPosition(FMin, FMax, FValue);
}

Integer TZvGaugeInfinie::GetPreferredHeight() const {
  return FAnimationType == TProgressionAnimation::at3CarresAdmin ? 22 : 168;
}

TColor TZvGaugeInfinie::GetBackgroundColor() const { return GetParentColor() ? GetColor() : FBackgroundColor; }

void TZvGaugeInfinie::SetParent(TWinControl* AParent) {
  TZvDoubleBufferedCtrl::SetParent(AParent);
  if (GetParentColor()) FBackgroundColor = GetColor();
}

TParametresProgression TZvGaugeInfinie::Parametres() const {
  TParametresProgression Resultat;
  Resultat.ResoudreTheme();
  Resultat.Min = FMin;
  Resultat.Max = FMax;
  Resultat.Value = FValue;
  Resultat.Captions = FProgressCaptions;
  Resultat.JeuCouleur = FJeuCouleur;
  Resultat.Background = GetBackgroundColor();
  Resultat.AnimationType = FAnimationType;
  // Left at 0 when stopped, so the still picture shows no elapsed time.
  if (FAnimationThread) Resultat.StartTime = FStartAtTime;
  return Resultat;
}

void TZvGaugeInfinie::StartAnimation() {
  if (!GetParentColor()) SetColor(FBackgroundColor);
  // The window exists once the gauge's window has been shown.
  if (!window()->testAttribute(Qt::WA_WState_Created) || FAnimationThread) return;
  LibererThreadsArretes();
  // The closure below captures this number, which marks all pictures of the run. Clearing the
  // shown image keeps the last picture of an earlier run from reappearing.
  const Cardinal Generation = ++FGeneration;
  FImageAffichee = QImage();
  FAnimationThread = std::make_unique<TAnimationThread>(
      [this, Generation](const QImage& AImage) {
        // One picture waits at most: those drawn meanwhile are dropped, not queued behind a busy main thread.
        if (FImageEnAttente.exchange(true)) return;
        // Runs on the animation thread. The deep copy is needed because the thread goes on drawing
        // in the same bitmap while this picture waits in the queue.
        FImages.Poster([this, Generation, Image = AImage.copy()] { ImageRecue(Generation, Image); });
      },
      FCrochetImage);
  ResetProgress();
  // Must precede UpdateThreadProps, which copies the start time into the thread's parameters; the
  // thread is started last, with everything in place.
  FStartAtTime = Now();
  UpdateThreadProps();
  FAnimationThread->Start();
}

void TZvGaugeInfinie::StopAnimation() {
  if (!GetParentColor()) SetColor(FBackgroundColor);
  if (!FAnimationThread) return;
  // Not waited for: at the lowest priority, its picture may take long to end on a busy machine.
  FAnimationThread->DemanderArret();
  // The move empties FAnimationThread, so from here IsAnimating is false and painting returns to
  // the still picture.
  FThreadsArretes.push_back(std::move(FAnimationThread));
  LibererThreadsArretes();
  // Pictures of this run still queued are dropped.
  ++FGeneration;
  if (isVisible()) Invalidate();
}

void TZvGaugeInfinie::LibererThreadsArretes() {
  std::erase_if(FThreadsArretes, [](const std::unique_ptr<TAnimationThread>& AThread) { return AThread->Parti(); });
}

void TZvGaugeInfinie::UpdateThreadProps() {
  // When stopped there is nobody to inform: a repaint reads the new settings directly. When
  // running, the images are prepared again at the current size.
  if (!FAnimationThread) {
    Invalidate();
    return;
  }
  FAnimationThread->SyncProps({Width(), Height()}, Parametres());
}

void TZvGaugeInfinie::ImageRecue(Cardinal AGeneration, const QImage& AImage) {
  // Cleared before the generation test: the flag is shared by successive runs, and a late picture
  // that left it set would block every later one.
  FImageEnAttente = false;
  if (AGeneration != FGeneration || !FAnimationThread) return;
  FImageAffichee = AImage;
  update();
}

void TZvGaugeInfinie::ResizeFinished() {
  TZvDoubleBufferedCtrl::ResizeFinished();
  // Until the resize has finished, the thread goes on drawing at the previous size.
  UpdateThreadProps();
}

void TZvGaugeInfinie::Paint() {
  if (!FAnimationThread) {
    TZvDoubleBufferedCtrl::Paint();
    return;
  }
  // Before the first picture of a run arrives, nothing is drawn here.
  if (QPainter* const Peintre = Canvas().Peintre(); Peintre && !FImageAffichee.isNull())
    Peintre->drawImage(0, 0, FImageAffichee);
}

void TZvGaugeInfinie::DrawBuffer(Integer AWidth, Integer AHeight) {
  if (FAnimationThread) return;
  TParametresProgression LParametres = Parametres();
  // A zero value and a fresh state give the same resting picture at each repaint, whatever
  // progress was reached.
  LParametres.Value = 0;
  TEtatAnimation Etat;
  DrawProgression(DrawCanvas(), Rect(0, 0, AWidth, AHeight), LParametres, Etat, nullptr);
}

void TZvGaugeInfinie::showEvent(QShowEvent* AEvenement) {
  TZvDoubleBufferedCtrl::showEvent(AEvenement);
  // Hiding stops the animation, so an automatic gauge starts over from zero each time it is shown;
  // the others stay still until StartAnimation is called.
  if (FStartAuto && !IsAnimating()) StartAnimation();
}

void TZvGaugeInfinie::hideEvent(QHideEvent* AEvenement) {
  TZvDoubleBufferedCtrl::hideEvent(AEvenement);
  StopAnimation();
}
