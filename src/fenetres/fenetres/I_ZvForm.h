/*
 * Lets code drive a form through two levels of interface: IWindowForm for showing, placing and
 * ending any window, and IZvForm, which adds exact placement, forced closing and the caption.
 * Callers ask a form for it with Interface<IZvForm>() and must test the result, as FermerFiche and
 * PlacerFenetreDebugger do.
 */
#pragma once
// What lists, the HTML engine and other code need of a form without knowing its class.

#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"

#include "vcl/formes/Forms.h"

#include "plateforme/Interface.h"

struct IWindowForm : IInterface {
  static constexpr TGUID IID = TGUID::De("{0A827556-BC9D-4546-A256-A97E2C45DB0E}");

  virtual void SetPosition(TPosition APosition) = 0;
  // Unlike Release, does not wait for the messages under way, so a form's own event handler should
  // prefer Release.
  virtual void Free() = 0;
  // Freed once the messages under way are handled.
  virtual void Release() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetOnClose(TCloseEvent AEvenement) = 0;
  virtual void SetOnHide(TNotifyEvent AEvenement) = 0;
  virtual bool GetVisible() = 0;
  virtual Integer GetWidth() = 0;
  virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) = 0;

protected:
  // Protected, so that a form cannot be deleted through this interface; it is ended by Free or
  // Release.
  ~IWindowForm() = default;
};

enum class TypePCaptionFormat : Byte { pcfDefault, pcfMainInformation, pcfCustomized };

struct IZvForm : IWindowForm {
  static constexpr TGUID IID = TGUID::De("{03E9A891-8013-42E0-913E-59E69AA3D2CE}");

  virtual void FixerPosition(TPoint APoint) = 0;
  virtual void PlacerAutourDeRect(TRect ARect) = 0;
  // FermerFiche raises this before it cancels or hides the form.
  virtual void SetFermetureForcee(bool AValeur) = 0;
  virtual bool GetFermetureForcee() = 0;
  virtual bool EstModale() = 0;
  virtual void SetShowCaptionFormat(TypePCaptionFormat AFormat) = 0;
  virtual void SetShowCaption(const String& ATexte) = 0;
  virtual void SetShowCaptionHAlign(TAlignment AAlignement) = 0;
  virtual void SetShowCaptionVAlign(TVerticalAlignment AAlignement) = 0;
  virtual void SetAvecCadre(bool AValeur) = 0;

protected:
  ~IZvForm() = default;
};
