// Against the local SMTP server (aiosmtpd): the test mail of the settings, and the trace files of the tests.
#include "courrier/smtp/TestParametresSMTP.h"

#include "application/ImplInformationApplication.h"
#include "courrier/envoi/ImplConvertisseurEMail.h"
#include "courrier/envoi/ImplGestionnaireMethodeEnvoiEMail.h"
#include "courrier/smtp/ImplMethodeEnvoiEMailSmtpAsync.h"
#include "noyau/threads/AttenteBloquante.h"
#include "noyau/traces/Trace.h"
#include "support/Environnement.h"
#include "support/EssaisSmtp.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

namespace {

// Runs the settings test against a local SMTP server and compares the result it returns with what
// the server received, then checks the trace files on disk. Parametres takes the port from
// FServeur, Tester hands those settings and a manager to the tested object and runs it, and
// FServeur.Evenement then tells whether a mail arrived. The trace file test needs no sending: it
// opens, reopens and obstructs the file, and each step builds on the state left by the one before.
class TestParametresSMTP : public TEssaiEnvironnementPrive {
protected:
  // Settings that no one has confirmed yet, the account in use being moi@exemple.fr.
  TypeParametresSmtp Parametres() const {
    TypeParametresSmtp Resultat;
    TypeInfoExpediteurSmtp Compte;
    Compte.NomEtAdresse = {u"Moi"_s, u"moi@exemple.fr"_s};
    Resultat.ComptesExpediteur.AjouterInfoExpediteur(Compte);
    TypeConfigSmtp& Config = Resultat.ConfigSmtp;
    Config.NomServeur = u"localhost"_s;
    Config.PortTcpServeur = FServeur.Port();
    Config.NomClient = u"poste.essai"_s;
    Config.SansChiffrement = true;
    return Resultat;
  }

  // The manager gets its SMTP builder before the test runs, since the sending method is built
  // through it. Failures come back in the returned result, so callers check EstErreur instead of
  // catching an exception.
  IRef<IResultat> Tester(const TypeParametresSmtp& AParametres) {
    const IRef<IGestionnaireMethodeEnvoiEMail> Gestionnaire =
        Creer<TGestionnaireMethodeEnvoiEMail>(Creer<TInstanciateurConvertisseurStandard>(), nullptr);
    Gestionnaire->AjouterConstructeur(Creer<TConstructeurMethodeSmtpAsync>(IRef<IAttente>(new TAttenteBloquante)));
    const TPossede<TTestParametresSMTP> Test(new TTestParametresSMTP(FInformation));
    Test->SetParametresSmtp(AParametres);
    Test->SetGestionnaireMethodeEnvoiEMail(Gestionnaire);
    const IRef<IResultat> Resultat = Test->Tester(nullptr);
    // The SMTP sending method refuses a configuration whose Confirmes is false, yet the settings
    // held by the tested object must still read unconfirmed after the run, whether it succeeded or
    // failed.
    EXPECT_FALSE(Test->ParametresSmtp().ConfigSmtp.Confirmes);
    return Resultat;
  }

  const IRef<IInformationApplication> FInformation{Creer<TInformationApplication>(
      GetCodeProduit(TypeProduitNorvik::PZV_KIV), TypeProduitNorvik::PZV_KIV,
      TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({2026, 1, 0, 7}), TypePlateforme::win64,
      TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune)};
  TServeurSmtpEssai FServeur;
};

}  // namespace

// The test mail goes from the sender to the sender, whatever else the settings name; nothing stored changes.
TEST_F(TestParametresSMTP, CourrierDeTest) {
  const IRef<IResultat> Resultat = Tester(Parametres());
  EXPECT_FALSE(Resultat->EstErreur()) << Resultat->GetMessage().toStdString();
  // Each call to Evenement gives the next event, so the mail is read once and kept for the checks
  // below.
  const QJsonObject Recu = FServeur.Evenement();
  EXPECT_EQ(Recu[u"de"_s].toString(), u"moi@exemple.fr"_s);
  EXPECT_EQ(Recu[u"a"_s].toArray(), QJsonArray({u"moi@exemple.fr"_s}));
  // The name in the subject is the NomClient set in Parametres; the version label is computed from
  // FInformation, so changing the version there does not break this check.
  EXPECT_EQ(Recu[u"objet"_s].toString(),
            u"Test d'envoi d'e-mail (poste.essai, %1)"_s.arg(FInformation->GetLibelleVersion(4, 0)));
  EXPECT_TRUE(Recu[u"html"_s].toString().contains(u"<p>Ceci est un test.</p>"_s));
}

// Incomplete settings, or no manager to build the sending method, are the test's result; nothing is sent.
TEST_F(TestParametresSMTP, ParametresIncomplets) {
  TypeParametresSmtp LParametres = Parametres();
  // Clearing this one field is enough to make settings that could otherwise be sent incomplete.
  LParametres.ConfigSmtp.NomServeur.clear();
  const IRef<IResultat> Resultat = Tester(LParametres);
  EXPECT_TRUE(Resultat->EstErreur());
  EXPECT_EQ(Resultat->GetMessage(), ParametresInternet_RS_ParametresIncomplets.Chaine());
  // This object gets complete settings but no manager, so the same message can only come from the
  // missing manager.
  const TPossede<TTestParametresSMTP> SansGestionnaire(new TTestParametresSMTP(FInformation));
  SansGestionnaire->SetParametresSmtp(Parametres());
  const IRef<IResultat> ResultatSansGestionnaire = SansGestionnaire->Tester(nullptr);
  EXPECT_TRUE(ResultatSansGestionnaire->EstErreur());
  EXPECT_EQ(ResultatSansGestionnaire->GetMessage(), ParametresInternet_RS_ParametresIncomplets.Chaine());
  // Both runs point at the same server, so one look at the end covers them both.
  EXPECT_TRUE(FServeur.Evenement(300).isEmpty());
}

// The trace file is the user's alone, emptied when opened, never written through a link.
TEST_F(TestParametresSMTP, FichierDeTrace) {
  String LChemin;
  {
    // LChemin is filled by the call. The inner block destroys the tracer before the file is
    // examined and opened again.
    const TPossede<TCustomTraceur> Traceur = CreerTraceurParametresSmtp(NomTraceTestParametresSmtp, LChemin);
    Traceur->TracerChaine(u"première"_s);
  }
  EXPECT_TRUE(LChemin.endsWith(u"/norvik/TestParametresSmtp.log"_s)) << LChemin.toStdString();
  struct stat Etat {};
  ASSERT_EQ(stat(QFile::encodeName(LChemin).constData(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0600u);
  // Dropping the last segment of the path leaves the folder: ".../norvik/TestParametresSmtp.log"
  // gives ".../norvik".
  ASSERT_EQ(stat(QFile::encodeName(LChemin.section(u'/', 0, -2)).constData(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0700u);
  {
    const TPossede<TCustomTraceur> Traceur = CreerTraceurParametresSmtp(NomTraceTestParametresSmtp, LChemin);
    Traceur->TracerChaine(u"seconde"_s);
  }
  QFile Fichier(LChemin);
  ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly));
  const QByteArray Contenu = Fichier.readAll();
  EXPECT_TRUE(Contenu.contains("seconde"));
  // The searched text stops before the accented letter, so the check does not depend on how the
  // file encodes it.
  EXPECT_FALSE(Contenu.contains("premi"));
  Fichier.close();

  const String Cible = Chemin(u"cible"_s);
  QFile(Cible).open(QIODevice::WriteOnly);
  // QFile::link fails when the name already exists, so the real trace file must go first.
  QFile::remove(LChemin);
  ASSERT_TRUE(QFile::link(Cible, LChemin));
  EXPECT_LEVE(CreerTraceurParametresSmtp(NomTraceTestParametresSmtp, LChemin), Exception,
              CommencePar(u"Le fichier de trace"_s));
  EXPECT_EQ(QFile(Cible).size(), 0);

  // Opening the folder to other users must be enough for a refusal; the start of the message tells
  // this case from the link refused above.
  chmod(QFile::encodeName(LChemin.section(u'/', 0, -2)).constData(), 0755);
  EXPECT_LEVE(CreerTraceurParametresSmtp(NomTraceInterrogateurServeur, LChemin), Exception,
              CommencePar(u"Le dossier des traces"_s));
}
