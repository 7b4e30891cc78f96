// The server connection dialog: the ports it accepts and the message each gets, what enables "&Valider",
// the height without the search, and the values given back.

#include "console/fenetres/FicheSaisieConnexionClient.h"

#include "gui/controles/ZvStdCtrls.h"
#include "gui/controles/editions/ZvCustomEdit.h"
#include "gui/fondation/AdaptationDPI.h"
#include "support/MessagesEssai.h"

namespace {

const QList<Word> PortsInterdits{49300};

TPossede<TFicheSaisieConnexionClient> Fiche(const TypeSaisieConnexion& ASaisie) {
  TPossede<TFicheSaisieConnexionClient> Resultat(new TFicheSaisieConnexionClient(nullptr));
  Resultat->Initialiser(nullptr, TypeRechercheConnexion{}, PortsInterdits, false, ASaisie);
  return Resultat;
}

}  // namespace

TEST(FicheSaisieConnexionClient, PortsSaisis) {
  const TJournalMessages Messages;
  struct Cas {
    String Texte;
    bool Valide;
    String Message;
  };
  const Cas LCas[] = {
      {u"8193"_s, true, {}},
      {u"80"_s, true,
       u"80 est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de compatibilité avec "
       "d'autres applications. | "_s},
      {u"0"_s, false, u"0 n'est pas un numéro de port valide. | "_s},
      {u"70000"_s, false, u"70000 n'est pas un numéro de port valide. | "_s},
      {u"49300"_s, false, u"Le port 49300 n'est pas autorisé dans ce contexte | "_s},
      {u" 8 0 "_s, false, u"Impossible de trouver le service 8 0. Vérifier l'orthographe ou définir le service. | "_s},
      {u"   "_s, false, {}},
  };
  const auto LFiche = Fiche({u"relais"_s, 8193, u"Relais"_s});
  for (const Cas& C : LCas) {
    const_cast<TJournalMessages&>(Messages).Journal.clear();
    LFiche->GetEditPort()->SetText(C.Texte);
    EXPECT_EQ(LFiche->GetBoutonValider()->GetEnabled(), C.Valide) << C.Texte.toStdString();
    EXPECT_TRUE(Messages.Journal.isEmpty());
    EXPECT_EQ(LFiche->VerifierPort(true), C.Valide) << C.Texte.toStdString();
    EXPECT_EQ(Messages.Journal, C.Message.isEmpty() ? QStringList() : QStringList{C.Message}) << C.Texte.toStdString();
  }
}

// Blanks make an empty host but count in a designation; any other host text is taken as typed.
TEST(FicheSaisieConnexionClient, HoteEtDesignation) {
  ApplicationWidgets();
  struct Cas {
    String Hote;
    String Designation;
    bool Valide;
  };
  const Cas LCas[] = {
      {u"  "_s, u"Relais"_s, false},     {u"relais.lycee"_s, u"   "_s, true}, {u"relais.lycee"_s, {}, false},
      {u"192.168.1.10"_s, u"R"_s, true}, {u"fd00::1"_s, u"R"_s, true},        {u"relias"_s, u"R"_s, true},
  };
  const auto LFiche = Fiche({});
  LFiche->GetEditPort()->SetText(u"8193"_s);
  for (const Cas& C : LCas) {
    LFiche->GetEditNomDHote()->SetText(C.Hote);
    LFiche->GetEditDescription()->SetText(C.Designation);
    EXPECT_EQ(LFiche->GetBoutonValider()->GetEnabled(), C.Valide) << C.Hote.toStdString();
  }
}

TEST(FicheSaisieConnexionClient, SansRechercheLaHauteurDeLaSaisieEtDesBoutons) {
  ApplicationWidgets();
  const auto LFiche = Fiche({u"relais"_s, 8193, u"Relais"_s});
  EXPECT_EQ(LFiche->GetCaption(), u"Modifier le serveur"_s);
  EXPECT_EQ(LFiche->ClientHeight(), AdapterDPIEcran(137) + AdapterDPIEcran(28));
  EXPECT_EQ(LFiche->GetEditPort()->GetText(), u"8193"_s);
}

// The host is trimmed, a service name gives its port; the product kind is left as it was without search.
TEST(FicheSaisieConnexionClient, ValeursRendues) {
  ApplicationWidgets();
  const TypeSaisieConnexion Initiale{u"relais"_s, 8193, u"Relais"_s, TypeProduitNorvik::PZV_KIV};
  const auto LFiche = Fiche(Initiale);
  LFiche->GetEditNomDHote()->SetText(u"  autre.lycee "_s);
  LFiche->GetEditPort()->SetText(u" https "_s);
  LFiche->GetEditDescription()->SetText(u"Autre"_s);
  const TypeSaisieConnexion Rendue = LFiche->Resultat(Initiale);
  EXPECT_EQ(Rendue.Hote, u"autre.lycee"_s);
  EXPECT_EQ(Rendue.Port, 443);
  EXPECT_EQ(Rendue.Designation, u"Autre"_s);
  EXPECT_EQ(Rendue.GenreProduit, TypeProduitNorvik::PZV_NONASSIGNE);
}
