#pragma once
// BTreeSet: a sorted set of 32-bit values in a B+ tree with order statistics. Every node knows how many
// values its subtree holds, so the value at a position and the position of a value cost one descent. The
// order comes from a callback, so that an index can order numbers by the contents they designate; places
// (leaf and index) let its owner insert and delete without calling the comparison again. Changes can be
// journalled in nested transactions and are undone by position, so a rollback never compares.
//
// A set may keep beside each value a companion, the address that its comparison reads first (an index keeps
// the content the number designates): a search that reads companions touches the node and what they point to,
// not a second table on the way.

#include "noyau/conteneurs/AllocateurParBloc.h"
#include "noyau/conteneurs/Bissection.h"

#include <QList>

#include <functional>
#include <cstddef>
#include <memory>
#include <span>

class TJournalRollbackTree;

// Negative, zero or positive; without one the set uses plain unsigned order.
using NodeComparer = std::function<Integer(Cardinal AVal1, Cardinal AVal2)>;
// One-sided comparison of a stored value against what is searched.
using NodeSearcher = std::function<Integer(Cardinal AVal)>;
// The companion of a value, asked when the value enters the set; it must stay valid while the value is there.
using NodeCompagnon = std::function<const void*(Cardinal AVal)>;

// Header of a node; the keys follow it, then the companions when the set keeps them, then, in an inner node,
// the child references.
struct Node {
  Node** children;  // nil in a leaf
  Integer size;     // values in the subtree
  Integer keysCount;
  Node* pParent;
  Node* pLeft;  // previous node of the same level
  Node* pRight;

  Cardinal* Keys() { return reinterpret_cast<Cardinal*>(this + 1); }
  const Cardinal* Keys() const { return reinterpret_cast<const Cardinal*>(this + 1); }
  bool EstFeuille() const { return children == nullptr; }
};

// A place in a leaf: index -1 before the start, keysCount past the end.
struct LeafNodeRef {
  Node* node = nullptr;
  Integer index = -1;
  bool found = false;
};

struct TreeParams {
  Integer innerSize;
  Integer leafSize;
  Integer minkeys;
  Integer maxkeys;
  NodeComparer comparer;
  NodeCompagnon compagnon;
  Integer compagnonsOffset;  // from the start of a node; 0 without companions
};

namespace btree_detail {

// Bisection over a node's keys: the equal key's index, or the insertion index.
template <typename S>
bool ChercherDansNoeud(const Node* ANoeud, S& ASearcher, Integer& AIndice) {
  const Cardinal* Cles = ANoeud->Keys();
  return Bissecter(
      0, ANoeud->keysCount - 1, [&](Integer I) { return ASearcher(Cles[I]); }, AIndice);
}

}  // namespace btree_detail

class BTreeSet {
public:
  // Degree d: at most 2d - 1 values a node, at least d - 1 in every node but the root; d >= 2. With
  // ACompagnon, each value keeps the companion it gives.
  explicit BTreeSet(Integer ADegree, NodeComparer AComparer = nullptr, NodeCompagnon ACompagnon = nullptr);
  BTreeSet(const BTreeSet&) = delete;
  BTreeSet& operator=(const BTreeSet&) = delete;
  virtual ~BTreeSet();

  Integer Len() const { return FRoot->size; }
  bool IsEmpty() const { return Len() == 0; }
  bool Contains(Cardinal AVal) const;
  // False when an equal value is already there.
  bool Add(Cardinal AVal);
  bool Remove(Cardinal AVal);
  // Inside a transaction the whole tree becomes the level's full backup when the level has none.
  void Clear();
  QList<Cardinal> GetItems() const;
  // Clears, then holds AValeurs, distinct and already in the set's order, built from the leaves up without
  // comparing; journalled as Clear is. ACompagnons, when given, are the values' companions, one each.
  void RemplirDansOrdre(std::span<const Cardinal> AValeurs, std::span<const void* const> ACompagnons = {});
  // The N-th value from 1; 0 when N is outside 1 .. Len.
  Cardinal FindNThElement(Integer N) const;

  LeafNodeRef FindNodeRef(Cardinal ASearchVal) const;
  LeafNodeRef FindNodeRef(const NodeSearcher& ASearcher) const;
  // The same with any callable searcher, inlined where a search is hot.
  template <typename S>
  LeafNodeRef Localiser(S&& ASearcher) const;
  // The same for a set with companions: ASearcher(companion, const Cardinal& value) reads the value only when
  // it needs it.
  template <typename S>
  LeafNodeRef LocaliserParCompagnon(S&& ASearcher) const;
  // Past the end of the last leaf for N > Len, index -1 in the first leaf for N < 1.
  LeafNodeRef FindNThElementNodeRef(Integer N) const;

  // Inserts AVal at APlace, which must be where it belongs.
  void InsererA(Cardinal AVal, const LeafNodeRef& APlace);
  // Deletes the value at APlace when the place was found.
  void SupprimerA(Cardinal AVal, const LeafNodeRef& APlace);
  // The position from 1 of a place.
  Integer PositionDe(const LeafNodeRef& APlace) const;
  // The value at a place, 0 when its index lies outside the leaf.
  static Cardinal ValeurA(const LeafNodeRef& APlace);
  // The companion at a place, nil when its index lies outside the leaf or the set keeps none.
  const void* CompagnonA(const LeafNodeRef& APlace) const;
  // Steps to the next value; after the last, index -1 and False.
  static bool Suivant(LeafNodeRef& APlace);
  // A place past the end of a leaf moves to the start of the next leaf.
  static void PasserALaFeuilleSuivante(LeafNodeRef& APlace);
  LeafNodeRef PlaceApresDernier() const;
  Cardinal Premier() const;
  Cardinal Dernier() const;

  // Nested transactions: Commit keeps the innermost level's changes, Rollback undoes them.
  void InitTrans();
  void Commit();
  void Rollback();
  bool EnTransaction() const { return FJournal != nullptr; }

  const Node* Racine() const { return FRoot; }
  const TreeParams& Params() const { return FParams; }
  // Aborts at the first broken invariant: sizes, key counts, parent and level links, leaves at one depth,
  // inner keys and their companions equal to the smallest value on their right and, without a comparison,
  // values rising from leaf to leaf (a comparison's order depends on what the values designate: its owner
  // checks it). Run after every change when the debug checks are on.
  void VerifierStructure() const;

protected:
  // Called before every insertion, deletion, clearing and rollback.
  virtual void NotifierChangement();

private:
  template <typename F>
  decltype(auto) AvecComparaison(Cardinal AVal, F&& AAction) const;
  // From the root to a leaf; AChercher(node, index) searches one node as ChercherDansNoeud does.
  template <typename F>
  LeafNodeRef Descendre(F&& AChercher) const;
  const void** Compagnons(Node* ANoeud) const {
    return reinterpret_cast<const void**>(reinterpret_cast<std::byte*>(ANoeud) + FParams.compagnonsOffset);
  }
  const void* const* Compagnons(const Node* ANoeud) const {
    return reinterpret_cast<const void* const*>(reinterpret_cast<const std::byte*>(ANoeud) + FParams.compagnonsOffset);
  }
  // Keys (and companions) ADebut .. AFin - 1 of ASource to ACible from AVers; the ranges may overlap.
  void DeplacerCles(const Node* ASource, Integer ADebut, Integer AFin, Node* ACible, Integer AVers) const;
  void InsererAvecCompagnon(Cardinal AVal, const void* ACompagnon, const LeafNodeRef& APlace);

  Node* NouvelleFeuille();
  Node* NouveauNoeudInterne();
  void LibererNoeud(Node* ANoeud);
  void LibererArbre(Node* ANoeud);
  Node* PremiereFeuille() const;
  Node* DerniereFeuille() const;

  static Integer IndiceEnfant(const Node* AParent, const Node* AEnfant);
  // The separator naming AFeuille's smallest value takes its first key.
  void MettreAJourSeparateur(Node* AFeuille) const;
  void Scinder(Node* ANoeud);
  // Answers the parent when it lost a key; AFusionneAGauche tells that ANoeud was merged away.
  Node* Reequilibrer(Node* ANoeud, bool& AFusionneAGauche);
  void EmprunterAGauche(Node* ANoeud, Node* AGauche, Node* AParent, Integer ASeparateur);
  void EmprunterADroite(Node* ANoeud, Node* ADroite, Node* AParent, Integer ASeparateur);
  void Fusionner(Node* AGauche, Node* ADroite, Node* AParent, Integer ASeparateur);

  Integer FDegre;
  TAllocNodes FAllocInner;
  TAllocNodes FAllocLeaf;
  TreeParams FParams;
  Node* FRoot;
  // Declared after the allocators: freeing it frees the saved trees' nodes into them.
  std::unique_ptr<TJournalRollbackTree> FJournal;
};

template <typename F>
LeafNodeRef BTreeSet::Descendre(F&& AChercher) const {
  Node* Noeud = FRoot;
  for (;;) {
    Integer I;
    const bool Trouve = AChercher(Noeud, I);
    if (Noeud->EstFeuille()) return {Noeud, I, Trouve};
    if (Trouve) {
      // An inner key is the smallest value of the subtree on its right.
      Noeud = Noeud->children[I + 1];
      while (!Noeud->EstFeuille())
        Noeud = Noeud->children[0];
      return {Noeud, 0, true};
    }
    Noeud = Noeud->children[I];
  }
}

template <typename S>
LeafNodeRef BTreeSet::Localiser(S&& ASearcher) const {
  return Descendre([&](const Node* ANoeud, Integer& AIndice) {
    return btree_detail::ChercherDansNoeud(ANoeud, ASearcher, AIndice);
  });
}

template <typename S>
LeafNodeRef BTreeSet::LocaliserParCompagnon(S&& ASearcher) const {
  return Descendre([&](const Node* ANoeud, Integer& AIndice) {
    const Cardinal* Cles = ANoeud->Keys();
    const void* const* LCompagnons = Compagnons(ANoeud);
    // The bisection jumps across the node: its companions are asked for at once rather than line after line.
    const auto* Debut = reinterpret_cast<const std::byte*>(LCompagnons);
    const auto* Fin = reinterpret_cast<const std::byte*>(LCompagnons + ANoeud->keysCount);
    for (const std::byte* Ligne = Debut; Ligne < Fin; Ligne += 64)
      __builtin_prefetch(Ligne);
    // Bissecter's steps; while one companion is compared, the next step's two candidates are asked for.
    Integer Bas = 0, Haut = ANoeud->keysCount - 1;
    while (Bas <= Haut) {
      const Integer Milieu = Bas + (Haut - Bas) / 2;
      if (Bas < Milieu) __builtin_prefetch(LCompagnons[Bas + (Milieu - 1 - Bas) / 2]);
      if (Milieu < Haut) __builtin_prefetch(LCompagnons[Milieu + 1 + (Haut - Milieu - 1) / 2]);
      const Integer C = ASearcher(LCompagnons[Milieu], Cles[Milieu]);
      if (C < 0)
        Bas = Milieu + 1;
      else if (C > 0)
        Haut = Milieu - 1;
      else {
        AIndice = Milieu;
        return true;
      }
    }
    AIndice = Bas;
    return false;
  });
}
