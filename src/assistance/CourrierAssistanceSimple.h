#pragma once
// A support request: the user's description and contact data, the subject, ticket and function area, the
// attachments; composes its HTML document and sends it by the contact web service or by SMTP. One request
// object lives for one sending. Main thread; the sending waits through the wait service.

#include "application/I_InformationApplication.h"
#include "application/assistance/Type_FonctionDemande.h"
#include "http/assistance/GestionContactAssistance.h"
#include "http/sessions/I_SessionsClientsHttp.h"
#include "courrier/envoi/EnvoiCourriersHtml.h"
#include "noyau/types/TypeTelephone.h"
#include "objets/assistance/I_PieceJointeCourrierAssistance.h"
#include "plateforme/ChaineRessource.h"

#include <QStringList>

inline constexpr TChaineRessource CourrierAssistanceSimple_RS_Sav{u"SAV", u"CourrierAssistanceSimple_RS_Sav"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_Client{u"Client", u"CourrierAssistanceSimple_RS_Client"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_EnvoiCbcDirect{
    u"Envoi CBC direct", u"CourrierAssistanceSimple_RS_EnvoiCbcDirect"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_NumeroTicket{u"Numéro de ticket :",
                                                                           u"CourrierAssistanceSimple_RS_NumeroTicket"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_NumeroCompte{u"N° de compte :",
                                                                           u"CourrierAssistanceSimple_RS_NumeroCompte"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_Heberge{u"Hébergé",
                                                                      u"CourrierAssistanceSimple_RS_Heberge"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_Rne{u"RNE :", u"CourrierAssistanceSimple_RS_Rne"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_Etablissement{
    u"Établissement :", u"CourrierAssistanceSimple_RS_Etablissement"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_Expediteur{u"Expéditeur :",
                                                                         u"CourrierAssistanceSimple_RS_Expediteur"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_Ligne{u"Ligne", u"CourrierAssistanceSimple_RS_Ligne"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_Directe{u"directe",
                                                                      u"CourrierAssistanceSimple_RS_Directe"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_Standard{u"standard",
                                                                       u"CourrierAssistanceSimple_RS_Standard"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_Portable{u"Portable :",
                                                                       u"CourrierAssistanceSimple_RS_Portable"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_IdTechnicien{u"Id technicien",
                                                                           u"CourrierAssistanceSimple_RS_IdTechnicien"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_ConnecteAUnServeur{
    u"connecté à un serveur", u"CourrierAssistanceSimple_RS_ConnecteAUnServeur"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_VersionBase{u"Version de la base :",
                                                                          u"CourrierAssistanceSimple_RS_VersionBase"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_VersionLogiciel{
    u"Version du logiciel :", u"CourrierAssistanceSimple_RS_VersionLogiciel"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_Fonction{u"Fonction :",
                                                                       u"CourrierAssistanceSimple_RS_Fonction"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_DescriptionProbleme{
    u"Description du problème :", u"CourrierAssistanceSimple_RS_DescriptionProbleme"};
inline constexpr TChaineRessource CourrierAssistanceSimple_RS_PiecesJointesIllisibles_S{
    u"Ces pièces jointes n'ont pas pu être lues et ne sont pas parties :%s",
    u"CourrierAssistanceSimple_RS_PiecesJointesIllisibles_S"};

class TCourrierAssistanceSimple : public TObject {
  NORVIK_CLASSE(TCourrierAssistanceSimple, TObject);

  enum class TypeMethodeEnvoi : Byte { me_Http, me_Smtp };

  struct TypeInformationClient {
    String NumeroClient;
    // Stands instead of the account number in the subject and the table when not empty.
    String TypeDeVersion;
    bool VersionHebergee = false;
  };

  // A request of class T, initialised once wholly built.
  template <class T, class... A>
  static TPossede<T> Construire(A&&... AArguments) {
    TPossede<T> Resultat(new T(std::forward<A>(AArguments)...));
    static_cast<TCourrierAssistanceSimple*>(Resultat.Get())->Initialiser();
    return Resultat;
  }

  // Composes the request and sends it by the way in force, then shows the result; true when it was sent.
  // AModeRapide: sent directly by a support technician, without description; AIdentifiantSaviste: that
  // technician's identifier. Once the sending has started nothing raises; attachments whose content could
  // not be read are left out and named in the result.
  bool EnvoyerMailAssistance(bool AModeRapide, const String& AIdentifiantSaviste);

  virtual TypeMethodeEnvoi GetMethodeEnvoi() { return TypeMethodeEnvoi::me_Http; }
  virtual void SetMethodeEnvoi(TypeMethodeEnvoi AMethode) { FMethodeEnvoi = AMethode; }

  Integer GetCodeFonctionDemande() const { return FCodeFonction; }
  // The offered area of that code; a code not offered changes nothing.
  void SetCodeFonctionDemande(Integer ACode);
  const TypeFonctionsDemandesWDI& GetFonctionsDemandes() const { return FFonctionsDemandesWDI; }

  // The subject and the whole HTML document of the request, as both ways send them. The document is ASCII:
  // other characters of the description become entities, and no line exceeds 998 characters.
  String ComposerSujet(bool AModeRapide);
  String ComposerDocument(bool AModeRapide, const String& AIdentifiantSaviste);

protected:
  TCourrierAssistanceSimple(const IRef<IInformationApplication>& AInformationApplication,
                            const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IAttente>& AAttente);
  ~TCourrierAssistanceSimple() override;

  // Runs once, after the whole chain of constructors.
  virtual void Initialiser();
  // The name of a server the application is connected to; none here.
  virtual String GetServeurConnecte() { return {}; }
  // Sends the batch by SMTP; nil here.
  virtual IRef<IResultat> EnvoyerParSmtp(TEnvoiCourriersHtml&) { return nullptr; }

  TypeVersion FVersionLogiciel;
  IRef<ISessionsClientsHttp> FSessionsHttp;
  IRef<IAttente> FAttente;
  TypeInformationClient FInformationClient;
  IRef<IInformationApplication> FInformationApplication;
  IRef<IProgression> FProgression;
  TypeMethodeEnvoi FMethodeEnvoi = TypeMethodeEnvoi::me_Http;
  TPossede<TGestionContactAssistance> FGestionContactAssistance;
  String FFonctionDemande;
  String FNumTicket;
  String FRneEtablissement;
  String FObjetDemande;
  String FAdresseExpediteur;
  String FEMailContact;
  String FNomEtablissement;
  String FNomExpediteur;
  TypeTelephone FTelephone;
  TypeTelephone FPortable;
  bool FTelephoneDirect = true;
  Integer FCodeFonction = 0;
  bool FAvecVersionBase = false;
  String FNomFichierZip;
  QStringList FDescription;
  TypePiecesJointesCourrierAssistance FPiecesJointes;
  TypeVersion FVersionBase;
  TypeFonctionsDemandesWDI FFonctionsDemandesWDI;

private:
  IRef<IResultat> EnvoyerParHttp(const String& ASujet, const String& ADocument, QStringList& AIllisibles);
  IRef<IResultat> EnvoyerParCourrier(const String& ASujet, const String& ADocument, QStringList& AIllisibles);
  String Ligne(const String& ALibelle, const String& AValeur) const;
  String TexteTelephone(const TypeTelephone& ATelephone) const;
  String ParagrapheDescription() const;
};
