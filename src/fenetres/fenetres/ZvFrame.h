#pragma once
// The frames of the library, the base of every page: a caption text drawn in the client area, the theme's
// light background, and OnPostResize once after a run of size changes. The skinned frame owns a skin
// object and takes the skin data of the nearest skinned ancestor when it gets its parent. Main thread only.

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

  TFrameEvent OnShowingChanged;
  // After skin data was applied to the frame.
  TNotifyEvent OnPostInitSkinData;

protected:
  ~TZvSkinFrame() override = default;

  // Fires OnShowingChanged.
  virtual void SurChangementAffichage();

  void AppliquerParent(TWinControl* AParent) override;
  void VisibleChanged() override;
};
