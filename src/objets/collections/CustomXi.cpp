#include "objets/collections/CustomXi.h"

#include "objets/metainfo/ChampsRTTI.h"
#include "objets/collections/IndexXi.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Aleatoire.h"

#include <QSet>

#include <cstring>

#include <new>

struct TSauvegardeHook {
  THookXi* Hook;
  TObject* Sauvegarde;
};

// One materialised transaction level.
struct TInfosTransaction {
  // Taken once this level has left the pending counter, so its NiveauxEnAttente counts the
  // enclosing levels that are still without a change.
  TEtatXi EtatAvant;
  // A multiple of 4 that grows with depth (4, 8, 12), so the marks Tag + 1 and Tag + 2 of
  // different levels cannot collide.
  Integer Tag;
  QList<TSauvegardeHook> Hooks;
  QList<TArticleXi_*> Sauvegardes;
  QSet<TArticleXi_*> Crees;
  // Articles older than the level: they leave their slots but stay allocated, since undoing the
  // level needs them again.
  QList<TArticleXi_*> Supprimes;

  // Looks at this level only: with Tag 8, marks 9 and 10 match, while 6, left by an enclosing
  // level of Tag 4, does not.
  bool Touche(const TArticleXi_* AArticle) const { return AArticle->Marque == Tag + 1 || AArticle->Marque == Tag + 2; }
};

namespace {

// The process-wide base of article numbers, moved on by each collection when numbers are shifted.
Cardinal GCompteurBase = 0;

// Successive collections get bases 1000 apart. Without the random part the first call goes 0 ->
// 10000 -> 11000, so that collection's first article is 11001, and the next base is 12000. The
// counter starts over once it reaches 2^30.
Cardinal NouvelleBase() {
  const TypeOptionDecalage Decalage = OptionsLibrairies().xi.decalagenumeros;
  if (Decalage == TypeOptionDecalage::cDecalageAucun) return 0;
  if (GCompteurBase == 0 || GCompteurBase >= 1u << 30) {
    GCompteurBase = 10000;
    if (Decalage == TypeOptionDecalage::cDecalageAleatoire) GCompteurBase += Cardinal(Random(99)) * 1000;
  }
  GCompteurBase += 1000;
  return GCompteurBase;
}

// Numbers in their first order, each once.
QList<Cardinal> SansDoublons(std::span<const Cardinal> ANumeros) {
  QList<Cardinal> Numeros;
  Numeros.reserve(qsizetype(ANumeros.size()));
  QSet<Cardinal> Vus;
  // A list of one number cannot hold a duplicate, so the lookup is skipped for it.
  for (const Cardinal Numero : ANumeros)
    if (ANumeros.size() < 2 || !Vus.contains(Numero)) {
      Vus.insert(Numero);
      Numeros.append(Numero);
    }
  return Numeros;
}

// Ends the level for each hook still attached, then frees what the hook saved for it.
void FermerHooks(const QList<THookXi*>& AHooks, const TInfosTransaction& ATransaction,
                 void (THookXi::*AFermer)(TObject* ASauvegarde)) {
  for (const TSauvegardeHook& S : ATransaction.Hooks) {
    // A hook detached during the level may no longer exist, so it is only compared by address and
    // not called; its saved object is still freed.
    if (AHooks.contains(S.Hook)) (S.Hook->*AFermer)(S.Sauvegarde);
    if (S.Sauvegarde) S.Sauvegarde->Free();
  }
}

}  // namespace

// AXi may be nil; the class name is put before the message only in debug mode with a collection
// given.
EExceptionArticleInexistant::EExceptionArticleInexistant(const TCustomXi* AXi, Cardinal ANumero)
    : Exception(AXi && OptionsLibrairies().debug ? AXi->ClassName() + u' ' + RS_ArticleInexistant.Chaine()
                                                 : RS_ArticleInexistant.Chaine()),
      FXi(AXi),
      FNumero(ANumero) {}

// By default a hook accepts each change and reacts to none, so a derived class overrides just what
// it watches; the three transaction methods have no default.
bool THookXi::AutoriserAjout(Cardinal, const void*) { return true; }
void THookXi::ApresAjout(Cardinal) {}
bool THookXi::AutoriserModification(Cardinal, const void*, const void*) { return true; }
void THookXi::ApresModification(Cardinal) {}
bool THookXi::AutoriserSuppression(std::span<const Cardinal>) { return true; }
void THookXi::AvantSuppression(std::span<const Cardinal>) {}
void THookXi::ApresSuppression(std::span<const Cardinal>) {}
void THookXi::SurVider() {}
bool THookXi::CorrigerDoublon(void*) { return false; }

TCustomXi::TCustomXi(const TDescriptionArticle& ADescription)
    : TObjetInterfacable(false),
      FBase(NouvelleBase()),
      FDescription(ADescription),
      FAllocArticles(ADescription.ClasseArticle, 10, ADescription.Destructeur),
      FAllocBackups(ADescription.ClasseArticle, 5, ADescription.Destructeur),
      FAllocBuffers(ADescription.ClasseContenu, 1, false),
      FArticleDefaut(::operator new(std::size_t(ADescription.ClasseArticle.Taille))) {
  // Zero-filled before construction, so fields that the constructor leaves alone read as zero.
  std::memset(FArticleDefaut, 0, std::size_t(FDescription.ClasseArticle.Taille));
  FDescription.ClasseArticle.Construire(FArticleDefaut);
  FIndexCreation = Creer<TIndexCreation_>(this);
}

TCustomXi::~TCustomXi() {
  // Open levels are undone, not kept, while the hooks still exist. The pending counter is cleared
  // on each round because AnnulerTransaction would otherwise just lower it, and AffecterEtat may
  // have restored a nonzero count.
  while (FTransaction) {
    FNiveauxEnAttente = 0;
    AnnulerTransaction();
  }
  FIndexCreation->Free();
  for (qsizetype I = FHooks.size() - 1; I >= 0; --I)
    FHooks.at(I)->Free();
  FDescription.ClasseArticle.Detruire(FArticleDefaut);
  ::operator delete(FArticleDefaut);
}

void TCustomXi::ContenuVide(void*) const {}

bool TCustomXi::VerifierChamps(const void* AContenu, std::span<TInfoChamp* const> AChamps, Integer ANbMax) const {
  std::size_t Nombre = AChamps.size();
  // With 5 fields, an ANbMax of 3 checks the first three, while 0 or 9 checks all five.
  if (ANbMax > 0 && std::size_t(ANbMax) < Nombre) Nombre = std::size_t(ANbMax);
  for (std::size_t I = 0; I < Nombre; ++I)
    if (!AChamps[I]->CheckValue(AContenu)) return false;
  return true;
}

// Freed numbers are reused before new ones are made. With base 11000 and articles 1 to 3 the next
// number is 11004; after 11002 is deleted it is 11002. With no free number the count equals the
// highest relative number in use.
Cardinal TCustomXi::ProchainNumero() const {
  if (FLibres.Nombre() > 0) return FLibres.Premier() + FBase;
  return FBase + Cardinal(FNombreArticles) + 1;
}

// Turns only the innermost pending level into a real one. With three levels pending, the counter
// drops to 2, that 2 is recorded in EtatAvant, and the live counter becomes 0; the two others come
// back when this level is closed.
void TCustomXi::Materialiser() {
  if (FNiveauxEnAttente == 0) return;
  --FNiveauxEnAttente;
  auto Transaction = std::make_unique<TInfosTransaction>();
  Transaction->EtatAvant = Etat();
  Transaction->Tag = FTransaction ? FTransaction->Tag + 4 : 4;
  // A copy of the list is walked, here and in the other hook loops, so a hook that attaches or
  // detaches one does not disturb the iteration.
  for (THookXi* Hook : QList(FHooks))
    Transaction->Hooks.append({Hook, Hook->DebuterTransaction()});
  FLibres.InitTrans();
  FSlots.InitTrans();
  FTransaction = Transaction.release();
  FNiveauxEnAttente = 0;
}

TCustomXi* TCustomXi::DebuterTransaction() {
  ++FNiveauxEnAttente;
  return this;
}

Cardinal TCustomXi::AjouterArticle(const void* AContenu) {
  FHookRefus = nullptr;
  const Cardinal Numero = ProchainNumero();
  for (THookXi* Hook : QList(FHooks))
    if (!Hook->AutoriserAjout(Numero, AContenu)) {
      FHookRefus = Hook;
      FDerniereErreur = CXiAjoutRefuse;
      return 0;
    }
  Materialiser();
  // The first free number is the one ProchainNumero returned, so it has to leave the set here.
  if (FLibres.Nombre() > 0) FLibres.Supprimer(0);
  auto* Article = static_cast<TArticleXi_*>(FAllocArticles.AllouerObjet());
  if (FTransaction) {
    Article->Marque = FTransaction->Tag + 1;
    FTransaction->Crees.insert(Article);
  }
  Article->Numero = Numero;
  FDescription.Copier(AContenu, ContenuArticle(Article));
  // LibererNumero does not shorten the slot list, so after the last article is deleted its empty
  // slot is still there and is filled again; otherwise the new slot goes at the end.
  const Integer Slot = Integer(Numero - FBase - 1);
  if (Slot < FSlots.Nombre())
    FSlots.Affecter(Slot, Article);
  else
    FSlots.AjouterElement(Article);
  ++FNombreArticles;
  for (THookXi* Hook : QList(FHooks))
    Hook->ApresAjout(Numero);
  FDerniereErreur = CXiAjoute;
  return Numero;
}

bool TCustomXi::ModifierArticle(Cardinal ANumero, const void* AContenu) {
  FHookRefus = nullptr;
  TArticleXi_* Article = ArticleVivant(ANumero);
  if (!Article) {
    FDerniereErreur = CXiModificationInexistant;
    return false;
  }
  for (THookXi* Hook : QList(FHooks))
    if (!Hook->AutoriserModification(ANumero, ContenuArticle(Article), AContenu)) {
      FHookRefus = Hook;
      FDerniereErreur = CXiModificationRefusee;
      return false;
    }
  Materialiser();
  // One copy per article and level is enough, since undoing needs only the content from before the
  // level's first change. An article created in this level needs none: undoing destroys it.
  if (FTransaction && !FTransaction->Touche(Article)) {
    auto* Copie = static_cast<TArticleXi_*>(FAllocBackups.AllouerObjet());
    // The copy keeps the mark from before this level, so that closing the level can give it back
    // to the article.
    Copie->Marque = Article->Marque;
    Copie->Numero = Article->Numero;
    Copie->Lien = Article;
    FDescription.Copier(ContenuArticle(Article), ContenuArticle(Copie));
    FTransaction->Sauvegardes.append(Copie);
    Article->Marque = FTransaction->Tag + 2;
  }
  FDescription.Copier(AContenu, ContenuArticle(Article));
  for (THookXi* Hook : QList(FHooks))
    Hook->ApresModification(ANumero);
  FDerniereErreur = CXiFait;
  return true;
}

// Without a transaction the article is destroyed at once. One created in this level is also
// destroyed, and first leaves Crees so that closing the level does not reach it again. An older
// one is kept in Supprimes.
void TCustomXi::LibererSupprime(TArticleXi_* AArticle, TInfosTransaction* ATransaction) {
  if (!ATransaction) {
    FAllocArticles.DetruireObjet(AArticle);
  } else if (AArticle->Marque == ATransaction->Tag + 1) {
    ATransaction->Crees.remove(AArticle);
    FAllocArticles.DetruireObjet(AArticle);
  } else {
    ATransaction->Supprimes.append(AArticle);
  }
}

// The free numbers stay below the last article in use: freeing the last one drops the free ones under it.
// Runs before the count goes down.
void TCustomXi::LibererNumero(Cardinal ARelatif) {
  // Count plus free numbers gives the highest relative number in use. Example: 1 to 5 with 4 free,
  // deleting 5: 5 < 4 + 1 is false, so 5 is not recorded, 4 is dropped from the set, and the next
  // number will be 4.
  if (ARelatif < Cardinal(FNombreArticles + FLibres.Nombre())) {
    FLibres.Inclure(ARelatif);
    return;
  }
  Cardinal Limite = ARelatif - 1;
  while (FLibres.Nombre() > 0 && FLibres.Dernier() == Limite) {
    FLibres.Supprimer(FLibres.Nombre() - 1);
    --Limite;
  }
}

bool TCustomXi::SupprimerArticles(std::span<const Cardinal> ANumeros) {
  FDerniereErreur = CXiFait;
  FHookRefus = nullptr;
  const QList<Cardinal> Numeros = SansDoublons(ANumeros);
  // All numbers are checked before any hook is asked, so the deletion is all or nothing.
  for (const Cardinal Numero : Numeros)
    if (!ArticleVivant(Numero)) {
      FDerniereErreur = CXiSuppressionInexistant;
      return false;
    }
  // An empty list succeeds without asking the hooks or materialising a level.
  if (Numeros.isEmpty()) return true;
  const std::span<const Cardinal> Liste(Numeros.constData(), std::size_t(Numeros.size()));
  for (THookXi* Hook : QList(FHooks))
    if (!Hook->AutoriserSuppression(Liste)) {
      FHookRefus = Hook;
      FDerniereErreur = CXiSuppressionRefusee;
      return false;
    }
  Materialiser();
  for (THookXi* Hook : QList(FHooks))
    Hook->AvantSuppression(Liste);
  for (const Cardinal Numero : Numeros) {
    const Cardinal Relatif = Numero - FBase;
    // The slot is emptied rather than removed, because a slot's position determines the number of
    // its article.
    TArticleXi_* Article = FSlots.Echanger(Integer(Relatif - 1), nullptr);
    LibererNumero(Relatif);
    --FNombreArticles;
    LibererSupprime(Article, FTransaction);
  }
  for (THookXi* Hook : QList(FHooks))
    Hook->ApresSuppression(Liste);
  return true;
}

bool TCustomXi::SupprimerArticle(Cardinal ANumero) { return SupprimerArticles(std::span<const Cardinal>(&ANumero, 1)); }

// Hooks are told but cannot refuse. Inside a transaction each article goes through LibererSupprime
// so the level can be undone; outside one, the allocator drops them all together. FBase stays, so
// numbering restarts at FBase + 1.
void TCustomXi::Vider() {
  Materialiser();
  for (THookXi* Hook : QList(FHooks))
    Hook->SurVider();
  if (FTransaction) {
    for (Integer I = 0; I < FSlots.Nombre(); ++I)
      if (TArticleXi_* Article = FSlots.ElementSansVerif(I)) LibererSupprime(Article, FTransaction);
    FTransaction->Crees.clear();
  } else {
    FAllocArticles.Clear();
  }
  FLibres.Vider();
  FSlots.Vider();
  FNombreArticles = 0;
}

// Pending levels are the innermost ones, so they close first. FTransaction still points to the
// returned level; the caller must either replace it or release the pointer.
std::unique_ptr<TInfosTransaction> TCustomXi::TransactionAFermer() {
  if (FNiveauxEnAttente > 0) {
    --FNiveauxEnAttente;
    return nullptr;
  }
  return std::unique_ptr<TInfosTransaction>(FTransaction);
}

void TCustomXi::ValiderTransaction() {
  std::unique_ptr<TInfosTransaction> Transaction = TransactionAFermer();
  if (!Transaction) return;
  // With three levels opened before the first change, EtatAvant holds 2: two validations lower it
  // to 1 and 0 with the level still open, and the third really closes it.
  if (Transaction->EtatAvant.NiveauxEnAttente > 0) {
    // The level now stands for the enclosing one too, which had no change of its own.
    --Transaction->EtatAvant.NiveauxEnAttente;
    Transaction.release();
    return;
  }
  TInfosTransaction* Englobante = Transaction->EtatAvant.Englobante;
  for (TArticleXi_* Copie : Transaction->Sauvegardes) {
    TArticleXi_* Article = Copie->Lien;
    // The earlier mark must be back before Touche is asked about the enclosing level. If that
    // level (Tag 4) had marked the article 6, it owns an older copy and this one is dropped; if
    // the mark was 0, the copy moves up and the mark becomes 6.
    Article->Marque = Copie->Marque;
    if (!Englobante || Englobante->Touche(Article)) {
      FAllocBackups.DetruireObjet(Copie);
    } else {
      Englobante->Sauvegardes.append(Copie);
      Article->Marque = Englobante->Tag + 2;
    }
  }
  // Runs after the marks are restored, so an article that the enclosing level created is
  // recognised and destroyed, while older ones pass to its Supprimes.
  for (TArticleXi_* Article : Transaction->Supprimes)
    LibererSupprime(Article, Englobante);
  for (TArticleXi_* Article : Transaction->Crees)
    if (Englobante) {
      Article->Marque = Englobante->Tag + 1;
      Englobante->Crees.insert(Article);
    } else {
      // Tags start at 4, so -2 can never pass for a mark of some level.
      Article->Marque = -2;
    }
  FTransaction = Englobante;
  FLibres.Commit();
  FSlots.Commit();
  FermerHooks(FHooks, *Transaction, &THookXi::ValiderTransaction);
}

void TCustomXi::AnnulerTransaction() {
  std::unique_ptr<TInfosTransaction> Transaction = TransactionAFermer();
  if (!Transaction) return;
  // Deleted articles are still allocated, so their contents are restored here as well.
  for (TArticleXi_* Copie : Transaction->Sauvegardes) {
    TArticleXi_* Article = Copie->Lien;
    FDescription.Copier(ContenuArticle(Copie), ContenuArticle(Article));
    Article->Marque = Copie->Marque;
    FAllocBackups.DetruireObjet(Copie);
  }
  for (TArticleXi_* Article : Transaction->Crees)
    FAllocArticles.DetruireObjet(Article);
  FermerHooks(FHooks, *Transaction, &THookXi::AnnulerTransaction);
  FLibres.Rollback();
  AffecterEtat(Transaction->EtatAvant);
  // Puts the deleted articles back in their slots and takes the created ones out.
  FSlots.Rollback();
}

void TCustomXi::AffecterEtat(const TEtatXi& AEtat) {
  FTransaction = AEtat.Englobante;
  FNiveauxEnAttente = AEtat.NiveauxEnAttente;
  FNombreArticles = AEtat.NombreArticles;
  FBase = AEtat.Base;
}

bool TCustomXi::LireArticle(Cardinal ANumero, void* AContenu) const {
  TArticleXi_* Article = ArticleVivant(ANumero);
  // AContenu is written in both cases, so on False it holds the default content and not what was
  // there before.
  FDescription.Copier(ContenuArticle(Article ? Article : static_cast<TArticleXi_*>(FArticleDefaut)), AContenu);
  return Article != nullptr;
}

TArticleXi_* TCustomXi::GetArticle(Cardinal ANumero, TypeArticleAbsent AAbsent) const {
  if (TArticleXi_* Article = ArticleVivant(ANumero)) return Article;
  switch (AAbsent) {
  case TypeArticleAbsent::abNil: return nullptr;
  case TypeArticleAbsent::abException: throw EExceptionArticleInexistant(this, ANumero);
  case TypeArticleAbsent::abDefaut:
  case TypeArticleAbsent::abDefautLecture: break;
  }
  // The default article is shared by all missing numbers: a write to it would change what
  // LireArticle returns for them.
  return static_cast<TArticleXi_*>(FArticleDefaut);
}

QList<Cardinal> TCustomXi::GetNumerosArticles() const {
  QList<Cardinal> Numeros;
  Numeros.reserve(FNombreArticles);
  for (Integer I = 0; I < FSlots.Nombre(); ++I)
    if (FSlots.ElementSansVerif(I)) Numeros.append(FBase + Cardinal(I) + 1);
  return Numeros;
}

void TCustomXi::RetirerHook(THookXi* AHook) {
  const qsizetype Indice = FHooks.lastIndexOf(AHook);
  if (Indice >= 0) FHooks.removeAt(Indice);
}

const TInfosChamps* TCustomXi::GetInfosChamps() const {
  // Built on first use and kept for the life of the collection, which is why the field is mutable.
  if (!FInfosChamps) FInfosChamps = CreerInfosChamps(FDescription.TypeInfo, true);
  return FInfosChamps.get();
}

void* TCustomXi::AllouerBufferArticle(bool AZero) {
  if (FBuffersLibres.isEmpty()) return FAllocBuffers.AllouerObjet();
  void* const Buffer = FBuffersLibres.takeLast();
  if (AZero) {
    const TClasseObjets& Classe = FDescription.ClasseContenu;
    // Destroyed before zeroing, because overwriting live managed fields would lose what they hold
    // without releasing it.
    Classe.Detruire(Buffer);
    std::memset(Buffer, 0, std::size_t(Classe.Taille));
    Classe.Construire(Buffer);
  }
  return Buffer;
}

void TCustomXi::LibererBufferArticle(void* ABuffer, bool AReinitialiser) {
  if (!ABuffer) return;
  if (AReinitialiser) ReinitialiserContenu(ABuffer);
  FBuffersLibres.append(ABuffer);
}

Cardinal TCustomXi::NumeroDeContenu(const void* AContenu) {
  // Steps back over the header, so AContenu must lie inside an article; a buffer from
  // AllouerBufferArticle has no header before it.
  return (static_cast<const TArticleXi_*>(AContenu) - 1)->Numero;
}

const void* ContenuArticleXi(const TCustomXi* AXi, Cardinal ANumero) {
  return AXi ? AXi->ContenuNumero(ANumero) : nullptr;
}

bool TEnumerateurArticlesXi::MoveNext() {
  // Recomputed on each call, so articles added at the end during the walk are reached. With base
  // 11000, 3 live articles and 1 free number, the walk ends at 11004 and skips the free one.
  const Cardinal Fin = FXi->Base() + Cardinal(FXi->GetNombreArticles() + FXi->NumerosLibres().Nombre());
  while (FNumero < Fin)
    if (FXi->ArticleExiste(++FNumero)) return true;
  return false;
}
