#pragma once
// The relays' listening settings, kept in the machine folder (serveurhttp/ under the local machine's hive):
// the URL reservations and the certificate bindings, two JSON files readable by all, and for each bound
// certificate its PEM file (0644) and its private key (0600, owned by the relays' account). Every user
// reads them; only the administration helper, as root, writes them, through this same class, so that the
// checks made before asking it are the ones it applies. A change locks the folder for its read-modify-write.

#include "serveurs/confighttp/LiaisonCertificat.h"
#include "serveurs/confighttp/ReservationUrl.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Interface.h"

#include <QList>

#include <sys/types.h>

struct ICertificat;

// The system's codes that the changes answer, as the machine's HTTP server answers them.
inline constexpr Cardinal CONFIGHTTP_INTROUVABLE = 2;
inline constexpr Cardinal CONFIGHTTP_DONNEES_INVALIDES = 13;
inline constexpr Cardinal CONFIGHTTP_PARAMETRE_INCORRECT = 87;
inline constexpr Cardinal CONFIGHTTP_EXISTE_DEJA = 183;

inline constexpr TChaineRessource StockConfigHttp_RS_Prefixe_S{
    u"« %s » n'est pas un préfixe d'URL de la forme http://hôte:port/chemin/ ou https://hôte:port/chemin/",
    u"StockConfigHttp_RS_Prefixe_S"};
inline constexpr TChaineRessource StockConfigHttp_RS_Sddl_S{u"Droits incorrects : %s", u"StockConfigHttp_RS_Sddl_S"};
inline constexpr TChaineRessource StockConfigHttp_RS_ReservationExiste_S{
    u"Le préfixe d'URL %s ou son équivalent dans l'autre protocole est déjà réservé",
    u"StockConfigHttp_RS_ReservationExiste_S"};
inline constexpr TChaineRessource StockConfigHttp_RS_ReservationAbsente_S{u"Le préfixe d'URL %s n'est pas réservé",
                                                                          u"StockConfigHttp_RS_ReservationAbsente_S"};
inline constexpr TChaineRessource StockConfigHttp_RS_Liaison{
    u"Liaison incorrecte : famille IP v4 ou IP v6, port de 1 à 65535, nom d'hôte DNS, empreinte SHA-1 et magasin "
    u"MY attendus",
    u"StockConfigHttp_RS_Liaison"};
inline constexpr TChaineRessource StockConfigHttp_RS_LiaisonExiste_SS{u"Une liaison existe déjà pour %s:%s",
                                                                      u"StockConfigHttp_RS_LiaisonExiste_SS"};
inline constexpr TChaineRessource StockConfigHttp_RS_LiaisonAbsente_SS{u"Aucune liaison n'existe pour %s:%s",
                                                                       u"StockConfigHttp_RS_LiaisonAbsente_SS"};
inline constexpr TChaineRessource StockConfigHttp_RS_Fichier_SS{u"Le fichier « %s » est illisible : %s",
                                                                u"StockConfigHttp_RS_Fichier_SS"};
inline constexpr TChaineRessource StockConfigHttp_RS_Ecriture_SS{u"Le fichier « %s » ne peut pas être écrit : %s",
                                                                 u"StockConfigHttp_RS_Ecriture_SS"};

// A failure with its code (CONFIGHTTP_* or an errno code).
class EConfigHttp : public Exception {
public:
  EConfigHttp(Cardinal ACode, const String& AFormat, std::initializer_list<TVarRec> AArgs)
      : Exception(AFormat, AArgs), FCode(ACode) {}
  Cardinal Code() const { return FCode; }
  QString NomClasse() const override { return QStringLiteral("EConfigHttp"); }
  std::unique_ptr<Exception> Cloner() const override { return std::make_unique<EConfigHttp>(*this); }
  [[noreturn]] void Relancer() const override { throw EConfigHttp(*this); }

private:
  Cardinal FCode;
};

class TStockConfigHttp final {
public:
  // The machine folder's serveurhttp/.
  TStockConfigHttp();
  explicit TStockConfigHttp(String ADossier);

  const String& Dossier() const { return FDossier; }
  // In stored order; EConfigHttp (CONFIGHTTP_DONNEES_INVALIDES or errno) for a file that does not read.
  QList<TypeReservationUrl> Reservations() const;
  // In stored order, computed fields filled from the bound certificates' files.
  QList<TypeLiaisonCertificat> Liaisons() const;
  // The files of a bound certificate.
  String FichierCertificat(const TBytes& AEmpreinte) const;
  String FichierCle(const TBytes& AEmpreinte) const;

  // Each raises EConfigHttp when the change cannot be made: a prefix not of the form
  // scheme://host:port/path/ or rights that do not read (CONFIGHTTP_PARAMETRE_INCORRECT), a prefix reserved
  // already, in either scheme, whatever the case (CONFIGHTTP_EXISTE_DEJA).
  void VerifierAjoutReservation(const TypeReservationUrl& AReservation) const;
  void AjouterReservation(const TypeReservationUrl& AReservation);
  // CONFIGHTTP_INTROUVABLE when no reservation has exactly that prefix.
  void SupprimerReservation(const String& APrefixeUrl);

  // An IPv4 or IPv6 family, a port, a DNS host name or none, a SHA-1 thumbprint and the store "MY"
  // (CONFIGHTTP_PARAMETRE_INCORRECT); no binding of the same host and port, or address and port
  // (CONFIGHTTP_EXISTE_DEJA).
  void VerifierAjoutLiaison(const TypeLiaisonCertificat& ALiaison) const;
  // ACertificat is the bound certificate with its private key; the key's file goes to AProprietaire.
  void AjouterLiaison(const TypeLiaisonCertificat& ALiaison, ICertificat& ACertificat, uid_t AProprietaire,
                      gid_t AGroupe);
  // By host and port, or address and port; the certificate's files go with the last binding using them.
  void SupprimerLiaison(const TypeLiaisonCertificat& ALiaison);

  // The public copies of the certificates of the machine's store "MY" imported through the helper: the
  // store's own files keep their keys and are root's alone, and the console must show what it may bind.
  QList<IRef<ICertificat>> CertificatsPublics() const;
  void AjouterCertificatPublic(ICertificat& ACertificat);

private:
  String FDossier;
};
