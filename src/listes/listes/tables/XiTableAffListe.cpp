/*
 * Keeps the indexes, the notifications and the remembered selection of a display table in step
 * with its stored rows. Changes made through the collection reach the list through the table's
 * hook, while visibility and rank are written in place by Recalculer, which then rebuilds the
 * display index and notifies once for the rows collected on the way. The list talks back through
 * an interfacer that holds the table weakly and can outlive it. Searches by parent or by reference
 * key fill one shared scratch row, FTampon, and use indexes created on first need, so the fields
 * must be declared before the first search.
 */
#include "listes/listes/tables/XiTableAffListe.h"

#include "objets/metainfo/ChampsRTTI.h"
#include "objets/metainfo/DescriptionTypes.h"
#include "plateforme/ALaSortie.h"

#include <QSet>

#include <algorithm>

namespace {

// A null field gives false, so callers handle a failed lookup and a field of another type alike.
bool EstDeType(const TInfoChamp* AChamp, PTypeInfo AType) { return AChamp && AChamp->GetTypeInfo() == AType; }

}  // namespace

// Reports every change of the rows to the list, and the rows about to go to the table.
class THookXiModification final : public THookXi {
  NORVIK_CLASSE(THookXiModification, THookXi);
  explicit THookXiModification(TXiTableAffListe_* ATable) : THookXi(ATable), FTable(ATable) {}

  void ApresAjout(Cardinal ANumero) override {
    // The table's own state is updated before the notification, so a listener that reads the table
    // back finds the new row already noted.
    FTable->ApresAjoutLigne(ANumero);
    FTable->NotifierListe(std::span<const Cardinal>(&ANumero, 1), 0, TypeChangementListe::clAjout);
  }
  void ApresModification(Cardinal ANumero) override {
    FTable->ApresChangementLignes();
    FTable->NotifierListe(std::span<const Cardinal>(&ANumero, 1), 0, TypeChangementListe::clModification);
  }
  void AvantSuppression(std::span<const Cardinal> ANumeros) override { FTable->AvantSuppression(ANumeros); }
  void ApresSuppression(std::span<const Cardinal> ANumeros) override {
    FTable->ApresChangementLignes();
    FTable->NotifierListe(ANumeros, 0, TypeChangementListe::clSuppression);
  }
  void SurVider() override {
    // Rows written in place and not yet reported go with the others.
    FTable->FModifies.clear();
    // The marks and the count describe entries of FModifies, so the three are reset together; a
    // mark left behind would make MarquerModifie skip that row later.
    FTable->FMarquesModifies.clear();
    FTable->FModifiesSansMarque = 0;
    const QList<Cardinal> Numeros = FTable->GetNumerosArticles();
    FTable->AvantSuppression(Numeros);
    FTable->ApresChangementLignes();
    FTable->NotifierListe(Numeros, -1, TypeChangementListe::clVidage);
  }
  TObject* DebuterTransaction() override { return nullptr; }
  // The rows take back their former contents without a hook each: their visible fields are read again.
  void AnnulerTransaction(TObject*) override { FTable->FVisibles.clear(); }
  void ValiderTransaction(TObject*) override {}

private:
  TXiTableAffListe_* FTable;
};

// What the list sees of its table; answers neutrally once the table is gone.
class TInterfaceurListe final : public TImplemente<TObjetInterfacable, IInterfaceurListe, IGetCustomXi> {
  NORVIK_CLASSE(TInterfaceurListe, TObjetInterfacable);
  explicit TInterfaceurListe(TRefFaible<TXiTableAffListe_> ATable) : TImplemente(false), FTable(std::move(ATable)) {}

  // The name answered once the table is gone.
  void RetenirNomClasse(const String& ANomClasse) { FNomClasse = ANomClasse; }

  // Without a table the answers are the values a new table starts with: both directions 1, both
  // keys -1, which the comparison skips.
  TypeSensTri GetSensTri() override { return Table() ? Table()->FSensTri : TypeSensTri{1, 1}; }
  void SetSensTri(const TypeSensTri& ASens) override {
    if (Table()) Table()->SetSensTri(ASens);
  }
  TypeClesTri GetClesTri() override { return Table() ? Table()->FClesTri : TypeClesTri{-1, -1}; }
  void SetClesTri(const TypeClesTri& ACles) override {
    if (Table()) Table()->SetClesTri(ACles);
  }
  // The grid paints a group row only from a record marked filled; the tables leave the mark to the link.
  bool GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) override {
    if (!Table() || !Table()->GetInfosCumul(ANumero, AInfosCumul)) return false;
    AInfosCumul.Initialized = true;
    return true;
  }
  bool DeployerLigne(Cardinal ANumero, bool ADeployer, Integer AParam, QList<Cardinal>& ANumeros) override {
    // Cleared before the table is tested, so the caller does not read old numbers when the table
    // is gone.
    ANumeros.clear();
    return Table() && Table()->DeployerLigne(ANumero, ADeployer, AParam, ANumeros);
  }
  bool DeployerLignes(std::span<const Cardinal> ANumeros, bool ADeployer, Integer AParam,
                      QList<Cardinal>& ANumerosModifies) override {
    ANumerosModifies.clear();
    return Table() && Table()->DeployerLignes(ANumeros, ADeployer, AParam, ANumerosModifies);
  }
  bool ToutDeployer(bool ADeployer, Integer AParam, QList<Cardinal>& ANumerosModifies) override {
    ANumerosModifies.clear();
    return Table() && Table()->ToutDeployer(ADeployer, AParam, ANumerosModifies);
  }
  bool ToutEstDeploye() override { return Table() && Table()->ToutEstDeploye(); }
  QList<Cardinal> GetListeFils(Cardinal ANumeroPere, bool AFilsDirects, bool ATrier) override {
    return Table() ? Table()->GetListeFils(ANumeroPere, AFilsDirects, ATrier) : QList<Cardinal>();
  }
  Cardinal GetNumeroPere(Cardinal ANumero) override { return Table() ? Table()->GetNumeroPere(ANumero) : 0; }
  bool AFils(Cardinal ANumero) override { return Table() && Table()->AFils(ANumero); }
  bool ArticleExiste(Cardinal ANumero) override { return Table() && Table()->ArticleExiste(ANumero); }
  TIndexComparaison_* GetIndexComparaison() override { return Table() ? Table()->GetIndexComparaison() : nullptr; }
  void SetIndexComparaison(TIndexComparaison_* AIndex) override {
    if (Table()) Table()->SetIndexComparaison(AIndex);
  }
  bool GetAvecArborescence() override { return Table() && Table()->GetAvecArborescence(); }
  void SetAvecArborescence(bool AValeur) override {
    if (Table()) Table()->SetAvecArborescence(AValeur);
  }
  TSurChangementListe GetSurChangement() override { return Table() ? Table()->FSurChangement : nullptr; }
  void SetSurChangement(TSurChangementListe ASurChangement) override {
    if (Table()) Table()->FSurChangement = std::move(ASurChangement);
  }
  TSurDestructionListe GetSurDestruction() override { return Table() ? Table()->FSurDestruction : nullptr; }
  void SetSurDestruction(TSurDestructionListe ASurDestruction) override {
    if (Table()) Table()->FSurDestruction = std::move(ASurDestruction);
  }
  TSurNotificationTable GetSurNotificationTable() override { return Table() ? Table()->FSurNotification : nullptr; }
  void SetSurNotificationTable(TSurNotificationTable ASurNotification) override {
    if (Table()) Table()->FSurNotification = std::move(ASurNotification);
  }
  void MemoriserSelection(std::span<const Cardinal> ARangs) override {
    if (Table()) Table()->MemoriserSelection(ARangs);
  }
  void AjouterLigneSelection(Cardinal ARang) override {
    if (Table()) Table()->AjouterLigneSelection(ARang);
  }
  void RetirerLigneSelection(Cardinal ARang) override {
    if (Table()) Table()->RetirerLigneSelection(ARang);
  }
  void RestaurerSelection() override {
    // Mode 2 also drops the remembered keys that no longer find a row; the recalculations use mode
    // 1 and keep them.
    if (Table()) Table()->RestaurerSelection(2);
  }
  IRef<ISelectionManagerListe> GetSelectionManager() override {
    return Table() ? Table()->FSelectionManager : IRef<ISelectionManagerListe>();
  }
  void SetSelectionManager(const IRef<ISelectionManagerListe>& AManager) override {
    if (Table()) Table()->FSelectionManager = AManager;
  }
  bool AvecReferences() override { return Table() && Table()->AvecReferences(); }
  String GetNomClasseTable() override { return Table() ? Table()->ClassName() : FNomClasse; }
  TCustomXi* GetCustomXi() override { return Table(); }

private:
  // Null once Free has cut the reference, so the methods that dereference it test it first.
  TXiTableAffListe_* Table() const { return FTable.Get(); }

  const TRefFaible<TXiTableAffListe_> FTable;
  String FNomClasse;
};

TXiTableAffListe_::TXiTableAffListe_(const TDescriptionArticle& ADescription)
    : TCustomXi(ADescription),
      FInterfaceur(Creer<TInterfaceurListe>(FCible.Ref())),
      FHook(Creer<THookXiModification>(this)) {
  AjouterHook(FHook);
  // A record without content gets no scratch row, and FTampon stays null.
  if (ADescription.TailleContenu > 0) FTampon = AllouerBufferArticle(true);
}

TXiTableAffListe_::~TXiTableAffListe_() {
  // Detached before it is freed, so that the base class's teardown cannot reach a freed hook.
  RetirerHook(FHook);
  FHook->Free();
  FInterfaceur->Liberer();
  LibererBufferArticle(FTampon, true);
}

// The order matters. The owner's callback and AvantSuppression run while the table is complete and
// virtual calls still reach the derived class, which they would not from the destructor. The class
// name is stored before the cut, because afterwards the interfacer can no longer ask the table for
// it. The base Free comes last.
void TXiTableAffListe_::Free() {
  if (FSurDestruction) FSurDestruction(this);
  AvantSuppression(GetNumerosArticles());
  FInterfaceur->RetenirNomClasse(ClassName());
  FCible.Couper();
  TCustomXi::Free();
}

IRef<IInterfaceurListe> TXiTableAffListe_::GetInterfaceur() const { return IRef<IInterfaceurListe>(FInterfaceur); }

void TXiTableAffListe_::DeclarerChampsTechniques(const String& ANomPere, const String& ANomEstUnCumul,
                                                 const String& ANomDeployable, const String& ANomDeploye,
                                                 const String& ANomValeurTri, const String& ANomVisible) {
  const TInfosChamps* Champs = GetInfosChamps();
  const auto Lier = [Champs](const String& ANom, PTypeInfo AType) -> TInfoChamp* {
    TInfoChamp* Champ = ANom.isEmpty() ? nullptr : TInfosChamps::GetInfoChamp(Champs, ANom);
    return EstDeType(Champ, AType) ? Champ : nullptr;
  };
  FChampPere = Lier(ANomPere, TypeInfo<Cardinal>());
  FChampCumul = Lier(ANomEstUnCumul, TypeInfo<bool>());
  FChampDeployable = Lier(ANomDeployable, TypeInfo<bool>());
  FChampDeploye = Lier(ANomDeploye, TypeInfo<bool>());
  FChampVisible = Lier(ANomVisible, TypeInfo<bool>());
  FChampTri = Lier(ANomValeurTri, TypeInfo<Cardinal>());
  // The sort value may be held as either integer type: Cardinal is tried first, and Integer only
  // when that binds nothing.
  if (!FChampTri) FChampTri = Lier(ANomValeurTri, TypeInfo<Integer>());
  // The flag follows the name given, not the field found, so code that reads the parent still has
  // to test FChampPere.
  FArborescence = !ANomPere.isEmpty();
  FVisibiliteAJour = false;
  QList<TInfoChamp*> ChampsAffichage;
  if (FChampTri) ChampsAffichage.append(FChampTri);
  // Without a sort field the comparator has no field and the rows fall back to number order;
  // without a visible field the empty filter name lets every row in.
  FIndexAffichage = CreerIndexSurChamps(ChampsAffichage, FChampVisible ? FChampVisible->NomChamp() : String());
}

TIndexComparaison_* TXiTableAffListe_::CreerIndexSurChamps(const QList<TInfoChamp*>& AChamps,
                                                           const String& ANomFiltre) {
  TProcModeIndex_ Mode;
  std::unique_ptr<TFiltreChampBool> Filtre;
  CreerFiltreChampBool(this, ANomFiltre, false, Mode, Filtre);
  TIndexComparaison_* Index =
      Creer<TIndexComparaison_>(this, std::make_unique<TComparateurChamps>(AChamps), Mode, std::move(Filtre));
  // A new index would otherwise come after the table's hook, and the list would be told before
  // that index had placed the row.
  PlacerHookEnDernier();
  return Index;
}

// The list hears of a change once every index has placed it.
void TXiTableAffListe_::PlacerHookEnDernier() {
  RetirerHook(FHook);
  AjouterHook(FHook);
}

void TXiTableAffListe_::DeclarerChampsReferences(const QStringList& ANoms) {
  FChampsReferences.clear();
  // A name that binds nothing is skipped and the later levels close up: with A, B, C and no field
  // B, A is level 0 and C is level 1. The reference indexes copy this list when they are first
  // created and do not follow a later declaration.
  for (const String& Nom : ANoms)
    if (TInfoChamp* Champ = TInfosChamps::GetInfoChamp(GetInfosChamps(), Nom); EstDeType(Champ, TypeInfo<Cardinal>()))
      FChampsReferences.append(Champ);
}

Integer TXiTableAffListe_::GetNombreLignesTriees() const { return FIndexAffichage ? FIndexAffichage->GetNombre() : 0; }

Cardinal TXiTableAffListe_::GetNumeroAuRang(Integer ARang) const {
  return FIndexAffichage ? FIndexAffichage->NumeroEnPosition(ARang) : 0;
}

Integer TXiTableAffListe_::GetRangDuNumero(Cardinal ANumero) const {
  return FIndexAffichage ? FIndexAffichage->PositionDeNumero(ANumero) : 0;
}

TIndexComparaison_* TXiTableAffListe_::IndexAJour(TIndexComparaison_* AIndex) {
  // Being in FIndexesPerimes means the ranks were rewritten under the index. Removing the entry
  // and rebuilding go together, so the cost is paid once, and only for an index that is really
  // used.
  if (FIndexesPerimes.removeAll(AIndex) > 0) AIndex->Reconstruire();
  return AIndex;
}

TIndexComparaison_* TXiTableAffListe_::GetIndexPere() {
  if (!FChampPere) return nullptr;
  if (!FIndexPere) {
    QList<TInfoChamp*> Champs{FChampPere};
    // The rank comes second, so the children of one parent come out in display order while a
    // search can still stop at the parent field.
    if (FChampTri) Champs.append(FChampTri);
    FIndexPere = CreerIndexSurChamps(Champs, String());
  }
  return IndexAJour(FIndexPere);
}

TIndexComparaison_* TXiTableAffListe_::GetIndexReferences() {
  if (!FIndexReferences) {
    QList<TInfoChamp*> Champs = FChampsReferences;
    if (FChampTri) Champs.append(FChampTri);
    FIndexReferences = CreerIndexSurChamps(Champs, String());
  }
  return IndexAJour(FIndexReferences);
}

TIndexComparaison_* TXiTableAffListe_::GetIndexNiveauReference(Integer ANiveau) {
  while (FIndexNiveauxReferences.size() < FChampsReferences.size())
    FIndexNiveauxReferences.append(nullptr);
  // A reference into the list, so that a created index is stored in its slot. ANiveau must be
  // below the number of reference fields, to which the loop above has padded the list with nulls.
  TIndexComparaison_*& Index = FIndexNiveauxReferences[ANiveau];
  if (!Index) {
    QList<TInfoChamp*> Champs{FChampsReferences.at(ANiveau)};
    if (FChampTri) Champs.append(FChampTri);
    Index = CreerIndexSurChamps(Champs, String());
  }
  return IndexAJour(Index);
}

void TXiTableAffListe_::SetClesTri(const TypeClesTri& ACles) {
  FClesTri = ACles;
  // Only the order asks to be computed again; the visibility only when something it reads changed since.
  Recalculer(!FVisibiliteAJour || !FAjoutes.empty(), true);
  RestaurerSelection(1);
}

void TXiTableAffListe_::ValiderModifications() {
  Recalculer(true, true);
  RestaurerSelection(1);
}

void TXiTableAffListe_::ValiderAjouts() {
  // Set before the attempt, so that a whole pass made as fallback already leaves gaps between
  // ranks for the next appended rows.
  FRangsEspaces = true;
  if (PlacerAjoutsSeuls()) {
    RestaurerSelection(1);
    return;
  }
  FAjoutsSeuls = true;
  // Lowers the flag on every way out, so a later ordinary pass is not taken for one that only adds
  // rows.
  TALaSortie Fin([this] { FAjoutsSeuls = false; });
  ValiderModifications();
}

void TXiTableAffListe_::MettreAJourVisibilite() { Recalculer(true, false); }

// Visibility is computed before order, and both only record the rows they touch; the index and the
// list are dealt with once at the end. A step whose technical field is not bound is skipped,
// having nowhere to write.
void TXiTableAffListe_::Recalculer(bool AVisibilite, bool AOrdre) {
  FEnRecalcul = true;
  TALaSortie Fin([this] { FEnRecalcul = false; });
  if (AVisibilite && FChampVisible) CalculerVisibilite();
  if (AOrdre && FChampTri) CalculerOrdre();
  SignalerModifiesEnPlace();
}

void TXiTableAffListe_::MarquerModifie(Cardinal ANumero) {
  // Rows recorded without a mark must get theirs first, or the test below would let one of them in
  // twice.
  if (FModifiesSansMarque > 0) PoserMarques();
  const std::size_t Indice = ANumero - Base();
  // Doubling keeps growth rare, and the max covers a far slot: with 8 marks, slot 8 gives 16 and
  // slot 20 gives 21. The number must not be below Base(), since the unsigned difference would
  // wrap.
  if (Indice >= FMarquesModifies.size()) FMarquesModifies.resize(std::max(Indice + 1, FMarquesModifies.size() * 2));
  if (FMarquesModifies[Indice]) return;
  FMarquesModifies[Indice] = true;
  FModifies.push_back(ANumero);
}

void TXiTableAffListe_::PoserMarques() {
  const std::size_t Nombre = std::exchange(FModifiesSansMarque, 0);
  for (std::size_t I = 0; I < Nombre; ++I) {
    const std::size_t Indice = FModifies[I] - Base();
    if (Indice >= FMarquesModifies.size()) FMarquesModifies.resize(std::max(Indice + 1, FMarquesModifies.size() * 2));
    FMarquesModifies[Indice] = true;
  }
}

void TXiTableAffListe_::SignalerModifiesEnPlace() {
  // Kept past this pass, the contents could outlive their rows.
  TALaSortie Liberer([this] { FContenusOrdre = {}; });
  if (FModifies.empty()) return;
  // The index is rebuilt before the list is told, so a listener asking for ranks gets the new
  // ones.
  if (FIndexAffichage) {
    std::vector<Cardinal> Numeros;
    std::vector<const void*> Contenus;
    OrdreIndexAffichage(Numeros, Contenus);
    FIndexAffichage->ReconstruireDansOrdre(Numeros, Contenus);
  }
  NotifierModifies();
}

void TXiTableAffListe_::NotifierModifies() {
  if (FModifies.empty()) return;
  // The first SansMarque entries have no mark to clear. Once MarquerModifie has run the count is
  // 0, and the loop covers the whole list.
  const std::size_t SansMarque = std::exchange(FModifiesSansMarque, 0);
  // The pending rows are taken out before the callback runs, so changes it causes start a new list
  // instead of altering the one being reported.
  const std::vector<Cardinal> Modifies = std::exchange(FModifies, {});
  for (std::size_t I = SansMarque; I < Modifies.size(); ++I)
    FMarquesModifies[Modifies[I] - Base()] = false;
  NotifierListe(Modifies, 0, TypeChangementListe::clModification);
}

void TXiTableAffListe_::NotifierListe(std::span<const Cardinal> ANumeros, Integer APosition,
                                      TypeChangementListe AGenre) {
  if (FSurChangement) FSurChangement(ANumeros, APosition, AGenre);
}

Cardinal TXiTableAffListe_::GetNumeroPere(Cardinal ANumero) {
  const void* Contenu = ContenuNumero(ANumero);
  return Contenu ? LireNumeroPere(Contenu) : 0;
}

namespace {

// The scratch row searched for in the index by parent.
const void* CleParent(void* ATampon, const TInfoChamp* AChampPere, Cardinal ANumeroPere) {
  // Only the parent field is set and the rest of the scratch row keeps older values, so a search
  // with this key must compare just the first field. The next key built in the same buffer
  // overwrites it.
  AChampPere->SetCardinal(ATampon, ANumeroPere);
  return ATampon;
}

}  // namespace

bool TXiTableAffListe_::AFils(Cardinal ANumero) { return GetNombreFils(ANumero) > 0; }

Integer TXiTableAffListe_::GetNombreFils(Cardinal ANumero) {
  TIndexComparaison_* Index = GetIndexPere();
  // The 1 limits the comparison to the parent field, leaving out the rank that follows it in the
  // index.
  return Index ? Index->CompterEgaux(CleParent(FTampon, FChampPere, ANumero), 1) : 0;
}

// The descendants are walked with an explicit stack: Niveaux holds the children at each depth and
// Positions the next one to visit. If 1 has children 2 and 3, and 2 has child 4, the result for 1
// is 2, 4, 3. Should 4 have 1 as a child, 1 is skipped because the starting row is already in Vus.
QList<Cardinal> TXiTableAffListe_::GetListeFils(Cardinal ANumeroPere, bool AFilsDirects, bool ATrier) {
  TIndexComparaison_* Index = GetIndexPere();
  if (!Index) return {};
  QList<Cardinal> Resultat;
  // Depth first, each row once even when the parents loop.
  QSet<Cardinal> Vus{ANumeroPere};
  QList<Cardinal> Fils = Index->ChercherTous(CleParent(FTampon, FChampPere, ANumeroPere), 1);
  if (AFilsDirects) {
    Resultat = Fils;
  } else {
    std::vector<QList<Cardinal>> Niveaux{Fils};
    std::vector<qsizetype> Positions{0};
    while (!Niveaux.empty()) {
      if (Positions.back() >= Niveaux.back().size()) {
        Niveaux.pop_back();
        Positions.pop_back();
        continue;
      }
      // The number is copied and the position advanced before the push below, which may move the
      // vectors' storage.
      const Cardinal Numero = Niveaux.back().at(Positions.back()++);
      if (Vus.contains(Numero)) continue;
      Vus.insert(Numero);
      Resultat.append(Numero);
      Niveaux.push_back(Index->ChercherTous(CleParent(FTampon, FChampPere, Numero), 1));
      Positions.push_back(0);
    }
  }
  if (ATrier && FIndexAffichage) return FIndexAffichage->TrierNumeros(Resultat, false);
  return Resultat;
}

bool TXiTableAffListe_::GetAvecArborescence() { return FArborescence; }

void TXiTableAffListe_::SetAvecArborescence(bool AValeur) {
  FArborescence = AValeur;
  FVisibiliteAJour = false;
  // With neither field bound a pass would write nothing, so only the flag changes.
  if (FChampVisible || FChampTri) ValiderModifications();
}

bool TXiTableAffListe_::SupprimerArticles(std::span<const Cardinal> ANumeros) {
  if (!TCustomXi::SupprimerArticles(ANumeros)) return false;
  // Done only after a successful deletion, so a refused one leaves the remembered keys as they
  // were.
  RestaurerSelection(2);
  return true;
}

TypeCleReference TXiTableAffListe_::GetReferencesArticle(Cardinal ANumero) const {
  const void* Contenu = ContenuNumero(ANumero);
  TypeCleReference Cle;
  // A missing row gives an empty key, which AjouterLigneSelection relies on to ignore a rank
  // outside the index.
  if (!Contenu) return Cle;
  for (const TInfoChamp* Champ : FChampsReferences)
    Cle.append(Champ->GetCardinal(Contenu));
  return Cle;
}

const void* TXiTableAffListe_::CleDeRecherche(const TypeCleReference& ACle) {
  // Levels absent from the key are set to 0 so that values of an earlier search do not linger:
  // with three fields, {7, 4} searches for 7, 4, 0.
  for (qsizetype I = 0; I < FChampsReferences.size(); ++I)
    FChampsReferences.at(I)->SetCardinal(FTampon, I < ACle.size() ? ACle.at(I) : 0);
  return FTampon;
}

// Looks first for a row matching the whole key, then for a displayable row sharing only its
// deepest non-zero level. With three fields and {7, 4, 0}, if no row holds exactly those values,
// the level drops from 2 to 1 and the first displayable row whose second field is 4 is returned,
// whatever its first field.
Cardinal TXiTableAffListe_::ChercherNumeroParReferences(const TypeCleReference& ACle) {
  if (FChampsReferences.isEmpty() || ACle.size() > FChampsReferences.size()) return 0;
  const void* Cle = CleDeRecherche(ACle);
  if (const Cardinal Numero = GetIndexReferences()->ChercherPremier(Cle, Integer(FChampsReferences.size())))
    return Numero;
  // With a single level the second search would only repeat the comparison just made.
  if (FChampsReferences.size() < 2) return 0;
  qsizetype Niveau = ACle.size() - 1;
  while (Niveau > 0 && ACle.at(Niveau) == 0)
    --Niveau;
  // An empty key starts at level -1 and ends here, before it could be used as a list index.
  if (Niveau < 0) return 0;
  for (const Cardinal Numero : GetIndexNiveauReference(Integer(Niveau))->ChercherTous(Cle, 1))
    if (EstAffichable(ContenuNumero(Numero))) return Numero;
  return 0;
}

void TXiTableAffListe_::MemoriserSelection(std::span<const Cardinal> ARangs) {
  FSelection.clear();
  // Needed here as well: with an empty ARangs the loop does not run, yet clearing the keys has
  // already changed what visibility depends on.
  FVisibiliteAJour = false;
  for (const Cardinal Rang : ARangs)
    AjouterLigneSelection(Rang);
}

void TXiTableAffListe_::AjouterLigneSelection(Cardinal ARang) {
  const TypeCleReference Cle = GetReferencesArticle(GetNumeroAuRang(Integer(ARang)));
  // Repeats are not checked: a rank added twice is stored twice, and RetirerLigneSelection takes
  // away one copy at a time.
  if (!Cle.isEmpty()) FSelection.append(Cle);
  FVisibiliteAJour = false;
}

void TXiTableAffListe_::RetirerLigneSelection(Cardinal ARang) {
  // The key is read from the row now at that rank, so the rank must be one of the current order.
  FSelection.removeOne(GetReferencesArticle(GetNumeroAuRang(Integer(ARang))));
  FVisibiliteAJour = false;
}

void TXiTableAffListe_::RestaurerSelection(Integer AMode) {
  if (!AvecReferences() || !FSelectionManager) return;
  if (AMode == 0) {
    FSelectionManager->SetNumerosSelectionnes(FSelectionManager->GetNumerosSelectionnes());
    return;
  }
  QList<Cardinal> Numeros;
  // Walked from the end so that removeAt does not shift the entries still to be visited.
  for (qsizetype I = FSelection.size() - 1; I >= 0; --I) {
    if (const Cardinal Numero = ChercherNumeroParReferences(FSelection.at(I)))
      Numeros.append(Numero);
    else if (AMode == 2)
      FSelection.removeAt(I);
  }
  // Two keys can lead to the same row through the search by level, and unique drops only
  // neighbours, so the sort comes first: 9, 4, 9 becomes 4, 9.
  std::sort(Numeros.begin(), Numeros.end());
  Numeros.erase(std::unique(Numeros.begin(), Numeros.end()), Numeros.end());
  // Called even when nothing was found, so the manager receives an empty selection instead of
  // keeping numbers from before.
  FSelectionManager->SetNumerosSelectionnes(Numeros);
}
