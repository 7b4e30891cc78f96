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
  if (ADegre < 2 || ADegre > 1 << 20) LeverArgumentInvalide();
  return ADegre;
}

Cardinal PlusPetiteValeur(const Node* ANoeud) {
  while (!ANoeud->EstFeuille())
    ANoeud = ANoeud->children[0];
  return ANoeud->Keys()[0];
}

}  // namespace

BTreeSet::BTreeSet(Integer ADegree, NodeComparer AComparer)
    : FDegre(DegreVerifie(ADegree)),
      FAllocInner(TailleInterne(ADegree), 16),
      FAllocLeaf(TailleFeuille(ADegree), 16),
      FParams{TailleInterne(ADegree), TailleFeuille(ADegree), ADegree - 1, 2 * ADegree - 1, std::move(AComparer)},
      FRoot(NouvelleFeuille()) {}

BTreeSet::~BTreeSet() = default;

void BTreeSet::NotifierChangement() {}

Node* BTreeSet::NouvelleFeuille() { return static_cast<Node*>(FAllocLeaf.ZeroAlloc()); }

Node* BTreeSet::NouveauNoeudInterne() {
  auto* Noeud = static_cast<Node*>(FAllocInner.ZeroAlloc());
  Noeud->children = reinterpret_cast<Node**>(reinterpret_cast<std::byte*>(Noeud) + Arrondi8(FParams.leafSize));
  return Noeud;
}

void BTreeSet::LibererNoeud(Node* ANoeud) {
  if (ANoeud->EstFeuille())
    FAllocLeaf.Liberer(ANoeud);
  else
    FAllocInner.Liberer(ANoeud);
}

void BTreeSet::LibererArbre(Node* ANoeud) {
  if (!ANoeud->EstFeuille())
    for (Integer I = 0; I <= ANoeud->keysCount; ++I)
      LibererArbre(ANoeud->children[I]);
  LibererNoeud(ANoeud);
}

template <typename F>
decltype(auto) BTreeSet::AvecComparaison(Cardinal AVal, F&& AAction) const {
  if (FParams.comparer) return AAction([this, AVal](Cardinal ACle) { return FParams.comparer(ACle, AVal); });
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
      if (btree_detail::ChercherDansNoeud(Noeud, S, I)) return true;
      if (Noeud->EstFeuille()) return false;
      Noeud = Noeud->children[I];
    }
  });
}

bool BTreeSet::Add(Cardinal AVal) {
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
  if (!FJournal || FJournal->AddClearRestore(FRoot, Len())) LibererArbre(FRoot);
  FRoot = NouvelleFeuille();
  if constexpr (VerificationsDebogage) VerifierStructure();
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
  if (!FJournal) return;
  NotifierChangement();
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
      InsererA(Cardinal(AOp.Donnees.Valeur), FindNThElementNodeRef(AOp.Donnees.Indice));
      break;
    case TypeGenreRollback::opRestore:
      LibererArbre(FRoot);
      FRoot = static_cast<Node*>(AOp.Stockage());
      break;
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
    return {Derniere, N - Len() + Derniere->keysCount - 1, false};
  }
  Node* Noeud = FRoot;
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
  return Integer(std::find(Enfants, Enfants + AParent->keysCount + 1, AEnfant) - Enfants);
}

// The separator naming ANoeud's smallest value sits in the first ancestor where the path is not a first child.
void BTreeSet::MettreAJourSeparateur(Node* ANoeud, Cardinal AValeur) {
  for (Node* Parent = ANoeud->pParent; Parent; ANoeud = Parent, Parent = Parent->pParent) {
    const Integer I = IndiceEnfant(Parent, ANoeud);
    if (I > 0) {
      Parent->Keys()[I - 1] = AValeur;
      return;
    }
  }
}

void BTreeSet::InsererA(Cardinal AVal, const LeafNodeRef& APlace) {
  NORVIK_VERIFIER_DEBOGAGE(APlace.index >= 0 && APlace.index <= APlace.node->keysCount);
  NotifierChangement();
  if (FJournal) FJournal->AjouterOperation(TypeGenreRollback::opDel, PositionDe(APlace), AVal);
  Node* Feuille = APlace.node;
  Cardinal* Cles = Feuille->Keys();
  std::move_backward(Cles + APlace.index, Cles + Feuille->keysCount, Cles + Feuille->keysCount + 1);
  Cles[APlace.index] = AVal;
  ++Feuille->keysCount;
  for (Node* N = Feuille; N; N = N->pParent)
    ++N->size;
  if (APlace.index == 0) MettreAJourSeparateur(Feuille, AVal);
  for (Node* N = Feuille; N && N->keysCount > FParams.maxkeys; N = N->pParent)
    Scinder(N);
  if constexpr (VerificationsDebogage) VerifierStructure();
}

void BTreeSet::Scinder(Node* ANoeud) {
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

  Cardinal Separateur;
  if (ANoeud->EstFeuille()) {
    std::copy(ANoeud->Keys() + D, ANoeud->Keys() + 2 * D, Nouveau->Keys());
    ANoeud->keysCount = ANoeud->size = D;
    Nouveau->keysCount = Nouveau->size = D;
    Separateur = Nouveau->Keys()[0];
  } else {
    Separateur = ANoeud->Keys()[D];
    std::copy(ANoeud->Keys() + D + 1, ANoeud->Keys() + 2 * D, Nouveau->Keys());
    std::copy(ANoeud->children + D + 1, ANoeud->children + 2 * D + 1, Nouveau->children);
    for (Integer K = 0; K < D; ++K) {
      Nouveau->children[K]->pParent = Nouveau;
      Nouveau->size += Nouveau->children[K]->size;
    }
    ANoeud->size -= Nouveau->size;
    ANoeud->keysCount = D;
    Nouveau->keysCount = D - 1;
  }
  Cardinal* Cles = Parent->Keys();
  std::move_backward(Cles + I, Cles + Parent->keysCount, Cles + Parent->keysCount + 1);
  Cles[I] = Separateur;
  std::move_backward(Parent->children + I + 1, Parent->children + Parent->keysCount + 1,
                     Parent->children + Parent->keysCount + 2);
  Parent->children[I + 1] = Nouveau;
  ++Parent->keysCount;
}

void BTreeSet::SupprimerA(Cardinal, const LeafNodeRef& APlace) {
  if (!APlace.found) return;
  NotifierChangement();
  if (FJournal) FJournal->AjouterOperation(TypeGenreRollback::opInsert, PositionDe(APlace), ValeurA(APlace));
  Node* Feuille = APlace.node;
  Cardinal* Cles = Feuille->Keys();
  std::move(Cles + APlace.index + 1, Cles + Feuille->keysCount, Cles + APlace.index);
  --Feuille->keysCount;
  for (Node* N = Feuille; N; N = N->pParent)
    --N->size;
  const bool Videe = Feuille->keysCount == 0;
  if (APlace.index == 0 && !Videe) MettreAJourSeparateur(Feuille, Cles[0]);

  bool FusionneAGauche = false;
  Node* Parent = Reequilibrer(Feuille, FusionneAGauche);
  // A leaf emptied then refilled from its right has a new smallest value to name above it.
  if (Videe && !FusionneAGauche && Feuille->keysCount > 0) MettreAJourSeparateur(Feuille, Cles[0]);
  while (Parent)
    Parent = Reequilibrer(Parent, FusionneAGauche);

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
  if (Gauche && Gauche->keysCount > FParams.minkeys) {
    EmprunterAGauche(ANoeud, Gauche, Parent, I - 1);
    return nullptr;
  }
  if (Droite && Droite->keysCount > FParams.minkeys) {
    EmprunterADroite(ANoeud, Droite, Parent, I);
    return nullptr;
  }
  if (Gauche) {
    Fusionner(Gauche, ANoeud, Parent, I - 1);
    AFusionneAGauche = true;
  } else {
    Fusionner(ANoeud, Droite, Parent, I);
  }
  return Parent;
}

void BTreeSet::EmprunterAGauche(Node* ANoeud, Node* AGauche, Node* AParent, Integer ASeparateur) {
  Cardinal* Cles = ANoeud->Keys();
  std::move_backward(Cles, Cles + ANoeud->keysCount, Cles + ANoeud->keysCount + 1);
  Integer Taille = 1;
  if (ANoeud->EstFeuille()) {
    Cles[0] = AGauche->Keys()[AGauche->keysCount - 1];
    AParent->Keys()[ASeparateur] = Cles[0];
  } else {
    Node** Enfants = ANoeud->children;
    std::move_backward(Enfants, Enfants + ANoeud->keysCount + 1, Enfants + ANoeud->keysCount + 2);
    Cles[0] = AParent->Keys()[ASeparateur];
    Enfants[0] = AGauche->children[AGauche->keysCount];
    Enfants[0]->pParent = ANoeud;
    Taille = Enfants[0]->size;
    AParent->Keys()[ASeparateur] = AGauche->Keys()[AGauche->keysCount - 1];
  }
  --AGauche->keysCount;
  ++ANoeud->keysCount;
  AGauche->size -= Taille;
  ANoeud->size += Taille;
}

void BTreeSet::EmprunterADroite(Node* ANoeud, Node* ADroite, Node* AParent, Integer ASeparateur) {
  Cardinal* ClesDroite = ADroite->Keys();
  Integer Taille = 1;
  if (ANoeud->EstFeuille()) {
    ANoeud->Keys()[ANoeud->keysCount] = ClesDroite[0];
    std::move(ClesDroite + 1, ClesDroite + ADroite->keysCount, ClesDroite);
    AParent->Keys()[ASeparateur] = ClesDroite[0];
  } else {
    ANoeud->Keys()[ANoeud->keysCount] = AParent->Keys()[ASeparateur];
    Node* Enfant = ADroite->children[0];
    ANoeud->children[ANoeud->keysCount + 1] = Enfant;
    Enfant->pParent = ANoeud;
    Taille = Enfant->size;
    AParent->Keys()[ASeparateur] = ClesDroite[0];
    std::move(ClesDroite + 1, ClesDroite + ADroite->keysCount, ClesDroite);
    std::move(ADroite->children + 1, ADroite->children + ADroite->keysCount + 1, ADroite->children);
  }
  --ADroite->keysCount;
  ++ANoeud->keysCount;
  ADroite->size -= Taille;
  ANoeud->size += Taille;
}

// ADroite's keys (and for inner nodes the separator and its children) go to AGauche; ADroite is freed.
void BTreeSet::Fusionner(Node* AGauche, Node* ADroite, Node* AParent, Integer ASeparateur) {
  Cardinal* Cles = AGauche->Keys();
  if (AGauche->EstFeuille()) {
    std::copy(ADroite->Keys(), ADroite->Keys() + ADroite->keysCount, Cles + AGauche->keysCount);
    AGauche->keysCount += ADroite->keysCount;
  } else {
    Cles[AGauche->keysCount] = AParent->Keys()[ASeparateur];
    std::copy(ADroite->Keys(), ADroite->Keys() + ADroite->keysCount, Cles + AGauche->keysCount + 1);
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

  Cardinal* ClesParent = AParent->Keys();
  std::move(ClesParent + ASeparateur + 1, ClesParent + AParent->keysCount, ClesParent + ASeparateur);
  std::move(AParent->children + ASeparateur + 2, AParent->children + AParent->keysCount + 1,
            AParent->children + ASeparateur + 1);
  --AParent->keysCount;
  LibererNoeud(ADroite);
}

Integer BTreeSet::PositionDe(const LeafNodeRef& APlace) const {
  const Node* Feuille = APlace.node;
  if (!Feuille->pRight) return Len() - Feuille->keysCount + APlace.index + 1;
  Integer Position = APlace.index + 1;
  for (const Node* N = Feuille; N; N = N->pParent)
    for (const Node* G = N->pLeft; G && G->pParent == N->pParent; G = G->pLeft)
      Position += G->size;
  return Position;
}

Cardinal BTreeSet::ValeurA(const LeafNodeRef& APlace) {
  if (APlace.index < 0 || APlace.index >= APlace.node->keysCount) return 0;
  return APlace.node->Keys()[APlace.index];
}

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
  if (APlace.index >= APlace.node->keysCount && APlace.node->pRight) {
    APlace.node = APlace.node->pRight;
    APlace.index = 0;
  }
}

LeafNodeRef BTreeSet::PlaceApresDernier() const {
  Node* Derniere = DerniereFeuille();
  return {Derniere, Derniere->keysCount, false};
}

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
