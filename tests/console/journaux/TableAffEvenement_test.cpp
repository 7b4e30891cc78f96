// The journal table read from pages of the journal format: paging, the stop at an event already read (known
// by its date and its rank in the page), levels, category texts, messages on one line, the choice of
// categories, the pages that end a reading and the object events.

#include "console/journaux/TableAffEvenement.h"

#include "noyau/dates/HorlogeApplication.h"
#include "objets/metainfo/MetaInfo.h"
#include "objets/serialisation/SerialisationXml.h"
#include "objets/serialisation/FormatSerialisation.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TEvenementEssai {
  const char* Date;
  const char* Statut;
  const char* Categorie;
  const char* Message;
};

// One page: its events, oldest first, and whether an older page follows.
String Page(std::initializer_list<TEvenementEssai> AEvenements, bool ASuivant) {
  String Texte = u"<ROOT><EVENTS>"_s;
  for (const TEvenementEssai& Evenement : AEvenements)
    Texte += u"<EVENT><DATE>%1</DATE><STATUT>%2</STATUT><MESSAGE>%3</MESSAGE><CATEGORIE>AUTRE</CATEGORIE>"
             u"<CATEGORIE>%4</CATEGORIE></EVENT>"_s.arg(
                 QString::fromUtf8(Evenement.Date), QString::fromUtf8(Evenement.Statut),
                 QString::fromUtf8(Evenement.Message), QString::fromUtf8(Evenement.Categorie));
  return Texte + u"</EVENTS><JOURNALSUIVANT>%1</JOURNALSUIVANT></ROOT>"_s.arg(ASuivant ? u"true"_s : u"false"_s);
}

// Serves its pages as texts, as a server does: a text that does not parse gives a document without element.
class TSourcePages final : public TImplemente<TObjetInterfacable, ISourceJournalEvenements> {
  NORVIK_CLASSE(TSourcePages, TObjetInterfacable);
  TSourcePages() : TImplemente(true) {}

  IDOMDocument GetDocumentExtrait(const QStringList&) override { return {}; }
  IDOMDocument GetJournalDocument(const QStringList& ACategories, Integer APage) override {
    Demandes << APage;
    Categories = ACategories;
    if (APage >= Pages.size()) return {};
    try {
      return IDOMDocument::DepuisTexte(Pages[APage]);
    } catch (const EDOMException&) {
      return IDOMDocument::Nouveau();
    }
  }

  QStringList Pages;
  QList<Integer> Demandes;
  QStringList Categories;
};

// An event written by its own class; counts its live objects.
class TEvenementObjetEssai final : public TImplemente<TObjetSerialisable, IEvenementJournal> {
  NORVIK_CLASSE_SERIALISABLE(TEvenementObjetEssai, TObjetSerialisable);
  explicit TEvenementObjetEssai(bool ALiberer) : TImplemente(ALiberer) { ++Vivants; }

  void EcrireDansXml(const IDOMElement&) override {}
  void LireDepuisXml(const IDOMElement& ANoeud) override {
    ++Lus;
    Texte = TXMLUtils::ValeurTexte(ANoeud, u"TEXTE"_s, String());
  }
  String GetMessage() override { return u"Objet : "_s + Texte; }
  // The XML reader asks for the base interface.
  bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) override {
    if (AIID != IFSSerialisableXml::IID) return TImplemente::GetInterfaceVirtuel(AIID, AObjet);
    *AObjet = static_cast<IFSSerialisableXml*>(static_cast<IEvenementJournal*>(this));
    _AddRef();
    return true;
  }

  static inline int Vivants = 0;
  static inline int Lus = 0;
  String Texte;

protected:
  ~TEvenementObjetEssai() override { --Vivants; }
};

class TableAffEvenement : public testing::Test {
protected:
  TTableAffEvenement& Creer(const QStringList& ACodes = {}) {
    Table = TPossede<TTableAffEvenement>(
        ::Creer<TTableAffEvenement>(IRef<ISourceJournalEvenements>(Source), ACodes, nullptr));
    return *Table;
  }
  // The event rows, newest first: "category|level|message".
  QStringList Evenements() const {
    QList<TypeAffEvenement> Lignes;
    const IXiType<TypeAffEvenement>& Xi = *Table;
    for (const auto& [Numero, Ligne] : Xi)
      if (!Ligne.FEstUnCumul) Lignes << Ligne;
    std::stable_sort(Lignes.begin(), Lignes.end(),
                     [](const TypeAffEvenement& A, const TypeAffEvenement& B) { return B.Date < A.Date; });
    QStringList Textes;
    for (const TypeAffEvenement& Ligne : Lignes)
      Textes << u"%1|%2|%3"_s.arg(Ligne.Categorie).arg(Integer(Ligne.Niveau)).arg(Ligne.Msg);
    return Textes;
  }

  // The rows in display order: a group row as "[category]", an event as its message.
  QStringList Affichees() const {
    QStringList Textes;
    for (Integer Rang = 1; Rang <= Table->GetNombreLignesTriees(); ++Rang) {
      const TypeAffEvenement* Ligne = Table->Article(Table->GetNumeroAuRang(Rang), TypeArticleAbsent::abException);
      Textes << (Ligne->FEstUnCumul ? u"[%1]"_s.arg(Ligne->Categorie) : Ligne->Msg);
    }
    return Textes;
  }

  IRef<TSourcePages> Source = ::Creer<TSourcePages>();
  TPossede<TTableAffEvenement> Table;
};

TEST_F(TableAffEvenement, LesDeuxPremieresPagesPuisLesPlusAnciennesALaDemande) {
  Source->Pages = {
      Page({{"2026-12-05T10:00:00Z", "0", "HIST", "e5"}, {"2026-12-06T10:00:00Z", "0", "HIST", "e6"}}, true),
      Page({{"2026-12-03T10:00:00Z", "0", "HIST", "e3"}, {"2026-12-04T10:00:00Z", "0", "HIST", "e4"}}, true),
      Page({{"2026-12-01T10:00:00Z", "0", "HIST", "e1"}, {"2026-12-02T10:00:00Z", "0", "HIST", "e2"}}, false)};
  TTableAffEvenement& LTable = Creer({u"HIST"_s});
  LTable.AfficherLesPremiersEvenements();
  EXPECT_EQ(Source->Demandes, (QList<Integer>{0, 1}));
  EXPECT_EQ(Source->Categories, QStringList{u"HIST"_s});
  EXPECT_EQ(LTable.GetDernierePageLue(), 1);
  EXPECT_FALSE(LTable.GetFinDuJournal());
  EXPECT_EQ(Evenements(),
            (QStringList{u"Historique|0|e6"_s, u"Historique|0|e5"_s, u"Historique|0|e4"_s, u"Historique|0|e3"_s}));
  EXPECT_EQ(LTable.GetNombreEvenementsAffiches(), 4);
  const TDateTime Debut = LTable.GetPeriodeChargee().DateDebut;
  EXPECT_EQ(LTable.GetPeriodeAffichee().DateDebut, Debut);

  // A start before the loaded period reads the older pages until it is covered or the journal ends.
  LTable.AfficherLesEvements(Debut - 10, LTable.GetPeriodeChargee().DateFin);
  EXPECT_EQ(Source->Demandes, (QList<Integer>{0, 1, 2}));
  EXPECT_TRUE(LTable.GetFinDuJournal());
  EXPECT_EQ(LTable.GetPeriodeChargee().DateDebut, Debut - 2);
  EXPECT_EQ(LTable.GetPeriodeAffichee().DateDebut, Debut - 2);
  EXPECT_EQ(LTable.GetNombreEvenementsAffiches(), 6);
}

// The newest page gained an event: the refresh reads it only, stops at e4, and keeps what it knew of the end
// of the journal.
TEST_F(TableAffEvenement, UnRafraichissementNeLitQueLesNouveaux) {
  Source->Pages = {
      Page({{"2026-12-03T10:00:00Z", "1", "HIST", "e3"}, {"2026-12-04T10:00:00Z", "0", "HIST", "e4"}}, true),
      Page({{"2026-12-01T10:00:00Z", "0", "HIST", "e1"}, {"2026-12-02T10:00:00Z", "0", "HIST", "e2"}}, true)};
  TTableAffEvenement& LTable = Creer();
  LTable.AfficherLesPremiersEvenements();
  ASSERT_EQ(Evenements().size(), 4);
  Source->Pages = {Page({{"2026-12-03T10:00:00Z", "1", "HIST", "e3"},
                         {"2026-12-04T10:00:00Z", "0", "HIST", "e4"},
                         {"2026-12-05T10:00:00Z", "2", "SECURITE", "e5"}},
                        true),
                   Source->Pages[1]};
  Source->Demandes.clear();
  LTable.Raffraichir();
  EXPECT_EQ(Source->Demandes, QList<Integer>{0});
  EXPECT_EQ(Evenements(), (QStringList{u"Sécurité|2|e5"_s, u"Historique|0|e4"_s, u"Historique|1|e3"_s,
                                       u"Historique|0|e2"_s, u"Historique|0|e1"_s}));
  EXPECT_EQ(LTable.GetDernierePageLue(), 1);
  EXPECT_FALSE(LTable.GetFinDuJournal());
  // Categories are selected as they come while the user has chosen none.
  EXPECT_EQ(LTable.GetCategoriesSelectionnees(), (QStringList{u"Historique"_s, u"Sécurité"_s}));
}

// The rows a refresh brings show as a whole pass over the same rows shows them: grouped or not, a new
// category, a category the user left out, sorted by date or by level.
TEST_F(TableAffEvenement, UnRafraichissementMontreCeQuUnePasseCompleteMontre) {
  struct Cas {
    const char* Nom;
    bool Groupes;
    bool Choix;
    TypeColListeEvenements Colonne;
    QStringList Attendues;
  };
  const Cas LesCas[] = {
      {"groupés",
       true,
       false,
       TypeColListeEvenements::colDate,
       {u"[Base]"_s, u"e"_s, u"b"_s, u"[Export]"_s, u"d"_s, u"[Historique]"_s, u"c"_s, u"a"_s}},
      {"à plat", false, false, TypeColListeEvenements::colDate, {u"e"_s, u"d"_s, u"c"_s, u"b"_s, u"a"_s}},
      {"catégorie écartée", true, true, TypeColListeEvenements::colNiveau, {u"[Historique]"_s, u"c"_s, u"a"_s}}};
  for (const Cas& LeCas : LesCas) {
    SCOPED_TRACE(LeCas.Nom);
    Source->Pages = {
        Page({{"2026-12-01T10:00:00Z", "2", "HIST", "a"}, {"2026-12-02T10:00:00Z", "0", "BASE", "b"}}, false)};
    TTableAffEvenement& LTable = Creer();
    LTable.AfficherLesPremiersEvenements();
    LTable.SetAvecArborescence(LeCas.Groupes);
    LTable.SetColonneTri(LeCas.Colonne);
    if (LeCas.Choix) LTable.SetCategoriesChoisies({u"Historique"_s});
    Source->Pages = {Page({{"2026-12-01T10:00:00Z", "2", "HIST", "a"},
                           {"2026-12-02T10:00:00Z", "0", "BASE", "b"},
                           {"2026-12-03T10:00:00Z", "1", "HIST", "c"},
                           {"2026-12-04T10:00:00Z", "0", "EXPORT", "d"},
                           {"2026-12-05T10:00:00Z", "2", "BASE", "e"}},
                          false)};
    LTable.Raffraichir();
    EXPECT_EQ(Affichees(), LeCas.Attendues);
    LTable.ValiderModifications();
    EXPECT_EQ(Affichees(), LeCas.Attendues);
  }
}

// The count of events shown is kept as rows come, go and are filtered: after each step it is the count a walk
// over every row gives, folded groups and left-out categories included.
TEST_F(TableAffEvenement, LeNombreAfficheEstCeluiDUnParcours) {
  Source->Pages = {
      Page({{"2026-12-05T10:00:00Z", "0", "HIST", "e5"}, {"2026-12-06T10:00:00Z", "0", "BASE", "e6"}}, true),
      Page({{"2026-12-03T10:00:00Z", "0", "HIST", "e3"}, {"2026-12-04T10:00:00Z", "0", "BASE", "e4"}}, true),
      Page({{"2026-12-01T10:00:00Z", "0", "HIST", "e1"}, {"2026-12-02T10:00:00Z", "0", "EXPORT", "e2"}}, false)};
  TTableAffEvenement& LTable = Creer();
  const auto Groupe = [&LTable](const String& ACategorie) {
    const IXiType<TypeAffEvenement>& Xi = LTable;
    for (const auto& [Numero, Ligne] : Xi)
      if (Ligne.FEstUnCumul && Ligne.Categorie == ACategorie) return Numero;
    return Cardinal(0);
  };
  const auto Evenement = [&LTable](const String& AMessage) {
    const IXiType<TypeAffEvenement>& Xi = LTable;
    for (const auto& [Numero, Ligne] : Xi)
      if (Ligne.Msg == AMessage) return Numero;
    return Cardinal(0);
  };
  const auto Rafraichir = [this, &LTable](std::initializer_list<TEvenementEssai> ANouveaux) {
    Source->Pages[0] = Page(ANouveaux, true);
    LTable.Raffraichir();
  };
  struct Etape {
    const char* Nom;
    std::function<void()> Action;
    Integer Attendu;
  };
  const Etape Etapes[] = {
      {"deux premières pages", [&] { LTable.AfficherLesPremiersEvenements(); }, 4},
      {"catégories choisies",
       [&] {
         LTable.SetCategoriesChoisies({u"Base"_s, u"Export"_s});
       },
       2},
      {"ajout d'une catégorie choisie et d'une écartée",
       [&] {
         Rafraichir({{"2026-12-05T10:00:00Z", "0", "HIST", "e5"},
                     {"2026-12-06T10:00:00Z", "0", "BASE", "e6"},
                     {"2026-12-06T11:00:00Z", "1", "HIST", "e7"},
                     {"2026-12-06T12:00:00Z", "2", "BASE", "e8"}});
       },
       3},
      {"nouvelle catégorie après le choix",
       [&] {
         Rafraichir({{"2026-12-05T10:00:00Z", "0", "HIST", "e5"},
                     {"2026-12-06T10:00:00Z", "0", "BASE", "e6"},
                     {"2026-12-06T11:00:00Z", "1", "HIST", "e7"},
                     {"2026-12-06T12:00:00Z", "2", "BASE", "e8"},
                     {"2026-12-06T13:00:00Z", "0", "TRACE", "e9"}});
       },
       3},
      {"groupé, Base replié",
       [&] {
         LTable.SetAvecArborescence(true);
         LTable.DeployerArticle(Groupe(u"Base"_s), false);
         LTable.ValiderModifications();
       },
       3},
      {"période du 4 au 5",
       [&] {
         LTable.AfficherLesEvements(LTable.GetPeriodeChargee().DateDebut + 1, LTable.GetPeriodeChargee().DateDebut + 2);
       },
       1},
      {"toute la période, pages anciennes lues",
       [&] {
         LTable.AfficherLesEvements(LTable.GetPeriodeChargee().DateDebut - 10, LTable.GetPeriodeChargee().DateFin);
       },
       4},
      {"toutes les catégories",
       [&] {
         LTable.SetCategoriesChoisies({u"Base"_s, u"Export"_s, u"Historique"_s, u"Trace"_s});
       },
       9},
      {"événements supprimés",
       [&] {
         const Cardinal Numeros[] = {Evenement(u"e8"_s), Evenement(u"e1"_s)};
         LTable.SupprimerArticles(Numeros);
         LTable.ValiderModifications();
       },
       7},
  };
  for (const Etape& LEtape : Etapes) {
    SCOPED_TRACE(LEtape.Nom);
    LEtape.Action();
    Integer Parcours = 0;
    const IXiType<TypeAffEvenement>& Xi = LTable;
    for (const auto& [Numero, Ligne] : Xi)
      if (!Ligne.FEstUnCumul && LTable.EstAffichable(Ligne)) ++Parcours;
    EXPECT_EQ(LTable.GetNombreEvenementsAffiches(), Parcours);
    EXPECT_EQ(Parcours, LEtape.Attendu);
  }
}

// Two events alike in date, level, category and message are two events: the page is read on, and the older
// page after it.
TEST_F(TableAffEvenement, DeuxEvenementsPareilsDansLaPageLaPlusRecente) {
  Source->Pages = {Page({{"2026-12-05T10:00:00Z", "0", "HIST", "e5"},
                         {"2026-12-06T10:00:00Z", "2", "HIST", "double"},
                         {"2026-12-06T10:00:00Z", "2", "HIST", "double"}},
                        true),
                   Page({{"2026-12-04T10:00:00Z", "0", "HIST", "e4"}}, false)};
  TTableAffEvenement& LTable = Creer();
  LTable.AfficherLesPremiersEvenements();
  EXPECT_EQ(Source->Demandes, (QList<Integer>{0, 1}));
  EXPECT_EQ(LTable.GetDernierePageLue(), 1);
  EXPECT_EQ(Evenements(), (QStringList{u"Historique|2|double"_s, u"Historique|2|double"_s, u"Historique|0|e5"_s,
                                       u"Historique|0|e4"_s}));
  EXPECT_EQ(LTable.GetNombreEvenementsAffiches(), 4);
}

// A date without a zone is local time, so that events sort and are known by it; an event whose date does not
// read is left out and the loading says so, the others of its page and the older pages read all the same.
TEST_F(TableAffEvenement, DatesSansFuseauEtDateIllisible) {
  Source->Pages = {Page({{"2026-12-05T10:00:00", "0", "HIST", "e5"},
                         {"5 décembre", "0", "HIST", "illisible"},
                         {"2026-12-06T10:00:00.5", "1", "HIST", "e6"}},
                        true),
                   Page({{"2026-12-04T10:00:00", "0", "HIST", "e4"}}, false)};
  TTableAffEvenement& LTable = Creer();
  LTable.AfficherLesPremiersEvenements();
  EXPECT_EQ(Evenements(), (QStringList{u"Historique|1|e6"_s, u"Historique|0|e5"_s, u"Historique|0|e4"_s}));
  EXPECT_EQ(LTable.GetPeriodeChargee().DateDebut, EncodeDate(2026, 12, 4));
  const IXiType<TypeAffEvenement>& Xi = LTable;
  TDateTime Plus;
  for (const auto& [Numero, Ligne] : Xi)
    Plus = std::max(Plus, Ligne.Date);
  EXPECT_TRUE(SameDateTime(Plus, EncodeDateTime(2026, 12, 6, 10, 0, 0, 500)));
  EXPECT_EQ(LTable.GetErreurLecture(),
            u"L'événement 2 de la page 1 du journal est ignoré, sa date est illisible : '5 décembre' n'est pas une "
            u"date xsd:dateTime correcte (AAAA-MM-JJThh:mm:ss.mmm, suivi ou non de Z ou de ±hh:mm)"_s);
  // The error is that of the last loading.
  LTable.Raffraichir();
  EXPECT_TRUE(LTable.GetErreurLecture().isEmpty());
}

// Events of a day after the one the table was opened on show after a refresh, and the display that reached
// the newest day reaches the new one.
TEST_F(TableAffEvenement, LesEvenementsDUnNouveauJour) {
  static TDateTime Maintenant;
  Maintenant = EncodeDateTime(2026, 12, 6, 18, 0, 0, 0);
  THorlogeApplication::DefinirNow([] { return Maintenant; });
  Source->Pages = {
      Page({{"2026-12-05T10:00:00Z", "0", "HIST", "e5"}, {"2026-12-06T10:00:00Z", "0", "HIST", "e6"}}, false)};
  TTableAffEvenement& LTable = Creer();
  LTable.AfficherLesPremiersEvenements();
  EXPECT_EQ(LTable.GetNombreEvenementsAffiches(), 2);
  Maintenant = EncodeDateTime(2026, 12, 7, 9, 0, 0, 0);
  Source->Pages = {Page({{"2026-12-05T10:00:00Z", "0", "HIST", "e5"},
                         {"2026-12-06T10:00:00Z", "0", "HIST", "e6"},
                         {"2026-12-07T08:00:00Z", "1", "HIST", "e7"}},
                        false)};
  LTable.Raffraichir();
  THorlogeApplication::DefinirNow(nullptr);
  EXPECT_EQ(LTable.GetPeriodeChargee().DateFin, EncodeDate(2026, 12, 7));
  EXPECT_EQ(LTable.GetPeriodeAffichee().DateFin, EncodeDate(2026, 12, 7));
  EXPECT_EQ(LTable.GetNombreEvenementsAffiches(), 3);
}

TEST_F(TableAffEvenement, NiveauxCategoriesEtMessages) {
  Source->Pages = {Page({{"2026-12-01T10:00:00Z", "5", "RlBC", "ligne 1&#13;\nligne 2"},
                         {"2026-12-01T10:00:01Z", "", "XYZ", "sans statut"},
                         {"2026-12-01T10:00:02Z", "1", "SAUVEGARDE", "&lt;b&gt;texte&lt;/b&gt;"}},
                        false)};
  TTableAffEvenement& LTable = Creer();
  LTable.AfficherLesPremiersEvenements();
  EXPECT_EQ(Evenements(), (QStringList{u"Sauvegarde|1|<b>texte</b>"_s, u"XYZ|3|sans statut"_s,
                                       u"Remplacement base courante|3|ligne 1 ligne 2"_s}));
  EXPECT_TRUE(LTable.GetFinDuJournal());
  EXPECT_EQ(LTable.GetToutesCategories(), (QStringList{u"Remplacement base courante"_s, u"Sauvegarde"_s, u"XYZ"_s}));
}

// Once the user has chosen, a category met later stays unselected; the message column is no sort key.
TEST_F(TableAffEvenement, ChoixDesCategoriesEtTri) {
  Source->Pages = {
      Page({{"2026-12-01T10:00:00Z", "2", "HIST", "a"}, {"2026-12-02T10:00:00Z", "0", "BASE", "b"}}, false)};
  TTableAffEvenement& LTable = Creer();
  LTable.AfficherLesPremiersEvenements();
  LTable.SetCategoriesChoisies({u"Base"_s});
  EXPECT_EQ(LTable.GetNombreEvenementsAffiches(), 1);
  Source->Pages = {Page({{"2026-12-01T10:00:00Z", "2", "HIST", "a"},
                         {"2026-12-02T10:00:00Z", "0", "BASE", "b"},
                         {"2026-12-03T10:00:00Z", "0", "EXPORT", "c"}},
                        false)};
  LTable.Raffraichir();
  EXPECT_EQ(LTable.GetToutesCategories(), (QStringList{u"Base"_s, u"Export"_s, u"Historique"_s}));
  EXPECT_EQ(LTable.GetCategoriesSelectionnees(), QStringList{u"Base"_s});
  EXPECT_EQ(LTable.GetNombreEvenementsAffiches(), 1);

  LTable.SetColonneTri(TypeColListeEvenements::colNiveau);
  EXPECT_EQ(LTable.GetColonneTri(), TypeColListeEvenements::colNiveau);
  LTable.SetColonneTri(TypeColListeEvenements::colMessage);
  EXPECT_EQ(LTable.GetColonneTri(), TypeColListeEvenements::colNiveau);
}

// A page that does not parse, has another root or no event ends the reading, the last page read unchanged.
TEST_F(TableAffEvenement, LesPagesQuiTerminentLaLecture) {
  const String Premiere = Page({{"2026-12-05T10:00:00Z", "0", "HIST", "e5"}}, true);
  for (const String& Seconde : {u"<ROOT><EVENTS><EVENT>"_s, u"<JOURNAL><EVENTS/></JOURNAL>"_s,
                                u"<ROOT><EVENTS/><JOURNALSUIVANT>true</JOURNALSUIVANT></ROOT>"_s,
                                u"<!DOCTYPE ROOT [<!ENTITY e \"x\">]><ROOT><EVENTS><EVENT><MESSAGE>&e;</MESSAGE>"
                                u"</EVENT></EVENTS></ROOT>"_s}) {
    SCOPED_TRACE(Seconde.toStdString());
    Source->Pages = {Premiere, Seconde, Page({{"2026-12-01T10:00:00Z", "0", "HIST", "e1"}}, false)};
    Source->Demandes.clear();
    TTableAffEvenement& LTable = Creer();
    LTable.AfficherLesPremiersEvenements();
    EXPECT_EQ(Source->Demandes, (QList<Integer>{0, 1}));
    EXPECT_EQ(LTable.GetDernierePageLue(), 0);
    EXPECT_TRUE(LTable.GetFinDuJournal());
    EXPECT_EQ(Evenements(), QStringList{u"Historique|0|e5"_s});
  }
}

// Only a class declared as a journal event is created from "metainfo"; any other, or one that does not
// read, falls back to the MESSAGE text.
TEST_F(TableAffEvenement, LesEvenementsObjetsDesSeulesClassesDeclarees) {
  TEvenementObjetEssai::DeclarerMetaInfoClasse();
  const String Objet =
      u"<ROOT><EVENTS><EVENT metainfo=\"TEVENEMENTOBJETESSAI\"><TEXTE>sauvegarde</TEXTE><MESSAGE>repli</MESSAGE>"
      u"<DATE>2026-12-01T10:00:00Z</DATE><STATUT>0</STATUT><CATEGORIE>HIST</CATEGORIE></EVENT></EVENTS></ROOT>"_s;
  Source->Pages = {Objet};
  Creer().AfficherLesPremiersEvenements();
  EXPECT_EQ(Evenements(), QStringList{u"Historique|0|repli"_s});
  EXPECT_EQ(TEvenementObjetEssai::Lus, 0);

  DeclarerClasseEvenementJournal(u"TEvenementObjetEssai"_s);
  Creer().AfficherLesPremiersEvenements();
  EXPECT_EQ(Evenements(), QStringList{u"Historique|0|Objet : sauvegarde"_s});
  EXPECT_EQ(TEvenementObjetEssai::Lus, 1);
  EXPECT_EQ(TEvenementObjetEssai::Vivants, 0);

  Source->Pages = {String(Objet).replace(u"TEVENEMENTOBJETESSAI"_s, u"TINCONNUE"_s)};
  Creer().AfficherLesPremiersEvenements();
  EXPECT_EQ(Evenements(), QStringList{u"Historique|0|repli"_s});
}

}  // namespace
