// The rows as the list sees them, written into them by the table's passes: their visibility, their order and
// ranks, and the deployment that the visibility follows.
#include "listes/listes/tables/XiTableAffListe.h"

#include "objets/metainfo/ChampsRTTI.h"
#include "objets/metainfo/DescriptionTypes.h"
#include "plateforme/ALaSortie.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// The sort value is a 32-bit whole number; ranks are positive, so Cardinal and Integer read alike.
Int64 LireRang(const TInfoChamp* AChamp, const void* AContenu) {
  // The field's type picks the cast: a field typed Cardinal is read as unsigned, any other as a
  // signed Integer, both widened to Int64 so that differences and products of ranks don't overflow
  // 32 bits.
  const void* Adresse = static_cast<const std::byte*>(AContenu) + AChamp->Offset();
  return AChamp->GetTypeInfo() == TypeInfo<Cardinal>() ? Int64(*static_cast<const Cardinal*>(Adresse))
                                                       : Int64(*static_cast<const Integer*>(Adresse));
}

// Where a row's rank is stored, read and written as a Cardinal.
Cardinal& RangStocke(const TInfoChamp* AChamp, const void* AContenu) {
  // The const is cast away to write straight into the stored row. No index and no list of modified
  // rows hears of it, so the caller has to tell them.
  return *reinterpret_cast<Cardinal*>(static_cast<std::byte*>(const_cast<void*>(AContenu)) + AChamp->Offset());
}

// Article numbers run from Base() + 1 to Base() plus this count, live or freed.
std::size_t NombreEmplacements(const TCustomXi* AXi) {
  // Freed numbers count too, because arrays sized with this are indexed by Numero - Base() - 1.
  // With 8 live rows and 2 freed numbers there are 10 slots, and the highest number lands in slot
  // 9.
  return std::size_t(AXi->GetNombreArticles() + AXi->NumerosLibres().Nombre());
}

// AFaire(number, stored contents) for every live row, in creation order, as the rows lie in memory.
template <class F>
void ParcourirLignes(const TCustomXi* AXi, F&& AFaire) {
  // With no slot at all, Fin equals Base() and the loop doesn't run. Freed numbers give null
  // contents and are skipped.
  const Cardinal Fin = AXi->Base() + Cardinal(NombreEmplacements(AXi));
  for (Cardinal Numero = AXi->Base() + 1; Numero <= Fin; ++Numero)
    if (const void* Contenu = AXi->ContenuNumero(Numero)) AFaire(Numero, Contenu);
}

void EcrireBooleen(const TInfoChamp* AChamp, const void* AContenu, bool AValeur) {
  AChamp->SetBoolean(const_cast<void*>(AContenu), AValeur);
}

// Ranks of a table that validates appends are spread over the positive 32-bit range: a row appended later takes
// a rank between its neighbours' and the others keep theirs.
Int64 EcartRangs(std::size_t ANombre) {
  // For 3 rows the gap is 2147483647 / 4 = 536870911, so the ranks are 536870911, 1073741822 and
  // 1610612733. The + 1 leaves room after the last row and avoids dividing by zero; the floor of 1
  // keeps ranks distinct.
  return std::max<Int64>(1, Int64(std::numeric_limits<Integer>::max()) / Int64(ANombre + 1));
}

}  // namespace

// Each row after its parent, so that a rule may read the parent's fresh value.
void TXiTableAffListe_::CalculerVisibilite() {
  // EstLigneVisible raises this flag when it deploys the ancestors of the remembered rows, so that
  // it happens once in the pass. It is lowered on every way out, early return included.
  TALaSortie Fin([this] { FVisibiliteEnCours = false; });
  // While FVisibles is empty, NoterVisible does nothing. The pass fills a local vector instead and
  // moves it into place once complete.
  FVisibles.clear();
  std::vector<bool> Visibles(NombreEmplacements(this), false);
  // Only a value that really changes is written and marked. Without a visibility field both sides
  // of the test are true, so EcrireBooleen is never reached with a null field.
  const auto Ecrire = [this, &Visibles](Cardinal ANumero) {
    const bool Visible = EstLigneVisible(ANumero);
    Visibles[ANumero - Base() - 1] = Visible;
    const void* Contenu = ContenuNumero(ANumero);
    if (Contenu && Visible != EstVisible(Contenu)) {
      EcrireBooleen(FChampVisible, Contenu, Visible);
      MarquerModifie(ANumero);
    }
  };
  // Without a tree to follow, creation order will do, and the parent-first walk below is spared.
  if (!FChampPere || !FArborescence) {
    ParcourirLignes(this, [&Ecrire](Cardinal ANumero, const void*) { Ecrire(ANumero); });
    FVisibiliteAJour = true;
    FVisibles = std::move(Visibles);
    return;
  }
  const QList<Cardinal> Numeros = GetNumerosArticles();
  // Indexed by Numero - Base(), slot 0 staying unused. The size relies on the last number of the
  // list being the largest.
  std::vector<bool> Faits(Numeros.isEmpty() ? 0 : Numeros.last() - Base() + 1);
  const auto Calculer = [&](Cardinal ANumero) {
    Faits[ANumero - Base()] = true;
    Ecrire(ANumero);
  };
  std::vector<Cardinal> Chaine;
  for (const Cardinal Numero : Numeros) {
    if (Faits[Numero - Base()]) continue;
    Chaine.assign(1, Numero);
    // Climb until a top row, a missing parent, a parent already computed or one already in the
    // chain. If row 1 has parent 2 and row 2 has parent 3, Chaine becomes 1, 2, 3. ArticleExiste
    // must be tested before Faits, which has no slot for an arbitrary number. The search in Chaine
    // ends loops of parents.
    for (const void* Contenu = ContenuNumero(Numero); Contenu;) {
      const Cardinal Pere = LireNumeroPere(Contenu);
      if (Pere == 0 || !ArticleExiste(Pere) || Faits[Pere - Base()] ||
          std::find(Chaine.cbegin(), Chaine.cend(), Pere) != Chaine.cend())
        break;
      Chaine.push_back(Pere);
      Contenu = ContenuNumero(Pere);
    }
    // Walked backwards, the chain 1, 2, 3 is computed as 3, 2, 1, so each row reads a parent value
    // already refreshed in this pass.
    for (auto Maillon = Chaine.crbegin(); Maillon != Chaine.crend(); ++Maillon)
      Calculer(*Maillon);
  }
  FVisibiliteAJour = true;
  FVisibles = std::move(Visibles);
}

// Brings one slot of the kept visibilities in line with the stored row; call it after the row has
// been written. An empty FVisibles means nothing is kept, and a freed row is noted as hidden.
void TXiTableAffListe_::NoterVisible(Cardinal ANumero) {
  if (FVisibles.empty()) return;
  const std::size_t Indice = ANumero - Base() - 1;
  if (Indice >= FVisibles.size()) FVisibles.resize(NombreEmplacements(this), false);
  const void* Contenu = ContenuNumero(ANumero);
  FVisibles[Indice] = Contenu && EstVisible(Contenu);
}

// Appended rows are merged into the last sorted order when possible, otherwise all rows are sorted
// again. Either way the tree order is then laid over the sorted one and the ranks are written.
void TXiTableAffListe_::CalculerOrdre() {
  std::vector<TLigneTri> Lignes;
  if (!FAjoutsSeuls || !PlacerAjouts(Lignes)) {
    Lignes.clear();
    Lignes.reserve(std::size_t(GetNombreArticles()));
    ParcourirLignes(this, [&Lignes](Cardinal ANumero, const void* AContenu) { Lignes.push_back({AContenu, ANumero}); });
    TrierLignes(Lignes);
  }
  // The sorted order is saved before OrdonnerEnArbre rearranges Lignes: FusionnerAjouts searches
  // it by bisection, which a tree order would not allow.
  FOrdreTrie.resize(Lignes.size());
  std::transform(Lignes.cbegin(), Lignes.cend(), FOrdreTrie.begin(), [](const TLigneTri& A) { return A.Numero; });
  FAjoutes.clear();
  FArbreRegulier = FChampPere && FArborescence && OrdonnerEnArbre(Lignes);
  AppliquerOrdre(Lignes);
}

bool TXiTableAffListe_::NouvellesLignes(std::vector<TLigneTri>& ANouvelles) {
  // The last sorted order and the appended rows must together add up to the live count. With 100
  // sorted and 3 appended rows, any count but 103 means the saved order no longer matches the
  // table.
  if (FOrdreTrie.empty() || FOrdreTrie.size() + FAjoutes.size() != std::size_t(GetNombreArticles())) return false;
  ANouvelles.reserve(FAjoutes.size());
  // The order by number left here in FAjoutes is also what the binary searches in
  // PlacerAjoutsSeuls and InsererEnArbre depend on.
  std::sort(FAjoutes.begin(), FAjoutes.end());
  for (const Cardinal Numero : FAjoutes) {
    const void* Contenu = ContenuNumero(Numero);
    if (!Contenu) return false;
    ANouvelles.push_back({Contenu, Numero});
  }
  TrierLignes(ANouvelles);
  return true;
}

// Merges the new rows, themselves already sorted, into FOrdreTrie without comparing the old rows
// with each other. FOrdreTrie itself is left as it was, so a caller may still give up.
std::vector<Cardinal> TXiTableAffListe_::FusionnerAjouts(const std::vector<TLigneTri>& ANouvelles) {
  const auto Avant = [this](const TLigneTri& ANouvelle, Cardinal AAncienne) {
    const void* Ancienne = ContenuNumero(AAncienne);
    if (EstAvant(ANouvelle.Contenu, Ancienne)) return true;
    // Rows that compare equal go by number, the lower first, as if sorted from creation order.
    return !EstAvant(Ancienne, ANouvelle.Contenu) && ANouvelle.Numero < AAncienne;
  };
  std::vector<Cardinal> Ordre;
  Ordre.reserve(FOrdreTrie.size() + ANouvelles.size());
  auto Debut = FOrdreTrie.cbegin();
  // Each search starts where the last one ended, since the next new row can't go earlier. With 3,
  // 1, 2 in place and new row 4 falling between 1 and 2, the loop copies 3 and 1, adds 4, and the
  // final insert adds 2.
  for (const TLigneTri& Nouvelle : ANouvelles) {
    const auto Place = std::upper_bound(Debut, FOrdreTrie.cend(), Nouvelle, Avant);
    Ordre.insert(Ordre.end(), Debut, Place);
    Ordre.push_back(Nouvelle.Numero);
    Debut = Place;
  }
  Ordre.insert(Ordre.end(), Debut, FOrdreTrie.cend());
  return Ordre;
}

bool TXiTableAffListe_::PlacerAjouts(std::vector<TLigneTri>& ALignes) {
  std::vector<TLigneTri> Nouvelles;
  if (!NouvellesLignes(Nouvelles)) return false;
  const std::vector<Cardinal> Ordre = FusionnerAjouts(Nouvelles);
  ALignes.reserve(Ordre.size());
  for (const Cardinal Numero : Ordre)
    ALignes.push_back({ContenuNumero(Numero), Numero});
  return true;
}

// Places a few appended rows without a whole pass. It returns false whenever a condition fails,
// and the ranks and both saved orders are only touched after the last possible refusal.
bool TXiTableAffListe_::PlacerAjoutsSeuls() {
  const bool Arbre = FChampPere && FArborescence;
  const std::size_t Anciennes = FOrdreTrie.size();
  // The shortcut needs an order that covers the old rows, no other pending change, current
  // visibilities and a tree without orphans or loops. The number of new rows is capped too: with
  // 6400 placed rows the limit is 16 + 100 = 116.
  if (!FChampTri || FAjoutes.empty() || !FModifies.empty() || FOrdre.size() != Anciennes ||
      (FChampVisible && !FVisibiliteAJour) || (Arbre && !FArbreRegulier) || FAjoutes.size() > 16 + Anciennes / 64)
    return false;
  std::vector<TLigneTri> Nouvelles;
  if (!NouvellesLignes(Nouvelles)) return false;
  // A new row ranked 0 stands before every placed row in any index, wherever the others' ranks move.
  for (const TLigneTri& Nouvelle : Nouvelles)
    if (LireRang(FChampTri, Nouvelle.Contenu) != 0) return false;

  // Raised so that EstLigneVisible, called for each new row further down, doesn't deploy the
  // ancestors again; that is done once here.
  FVisibiliteEnCours = true;
  TALaSortie Fin([this] { FVisibiliteEnCours = false; });
  // Deploying a remembered row's ancestors shows other rows: a whole pass.
  if (FChampVisible && GetAvecArborescence()) DeployerAscendantsSelection();
  // FModifies was empty on entry, so anything in it now comes from that deployment.
  if (!FModifies.empty()) return false;
  // The new rows move one by one in every index of the table's own, which must be up to date first; only
  // indexes over the fields this pass writes or reads may follow them.
  for (TIndexComparaison_* Index : QList<TIndexComparaison_*>(FIndexesPerimes))
    IndexAJour(Index);
  const QList<TIndexComparaison_*> Indexes = IndexesPropres();
  for (const TIndexComparaison_* Index : Indexes)
    for (const TInfoChamp* Champ : Index->Champs())
      if (Champ != FChampTri && Champ != FChampPere && !FChampsReferences.contains(Champ)) return false;

  std::vector<Cardinal> OrdreTrie = FusionnerAjouts(Nouvelles);
  std::vector<Cardinal> Ordre;
  // The new rows by depth then sorted order: parents before children, siblings in their order.
  std::vector<Cardinal> Ajouts;
  if (Arbre) {
    // InsererEnArbre may fail after inserting some rows, so it works on a copy and FOrdre keeps
    // its old content.
    Ordre = FOrdre;
    if (!InsererEnArbre(Ordre, OrdreTrie, Ajouts)) return false;
  } else {
    Ordre = OrdreTrie;
    for (const TLigneTri& Nouvelle : Nouvelles)
      Ajouts.push_back(Nouvelle.Numero);
  }

  // Ranks of the new rows, shared evenly between those of their placed neighbours; when a gap is too narrow,
  // every placed row takes a new rank in the same order, which leaves the indexes as they are.
  const auto EstNouvelle = [this](Cardinal ANumero) {
    return std::binary_search(FAjoutes.cbegin(), FAjoutes.cend(), ANumero);
  };
  const auto Rang = [this](Cardinal ANumero) { return LireRang(FChampTri, ContenuNumero(ANumero)); };
  QHash<Cardinal, Cardinal> Rangs;
  const Int64 Ecart = EcartRangs(Ordre.size());
  bool Renumeroter = false;
  // Handles each run of consecutive new rows as one gap, from Debut up to but not including Fin.
  // Once a gap proves too narrow the search stops, as every rank will be redone.
  for (std::size_t Debut = 0; Debut < Ordre.size() && !Renumeroter;) {
    if (!EstNouvelle(Ordre[Debut])) {
      ++Debut;
      continue;
    }
    std::size_t Fin = Debut;
    while (Fin < Ordre.size() && EstNouvelle(Ordre[Fin]))
      ++Fin;
    const Int64 Nombre = Int64(Fin - Debut);
    // Bas and Haut are exclusive bounds. Before the first row the lower one is 0; after the last,
    // the upper one gives each new row a full Ecart, without letting a rank pass the Integer
    // maximum.
    const Int64 Bas = Debut > 0 ? Rang(Ordre[Debut - 1]) : 0;
    const Int64 Haut = Fin < Ordre.size()
                           ? Rang(Ordre[Fin])
                           : std::min(Int64(std::numeric_limits<Integer>::max()) + 1, Bas + (Nombre + 1) * Ecart);
    // Between 100 and 102 one rank is free: one new row fits, as 2 > 1, but two don't, as 2 <= 2.
    if (Haut - Bas <= Nombre) Renumeroter = true;
    // With Bas 100, Haut 200 and three new rows, the ranks are 125, 150 and 175.
    for (Int64 I = 0; I < Nombre && !Renumeroter; ++I)
      Rangs.insert(Ordre[Debut + std::size_t(I)], Cardinal(Bas + (Haut - Bas) * (I + 1) / (Nombre + 1)));
    Debut = Fin;
  }
  if (Renumeroter)
    for (std::size_t I = 0; I < Ordre.size(); ++I) {
      // The inserted ranks replace those already worked out for earlier gaps. Old rows are
      // rewritten at once, while new ones wait in Rangs for EcrireChampsTechniques, which has to
      // show the indexes their change.
      const Cardinal Nouveau = Cardinal(Int64(I + 1) * Ecart);
      if (EstNouvelle(Ordre[I]))
        Rangs.insert(Ordre[I], Nouveau);
      else
        RangStocke(FChampTri, ContenuNumero(Ordre[I])) = Nouveau;
    }

  // Parents first: a child's visibility reads its parent's.
  for (const Cardinal Numero : Ajouts)
    EcrireChampsTechniques(Numero, Rangs.value(Numero), Indexes);
  // An index made meanwhile read new rows before they moved.
  for (TIndexComparaison_* Index : IndexesPropres())
    if (!Indexes.contains(Index) && !FIndexesPerimes.contains(Index)) FIndexesPerimes.append(Index);
  // The prepared orders are adopted only now that every row is written. FAjoutes is cleared last,
  // since EstNouvelle reads it.
  FOrdreTrie = std::move(OrdreTrie);
  FOrdre = std::move(Ordre);
  FAjoutes.clear();
  NotifierModifies();
  return true;
}

QList<TIndexComparaison_*> TXiTableAffListe_::IndexesPropres() const {
  QList<TIndexComparaison_*> Indexes;
  for (TIndexComparaison_* Index :
       QList<TIndexComparaison_*>{FIndexAffichage, FIndexPere, FIndexReferences} + FIndexNiveauxReferences)
    if (Index) Indexes.append(Index);
  return Indexes;
}

// AOrdre must be a depth-first order, where a row's descendants directly follow it. On false it
// may already hold some of the new rows, so the caller must discard it.
bool TXiTableAffListe_::InsererEnArbre(std::vector<Cardinal>& AOrdre, const std::vector<Cardinal>& AOrdreTrie,
                                       std::vector<Cardinal>& AAjouts) const {
  // Past this many rows, looking for a new row's elder sibling costs what a whole pass does.
  constexpr std::size_t RechercheMax = 256;
  const auto EstNouvelle = [this](Cardinal ANumero) {
    return std::binary_search(FAjoutes.cbegin(), FAjoutes.cend(), ANumero);
  };
  const auto PereDe = [this](Cardinal ANumero) {
    const void* Contenu = ContenuNumero(ANumero);
    return Contenu ? LireNumeroPere(Contenu) : 0;
  };
  struct TAjout {
    std::size_t Profondeur;
    std::size_t PositionTriee;
    Cardinal Numero;
  };
  std::vector<TAjout> Ajouts;
  for (std::size_t I = 0; I < AOrdreTrie.size(); ++I) {
    const Cardinal Numero = AOrdreTrie[I];
    if (!EstNouvelle(Numero)) continue;
    // Up to a top row through live rows; more new rows on the way than there are means a loop.
    std::size_t Profondeur = 0, NouvellesVues = 0;
    // Counts the ancestors. Only new rows are counted against a loop: the caller accepts nothing
    // but a regular tree, so the placed rows form none among themselves.
    for (Cardinal Pere = PereDe(Numero); Pere != 0; Pere = PereDe(Pere), ++Profondeur) {
      if (Pere == Numero || !ArticleExiste(Pere)) return false;
      if (EstNouvelle(Pere) && ++NouvellesVues > FAjoutes.size()) return false;
    }
    Ajouts.push_back({Profondeur, I, Numero});
  }
  // Depth comes first so that a new parent is already in AOrdre when its new child looks for it.
  // Among siblings, which share a depth, the sorted position decides.
  std::sort(Ajouts.begin(), Ajouts.end(), [](const TAjout& A, const TAjout& B) {
    return std::tie(A.Profondeur, A.PositionTriee) < std::tie(B.Profondeur, B.PositionTriee);
  });
  std::vector<Cardinal> Places;
  const auto EstPlacee = [&](Cardinal ANumero) {
    return !EstNouvelle(ANumero) || std::find(Places.cbegin(), Places.cend(), ANumero) != Places.cend();
  };
  const auto EstDescendant = [&PereDe](Cardinal ANumero, Cardinal AAncetre) {
    for (Cardinal Pere = PereDe(ANumero); Pere != 0; Pere = PereDe(Pere))
      if (Pere == AAncetre) return true;
    return false;
  };
  for (const TAjout& Ajout : Ajouts) {
    const Cardinal Pere = PereDe(Ajout.Numero);
    // The sibling just before it in sorted order: the new row follows that sibling's descendants.
    Cardinal Aine = 0;
    // At sorted position 1000 the search stops at 744, so it looks at 256 rows at most.
    const std::size_t Limite = Ajout.PositionTriee > RechercheMax ? Ajout.PositionTriee - RechercheMax : 0;
    std::size_t I = Ajout.PositionTriee;
    for (; I > Limite && Aine == 0; --I) {
      const Cardinal Autre = AOrdreTrie[I - 1];
      if (EstPlacee(Autre) && PereDe(Autre) == Pere) Aine = Autre;
    }
    if (Aine == 0 && I > 0) return false;
    std::size_t Place = 0;
    if (Aine != 0) {
      // Rows 1, 2, 3 where 2 is a child of 1, and a new top row 4 sorted between 1 and 3: the
      // elder is 1, its descendant 2 is stepped over, and the result is 1, 2, 4, 3.
      Place = std::size_t(std::find(AOrdre.cbegin(), AOrdre.cend(), Aine) - AOrdre.cbegin()) + 1;
      while (Place < AOrdre.size() && EstDescendant(AOrdre[Place], Aine))
        ++Place;
    } else if (Pere != 0) {
      // With no elder sibling a child comes right after its parent, and a top row keeps place 0.
      Place = std::size_t(std::find(AOrdre.cbegin(), AOrdre.cend(), Pere) - AOrdre.cbegin()) + 1;
    }
    AOrdre.insert(AOrdre.begin() + std::ptrdiff_t(std::min(Place, AOrdre.size())), Ajout.Numero);
    Places.push_back(Ajout.Numero);
    AAjouts.push_back(Ajout.Numero);
  }
  return true;
}

// Writes the rank and visibility of one new row and keeps the given indexes in step.
// AutoriserModification must run while the old values are still stored, ApresModification once the
// new ones are. FTampon receives only the fields that PlacerAjoutsSeuls accepts in an index, plus
// the visibility.
void TXiTableAffListe_::EcrireChampsTechniques(Cardinal ANumero, Cardinal ARang,
                                               const QList<TIndexComparaison_*>& AIndexes) {
  const void* Contenu = ContenuNumero(ANumero);
  const bool Visible = !FChampVisible || EstLigneVisible(ANumero);
  // The indexes see the stored row change into the scratch row, as through the collection.
  if (FChampPere) FChampPere->SetCardinal(FTampon, FChampPere->GetCardinal(Contenu));
  for (const TInfoChamp* Champ : FChampsReferences)
    Champ->SetCardinal(FTampon, Champ->GetCardinal(Contenu));
  RangStocke(FChampTri, FTampon) = ARang;
  if (FChampVisible) EcrireBooleen(FChampVisible, FTampon, Visible);
  for (TIndexComparaison_* Index : AIndexes)
    Index->AutoriserModification(ANumero, Contenu, FTampon);
  RangStocke(FChampTri, Contenu) = ARang;
  if (FChampVisible) EcrireBooleen(FChampVisible, Contenu, Visible);
  NoterVisible(ANumero);
  for (TIndexComparaison_* Index : AIndexes)
    Index->ApresModification(ANumero);
  MarquerModifie(ANumero);
}

void TXiTableAffListe_::AppliquerOrdre(const std::vector<TLigneTri>& ALignes) {
  FOrdre.resize(ALignes.size());
  FContenusOrdre.resize(ALignes.size());
  std::vector<Cardinal> Rangs(NombreEmplacements(this));
  // With spaced ranks the step is wide; otherwise the rows are simply ranked 1, 2, 3.
  const Int64 Ecart = FRangsEspaces ? EcartRangs(ALignes.size()) : 1;
  for (std::size_t I = 0; I < ALignes.size(); ++I) {
    FOrdre[I] = ALignes[I].Numero;
    FContenusOrdre[I] = ALignes[I].Contenu;
    // Ranks are filed by row number so that the writing below can go through the rows in memory
    // order.
    Rangs[ALignes[I].Numero - Base() - 1] = Cardinal(Int64(I + 1) * Ecart);
  }
  FModifies.reserve(FModifies.size() + ALignes.size());
  // Each row is visited once: when none was marked before, the rewritten ones need no mark to stay single.
  const bool SansMarques = FModifies.empty();
  bool RangsChanges = false;
  ParcourirLignes(this, [&](Cardinal ANumero, const void* AContenu) {
    Cardinal& Stocke = RangStocke(FChampTri, AContenu);
    const Cardinal Rang = Rangs[ANumero - Base() - 1];
    // A row whose rank stays the same is neither written nor marked, so it isn't reported as
    // modified.
    if (Stocke == Rang) return;
    Stocke = Rang;
    if (SansMarques)
      FModifies.push_back(ANumero);
    else
      MarquerModifie(ANumero);
    RangsChanges = true;
  });
  // Records how many leading entries of FModifies were added without a mark.
  if (SansMarques) FModifiesSansMarque = FModifies.size();
  if (!RangsChanges) return;
  // The ranks were written behind the indexes' back, so these are listed as out of date, each one
  // once.
  for (TIndexComparaison_* Index : {FIndexPere, FIndexReferences})
    if (Index && !FIndexesPerimes.contains(Index)) FIndexesPerimes.append(Index);
  for (TIndexComparaison_* Index : FIndexNiveauxReferences)
    if (Index && !FIndexesPerimes.contains(Index)) FIndexesPerimes.append(Index);
}

// Depth first from the top rows, siblings in the order already sorted; a row whose parent is gone counts as a
// top row, and rows caught in a loop of parents come last.
bool TXiTableAffListe_::OrdonnerEnArbre(std::vector<TLigneTri>& ALignes) const {
  const Cardinal Plus = ALignes.empty() ? 0 : std::max_element(ALignes.cbegin(), ALignes.cend(), [](auto& A, auto& B) {
                                                return A.Numero < B.Numero;
                                              })->Numero;
  const std::size_t Taille = Plus - Base() + 1;
  std::vector<std::vector<std::size_t>> Fils(Taille);
  std::vector<std::size_t> Racines;
  bool Regulier = true;
  // Fils and Racines hold positions in ALignes, not row numbers. As ALignes is read in sorted
  // order, every list of siblings comes out sorted.
  for (std::size_t I = 0; I < ALignes.size(); ++I) {
    const Cardinal Pere = LireNumeroPere(ALignes[I].Contenu);
    if (Pere == 0) {
      Racines.push_back(I);
    } else if (Pere == ALignes[I].Numero || !ArticleExiste(Pere)) {
      Racines.push_back(I);
      Regulier = false;
    } else {
      Fils[Pere - Base()].push_back(I);
    }
  }
  std::vector<TLigneTri> Resultat;
  Resultat.reserve(ALignes.size());
  std::vector<bool> Places(ALignes.size());
  // The stack is filled in reverse so that the first sibling is popped first. A row's children go
  // on top of its remaining siblings, so its whole branch is output before the next sibling.
  std::vector<std::size_t> Pile(Racines.rbegin(), Racines.rend());
  while (!Pile.empty()) {
    const std::size_t I = Pile.back();
    Pile.pop_back();
    Places[I] = true;
    Resultat.push_back(ALignes[I]);
    const std::vector<std::size_t>& Enfants = Fils[ALignes[I].Numero - Base()];
    Pile.insert(Pile.end(), Enfants.rbegin(), Enfants.rend());
  }
  // A loop of parents has no root leading to it, so its rows were never popped. They follow in
  // sorted order, and the false result bars the shortcut of PlacerAjoutsSeuls.
  for (std::size_t I = 0; I < ALignes.size(); ++I)
    if (!Places[I]) {
      Resultat.push_back(ALignes[I]);
      Regulier = false;
    }
  ALignes = std::move(Resultat);
  return Regulier;
}

void TXiTableAffListe_::TrierLignes(std::vector<TLigneTri>& ALignes) {
  TrierLignesStable(ALignes, [this](const TLigneTri& A, const TLigneTri& B) { return EstAvant(A.Contenu, B.Contenu); });
}

bool TXiTableAffListe_::EstAvant(const void* AArticle1, const void* AArticle2) {
  // Strictly less: two equal rows are each not before the other, which the sort and
  // FusionnerAjouts both count on.
  return ComparerDeuxLignes(AArticle1, AArticle2) < 0;
}

// Gives the visible rows in display order, with their contents when these are at hand; an empty
// AContenus means only the numbers are given.
void TXiTableAffListe_::OrdreIndexAffichage(std::vector<Cardinal>& ANumeros, std::vector<const void*>& AContenus) {
  AContenus.clear();
  if (!FChampTri) {
    const QList<Cardinal> Numeros = GetNumerosArticles();
    ANumeros.assign(Numeros.cbegin(), Numeros.cend());
  } else if (FOrdre.size() == std::size_t(GetNombreArticles())) {
    ANumeros = FOrdre;
    // The contents are moved out and so serve a single call, until AppliquerOrdre fills them
    // again. After PlacerAjoutsSeuls the sizes differ, and stale contents are not used.
    if (FContenusOrdre.size() == FOrdre.size()) AContenus = std::move(FContenusOrdre);
  } else {
    // Without a usable saved order, it is rebuilt from the stored ranks; equal ranks fall back on
    // the row number.
    std::vector<std::pair<Int64, Cardinal>> Paires;
    Paires.reserve(std::size_t(GetNombreArticles()));
    ParcourirLignes(this, [&Paires, this](Cardinal ANumero, const void* AContenu) {
      Paires.emplace_back(LireRang(FChampTri, AContenu), ANumero);
    });
    std::sort(Paires.begin(), Paires.end());
    ANumeros.reserve(Paires.size());
    for (const auto& Paire : Paires)
      ANumeros.push_back(Paire.second);
  }
  if (!FChampVisible || ANumeros.empty()) return;
  if (FVisibles.size() != NombreEmplacements(this)) {
    // Read in creation order, as the rows lie in memory, and kept for the next passes.
    FVisibles.assign(NombreEmplacements(this), false);
    ParcourirLignes(this, [this](Cardinal ANumero, const void* AContenu) {
      FVisibles[ANumero - Base() - 1] = EstVisible(AContenu);
    });
  }
  // Compacts in place: Gardes never passes I, so no unread entry is overwritten. From 5, 8, 9 with
  // 8 hidden, 5 and 9 remain. Contents move along to stay paired with their numbers.
  std::size_t Gardes = 0;
  for (std::size_t I = 0; I < ANumeros.size(); ++I)
    if (FVisibles[ANumeros[I] - Base() - 1]) {
      ANumeros[Gardes] = ANumeros[I];
      if (!AContenus.empty()) AContenus[Gardes] = AContenus[I];
      ++Gardes;
    }
  ANumeros.resize(Gardes);
  if (!AContenus.empty()) AContenus.resize(Gardes);
}

bool TXiTableAffListe_::EstDeploye(const void* AArticle) const {
  return FChampDeploye && FChampDeploye->GetBoolean(AArticle);
}

// Read in place: the field was bound only as a Boolean.
bool TXiTableAffListe_::EstVisible(const void* AArticle) const {
  return !FChampVisible || *(static_cast<const bool*>(AArticle) + FChampVisible->Offset());
}

Cardinal TXiTableAffListe_::LireNumeroPere(const void* AArticle) const {
  // 0 means no parent, and is also the answer when the table has no parent field.
  return FChampPere ? FChampPere->GetCardinal(AArticle) : 0;
}

bool TXiTableAffListe_::EstLigneVisible(Cardinal ANumero) {
  if (!FChampVisible) return true;
  // The first row asked for in a recalculation triggers the deployment of the remembered rows'
  // ancestors, before any visibility is decided. The flag goes up first, so later rows skip this.
  if (GetAvecArborescence() && !FVisibiliteEnCours && FEnRecalcul) {
    FVisibiliteEnCours = true;
    DeployerAscendantsSelection();
  }
  const void* Contenu = ContenuNumero(ANumero);
  if (!Contenu || !EstAffichable(Contenu)) return false;
  const Cardinal Pere = LireNumeroPere(Contenu);
  if (Pere == 0 || !GetAvecArborescence()) return true;
  const void* ContenuPere = ContenuNumero(Pere);
  // Only the direct parent is read; its own visibility already sums up the ancestors above. Under
  // a folded grandparent the parent is hidden, so the child is too, even if the parent is
  // deployed. This is why parents must be computed first.
  return ContenuPere && EstDeploye(ContenuPere) && EstVisible(ContenuPere);
}

// The remembered rows stay in sight: their ancestors are deployed.
void TXiTableAffListe_::DeployerAscendantsSelection() {
  if (!FChampPere) return;
  QList<Cardinal> Ascendants;
  for (const TypeCleReference& Cle : FSelection) {
    const Cardinal Numero = ChercherNumeroParReferences(Cle);
    const void* Contenu = ContenuNumero(Numero);
    if (!Contenu || !EstAffichable(Contenu)) continue;
    // The climb stops at an ancestor already collected, since those above it were collected with
    // it. This also ends a loop of parents.
    for (Cardinal Pere = LireNumeroPere(Contenu); Pere != 0 && !Ascendants.contains(Pere);) {
      const void* ContenuPere = ContenuNumero(Pere);
      if (!ContenuPere) break;
      Ascendants.append(Pere);
      Pere = LireNumeroPere(ContenuPere);
    }
  }
  if (!FChampDeploye || Ascendants.isEmpty()) return;
  // DeployerArticle refuses rows already deployed or not deployable, so ApresDeploiement runs only
  // for those that change.
  for (const Cardinal Numero : GetIndexPere()->TrierNumeros(Ascendants, true))
    if (DeployerArticle(Numero, true)) ApresDeploiement(Numero, ContenuNumero(Numero), true);
}

bool TXiTableAffListe_::EstDeployable(Cardinal ANumero, const void* AArticle) {
  // The table's own field decides when there is one. Otherwise only a cumul row can be deployed,
  // and not at the deepest level, where FLevel equals FLevelMax.
  if (FChampDeployable) return FChampDeployable->GetBoolean(AArticle);
  if (FDeploiementDesactive) return false;
  TypeInfoCumul Infos;
  return GetInfosCumul(ANumero, Infos) && Infos.FLevel != Infos.FLevelMax;
}

bool TXiTableAffListe_::GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) {
  // On false AInfosCumul is left untouched, so it must not be read.
  if (!FChampCumul || !GetAvecArborescence()) return false;
  const void* Contenu = ContenuNumero(ANumero);
  if (!Contenu || !FChampCumul->GetBoolean(Contenu)) return false;
  ConstruireInfosCumul(AInfosCumul, ANumero, Contenu);
  return true;
}

// True only when the state really changed. The visibility of the rows below is not updated here,
// only flagged as out of date: a recalculation must follow.
bool TXiTableAffListe_::DeployerArticle(Cardinal ANumero, bool ADeployer) {
  const void* Contenu = ContenuNumero(ANumero);
  if (!Contenu || !FChampDeploye || !EstDeployable(ANumero, Contenu) || EstDeploye(Contenu) == ADeployer) return false;
  EcrireBooleen(FChampDeploye, Contenu, ADeployer);
  MarquerModifie(ANumero);
  FVisibiliteAJour = false;
  return true;
}

void TXiTableAffListe_::ApresChangementDeploiement(Integer AParam, QList<Cardinal>& ANumeros) {
  // Keeps the recalculation from deploying the remembered rows' ancestors, which would reopen a
  // row just folded above one of them. CalculerVisibilite lowers the flag at its end.
  FVisibiliteEnCours = true;
  Recalculer(true, false);
  ListeLignesModifiees(AParam, ANumeros);
}

bool TXiTableAffListe_::DeployerLigne(Cardinal ANumero, bool ADeployer, Integer AParam, QList<Cardinal>& ANumeros) {
  if (!ArticleExiste(ANumero) || !FChampDeploye) return false;
  if (DeployerArticle(ANumero, ADeployer)) ApresChangementDeploiement(AParam, ANumeros);
  // Runs even when nothing changed, with the state read back from the row: a request to deploy a
  // row that can't be passes false here.
  ApresDeploiement(ANumero, ContenuNumero(ANumero), EstDeploye(ContenuNumero(ANumero)));
  return true;
}

bool TXiTableAffListe_::DeployerLignes(std::span<const Cardinal> ANumeros, bool ADeployer, Integer AParam,
                                       QList<Cardinal>& ANumerosModifies) {
  QList<Cardinal> Modifies;
  // All rows are switched first, so that a single recalculation serves them all. Here
  // ApresDeploiement runs before it, whereas DeployerLigne calls it after.
  for (const Cardinal Numero : ANumeros)
    if (DeployerArticle(Numero, ADeployer)) {
      Modifies.append(Numero);
      ApresDeploiement(Numero, ContenuNumero(Numero), ADeployer);
    }
  if (Modifies.isEmpty()) return false;
  ApresChangementDeploiement(AParam, ANumerosModifies);
  // The switched rows go in front of those listed by the recalculation.
  ANumerosModifies = Modifies + ANumerosModifies;
  return true;
}

bool TXiTableAffListe_::ToutDeployer(bool ADeployer, Integer AParam, QList<Cardinal>& ANumerosModifies) {
  return DeployerLignes(GetNumerosArticles(), ADeployer, AParam, ANumerosModifies);
}

bool TXiTableAffListe_::ToutEstDeploye() {
  // An empty table doesn't count as deployed. Rows that can't be deployed are ignored below, so a
  // table holding only such rows gives true.
  if (!FChampDeploye || GetNombreArticles() == 0) return false;
  for (TEnumerateurArticlesXi Curseur(this); Curseur.MoveNext();) {
    const void* Contenu = ContenuNumero(Curseur.Current());
    if (EstDeployable(Curseur.Current(), Contenu) && !EstDeploye(Contenu)) return false;
  }
  return true;
}
