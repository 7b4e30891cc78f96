/*
 * Sends one test mail from the configured sender to itself, and opens trace files in a folder
 * reserved to the current user. Tester wraps Envoyer and turns its exceptions into an error
 * result; Envoyer confirms and checks a copy of the settings, gets the sending objects from the
 * manager, then sends a batch of one mail. CreerTraceurParametresSmtp is independent of the test:
 * its caller passes the tracer on through SetTraceur if the test is to be traced.
 */
#include "courrier/smtp/TestParametresSMTP.h"

#include "courrier/envoi/EnvoiCourriersHtml.h"
#include "noyau/texte/FragmentSgml.h"
#include "noyau/traces/Trace.h"
#include "plateforme/DescripteurPossede.h"
#include "plateforme/Format.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

String TexteErreur(int ACode) { return QString::fromLocal8Bit(std::strerror(ACode)); }

String DossierTracesUtilisateur() {
  const String Runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // The uid keeps users apart in the shared temporary folder: user 1000 gets norvik-1000 there.
  // The runtime folder needs no such suffix, being per user already.
  const String Dossier = Runtime.isEmpty() ? QDir::tempPath() + u"/norvik-"_s + QString::number(getuid())
                                           : Runtime + u"/norvik"_s;
  const QByteArray Chemin = QFile::encodeName(Dossier);
  // An existing folder is accepted at this point because the checks that follow judge it, whoever
  // made it.
  if (mkdir(Chemin.constData(), 0700) != 0 && errno != EEXIST)
    throw Exception(TestParametresSMTP_RS_DossierTraces.Chaine(), {Dossier, TexteErreur(errno)});
  struct stat Etat {};
  // lstat describes a symbolic link itself, not its target, so a link fails the S_ISDIR test. The
  // mask 077 covers group and others: mode 0750 leaves 050 and is refused, 0700 leaves 0.
  if (lstat(Chemin.constData(), &Etat) != 0)
    throw Exception(TestParametresSMTP_RS_DossierTraces.Chaine(), {Dossier, TexteErreur(errno)});
  // A folder that someone else made there first, or that others may enter, is not the user's.
  if (!S_ISDIR(Etat.st_mode) || Etat.st_uid != getuid() || (Etat.st_mode & 077) != 0)
    throw Exception(TestParametresSMTP_RS_DossierTraces.Chaine(), {Dossier, TexteErreur(EPERM)});
  return Dossier;
}

}  // namespace

IRef<IResultat> TTestParametresSMTP::Tester(const IRef<ICallbackEMail>& ACallback) {
  try {
    return Envoyer(ACallback);
  } catch (const Exception& AErreur) {
    return TErreur::CreateMessage(AErreur.Message());
  }
}

IRef<IResultat> TTestParametresSMTP::Envoyer(const IRef<ICallbackEMail>& ACallback) {
  TypeParametresSmtp Parametres = FParametresSmtp;
  TypeInfoExpediteurSmtp Expediteur = Parametres.GetInfoExpediteur();
  // Both confirmations go into the local copy before Verifier and the manager see it;
  // FParametresSmtp keeps its own flags.
  Expediteur.Confirmes = true;
  Parametres.ComptesExpediteur.AjouterInfoExpediteur(Expediteur);
  Parametres.ConfigSmtp.Confirmes = true;
  Parametres.Verifier();
  TypeParametresEmail ParametresEmail;
  // Without a manager there is no method, and the check below says the settings are incomplete.
  if (FGestionnaireMethodeEnvoiEMail) {
    ParametresEmail.MethodeEnvoiEMail = FGestionnaireMethodeEnvoiEMail->GetMethodeEnvoiEMail(Parametres);
    ParametresEmail.ConvertisseurEMail = FGestionnaireMethodeEnvoiEMail->GetConvertisseurEMail(Parametres);
    ParametresEmail.ProtectionEnvoi = FGestionnaireMethodeEnvoiEMail->GetProtectionEnvoi(Parametres);
  }
  ParametresEmail.Verifier();
  const String ProduitEtVersion = FInformationApplication->GetLibelleVersion(4, 0);
  const String Objet =
      Format(TestParametresSMTP_RS_Objet.Chaine(), {Parametres.ConfigSmtp.NomClient, ProduitEtVersion});
  const TPossede<TEnvoiCourriersHtml> Lot(
      new TEnvoiCourriersHtml(FInformationApplication->GetNomProduit(), ProduitEtVersion, false));
  TCourrierHtml* const Courrier = Lot->AjouterCourrierHtml();
  Courrier->AjouterDestinataireDeGenre(Expediteur.NomEtAdresse, TypeGenreDestinataireEMail::gdeDirect);
  Courrier->SetObjet(Objet);
  // The subject contains the client name from the settings, so it is escaped before entering the
  // markup: an ampersand or an angle bracket there would otherwise be read as HTML. SetObjet
  // receives it unescaped, since a mail subject is not markup.
  Courrier->SetContenuHtml(u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                           "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=us-ascii\">"_s +
                           u"<title>"_s + EchapperXml(Objet, false) + u"</title></head>\r\n<body><p>"_s +
                           TestParametresSMTP_RS_Corps.Chaine() + u"</p></body></html>\r\n"_s);
  return Lot->EnvoyerTout(ParametresEmail, false, FTraceur, true, ACallback);
}

TPossede<TCustomTraceur> CreerTraceurParametresSmtp(QStringView ANomFichier, String& AChemin) {
  AChemin = DossierTracesUtilisateur() + u'/' + ANomFichier.toString();
  // The mode given to open counts only when the file is created, and the umask can reduce it. The
  // fchmod that follows therefore sets 0600 on a file left by an earlier run too. O_NOFOLLOW makes
  // open fail if the last part of the path is a link.
  const TDescripteurPossede Descripteur(
      open(QFile::encodeName(AChemin).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!Descripteur || fchmod(Descripteur.Get(), 0600) != 0)
    throw Exception(TestParametresSMTP_RS_FichierTrace.Chaine(), {AChemin, TexteErreur(errno)});
  // The tracer gets the path, not the descriptor, so the file must already exist with its final
  // mode here.
  return TPossede<TCustomTraceur>(new TCustomTraceur(AChemin));
}
