#pragma once
// The panel of every window, frame and composite control: a skin object, its own caption painted in one of
// the caption formats (the control's text stays empty, so the platform never paints it), a notification
// before each resize and one after a run of them, a toast, its enabled state passed on to the controls
// inside when GestionActivation is on, and what it tells the structure spy. Main thread only.

#include "fenetres/fenetres/I_Toast.h"
#include "fenetres/fenetres/I_ZvForm.h"
#include "fenetres/fenetres/RedimensionnementDiffere.h"
#include "fenetres/fenetres/ZvPanneauHabille.h"
#include "fenetres/fenetres/ZvTransmetteurActivation.h"

#include "vcl/controles/I_InfoDebug.h"

#include <QStringList>

// The cursor of a file dragged over a panel.
enum class TDragCursor : Byte { dcCopy, dcLink, dcMove };
// True accepts the drag (or the drop) with ACursor.
using TFileDragAction =
    std::function<bool(TObject* ASender, TShiftState AShiftState, const TPoint& AMousePos, TDragCursor& ACursor)>;
using TFileDragOver = TFileDragAction;
using TFileDragLeave = std::function<bool(TObject* ASender)>;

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
  // Closes a shown toast at once.
  void MasquerToast() {
    if (FToast) FToast->Masquer();
  }

  // Files dragged from the file manager: off at creation. Only local files count; a drag without one is
  // refused before any event.
  void SetAccepterFichiers(bool AValeur) { setAcceptDrops(AValeur); }
  // The local files of the drag under way; empty outside a drag.
  const QStringList& GetFichiersGlisses() const { return FFichiersGlisses; }

  std::optional<TypeDicoDebug> GetInfosDebug(TypeEnsembleDebugGenerique AGenres) override;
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
  TFileDragAction OnFileDragEnter;
  TFileDragAction OnFileDrop;
  TFileDragOver OnFileDragOver;
  TFileDragLeave OnFileDragLeave;

protected:
  ~TZvCustomSkinPanel() override;

  // Each time skin data is given to the panel.
  virtual void DoPostInitSkinData();
  virtual void DoPreResize();
  virtual void DoPostResize();
  // Each clears the cursor and fires its event; true without a handler. The point is in client coordinates.
  virtual bool DoFileDragEnter(TShiftState AShiftState, const TPoint& AMousePos, TDragCursor& ACursor);
  virtual bool DoFileDrop(TShiftState AShiftState, const TPoint& AMousePos, TDragCursor& ACursor);
  virtual bool DoFileDragOver(TShiftState AShiftState, const TPoint& AMousePos, TDragCursor& ACursor);
  virtual bool DoFileDragLeave();

  void Paint() override;
  void Resize() override;
  void VisibleChanged() override;
  void FontChanged() override;
  void TextChanged() override;
  void EnabledChanged() override;

  void dragEnterEvent(QDragEnterEvent* AEvenement) override;
  void dragMoveEvent(QDragMoveEvent* AEvenement) override;
  void dragLeaveEvent(QDragLeaveEvent* AEvenement) override;
  void dropEvent(QDropEvent* AEvenement) override;

private:
  // Answers a drag event by the result of one of the file-drag operations.
  void RepondreGlisser(QDropEvent* AEvenement,
                       bool (TZvCustomSkinPanel::*AOperation)(TShiftState, const TPoint&, TDragCursor&));
  IToast* Toast();

  String FCaption;
  TypePCaptionFormat FCaptionFormat = TypePCaptionFormat::pcfDefault;
  TRect FLabelRect;
  TZvTransmetteurActivation FTransmetteur{this};
  bool FGestionActivation = false;
  // The state last passed on: Qt tells of the parents' changes too, which are not passed on.
  bool FActivationTransmise = true;
  IRef<IToast> FToast;
  QStringList FFichiersGlisses;
  TRedimensionnementDiffere FApresRedimensionnement{[this] { DoPostResize(); }};
};

using TZvSkinPanel = TZvCustomSkinPanel;

// The bevel-less panel forms are cut into. ATaille (pixels at 96 DPI) is its width when aligned left or right, else
// its height; 0 keeps the default size.
TZvSkinPanel* CreerPanneauSansBiseau(TComponent* AOwner, TWinControl* AParent, TAlign AAlign, Integer ATaille = 0);
