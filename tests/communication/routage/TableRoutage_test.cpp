/*
 * Exercises the routing table of one owner: which routes a channel may see under isolation, which
 * routes leave together, and how itineraries are completed. Each test builds its own table and
 * fills it through the fixture, which supplies the owner, a target and three channels. A channel
 * here is simply another interlocutor seen as an intermediary, so no transport is involved. What
 * the table answers depends on the channel given with each registration and each query.
 */
#include "communication/routage/TableRoutage.h"

#include "communication/interlocuteur/Interlocuteur.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// With an identifier, the result is an image of a remote interlocutor that carries this original
// identifier; with the default null GUID it is a plain local one.
IRef<IInterlocuteur> Interlocuteur(const TGUID& AIdOrig = {}) {
  return Creer<TInterlocuteur>(1, nullptr, nullptr, false, TGUID(), nullptr, !IsNullGUID(AIdOrig), AIdOrig);
}

IRef<IIntermediaire> Canal(const IRef<IInterlocuteur>& AInterlocuteur) { return IRef<IIntermediaire>(AInterlocuteur); }

// A set drops order and duplicates, so a test that compares sets says nothing about the order of a
// listing.
QSet<QString> Identifiants(const TypeInfosInterlocuteursConnectes& AConnectes) {
  QSet<QString> Resultat;
  for (const TypeInfoInterlocuteurConnecte& Connecte : AConnectes)
    Resultat.insert(GUIDToString(Connecte.Identifiant));
  return Resultat;
}

// The owner and the interlocutors its routes lead to; each route goes through a channel of its own kind.
class TableRoutage : public ::testing::Test {
protected:
  // Closes the interlocutors of the fixture only; one that a test creates for itself, such as
  // Image below, must be closed by that test.
  ~TableRoutage() override {
    for (const IRef<IInterlocuteur>& LInterlocuteur : {FProprietaire, FCible, FCanalA, FCanalB, FCanalLibre})
      LInterlocuteur->Fermer();
  }

  void Enregistrer(TTableRoutage& ATable, const TGUID& AId, const IRef<IInterlocuteur>& ACible, const TGUID& AIsolation,
                   const IRef<IInterlocuteur>& ACanal) {
    ATable.Enregistrer({AId, ACible, AIsolation, {}, false}, Canal(ACanal));
  }

  const TGUID FIsolationPropre = CreateGUID();
  IRef<IInterlocuteur> FProprietaire = Interlocuteur();
  IRef<IInterlocuteur> FCible = Interlocuteur();
  IRef<IInterlocuteur> FCanalA = Interlocuteur();
  IRef<IInterlocuteur> FCanalB = Interlocuteur();
  IRef<IInterlocuteur> FCanalLibre = Interlocuteur();
};

TEST_F(TableRoutage, LIsolementFiltreCeQuUnCanalVoitDesRoutesDesAutres) {
  TTableRoutage Table(*FProprietaire, true, FIsolationPropre);
  Table.AjouterRoutePropre();
  const TGUID IsolationA = CreateGUID();
  const TGUID ParA = CreateGUID(), ParB = CreateGUID(), SansIsolement = CreateGUID(), Libre = CreateGUID();
  Enregistrer(Table, ParA, FCible, IsolationA, FCanalA);
  // This isolation is kept in no variable: it only has to differ from channel A's and from the
  // owner's, which makes ParB the one route of the five that channel A must not see.
  Enregistrer(Table, ParB, FCible, CreateGUID(), FCanalB);
  Enregistrer(Table, SansIsolement, FCible, TGUID(), FCanalB);
  Enregistrer(Table, Libre, FCible, TGUID(), FCanalLibre);
  const QString Propre = GUIDToString(FProprietaire->GetIdentifiant());

  // Channel A sees its own isolation, the owner's and no isolation; not the other isolation of channel B.
  EXPECT_EQ(Identifiants(Table.Lister(Canal(FCanalA))),
            (QSet<QString>{Propre, GUIDToString(ParA), GUIDToString(SansIsolement), GUIDToString(Libre)}));
  // A channel with a route of no isolation sees everything, as does a listing for no channel.
  EXPECT_EQ(Identifiants(Table.Lister(Canal(FCanalLibre))).size(), 5);
  EXPECT_EQ(Table.Lister(nullptr).size(), 5);
  // One filter for each other channel.
  EXPECT_EQ(Table.CarteFiltres(Canal(FCanalA)).size(), 2);

  // With isolation switched off, channel A sees channel B's route although its isolation is
  // foreign to it. The count is 1 because this table never received the owner's own route.
  TTableRoutage SansIsolation(*FProprietaire, false, TGUID());
  Enregistrer(SansIsolation, ParB, FCible, CreateGUID(), FCanalB);
  EXPECT_EQ(SansIsolation.Lister(Canal(FCanalA)).size(), 1);
}

TEST_F(TableRoutage, RetirerEmporteLesRoutesResteesSansLeurPendant) {
  const TGUID IdOrig = CreateGUID();
  const IRef<IInterlocuteur> Image = Interlocuteur(IdOrig);
  TTableRoutage Table(*FProprietaire, false, TGUID());
  Table.AjouterRoutePropre();
  const TGUID AutreNom = CreateGUID();
  Enregistrer(Table, IdOrig, Image, TGUID(), FCanalA);
  Enregistrer(Table, AutreNom, Image, TGUID(), FCanalA);
  Enregistrer(Table, FCible->GetIdentifiant(), FCible, TGUID(), FCanalB);

  // Only through the channel named: a route through another one stays.
  EXPECT_TRUE(Table.Retirer({{IdOrig, nullptr, {}, {}, false}}, Canal(FCanalB)).isEmpty());
  // Only IdOrig is named, yet two routes go: AutreNom leads to the same image, whose original
  // identifier is IdOrig, and is left without its counterpart. The result lists both, so a caller
  // learns of the removals it did not ask for.
  const TypeInfosInterlocuteursConnectes Retires = Table.Retirer({{IdOrig, nullptr, {}, {}, false}}, Canal(FCanalA));
  EXPECT_EQ(Identifiants(Retires), (QSet<QString>{GUIDToString(IdOrig), GUIDToString(AutreNom)}));
  EXPECT_TRUE(Table.Contient(FCible->GetIdentifiant()));
  EXPECT_TRUE(Table.Contient(FProprietaire->GetIdentifiant()));
  Image->Fermer();
}

TEST_F(TableRoutage, LItineraireSeCompleteDesInterlocuteursLocaux) {
  TTableRoutage Table(*FProprietaire, false, TGUID());
  const TGUID Distant = CreateGUID(), Provisoire = CreateGUID();
  Enregistrer(Table, FCible->GetIdentifiant(), FCible, TGUID(), FCanalA);
  // Both steps are declared by identifier, with a null interlocutor. The first names FCible,
  // registered just above, so the table can fill it in; the second names nobody it knows and stays
  // null.
  const TypeInfoItineraire Itineraire = {{nullptr, true, FCible->GetIdentifiant(), nullptr},
                                         {nullptr, true, CreateGUID(), nullptr}};
  Table.Enregistrer({Distant, FCible, TGUID(), Itineraire, false}, Canal(FCanalA));
  Table.Enregistrer({Provisoire, FCible, TGUID(), Itineraire, true}, Canal(FCanalA));

  const TypeInfoItineraire Complete = Table.Itineraire(Distant);
  ASSERT_EQ(Complete.size(), 2);
  EXPECT_EQ(Complete[0].Interlocuteur.Get(), FCible.Get());
  EXPECT_FALSE(Complete[1].Interlocuteur);
  EXPECT_TRUE(Table.Itineraire(Provisoire).isEmpty());
  // A later declaration with a known itinerary replaces the provisional one.
  Table.Enregistrer({Provisoire, FCible, TGUID(), Itineraire, false}, Canal(FCanalB));
  EXPECT_EQ(Table.Itineraire(Provisoire).size(), 2);
  // The later declaration came through channel B, but only the itinerary was taken from it: the
  // route still goes through channel A, where it was first registered.
  EXPECT_TRUE(MemeIntermediaire(Table.Trouver(Provisoire)->Intermediaire, Canal(FCanalA)));
}

}  // namespace
