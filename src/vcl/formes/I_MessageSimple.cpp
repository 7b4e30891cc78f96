/*
 * Routes the application's message boxes to whichever handler is on top of a stack. The free
 * functions at the end fetch that stack through GetGestionnaireMessageCourant, which yields it
 * only on the application's main thread, and the stack forwards the call to its top handler. Code
 * that wants other handling for a while pushes a handler with Empiler and takes it off with
 * Depiler. When no stack is available nothing is shown, and the caller gets mrYes at once.
 */
#include "vcl/formes/I_MessageSimple.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Exceptions.h"

#include <QCoreApplication>
#include <QThread>
#include <QtDebug>

namespace {

constexpr Byte GenreQuestion = 1;

// Nothing was shown: a question is answered yes without the user, which must leave a trace.
Integer RepondreSansAfficher(const String& AMessage, Byte AGenre) {
  // Only questions are logged, since the answer there stands for a choice the user did not make;
  // the other kinds also return mrYes.
  if (AGenre == GenreQuestion)
    qInfo().noquote() << u"Question répondue oui sans être posée (hors du thread principal ou sans gestionnaire "
                         u"de messages) : "_s +
                             AMessage;
  return mrYes;
}

}  // namespace

TPileGestionMessageSimple::TPileGestionMessageSimple(const IRef<IGestionMessageSimple>& AGestionnaireInitial)
    : TImplemente(true) {
  // A null initial handler is not stored, so the stack starts empty and Sommet throws until
  // Empiler is called.
  if (AGestionnaireInitial) FPile.push_back(AGestionnaireInitial);
}

bool TPileGestionMessageSimple::GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) {
  if (AIID == IGestionMessageSimple::IID) {
    *AObjet = static_cast<IGestionMessageSimple*>(this);
    // The pointer handed out carries its own reference, as COM requires; the caller releases it.
    _AddRef();
    return true;
  }
  return TImplemente::GetInterfaceVirtuel(AIID, AObjet);
}

const IRef<IGestionMessageSimple>& TPileGestionMessageSimple::Sommet() const {
  // Calling back() on an empty container is undefined, so an empty stack raises instead; both
  // display methods and Depiler rely on this check.
  if (FPile.empty()) throw EListError(RS_PileMessagesVide);
  return FPile.back();
}

Integer TPileGestionMessageSimple::AfficherMessage(bool AAfficher, const String& AMessage, const String& ATitre,
                                                   Byte AGenre, TMsgDlgButtons ABoutons, TControl* AControle,
                                                   bool AAjusterLargeur, bool ALibererApres, Byte ACaseACocher,
                                                   Byte AOption) {
  // Held for the call: the handler may pop itself while its box is open.
  const IRef<IGestionMessageSimple> Gestionnaire = Sommet();
  // Empiler accepts null, and a null on top mutes the boxes: the answer is mrYes, even if real
  // handlers lie below.
  if (!Gestionnaire) return mrYes;
  return Gestionnaire->AfficherMessage(AAfficher, AMessage, ATitre, AGenre, ABoutons, AControle, AAjusterLargeur,
                                       ALibererApres, ACaseACocher, AOption);
}

Integer TPileGestionMessageSimple::AfficherMessageAvecDelai(const String& AMessage, const String& ATitre,
                                                            Integer ADelaiMs, Byte AGenre, TMsgDlgButtons ABoutons,
                                                            bool ALibererApres, Byte ACaseACocher, Byte AOption) {
  const IRef<IGestionMessageSimple> Gestionnaire = Sommet();
  // A muted timed message gives mrNone, unlike the mrYes of AfficherMessage.
  if (!Gestionnaire) return mrNone;
  return Gestionnaire->AfficherMessageAvecDelai(AMessage, ATitre, ADelaiMs, AGenre, ABoutons, ALibererApres,
                                                ACaseACocher, AOption);
}

void TPileGestionMessageSimple::Empiler(const IRef<IGestionMessageSimple>& AGestionnaire) {
  FPile.push_back(AGestionnaire);
}

IRef<IGestionMessageSimple> TPileGestionMessageSimple::Depiler() {
  // Copied before the pop, because Sommet returns a reference to the element that pop_back
  // destroys. On an empty stack it throws here and nothing is removed.
  IRef<IGestionMessageSimple> Gestionnaire = Sommet();
  FPile.pop_back();
  return Gestionnaire;
}

void GetGestionnaireMessageCourant(IRef<IPileGestionMessageSimple>& AGestionnaire) {
  // Cleared first so that each early return leaves null, which the callers test to detect that
  // nothing can be shown.
  AGestionnaire = nullptr;
  const QCoreApplication* const Application = QCoreApplication::instance();
  // Qt widgets may be used only on the main thread, so a worker thread gets no stack, just as when
  // no application object exists.
  if (!Application || QThread::currentThread() != Application->thread()) return;
  TSingletonDictionnaireExtensions::TryGet(AGestionnaire);
}

Integer AfficherMessageSimple(bool AAfficher, const String& AMessage, const String& ATitre, Byte AGenre,
                              TMsgDlgButtons ABoutons, TControl* AControle, bool AAjusterLargeur, bool ALibererApres,
                              Byte ACaseACocher, Byte AOption) {
  IRef<IPileGestionMessageSimple> Gestionnaire;
  GetGestionnaireMessageCourant(Gestionnaire);
  // Without a stack the call never blocks: a worker's PoserQuestion, for instance, logs its text
  // and returns mrYes.
  if (!Gestionnaire) return RepondreSansAfficher(AMessage, AGenre);
  return Gestionnaire->AfficherMessage(AAfficher, AMessage, ATitre, AGenre, ABoutons, AControle, AAjusterLargeur,
                                       ALibererApres, ACaseACocher, AOption);
}

Integer PoserQuestion(const String& AMessage, const String& ATitre, Byte AOption) {
  return AfficherMessageSimple(true, AMessage, ATitre, GenreQuestion, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, nullptr,
                               false, true, 0, AOption);
}

Integer AfficherErreur(const String& AMessage, const String& ATitre, Byte AOption) {
  return AfficherMessageSimple(true, AMessage, ATitre, 0, {TMsgDlgBtn::mbCancel}, nullptr, false, true, 0, AOption);
}

Integer AfficherInformation(const String& AMessage, Byte AOption) {
  return AfficherInformationAvecTitre(AMessage, String(), AOption);
}

Integer AfficherInformationAvecTitre(const String& AMessage, const String& ATitre, Byte AOption) {
  return AfficherMessageSimple(true, AMessage, ATitre, 3, {TMsgDlgBtn::mbCancel}, nullptr, false, true, 0, AOption);
}

Integer AfficherMessageSimpleEtendu(const String& AMessage, const String& ATitre, Integer ADelaiMs, Byte AGenre,
                                    TMsgDlgButtons ABoutons, bool ALibererApres, Byte ACaseACocher, Byte AOption) {
  IRef<IPileGestionMessageSimple> Gestionnaire;
  GetGestionnaireMessageCourant(Gestionnaire);
  if (!Gestionnaire) return RepondreSansAfficher(AMessage, AGenre);
  return Gestionnaire->AfficherMessageAvecDelai(AMessage, ATitre, ADelaiMs, AGenre, ABoutons, ALibererApres,
                                                ACaseACocher, AOption);
}
