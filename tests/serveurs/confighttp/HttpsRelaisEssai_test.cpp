// The stand-in relay serving HTTPS from the listening settings: bindings made by the administration helper (run
// as root with a test configuration) over a private machine folder, fetched on loopback by the project's HTTPS
// client, which trusts the test's root alone and checks the name it asked for.
#include "RelaisEssaiEnfant.h"

#include "http/client/ExceptionWinhttp.h"
#include "plateforme/DescripteurPossede.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "http/telechargement/TelechargementModuleLangueHttps.h"
#include "securite/certificats/MagasinCertificats.h"
#include "securite/chiffrement/HandlesAlgorithmes.h"
#include "serveurs/confighttp/AdminConfigHttp.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"

#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <optional>

namespace {

constexpr int DelaiDemarrageMs = 10000;

// A port of the loopback that nothing listens on now.
Word PortLibre() {
  const TDescripteurPossede Socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in Adresse{};
  Adresse.sin_family = AF_INET;
  Adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t Taille = sizeof Adresse;
  if (::bind(Socket.Get(), reinterpret_cast<const sockaddr*>(&Adresse), sizeof Adresse) != 0 ||
      ::getsockname(Socket.Get(), reinterpret_cast<sockaddr*>(&Adresse), &Taille) != 0)
    return 0;
  return ntohs(Adresse.sin_port);
}

class HttpsRelaisEssai : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "l'assistant d'administration ne s'essaie qu'en root";
    QFile Config(Chemin(u"config.json"_s));
    ASSERT_TRUE(Config.open(QIODevice::WriteOnly));
    Config.write(u"{\"Machine\": \"%1\", \"Compte\": \"daemon\"}"_s.arg(Chemin(u"machine"_s)).toUtf8());
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
  }

  TAdminConfigHttp Admin() const {
    return TAdminConfigHttp(TStockConfigHttp(),
                            TAppelAideAdmin({QStringLiteral(AIDE_ADMIN), u"--config"_s, Chemin(u"config.json"_s)}));
  }

  // A server certificate for ANom alone, signed by the test's root, in the machine's store "MY".
  IRef<ICertificat> Certificat(const char* ANom) const {
    const QByteArray Noms = "DNS:" + QByteArray(ANom);
    const TOptionsChaineEssai Options{
        ANom, -3600, 86400, {{NID_ext_key_usage, "serverAuth"}, {NID_subject_alt_name, Noms.constData()}}};
    return OuvrirMagasinSysteme(u"MY"_s, true)
        ->Ajouter(*CreerCertificat(CreerCertificatSigne(Options, Racine.get())), {});
  }

  // The body of https://localhost:APort/, empty when the fetch failed.
  QByteArray Lire(Word APort) const {
    const IRef<TSessionsClientsHttp> Sessions = Creer<TSessionsClientsHttp>(Chemin(u"Commun"_s) + u"/"_s, u"Essai"_s);
    TBytes Corps;
    try {
      if (!IRef<ITelechargementModuleLangue>(Creer<TTelechargementModuleLangueHttps>(Sessions.Get()))
               ->Telecharger(u"https://localhost:%1/"_s.arg(APort), Corps))
        return {};
    } catch (const EExceptionWinhttp&) {
      return {};
    }
    return Corps;
  }

  const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai HTTPS"));
};

struct TLiaisonEssai {
  const char* Hote;
  const char* NomCertificat;
};

TypeLiaisonCertificat Liaison(Word APort, const TLiaisonEssai& ALiaison, const IRef<ICertificat>& ACertificat) {
  TypeLiaisonCertificat Resultat;
  Resultat.MasqueReseau = AdresseSocketDepuisChaine(AF_INET, u"0.0.0.0"_s);
  SetPortAdresseIPv4(Resultat.MasqueReseau, APort);
  Resultat.Hote = QString::fromUtf8(ALiaison.Hote);
  Resultat.EmpreinteCertificat = ACertificat->GetEmpreinte(PH_SHA1);
  Resultat.AppId = AppIdLiaisonsNorvik;
  Resultat.NomMagasin = u"MY"_s;
  return Resultat;
}

}  // namespace

// The certificate served is the binding's: the host the client names first, else the port's address binding;
// a port without a binding is not served at all.
TEST_F(HttpsRelaisEssai, LeCertificatDeLaLiaison) {
  struct Cas {
    const char* Nom;
    QList<TLiaisonEssai> Liaisons;
    bool Servi;
    // The binding that answers, by its index in Liaisons; -1: no answer.
    int Reponse;
  };
  const Cas LCas[] = {
      {"adresse", {{"", "localhost"}}, true, 0},
      {"hôte avant l'adresse", {{"", "autre.exemple"}, {"localhost", "localhost"}}, true, 1},
      {"adresse d'un autre nom", {{"", "autre.exemple"}}, true, -1},
      {"hôte seul", {{"localhost", "localhost"}}, true, 0},
      {"aucune liaison", {}, false, -1},
  };
  TAdminConfigHttp LAdmin = Admin();
  for (const Cas& C : LCas) {
    SCOPED_TRACE(C.Nom);
    const Word Port = PortLibre();
    ASSERT_NE(Port, 0);
    QList<TBytes> Empreintes;
    for (const TLiaisonEssai& LLiaison : C.Liaisons) {
      const IRef<ICertificat> LCertificat = Certificat(LLiaison.NomCertificat);
      LAdmin.CreerLiaisonCertificat(Liaison(Port, LLiaison, LCertificat));
      Empreintes.append(LCertificat->GetEmpreinte(PH_SHA1));
    }
    TRelaisEssaiEnfant Relais;
    ASSERT_EQ(Relais.Demarrer(QStringLiteral(RELAIS_ESSAI),
                              {u"--port"_s, u"0"_s, u"--tube"_s, u"\\\\.\\pipe\\essai\\https%1"_s.arg(Port),
                               u"--https"_s, QString::number(Port)},
                              DelaiDemarrageMs),
              C.Servi)
        << Relais.Erreur().toStdString();
    if (!C.Servi) continue;
    const QByteArray Corps = Lire(Port);
    if (C.Reponse < 0) {
      EXPECT_TRUE(Corps.isEmpty()) << Corps.toStdString();
      continue;
    }
    const TLiaisonEssai& Attendue = C.Liaisons[C.Reponse];
    const String Hote = *Attendue.Hote ? QString::fromUtf8(Attendue.Hote) : u"Hôte par défaut pour IP v4"_s;
    EXPECT_EQ(QString::fromUtf8(Corps),
              u"Liaison %1:%2 %3\n"_s.arg(Hote).arg(Port).arg(EmpreinteEnHexa(Empreintes[C.Reponse])));
  }
}
