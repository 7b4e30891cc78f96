/*
 * Switches the edit between masked and clear by setting or nulling the inherited password
 * character, on the press and release of the side zone.
 */
#include "controles/controles/editions/ZvEditPassword.h"

#include <QLineEdit>

TZvEditPassword::TZvEditPassword(TComponent* AOwner) : TZvEdit(AOwner) {
  SetPasswordChar(u'*');
  Editeur().setContextMenuPolicy(Qt::NoContextMenu);
  Editeur().setDragEnabled(false);
  SetGlypheLateral(u"\uF06E"_s, clNone);
}

void TZvEditPassword::SetCaractereMasque(QChar AChar) {
  if (AChar == FCaractereMasque) return;
  FCaractereMasque = AChar;
  Masquer();
}

void TZvEditPassword::Devoiler() {
  // Already in clear: going on would overwrite FCaractereMasque with the null character and lose
  // the mask to restore.
  if (GetPasswordChar().isNull()) return;
  FCaractereMasque = GetPasswordChar();
  SetPasswordChar(QChar());
}

void TZvEditPassword::Masquer() { SetPasswordChar(FCaractereMasque.isNull() ? QChar(u'*') : FCaractereMasque); }

// The zone needs both a text and the focus; the press and release handlers below use the same test
// before they switch the display.
bool TZvEditPassword::AfficherZoneLaterale() { return !GetText().isEmpty() && AFocus(); }

void TZvEditPassword::SurAppuiZoneLaterale(Int64 AParam1, Int64 AParam2) {
  TZvEdit::SurAppuiZoneLaterale(AParam1, AParam2);
  if (!AfficherZoneLaterale()) return;
  Devoiler();
  SetSelStart(Integer(GetText().size()));
}

void TZvEditPassword::SurRelachementZoneLaterale(Int64 AParam1, Int64 AParam2) {
  TZvEdit::SurRelachementZoneLaterale(AParam1, AParam2);
  if (!AfficherZoneLaterale()) return;
  Masquer();
  SetSelStart(Integer(GetText().size()));
}

void TZvEditPassword::Change() {
  TZvEdit::Change();
  // The zone appears or disappears as the text stops or starts being empty, so the frame is
  // repainted on a change.
  if (AFocus()) RedessinerCadre();
}

// Copying and cutting keys do nothing, even while the password shows in clear.
void TZvEditPassword::KeyDown(Word& AKey, TShiftState AShift) {
  const bool Ctrl = AShift == TShiftState{TShiftStateItem::ssCtrl};
  const bool Copie = (Ctrl && (AKey == 'C' || AKey == 'X' || AKey == VK_INSERT)) ||
                     (AShift == TShiftState{TShiftStateItem::ssShift} && AKey == VK_DELETE);
  if (Copie) {
    AKey = 0;
    return;
  }
  TZvEdit::KeyDown(AKey, AShift);
}
