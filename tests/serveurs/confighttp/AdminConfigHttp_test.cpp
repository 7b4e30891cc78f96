// The relays' listening settings: what the page reads in its own process, and every change carried out by the
// administration helper, run directly as root with a test configuration over a private machine folder.
#include "serveurs/confighttp/AdminConfigHttp.h"

#include "securite/certificats/MagasinCertificats.h"
#include "securite/chiffrement/HandlesAlgorithmes.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <QFile>
#include <QFileInfo>

#include <netinet/in.h>
#include <sys/stat.h>

namespace {

// The default thumbprint has the 20 bytes of a SHA-1 and belongs to no certificate made by these
// tests; in hexadecimal it is forty times the digit 1, as seen in the expected messages.
TypeLiaisonCertificat Liaison(int AFamille, const char16_t* AAdresse, Word APort, const String& AHote = {},
                              const TBytes& AEmpreinte = TBytes(20, '\x11')) {
  TypeLiaisonCertificat Resultat;
  Resultat.MasqueReseau = AdresseSocketDepuisChaine(AFamille, String::fromUtf16(AAdresse));
  // The address text carries no port, and each family stores it in its own structure, hence one
  // setter for each.
  if (AFamille == AF_INET) SetPortAdresseIPv4(Resultat.MasqueReseau, APort);
  if (AFamille == AF_INET6) SetPortAdresseIPv6(Resultat.MasqueReseau, APort);
  Resultat.Hote = AHote;
  Resultat.EmpreinteCertificat = AEmpreinte;
  Resultat.AppId = AppIdLiaisonsNorvik;
  Resultat.NomMagasin = u"MY"_s;
  return Resultat;
}

// Keeps the order of the list, so that comparing the result checks the sorting as well as the
// content.
QStringList Prefixes(const QList<TypeReservationUrl>& AReservations) {
  QStringList Resultat;
  for (const TypeReservationUrl& Reservation : AReservations)
    Resultat.append(Reservation.PrefixeUrl);
  return Resultat;
}

class TAdminConfigHttpEssai : public TEssaiEnvironnementPrive {
protected:
  // The helper as root over this test's machine folder, the relays' account "daemon".
  TAdminConfigHttp Admin() const {
    // The helper takes its machine folder and account from config.json. Rewriting that file
    // between two calls on the same object therefore changes the outcome, which LiaisonsRefusees
    // uses.
    return TAdminConfigHttp(TStockConfigHttp(),
                            TAppelAideAdmin({QStringLiteral(AIDE_ADMIN), u"--config"_s, Chemin(u"config.json"_s)}));
  }

  void PreparerAide() {
    // GTEST_SKIP only leaves this method, so each caller has to test IsSkipped and return by
    // itself before going on.
    if (::geteuid() != 0) GTEST_SKIP() << "l'assistant d'administration ne s'essaie qu'en root";
    QFile Config(Chemin(u"config.json"_s));
    ASSERT_TRUE(Config.open(QIODevice::WriteOnly));
    // The file is closed when Config goes out of scope, so the content is complete before the
    // helper is started.
    Config.write(u"{\"Machine\": \"%1\", \"Compte\": \"daemon\"}"_s.arg(Chemin(u"machine"_s)).toUtf8());
  }

  // A server certificate in the machine's store "MY", its authority in "ROOT".
  IRef<ICertificat> CertificatServeur() {
    // Creating a binding checks the certificate as a server's, chain included, so its root has to
    // be installed first.
    const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai"));
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
    const IRef<ICertificat> Serveur = CreerCertificat(CreerCertificatSigne(OptionsServeur(), Racine.get()));
    return OuvrirMagasinSysteme(u"MY"_s, true)->Ajouter(*Serveur, {});
  }
};

}  // namespace

TEST(ComparateurReservationsUrl, OrdreAffichage) {
  QList<TypeReservationUrl> Reservations;
  for (const char16_t* Prefixe :
       {u"http://*:80/", u"http://srv:80/", u"http://+:80/b/", u"http://+:80/a/", u"http://+:8080/", u"https://*:443/"})
    Reservations.append(TypeReservationUrl::De(String::fromUtf16(Prefixe), {}));
  TAdminConfigHttp::TrierListeReservationsUrl(Reservations);
  EXPECT_EQ(Prefixes(Reservations), (QStringList{u"https://*:443/"_s, u"http://+:80/a/"_s, u"http://+:80/b/"_s,
                                                 u"http://+:8080/"_s, u"http://srv:80/"_s, u"http://*:80/"_s}));
}

TEST(AdminConfigHttp, SddlEnClair) {
  struct Cas {
    const char* Nom;
    const char16_t* Sddl;
    bool AvecSddl;
    QString Texte;
  };
  // The rows fix the reading of the rights: GX is listening, GW delegating, GA both and GR
  // reading, with A granting and D refusing. A missing DACL gives no rights, a null one unlimited
  // rights. A combined mask such as GXGW or a malformed text gives an empty string. When the SDDL
  // is asked for, it is appended after a blank line even if nothing could be read from it.
  const Cas LCas[] = {
      {"écouter", u"D:(A;;GX;;;BU)", false, u"BUILTIN\\Utilisateurs peut écouter"_s},
      {"deux entrées", u"D:(A;;GA;;;SY)(D;;GW;;;WD)", false,
       u"AUTORITE NT\\Système peut écouter et déléguer\r\nTout le monde ne peut pas déléguer"_s},
      {"refus total", u"D:(D;;GA;;;AN)", false, u"AUTORITE NT\\ANONYMOUS LOGON ne peut ni écouter, ni déléguer"_s},
      {"lire, par son SID", u"D:(A;;GR;;;S-1-5-32-544)", false, u"BUILTIN\\Administrateurs peut lire"_s},
      {"sans DACL", u"O:BA", false, u"Aucun droit"_s},
      {"DACL nulle", u"D:NO_ACCESS_CONTROL", false, u"Droits illimités"_s},
      {"autre masque", u"D:(A;;GXGW;;;BU)", false, QString()},
      {"invalide", u"D:(A;;GX;;", false, QString()},
      {"invalide avec SDDL", u"D:(A;;GX;;", true, u"\r\n\r\nSDDL : D:(A;;GX;;"_s},
      {"avec SDDL", u"D:(A;;GX;;;BU)", true, u"BUILTIN\\Utilisateurs peut écouter\r\n\r\nSDDL : D:(A;;GX;;;BU)"_s},
  };
  for (const Cas& LCasCourant : LCas) {
    SCOPED_TRACE(LCasCourant.Nom);
    EXPECT_EQ(TAdminConfigHttp::SddlEnClair(String::fromUtf16(LCasCourant.Sddl), LCasCourant.AvecSddl),
              LCasCourant.Texte);
  }
}

TEST(LiaisonCertificat, ChampsCalcules) {
  struct Cas {
    const char* Nom;
    TypeLiaisonCertificat Liaison;
    QString Hote;
  };
  const Cas LCas[] = {
      {"IPv4 par défaut", Liaison(AF_INET, u"0.0.0.0", 443), u"Hôte par défaut pour IP v4"_s},
      {"IPv4", Liaison(AF_INET, u"10.1.2.3", 443), u"Masque réseau IP v4 : 10.1.2.3"_s},
      {"IPv6 par défaut", Liaison(AF_INET6, u"::", 8443), u"Hôte par défaut pour IP v6"_s},
      {"IPv6", Liaison(AF_INET6, u"fe80::1", 8443), u"Masque réseau IP v6 : fe80::1"_s},
      {"hôte", Liaison(AF_INET, u"0.0.0.0", 443, u"relais.exemple.fr"_s), u"relais.exemple.fr"_s},
  };
  // Iterates over copies, because MajChampsCalcules modifies the binding and the table is
  // constant.
  for (Cas LCasCourant : LCas) {
    SCOPED_TRACE(LCasCourant.Nom);
    // Nothing is supplied to find the certificate with, so its subject falls back to a text
    // holding the thumbprint.
    LCasCourant.Liaison.MajChampsCalcules({});
    EXPECT_EQ(LCasCourant.Liaison.StrHote, LCasCourant.Hote);
    EXPECT_EQ(LCasCourant.Liaison.StrPortTcp, String::number(LCasCourant.Liaison.PortTcp()));
    EXPECT_EQ(LCasCourant.Liaison.ObjetCertificat,
              u"Certificat introuvable 1111111111111111111111111111111111111111"_s);
  }
}

TEST(DemandeConfigHttp, AllerRetourEtRefus) {
  TypeDemandeConfigHttp Demande;
  Demande.Genre = TypeGenreDemandeConfigHttp::dchCreerLiaison;
  // The host and the password contain the semicolon that ends a field, and the host a backslash
  // too, so the round trip fails if either is not protected.
  Demande.Liaison = Liaison(AF_INET6, u"::1", 8443, u"a;b\\c"_s);
  // The explicit length is needed because the data starts with a zero byte, where a plain C string
  // would end.
  Demande.Certificats = TBytes("\x00\x01;\\", 4);
  Demande.MotDePasse = u"p;w"_s;
  const TypeDemandeConfigHttp Relue = DecoderDemandeConfigHttp(EncoderDemandeConfigHttp(Demande));
  EXPECT_EQ(Relue.Genre, Demande.Genre);
  // Comparing the text form checks family, address and port together.
  EXPECT_EQ(AdresseSocketEnChaine(Relue.Liaison.MasqueReseau), u"[::1]:8443"_s);
  EXPECT_EQ(Relue.Liaison.Hote, Demande.Liaison.Hote);
  EXPECT_EQ(Relue.Liaison.EmpreinteCertificat, Demande.Liaison.EmpreinteCertificat);
  EXPECT_EQ(Relue.Liaison.AppId, AppIdLiaisonsNorvik);
  EXPECT_EQ(Relue.Certificats, Demande.Certificats);
  EXPECT_EQ(Relue.MotDePasse, Demande.MotDePasse);

  const String Texte = EncoderDemandeConfigHttp(Demande);
  // Four damaged requests: an unknown kind, a header without fields, an address that cannot be
  // parsed and one field too many. They share a single message.
  for (const String& Mauvais : {String(Texte).replace(u"CreerLiaison"_s, u"Autre"_s), u"CHS1;"_s,
                                String(Texte).replace(u"::1"_s, u"x"_s), Texte + u"en trop;"_s})
    EXPECT_LEVE(DecoderDemandeConfigHttp(Mauvais), Exception, u"Demande de configuration HTTP incorrecte"_s);
  // Removing the last character leaves the final field without its end, which is reported as a
  // truncated string and not as an incorrect request.
  EXPECT_LEVE(DecoderDemandeConfigHttp(Texte.chopped(1)), Exception, u"Chaîne de caractères tronquée"_s);
}

// Without a helper to start, the settings are only read.
TEST_F(TAdminConfigHttpEssai, SansAideAccesRefuse) {
  // The path lies in this test's private folder, where no such program exists. Reading still works
  // and gives empty lists instead of an exception, and root is not needed.
  const TAdminConfigHttp Admin(TStockConfigHttp(), TAppelAideAdmin({Chemin(u"absent"_s)}));
  EXPECT_TRUE(Admin.AccesRefuse());
  EXPECT_TRUE(Admin.ListerReservationsUrl().isEmpty());
  EXPECT_TRUE(Admin.ListerLiaisonsCertificats().isEmpty());
  EXPECT_TRUE(Admin.IpV4Actif());
}

TEST_F(TAdminConfigHttpEssai, Reservations) {
  PreparerAide();
  if (IsSkipped()) return;
  TAdminConfigHttp LAdmin = Admin();
  EXPECT_FALSE(LAdmin.AccesRefuse());
  LAdmin.CreerReservation(TypeReservationUrl::De(u"https://+:443/"_s, u"D:(A;;GX;;;BU)"_s));
  LAdmin.CreerReservation(TypeReservationUrl::De(u"http://+:80/"_s, u"D:(A;;GX;;;BU)"_s));
  // The list comes back with https first, the same order as the display sort.
  EXPECT_EQ(Prefixes(LAdmin.ListerReservationsUrl()), (QStringList{u"https://+:443/"_s, u"http://+:80/"_s}));
  struct stat Etat {};
  ASSERT_EQ(::stat(QFile::encodeName(LAdmin.Stock().Dossier() + u"/reservations.json"_s).constData(), &Etat), 0);
  // The mask drops the file type from st_mode. The file belongs to root and others can only read
  // it, so changes have to go through the helper while any account can list the reservations.
  EXPECT_EQ(Etat.st_mode & 0777, 0644u);
  EXPECT_EQ(Etat.st_uid, 0u);

  struct Cas {
    const char* Nom;
    const char16_t* Prefixe;
    const char16_t* Sddl;
    QString Message;
  };
  const Cas LCas[] = {
      {"déjà réservé", u"http://+:80/", u"D:(A;;GX;;;BU)", u"Le préfixe d'URL http://+:80/ est déjà réservé."_s},
      {"sans barre finale", u"http://+:80", u"D:(A;;GX;;;BU)", u"Le préfixe d'URL http://+:80/ est déjà réservé."_s},
      {"autre protocole", u"http://+:443/", u"D:(A;;GX;;;BU)",
       u"Le prefixe d'URL http://+:443/ ne peut pas être réservé car le préfixe https://+:443/ est déjà réservé."_s},
      {"sans port", u"http://+/x/", u"D:(A;;GX;;;BU)",
       u"La réservation du préfixe d'URL http://+/x/ a échoué (0x00000057) : « http://+/x/ » n'est pas un préfixe "
       u"d'URL de la forme http://hôte:port/chemin/ ou https://hôte:port/chemin/"_s},
      {"autre schéma", u"ftp://+:21/", u"D:(A;;GX;;;BU)",
       u"La réservation du préfixe d'URL ftp://+:21/ a échoué (0x00000057) : « ftp://+:21/ » n'est pas un préfixe "
       u"d'URL de la forme http://hôte:port/chemin/ ou https://hôte:port/chemin/"_s},
      {"droits illisibles", u"http://+:81/", u"D:(A;;GX;;;XX)",
       u"La réservation du préfixe d'URL http://+:81/ a échoué (0x00000057) : Droits incorrects : "_s},
  };
  for (const Cas& LCasCourant : LCas) {
    SCOPED_TRACE(LCasCourant.Nom);
    // Only the beginning is compared, since the message about unreadable rights continues with a
    // detail.
    EXPECT_LEVE(LAdmin.CreerReservation(TypeReservationUrl::De(String::fromUtf16(LCasCourant.Prefixe),
                                                               String::fromUtf16(LCasCourant.Sddl))),
                Exception, CommencePar(LCasCourant.Message));
  }
  // Still the two reservations made at the start: none of the refusals wrote anything.
  EXPECT_EQ(LAdmin.ListerReservationsUrl().size(), 2);

  // Only the prefix is used for the search; the rights are left empty here and filled in from the
  // stored reservation.
  TypeReservationUrl Trouvee = TypeReservationUrl::De(u"http://+:80/"_s, {});
  EXPECT_TRUE(LAdmin.ChercherReservationParPrefixe(Trouvee));
  EXPECT_EQ(Trouvee.Sddl, u"D:(A;;GX;;;BU)"_s);
  LAdmin.SupprimerReservation(Trouvee);
  EXPECT_FALSE(LAdmin.PrefixeUrlDejaReserve(u"http://+:80/"_s));
  // Deleting twice is an error, and the helper's own reason follows the code in the message.
  EXPECT_LEVE(LAdmin.SupprimerReservation(Trouvee), Exception,
              u"La suppression de la réservation du préfixe d'URL http://+:80/ a échoué (0x00000001) : Refusé : Le "
              u"préfixe d'URL http://+:80/ n'est pas réservé"_s);
}

// A binding gets the certificate readable by all and its key by the relays' account alone; a port without a
// binding, or whose certificate is gone, does not pass the check.
TEST_F(TAdminConfigHttpEssai, Liaisons) {
  PreparerAide();
  if (IsSkipped()) return;
  TAdminConfigHttp LAdmin = Admin();
  const IRef<ICertificat> Certificat = CertificatServeur();
  const TBytes Empreinte = Certificat->GetEmpreinte(PH_SHA1);
  // The two bindings share address, port and certificate and differ only by host name, so they are
  // not duplicates.
  LAdmin.CreerLiaisonCertificat(Liaison(AF_INET, u"0.0.0.0", 8443, {}, Empreinte));
  LAdmin.CreerLiaisonCertificat(Liaison(AF_INET, u"0.0.0.0", 8443, u"Localhost"_s, Empreinte));

  // The binding with a host comes first and the default one second; the deletions at the end rely
  // on these positions. The host was given as "Localhost" and is returned in lower case.
  const QList<TypeLiaisonCertificat> Liaisons = LAdmin.ListerLiaisonsCertificats();
  ASSERT_EQ(Liaisons.size(), 2);
  EXPECT_EQ(Liaisons[0].StrHote, u"localhost"_s);
  EXPECT_EQ(Liaisons[1].StrHote, u"Hôte par défaut pour IP v4"_s);
  EXPECT_EQ(Liaisons[1].ObjetCertificat, u"Norvik essai, localhost"_s);
  // Passes simply by not throwing; the next call shows the refusal for a port without any binding.
  LAdmin.VerifierLiaisonsCertificatsAveclePort(8443);
  EXPECT_LEVE(LAdmin.VerifierLiaisonsCertificatsAveclePort(443), Exception,
              u"Aucune liaison avec un certificat n'a été définie pour le port 443."_s);

  const String Cle = LAdmin.Stock().FichierCle(Empreinte);
  struct stat Etat {};
  ASSERT_EQ(::stat(QFile::encodeName(Cle).constData(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0600u);
  // Uid 1 is the account "daemon" on Debian-like systems, the one named in config.json; with mode
  // 0600 the key is closed to the other ordinary accounts.
  EXPECT_EQ(Etat.st_uid, 1u);
  ASSERT_EQ(::stat(QFile::encodeName(LAdmin.Stock().FichierCertificat(Empreinte)).constData(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0644u);
  // The test's own folder opened to the other account, so that only the files' rights count.
  ::chmod(QFile::encodeName(Environnement.Dossier.path()).constData(), 0755);
  // The two attempts belong together: the unprivileged account can open the list of bindings under
  // the machine folder, but not the key.
  EXPECT_FALSE(ExecuterSansPrivileges([&] { return QFile(Cle).open(QIODevice::ReadOnly); }));
  EXPECT_TRUE(ExecuterSansPrivileges(
      [&] { return QFile(Chemin(u"machine/serveurhttp/liaisons.json"_s)).open(QIODevice::ReadOnly); }));

  // The key file is shared by bindings to the same certificate: it stays after the first deletion
  // because the second binding still uses it, and goes with the last one.
  LAdmin.SupprimerLiaisonCertificat(Liaisons[0]);
  EXPECT_TRUE(QFileInfo::exists(Cle));
  LAdmin.SupprimerLiaisonCertificat(Liaisons[1]);
  EXPECT_FALSE(QFileInfo::exists(Cle));
  EXPECT_TRUE(LAdmin.ListerLiaisonsCertificats().isEmpty());
}

// Each refusal of a binding: a French message, nothing written.
TEST_F(TAdminConfigHttpEssai, LiaisonsRefusees) {
  PreparerAide();
  if (IsSkipped()) return;
  TAdminConfigHttp LAdmin = Admin();
  const TBytes Empreinte = CertificatServeur()->GetEmpreinte(PH_SHA1);
  // Present in MY but issued with an authority's options, so it gets past the search in the store
  // and fails on its role.
  const IRef<ICertificat> Client =
      OuvrirMagasinSysteme(u"MY"_s, true)
          ->Ajouter(*CreerCertificat(CreerCertificatSigne(OptionsAutorite("Pas serveur"))), {});
  // The one valid binding, on port 443. The first case collides with it, while the others use port
  // 444 or 0, so that each is refused for its own defect and not as a duplicate.
  LAdmin.CreerLiaisonCertificat(Liaison(AF_INET, u"0.0.0.0", 443, {}, Empreinte));
  // The thumbprint follows this text in the message, so the cases check the beginning and the end
  // and skip what lies between.
  const String Echec = u"La création de la liaison avec le certificat "_s;
  struct Cas {
    const char* Nom;
    TypeLiaisonCertificat Liaison;
    QString Fin;
  };
  // The function Liaison always sets the store MY, so another one has to be put in afterwards.
  TypeLiaisonCertificat AutreMagasin = Liaison(AF_INET, u"0.0.0.0", 444, {}, Empreinte);
  AutreMagasin.NomMagasin = u"ROOT"_s;
  // The same message covers every malformed field, here the zero port, the host containing slashes
  // and the other store.
  const QString Incorrecte = u"Liaison incorrecte : famille IP v4 ou IP v6, port de 1 à 65535, nom d'hôte DNS, "
                             u"empreinte SHA-1 et magasin MY attendus"_s;
  const Cas LCas[] = {
      {"même adresse et port", Liaison(AF_INET, u"0.0.0.0", 443, {}, Empreinte),
       u"(0x000000B7) : Une liaison existe déjà pour 0.0.0.0:443"_s},
      {"port nul", Liaison(AF_INET, u"0.0.0.0", 0, {}, Empreinte), u"(0x00000057) : "_s + Incorrecte},
      {"hôte qui n'est pas un nom", Liaison(AF_INET, u"0.0.0.0", 444, u"a/../b"_s, Empreinte),
       u"(0x00000057) : "_s + Incorrecte},
      {"autre magasin", AutreMagasin, u"(0x00000057) : "_s + Incorrecte},
      {"absent du magasin", Liaison(AF_INET, u"0.0.0.0", 444),
       u"(0x00000001) : Refusé : le certificat "
       u"1111111111111111111111111111111111111111 n'est pas "
       u"dans le magasin MY de l'ordinateur"_s},
      {"pas un certificat de serveur", Liaison(AF_INET, u"0.0.0.0", 444, {}, Client->GetEmpreinte(PH_SHA1)),
       u"(0x00000001) : Échec : Le certificat ne convient pas car il n'a pas pour rôle de garantir l'identité d'un "
       u"serveur distant."_s},
  };
  for (const Cas& LCasCourant : LCas) {
    SCOPED_TRACE(LCasCourant.Nom);
    EXPECT_LEVE(LAdmin.CreerLiaisonCertificat(LCasCourant.Liaison), Exception,
                CommencePar(Echec) && FinitPar(LCasCourant.Fin));
  }
  EXPECT_EQ(LAdmin.ListerLiaisonsCertificats().size(), 1);
  // The accepted binding accounts for two files; a refused one must leave none behind.
  EXPECT_EQ(QDir(Chemin(u"machine/serveurhttp/liaisons"_s)).entryList(QDir::Files).size(), 2);

  // The store's refusal, once the helper is asked directly: never root as the key's owner.
  QFile Config(Chemin(u"config.json"_s));
  ASSERT_TRUE(Config.open(QIODevice::WriteOnly | QIODevice::Truncate));
  Config.write(u"{\"Machine\": \"%1\", \"Compte\": \"root\"}"_s.arg(Chemin(u"machine"_s)).toUtf8());
  // Closing writes out the buffered content before the helper, a separate process, reads the file.
  Config.close();
  EXPECT_LEVE(LAdmin.CreerLiaisonCertificat(Liaison(AF_INET6, u"::", 443, {}, Empreinte)), Exception,
              FinitPar(u"Refusé : le compte des relais « root » n'existe pas ou est root"_s));
}
