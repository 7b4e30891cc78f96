/*
 * Opens the journal window on a new source, with the categories chosen from the keyboard state.
 */
#include "messagerie/serveur/JournalEnvoiCourrier.h"

#include "console/journaux/FicheModaleJournalEvenements.h"
#include "graphisme/fondation/TouchesDiagnostic.h"
#include "messagerie/serveur/ImplSourceJournalEvenementEnvoiCourrier.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"

QStringList CategoriesJournalEnvoiCourrier() {
  if (ShiftEtCtrlSeulsEnfonces()) return {};
  return {u"HIST"_s, u"SECURITE"_s};
}

void AfficherJournalEnvoiCourrier(TCustomForm* AProprietaire, IInformationApplication* AInformationApplication) {
  // Read before anything else: the keys held at the moment of the call decide, and the user may
  // release them while the window is being built.
  const QStringList Categories = CategoriesJournalEnvoiCourrier();
  // The server's mail events are re-created as such, to be worded by their own class.
  DeclarerClasseEvenementJournal(u"TResultatEnvoiCourrier"_s);
  const TPossede<TFicheModaleJournalEvenements> Fiche(new TFicheModaleJournalEvenements(AProprietaire));
  // AInformationApplication is dereferenced here and, unlike AProprietaire, must not be nil.
  Fiche->SetCaption(Format(JournalEnvoiCourrier_RS_Titre_S.Chaine(), {AInformationApplication->GetNomProduit()}));
  Fiche->Afficher(Creer<TSourceJournalEvenementEnvoiCourrier>(), Categories);
}
