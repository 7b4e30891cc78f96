/*
 * Checks how an application's distribution country is read from a one-line file, and what an
 * information object reports when that file is absent or not consulted. The table test writes each
 * case to one path in the temporary folder and hands it to the static reader. The second test
 * builds whole objects instead, and needs no distribution file to exist at the path the class
 * works out for itself.
 */
#include "application/InformationApplicationCommuneNorvik.h"

#include "plateforme/Encodage.h"
#include "support/DossierTemporaire.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using enum TypePaysDistribution;

class InformationApplicationCommuneNorvik : public TEssaiDossierTemporaire {
protected:
  // Truncation lets the cases share one path without leftovers from a longer one. The local QFile
  // closes on return, so the octets are on disk before the reader opens the path.
  QString Fichier(const QByteArray& AOctets) {
    const QString Nom = Chemin(u"admin.distrib"_s);
    QFile LFichier(Nom);
    EXPECT_TRUE(LFichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    LFichier.write(AOctets);
    return Nom;
  }
};

TEST_F(InformationApplicationCommuneNorvik, PaysDuFichierDeDistribution) {
  struct Cas {
    QByteArray Octets;
    bool Lu;
    TypePaysDistribution Pays;
  };
  for (const Cas& C : {
           // Accepted lines show that letter case, outer blanks, the line end and a leading UTF-8
           // or UTF-16 mark do not matter; blanks around the equals sign do.
           Cas{"PAYSDISTRIBUTION=SUISSE", true, SUISSE},
           Cas{"  paysdistribution=belgique \r\n", true, BELGIQUE},
           Cas{"\xEF\xBB\xBFPAYSDISTRIBUTION=USA", true, USA},
           Cas{TEncoding::Unicode()->GetPreamble() + TEncoding::Unicode()->GetBytes(u"PAYSDISTRIBUTION=MAROC"_s), true,
               MAROC},
           Cas{"PAYSDISTRIBUTION=ESPAGNE", false, FRANCE},
           Cas{"PAYSDISTRIBUTION = ITALIE", false, FRANCE},
           Cas{"", false, FRANCE},
       }) {
    // No accepted case expects FRANCE, so a successful read must have changed the variable, while
    // a refused one must end with it.
    TypePaysDistribution Pays = FRANCE;
    EXPECT_EQ(TInformationApplicationCommuneNorvik::LirePaysDistribution(Fichier(C.Octets), Pays), C.Lu)
        << C.Octets.toStdString();
    EXPECT_EQ(Pays, C.Pays) << C.Octets.toStdString();
  }
  TypePaysDistribution Pays = FRANCE;
  EXPECT_FALSE(TInformationApplicationCommuneNorvik::LirePaysDistribution(Chemin(u"absent.distrib"_s), Pays));
}

// Without the file, the default country, marked as such; not reading it, the default unmarked.
TEST_F(InformationApplicationCommuneNorvik, PaysParDefaut) {
  ASSERT_FALSE(QFile::exists(TInformationApplicationCommuneNorvik::NomFichierDistribution()));
  const IRef<IInformationApplication> SansFichier(Creer<TInformationApplicationCommuneNorvik>(
      TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, true, CANADA));
  EXPECT_EQ(SansFichier->GetPaysDistribution(), CANADA);
  EXPECT_TRUE(SansFichier->GetPaysDistributionParDefaut());
  const IRef<IInformationApplication> SansLecture(Creer<TInformationApplicationCommuneNorvik>(
      TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, false, CANADA));
  EXPECT_EQ(SansLecture->GetPaysDistribution(), CANADA);
  EXPECT_FALSE(SansLecture->GetPaysDistributionParDefaut());
  EXPECT_EQ(SansLecture->GetCodeProduit(), u"KIV"_s);
  EXPECT_TRUE(TInformationApplicationCommuneNorvik::NomFichierDistribution().endsWith(u"/tests_application.distrib"_s));
}

}  // namespace
