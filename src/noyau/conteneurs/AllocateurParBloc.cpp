#include "noyau/conteneurs/AllocateurParBloc.h"

#include "noyau/conteneurs/GenericsCommun.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr Integer Arrondi8(Int64 ATaille) { return Integer((ATaille + 7) & ~Int64(7)); }

}  // namespace

TAllocateurParBloc::TAllocateurParBloc(Integer ATailleElement, Integer ANbElementsPremierBloc)
    : FTailleBloc(Arrondi8(ATailleElement < 8 ? 8 : ATailleElement)),
      FNbElementsProchaineAlloc(ANbElementsPremierBloc < 1 ? 1 : ANbElementsPremierBloc) {}

TAllocateurParBloc::~TAllocateurParBloc() { LibererBlocs(); }

void TAllocateurParBloc::SuivreProprietaires() {
  FOffsetOwner = FTailleBloc;
  FTailleBloc = Arrondi8(Int64(FTailleBloc) + Integer(sizeof(void*)));
}

TAllocateurParBloc*& TAllocateurParBloc::Proprietaire(void* AElement) const {
  return *reinterpret_cast<TAllocateurParBloc**>(static_cast<std::byte*>(AElement) + FOffsetOwner);
}

bool TAllocateurParBloc::EstVivant(const void* AElement) const {
  return Proprietaire(const_cast<void*>(AElement)) != nullptr;
}

void TAllocateurParBloc::NouveauBloc() {
  const Int64 taille = Int64(sizeof(TypeBlocMemoire)) + Int64(FTailleBloc) * FNbElementsProchaineAlloc;
  auto* bloc = static_cast<TypeBlocMemoire*>(std::malloc(std::size_t(taille)));
  if (!bloc)
    LeverMemoireInsuffisante();
  bloc->Adresse = bloc + 1;
  bloc->NbElems = FNbElementsProchaineAlloc;
  bloc->BlocPrecedent = FDernierBloc;
  FDernierBloc = bloc;
  FAddrElementLibre = static_cast<std::byte*>(bloc->Adresse);
  FNbElemsAvantNouvelleAlloc = bloc->NbElems;
  const Int64 suivant = Int64(bloc->NbElems) + bloc->NbElems / 2 + 1;
  FNbElementsProchaineAlloc = suivant > INT32_MAX / FTailleBloc ? INT32_MAX / FTailleBloc : Integer(suivant);
}

void* TAllocateurParBloc::Allouer() {
  void* element;
  if (FAddrRecyclage) {
    element = FAddrRecyclage;
    FAddrRecyclage = *static_cast<void**>(element);
  } else {
    if (FNbElemsAvantNouvelleAlloc == 0)
      NouveauBloc();
    element = FAddrElementLibre;
    FAddrElementLibre += FTailleBloc;
    --FNbElemsAvantNouvelleAlloc;
  }
  ++FNbElemsAlloues;
  if (FOffsetOwner != 0)
    Proprietaire(element) = this;
  return element;
}

void TAllocateurParBloc::Liberer(void* AElement) {
  if (FOffsetOwner != 0)
    Proprietaire(AElement) = nullptr;
  *static_cast<void**>(AElement) = FAddrRecyclage;
  FAddrRecyclage = AElement;
  --FNbElemsAlloues;
}

void TAllocateurParBloc::Clear() { LibererBlocs(); }

void TAllocateurParBloc::LibererBlocs() {
  while (FDernierBloc) {
    TypeBlocMemoire* precedent = FDernierBloc->BlocPrecedent;
    if (!precedent)
      FNbElementsProchaineAlloc = FDernierBloc->NbElems;
    std::free(FDernierBloc);
    FDernierBloc = precedent;
  }
  FNbElemsAlloues = 0;
  FNbElemsAvantNouvelleAlloc = 0;
  FAddrRecyclage = nullptr;
  FAddrElementLibre = nullptr;
}

void* TAllocNodes::ZeroAlloc() {
  void* element = Allouer();
  std::memset(element, 0, std::size_t(TailleBloc()));
  return element;
}

TAllocateurRawObjects::TAllocateurRawObjects(const TClasseObjets& AClass, Integer ATailleBlocInitial,
                                             bool ADestructeurNecessaire)
    : TAllocateurParBloc(AClass.Taille, ATailleBlocInitial),
      FClass(AClass),
      FDestructeurNecessaire(ADestructeurNecessaire),
      FCleanupNecessaire(AClass.ChampsGeres) {
  if (FDestructeurNecessaire || FCleanupNecessaire)
    SuivreProprietaires();
}

TAllocateurRawObjects::~TAllocateurRawObjects() { TAllocateurRawObjects::Clear(); }

void* TAllocateurRawObjects::AllouerObjet() {
  void* objet = Allouer();
  std::memset(objet, 0, std::size_t(FClass.Taille));
  FClass.Construire(objet);
  return objet;
}

void TAllocateurRawObjects::Detruire(void* AObjet) {
  if (FDestructeurNecessaire || FCleanupNecessaire)
    FClass.Detruire(AObjet);
}

void TAllocateurRawObjects::DetruireObjet(void* AObjet) {
  Detruire(AObjet);
  if (FOffsetOwner == 0 || EstVivant(AObjet))
    Liberer(AObjet);
}

void TAllocateurRawObjects::DetruireTousLesObjets() {
  for (const TypeBlocMemoire* bloc = FDernierBloc; bloc; bloc = bloc->BlocPrecedent) {
    auto* element = static_cast<std::byte*>(bloc->Adresse);
    // Only the items already cut from the newest block exist.
    const Integer nombre = bloc == FDernierBloc ? bloc->NbElems - FNbElemsAvantNouvelleAlloc : bloc->NbElems;
    for (Integer i = 0; i < nombre; ++i, element += FTailleBloc) {
      if (!EstVivant(element))
        continue;
      Detruire(element);
      if (EstVivant(element))
        Liberer(element);
    }
  }
}

void TAllocateurRawObjects::Clear() {
  if (FNbElemsAlloues > 0 && FOffsetOwner != 0)
    DetruireTousLesObjets();
  TAllocateurParBloc::Clear();
}
