#pragma once
// The relays' listening settings as the Windows-administration page sees them: the URL reservations and
// the certificate bindings of the machine folder (StockConfigHttp.h), read in this process; every change is
// one request to the administration helper, after the checks that the helper applies itself, so that a
// refusal known beforehand is told with the page's own words. Rights of reservations are turned into
// French text, reservations sorted for display, and the bindings of a port checked. Main thread.

#include "serveurs/confighttp/DemandeConfigHttp.h"
#include "serveurs/confighttp/StockConfigHttp.h"
#include "serveurs/servicesnt/AppelAideAdmin.h"

inline constexpr TChaineRessource AdminConfigHttp_RS_DejaReserve_S{u"Le préfixe d'URL %s est déjà réservé.",
                                                                   u"AdminConfigHttp_RS_DejaReserve_S"};
inline constexpr TChaineRessource AdminConfigHttp_RS_ConflitPrefixe_SS{
    u"Le prefixe d'URL %0:s ne peut pas être réservé car le préfixe %1:s est déjà réservé.",
    u"AdminConfigHttp_RS_ConflitPrefixe_SS"};
inline constexpr TChaineRessource AdminConfigHttp_RS_EchecReservation{
    u"La réservation du préfixe d'URL %0:s a échoué (0x%1:.8x) : %2:s", u"AdminConfigHttp_RS_EchecReservation"};
inline constexpr TChaineRessource AdminConfigHttp_RS_EchecSuppressionReservation{
    u"La suppression de la réservation du préfixe d'URL %0:s a échoué (0x%1:.8x) : %2:s",
    u"AdminConfigHttp_RS_EchecSuppressionReservation"};
inline constexpr TChaineRessource AdminConfigHttp_RS_EchecInterrogation{
    u"L'interrogation du service de configuration du serveur HTTP a échoué (0x%0:.8x) : %1:s",
    u"AdminConfigHttp_RS_EchecInterrogation"};
inline constexpr TChaineRessource AdminConfigHttp_RS_EchecCreationLiaison{
    u"La création de la liaison avec le certificat %0:s a échoué (0x%1:.8x) : %2:s",
    u"AdminConfigHttp_RS_EchecCreationLiaison"};
inline constexpr TChaineRessource AdminConfigHttp_RS_EchecSuppressionLiaison{
    u"La suppression de la liaison avec le certificat %0:s a échoué (0x%1:.8x) : %2:s",
    u"AdminConfigHttp_RS_EchecSuppressionLiaison"};
inline constexpr TChaineRessource AdminConfigHttp_RS_EchecImport{u"L'import des certificats a échoué (0x%0:.8x) : %1:s",
                                                                 u"AdminConfigHttp_RS_EchecImport"};
inline constexpr TChaineRessource AdminConfigHttp_RS_LiaisonInvalide{u"La liaison pour %0:s:%1:s est invalide : %2:s",
                                                                     u"AdminConfigHttp_RS_LiaisonInvalide"};
inline constexpr TChaineRessource AdminConfigHttp_RS_AucuneLiaison_D{
    u"Aucune liaison avec un certificat n'a été définie pour le port %d.", u"AdminConfigHttp_RS_AucuneLiaison_D"};
inline constexpr TChaineRessource AdminConfigHttp_RS_AucunDroit{u"Aucun droit", u"AdminConfigHttp_RS_AucunDroit"};
inline constexpr TChaineRessource AdminConfigHttp_RS_DroitsIllimites{u"Droits illimités",
                                                                     u"AdminConfigHttp_RS_DroitsIllimites"};
inline constexpr TChaineRessource AdminConfigHttp_RS_PeutEcouter_S{u"%s peut écouter",
                                                                   u"AdminConfigHttp_RS_PeutEcouter_S"};
inline constexpr TChaineRessource AdminConfigHttp_RS_NePeutPasEcouter_S{u"%s ne peut pas écouter",
                                                                        u"AdminConfigHttp_RS_NePeutPasEcouter_S"};
inline constexpr TChaineRessource AdminConfigHttp_RS_PeutDeleguer_S{u"%s peut déléguer",
                                                                    u"AdminConfigHttp_RS_PeutDeleguer_S"};
inline constexpr TChaineRessource AdminConfigHttp_RS_NePeutPasDeleguer_S{u"%s ne peut pas déléguer",
                                                                         u"AdminConfigHttp_RS_NePeutPasDeleguer_S"};
inline constexpr TChaineRessource AdminConfigHttp_RS_PeutEcouterEtDeleguer_S{
    u"%s peut écouter et déléguer", u"AdminConfigHttp_RS_PeutEcouterEtDeleguer_S"};
inline constexpr TChaineRessource AdminConfigHttp_RS_NiEcouterNiDeleguer_S{u"%s ne peut ni écouter, ni déléguer",
                                                                           u"AdminConfigHttp_RS_NiEcouterNiDeleguer_S"};
inline constexpr TChaineRessource AdminConfigHttp_RS_PeutLire_S{u"%s peut lire", u"AdminConfigHttp_RS_PeutLire_S"};
inline constexpr TChaineRessource AdminConfigHttp_RS_NePeutPasLire_S{u"%s ne peut pas lire",
                                                                     u"AdminConfigHttp_RS_NePeutPasLire_S"};
inline constexpr TChaineRessource AdminConfigHttp_RS_Sddl_S{u"SDDL : %s", u"AdminConfigHttp_RS_Sddl_S"};

class TAdminConfigHttp final {
public:
  // The machine folder's settings and the installed helper.
  TAdminConfigHttp();
  TAdminConfigHttp(TStockConfigHttp AStock, TAppelAideAdmin AAide);

  // Host-name bindings are always there.
  bool SupporteSni() const { return true; }
  // Whether a socket of the family can be opened.
  bool IpV4Actif() const { return FIpV4Actif; }
  bool IpV6Actif() const { return FIpV6Actif; }
  // No helper to be had: the settings can only be read.
  bool AccesRefuse() const { return FAccesRefuse; }
  bool SansSupportHttpApi() const { return false; }

  // The changes raise Exception with the messages of the resources above.
  void CreerReservation(const TypeReservationUrl& AReservation);
  void SupprimerReservation(const TypeReservationUrl& AReservation);
  QList<TypeReservationUrl> ListerReservationsUrl() const;
  static void TrierListeReservationsUrl(QList<TypeReservationUrl>& AReservations);
  void CreerLiaisonCertificat(const TypeLiaisonCertificat& ALiaison);
  void SupprimerLiaisonCertificat(const TypeLiaisonCertificat& ALiaison);
  // Host-name bindings first.
  QList<TypeLiaisonCertificat> ListerLiaisonsCertificats() const;
  // Raises unless every binding of the port has a usable certificate, and when the port has none.
  void VerifierLiaisonsCertificatsAveclePort(Word APortTcp) const;
  // PEM or PKCS#12 bytes into the machine's store "MY".
  void ImporterCertificats(const TBytes& AOctets, const String& AMotDePasse);

  // One line per entry of the DACL; empty (but for the SDDL line) when an entry or the text does not read.
  static String SddlEnClair(const String& ASddl, bool AInclureSddl);
  static QStringList DroitsEnClair(const QList<TypeReservationUrl>& AReservations, bool AInclureSddl);
  // False, and the record unchanged, when no reservation has exactly that prefix; never raises.
  bool ChercherReservationParPrefixe(TypeReservationUrl& AReservation) const;
  bool PrefixeUrlDejaReserve(const String& APrefixe) const;

  const TStockConfigHttp& Stock() const { return FStock; }

private:
  // The helper's answer, or raises AModele with AObjet, its status and its message.
  void Demander(const TypeDemandeConfigHttp& ADemande, const TChaineRessource& AModele, const String& AObjet) const;
  [[noreturn]] void ExpliquerReservationExistante(const TypeReservationUrl& AReservation,
                                                  const EConfigHttp& AErreur) const;

  TStockConfigHttp FStock;
  TAppelAideAdmin FAide;
  bool FIpV4Actif = false;
  bool FIpV6Actif = false;
  bool FAccesRefuse = false;
};
