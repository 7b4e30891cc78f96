/*
 * Refuses to start on an unsuitable platform, then registers the extensions shared by the programs
 * and removes them at shutdown. Initialiser reads the Wine and Windows versions, the program's
 * version and the ICU state, and passes them to check functions that return quietly or throw. The
 * registrations come after the last check, so a refusal leaves none of them behind. The DOM check
 * takes no input: it builds, saves and queries a document of its own.
 */
#include "communication/application/ApplicationCommuneNorvik.h"

#include "application/I_GestionIcu.h"
#include "communication/DeclarationsMetaInfos.h"
#include "communication/interlocuteur/GestionnaireInterlocuteurs.h"
#include "noyau/modele/ZvFactoryGUID.h"
#include "noyau/systeme/JournalEvenements.h"
#include "noyau/systeme/RestrictionsApiWindows.h"
#include "objets/journaux/ImplAdminServeur_JournalEvenement.h"
#include "objets/xml/ExtensionsMsxml.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Flux.h"
#include "plateforme/Processus.h"

#include <QDir>

namespace {

// The self-test's own namespace; it names no host.
const String CEspaceNomsTestDom = u"urn:norvik:test-dom"_s;
const String CValeurTestDom = u"valeur"_s;

// The first build of Windows 10: Windows 11 and the servers from 2016 on report the major version 10 too.
constexpr Cardinal CBuildWindows10 = 10240;
// Bounds the wait for winecfg, which asks nothing of the user.
constexpr Int64 CDelaiWinecfg = 60000;

// The major version is derived from the build number: 10240 and 22000 both give 10, while 9600
// gives 6, which here stands for anything older than Windows 10.
Cardinal VersionMajeureWindows() { return ProfilSystemeLinux().NumeroBuild >= CBuildWindows10 ? 10 : 6; }

// Under Wine only: switches it to Windows 10; true when winecfg ran.
bool ReconfigurerWine() {
  THandle Processus = INVALID_HANDLE_VALUE;
  // A result other than 0 returns before the wait, and VerifierVersionWindows then reports Windows
  // as too old instead of asking for a restart.
  if (LancerProcessus(u"winecfg.exe"_s, {u"/v"_s, u"win10"_s}, String(), &Processus) != 0) return false;
  AttendreFinProcessus(Processus, CDelaiWinecfg);
  FermerHandle(Processus);
  return true;
}

// The code goes out by reference, before the throw, because the exception holds only the text:
// VerifierDomXml replaces that exception and keeps nothing but the code.
void EchecDomXml(Integer& ACode, Integer ANouveauCode, const char16_t* AMessage) {
  ACode = ANouveauCode;
  throw Exception(String::fromUtf16(AMessage));
}

// ACode is written only by the four numbered checks. An exception raised by the DOM itself, for
// instance while the document is built, leaves it at 0, so "Code = 0" means a failure outside
// those checks.
void TesterDomXml(Integer& ACode) {
  const IDOMDocument Document = IDOMDocument::Nouveau();
  Document.appendChild(Document.createProcessingInstruction(u"xml"_s, u"version=\"1.0\" encoding=\"UTF-8\""_s));
  const IDOMNode Texte = Document.createTextNode(CValeurTestDom);
  const IDOMElement Element = Document.createElementNS(CEspaceNomsTestDom, u"element"_s);
  Element.appendChild(Texte);
  const IDOMElement Racine = Document.createElement(u"racine"_s);
  Racine.appendChild(Element);
  Document.appendChild(Racine);

  TBytesStream Flux;
  TXMLUtils::SauverDocument(Document, Flux, false);
  // The size must exceed the 5 characters of "<?xml", so a stream that stops right after them
  // fails as well.
  if (!(Flux.Bytes().size() > 5 && Flux.Bytes().startsWith("<?xml"))) EchecDomXml(ACode, 1, u"Entête XML manquant");
  // No node of the document uses the prefix truc. It is bound for the queries alone, so the next
  // selection succeeds only if the namespace is matched by its URI.
  TExtensionsMsxml::SetSelectionNamespaces(Document, u"xmlns:truc=\"%1\""_s.arg(CEspaceNomsTestDom));
  const IDOMNode ParPrefixe = Document.selectNode(u"//truc:element/text()"_s);
  if (!ParPrefixe || ParPrefixe.nodeValue() != CValeurTestDom) EchecDomXml(ACode, 2, u"Erreur IDOMNodeSelect");
  // The element was created without a prefix, so name() is plain "element". A bare //element would
  // look for an element in no namespace and miss it.
  const IDOMNode ParNom = Document.selectNode(u"//*[name()='element']/text()"_s);
  if (!ParNom || ParNom.nodeValue() != CValeurTestDom) EchecDomXml(ACode, 3, u"Erreur IDOMNodeSelect");
  if (!Element.firstChild()) EchecDomXml(ACode, 4, u"Erreur IDOMNodeList");
}

}  // namespace

void VerifierVersionWine(const String& AVersionWine) {
  TypeVersion Version;
  // A text can parse and still give no number; it passes like an unreadable one instead of being
  // compared.
  if (!TypeVersion::TryParse(AVersionWine, Version) || Version.Numeros.isEmpty()) return;
  if (Version < TypeVersion::Create({VersionMajeureWineMinimale}))
    throw Exception(ApplicationCommuneNorvik_RS_WineTropAncien_SS, {VersionWineMinimale, AVersionWine});
}

void VerifierVersionWindows(TypeGenreApplicationNorvik AGenre, Cardinal AVersionMajeure,
                            const std::function<bool()>& AReconfigurerWine) {
  if (AGenre == TypeGenreApplicationNorvik::GAN_Indefini || AVersionMajeure >= 10) return;
  // An empty function tests false and is not called, which is how the caller says that it is not
  // under Wine. A successful switch throws too: this run does not go on, and the message asks the
  // user to start the program again.
  if (AReconfigurerWine && AReconfigurerWine()) throw Exception(ApplicationCommuneNorvik_RS_WineReconfigure);
  throw Exception(ApplicationCommuneNorvik_RS_WindowsTropAncien);
}

void VerifierDomXml() {
  Integer Code = 0;
  try {
    TesterDomXml(Code);
  } catch (const Exception&) {
    throw Exception(ApplicationCommuneNorvik_RS_DomXmlInutilisable_D, {Code});
  }
}

void VerifierIcu(const TypeVersion& AVersion, bool AIcuCharge) {
  // The comparison is strict: 2024 passes without ICU, 2026 is refused unless it is loaded.
  if (AVersion > TypeVersion::Create({DerniereVersionSansIcu}) && !AIcuCharge)
    throw Exception(ApplicationCommuneNorvik_RS_IcuNonCharge);
}

void TApplicationCommuneNorvik::Initialiser() {
  TApplicationNorvikVcl::Initialiser();
  Extension<IDossierSpecial>(false);
  const IRef<IGestionIcu> Icu = Extension<IGestionIcu>(false);
  const IRef<IInformationApplication> Information = Extension<IInformationApplication>(false);
  const TypeRestrictionsApiWindows& Restrictions = RestrictionsApi();
  // Only Wine can be switched to another Windows version.
  const bool SousWine = Restrictions.PeutCorrigerVersionWindows;
  // The age of Wine is checked before the Windows profile, so winecfg is not launched on a Wine
  // that is refused anyway.
  if (SousWine) VerifierVersionWine(Restrictions.VersionWine);
  VerifierVersionWindows(Information->GetGenreApplication(), VersionMajeureWindows(),
                         SousWine ? std::function<bool()>(&ReconfigurerWine) : nullptr);
  VerifierDomXml();
  VerifierIcu(Information->GetVersion(), Icu->EstIcuCharge());
  if (Information->GetPaysDistributionParDefaut()) throw Exception(ApplicationCommuneNorvik_RS_InstallationIncorrecte);
  // On the main thread, before the interlocutors start any other.
  DeclarerMetaInfosCommunication();
  AjouterExtension(IGestionnaireInterlocuteurs::IID,
                   IRef<IGestionnaireInterlocuteurs>(Creer<TGestionnaireInterlocuteurs>()));
  AjouterExtension(
      IAdminJournalEvenement::IID,
      IRef<IAdminJournalEvenement>(Creer<TAdminServeurJournalEvenement>(Extension<IDossierSpecial>(false).Get())));
  AjouterExtension(IJournalEvenements::IID,
                   IRef<IJournalEvenements>(Creer<TJournalEvenementsWindows>(Information->GetTexteAnnee())));
}

void TApplicationCommuneNorvik::Finaliser() {
  SupprimerExtension(IJournalEvenements::IID);
  SupprimerExtension(IAdminJournalEvenement::IID);
  SupprimerExtension(IGestionnaireInterlocuteurs::IID);
  TApplicationNorvikVcl::Finaliser();
}

bool TApplicationCommuneNorvik::PreparerDossierSociete(IDossierSpecial* ADossiers, String& ADossier,
                                                       const String& AGroupe) {
  ADossier = ADossiers->GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes, TypeNiveauDossierSpecial::NDS_Societe,
                                   ODS_Creer, {});
  // mkpath also succeeds when the folder exists. Its result is not read, because the write test at
  // the end answers for a failed creation too.
  QDir().mkpath(ADossier);
  // The rights are granted before the write test, so that the result takes them into account.
  AccorderControleGroupeApplication(ADossier, false, AGroupe);
  return EstRepertoireAccessibleEnEcriture(ADossier);
}
