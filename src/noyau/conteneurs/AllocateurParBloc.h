#pragma once
// Block allocators for the containers' small fixed-size items: items are cut from blocks of growing size,
// released items are recycled through a free list, and blocks go back to the heap only on Clear or
// destruction, which invalidates every item.

#include "plateforme/Types.h"

#include <cstddef>
#include <new>
#include <type_traits>

// Header in front of the items of a block.
struct TypeBlocMemoire {
  void* Adresse;  // first item
  Integer NbElems;
  TypeBlocMemoire* BlocPrecedent;
};
using TypePtrBlocMemoire = TypeBlocMemoire*;

class TAllocateurParBloc {
public:
  // ATailleElement is raised to a multiple of 8 (and to one word at least); nothing is allocated yet.
  TAllocateurParBloc(Integer ATailleElement, Integer ANbElementsPremierBloc);
  TAllocateurParBloc(const TAllocateurParBloc&) = delete;
  TAllocateurParBloc& operator=(const TAllocateurParBloc&) = delete;
  virtual ~TAllocateurParBloc();

  void* Allouer();
  void Liberer(void* AElement);
  // Returns every block to the heap; the next block has the first block's count again.
  virtual void Clear();

  Integer NbElemsAlloues() const { return FNbElemsAlloues; }
  Integer TailleBloc() const { return FTailleBloc; }
  const TypeBlocMemoire* DernierBloc() const { return FDernierBloc; }

protected:
  // Adds an owner word to each item: the allocator while handed out, nil once released.
  void SuivreProprietaires();
  bool EstVivant(const void* AElement) const;
  void LibererBlocs();

  TypePtrBlocMemoire FDernierBloc = nullptr;
  Integer FNbElemsAlloues = 0;
  Integer FTailleBloc;
  Integer FOffsetOwner = 0;
  Integer FNbElementsProchaineAlloc;
  Integer FNbElemsAvantNouvelleAlloc = 0;
  void* FAddrRecyclage = nullptr;
  std::byte* FAddrElementLibre = nullptr;

private:
  TAllocateurParBloc*& Proprietaire(void* AElement) const;
  void NouveauBloc();
};

// Allocator of B-tree nodes, which are taken zero-filled.
class TAllocNodes final : public TAllocateurParBloc {
public:
  using TAllocateurParBloc::TAllocateurParBloc;
  void* ZeroAlloc();
};

// What the object allocator needs of a class: its size, its construction and its destruction.
struct TClasseObjets {
  Integer Taille;
  bool ChampsGeres;  // the destructor has something to finalise
  void (*Construire)(void*);
  void (*Detruire)(void*);

  template <typename T>
  static constexpr TClasseObjets De() {
    static_assert(alignof(T) <= 8, "les éléments d'un bloc sont alignés sur 8 octets");
    return {Integer(sizeof(T)), !std::is_trivially_destructible_v<T>, [](void* P) { new (P) T(); },
            [](void* P) { static_cast<T*>(P)->~T(); }};
  }
};

// Hands out objects of one class; can destroy every live object at once.
class TAllocateurRawObjects : public TAllocateurParBloc {
public:
  TAllocateurRawObjects(const TClasseObjets& AClass, Integer ATailleBlocInitial, bool ADestructeurNecessaire);
  ~TAllocateurRawObjects() override;

  // A zero-filled item constructed as an instance of the class.
  virtual void* AllouerObjet();
  // Destroys the object and releases its item, unless its destructor already did.
  virtual void DetruireObjet(void* AObjet);
  void DetruireTousLesObjets();
  void Clear() override;

private:
  void Detruire(void* AObjet);

  TClasseObjets FClass;
  bool FDestructeurNecessaire;
  bool FCleanupNecessaire;
};
