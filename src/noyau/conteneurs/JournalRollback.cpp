#include "noyau/conteneurs/JournalRollback.h"

#include "noyau/conteneurs/GenericsCommun.h"

#include <cstdlib>
#include <cstring>

TJournalRollback::TJournalRollback(Integer ATailleMaxAuxData)
    : TAllocateurParBloc(Integer(sizeof(TypeOpRollback) - sizeof(TDonneesRollback)) + ATailleMaxAuxData, 3) {
  if (ATailleMaxAuxData < Integer(sizeof(TDonneesRollback)))
    LeverArgumentInvalide();
}

TJournalRollback::~TJournalRollback() {
  while (FTransactionCourante)
    TerminerTransaction();
}

void TJournalRollback::InitNewTrans() {
  FTransactionCourante = new TTransaction{FTransactionCourante, FOp, nullptr};
  ++FNbTrans;
}

TOpRollback TJournalRollback::NouvelleOperation(TypeGenreRollback AGenre) {
  auto* op = static_cast<TOpRollback>(Allouer());
  op->Genre = AGenre;
  op->Next = FOp;
  op->Donnees = {};
  FOp = op;
  return op;
}

void TJournalRollback::AjouterOperation(TypeGenreRollback AGenre, Integer AIndex, UInt64 AValeur, Integer AVers) {
  if (NiveauSauvegarde())
    return;
  NouvelleOperation(AGenre)->Donnees = {AIndex, AVers, AValeur};
}

void TJournalRollback::AjouterSauvegarde(Integer ACompte, void* AStockage) {
  TOpRollback op = NouvelleOperation(TypeGenreRollback::opRestore);
  op->Donnees = {ACompte, 0, reinterpret_cast<UInt64>(AStockage)};
  FTransactionCourante->FullBackup = op;
  ++FNbBackups;
}

void TJournalRollback::LibererSauvegarde(TypeOpRollback& AOp) {
  if (FBackupMemFree)
    FBackupMemFree(AOp.Stockage());
  else
    std::free(AOp.Stockage());
  AOp.Donnees.Indice = -1;
  AOp.Donnees.Valeur = 0;
  --FNbBackups;
}

void TJournalRollback::TerminerTransaction() {
  TTransaction* niveau = FTransactionCourante;
  if (!niveau)
    return;
  if (niveau->FullBackup && niveau->FullBackup->Donnees.Indice >= 0)
    LibererSauvegarde(*niveau->FullBackup);
  FTransactionCourante = niveau->Next;
  delete niveau;
  --FNbTrans;
}

void TJournalRollback::AbandonnerApresSauvegarde() {
  if (!NiveauSauvegarde())
    return;
  const TOpRollback sauvegarde = FTransactionCourante->FullBackup;
  while (FOp != sauvegarde) {
    const TOpRollback suivant = FOp->Next;
    ReleaseOp(FOp);
    FOp = suivant;
  }
}

void TJournalRollback::ReleaseOp(TOpRollback AOp) { Liberer(AOp); }

void TJournalRollback::ValiderNiveau() {
  TTransaction* niveau = FTransactionCourante;
  if (niveau->FullBackup) {
    TTransaction* englobant = niveau->Next;
    if (englobant->FullBackup)
      LibererSauvegarde(*niveau->FullBackup);
    else
      englobant->FullBackup = niveau->FullBackup;
    niveau->FullBackup = nullptr;
  }
  TerminerTransaction();
}

void TJournalRollback::RejouerNiveau(const std::function<void(const TypeOpRollback& AOp)>& ARejouer) {
  AbandonnerApresSauvegarde();
  TTransaction* niveau = FTransactionCourante;
  while (FOp != niveau->PrevOp) {
    const TOpRollback op = FOp;
    ARejouer(*op);
    if (op->Genre == TypeGenreRollback::opRestore && op->Donnees.Indice >= 0) {
      // The container took the saved storage back.
      op->Donnees.Indice = -1;
      op->Donnees.Valeur = 0;
      --FNbBackups;
      if (niveau->FullBackup == op)
        niveau->FullBackup = nullptr;
    }
    FOp = op->Next;
    ReleaseOp(op);
  }
}

void TJournalRollback::FermerNiveauAnnule() {
  FOp = FTransactionCourante->PrevOp;
  TerminerTransaction();
}

void TJournalRollbackCollection::AddRestore(Integer& ACount, Integer& ACapacity, void*& AData, Integer AItemSize) {
  if (!NiveauSauvegarde()) {
    void* stockage = AData;
    if (AItemSize != 0) {
      const std::size_t taille = std::size_t(ACount) * std::size_t(AItemSize);
      stockage = std::malloc(taille == 0 ? 1 : taille);
      if (!stockage)
        LeverMemoireInsuffisante();
      if (taille != 0)
        std::memcpy(stockage, AData, taille);
    }
    AjouterSauvegarde(ACount, stockage);
  } else if (AItemSize == 0) {
    std::free(AData);
  }
  if (AItemSize == 0) {
    ACount = 0;
    ACapacity = 0;
    AData = nullptr;
  }
}

bool TJournalRollbackTree::AddClearRestore(void* ARoot, Integer ACount) {
  if (NiveauSauvegarde())
    return true;
  AjouterSauvegarde(ACount, ARoot);
  return false;
}
