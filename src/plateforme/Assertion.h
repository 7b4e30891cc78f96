#pragma once
// A developer's assertion: a state the code does not expect but can live through, such as a caller breaking
// a documented rule. A failed NORVIK_ASSERTION hands its message, file and line to the process-wide handler;
// the default one raises EAssertionFailed, and the developer tools put their own in its place (a stop
// dialog, a break into the debugger). A state after which nothing can be trusted is NORVIK_VERIFIER's
// (plateforme/Verification.h): it aborts and never reaches the handler.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"

inline constexpr TChaineRessource SAssertError{u"%s (%s, ligne %d)", u"SAssertError"};

NORVIK_DECLARER_EXCEPTION(EAssertionFailed, Exception);

// Any thread may fail an assertion; the handler runs on that thread.
using TGestionnaireAssertion = void (*)(const QString& AMessage, const char* AFichier, Integer ALigne);

// Raises EAssertionFailed with SAssertError filled with the message, the file and the line.
void GestionnaireAssertionStandard(const QString& AMessage, const char* AFichier, Integer ALigne);

// Any thread. Set returns the handler it replaces; nil puts the standard one back.
TGestionnaireAssertion GetGestionnaireAssertion();
TGestionnaireAssertion SetGestionnaireAssertion(TGestionnaireAssertion AGestionnaire);

void EchecAssertion(const QString& AMessage, const char* AFichier, Integer ALigne);

#define NORVIK_ASSERTION(ACondition, AMessage) \
  (static_cast<bool>(ACondition) ? void(0) : EchecAssertion(AMessage, __FILE__, __LINE__))
