/*
 * Turns a support request into a subject and an HTML document, and sends them with the attachments
 * either through the contact web service or as a mail. Initialiser has to run first, since it sets
 * the recipient, the software version and the list of request functions that the other methods
 * read. EnvoyerMailAssistance then drives the whole path: it asks for the way of sending, composes
 * the texts once, and hands them to EnvoyerParHttp or EnvoyerParCourrier. Both collect the names
 * of attachments they cannot read instead of stopping, and the caller reports these together with
 * the result of the sending.
 */
#include "assistance/CourrierAssistanceSimple.h"

#include "application/documentation/InfosNorvik.h"
#include "dialogues/dialogues/GestionMessageSimpleSkin.h"
#include "http/assistance/ServiceAccesSiteClient.h"
#include "noyau/texte/EncodageAscii.h"
#include "noyau/texte/EntiteHtml.h"
#include "noyau/texte/FragmentSgml.h"
#include "noyau/types/Type_PaysDistribution.h"
#include "objets/options/OptionsCommunProduits.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// ParagrapheDescription and Plier search for this exact pair, so the description and the document
// must use it as their line end.
const String Crlf = u"\r\n"_s;
// The line-length limit of RFC 5322.
constexpr qsizetype LongueurLigneMax = 998;

bool EstRenseigne(const String& ATexte) { return !ATexte.trimmed().isEmpty(); }

String Booleen(bool AValeur) { return AValeur ? u"True"_s : u"False"_s; }

// A typed value stays on its header line.
String SurUneLigne(const String& AValeur) {
  String Resultat = AValeur;
  // Each CR and each LF becomes one blank, so a value "12\r\n34" comes out as 12 and 34 with two
  // blanks between them.
  std::replace_if(
      Resultat.begin(), Resultat.end(), [](QChar C) { return C == u'\r' || C == u'\n'; }, u' ');
  return Resultat;
}

// For text between tags, where a double quote needs no escaping.
String EchapperValeur(const String& AValeur) { return EchapperXml(AValeur, false); }

// A meta tag's content or the title: the double quote is escaped too, so that no value ends its attribute.
String EchapperAttribut(const String& AValeur) { return EchapperXml(AValeur, true); }

// Only the content is escaped; the name is written as it is and must be a plain attribute value.
String Meta(const String& ANom, const String& AContenu) {
  return Format(u"<meta name=\"%0:s\" content=\"%1:s\"/>"_s, {ANom, EchapperAttribut(AContenu)}) + Crlf;
}

// Each line longer than the limit is cut after its last blank within the limit, or at the limit.
String Plier(const String& ATexte) {
  QStringList Lignes;
  for (String Reste : ATexte.split(Crlf)) {
    // For a line of 1200 characters whose last blank within the limit is at index 990, the first
    // piece has 991 characters, blank included, and 209 remain. With no blank the pieces have 998
    // and 202. A cut takes at least one character, so the loop ends.
    while (Reste.size() > LongueurLigneMax) {
      const qsizetype Blanc = Reste.lastIndexOf(u' ', LongueurLigneMax - 1);
      const qsizetype Coupure = Blanc >= 0 ? Blanc + 1 : LongueurLigneMax;
      Lignes << Reste.left(Coupure);
      Reste = Reste.mid(Coupure);
    }
    Lignes << Reste;
  }
  return Lignes.join(Crlf);
}

// The version's first four numbers, without the product's name.
String TexteVersion(IInformationApplication& AInformation, const TypeVersion& AVersion, Byte AOptions) {
  return AInformation.GetLibelleAutreVersion(AVersion, 4, OLV_SansNom | AOptions);
}

}  // namespace

TCourrierAssistanceSimple::TCourrierAssistanceSimple(const IRef<IInformationApplication>& AInformationApplication,
                                                     const IRef<ISessionsClientsHttp>& ASessionsHttp,
                                                     const IRef<IAttente>& AAttente)
    : FSessionsHttp(ASessionsHttp), FAttente(AAttente), FInformationApplication(AInformationApplication) {
  // TCourrierAssistance::GetMethodeEnvoi later asks this object for its address to decide whether
  // the web service can be used.
  FGestionContactAssistance = TPossede<TGestionContactAssistance>(
      new TGestionContactAssistance(FSessionsHttp, FAttente, GetInfosNorvik(*FInformationApplication).UrlAssistance));
}

TCourrierAssistanceSimple::~TCourrierAssistanceSimple() = default;

// Derived classes call this before loading their own values, because it resets the way of sending
// to HTTP.
void TCourrierAssistanceSimple::Initialiser() {
  FMethodeEnvoi = TypeMethodeEnvoi::me_Http;
  // As long as this is false, the document has no row for the database version.
  FAvecVersionBase = false;
  FVersionBase = TypeVersion();
  FVersionLogiciel = FInformationApplication->GetVersion();
  const TypeOptionsCommunProduits& Options = OptionsCommunProduits();
  // In debug mode requests go to the configured recipient instead of the support address.
  // Otherwise the product's ordinal is the index into AdresseMailSAV, so a new product needs an
  // entry there.
  FEMailContact =
      Options.debug
          ? Options.CourrierAssistance.emaildestinataire
          : GetInfosNorvik(*FInformationApplication).AdresseMailSAV[size_t(FInformationApplication->GetProduit())];
  FFonctionsDemandesWDI = ::GetFonctionsDemandes(FInformationApplication.Get());
}

// Code and label change together, taken from the same list entry. An unknown code leaves the
// previous choice in place.
void TCourrierAssistanceSimple::SetCodeFonctionDemande(Integer ACode) {
  for (const TypeFonctionDemandeWDI& Fonction : FFonctionsDemandesWDI)
    if (Fonction.CodeWDI == ACode) {
      FCodeFonction = ACode;
      FFonctionDemande = Fonction.Libelle;
      return;
    }
}

// For a product P and customer number 12 the subject is "P - ", the client label, " : 12 - " and
// the support label. A filled TypeDeVersion takes the place of the client label and number; the
// request's own subject and the quick-mode mention follow when they apply.
String TCourrierAssistanceSimple::ComposerSujet(bool AModeRapide) {
  String Resultat = FInformationApplication->GetNomProduit() + u" - "_s;
  Resultat += !FInformationClient.TypeDeVersion.isEmpty()
                  ? FInformationClient.TypeDeVersion
                  : CourrierAssistanceSimple_RS_Client.Chaine() + u" : "_s + FInformationClient.NumeroClient;
  Resultat += u" - "_s + CourrierAssistanceSimple_RS_Sav.Chaine();
  if (EstRenseigne(FObjetDemande)) Resultat += u" - "_s + FObjetDemande;
  if (AModeRapide) Resultat += u" - "_s + CourrierAssistanceSimple_RS_EnvoiCbcDirect.Chaine();
  return Resultat;
}

// The value is escaped but the label is not, so a label has to be valid HTML already.
String TCourrierAssistanceSimple::Ligne(const String& ALibelle, const String& AValeur) const {
  return u"   <tr>"_s + Crlf + u"      <td>"_s + ALibelle + u"</td>"_s + Crlf + u"      <td><b>"_s +
         EchapperValeur(AValeur) + u"</b></td>"_s + Crlf + u"   </tr>"_s + Crlf;
}

// The prefix appears only together with a number, so an empty number never leaves a lone prefix in
// the table.
String TCourrierAssistanceSimple::TexteTelephone(const TypeTelephone& ATelephone) const {
  if (EstRenseigne(ATelephone.GetIndicatif()) && EstRenseigne(ATelephone.GetNumero()))
    return ATelephone.IndicatifFormate() + u' ' + ATelephone.NumeroFormate();
  return ATelephone.NumeroFormate();
}

// The order of the steps matters. Escaping comes first, because it would otherwise damage the
// entities and the br tags added later; folding comes last, because both additions lengthen the
// lines.
String TCourrierAssistanceSimple::ParagrapheDescription() const {
  String Texte;
  // Every line receives a line end, the last one too, so each finally ends with a br tag.
  for (const String& LigneDescription : FDescription)
    Texte += LigneDescription + Crlf;
  TEncodageAscii Ascii;
  // The document declares us-ascii, so characters outside it are replaced by entities: in "é < 3",
  // the sign becomes &lt; first and the é is replaced afterwards.
  Texte = RemplacerCaracteresNonEncodables(EchapperXml(Texte, false), &Ascii, GetEntitesHtml());
  Texte.replace(Crlf, u"<br>"_s + Crlf);
  return Plier(u"<p><b>"_s + Texte + u"</b></p>"_s);
}

// The same data is written twice: as meta tags in the head, under fixed names that do not depend
// on the language, and as labelled tables in the body for the reader. A new item usually needs
// both places.
String TCourrierAssistanceSimple::ComposerDocument(bool AModeRapide, const String& AIdentifiantSaviste) {
  IInformationApplication& Information = *FInformationApplication;
  const String Plateforme = GetTextePlateforme(Information.GetPlateforme());
  const String CodePays = GetCodePaysDistribution(Information.GetPaysDistribution());
  const String Sujet = ComposerSujet(AModeRapide);

  String Resultat = u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"_s + Crlf + u"<html>"_s + Crlf +
                    u"  <head>"_s + Crlf + u"    <meta http-equiv=\"Content-Type\""_s + Crlf +
                    u"          content=\"text/html; charset=us-ascii\">"_s + Crlf;
  // The meta tag carries the customer number even when the visible account row shows TypeDeVersion
  // instead.
  Resultat += Meta(u"ref_client"_s, FInformationClient.NumeroClient);
  Resultat += Meta(u"cbcdirect"_s, Booleen(AModeRapide));
  if (!AIdentifiantSaviste.isEmpty()) Resultat += Meta(u"identifiant_saviste"_s, AIdentifiantSaviste);
  if (EstRenseigne(FRneEtablissement)) Resultat += Meta(u"rne"_s, FRneEtablissement);
  if (EstRenseigne(FNomEtablissement)) Resultat += Meta(u"etablissement"_s, FNomEtablissement);
  Resultat += Meta(u"heberge"_s, Booleen(FInformationClient.VersionHebergee));
  // The platform is left out of this version text because it has a tag of its own just below; the
  // table row further down includes it.
  Resultat += Meta(u"logiciel_version"_s, TexteVersion(Information, FVersionLogiciel, 0).trimmed());
  Resultat += Meta(u"plateforme"_s, Plateforme);
  Resultat += Meta(u"gamme"_s, Information.GetCodeProduit());
  Resultat += Meta(u"pays_distribution"_s, CodePays);
  Resultat += Meta(u"langue_logiciel"_s, ServiceAccesSiteClient_RS_CodeLangueIetf);
  // Function 12 gives "12|" followed by its label. A code of 0 or less means that none was chosen,
  // the same test as in VerificationConformiteInfos.
  if (FCodeFonction > 0) Resultat += Meta(u"fonction"_s, Format(u"%d|%s"_s, {FCodeFonction, FFonctionDemande}));
  if (EstRenseigne(FNumTicket)) Resultat += Meta(u"ref_ticket"_s, FNumTicket);
  Resultat += u"    <title>"_s + EchapperAttribut(Sujet) + u"</title>"_s + Crlf + u"  </head>"_s + Crlf +
              u"  <body>"_s + Crlf;

  if (!FNumTicket.isEmpty())
    Resultat += u"<table>"_s + Crlf + Ligne(CourrierAssistanceSimple_RS_NumeroTicket, FNumTicket) + u"</table>"_s +
                Crlf + u"<br>"_s + Crlf;

  // A TypeDeVersion of "Demo" on a hosted version shows as "Demo (", the hosted label and ")";
  // without a TypeDeVersion the customer number takes its place.
  String Compte = !FInformationClient.TypeDeVersion.isEmpty() ? FInformationClient.TypeDeVersion
                                                              : FInformationClient.NumeroClient;
  if (FInformationClient.VersionHebergee) Compte += u" ("_s + CourrierAssistanceSimple_RS_Heberge.Chaine() + u')';
  Resultat += u"<table>"_s + Crlf + Ligne(CourrierAssistanceSimple_RS_NumeroCompte, Compte);
  if (EstRenseigne(FRneEtablissement)) Resultat += Ligne(CourrierAssistanceSimple_RS_Rne, FRneEtablissement);
  if (EstRenseigne(FNomEtablissement)) Resultat += Ligne(CourrierAssistanceSimple_RS_Etablissement, FNomEtablissement);
  Resultat += Ligne(CourrierAssistanceSimple_RS_Expediteur, FNomExpediteur);
  Resultat += Ligne(
      CourrierAssistanceSimple_RS_Ligne.Chaine() + u' ' +
          (FTelephoneDirect ? CourrierAssistanceSimple_RS_Directe : CourrierAssistanceSimple_RS_Standard).Chaine() +
          u" :"_s,
      TexteTelephone(FTelephone));
  Resultat += Ligne(CourrierAssistanceSimple_RS_Portable, TexteTelephone(FPortable));
  if (!AIdentifiantSaviste.isEmpty()) Resultat += Ligne(CourrierAssistanceSimple_RS_IdTechnicien, AIdentifiantSaviste);
  Resultat += u"</table>"_s + Crlf + u"<br><br>"_s + Crlf;

  String NomComplet = Information.GetNomApplication();
  // The server is mentioned only when the application is connected to one, that is when the name
  // is not empty.
  if (const String Serveur = GetServeurConnecte(); !Serveur.isEmpty())
    NomComplet += u" ( "_s + CourrierAssistanceSimple_RS_ConnecteAUnServeur.Chaine() + u' ' + Serveur + u" )"_s;
  Resultat += u"<p><b>"_s + EchapperValeur(NomComplet.trimmed()) + u"</b></p>"_s + Crlf;

  Resultat += u"<table>"_s + Crlf;
  // The database version is of use only when the database goes with the request, so a zip name is
  // required as well as a known version.
  if (FAvecVersionBase && !FNomFichierZip.isEmpty())
    Resultat += Ligne(CourrierAssistanceSimple_RS_VersionBase, TexteVersion(Information, FVersionBase, 0));
  Resultat += Ligne(CourrierAssistanceSimple_RS_VersionLogiciel,
                    TexteVersion(Information, FVersionLogiciel, OLV_AvecPlateforme));
  if (FCodeFonction > 0) Resultat += Ligne(CourrierAssistanceSimple_RS_Fonction, FFonctionDemande);
  Resultat += u"</table>"_s + Crlf + u"<br><br>"_s + Crlf;

  // In quick mode the fixed mention replaces the description, so whatever FDescription holds does
  // not reach the recipient.
  if (AModeRapide)
    Resultat += u"<p><b>"_s + CourrierAssistanceSimple_RS_EnvoiCbcDirect.Chaine() + u"</b></p>"_s + Crlf;
  else
    Resultat += u"<p>"_s + CourrierAssistanceSimple_RS_DescriptionProbleme.Chaine() + u"</p>"_s + Crlf +
                ParagrapheDescription() + Crlf;
  return Resultat + TCourrierHtml::FinHTML();
}

IRef<IResultat> TCourrierAssistanceSimple::EnvoyerParHttp(const String& ASujet, const String& ADocument,
                                                          QStringList& AIllisibles) {
  const TPossede<TMailAssistance> Mail(new TMailAssistance);
  Mail->SetClientId(FInformationClient.NumeroClient);
  Mail->SetProduit(FInformationApplication->GetCodeProduit());
  Mail->SetDestinataire(FEMailContact);
  Mail->SetExpediteur(FAdresseExpediteur);
  Mail->SetSujet(ASujet);
  Mail->SetDescription(ADocument);
  // The database archive is passed by its file name, whereas the other attachments write their
  // content into a stream.
  if (!FNomFichierZip.isEmpty()) Mail->AjouterFichier(FNomFichierZip);
  for (const IRef<IPieceJointeCourrierAssistance>& PieceJointe : FPiecesJointes) {
    // An attachment goes out only if it is both available and selected; one that is skipped here
    // is not reported as unreadable.
    if (!PieceJointe->EstDisponible() || !PieceJointe->GetJointe()) continue;
    // A new stream for each attachment keeps the content of one from running into the next.
    TBytesStream Contenu;
    if (PieceJointe->EcrireContenu(Contenu))
      Mail->AjouterFlux(PieceJointe->GetNomFichier(), Contenu);
    else
      AIllisibles << PieceJointe->GetNomFichier();
  }
  // The wait window may be set until the sending starts, so it is passed on only now; it may be
  // null.
  FGestionContactAssistance->SetProgression(FProgression);
  return FGestionContactAssistance->EnvoyerAttente(*Mail);
}

IRef<IResultat> TCourrierAssistanceSimple::EnvoyerParCourrier(const String& ASujet, const String& ADocument,
                                                              QStringList& AIllisibles) {
  IInformationApplication& Information = *FInformationApplication;
  const TPossede<TEnvoiCourriersHtml> Lot(
      new TEnvoiCourriersHtml(Information.GetNomProduit(), Information.GetLibelleVersion(4, 0), false));
  TCourrierHtml& Courrier = *Lot->AjouterCourrierHtml();
  // Values that come from the user or from a list pass through SurUneLigne, because a line break
  // inside would end the header early.
  Courrier.AjouterEntetePersonnalise(Format(u"X-NClient: %s"_s, {SurUneLigne(FInformationClient.NumeroClient)}));
  Courrier.AjouterEntetePersonnalise(Format(u"X-Gamme: %s"_s, {Information.GetCodeProduit()}));
  // Unlike the meta tag of the document, this header is written even when no function was chosen.
  Courrier.AjouterEntetePersonnalise(Format(u"X-Fonction: %d|%s"_s, {FCodeFonction, SurUneLigne(FFonctionDemande)}));
  Courrier.AjouterEntetePersonnalise(
      Format(u"X-PaysDistribution: %s"_s, {GetCodePaysDistribution(Information.GetPaysDistribution())}));
  Courrier.AjouterEntetePersonnalise(
      Format(u"X-LangueLogiciel: %s"_s, {ServiceAccesSiteClient_RS_CodeLangueIetf.Chaine()}));
  // Without a blank before the colon: that obsolete form ends the header block for strict readers, which
  // would then lose the document and the attachments.
  Courrier.AjouterEntetePersonnalise(Format(u"X-NTicket: %s"_s, {SurUneLigne(FNumTicket)}));
  Courrier.AjouterDestinatairesDeGenre(TCourrierHtml::ConstruireNomsEtAdressesEMail({}, {}, FEMailContact),
                                       TypeGenreDestinataireEMail::gdeDirect);
  Courrier.SetObjet(ASujet);
  Courrier.SetContenuHtml(ADocument);
  if (!FNomFichierZip.isEmpty()) {
    try {
      // Others may still read the archive, but not write to it while it is being loaded whole into
      // memory.
      TFileStream Base(FNomFichierZip, fmOpenRead | fmShareDenyWrite);
      Courrier.AjouterPieceJointe(Base.ReadBytes(Base.GetSize()), QFileInfo(FNomFichierZip).fileName());
    } catch (const Exception&) {
      // The full path is reported here, though the mail itself would show only the file name.
      AIllisibles << FNomFichierZip;
    }
  }
  for (const IRef<IPieceJointeCourrierAssistance>& PieceJointe : FPiecesJointes) {
    if (!PieceJointe->EstDisponible() || !PieceJointe->GetJointe()) continue;
    TBytesStream Contenu;
    if (PieceJointe->EcrireContenu(Contenu))
      Courrier.AjouterPieceJointe(Contenu.Bytes(), PieceJointe->GetNomFichier());
    else
      AIllisibles << PieceJointe->GetNomFichier();
  }
  // An Exception becomes an error result, so that EnvoyerMailAssistance can still add the list of
  // unreadable attachments and show both.
  try {
    return EnvoyerParSmtp(*Lot);
  } catch (const Exception& E) {
    return TErreur::CreateMessage(E.Message());
  }
}

// The texts are composed before the wait window appears. The answer is true when the final result
// is no error, or when a mail was sent without any result to report.
bool TCourrierAssistanceSimple::EnvoyerMailAssistance(bool AModeRapide, const String& AIdentifiantSaviste) {
  const TypeMethodeEnvoi Methode = GetMethodeEnvoi();
  const String Sujet = ComposerSujet(AModeRapide);
  const String Document = ComposerDocument(AModeRapide, AIdentifiantSaviste);
  QStringList Illisibles;
  IRef<IResultat> Resultat;
  {
    if (FProgression) FProgression->Afficher();
    // The guard hides the wait window at the end of this block, even after an exception, so it is
    // gone before the result is shown.
    const TALaSortie Fin([this] {
      if (FProgression) FProgression->Masquer();
    });
    Resultat = Methode == TypeMethodeEnvoi::me_Http ? EnvoyerParHttp(Sujet, Document, Illisibles)
                                                    : EnvoyerParCourrier(Sujet, Document, Illisibles);
  }
  if (!Illisibles.isEmpty()) {
    // A sending without a result still needs one here to carry the message about the attachments.
    if (!Resultat) Resultat = Creer<TResultat>();
    // Each name goes on its own line after a tab, the first one included.
    Resultat->Ajouter(TErreur::CreateMessage(
        Format(CourrierAssistanceSimple_RS_PiecesJointesIllisibles_S, {Crlf + u'\t' + Illisibles.join(Crlf + u'\t')})));
  }
  // A null result means success for SMTP but failure for the web service, which is expected to
  // answer. This point is reached with null only when every attachment could be read.
  if (!Resultat) return Methode == TypeMethodeEnvoi::me_Smtp;
  AfficherResultat(Resultat, {}, false, 0, true);
  return !Resultat->EstErreur();
}
