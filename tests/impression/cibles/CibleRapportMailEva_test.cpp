/*
 * Exercises the target that sends letters through a postal service, without contacting it.
 * TCibleMailEvaEssai overrides the steps that would reach the service and records what they
 * receive: refusals, XML files and the number of sendings. A run goes from the recipients added
 * with Ajouter, through the country check and the PDF of each letter, to a confirmation message
 * that FMessages answers, and only then to the sending. The tests look at the recorded data, the
 * wording of the messages and the position of the words in the PDF. TRapportCourrier can switch
 * archiving off, which makes a run fail.
 */
#include "impression/cibles/CibleRapportMailEva.h"

#include "objets/xml/XMLUtils.h"
#include "support/DossierTemporaire.h"
#include "support/Environnement.h"
#include "support/ImprimablesEssai.h"
#include "support/MessagesEssai.h"
#include "support/PdfEssai.h"
#include "support/ProgressionEssai.h"

#include <gtest/gtest.h>

namespace {

// Archives when asked; the postal fields are the recipient's own, none without a name.
class TRapportCourrier final : public TRapport {
public:
  // Read again at each call, so a test can change it between two runs of the same report.
  bool Archive = true;
  bool EstImpressionArchivee() override { return Archive; }
  TypeDestinataireMaileva GetChampsIndividuMaileva(const TypeDestinataireImpressionCourrier& ADestinataire, Integer,
                                                   bool) override {
    if (ADestinataire.FChampsMaileva.Nom.isEmpty()) throw EExceptionImpression(u"adresse incomplète"_s);
    return ADestinataire.FChampsMaileva;
  }
};

// Records what the service would be given.
class TCibleMailEvaEssai final : public TCibleRapportMailEva {
  NORVIK_CLASSE(TCibleMailEvaEssai, TCibleRapportMailEva);

  // The postal margins are switched on here; the 13 mm check in LettresConfirmeesPuisDecritesEnXml
  // relies on them.
  explicit TCibleMailEvaEssai(TRapport& ARapport) : TCibleRapportMailEva(ARapport) { SetAvecMargesMaileva(true); }

  Integer Envois = 0;
  // Keyed by the identifier from GetIdPliProduit. Each transmission replaces the whole map instead
  // of adding to it.
  std::map<String, QByteArray> Fichiers;
  QStringList Refus;
  std::vector<TypeDestinataireImpressionCourrier> DejaEnvoyes;

  // Keys start at 1 while documents are indexed from 0, so the first letter has key 1, which gives
  // "PLI-1-Durand" and letter number 10. The map holds pointers to the report's documents, which
  // must stay in place until PreparerFichiersXML returns.
  void EnvoyerDiffere(IProgression*) override {
    std::map<Cardinal, const TDocument*> Lettres;
    for (Integer I = 0; I < Documents().Count(); ++I)
      Lettres[Cardinal(I + 1)] = Documents().GetValeur(I);
    PreparerFichiersXML(u"Administrateur"_s, Lettres);
  }

protected:
  ~TCibleMailEvaEssai() override = default;
  // The key in the identifier keeps two letters to the same person apart: PLI-1-Durand and
  // PLI-2-Durand.
  String GetIdPliProduit(Cardinal ACle, const TypeDestinataireMaileva& A) override {
    return u"PLI-%1-%2"_s.arg(ACle).arg(A.Nom);
  }
  // Notes the identifier, a space and the numeric value of the reason, as in "PLI-3-Garcia <b>
  // 101".
  void SignalerRefus(const String& AIdPli, TypeRefusEnvoiVersMaileva ARaison) override {
    Refus << AIdPli + u' ' + QString::number(Integer(ARaison));
  }
  void TransmettreFichiersXML(const std::map<String, QByteArray>& AFichiers) override { Fichiers = AFichiers; }
  bool Envoyer() override {
    ++Envois;
    return true;
  }
  // Ten times the key, so that a test can tell the letter number from the key: key 1 appears as 10
  // in the XML.
  Integer GetIdLettreEnvoyee(Cardinal ACle) override { return Integer(ACle) * 10; }
  String GetNomLettre(Cardinal) override { return String(); }
  bool PeutEnvoyer() override { return true; }
  std::vector<TypeDestinataireImpressionCourrier> GetDestinatairesDejaEnvoyes() override { return DejaEnvoyes; }
};

// All addresses share the same street and town; only name and country vary. Without a country the
// address counts as served, as PaysServis checks.
TypeDestinataireMaileva Adresse(const String& ANom, const String& APays = String()) {
  TypeDestinataireMaileva A;
  A.Nom = ANom;
  A.AdresseLigne1 = u"12 rue des Lilas"_s;
  A.CodePostal = u"75011"_s;
  A.Ville = u"Paris"_s;
  A.Pays = APays;
  return A;
}

// One letter per source, named after the source so that two letters may share a recipient.
class TLettreParSource final : public TImprimableLettre {
  NORVIK_CLASSE(TLettreParSource, TImprimableLettre);

  using TImprimableLettre::TImprimableLettre;
  String GetNomDocument(Integer) override { return GUIDToString(SourceCourante()->IdSource()); }

protected:
  ~TLettreParSource() override = default;
};

class CibleMailEva : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    FCible = Creer<TCibleMailEvaEssai>(FRapport);
    FRapport.ListeCibles().AjouterCible(FCible, TypeCibleRapport::impCibleMaileva);
    FRapport.SetCibleRapport(FCible, TypeCibleRapport::impCibleMaileva);
    FRapport.Options().Orientation = TPrinterOrientation::poPortrait;
    FRapport.Options().NomDuJob = u"Convocations"_s;
    // Confirmation is the default; a test that wants a refusal sets mrNo before Lancer.
    FMessages.Reponse = mrYes;
  }

  void Ajouter(const TypeDestinataireMaileva& AAdresse) {
    FRapport.AjouterSourceImprimable(Creer<TSourceLettre>(AAdresse));
  }

  // Members are built in this order and destroyed in reverse, so the message journal and the
  // unreachable CUPS address are in place for the whole life of the report.
  TJournalMessages FMessages;
  const TVariableEnvironnement FCups{"CUPS_SERVER", "/nonexistent/cups.sock"};
  TRapportCourrier FRapport;
  TCibleMailEvaEssai* FCible = nullptr;
};

TEST(CibleMailEvaPays, PaysServis) {
  // Neither case nor accents count: "Réunion" and "reunion" are both served. An empty country is
  // served too.
  for (const auto& [Pays, Servi] : {std::pair{u"Réunion"_s, true},
                                    {u"reunion"_s, true},
                                    {String(), true},
                                    {u"Guyane française"_s, true},
                                    {u"ESPAGNE"_s, false}}) {
    TypeDestinataireImpressionCourrier D;
    D.FChampsMaileva.Pays = Pays;
    // Left without a value on purpose of the check below: VerifierPays has to write the reason on
    // success as well, as remAucun.
    TypeRefusEnvoiVersMaileva Raison;
    EXPECT_EQ(TCibleRapportMailEva::VerifierPays(D, Raison), Servi) << Pays.toStdString();
    EXPECT_EQ(Raison,
              Servi ? TypeRefusEnvoiVersMaileva::remAucun : TypeRefusEnvoiVersMaileva::remPaysHorsAffranchissement);
  }
}

TEST_F(CibleMailEva, LettresConfirmeesPuisDecritesEnXml) {
  Creer<TImprimableLettre>(FRapport, 1);
  Ajouter(Adresse(u"Durand"_s, u"FRANCE"_s));
  Ajouter(Adresse(u"Martin"_s, u"reunion"_s));
  Ajouter(Adresse(u"Garcia <b>"_s, u"ESPAGNE"_s));
  // One recipient lives in a country that isn't served. That doesn't stop the run: the two others
  // are sent, and the message names the one left out.
  ASSERT_TRUE(FRapport.Lancer());
  EXPECT_EQ(FCible->Envois, 1);
  ASSERT_EQ(FMessages.Journal.size(), 1);
  // The two pages counted are those of Durand and Martin. The message is HTML, so the name "Garcia
  // <b>" must arrive escaped, while the refusal recorded below keeps it as typed.
  EXPECT_EQ(FMessages.Journal[0],
            u"Vous allez envoyer <strong>2</strong> pages par Maileva. Cet envoi sera facturé sur la base de "
            u"l'affranchissement Envoi Economique J+4.<br /><br /><strong>Le courrier de 1 destinataire ne sera pas "
            u"envoyé :</strong><br />Pays hors affranchissements disponibles :<br />-  Garcia &lt;b&gt;  (ESPAGNE)"
            u"<br /><br /> <br />Confirmez-vous l'envoi ? | Envoi par Maileva"_s);
  EXPECT_EQ(FCible->Refus, QStringList{u"PLI-3-Garcia <b> 101"_s});
  ASSERT_EQ(FCible->Fichiers.size(), 2u);
  const QByteArray Xml = FCible->Fichiers.at(u"PLI-1-Durand"_s);
  const IDOMDocument Document = IDOMDocument::DepuisOctets(Xml);
  const IDOMElement Racine = Document.documentElement();
  EXPECT_EQ(Racine.nodeName(), u"ObjMaileva"_s);
  // The order of the children matters: the recipient comes first, and the second node holds the
  // PDF in base64 that is decoded further down.
  const IDOMNodeList Fils = Racine.childNodes();
  ASSERT_EQ(Fils.size(), 2);
  EXPECT_EQ(Fils[0].nodeName(), u"Destinataire"_s);
  EXPECT_EQ(Fils[1].nodeName(), u"PDF"_s);
  EXPECT_EQ(Racine.attributes().size(), 6);
  EXPECT_EQ(Racine.attributes()[0].nodeName(), u"Version"_s);
  EXPECT_EQ(Racine.getAttribute(u"IDLettreEnvoyee"_s), u"10"_s);
  // GetNomLettre gives no name in this test class, and the name found here is that of the job.
  EXPECT_EQ(Racine.getAttribute(u"NomLettre"_s), u"Convocations"_s);
  EXPECT_EQ(Racine.getAttribute(u"Utilisateur"_s), u"Administrateur"_s);
  EXPECT_TRUE(String::fromUtf8(Xml).contains(u"<NPages>1</NPages>"_s));
  // The letter's address lies in the envelope window, and nothing within the postal-mail margins.
  QFile Pdf(Chemin(u"lettre.pdf"_s));
  ASSERT_TRUE(Pdf.open(QIODevice::WriteOnly));
  // The PDF is written to a real file because MotsPdf reads it by file name.
  Pdf.write(QByteArray::fromBase64(Fils[1].firstChild().nodeValue().toLatin1()));
  Pdf.close();
  const std::vector<TMotPdf> Mots = MotsPdf(Pdf.fileName());
  ASSERT_FALSE(Mots.empty());
  // Points per millimetre, about 2.835, since the word positions are in points. The window's left
  // edge at 105 mm is thus about 297.6 points and its lower edge at 82 mm about 232.4.
  constexpr double Mm = 72.0 / 25.4;
  for (const String& Mot : {u"Durand"_s, u"Lilas"_s, u"75011"_s}) {
    // Looks for whole words, the first match in the page; the name, the street and the postal code
    // each stand for one line of the address.
    const auto M = std::find_if(Mots.begin(), Mots.end(), [&](const TMotPdf& W) { return W.Texte == Mot; });
    ASSERT_NE(M, Mots.end()) << Mot.toStdString();
    EXPECT_GE(M->XMin, 105 * Mm);
    EXPECT_LE(M->XMax, 209 * Mm);
    EXPECT_GE(M->YMin, 39 * Mm);
    EXPECT_LE(M->YMax, 82 * Mm);
  }
  // Half a point for the rounding of the page's pixels.
  const double Marge = 13 * Mm - 0.5;
  // An A4 page is 595 × 842 points. With a margin of 36.85 − 0.5 = 36.35, words must lie between
  // 36.35 and 558.65 across, and between 36.35 and 805.65 down.
  for (const TMotPdf& M : Mots) {
    EXPECT_GE(M.XMin, Marge) << M.Texte.toStdString();
    EXPECT_LE(M.XMax, 595 - Marge) << M.Texte.toStdString();
    EXPECT_GE(M.YMin, Marge) << M.Texte.toStdString();
    EXPECT_LE(M.YMax, 842 - Marge) << M.Texte.toStdString();
  }
}

TEST_F(CibleMailEva, DeuxLettresPourLeMemeDestinataire) {
  // Documents are named after their source here, not after the recipient, so the two letters to
  // Durand stay two documents, two files and two pages.
  Creer<TLettreParSource>(FRapport, 0);
  Ajouter(Adresse(u"Durand"_s));
  Ajouter(Adresse(u"Durand"_s));
  ASSERT_TRUE(FRapport.Lancer());
  EXPECT_EQ(FCible->Fichiers.size(), 2u);
  EXPECT_TRUE(FMessages.Journal[0].startsWith(u"Vous allez envoyer <strong>2</strong> pages"_s));
}

// A letter without address frame: it gets a cover page.
class TLettreSansCadre final : public TImprimableLettre {
  NORVIK_CLASSE(TLettreSansCadre, TImprimableLettre);

  using TImprimableLettre::TImprimableLettre;
  bool AvecCadreAdresse() override { return false; }

protected:
  ~TLettreSansCadre() override = default;
};

TEST_F(CibleMailEva, UneSeulePageEtPageDeGarde) {
  Creer<TLettreSansCadre>(FRapport, 0);
  Ajouter(Adresse(u"Durand"_s));
  ASSERT_TRUE(FRapport.Lancer());
  ASSERT_EQ(FMessages.Journal.size(), 1);
  // The question counts the letter's own page only. The cover page is added in the XML, where
  // NPages is 1 + 1 = 2.
  EXPECT_TRUE(FMessages.Journal[0].startsWith(u"Vous allez envoyer <strong>1</strong> page par Maileva."_s));
  EXPECT_TRUE(FMessages.Journal[0].contains(u"<strong>facturées</strong>"_s));
  ASSERT_EQ(FCible->Fichiers.size(), 1u);
  const String Xml = String::fromUtf8(FCible->Fichiers.begin()->second);
  EXPECT_TRUE(Xml.contains(u"<AjoutPageGarde>true</AjoutPageGarde><NPages>2</NPages>"_s));
}

TEST_F(CibleMailEva, EnvoiRefuseOuImpossible) {
  Creer<TImprimableLettre>(FRapport, 1);
  Ajouter(Adresse(u"Durand"_s));
  FMessages.Reponse = mrNo;
  EXPECT_FALSE(FRapport.Lancer());
  EXPECT_EQ(FCible->Envois, 0);
  // A refusal also empties the list of letters, so nothing of this run is left for the next one.
  EXPECT_TRUE(FCible->Courriers().empty());
  // Archiving off: the letters fail.
  FMessages.Journal.clear();
  FRapport.Archive = false;
  EXPECT_FALSE(FRapport.Lancer());
  // The failure is the only entry, so the run stops before the confirmation question is put.
  EXPECT_EQ(FMessages.Journal, QStringList{String(CibleMailEva_RS_Echec) + u" | L'envoi via Maileva a échoué."_s});
}

// A letter whose PDF cannot be made is neither counted, billed nor sent: the run fails and says why.
TEST_F(CibleMailEva, PdfImpossibleArreteLEnvoi) {
  Creer<TImprimableLettre>(FRapport, 1);
  Ajouter(Adresse(u"Durand"_s));
  // A page range beyond the letter: no page goes into its PDF.
  FCible->GetOptionsPDF().SetLimiteNumeroPremierePage(5);
  EXPECT_FALSE(FRapport.Lancer());
  EXPECT_EQ(FCible->Envois, 0);
  EXPECT_TRUE(FCible->Courriers().empty());
  // A single entry: the failure message takes the place of the question, which is not put.
  ASSERT_EQ(FMessages.Journal.size(), 1);
  EXPECT_TRUE(FMessages.Journal[0].startsWith(u"Le PDF du courrier de Durand n'a pas pu être créé : "_s))
      << FMessages.Journal[0].toStdString();
  EXPECT_TRUE(FMessages.Journal[0].endsWith(u" | L'envoi via Maileva a échoué."_s));
}

// The progress window, shown as the preview shows it before the run, is hidden under the run's box and shown
// again only when the sending is confirmed.
TEST_F(CibleMailEva, ProgressionMasqueeSousLesMessages) {
  const IRef<TProgressionEssai> Progression = Creer<TProgressionEssai>();
  FRapport.SetProgression(Progression.Get());
  bool AfficheeSousLeMessage = true;
  // Runs while a message is up and notes whether the progress window is visible at that moment.
  FMessages.AuMessage = [&] { AfficheeSousLeMessage = Progression->Affiche; };
  Creer<TImprimableLettre>(FRapport, 1);
  // Each row is a way for the run to end. The last column is both the result expected from Lancer
  // and whether the progress window must be visible afterwards.
  const struct {
    const char* Cas;
    String Nom;
    String Pays;
    Integer Reponse;
    bool Archive;
    bool Envoye;
  } Cas[] = {
      {"confirmé", u"Durand"_s, u"FRANCE"_s, mrYes, true, true},
      {"refusé", u"Durand"_s, u"FRANCE"_s, mrNo, true, false},
      {"sans archives", u"Durand"_s, u"FRANCE"_s, mrYes, false, false},
      {"aucun courrier", u"Garcia"_s, u"ESPAGNE"_s, mrYes, true, false},
  };
  for (const auto& LCas : Cas) {
    // The report is reused from row to row, so the previous recipient has to go first or it would
    // be sent along.
    FRapport.ViderSourcesImprimable();
    Ajouter(Adresse(LCas.Nom, LCas.Pays));
    FMessages.Journal.clear();
    FMessages.Reponse = LCas.Reponse;
    FRapport.Archive = LCas.Archive;
    // Reset to true, so the check after the run fails if no message came up at all.
    AfficheeSousLeMessage = true;
    Progression->Afficher();
    EXPECT_EQ(FRapport.Lancer(), LCas.Envoye) << LCas.Cas;
    EXPECT_EQ(FMessages.Journal.size(), 1) << LCas.Cas;
    EXPECT_FALSE(AfficheeSousLeMessage) << LCas.Cas;
    EXPECT_EQ(Progression->Affiche, LCas.Envoye) << LCas.Cas;
  }
}

TEST_F(CibleMailEva, AucunCourrierAEnvoyer) {
  Creer<TImprimableLettre>(FRapport, 1);
  Ajouter(Adresse(u"Garcia"_s, u"ESPAGNE"_s));
  EXPECT_FALSE(FRapport.Lancer());
  ASSERT_EQ(FMessages.Journal.size(), 1);
  // When no recipient is left the message lists the refusals under another title, ends without a
  // question, and Lancer returns false.
  EXPECT_TRUE(FMessages.Journal[0].endsWith(u"(ESPAGNE)<br /><br /> | Aucun courrier à envoyer"_s))
      << FMessages.Journal[0].toStdString();
}

TEST(CibleMailEvaTextes, DejaEnvoyesTriesParNom) {
  // Given as Martin, Durand and expected as Durand, Martin: the text is sorted by name. The number
  // in brackets is the size of the list.
  std::vector<TypeDestinataireImpressionCourrier> Deja(2);
  Deja[0].FChampsMaileva.Nom = u"Martin"_s;
  Deja[1].FChampsMaileva.Nom = u"Durand"_s;
  Deja[1].FChampsMaileva.Civ = u"Mme"_s;
  EXPECT_EQ(TCibleRapportMailEva::GetChaineDestinatairesDejaEnvoyes(Deja),
            u"<strong>Attention certains courriers (2) ont déjà été envoyés récemment à Maileva :</strong><br />"
            u"- Mme  Durand <br />-  Martin <br />"_s);
  // An empty list gives an empty text, so the heading never appears without names under it.
  EXPECT_TRUE(TCibleRapportMailEva::GetChaineDestinatairesDejaEnvoyes({}).isEmpty());
}

}  // namespace
