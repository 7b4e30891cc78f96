/*
 * Hands out fixed-size items cut from malloc blocks of growing size. Freed items are chained
 * through their own first bytes and reused before new space is cut; blocks go back to the system
 * together. For objects that need destruction, an extra pointer after each item holds its
 * allocator while the item is live and null once it is freed. TAllocateurRawObjects relies on this
 * mark to destroy the remaining objects before the blocks are released.
 */
#include "noyau/conteneurs/AllocateurParBloc.h"

#include "noyau/conteneurs/GenericsCommun.h"

#include <cstdlib>
#include <cstring>

namespace {

// Rounds up to a multiple of 8: 13 gives 16, and 16 stays 16.
constexpr Integer Arrondi8(Int64 ATaille) { return Integer((ATaille + 7) & ~Int64(7)); }

}  // namespace

// An item has at least 8 bytes because, once freed, it must hold the pointer to the next free one.
TAllocateurParBloc::TAllocateurParBloc(Integer ATailleElement, Integer ANbElementsPremierBloc)
    : FTailleBloc(Arrondi8(ATailleElement < 8 ? 8 : ATailleElement)),
      FNbElementsProchaineAlloc(ANbElementsPremierBloc < 1 ? 1 : ANbElementsPremierBloc) {}

TAllocateurParBloc::~TAllocateurParBloc() { LibererBlocs(); }

// Must come before the first allocation, since it changes the distance between items. Items of 24
// bytes get their owner at offset 24 and a distance of 32. FOffsetOwner at 0 means no tracking.
void TAllocateurParBloc::SuivreProprietaires() {
  FOffsetOwner = FTailleBloc;
  FTailleBloc = Arrondi8(Int64(FTailleBloc) + Integer(sizeof(void*)));
}

TAllocateurParBloc*& TAllocateurParBloc::Proprietaire(void* AElement) const {
  return *reinterpret_cast<TAllocateurParBloc**>(static_cast<std::byte*>(AElement) + FOffsetOwner);
}

// Meaningful only with tracking on; without it, this would read the item's own first bytes.
bool TAllocateurParBloc::EstVivant(const void* AElement) const {
  return Proprietaire(const_cast<void*>(AElement)) != nullptr;
}

void TAllocateurParBloc::NouveauBloc() {
  const Int64 Taille = Int64(sizeof(TypeBlocMemoire)) + Int64(FTailleBloc) * FNbElementsProchaineAlloc;
  auto* Bloc = static_cast<TypeBlocMemoire*>(std::malloc(std::size_t(Taille)));
  if (!Bloc) LeverMemoireInsuffisante();
  // The block's header and its items share one malloc, the items starting right after the header.
  Bloc->Adresse = Bloc + 1;
  Bloc->NbElems = FNbElementsProchaineAlloc;
  Bloc->BlocPrecedent = FDernierBloc;
  FDernierBloc = Bloc;
  FAddrElementLibre = static_cast<std::byte*>(Bloc->Adresse);
  FNbElemsAvantNouvelleAlloc = Bloc->NbElems;
  // Each block is about half as large again as the last: 10 items, then 16, then 25. The cap keeps
  // a later block's items within INT32_MAX bytes.
  const Int64 Suivant = Int64(Bloc->NbElems) + Bloc->NbElems / 2 + 1;
  FNbElementsProchaineAlloc = Suivant > INT32_MAX / FTailleBloc ? INT32_MAX / FTailleBloc : Integer(Suivant);
}

void* TAllocateurParBloc::Allouer() {
  void* Element;
  // The last item freed is reused first. Its old contents remain, with the chain pointer at the
  // front, so callers must initialise it.
  if (FAddrRecyclage) {
    Element = FAddrRecyclage;
    FAddrRecyclage = *static_cast<void**>(Element);
  } else {
    if (FNbElemsAvantNouvelleAlloc == 0) NouveauBloc();
    Element = FAddrElementLibre;
    FAddrElementLibre += FTailleBloc;
    --FNbElemsAvantNouvelleAlloc;
  }
  ++FNbElemsAlloues;
  if (FOffsetOwner != 0) Proprietaire(Element) = this;
  return Element;
}

// AElement must be a live item of this allocator; freeing it twice would make the chain loop on
// itself.
void TAllocateurParBloc::Liberer(void* AElement) {
  if (FOffsetOwner != 0) Proprietaire(AElement) = nullptr;
  *static_cast<void**>(AElement) = FAddrRecyclage;
  FAddrRecyclage = AElement;
  --FNbElemsAlloues;
}

void TAllocateurParBloc::Clear() { LibererBlocs(); }

void TAllocateurParBloc::LibererBlocs() {
  while (FDernierBloc) {
    TypeBlocMemoire* Precedent = FDernierBloc->BlocPrecedent;
    // The last block reached is the oldest, so the next allocation starts again from the initial
    // block size.
    if (!Precedent) FNbElementsProchaineAlloc = FDernierBloc->NbElems;
    std::free(FDernierBloc);
    FDernierBloc = Precedent;
  }
  FNbElemsAlloues = 0;
  FNbElemsAvantNouvelleAlloc = 0;
  FAddrRecyclage = nullptr;
  FAddrElementLibre = nullptr;
}

void* TAllocNodes::ZeroAlloc() {
  void* Element = Allouer();
  std::memset(Element, 0, std::size_t(TailleBloc()));
  return Element;
}

TAllocateurRawObjects::TAllocateurRawObjects(const TClasseObjets& AClass, Integer ATailleBlocInitial,
                                             bool ADestructeurNecessaire)
    : TAllocateurParBloc(AClass.Taille, ATailleBlocInitial),
      FClass(AClass),
      FDestructeurNecessaire(ADestructeurNecessaire),
      FCleanupNecessaire(AClass.ChampsGeres) {
  // Without tracking, Clear drops the blocks without visiting any object.
  if (FDestructeurNecessaire || FCleanupNecessaire) SuivreProprietaires();
}

// Objects must be destroyed here, while FClass still exists; the base destructor only frees
// blocks.
TAllocateurRawObjects::~TAllocateurRawObjects() { TAllocateurRawObjects::Clear(); }

void* TAllocateurRawObjects::AllouerObjet() {
  void* Objet = Allouer();
  // Clears the object but not the owner pointer, which lies beyond Taille.
  std::memset(Objet, 0, std::size_t(FClass.Taille));
  FClass.Construire(Objet);
  return Objet;
}

void TAllocateurRawObjects::Detruire(void* AObjet) {
  if (FDestructeurNecessaire || FCleanupNecessaire) FClass.Detruire(AObjet);
}

void TAllocateurRawObjects::DetruireObjet(void* AObjet) {
  Detruire(AObjet);
  // The object's destruction may already have freed the item; a null owner then prevents a second
  // release.
  if (FOffsetOwner == 0 || EstVivant(AObjet)) Liberer(AObjet);
}

void TAllocateurRawObjects::DetruireTousLesObjets() {
  for (const TypeBlocMemoire* Bloc = FDernierBloc; Bloc; Bloc = Bloc->BlocPrecedent) {
    auto* Element = static_cast<std::byte*>(Bloc->Adresse);
    // Only the items already cut from the newest block exist.
    const Integer Nombre = Bloc == FDernierBloc ? Bloc->NbElems - FNbElemsAvantNouvelleAlloc : Bloc->NbElems;
    for (Integer I = 0; I < Nombre; ++I, Element += FTailleBloc) {
      // Skips freed items, including those that an earlier object's destruction released during
      // this walk.
      if (!EstVivant(Element)) continue;
      Detruire(Element);
      if (EstVivant(Element)) Liberer(Element);
    }
  }
}

void TAllocateurRawObjects::Clear() {
  if (FNbElemsAlloues > 0 && FOffsetOwner != 0) DetruireTousLesObjets();
  TAllocateurParBloc::Clear();
}
