#include "objets/collections/CustomXi.h"

#include "objets/metainfo/ChampsRTTI.h"
#include "objets/collections/IndexXi.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Aleatoire.h"

#include <QSet>

#include <new>

struct TEtatXi {
  TInfosTransaction* Englobante;
  Integer NiveauxEnAttente;
  Integer NombreArticles;
  Cardinal Base;
};

struct TSauvegardeHook {
  THookXi* Hook;
  TObject* Sauvegarde;
};

// One materialised transaction level.
struct TInfosTransaction {
  TEtatXi EtatAvant;
  Integer Tag;
  QList<TSauvegardeHook> Hooks;
  QList<TArticleXi_*> Sauvegardes;
  QSet<TArticleXi_*> Crees;
  QList<TArticleXi_*> Supprimes;

  bool Touche(const TArticleXi_* AArticle) const {
    return AArticle->Marque == Tag + 1 || AArticle->Marque == Tag + 2;
  }
};

namespace {

// The process-wide base of article numbers, moved on by each collection when numbers are shifted.
Cardinal GCompteurBase = 0;

Cardinal NouvelleBase() {
  const TypeOptionDecalage decalage = OptionsLibrairies().xi.decalagenumeros;
  if (decalage == TypeOptionDecalage::cDecalageAucun)
    return 0;
  if (GCompteurBase == 0 || GCompteurBase >= 1u << 30) {
    GCompteurBase = 10000;
    if (decalage == TypeOptionDecalage::cDecalageAleatoire)
      GCompteurBase += Cardinal(Random(99)) * 1000;
  }
  GCompteurBase += 1000;
  return GCompteurBase;
}

// Numbers in their first order, each once.
QList<Cardinal> SansDoublons(std::span<const Cardinal> ANumeros) {
  QList<Cardinal> numeros;
  numeros.reserve(qsizetype(ANumeros.size()));
  QSet<Cardinal> vus;
  for (const Cardinal numero : ANumeros)
    if (ANumeros.size() < 2 || !vus.contains(numero)) {
      vus.insert(numero);
      numeros.append(numero);
    }
  return numeros;
}

// Ends the level for each hook still attached, then frees what the hook saved for it.
void FermerHooks(const QList<THookXi*>& AHooks, const TInfosTransaction& ATransaction,
                 void (THookXi::*AFermer)(TObject* ASauvegarde)) {
  for (const TSauvegardeHook& s : ATransaction.Hooks) {
    if (AHooks.contains(s.Hook))
      (s.Hook->*AFermer)(s.Sauvegarde);
    if (s.Sauvegarde)
      s.Sauvegarde->Free();
  }
}

}  // namespace

EExceptionArticleInexistant::EExceptionArticleInexistant(const TCustomXi* AXi, Cardinal ANumero)
    : Exception(AXi && OptionsLibrairies().debug ? AXi->ClassName() + u' ' + RS_ArticleInexistant.Chaine()
                                                 : RS_ArticleInexistant.Chaine()),
      FXi(AXi),
      FNumero(ANumero) {}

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
  std::memset(FArticleDefaut, 0, std::size_t(FDescription.ClasseArticle.Taille));
  FDescription.ClasseArticle.Construire(FArticleDefaut);
  FIndexCreation = Creer<TIndexCreation_>(this);
}

TCustomXi::~TCustomXi() {
  while (FTransaction) {
    FNiveauxEnAttente = 0;
    AnnulerTransaction();
  }
  FIndexCreation->Free();
  for (qsizetype i = FHooks.size() - 1; i >= 0; --i)
    FHooks.at(i)->Free();
  FDescription.ClasseArticle.Detruire(FArticleDefaut);
  ::operator delete(FArticleDefaut);
}

void TCustomXi::ContenuVide(void*) const {}

bool TCustomXi::VerifierChamps(const void* AContenu, std::span<TInfoChamp* const> AChamps, Integer ANbMax) const {
  std::size_t nombre = AChamps.size();
  if (ANbMax > 0 && std::size_t(ANbMax) < nombre)
    nombre = std::size_t(ANbMax);
  for (std::size_t i = 0; i < nombre; ++i)
    if (!AChamps[i]->CheckValue(AContenu))
      return false;
  return true;
}

Cardinal TCustomXi::ProchainNumero() const {
  if (FLibres.Nombre() > 0)
    return FLibres.Premier() + FBase;
  return FBase + Cardinal(FNombreArticles) + 1;
}

void TCustomXi::Materialiser() {
  if (FNiveauxEnAttente == 0)
    return;
  --FNiveauxEnAttente;
  auto transaction = std::make_unique<TInfosTransaction>();
  transaction->EtatAvant = {FTransaction, FNiveauxEnAttente, FNombreArticles, FBase};
  transaction->Tag = FTransaction ? FTransaction->Tag + 4 : 4;
  for (THookXi* hook : QList(FHooks))
    transaction->Hooks.append({hook, hook->DebuterTransaction()});
  FLibres.InitTrans();
  FSlots.InitTrans();
  FTransaction = transaction.release();
  FNiveauxEnAttente = 0;
}

TCustomXi* TCustomXi::DebuterTransaction() {
  ++FNiveauxEnAttente;
  return this;
}

Cardinal TCustomXi::AjouterArticle(const void* AContenu) {
  FHookRefus = nullptr;
  const Cardinal numero = ProchainNumero();
  for (THookXi* hook : QList(FHooks))
    if (!hook->AutoriserAjout(numero, AContenu)) {
      FHookRefus = hook;
      FDerniereErreur = CXiAjoutRefuse;
      return 0;
    }
  Materialiser();
  if (FLibres.Nombre() > 0)
    FLibres.Supprimer(0);
  auto* article = static_cast<TArticleXi_*>(FAllocArticles.AllouerObjet());
  if (FTransaction) {
    article->Marque = FTransaction->Tag + 1;
    FTransaction->Crees.insert(article);
  }
  article->Numero = numero;
  FDescription.Copier(AContenu, ContenuArticle(article));
  const Integer slot = Integer(numero - FBase - 1);
  if (slot < FSlots.Nombre())
    FSlots.Affecter(slot, article);
  else
    FSlots.AjouterElement(article);
  ++FNombreArticles;
  for (THookXi* hook : QList(FHooks))
    hook->ApresAjout(numero);
  FDerniereErreur = CXiAjoute;
  return numero;
}

bool TCustomXi::ModifierArticle(Cardinal ANumero, const void* AContenu) {
  FHookRefus = nullptr;
  TArticleXi_* article = ArticleVivant(ANumero);
  if (!article) {
    FDerniereErreur = CXiModificationInexistant;
    return false;
  }
  for (THookXi* hook : QList(FHooks))
    if (!hook->AutoriserModification(ANumero, ContenuArticle(article), AContenu)) {
      FHookRefus = hook;
      FDerniereErreur = CXiModificationRefusee;
      return false;
    }
  Materialiser();
  if (FTransaction && !FTransaction->Touche(article)) {
    auto* copie = static_cast<TArticleXi_*>(FAllocBackups.AllouerObjet());
    copie->Marque = article->Marque;
    copie->Numero = article->Numero;
    copie->Lien = article;
    FDescription.Copier(ContenuArticle(article), ContenuArticle(copie));
    FTransaction->Sauvegardes.append(copie);
    article->Marque = FTransaction->Tag + 2;
  }
  FDescription.Copier(AContenu, ContenuArticle(article));
  for (THookXi* hook : QList(FHooks))
    hook->ApresModification(ANumero);
  FDerniereErreur = CXiFait;
  return true;
}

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
  if (ARelatif < Cardinal(FNombreArticles + FLibres.Nombre())) {
    FLibres.Inclure(ARelatif);
    return;
  }
  Cardinal limite = ARelatif - 1;
  while (FLibres.Nombre() > 0 && FLibres.Dernier() == limite) {
    FLibres.Supprimer(FLibres.Nombre() - 1);
    --limite;
  }
}

bool TCustomXi::SupprimerArticles(std::span<const Cardinal> ANumeros) {
  FDerniereErreur = CXiFait;
  FHookRefus = nullptr;
  const QList<Cardinal> numeros = SansDoublons(ANumeros);
  for (const Cardinal numero : numeros)
    if (!ArticleVivant(numero)) {
      FDerniereErreur = CXiSuppressionInexistant;
      return false;
    }
  if (numeros.isEmpty())
    return true;
  const std::span<const Cardinal> liste(numeros.constData(), std::size_t(numeros.size()));
  for (THookXi* hook : QList(FHooks))
    if (!hook->AutoriserSuppression(liste)) {
      FHookRefus = hook;
      FDerniereErreur = CXiSuppressionRefusee;
      return false;
    }
  Materialiser();
  for (THookXi* hook : QList(FHooks))
    hook->AvantSuppression(liste);
  for (const Cardinal numero : numeros) {
    const Cardinal relatif = numero - FBase;
    TArticleXi_* article = FSlots.Echanger(Integer(relatif - 1), nullptr);
    LibererNumero(relatif);
    --FNombreArticles;
    LibererSupprime(article, FTransaction);
  }
  for (THookXi* hook : QList(FHooks))
    hook->ApresSuppression(liste);
  return true;
}

bool TCustomXi::SupprimerArticle(Cardinal ANumero) { return SupprimerArticles(std::span<const Cardinal>(&ANumero, 1)); }

void TCustomXi::Vider() {
  Materialiser();
  for (THookXi* hook : QList(FHooks))
    hook->SurVider();
  if (FTransaction) {
    for (Integer i = 0; i < FSlots.Nombre(); ++i)
      if (TArticleXi_* article = FSlots.ElementSansVerif(i))
        LibererSupprime(article, FTransaction);
    FTransaction->Crees.clear();
  } else {
    FAllocArticles.Clear();
  }
  FLibres.Vider();
  FSlots.Vider();
  FNombreArticles = 0;
}

std::unique_ptr<TInfosTransaction> TCustomXi::TransactionAFermer() {
  if (FNiveauxEnAttente > 0) {
    --FNiveauxEnAttente;
    return nullptr;
  }
  return std::unique_ptr<TInfosTransaction>(FTransaction);
}

void TCustomXi::ValiderTransaction() {
  std::unique_ptr<TInfosTransaction> transaction = TransactionAFermer();
  if (!transaction)
    return;
  if (transaction->EtatAvant.NiveauxEnAttente > 0) {
    // The level now stands for the enclosing one too, which had no change of its own.
    --transaction->EtatAvant.NiveauxEnAttente;
    transaction.release();
    return;
  }
  TInfosTransaction* englobante = transaction->EtatAvant.Englobante;
  for (TArticleXi_* copie : transaction->Sauvegardes) {
    TArticleXi_* article = copie->Lien;
    article->Marque = copie->Marque;
    if (!englobante || englobante->Touche(article)) {
      FAllocBackups.DetruireObjet(copie);
    } else {
      englobante->Sauvegardes.append(copie);
      article->Marque = englobante->Tag + 2;
    }
  }
  for (TArticleXi_* article : transaction->Supprimes)
    LibererSupprime(article, englobante);
  for (TArticleXi_* article : transaction->Crees)
    if (englobante) {
      article->Marque = englobante->Tag + 1;
      englobante->Crees.insert(article);
    } else {
      article->Marque = -2;
    }
  FTransaction = englobante;
  FLibres.Commit();
  FSlots.Commit();
  FermerHooks(FHooks, *transaction, &THookXi::ValiderTransaction);
}

void TCustomXi::AnnulerTransaction() {
  std::unique_ptr<TInfosTransaction> transaction = TransactionAFermer();
  if (!transaction)
    return;
  for (TArticleXi_* copie : transaction->Sauvegardes) {
    TArticleXi_* article = copie->Lien;
    FDescription.Copier(ContenuArticle(copie), ContenuArticle(article));
    article->Marque = copie->Marque;
    FAllocBackups.DetruireObjet(copie);
  }
  for (TArticleXi_* article : transaction->Crees)
    FAllocArticles.DetruireObjet(article);
  FermerHooks(FHooks, *transaction, &THookXi::AnnulerTransaction);
  FLibres.Rollback();
  const TEtatXi& avant = transaction->EtatAvant;
  FTransaction = avant.Englobante;
  FNiveauxEnAttente = avant.NiveauxEnAttente;
  FNombreArticles = avant.NombreArticles;
  FBase = avant.Base;
  // Puts the deleted articles back in their slots and takes the created ones out.
  FSlots.Rollback();
}

bool TCustomXi::LireArticle(Cardinal ANumero, void* AContenu) const {
  TArticleXi_* article = ArticleVivant(ANumero);
  FDescription.Copier(ContenuArticle(article ? article : static_cast<TArticleXi_*>(FArticleDefaut)), AContenu);
  return article != nullptr;
}

TArticleXi_* TCustomXi::GetArticle(Cardinal ANumero, TypeArticleAbsent AAbsent) const {
  if (TArticleXi_* article = ArticleVivant(ANumero))
    return article;
  switch (AAbsent) {
    case TypeArticleAbsent::abNil:
      return nullptr;
    case TypeArticleAbsent::abException:
      throw EExceptionArticleInexistant(this, ANumero);
    case TypeArticleAbsent::abDefaut:
    case TypeArticleAbsent::abDefautLecture:
      break;
  }
  return static_cast<TArticleXi_*>(FArticleDefaut);
}

QList<Cardinal> TCustomXi::GetNumerosArticles() const {
  QList<Cardinal> numeros;
  numeros.reserve(FNombreArticles);
  for (Integer i = 0; i < FSlots.Nombre(); ++i)
    if (FSlots.ElementSansVerif(i))
      numeros.append(FBase + Cardinal(i) + 1);
  return numeros;
}

void TCustomXi::RetirerHook(THookXi* AHook) {
  const qsizetype indice = FHooks.lastIndexOf(AHook);
  if (indice >= 0)
    FHooks.removeAt(indice);
}

const TInfosChamps* TCustomXi::GetInfosChamps() const {
  if (!FInfosChamps)
    FInfosChamps = CreerInfosChamps(FDescription.TypeInfo, true);
  return FInfosChamps.get();
}

void* TCustomXi::AllouerBufferArticle() { return FAllocBuffers.AllouerObjet(); }

void TCustomXi::LibererBufferArticle(void* ABuffer) {
  if (ABuffer)
    FAllocBuffers.DetruireObjet(ABuffer);
}

Cardinal TCustomXi::NumeroDeContenu(const void* AContenu) {
  return (static_cast<const TArticleXi_*>(AContenu) - 1)->Numero;
}

const void* ContenuArticleXi(const TCustomXi* AXi, Cardinal ANumero) {
  return AXi ? AXi->ContenuNumero(ANumero) : nullptr;
}

bool TEnumerateurArticlesXi::MoveNext() {
  const Cardinal fin = FXi->Base() + Cardinal(FXi->GetNombreArticles() + FXi->NumerosLibres().Nombre());
  while (FNumero < fin)
    if (FXi->ArticleExiste(++FNumero))
      return true;
  return false;
}
