/*
 * Decides what a failed assertion does: IntercepterAssertion picks the option of the failing
 * thread, then calls the kept handler, breaks, or asks through the dialog. The answer may add the
 * file and line to a set that only the dialog path consults, so the other two paths ignore
 * silencing. Installing and removing swap the handler and empty that set under one mutex. The
 * mutex is released before the kept handler or the dialog runs.
 */
#include "dialogues/diagnostics/Debug_IntercepteurAssert.h"

#include "dialogues/diagnostics/Debug_BreakPoint.h"

#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Assertion.h"
#include "plateforme/Debogueur.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <mutex>
#include <set>
#include <utility>

namespace {

// Assertions fail on any thread, two at a time as well: the set and the kept handler are guarded.
std::mutex Verrou;
TGestionnaireAssertion GestionnaireGarde = nullptr;
std::set<std::pair<QString, Integer>> AssertionsDesactivees;

// Without an application object, any thread counts as the main one.
bool SurThreadPrincipal() {
  const QCoreApplication* const Application = QCoreApplication::instance();
  return !Application || QThread::currentThread() == Application->thread();
}

bool EstDesactivee(const QString& AFichier, Integer ALigne) {
  const std::lock_guard LVerrou(Verrou);
  return AssertionsDesactivees.contains({AFichier, ALigne});
}

void Desactiver(const QString& AFichier, Integer ALigne) {
  const std::lock_guard LVerrou(Verrou);
  AssertionsDesactivees.insert({AFichier, ALigne});
}

void AppelerGestionnaireGarde(const QString& AMessage, const char* AFichier, Integer ALigne) {
  // The pointer is copied under the lock and called after it: the handler may fail an assertion
  // itself, and a std::mutex cannot be locked twice by one thread. Null falls back on the standard
  // handler.
  TGestionnaireAssertion Garde;
  {
    const std::lock_guard LVerrou(Verrou);
    Garde = GestionnaireGarde;
  }
  (Garde ? Garde : &GestionnaireAssertionStandard)(AMessage, AFichier, ALigne);
}

void Dialoguer(const QString& AMessage, const QString& AFichier, Integer ALigne) {
  if (EstDesactivee(AFichier, ALigne)) return;
  if (DebogueurAttache()) EcrireDebogueur(Format(IntercepteurAssert_RS_Debogueur, {AFichier, ALigne, AMessage}));
  const String Lieu = Format(IntercepteurAssert_RS_Lieu, {QFileInfo(AFichier).fileName(), ALigne});
  String Message = AMessage;
  String Titre;
  if (Message.trimmed().isEmpty()) {
    Message = String(IntercepteurAssert_RS_AucunMessage);
    Titre = Format(IntercepteurAssert_RS_AssertionNonValide, {Lieu});
  } else if (Message == String(IntercepteurAssert_RS_EchecAssertion)) {
    Titre = Message;
  } else {
    Titre = Format(IntercepteurAssert_RS_AssertionNonValide, {Message});
  }
  switch (DialogueBreakPoint(Titre, Lieu + u"\r\n\r\n"_s + Message,
                             Format(IntercepteurAssert_RS_Desactiver, {AFichier, ALigne}))) {
  case BreakPointToujoursIgnorer: Desactiver(AFichier, ALigne); break;
  case BreakPointArreter: ArreterDansDebogueur(); break;
  default: break;
  }
}

}  // namespace

void InstallerIntercepteurAssert() {
  const std::lock_guard LVerrou(Verrou);
  AssertionsDesactivees.clear();
  // Without this test a second installation would keep the interceptor as its own predecessor, and
  // AppelerGestionnaireGarde would call it without end.
  if (GetGestionnaireAssertion() == &IntercepterAssertion) return;
  GestionnaireGarde = SetGestionnaireAssertion(&IntercepterAssertion);
}

void DesinstallerIntercepteurAssert() {
  const std::lock_guard LVerrou(Verrou);
  AssertionsDesactivees.clear();
  // A handler set over this one stays in place, and the kept pointer stays too, so the interceptor
  // can still forward if it is called.
  if (GetGestionnaireAssertion() != &IntercepterAssertion) return;
  SetGestionnaireAssertion(GestionnaireGarde);
  GestionnaireGarde = nullptr;
}

void IntercepterAssertion(const QString& AMessage, const char* AFichier, Integer ALigne) {
  const TypeOptionsLibAssertions& Options = OptionsLibrairies().assertions;
  switch (SurThreadPrincipal() ? Options.OptionAssertThreadPrincipal : Options.OptionAssertAutreThread) {
  case TypeOptionAssert::cAssertStd: AppelerGestionnaireGarde(AMessage, AFichier, ALigne); break;
  case TypeOptionAssert::cAssertAsmInt3: ArreterDansDebogueur(); break;
  case TypeOptionAssert::cAssertDialogue: Dialoguer(AMessage, QString::fromUtf8(AFichier), ALigne); break;
  }
}
