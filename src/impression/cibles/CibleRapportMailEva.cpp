/*
 * Turns each document of a report into a postal letter and keeps the letters for a later sending.
 * Lancer drives the run: Preparer puts each document in FCourriers, with its PDF, or in FRefus, by
 * reason; TexteConfirmation then words the question, and Envoyer runs on a yes.
 * PreparerFichiersXML works from what that run left in the two members, so it belongs after a
 * successful Lancer and must be given the same document objects, which it finds again by pointer.
 * Texts for the user are built as HTML, which is why names and countries are escaped on their way
 * in.
 */
#include "impression/cibles/CibleRapportMailEva.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/types/Type_AffranchissementMailevaNorvik.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/ALaSortie.h"
#include "application/I_MessageSimple.h"

#include <QBuffer>

namespace {

inline constexpr TChaineRessource CibleMailEva_RS_France{u"FRANCE", u"CibleMailEva_RS_France"};
inline constexpr TChaineRessource CibleMailEva_RS_Andorre{u"ANDORRE", u"CibleMailEva_RS_Andorre"};
inline constexpr TChaineRessource CibleMailEva_RS_Monaco{u"MONACO", u"CibleMailEva_RS_Monaco"};
inline constexpr TChaineRessource CibleMailEva_RS_Guadeloupe{u"GUADELOUPE", u"CibleMailEva_RS_Guadeloupe"};
inline constexpr TChaineRessource CibleMailEva_RS_GuyaneFrancaise{u"GUYANE FRANÇAISE",
                                                                  u"CibleMailEva_RS_GuyaneFrancaise"};
inline constexpr TChaineRessource CibleMailEva_RS_Guyane{u"GUYANE", u"CibleMailEva_RS_Guyane"};
inline constexpr TChaineRessource CibleMailEva_RS_Reunion{u"RÉUNION", u"CibleMailEva_RS_Reunion"};
inline constexpr TChaineRessource CibleMailEva_RS_Martinique{u"MARTINIQUE", u"CibleMailEva_RS_Martinique"};
inline constexpr TChaineRessource CibleMailEva_RS_Mayotte{u"MAYOTTE", u"CibleMailEva_RS_Mayotte"};

const String Br = u"<br />"_s;

// Upper case without accents: countries compare without case or marks.
String SansAccents(const String& ATexte) {
  String Resultat;
  // Form D splits an accented letter into its base and a combining mark: "Réunion" becomes R, e,
  // U+0301, u and so on, the mark is dropped and the result is "REUNION". The cedilla of
  // "Française" goes the same way.
  for (const QChar C : ATexte.normalized(String::NormalizationForm_D))
    if (C.category() != QChar::Mark_NonSpacing) Resultat += C;
  return Resultat.toUpper();
}

// "-", then " Civ", " Nom", " Prenom" for those given, each part after a blank, as the summary lists them.
String LigneDestinataire(const TypeDestinataireMaileva& A) {
  const auto Partie = [](const String& AValeur) {
    // Escaped because the line ends up in an HTML message, where a "<" in a name would be read as
    // markup.
    return AValeur.isEmpty() ? String() : u' ' + AValeur.toHtmlEscaped();
  };
  return u"-"_s + Partie(A.Civ) + u' ' + Partie(A.Nom) + u' ' + Partie(A.Prenom);
}

}  // namespace

const QStringList& PaysAffranchissementMaileva() {
  // Built on the first call and kept, so the returned reference stays valid. Guyane stands under
  // two names because VerifierPays compares whole names.
  static const QStringList Pays{CibleMailEva_RS_France,     CibleMailEva_RS_Andorre,         CibleMailEva_RS_Monaco,
                                CibleMailEva_RS_Guadeloupe, CibleMailEva_RS_GuyaneFrancaise, CibleMailEva_RS_Guyane,
                                CibleMailEva_RS_Reunion,    CibleMailEva_RS_Martinique,      CibleMailEva_RS_Mayotte};
  return Pays;
}

bool TCibleRapportMailEva::VerifierPays(const TypeDestinataireImpressionCourrier& ADestinataire,
                                        TypeRefusEnvoiVersMaileva& ARaison) {
  // Set before any test, so both accepting paths leave remAucun in ARaison and only the final
  // refusal changes it.
  ARaison = TypeRefusEnvoiVersMaileva::remAucun;
  const String& Pays = ADestinataire.FChampsMaileva.Pays;
  if (Pays.isEmpty()) return true;
  // Both sides are folded, so "Réunion", "réunion" and "REUNION" all match the listed "RÉUNION".
  for (const String& Servi : PaysAffranchissementMaileva())
    if (SansAccents(Servi) == SansAccents(Pays)) return true;
  ARaison = TypeRefusEnvoiVersMaileva::remPaysHorsAffranchissement;
  return false;
}

// Compares document addresses, not contents. ARaison is written only on a match, so it may be read
// only when the result is not null. The returned pointer leads into FRefus and dies when the next
// Lancer clears it.
const TCibleRapportMailEva::TypeCourrier* TCibleRapportMailEva::EstRefuse(const TDocument* ADocument,
                                                                          TypeRefusEnvoiVersMaileva& ARaison) const {
  for (const auto& [Raison, Courriers] : FRefus)
    for (const TypeCourrier& Courrier : Courriers)
      if (Courrier.Document == ADocument) {
        ARaison = Raison;
        return &Courrier;
      }
  return nullptr;
}

Integer TCibleRapportMailEva::NombreDestinatairesRefuses() const {
  Integer Nombre = 0;
  // Counts letters over all reasons: a recipient with two refused documents counts for two.
  for (const auto& [Raison, Courriers] : FRefus)
    Nombre += Integer(Courriers.size());
  return Nombre;
}

bool TCibleRapportMailEva::Lancer() {
  // Archiving is required, but its absence does not stop the run here: it is remembered and
  // reported after Preparer.
  bool Echec = !Rapport().EstImpressionArchivee();
  // Cleared ahead of PeutEnvoyer, so that a run stopped there does not show the refusals of the
  // previous one.
  FRefus.clear();
  if (!PeutEnvoyer()) return false;
  Rapport().ValiderGenerationPage();
  // False because each PDF goes to the memory buffer of Preparer instead of a file on disk.
  CreerExportPDF(false);
  // Releases the PDF export on every way out of the method, exceptions included.
  const TALaSortie Liberation([this] { LibererExportPDF(); });
  EstEnvoiSansMessage();
  Rapport().InitProgression(Cardinal(Documents().NombrePagesTotal()));
  Rapport().TitreInfoProgression(CibleMailEva_RS_CreationFichiers);
  FCourriers.clear();
  String Erreur;
  // Preparer stands on the left of the "or" so that it runs even when Echec is already true; a
  // precise PDF error can then replace the general text.
  Echec = !Preparer(Erreur) || Echec;
  bool Resultat = false;
  if (Echec) {
    Rapport().MasquerProgression();
    // Erreur is empty when the postal fields could not be read or the report is not archived. The
    // general text names both causes.
    AfficherErreur(Erreur.isEmpty() ? String(CibleMailEva_RS_Echec) : Erreur, CibleMailEva_RS_EchecTitre, 0);
  } else if (FCourriers.empty()) {
    if (!EstEnvoiSansMessage()) {
      Rapport().MasquerProgression();
      // Nothing failed, yet no letter is left: either each document was refused, and the refusals
      // are listed, or there was no document at all.
      AfficherErreur(FRefus.empty() ? String(CibleMailEva_RS_AucunDestinataire) : GetChaineDestinatairesRefuses() + Br,
                     CibleMailEva_RS_AucunCourrierTitre, 1);
    }
  } else {
    const String Question = TexteConfirmation();
    Rapport().MasquerProgression();
    if (PoserQuestion(Question, CibleMailEva_RS_EnvoiTitre, 1) == mrYes) {
      Rapport().AfficherProgression();
      Resultat = Envoyer();
    }
  }
  // The letters survive only a successful Envoyer, since PreparerFichiersXML needs them then. A
  // refusal by the user, a failed sending or a failed preparation drops them, including those made
  // before the failure.
  if (!Resultat) FCourriers.clear();
  return Resultat;
}

bool TCibleRapportMailEva::Preparer(String& AErreur) {
  QByteArray Pdf;
  // The buffer writes straight into Pdf, so one pair serves all the letters; Pdf must be declared
  // first to outlive it.
  QBuffer Flux(&Pdf);
  for (Integer I = 0; I < Documents().Count(); ++I) {
    const TDocument& Document = *Documents().GetValeur(I);
    TypeCourrier Courrier{&Document, Document.Destinataires().GetElement(0), {}};
    TypeDestinataireMaileva Champs;
    try {
      Champs = Rapport().GetChampsIndividuMaileva(Courrier.Destinataire, Rapport().Options().CategorieImpression, true);
    } catch (const EExceptionImpression&) {
      // AErreur stays empty here, which makes Lancer fall back on its general text.
      return false;
    }
    const Integer Pages = Document.Pages().Nombre;
    Champs.EnCouleur = EnCouleur;
    Champs.AvecReduction = false;
    // The orientation of the first page stands for the whole letter.
    Champs.FormatPaysage = Document.Pages().GetElement(0).FOrientation == TPrinterOrientation::poLandscape;
    Champs.RectoVerso = RectoVerso;
    Champs.PND = PND;
    Champs.Affranchissement = Affranchissement;
    Champs.AjusterAffranchissement = AjusterAffranchissement;
    Champs.AjoutPageDeGarde = !Document.GetAvecCadreAdresse();
    // A document without an address frame gets a cover page to carry the address, counted here: 3
    // pages give 4, or 3 when the frame is present.
    Champs.NombrePages = Cardinal(Pages + (Document.GetAvecCadreAdresse() ? 0 : 1));
    // Must come before VerifierPays, which reads the country from the recipient's own fields.
    Courrier.Destinataire.SetChampsMaileva(Champs);
    TypeRefusEnvoiVersMaileva Raison;
    if (!VerifierPays(Courrier.Destinataire, Raison)) {
      // A refusal does not end the run: the letter is set aside without a PDF and the next
      // document is handled.
      FRefus[Raison].push_back(std::move(Courrier));
      continue;
    }
    // Emptied for each letter, so that the isEmpty test below cannot be fooled by the bytes of the
    // previous one.
    Pdf.clear();
    Flux.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The cause to show when generation yields nothing without throwing; a PDF exception replaces
    // it with its own message.
    String CauseEchec = CibleMailEva_RS_AucunePage;
    bool Genere = false;
    try {
      Genere = GenererPDFDocument(&Document, &Flux);
    } catch (const EExceptionPDF& E) {
      CauseEchec = E.Message();
    }
    // Reached after a caught exception too, so the buffer is closed before the next letter opens
    // it again.
    Flux.close();
    if (!Genere || Pdf.isEmpty()) {
      AErreur = Format(CibleMailEva_RS_PdfImpossible_SS,
                       {Courrier.Destinataire.FNom.toHtmlEscaped(), CauseEchec.toHtmlEscaped()});
      return false;
    }
    // Base64 makes the binary PDF plain ASCII, which can stand as text in the XML of GenererXML.
    Courrier.PdfBase64 = Pdf.toBase64();
    FCourriers.push_back(std::move(Courrier));
  }
  return true;
}

String TCibleRapportMailEva::TexteConfirmation() {
  // The pages of the letters sent, never the singular for none.
  Integer Pages = 0;
  bool PaysageOuGarde = false;
  for (const TypeCourrier& Courrier : FCourriers) {
    // Adds the documents' own pages, without the cover pages counted in NombrePages; the extra
    // notice below announces those. Letters of 1 and 3 pages give 4.
    Pages += Courrier.Document->Pages().Nombre;
    PaysageOuGarde = PaysageOuGarde || Courrier.Destinataire.FChampsMaileva.FormatPaysage ||
                     Courrier.Destinataire.FChampsMaileva.AjoutPageDeGarde;
  }
  const String Postage = GetLibelleAffranchissement(Affranchissement);
  String Texte =
      (Pages == 1 ? Format(CibleMailEva_RS_UnePage_S, {Postage}) : Format(CibleMailEva_RS_Pages_DS, {Pages, Postage})) +
      Br;
  if (PaysageOuGarde) Texte += CibleMailEva_RS_Paysage;
  if (!FRefus.empty()) Texte += Br + GetChaineDestinatairesRefuses() + Br;
  const std::vector<TypeDestinataireImpressionCourrier> DejaEnvoyes = GetDestinatairesDejaEnvoyes();
  if (!DejaEnvoyes.empty()) Texte += Br + GetChaineDestinatairesDejaEnvoyes(DejaEnvoyes) + Br;
  return Texte + u' ' + String(CibleMailEva_RS_Confirmez);
}

String TCibleRapportMailEva::GetChaineDestinatairesRefuses() const {
  const Integer Nombre = NombreDestinatairesRefuses();
  if (Nombre == 0) return String();
  String Texte = (Nombre == 1 ? String(CibleMailEva_RS_UnRefus) : Format(CibleMailEva_RS_Refus_D, {Nombre})) + Br;
  const auto Pays = FRefus.find(TypeRefusEnvoiVersMaileva::remPaysHorsAffranchissement);
  // The headline counts refusals of every reason, while the list below details only those due to
  // the country.
  if (Pays == FRefus.end()) return Texte;
  Texte += String(CibleMailEva_RS_PaysHors) + Br;
  for (const TypeCourrier& Courrier : Pays->second) {
    const TypeDestinataireMaileva& A = Courrier.Destinataire.FChampsMaileva;
    Texte += LigneDestinataire(A) + u" ("_s + A.Pays.toHtmlEscaped() + u')' + Br;
  }
  return Texte;
}

String TCibleRapportMailEva::GetChaineDestinatairesDejaEnvoyes(
    std::vector<TypeDestinataireImpressionCourrier> ADestinataires) {
  if (ADestinataires.empty()) return String();
  const Integer Nombre = Integer(ADestinataires.size());
  String Texte =
      (Nombre == 1 ? String(CibleMailEva_RS_UnDejaEnvoye) : Format(CibleMailEva_RS_DejaEnvoyes_D, {Nombre})) + Br;
  // Sorts the by-value copy, so the caller's order is untouched. Nom decides first, then Prenom:
  // "Durand Anne" comes before "Durand Zoé". Stable, so identical names keep their order.
  std::stable_sort(ADestinataires.begin(), ADestinataires.end(),
                   [](const TypeDestinataireImpressionCourrier& A, const TypeDestinataireImpressionCourrier& B) {
                     const Integer Nom = String::localeAwareCompare(A.FChampsMaileva.Nom, B.FChampsMaileva.Nom);
                     return Nom != 0 ? Nom < 0
                                     : String::localeAwareCompare(A.FChampsMaileva.Prenom, B.FChampsMaileva.Prenom) < 0;
                   });
  for (const TypeDestinataireImpressionCourrier& D : ADestinataires)
    Texte += LigneDestinataire(D.FChampsMaileva) + Br;
  return Texte;
}

void TCibleRapportMailEva::PreparerFichiersXML(const String& AUtilisateur,
                                               const std::map<Cardinal, const TDocument*>& ADocuments) {
  std::map<String, QByteArray> Fichiers;
  for (const auto& Element : ADocuments) {
    // Not a structured binding: clang 14 does not let the lambda below capture one.
    const Cardinal Cle = Element.first;
    const TDocument* const Document = Element.second;
    // Letters to send are searched first, then refusals. A document found in neither is passed
    // over without a report.
    const auto Courrier = std::find_if(FCourriers.begin(), FCourriers.end(),
                                       [&](const TypeCourrier& C) { return C.Document == Document; });
    if (Courrier != FCourriers.end()) {
      const String IdPli = GetIdPliProduit(Cle, Courrier->Destinataire.FChampsMaileva);
      String Nom = GetNomLettre(Cle);
      if (Nom.isEmpty()) Nom = Rapport().Options().NomDuJob;
      // The description is filed under its IdPli, so a second document with the same one would
      // replace the first.
      Fichiers[IdPli] = GenererXML(*Courrier, IdPli, GetIdLettreEnvoyee(Cle), Nom, AUtilisateur);
      continue;
    }
    TypeRefusEnvoiVersMaileva Raison;
    if (const TypeCourrier* const Refuse = EstRefuse(Document, Raison))
      SignalerRefus(GetIdPliProduit(Cle, Refuse->Destinataire.FChampsMaileva), Raison);
  }
  // Called once for the whole batch, even when it is empty.
  TransmettreFichiersXML(Fichiers);
}

QByteArray TCibleRapportMailEva::GenererXML(const TypeCourrier& ACourrier, const String& AIdPli, Integer AIdLettre,
                                            const String& ANom, const String& AUtilisateur) const {
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"ObjMaileva"_s);
  const IDOMElement Racine = Document.documentElement();
  TXMLUtils::AffecterAttribut(Racine, u"Version"_s, u"1.0"_s);
  ACourrier.Destinataire.FChampsMaileva.SaveToXMLNode(TXMLUtils::AjouterNoeudFils(Racine, u"Destinataire"_s));
  TXMLUtils::AjouterNoeudTexte(Racine, u"PDF"_s, String::fromLatin1(ACourrier.PdfBase64));
  TXMLUtils::AffecterAttribut(Racine, u"IDPliProduit"_s, AIdPli);
  TXMLUtils::AffecterAttribut(Racine, u"IDLettreEnvoyee"_s, QString::number(AIdLettre));
  TXMLUtils::AffecterAttribut(Racine, u"NomLettre"_s, ANom);
  // In this format mm is the month and nn the minutes, with zzz for milliseconds. The time is that
  // of the description, not of the user's confirmation.
  TXMLUtils::AffecterAttribut(Racine, u"DateTimeEnvoi"_s,
                              FormatDateTime(u"dd/mm/yyyy hh:nn:ss:zzz"_s, THorlogeApplication::Now()));
  TXMLUtils::AffecterAttribut(Racine, u"Utilisateur"_s, AUtilisateur);
  return TXMLUtils::DocumentEnChaine(Document, false).toUtf8();
}
