#pragma once
// TCustomXi: the in-memory table of the program. Fixed-layout records (articles) are addressed by 32-bit
// numbers that the collection hands out; hooks (THookXi) are asked before every addition, modification and
// deletion and may refuse it; changes made after DebuterTransaction are undone by AnnulerTransaction or kept
// by ValiderTransaction, at any depth. Each change leaves a last-error code and the refusing hook.
//
// Single-threaded. Created with Creer<...>() without automatic freeing: its creator frees it with Free.

#include "noyau/conteneurs/AllocateurParBloc.h"
#include "noyau/conteneurs/CollectionTransactionnelle.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "objets/metainfo/InfoTypes.h"
#include "plateforme/Exceptions.h"

#include <QList>

#include <memory>
#include <span>

class TInfosChamps;
class TInfoChamp;
class TIndexCreation_;
struct TInfosTransaction;

// Header of an article object; the content follows it.
struct TArticleXi_ {
  // 0, or -2 once created in a transaction kept at the outermost level; inside the transaction of tag t:
  // t + 1 created there, t + 2 saved there; -1 once destroyed.
  Integer Marque;
  Cardinal Numero;    // 0 in the default article
  TArticleXi_* Lien;  // in a saved copy: the live article it saves
};

// What the collection needs of an article class.
struct TDescriptionArticle {
  PTypeInfo TypeInfo;
  bool Gere;  // the content holds fields with automatic lifetime
  bool Destructeur;
  Integer PositionContenu;
  Integer TailleContenu;
  void (*Copier)(const void* ASource, void* ADestination);
  void (*Reinitialiser)(void* ADestination);
  TClasseObjets ClasseArticle;  // header and content
  TClasseObjets ClasseContenu;  // the content alone, for scratch buffers
};

enum class TypeArticleAbsent : Byte { abNil, abException, abDefaut, abDefautLecture };

// Last-error codes.
inline constexpr Integer CXiAjoute = 1;
inline constexpr Integer CXiFait = 0;
inline constexpr Integer CXiAjoutRefuse = -2;
inline constexpr Integer CXiSuppressionInexistant = -3;
inline constexpr Integer CXiModificationInexistant = -4;
inline constexpr Integer CXiModificationRefusee = -5;
inline constexpr Integer CXiSuppressionRefusee = -6;

inline constexpr TChaineRessource RS_ArticleInexistant{u"Article inexistant", u"RS_ArticleInexistant"};

class TCustomXi;

class EExceptionArticleInexistant final : public Exception {
public:
  EExceptionArticleInexistant(const TCustomXi* AXi, Cardinal ANumero);
  const TCustomXi* Xi() const { return FXi; }
  Cardinal Numero() const { return FNumero; }
  QString NomClasse() const override { return QStringLiteral("EExceptionArticleInexistant"); }
  std::unique_ptr<Exception> Cloner() const override { return std::make_unique<EExceptionArticleInexistant>(*this); }
  [[noreturn]] void Relancer() const override { throw EExceptionArticleInexistant(*this); }

private:
  const TCustomXi* FXi;
  Cardinal FNumero;
};

// An observer of a collection, owned by it once registered with AjouterHook.
class THookXi : public TObjetInterfacable {
  NORVIK_CLASSE(THookXi, TObjetInterfacable);
  explicit THookXi(TCustomXi* AXi) : TObjetInterfacable(false), FXi(AXi) {}

  TCustomXi* Xi() const { return FXi; }

  // ANumero is the number the article will get.
  virtual bool AutoriserAjout(Cardinal ANumero, const void* AContenu);
  virtual void ApresAjout(Cardinal ANumero);
  virtual bool AutoriserModification(Cardinal ANumero, const void* AAncienContenu, const void* ANouveauContenu);
  virtual void ApresModification(Cardinal ANumero);
  virtual bool AutoriserSuppression(std::span<const Cardinal> ANumeros);
  // The deletion is decided; the articles still hold their contents.
  virtual void AvantSuppression(std::span<const Cardinal> ANumeros);
  virtual void ApresSuppression(std::span<const Cardinal> ANumeros);
  virtual void SurVider();
  // What the hook saves for a transaction level, or nil; the collection frees it after the level ends.
  virtual TObject* DebuterTransaction() = 0;
  virtual void AnnulerTransaction(TObject* ASauvegarde) = 0;
  virtual void ValiderTransaction(TObject* ASauvegarde) = 0;
  // Changes a content that would duplicate a unique key; True when it no longer does.
  virtual bool CorrigerDoublon(void* AContenu);

private:
  TCustomXi* FXi;
};

// What a transaction level puts back when it is undone. The description and the allocators are the
// collection's own for its whole life, so the state before a level needs nothing else.
struct TEtatXi {
  TInfosTransaction* Englobante;
  Integer NiveauxEnAttente;
  Integer NombreArticles;
  Cardinal Base;
};

class TCustomXi : public TObjetInterfacable {
  NORVIK_CLASSE(TCustomXi, TObjetInterfacable);
  explicit TCustomXi(const TDescriptionArticle& ADescription);

  // The current state, as the first change of a transaction level records it.
  TEtatXi Etat() const { return {FTransaction, FNiveauxEnAttente, FNombreArticles, FBase}; }
  // Takes AEtat as the collection's: the enclosing transaction, the pending levels, the article count and
  // the number base. Undoing a level goes through it; a derived collection restores its own state there.
  virtual void AffecterEtat(const TEtatXi& AEtat);

  virtual void ValiderTransaction();
  virtual void AnnulerTransaction();
  // False with -4 for a missing article, -5 when a hook refuses.
  virtual bool ModifierArticle(Cardinal ANumero, const void* AContenu);
  // Writes the empty content; the typed collections know it.
  virtual void ContenuVide(void* AContenu) const;
  // Checks the first ANbMax fields (all when ANbMax <= 0 or beyond their count).
  virtual bool VerifierChamps(const void* AContenu, std::span<TInfoChamp* const> AChamps, Integer ANbMax) const;
  // A number named twice counts once. False with -3 when one designates no live article, with -6 when a
  // hook refuses; nothing is deleted then.
  virtual bool SupprimerArticles(std::span<const Cardinal> ANumeros);
  // Opening a level costs a counter; it materialises at the first change.
  virtual TCustomXi* DebuterTransaction();
  virtual void Vider();

  // The new number, 0 (last error -2) when a hook refuses.
  Cardinal AjouterArticle(const void* AContenu);
  // Copies the content, or the empty content when the number designates no live article (then False).
  bool LireArticle(Cardinal ANumero, void* AContenu) const;
  TArticleXi_* GetArticle(Cardinal ANumero, TypeArticleAbsent AAbsent) const;
  bool SupprimerArticle(Cardinal ANumero);
  bool ArticleExiste(Cardinal ANumero) const { return ArticleVivant(ANumero) != nullptr; }
  Integer GetNombreArticles() const { return FNombreArticles; }
  static Integer GetNombreArticles(const TCustomXi* AXi) { return AXi ? AXi->FNombreArticles : 0; }
  QList<Cardinal> GetNumerosArticles() const;
  Cardinal ProchainNumero() const;
  bool EnTransaction() const { return FNiveauxEnAttente > 0 || FTransaction; }

  void AjouterHook(THookXi* AHook) { FHooks.append(AHook); }
  // Removes the last occurrence; the caller frees the hook.
  void RetirerHook(THookXi* AHook);

  const TInfosChamps* GetInfosChamps() const;
  // A content to work on, from the collection's buffer allocator: zero-filled with AZero, else possibly
  // the content that a buffer given back without reset still holds.
  void* AllouerBufferArticle(bool AZero);
  // Gives the buffer back, first reset to the empty content with AReinitialiser (its managed fields released
  // now); without it they are released at the buffer's next zero-filling or with the collection. Nil: nothing.
  void LibererBufferArticle(void* ABuffer, bool AReinitialiser);
  void ReinitialiserContenu(void* AContenu) const { FDescription.Reinitialiser(AContenu); }
  void CopierContenu(const void* ASource, void* ADestination) const { FDescription.Copier(ASource, ADestination); }
  void* ContenuArticle(TArticleXi_* AArticle) const {
    return reinterpret_cast<std::byte*>(AArticle) + FDescription.PositionContenu;
  }
  static Cardinal NumeroDeContenu(const void* AContenu);
  // The content of a live article, nil otherwise.
  const void* ContenuNumero(Cardinal ANumero) const {
    TArticleXi_* Article = ArticleVivant(ANumero);
    return Article ? ContenuArticle(Article) : nullptr;
  }

  Integer DerniereErreur() const { return FDerniereErreur; }
  THookXi* HookRefus() const { return FHookRefus; }
  Cardinal Base() const { return FBase; }
  const TDescriptionArticle& Description() const { return FDescription; }
  const TEnsemble_Transactionnel& NumerosLibres() const { return FLibres; }
  TIndexCreation_* IndexCreation() const { return FIndexCreation; }

protected:
  ~TCustomXi() override;

private:
  TArticleXi_* ArticleVivant(Cardinal ANumero) const {
    const Cardinal Relatif = ANumero - FBase;
    if (ANumero <= FBase || Relatif > Cardinal(FSlots.Nombre())) return nullptr;
    return FSlots.ElementSansVerif(Integer(Relatif - 1));
  }
  void Materialiser();
  // The level that ValiderTransaction or AnnulerTransaction ends, taken over; nil when no level is open or
  // when the level was never materialised (its counter alone is lowered).
  std::unique_ptr<TInfosTransaction> TransactionAFermer();
  // Releases an article taken out of its slot as a deletion at the level ATransaction does.
  void LibererSupprime(TArticleXi_* AArticle, TInfosTransaction* ATransaction);
  void LibererNumero(Cardinal ARelatif);

  Cardinal FBase;
  TDescriptionArticle FDescription;
  TAllocateurRawObjects FAllocArticles;
  TAllocateurRawObjects FAllocBackups;
  TAllocateurRawObjects FAllocBuffers;
  // Buffers given back: still constructed, destroyed with the allocator.
  QList<void*> FBuffersLibres;
  TCollection_Transactionnelle<TArticleXi_*> FSlots;
  TEnsemble_Transactionnel FLibres;
  Integer FNombreArticles = 0;
  QList<THookXi*> FHooks;
  TIndexCreation_* FIndexCreation = nullptr;
  void* FArticleDefaut;
  mutable std::unique_ptr<TInfosChamps> FInfosChamps;
  TInfosTransaction* FTransaction = nullptr;
  Integer FNiveauxEnAttente = 0;
  Integer FDerniereErreur = 0;
  THookXi* FHookRefus = nullptr;
};

// The content of a number, nil for no collection or no live article.
const void* ContenuArticleXi(const TCustomXi* AXi, Cardinal ANumero);

// A cursor over the numbers of the live articles, ascending.
class TEnumerateurArticlesXi final {
public:
  explicit TEnumerateurArticlesXi(const TCustomXi* AXi) : FXi(AXi), FNumero(AXi->Base()) {}
  bool MoveNext();
  Cardinal Current() const { return FNumero; }

private:
  const TCustomXi* FXi;
  Cardinal FNumero;
};
