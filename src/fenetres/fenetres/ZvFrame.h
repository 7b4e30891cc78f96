#pragma once
// The frames of the library, the base of every page: a caption text drawn in the client area, the theme's
// light background, and OnPostResize once after a run of size changes. The skinned frame owns a skin
// object and takes the skin data of the nearest skinned ancestor when it gets its parent. Main thread only.
//
// Frames are built in code, not read from a form resource, so their creator sets their events after the
// constructor, before giving the frame a parent: the skinned frame's InitialiserFrame and OnCreate run once
// construction is over, when Qt first polishes the frame (as it gets a parent already polished, before it
// first shows, else at the next turn of the event loop); OnLoaded runs at Loaded, the end of the loading
// that a builder opens with BeginLoading; OnDestroy runs at Free, before anything of the frame is destroyed.

#include "fenetres/fenetres/RedimensionnementDiffere.h"
#include "fenetres/fenetres/ZvComposantSkinnable.h"
#include "fenetres/fenetres/ZvShowCaption.h"

#include "vcl/formes/Forms.h"

using TFrameEvent = std::function<void()>;

class TZvCustomFrame : public TFrame {
  NORVIK_CLASSE(TZvCustomFrame, TFrame);

  explicit TZvCustomFrame(TComponent* AOwner);

  const TShowCaption& GetShowCaption() const { return FShowCaption; }
  // Stores every caption property, the text drawn last kept.
  void SetShowCaption(const TShowCaption& ACaption);

  // Fired after a run of size changes, once.
  TNotifyEvent OnPostResize;

protected:
  ~TZvCustomFrame() override = default;

  virtual void ApresRedimensionnement();
  virtual void DessinerCaption(TCanvas& ACanvas);

  void Resize() override;
  void VisibleChanged() override;
  void paintEvent(QPaintEvent* AEvenement) override;

private:
  TShowCaption FShowCaption;
  TRedimensionnementDiffere FApresRedimensionnement{[this] { ApresRedimensionnement(); }};
};

using TZvFrame = TZvCustomFrame;

class TZvSkinFrame : public TComposantSkinnable<TZvCustomFrame> {
  NORVIK_CLASSE(TZvSkinFrame, TZvCustomFrame);

  // With ASkinData when given.
  explicit TZvSkinFrame(TComponent* AOwner, TZvSkinData* ASkinData = nullptr);

  // Fires OnDestroy, then frees the frame.
  void Free() override;
  // Fires OnLoaded once loading is over.
  void Loaded() override;

  TFrameEvent OnCreate;
  TFrameEvent OnDestroy;
  TFrameEvent OnLoaded;
  TFrameEvent OnShowingChanged;
  // After skin data was applied to the frame.
  TNotifyEvent OnPostInitSkinData;

protected:
  ~TZvSkinFrame() override = default;

  // Once construction is over, before OnCreate; empty here.
  virtual void InitialiserFrame() {}
  // Fires OnShowingChanged.
  virtual void SurChangementAffichage();

  void AppliquerParent(TWinControl* AParent) override;
  void VisibleChanged() override;
  bool event(QEvent* AEvenement) override;
};
