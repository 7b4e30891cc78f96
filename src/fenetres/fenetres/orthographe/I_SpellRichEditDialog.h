#pragma once
// What the spell-checking edit and its advanced dialog share: the counter that an owner may change, the
// dialog as the edit sees it, and the factory of the dialog.

#include "vcl/composants/Component.h"
#include "vcl/graphiques/TypesGraphiques.h"

#include "plateforme/Interface.h"

#include <functional>

class TControl;

enum class TypeMemoFontColor : Byte { mfcDefault, mfcRed, mfcGreen, mfcBlue, mfcOrange, mfcGrayed };

struct TCountCharInfo {
  Integer FTxtLength = 0;
  String FCaption;
  TypeMemoFontColor FCaptionClr = TypeMemoFontColor::mfcDefault;
};

// AText as GetTexteSaisi gives it; AInfos may be changed.
using TOnCountCharProc = std::function<void(TObject* ASender, const String& AText, TCountCharInfo& AInfos)>;
// False keeps the dialog open and starts the walk again.
using TOnValidationProc = std::function<bool(TObject* ASender)>;

struct ISpellRichEditDialog : IInterface {
  static constexpr TGUID IID = TGUID::De("{92E8971C-5710-4D1B-9466-C4FFFD6E81CD}");

  virtual void SetTexte(const String& ATexte) = 0;
  // Cut to the calling control's limit.
  virtual void GetTexte(String& ATexte) = 0;
  virtual bool EstModifie() = 0;
  virtual void SetLongueurMaxSouple(Integer ALongueur) = 0;

protected:
  ~ISpellRichEditDialog() = default;
};

struct IInstanciateurSpellRichEditDialog : IInterface {
  static constexpr TGUID IID = TGUID::De("{2A6EE5C1-74F9-4F95-B31F-3E9C325E9847}");

  // Shows the advanced spelling dialog modally on ATexte, placed in ARect (screen) by the placements
  // (horizontal 0 left, 1 right, 2 centred; vertical 0 top, 1 bottom, 2 middle); true and the corrected text,
  // cut to AMaxLength, when it closes with OK.
  virtual bool Executer(TControl* AControl, Integer AMaxLength, const TRect& ARect, Byte APlacementH, Byte APlacementV,
                        const String& ATexte, String& ATexteCorrige, TOnCountCharProc AOnCountChar,
                        TOnValidationProc AOnValidation, TNotifyEvent AOnErreur, bool AVisibleDesLeDebut) = 0;
  // The open dialog's text through AAncien, replaced by ANouveau; false when no dialog is open.
  virtual bool EchangerTexte(const String& ANouveau, String& AAncien) = 0;

protected:
  ~IInstanciateurSpellRichEditDialog() = default;
};
