#include "objets/collections/IndexXi.h"

#include "noyau/conteneurs/MergeSort.h"
#include "objets/metainfo/ChampsRTTI.h"
#include "objets/metainfo/DescriptionTypes.h"
#include "objets/options/OptionsLibrairies.h"

#include <algorithm>

namespace {

using TModeConstant = TypeModeIndexation (*)(const void*);

Integer ComparerModes(TypeModeIndexation A, TypeModeIndexation B) {
  return Byte(A) < Byte(B) ? -1 : (Byte(A) > Byte(B) ? 1 : 0);
}

Integer ComparerCardinaux(Cardinal A, Cardinal B) { return A < B ? -1 : (A > B ? 1 : 0); }

bool EnFinDArbre(const LeafNodeRef& APlace) {
  return !APlace.node->pRight && APlace.index >= APlace.node->keysCount;
}

void SupprimerRepetitions(QList<Cardinal>& ANumeros) {
  ANumeros.erase(std::unique(ANumeros.begin(), ANumeros.end()), ANumeros.end());
}

}  // namespace

TIndexCreation_::TIndexCreation_(TCustomXi* AXi)
    : TIndexXi(AXi, [](const void*, const void*, Integer) { return 0; }) {}

Cardinal TIndexCreation_::NumeroEnPosition(Integer APosition) {
  const TCustomXi* xi = Xi();
  if (APosition <= 0 || APosition > xi->GetNombreArticles())
    return 0;
  const TEnsemble_Transactionnel& libres = xi->NumerosLibres();
  const Integer nbLibres = libres.Nombre();
  if (nbLibres == 0)
    return xi->Base() + Cardinal(APosition);
  // Before the free number at index i lie F[i] - i - 1 live slots: count the free numbers whose live
  // slots before them are fewer than APosition.
  Integer bas = 0, haut = nbLibres;
  while (bas < haut) {
    const Integer milieu = bas + (haut - bas) / 2;
    if (Integer(libres.ElementSansVerif(milieu)) - milieu - 1 < APosition)
      bas = milieu + 1;
    else
      haut = milieu;
  }
  return xi->Base() + Cardinal(APosition + bas);
}

Integer TIndexCreation_::PositionDeNumero(Cardinal ANumero) {
  if (!Xi()->ArticleExiste(ANumero))
    return 0;
  Integer inferieurs;
  Xi()->NumerosLibres().Chercher(ANumero - Xi()->Base(), inferieurs);
  return Integer(ANumero - Xi()->Base()) - inferieurs;
}

void TIndexCreation_::Premier(TCurseurIndex& ACurseur) {
  ACurseur = {};
  ACurseur.Position = 1;
  ACurseur.Numero = NumeroEnPosition(1);
}

void TIndexCreation_::Suivant(TCurseurIndex& ACurseur) { ACurseur.Numero = NumeroEnPosition(++ACurseur.Position); }

void CreerFiltreChampBool(TCustomXi* AXi, const String& ANomChamp, bool AUnique, TProcModeIndex_& AMode,
                          std::unique_ptr<TFiltreChampBool>& AFiltre) {
  AFiltre.reset();
  if (ANomChamp.isEmpty()) {
    AMode = AUnique ? &TAuxDeclIndex::DeclIndexUnique : &TAuxDeclIndex::DeclIndexNonUnique;
    return;
  }
  const bool inverse = ANomChamp.startsWith(u'!');
  const String nom = inverse ? ANomChamp.mid(1) : ANomChamp;
  const TInfoChamp* champ = TInfosChamps::GetInfoChamp(AXi->GetInfosChamps(), nom);
  if (!champ)
    throw EExceptionErreurCreationIndex(RS_ChampFiltreInexistant, {nom});
  if (champ->GetTypeInfo() != TypeInfo<bool>())
    throw EExceptionErreurCreationIndex(RS_ChampNonBooleen, {nom});
  const TypeModeIndexation mode = AUnique ? TypeModeIndexation::modeUnique : TypeModeIndexation::modeNonUnique;
  const TypeModeIndexation exclu = TypeModeIndexation::modeNonIndexe;
  AFiltre = std::make_unique<TFiltreChampBool>(champ->Offset(), inverse ? mode : exclu, inverse ? exclu : mode);
  AMode = [filtre = AFiltre.get()](const void* AContenu) { return filtre->Filtrer(AContenu); };
}

TIndexComparaison_::TIndexComparaison_(TCustomXi* AXi, std::unique_ptr<TComparateurChamps> AComparateurChamps,
                                       TProcModeIndex_ AMode, std::unique_ptr<TFiltreChampBool> AObjetMode)
    : TIndexXi(AXi,
               [comparateur = AComparateurChamps.get()](const void* A, const void* B, Integer ANiveau) {
                 return comparateur->ComparerArticles(A, B, ANiveau);
               }),
      FComparateurChamps(std::move(AComparateurChamps)),
      FChamps(FComparateurChamps->GetChamps()),
      FMode(std::move(AMode)),
      FObjetMode(std::move(AObjetMode)) {
  Initialiser();
}

TIndexComparaison_::TIndexComparaison_(TCustomXi* AXi, const QList<TInfoChamp*>& AChamps,
                                       TComparateurContenu_ AComparateur, TProcModeIndex_ AMode,
                                       std::unique_ptr<TFiltreChampBool> AObjetMode)
    : TIndexXi(AXi, std::move(AComparateur)), FChamps(AChamps), FMode(std::move(AMode)),
      FObjetMode(std::move(AObjetMode)) {
  Initialiser();
}

TIndexComparaison_::~TIndexComparaison_() = default;

// Fills the tree with the live articles, then registers the index on its collection.
void TIndexComparaison_::Initialiser() {
  if (const TModeConstant* constant = FMode.target<TModeConstant>()) {
    if (*constant == &TAuxDeclIndex::DeclIndexUnique || *constant == &TAuxDeclIndex::DeclIndexNonUnique) {
      FModeConstant = true;
      FModeConstante = (*constant)(nullptr);
    }
  }
  FArbre = std::make_unique<TListeTrieeParNumeros>(
      32, [this](Cardinal A, Cardinal B) { return ComparerNumeros(A, B); });
  QList<Cardinal> lot;
  for (const Cardinal numero : Xi()->GetNumerosArticles())
    if (FModeConstant || Mode(Xi()->ContenuNumero(numero)) != TypeModeIndexation::modeNonIndexe)
      lot.append(numero);
  PlacerLot(lot);
  VerifierSiDemande();
  Xi()->AjouterHook(this);
}

Integer TIndexComparaison_::ComparerNumeros(Cardinal A, Cardinal B) const {
  const void* a = Xi()->ContenuNumero(A);
  const void* b = Xi()->ContenuNumero(B);
  const Integer c = Comparaison()(a, b, 0);
  if (c != 0)
    return c;
  if (!FModeConstant) {
    const Integer m = ComparerModes(FMode(a), FMode(b));
    if (m != 0)
      return m;
  }
  return ComparerCardinaux(A, B);
}

LeafNodeRef TIndexComparaison_::Localiser(const void* AContenu, TypeModeIndexation AMode, Cardinal ANumero,
                                          bool& AConflit) const {
  return FArbre->Localiser([&](Cardinal AValeur) -> Integer {
    const void* contenu = Xi()->ContenuNumero(AValeur);
    const Integer c = Comparaison()(contenu, AContenu, 0);
    if (c != 0)
      return c;
    const TypeModeIndexation mode = Mode(contenu);
    if (AValeur != ANumero && mode == TypeModeIndexation::modeUnique && AMode == TypeModeIndexation::modeUnique)
      AConflit = true;
    const Integer m = ComparerModes(mode, AMode);
    return m != 0 ? m : ComparerCardinaux(AValeur, ANumero);
  });
}

void TIndexComparaison_::PlacerLot(QList<Cardinal>& ALot) {
  TMergeSort<Cardinal>::Sort(std::span<Cardinal>(ALot.data(), std::size_t(ALot.size())),
                             [this](Cardinal A, Cardinal B) { return ComparerNumeros(A, B); }, 0, Integer(ALot.size()));
  // Once a number falls after the last one, the rest of the sorted batch is appended without searching.
  bool aLaFin = FArbre->IsEmpty();
  for (const Cardinal numero : ALot) {
    LeafNodeRef place;
    if (aLaFin) {
      place = FArbre->PlaceApresDernier();
    } else {
      place = FArbre->FindNodeRef(numero);
      aLaFin = EnFinDArbre(place);
    }
    FArbre->InsererA(numero, place);
  }
}

void TIndexComparaison_::VerifierSiDemande() {
  if (OptionsLibrairies().xi.verifindexes)
    Verifier();
}

void TIndexComparaison_::Actualiser() {
  if (FEnAttente.IsEmpty())
    return;
  VerifierSiDemande();
  const QList<Cardinal> enAttente = FEnAttente.GetItems();
  QList<Cardinal> lot;
  for (const Cardinal numero : enAttente) {
    const void* contenu = Xi()->ContenuNumero(numero);
    if (!contenu)
      throw EExceptionArticleInexistant(Xi(), numero);
    if (FModeConstant || Mode(contenu) != TypeModeIndexation::modeNonIndexe)
      lot.append(numero);
  }
  FEnAttente.Clear();
  if (lot.size() == 1)
    FArbre->Add(lot.first());
  else
    PlacerLot(lot);
  VerifierSiDemande();
}

void TIndexComparaison_::Verifier() {
  const QList<Cardinal> numeros = FArbre->GetItems();
  for (qsizetype i = 1; i < numeros.size(); ++i) {
    const Cardinal a = numeros.at(i - 1), b = numeros.at(i);
    const void* ca = Xi()->ContenuNumero(a);
    const void* cb = Xi()->ContenuNumero(b);
    const Integer c = Comparaison()(ca, cb, 0);
    if (c > 0)
      throw Exception(RS_ErreurTri);
    if (c != 0)
      continue;
    const TypeModeIndexation ma = Mode(ca), mb = Mode(cb);
    if (Byte(ma) > Byte(mb))
      throw Exception(RS_ErreurTriMode);
    if (ma == mb && ma == TypeModeIndexation::modeUnique)
      throw Exception(RS_ErreurTriDoublon);
    if (ma == mb && ma == TypeModeIndexation::modeNonUnique && a >= b)
      throw Exception(RS_ErreurTriNumeros);
  }
}

bool TIndexComparaison_::AutoriserAjout(Cardinal ANumero, const void* AContenu) {
  FModeEnCours = Mode(AContenu);
  if (FModeEnCours != TypeModeIndexation::modeUnique)
    return true;
  Actualiser();
  bool conflit = false;
  const LeafNodeRef place = Localiser(AContenu, FModeEnCours, ANumero, conflit);
  if (conflit)
    return false;
  FPlaceAjout = place;
  FNumeroAjout = ANumero;
  FVersionAjout = FArbre->Version();
  return true;
}

void TIndexComparaison_::ApresAjout(Cardinal ANumero) {
  switch (FModeEnCours) {
    case TypeModeIndexation::modeUnique:
      if (ANumero == FNumeroAjout && FVersionAjout == FArbre->Version())
        FArbre->InsererA(ANumero, FPlaceAjout);
      else
        FArbre->Add(ANumero);
      FNumeroAjout = 0;
      VerifierSiDemande();
      break;
    case TypeModeIndexation::modeNonUnique:
      FEnAttente.Add(ANumero);
      break;
    case TypeModeIndexation::modeNonIndexe:
      break;
  }
}

bool TIndexComparaison_::AutoriserModification(Cardinal ANumero, const void* AAncienContenu,
                                               const void* ANouveauContenu) {
  const TypeModeIndexation ancien = Mode(AAncienContenu);
  FModeEnCours = Mode(ANouveauContenu);
  FRienAFaire = ancien == FModeEnCours && (ancien == TypeModeIndexation::modeNonIndexe ||
                                           Comparaison()(AAncienContenu, ANouveauContenu, 0) == 0);
  if (FRienAFaire)
    return true;
  if (ancien == TypeModeIndexation::modeNonIndexe) {
    FSituation = TypeSituation::NonIndexe;
  } else if (ancien == TypeModeIndexation::modeNonUnique && FEnAttente.Contains(ANumero)) {
    FSituation = TypeSituation::EnAttente;
  } else {
    FSituation = TypeSituation::DansArbre;
    FPositionAvant = FArbre->PositionDe(FArbre->FindNodeRef(ANumero));
  }
  if (FModeEnCours == TypeModeIndexation::modeUnique) {
    bool conflit = false;
    const LeafNodeRef place = Localiser(ANouveauContenu, FModeEnCours, ANumero, conflit);
    if (conflit)
      return false;
    FPositionApres = FArbre->PositionDe(place);
  }
  return true;
}

void TIndexComparaison_::SupprimerPosition(Integer APosition) {
  const LeafNodeRef place = FArbre->FindNThElementNodeRef(APosition);
  FArbre->SupprimerA(BTreeSet::ValeurA(place), place);
}

void TIndexComparaison_::InsererPosition(Cardinal ANumero, Integer APosition) {
  FArbre->InsererA(ANumero, FArbre->FindNThElementNodeRef(APosition));
}

// The article already holds its new content: the tree is changed by positions only.
void TIndexComparaison_::ApresModification(Cardinal ANumero) {
  if (FRienAFaire)
    return;
  const bool unique = FModeEnCours == TypeModeIndexation::modeUnique;
  switch (FSituation) {
    case TypeSituation::EnAttente:
      if (FModeEnCours == TypeModeIndexation::modeNonUnique)
        return;
      FEnAttente.Remove(ANumero);
      break;
    case TypeSituation::DansArbre:
      SupprimerPosition(FPositionAvant);
      if (unique) {
        InsererPosition(ANumero, FPositionAvant < FPositionApres ? FPositionApres - 1 : FPositionApres);
        return;
      }
      break;
    case TypeSituation::NonIndexe:
      break;
  }
  if (unique)
    InsererPosition(ANumero, FPositionApres);
  else if (FModeEnCours == TypeModeIndexation::modeNonUnique)
    FEnAttente.Add(ANumero);
  if (unique)
    VerifierSiDemande();
}

void TIndexComparaison_::AvantSuppression(std::span<const Cardinal> ANumeros) {
  for (const Cardinal numero : ANumeros)
    if (!FEnAttente.Remove(numero))
      FArbre->Remove(numero);
}

void TIndexComparaison_::SurVider() {
  FEnAttente.Clear();
  FArbre->Clear();
}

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
  if (FCacheNumero != 0 && FCacheVersion == FArbre->Version()) {
    if (ANumero == FCacheNumero)
      return FCachePosition;
    LeafNodeRef suivante = FCachePlace;
    if (BTreeSet::Suivant(suivante) && BTreeSet::ValeurA(suivante) == ANumero) {
      FCachePlace = suivante;
      FCacheNumero = ANumero;
      return ++FCachePosition;
    }
  }
  if (Xi()->ArticleExiste(ANumero)) {
    const LeafNodeRef place = FArbre->FindNodeRef(ANumero);
    if (place.found) {
      FCacheNumero = ANumero;
      FCachePlace = place;
      FCacheVersion = FArbre->Version();
      FCachePosition = FArbre->PositionDe(place);
      return FCachePosition;
    }
  }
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

void TIndexComparaison_::Suivant(TCurseurIndex& ACurseur) {
  Actualiser();
  const Cardinal precedent = ACurseur.Numero;
  const Integer positionPrecedente = ACurseur.Position++;
  if (ACurseur.Position > FArbre->Len()) {
    ACurseur.Numero = 0;
    return;
  }
  if (ACurseur.Version != FArbre->Version()) {
    ACurseur.Version = FArbre->Version();
    ACurseur.Place = FArbre->FindNThElementNodeRef(positionPrecedente);
    if (!ACurseur.Place.found || BTreeSet::ValeurA(ACurseur.Place) != precedent) {
      // The previous article moved: the walk goes on right after it when it moved forward.
      const Integer position = precedent != 0 ? PositionDeNumero(precedent) : 0;
      if (position == 0 || position <= positionPrecedente) {
        ACurseur.Numero = 0;
        return;
      }
      ACurseur.Position = position + 1;
      ACurseur.Place = FArbre->FindNThElementNodeRef(ACurseur.Position);
      ACurseur.Numero = ACurseur.Place.found ? BTreeSet::ValeurA(ACurseur.Place) : 0;
      return;
    }
  }
  BTreeSet::Suivant(ACurseur.Place);
  ACurseur.Numero = BTreeSet::ValeurA(ACurseur.Place);
}

LeafNodeRef TIndexComparaison_::PremierNonInferieur(const void* ACle, Integer ANiveau, bool& AEgalRencontre) {
  Actualiser();
  // An equal element counts as greater, so the descent ends on the first one not below the key.
  LeafNodeRef place = FArbre->Localiser([&](Cardinal AValeur) -> Integer {
    const Integer c = Comparaison()(Xi()->ContenuNumero(AValeur), ACle, ANiveau);
    if (c != 0)
      return c;
    AEgalRencontre = true;
    return 1;
  });
  BTreeSet::PasserALaFeuilleSuivante(place);
  return place;
}

template <typename F>
void TIndexComparaison_::ParcourirEgaux(const void* ACle, Integer ANiveau, F&& AVisiter) {
  bool egal = false;
  LeafNodeRef place = PremierNonInferieur(ACle, ANiveau, egal);
  if (!egal)
    return;
  while (place.index >= 0 && place.index < place.node->keysCount) {
    const Cardinal numero = BTreeSet::ValeurA(place);
    const Integer c = Comparaison()(Xi()->ContenuNumero(numero), ACle, ANiveau);
    if (c > 0 || (c == 0 && !AVisiter(numero)) || !BTreeSet::Suivant(place))
      return;
  }
}

Cardinal TIndexComparaison_::ChercherPremier(const void* ACle, Integer ANiveau) {
  Cardinal premier = 0;
  ParcourirEgaux(ACle, ANiveau, [&](Cardinal ANumero) {
    premier = ANumero;
    return false;
  });
  return premier;
}

QList<Cardinal> TIndexComparaison_::ChercherTous(const void* ACle, Integer ANiveau) {
  QList<Cardinal> numeros;
  ParcourirEgaux(ACle, ANiveau, [&](Cardinal ANumero) {
    numeros.append(ANumero);
    return true;
  });
  return numeros;
}

Integer TIndexComparaison_::CompterEgaux(const void* ACle, Integer ANiveau) {
  Integer nombre = 0;
  ParcourirEgaux(ACle, ANiveau, [&](Cardinal) {
    ++nombre;
    return true;
  });
  return nombre;
}

bool TIndexComparaison_::DebuterSurCle(TCurseurIndex& ACurseur, const void* ACle, Integer ANiveau) {
  bool egal = false;
  ACurseur.Place = PremierNonInferieur(ACle, ANiveau, egal);
  ACurseur.Version = FArbre->Version();
  ACurseur.Numero = BTreeSet::ValeurA(ACurseur.Place);
  ACurseur.Position = ACurseur.Numero != 0 ? FArbre->PositionDe(ACurseur.Place) : FArbre->Len() + 1;
  return ACurseur.Numero != 0 && Comparaison()(Xi()->ContenuNumero(ACurseur.Numero), ACle, ANiveau) == 0;
}

QList<Cardinal> TIndexComparaison_::TrierNumeros(std::span<const Cardinal> ANumeros, bool ASansDoublons) {
  QList<Cardinal> numeros;
  for (const Cardinal numero : ANumeros) {
    const void* contenu = Xi()->ContenuNumero(numero);
    if (contenu && Mode(contenu) != TypeModeIndexation::modeNonIndexe)
      numeros.append(numero);
  }
  TMergeSort<Cardinal>::Sort(std::span<Cardinal>(numeros.data(), std::size_t(numeros.size())),
                             [this](Cardinal A, Cardinal B) { return ComparerNumeros(A, B); }, 0,
                             Integer(numeros.size()));
  if (ASansDoublons)
    SupprimerRepetitions(numeros);
  return numeros;
}

bool TIndexComparaison_::CorrigerDoublon(void* AContenu) {
  const auto champ = std::find_if(FChamps.cbegin(), FChamps.cend(),
                                  [](const TInfoChamp* AChamp) { return AChamp->TypeKind() == TTypeKind::tkUString; });
  if (champ == FChamps.cend())
    return false;
  String& texte = *reinterpret_cast<String*>(static_cast<std::byte*>(AContenu) + (*champ)->Offset());
  for (Integer essai = 0; essai < 5; ++essai) {
    const qsizetype point = texte.lastIndexOf(u'.');
    texte.insert(point < 0 ? texte.size() : point, u"_dupl"_s);
    if (ChercherPremier(AContenu, 0) == 0)
      return true;
  }
  return false;
}

QList<Cardinal> TrierNumerosParComparateur(const TCustomXi* AXi, std::span<const Cardinal> ANumeros,
                                           const TComparateurContenu_& AComparateur,
                                           const std::function<bool(Cardinal, const void*)>& AFiltre,
                                           bool ASansDoublons) {
  QList<Cardinal> numeros;
  for (const Cardinal numero : ANumeros) {
    const void* contenu = AXi->ContenuNumero(numero);
    if (contenu && (!AFiltre || AFiltre(numero, contenu)))
      numeros.append(numero);
  }
  TMergeSort<Cardinal>::Sort(
      std::span<Cardinal>(numeros.data(), std::size_t(numeros.size())),
      [&](Cardinal A, Cardinal B) {
        const Integer c = AComparateur(AXi->ContenuNumero(A), AXi->ContenuNumero(B), 0);
        return c != 0 ? c : ComparerCardinaux(A, B);
      },
      0, Integer(numeros.size()));
  if (ASansDoublons)
    SupprimerRepetitions(numeros);
  return numeros;
}

void TIterateurIndexXi::Initialiser(TIndexXi* AIndex) {
  Index = AIndex;
  Etat = 0;
  Curseur = {};
  AIndex->Premier(Curseur);
}

bool TIterateurIndexXi::Debuter(TIndexComparaison_* AIndex, const void* ACle, Integer ANiveau) {
  Index = AIndex;
  Etat = 0;
  Curseur = {};
  return AIndex->DebuterSurCle(Curseur, ACle, ANiveau);
}

bool TIterateurIndexXi::Suivant() {
  if (!Index || Etat == 2)
    return false;
  if (Etat == 0) {
    Etat = Curseur.Numero != 0 ? 1 : 2;
    return Curseur.Numero != 0 && Index->Xi()->ArticleExiste(Curseur.Numero);
  }
  Index->Suivant(Curseur);
  if (Curseur.Numero == 0) {
    Etat = 2;
    return false;
  }
  return true;
}

bool TIterateurIndexXi::CleCorrespond(const void* ACle, Integer ANiveau) const {
  const void* contenu = Curseur.Numero != 0 ? Index->Xi()->ContenuNumero(Curseur.Numero) : nullptr;
  return contenu && Index->Comparaison()(contenu, ACle, ANiveau) == 0;
}
