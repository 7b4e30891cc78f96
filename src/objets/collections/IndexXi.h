#pragma once
// Indexes of a collection: hooks that keep its article numbers in an order and answer positions, numbers
// and key searches. TIndexCreation_ is the ascending number order every collection owns; a
// TIndexComparaison_ holds the numbers in a B-tree ordered by a comparison of the contents, with a mode per
// article (left out, unique key, non-unique key). Non-unique articles wait in a pending set and are placed in
// batches at the next read. An index is consistent only while every change goes through its collection.

#include "noyau/conteneurs/BTreeSet.h"
#include "objets/collections/CustomXi.h"

#include <QList>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>

class TComparateurChamps;

enum class TypeModeIndexation : Byte { modeNonIndexe, modeUnique, modeNonUnique };

// Compares two contents: negative, zero or positive; level 0 compares fully, other levels belong to the
// comparison (the first ALevel fields for a field comparer).
using TComparateurContenu_ = std::function<Integer(const void* A, const void* B, Integer ALevel)>;
using TProcModeIndex_ = std::function<TypeModeIndexation(const void* AContenu)>;

struct TAuxDeclIndex {
  static TypeModeIndexation DeclIndexUnique(const void*) { return TypeModeIndexation::modeUnique; }
  static TypeModeIndexation DeclIndexNonUnique(const void*) { return TypeModeIndexation::modeNonUnique; }
};

inline constexpr TChaineRessource RS_ErreurTri{u"Erreur de tri !", u"RS_ErreurTri"};
inline constexpr TChaineRessource RS_ErreurTriMode{u"Erreur de tri (mode indexation) !", u"RS_ErreurTriMode"};
inline constexpr TChaineRessource RS_ErreurTriDoublon{u"Erreur de tri (doublon) !", u"RS_ErreurTriDoublon"};
inline constexpr TChaineRessource RS_ErreurTriNumeros{u"Erreur de tri (numéros articles sur tri non unique)",
                                                      u"RS_ErreurTriNumeros"};
inline constexpr TChaineRessource RS_ChampFiltreInexistant{
    u"Erreur lors de la création de l'index : champ de filtre \"%s\" inexistant", u"RS_ChampFiltreInexistant"};
inline constexpr TChaineRessource RS_ChampNonBooleen{
    u"Erreur lors de la création de l'index : le champ \"%s\" n'est pas un booléen", u"RS_ChampNonBooleen"};

// Where a walk stands: position from 1, tree place and version, current number (0 at the end).
struct TCurseurIndex {
  Integer Position = 0;
  LeafNodeRef Place;
  Int64 Version = -1;
  Cardinal Numero = 0;
};

class TIndexXi : public THookXi {
  NORVIK_CLASSE(TIndexXi, THookXi);
  TIndexXi(TCustomXi* AXi, TComparateurContenu_ AComparaison) : THookXi(AXi), FComparaison(std::move(AComparaison)) {}

  virtual void Premier(TCurseurIndex& ACurseur) = 0;
  // The number becomes 0 at the end.
  virtual void Suivant(TCurseurIndex& ACurseur) = 0;
  // 0 outside 1 .. GetNombre.
  virtual Cardinal NumeroEnPosition(Integer APosition) = 0;
  // From 1; 0 when the number is not indexed.
  virtual Integer PositionDeNumero(Cardinal ANumero) = 0;
  virtual QList<Cardinal> GetNumeros() = 0;
  virtual Integer GetNombre() = 0;

  TObject* DebuterTransaction() override { return nullptr; }
  const TComparateurContenu_& Comparaison() const { return FComparaison; }
  // The class name, then the comparer's fields when there is a field comparer.
  virtual String ToString() const { return ClassName(); }

private:
  TComparateurContenu_ FComparaison;
};

// The live articles in ascending number order, computed from the collection's free numbers.
class TIndexCreation_ final : public TIndexXi {
  NORVIK_CLASSE(TIndexCreation_, TIndexXi);
  explicit TIndexCreation_(TCustomXi* AXi);

  void Premier(TCurseurIndex& ACurseur) override;
  void Suivant(TCurseurIndex& ACurseur) override;
  Cardinal NumeroEnPosition(Integer APosition) override;
  Integer PositionDeNumero(Cardinal ANumero) override;
  QList<Cardinal> GetNumeros() override { return Xi()->GetNumerosArticles(); }
  Integer GetNombre() override { return Xi()->GetNombreArticles(); }
  void AnnulerTransaction(TObject*) override {}
  void ValiderTransaction(TObject*) override {}
};

// The mode of an index filtered on a Boolean field of the content.
class TFiltreChampBool final {
public:
  TFiltreChampBool(Integer AOffset, TypeModeIndexation ASiFaux, TypeModeIndexation ASiVrai)
      : FOffset(AOffset), FVals{ASiFaux, ASiVrai} {}
  TypeModeIndexation Filtrer(const void* AContenu) const {
    return FVals[*reinterpret_cast<const bool*>(static_cast<const std::byte*>(AContenu) + FOffset) ? 1 : 0];
  }

private:
  Integer FOffset;
  TypeModeIndexation FVals[2];
};

// Without a field name, every article is indexed (unique or not); with one, only those whose Boolean field
// is True, or False when the name begins with "!". AFiltre, when set, goes to the index to own.
void CreerFiltreChampBool(TCustomXi* AXi, const String& ANomChamp, bool AUnique, TProcModeIndex_& AMode,
                          std::unique_ptr<TFiltreChampBool>& AFiltre);

class TIndexComparaison_ : public TIndexXi {
  NORVIK_CLASSE(TIndexComparaison_, TIndexXi);

  // Counts its changes, so that places and positions taken earlier are known to be stale.
  class TListeTrieeParNumeros final : public BTreeSet {
  public:
    using BTreeSet::BTreeSet;
    Int64 Version() const { return FVersion; }

  protected:
    void NotifierChangement() override { ++FVersion; }

  private:
    Int64 FVersion = 0;
  };

  // Over a field comparer, which the index owns; its fields are the compared fields.
  TIndexComparaison_(TCustomXi* AXi, std::unique_ptr<TComparateurChamps> AComparateurChamps, TProcModeIndex_ AMode,
                     std::unique_ptr<TFiltreChampBool> AObjetMode);
  TIndexComparaison_(TCustomXi* AXi, const QList<TInfoChamp*>& AChamps, TComparateurContenu_ AComparateur,
                     TProcModeIndex_ AMode, std::unique_ptr<TFiltreChampBool> AObjetMode);
  ~TIndexComparaison_() override;

  void Premier(TCurseurIndex& ACurseur) override;
  void Suivant(TCurseurIndex& ACurseur) override;
  Cardinal NumeroEnPosition(Integer APosition) override;
  Integer PositionDeNumero(Cardinal ANumero) override;
  QList<Cardinal> GetNumeros() override;
  Integer GetNombre() override;
  String ToString() const override;

  // The first indexed article equal to the key at that level, 0 when none.
  Cardinal ChercherPremier(const void* ACle, Integer ANiveau);
  QList<Cardinal> ChercherTous(const void* ACle, Integer ANiveau);
  Integer CompterEgaux(const void* ACle, Integer ANiveau);
  // Starts a walk on the first element not below the key; True when it is equal to the key.
  bool DebuterSurCle(TCurseurIndex& ACurseur, const void* ACle, Integer ANiveau);
  // The live, indexed numbers among ANumeros in index order; consecutive repeats dropped when asked.
  QList<Cardinal> TrierNumeros(std::span<const Cardinal> ANumeros, bool ASansDoublons);
  // Places the pending numbers in the tree.
  void Actualiser();
  // For contents that their collection changed in place, without its hooks: every live article is placed
  // again. ReconstruireDansOrdre is given exactly the numbers that the index keeps, already in its order, and
  // reads and compares nothing (checked in debug builds); AContenus, when given, are their contents.
  void Reconstruire();
  void ReconstruireDansOrdre(std::span<const Cardinal> ANumeros, std::span<const void* const> AContenus = {});
  // Checks the order of the whole tree; raises on the first disorder.
  void Verifier();

  TypeModeIndexation Mode(const void* AContenu) const { return FModeConstant ? FModeConstante : FMode(AContenu); }
  const QList<TInfoChamp*>& Champs() const { return FChamps; }

  bool AutoriserAjout(Cardinal ANumero, const void* AContenu) override;
  void ApresAjout(Cardinal ANumero) override;
  bool AutoriserModification(Cardinal ANumero, const void* AAncienContenu, const void* ANouveauContenu) override;
  void ApresModification(Cardinal ANumero) override;
  void AvantSuppression(std::span<const Cardinal> ANumeros) override;
  void SurVider() override;
  TObject* DebuterTransaction() override;
  void AnnulerTransaction(TObject* ASauvegarde) override;
  void ValiderTransaction(TObject* ASauvegarde) override;
  // Inserts "_dupl" before the extension of the first compared string field, up to 5 times.
  bool CorrigerDoublon(void* AContenu) override;

private:
  enum class TypeSituation : Byte { NonIndexe, EnAttente, DansArbre };

  void Initialiser();
  Integer ComparerNumeros(Cardinal A, Cardinal B) const;
  // The place of a content about to take number ANumero; AConflit tells that an equal unique article exists.
  LeafNodeRef Localiser(const void* AContenu, TypeModeIndexation AMode, Cardinal ANumero, bool& AConflit) const;
  LeafNodeRef PremierNonInferieur(const void* ACle, Integer ANiveau, bool& AEgalRencontre);
  template <typename F>
  void ParcourirEgaux(const void* ACle, Integer ANiveau, F&& AVisiter);
  void PlacerLot(QList<Cardinal>& ALot);
  void SupprimerPosition(Integer APosition);
  void InsererPosition(Cardinal ANumero, Integer APosition);
  void VerifierSiDemande();

  std::unique_ptr<TComparateurChamps> FComparateurChamps;
  QList<TInfoChamp*> FChamps;
  TProcModeIndex_ FMode;
  std::unique_ptr<TFiltreChampBool> FObjetMode;
  bool FModeConstant = false;
  TypeModeIndexation FModeConstante = TypeModeIndexation::modeNonIndexe;
  std::unique_ptr<TListeTrieeParNumeros> FArbre;
  BTreeSet FEnAttente{32};

  // The change in progress.
  TypeModeIndexation FModeEnCours = TypeModeIndexation::modeNonIndexe;
  bool FRienAFaire = false;
  TypeSituation FSituation = TypeSituation::NonIndexe;
  Integer FPositionAvant = 0;
  Integer FPositionApres = 0;
  // The place found by AutoriserAjout of a unique content.
  LeafNodeRef FPlaceAjout;
  Cardinal FNumeroAjout = 0;
  Int64 FVersionAjout = -1;
  // The last position asked.
  Cardinal FCacheNumero = 0;
  LeafNodeRef FCachePlace;
  Integer FCachePosition = 0;
  Int64 FCacheVersion = -1;
};

// The live numbers among ANumeros that pass the filter, sorted by the comparison, ties by number.
QList<Cardinal> TrierNumerosParComparateur(const TCustomXi* AXi, std::span<const Cardinal> ANumeros,
                                           const TComparateurContenu_& AComparateur,
                                           const std::function<bool(Cardinal, const void*)>& AFiltre,
                                           bool ASansDoublons);

// A walk over an index: Suivant yields the current article first, then each next one.
struct TIterateurIndexXi {
  Byte Etat = 0;  // 0 not yet read, 1 walking, 2 ended
  TCurseurIndex Curseur;
  TIndexXi* Index = nullptr;

  void Initialiser(TIndexXi* AIndex);
  bool Debuter(TIndexComparaison_* AIndex, const void* ACle, Integer ANiveau);
  bool Suivant();
  bool CleCorrespond(const void* ACle, Integer ANiveau) const;
  Cardinal Numero() const { return Curseur.Numero; }
};
