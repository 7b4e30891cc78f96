#pragma once
// The panel of every window, frame and composite control: a skin object, its own caption painted in one of
// the caption formats (the control's text stays empty, so the platform never paints it), a notification
// before each resize and one after a run of them, a toast, its enabled state passed on to the controls
// inside when GestionActivation is on, and what it tells the structure spy. Main thread only.

#include "gui/fenetres/I_Toast.h"
#include "gui/fenetres/I_ZvForm.h"
#include "gui/fenetres/RedimensionnementDiffere.h"
#include "gui/fenetres/ZvPanneauHabille.h"
#include "gui/fenetres/ZvTransmetteurActivation.h"

#include "vcl/controles/I_InfoDebug.h"

class TZvCustomSkinPanel
    : public TComposantImplemente<TPanneauHabille<TCustomPanel>, IInfoDebug, ICommandesDebug, ITransmetteurActivable> {
  NORVIK_CLASSE(TZvCustomSkinPanel, TCustomPanel);

  explicit TZvCustomSkinPanel(TComponent* AOwner);

  const String& GetCaption() const { return FCaption; }
  // A caption equal to the panel's name is ignored, as the designer's default one.
  void SetCaption(const String& ACaption);
  TypePCaptionFormat GetCaptionFormat() const { return FCaptionFormat; }
  void SetCaptionFormat(TypePCaptionFormat AFormat);
  // Where the caption was drawn last; empty when it is not shown.
  const TRect& GetLabelRect() const { return FLabelRect; }
  bool GetGestionActivation() const { return FGestionActivation; }
  void SetGestionActivation(bool AValeur) { FGestionActivation = AValeur; }

  // The toasts do nothing when the application offers none. APlacement as IToast's.
  void AfficherToast(Byte AGenre, const String& ATexte, Byte APlacement);
  void AfficherToastTemporaire(Byte AGenre, const String& ATexte, Byte APlacement, Integer ADelai);
  // At that point of the screen.
  void AfficherToastA(Byte AGenre, const String& ATexte, const TPoint& APosition, Integer ADelai);
  bool ToastVisible() const { return FToast && FToast->EstVisible(); }

  TypeDicoDebug GetInfosDebug(TypeEnsembleDebugGenerique AGenres) override;
  // Shows or hides the caption.
  TDbgCommandList GetCommandesDebug() override;

  TNotifyEvent GetSurActivation() override { return FTransmetteur.GetSurActivation(); }
  void SetSurActivation(TNotifyEvent AEvenement) override { FTransmetteur.SetSurActivation(std::move(AEvenement)); }
  // Nothing without GestionActivation, nor when that state was passed on already.
  void MAJActivationDesDescandants(bool AActivation) override;

  // Before each size change.
  TNotifyEvent OnPreResize;
  // Once after a run of size changes.
  TNotifyEvent OnPostResize;
  TNotifyEvent OnPostInitSkinData;
  // After the panel and its caption are painted.
  TNotifyEvent OnPaint;

protected:
  ~TZvCustomSkinPanel() override;

  // Each time skin data is given to the panel.
  virtual void DoPostInitSkinData();
  virtual void DoPreResize();
  virtual void DoPostResize();

  void Paint() override;
  void Resize() override;
  void VisibleChanged() override;
  void FontChanged() override;
  void TextChanged() override;
  void EnabledChanged() override;

private:
  IToast* Toast();

  String FCaption;
  TypePCaptionFormat FCaptionFormat = TypePCaptionFormat::pcfDefault;
  TRect FLabelRect;
  TZvTransmetteurActivation FTransmetteur{this};
  bool FGestionActivation = false;
  // The state last passed on: Qt tells of the parents' changes too, which are not passed on.
  bool FActivationTransmise = true;
  IRef<IToast> FToast;
  TRedimensionnementDiffere FApresRedimensionnement{[this] { DoPostResize(); }};
};

using TZvSkinPanel = TZvCustomSkinPanel;
