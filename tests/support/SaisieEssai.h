#pragma once
// For the tests of the edits: keys, characters, pastes and focus sent to a real widget as the
// window system would send them, offscreen.

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

// The first child of AParent that is a T: the control classes have no meta-object, so findChild would take any
// widget for one.
template <class T>
T* ControleEnfant(const QObject& AParent) {
  for (QObject* const Enfant : AParent.children())
    if (auto* const Controle = dynamic_cast<T*>(Enfant)) return Controle;
  return nullptr;
}

// The line edit inside a skinned edit, where keys are typed.
inline QLineEdit* Editeur(QWidget& AEdit) { return AEdit.findChild<QLineEdit*>(); }

// One key with its text; a character without key code goes as Key_unknown.
inline void EnvoyerTouche(QWidget* ACible, int ACle, Qt::KeyboardModifiers AModificateurs = Qt::NoModifier,
                          const QString& ATexte = QString()) {
  QKeyEvent Appui(QEvent::KeyPress, ACle, AModificateurs, ATexte);
  QApplication::sendEvent(ACible, &Appui);
  QKeyEvent Relache(QEvent::KeyRelease, ACle, AModificateurs, ATexte);
  QApplication::sendEvent(ACible, &Relache);
}

inline int CleDe(QChar AC) {
  if (AC.isDigit()) return Qt::Key_0 + AC.digitValue();
  if (AC.isLetter() && AC.unicode() < 0x80) return Qt::Key_A + (AC.toUpper().unicode() - u'A');
  switch (AC.unicode()) {
  case u'-': return Qt::Key_Minus;
  case u',': return Qt::Key_Comma;
  case u'.': return Qt::Key_Period;
  case u':': return Qt::Key_Colon;
  case u';': return Qt::Key_Semicolon;
  case u' ': return Qt::Key_Space;
  default: return Qt::Key_unknown;
  }
}

// Each character typed as its key.
inline void Taper(QWidget* ACible, const QString& ATexte) {
  for (const QChar C : ATexte)
    EnvoyerTouche(ACible, CleDe(C), Qt::NoModifier, QString(C));
}

inline void EnvoyerFocus(QWidget* ACible, bool AEntree) {
  QFocusEvent Evenement(AEntree ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
  QApplication::sendEvent(ACible, &Evenement);
}
