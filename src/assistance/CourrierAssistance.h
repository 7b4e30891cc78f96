#pragma once
// A support request with the sender data kept per user in the registry, the choice of the way of sending,
// the sending by SMTP, the checks of the connection and of the request's completeness, and a private
// temporary folder of its own. Main thread.

#include "application/assistance/Type_StrategieMethodeEnvoiCA.h"
#include "assistance/CourrierAssistanceSimple.h"
#include "assistance/Type_ErreurConformiteInfos.h"
#include "courrier/envoi/I_StockageParametresInternet.h"
#include "noyau/types/Type_OptionBaseJointe.h"
#include "plateforme/ObjRegistre.h"

#include <QTemporaryDir>

#include <memory>

inline constexpr TChaineRessource CourrierAssistance_RS_ParametresIncomplets{
    u"Les paramètres d'envoi des e-mails sont incomplets.", u"CourrierAssistance_RS_ParametresIncomplets"};
inline constexpr TChaineRessource CourrierAssistance_RS_EchecConnexionSmtp_S{
    u"La connexion avec le serveur SMTP a échoué (%s).", u"CourrierAssistance_RS_EchecConnexionSmtp_S"};
inline constexpr TChaineRessource CourrierAssistance_RS_CompleterParametres{
    u"Veuillez compléter vos paramètres de connexion.", u"CourrierAssistance_RS_CompleterParametres"};
inline constexpr TChaineRessource CourrierAssistance_RS_VerificationConnexionSmtp{
    u"Vérification de la connexion au serveur de messagerie", u"CourrierAssistance_RS_VerificationConnexionSmtp"};
inline constexpr TChaineRessource CourrierAssistance_RS_EnvoiEnCours{u"Envoi de l'e-mail en cours",
                                                                     u"CourrierAssistance_RS_EnvoiEnCours"};
inline constexpr TChaineRessource CourrierAssistance_RS_DossierTemporaireImpossible_S{
    u"Le dossier temporaire de la demande d'assistance n'a pas pu être créé dans « %s ».",
    u"CourrierAssistance_RS_DossierTemporaireImpossible_S"};

// The key of the sender data, below which come the product's name, the country code and the version label.
inline const String CleInfoCourrierAssistance = u"Software\\Norvik\\InfoCourrierAssistance"_s;

class TCourrierAssistance : public TCourrierAssistanceSimple {
  NORVIK_CLASSE(TCourrierAssistance, TCourrierAssistanceSimple);

  // The strategy in force: SME_Applicative takes the process-wide calculator's, the contact web service
  // without one.
  TypeStrategieMethodeEnvoiCA GetStrategieMethodeEnvoi() const { return FStrategieMethodeEnvoi; }
  // SME_PermettreChoix: the stored choice, SMTP when the contact service has no address; else the service.
  TypeMethodeEnvoi GetMethodeEnvoi() override;
  // Also stored.
  void SetMethodeEnvoi(TypeMethodeEnvoi AMethode) override;

  // The first missing or wrong item of the request.
  TypeErreurConformiteInfos VerificationConformiteInfos();
  // Checks, with the user's help, that the way in force can be used now. EAbort when the user gives up the
  // SMTP settings asked for.
  bool VerifierConnectionInternet();
  // One SMTP connection test; shows its own failure, after ending APatience (may be nil).
  static bool TestConnectionInternet(const TypeParametresEmail& AParametresEmail, const IRef<IProgression>& APatience);
  // The wizard needs its second step.
  bool EtapeSuivante(TypeOptionBaseJointe AOptionBaseJointe);
  static bool VerificationExistenceBase(const String& ANomBase);
  virtual void ActualiserVersionBase() {}

  // The wait window of the sending; nil for none.
  void SetProgession(const IRef<IProgression>& AProgression) { FProgression = AProgression; }
  bool GetAvecBase() const { return FAvecBase; }
  void SetAvecBase(bool AValeur) { FAvecBase = AValeur; }
  const String& GetNomBase() const { return FNomBase; }
  void SetNomBase(const String& AValeur) { FNomBase = AValeur; }
  const String& GetNomFichierZip() const { return FNomFichierZip; }
  void SetNomFichierZip(const String& AValeur) { FNomFichierZip = AValeur; }
  // One line a string.
  QStringList& Description() { return FDescription; }

  // The writers below trim and store, the flags only when they change.
  const String& GetNumeroClient() const { return FInformationClient.NumeroClient; }
  void SetNumeroClient(const String& AValeur);
  const String& GetTypeDeVersion() const { return FInformationClient.TypeDeVersion; }
  void SetTypeDeVersion(const String& AValeur);
  bool GetVersionHebergee() const { return FInformationClient.VersionHebergee; }
  void SetVersionHebergee(bool AValeur);
  const String& GetNomEtablissement() const { return FNomEtablissement; }
  void SetNomEtablissement(const String& AValeur);
  const String& GetRneEtablissement() const { return FRneEtablissement; }
  void SetRneEtablissement(const String& AValeur);
  const String& GetNomExpediteur() const { return FNomExpediteur; }
  void SetNomExpediteur(const String& AValeur);
  const TypeTelephone& GetTelephone() const { return FTelephone; }
  void SetTelephone(const String& ANumero);
  void SetTelephoneInd(const String& AIndicatif);
  const TypeTelephone& GetPortable() const { return FPortable; }
  void SetPortable(const String& ANumero);
  void SetPortableInd(const String& AIndicatif);
  bool GetTelephoneDirect() const { return FTelephoneDirect; }
  void SetTelephoneDirect(bool AValeur);

  // Trimmed, not stored.
  const String& GetNumTicket() const { return FNumTicket; }
  void SetNumTicket(const String& AValeur) { FNumTicket = AValeur.trimmed(); }
  const String& GetObjetDemande() const { return FObjetDemande; }
  void SetObjetDemande(const String& AValeur) { FObjetDemande = AValeur.trimmed(); }
  const String& GetEmailContact() const { return FEMailContact; }
  void SetEmailContact(const String& AValeur) { FEMailContact = AValeur.trimmed(); }
  // Kept as given, not stored: the address comes from the SMTP settings.
  const String& GetAdresseExpediteur() const { return FAdresseExpediteur; }
  void SetAdresseExpediteur(const String& AValeur) { FAdresseExpediteur = AValeur; }

  const String& GetExtensionBase() const { return FExtensionBase; }
  void SetExtensionBase(const String& AValeur) { FExtensionBase = AValeur; }
  const String& GetEmplacementBaseParDefaut() const { return FEmplacementBaseParDefaut; }
  void SetEmplacementBaseParDefaut(const String& AValeur) { FEmplacementBaseParDefaut = AValeur; }
  const String& GetFiltreRecherche() const { return FFiltreRecherche; }
  void SetFiltreRecherche(const String& AValeur) { FFiltreRecherche = AValeur; }
  bool GetEnvoiBaseMemoire() const { return FEnvoiBaseMemoire; }
  void SetEnvoiBaseMemoire(bool AValeur) { FEnvoiBaseMemoire = AValeur; }
  // This request's own folder (private, ending with "/"), removed with the request.
  String GetRepertoireTempAssistance() const { return FRepertoireTemp->path() + u'/'; }
  // The caller adds the attachments here.
  TypePiecesJointesCourrierAssistance& PiecesJointes() { return FPiecesJointes; }

protected:
  friend class TCourrierAssistanceSimple;

  // Exception when the request's temporary folder cannot be made.
  TCourrierAssistance(const IRef<IInformationApplication>& AInformationApplication,
                      const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IAttente>& AAttente,
                      TypeStrategieMethodeEnvoiCA AStrategieMethodeEnvoi);
  ~TCourrierAssistance() override;

  void Initialiser() override;
  IRef<IResultat> EnvoyerParSmtp(TEnvoiCourriersHtml& ALot) override;

private:
  void Ecrire(const String& AValeur, const String& AContenu);
  String Lire(const String& AValeur);

  TRegistre FRegistre;
  String FClefRegistre;
  TypeStrategieMethodeEnvoiCA FStrategieMethodeEnvoi;
  IRef<IStockageParametresInternet> FStockageParametresInternet;
  bool FAvecBase = false;
  String FNomBase;
  // Every request has a folder of its own, so that two requests, or two consoles, never share one.
  std::unique_ptr<QTemporaryDir> FRepertoireTemp;
  String FExtensionBase;
  String FEmplacementBaseParDefaut;
  String FFiltreRecherche;
  bool FEnvoiBaseMemoire = false;
};
