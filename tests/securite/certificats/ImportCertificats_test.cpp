/*
 * Imports PEM, DER and PKCS#12 files into a store and checks what it then holds, as well as the
 * failures that must leave it empty. Ecrire puts the bytes in the test's private folder,
 * ImporterFichierCertificats reads them from there, and Sujets turns the certificates into texts
 * that show name, order and presence of a key in one comparison.
 */
#include "securite/certificats/ImportCertificats.h"

#include "support/Environnement.h"
#include "support/FichiersCertificatsEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

class ImportCertificats : public TEssaiEnvironnementPrive {
protected:
  // Returns the full path for the importer. The QFile closes as the function returns, so the bytes
  // are on disk before they are read. An ASSERT could not be used here, since it needs a function
  // returning void.
  String Ecrire(const String& ANom, const QByteArray& AOctets) {
    const String Fichier = Chemin(ANom);
    QFile Sortie(Fichier);
    EXPECT_TRUE(Sortie.open(QIODevice::WriteOnly));
    Sortie.write(AOctets);
    return Fichier;
  }

  // A certificate with its private key reads "serveur.norvik.test+clé", one without it just
  // "Autorite Norvik".
  static QStringList Sujets(const QList<IRef<ICertificat>>& ACertificats) {
    QStringList Resultat;
    for (const IRef<ICertificat>& Certificat : ACertificats)
      Resultat << Certificat->GetNomSujet(TypeChaineNom::SimpleName) +
                      (Certificat->PossedeClePrivee() ? u"+clé"_s : u""_s);
    return Resultat;
  }

  TFichiersCertificatsEssai FFichiers;
};

}  // namespace

// Every certificate of the file goes into the store given, the chain's included; none into ROOT or CA.
TEST_F(ImportCertificats, FichiersDansLeMagasinDonne) {
  struct LCas {
    const char* Nom;
    QByteArray Octets;
    const char* MotDePasse;
    TypeFichierCertificats Genre;
    QStringList Sujets;
  };
  // The server's certificate comes first with its key, then its authority without one. The file
  // built with a null password must open with an empty one.
  const LCas Cas[] = {
      {"serveur.pem",
       FFichiers.Pem("s3cret"),
       "s3cret",
       TypeFichierCertificats::fcPem,
       {u"serveur.norvik.test+clé"_s, u"Autorite Norvik"_s}},
      {"autorite.cer", FFichiers.Der(), "", TypeFichierCertificats::fcDer, {u"Autorite Norvik"_s}},
      {"serveur.p12",
       FFichiers.Pkcs12("p@ss"),
       "p@ss",
       TypeFichierCertificats::fcPkcs12,
       {u"serveur.norvik.test+clé"_s, u"Autorite Norvik"_s}},
      {"vide.p12",
       FFichiers.Pkcs12(nullptr),
       "",
       TypeFichierCertificats::fcPkcs12,
       {u"serveur.norvik.test+clé"_s, u"Autorite Norvik"_s}},
  };
  for (const LCas& C : Cas) {
    const String Nom = String::fromUtf8(C.Nom);
    // Each case has a store of its own, named after its file, so the counts below do not add up
    // from one case to the next.
    const IRef<IMagasinCertificats> Magasin = OuvrirMagasinSysteme(u"IMPORT-"_s + Nom, false);
    // The kind is found from the bytes alone; the file name is not passed.
    EXPECT_EQ(GenreFichierCertificats(C.Octets), C.Genre) << C.Nom;
    const QList<IRef<ICertificat>> Stockes =
        ImporterFichierCertificats(Ecrire(Nom, C.Octets), String::fromUtf8(C.MotDePasse), *Magasin);
    EXPECT_EQ(Sujets(Stockes), C.Sujets) << C.Nom;
    // Just the number is compared, which leaves the store free to list them in another order.
    EXPECT_EQ(Sujets(Magasin->GetCertificats()).size(), C.Sujets.size()) << C.Nom;
  }
  // Reads the serveur.p12 that the loop wrote, so it must come after it. The first certificate is
  // the server's, which carries the friendly name.
  EXPECT_EQ(ImporterFichierCertificats(Chemin(u"serveur.p12"_s), u"p@ss"_s, *OuvrirMagasinSysteme(u"MY"_s, true))
                .first()
                ->GetNomConvivial(),
            u"Serveur web"_s);
  for (const bool Machine : {false, true})
    for (const String& Nom : {u"ROOT"_s, u"CA"_s})
      EXPECT_TRUE(OuvrirMagasinSysteme(Nom, Machine)->GetCertificats().isEmpty()) << Nom.toStdString();
}

// A failure writes nothing and says why.
TEST_F(ImportCertificats, Echecs) {
  struct LCas {
    String Fichier;
    const char* MotDePasse;
    String Message;
  };
  const String Pkcs = Ecrire(u"serveur.p12"_s, FFichiers.Pkcs12("p@ss"));
  const String PemChiffre = Ecrire(u"serveur.pem"_s, FFichiers.Pem("s3cret"));
  const String Texte = Ecrire(u"notes.txt"_s, "ni PEM ni DER");
  // A missing password gives the same message as a wrong one, for PKCS#12 and for an encrypted key
  // in PEM.
  const LCas Cas[] = {
      {Pkcs, "faux", u"Le mot de passe du fichier \"%1\" est incorrect."_s.arg(Pkcs)},
      {Pkcs, "", u"Le mot de passe du fichier \"%1\" est incorrect."_s.arg(Pkcs)},
      {PemChiffre, "", u"Le mot de passe du fichier \"%1\" est incorrect."_s.arg(PemChiffre)},
      {Texte, "", u"Le fichier \"%1\" ne contient aucun certificat lisible (PEM, DER ou PKCS#12)."_s.arg(Texte)},
      {Chemin(u"absent.pem"_s), "",
       u"Impossible de lire le fichier \"%1\" : No such file or directory"_s.arg(Chemin(u"absent.pem"_s))},
  };
  const IRef<IMagasinCertificats> Magasin = OuvrirMagasinSysteme(u"MY"_s, false);
  for (const LCas& C : Cas)
    EXPECT_LEVE(ImporterFichierCertificats(C.Fichier, String::fromUtf8(C.MotDePasse), *Magasin), Exception, C.Message);
  // The cases share one store, so this single check covers them together.
  EXPECT_TRUE(Magasin->GetCertificats().isEmpty());
}
