#include "listes/listes/tables/XiTableAffListe.h"

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

namespace {

struct Ligne {
  Cardinal Ref = 0;
  String Nom;
  Integer Valeur = 0;
  Cardinal Pere = 0;
  bool EstUnCumul = false;
  bool Deploye = false;
  Cardinal ValeurTri = 0;
  bool Visible = false;
};
BOOST_DESCRIBE_STRUCT(Ligne, (), (Ref, Nom, Valeur, Pere, EstUnCumul, Deploye, ValeurTri, Visible))

// Key 1 by name, key 2 by value, key 3 unknown; the table's own order by reference.
class TTableEssai final : public TXiTableAffListe<Ligne> {
  NORVIK_CLASSE(TTableEssai, TXiTableAffListe<Ligne>);
  explicit TTableEssai(bool AArbre, const String& ANomTri = u"ValeurTri"_s) {
    DeclarerChampsTechniques(AArbre ? u"Pere"_s : String(), u"EstUnCumul"_s, String(), u"Deploye"_s, ANomTri,
                             u"Visible"_s);
    DeclarerChampsReferences({u"Ref"_s});
  }

  bool CompareParCle(const Ligne& A, const Ligne& B, Integer ACle, Integer& AResultat) override {
    switch (ACle) {
    case 1: AResultat = A.Nom.compare(B.Nom); return true;
    case 2: AResultat = A.Valeur < B.Valeur ? -1 : (A.Valeur > B.Valeur ? 1 : 0); return true;
    case -2: AResultat = A.Ref < B.Ref ? -1 : (A.Ref > B.Ref ? 1 : 0); return true;
    default: AResultat = 0; return false;
    }
  }
  void ConstruireInfosCumul(TypeInfoCumul& AInfosCumul, Cardinal, const Ligne& ALigne) override {
    AInfosCumul.CreateLevel(ALigne.Deploye, 1, 2, TypeDessinCumul::dcLigne);
  }
  bool EstAffichable(const Ligne& ALigne) override { return !ALigne.Nom.startsWith(u'_'); }
};

struct Notification {
  QList<Cardinal> Numeros;
  Integer Position;
  TypeChangementListe Genre;
};

// What a list keeps of its table: the notifications and its selected rows.
class TListeEssai final : public TImplemente<TObjetInterfacable, ISelectionManagerListe> {
  NORVIK_CLASSE(TListeEssai, TObjetInterfacable);
  TListeEssai() : TImplemente(false) {}
  void SetNumerosSelectionnes(const QList<Cardinal>& ANumeros) override { Selection = ANumeros; }
  QList<Cardinal> GetNumerosSelectionnes() override { return Selection; }

  void Attacher(IInterfaceurListe* AInterfaceur) {
    AInterfaceur->SetSurChangement(
        [this](std::span<const Cardinal> ANumeros, Integer APosition, TypeChangementListe AGenre) {
          Notifications.append({QList<Cardinal>(ANumeros.begin(), ANumeros.end()), APosition, AGenre});
        });
    AInterfaceur->SetSelectionManager(IRef<ISelectionManagerListe>(this));
  }

  QList<Cardinal> Selection;
  QList<Notification> Notifications;
};

class TablesAffichage : public ::testing::Test {
protected:
  void Creer(bool AArbre) {
    Table = TPossede<TTableEssai>(::Creer<TTableEssai>(AArbre));
    Interfaceur = Table->GetInterfaceur();
    Liste->Attacher(Interfaceur.Get());
  }
  Cardinal Ajouter(Cardinal ARef, const String& ANom, Integer AValeur = 0, Cardinal APere = 0, bool ACumul = false) {
    return Table->Ajouter(Ligne{ARef, ANom, AValeur, APere, ACumul});
  }
  // The references of the rows in display order.
  QList<Cardinal> Affichees() const {
    QList<Cardinal> Refs;
    for (Integer Rang = 1; Rang <= Table->GetNombreLignesTriees(); ++Rang)
      Refs.append(Table->Article(Table->GetNumeroAuRang(Rang), TypeArticleAbsent::abException)->Ref);
    return Refs;
  }
  void Trier(Integer ACle1, ShortInt ASens1, Integer ACle2 = -1) {
    Interfaceur->SetSensTri({ASens1, 1});
    Interfaceur->SetClesTri({ACle1, ACle2});
  }

  TPossede<TListeEssai> Liste{::Creer<TListeEssai>()};
  TPossede<TTableEssai> Table;
  IRef<IInterfaceurListe> Interfaceur;
};

struct CasTri {
  Integer Cle1;
  ShortInt Sens1;
  Integer Cle2;
  QList<Cardinal> Attendu;
};

TEST_F(TablesAffichage, ClesEtSensDeTri) {
  Creer(false);
  // Refs 4, 2, 3, 1 with names b, a, b, c and values 1, 3, 2, 3.
  Ajouter(4, u"b"_s, 1);
  Ajouter(2, u"a"_s, 3);
  Ajouter(3, u"b"_s, 2);
  Ajouter(1, u"c"_s, 3);
  const CasTri Cas[] = {
      {-1, 1, -1, {1, 2, 3, 4}},
      {1, 1, -1, {2, 4, 3, 1}},
      // Equal names stay in the order of their numbers: the second key is not asked.
      {1, -1, 2, {1, 4, 3, 2}},
      {3, -1, 2, {4, 3, 2, 1}},
      {2, -1, -1, {2, 1, 3, 4}},
  };
  for (const CasTri& C : Cas) {
    Trier(C.Cle1, C.Sens1, C.Cle2);
    EXPECT_EQ(Affichees(), C.Attendu) << C.Cle1 << ' ' << int(C.Sens1) << ' ' << C.Cle2;
  }
  EXPECT_EQ(Table->GetNumeroAuRang(0), 0u);
  EXPECT_EQ(Table->GetNumeroAuRang(5), 0u);
  EXPECT_EQ(Table->GetRangDuNumero(99), 0);
}

// Each change reaches the list once; a sort is told once, for the rows that moved.
TEST_F(TablesAffichage, CeQueLeCrochetSignale) {
  Creer(false);
  const Cardinal A = Ajouter(2, u"a"_s);
  const Cardinal B = Ajouter(1, u"b"_s);
  Table->Modifier(A, Ligne{2, u"a2"_s});
  Liste->Notifications.clear();
  Table->ValiderModifications();
  ASSERT_EQ(Liste->Notifications.size(), 1);
  EXPECT_EQ(Liste->Notifications[0].Genre, TypeChangementListe::clModification);
  EXPECT_EQ(Liste->Notifications[0].Numeros.size(), 2);
  Liste->Notifications.clear();
  Table->ValiderModifications();
  EXPECT_TRUE(Liste->Notifications.isEmpty());
  Table->SupprimerArticle(B);
  const Cardinal C = Ajouter(3, u"c"_s);
  Table->Vider();
  ASSERT_EQ(Liste->Notifications.size(), 3);
  EXPECT_EQ(Liste->Notifications[0].Genre, TypeChangementListe::clSuppression);
  EXPECT_EQ(Liste->Notifications[0].Numeros, QList<Cardinal>{B});
  EXPECT_EQ(Liste->Notifications[1].Genre, TypeChangementListe::clAjout);
  EXPECT_EQ(Liste->Notifications[2].Genre, TypeChangementListe::clVidage);
  EXPECT_EQ(Liste->Notifications[2].Position, -1);
  EXPECT_EQ(Liste->Notifications[2].Numeros, (QList<Cardinal>{A, C}));
}

// A pass of its own writes every row again once the ranks are written, as a derived table may.
class TTableRemarquee final : public TXiTableAffListe<Ligne> {
  NORVIK_CLASSE(TTableRemarquee, TXiTableAffListe<Ligne>);
  TTableRemarquee() {
    DeclarerChampsTechniques(String(), String(), String(), String(), u"ValeurTri"_s, String());
    DeclarerCleTri(-2, &Ligne::Ref);
  }

protected:
  void CalculerOrdre() override {
    TXiTableAffListe_::CalculerOrdre();
    for (const Cardinal Numero : GetNumerosArticles())
      MarquerModifie(Numero);
  }
};

// A row rewritten by the ranks, then again in the same pass, reaches the list once; so does each row when
// no rank changed.
TEST(TablesAffichageModifies, UneLigneRecriteSignaleeUneFois) {
  TPossede<TListeEssai> Liste(Creer<TListeEssai>());
  TPossede<TTableRemarquee> Table(Creer<TTableRemarquee>());
  Liste->Attacher(Table->GetInterfaceur().Get());
  const QList<Cardinal> Numeros{Table->Ajouter(Ligne{3, String()}), Table->Ajouter(Ligne{1, String()}),
                                Table->Ajouter(Ligne{2, String()})};
  for (Integer Passe = 0; Passe < 2; ++Passe) {
    Liste->Notifications.clear();
    Table->ValiderModifications();
    ASSERT_EQ(Liste->Notifications.size(), 1) << Passe;
    EXPECT_EQ(Liste->Notifications[0].Numeros, Numeros) << Passe;
  }
  EXPECT_EQ(Table->GetNumeroAuRang(1), Numeros[1]);
}

TEST_F(TablesAffichage, LignesSousUnParentReplie) {
  Creer(true);
  const Cardinal P = Ajouter(1, u"p"_s, 0, 0, true);
  const Cardinal F1 = Ajouter(2, u"f1"_s, 0, P);
  const Cardinal Q = Ajouter(3, u"q"_s, 0, 0, true);
  const Cardinal F2 = Ajouter(4, u"f2"_s, 0, P);
  Trier(1, 1);
  EXPECT_EQ(Affichees(), (QList<Cardinal>{1, 3}));
  EXPECT_EQ(Table->GetRangDuNumero(F1), 0);
  QList<Cardinal> Modifies;
  Liste->Notifications.clear();
  EXPECT_TRUE(Interfaceur->DeployerLigne(P, true, 0, Modifies));
  EXPECT_EQ(Affichees(), (QList<Cardinal>{1, 2, 4, 3}));
  ASSERT_EQ(Liste->Notifications.size(), 1);
  EXPECT_EQ(Liste->Notifications[0].Numeros, (QList<Cardinal>{P, F1, F2}));
  EXPECT_FALSE(Interfaceur->ToutEstDeploye());
  EXPECT_TRUE(Interfaceur->ToutDeployer(true, 0, Modifies));
  EXPECT_TRUE(Interfaceur->ToutEstDeploye());
  // A row without grouping is not deployable; a missing one changes nothing.
  EXPECT_TRUE(Interfaceur->DeployerLigne(F1, false, 0, Modifies));
  EXPECT_FALSE(Interfaceur->DeployerLigne(99, true, 0, Modifies));
  EXPECT_EQ(Interfaceur->GetNumeroPere(F2), P);
  EXPECT_TRUE(Interfaceur->AFils(P));
  EXPECT_FALSE(Interfaceur->AFils(Q));
  EXPECT_EQ(Table->GetNombreFils(P), 2);
  TypeInfoCumul Cumul;
  EXPECT_TRUE(Interfaceur->GetInfosCumul(P, Cumul));
  EXPECT_TRUE(Cumul.FEstDeploye);
  EXPECT_FALSE(Interfaceur->GetInfosCumul(F1, Cumul));
}

// A new order alone leaves the visibility as it was computed; a change of a row, of a deployment or of the
// remembered selection since makes the sort compute it again.
TEST_F(TablesAffichage, UnTriRevoitLaVisibiliteApresUnChangement) {
  Creer(true);
  const Cardinal P = Ajouter(1, u"p"_s, 0, 0, true);
  Ajouter(2, u"f"_s, 0, P);
  const Cardinal Q = Ajouter(3, u"q"_s, 0, 0, true);
  const Cardinal G = Ajouter(4, u"g"_s, 0, Q);
  Trier(1, 1);
  ASSERT_EQ(Affichees(), (QList<Cardinal>{1, 3}));
  Table->Modifier(P, Ligne{1, u"_p"_s, 0, 0, true});
  Trier(1, -1);
  EXPECT_EQ(Affichees(), QList<Cardinal>{3});
  EXPECT_TRUE(Table->DeployerArticle(Q, true));
  Trier(1, 1);
  EXPECT_EQ(Affichees(), (QList<Cardinal>{3, 4}));
  // A remembered row stays in sight: its parent, folded, is deployed again by the next sort.
  const Cardinal Rang = Cardinal(Table->GetRangDuNumero(G));
  Interfaceur->MemoriserSelection(std::span<const Cardinal>(&Rang, 1));
  EXPECT_TRUE(Table->DeployerArticle(Q, false));
  Trier(1, -1);
  EXPECT_EQ(Affichees(), (QList<Cardinal>{3, 4}));
}

// A sort that does not compute the visibility again shows what a whole pass shows, rows appended since
// included, one of them in the slot of a deleted row.
TEST_F(TablesAffichage, UnTriSansPasseDeVisibiliteMontreLesLignesAjoutees) {
  Creer(false);
  Ajouter(1, u"a"_s);
  const Cardinal B = Ajouter(2, u"b"_s);
  Ajouter(3, u"c"_s);
  Trier(1, 1);
  ASSERT_TRUE(Table->SupprimerArticle(B));
  Trier(1, 1);
  ASSERT_EQ(Affichees(), (QList<Cardinal>{1, 3}));
  ASSERT_EQ(Ajouter(4, u"d"_s), B);
  Ajouter(5, u"_e"_s);
  Table->ValiderAjouts();
  Trier(1, -1);
  EXPECT_EQ(Affichees(), (QList<Cardinal>{4, 3, 1}));
  Table->ValiderModifications();
  EXPECT_EQ(Affichees(), (QList<Cardinal>{4, 3, 1}));
}

TEST_F(TablesAffichage, ListeDesFils) {
  Creer(true);
  const Cardinal P = Ajouter(1, u"p"_s, 0, 0, true);
  const Cardinal F = Ajouter(2, u"f"_s, 0, P, true);
  const Cardinal G = Ajouter(3, u"g"_s, 0, F);
  const Cardinal E = Ajouter(4, u"e"_s, 0, P);
  Trier(1, 1);
  EXPECT_EQ(Interfaceur->GetListeFils(P, true, false), (QList<Cardinal>{E, F}));
  EXPECT_EQ(Interfaceur->GetListeFils(P, false, false), (QList<Cardinal>{E, F, G}));
  EXPECT_TRUE(Interfaceur->GetListeFils(P, false, true).isEmpty());
  QList<Cardinal> Modifies;
  Interfaceur->DeployerLigne(P, true, 0, Modifies);
  EXPECT_EQ(Interfaceur->GetListeFils(P, false, true), (QList<Cardinal>{E, F}));
  Interfaceur->DeployerLigne(F, true, 0, Modifies);
  EXPECT_EQ(Interfaceur->GetListeFils(0, false, true), (QList<Cardinal>{P, E, F, G}));
  // A row hidden by its own data leaves the display but keeps its place among the children.
  Table->Modifier(E, Ligne{4, u"_e"_s, 0, P});
  Table->ValiderModifications();
  EXPECT_EQ(Affichees(), (QList<Cardinal>{1, 2, 3}));
}

// The remembered rows are found again by their references after the rows were rebuilt.
TEST_F(TablesAffichage, SelectionGardeeParReferences) {
  Creer(false);
  for (Cardinal Ref : {5u, 3u, 8u, 1u})
    Ajouter(Ref, String::number(Ref));
  Trier(1, 1);
  ASSERT_EQ(Affichees(), (QList<Cardinal>{1, 3, 5, 8}));
  ASSERT_TRUE(Interfaceur->AvecReferences());
  const Cardinal Rangs[] = {2, 4};
  Interfaceur->MemoriserSelection(Rangs);
  Table->Vider();
  QHash<Cardinal, Cardinal> Numeros;
  for (Cardinal Ref : {8u, 1u, 3u, 5u, 9u})
    Numeros[Ref] = Ajouter(Ref, String::number(Ref));
  Table->ValiderModifications();
  EXPECT_EQ(Liste->Selection, (QList<Cardinal>{Numeros[8], Numeros[3]}));
  // Hidden, the row keeps its key; deleted, it loses it.
  Table->Modifier(Numeros[3], Ligne{3, u"_3"_s});
  Table->ValiderModifications();
  EXPECT_EQ(Table->GetSelectionMemorisee().size(), 2);
  Table->SupprimerArticle(Numeros[8]);
  EXPECT_EQ(Table->GetSelectionMemorisee(), QList<TypeCleReference>{{3}});
  EXPECT_EQ(Liste->Selection, QList<Cardinal>{Numeros[3]});
  Interfaceur->RetirerLigneSelection(Cardinal(Table->GetRangDuNumero(Numeros[5])));
  Interfaceur->AjouterLigneSelection(Cardinal(Table->GetRangDuNumero(Numeros[9])));
  EXPECT_EQ(Table->GetSelectionMemorisee(), (QList<TypeCleReference>{{3}, {9}}));
}

// Rows appended and validated as appends show as after a whole pass: same rows in sight, same order, same
// children by parent, same selection; the list hears only of the new rows when nothing else changed. Groups
// deployed or folded, rows hidden by their data, a remembered row under a folded group, both directions,
// ranks taken again and again at the same place.
TEST(TablesAffichageAjouts, MemesLignesQuUnePasseComplete) {
  struct Cas {
    const char* Nom;
    bool Replie;
    bool Selection;
    ShortInt Sens;
  };
  const Cas LesCas[] = {{"groupes déployés", false, false, 1},
                        {"groupe replié", true, false, 1},
                        {"sens inverse", true, false, -1},
                        {"sélection sous un groupe replié", true, true, 1}};
  for (const Cas& LeCas : LesCas) {
    struct Cote {
      TPossede<TListeEssai> Liste{Creer<TListeEssai>()};
      TPossede<TTableEssai> Table{Creer<TTableEssai>(true)};
      IRef<IInterfaceurListe> Interfaceur{Table->GetInterfaceur()};
    };
    Cote Ajouts, Entier;
    std::vector<Cardinal> Groupes;
    Cardinal Ref = 0;
    const auto Ajouter = [&](const String& ANom, Cardinal APere, bool ACumul = false) {
      const Ligne Valeur{++Ref, ANom, Integer(Ref % 5), APere, ACumul, ACumul};
      Ajouts.Table->Ajouter(Valeur);
      return Entier.Table->Ajouter(Valeur);
    };
    for (const char* Nom : {"m", "c", "x"})
      Groupes.push_back(Ajouter(String::fromLatin1(Nom), 0, true));
    std::vector<Cardinal> Enfants;
    for (Integer I = 0; I < 30; ++I)
      Enfants.push_back(
          Ajouter((I % 6 == 0 ? u"_"_s : String()) + String::number(I * 37 % 100), Groupes[std::size_t(I % 3)]));
    for (Cote* LeCote : {&Ajouts, &Entier}) {
      LeCote->Liste->Attacher(LeCote->Interfaceur.Get());
      LeCote->Interfaceur->SetSensTri({LeCas.Sens, 1});
      LeCote->Interfaceur->SetClesTri({1, -1});
      LeCote->Interfaceur->GetListeFils(0, false, false);
      if (LeCas.Selection) {
        const Cardinal Rang = Cardinal(LeCote->Table->GetRangDuNumero(Enfants[1]));
        LeCote->Interfaceur->MemoriserSelection(std::span<const Cardinal>(&Rang, 1));
      }
      QList<Cardinal> Modifies;
      if (LeCas.Replie) LeCote->Interfaceur->DeployerLigne(Groupes[1], false, 0, Modifies);
    }
    const auto Comparer = [&](const String& ATour, bool ASeulesNouvelles, QList<Cardinal> ANouvelles) {
      SCOPED_TRACE(LeCas.Nom);
      SCOPED_TRACE(ATour.toStdString());
      Ajouts.Liste->Notifications.clear();
      Ajouts.Table->ValiderAjouts();
      Entier.Table->ValiderModifications();
      QList<Cardinal> Lignes[2];
      for (Integer Rang = 1; Rang <= Entier.Table->GetNombreLignesTriees(); ++Rang)
        Lignes[0].append(Entier.Table->GetNumeroAuRang(Rang));
      for (Integer Rang = 1; Rang <= Ajouts.Table->GetNombreLignesTriees(); ++Rang) {
        Lignes[1].append(Ajouts.Table->GetNumeroAuRang(Rang));
        EXPECT_EQ(Ajouts.Table->GetRangDuNumero(Lignes[1].last()), Rang);
      }
      EXPECT_EQ(Lignes[1], Lignes[0]);
      for (const Cardinal Groupe : Groupes)
        EXPECT_EQ(Ajouts.Interfaceur->GetListeFils(Groupe, true, false),
                  Entier.Interfaceur->GetListeFils(Groupe, true, false));
      EXPECT_EQ(Ajouts.Liste->Selection, Entier.Liste->Selection);
      if (!ASeulesNouvelles) return;
      ASSERT_EQ(Ajouts.Liste->Notifications.size(), 1);
      QList<Cardinal> Notifiees = Ajouts.Liste->Notifications[0].Numeros;
      std::sort(Notifiees.begin(), Notifiees.end());
      std::sort(ANouvelles.begin(), ANouvelles.end());
      EXPECT_EQ(Notifiees, ANouvelles);
    };
    const bool SeulesNouvelles = !LeCas.Selection;
    Comparer(u"une ligne"_s, SeulesNouvelles, {Ajouter(u"50"_s, Groupes[0])});
    Comparer(u"une ligne cachée"_s, SeulesNouvelles, {Ajouter(u"_51"_s, Groupes[1])});
    const Cardinal Premiere = Ajouter(u"0"_s, Groupes[2]);
    Comparer(u"trois lignes"_s, SeulesNouvelles,
             {Premiere, Ajouter(u"99"_s, Groupes[2]), Ajouter(u"37"_s, Groupes[1])});
    // A new group and its rows: its place among the top rows is a long way up in sorted order.
    const Cardinal Groupe = Ajouter(u"k"_s, 0, true);
    Groupes.push_back(Groupe);
    Comparer(u"un groupe"_s, false, {Groupe, Ajouter(u"5"_s, Groupe), Ajouter(u"4"_s, Groupe)});
    // Ranks halved at the same place until they run out.
    for (Integer Tour = 0; Tour < 40; ++Tour)
      Comparer(u"même place %1"_s.arg(Tour), SeulesNouvelles,
               {Ajouter(LeCas.Sens > 0 ? u"00"_s : u"9999"_s, Groupes[0])});
  }
}

// Wrongly named fields stay unbound and every answer is neutral.
TEST_F(TablesAffichage, ChampsNonLies) {
  Table = TPossede<TTableEssai>(::Creer<TTableEssai>(false, u"Nom"_s));
  Interfaceur = Table->GetInterfaceur();
  Table->DeclarerChampsTechniques(u"Nom"_s, u"Absent"_s, u"Valeur"_s, u"Pere"_s, u"Absent"_s, u"Ref"_s);
  const Cardinal B = Ajouter(1, u"b"_s);
  const Cardinal A = Ajouter(2, u"a"_s, 0, B, true);
  Interfaceur->SetClesTri({1, -1});
  EXPECT_EQ(Table->GetNumeroAuRang(1), B) << "sans valeur de tri, l'ordre des numéros";
  QList<Cardinal> Modifies;
  EXPECT_FALSE(Interfaceur->DeployerLigne(A, true, 0, Modifies));
  EXPECT_FALSE(Interfaceur->ToutDeployer(true, 0, Modifies));
  EXPECT_FALSE(Interfaceur->ToutEstDeploye());
  EXPECT_EQ(Interfaceur->GetNumeroPere(A), 0u);
  EXPECT_TRUE(Interfaceur->GetListeFils(B, false, true).isEmpty());
  EXPECT_FALSE(Interfaceur->AFils(B));
  TypeInfoCumul Cumul;
  EXPECT_FALSE(Interfaceur->GetInfosCumul(A, Cumul));
  EXPECT_TRUE(Interfaceur->GetAvecArborescence());
}

TEST_F(TablesAffichage, ToutEstDeployeSelonLesLignes) {
  Creer(true);
  EXPECT_FALSE(Interfaceur->ToutEstDeploye());
  Ajouter(1, u"a"_s);
  EXPECT_TRUE(Interfaceur->ToutEstDeploye());
}

// Freed while attached: the list hears of it and the interfacer it still holds answers neutrally.
TEST_F(TablesAffichage, DestructionSignaleeALaListe) {
  Creer(false);
  Ajouter(1, u"a"_s);
  TCustomXi* Detruite = nullptr;
  Interfaceur->SetSurDestruction([&](TCustomXi* ATable) { Detruite = ATable; });
  TCustomXi* Attendue = Table.Get();
  Table = TPossede<TTableEssai>();
  EXPECT_EQ(Detruite, Attendue);
  EXPECT_EQ(Interfaceur->GetIndexComparaison(), nullptr);
  EXPECT_EQ(Interfaceur->GetNomClasseTable(), u"TTableEssai"_s);
  EXPECT_FALSE(Interfaceur->ArticleExiste(1));
}

// Values of every kind that a key may be read from, with their extremes and repeats.
struct LigneValeurs {
  Cardinal Ref = 0;
  Integer Entier = 0;
  Int64 Grand = 0;
  UInt64 NonSigne = 0;
  double Reel = 0;
  String Texte;
  ShortInt Petit = 0;
  Cardinal ValeurTri = 0;
  bool Visible = false;
};
BOOST_DESCRIBE_STRUCT(LigneValeurs, (), (Ref, Entier, Grand, NonSigne, Reel, Texte, Petit, ValeurTri, Visible))

template <class V>
Integer Comparer(const V& A, const V& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

// Keys 1 to 7 read from the record: declared, or compared row against row by CompareParCle; the table's own
// order by reference. Rows whose reference is a multiple of 7 are not shown.
class TTableValeurs final : public TXiTableAffListe<LigneValeurs> {
  NORVIK_CLASSE(TTableValeurs, TXiTableAffListe<LigneValeurs>);
  explicit TTableValeurs(bool ADeclarees) {
    DeclarerChampsTechniques(String(), String(), String(), String(), u"ValeurTri"_s, u"Visible"_s);
    if (!ADeclarees) return;
    DeclarerCleTri(1, &LigneValeurs::Entier);
    DeclarerCleTri(2, &LigneValeurs::Grand);
    DeclarerCleTri(3, &LigneValeurs::NonSigne);
    DeclarerCleTri(4, &LigneValeurs::Reel);
    DeclarerCleTri(5, &LigneValeurs::Texte);
    DeclarerCleTri(6, &LigneValeurs::Petit);
    DeclarerCleTri(7, [](const LigneValeurs& ALigne) { return ALigne.Texte.size() % 3; });
    DeclarerCleTri(-2, &LigneValeurs::Ref);
  }
  bool CompareParCle(const LigneValeurs& A, const LigneValeurs& B, Integer ACle, Integer& AResultat) override {
    switch (ACle) {
    case 1: AResultat = Comparer(A.Entier, B.Entier); return true;
    case 2: AResultat = Comparer(A.Grand, B.Grand); return true;
    case 3: AResultat = Comparer(A.NonSigne, B.NonSigne); return true;
    case 4: AResultat = Comparer(A.Reel, B.Reel); return true;
    case 5: AResultat = Comparer(A.Texte, B.Texte); return true;
    case 6: AResultat = Comparer(A.Petit, B.Petit); return true;
    case 7: AResultat = Comparer(A.Texte.size() % 3, B.Texte.size() % 3); return true;
    case -2: AResultat = Comparer(A.Ref, B.Ref); return true;
    default: AResultat = 0; return false;
    }
  }
  bool EstAffichable(const LigneValeurs& ALigne) override { return ALigne.Ref % 7 != 0; }
};

// The article numbers in display order, each checked against its rank.
QList<Cardinal> OrdreAffiche(TTableValeurs& ATable) {
  QList<Cardinal> Numeros;
  for (Integer Rang = 1; Rang <= ATable.GetNombreLignesTriees(); ++Rang) {
    Numeros.append(ATable.GetNumeroAuRang(Rang));
    EXPECT_EQ(ATable.GetRangDuNumero(Numeros.last()), Rang);
  }
  return Numeros;
}

// A declared key orders the rows as the comparison of the same values does, in both directions, equal values
// in the order of their numbers; numbers freed by deletions and taken again change nothing. A small table and
// one large enough to be sorted sixteen bits at a time.
TEST(TablesAffichageClesDeclarees, MemeOrdreQueLaComparaison) {
  const Integer Entiers[] = {std::numeric_limits<Integer>::min(), -256, -1, 0, 1, 255, 256, 65536,
                             std::numeric_limits<Integer>::max()};
  const Int64 Grands[] = {std::numeric_limits<Int64>::min(), -(Int64(1) << 40), -1, 0, Int64(1) << 33,
                          std::numeric_limits<Int64>::max()};
  const UInt64 NonSignes[] = {0, 1, 255, UInt64(1) << 63, std::numeric_limits<UInt64>::max()};
  const double Reels[] = {-std::numeric_limits<double>::infinity(), -1e300, -2.5, -0.0, 0.0, 1e-300, 2.5,
                          std::numeric_limits<double>::infinity()};
  const String Textes[] = {String(), u"a"_s, u"B"_s, u"ab"_s, u"é"_s, u"abc"_s};
  const ShortInt Petits[] = {-128, -1, 0, 1, 127};
  const auto Ligne = [&](Cardinal ARef, Integer I) {
    return LigneValeurs{ARef,
                        I % 3 == 0 ? I : Entiers[I % std::size(Entiers)],
                        Grands[(I / 2) % std::size(Grands)],
                        NonSignes[(I / 3) % std::size(NonSignes)],
                        Reels[(I * 5) % std::size(Reels)],
                        Textes[(I / 4) % std::size(Textes)],
                        Petits[(I * 3) % std::size(Petits)]};
  };
  const TypeClesTri Cles[] = {{1, -1},
                              {2, -1},
                              {3, -1},
                              {4, -1},
                              {5, -1},
                              {6, -1},
                              {7, 1},
                              // A key that nothing handles passes on to the second; none at all, the key -2.
                              {9, 5},
                              {-1, 7},
                              {-1, -1}};
  for (const Integer Nombre : {600, 20000}) {
    TPossede<TTableValeurs> Declarees(Creer<TTableValeurs>(true));
    TPossede<TTableValeurs> Comparees(Creer<TTableValeurs>(false));
    std::vector<Cardinal> Numeros;
    for (Integer I = 0; I < Nombre; ++I) {
      const Integer Melange = Integer((Int64(I) * 7919) % (Nombre + 1));
      Numeros.push_back(Declarees->Ajouter(Ligne(Cardinal(Nombre - I), Melange)));
      Comparees->Ajouter(Ligne(Cardinal(Nombre - I), Melange));
    }
    for (std::size_t I = 0; I < Numeros.size(); I += 5) {
      Declarees->SupprimerArticle(Numeros[I]);
      Comparees->SupprimerArticle(Numeros[I]);
    }
    for (Integer I = 0; I < 80; ++I) {
      Declarees->Ajouter(Ligne(Cardinal(Nombre + 1 + I), I * 13));
      Comparees->Ajouter(Ligne(Cardinal(Nombre + 1 + I), I * 13));
    }
    Integer Cachees = 0;
    for (const auto& [Numero, Contenu] : *Declarees)
      Cachees += Contenu.Ref % 7 == 0 ? 1 : 0;
    for (const TypeClesTri& LCles : Cles)
      for (const ShortInt Sens : {ShortInt(1), ShortInt(-1)}) {
        for (TTableValeurs* Table : {Declarees.Get(), Comparees.Get()}) {
          Table->GetInterfaceur()->SetSensTri({Sens, Sens});
          Table->GetInterfaceur()->SetClesTri(LCles);
        }
        const QList<Cardinal> Ordre = OrdreAffiche(*Declarees);
        EXPECT_EQ(Ordre.size(), Declarees->GetNombreArticles() - Cachees);
        EXPECT_EQ(Ordre, OrdreAffiche(*Comparees))
            << Nombre << " lignes, clés " << LCles[0] << ' ' << LCles[1] << ", sens " << int(Sens);
      }
  }
}

// Rows appended after a sort take the places a whole sort gives them, ties after the lower numbers (freed
// numbers taken again included), in both directions, by declared or compared keys; a row modified since makes
// the table sort whole.
TEST(TablesAffichageClesDeclarees, AjoutsPlacesCommeParUnTriComplet) {
  const String Textes[] = {u"b"_s, u"a"_s, u"ccc"_s, u"a"_s, u"dd"_s};
  for (const bool Declarees : {true, false})
    for (const TypeClesTri& LCles : {TypeClesTri{5, -1}, TypeClesTri{7, 1}, TypeClesTri{-1, -1}})
      for (const ShortInt Sens : {ShortInt(1), ShortInt(-1)}) {
        TPossede<TTableValeurs> Ajouts(Creer<TTableValeurs>(Declarees));
        TPossede<TTableValeurs> Entier(Creer<TTableValeurs>(Declarees));
        Integer Suivant = 0;
        const auto Ajouter = [&] {
          LigneValeurs Valeur;
          Valeur.Ref = Cardinal((Suivant * 37) % 1009 + 1);
          Valeur.Texte = Textes[Suivant % std::size(Textes)];
          ++Suivant;
          Ajouts->Ajouter(Valeur);
          return Entier->Ajouter(Valeur);
        };
        std::vector<Cardinal> Numeros;
        for (Integer I = 0; I < 300; ++I)
          Numeros.push_back(Ajouter());
        for (std::size_t I = 0; I < Numeros.size(); I += 10) {
          Ajouts->SupprimerArticle(Numeros[I]);
          Entier->SupprimerArticle(Numeros[I]);
        }
        for (TTableValeurs* Table : {Ajouts.Get(), Entier.Get()}) {
          Table->GetInterfaceur()->SetSensTri({Sens, Sens});
          Table->GetInterfaceur()->SetClesTri(LCles);
        }
        for (const Integer Lot : {1, 7, 40, 0}) {
          if (Lot == 0) {
            LigneValeurs Valeur = *Entier->Article(Numeros[5], TypeArticleAbsent::abNil);
            Valeur.Texte = u"zz"_s;
            Ajouts->Modifier(Numeros[5], Valeur);
            Entier->Modifier(Numeros[5], Valeur);
            Ajouter();
          }
          for (Integer I = 0; I < Lot; ++I)
            Ajouter();
          Ajouts->ValiderAjouts();
          Entier->ValiderModifications();
          EXPECT_EQ(OrdreAffiche(*Ajouts), OrdreAffiche(*Entier))
              << (Declarees ? "clés déclarées" : "comparaison") << ", clés " << LCles[0] << ' ' << LCles[1] << ", sens "
              << int(Sens) << ", lot " << Lot;
        }
      }
}

// A row that counts its copies; moves are free.
struct LigneComptee {
  static inline Integer Copies = 0;
  Cardinal Ref = 0;
  Integer Valeur = 0;
  Cardinal Pere = 0;
  bool EstUnCumul = false;
  bool Deploye = false;
  Cardinal ValeurTri = 0;
  bool Visible = false;

  LigneComptee() = default;
  LigneComptee(Cardinal ARef, Integer AValeur, Cardinal APere, bool ACumul)
      : Ref(ARef), Valeur(AValeur), Pere(APere), EstUnCumul(ACumul) {}
  LigneComptee(const LigneComptee& A) { *this = A; }
  LigneComptee(LigneComptee&&) = default;
  LigneComptee& operator=(const LigneComptee& A) {
    ++Copies;
    Ref = A.Ref;
    Valeur = A.Valeur;
    Pere = A.Pere;
    EstUnCumul = A.EstUnCumul;
    Deploye = A.Deploye;
    ValeurTri = A.ValeurTri;
    Visible = A.Visible;
    return *this;
  }
  LigneComptee& operator=(LigneComptee&&) = default;
};
BOOST_DESCRIBE_STRUCT(LigneComptee, (), (Ref, Valeur, Pere, EstUnCumul, Deploye, ValeurTri, Visible))

class TTableComptee final : public TXiTableAffListe<LigneComptee> {
  NORVIK_CLASSE(TTableComptee, TXiTableAffListe<LigneComptee>);
  TTableComptee() {
    DeclarerChampsTechniques(u"Pere"_s, u"EstUnCumul"_s, String(), u"Deploye"_s, u"ValeurTri"_s, u"Visible"_s);
  }
  bool CompareParCle(const LigneComptee& A, const LigneComptee& B, Integer ACle, Integer& AResultat) override {
    AResultat = A.Valeur < B.Valeur ? -1 : (A.Valeur > B.Valeur ? 1 : 0);
    return ACle == 1;
  }
  void ConstruireInfosCumul(TypeInfoCumul& AInfosCumul, Cardinal, const LigneComptee& ALigne) override {
    AInfosCumul.CreateLevel(ALigne.Deploye, 1, 2, TypeDessinCumul::dcLigne);
  }
};

// Adding copies each row once; attaching, sorting, deploying and reading ranks and cells copy none.
TEST(TablesAffichageCopies, AucuneCopieApresLAjout) {
  constexpr Integer Nombre = 100000;
  TPossede<TListeEssai> Liste(Creer<TListeEssai>());
  TPossede<TTableComptee> Table(Creer<TTableComptee>());
  LigneComptee::Copies = 0;
  Cardinal Groupe = 0;
  for (Integer I = 0; I < Nombre; ++I) {
    const bool Cumul = I % 100 == 0;
    const Cardinal Numero =
        Table->Ajouter(LigneComptee(Cardinal(I + 1), (I * 7919) % Nombre, Cumul ? 0 : Groupe, Cumul));
    if (Cumul) Groupe = Numero;
  }
  EXPECT_EQ(LigneComptee::Copies, Nombre);
  LigneComptee::Copies = 0;
  const IRef<IInterfaceurListe> Interfaceur = Table->GetInterfaceur();
  Liste->Attacher(Interfaceur.Get());
  Interfaceur->SetClesTri({1, -1});
  Interfaceur->SetSensTri({-1, 1});
  Interfaceur->SetClesTri({1, -1});
  QList<Cardinal> Modifies;
  EXPECT_TRUE(Interfaceur->ToutDeployer(true, 0, Modifies));
  EXPECT_TRUE(Interfaceur->DeployerLigne(Table->GetNumeroAuRang(1), false, 0, Modifies));
  ASSERT_EQ(Table->GetNombreLignesTriees(), Nombre - 99);
  Int64 Somme = 0;
  for (Integer Rang = 1; Rang <= Table->GetNombreLignesTriees(); Rang += 97) {
    const Cardinal Numero = Table->GetNumeroAuRang(Rang);
    EXPECT_EQ(Table->GetRangDuNumero(Numero), Rang);
    TypeInfosCell Cellule;
    Cellule.CreateNombre(Table->Article(Numero, TypeArticleAbsent::abException)->Valeur, 0, TypeAffichageZero::azDefaut,
                         false);
    Somme += Cellule.ToString(TypeInfoCellExport::iceDefault).size();
  }
  EXPECT_GT(Somme, 0);
  EXPECT_EQ(LigneComptee::Copies, 0);
}

}  // namespace
