#pragma once
// The wait indicator: seven kinds of animation (sliding squares, rings, a comet around a picture
// sequence, a logo sequence), some with a progress text. While it runs, a thread of its own draws each
// picture at its pace into an image and posts it to the gauge's closure queue, one at a time (those drawn
// while one waits are dropped, however long the main thread is busy in a nested wait); the main thread
// only starts and stops it, hands it the look and the progress, and shows the picture received at its
// next paint. Stopped, the gauge shows a
// still picture. The main thread calls every member; the thread touches only its own state and what is
// handed over under its lock. A stop does not wait for the thread, which may be inside a picture at the
// lowest priority: its picture is dropped, and the next start or stop joins it once it has left the system,
// the gauge's destruction at the latest.

#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "controles/graphes/ZvDoubleBufferedCtrl.h"

#include "noyau/threads/FileClosures.h"
#include "noyau/threads/ZvProgressionTypes.h"
#include "plateforme/DateHeure.h"

#include <QImage>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// What a picture of the gauge shows; the theme's colours and lengths are resolved on the main thread.
struct TParametresProgression {
  Integer Min = 0;
  Integer Max = 100;
  Integer Value = 0;
  TProgressCaptions Captions;
  TJeuxCouleurs JeuCouleur;
  TColor Background = clWhite;
  TProgressionAnimation AnimationType = TProgressionAnimation::at3CarresAdmin;
  // 0: none, no elapsed time shown.
  TDateTime StartTime;
  TColor CouleurCadre = clNone;
  TColor CouleurClaireNeutre = clNone;
  TColor Rouge = clNone;
  TColor RougeClair = clNone;
  Integer HauteurReflet = 2;
  Integer AnneauMin = 4;

  // The theme's colours and lengths of the moment.
  void ResoudreTheme();
};

// What moves from one picture to the next.
struct TEtatAnimation {
  // x of the squares, angle of the comet, turn of the ring.
  Integer Phase = 0;
  // Light or dark first, for the blinking ring.
  bool Bascule = false;
};

// One picture filling ARect; AFrame (nullptr: none) is the picture of the sequences.
void DrawProgression(TCanvas& ACanvas, const TRect& ARect, const TParametresProgression& AParametres,
                     TEtatAnimation& AEtat, const TBitmap* AFrame);
// The text under the ring, at most two lines (ALignes receives their number): the elapsed and estimated
// seconds, then the percentage or the value out of the maximum; empty when there is nothing to show.
String TexteProgression(const TParametresProgression& AParametres, Integer& ALignes);
// The picture frames of a kind for a gauge picture of that size, on ABackground; the program's pictures,
// or the replacement glyph where one is missing.
std::vector<std::unique_ptr<TBitmap>> PreparerImages(TProgressionAnimation AAnimationType, TSize ATaille,
                                                     TColor ABackground);
// The pause after each picture, in milliseconds.
Integer IntervalleAnimation(TProgressionAnimation AAnimationType);
// The side of the picture inside a ring of height AHeight.
Integer InnerPictureSize(Integer AHeight);
Integer RingWidth(const TRect& ARect, Integer AAnneauMin);
TSize LogoSize(Integer AWidth, Integer AHeight);
// The size of a kind's picture frames in a gauge picture of size ATaille.
TSize TailleImages(TProgressionAnimation AAnimationType, TSize ATaille);
double ValueToAngle(double AMin, double AMax, double AValue);

class TAnimationThread;

class TZvGaugeInfinie : public TZvDoubleBufferedCtrl {
  NORVIK_CLASSE(TZvGaugeInfinie, TZvDoubleBufferedCtrl);

public:
  // 100 × 20, the neutral colour set, the parent's colour.
  explicit TZvGaugeInfinie(TComponent* AOwner);

  TProgressionAnimation GetAnimationType() const { return FAnimationType; }
  void SetAnimationType(TProgressionAnimation AValue);
  TProgressCaptions GetProgressCaptions() const { return FProgressCaptions; }
  void SetProgressCaptions(TProgressCaptions AValue);
  // Started whenever it shows.
  bool GetStartAuto() const { return FStartAuto; }
  void SetStartAuto(bool AValue) { FStartAuto = AValue; }
  const TJeuxCouleurs& GetJeuCouleur() const { return FJeuCouleur; }
  void SetJeuCouleur(const TJeuxCouleurs& AValue);

  // The bounds in order; the value clamped to them when they differ.
  void SetProgress(Integer AMin, Integer AMax, Integer AValue);
  void ResetProgress() { SetProgress(FMin, FMax, 0); }
  Integer GetMin() const { return FMin; }
  Integer GetMax() const { return FMax; }
  Integer GetValue() const { return FValue; }
  // At 96 DPI.
  Integer GetPreferredHeight() const;
  TColor GetBackgroundColor() const;

  // Nothing before the window exists or while running; each start begins from phase and value 0.
  void StartAnimation();
  // Asks the thread to end without waiting for it; no picture of it is shown afterwards.
  void StopAnimation();
  bool IsAnimating() const { return FAnimationThread != nullptr; }
  // Called on the thread at the start of each picture, by the threads started afterwards: for the tests that
  // hold the thread inside a picture.
  void SetCrochetImage(std::function<void()> ACrochet) { FCrochetImage = std::move(ACrochet); }

  void SetParent(TWinControl* AParent) override;

protected:
  ~TZvGaugeInfinie() override;

  void DrawBuffer(Integer AWidth, Integer AHeight) override;
  void Paint() override;
  void ResizeFinished() override;
  void showEvent(QShowEvent* AEvenement) override;
  void hideEvent(QHideEvent* AEvenement) override;

private:
  TParametresProgression Parametres() const;
  void UpdateThreadProps();
  // A picture of the thread, on the main thread.
  void ImageRecue(Cardinal AGeneration, const QImage& AImage);
  // Joins the stopped threads that have left the system, without waiting for any.
  void LibererThreadsArretes();

  std::unique_ptr<TAnimationThread> FAnimationThread;
  // Stopped, not yet joined.
  std::vector<std::unique_ptr<TAnimationThread>> FThreadsArretes;
  std::function<void()> FCrochetImage;
  bool FStartAuto = false;
  TProgressionAnimation FAnimationType = TProgressionAnimation::at3CarresAdmin;
  TProgressCaptions FProgressCaptions;
  Integer FMin = 0;
  Integer FMax = 100;
  Integer FValue = 0;
  TJeuxCouleurs FJeuCouleur;
  TColor FBackgroundColor;
  TDateTime FStartAtTime;
  // Tells the pictures of one run from those of an earlier one still queued.
  Cardinal FGeneration = 0;
  QImage FImageAffichee;
  // A picture is in the queue: the threads post the next one once it has been received.
  std::atomic<bool> FImageEnAttente{false};
  // The threads' pictures, drained on the main thread; the threads are joined before it goes.
  TFileClosures FImages;
};
