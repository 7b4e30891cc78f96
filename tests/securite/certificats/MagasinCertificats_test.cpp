#include "securite/certificats/MagasinCertificats.h"

#include "support/CertificatsEssai.h"
#include "support/Environnement.h"
#include "support/Leve.h"
#include "securite/chiffrement/Hachage.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

class MagasinCertificats : public TEssaiEnvironnementPrive {
protected:
  static IRef<ICertificat> Certificat(long ASerie, const char* ASujet, bool AAvecCle = true) {
    TOptionsCertificatEssai options;
    options.Serie = ASerie;
    options.Sujet = ASujet;
    options.AvecClePrivee = AAvecCle;
    return CreerCertificat(CreerCertificatEssai(options));
  }

  static mode_t Mode(const String& AChemin) {
    struct stat etat {};
    ::stat(QFile::encodeName(AChemin).constData(), &etat);
    return etat.st_mode & 0777;
  }
};

} // namespace

TEST_F(MagasinCertificats, DossiersDesMagasins) {
  EXPECT_EQ(OuvrirMagasinSysteme(u"MY"_s, false)->GetHandle(),
            Chemin(u"config/norvik/registre/certificats/MY"_s));
  EXPECT_EQ(OuvrirMagasinSysteme(u"ROOT"_s, true)->GetHandle(), Chemin(u"machine/certificats/ROOT"_s));
  EXPECT_TRUE(QDir(Chemin(u"machine/certificats/ROOT"_s)).exists());

  qputenv("NORVIK_REGISTRE_MACHINE", "/proc/interdit");
  EXPECT_LEVE(OuvrirMagasinSysteme(u"CA"_s, true), Exception,
              CommencePar(u"Impossible d'ouvrir le magasin de certificats \"CA\" [0x"_s));
}

// A stored certificate keeps its key and friendly name; its file is readable by its owner alone, or as the
// rights given say; adding it again replaces it.
TEST_F(MagasinCertificats, AjoutEtRelecture) {
  const IRef<IMagasinCertificats> magasin = OuvrirMagasinSysteme(u"MY"_s, false);
  const IRef<ICertificat> source = Certificat(1, "CN=Serveur un");
  source->GetContexte(false)->NomConvivial = u"Serveur n°1"_s;
  const IRef<ICertificat> stocke = magasin->Ajouter(*source, String());
  const String fichier = stocke->GetContexte(false)->Fichier;
  EXPECT_EQ(Mode(fichier), 0600u);
  EXPECT_TRUE(stocke->PossedeClePrivee());
  EXPECT_EQ(stocke->GetNomConvivial(), u"Serveur n°1"_s);
  EXPECT_EQ(stocke->Signer("x", PH_SHA256), source->Signer("x", PH_SHA256));

  magasin->Ajouter(*source, u"D:(A;;GA;;;OW)(A;;GR;;;BU)"_s);
  EXPECT_EQ(Mode(fichier), 0644u);
  magasin->Ajouter(*Certificat(2, "CN=Racine", false), String());
  const QList<IRef<ICertificat>> tous = magasin->GetCertificats();
  ASSERT_EQ(tous.size(), 2);
  EXPECT_FALSE(tous[0]->PossedeClePrivee() && tous[1]->PossedeClePrivee());

  // A PEM file dropped into the folder is read too; an unreadable file is skipped.
  QFile pem(magasin->GetHandle() + u"/zz.pem"_s);
  ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
  BIO* flux = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(flux, Certificat(3, "CN=Depose")->GetContexte(false)->Certificat);
  char* donnees = nullptr;
  pem.write(donnees, BIO_get_mem_data(flux, &donnees));
  BIO_free(flux);
  pem.close();
  QFile abime(magasin->GetHandle() + u"/abime.p12"_s);
  ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
  abime.write("rien");
  abime.close();
  EXPECT_EQ(magasin->GetCertificats().size(), 3);
  EXPECT_TRUE(magasin->ChercherParSujet(u"dépose"_s) == nullptr);
  EXPECT_TRUE(magasin->ChercherParSujet(u"DEPOSE"_s));
}

TEST_F(MagasinCertificats, Recherches) {
  const IRef<IMagasinCertificats> magasin = OuvrirMagasinSysteme(u"CA"_s, true);
  const IRef<ICertificat> un = Certificat(0x0102, "C=FR,O=Norvik,CN=Un");
  magasin->Ajouter(*un, String());
  magasin->Ajouter(*Certificat(0x0203, "C=FR,O=Norvik,CN=Deux"), String());

  for (const TPseudoHandle algorithme : {PH_MD5, PH_SHA1, PH_SHA256}) {
    const IRef<ICertificat> trouve = magasin->ChercherParEmpreinte(un->GetEmpreinte(algorithme));
    ASSERT_TRUE(trouve) << algorithme;
    EXPECT_EQ(trouve->GetNomSujet(TypeChaineNom::SimpleName), u"FR, Norvik, Un"_s);
  }
  EXPECT_TRUE(magasin->ChercherParEmpreinte(TBytes(20, '\0')) == nullptr);
  EXPECT_LEVE(magasin->ChercherParEmpreinte(TBytes(24, '\0')), Exception,
              u"La valeur de hachage n'a pas la taille attendue"_s);
  EXPECT_EQ(magasin->ChercherParSujet(u"cn=deux"_s)->GetNomSujet(TypeChaineNom::X500Name),
            u"C=FR, O=Norvik, CN=Deux"_s);
  EXPECT_TRUE(magasin->ChercherParSujet(u"Trois"_s) == nullptr);

  // The issuer may be written in either order.
  const TBytes serie("\x03\x02");
  EXPECT_EQ(magasin->ChercherParEmetteurEtNumeroSerie(u"C=FR, O=Norvik, CN=Deux"_s, serie)
                ->GetNomSujet(TypeChaineNom::SimpleName),
            u"FR, Norvik, Deux"_s);
  EXPECT_TRUE(magasin->ChercherParEmetteurEtNumeroSerie(u"CN=Deux, O=Norvik, C=FR"_s, serie));
  EXPECT_TRUE(magasin->ChercherParEmetteurEtNumeroSerie(u"CN=Un, O=Norvik, C=FR"_s, serie) == nullptr);
}

TEST_F(MagasinCertificats, Suppression) {
  const IRef<IMagasinCertificats> magasin = OuvrirMagasinSysteme(u"MY"_s, false);
  const IRef<ICertificat> stocke = magasin->Ajouter(*Certificat(7, "CN=Sept"), String());
  const String fichier = stocke->GetContexte(false)->Fichier;
  magasin->Supprimer(*stocke);
  EXPECT_EQ(stocke->GetContexte(false), nullptr);
  EXPECT_FALSE(QFile::exists(fichier));
  EXPECT_TRUE(magasin->GetCertificats().isEmpty());
  EXPECT_LEVE(magasin->Supprimer(*Certificat(8, "CN=Huit")), Exception,
              CommencePar(u"Échec de la suppression d'un certificat d'un magasin de certificats [0x00000002] : "_s));
}
