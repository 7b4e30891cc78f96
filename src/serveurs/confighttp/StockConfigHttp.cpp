/*
 * Stores URL reservations and certificate bindings as two JSON arrays in one folder, with the
 * certificate and key files of the bindings in "liaisons" and public copies of certificates in
 * "magasin". A change locks the folder, checks the request where something is added to an array,
 * reads the array again and replaces the whole file. Readers take no lock: they rely on files
 * being replaced in one step. Bindings refer to their files by thumbprint, so several may share
 * one certificate and key.
 */
#include "serveurs/confighttp/StockConfigHttp.h"

#include "plateforme/DescripteurPossede.h"
#include "plateforme/Registre.h"
#include "securite/certificats/Certificat.h"
#include "securite/certificats/ExportPem.h"
#include "securite/droits/DroitsWindows.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr char16_t FichierReservations[] = u"reservations.json";
constexpr char16_t FichierLiaisons[] = u"liaisons.json";

// The folder locked for a read-modify-write: two helpers at once would lose one change.
class TVerrouDossier {
public:
  // The lock lasts as long as the descriptor stays open, thus for the life of the object. Each
  // object opens the lock file anew, so a method that holds the lock must not call another one
  // that takes it: flock would wait for itself.
  explicit TVerrouDossier(const String& ADossier) {
    // mkpath also succeeds when the folder exists. Its rights are then set explicitly, as the
    // umask may have reduced them, so that other accounts can read the settings.
    if (!QDir().mkpath(ADossier)) Echec(ADossier, errno);
    ::chmod(QFile::encodeName(ADossier).constData(), 0755);
    const String Chemin = ADossier + u"/.verrou"_s;
    FVerrou = TDescripteurPossede(::open(QFile::encodeName(Chemin).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    // Waits until another holder has finished rather than failing.
    if (!FVerrou || ::flock(FVerrou.Get(), LOCK_EX) != 0) Echec(Chemin, errno);
  }

private:
  [[noreturn]] static void Echec(const String& AChemin, int ACode) {
    throw EConfigHttp(static_cast<Cardinal>(ACode), StockConfigHttp_RS_Ecriture_SS,
                      {AChemin, String::fromLocal8Bit(std::strerror(ACode))});
  }

  TDescripteurPossede FVerrou;
};

QJsonArray LireTableau(const String& AChemin, const String& ACle) {
  QFile Fichier(AChemin);
  // No file yet means no entries, which is the state before the first addition.
  if (!Fichier.exists()) return {};
  if (!Fichier.open(QIODevice::ReadOnly))
    throw EConfigHttp(EACCES, StockConfigHttp_RS_Fichier_SS, {AChemin, Fichier.errorString()});
  QJsonParseError Erreur{};
  const QJsonDocument Document = QJsonDocument::fromJson(Fichier.readAll(), &Erreur);
  // A damaged file raises instead of passing for an empty one; otherwise the next addition would
  // write a list holding just the new entry and lose the others.
  if (Erreur.error != QJsonParseError::NoError || !Document.object().value(ACle).isArray())
    throw EConfigHttp(CONFIGHTTP_DONNEES_INVALIDES, StockConfigHttp_RS_Fichier_SS, {AChemin, Erreur.errorString()});
  return Document.object().value(ACle).toArray();
}

void EcrireFichier(const String& AChemin, const TBytes& AOctets, mode_t AMode, uid_t AProprietaire, gid_t AGroupe) {
  // QSaveFile writes to a temporary file and renames it on commit: a reader finds the old content
  // or the new one, never a part, and a failure before the commit leaves the old file in place.
  QSaveFile Fichier(AChemin);
  const auto Echec = [&] { throw EConfigHttp(EIO, StockConfigHttp_RS_Ecriture_SS, {AChemin, Fichier.errorString()}); };
  if (!Fichier.open(QIODevice::WriteOnly)) Echec();
  // Rights before the content: a key is never readable by others, even for a moment.
  const int Descripteur = Fichier.handle();
  // Applied to the temporary file's descriptor; the rename keeps them. Giving the file to another
  // account requires root's rights.
  if (::fchmod(Descripteur, AMode) != 0 || ::fchown(Descripteur, AProprietaire, AGroupe) != 0) Echec();
  if (Fichier.write(AOctets) != AOctets.size() || !Fichier.commit()) Echec();
}

void EcrireTableau(const String& AChemin, const String& ACle, const QJsonArray& ATableau) {
  // Owned by root and readable by all: the lists hold no key, and reading them needs no special
  // rights.
  EcrireFichier(AChemin, QJsonDocument(QJsonObject{{ACle, ATableau}}).toJson(), 0644, 0, 0);
}

String Cle(const String& APrefixe) {
  String Resultat = APrefixe.toLower();
  if (!Resultat.endsWith(u'/')) Resultat += u'/';
  return Resultat;
}

// The same prefix in the other scheme.
String AutreProtocole(const String& ACle) {
  if (ACle.startsWith(u"https:"_s)) return u"http:"_s + ACle.mid(6);
  if (ACle.startsWith(u"http:"_s)) return u"https:"_s + ACle.mid(5);
  return ACle;
}

bool PrefixeBienForme(const String& APrefixe) {
  static const QRegularExpression Forme(
      u"^https?://(\\+|\\*|[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?|\\[[0-9A-Fa-f:.]+\\]):([0-9]{1,5})(/[!-~]*)?/$"_s);
  // The final "/" may be left out, as the system adds it.
  const QRegularExpressionMatch Correspondance = Forme.match(APrefixe.endsWith(u'/') ? APrefixe : APrefixe + u'/');
  if (!Correspondance.hasMatch()) return false;
  // Group 3 is the port, after the host and the group nested in it; a group added before it would
  // shift this number.
  const uint Port = Correspondance.captured(3).toUInt();
  return Port >= 1 && Port <= 65535;
}

// Accepts lower case only, so callers lower the name first. A label has 1 to 63 characters (1 + 61
// + 1) and neither begins nor ends with a hyphen.
bool HoteBienForme(const String& AHote) {
  static const QRegularExpression Forme(
      u"^[a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?(\\.[a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?)*$"_s);
  return AHote.size() <= 253 && Forme.match(AHote).hasMatch();
}

String TexteAdresse(const TAdresseSocket& AAdresse) {
  TAdresseSocket SansPort = AAdresse;
  if (SansPort.ss_family == AF_INET) reinterpret_cast<sockaddr_in&>(SansPort).sin_port = 0;
  if (SansPort.ss_family == AF_INET6) reinterpret_cast<sockaddr_in6&>(SansPort).sin6_port = 0;
  return AdresseSocketEnChaine(SansPort);
}

// What makes two bindings the same: the host and the port, or the family, the address and the port.
String CleLiaison(const TypeLiaisonCertificat& ALiaison) {
  const String Port = String::number(ALiaison.PortTcp());
  if (!ALiaison.Hote.isEmpty()) return ALiaison.Hote.toLower() + u'|' + Port;
  return String::number(ALiaison.MasqueReseau.ss_family) + u'|' + TexteAdresse(ALiaison.MasqueReseau) + u'|' + Port;
}

String Lieu(const TypeLiaisonCertificat& ALiaison) {
  return ALiaison.Hote.isEmpty() ? TexteAdresse(ALiaison.MasqueReseau) : ALiaison.Hote;
}

// LiaisonDeJson reads the same member names back. The three computed fields are not stored;
// Liaisons() works them out at each reading.
QJsonObject LiaisonEnJson(const TypeLiaisonCertificat& ALiaison) {
  return {{u"Famille"_s, FamilleVersWindows(ALiaison.MasqueReseau.ss_family)},
          {u"Adresse"_s, TexteAdresse(ALiaison.MasqueReseau)},
          {u"Port"_s, ALiaison.PortTcp()},
          {u"Hote"_s, ALiaison.Hote},
          {u"Empreinte"_s, EmpreinteEnHexa(ALiaison.EmpreinteCertificat)},
          {u"Magasin"_s, ALiaison.NomMagasin},
          {u"AppId"_s, GUIDToString(ALiaison.AppId)}};
}

TypeLiaisonCertificat LiaisonDeJson(const QJsonObject& AObjet) {
  TypeLiaisonCertificat Resultat;
  // The file holds the Windows number of the family, as the request does.
  const int Famille = FamilleDepuisWindows(static_cast<Word>(AObjet.value(u"Famille"_s).toInt()));
  Resultat.MasqueReseau = AdresseSocketDepuisChaine(Famille, AObjet.value(u"Adresse"_s).toString());
  const Word Port = static_cast<Word>(AObjet.value(u"Port"_s).toInt());
  // The stored address has no port, so it is put back here; without it CleLiaison would give 0 for
  // every entry.
  if (Famille == AF_INET) SetPortAdresseIPv4(Resultat.MasqueReseau, Port);
  if (Famille == AF_INET6) SetPortAdresseIPv6(Resultat.MasqueReseau, Port);
  Resultat.Hote = AObjet.value(u"Hote"_s).toString();
  Resultat.EmpreinteCertificat = TBytes::fromHex(AObjet.value(u"Empreinte"_s).toString().toLatin1());
  Resultat.NomMagasin = AObjet.value(u"Magasin"_s).toString();
  // An AppId that does not read is tolerated: it plays no part in finding or comparing bindings.
  TryStringToGUID(AObjet.value(u"AppId"_s).toString(), Resultat.AppId);
  return Resultat;
}

}  // namespace

TStockConfigHttp::TStockConfigHttp()
    : TStockConfigHttp(DossierRuche(TypeRucheRegistre::MachineLocale) + u"/serveurhttp"_s) {}

TStockConfigHttp::TStockConfigHttp(String ADossier) : FDossier(std::move(ADossier)) {}

// Entries come in the order of the file, which is the order of addition; sorting for display is
// left to the caller.
QList<TypeReservationUrl> TStockConfigHttp::Reservations() const {
  QList<TypeReservationUrl> Resultat;
  for (const QJsonValue& Valeur :
       LireTableau(FDossier + u'/' + String::fromUtf16(FichierReservations), u"Reservations"_s)) {
    const QJsonObject Objet = Valeur.toObject();
    Resultat.append(TypeReservationUrl::De(Objet.value(u"Prefixe"_s).toString(), Objet.value(u"Sddl"_s).toString()));
  }
  return Resultat;
}

QList<TypeLiaisonCertificat> TStockConfigHttp::Liaisons() const {
  QList<TypeLiaisonCertificat> Resultat;
  for (const QJsonValue& Valeur : LireTableau(FDossier + u'/' + String::fromUtf16(FichierLiaisons), u"Liaisons"_s)) {
    TypeLiaisonCertificat Liaison;
    try {
      // One unreadable entry fails the whole list, with the file named in the message, rather than
      // being left out silently.
      Liaison = LiaisonDeJson(Valeur.toObject());
    } catch (const Exception& E) {
      throw EConfigHttp(CONFIGHTTP_DONNEES_INVALIDES, StockConfigHttp_RS_Fichier_SS,
                        {FDossier + u'/' + String::fromUtf16(FichierLiaisons), E.Message()});
    }
    QFile Certificat(FichierCertificat(Liaison.EmpreinteCertificat));
    // A certificate file that does not open gives empty bytes, and the binding is still listed,
    // with the text for a certificate not found.
    Liaison.MajChampsCalcules(Certificat.open(QIODevice::ReadOnly) ? Certificat.readAll() : TBytes());
    Resultat.append(Liaison);
  }
  return Resultat;
}

// Named by thumbprint alone, without host or port: bindings with the same certificate share this
// file and the key's.
String TStockConfigHttp::FichierCertificat(const TBytes& AEmpreinte) const {
  return FDossier + u"/liaisons/"_s + EmpreinteEnHexa(AEmpreinte) + u".crt"_s;
}

String TStockConfigHttp::FichierCle(const TBytes& AEmpreinte) const {
  return FDossier + u"/liaisons/"_s + EmpreinteEnHexa(AEmpreinte) + u".key"_s;
}

// Takes no lock, which allows AjouterReservation to call it while holding one. Called without the
// lock, its answer may be outdated by the time of the change.
void TStockConfigHttp::VerifierAjoutReservation(const TypeReservationUrl& AReservation) const {
  if (!PrefixeBienForme(AReservation.PrefixeUrl))
    throw EConfigHttp(CONFIGHTTP_PARAMETRE_INCORRECT, StockConfigHttp_RS_Prefixe_S, {AReservation.PrefixeUrl});
  try {
    // Converted only to learn whether the text reads; the result is dropped and the SDDL is stored
    // as given.
    CreerDroitsWindows(AReservation.Sddl, false);
  } catch (const Exception& E) {
    throw EConfigHttp(CONFIGHTTP_PARAMETRE_INCORRECT, StockConfigHttp_RS_Sddl_S, {E.Message()});
  }
  const String Nouvelle = Cle(AReservation.PrefixeUrl);
  for (const TypeReservationUrl& Reservation : Reservations()) {
    const String Existante = Cle(Reservation.PrefixeUrl);
    if (Existante == Nouvelle || Existante == AutreProtocole(Nouvelle))
      throw EConfigHttp(CONFIGHTTP_EXISTE_DEJA, StockConfigHttp_RS_ReservationExiste_S, {AReservation.PrefixeUrl});
  }
}

void TStockConfigHttp::AjouterReservation(const TypeReservationUrl& AReservation) {
  // Locked before the check, so that no other change can add the same prefix between the check and
  // the writing.
  const TVerrouDossier Verrou(FDossier);
  VerifierAjoutReservation(AReservation);
  const String Chemin = FDossier + u'/' + String::fromUtf16(FichierReservations);
  // The raw array is used rather than Reservations(), so the existing entries are written back as
  // they were read.
  QJsonArray Tableau = LireTableau(Chemin, u"Reservations"_s);
  Tableau.append(QJsonObject{{u"Prefixe"_s, AReservation.PrefixeUrl}, {u"Sddl"_s, AReservation.Sddl}});
  EcrireTableau(Chemin, u"Reservations"_s, Tableau);
}

void TStockConfigHttp::SupprimerReservation(const String& APrefixeUrl) {
  const TVerrouDossier Verrou(FDossier);
  const String Chemin = FDossier + u'/' + String::fromUtf16(FichierReservations);
  QJsonArray Tableau = LireTableau(Chemin, u"Reservations"_s);
  for (qsizetype I = 0; I < Tableau.size(); ++I)
    if (Tableau[I].toObject().value(u"Prefixe"_s).toString() == APrefixeUrl) {
      Tableau.removeAt(I);
      EcrireTableau(Chemin, u"Reservations"_s, Tableau);
      return;
    }
  throw EConfigHttp(CONFIGHTTP_INTROUVABLE, StockConfigHttp_RS_ReservationAbsente_S, {APrefixeUrl});
}

void TStockConfigHttp::VerifierAjoutLiaison(const TypeLiaisonCertificat& ALiaison) const {
  const int Famille = ALiaison.MasqueReseau.ss_family;
  const bool MagasinMy = ALiaison.NomMagasin.isEmpty() ||
                         ALiaison.NomMagasin.compare(u"MY"_s, Qt::CaseInsensitive) == 0;
  // A host-name binding needs a family as well, since the port is kept in the socket address. The
  // thumbprint must have the 20 bytes of a SHA-1, and no store other than "MY" is accepted.
  if ((Famille != AF_INET && Famille != AF_INET6) || ALiaison.PortTcp() == 0 ||
      (!ALiaison.Hote.isEmpty() && !HoteBienForme(ALiaison.Hote.toLower())) ||
      ALiaison.EmpreinteCertificat.size() != 20 || !MagasinMy)
    throw EConfigHttp(CONFIGHTTP_PARAMETRE_INCORRECT, StockConfigHttp_RS_Liaison, {});
  // The thumbprint is not part of the key: giving another certificate to the same place requires
  // removing the binding first.
  const String Nouvelle = CleLiaison(ALiaison);
  for (const TypeLiaisonCertificat& Liaison : Liaisons())
    if (CleLiaison(Liaison) == Nouvelle)
      throw EConfigHttp(CONFIGHTTP_EXISTE_DEJA, StockConfigHttp_RS_LiaisonExiste_SS,
                        {Lieu(ALiaison), String::number(ALiaison.PortTcp())});
}

// ACertificat must be the certificate whose thumbprint ALiaison carries, with its private key: the
// files are named from ALiaison and filled from ACertificat. AProprietaire and AGroupe are the
// account that will own the key file.
void TStockConfigHttp::AjouterLiaison(const TypeLiaisonCertificat& ALiaison, ICertificat& ACertificat,
                                      uid_t AProprietaire, gid_t AGroupe) {
  const TVerrouDossier Verrou(FDossier);
  VerifierAjoutLiaison(ALiaison);
  const String Liaisons = FDossier + u"/liaisons"_s;
  if (!QDir().mkpath(Liaisons))
    throw EConfigHttp(static_cast<Cardinal>(errno), StockConfigHttp_RS_Ecriture_SS,
                      {Liaisons, String::fromLocal8Bit(std::strerror(errno))});
  ::chmod(QFile::encodeName(Liaisons).constData(), 0755);
  // The files are written before the list, so a binding that appears in the list already has its
  // certificate and key. A failure in between leaves files that no new entry refers to, and a
  // later addition replaces them.
  EcrireFichier(FichierCertificat(ALiaison.EmpreinteCertificat), CertificatEnPem(ACertificat), 0644, 0, 0);
  // Mode 0600 lets the owner alone read the key, besides root; the group gets no rights from it.
  EcrireFichier(FichierCle(ALiaison.EmpreinteCertificat), ClePriveeEnPem(ACertificat), 0600, AProprietaire, AGroupe);
  const String Chemin = FDossier + u'/' + String::fromUtf16(FichierLiaisons);
  QJsonArray Tableau = LireTableau(Chemin, u"Liaisons"_s);
  TypeLiaisonCertificat Liaison = ALiaison;
  // Stored in lower case, the form that was checked.
  Liaison.Hote = Liaison.Hote.toLower();
  Tableau.append(LiaisonEnJson(Liaison));
  EcrireTableau(Chemin, u"Liaisons"_s, Tableau);
}

void TStockConfigHttp::SupprimerLiaison(const TypeLiaisonCertificat& ALiaison) {
  const TVerrouDossier Verrou(FDossier);
  const String Chemin = FDossier + u'/' + String::fromUtf16(FichierLiaisons);
  QJsonArray Tableau = LireTableau(Chemin, u"Liaisons"_s);
  // Only the place counts: the thumbprint, the store and the AppId of ALiaison are not compared.
  const String Cherchee = CleLiaison(ALiaison);
  for (qsizetype I = 0; I < Tableau.size(); ++I) {
    const TypeLiaisonCertificat Liaison = LiaisonDeJson(Tableau[I].toObject());
    if (CleLiaison(Liaison) != Cherchee) continue;
    Tableau.removeAt(I);
    // The list is rewritten before the files go, so an interruption leaves unused files rather
    // than a listed binding without its key.
    EcrireTableau(Chemin, u"Liaisons"_s, Tableau);
    const String Empreinte = EmpreinteEnHexa(Liaison.EmpreinteCertificat);
    // The removed entry is no longer in Tableau, so a match is another binding that still needs
    // the files. With one certificate on ports 443 and 8443, removing 443 keeps them and removing
    // 8443 afterwards deletes them.
    for (const QJsonValue& Reste : Tableau)
      if (Reste.toObject().value(u"Empreinte"_s).toString() == Empreinte) return;
    // The stored binding's thumbprint is used, as the caller's may be different or empty.
    QFile::remove(FichierCle(Liaison.EmpreinteCertificat));
    QFile::remove(FichierCertificat(Liaison.EmpreinteCertificat));
    return;
  }
  throw EConfigHttp(CONFIGHTTP_INTROUVABLE, StockConfigHttp_RS_LiaisonAbsente_SS,
                    {Lieu(ALiaison), String::number(ALiaison.PortTcp())});
}

QList<IRef<ICertificat>> TStockConfigHttp::CertificatsPublics() const {
  QList<IRef<ICertificat>> Resultat;
  const QDir Dossier(FDossier + u"/magasin"_s);
  // A folder that does not exist gives an empty list. Sorting by name gives a stable order, that
  // of the thumbprints for files written by AjouterCertificatPublic.
  for (const String& Nom : Dossier.entryList({u"*.crt"_s}, QDir::Files, QDir::Name)) {
    QFile Fichier(Dossier.filePath(Nom));
    if (!Fichier.open(QIODevice::ReadOnly)) continue;
    // A file that does not load is skipped, so one bad copy does not hide the others.
    try {
      Resultat.append(ChargerCertificat(Fichier.readAll()));
    } catch (const Exception&) {
    }
  }
  return Resultat;
}

// Writes the certificate without its private key, as the folder and the file are readable by all.
void TStockConfigHttp::AjouterCertificatPublic(ICertificat& ACertificat) {
  const TVerrouDossier Verrou(FDossier);
  const String Dossier = FDossier + u"/magasin"_s;
  if (!QDir().mkpath(Dossier))
    throw EConfigHttp(static_cast<Cardinal>(errno), StockConfigHttp_RS_Ecriture_SS,
                      {Dossier, String::fromLocal8Bit(std::strerror(errno))});
  ::chmod(QFile::encodeName(Dossier).constData(), 0755);
  // Adding the same certificate again replaces its file, so no duplicate appears in
  // CertificatsPublics.
  EcrireFichier(Dossier + u'/' + EmpreinteEnHexa(ACertificat.GetEmpreinte(PH_SHA1)) + u".crt"_s,
                CertificatEnPem(ACertificat), 0644, 0, 0);
}
