#pragma once
// The rollback journal: for each change made inside a transaction, the inverse operation that undoes it, in
// nested levels. Clearing inside a level keeps the old storage as the level's full backup, which then covers
// every later change of that level, so nothing more is journalled there. A container creates its journal at
// its first InitTrans and frees it when its outermost level ends.

#include "noyau/conteneurs/AllocateurParBloc.h"

#include <functional>
#include <memory>

enum class TypeGenreRollback : Byte { opInsert, opDel, opMove, opRestore, opSet };

// The data of one record: opInsert, opDel, opSet: index and value; opMove: the two indexes; opRestore: the
// saved count (-1 once consumed or freed) in Indice and the saved storage in Valeur.
struct TDonneesRollback {
  Integer Indice;
  Integer Vers;
  UInt64 Valeur;
};

struct TypeOpRollback {
  TypeGenreRollback Genre;
  TypeOpRollback* Next;  // the record journalled before this one
  TDonneesRollback Donnees;

  void* Stockage() const { return reinterpret_cast<void*>(Donnees.Valeur); }
};
using TOpRollback = TypeOpRollback*;

struct TTransaction {
  TTransaction* Next;  // the enclosing level
  TOpRollback PrevOp;  // the newest record when the level began
  TOpRollback FullBackup;
};

// Frees the storage of a full backup; without one, the storage is a plain malloc block.
using TMemFree = std::function<void(void* APointer)>;

class TJournalRollback : public TAllocateurParBloc {
public:
  // Records carry ATailleMaxAuxData bytes of data (at least the size of TDonneesRollback).
  explicit TJournalRollback(Integer ATailleMaxAuxData);
  ~TJournalRollback() override;

  void InitNewTrans();
  // Nothing when the current level has a full backup.
  void AjouterOperation(TypeGenreRollback AGenre, Integer AIndex, UInt64 AValeur, Integer AVers = 0);
  // Closes the current level, freeing its full backup when that one is still live.
  void TerminerTransaction();
  // Drops the records newer than the current level's full backup.
  void AbandonnerApresSauvegarde();
  void ReleaseOp(TOpRollback AOp);

  // Keeps the current level's changes in the enclosing one and closes the level; the caller frees the
  // journal instead when only one level is open.
  void ValiderNiveau();
  // Replays the current level newest first through ARejouer (full backups included, which the journal
  // then marks consumed) and gives each record back. Leaves the level open: the caller closes it with
  // FermerNiveauAnnule, or frees the journal when it was the only one.
  void RejouerNiveau(const std::function<void(const TypeOpRollback& AOp)>& ARejouer);
  void FermerNiveauAnnule();

  void SetBackupMemFree(TMemFree AFree) { FBackupMemFree = std::move(AFree); }
  Integer NbTrans() const { return FNbTrans; }
  Integer NbBackups() const { return FNbBackups; }
  TOpRollback Op() const { return FOp; }
  const TTransaction* TransactionCourante() const { return FTransactionCourante; }

protected:
  bool NiveauSauvegarde() const { return FTransactionCourante && FTransactionCourante->FullBackup; }
  // Journals an opRestore record as the current level's full backup.
  void AjouterSauvegarde(Integer ACompte, void* AStockage);

private:
  TOpRollback NouvelleOperation(TypeGenreRollback AGenre);
  void LibererSauvegarde(TypeOpRollback& AOp);

  Integer FNbBackups = 0;
  TOpRollback FOp = nullptr;
  TTransaction* FTransactionCourante = nullptr;
  Integer FNbTrans = 0;
  TMemFree FBackupMemFree;
};

class TJournalRollbackCollection final : public TJournalRollback {
public:
  using TJournalRollback::TJournalRollback;
  // Without a full backup in the level, saves ACount items (a copy when AItemSize is not 0, else the storage
  // itself); with one, frees the storage when AItemSize is 0. With AItemSize 0 the collection is left empty.
  void AddRestore(Integer& ACount, Integer& ACapacity, void*& AData, Integer AItemSize);
};

class TJournalRollbackTree final : public TJournalRollback {
public:
  using TJournalRollback::TJournalRollback;
  // False when the tree became the level's full backup (keep its nodes), True when the caller may free them.
  bool AddClearRestore(void* ARoot, Integer ACount);
};

// A container's Commit: keeps the current level's changes, and frees the journal when the outermost ends.
template <class J>
void ValiderNiveauJournal(std::unique_ptr<J>& AJournal) {
  if (!AJournal) return;
  if (AJournal->NbTrans() <= 1)
    AJournal.reset();
  else
    AJournal->ValiderNiveau();
}

// A container's Rollback, once it knows a journal is open: replays the current level through ARejouer with
// the journal detached, so that the replayed changes are not journalled again; the outermost level frees it.
template <class J>
void AnnulerNiveauJournal(std::unique_ptr<J>& AJournal,
                          const std::function<void(const TypeOpRollback& AOp)>& ARejouer) {
  std::unique_ptr<J> Journal = std::move(AJournal);
  Journal->RejouerNiveau(ARejouer);
  if (Journal->NbTrans() > 1) {
    Journal->FermerNiveauAnnule();
    AJournal = std::move(Journal);
  }
}
