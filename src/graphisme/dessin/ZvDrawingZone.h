#pragma once
// A graphic control that draws its content into an off-screen bitmap and copies the bitmap at each paint,
// so that the content is drawn again only when it changed (font, colour, visibility, size, or
// InvaliderContenu). TZvDrawingZone hands the drawing to OnCustomDraw. Main thread only.

#include "vcl/controles/Controls.h"
#include "vcl/graphiques/Images.h"

#include <boost/describe/enum.hpp>

enum class TDrawContext : Byte { dcSelected, dcDrag, dcPrint, dcRollOver };
BOOST_DESCRIBE_ENUM(TDrawContext, dcSelected, dcDrag, dcPrint, dcRollOver)
using TDrawContexts = TypeSet<TDrawContext>;

// May replace the hint text at the mouse position.
using TZvHintEvent = std::function<void(TControl* AControl, Integer AX, Integer AY, String& ATexte)>;

class TZvCustomDrawingZone : public TGraphicControl {
  NORVIK_CLASSE(TZvCustomDrawingZone, TGraphicControl);

  // Buffered, 65 × 17, the standard font.
  explicit TZvCustomDrawingZone(TComponent* AOwner);

  // The explicit canvas when set, else the buffer's when buffered, else the control's.
  TCanvas& GetCanvasDessin();
  void SetCanvasExplicite(TCanvas* ACanvas) { FCanvasExplicite = ACanvas; }
  bool GetTampon() const { return FTampon; }
  void SetTampon(bool AValeur);
  Integer GetLargeurTampon() const;
  Integer GetHauteurTampon() const;
  const TBitmap& Tampon() const { return FBuffer; }
  // Sizes clamped to 0..65535. Unbuffered, the control's bounds take them unless it fills its parent.
  void DimensionnerTampon(Integer AWidth, Integer AHeight);
  // The new strips on the right and at the bottom are filled with the brush.
  void AgrandirTampon(Integer ADX, Integer ADY);
  void CopierTampon();
  // The content is drawn again at the next paint.
  void InvaliderContenu();
  bool EstContenuDessine() const { return FContenuDessine; }
  TDrawContexts GetContextes() const { return FContextes; }
  void SetContextes(TDrawContexts AContextes) { FContextes = AContextes; }
  bool GetSuiviSurvol() const { return FSuiviSurvol; }
  void SetSuiviSurvol(bool AValeur) { FSuiviSurvol = AValeur; }
  void SetSurHint(TZvHintEvent AGestionnaire) { FSurHint = std::move(AGestionnaire); }
  // The image of the content as it is dragged.
  const TBitmap& GetDragImages();

  void Repaint() override;

protected:
  virtual void EffacerFond();
  virtual void DessinerContenu();
  virtual void EntreeSouris();
  virtual void SortieSouris();

  void SauverPinceaux();
  void RestaurerPinceaux();

  void Paint() override;
  void Resize() override;
  void FontChanged() override;
  void ColorChanged() override;
  void VisibleChanged() override;
  void MouseEnter() override;
  void MouseLeave() override;
  bool HintShow(THintInfo& AHintInfo) override;

private:
  TPen FCrayonSauve;
  TBrush FPinceauSauve;
  TBitmap FBuffer;
  bool FTampon = true;
  TCanvas* FCanvasExplicite = nullptr;
  TZvHintEvent FSurHint;
  bool FSuiviSurvol = false;
  bool FContenuDessine = false;
  TBitmap FImageGlisser;
  TDrawContexts FContextes;
  bool FPeintUneFois = false;
};

class TZvDrawingZone;
using TZvCustomDrawEvent = std::function<void(TZvDrawingZone* ASender, TCanvas& ACnvs, TDrawContexts ADrawContexts)>;

class TZvDrawingZone : public TZvCustomDrawingZone {
  NORVIK_CLASSE(TZvDrawingZone, TZvCustomDrawingZone);
  using TZvCustomDrawingZone::TZvCustomDrawingZone;

  TZvCustomDrawEvent OnCustomDraw;

protected:
  // After the base: the clipping rectangle filled again in the control's colour, then OnCustomDraw.
  void DessinerContenu() override;
};
