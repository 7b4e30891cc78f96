/*
 * Runs the message boxes of the stop dialog with the threads suspended. The button names travel
 * beside the call, through a variable shared under a mutex: it is filled before the box opens,
 * read by whoever draws the box, and emptied afterwards. The other boxes all pass through
 * MessageBoxBoutonsPersonnalises, and DialogueBreakPoint chains them in a loop until an answer is
 * final.
 */
#include "dialogues/diagnostics/Debug_BreakPoint.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/Debogueur.h"
#include "plateforme/SuspensionThreads.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <mutex>

namespace {

constexpr Byte GenreErreur = 0;
constexpr Byte GenreQuestion = 1;

std::mutex VerrouNoms;
TypeNomsBoutons NomsAffiches;

void SetNomsAffiches(const TypeNomsBoutons& ANoms) {
  const std::lock_guard Verrou(VerrouNoms);
  NomsAffiches = ANoms;
}

Integer Afficher(const String& ATitre, const String& ATexte, Byte AGenre, TMsgDlgButtons ABoutons) {
  return AfficherMessageSimple(true, ATexte, ATitre, AGenre, ABoutons, nullptr, false, true, 0, 0);
}

String ProcessusActuel() {
  return Format(BreakPoint_RS_AucunDebogueur, {QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                                               static_cast<Integer>(QCoreApplication::applicationPid())});
}

}  // namespace

void TypeNomsBoutons::Clear() { Nom.fill(String()); }

TypeNomsBoutons NomsBoutonsAffiches() {
  const std::lock_guard Verrou(VerrouNoms);
  // The copy is made while the lock is held, so the caller gets a consistent set of names.
  return NomsAffiches;
}

Integer MessageBoxBoutonsPersonnalises(const String& ATitre, const String& ATexte, Byte AGenre, TMsgDlgButtons ABoutons,
                                       const TypeNomsBoutons& ANoms) {
  const TSuspensionThreads Suspension;
  SetNomsAffiches(ANoms);
  // Runs on every way out, an exception included. Being declared after Suspension, it is destroyed
  // first: the names are gone before the suspension ends.
  const TALaSortie Effacer([] { SetNomsAffiches(TypeNomsBoutons()); });
  return Afficher(ATitre, ATexte, AGenre, ABoutons);
}

Integer MessageBoxSuspendu(const String& ATitre, const String& ATexte, Byte AGenre, TMsgDlgButtons ABoutons) {
  return MessageBoxBoutonsPersonnalises(ATitre, ATexte, AGenre, ABoutons, TypeNomsBoutons());
}

Byte DialogueBreakPoint(const String& ATitre, const String& ATexte, const String& ATexteConfirmation) {
  // Held for the whole dialog: the boxes inside suspend nothing more.
  const TSuspensionThreads Suspension;
  TypeNomsBoutons Noms;
  Noms.Nommer(mrYes, BreakPoint_RS_Arreter);
  Noms.Nommer(mrNo, BreakPoint_RS_Continuer);
  Noms.Nommer(mrIgnore, BreakPoint_RS_ToujoursIgnorer);
  const String Confirmation = ATexteConfirmation + u"\r\n\r\n"_s + String(BreakPoint_RS_RevenirEcranPrecedent);
  // Two paths come back to the first box: a refused confirmation, and a stop asked for with no
  // debugger attached.
  for (;;) {
    const Integer Reponse = MessageBoxBoutonsPersonnalises(
        ATitre, ATexte, GenreErreur, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbIgnore}, Noms);
    if (Reponse == mrIgnore) {
      if (MessageBoxSuspendu(BreakPoint_RS_Confirmation, Confirmation, GenreQuestion,
                             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == mrYes)
        return BreakPointToujoursIgnorer;
    } else if (Reponse == mrYes) {
      // Tested at each click, so the developer can attach a debugger while the dialog is open and
      // choose to stop again.
      if (DebogueurAttache()) return BreakPointArreter;
      MessageBoxSuspendu(BreakPoint_RS_OperationImpossible, ProcessusActuel(), GenreErreur, {TMsgDlgBtn::mbOK});
    } else {
      return BreakPointContinuer;
    }
  }
}
