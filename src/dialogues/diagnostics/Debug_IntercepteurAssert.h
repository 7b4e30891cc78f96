#pragma once
// The program's own handler of failed assertions (NORVIK_ASSERTION), installed by the graphical level of the
// application while it runs. The libraries' options choose what a failure does, one mode for the main thread
// and one for the others: the standard handler (EAssertionFailed), a break into an attached debugger, or the
// stop dialog, from which the developer may also silence that one assertion, known by its file and line,
// for the rest of the run.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource IntercepteurAssert_RS_AssertionNonValide{u"Assertion non valide : %s",
                                                                           u"IntercepteurAssert_RS_AssertionNonValide"};
inline constexpr TChaineRessource IntercepteurAssert_RS_Lieu{u"%s (ligne %d)", u"IntercepteurAssert_RS_Lieu"};
inline constexpr TChaineRessource IntercepteurAssert_RS_AucunMessage{u"(Aucun message)",
                                                                     u"IntercepteurAssert_RS_AucunMessage"};
inline constexpr TChaineRessource IntercepteurAssert_RS_EchecAssertion{u"Echec de l'assertion",
                                                                       u"IntercepteurAssert_RS_EchecAssertion"};
inline constexpr TChaineRessource IntercepteurAssert_RS_Desactiver{
    u"Etes vous certains de vouloir désactiver cette assertion ?\r\n\r\n%s\r\nLigne : %d",
    u"IntercepteurAssert_RS_Desactiver"};
inline constexpr TChaineRessource IntercepteurAssert_RS_Debogueur{u"Assertion non valide %s(%d) :%s",
                                                                  u"IntercepteurAssert_RS_Debogueur"};

// Main thread. Both empty the set of silenced assertions. Installing keeps the handler in place the first
// time only; removing puts it back only while the interceptor is still the handler.
void InstallerIntercepteurAssert();
void DesinstallerIntercepteurAssert();

// The handler itself; any thread.
void IntercepterAssertion(const QString& AMessage, const char* AFichier, Integer ALigne);
