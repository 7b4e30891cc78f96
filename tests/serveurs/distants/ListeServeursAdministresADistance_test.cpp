/*
 * Drives the persisted list of remote servers through a real settings file in a temporary folder.
 * A test writes the XML or starts without a file, opens a list over it, and then checks three
 * things: what the list holds, what the file holds, and what a subscriber was told. Opening again
 * builds new persistence and list objects on the same path, so a second opening shows what really
 * reached the disk. Changes that the list defers wait in a queue which the test runs by hand.
 */
#include "serveurs/distants/ListeServeursAdministresADistance.h"

#include "application/ServicesApplication.h"
#include "noyau/modele/ClasseFinalisable.h"
#include "support/BoucleQtTest.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <QFile>
#include <QStringList>

#include <sys/socket.h>

namespace {

// Writes into a journal that it does not own, so the notifications can still be read although the
// test keeps no reference to the subscriber.
class TAbonneEssai final : public TImplemente<TObjetInterfacable, IAbonneListeServeursAdministresADistance> {
  NORVIK_CLASSE(TAbonneEssai, TObjetInterfacable);

  explicit TAbonneEssai(QStringList* AJournal) : TImplemente(true), FJournal(AJournal) {}
  void SurAjoutServeurAdministreADistance(const String& AIdentifiant) override {
    FJournal->append(u"ajout "_s + AIdentifiant);
  }
  void SurModificationServeurAdministreADistance(const String& AIdentifiant) override {
    FJournal->append(u"modification "_s + AIdentifiant);
  }
  void SurSuppressionServeurAdministreADistance(const String& AIdentifiant) override {
    FJournal->append(u"suppression "_s + AIdentifiant);
  }

  QStringList* FJournal;
};

class TListeDistanteEssai : public TEssaiDossierTemporaire {
protected:
  // The queue is created before any list, because Ouvrir hands it to the list's constructor.
  void SetUp() override {
    ApplicationQtNoyau();
    TServicesApplication::SetBouclePrincipaleDisponible(true);
    FDiffere = IRef<IGestionTraitementDiffere>(Creer<TGestionTraitementDiffere>([] { return false; }));
  }
  // The queue is stopped before its reference is dropped. The main-loop flag is static state, so
  // it is put back for the tests that follow in the same process.
  void TearDown() override {
    FDiffere->Arreter();
    FDiffere = nullptr;
    TServicesApplication::SetBouclePrincipaleDisponible(false);
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }

  // The subscriber is attached after construction, so the journal cannot show anything sent by the
  // constructor. All the lists opened in one test write to the same journal.
  IRef<IListeServeursAdministresADistance> Ouvrir() {
    const IRef<IPersistanceParametresApplicatif> Persistance(Creer<TPersistanceParametresApplicatif>(
        Chemin(u"console.xcfg"_s), u"1"_s, TypeNiveauDossierSpecial::NDS_Application));
    const IRef<IListeServeursAdministresADistance> Liste(
        Creer<TListeServeursAdministresADistance>(Persistance, FDiffere, QList<Word>{49300, 49400}));
    Liste->GetAbonnes().Abonner(IRef<IAbonneListeServeursAdministresADistance>(Creer<TAbonneEssai>(&FJournal)));
    return Liste;
  }

  // Opening with WriteOnly empties the file first, and AServeurs goes in without escaping, so it
  // must already be XML. The file closes on return, before a list reads it. A failed ASSERT here
  // leaves this helper only, not the calling test.
  void EcrireListe(const String& AServeurs) {
    QFile Fichier(Chemin(u"console.xcfg"_s));
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write((u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"1\"><LISTESERVEURSADMINADISTANCE>"
                   "<ACTIVE>true</ACTIVE><SERVEURS>"_s +
                   AServeurs + u"</SERVEURS></LISTESERVEURSADMINADISTANCE></ROOT>"_s)
                      .toUtf8());
  }

  // Gives an empty text when the file cannot be opened, for instance before the first write.
  String Fichier() {
    QFile LFichier(Chemin(u"console.xcfg"_s));
    return LFichier.open(QIODevice::ReadOnly) ? String::fromUtf8(LFichier.readAll()) : String();
  }

  // The host is derived from the name: "a" gives "hote-a". The values are passed to one arg call,
  // so a "%" inside one of them is not taken for a placeholder.
  static String Serveur(const String& ANom, const String& APort, const String& AFamille = u"0"_s,
                        const String& AAdresse = String()) {
    return u"<SERVEUR><NOMDOMAINE>hote-%1</NOMDOMAINE><PORTTCP>%2</PORTTCP><NOM>%1</NOM><DESCRIPTION>d</DESCRIPTION>"
           "<FAMILLEADRESSERETENUE>%3</FAMILLEADRESSERETENUE><ADRESSERETENUE>%4</ADRESSERETENUE></SERVEUR>"_s.arg(
               ANom, APort, AFamille, AAdresse);
  }

  static QStringList Noms(const QList<TypeServeurAdministreADistance>& AServeurs) {
    QStringList Resultat;
    for (const TypeServeurAdministreADistance& LServeur : AServeurs)
      Resultat.append(LServeur.Nom);
    return Resultat;
  }

  // Runs the main-loop queue until it is empty.
  void Executer() {
    // The cast holds because SetUp creates exactly this class behind the interface.
    auto* const Gestion = static_cast<TGestionTraitementDiffere*>(FDiffere.Get());
    while (!Gestion->ExecuterFile(1)) {
    }
  }

  IRef<IGestionTraitementDiffere> FDiffere;
  QStringList FJournal;
};

}  // namespace

// Damaged entries are refused, each with a message, and stay in the file as the user wrote them, through
// later writes too; the others keep their order.
TEST_F(TListeDistanteEssai, EntreesEndommageesRefuseesEtGardees) {
  // Entries a, d and g read well. In b the port is no number, in c it is above 65535, in e the
  // address does not parse, and in f the family 7 is refused.
  EcrireListe(Serveur(u"a"_s, u"80"_s) + Serveur(u"b"_s, u"x"_s) + Serveur(u"c"_s, u"70000"_s) +
              Serveur(u"d"_s, u"81"_s, u"23"_s, u"[::1]:5"_s) + Serveur(u"e"_s, u"82"_s, u"2"_s, u"pas une adresse"_s) +
              Serveur(u"f"_s, u"83"_s, u"7"_s, u"1.2.3.4"_s) + Serveur(u"g"_s, u"84"_s, u"2"_s, u"10.0.0.1"_s));
  const String Avant = Fichier();
  const IRef<IListeServeursAdministresADistance> Liste = Ouvrir();
  const QList<TypeServeurAdministreADistance> Serveurs = Liste->GetServeurs();
  EXPECT_EQ(Noms(Serveurs), (QStringList{u"a"_s, u"d"_s, u"g"_s}));
  EXPECT_TRUE(Liste->GetActive());
  // The file's 23 reads as AF_INET6 here, with the address in brackets and followed by a port.
  EXPECT_EQ(Serveurs[1].AdresseIPRetenue.ss_family, AF_INET6);
  EXPECT_EQ(AdresseSocketEnChaine(Serveurs[2].AdresseIPRetenue), u"10.0.0.1"_s);
  // Reading alone must not rewrite the file, even with entries refused.
  EXPECT_EQ(Fichier(), Avant);
  const QStringList Refusees = Liste->GetEntreesRefusees();
  ASSERT_EQ(Refusees.size(), 4);
  EXPECT_TRUE(Refusees[0].startsWith(u"Le serveur à distance n° 2 (« b ») est ignoré et gardé tel quel"_s))
      << Refusees[0].toStdString();
  // The number in the message is the position in the file, counted from 1 with the good entries
  // included: c is the second refusal but the third entry.
  EXPECT_EQ(Refusees[1], u"Le serveur à distance n° 3 (« c ») est ignoré et gardé tel quel dans les paramètres : "
                         "La valeur « 70000 » de « PORTTCP » ne convient pas"_s);
  EXPECT_TRUE(Refusees[2].startsWith(u"Le serveur à distance n° 5 (« e »)"_s)) << Refusees[2].toStdString();
  EXPECT_TRUE(Refusees[3].startsWith(u"Le serveur à distance n° 6 (« f »)"_s)) << Refusees[3].toStdString();

  // The file says active, so this is a change and forces a write; the damaged values must survive
  // it.
  Liste->SetActive(false);
  const String Texte = Fichier();
  for (const String& Garde :
       {u"<PORTTCP>x</PORTTCP>"_s, u"<PORTTCP>70000</PORTTCP>"_s, u"<ADRESSERETENUE>pas une adresse</ADRESSERETENUE>"_s,
        u"<FAMILLEADRESSERETENUE>7</FAMILLEADRESSERETENUE>"_s})
    EXPECT_TRUE(Texte.contains(Garde)) << Garde.toStdString();
  const IRef<IListeServeursAdministresADistance> Relue = Ouvrir();
  EXPECT_EQ(Noms(Relue->GetServeurs()), (QStringList{u"a"_s, u"d"_s, u"g"_s}));
  EXPECT_EQ(Relue->GetEntreesRefusees().size(), 4);
}

// Identifiers are not kept in the file: two readings of one entry give two different ones, so none
// may be stored for a later run.
TEST_F(TListeDistanteEssai, IdentifiantsNouveauxAChaqueLecture) {
  EcrireListe(Serveur(u"a"_s, u"80"_s));
  const String Premier = Ouvrir()->GetServeurs().value(0).Identifiant;
  const String Second = Ouvrir()->GetServeurs().value(0).Identifiant;
  // 38 is 32 hexadecimal digits, 4 hyphens and 2 braces.
  EXPECT_EQ(Premier.size(), 38);
  EXPECT_NE(Premier, Second);
  EXPECT_LEVE(Ouvrir()->GetServeur(u"{00000000-0000-0000-0000-000000000000}"_s), Exception,
              u"Serveur administre à distance introuvable"_s);
}

// A change of name is made in place, whereas a change of port replaces the server under a new
// identifier.
TEST_F(TListeDistanteEssai, AjoutModificationSuppression) {
  const IRef<IListeServeursAdministresADistance> Liste = Ouvrir();
  TypeServeurAdministreADistance Nouveau;
  Nouveau.AdresseServeur = u"relais.example"_s;
  Nouveau.PortServeur = 8193;
  Nouveau.Nom = u"Relais"_s;
  const String Id = Liste->AjouterServeur(Nouveau);
  EXPECT_EQ(Liste->GetServeur(Id).Nom, u"Relais"_s);
  EXPECT_TRUE(Fichier().contains(u"<NOMDOMAINE>relais.example</NOMDOMAINE>"_s));

  Nouveau.Nom = u"Relais renommé"_s;
  Liste->ModifierServeur(Id, Nouveau);
  EXPECT_EQ(Liste->GetServeur(Id).Nom, u"Relais renommé"_s);

  Nouveau.PortServeur = 8194;
  Liste->ModifierServeur(Id, Nouveau);
  // Until the queue runs, the old port is still served under the old identifier.
  EXPECT_EQ(Liste->GetServeur(Id).PortServeur, 8193) << "un changement de port est différé";
  Executer();
  ASSERT_EQ(Liste->GetServeurs().size(), 1);
  const String NouvelId = Liste->GetServeurs()[0].Identifiant;
  EXPECT_NE(NouvelId, Id);
  EXPECT_EQ(Liste->GetServeur(NouvelId).PortServeur, 8194);

  // An unknown identifier is ignored: no exception, and no line in the journal below.
  Liste->SupprimerServeur(u"inconnu"_s);
  Liste->SupprimerServeur(NouvelId);
  EXPECT_TRUE(Liste->GetServeurs().isEmpty());
  // The port change appears as a removal followed by an addition, not as a modification.
  EXPECT_EQ(FJournal, (QStringList{u"ajout "_s + Id, u"modification "_s + Id, u"suppression "_s + Id,
                                   u"ajout "_s + NouvelId, u"suppression "_s + NouvelId}));
  EXPECT_TRUE(Ouvrir()->GetServeurs().isEmpty());
}

TEST_F(TListeDistanteEssai, InterrupteurEcritSeulementQuandIlChange) {
  const IRef<IListeServeursAdministresADistance> Liste = Ouvrir();
  EXPECT_FALSE(Liste->GetActive());
  Liste->SetActive(false);
  // Setting the value it already has writes nothing; the check also holds when no file exists,
  // since the text is then empty.
  EXPECT_FALSE(Fichier().contains(u"LISTESERVEURSADMINADISTANCE"_s));
  Liste->SetActive(true);
  EXPECT_TRUE(Ouvrir()->GetActive());
  EXPECT_EQ(Liste->GetPortsInterdits(), (QList<Word>{49300, 49400}));
}
