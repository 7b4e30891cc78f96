#pragma once
// What the spell-checking edit and its advanced dialog share: the counter that an owner may change, and the
// dialog as the edit sees it.

#include "vcl/composants/Component.h"

#include "plateforme/Interface.h"

#include <functional>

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
