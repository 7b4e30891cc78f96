/*
 * Keeps article numbers in an order that is either computed from the collection's free numbers or
 * held in a tree sorted by content, then mode, then number. Changes arrive as pairs of hooks: the
 * first may refuse and records a place or position, the second uses it to update the tree, so the
 * two belong together with nothing between them. Non-unique numbers are only queued; positions,
 * walks and key searches call Actualiser first to place them. The tree's version tells whether a
 * remembered place still holds.
 */
#include "objets/collections/IndexXi.h"

#include "noyau/conteneurs/MergeSort.h"
#include "objets/metainfo/ChampsRTTI.h"
#include "objets/metainfo/DescriptionTypes.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Verification.h"

#include <algorithm>

namespace {

using TModeConstant = TypeModeIndexation (*)(const void*);

Integer ComparerModes(TypeModeIndexation A, TypeModeIndexation B) {
  return Byte(A) < Byte(B) ? -1 : (Byte(A) > Byte(B) ? 1 : 0);
}

Integer ComparerCardinaux(Cardinal A, Cardinal B) { return A < B ? -1 : (A > B ? 1 : 0); }

// True when the place lies beyond the last key of a leaf with no right neighbour: what is inserted
// there becomes the new last element.
bool EnFinDArbre(const LeafNodeRef& APlace) { return !APlace.node->pRight && APlace.index >= APlace.node->keysCount; }

// std::unique drops adjacent repeats only, so the list must already be sorted.
void SupprimerRepetitions(QList<Cardinal>& ANumeros) {
  ANumeros.erase(std::unique(ANumeros.begin(), ANumeros.end()), ANumeros.end());
}

}  // namespace

// The comparison finds all contents equal because this order depends on the numbers alone.
TIndexCreation_::TIndexCreation_(TCustomXi* AXi) : TIndexXi(AXi, [](const void*, const void*, Integer) { return 0; }) {}

Cardinal TIndexCreation_::NumeroEnPosition(Integer APosition) {
  const TCustomXi* LXi = Xi();
  // Positions run from 1 to the number of live articles; 0 is the answer for none.
  if (APosition <= 0 || APosition > LXi->GetNombreArticles()) return 0;
  const TEnsemble_Transactionnel& Libres = LXi->NumerosLibres();
  const Integer NbLibres = Libres.Nombre();
  if (NbLibres == 0) return LXi->Base() + Cardinal(APosition);
  // Before the free number at index i lie F[i] - i - 1 live slots: count the free numbers whose live
  // slots before them are fewer than APosition.
  Integer Bas = 0, Haut = NbLibres;
  // With free numbers 2 and 5, the live slots are 1, 3, 4, 6 and so on. For position 3, the free
  // number 5 has 5 - 1 - 1 = 3 live slots before it, not fewer than 3, while 2 has 1, so Bas ends
  // at 1 and the slot is 3 + 1 = 4.
  while (Bas < Haut) {
    const Integer Milieu = Bas + (Haut - Bas) / 2;
    if (Integer(Libres.ElementSansVerif(Milieu)) - Milieu - 1 < APosition)
      Bas = Milieu + 1;
    else
      Haut = Milieu;
  }
  return LXi->Base() + Cardinal(APosition + Bas);
}

// The inverse of NumeroEnPosition: the slot less the count of free numbers below it. With 2 and 5
// free, slot 4 has one below and gives position 3. The free numbers are stored relative to the
// base, hence the subtraction before the search.
Integer TIndexCreation_::PositionDeNumero(Cardinal ANumero) {
  if (!Xi()->ArticleExiste(ANumero)) return 0;
  Integer Inferieurs;
  Xi()->NumerosLibres().Chercher(ANumero - Xi()->Base(), Inferieurs);
  return Integer(ANumero - Xi()->Base()) - Inferieurs;
}

void TIndexCreation_::Premier(TCurseurIndex& ACurseur) {
  ACurseur = {};
  ACurseur.Position = 1;
  ACurseur.Numero = NumeroEnPosition(1);
}

// The position alone drives this walk; the number is recomputed at each step, and becomes 0 past
// the last article. Place and Version stay unused.
void TIndexCreation_::Suivant(TCurseurIndex& ACurseur) { ACurseur.Numero = NumeroEnPosition(++ACurseur.Position); }

void CreerFiltreChampBool(TCustomXi* AXi, const String& ANomChamp, bool AUnique, TProcModeIndex_& AMode,
                          std::unique_ptr<TFiltreChampBool>& AFiltre) {
  AFiltre.reset();
  if (ANomChamp.isEmpty()) {
    // These are stored as plain function pointers so that Initialiser can recognise them and treat
    // the mode as constant.
    AMode = AUnique ? &TAuxDeclIndex::DeclIndexUnique : &TAuxDeclIndex::DeclIndexNonUnique;
    return;
  }
  const bool Inverse = ANomChamp.startsWith(u'!');
  const String Nom = Inverse ? ANomChamp.mid(1) : ANomChamp;
  const TInfoChamp* Champ = TInfosChamps::GetInfoChamp(AXi->GetInfosChamps(), Nom);
  if (!Champ) throw EExceptionErreurCreationIndex(RS_ChampFiltreInexistant, {Nom});
  if (Champ->GetTypeInfo() != TypeInfo<bool>()) throw EExceptionErreurCreationIndex(RS_ChampNonBooleen, {Nom});
  const TypeModeIndexation Mode = AUnique ? TypeModeIndexation::modeUnique : TypeModeIndexation::modeNonUnique;
  const TypeModeIndexation Exclu = TypeModeIndexation::modeNonIndexe;
  // The filter takes the mode for False first, then the one for True. A name with "!" and AUnique
  // set thus gives modeUnique for False and modeNonIndexe for True.
  AFiltre = std::make_unique<TFiltreChampBool>(Champ->Offset(), Inverse ? Mode : Exclu, Inverse ? Exclu : Mode);
  // The function keeps a bare pointer to the filter, so whoever holds AMode must keep AFiltre
  // alive as long as it may be called.
  AMode = [Filtre = AFiltre.get()](const void* AContenu) { return Filtre->Filtrer(AContenu); };
}

// The base class is built before the members, so the bare pointer is taken from the parameter
// before it is moved into FComparateurChamps. The move leaves the comparer at the same address,
// and FChamps is read from the member because the parameter is empty by then.
TIndexComparaison_::TIndexComparaison_(TCustomXi* AXi, std::unique_ptr<TComparateurChamps> AComparateurChamps,
                                       TProcModeIndex_ AMode, std::unique_ptr<TFiltreChampBool> AObjetMode)
    : TIndexXi(AXi,
               [Comparateur = AComparateurChamps.get()](const void* A, const void* B, Integer ANiveau) {
                 return Comparateur->ComparerArticles(A, B, ANiveau);
               }),
      FComparateurChamps(std::move(AComparateurChamps)),
      FChamps(FComparateurChamps->GetChamps()),
      FMode(std::move(AMode)),
      FObjetMode(std::move(AObjetMode)) {
  Initialiser();
}

// Without a field comparer, the caller supplies the field list, which CorrigerDoublon needs to
// find a string field; ToString then gives the class name alone.
TIndexComparaison_::TIndexComparaison_(TCustomXi* AXi, const QList<TInfoChamp*>& AChamps,
                                       TComparateurContenu_ AComparateur, TProcModeIndex_ AMode,
                                       std::unique_ptr<TFiltreChampBool> AObjetMode)
    : TIndexXi(AXi, std::move(AComparateur)),
      FChamps(AChamps),
      FMode(std::move(AMode)),
      FObjetMode(std::move(AObjetMode)) {
  Initialiser();
}

TIndexComparaison_::~TIndexComparaison_() = default;

// Fills the tree with the live articles, then registers the index on its collection.
void TIndexComparaison_::Initialiser() {
  // target gives null when FMode holds something other than a plain function pointer, such as the
  // lambda of a Boolean filter. Another function pointer is not taken as constant either, since
  // its answer may depend on the content.
  if (const TModeConstant* Constant = FMode.target<TModeConstant>()) {
    if (*Constant == &TAuxDeclIndex::DeclIndexUnique || *Constant == &TAuxDeclIndex::DeclIndexNonUnique) {
      FModeConstant = true;
      FModeConstante = (*Constant)(nullptr);
    }
  }
  // Each number keeps its content beside it: a search reads the node and the content, not the slots.
  FArbre = std::make_unique<TListeTrieeParNumeros>(
      32, [this](Cardinal A, Cardinal B) { return ComparerNumeros(A, B); },
      [this](Cardinal ANumero) { return Xi()->ContenuNumero(ANumero); });
  QList<Cardinal> Lot;
  for (const Cardinal Numero : Xi()->GetNumerosArticles())
    if (FModeConstant || Mode(Xi()->ContenuNumero(Numero)) != TypeModeIndexation::modeNonIndexe) Lot.append(Numero);
  PlacerLot(Lot);
  VerifierSiDemande();
  // Registration comes last, so an exception while filling or checking leaves this step undone.
  Xi()->AjouterHook(this);
}

// Gives a total order: 0 comes back only for the same number. On equal contents a unique article
// (1) precedes a non-unique one (2), then the lower number comes first. With a constant mode the
// mode step could only tie, so it is skipped.
Integer TIndexComparaison_::ComparerNumeros(Cardinal A, Cardinal B) const {
  const void* LA = Xi()->ContenuNumero(A);
  const void* LB = Xi()->ContenuNumero(B);
  const Integer C = Comparaison()(LA, LB, 0);
  if (C != 0) return C;
  if (!FModeConstant) {
    const Integer M = ComparerModes(FMode(LA), FMode(LB));
    if (M != 0) return M;
  }
  return ComparerCardinaux(A, B);
}

// Takes a content rather than a number because the content sought may not be in the collection
// yet. The order must stay the same as in ComparerNumeros, or the place found would break the
// tree's order.
LeafNodeRef TIndexComparaison_::Localiser(const void* AContenu, TypeModeIndexation AMode, Cardinal ANumero,
                                          bool& AConflit) const {
  return FArbre->LocaliserParCompagnon([&](const void* AStocke, const Cardinal& AValeur) -> Integer {
    const Integer C = Comparaison()(AStocke, AContenu, 0);
    if (C != 0) return C;
    const TypeModeIndexation LMode = Mode(AStocke);
    // The article's own number is excluded, so that it cannot conflict with its own stored entry.
    if (AValeur != ANumero && LMode == TypeModeIndexation::modeUnique && AMode == TypeModeIndexation::modeUnique)
      AConflit = true;
    const Integer M = ComparerModes(LMode, AMode);
    return M != 0 ? M : ComparerCardinaux(AValeur, ANumero);
  });
}

// Sorts the caller's list in place. An empty tree is then filled directly from the sorted numbers;
// otherwise each number is inserted at its place.
void TIndexComparaison_::PlacerLot(QList<Cardinal>& ALot) {
  TMergeSort<Cardinal>::Sort(
      std::span<Cardinal>(ALot.data(), std::size_t(ALot.size())),
      [this](Cardinal A, Cardinal B) { return ComparerNumeros(A, B); }, 0, Integer(ALot.size()));
  if (FArbre->IsEmpty()) {
    FArbre->RemplirDansOrdre(std::span<const Cardinal>(ALot.constData(), std::size_t(ALot.size())));
    return;
  }
  // Once a number falls after the last one, the rest of the sorted batch is appended without searching.
  bool ALaFin = false;
  for (const Cardinal Numero : ALot) {
    LeafNodeRef Place;
    if (ALaFin) {
      Place = FArbre->PlaceApresDernier();
    } else {
      // If the tree ends with 20 and the batch is 15, 25, 30, then 15 and 25 are searched, 25
      // falls at the end, and 30 is appended without a search. This holds only because the batch
      // is sorted.
      Place = FArbre->FindNodeRef(Numero);
      ALaFin = EnFinDArbre(Place);
    }
    FArbre->InsererA(Numero, Place);
  }
}

// The check goes through the whole tree, so it runs only when the library option asks for it.
void TIndexComparaison_::VerifierSiDemande() {
  if (OptionsLibrairies().xi.verifindexes) Verifier();
}

// Returns at once when nothing waits, which lets each read call it first.
void TIndexComparaison_::Actualiser() {
  if (FEnAttente.IsEmpty()) return;
  VerifierSiDemande();
  const QList<Cardinal> EnAttente = FEnAttente.GetItems();
  QList<Cardinal> Lot;
  for (const Cardinal Numero : EnAttente) {
    const void* Contenu = Xi()->ContenuNumero(Numero);
    // Raised before the pending set is cleared, so that set is still whole after the error.
    if (!Contenu) throw EExceptionArticleInexistant(Xi(), Numero);
    if (FModeConstant || Mode(Contenu) != TypeModeIndexation::modeNonIndexe) Lot.append(Numero);
  }
  FEnAttente.Clear();
  // A single number needs no sort and goes through the ordinary insertion.
  if (Lot.size() == 1)
    FArbre->Add(Lot.first());
  else
    PlacerLot(Lot);
  VerifierSiDemande();
}

// The old order means nothing once contents have changed, so the tree is emptied rather than
// corrected. The pending set is dropped too, since its numbers are among the live articles read
// again here.
void TIndexComparaison_::Reconstruire() {
  FEnAttente.Clear();
  FArbre->Clear();
  QList<Cardinal> Lot;
  for (const Cardinal Numero : Xi()->GetNumerosArticles())
    if (FModeConstant || Mode(Xi()->ContenuNumero(Numero)) != TypeModeIndexation::modeNonIndexe) Lot.append(Numero);
  PlacerLot(Lot);
  VerifierSiDemande();
}

void TIndexComparaison_::ReconstruireDansOrdre(std::span<const Cardinal> ANumeros,
                                               std::span<const void* const> AContenus) {
  if constexpr (VerificationsDebogage)
    for (std::size_t I = 0; I < ANumeros.size(); ++I) {
      NORVIK_VERIFIER(Mode(Xi()->ContenuNumero(ANumeros[I])) != TypeModeIndexation::modeNonIndexe);
      // Contents are compared by address: the caller must pass the collection's own pointers, not
      // copies.
      NORVIK_VERIFIER(AContenus.empty() || AContenus[I] == Xi()->ContenuNumero(ANumeros[I]));
    }
  FEnAttente.Clear();
  FArbre->RemplirDansOrdre(ANumeros, AContenus);
  VerifierSiDemande();
}

// Comparing neighbours is enough because the order is transitive. Pending numbers are not
// examined, as they are not in the tree yet.
void TIndexComparaison_::Verifier() {
  const QList<Cardinal> Numeros = FArbre->GetItems();
  for (qsizetype I = 1; I < Numeros.size(); ++I) {
    const Cardinal A = Numeros.at(I - 1), B = Numeros.at(I);
    const void* Ca = Xi()->ContenuNumero(A);
    const void* Cb = Xi()->ContenuNumero(B);
    const Integer C = Comparaison()(Ca, Cb, 0);
    if (C > 0) throw Exception(RS_ErreurTri);
    if (C != 0) continue;
    const TypeModeIndexation Ma = Mode(Ca), Mb = Mode(Cb);
    // On equal contents, unique 7 followed by non-unique 3 is in order, since the mode decides
    // before the number. Two unique entries are a duplicate, and non-unique ones must have
    // strictly rising numbers.
    if (Byte(Ma) > Byte(Mb)) throw Exception(RS_ErreurTriMode);
    if (Ma == Mb && Ma == TypeModeIndexation::modeUnique) throw Exception(RS_ErreurTriDoublon);
    if (Ma == Mb && Ma == TypeModeIndexation::modeNonUnique && A >= B) throw Exception(RS_ErreurTriNumeros);
  }
}

// Only a unique content can be refused. The mode is kept in FModeEnCours for ApresAjout, which
// does not compute it again.
bool TIndexComparaison_::AutoriserAjout(Cardinal ANumero, const void* AContenu) {
  FModeEnCours = Mode(AContenu);
  if (FModeEnCours != TypeModeIndexation::modeUnique) return true;
  // Pending numbers are placed first, so that placing them later does not make the place found
  // below stale.
  Actualiser();
  bool Conflit = false;
  const LeafNodeRef Place = Localiser(AContenu, FModeEnCours, ANumero, Conflit);
  if (Conflit) return false;
  FPlaceAjout = Place;
  FNumeroAjout = ANumero;
  FVersionAjout = FArbre->Version();
  return true;
}

void TIndexComparaison_::ApresAjout(Cardinal ANumero) {
  switch (FModeEnCours) {
  case TypeModeIndexation::modeUnique:
    // The remembered place serves only for the same number in an unchanged tree, which saves a
    // second search. Otherwise Add searches again.
    if (ANumero == FNumeroAjout && FVersionAjout == FArbre->Version())
      FArbre->InsererA(ANumero, FPlaceAjout);
    else
      FArbre->Add(ANumero);
    FNumeroAjout = 0;
    VerifierSiDemande();
    break;
  // Non-unique numbers wait here, so a run of additions is sorted and placed as one batch at the
  // next read.
  case TypeModeIndexation::modeNonUnique: FEnAttente.Add(ANumero); break;
  case TypeModeIndexation::modeNonIndexe: break;
  }
}

// Must run while the collection still holds the old content, because finding the number in the
// tree compares stored contents. Pending numbers need not be placed first: they are non-unique and
// cannot conflict with a unique content.
bool TIndexComparaison_::AutoriserModification(Cardinal ANumero, const void* AAncienContenu,
                                               const void* ANouveauContenu) {
  const TypeModeIndexation Ancien = Mode(AAncienContenu);
  FModeEnCours = Mode(ANouveauContenu);
  // Nothing moves when the mode is unchanged and the article is either left out or compares equal
  // to its former content.
  FRienAFaire = Ancien == FModeEnCours &&
                (Ancien == TypeModeIndexation::modeNonIndexe || Comparaison()(AAncienContenu, ANouveauContenu, 0) == 0);
  if (FRienAFaire) return true;
  if (Ancien == TypeModeIndexation::modeNonIndexe) {
    FSituation = TypeSituation::NonIndexe;
  } else if (Ancien == TypeModeIndexation::modeNonUnique && FEnAttente.Contains(ANumero)) {
    FSituation = TypeSituation::EnAttente;
  } else {
    FSituation = TypeSituation::DansArbre;
    // A position is kept rather than a place, since a place would not survive the removal that
    // ApresModification makes before inserting.
    FPositionAvant = FArbre->PositionDe(FArbre->FindNodeRef(ANumero));
  }
  if (FModeEnCours == TypeModeIndexation::modeUnique) {
    bool Conflit = false;
    const LeafNodeRef Place = Localiser(ANouveauContenu, FModeEnCours, ANumero, Conflit);
    if (Conflit) return false;
    FPositionApres = FArbre->PositionDe(Place);
  }
  return true;
}

// Reaches the entry by rank, without comparing contents, which may no longer agree with the tree's
// order.
void TIndexComparaison_::SupprimerPosition(Integer APosition) {
  const LeafNodeRef Place = FArbre->FindNThElementNodeRef(APosition);
  FArbre->SupprimerA(BTreeSet::ValeurA(Place), Place);
}

void TIndexComparaison_::InsererPosition(Cardinal ANumero, Integer APosition) {
  FArbre->InsererA(ANumero, FArbre->FindNThElementNodeRef(APosition));
}

// The article already holds its new content: the tree is changed by positions only.
void TIndexComparaison_::ApresModification(Cardinal ANumero) {
  if (FRienAFaire) return;
  const bool Unique = FModeEnCours == TypeModeIndexation::modeUnique;
  switch (FSituation) {
  case TypeSituation::EnAttente:
    // The number is already waiting and will be sorted by its new content when it is placed.
    if (FModeEnCours == TypeModeIndexation::modeNonUnique) return;
    FEnAttente.Remove(ANumero);
    break;
  case TypeSituation::DansArbre:
    SupprimerPosition(FPositionAvant);
    if (Unique) {
      // Removing the old entry shifts what follows it down by one. Moving from position 2 to 5
      // therefore inserts at 4, while moving from 4 to 2 still inserts at 2.
      InsererPosition(ANumero, FPositionAvant < FPositionApres ? FPositionApres - 1 : FPositionApres);
      return;
    }
    break;
  case TypeSituation::NonIndexe: break;
  }
  if (Unique)
    InsererPosition(ANumero, FPositionApres);
  else if (FModeEnCours == TypeModeIndexation::modeNonUnique)
    FEnAttente.Add(ANumero);
  if (Unique) VerifierSiDemande();
}

// Must run before the contents disappear, because removal from the tree finds the number by
// comparing them. A number is either pending or in the tree, so the tree is tried only when the
// pending set did not hold it.
void TIndexComparaison_::AvantSuppression(std::span<const Cardinal> ANumeros) {
  for (const Cardinal Numero : ANumeros)
    if (!FEnAttente.Remove(Numero)) FArbre->Remove(Numero);
}

void TIndexComparaison_::SurVider() {
  FEnAttente.Clear();
  FArbre->Clear();
}

// Both sets join the transaction because Actualiser moves numbers from one to the other. Undoing
// only one could leave a number in both or in neither. They keep their own undo state, so there is
// no object to return.
TObject* TIndexComparaison_::DebuterTransaction() {
  FArbre->InitTrans();
  FEnAttente.InitTrans();
  return nullptr;
}

void TIndexComparaison_::AnnulerTransaction(TObject*) {
  FEnAttente.Rollback();
  FArbre->Rollback();
}

void TIndexComparaison_::ValiderTransaction(TObject*) {
  FArbre->Commit();
  FEnAttente.Commit();
}

Cardinal TIndexComparaison_::NumeroEnPosition(Integer APosition) {
  Actualiser();
  return FArbre->FindNThElement(APosition);
}

Integer TIndexComparaison_::PositionDeNumero(Cardinal ANumero) {
  Actualiser();
  // Asking for numbers in index order costs one step each: if the cached number is at position 7,
  // its successor is answered with 8 without a search. A changed version makes the cached place
  // unusable.
  if (FCacheNumero != 0 && FCacheVersion == FArbre->Version()) {
    if (ANumero == FCacheNumero) return FCachePosition;
    LeafNodeRef Suivante = FCachePlace;
    if (BTreeSet::Suivant(Suivante) && BTreeSet::ValeurA(Suivante) == ANumero) {
      FCachePlace = Suivante;
      FCacheNumero = ANumero;
      return ++FCachePosition;
    }
  }
  // The search compares contents, so a number without a live article must not reach it.
  if (Xi()->ArticleExiste(ANumero)) {
    const LeafNodeRef Place = FArbre->FindNodeRef(ANumero);
    if (Place.found) {
      FCacheNumero = ANumero;
      FCachePlace = Place;
      FCacheVersion = FArbre->Version();
      FCachePosition = FArbre->PositionDe(Place);
      return FCachePosition;
    }
  }
  // A number that is not indexed clears the cache; 0 marks it as empty.
  FCacheNumero = 0;
  return 0;
}

QList<Cardinal> TIndexComparaison_::GetNumeros() {
  Actualiser();
  return FArbre->GetItems();
}

Integer TIndexComparaison_::GetNombre() {
  Actualiser();
  return FArbre->Len();
}

String TIndexComparaison_::ToString() const {
  return FComparateurChamps ? ClassName() + u' ' + FComparateurChamps->ToString() : ClassName();
}

void TIndexComparaison_::Premier(TCurseurIndex& ACurseur) {
  Actualiser();
  ACurseur.Position = 1;
  ACurseur.Place = FArbre->FindNThElementNodeRef(1);
  ACurseur.Version = FArbre->Version();
  ACurseur.Numero = BTreeSet::ValeurA(ACurseur.Place);
}

// The cursor keeps the previous number and position so that the walk can find its bearings when
// the tree has changed since the last step.
void TIndexComparaison_::Suivant(TCurseurIndex& ACurseur) {
  Actualiser();
  const Cardinal Precedent = ACurseur.Numero;
  const Integer PositionPrecedente = ACurseur.Position++;
  if (ACurseur.Position > FArbre->Len()) {
    ACurseur.Numero = 0;
    return;
  }
  if (ACurseur.Version != FArbre->Version()) {
    ACurseur.Version = FArbre->Version();
    // If the previous number is still at its old position, the place is simply renewed and the
    // normal step below follows.
    ACurseur.Place = FArbre->FindNThElementNodeRef(PositionPrecedente);
    if (!ACurseur.Place.found || BTreeSet::ValeurA(ACurseur.Place) != Precedent) {
      // The previous article moved: the walk goes on right after it when it moved forward.
      const Integer Position = Precedent != 0 ? PositionDeNumero(Precedent) : 0;
      // If number 12 stood at position 3 and is now at 4, the walk resumes at 5. If it has left
      // the index or moved back, the walk ends.
      if (Position == 0 || Position <= PositionPrecedente) {
        ACurseur.Numero = 0;
        return;
      }
      ACurseur.Position = Position + 1;
      ACurseur.Place = FArbre->FindNThElementNodeRef(ACurseur.Position);
      ACurseur.Numero = ACurseur.Place.found ? BTreeSet::ValeurA(ACurseur.Place) : 0;
      return;
    }
  }
  BTreeSet::Suivant(ACurseur.Place);
  ACurseur.Numero = BTreeSet::ValeurA(ACurseur.Place);
}

// AEgalRencontre is only ever set to true here, so the caller must start it at false. The
// comparison never answers 0, so with keys 3, 5, 5, 8 a search for 5 ends on the first 5.
LeafNodeRef TIndexComparaison_::PremierNonInferieur(const void* ACle, Integer ANiveau, bool& AEgalRencontre) {
  Actualiser();
  // An equal element counts as greater, so the descent ends on the first one not below the key.
  LeafNodeRef Place = FArbre->LocaliserParCompagnon([&](const void* AContenu, const Cardinal&) -> Integer {
    const Integer C = Comparaison()(AContenu, ACle, ANiveau);
    if (C != 0) return C;
    AEgalRencontre = true;
    return 1;
  });
  // The descent can stop past the last key of a leaf, in which case the element wanted is the
  // first of the next leaf.
  BTreeSet::PasserALaFeuilleSuivante(Place);
  return Place;
}

// Visits the elements equal to the key in index order until the visitor returns false. The place
// stays in use between visits, so the visitor must not change the tree.
template <typename F>
void TIndexComparaison_::ParcourirEgaux(const void* ACle, Integer ANiveau, F&& AVisiter) {
  bool Egal = false;
  LeafNodeRef Place = PremierNonInferieur(ACle, ANiveau, Egal);
  if (!Egal) return;
  while (Place.index >= 0 && Place.index < Place.node->keysCount) {
    const Cardinal Numero = BTreeSet::ValeurA(Place);
    const Integer C = Comparaison()(FArbre->CompagnonA(Place), ACle, ANiveau);
    // An element still below the key is stepped over, one above it ends the walk, and the visitor
    // sees equal ones only.
    if (C > 0 || (C == 0 && !AVisiter(Numero)) || !BTreeSet::Suivant(Place)) return;
  }
}

Cardinal TIndexComparaison_::ChercherPremier(const void* ACle, Integer ANiveau) {
  Cardinal Premier = 0;
  ParcourirEgaux(ACle, ANiveau, [&](Cardinal ANumero) {
    Premier = ANumero;
    return false;
  });
  return Premier;
}

QList<Cardinal> TIndexComparaison_::ChercherTous(const void* ACle, Integer ANiveau) {
  QList<Cardinal> Numeros;
  ParcourirEgaux(ACle, ANiveau, [&](Cardinal ANumero) {
    Numeros.append(ANumero);
    return true;
  });
  return Numeros;
}

Integer TIndexComparaison_::CompterEgaux(const void* ACle, Integer ANiveau) {
  Integer Nombre = 0;
  ParcourirEgaux(ACle, ANiveau, [&](Cardinal) {
    ++Nombre;
    return true;
  });
  return Nombre;
}

// A false result still leaves a usable cursor, on the first element above the key. When the key is
// above everything in a tree of 10, the number is 0 and the position 11.
bool TIndexComparaison_::DebuterSurCle(TCurseurIndex& ACurseur, const void* ACle, Integer ANiveau) {
  bool Egal = false;
  ACurseur.Place = PremierNonInferieur(ACle, ANiveau, Egal);
  ACurseur.Version = FArbre->Version();
  ACurseur.Numero = BTreeSet::ValeurA(ACurseur.Place);
  ACurseur.Position = ACurseur.Numero != 0 ? FArbre->PositionDe(ACurseur.Place) : FArbre->Len() + 1;
  return ACurseur.Numero != 0 && Comparaison()(Xi()->ContenuNumero(ACurseur.Numero), ACle, ANiveau) == 0;
}

// Works on the given numbers alone and leaves the tree and the pending set untouched. Sorting
// brings repeats of a number side by side, as SupprimerRepetitions requires.
QList<Cardinal> TIndexComparaison_::TrierNumeros(std::span<const Cardinal> ANumeros, bool ASansDoublons) {
  QList<Cardinal> Numeros;
  for (const Cardinal Numero : ANumeros) {
    const void* Contenu = Xi()->ContenuNumero(Numero);
    if (Contenu && Mode(Contenu) != TypeModeIndexation::modeNonIndexe) Numeros.append(Numero);
  }
  TMergeSort<Cardinal>::Sort(
      std::span<Cardinal>(Numeros.data(), std::size_t(Numeros.size())),
      [this](Cardinal A, Cardinal B) { return ComparerNumeros(A, B); }, 0, Integer(Numeros.size()));
  if (ASansDoublons) SupprimerRepetitions(Numeros);
  return Numeros;
}

// Changes the text inside the given content: "plan.txt" becomes "plan_dupl.txt", then
// "plan_dupl_dupl.txt" if that is taken too. Without a dot the suffix goes at the end. After five
// failed tries it returns false and the text keeps the five insertions; without a string field the
// content is left as it was.
bool TIndexComparaison_::CorrigerDoublon(void* AContenu) {
  const auto Champ = std::find_if(FChamps.cbegin(), FChamps.cend(),
                                  [](const TInfoChamp* AChamp) { return AChamp->TypeKind() == TTypeKind::tkUString; });
  if (Champ == FChamps.cend()) return false;
  String& Texte = *reinterpret_cast<String*>(static_cast<std::byte*>(AContenu) + (*Champ)->Offset());
  for (Integer Essai = 0; Essai < 5; ++Essai) {
    const qsizetype Point = Texte.lastIndexOf(u'.');
    Texte.insert(Point < 0 ? Texte.size() : Point, u"_dupl"_s);
    // The search covers non-unique articles as well, so an equal one of either mode counts as
    // taken.
    if (ChercherPremier(AContenu, 0) == 0) return true;
  }
  return false;
}

// Sorts without needing an index. An empty AFiltre accepts each live article, and numbers without
// content are dropped before the comparison could receive a null.
QList<Cardinal> TrierNumerosParComparateur(const TCustomXi* AXi, std::span<const Cardinal> ANumeros,
                                           const TComparateurContenu_& AComparateur,
                                           const std::function<bool(Cardinal, const void*)>& AFiltre,
                                           bool ASansDoublons) {
  QList<Cardinal> Numeros;
  for (const Cardinal Numero : ANumeros) {
    const void* Contenu = AXi->ContenuNumero(Numero);
    if (Contenu && (!AFiltre || AFiltre(Numero, Contenu))) Numeros.append(Numero);
  }
  TMergeSort<Cardinal>::Sort(
      std::span<Cardinal>(Numeros.data(), std::size_t(Numeros.size())),
      [&](Cardinal A, Cardinal B) {
        const Integer C = AComparateur(AXi->ContenuNumero(A), AXi->ContenuNumero(B), 0);
        return C != 0 ? C : ComparerCardinaux(A, B);
      },
      0, Integer(Numeros.size()));
  if (ASansDoublons) SupprimerRepetitions(Numeros);
  return Numeros;
}

// The first article is already loaded in the cursor; state 0 makes the first call to Suivant yield
// it without moving.
void TIterateurIndexXi::Initialiser(TIndexXi* AIndex) {
  Index = AIndex;
  Etat = 0;
  Curseur = {};
  AIndex->Premier(Curseur);
}

// Both outcomes leave a walk ready to read; the result only tells whether its first article equals
// the key.
bool TIterateurIndexXi::Debuter(TIndexComparaison_* AIndex, const void* ACle, Integer ANiveau) {
  Index = AIndex;
  Etat = 0;
  Curseur = {};
  return AIndex->DebuterSurCle(Curseur, ACle, ANiveau);
}

bool TIterateurIndexXi::Suivant() {
  if (!Index || Etat == 2) return false;
  if (Etat == 0) {
    Etat = Curseur.Numero != 0 ? 1 : 2;
    // The first number was read when the walk was set up, so its article may have been deleted
    // since.
    return Curseur.Numero != 0 && Index->Xi()->ArticleExiste(Curseur.Numero);
  }
  Index->Suivant(Curseur);
  if (Curseur.Numero == 0) {
    Etat = 2;
    return false;
  }
  return true;
}

// False once the walk has ended or when the current article has no content, so the comparison is
// not given a null.
bool TIterateurIndexXi::CleCorrespond(const void* ACle, Integer ANiveau) const {
  const void* Contenu = Curseur.Numero != 0 ? Index->Xi()->ContenuNumero(Curseur.Numero) : nullptr;
  return Contenu && Index->Comparaison()(Contenu, ACle, ANiveau) == 0;
}
