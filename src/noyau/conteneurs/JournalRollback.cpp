/*
 * Keeps the inverse operations of all open levels in one chain, newest first; a level is a mark in
 * that chain plus an optional full backup. Changes push records, a rollback pops them through the
 * caller's callback down to the mark, and a commit leaves them in place for the enclosing level. A
 * backup can be added only while a level is open.
 */
#include "noyau/conteneurs/JournalRollback.h"

#include "noyau/conteneurs/GenericsCommun.h"

#include <cstdlib>
#include <cstring>

// The data field gives way to the room asked for: in a 64-bit layout, 24 bytes of data make blocks
// of 32 - 16 + 24 = 40 bytes.
TJournalRollback::TJournalRollback(Integer ATailleMaxAuxData)
    : TAllocateurParBloc(Integer(sizeof(TypeOpRollback) - sizeof(TDonneesRollback)) + ATailleMaxAuxData, 3) {
  // NouvelleOperation writes a whole TDonneesRollback, which less room could not hold.
  if (ATailleMaxAuxData < Integer(sizeof(TDonneesRollback))) LeverArgumentInvalide();
}

TJournalRollback::~TJournalRollback() {
  // Closing each level frees the backups that are still live.
  while (FTransactionCourante)
    TerminerTransaction();
}

void TJournalRollback::InitNewTrans() {
  FTransactionCourante = new TTransaction{FTransactionCourante, FOp, nullptr};
  ++FNbTrans;
}

TOpRollback TJournalRollback::NouvelleOperation(TypeGenreRollback AGenre) {
  auto* Op = static_cast<TOpRollback>(Allouer());
  Op->Genre = AGenre;
  Op->Next = FOp;
  Op->Donnees = {};
  FOp = Op;
  return Op;
}

void TJournalRollback::AjouterOperation(TypeGenreRollback AGenre, Integer AIndex, UInt64 AValeur, Integer AVers) {
  if (NiveauSauvegarde()) return;
  NouvelleOperation(AGenre)->Donnees = {AIndex, AVers, AValeur};
}

void TJournalRollback::AjouterSauvegarde(Integer ACompte, void* AStockage) {
  TOpRollback Op = NouvelleOperation(TypeGenreRollback::opRestore);
  Op->Donnees = {ACompte, 0, reinterpret_cast<UInt64>(AStockage)};
  FTransactionCourante->FullBackup = Op;
  ++FNbBackups;
}

void TJournalRollback::LibererSauvegarde(TypeOpRollback& AOp) {
  if (FBackupMemFree)
    FBackupMemFree(AOp.Stockage());
  else
    std::free(AOp.Stockage());
  // The record stays in the chain; -1 keeps its storage from being freed again.
  AOp.Donnees.Indice = -1;
  AOp.Donnees.Valeur = 0;
  --FNbBackups;
}

void TJournalRollback::TerminerTransaction() {
  TTransaction* Niveau = FTransactionCourante;
  if (!Niveau) return;
  // A saved count of 0 is still a live backup, hence >= 0.
  if (Niveau->FullBackup && Niveau->FullBackup->Donnees.Indice >= 0) LibererSauvegarde(*Niveau->FullBackup);
  FTransactionCourante = Niveau->Next;
  delete Niveau;
  --FNbTrans;
}

void TJournalRollback::AbandonnerApresSauvegarde() {
  if (!NiveauSauvegarde()) return;
  const TOpRollback Sauvegarde = FTransactionCourante->FullBackup;
  // Such records come from nested levels committed into this one; the older storage makes
  // replaying them pointless.
  while (FOp != Sauvegarde) {
    const TOpRollback Suivant = FOp->Next;
    ReleaseOp(FOp);
    FOp = Suivant;
  }
}

void TJournalRollback::ReleaseOp(TOpRollback AOp) { Liberer(AOp); }

void TJournalRollback::ValiderNiveau() {
  TTransaction* Niveau = FTransactionCourante;
  if (Niveau->FullBackup) {
    TTransaction* Englobant = Niveau->Next;
    // An enclosing backup is older and wins; otherwise this one is handed up, and the level must
    // forget it before closing.
    if (Englobant->FullBackup)
      LibererSauvegarde(*Niveau->FullBackup);
    else
      Englobant->FullBackup = Niveau->FullBackup;
    Niveau->FullBackup = nullptr;
  }
  TerminerTransaction();
}

void TJournalRollback::RejouerNiveau(const std::function<void(const TypeOpRollback& AOp)>& ARejouer) {
  AbandonnerApresSauvegarde();
  TTransaction* Niveau = FTransactionCourante;
  while (FOp != Niveau->PrevOp) {
    const TOpRollback Op = FOp;
    ARejouer(*Op);
    if (Op->Genre == TypeGenreRollback::opRestore && Op->Donnees.Indice >= 0) {
      // The container took the saved storage back.
      Op->Donnees.Indice = -1;
      Op->Donnees.Valeur = 0;
      --FNbBackups;
      // The record is about to be released, so the level must not keep pointing at it.
      if (Niveau->FullBackup == Op) Niveau->FullBackup = nullptr;
    }
    FOp = Op->Next;
    ReleaseOp(Op);
  }
}

void TJournalRollback::FermerNiveauAnnule() {
  FOp = FTransactionCourante->PrevOp;
  TerminerTransaction();
}

void TJournalRollbackCollection::AddRestore(Integer& ACount, Integer& ACapacity, void*& AData, Integer AItemSize) {
  if (!NiveauSauvegarde()) {
    void* Stockage = AData;
    if (AItemSize != 0) {
      const std::size_t Taille = std::size_t(ACount) * std::size_t(AItemSize);
      // malloc(0) may return null, which would pass for a failure.
      Stockage = std::malloc(Taille == 0 ? 1 : Taille);
      if (!Stockage) LeverMemoireInsuffisante();
      if (Taille != 0) std::memcpy(Stockage, AData, Taille);
    }
    AjouterSauvegarde(ACount, Stockage);
  } else if (AItemSize == 0) {
    // The level already holds older storage, so nothing will restore this one.
    std::free(AData);
  }
  if (AItemSize == 0) {
    ACount = 0;
    ACapacity = 0;
    AData = nullptr;
  }
}

bool TJournalRollbackTree::AddClearRestore(void* ARoot, Integer ACount) {
  if (NiveauSauvegarde()) return true;
  AjouterSauvegarde(ACount, ARoot);
  return false;
}
