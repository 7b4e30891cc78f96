// Against the local SMTP server (aiosmtpd): a run of the console's sending method, its result and its end.
#include "courrier/smtp/ImplMethodeEnvoiEMailSmtpAsync.h"

#include "noyau/interfaces/I_ResultatEnvoiCourriersHtml.h"
#include "support/EssaisSmtp.h"
#include "noyau/threads/AttenteBloquante.h"
#include "noyau/traces/Trace.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include <thread>

namespace {

// A wait during which the application is stopping.
class TAttenteArret final : public TAttenteBloquante {
public:
  ~TAttenteArret() override = default;
  void Attendre(IConditionFinDAttente* ACondition, Int64) override {
    const QDeadlineTimer Echeance(30000);
    while (!ACondition->EstAtteinte(true, true)) {
      if (Echeance.hasExpired()) {
        ADD_FAILURE() << "L'envoi ne s'est pas arrêté avec l'application.";
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

class TCallbackEMailEssai final : public TImplemente<TObjetInterfacable, ICallbackEMail> {
  NORVIK_CLASSE(TCallbackEMailEssai, TObjetInterfacable);
  TCallbackEMailEssai() : TImplemente(true) {}
  void SurFinEnvoi(const IRef<IResultat>& AResultat, const String& ATrace) override {
    Resultats.append(AResultat);
    Traces.append(ATrace);
  }
  QList<IRef<IResultat>> Resultats;
  QStringList Traces;

protected:
  ~TCallbackEMailEssai() override = default;
};

class MethodeSmtpAsync : public TEssaiEnvironnementPrive {
protected:
  TypeParametresSmtp Parametres() const { return Parametres(FServeur); }
  static TypeParametresSmtp Parametres(const TServeurSmtpEssai& AServeur) {
    TypeParametresSmtp Resultat;
    TypeInfoExpediteurSmtp Compte;
    Compte.NomEtAdresse = {u"Moi"_s, u"moi@exemple.fr"_s};
    Compte.Confirmes = true;
    Resultat.ComptesExpediteur.AjouterInfoExpediteur(Compte);
    TypeConfigSmtp& Config = Resultat.ConfigSmtp;
    Config.NomServeur = u"localhost"_s;
    Config.PortTcpServeur = AServeur.Port();
    Config.NomClient = u"poste.essai"_s;
    Config.SansChiffrement = true;
    Config.Confirmes = true;
    return Resultat;
  }

  static TypeCourriersSmtp Courriers() {
    return {CourrierEssai(u"m1"_s, {u"lea@exemple.fr"_s}), CourrierEssai(u"m2"_s, {u"refuse@exemple.fr"_s}),
            CourrierEssai(u"m3"_s, {u"zoe@exemple.fr"_s})};
  }

  static IRef<IResultatEnvoiCourriersHtml> Compte(const IRef<IResultat>& AResultat) {
    IRef<IResultatEnvoiCourriersHtml> Resultat;
    EXPECT_TRUE(Supports(AResultat, Resultat));
    return Resultat;
  }

  // Collects the lines written to ATraceur.
  static void Recueillir(TCustomTraceur& ATraceur, QStringList& ALignes) {
    ATraceur.SetOnTraceChangeEvent([&ALignes](TCustomTraceur*, const String& ALigne) { ALignes.append(ALigne); });
  }

  TServeurSmtpEssai FServeur;
};

}  // namespace

// The mails sent and failed become the result, which the caller's callback receives too; the trace goes to
// the tracer when there is one.
TEST_F(MethodeSmtpAsync, ResultatDuLot) {
  const TPossede<TCustomTraceur> Traceur(new TCustomTraceur({}));
  QStringList Lignes;
  Recueillir(*Traceur, Lignes);
  for (TCustomTraceur* LTraceur : {Traceur.Get(), static_cast<TCustomTraceur*>(nullptr)}) {
    const IRef<IConstructeurMethodeEnvoiEMail> Constructeur =
        Creer<TConstructeurMethodeSmtpAsync>(IRef<IAttente>(new TAttenteBloquante));
    ASSERT_TRUE(Constructeur->PeutConstruire(Parametres()));
    const IRef<IMethodeEnvoiEMail> Methode = Constructeur->Construire(Parametres());
    Methode->SetTraceur(LTraceur);
    const IRef<TCallbackEMailEssai> Callback = Creer<TCallbackEMailEssai>();
    const IRef<IResultat> Resultat = Methode->Envoyer(Courriers(), Callback, true);
    EXPECT_EQ(Compte(Resultat)->GetNombreSucces(), 2);
    EXPECT_EQ(Compte(Resultat)->GetNombreEchecs(), 1);
    EXPECT_EQ(Compte(Resultat)->GetDestinatairesEnEchec(), QStringList({u"refuse@exemple.fr"_s}));
    ASSERT_EQ(Resultat->GetSousResultats().size(), 1);
    EXPECT_TRUE(Resultat->GetSousResultats()[0]->GetMessage().contains(u"550 5.1.1"_s));
    ASSERT_EQ(Callback->Resultats.size(), 1);
    EXPECT_EQ(Callback->Resultats[0].Get(), Resultat.Get());
    EXPECT_EQ(FServeur.Evenement()[u"a"_s].toArray(), QJsonArray({u"lea@exemple.fr"_s}));
    EXPECT_EQ(FServeur.Evenement()[u"a"_s].toArray(), QJsonArray({u"zoe@exemple.fr"_s}));
  }
  EXPECT_EQ(Lignes.filter(u">> QUIT"_s).size(), 1);
  // The reply received, then the failure of its mail.
  EXPECT_EQ(Lignes.filter(u"550 5.1.1"_s).size(), 2);
}

// Incomplete settings raise before any connection.
TEST_F(MethodeSmtpAsync, ParametresIncomplets) {
  TypeParametresSmtp LParametres = Parametres();
  LParametres.ConfigSmtp.Confirmes = false;
  const IRef<IMethodeEnvoiEMail> Methode = Creer<TMethodeSmtpAsync>(LParametres, IRef<IAttente>(new TAttenteBloquante));
  EXPECT_LEVE(Methode->Envoyer(Courriers(), nullptr, true), Exception,
              ParametresInternet_RS_ParametresIncomplets.Chaine());
  EXPECT_TRUE(FServeur.Evenement(300).isEmpty());
}

// The application stopping during a run interrupts it: the mails not sent are failed without message, the
// interruption is an error of the result, and QUIT still goes. The server answers recipients late, so that the
// stop reaches the client before a whole mail does, however busy the machine.
TEST_F(MethodeSmtpAsync, ArretDeLApplication) {
  TServeurSmtpEssai Serveur({u"--retard-rcpt"_s, u"2"_s});
  const TPossede<TCustomTraceur> Traceur(new TCustomTraceur({}));
  QStringList Lignes;
  Recueillir(*Traceur, Lignes);
  const IRef<IMethodeEnvoiEMail> Methode =
      Creer<TMethodeSmtpAsync>(Parametres(Serveur), IRef<IAttente>(new TAttenteArret));
  Methode->SetTraceur(Traceur.Get());
  const IRef<IResultat> Resultat = Methode->Envoyer(Courriers(), nullptr, true);
  EXPECT_EQ(Compte(Resultat)->GetNombreSucces(), 0);
  EXPECT_EQ(Compte(Resultat)->GetNombreEchecs(), 3);
  ASSERT_EQ(Resultat->GetSousResultats().size(), 1);
  EXPECT_EQ(Resultat->GetSousResultats()[0]->GetMessage(),
            Format(ClientSmtp_RS_Interruption.Chaine(), {RS_ArretApplication.Chaine()}));
  EXPECT_EQ(Lignes.filter(u">> QUIT"_s).size(), 1);
  EXPECT_TRUE(Serveur.Evenement(300).isEmpty());
}
