/*
 * Owns the storage of one parameter's value, plus an optional block of elements. The constructor
 * used decides how the value is released: a typed value is destroyed and freed, raw bytes are only
 * freed, and a supplied address is left alone. The element block is independent of that choice and
 * is replaced as a whole.
 */
#include "objets/invocation/ConteneurParametre.h"

#include "plateforme/ALaSortie.h"

#include <cstring>

namespace {

void* Allouer(const TOperationsValeur* AOperations, std::size_t ANombre) {
  return ::operator new(AOperations->Taille* ANombre, std::align_val_t(AOperations->Alignement));
}

// The alignment must be the one given to Allouer for the same block.
void Desallouer(const TOperationsValeur* AOperations, void* ABloc) {
  ::operator delete(ABloc, std::align_val_t(AOperations->Alignement));
}

}  // namespace

TConteneurParametre::TConteneurParametre(const QString& ANom, const TOperationsValeur* AOperations)
    : FNom(ANom), FAdresseValeur(Allouer(AOperations, 1)), FOperations(AOperations) {
  // The destructor does not run when a constructor throws, so the block is freed here if
  // Construire fails.
  TALaSortie Rendre([&] { Desallouer(AOperations, FAdresseValeur); });
  AOperations->Construire(FAdresseValeur);
  Rendre.Annuler();
}

// The bytes start at zero; a size of 0 still allocates one byte, so the address is never null.
TConteneurParametre::TConteneurParametre(const QString& ANom, std::size_t ATailleOctets)
    : FNom(ANom),
      FAdresseValeur(::operator new(ATailleOctets ? ATailleOctets : 1, std::align_val_t(8))),
      FOctetsPossedes(true) {
  std::memset(FAdresseValeur, 0, ATailleOctets);
}

// Neither operations nor ownership are recorded: the caller keeps the value alive and releases it.
TConteneurParametre::TConteneurParametre(const QString& ANom, void* AAdresseValeur)
    : FNom(ANom), FAdresseValeur(AAdresseValeur) {}

TConteneurParametre::~TConteneurParametre() {
  LibererElements();
  if (FOperations) {
    FOperations->Detruire(FAdresseValeur);
    Desallouer(FOperations, FAdresseValeur);
  } else if (FOctetsPossedes) {
    ::operator delete(FAdresseValeur, std::align_val_t(8));
  }
}

// Earlier elements go first, so addresses returned before become invalid, even when ANombre is 0
// or less and the result is null.
void* TConteneurParametre::ReserverElements(const TOperationsValeur* AOperations, Integer ANombre) {
  LibererElements();
  if (ANombre <= 0) return nullptr;
  void* const LBloc = Allouer(AOperations, static_cast<std::size_t>(ANombre));
  auto* const LOctets = static_cast<std::byte*>(LBloc);
  Integer LConstruits = 0;
  // On failure the elements built so far are destroyed and the block freed.
  TALaSortie Rendre([&] {
    // If building the third element throws, LConstruits is 2: elements 1 and 0 are destroyed, in
    // that order.
    while (LConstruits > 0)
      AOperations->Detruire(LOctets + static_cast<std::size_t>(--LConstruits) * AOperations->Taille);
    Desallouer(AOperations, LBloc);
  });
  for (; LConstruits < ANombre; ++LConstruits)
    AOperations->Construire(LOctets + static_cast<std::size_t>(LConstruits) * AOperations->Taille);
  Rendre.Annuler();
  // Recorded only once every element exists, so a failure leaves the container without elements.
  FOperationsElements = AOperations;
  FElements = LBloc;
  FNombreElements = ANombre;
  return LBloc;
}

void TConteneurParametre::LibererElements() {
  if (!FElements) return;
  auto* const Octets = static_cast<std::byte*>(FElements);
  for (Integer I = 0; I < FNombreElements; ++I)
    FOperationsElements->Detruire(Octets + static_cast<std::size_t>(I) * FOperationsElements->Taille);
  Desallouer(FOperationsElements, FElements);
  // Cleared so that a second call, for instance from the destructor, does nothing.
  FElements = nullptr;
  FNombreElements = 0;
}
