// Against a local HTTPS stand-in of the contact web service (ServeurContactAssistanceEssai.py), which checks
// the access key, the headers' order and the ranges, and reports every request it received.
#include "http/assistance/GestionContactAssistance.h"

#include "http/sessions/SessionsClientsHttp.h"
#include "noyau/threads/AttenteBloquante.h"
#include "objets/options/OptionsCommunProduits.h"
#include "plateforme/Format.h"
#include "plateforme/Registre.h"
#include "securite/certificats/MagasinCertificats.h"
#include "securite/identifiants/OffuscationMemoire.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/PairsEssai.h"
#include "support/ServeurContactAssistanceEssai.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

// The bytes of a test file: its name repeated, so that a range sent twice or out of place changes its digest.
TBytes Contenu(const String& ANom, Int64 ATaille) {
  // The division counts UTF-16 units while the bytes are UTF-8, which never has fewer, so the
  // added repetition makes the text long enough before it is cut. For "a.bin" and 5 bytes, 5 / 5 +
  // 1 = 2 copies give 10 bytes, cut to 5. The name must not be empty, since its size is the
  // divisor.
  TBytes Resultat = ANom.toUtf8().repeated(static_cast<int>(ATaille / ANom.size() + 1));
  Resultat.truncate(ATaille);
  return Resultat;
}

// Lowercase hexadecimal, the form that is compared as plain text with the "sha" the server
// reports.
QString Sha(const TBytes& AOctets) {
  return QString::fromLatin1(QCryptographicHash::hash(AOctets, QCryptographicHash::Sha256).toHex());
}

// A missing key and a JSON null both read as an empty string here. Checks that must tell an absent
// header from an empty one use toString with a default, or isNull, instead.
QString Texte(const QJsonObject& ARequete, const char16_t* ACle) { return ARequete[QStringView(ACle)].toString(); }

// Each test gets its own certificates, registry value and HTTPS server. A test picks the server's
// behaviour through the case name placed in the address, sends a mail, then compares the result's
// message and the requests the server reports.
class GestionContactAssistance : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    // The server's certificate is signed by this root, which goes into the ROOT store, so that the
    // https connections to localhost meet a chain ending in a known authority.
    const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai assistance"));
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
    EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
    TCleRegistre Cle;
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleParametresContactAssistance, true, true), 0);
    ASSERT_EQ(
        Cle.EcrireValeur(ValeurCleApiContactAssistance, {TypeValeurRegistre::REG_BINARY, OffusquerChaine(CleEssai)}),
        0);
    // Started last because it is given the paths of the two PEM files, which must be written by
    // then.
    FServeur = std::make_unique<TServeurContactEssai>(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  }

  // The port is known only once the server runs, so this can't be called before SetUp has
  // finished. The final slash matters: the requests arrive at this path followed by "Upload" or
  // "Mail".
  String Url(const String& ACas) const {
    return u"https://localhost:%1/assistance/v1/%2/"_s.arg(FServeur->Port()).arg(ACas);
  }
  // Each call makes a new object over the same sessions. The cookie belongs to the object, so a
  // test that checks what carries over from one sending to the next must keep the object and not
  // call this again.
  TPossede<TGestionContactAssistance> Gestion(const String& ACas) {
    return TPossede<TGestionContactAssistance>(new TGestionContactAssistance(FSessions, FAttente, Url(ACas)));
  }
  // A file of the private folder holding Contenu(ANom, ATaille).
  String Fichier(const String& ANom, Int64 ATaille) {
    // The local QFile closes when the function returns, so the content is on disk before the
    // caller adds the path to a mail. A name with a folder needs that folder to exist already, as
    // opening a file does not create it.
    QFile LFichier(Chemin(ANom));
    EXPECT_TRUE(LFichier.open(QIODevice::WriteOnly));
    LFichier.write(Contenu(ANom, ATaille));
    return LFichier.fileName();
  }
  // A complete mail without attachments. The description has CR LF line ends on purpose: the
  // request body is expected to hold LF alone. The client number keeps its leading zeros because
  // it travels as text.
  TPossede<TMailAssistance> Mail() {
    TPossede<TMailAssistance> Resultat(new TMailAssistance);
    Resultat->SetExpediteur(u"alice@exemple.fr"_s);
    Resultat->SetDestinataire(u"support@norvik.fr"_s);
    Resultat->SetClientId(u"00042"_s);
    Resultat->SetProduit(u"KIV"_s);
    Resultat->SetSujet(u"Relais arrêté"_s);
    Resultat->SetDescription(u"<html>\r\nLe relais s'arrête.\r\n</html>"_s);
    return Resultat;
  }

  // Built with the fixture, before SetUp, and destroyed after the server, since members go in
  // reverse order of declaration.
  const IRef<TSessionsClientsHttp> FSessions =
      Creer<TSessionsClientsHttp>(Chemin(u"Commun"_s) + u"/"_s, u"Essai/1.0"_s);
  const IRef<IAttente> FAttente{new TAttenteBloquante};
  // A pointer because the server can only be built in SetUp, once its certificate files exist.
  std::unique_ptr<TServeurContactEssai> FServeur;
};

// The ranges expected below, such as 0-262143 for a first chunk, rest on this being 262144 bytes.
// A change of the constant means changing those texts too.
constexpr Int64 Morceau = TailleMorceauContactAssistance;
// A successful sending gives exactly this text when there is nothing to say about attachments;
// otherwise their list follows it.
const String Succes = GestionContactAssistance_RS_CourrierSeulEnvoye;
// The start of a failure message; the cause comes on the next line, hence the line end added here.
const String Echec = GestionContactAssistance_RS_CourrierSeulRejete.Chaine() + u"\r\n"_s;

}  // namespace

// One chunk for a file of exactly one range, ranges that follow each other otherwise; the service's name and
// identifier go into the request; every Set-Cookie replaces the cookie, which later requests carry, also in
// a later sending.
TEST_F(GestionContactAssistance, EnvoiDesPiecesJointesParPlagesPuisDuMail) {
  const TPossede<TMailAssistance> LMail = Mail();
  LMail->AjouterFichier(Fichier(u"a.bin"_s, Morceau));
  // One byte more than a chunk is the smallest size that needs two ranges; the second is the
  // single byte 262144-262144.
  LMail->AjouterFichier(Fichier(u"b.bin"_s, Morceau + 1));
  TBytesStream Flux(Contenu(u"c.bin"_s, 2 * Morceau + 10));
  LMail->AjouterFlux(u"c.bin"_s, Flux);
  QDir().mkpath(Chemin(u"autre"_s));
  // This file has the same name as the first attachment, in another folder, and is not taken. The
  // total shows it: Morceau + (Morceau + 1) + (2 * Morceau + 10) = 4 * Morceau + 11, without its 5
  // bytes.
  LMail->AjouterFichier(Fichier(u"autre/a.bin"_s, 5));
  EXPECT_EQ(LMail->GetTailleTotale(), 4 * Morceau + 11);

  const TPossede<TGestionContactAssistance> LGestion = Gestion(u"complet"_s);
  const IRef<IResultat> Resultat = LGestion->EnvoyerAttente(*LMail);
  EXPECT_FALSE(Resultat->EstErreur());
  EXPECT_EQ(Resultat->GetMessage(), Succes);

  const QList<QJsonObject> Requetes = FServeur->Requetes();
  // One upload for a.bin, two for b.bin, three for c.bin, then the mail.
  ASSERT_EQ(Requetes.size(), 7);
  // A null range or cookie means that the request must not carry that header.
  struct TAttendu {
    const char16_t* Nom;
    const char16_t* Plage;
    const char16_t* Cookie;
  };
  // The number in the cookie is the rank of the request whose reply set it. The reply to the
  // second request sets 2; the third ends b.bin and leaves it as it is, so the fourth still
  // carries 2. The replies to the fourth and fifth then set 4 and 5.
  const TAttendu Attendus[] = {
      {u"a.bin", nullptr, nullptr},
      {u"b.bin", u"bytes 0-262143/262145", nullptr},
      {u"b.bin", u"bytes 262144-262144/262145", u"jeton=2"},
      {u"c.bin", u"bytes 0-262143/524298", u"jeton=2"},
      {u"c.bin", u"bytes 262144-524287/524298", u"jeton=4"},
      {u"c.bin", u"bytes 524288-524297/524298", u"jeton=5"},
  };
  for (int I = 0; I < 6; ++I) {
    const QJsonObject& Requete = Requetes[I];
    EXPECT_EQ(Texte(Requete, u"p"), u"/assistance/v1/complet/Upload"_s);
    EXPECT_EQ(Texte(Requete, u"m"), u"PUT"_s);
    EXPECT_EQ(Texte(Requete, u"nom"), QString::fromUtf16(Attendus[I].Nom)) << I;
    // The default "-" is returned when the server reports no header, so an absent header does not
    // pass for an empty one.
    EXPECT_EQ(Requete[u"plage"_s].toString(u"-"_s), Attendus[I].Plage ? QString::fromUtf16(Attendus[I].Plage) : u"-"_s)
        << I;
    EXPECT_EQ(Requete[u"cookie"_s].toString(u"-"_s),
              Attendus[I].Cookie ? QString::fromUtf16(Attendus[I].Cookie) : u"-"_s)
        << I;
  }
  // Requests 0, 2 and 5 are the last ones of their files. The digest reported there covers the
  // whole file put together from its ranges, not just the last chunk.
  EXPECT_EQ(Texte(Requetes[0], u"sha"), Sha(Contenu(u"a.bin"_s, Morceau)));
  EXPECT_EQ(Texte(Requetes[2], u"sha"), Sha(Contenu(u"b.bin"_s, Morceau + 1)));
  EXPECT_EQ(Texte(Requetes[5], u"sha"), Sha(Contenu(u"c.bin"_s, 2 * Morceau + 10)));

  const QJsonObject& Envoi = Requetes[6];
  EXPECT_EQ(Texte(Envoi, u"m"), u"POST"_s);
  EXPECT_EQ(Texte(Envoi, u"p"), u"/assistance/v1/complet/Mail"_s);
  EXPECT_EQ(Texte(Envoi, u"cookie"), u"jeton=5"_s);
  // Compared as one string, so the order of the fields counts as well as their values. The names
  // and identifiers with "srv-" and "id-" come from the upload replies.
  EXPECT_EQ(
      Texte(Envoi, u"corps"),
      u"{\"AdresseExpediteur\":\"alice@exemple.fr\",\"AdresseDestinataire\":\"support@norvik.fr\","
      u"\"ClientId\":\"00042\",\"NomProduit\":\"KIV\",\"Sujet\":\"Relais arrêté\","
      u"\"Corps\":\"<html>\\nLe relais s'arrête.\\n</html>\",\"PiecesJointes\":["
      u"{\"Nom\":\"srv-a.bin\",\"Identifiant\":\"id-a.bin\"},{\"Nom\":\"srv-b.bin\",\"Identifiant\":\"id-b.bin\"},"
      u"{\"Nom\":\"srv-c.bin\",\"Identifiant\":\"id-c.bin\"}]}"_s);

  // The cookie lives as long as the object; a request without attachments sends the mail alone.
  const TPossede<TMailAssistance> Seul = Mail();
  EXPECT_EQ(LGestion->EnvoyerAttente(*Seul)->GetMessage(), Succes);
  const QList<QJsonObject> Suite = FServeur->Requetes();
  // Reading the requests also empties the server's list, so only those received since the previous
  // reading are counted.
  ASSERT_EQ(Suite.size(), 1);
  EXPECT_EQ(Texte(Suite[0], u"cookie"), u"jeton=5"_s);
  // Without attachments the field is left out, not sent as an empty array.
  EXPECT_FALSE(Texte(Suite[0], u"corps").contains(u"PiecesJointes"_s));
}

// A 206 without Set-Cookie empties the cookie: the next requests carry none.
TEST_F(GestionContactAssistance, ReponseSansCookieVideLeCookie) {
  const TPossede<TMailAssistance> LMail = Mail();
  // Three ranges, so two replies come before the file is complete: the first sets a cookie and the
  // second does not. That is the least needed to see a cookie being emptied.
  LMail->AjouterFichier(Fichier(u"a.bin"_s, 2 * Morceau + 1));
  EXPECT_EQ(Gestion(u"sanscookie"_s)->EnvoyerAttente(*LMail)->GetMessage(), Succes);
  const QList<QJsonObject> Requetes = FServeur->Requetes();
  ASSERT_EQ(Requetes.size(), 4);
  EXPECT_EQ(Requetes[1][u"cookie"_s].toString(), u"jeton=1"_s);
  // Only a JSON null passes: a key missing from the report would be undefined, not null. The check
  // thus relies on the server reporting an absent cookie explicitly.
  EXPECT_TRUE(Requetes[2][u"cookie"_s].isNull());
  EXPECT_TRUE(Requetes[3][u"cookie"_s].isNull());
}

// An old proxy that refuses the tunnel in HTTP/1.0 and offers only Windows authentication is named in the
// result, as every request of the system checks.
TEST_F(GestionContactAssistance, ProxyHttp10Nomme) {
  // Declared before the sending and kept to the end of the test, so the proxy still answers while
  // the request is attempted.
  const TServeurHttpEssai AncienProxy;
  ASSERT_TRUE(FSessions->SetProxyHttpsNorvik(u"127.0.0.1:"_s + String::number(AncienProxy.Port())));
  // Without exceptions: the service is on loopback too.
  FSessions->SetTabExceptionsProxiesNorvik({});
  ASSERT_TRUE(FSessions->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigNorvik));
  // The proxy, the exceptions and the kind of configuration are all set before this call, and the
  // sending comes after it.
  FSessions->VerifierChangementConfig(false);
  const String Message = Gestion(u"sanscookie"_s)->EnvoyerAttente(*Mail())->GetMessage();
  EXPECT_TRUE(Message.contains(u"vous utilisez la version 2.7 de Squid qui ne gère pas HTTP version 1.1"_s))
      << Message.toStdString();
}

// An attachment refused or infected does not stop the request, which goes without it; the result lists it
// once.
TEST_F(GestionContactAssistance, PiecesJointesNonPrises) {
  // Each case of the server with the reason expected after the file's name. With an empty reason
  // the line still ends with the colon and its space.
  const std::pair<const char16_t*, const char16_t*> Cas[] = {
      {u"infecte", u"Eicar-Test"},
      {u"refus", u""},
      {u"statutko", u""},
      {u"nonjson", u""},
  };
  for (const auto& [LCas, Raison] : Cas) {
    const TPossede<TMailAssistance> LMail = Mail();
    // Two ranges, so the count of three requests below shows that both are sent before the mail,
    // and the message shows that the file is listed once and not once per range.
    LMail->AjouterFichier(Fichier(u"a.txt"_s, Morceau + 3));
    const IRef<IResultat> Resultat = Gestion(String::fromUtf16(LCas))->EnvoyerAttente(*LMail);
    EXPECT_FALSE(Resultat->EstErreur());
    EXPECT_EQ(Resultat->GetMessage(), Succes + u"\r\nLa pièce jointe suivante n'a pas été envoyée :\r\n\ta.txt : "_s +
                                          String::fromUtf16(Raison))
        << String::fromUtf16(LCas).toStdString();
    const QList<QJsonObject> Requetes = FServeur->Requetes();
    ASSERT_EQ(Requetes.size(), 3);
    EXPECT_FALSE(Texte(Requetes[2], u"corps").contains(u"PiecesJointes"_s));
  }

  const TPossede<TMailAssistance> LMail = Mail();
  // Added as b then a, but expected as a then b: the list in the message is sorted by name. With
  // two files its heading is also in the plural.
  LMail->AjouterFichier(Fichier(u"b.txt"_s, 10));
  LMail->AjouterFichier(Fichier(u"a.txt"_s, 10));
  EXPECT_EQ(Gestion(u"infecte"_s)->EnvoyerAttente(*LMail)->GetMessage(),
            Succes + u"\r\nLes pièces jointes suivantes n'ont pas été envoyées :\r\n\ta.txt : Eicar-Test"
                     u"\r\n\tb.txt : Eicar-Test"_s);
  FServeur->Requetes();
}

// An upload reply that takes the attachment without a name or an identifier, or without "UploadStatus", adds
// no line: the attachment goes in the request only with both.
TEST_F(GestionContactAssistance, PiecesJointesPrisesSansLigne) {
  // The flag tells whether the attachment must appear in the mail. Without an identifier it is
  // left out although the result says nothing about it; without "UploadStatus" it is joined.
  const std::pair<const char16_t*, bool> Cas[] = {{u"sansid", false}, {u"sansuploadstatus", true}};
  for (const auto& [LCas, Jointe] : Cas) {
    const TPossede<TMailAssistance> LMail = Mail();
    LMail->AjouterFichier(Fichier(u"a.txt"_s, 10));
    const IRef<IResultat> Resultat = Gestion(String::fromUtf16(LCas))->EnvoyerAttente(*LMail);
    EXPECT_FALSE(Resultat->EstErreur());
    EXPECT_EQ(Resultat->GetMessage(), Succes) << String::fromUtf16(LCas).toStdString();
    const QList<QJsonObject> Requetes = FServeur->Requetes();
    ASSERT_EQ(Requetes.size(), 2);
    // Looks for the identifier, which comes from the upload reply, so finding the local file name
    // in the body would not be enough.
    EXPECT_EQ(Texte(Requetes[1], u"corps").contains(u"id-a.txt"_s), Jointe)
        << Texte(Requetes[1], u"corps").toStdString();
  }
}

// Whatever the HTTP status of the reply, only its body's "Statut" refuses the request.
TEST_F(GestionContactAssistance, ReponsesAuMail) {
  // Codes 3, 4 and 5 share one message, while 0, 6 and a body that is not JSON count as success,
  // even with an HTTP 500. The mail address in the expected messages differs from the recipient
  // set by Mail(), so it can't have been taken from the mail sent.
  const std::pair<const char16_t*, QString> Cas[] = {
      {u"statut1", Echec + u"Demande refusée : quota atteint"_s},
      {u"statut2", Echec + u"Impossible de se connecter à la base de données assistance"_s},
      {u"statut3", Echec + u"Impossible d'envoyer le courrier à l'adresse support@exemple.fr"_s},
      {u"statut5", Echec + u"Impossible d'envoyer le courrier à l'adresse support@exemple.fr"_s},
      {u"statut6", Succes},
      {u"nonjson", Succes},
      {u"http500-statut0", Succes},
      {u"http500-nonjson", Succes},
      {u"http404-statut6", Succes},
      {u"http500-statut1", Echec + u"Demande refusée : quota atteint"_s},
      {u"http503-statut2", Echec + u"Impossible de se connecter à la base de données assistance"_s},
      {u"http400-statut4", Echec + u"Impossible d'envoyer le courrier à l'adresse support@exemple.fr"_s},
  };
  for (const auto& [LCas, Message] : Cas) {
    const TPossede<TMailAssistance> LMail = Mail();
    const IRef<IResultat> Resultat = Gestion(String::fromUtf16(LCas))->EnvoyerAttente(*LMail);
    // The error flag is derived from the expected text: any message other than the plain success
    // must come with an error.
    EXPECT_EQ(Resultat->EstErreur(), Message != Succes) << String::fromUtf16(LCas).toStdString();
    EXPECT_EQ(Resultat->GetMessage(), Message);
    // A single request even for the 500 and 503 replies: the mail is not sent again. Reading the
    // list here also empties it for the next case.
    EXPECT_EQ(FServeur->Requetes().size(), 1);
  }
}

namespace {

// The files of this process that name APath.
int DescripteursOuverts(const QString& AChemin) {
  // Linux lists a process's open files as links in this folder. The comparison is exact, so the
  // path must be absolute and free of symbolic links, or an open file would go uncounted.
  int Resultat = 0;
  // The System filter keeps links whose target is not an existing file, as those of sockets and
  // pipes.
  for (const QFileInfo& Lien : QDir(u"/proc/self/fd"_s).entryInfoList(QDir::System | QDir::Files))
    if (Lien.symLinkTarget() == AChemin) ++Resultat;
  return Resultat;
}

}  // namespace

// A connection cut in a chunk ends the sending with its error, the file closed and nothing more sent; the
// same object sends the same request whole afterwards.
TEST_F(GestionContactAssistance, CoupureEnCoursDePieceJointe) {
  const TPossede<TMailAssistance> LMail = Mail();
  // Two chunks, so that the cut falls on the second, once the file has been opened and partly
  // sent.
  const String CheminA = Fichier(u"a.bin"_s, 2 * Morceau);
  LMail->AjouterFichier(CheminA);
  LMail->AjouterFichier(Fichier(u"b.bin"_s, 10));
  const TPossede<TGestionContactAssistance> LGestion = Gestion(u"coupure"_s);

  const IRef<IResultat> Resultat = LGestion->EnvoyerAttente(*LMail);
  EXPECT_TRUE(Resultat->EstErreur());
  EXPECT_TRUE(Resultat->GetMessage().startsWith(Echec)) << Resultat->GetMessage().toStdString();
  // The text after the prefix depends on the connection error, so only its presence is checked.
  EXPECT_GT(Resultat->GetMessage().size(), Echec.size());
  // Checked while the mail and the sending object still exist, so it is the failed sending that
  // closed the file and not their destruction.
  EXPECT_EQ(DescripteursOuverts(CheminA), 0);
  const QList<QJsonObject> Requetes = FServeur->Requetes();
  // The two chunks of a.bin only: neither b.bin nor the mail follows the cut.
  ASSERT_EQ(Requetes.size(), 2);
  EXPECT_TRUE(Requetes[1][u"coupe"_s].toBool());

  EXPECT_EQ(LGestion->EnvoyerAttente(*LMail)->GetMessage(), Succes);
  const QList<QJsonObject> Reprise = FServeur->Requetes();
  // The file starts again from its first range: two requests for a.bin, one for b.bin and the
  // mail. Had the sending resumed at the second range, there would be three.
  ASSERT_EQ(Reprise.size(), 4);
  EXPECT_EQ(Texte(Reprise[1], u"sha"), Sha(Contenu(u"a.bin"_s, 2 * Morceau)));
  EXPECT_EQ(Texte(Reprise[2], u"nom"), u"b.bin"_s);
}

namespace {

// Records what the sending shows; on its first value it shortens the file being sent.
class TProgressionEssai final : public TImplemente<TObjetInterfacable, IProgression> {
  NORVIK_CLASSE(TProgressionEssai, TObjetInterfacable);

public:
  TProgressionEssai() : TImplemente(true) {}

  // The sending is never asked to stop, so an early end in these tests has another cause.
  bool Interrompu() override { return false; }
  void NettoyerInterruption() override {}
  void SetChangeTitre(const String& ATexte) override { Titre = ATexte; }
  void SetTexteInfo(const String& ATexte) override { Info = ATexte; }
  // The last value recorded, or 0 before the first one, so an empty list is never read.
  Integer GetValeur() override { return Valeurs.isEmpty() ? 0 : Valeurs.last(); }
  void SetValeur(Integer AValeur) override {
    Valeurs.append(AValeur);
    // The second value recorded since the list was last cleared is Morceau, set once the first
    // chunk has gone. Cutting the file to 10 bytes then leaves nothing to read at offset 262144.
    // With an empty path nothing is shortened.
    if (!Raccourcir.isEmpty() && Valeurs.size() == 2) QFile::resize(Raccourcir, 10);
  }
  Integer GetValeurMin() override { return Min; }
  void SetValeurMin(Integer AValeur) override { Min = AValeur; }
  Integer GetValeurMax() override { return Max; }
  void SetValeurMax(Integer AValeur) override { Max = AValeur; }
  // Ignored, so progress made through this method would not show in the recorded values.
  void Avancer(Integer) override {}
  TZvPatienceOptions GetOptions() override { return Options; }
  void SetOptions(TZvPatienceOptions AOptions) override { Options = AOptions; }
  bool EstAffiche() override { return false; }
  QRect GetScreenRect() override { return {}; }
  void Afficher() override {}
  void Masquer() override {}

  String Titre;
  String Info;
  QList<Integer> Valeurs;
  // The limits start at -1, which the sending doesn't set, so that finding 0 as the minimum proves
  // it was written.
  Integer Min = -1;
  Integer Max = -1;
  // Starts with the endless mode on, so that the test can see the sending remove it and keep only
  // the interruption.
  TZvPatienceOptions Options{TZvPatienceOption::ZVPOInfinie, TZvPatienceOption::ZVPOAvecInterruption};
  QString Raccourcir;

protected:
  // Protected, so an instance can't be a local variable or be deleted from outside; the tests hold
  // it through a reference from Creer.
  ~TProgressionEssai() override = default;
};

}  // namespace

// The indicator follows each file's position; a file shortened while it is sent ends the sending.
TEST_F(GestionContactAssistance, ProgressionEtFichierRaccourci) {
  const IRef<TProgressionEssai> Progression = Creer<TProgressionEssai>();
  const TPossede<TMailAssistance> LMail = Mail();
  LMail->AjouterFichier(Fichier(u"a.bin"_s, 2 * Morceau + 1));
  const TPossede<TGestionContactAssistance> LGestion = Gestion(u"complet"_s);
  LGestion->SetProgression(Progression);
  EXPECT_EQ(LGestion->EnvoyerAttente(*LMail)->GetMessage(), Succes);
  EXPECT_EQ(Progression->Titre, u"Envoi de votre demande en cours"_s);
  EXPECT_EQ(Progression->Info, u"a.bin"_s);
  // Each value is the offset where a chunk starts: 0, 262144 and 524288 for a file of 524289
  // bytes. The full size appears as the maximum but not as a last value.
  EXPECT_EQ(Progression->Valeurs, (QList<Integer>{0, Morceau, 2 * Morceau}));
  EXPECT_EQ(Progression->Min, 0);
  EXPECT_EQ(Progression->Max, 2 * Morceau + 1);
  EXPECT_EQ(Progression->Options, TZvPatienceOptions{TZvPatienceOption::ZVPOAvecInterruption});
  // Empties the server's list, so that the count at the end covers the second sending alone.
  FServeur->Requetes();

  Progression->Raccourcir = Chemin(u"a.bin"_s);
  // The shortening waits for exactly two values. With the three of the first sending still in the
  // list, the next would be the fourth and the file would stay whole.
  Progression->Valeurs.clear();
  const TPossede<TMailAssistance> Raccourci = Mail();
  // The file still has its full size when it is added; it shrinks only during the sending.
  Raccourci->AjouterFichier(Chemin(u"a.bin"_s));
  const IRef<IResultat> Resultat = LGestion->EnvoyerAttente(*Raccourci);
  EXPECT_EQ(Resultat->GetMessage(), Echec + u"Le fichier « a.bin » a raccourci pendant son envoi."_s);
  // The first chunk only: neither a second range nor the mail is sent after the error.
  EXPECT_EQ(FServeur->Requetes().size(), 1);
}

// The address given, else the configured one; the developer option replaces both. Without any, or with one
// in clear, the sending fails before anything is sent.
TEST_F(GestionContactAssistance, AdresseDuService) {
  // Only asks the object which address it would use; nothing is sent. An empty argument stands for
  // no address given.
  const auto LUrl = [&](const String& AUrl) {
    return TPossede<TGestionContactAssistance>(new TGestionContactAssistance(FSessions, FAttente, AUrl))->GetUrl();
  };
  const TPossede<TMailAssistance> LMail = Mail();
  // Must come before the address is written to the registry below, or the empty argument would
  // find a configured one.
  EXPECT_EQ(TPossede<TGestionContactAssistance>(new TGestionContactAssistance(FSessions, FAttente, {}))
                ->EnvoyerAttente(*LMail)
                ->GetMessage(),
            Echec + u"L'adresse du service d'assistance n'est pas configurée."_s);
  // With an attachment, an upload would be the first request of a sending, so the clear address
  // has to be refused before that step and not just before the mail.
  LMail->AjouterFichier(Fichier(u"a.bin"_s, 10));
  const String EnClair = u"http://localhost:%1/assistance/v1/complet/"_s.arg(FServeur->Port());
  EXPECT_EQ(TPossede<TGestionContactAssistance>(new TGestionContactAssistance(FSessions, FAttente, EnClair))
                ->EnvoyerAttente(*LMail)
                ->GetMessage(),
            Echec + u"L'adresse du service d'assistance « "_s + EnClair +
                u" » n'est pas une adresse https : la demande n'est pas envoyée en clair."_s);
  // Covers both failed sendings above, as the list has not been read since the start of the test.
  EXPECT_TRUE(FServeur->Requetes().isEmpty());
  TCleRegistre Cle;
  ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleParametresContactAssistance, true, true), 0);
  ASSERT_EQ(Cle.EcrireValeur(ValeurUrlContactAssistance, TValeurRegistre::Chaine(Url(u"configure"_s))), 0);
  // The configured address serves only when none is given; the next check has both, and the given
  // one wins.
  EXPECT_EQ(LUrl({}), Url(u"configure"_s));
  EXPECT_EQ(LUrl(u"https://donnee.invalid/"_s), u"https://donnee.invalid/"_s);

  // A reference to options shared by the whole process, so the test changes them in place and
  // keeps a copy to put back.
  TypeOptionsCPCourrierAssistance& Options = OptionsCommunProduits().CourrierAssistance;
  const TypeOptionsCPCourrierAssistance Avant = Options;
  Options.urltestactive = true;
  Options.urltest = Url(u"essai"_s);
  EXPECT_EQ(LUrl(u"https://donnee.invalid/"_s), Url(u"essai"_s));
  // The check before this line is an EXPECT, which goes on after a failure; an ASSERT would return
  // early and leave the test address to the tests that follow.
  Options = Avant;
}
