/*
 * Stores plain items in one realloc-grown block and shifts them with memmove. While FJournal
 * exists, an edit also records the operation that reverses it; without a journal the edit is
 * final. InitTrans opens a level, Commit validates it, and Rollback undoes it by passing inverse
 * records to Restaurer, which reuses the ordinary editing methods, or by putting a saved block
 * back through Reprendre. The derived set adds ordering on top and inherits this undo behaviour
 * unchanged.
 */
#pragma once
// TCollection_Transactionnelle<T>: an array of small plain items (numbers, object references) whose changes
// can be undone in nested transactions through a rollback journal. Outside transactions it journals
// nothing. TEnsemble_Transactionnel keeps its numbers sorted ascending and unique.

#include "noyau/conteneurs/GenericsCommun.h"
#include "noyau/conteneurs/JournalRollback.h"
#include "plateforme/Verification.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

template <typename T>
class TCollection_Transactionnelle {
  // Items are moved by memmove and realloc, which run no constructor, and pass through the journal
  // as raw bits, hence both conditions.
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(UInt64),
                "un élément journalisé tient dans un mot de 64 bits");

public:
  TCollection_Transactionnelle() = default;
  TCollection_Transactionnelle(const TCollection_Transactionnelle&) = delete;
  TCollection_Transactionnelle& operator=(const TCollection_Transactionnelle&) = delete;
  ~TCollection_Transactionnelle() {
    FJournal.reset();
    std::free(FDonnees);
  }

  Integer Nombre() const { return FNombre; }
  Integer Capacite() const { return FCapacite; }
  T Element(Integer AIndex) const {
    Verifier(AIndex, FNombre);
    return FDonnees[AIndex];
  }
  // For the hot paths that know the index is in range: checked in the debug builds only.
  T ElementSansVerif(Integer AIndex) const {
    NORVIK_VERIFIER_DEBOGAGE(AIndex >= 0 && AIndex < FNombre);
    return FDonnees[AIndex];
  }
  bool EnTransaction() const { return FJournal != nullptr; }

  // The first storage holds 20 items; a full one grows by half plus one.
  void Inserer(Integer AIndex, T AValeur) {
    // The limit is one past the count, so an index equal to FNombre is valid and appends.
    Verifier(AIndex, FNombre + 1);
    if (FNombre == FCapacite) Agrandir();
    std::memmove(FDonnees + AIndex + 1, FDonnees + AIndex, sizeof(T) * std::size_t(FNombre - AIndex));
    FDonnees[AIndex] = AValeur;
    ++FNombre;
    // The record names the inverse, not the edit: an insertion is undone by a deletion at the same
    // index.
    Journaliser(TypeGenreRollback::opDel, AIndex, AValeur);
  }
  void AjouterElement(T AValeur) { Inserer(FNombre, AValeur); }

  T Supprimer(Integer AIndex) {
    Verifier(AIndex, FNombre);
    const T Valeur = FDonnees[AIndex];
    std::memmove(FDonnees + AIndex, FDonnees + AIndex + 1, sizeof(T) * std::size_t(FNombre - AIndex - 1));
    --FNombre;
    // The slot freed at the end goes back to T{}, so no stale copy of the last item stays beyond
    // the count.
    FDonnees[FNombre] = T{};
    Journaliser(TypeGenreRollback::opInsert, AIndex, Valeur);
    return Valeur;
  }

  void Deplacer(Integer ADe, Integer AVers) {
    Verifier(ADe, FNombre);
    Verifier(AVers, FNombre);
    if (ADe == AVers) return;
    const T Valeur = FDonnees[ADe];
    if (ADe < AVers)
      std::memmove(FDonnees + ADe, FDonnees + ADe + 1, sizeof(T) * std::size_t(AVers - ADe));
    else
      std::memmove(FDonnees + AVers + 1, FDonnees + AVers, sizeof(T) * std::size_t(ADe - AVers));
    FDonnees[AVers] = Valeur;
    // Source and target are stored swapped. Deplacer(1, 3) turns [a, b, c, d] into [a, c, d, b]
    // and records a move from 3 to 1, which restores the first order.
    if (FJournal) FJournal->AjouterOperation(TypeGenreRollback::opMove, AVers, 0, ADe);
  }

  void Affecter(Integer AIndex, T AValeur) { Echanger(AIndex, AValeur); }
  T Echanger(Integer AIndex, T AValeur) {
    Verifier(AIndex, FNombre);
    const T Ancienne = FDonnees[AIndex];
    Journaliser(TypeGenreRollback::opSet, AIndex, Ancienne);
    FDonnees[AIndex] = AValeur;
    return Ancienne;
  }

  // In a transaction the storage itself becomes the level's full backup.
  void Vider() {
    if (FJournal) {
      void* Donnees = FDonnees;
      FJournal->AddRestore(FNombre, FCapacite, Donnees, 0);
      // The pointer goes through a void* local because AddRestore is not typed on T; it is read
      // back after the call, since the old block now belongs to the backup.
      FDonnees = static_cast<T*>(Donnees);
    } else {
      if (FNombre > 0) std::memset(static_cast<void*>(FDonnees), 0, sizeof(T) * std::size_t(FNombre));
      FNombre = 0;
    }
  }

  void InitTrans() {
    // The journal is created for the outermost level only; a nested call finds it and just opens
    // another level.
    if (!FJournal) FJournal = std::make_unique<TJournalRollbackCollection>(Integer(sizeof(TDonneesRollback)));
    FJournal->InitNewTrans();
  }

  void Commit() { ValiderNiveauJournal(FJournal); }

  // Without a journal this does nothing. A restore record is handed over whole because Reprendre
  // needs its storage, while the others need only their Donnees.
  void Rollback() {
    if (!FJournal) return;
    AnnulerNiveauJournal(FJournal, [this](const TypeOpRollback& AOp) {
      if (AOp.Genre == TypeGenreRollback::opRestore)
        Reprendre(AOp);
      else
        Restaurer(AOp.Genre, AOp.Donnees);
    });
  }

protected:
  // Applies one inverse record; the journal is detached while it runs.
  void Restaurer(TypeGenreRollback AGenre, const TDonneesRollback& AData) {
    switch (AGenre) {
    case TypeGenreRollback::opInsert: Inserer(AData.Indice, DepuisMot(AData.Valeur)); break;
    case TypeGenreRollback::opDel: Supprimer(AData.Indice); break;
    case TypeGenreRollback::opMove: Deplacer(AData.Indice, AData.Vers); break;
    case TypeGenreRollback::opSet: Echanger(AData.Indice, DepuisMot(AData.Valeur)); break;
    // Rollback routes this kind to Reprendre, so there is nothing to apply here.
    case TypeGenreRollback::opRestore: break;
    }
  }

  const T* Donnees() const { return FDonnees; }

private:
  static void Verifier(Integer AIndex, Integer ALimite) {
    if (AIndex < 0 || AIndex >= ALimite) LeverErreurEtendue();
  }
  static UInt64 VersMot(T AValeur) {
    // Starting from zero defines the bytes a smaller T leaves unused: a 4-byte item fills the
    // first four bytes of the word, and DepuisMot reads back those same four.
    UInt64 Mot = 0;
    std::memcpy(&Mot, &AValeur, sizeof(T));
    return Mot;
  }
  static T DepuisMot(UInt64 AMot) {
    T Valeur;
    std::memcpy(&Valeur, &AMot, sizeof(T));
    return Valeur;
  }
  void Journaliser(TypeGenreRollback AGenre, Integer AIndex, T AValeur) {
    if (FJournal) FJournal->AjouterOperation(AGenre, AIndex, VersMot(AValeur));
  }

  void Agrandir() {
    // Successive capacities are 20, 31, 47, 71. The sum is done in 64 bits so that it cannot
    // overflow before the limit test, which keeps the block's size in bytes within INT32_MAX.
    const Int64 Capacite = FCapacite == 0 ? 20 : Int64(FCapacite) + FCapacite / 2 + 1;
    if (Capacite > INT32_MAX / Integer(sizeof(T))) LeverMemoireInsuffisante();
    void* Donnees = std::realloc(FDonnees, sizeof(T) * std::size_t(Capacite));
    // A failed realloc leaves the old block valid, so FDonnees is reassigned only after this test
    // and the collection stays intact when the error is raised.
    if (!Donnees) LeverMemoireInsuffisante();
    FDonnees = static_cast<T*>(Donnees);
    std::memset(static_cast<void*>(FDonnees + FCapacite), 0, sizeof(T) * std::size_t(Capacite - FCapacite));
    FCapacite = Integer(Capacite);
  }

  // The saved storage replaces the current one.
  void Reprendre(const TypeOpRollback& AOp) {
    std::free(FDonnees);
    FDonnees = static_cast<T*>(AOp.Stockage());
    // Capacity is set to the restored count, so the array counts as full and the next insertion
    // reallocates: 5 items grow to 8.
    FNombre = FCapacite = AOp.Donnees.Indice;
  }

  Integer FNombre = 0;
  Integer FCapacite = 0;
  T* FDonnees = nullptr;
  std::unique_ptr<TJournalRollbackCollection> FJournal;
};

using TCollection_Transactionnelle_Cardinal = TCollection_Transactionnelle<Cardinal>;

// Chercher relies on ascending, unique values. Inclure and Exclure keep them so, but the inherited
// Inserer, AjouterElement, Deplacer and Affecter do not check the order; a caller using them must
// preserve it.
class TEnsemble_Transactionnel final : public TCollection_Transactionnelle_Cardinal {
public:
  // Bisection: True with the index when found, else False with the insertion index.
  bool Chercher(Cardinal AValeur, Integer& AIndex) const;
  bool Inclure(Cardinal AValeur);
  bool Exclure(Cardinal AValeur);
  // On an empty set both Premier (index 0) and Dernier (index -1) raise the range error from
  // Element.
  Cardinal Premier() const { return Element(0); }
  Cardinal Dernier() const { return Element(Nombre() - 1); }
};
