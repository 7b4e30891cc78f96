// The administration helper: the one program that changes the machine for the console, run as root through
// pkexec (polkit action fr.norvik.aide-admin). It reads one request, in its "CAW3" text, on its standard
// input (never its command line, which every user can read), checks it, carries it out with the console's
// own code and answers in French on its standard output or error. Exit status: 0 done, 1 refused or failed,
// 2 unreadable request, 3 wrong caller.
//
// Checks: a service's name is one of the product's (letters, the major version's digits, "Service" and the
// hexadecimal CRC), and only units that the product made are started, stopped or deleted; a created
// service's program lies inside the installation tree, which root owns and nobody else may write, without a
// link out of it; a service never runs as root; a folder lies under the data root, is reached without
// following a link and is given to the application's group with the mode 2770. The relays' listening
// settings (a "CHS1" request) are changed through the console's own store, which checks prefixes, rights and
// bindings; a bound certificate is one of the machine's store "MY" that passes the server checks, its key
// given to the relays' account, never root. The machine's default proxy settings are those the request
// carries, checked as it is read.
// The settings (the installation tree, the units' folder and backend, the data root, the group, the machine
// folder, the relays' account) are fixed; "--config FICHIER" replaces them, for tests, and only for root
// itself, never for a caller that pkexec raised.

#include "plateforme/DescripteurPossede.h"
#include "plateforme/ExceptionSysteme.h"
#include "plateforme/Format.h"
#include "plateforme/Registre.h"
#include "securite/certificats/ImportCertificats.h"
#include "securite/certificats/MagasinCertificats.h"
#include "securite/tls/TestCertificatServeur.h"
#include "serveurs/confighttp/DemandeConfigHttp.h"
#include "serveurs/confighttp/StockConfigHttp.h"
#include "serveurs/servicesnt/GestionServicesNTDossierUnites.h"
#include "serveurs/servicesnt/GestionServicesNTSystemd.h"
#include "serveurs/servicesnt/ParamConfigAdminWindows.h"
#include "serveurs/servicesnt/ServiceControlManager.h"
#include "serveurs/servicesnt/UniteSystemd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

inline constexpr TChaineRessource AideAdmin_RS_Appelant{u"L'assistant d'administration doit être lancé par pkexec.",
                                                        u"AideAdmin_RS_Appelant"};
inline constexpr TChaineRessource AideAdmin_RS_Config{
    u"L'option --config n'est acceptée que de root lui-même, pas au travers de pkexec.", u"AideAdmin_RS_Config"};
inline constexpr TChaineRessource AideAdmin_RS_Usage{u"Usage : aide_admin [--config FICHIER] < demande",
                                                     u"AideAdmin_RS_Usage"};
inline constexpr TChaineRessource AideAdmin_RS_ConfigIllisible_S{u"Configuration illisible : %s",
                                                                 u"AideAdmin_RS_ConfigIllisible_S"};
inline constexpr TChaineRessource AideAdmin_RS_DemandeTropLongue{u"Demande trop longue.",
                                                                 u"AideAdmin_RS_DemandeTropLongue"};
inline constexpr TChaineRessource AideAdmin_RS_Refus_S{u"Refusé : %s", u"AideAdmin_RS_Refus_S"};
inline constexpr TChaineRessource AideAdmin_RS_Echec_S{u"Échec : %s", u"AideAdmin_RS_Echec_S"};
inline constexpr TChaineRessource AideAdmin_RS_DemandeIllisible_S{u"Demande illisible : %s",
                                                                  u"AideAdmin_RS_DemandeIllisible_S"};
inline constexpr TChaineRessource AideAdmin_RS_ActionInconnue{u"action inconnue", u"AideAdmin_RS_ActionInconnue"};
inline constexpr TChaineRessource AideAdmin_RS_NomService_S{u"« %s » n'est pas un service du produit",
                                                            u"AideAdmin_RS_NomService_S"};
inline constexpr TChaineRessource AideAdmin_RS_NonInstalle_S{
    u"le service « %s » n'est pas un service installé par le produit", u"AideAdmin_RS_NonInstalle_S"};
inline constexpr TChaineRessource AideAdmin_RS_Executable_S{
    u"l'exécutable « %s » n'est pas dans l'arborescence d'installation", u"AideAdmin_RS_Executable_S"};
inline constexpr TChaineRessource AideAdmin_RS_ExecutableModifiable_S{
    u"« %s » appartient à un autre que root ou peut être modifié par d'autres", u"AideAdmin_RS_ExecutableModifiable_S"};
inline constexpr TChaineRessource AideAdmin_RS_Dossier_S{u"le dossier « %s » n'est pas sous le dossier des données",
                                                         u"AideAdmin_RS_Dossier_S"};
inline constexpr TChaineRessource AideAdmin_RS_Lien_SS{u"le dossier « %0:s » passe par le lien symbolique « %1:s »",
                                                       u"AideAdmin_RS_Lien_SS"};
inline constexpr TChaineRessource AideAdmin_RS_DossierImpossible_DSS{
    u"le dossier « %2:s » n'a pas pu être préparé : %1:s", u"AideAdmin_RS_DossierImpossible_DSS"};
inline constexpr TChaineRessource AideAdmin_RS_Groupe_S{u"le groupe « %s » n'existe pas", u"AideAdmin_RS_Groupe_S"};
inline constexpr TChaineRessource AideAdmin_RS_NonPrisEnCharge_S{u"demande non prise en charge : %s",
                                                                 u"AideAdmin_RS_NonPrisEnCharge_S"};
inline constexpr TChaineRessource AideAdmin_RS_Compte_S{u"le compte des relais « %s » n'existe pas ou est root",
                                                        u"AideAdmin_RS_Compte_S"};
inline constexpr TChaineRessource AideAdmin_RS_CertificatAbsent_S{
    u"le certificat %s n'est pas dans le magasin MY de l'ordinateur", u"AideAdmin_RS_CertificatAbsent_S"};
inline constexpr TChaineRessource AideAdmin_RS_Fait{u"Demande exécutée.", u"AideAdmin_RS_Fait"};

constexpr int SortieFait = 0;
constexpr int SortieRefus = 1;
constexpr int SortieDemande = 2;
constexpr int SortieAppelant = 3;
constexpr qint64 TailleMaxDemande = 1 << 20;

NORVIK_DECLARER_EXCEPTION(ERefus, Exception);

struct TConfiguration {
  String Installation = u"/opt/norvik"_s;
  String Unites = u"/etc/systemd/system"_s;
  bool Systemd = true;
  String Donnees = u"/var/lib/norvik"_s;
  String Groupe = u"norvik"_s;
  // The local machine's hive; empty: the store's own default.
  String Machine;
  String Compte = String::fromUtf16(CompteServicesNorvik);
};

void Ecrire(std::FILE* AFlux, const String& ATexte) {
  std::fputs((ATexte + u'\n').toUtf8().constData(), AFlux);
  std::fflush(AFlux);
}

TConfiguration LireConfiguration(const String& AFichier) {
  QFile Fichier(AFichier);
  if (!Fichier.open(QIODevice::ReadOnly)) throw Exception(AideAdmin_RS_ConfigIllisible_S, {AFichier});
  const QJsonObject Objet = QJsonDocument::fromJson(Fichier.readAll()).object();
  TConfiguration Resultat;
  Resultat.Installation = Objet.value(u"Installation"_s).toString(Resultat.Installation);
  Resultat.Unites = Objet.value(u"Unites"_s).toString(Resultat.Unites);
  Resultat.Systemd = Objet.value(u"Systemd"_s).toBool(Resultat.Systemd);
  Resultat.Donnees = Objet.value(u"Donnees"_s).toString(Resultat.Donnees);
  Resultat.Groupe = Objet.value(u"Groupe"_s).toString(Resultat.Groupe);
  Resultat.Machine = Objet.value(u"Machine"_s).toString(Resultat.Machine);
  Resultat.Compte = Objet.value(u"Compte"_s).toString(Resultat.Compte);
  return Resultat;
}

bool Sous(const String& AChemin, const String& ARacine) {
  const String Racine = QDir::cleanPath(ARacine);
  return AChemin.startsWith(Racine + u'/') && AChemin.size() > Racine.size() + 1;
}

// Root owns it and nobody else may write it.
bool ARoot(const String& AChemin) {
  struct stat Etat {};
  return ::stat(QFile::encodeName(AChemin).constData(), &Etat) == 0 && Etat.st_uid == 0 &&
         (Etat.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void VerifierExecutable(const TConfiguration& AConfiguration, const String& AExecutable) {
  const String Racine = QFileInfo(AConfiguration.Installation).canonicalFilePath();
  const String Reel = QFileInfo(AExecutable).canonicalFilePath();
  if (Racine.isEmpty() || Reel.isEmpty() || !Sous(Reel, Racine) || !QFileInfo(Reel).isFile())
    throw ERefus(AideAdmin_RS_Executable_S, {AExecutable});
  for (String Chemin = Reel; Chemin.size() >= Racine.size(); Chemin = QFileInfo(Chemin).path())
    if (!ARoot(Chemin)) throw ERefus(AideAdmin_RS_ExecutableModifiable_S, {Chemin});
}

void VerifierNomService(const String& ANom) {
  static const QRegularExpression Forme(u"^[A-Za-z]+[0-9]+Service[0-9A-F]{1,8}$"_s);
  if (!Forme.match(ANom).hasMatch()) throw ERefus(AideAdmin_RS_NomService_S, {ANom});
}

void ExecuterService(const TConfiguration& AConfiguration, const TypeParamGestionServiceWindows& AService) {
  using enum TypeGenreActionServiceWindows;
  if (static_cast<std::size_t>(AService.Action) > static_cast<std::size_t>(GASW_Arret))
    throw ERefus(AideAdmin_RS_ActionInconnue);
  if (AService.Action == GASW_Aucune) return;
  const IRef<IGestionServicesNT> Gestion =
      AConfiguration.Systemd ? IRef<IGestionServicesNT>(Creer<TGestionServicesNTSystemd>(AConfiguration.Unites))
                             : IRef<IGestionServicesNT>(Creer<TGestionServicesNTDossierUnites>(AConfiguration.Unites));
  if (AService.Action == GASW_SuppressionServicesWindowsNorvik) {
    String Message;
    TServiceControlManager::DesinstallerServicesNorvik(*Gestion, AService.CritereTitre, Message);
    if (!Message.isEmpty()) Ecrire(stdout, Message);
    return;
  }
  VerifierNomService(AService.Definition.Nom);
  if (AService.Action == GASW_Creation || AService.Action == GASW_CreationDemarrage) {
    if (AService.Definition.CheminExecutable.isEmpty()) throw ERefus(GestionServicesNT_RS_CheminExecutable);
    VerifierExecutable(AConfiguration, AService.Definition.CheminExecutable);
    // The service runs as the product's account, whatever the request says.
    TypeParamGestionServiceWindows Service = AService;
    Service.Definition.Compte.clear();
    ExecuterGestionServiceWindows(*Gestion, Service);
    return;
  }
  if (!Gestion->ServiceNTEstInstalle(AService.Definition.Nom))
    throw ERefus(AideAdmin_RS_NonInstalle_S, {AService.Definition.Nom});
  ExecuterGestionServiceWindows(*Gestion, AService);
}

// One name inside AParent, opened as a folder without following a link.
TDescripteurPossede OuvrirNomSansLien(int AParent, const QByteArray& ANom) {
  return TDescripteurPossede(::openat(AParent, ANom.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The folder, under the data root, to the application's group: 2770, root's. A member of the group may
// change what the data root holds: the folder is reached name by name from the root, each name opened
// without following a link (and made when missing), and changed through what was opened, so that a link put
// in place of the folder or of a parent, before or during the walk, is refused and never followed.
void OuvrirDossier(const TConfiguration& AConfiguration, const String& ADossier) {
  const String Racine = QFileInfo(AConfiguration.Donnees).canonicalFilePath();
  const String Demande = QDir::cleanPath(ADossier);
  if (Racine.isEmpty() || !QDir::isAbsolutePath(Demande) || !Sous(Demande, Racine))
    throw ERefus(AideAdmin_RS_Dossier_S, {ADossier});
  const group* Groupe = ::getgrnam(AConfiguration.Groupe.toUtf8().constData());
  if (!Groupe) throw ERefus(AideAdmin_RS_Groupe_S, {AConfiguration.Groupe});
  TDescripteurPossede Dossier(
      ::open(QFile::encodeName(Racine).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!Dossier) throw Exception(FormaterDerniereErreurRes(AideAdmin_RS_DossierImpossible_DSS, Racine));
  String Chemin = Racine;
  for (const String& Nom : Demande.mid(Racine.size() + 1).split(u'/')) {
    Chemin += u'/' + Nom;
    const QByteArray NomLocal = QFile::encodeName(Nom);
    TDescripteurPossede Suivant = OuvrirNomSansLien(Dossier.Get(), NomLocal);
    if (!Suivant && errno == ENOENT) {
      if (::mkdirat(Dossier.Get(), NomLocal.constData(), 0755) != 0 && errno != EEXIST)
        throw Exception(FormaterDerniereErreurRes(AideAdmin_RS_DossierImpossible_DSS, Chemin));
      Suivant = OuvrirNomSansLien(Dossier.Get(), NomLocal);
    }
    if (!Suivant) {
      const int Erreur = errno;
      struct stat Etat {};
      if (::fstatat(Dossier.Get(), NomLocal.constData(), &Etat, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(Etat.st_mode))
        throw ERefus(AideAdmin_RS_Lien_SS, {ADossier, Chemin});
      errno = Erreur;
      throw Exception(FormaterDerniereErreurRes(AideAdmin_RS_DossierImpossible_DSS, Chemin));
    }
    Dossier = std::move(Suivant);
  }
  if (::fchown(Dossier.Get(), 0, Groupe->gr_gid) != 0 || ::fchmod(Dossier.Get(), 02770) != 0)
    throw Exception(FormaterDerniereErreurRes(AideAdmin_RS_DossierImpossible_DSS, Chemin));
}

void CreerLiaison(const TConfiguration& AConfiguration, TStockConfigHttp& AStock,
                  const TypeLiaisonCertificat& ALiaison) {
  const passwd* Compte = ::getpwnam(AConfiguration.Compte.toUtf8().constData());
  if (!Compte || Compte->pw_uid == 0) throw ERefus(AideAdmin_RS_Compte_S, {AConfiguration.Compte});
  AStock.VerifierAjoutLiaison(ALiaison);
  const IRef<ICertificat> Certificat =
      OuvrirMagasinSysteme(u"MY"_s, true)->ChercherParEmpreinte(ALiaison.EmpreinteCertificat);
  if (!Certificat) throw ERefus(AideAdmin_RS_CertificatAbsent_S, {EmpreinteEnHexa(ALiaison.EmpreinteCertificat)});
  VerifierCertificatServeur(Certificat);
  AStock.AjouterLiaison(ALiaison, *Certificat, Compte->pw_uid, Compte->pw_gid);
}

void ExecuterConfigHttp(const TConfiguration& AConfiguration, const TypeDemandeConfigHttp& ADemande) {
  using enum TypeGenreDemandeConfigHttp;
  TStockConfigHttp Stock;
  switch (ADemande.Genre) {
  case dchReserver: Stock.AjouterReservation(ADemande.Reservation); break;
  case dchSupprimerReservation: Stock.SupprimerReservation(ADemande.Reservation.PrefixeUrl); break;
  case dchCreerLiaison: CreerLiaison(AConfiguration, Stock, ADemande.Liaison); break;
  case dchSupprimerLiaison: Stock.SupprimerLiaison(ADemande.Liaison); break;
  case dchImporterCertificats: {
    // Everything is read before anything is stored.
    const QList<IRef<ICertificat>> Certificats =
        LireFichierCertificats(ADemande.Certificats, ADemande.MotDePasse, u"demande"_s);
    const IRef<IMagasinCertificats> Magasin = OuvrirMagasinSysteme(u"MY"_s, true);
    for (const IRef<ICertificat>& Certificat : Certificats) {
      Magasin->Ajouter(*Certificat, {});
      Stock.AjouterCertificatPublic(*Certificat);
    }
    break;
  }
  }
}

void Executer(const TConfiguration& AConfiguration, const TypeParamConfigAdminWindows& ADemande) {
  if (!ADemande.UrlAReserver.isEmpty()) throw ERefus(AideAdmin_RS_NonPrisEnCharge_S, {ADemande.UrlAReserver});
  if (!ADemande.HotePourLiaisonSni.isEmpty())
    throw ERefus(AideAdmin_RS_NonPrisEnCharge_S, {ADemande.HotePourLiaisonSni});
  if (!ADemande.DossierConfig.isEmpty()) OuvrirDossier(AConfiguration, ADemande.DossierConfig);
  // Settings checked as the request was read, the caller's own: none of its files is read here.
  if (ADemande.ChangerConfigHttpSysteme) TypeInfoProxyHttp::SetConfigProxyParDefaut(ADemande.ConfigProxySysteme);
  ExecuterService(AConfiguration, ADemande.ServiceWindows);
}

}  // namespace

int main(int argc, char** argv) {
  if (::geteuid() != 0) {
    Ecrire(stderr, AideAdmin_RS_Appelant.Chaine());
    return SortieAppelant;
  }
  TConfiguration Configuration;
  try {
    if (argc == 3 && std::string_view(argv[1]) == "--config") {
      if (::getuid() != 0 || std::getenv("PKEXEC_UID")) {
        Ecrire(stderr, AideAdmin_RS_Config.Chaine());
        return SortieAppelant;
      }
      Configuration = LireConfiguration(QFile::decodeName(argv[2]));
    } else if (argc != 1) {
      Ecrire(stderr, AideAdmin_RS_Usage.Chaine());
      return SortieDemande;
    }
  } catch (const Exception& E) {
    Ecrire(stderr, E.Message());
    return SortieDemande;
  }
  QFile Entree;
  if (!Entree.open(stdin, QIODevice::ReadOnly)) return SortieDemande;
  const QByteArray Octets = Entree.read(TailleMaxDemande + 1);
  if (Octets.size() > TailleMaxDemande) {
    Ecrire(stderr, AideAdmin_RS_DemandeTropLongue.Chaine());
    return SortieDemande;
  }
  // The stores of the machine follow the configuration's hive.
  if (!Configuration.Machine.isEmpty()) qputenv("NORVIK_REGISTRE_MACHINE", QFile::encodeName(Configuration.Machine));
  const String Texte = QString::fromUtf8(Octets).trimmed();
  const bool ConfigHttp = EstDemandeConfigHttp(Texte);
  TypeParamConfigAdminWindows Demande;
  TypeDemandeConfigHttp DemandeHttp;
  try {
    if (ConfigHttp)
      DemandeHttp = DecoderDemandeConfigHttp(Texte);
    else
      Demande = DecoderParamConfigAdminWindows(Texte);
  } catch (const Exception& E) {
    Ecrire(stderr, Format(AideAdmin_RS_DemandeIllisible_S, {E.Message()}));
    return SortieDemande;
  }
  try {
    if (ConfigHttp)
      ExecuterConfigHttp(Configuration, DemandeHttp);
    else
      Executer(Configuration, Demande);
  } catch (const EConfigHttp& E) {
    Ecrire(stderr, Format(AideAdmin_RS_Refus_S, {E.Message()}));
    return SortieRefus;
  } catch (const ERefus& E) {
    Ecrire(stderr, Format(AideAdmin_RS_Refus_S, {E.Message()}));
    return SortieRefus;
  } catch (const Exception& E) {
    Ecrire(stderr, Format(AideAdmin_RS_Echec_S, {E.Message()}));
    return SortieRefus;
  }
  if (!Demande.ModeSilencieux && !Demande.SansMessageReussite) Ecrire(stdout, AideAdmin_RS_Fait.Chaine());
  return SortieFait;
}
