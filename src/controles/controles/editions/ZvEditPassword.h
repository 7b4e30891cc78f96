#pragma once
// The password edit: masked characters, and an eye in the side zone that shows the password in clear only
// while it is held down. The password is never copied, cut or dragged out of the edit, in clear or not.
// Main thread only.

#include "controles/controles/editions/ZvCustomEdit.h"

class TZvEditPassword : public TZvEdit {
  NORVIK_CLASSE(TZvEditPassword, TZvEdit);

  explicit TZvEditPassword(TComponent* AOwner);

  QChar GetCaractereMasque() const { return FCaractereMasque; }
  void SetCaractereMasque(QChar AChar);
  // In clear now.
  bool EstDevoile() const { return GetPasswordChar().isNull(); }

  void KeyDown(Word& AKey, TShiftState AShift) override;

protected:
  ~TZvEditPassword() override = default;

  bool AfficherZoneLaterale() override;
  void SurAppuiZoneLaterale(Int64 AParam1, Int64 AParam2) override;
  void SurRelachementZoneLaterale(Int64 AParam1, Int64 AParam2) override;
  void Change() override;

private:
  void Devoiler();
  void Masquer();

  QChar FCaractereMasque = u'*';
};
