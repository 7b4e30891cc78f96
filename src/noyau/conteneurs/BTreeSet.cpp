#include "noyau/conteneurs/BTreeSet.h"

#include "noyau/conteneurs/GenericsCommun.h"
#include "noyau/conteneurs/JournalRollback.h"
#include "plateforme/Verification.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace {

constexpr Integer Arrondi8(Integer ATaille) { return (ATaille + 7) & ~7; }

constexpr Integer TailleFeuille(Integer ADegre) {
  return Integer(sizeof(Node)) + Integer(sizeof(Cardinal)) * 2 * ADegre;
}

constexpr Integer TailleInterne(Integer ADegre) {
  return Arrondi8(TailleFeuille(ADegre)) + Integer(sizeof(Node*)) * (2 * ADegre + 1);
}

Integer DegreVerifie(Integer ADegre) {
  if (ADegre < 2 || ADegre > 1 << 20)
    LeverArgumentInvalide();
  return ADegre;
}

Cardinal PlusPetiteValeur(const Node* ANoeud) {
  while (!ANoeud->EstFeuille())
    ANoeud = ANoeud->children[0];
  return ANoeud->Keys()[0];
}

}  // namespace

BTreeSet::BTreeSet(Integer degree, NodeComparer AComparer)
    : FDegre(DegreVerifie(degree)),
      FAllocInner(TailleInterne(degree), 16),
      FAllocLeaf(TailleFeuille(degree), 16),
      FParams{TailleInterne(degree), TailleFeuille(degree), degree - 1, 2 * degree - 1, std::move(AComparer)},
      FRoot(NouvelleFeuille()) {}

BTreeSet::~BTreeSet() = default;

void BTreeSet::NotifierChangement() {}

Node* BTreeSet::NouvelleFeuille() { return static_cast<Node*>(FAllocLeaf.ZeroAlloc()); }

Node* BTreeSet::NouveauNoeudInterne() {
  auto* noeud = static_cast<Node*>(FAllocInner.ZeroAlloc());
  noeud->children = reinterpret_cast<Node**>(reinterpret_cast<std::byte*>(noeud) + Arrondi8(FParams.leafSize));
  return noeud;
}

void BTreeSet::LibererNoeud(Node* ANoeud) {
  if (ANoeud->EstFeuille())
    FAllocLeaf.Liberer(ANoeud);
  else
    FAllocInner.Liberer(ANoeud);
}

void BTreeSet::LibererArbre(Node* ANoeud) {
  if (!ANoeud->EstFeuille())
    for (Integer i = 0; i <= ANoeud->keysCount; ++i)
      LibererArbre(ANoeud->children[i]);
  LibererNoeud(ANoeud);
}

template <typename F>
decltype(auto) BTreeSet::AvecComparaison(Cardinal AVal, F&& AAction) const {
  if (FParams.comparer)
    return AAction([this, AVal](Cardinal ACle) { return FParams.comparer(ACle, AVal); });
  return AAction([AVal](Cardinal ACle) -> Integer { return ACle < AVal ? -1 : (ACle > AVal ? 1 : 0); });
}

LeafNodeRef BTreeSet::FindNodeRef(Cardinal ASearchVal) const {
  return AvecComparaison(ASearchVal, [this](auto s) { return Localiser(s); });
}

LeafNodeRef BTreeSet::FindNodeRef(const NodeSearcher& ASearcher) const { return Localiser(ASearcher); }

bool BTreeSet::Contains(Cardinal AVal) const {
  return AvecComparaison(AVal, [this](auto s) {
    for (const Node* noeud = FRoot;;) {
      Integer i;
      if (btree_detail::ChercherDansNoeud(noeud, s, i))
        return true;
      if (noeud->EstFeuille())
        return false;
      noeud = noeud->children[i];
    }
  });
}

bool BTreeSet::Add(Cardinal AVal) {
  const LeafNodeRef place = FindNodeRef(AVal);
  if (place.found)
    return false;
  InsererA(AVal, place);
  return true;
}

bool BTreeSet::Remove(Cardinal AVal) {
  const LeafNodeRef place = FindNodeRef(AVal);
  if (!place.found)
    return false;
  SupprimerA(AVal, place);
  return true;
}

void BTreeSet::Clear() {
  NotifierChangement();
  if (!FJournal || FJournal->AddClearRestore(FRoot, Len()))
    LibererArbre(FRoot);
  FRoot = NouvelleFeuille();
  if constexpr (VerificationsDebogage)
    VerifierStructure();
}

void BTreeSet::InitTrans() {
  if (!FJournal) {
    FJournal = std::make_unique<TJournalRollbackTree>(Integer(sizeof(TDonneesRollback)));
    FJournal->SetBackupMemFree([this](void* ARacine) { LibererArbre(static_cast<Node*>(ARacine)); });
  }
  FJournal->InitNewTrans();
}

void BTreeSet::Commit() { ValiderNiveauJournal(FJournal); }

void BTreeSet::Rollback() {
  if (!FJournal)
    return;
  NotifierChangement();
  AnnulerNiveauJournal(FJournal, [this](const TypeOpRollback& AOp) {
    switch (AOp.Genre) {
      case TypeGenreRollback::opDel: {
        const LeafNodeRef place = FindNThElementNodeRef(AOp.Donnees.Indice);
        // The journal names a position that an insertion filled.
        NORVIK_VERIFIER(place.found);
        SupprimerA(ValeurA(place), place);
        break;
      }
      case TypeGenreRollback::opInsert:
        InsererA(Cardinal(AOp.Donnees.Valeur), FindNThElementNodeRef(AOp.Donnees.Indice));
        break;
      case TypeGenreRollback::opRestore:
        LibererArbre(FRoot);
        FRoot = static_cast<Node*>(AOp.Stockage());
        break;
      case TypeGenreRollback::opMove:
      case TypeGenreRollback::opSet:
        break;
    }
  });
  if constexpr (VerificationsDebogage)
    VerifierStructure();
}

Node* BTreeSet::PremiereFeuille() const {
  Node* noeud = FRoot;
  while (!noeud->EstFeuille())
    noeud = noeud->children[0];
  return noeud;
}

Node* BTreeSet::DerniereFeuille() const {
  Node* noeud = FRoot;
  while (!noeud->EstFeuille())
    noeud = noeud->children[noeud->keysCount];
  return noeud;
}

QList<Cardinal> BTreeSet::GetItems() const {
  QList<Cardinal> valeurs(Len());
  Cardinal* p = valeurs.data();
  for (const Node* feuille = PremiereFeuille(); feuille; feuille = feuille->pRight)
    p = std::copy(feuille->Keys(), feuille->Keys() + feuille->keysCount, p);
  return valeurs;
}

Cardinal BTreeSet::FindNThElement(Integer N) const {
  const LeafNodeRef place = FindNThElementNodeRef(N);
  return place.found ? place.node->Keys()[place.index] : 0;
}

LeafNodeRef BTreeSet::FindNThElementNodeRef(Integer N) const {
  if (N < 1)
    return {PremiereFeuille(), -1, false};
  if (N > Len()) {
    Node* derniere = DerniereFeuille();
    return {derniere, N - Len() + derniere->keysCount - 1, false};
  }
  Node* noeud = FRoot;
  while (!noeud->EstFeuille()) {
    Integer i = 0;
    while (N > noeud->children[i]->size)
      N -= noeud->children[i++]->size;
    noeud = noeud->children[i];
  }
  return {noeud, N - 1, true};
}

Integer BTreeSet::IndiceEnfant(const Node* AParent, const Node* AEnfant) {
  Node* const* enfants = AParent->children;
  return Integer(std::find(enfants, enfants + AParent->keysCount + 1, AEnfant) - enfants);
}

// The separator naming ANoeud's smallest value sits in the first ancestor where the path is not a first child.
void BTreeSet::MettreAJourSeparateur(Node* ANoeud, Cardinal AValeur) {
  for (Node* parent = ANoeud->pParent; parent; ANoeud = parent, parent = parent->pParent) {
    const Integer i = IndiceEnfant(parent, ANoeud);
    if (i > 0) {
      parent->Keys()[i - 1] = AValeur;
      return;
    }
  }
}

void BTreeSet::InsererA(Cardinal AVal, const LeafNodeRef& APlace) {
  NORVIK_VERIFIER_DEBOGAGE(APlace.index >= 0 && APlace.index <= APlace.node->keysCount);
  NotifierChangement();
  if (FJournal)
    FJournal->AjouterOperation(TypeGenreRollback::opDel, PositionDe(APlace), AVal);
  Node* feuille = APlace.node;
  Cardinal* cles = feuille->Keys();
  std::move_backward(cles + APlace.index, cles + feuille->keysCount, cles + feuille->keysCount + 1);
  cles[APlace.index] = AVal;
  ++feuille->keysCount;
  for (Node* n = feuille; n; n = n->pParent)
    ++n->size;
  if (APlace.index == 0)
    MettreAJourSeparateur(feuille, AVal);
  for (Node* n = feuille; n && n->keysCount > FParams.maxkeys; n = n->pParent)
    Scinder(n);
  if constexpr (VerificationsDebogage)
    VerifierStructure();
}

void BTreeSet::Scinder(Node* ANoeud) {
  if (!ANoeud->pParent) {
    FRoot = NouveauNoeudInterne();
    FRoot->children[0] = ANoeud;
    FRoot->size = ANoeud->size;
    ANoeud->pParent = FRoot;
  }
  Node* parent = ANoeud->pParent;
  const Integer i = IndiceEnfant(parent, ANoeud);
  const Integer d = FDegre;
  Node* nouveau = ANoeud->EstFeuille() ? NouvelleFeuille() : NouveauNoeudInterne();
  nouveau->pParent = parent;
  nouveau->pLeft = ANoeud;
  nouveau->pRight = ANoeud->pRight;
  if (ANoeud->pRight)
    ANoeud->pRight->pLeft = nouveau;
  ANoeud->pRight = nouveau;

  Cardinal separateur;
  if (ANoeud->EstFeuille()) {
    std::copy(ANoeud->Keys() + d, ANoeud->Keys() + 2 * d, nouveau->Keys());
    ANoeud->keysCount = ANoeud->size = d;
    nouveau->keysCount = nouveau->size = d;
    separateur = nouveau->Keys()[0];
  } else {
    separateur = ANoeud->Keys()[d];
    std::copy(ANoeud->Keys() + d + 1, ANoeud->Keys() + 2 * d, nouveau->Keys());
    std::copy(ANoeud->children + d + 1, ANoeud->children + 2 * d + 1, nouveau->children);
    for (Integer k = 0; k < d; ++k) {
      nouveau->children[k]->pParent = nouveau;
      nouveau->size += nouveau->children[k]->size;
    }
    ANoeud->size -= nouveau->size;
    ANoeud->keysCount = d;
    nouveau->keysCount = d - 1;
  }
  Cardinal* cles = parent->Keys();
  std::move_backward(cles + i, cles + parent->keysCount, cles + parent->keysCount + 1);
  cles[i] = separateur;
  std::move_backward(parent->children + i + 1, parent->children + parent->keysCount + 1,
                     parent->children + parent->keysCount + 2);
  parent->children[i + 1] = nouveau;
  ++parent->keysCount;
}

void BTreeSet::SupprimerA(Cardinal, const LeafNodeRef& APlace) {
  if (!APlace.found)
    return;
  NotifierChangement();
  if (FJournal)
    FJournal->AjouterOperation(TypeGenreRollback::opInsert, PositionDe(APlace), ValeurA(APlace));
  Node* feuille = APlace.node;
  Cardinal* cles = feuille->Keys();
  std::move(cles + APlace.index + 1, cles + feuille->keysCount, cles + APlace.index);
  --feuille->keysCount;
  for (Node* n = feuille; n; n = n->pParent)
    --n->size;
  const bool videe = feuille->keysCount == 0;
  if (APlace.index == 0 && !videe)
    MettreAJourSeparateur(feuille, cles[0]);

  bool fusionneAGauche = false;
  Node* parent = Reequilibrer(feuille, fusionneAGauche);
  // A leaf emptied then refilled from its right has a new smallest value to name above it.
  if (videe && !fusionneAGauche && feuille->keysCount > 0)
    MettreAJourSeparateur(feuille, cles[0]);
  while (parent)
    parent = Reequilibrer(parent, fusionneAGauche);

  if (!FRoot->EstFeuille() && FRoot->keysCount == 0) {
    Node* ancienne = FRoot;
    FRoot = ancienne->children[0];
    FRoot->pParent = nullptr;
    LibererNoeud(ancienne);
  }
  if constexpr (VerificationsDebogage)
    VerifierStructure();
}

Node* BTreeSet::Reequilibrer(Node* ANoeud, bool& AFusionneAGauche) {
  AFusionneAGauche = false;
  Node* parent = ANoeud->pParent;
  if (!parent || ANoeud->keysCount >= FParams.minkeys)
    return nullptr;
  const Integer i = IndiceEnfant(parent, ANoeud);
  Node* gauche = i > 0 ? parent->children[i - 1] : nullptr;
  Node* droite = i < parent->keysCount ? parent->children[i + 1] : nullptr;
  if (gauche && gauche->keysCount > FParams.minkeys) {
    EmprunterAGauche(ANoeud, gauche, parent, i - 1);
    return nullptr;
  }
  if (droite && droite->keysCount > FParams.minkeys) {
    EmprunterADroite(ANoeud, droite, parent, i);
    return nullptr;
  }
  if (gauche) {
    Fusionner(gauche, ANoeud, parent, i - 1);
    AFusionneAGauche = true;
  } else {
    Fusionner(ANoeud, droite, parent, i);
  }
  return parent;
}

void BTreeSet::EmprunterAGauche(Node* ANoeud, Node* AGauche, Node* AParent, Integer ASeparateur) {
  Cardinal* cles = ANoeud->Keys();
  std::move_backward(cles, cles + ANoeud->keysCount, cles + ANoeud->keysCount + 1);
  Integer taille = 1;
  if (ANoeud->EstFeuille()) {
    cles[0] = AGauche->Keys()[AGauche->keysCount - 1];
    AParent->Keys()[ASeparateur] = cles[0];
  } else {
    Node** enfants = ANoeud->children;
    std::move_backward(enfants, enfants + ANoeud->keysCount + 1, enfants + ANoeud->keysCount + 2);
    cles[0] = AParent->Keys()[ASeparateur];
    enfants[0] = AGauche->children[AGauche->keysCount];
    enfants[0]->pParent = ANoeud;
    taille = enfants[0]->size;
    AParent->Keys()[ASeparateur] = AGauche->Keys()[AGauche->keysCount - 1];
  }
  --AGauche->keysCount;
  ++ANoeud->keysCount;
  AGauche->size -= taille;
  ANoeud->size += taille;
}

void BTreeSet::EmprunterADroite(Node* ANoeud, Node* ADroite, Node* AParent, Integer ASeparateur) {
  Cardinal* clesDroite = ADroite->Keys();
  Integer taille = 1;
  if (ANoeud->EstFeuille()) {
    ANoeud->Keys()[ANoeud->keysCount] = clesDroite[0];
    std::move(clesDroite + 1, clesDroite + ADroite->keysCount, clesDroite);
    AParent->Keys()[ASeparateur] = clesDroite[0];
  } else {
    ANoeud->Keys()[ANoeud->keysCount] = AParent->Keys()[ASeparateur];
    Node* enfant = ADroite->children[0];
    ANoeud->children[ANoeud->keysCount + 1] = enfant;
    enfant->pParent = ANoeud;
    taille = enfant->size;
    AParent->Keys()[ASeparateur] = clesDroite[0];
    std::move(clesDroite + 1, clesDroite + ADroite->keysCount, clesDroite);
    std::move(ADroite->children + 1, ADroite->children + ADroite->keysCount + 1, ADroite->children);
  }
  --ADroite->keysCount;
  ++ANoeud->keysCount;
  ADroite->size -= taille;
  ANoeud->size += taille;
}

// ADroite's keys (and for inner nodes the separator and its children) go to AGauche; ADroite is freed.
void BTreeSet::Fusionner(Node* AGauche, Node* ADroite, Node* AParent, Integer ASeparateur) {
  Cardinal* cles = AGauche->Keys();
  if (AGauche->EstFeuille()) {
    std::copy(ADroite->Keys(), ADroite->Keys() + ADroite->keysCount, cles + AGauche->keysCount);
    AGauche->keysCount += ADroite->keysCount;
  } else {
    cles[AGauche->keysCount] = AParent->Keys()[ASeparateur];
    std::copy(ADroite->Keys(), ADroite->Keys() + ADroite->keysCount, cles + AGauche->keysCount + 1);
    Node** enfants = AGauche->children + AGauche->keysCount + 1;
    for (Integer k = 0; k <= ADroite->keysCount; ++k) {
      enfants[k] = ADroite->children[k];
      enfants[k]->pParent = AGauche;
    }
    AGauche->keysCount += ADroite->keysCount + 1;
  }
  AGauche->size += ADroite->size;
  AGauche->pRight = ADroite->pRight;
  if (ADroite->pRight)
    ADroite->pRight->pLeft = AGauche;

  Cardinal* clesParent = AParent->Keys();
  std::move(clesParent + ASeparateur + 1, clesParent + AParent->keysCount, clesParent + ASeparateur);
  std::move(AParent->children + ASeparateur + 2, AParent->children + AParent->keysCount + 1,
            AParent->children + ASeparateur + 1);
  --AParent->keysCount;
  LibererNoeud(ADroite);
}

Integer BTreeSet::PositionDe(const LeafNodeRef& APlace) const {
  const Node* feuille = APlace.node;
  if (!feuille->pRight)
    return Len() - feuille->keysCount + APlace.index + 1;
  Integer position = APlace.index + 1;
  for (const Node* n = feuille; n; n = n->pParent)
    for (const Node* g = n->pLeft; g && g->pParent == n->pParent; g = g->pLeft)
      position += g->size;
  return position;
}

Cardinal BTreeSet::ValeurA(const LeafNodeRef& APlace) {
  if (APlace.index < 0 || APlace.index >= APlace.node->keysCount)
    return 0;
  return APlace.node->Keys()[APlace.index];
}

bool BTreeSet::Suivant(LeafNodeRef& APlace) {
  ++APlace.index;
  if (APlace.index < APlace.node->keysCount)
    return true;
  if (APlace.node->pRight) {
    APlace.node = APlace.node->pRight;
    APlace.index = 0;
    return true;
  }
  APlace.index = -1;
  return false;
}

void BTreeSet::PasserALaFeuilleSuivante(LeafNodeRef& APlace) {
  if (APlace.index >= APlace.node->keysCount && APlace.node->pRight) {
    APlace.node = APlace.node->pRight;
    APlace.index = 0;
  }
}

LeafNodeRef BTreeSet::PlaceApresDernier() const {
  Node* derniere = DerniereFeuille();
  return {derniere, derniere->keysCount, false};
}

Cardinal BTreeSet::Premier() const {
  const Node* feuille = PremiereFeuille();
  return feuille->keysCount > 0 ? feuille->Keys()[0] : 0;
}

Cardinal BTreeSet::Dernier() const {
  const Node* feuille = DerniereFeuille();
  return feuille->keysCount > 0 ? feuille->Keys()[feuille->keysCount - 1] : 0;
}

void BTreeSet::VerifierStructure() const {
  NORVIK_VERIFIER(FRoot->pParent == nullptr);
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
    NORVIK_VERIFIER(std::adjacent_find(Valeurs.cbegin(), Valeurs.cend(), std::greater_equal<>()) == Valeurs.cend());
  }
}
