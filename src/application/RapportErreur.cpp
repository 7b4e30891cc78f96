/*
 * Builds an error report in two steps that meet in TypeContenuRapportErreur: ContenuRapportErreur
 * collects facts about the application and the machine, then ConstruireRapport turns them into XML
 * bytes. The caller can complete the structure between the two, because the first step leaves some
 * fields empty. Secrets are masked in the second step only, so the structure itself still holds
 * the raw message and comment.
 */
#include "application/RapportErreur.h"

#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/ZvPartition.h"
#include "noyau/texte/FragmentSgml.h"
#include "noyau/traces/MasquageSecrets.h"
#include "noyau/types/Type_PaysDistribution.h"
#include "objets/options/OptionsCommunProduits.h"
#include "objets/xml/VersionXml.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Flux.h"
#include "securite/droits/Administrateur.h"

#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>

#include <netdb.h>

namespace {

// Text escaped once more before the DOM escapes it: the server reads these elements as escaped text.
String Echappe(const String& ATexte) { return EchapperXml(ATexte, false); }

String Booleen(bool AValeur) { return AValeur ? u"True"_s : u"False"_s; }

// The host name with its DNS domain when the resolver knows one.
String NomCompletMachine() {
  const String Hote = QSysInfo::machineHostName();
  addrinfo Indications{};
  Indications.ai_flags = AI_CANONNAME;
  addrinfo* Resultat = nullptr;
  // Without an answer from the resolver, the short name is enough; the report does not fail for
  // it.
  if (getaddrinfo(Hote.toUtf8().constData(), nullptr, &Indications, &Resultat) != 0) return Hote;
  // The name is copied into a String before freeaddrinfo releases the list that holds it.
  const String Canonique = Resultat->ai_canonname ? String::fromUtf8(Resultat->ai_canonname) : String();
  freeaddrinfo(Resultat);
  // The canonical name is kept only if it extends the host name: for "pc1", "pc1.exemple.fr" is
  // accepted, but "localhost" or another machine's alias gives "pc1".
  return Canonique.startsWith(Hote + u'.') ? Canonique : Hote;
}

}  // namespace

// IdClient, AffichageCourant, FichesOuvertes and Moniteurs are not set here: they stay empty, and
// so do their elements, unless the caller fills them. AInformation must not be null.
TypeContenuRapportErreur ContenuRapportErreur(IInformationApplication* AInformation, const String& ANomClasse,
                                              const String& AMessage, const String& AAdresseErreur, TDateTime ADate,
                                              const String& ACommentaire) {
  TypeContenuRapportErreur Contenu;
  Contenu.CodeProduit = AInformation->GetCodeProduit();
  Contenu.CodeGenreApplication = AInformation->GetCodeGenreApplication();
  Contenu.CodePaysDistribution = GetCodePaysDistribution(AInformation->GetPaysDistribution());
  Contenu.Version = AInformation->GetVersion();
  Contenu.Plateforme = AInformation->GetPlateforme();
  Contenu.AdresseErreur = AAdresseErreur;
  Contenu.IdMachine = NomCompletMachine();
  Contenu.Os = QSysInfo::prettyProductName() + u' ' + QSysInfo::kernelVersion();
  Contenu.NomClasse = ANomClasse;
  Contenu.Message = AMessage;
  Contenu.Commentaire = ACommentaire;
  const String Separateur = QLocale::system().decimalPoint();
  // The field holds one character, so only the first of the system's separator is kept; an empty
  // one becomes a point, as indexing it would be invalid.
  Contenu.SeparateurDecimal = Separateur.isEmpty() ? u'.' : Separateur[0];
  Contenu.Date = ADate;
  Contenu.Debug = OptionsCommunProduits().debug;
  // Tests the folder of the running executable, not the current directory.
  Contenu.DisqueDistant = TZvPartition::EstDisqueDistant(QFileInfo(CheminExecutableCourant()).absolutePath());
  Contenu.Admin = EstMembreAdministrateurs();
  return Contenu;
}

TBytes ConstruireRapport(const TypeContenuRapportErreur& AContenu) {
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"RapportErreur"_s);
  const IDOMElement Racine = Document.documentElement();
  Racine.setAttribute(u"version"_s, u"1.0"_s);
  // Creates IdentificationErreur and Produit inside it in one expression; the conversion to an
  // element is needed for the setAttribute calls below.
  const IDOMElement Produit = IDOMElement::Depuis(
      TXMLUtils::AjouterNoeudFils(TXMLUtils::AjouterNoeudFils(Racine, u"IdentificationErreur"_s), u"Produit"_s));
  Produit.setAttribute(u"NomProduit"_s, AContenu.CodeProduit);
  Produit.setAttribute(u"NomComposant"_s, AContenu.CodeGenreApplication);
  Produit.setAttribute(u"PaysDistrib"_s, AContenu.CodePaysDistribution);
  // Every platform other than win32 is reported as "64bit".
  Produit.setAttribute(u"Plateforme"_s, AContenu.Plateforme == TypePlateforme::win32 ? u"32bit"_s : u"64bit"_s);
  EcrireVersionXml(AContenu.Version, Produit);
  TXMLUtils::AjouterNoeudTexte(Produit, u"AdresseErreur"_s, AContenu.AdresseErreur);
  const IDOMNode Client = TXMLUtils::AjouterNoeudFils(Racine, u"IdentificationClient"_s);
  TXMLUtils::AjouterNoeudTexte(Client, u"IdClient"_s, AContenu.IdClient);
  TXMLUtils::AjouterNoeudTexte(Client, u"IdMachine"_s, AContenu.IdMachine);
  TXMLUtils::AjouterNoeudTexte(Client, u"Os"_s, AContenu.Os);
  // Masking works on the comment as typed; only then do angle brackets and apostrophes become
  // spaces, so "a<b" is sent as "a b".
  String Commentaire = MasquerSecrets(AContenu.Commentaire);
  Commentaire.replace(u'<', u' ').replace(u'>', u' ').replace(u'\'', u' ');
  // The elements are added under the root in the order of this table. The two escaped texts end up
  // escaped twice: "<" becomes "&lt;" here and "&amp;lt;" in the saved document. TQui and
  // ModeConnexion are present but empty.
  const std::pair<String, String> Elements[] = {
      {u"ClassName"_s, AContenu.NomClasse},
      {u"CauseTechnique"_s, MasquerSecrets(AContenu.Message)},
      {u"Commentaire"_s, Commentaire},
      {u"FormatDecimal"_s, String(AContenu.SeparateurDecimal)},
      {u"DateMachine"_s, DateTimeEnXsd(AContenu.Date, true)},
      {u"AffichageCourant"_s, AContenu.AffichageCourant},
      {u"FichesOuvertes"_s, Echappe(AContenu.FichesOuvertes)},
      {u"Moniteurs"_s, Echappe(AContenu.Moniteurs)},
      {u"TQui"_s, String()},
      {u"ModeConnexion"_s, String()},
      {u"Debug"_s, Booleen(AContenu.Debug)},
      {u"DisqueDistant"_s, Booleen(AContenu.DisqueDistant)},
      {u"Admin"_s, Booleen(AContenu.Admin)},
  };
  for (const auto& [Nom, Texte] : Elements)
    TXMLUtils::AjouterNoeudTexte(Racine, Nom, Texte);
  TBytesStream Flux;
  TXMLUtils::SauverDocument(Document, Flux, false);
  return Flux.Bytes();
}
