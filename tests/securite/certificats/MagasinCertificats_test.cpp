/*
 * Checks certificate stores kept as folders of files: where a store lies, what survives a write
 * and a new read, the searches and the removal. Ajouter writes a file and returns the stored
 * certificate, whose context names that file; GetCertificats reads the folder again, so files
 * placed there by other means count too. The tests follow both sides, looking at the objects
 * returned and at the files on disk.
 */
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
  // The serial and subject tell the certificates of a test apart; without AAvecCle the certificate
  // has its public part alone.
  static IRef<ICertificat> Certificat(long ASerie, const char* ASujet, bool AAvecCle = true) {
    TOptionsCertificatEssai Options;
    Options.Serie = ASerie;
    Options.Sujet = ASujet;
    Options.AvecClePrivee = AAvecCle;
    return CreerCertificat(CreerCertificatEssai(Options));
  }

  // The mask keeps the permission bits and drops the file type: 0100600 becomes 0600.
  static mode_t Mode(const String& AChemin) {
    struct stat Etat {};
    ::stat(QFile::encodeName(AChemin).constData(), &Etat);
    return Etat.st_mode & 0777;
  }
};

}  // namespace

TEST_F(MagasinCertificats, DossiersDesMagasins) {
  // A store's handle is the path of its folder. The flag chooses between the user's folders and
  // the machine's.
  EXPECT_EQ(OuvrirMagasinSysteme(u"MY"_s, false)->GetHandle(), Chemin(u"config/norvik/registre/certificats/MY"_s));
  EXPECT_EQ(OuvrirMagasinSysteme(u"ROOT"_s, true)->GetHandle(), Chemin(u"machine/certificats/ROOT"_s));
  // Opening a store creates its folder when it is absent.
  EXPECT_TRUE(QDir(Chemin(u"machine/certificats/ROOT"_s)).exists());

  // No folder can be created under /proc, even by root, so the opening must fail. The variable
  // stays changed from here on, hence its place at the end.
  qputenv("NORVIK_REGISTRE_MACHINE", "/proc/interdit");
  EXPECT_LEVE(OuvrirMagasinSysteme(u"CA"_s, true), Exception,
              CommencePar(u"Impossible d'ouvrir le magasin de certificats \"CA\" [0x"_s));
}

// A stored certificate keeps its key and friendly name; its file is readable by its owner alone, or as the
// rights given say; adding it again replaces it.
TEST_F(MagasinCertificats, AjoutEtRelecture) {
  const IRef<IMagasinCertificats> Magasin = OuvrirMagasinSysteme(u"MY"_s, false);
  const IRef<ICertificat> Source = Certificat(1, "CN=Serveur un");
  // Set before Ajouter, which reads the name from the source's context.
  Source->GetContexte(false)->NomConvivial = u"Serveur n°1"_s;
  const IRef<ICertificat> Stocke = Magasin->Ajouter(*Source, String());
  const String Fichier = Stocke->GetContexte(false)->Fichier;
  EXPECT_EQ(Mode(Fichier), 0600u);
  EXPECT_TRUE(Stocke->PossedeClePrivee());
  EXPECT_EQ(Stocke->GetNomConvivial(), u"Serveur n°1"_s);
  // PKCS#1 v1.5 signatures are deterministic, so equal signatures show that the stored key is the
  // source's.
  EXPECT_EQ(Stocke->Signer("x", PH_SHA256), Source->Signer("x", PH_SHA256));

  // Full access for the owner (OW) and read for users (BU) become 0644: read and write for the
  // owner, read for group and others.
  Magasin->Ajouter(*Source, u"D:(A;;GA;;;OW)(A;;GR;;;BU)"_s);
  EXPECT_EQ(Mode(Fichier), 0644u);
  Magasin->Ajouter(*Certificat(2, "CN=Racine", false), String());
  const QList<IRef<ICertificat>> Tous = Magasin->GetCertificats();
  // Two and not three, since the second Ajouter of Source replaced the first.
  ASSERT_EQ(Tous.size(), 2);
  // Holds in whichever order the store lists them: the root was added without a key.
  EXPECT_FALSE(Tous[0]->PossedeClePrivee() && Tous[1]->PossedeClePrivee());

  // A PEM file dropped into the folder is read too; an unreadable file is skipped.
  QFile Pem(Magasin->GetHandle() + u"/zz.pem"_s);
  ASSERT_TRUE(Pem.open(QIODevice::WriteOnly));
  BIO* Flux = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(Flux, Certificat(3, "CN=Depose")->GetContexte(false)->Certificat);
  char* Donnees = nullptr;
  Pem.write(Donnees, BIO_get_mem_data(Flux, &Donnees));
  BIO_free(Flux);
  Pem.close();
  QFile Abime(Magasin->GetHandle() + u"/abime.p12"_s);
  ASSERT_TRUE(Abime.open(QIODevice::WriteOnly));
  Abime.write("rien");
  Abime.close();
  EXPECT_EQ(Magasin->GetCertificats().size(), 3);
  // Accents count in this search, case does not: "dépose" misses "Depose" but "DEPOSE" finds it.
  EXPECT_TRUE(Magasin->ChercherParSujet(u"dépose"_s) == nullptr);
  EXPECT_TRUE(Magasin->ChercherParSujet(u"DEPOSE"_s));
}

TEST_F(MagasinCertificats, Recherches) {
  const IRef<IMagasinCertificats> Magasin = OuvrirMagasinSysteme(u"CA"_s, true);
  const IRef<ICertificat> Un = Certificat(0x0102, "C=FR,O=Norvik,CN=Un");
  Magasin->Ajouter(*Un, String());
  Magasin->Ajouter(*Certificat(0x0203, "C=FR,O=Norvik,CN=Deux"), String());

  for (const TPseudoHandle Algorithme : {PH_MD5, PH_SHA1, PH_SHA256}) {
    // No algorithm is passed; the length tells it: 16 bytes for MD5, 20 for SHA-1, 32 for SHA-256.
    const IRef<ICertificat> Trouve = Magasin->ChercherParEmpreinte(Un->GetEmpreinte(Algorithme));
    ASSERT_TRUE(Trouve) << Algorithme;
    EXPECT_EQ(Trouve->GetNomSujet(TypeChaineNom::SimpleName), u"FR, Norvik, Un"_s);
  }
  // Twenty bytes are a possible SHA-1, so no match gives null. Twenty-four fit none of the
  // digests, and that throws.
  EXPECT_TRUE(Magasin->ChercherParEmpreinte(TBytes(20, '\0')) == nullptr);
  EXPECT_LEVE(Magasin->ChercherParEmpreinte(TBytes(24, '\0')), Exception,
              u"La valeur de hachage n'a pas la taille attendue"_s);
  // A part of the subject is enough, label included, and case is ignored.
  EXPECT_EQ(Magasin->ChercherParSujet(u"cn=deux"_s)->GetNomSujet(TypeChaineNom::X500Name),
            u"C=FR, O=Norvik, CN=Deux"_s);
  EXPECT_TRUE(Magasin->ChercherParSujet(u"Trois"_s) == nullptr);

  // The issuer may be written in either order.
  const TBytes Serie("\x03\x02");
  // Bytes 03 02 give 0x0203, the serial of Deux. The test certificates are their own issuers, so
  // its subject serves as the issuer's name.
  EXPECT_EQ(Magasin->ChercherParEmetteurEtNumeroSerie(u"C=FR, O=Norvik, CN=Deux"_s, Serie)
                ->GetNomSujet(TypeChaineNom::SimpleName),
            u"FR, Norvik, Deux"_s);
  EXPECT_TRUE(Magasin->ChercherParEmetteurEtNumeroSerie(u"CN=Deux, O=Norvik, C=FR"_s, Serie));
  // Name and serial must belong to the same certificate: this is the name of Un with the serial of
  // Deux.
  EXPECT_TRUE(Magasin->ChercherParEmetteurEtNumeroSerie(u"CN=Un, O=Norvik, C=FR"_s, Serie) == nullptr);
}

TEST_F(MagasinCertificats, Suppression) {
  const IRef<IMagasinCertificats> Magasin = OuvrirMagasinSysteme(u"MY"_s, false);
  const IRef<ICertificat> Stocke = Magasin->Ajouter(*Certificat(7, "CN=Sept"), String());
  // The path must be taken now, because Supprimer leaves Stocke without a context.
  const String Fichier = Stocke->GetContexte(false)->Fichier;
  Magasin->Supprimer(*Stocke);
  EXPECT_EQ(Stocke->GetContexte(false), nullptr);
  EXPECT_FALSE(QFile::exists(Fichier));
  EXPECT_TRUE(Magasin->GetCertificats().isEmpty());
  // This certificate was never added to the store, so there is nothing to remove, and the call
  // throws instead of passing in silence.
  EXPECT_LEVE(Magasin->Supprimer(*Certificat(8, "CN=Huit")), Exception,
              CommencePar(u"Échec de la suppression d'un certificat d'un magasin de certificats [0x00000002] : "_s));
}
