// The IP-range dialog and the editing of a list of blocks: the prefixes offered for an address, the block
// described, a range cut into the fewest blocks, a range whose ends change family, the merge into the list,
// a text that is no address, the "Valider" button across the modes, and the dialog run modally.

#include "console/adressesip/FicheAjoutePlageIP.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvListBox.h"
#include "plateforme/Possession.h"
#include "support/BoucleApplicationEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace {

TypeBlocIp Bloc(const String& AAdresse, Integer ABits) {
  TypeBlocIp Resultat;
  Resultat.InitialiserDepuisPrefixe(ChaineEnAdresseIp(AAdresse), ABits);
  return Resultat;
}

QStringList Noms(const TypeBlocsIp& ABlocs) {
  QStringList Textes;
  for (const TypeBlocIp& LBloc : ABlocs)
    Textes << BlocIpEnChaine(LBloc, TypeFormatIPv6::fiCompact);
  return Textes;
}

class FicheAjoutePlageIP : public TEssaiBoucleApplication {
protected:
  TJournalMessages Messages;
  TPossede<TFicheAjoutePlageIP> Fiche{new TFicheAjoutePlageIP(nullptr)};
};

TEST_F(FicheAjoutePlageIP, LesPrefixesDUneAdresseEtSaDescription) {
  EXPECT_FALSE(Fiche->ComboMasque().GetEnabled());
  EXPECT_FALSE(Fiche->BtnValider().GetEnabled());
  Fiche->SaisirAdresseBloc(u"192.168.1.0"_s);
  const QStringList Prefixes = Fiche->ComboMasque().GetItems();
  ASSERT_EQ(Prefixes.size(), 9);
  EXPECT_EQ(Prefixes.first(), u"/32;255.255.255.255;(Cette adresse seulement)"_s);
  EXPECT_EQ(Prefixes.last(), u"/24;255.255.255.0;(Adresse classe C)"_s);
  EXPECT_EQ(Fiche->ComboMasque().GetItemIndex(), 0);
  EXPECT_EQ(Fiche->LabelDescription().GetCaption(), u"Uniquement l'adresse IP 192.168.1.0"_s);
  EXPECT_TRUE(Fiche->BtnValider().GetEnabled());
  Fiche->ChoisirMasque(8);
  EXPECT_EQ(Fiche->LabelDescription().GetCaption(), u"Adresses IP de 192.168.1.0 à 192.168.1.255"_s);
  EXPECT_EQ(BlocIpEnChaine(Fiche->GetBloc(), TypeFormatIPv6::fiCompact), u"192.168.1.0/24"_s);

  Fiche->SaisirAdresseBloc(u"0.0.0.0"_s);
  ASSERT_EQ(Fiche->ComboMasque().GetItems().size(), 33);
  EXPECT_EQ(Fiche->ComboMasque().GetItems().last(), u"/0;0.0.0.0;(Toutes les adresses)"_s);
  EXPECT_EQ(Fiche->ComboMasque().GetItems()[16], u"/16;255.255.0.0;(Adresse classe B)"_s);

  // IPv6: the prefixes alone, the addresses described in full.
  Fiche->SaisirAdresseBloc(u"fd00::"_s);
  EXPECT_EQ(Fiche->ComboMasque().GetItems().size(), 128 - 8 + 1);
  Fiche->ChoisirMasque(120);
  EXPECT_EQ(Fiche->LabelDescription().GetCaption(), u"Adresses IP de fd00:0000:0000:0000:0000:0000:0000:0000 à "
                                                    u"fdff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"_s);
  EXPECT_TRUE(Messages.Journal.isEmpty());
}

TEST_F(FicheAjoutePlageIP, LesPlagesEnBlocs) {
  Fiche->SetModePlage(true);
  EXPECT_FALSE(Fiche->EditPlageFin().GetEnabled());
  const struct {
    const char16_t* Texte;
    bool Fin;
    QStringList Blocs;
  } CCas[] = {
      {u"10.0.0.0", false, {u"10.0.0.0/32"_s}},
      {u"10.0.0.5", true, {u"10.0.0.0/30"_s, u"10.0.0.4/31"_s}},
      // The other end follows rather than invert the range, or mix the families.
      {u"10.0.0.9", false, {u"10.0.0.9/32"_s}},
      {u"10.0.0.4", false, {u"10.0.0.4/30"_s, u"10.0.0.8/31"_s}},
      {u"2001:db8::1", true, {u"2001:db8::1/128"_s}},
  };
  for (const auto& LCas : CCas) {
    SCOPED_TRACE(QString::fromUtf16(LCas.Texte).toStdString());
    Fiche->SaisirAdressePlage(QString::fromUtf16(LCas.Texte), LCas.Fin);
    EXPECT_EQ(Fiche->ListeBlocsPlage().GetItems(), LCas.Blocs);
  }
  EXPECT_TRUE(Fiche->EditPlageFin().GetEnabled());
  EXPECT_TRUE(Fiche->BtnValider().GetEnabled());
}

// The block's first address typed in place: the prefixes offered run from the longest down to the shortest
// of which the address is the first, the position of its last set bit.
TEST_F(FicheAjoutePlageIP, PrefixesOffertsALaSaisieSurPlace) {
  Fiche->Show();
  QApplication::setActiveWindow(Fiche.Get());
  // The shortest prefix offered, and how many.
  const struct {
    const char16_t* Adresse;
    const char16_t* PlusCourt;
    qsizetype Nombre;
  } Cas[] = {{u"10.1.2.3", u"/32;", 1},
             {u"10.1.2.0", u"/23;", 10},
             {u"192.168.0.0", u"/13;", 20},
             {u"255.0.255.0", u"/24;", 9},
             {u"fd00::1:0", u"/112", 17}};
  for (const auto& LCas : Cas) {
    const String Adresse = QString::fromUtf16(LCas.Adresse);
    QTimer Pilote;
    QObject::connect(&Pilote, &QTimer::timeout, [&] {
      QLineEdit* const Editeur = Fiche->findChild<QLineEdit*>();
      if (!Editeur || !Editeur->isVisible()) return;
      Pilote.stop();
      Editeur->selectAll();
      Taper(Editeur, Adresse);
      EnvoyerTouche(Editeur, Qt::Key_Return);
    });
    Pilote.start(5);
    Cliquer(Fiche->EditBlocDebut());
    EXPECT_EQ(Fiche->EditBlocDebut().GetCaption(), Adresse);
    const QStringList Prefixes = Fiche->ComboMasque().GetItems();
    ASSERT_EQ(Prefixes.size(), LCas.Nombre) << Adresse.toStdString();
    EXPECT_TRUE(Prefixes.last().startsWith(QString::fromUtf16(LCas.PlusCourt))) << Prefixes.last().toStdString();
  }
  EXPECT_TRUE(Messages.Journal.isEmpty());
}

TEST_F(FicheAjoutePlageIP, UneAdresseInvalideNeChangeRien) {
  Fiche->SaisirAdresseBloc(u"10.1.2.3"_s);
  for (const String& Texte : {u"1.2.3"_s, u"1.2.3.256"_s, u"fe80::1::2"_s, u"abc"_s}) {
    Fiche->SaisirAdresseBloc(Texte);
    Fiche->SaisirAdressePlage(Texte, false);
  }
  EXPECT_EQ(Messages.Journal, QStringList(8, u"Adresse invalide | "_s));
  EXPECT_EQ(BlocIpEnChaine(Fiche->GetBloc(), TypeFormatIPv6::fiCompact), u"10.1.2.3/32"_s);
  EXPECT_TRUE(Fiche->GetPlage().Debut.isEmpty());
}

// "Valider" takes the mode shown; back in block mode it waits for a new address, a prefix is not enough.
TEST_F(FicheAjoutePlageIP, ValiderSelonLeMode) {
  Fiche->SaisirAdresseBloc(u"10.0.0.128"_s);
  Fiche->ChoisirMasque(7);
  Fiche->SetModePlage(true);
  EXPECT_FALSE(Fiche->BtnValider().GetEnabled());
  Fiche->SaisirAdressePlage(u"10.0.1.0"_s, false);
  Fiche->SaisirAdressePlage(u"10.0.1.255"_s, true);
  TypeEditionBlocsIp Edition;
  Edition.BlocsIp = {Bloc(u"10.0.0.0"_s, 25), Bloc(u"192.168.0.0"_s, 16)};
  Fiche->AjouterBlocs(Edition);
  EXPECT_EQ(Noms(Edition.BlocsIp), (QStringList{u"10.0.0.0/25"_s, u"10.0.1.0/24"_s, u"192.168.0.0/16"_s}));

  Fiche->SetModePlage(false);
  EXPECT_FALSE(Fiche->BtnValider().GetEnabled());
  Fiche->ChoisirMasque(0);
  EXPECT_FALSE(Fiche->BtnValider().GetEnabled());
  Fiche->ChoisirMasque(7);
  Fiche->AjouterBlocs(Edition);
  // Touching blocks join: 10.0.0.0/25, 10.0.0.128/25 and 10.0.1.0/24 make 10.0.0.0/23.
  EXPECT_EQ(Noms(Edition.BlocsIp), (QStringList{u"10.0.0.0/23"_s, u"192.168.0.0/16"_s}));
}

// The list's edit: a new block merged in, an existing one replaced, cancelling leaves the list as it was.
TEST_F(FicheAjoutePlageIP, LEditionDUneListe) {
  TypeEditionBlocsIp Edition;
  Edition.BlocsIp = {Bloc(u"10.0.0.0"_s, 24), Bloc(u"fd00::"_s, 8)};
  Edition.ConstruireDonneesAffichage();
  EXPECT_EQ(Edition.NomsBlocsIp, (QStringList{u"10.0.0.0/24"_s, u"fd00::/8"_s}));
  EXPECT_EQ(Edition.HintsBlocsIp[0], u"Adresses IP de 10.0.0.0 à 10.0.0.255"_s);

  QuandModaleOuverte<TFicheAjoutePlageIP>([](TFicheAjoutePlageIP& AFiche) {
    AFiche.SaisirAdresseBloc(u"10.0.0.16"_s);
    AFiche.ChoisirMasque(4);
    AFiche.BtnValider().Click();
  });
  EXPECT_TRUE(Edition.EditerBlocIp(nullptr, Edition.NombreBlocsIp));
  EXPECT_EQ(Edition.NomsBlocsIp, (QStringList{u"10.0.0.0/24"_s, u"fd00::/8"_s}));

  QuandModaleOuverte<TFicheAjoutePlageIP>([](TFicheAjoutePlageIP& AFiche) {
    EXPECT_EQ(AFiche.ComboMasque().GetItemIndex(), 8);
    AFiche.ChoisirMasque(16);
    AFiche.BtnValider().Click();
  });
  EXPECT_TRUE(Edition.EditerBlocIp(nullptr, 0));
  EXPECT_EQ(Edition.NomsBlocsIp, (QStringList{u"10.0.0.0/16"_s, u"fd00::/8"_s}));
  EXPECT_EQ(Edition.NombreBlocsIp, 2);

  QuandModaleOuverte<TFicheAjoutePlageIP>([](TFicheAjoutePlageIP& AFiche) {
    AFiche.SaisirAdresseBloc(u"1.2.3.4"_s);
    AFiche.Close();
  });
  EXPECT_FALSE(Edition.EditerBlocIp(nullptr, -1));
  EXPECT_EQ(Edition.NomsBlocsIp, (QStringList{u"10.0.0.0/16"_s, u"fd00::/8"_s}));

  Edition.SupprimerBlocIp(5);
  Edition.SupprimerBlocIp(0);
  EXPECT_EQ(Edition.NomsBlocsIp, QStringList{u"fd00::/8"_s});
  EXPECT_EQ(Edition.NombreBlocsIp, 1);
}

}  // namespace
