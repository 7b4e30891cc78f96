#pragma once
// TXi<T>: an indexed collection of records T, with typed access to contents, typed enumerations and typed
// comparison indexes.
// T must be default-constructible, copyable and aligned on 8 bytes at most; its empty value is T{}.

#include "objets/collections/ChampsTri.h"
#include "objets/collections/CustomXi.h"
#include "objets/collections/IndexXi.h"
#include "objets/metainfo/ChampsRTTI.h"
#include "objets/metainfo/DescriptionTypes.h"

#include <new>
#include <type_traits>

// The article class of a record type: the header, then one T.
template <class T>
class TArticle final {
  static_assert(alignof(T) <= alignof(TArticleXi_), "le contenu suit l'en-tête de l'article");

public:
  TArticle() = delete;

  static T& Contenu(void* AArticle) { return *reinterpret_cast<T*>(static_cast<TArticleXi_*>(AArticle) + 1); }

  static const TDescriptionArticle& DecrireArticle() {
    static const TDescriptionArticle Description{
        TypeInfo<T>(),
        !std::is_trivially_destructible_v<T>,
        false,
        Integer(sizeof(TArticleXi_)),
        Integer(sizeof(T)),
        [](const void* ASource, void* ADestination) {
          *static_cast<T*>(ADestination) = *static_cast<const T*>(ASource);
        },
        [](void* ADestination) { *static_cast<T*>(ADestination) = T{}; },
        {Integer(sizeof(TArticleXi_) + sizeof(T)), !std::is_trivially_destructible_v<T>,
         [](void* AArticle) {
           new (AArticle) TArticleXi_{};
           new (&Contenu(AArticle)) T{};
         },
         [](void* AArticle) {
           static_cast<TArticleXi_*>(AArticle)->Marque = -1;
           Contenu(AArticle).~T();
         }},
        TClasseObjets::De<T>()};
    return Description;
  }
};

// The article an enumeration stands on: its number and its content, the empty content once the article is gone.
template <class T>
struct TArticleEnumere {
  Cardinal Numero;
  const T& Contenu;
};

// A walk over an index of a collection of T in index order; it is its own cursor in a range-for.
template <class T>
class TEnumerateurXi {
public:
  struct Fin {};

  explicit TEnumerateurXi(TIndexXi* AIndex) { FIterateur.Initialiser(AIndex); }

  bool MoveNext() { return FIterateur.Suivant(); }
  TArticleEnumere<T> Current() const {
    const Cardinal Numero = FIterateur.Numero();
    return {Numero, TArticle<T>::Contenu(FIterateur.Index->Xi()->GetArticle(Numero, TypeArticleAbsent::abDefaut))};
  }

  bool operator!=(Fin) { return MoveNext(); }
  TArticleEnumere<T> operator*() const { return Current(); }
  TEnumerateurXi& operator++() { return *this; }

private:
  TIterateurIndexXi FIterateur;
};

// The typed face of a collection of T. Not an IInterface: its GUID would be shared by every T, and the
// collection is not counted through it.
template <class T>
struct IXiType {
  // Over the creation index: the live articles in ascending number order.
  virtual TEnumerateurXi<T> GetEnumerator() const = 0;
  // The content of the article, or as TCustomXi::GetArticle asks when there is none (nil for abNil).
  virtual const T* Article(Cardinal ANumero, TypeArticleAbsent AAbsent) const = 0;

  TEnumerateurXi<T> begin() const { return GetEnumerator(); }
  typename TEnumerateurXi<T>::Fin end() const { return {}; }

protected:
  ~IXiType() = default;
};

template <class T>
class TIndexComparaison final : public TIndexComparaison_ {
  NORVIK_CLASSE(TIndexComparaison, TIndexComparaison_);
  using TIndexComparaison_::TIndexComparaison_;

  Cardinal ChercherPremier(const T& ACle, Integer ANiveau = 0) {
    return TIndexComparaison_::ChercherPremier(&ACle, ANiveau);
  }
  QList<Cardinal> ChercherTous(const T& ACle, Integer ANiveau = 0) {
    return TIndexComparaison_::ChercherTous(&ACle, ANiveau);
  }
  Integer CompterEgaux(const T& ACle, Integer ANiveau = 0) { return TIndexComparaison_::CompterEgaux(&ACle, ANiveau); }

  TEnumerateurXi<T> GetEnumerator() { return TEnumerateurXi<T>(this); }
  TEnumerateurXi<T> begin() { return GetEnumerator(); }
  typename TEnumerateurXi<T>::Fin end() const { return {}; }
};

// Compares two T at a level, like TComparateurContenu_.
template <class T>
using TComparateurType = std::function<Integer(const T& A, const T& B, Integer ALevel)>;

template <class T>
class TXi : public TCustomXi, public IXiType<T> {
  NORVIK_CLASSE(TXi, TCustomXi);
  TXi() : TCustomXi(TArticle<T>::DecrireArticle()) {}

  void ContenuVide(void* AContenu) const override { *static_cast<T*>(AContenu) = T{}; }
  T ContenuVideType() const { return T{}; }

  Cardinal Ajouter(const T& AValeur) { return AjouterArticle(&AValeur); }
  bool Modifier(Cardinal ANumero, const T& AValeur) { return ModifierArticle(ANumero, &AValeur); }
  bool Lire(Cardinal ANumero, T& AValeur) const { return LireArticle(ANumero, &AValeur); }
  TEnumerateurXi<T> GetEnumerator() const override { return TEnumerateurXi<T>(IndexCreation()); }
  const T* Article(Cardinal ANumero, TypeArticleAbsent AAbsent) const override {
    TArticleXi_* Article = GetArticle(ANumero, AAbsent);
    return Article ? &TArticle<T>::Contenu(Article) : nullptr;
  }
  void ReinitialiserContenu(T& AValeur) const { AValeur = T{}; }

  // The rank of each article in the order of AComparateur, kept in the Cardinal field ANomChamp.
  IRef<IChampTri> CreerChampTri(const String& ANomChamp, TComparateurType<T> AComparateur) {
    return ::CreerChampTri(this, ChampNomme(this, ANomChamp), Contenus(std::move(AComparateur)));
  }
  // The same over a tree of articles whose parent numbers are in the Cardinal field ANomChampParent.
  IRef<IChampTri> CreerChampTriAvecParente(const String& ANomChamp, const String& ANomChampParent,
                                           TComparateurType<T> AComparateur) {
    return ::CreerChampTriAvecParente(this, ChampNomme(this, ANomChamp), ChampNomme(this, ANomChampParent),
                                      Contenus(std::move(AComparateur)));
  }

  // Every article indexed, unique or not, under a typed comparison (any callable of TComparateurType's form).
  template <typename C>
  TIndexComparaison<T>* CreerIndex(bool AUnique, C AComparateur) {
    TComparateurContenu_ Comparaison = Contenus(std::move(AComparateur));
    TProcModeIndex_ Mode;
    if (AUnique)
      Mode = &TAuxDeclIndex::DeclIndexUnique;
    else
      Mode = &TAuxDeclIndex::DeclIndexNonUnique;
    return Creer<TIndexComparaison<T>>(this, QList<TInfoChamp*>(), std::move(Comparaison), std::move(Mode), nullptr);
  }

  // Over field names ("!" descending, "^" ignoring case and accents), filtered on a Boolean field when
  // ANomChampFiltre is given.
  TIndexComparaison<T>* CreerIndexParChamps(bool AUnique, const QStringList& AChamps,
                                            const String& ANomChampFiltre = {}) {
    TProcModeIndex_ Mode;
    std::unique_ptr<TFiltreChampBool> Filtre;
    CreerFiltreChampBool(this, ANomChampFiltre, AUnique, Mode, Filtre);
    auto Comparateur = std::make_unique<TComparateurChamps>(AChamps, GetInfosChamps());
    return Creer<TIndexComparaison<T>>(this, std::move(Comparateur), std::move(Mode), std::move(Filtre));
  }

private:
  template <typename C>
  static TComparateurContenu_ Contenus(C AComparateur) {
    return [Comparateur = std::move(AComparateur)](const void* A, const void* B, Integer ANiveau) {
      return Comparateur(*static_cast<const T*>(A), *static_cast<const T*>(B), ANiveau);
    };
  }
};
