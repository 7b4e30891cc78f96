#pragma once
// Forms and frames. A form is a top-level window: its border style and position rule shape the window,
// ShowModal runs the application's nested wait until ModalResult is set, and closing goes through
// CloseQuery and OnClose. A frame is a plain container meant to be placed in forms. Main thread only.

#include "vcl/controles/Controls.h"
#include "vcl/controles/StdCtrls.h"

#include "application/ResultatsModaux.h"
#include "plateforme/ChaineRessource.h"

#include <optional>

inline constexpr TChaineRessource RS_ModaleVisible{
    u"Impossible de rendre modale la fenêtre « %s » : elle est déjà visible.", u"RS_ModaleVisible"};

enum class TFormBorderStyle : Byte { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TPosition : Byte {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum class TCloseAction : Byte { caNone, caHide, caFree, caMinimize };

using TCloseQueryEvent = std::function<void(TObject*, bool&)>;
using TCloseEvent = std::function<void(TObject*, TCloseAction&)>;

class TMainMenu;
class QMenuBar;
class QScrollBar;

class TCustomForm : public TWinControl {
  NORVIK_CLASSE(TCustomForm, TWinControl);

  // Hidden until shown; listed by the screen.
  explicit TCustomForm(TComponent* AOwner);

  TFormBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle AStyle);
  TPosition GetPosition() const { return FPosition; }
  void SetPosition(TPosition APosition) { FPosition = APosition; }
  bool EstFiche() const override { return true; }
  bool GetKeyPreview() const override { return FKeyPreview; }
  void SetKeyPreview(bool AValeur) { FKeyPreview = AValeur; }
  // A window without frame, moved by dragging its own surface.
  bool GetDeplacementParCorps() const { return FDeplacementParCorps; }
  void SetDeplacementParCorps(bool AValeur);

  TModalResult GetModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult AValeur) { FModalResult = AValeur; }
  void FixerResultatModal(TModalResult AResultat) override { SetModalResult(AResultat); }
  // Shows the form modal and waits, handling messages, until ModalResult is set and CloseQuery agrees, or
  // the form is hidden, or the application stops (mrCancel). Raises EInvalidOperation when the form is
  // already visible.
  TModalResult ShowModal();
  bool EstModale() const { return FModale; }
  // A modal form takes mrCancel and leaves ShowModal; another asks CloseQuery, then OnClose's action.
  void Close();
  virtual bool CloseQuery();
  // Escape in a dialog: clicks the visible, enabled button whose Cancel is set. False when there is none.
  bool CliquerBoutonAnnulation();
  // Frees the form once the messages under way are handled.
  void Release();
  // Shows the window in front and makes it active.
  void BringToFront();
  // The menu bar, above the client area; nullptr removes it. The form is told when the menu goes.
  TMainMenu* GetMenu() const { return FMenu; }
  void SetMenu(TMainMenu* AMenu);
  TRect ClientRect() const override;

  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

protected:
  ~TCustomForm() override;
  void AppliquerParent(TWinControl* AParent) override;
  void TextChanged() override;
  void VisibleChanged() override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void MouseMove(TShiftState AShift, Integer AX, Integer AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void closeEvent(QCloseEvent* AEvenement) override;
  virtual void DoClose(TCloseAction& AAction);
  void Resize() override;
  void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
  void AppliquerStyle();
  void AppliquerPosition();

  TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
  TPosition FPosition = TPosition::poDesigned;
  bool FKeyPreview = false;
  bool FDeplacementParCorps = false;
  bool FModale = false;
  bool FPositionAppliquee = false;
  TModalResult FModalResult = mrNone;
  std::optional<QPoint> FPointSaisi;
  TMainMenu* FMenu = nullptr;
  QMenuBar* FBarreMenu = nullptr;
};

class TForm : public TCustomForm {
  NORVIK_CLASSE(TForm, TCustomForm);
  using TCustomForm::TCustomForm;
};

class TFrame : public TWinControl {
  NORVIK_CLASSE(TFrame, TWinControl);
  using TWinControl::TWinControl;
};

// A container that scrolls the controls it holds: scroll bars show when the controls that are not aligned
// reach past its client area, and scrolling moves those controls.
class TScrollBox : public TWinControl {
  NORVIK_CLASSE(TScrollBox, TWinControl);

  explicit TScrollBox(TComponent* AOwner);

  // Without the scroll bars that show.
  TRect ClientRect() const override;
  bool BarreHorizontaleVisible() const;
  bool BarreVerticaleVisible() const;
  // The width the vertical bar takes when it shows.
  Integer LargeurBarreVerticale() const;
  Integer GetPositionHorizontale() const;
  Integer GetPositionVerticale() const;
  // Kept within the range of the bar.
  void SetPositionHorizontale(Integer APosition);
  void SetPositionVerticale(Integer APosition);
  // Moves the scrolled controls by (ADX, ADY).
  void ScrollBy(Integer ADX, Integer ADY);
  // The extent a bar scrolls over at least, as the VCL's Range: the bar shows while the controls or this
  // extent reach past the client area; 0 leaves it to the controls.
  void SetPlage(TScrollBarKind AKind, Integer APlage);

protected:
  void AlignControls(TRect& ARect) override;
  // A bar moved by the user, before its position applies; APosition may be changed.
  virtual void Defilement(TScrollBarKind, TScrollCode, Integer&) {}

private:
  void BrancherBarre(QScrollBar* ABarre, TScrollBarKind AKind);
  void MettreAJourBarres();
  void PlacerBarres();

  QScrollBar* FHorizontale;
  QScrollBar* FVerticale;
  Integer FPositionX = 0;
  Integer FPositionY = 0;
  Integer FPlageX = 0;
  Integer FPlageY = 0;
  bool FMiseAJour = false;
};
