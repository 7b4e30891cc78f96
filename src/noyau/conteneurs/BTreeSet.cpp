/*
 * Keeps the set in a B+ tree: the chained leaves hold the values, and the inner nodes hold copies
 * of leaf minima as separators. A search or a position yields a leaf and an index; insertion and
 * deletion first log the reverse change when there is a journal, then change that leaf, correct
 * the sizes up to the root, and split, borrow or merge from the leaf upwards. Such a place holds
 * only until the next change, since keys move between nodes. Leaves and inner nodes come from two
 * separate allocators, and keys shifted within or between nodes take their companions with them.
 */
#include "noyau/conteneurs/BTreeSet.h"

#include "noyau/conteneurs/GenericsCommun.h"
#include "noyau/conteneurs/JournalRollback.h"
#include "plateforme/Verification.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Rounds up to a multiple of 8, so that the pointers laid after the keys are aligned: 44 gives 51,
// and clearing the low three bits leaves 48.
constexpr Integer Arrondi8(Integer ATaille) { return (ATaille + 7) & ~7; }

// The keys, then the companions: room for one more than a node holds, for the overflow before a split.
constexpr Integer FinDesCles(Integer ADegre) {
  return Arrondi8(Integer(sizeof(Node)) + Integer(sizeof(Cardinal)) * 2 * ADegre);
}

constexpr Integer TailleFeuille(Integer ADegre, bool ACompagnons) {
  return FinDesCles(ADegre) + (ACompagnons ? Integer(sizeof(void*)) * 2 * ADegre : 0);
}

// An inner node is a leaf's layout followed by the child references, so leafSize is also their
// offset. For degree 2 that makes 4 key slots and 5 child slots, while a node at rest holds at
// most 3 keys and 4 children.
constexpr Integer TailleInterne(Integer ADegre, bool ACompagnons) {
  return TailleFeuille(ADegre, ACompagnons) + Integer(sizeof(Node*)) * (2 * ADegre + 1);
}

// FDegre is the first member declared, so the degree is checked before the allocators and the
// parameters are built from it. With degree 1, minkeys would be 0 and a leaf below the root could
// stay empty.
Integer DegreVerifie(Integer ADegre) {
  if (ADegre < 2 || ADegre > 1 << 20) LeverArgumentInvalide();
  return ADegre;
}

const Node* FeuilleLaPlusAGauche(const Node* ANoeud) {
  while (!ANoeud->EstFeuille())
    ANoeud = ANoeud->children[0];
  return ANoeud;
}

Cardinal PlusPetiteValeur(const Node* ANoeud) { return FeuilleLaPlusAGauche(ANoeud)->Keys()[0]; }

}  // namespace

BTreeSet::BTreeSet(Integer ADegree, NodeComparer AComparer, NodeCompagnon ACompagnon)
    : FDegre(DegreVerifie(ADegree)),
      FAllocInner(TailleInterne(ADegree, bool(ACompagnon)), 16),
      FAllocLeaf(TailleFeuille(ADegree, bool(ACompagnon)), 16),
      FParams{TailleInterne(ADegree, bool(ACompagnon)),
              TailleFeuille(ADegree, bool(ACompagnon)),
              ADegree - 1,
              2 * ADegree - 1,
              std::move(AComparer),
              std::move(ACompagnon),
              0},
      FRoot(NouvelleFeuille()) {
  // The offset stays 0 without companions, and that 0 is what the other methods test before
  // touching a companion.
  if (FParams.compagnon) FParams.compagnonsOffset = FinDesCles(ADegree);
}

// Defined here, where TJournalRollbackTree is a complete type, as the unique_ptr needs in order to
// delete it.
BTreeSet::~BTreeSet() = default;

void BTreeSet::NotifierChangement() {}

// The zero fill is what makes this a leaf: children is nil, the counts are 0 and there are no
// links yet.
Node* BTreeSet::NouvelleFeuille() { return static_cast<Node*>(FAllocLeaf.ZeroAlloc()); }

Node* BTreeSet::NouveauNoeudInterne() {
  auto* Noeud = static_cast<Node*>(FAllocInner.ZeroAlloc());
  // The references live in the node's own item, so they are released with it. Setting this pointer
  // is also what makes EstFeuille answer false.
  Noeud->children = reinterpret_cast<Node**>(reinterpret_cast<std::byte*>(Noeud) + FParams.leafSize);
  return Noeud;
}

void BTreeSet::DeplacerCles(const Node* ASource, Integer ADebut, Integer AFin, Node* ACible, Integer AVers) const {
  // Empty ranges are ordinary here, for instance when a value is appended to a leaf; a negative
  // count would turn into a huge size_t.
  if (AFin <= ADebut) return;
  const auto Nombre = std::size_t(AFin - ADebut);
  std::memmove(ACible->Keys() + AVers, ASource->Keys() + ADebut, Nombre * sizeof(Cardinal));
  if (FParams.compagnonsOffset != 0)
    std::memmove(Compagnons(ACible) + AVers, Compagnons(ASource) + ADebut, Nombre * sizeof(void*));
}

// The item must return to the allocator it was cut from, because the two free lists recycle items
// of different sizes. The choice reads the node, so its children pointer must still be intact.
void BTreeSet::LibererNoeud(Node* ANoeud) {
  if (ANoeud->EstFeuille())
    FAllocLeaf.Liberer(ANoeud);
  else
    FAllocInner.Liberer(ANoeud);
}

// Children go before their parent, whose references are needed to reach them.
void BTreeSet::LibererArbre(Node* ANoeud) {
  if (!ANoeud->EstFeuille())
    for (Integer I = 0; I <= ANoeud->keysCount; ++I)
      LibererArbre(ANoeud->children[I]);
  LibererNoeud(ANoeud);
}

template <typename F>
decltype(auto) BTreeSet::AvecComparaison(Cardinal AVal, F&& AAction) const {
  // The stored key is passed first and the searched value second, so a negative answer sends the
  // search to the right.
  if (FParams.comparer) return AAction([this, AVal](Cardinal ACle) { return FParams.comparer(ACle, AVal); });
  // Two comparisons rather than a subtraction, which would wrap on unsigned values: 1 against
  // 4000000000 must give -1. Being a separate lambda type, the plain order is searched without a
  // std::function call.
  return AAction([AVal](Cardinal ACle) -> Integer { return ACle < AVal ? -1 : (ACle > AVal ? 1 : 0); });
}

LeafNodeRef BTreeSet::FindNodeRef(Cardinal ASearchVal) const {
  return AvecComparaison(ASearchVal, [this](auto S) { return Localiser(S); });
}

LeafNodeRef BTreeSet::FindNodeRef(const NodeSearcher& ASearcher) const { return Localiser(ASearcher); }

bool BTreeSet::Contains(Cardinal AVal) const {
  return AvecComparaison(AVal, [this](auto S) {
    for (const Node* Noeud = FRoot;;) {
      Integer I;
      // An equal key in an inner node is enough to answer, since each separator is a copy of a
      // value present in a leaf.
      if (btree_detail::ChercherDansNoeud(Noeud, S, I)) return true;
      if (Noeud->EstFeuille()) return false;
      Noeud = Noeud->children[I];
    }
  });
}

bool BTreeSet::Add(Cardinal AVal) {
  // The failed search already gives the insertion place, so the value is compared along one
  // descent only.
  const LeafNodeRef Place = FindNodeRef(AVal);
  if (Place.found) return false;
  InsererA(AVal, Place);
  return true;
}

bool BTreeSet::Remove(Cardinal AVal) {
  const LeafNodeRef Place = FindNodeRef(AVal);
  if (!Place.found) return false;
  SupprimerA(AVal, Place);
  return true;
}

void BTreeSet::Clear() {
  NotifierChangement();
  // When AddClearRestore answers false the journal has kept the tree as its backup, so its nodes
  // must survive; FRoot then simply moves on to a new leaf.
  if (!FJournal || FJournal->AddClearRestore(FRoot, Len())) LibererArbre(FRoot);
  FRoot = NouvelleFeuille();
  if constexpr (VerificationsDebogage) VerifierStructure();
}

// Nodes are filled evenly, as full as the degree allows: a node count of ceil(n / capacity) leaves each at least
// half full. Each level records its nodes' smallest values, which become the separators above them.
void BTreeSet::RemplirDansOrdre(std::span<const Cardinal> AValeurs, std::span<const void* const> ACompagnons) {
  NORVIK_VERIFIER(ACompagnons.empty() || ACompagnons.size() == AValeurs.size());
  Clear();
  const auto Total = Integer(AValeurs.size());
  if (Total == 0) return;
  const Integer Capacite = FParams.maxkeys;
  // Cuts ANombre items into consecutive ranges whose sizes differ by at most one. With 10 values
  // and a capacity of 3 there are 4 nodes, ending at 2, 5, 7 and 10, hence sizes 2, 3, 2, 3. The
  // product is taken in Int64 because it can exceed an Integer.
  const auto Repartir = [](Integer ANombre, Integer ACapacite, auto&& AParNoeud) {
    const Integer Noeuds = (ANombre + ACapacite - 1) / ACapacite;
    for (Integer N = 0, Debut = 0; N < Noeuds; ++N) {
      const Integer Fin = Integer(Int64(ANombre) * (N + 1) / Noeuds);
      AParNoeud(Debut, Fin);
      Debut = Fin;
    }
  };
  std::vector<Node*> Niveau;
  // The smallest value of each node of the level, as a node and index where it lies with its companion.
  std::vector<Node*> Minimums;
  Node* Precedent = nullptr;
  const auto Chainer = [&Precedent](Node* ANoeud) {
    ANoeud->pLeft = Precedent;
    if (Precedent) Precedent->pRight = ANoeud;
    Precedent = ANoeud;
  };
  Repartir(Total, Capacite, [&](Integer ADebut, Integer AFin) {
    // Clear has just left an empty leaf as the root; it becomes the first leaf instead of being
    // lost.
    Node* Feuille = Niveau.empty() ? FRoot : NouvelleFeuille();
    std::copy(AValeurs.begin() + ADebut, AValeurs.begin() + AFin, Feuille->Keys());
    if (!ACompagnons.empty() && FParams.compagnon)
      std::copy(ACompagnons.begin() + ADebut, ACompagnons.begin() + AFin, Compagnons(Feuille));
    else if (FParams.compagnon)
      for (Integer I = ADebut; I < AFin; ++I)
        Compagnons(Feuille)[I - ADebut] = FParams.compagnon(AValeurs[std::size_t(I)]);
    Feuille->keysCount = Feuille->size = AFin - ADebut;
    Chainer(Feuille);
    Niveau.push_back(Feuille);
    Minimums.push_back(Feuille);
  });
  // An inner node of k keys has k + 1 children.
  while (Niveau.size() > 1) {
    std::vector<Node*> Parents, MinimumsParents;
    // The chain restarts on each level, otherwise the first parent would be linked to the last
    // node below.
    Precedent = nullptr;
    Repartir(Integer(Niveau.size()), Capacite + 1, [&](Integer ADebut, Integer AFin) {
      Node* Parent = NouveauNoeudInterne();
      for (Integer I = ADebut; I < AFin; ++I) {
        Node* Enfant = Niveau[std::size_t(I)];
        Parent->children[I - ADebut] = Enfant;
        Enfant->pParent = Parent;
        Parent->size += Enfant->size;
        // The first child has no separator in this parent. Its minimum is handed up through
        // MinimumsParents and becomes a key higher up, unless it is the smallest of the whole set.
        // In the example above, the single parent takes the minima of leaves 1, 2 and 3 as keys 0,
        // 1 and 2.
        if (I > ADebut) DeplacerCles(Minimums[std::size_t(I)], 0, 1, Parent, I - ADebut - 1);
      }
      Parent->keysCount = AFin - ADebut - 1;
      Chainer(Parent);
      Parents.push_back(Parent);
      MinimumsParents.push_back(Minimums[std::size_t(ADebut)]);
    });
    Niveau = std::move(Parents);
    Minimums = std::move(MinimumsParents);
  }
  FRoot = Niveau.front();
  if constexpr (VerificationsDebogage) VerifierStructure();
}

void BTreeSet::InitTrans() {
  if (!FJournal) {
    FJournal = std::make_unique<TJournalRollbackTree>(Integer(sizeof(TDonneesRollback)));
    // The journal frees the trees saved by Clear through this callback. The captured pointer stays
    // good because a set can be neither copied nor moved.
    FJournal->SetBackupMemFree([this](void* ARacine) { LibererArbre(static_cast<Node*>(ARacine)); });
  }
  FJournal->InitNewTrans();
}

void BTreeSet::Commit() { ValiderNiveauJournal(FJournal); }

void BTreeSet::Rollback() {
  if (!FJournal) return;
  NotifierChangement();
  // A logged position is true only of the tree as that change left it, so the changes have to be
  // undone from the last to the first.
  AnnulerNiveauJournal(FJournal, [this](const TypeOpRollback& AOp) {
    switch (AOp.Genre) {
    case TypeGenreRollback::opDel: {
      const LeafNodeRef Place = FindNThElementNodeRef(AOp.Donnees.Indice);
      // The journal names a position that an insertion filled.
      NORVIK_VERIFIER(Place.found);
      SupprimerA(ValeurA(Place), Place);
      break;
    }
    case TypeGenreRollback::opInsert:
      // The companion comes from the journal: what it designates may not be reachable from the value yet.
      InsererAvecCompagnon(Cardinal(AOp.Donnees.Vers), reinterpret_cast<const void*>(AOp.Donnees.Valeur),
                           FindNThElementNodeRef(AOp.Donnees.Indice));
      break;
    case TypeGenreRollback::opRestore:
      LibererArbre(FRoot);
      FRoot = static_cast<Node*>(AOp.Stockage());
      break;
    // The set logs insertions, deletions and clearings only, so these kinds have nothing to undo.
    case TypeGenreRollback::opMove:
    case TypeGenreRollback::opSet: break;
    }
  });
  if constexpr (VerificationsDebogage) VerifierStructure();
}

Node* BTreeSet::PremiereFeuille() const {
  Node* Noeud = FRoot;
  while (!Noeud->EstFeuille())
    Noeud = Noeud->children[0];
  return Noeud;
}

Node* BTreeSet::DerniereFeuille() const {
  Node* Noeud = FRoot;
  while (!Noeud->EstFeuille())
    Noeud = Noeud->children[Noeud->keysCount];
  return Noeud;
}

QList<Cardinal> BTreeSet::GetItems() const {
  QList<Cardinal> Valeurs(Len());
  Cardinal* P = Valeurs.data();
  // The list was sized from the root's count, so the leaves' key counts must add up to exactly
  // that or the copy would run past its end.
  for (const Node* Feuille = PremiereFeuille(); Feuille; Feuille = Feuille->pRight)
    P = std::copy(Feuille->Keys(), Feuille->Keys() + Feuille->keysCount, P);
  return Valeurs;
}

Cardinal BTreeSet::FindNThElement(Integer N) const {
  const LeafNodeRef Place = FindNThElementNodeRef(N);
  return Place.found ? Place.node->Keys()[Place.index] : 0;
}

LeafNodeRef BTreeSet::FindNThElementNodeRef(Integer N) const {
  if (N < 1) return {PremiereFeuille(), -1, false};
  if (N > Len()) {
    Node* Derniere = DerniereFeuille();
    // For N = Len + 1 this is the last leaf's keysCount, the place where a value is appended: with
    // 5 values, 2 of them in the last leaf, N = 6 gives 6 - 5 + 2 - 1 = 2. Rollback relies on it
    // to put back a deleted last value.
    return {Derniere, N - Len() + Derniere->keysCount - 1, false};
  }
  Node* Noeud = FRoot;
  // Skips whole subtrees by their size. With leaves of 2, 3, 2 and 3 values, N = 6 becomes 4, then
  // 1, and stops in the third leaf at index 0.
  while (!Noeud->EstFeuille()) {
    Integer I = 0;
    while (N > Noeud->children[I]->size)
      N -= Noeud->children[I++]->size;
    Noeud = Noeud->children[I];
  }
  return {Noeud, N - 1, true};
}

Integer BTreeSet::IndiceEnfant(const Node* AParent, const Node* AEnfant) {
  Node* const* Enfants = AParent->children;
  // AEnfant must be a child of AParent; otherwise the answer is keysCount + 1, which is no child's
  // index.
  return Integer(std::find(Enfants, Enfants + AParent->keysCount + 1, AEnfant) - Enfants);
}

// The separator naming a leaf's smallest value sits in the first ancestor where the path is not a first child.
void BTreeSet::MettreAJourSeparateur(Node* AFeuille) const {
  Node* Noeud = AFeuille;
  for (Node* Parent = Noeud->pParent; Parent; Noeud = Parent, Parent = Parent->pParent) {
    const Integer I = IndiceEnfant(Parent, Noeud);
    // If the index is 0 all the way up, the leaf is the first of its level and no separator names
    // its smallest value.
    if (I > 0) {
      DeplacerCles(AFeuille, 0, 1, Parent, I - 1);
      return;
    }
  }
}

void BTreeSet::InsererA(Cardinal AVal, const LeafNodeRef& APlace) {
  InsererAvecCompagnon(AVal, FParams.compagnon ? FParams.compagnon(AVal) : nullptr, APlace);
}

void BTreeSet::InsererAvecCompagnon(Cardinal AVal, const void* ACompagnon, const LeafNodeRef& APlace) {
  NORVIK_VERIFIER_DEBOGAGE(APlace.index >= 0 && APlace.index <= APlace.node->keysCount);
  NotifierChangement();
  // The position the place has now is the one the new value will occupy, and undoing means
  // deleting there. It is taken first because a split may move the value to another leaf.
  if (FJournal) FJournal->AjouterOperation(TypeGenreRollback::opDel, PositionDe(APlace), 0, Integer(AVal));
  Node* Feuille = APlace.node;
  // The leaf may already hold maxkeys values: the spare slot takes the extra one until the split
  // below.
  DeplacerCles(Feuille, APlace.index, Feuille->keysCount, Feuille, APlace.index + 1);
  Feuille->Keys()[APlace.index] = AVal;
  if (FParams.compagnonsOffset != 0) Compagnons(Feuille)[APlace.index] = ACompagnon;
  ++Feuille->keysCount;
  // The sizes must be right before any split, since Scinder shares out the sizes it finds.
  for (Node* N = Feuille; N; N = N->pParent)
    ++N->size;
  // A search ends at index 0 only in the first leaf, which no separator names. A place found by
  // position, as in Rollback, can be the start of any leaf, and then the separator must follow.
  if (APlace.index == 0) MettreAJourSeparateur(Feuille);
  // The parent is read after Scinder, which creates one for a root; each split adds a key to the
  // parent, which may overflow in turn.
  for (Node* N = Feuille; N && N->keysCount > FParams.maxkeys; N = N->pParent)
    Scinder(N);
  if constexpr (VerificationsDebogage) VerifierStructure();
}

// Splits a node holding 2d keys, one too many, and gives its parent one more key and child. The
// parent may then overflow itself, which the caller's loop handles. No ancestor's size changes, as
// the values stay below the same parent.
void BTreeSet::Scinder(Node* ANoeud) {
  // The new root starts with no key and a single child, a state that lasts only until the
  // separator is added below.
  if (!ANoeud->pParent) {
    FRoot = NouveauNoeudInterne();
    FRoot->children[0] = ANoeud;
    FRoot->size = ANoeud->size;
    ANoeud->pParent = FRoot;
  }
  Node* Parent = ANoeud->pParent;
  const Integer I = IndiceEnfant(Parent, ANoeud);
  const Integer D = FDegre;
  Node* Nouveau = ANoeud->EstFeuille() ? NouvelleFeuille() : NouveauNoeudInterne();
  Nouveau->pParent = Parent;
  Nouveau->pLeft = ANoeud;
  Nouveau->pRight = ANoeud->pRight;
  if (ANoeud->pRight) ANoeud->pRight->pLeft = Nouveau;
  ANoeud->pRight = Nouveau;

  // The node and the index of the key that goes up.
  const Node* Source;
  Integer Separateur;
  if (ANoeud->EstFeuille()) {
    // With degree 2, a leaf of 4 keys keeps keys 0 and 1 and gives away 2 and 3; key 2 is also
    // copied up as the new leaf's smallest value.
    DeplacerCles(ANoeud, D, 2 * D, Nouveau, 0);
    ANoeud->keysCount = ANoeud->size = D;
    Nouveau->keysCount = Nouveau->size = D;
    Source = Nouveau;
    Separateur = 0;
  } else {
    // An inner separator moves up instead of being copied. With degree 2, of 4 keys and 5 children
    // the node keeps keys 0 and 1 with children 0 to 2, key 2 goes up, and the new node gets key 3
    // with children 3 and 4.
    DeplacerCles(ANoeud, D + 1, 2 * D, Nouveau, 0);
    std::copy(ANoeud->children + D + 1, ANoeud->children + 2 * D + 1, Nouveau->children);
    for (Integer K = 0; K < D; ++K) {
      Nouveau->children[K]->pParent = Nouveau;
      Nouveau->size += Nouveau->children[K]->size;
    }
    ANoeud->size -= Nouveau->size;
    ANoeud->keysCount = D;
    Nouveau->keysCount = D - 1;
    // Key D stays in place past the node's count.
    Source = ANoeud;
    Separateur = D;
  }
  DeplacerCles(Parent, I, Parent->keysCount, Parent, I + 1);
  DeplacerCles(Source, Separateur, Separateur + 1, Parent, I);
  // The references shift right over themselves, so they are moved from the end. keysCount is still
  // the old count here and grows only once both shifts are done.
  std::move_backward(Parent->children + I + 1, Parent->children + Parent->keysCount + 1,
                     Parent->children + Parent->keysCount + 2);
  Parent->children[I + 1] = Nouveau;
  ++Parent->keysCount;
}

// The value argument is ignored: what is deleted and logged is whatever lies at the place.
void BTreeSet::SupprimerA(Cardinal, const LeafNodeRef& APlace) {
  if (!APlace.found) return;
  NotifierChangement();
  if (FJournal)
    FJournal->AjouterOperation(TypeGenreRollback::opInsert, PositionDe(APlace),
                               reinterpret_cast<UInt64>(CompagnonA(APlace)), Integer(ValeurA(APlace)));
  Node* Feuille = APlace.node;
  DeplacerCles(Feuille, APlace.index + 1, Feuille->keysCount, Feuille, APlace.index);
  --Feuille->keysCount;
  for (Node* N = Feuille; N; N = N->pParent)
    --N->size;
  const bool Videe = Feuille->keysCount == 0;
  // Done before rebalancing, which may merge this leaf away. An emptied leaf has no first key to
  // copy and is dealt with afterwards; below the root that happens only with degree 2, where
  // minkeys is 1.
  if (APlace.index == 0 && !Videe) MettreAJourSeparateur(Feuille);

  // Once this is true, Feuille has been released and must not be read, hence its test ahead of
  // keysCount below.
  bool FusionneAGauche = false;
  Node* Parent = Reequilibrer(Feuille, FusionneAGauche);
  // A leaf emptied then refilled from its right has a new smallest value to name above it.
  if (Videe && !FusionneAGauche && Feuille->keysCount > 0) MettreAJourSeparateur(Feuille);
  // Only a merge takes a key from the parent, so the climb stops at the first node that borrows,
  // has enough keys or is the root.
  while (Parent)
    Parent = Reequilibrer(Parent, FusionneAGauche);

  // A merge of the root's last two children leaves it with one child and no key. That child
  // becomes the root, and its parent link must be nil because the upward walks stop there.
  if (!FRoot->EstFeuille() && FRoot->keysCount == 0) {
    Node* Ancienne = FRoot;
    FRoot = Ancienne->children[0];
    FRoot->pParent = nullptr;
    LibererNoeud(Ancienne);
  }
  if constexpr (VerificationsDebogage) VerifierStructure();
}

Node* BTreeSet::Reequilibrer(Node* ANoeud, bool& AFusionneAGauche) {
  AFusionneAGauche = false;
  Node* Parent = ANoeud->pParent;
  if (!Parent || ANoeud->keysCount >= FParams.minkeys) return nullptr;
  const Integer I = IndiceEnfant(Parent, ANoeud);
  Node* Gauche = I > 0 ? Parent->children[I - 1] : nullptr;
  Node* Droite = I < Parent->keysCount ? Parent->children[I + 1] : nullptr;
  // Borrowing is tried before merging because it leaves the parent's key count unchanged and so
  // ends the rebalancing.
  if (Gauche && Gauche->keysCount > FParams.minkeys) {
    EmprunterAGauche(ANoeud, Gauche, Parent, I - 1);
    return nullptr;
  }
  if (Droite && Droite->keysCount > FParams.minkeys) {
    EmprunterADroite(ANoeud, Droite, Parent, I);
    return nullptr;
  }
  // Neither neighbour can spare a key, so a merge fits: at most (d - 2) + (d - 1) keys, plus the
  // separator between inner nodes, makes 2d - 2, under the limit of 2d - 1. Without a left
  // neighbour there is a right one, since a parent has at least one key and so two children.
  if (Gauche) {
    Fusionner(Gauche, ANoeud, Parent, I - 1);
    AFusionneAGauche = true;
  } else {
    Fusionner(ANoeud, Droite, Parent, I);
  }
  return Parent;
}

void BTreeSet::EmprunterAGauche(Node* ANoeud, Node* AGauche, Node* AParent, Integer ASeparateur) {
  DeplacerCles(ANoeud, 0, ANoeud->keysCount, ANoeud, 1);
  const Integer Derniere = AGauche->keysCount - 1;
  Integer Taille = 1;
  if (ANoeud->EstFeuille()) {
    DeplacerCles(AGauche, Derniere, Derniere + 1, ANoeud, 0);
    DeplacerCles(ANoeud, 0, 1, AParent, ASeparateur);
  } else {
    Node** Enfants = ANoeud->children;
    std::move_backward(Enfants, Enfants + ANoeud->keysCount + 1, Enfants + ANoeud->keysCount + 2);
    // The keys turn through the parent: the separator comes down to name the node's former first
    // child, now second, and the left node's last key goes up to name the child that moved. The
    // separator has to be copied down before it is overwritten.
    DeplacerCles(AParent, ASeparateur, ASeparateur + 1, ANoeud, 0);
    Enfants[0] = AGauche->children[AGauche->keysCount];
    Enfants[0]->pParent = ANoeud;
    Taille = Enfants[0]->size;
    DeplacerCles(AGauche, Derniere, Derniere + 1, AParent, ASeparateur);
  }
  --AGauche->keysCount;
  ++ANoeud->keysCount;
  AGauche->size -= Taille;
  ANoeud->size += Taille;
}

void BTreeSet::EmprunterADroite(Node* ANoeud, Node* ADroite, Node* AParent, Integer ASeparateur) {
  Integer Taille = 1;
  if (ANoeud->EstFeuille()) {
    DeplacerCles(ADroite, 0, 1, ANoeud, ANoeud->keysCount);
    // The right leaf is shifted first, so that its key 0 is the new smallest value when it is
    // copied into the separator.
    DeplacerCles(ADroite, 1, ADroite->keysCount, ADroite, 0);
    DeplacerCles(ADroite, 0, 1, AParent, ASeparateur);
  } else {
    // The separator already names the smallest value of the child about to arrive, so it becomes
    // the key in front of it. The right node's key 0 names its second child, soon its first, and
    // takes the separator's place.
    DeplacerCles(AParent, ASeparateur, ASeparateur + 1, ANoeud, ANoeud->keysCount);
    Node* Enfant = ADroite->children[0];
    ANoeud->children[ANoeud->keysCount + 1] = Enfant;
    Enfant->pParent = ANoeud;
    Taille = Enfant->size;
    DeplacerCles(ADroite, 0, 1, AParent, ASeparateur);
    DeplacerCles(ADroite, 1, ADroite->keysCount, ADroite, 0);
    std::move(ADroite->children + 1, ADroite->children + ADroite->keysCount + 1, ADroite->children);
  }
  --ADroite->keysCount;
  ++ANoeud->keysCount;
  ADroite->size -= Taille;
  ANoeud->size += Taille;
}

// ADroite's keys (and for inner nodes the separator and its children) go to AGauche; ADroite is freed.
void BTreeSet::Fusionner(Node* AGauche, Node* ADroite, Node* AParent, Integer ASeparateur) {
  if (AGauche->EstFeuille()) {
    DeplacerCles(ADroite, 0, ADroite->keysCount, AGauche, AGauche->keysCount);
    AGauche->keysCount += ADroite->keysCount;
  } else {
    // The separator comes down between the two key runs because it names the smallest value of
    // ADroite's first child, which now has a key in front of it. Between leaves it is simply
    // dropped, being only a copy.
    DeplacerCles(AParent, ASeparateur, ASeparateur + 1, AGauche, AGauche->keysCount);
    DeplacerCles(ADroite, 0, ADroite->keysCount, AGauche, AGauche->keysCount + 1);
    Node** Enfants = AGauche->children + AGauche->keysCount + 1;
    for (Integer K = 0; K <= ADroite->keysCount; ++K) {
      Enfants[K] = ADroite->children[K];
      Enfants[K]->pParent = AGauche;
    }
    AGauche->keysCount += ADroite->keysCount + 1;
  }
  AGauche->size += ADroite->size;
  AGauche->pRight = ADroite->pRight;
  if (ADroite->pRight) ADroite->pRight->pLeft = AGauche;

  // Separator i and child i + 1, the reference to ADroite, leave the parent together. The parent's
  // size is unchanged, since the values only moved between its children.
  DeplacerCles(AParent, ASeparateur + 1, AParent->keysCount, AParent, ASeparateur);
  std::move(AParent->children + ASeparateur + 2, AParent->children + AParent->keysCount + 1,
            AParent->children + ASeparateur + 1);
  --AParent->keysCount;
  LibererNoeud(ADroite);
}

Integer BTreeSet::PositionDe(const LeafNodeRef& APlace) const {
  const Node* Feuille = APlace.node;
  // In the last leaf the answer needs no climb: with 10 values, 3 of them in this leaf, index 1 is
  // position 10 - 3 + 1 + 1 = 9.
  if (!Feuille->pRight) return Len() - Feuille->keysCount + APlace.index + 1;
  Integer Position = APlace.index + 1;
  // Adds the sizes of the left siblings at each level. The walk stops where the parent changes,
  // because nodes further left are counted through the parent's own siblings. For the third leaf
  // of sizes 2, 3, 2, 3, index 0 gives 1 + 3 + 2 = 6, the reverse of FindNThElementNodeRef.
  for (const Node* N = Feuille; N; N = N->pParent)
    for (const Node* G = N->pLeft; G && G->pParent == N->pParent; G = G->pLeft)
      Position += G->size;
  return Position;
}

Cardinal BTreeSet::ValeurA(const LeafNodeRef& APlace) {
  if (APlace.index < 0 || APlace.index >= APlace.node->keysCount) return 0;
  return APlace.node->Keys()[APlace.index];
}

const void* BTreeSet::CompagnonA(const LeafNodeRef& APlace) const {
  if (FParams.compagnonsOffset == 0 || APlace.index < 0 || APlace.index >= APlace.node->keysCount) return nullptr;
  return Compagnons(APlace.node)[APlace.index];
}

// Also works from index -1, which steps to the leaf's first value. The next leaf needs no
// emptiness test, as only a root leaf can be empty. After False, a further call would start again
// at the beginning of the last leaf.
bool BTreeSet::Suivant(LeafNodeRef& APlace) {
  ++APlace.index;
  if (APlace.index < APlace.node->keysCount) return true;
  if (APlace.node->pRight) {
    APlace.node = APlace.node->pRight;
    APlace.index = 0;
    return true;
  }
  APlace.index = -1;
  return false;
}

void BTreeSet::PasserALaFeuilleSuivante(LeafNodeRef& APlace) {
  // A search for a value lying between two leaves ends past the end of the left one: with leaves
  // 1, 2 and 5, 6, searching 3 gives index 2 of the first, and this moves it to 5. In the last
  // leaf the place is left as it is.
  if (APlace.index >= APlace.node->keysCount && APlace.node->pRight) {
    APlace.node = APlace.node->pRight;
    APlace.index = 0;
  }
}

LeafNodeRef BTreeSet::PlaceApresDernier() const {
  Node* Derniere = DerniereFeuille();
  return {Derniere, Derniere->keysCount, false};
}

// An empty set also answers 0, so IsEmpty is needed to tell that from a stored 0.
Cardinal BTreeSet::Premier() const {
  const Node* Feuille = PremiereFeuille();
  return Feuille->keysCount > 0 ? Feuille->Keys()[0] : 0;
}

Cardinal BTreeSet::Dernier() const {
  const Node* Feuille = DerniereFeuille();
  return Feuille->keysCount > 0 ? Feuille->Keys()[Feuille->keysCount - 1] : 0;
}

void BTreeSet::VerifierStructure() const {
  NORVIK_VERIFIER(FRoot->pParent == nullptr);
  // Goes down one level at a time, so that each node's links can be compared with its real
  // neighbours in the list. Leaves add nothing to the next level, which ends the loop.
  std::vector<const Node*> Niveau{FRoot};
  while (!Niveau.empty()) {
    const bool Feuilles = Niveau.front()->EstFeuille();
    std::vector<const Node*> Suivant;
    for (std::size_t I = 0; I < Niveau.size(); ++I) {
      const Node* const Noeud = Niveau[I];
      NORVIK_VERIFIER(Noeud->EstFeuille() == Feuilles);
      NORVIK_VERIFIER(Noeud->pLeft == (I > 0 ? Niveau[I - 1] : nullptr));
      NORVIK_VERIFIER(Noeud->pRight == (I + 1 < Niveau.size() ? Niveau[I + 1] : nullptr));
      NORVIK_VERIFIER(Noeud->keysCount <= FParams.maxkeys);
      NORVIK_VERIFIER(Noeud->keysCount >= (Noeud == FRoot ? 0 : FParams.minkeys));
      if (Feuilles) {
        NORVIK_VERIFIER(Noeud->size == Noeud->keysCount);
        continue;
      }
      Integer Total = 0;
      for (Integer K = 0; K <= Noeud->keysCount; ++K) {
        const Node* const Enfant = Noeud->children[K];
        NORVIK_VERIFIER(Enfant->pParent == Noeud);
        NORVIK_VERIFIER(K == 0 || Noeud->Keys()[K - 1] == PlusPetiteValeur(Enfant));
        NORVIK_VERIFIER(K == 0 || FParams.compagnonsOffset == 0 ||
                        Compagnons(Noeud)[K - 1] == Compagnons(FeuilleLaPlusAGauche(Enfant))[0]);
        Total += Enfant->size;
        Suivant.push_back(Enfant);
      }
      NORVIK_VERIFIER(Noeud->size == Total);
    }
    Niveau = std::move(Suivant);
  }
  // The sizes hold: the leaves' values can be read.
  if (!FParams.comparer) {
    const QList<Cardinal> Valeurs = GetItems();
    // greater_equal makes an equal pair a failure too, so duplicates are caught as well as values
    // out of order.
    NORVIK_VERIFIER(std::adjacent_find(Valeurs.cbegin(), Valeurs.cend(), std::greater_equal<>()) == Valeurs.cend());
  }
}
