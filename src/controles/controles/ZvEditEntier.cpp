/*
 * Keeps an integer and the text of an edit in step. KeyPress judges a typed character by the text
 * it would produce; Change reads the text the user leaves, pasted or typed, and stores its value
 * or restores the last one; DoExit writes the stored value back. Texts the class sets itself go
 * through SetTexteInterne, whose flag keeps Change from reading them.
 */
#include "controles/controles/ZvEditEntier.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/Locale.h"

#include <QApplication>

TZvEditEntier::TZvEditEntier(TComponent* AOwner) : TCustomEdit(AOwner) { SetAlignementDroite(true); }

void TZvEditEntier::SetValeur(Integer AValeur) {
  FValeur = AValeur;
  SetTexteInterne(QString::number(AValeur));
}

void TZvEditEntier::SetBornes(bool AAutoriserNegatif, Integer AMin, Integer AMax) {
  FMin = AMin;
  FMax = AMax;
  FNegatifAutorise = AAutoriserNegatif && !(AMin >= 0 && AMin != AMax);
}

// Typing is limited by length only, so with bounds 0 to 120 the value 999 can be stored; this test
// is what reports it.
bool TZvEditEntier::EstDansBornes() const { return !AvecBornes() || (FMin <= FValeur && FValeur <= FMax); }

void TZvEditEntier::AfficherTexteVide(const String* ATexte) {
  if (ATexte) FTexteVide = *ATexte;
  FValeur = 0;
  SetTexteInterne(FTexteVide);
}

void TZvEditEntier::SetTexteInterne(const String& ATexte) {
  FEnInterne = true;
  const TALaSortie Fin([this] { FEnInterne = false; });
  SetText(ATexte);
}

bool TZvEditEntier::CaracteresAutorises(const String& ATexte) const {
  for (qsizetype I = 0; I < ATexte.size(); ++I) {
    const QChar C = ATexte.at(I);
    if (C.isDigit() && C.unicode() < 0x80) continue;
    if (C == u'-' && FNegatifAutorise && I == 0) continue;
    return false;
  }
  return true;
}

bool TZvEditEntier::RespecteLongueur(const String& ATexte) const {
  bool Lu = false;
  const Integer Valeur = ATexte.toInt(&Lu);
  if (!AvecBornes() || !CaracteresAutorises(ATexte) || !Lu) return true;
  // The bound on the value's side of zero gives the length: with -5 to 120, 45 is measured against
  // 120 and passes, while -45 is measured against -5 and has one character too many.
  const Integer Reference = FMin >= 0 || (FMax > 0 && Valeur >= 0) ? FMax : FMin;
  return ATexte.size() <= QString::number(Reference).size();
}

void TZvEditEntier::KeyPress(QChar& AKey) {
  if (AKey.unicode() >= u' ') {
    const bool Moins = AKey == u'-';
    const String Texte = GetText();
    const Integer Debut = GetSelStart(), Longueur = GetSelLength();
    const String SansSelection = String(Texte).remove(Debut, Longueur);
    const String Resultat = String(SansSelection).insert(Debut, AKey);
    // lastIndexOf gives -1 without a minus and 0 with one at the start; a digit typed before "-5"
    // would push it to 1 and is refused.
    const bool Accepte = ((AKey.isDigit() && AKey.unicode() < 0x80) || (Moins && FNegatifAutorise)) &&
                         !(Moins && SansSelection.contains(u'-')) && Resultat.lastIndexOf(u'-') <= 0 &&
                         RespecteLongueur(Resultat);
    if (!Accepte) {
      QApplication::beep();
      AKey = QChar();
    }
  }
  TCustomEdit::KeyPress(AKey);
}

bool TZvEditEntier::WantSpecialKey(Word AKey, TShiftState) {
  return AKey == VK_TAB || AKey == VK_RETURN || AKey == VK_ESCAPE || (AKey >= VK_LEFT && AKey <= VK_DOWN);
}

void TZvEditEntier::Change() {
  if (!FEnInterne) {
    const String Texte = GetText();
    bool Lu = false;
    // toInt also fails on overflow, so a pasted 99999999999 brings back the last valid value.
    const Integer Valeur = Texte.toInt(&Lu);
    // A lone minus is the start of a negative number, kept while it is typed.
    const bool MoinsSeul = Texte == u"-"_s && FNegatifAutorise;
    if (Texte.isEmpty()) {
      if (FRemiseAZeroSiVide) FValeur = 0;
    } else if (CaracteresAutorises(Texte) && RespecteLongueur(Texte) && Lu) {
      FValeur = Valeur;
    } else if (!MoinsSeul) {
      SetTexteInterne(QString::number(FValeur));
    }
  }
  TCustomEdit::Change();
}

void TZvEditEntier::DoExit() {
  // An unfinished entry, such as a lone minus, gives way to FValeur; FTexteVide, compared without
  // regard to case, stays shown.
  if (!AnsiSameText(GetText(), FTexteVide)) SetTexteInterne(QString::number(FValeur));
  TCustomEdit::DoExit();
}
