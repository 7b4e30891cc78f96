// The subject and the HTML document of a support request, compared whole with the expected files of attendus/.
#include "assistance/CourrierAssistanceSimple.h"

#include "CourrierAssistanceEssai.h"
#include "support/ChaineEssai.h"
#include "support/VidageAttendu.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

class CourrierAssistanceSimple : public TEssaiCourrierAssistance {};

const String Crlf = u"\r\n"_s;

// The lines of the document's description paragraph, from "<p><b>" to "</b></p>".
QStringList LignesDescription(const String& ADocument) {
  const qsizetype Debut = ADocument.indexOf(u"<p><b>"_s, ADocument.indexOf(u"Description du probl"_s));
  const qsizetype Fin = ADocument.indexOf(u"</b></p>"_s, Debut);
  return ADocument.mid(Debut, Fin + 8 - Debut).split(Crlf);
}

}  // namespace

// Every part of the document: meta tags (values and the title escaped, quotes included), ticket table, the
// account as the version label with "Hébergé", telephones with and without prefix, the function area, the
// description made ASCII; and the technician's form without description, ticket or area.
TEST_F(CourrierAssistanceSimple, DocumentComplet) {
  {
    const TPossede<TCourrierAssistance> LCourrier = Courrier();
    LCourrier->SetNumeroClient(u"00042"_s);
    LCourrier->SetVersionHebergee(true);
    LCourrier->SetRneEtablissement(u"0751234A"_s);
    LCourrier->SetNomEtablissement(u"Lycée <Les Pins> & \"Co\""_s);
    LCourrier->SetNomExpediteur(u"Alice Dupont"_s);
    LCourrier->SetTelephoneInd(u"33"_s);
    LCourrier->SetTelephone(u"01 45 67 89 10"_s);
    LCourrier->SetPortable(u"0698765432"_s);
    LCourrier->SetTelephoneDirect(false);
    LCourrier->SetNumTicket(u" 123-A45 "_s);
    LCourrier->SetObjetDemande(u"Relais arrêté & <urgent> \"vite\""_s);
    LCourrier->SetCodeFonctionDemande(991);
    LCourrier->Description() << u"Le relais s'arrête quand a < b && c > d."_s << u"é"_s;
    EXPECT_EQ(LCourrier->ComposerSujet(false), u"Kiv - Client : 00042 - SAV - Relais arrêté & <urgent> \"vite\""_s);
    ComparerAuFichierAttendu(QStringLiteral(DOSSIER_ATTENDUS "/complet.html"), LCourrier->ComposerDocument(false, {}));
  }
  const TPossede<TCourrierAssistance> LCourrier = Courrier();
  LCourrier->SetTypeDeVersion(u"Version d'essai"_s);
  LCourrier->SetTelephoneInd({});
  LCourrier->SetNumTicket({});
  LCourrier->Description() << u"jamais envoyée"_s;
  EXPECT_EQ(LCourrier->ComposerSujet(true), u"Kiv - Version d'essai - SAV - Envoi CBC direct"_s);
  ComparerAuFichierAttendu(QStringLiteral(DOSSIER_ATTENDUS "/rapide.html"),
                           LCourrier->ComposerDocument(true, u"tech<7>"_s));
}

// The subject: the version label in place of the account number, an object of blanks left out.
TEST_F(CourrierAssistanceSimple, Sujet) {
  const struct {
    const char16_t* TypeDeVersion;
    const char16_t* Objet;
    bool Rapide;
    const char16_t* Attendu;
  } Cas[] = {
      {u"", u"", false, u"Kiv - Client : 7 - SAV"},
      {u"", u"   ", true, u"Kiv - Client : 7 - SAV - Envoi CBC direct"},
      {u"Démo", u"Sauvegarde", false, u"Kiv - Démo - SAV - Sauvegarde"},
  };
  const TPossede<TCourrierAssistance> LCourrier = Courrier();
  LCourrier->SetNumeroClient(u"7"_s);
  for (const auto& LCas : Cas) {
    LCourrier->SetTypeDeVersion(QString::fromUtf16(LCas.TypeDeVersion));
    LCourrier->SetObjetDemande(QString::fromUtf16(LCas.Objet));
    EXPECT_EQ(LCourrier->ComposerSujet(LCas.Rapide), QString::fromUtf16(LCas.Attendu));
  }
}

// No line of the description exceeds 998 characters: a long word is cut at 998, a line with blanks after its
// last blank within the limit, and a line of exactly 998 stays whole; nothing is lost.
TEST_F(CourrierAssistanceSimple, PliageDesLignesLongues) {
  const TPossede<TCourrierAssistance> LCourrier = Courrier();
  const String Mot = String(2000, u'x');
  const String Phrase = String(u"mot "_s).repeated(300);
  // With "<br>" the document's line is 998 characters long.
  const String Juste = String(994, u'y');
  LCourrier->Description() << Mot << Phrase << Juste;
  const QStringList Lignes = LignesDescription(LCourrier->ComposerDocument(false, {}));
  for (const String& Ligne : Lignes)
    EXPECT_LE(Ligne.size(), 998);
  EXPECT_EQ(Lignes.join(String()), u"<p><b>"_s + Mot + u"<br>"_s + Phrase + u"<br>"_s + Juste + u"<br></b></p>"_s);
  ASSERT_EQ(Lignes.size(), 7);
  EXPECT_EQ(Lignes[0].size(), 998);
  EXPECT_EQ(Lignes[3].size(), 996);
  EXPECT_TRUE(Lignes[3].endsWith(u"mot "_s));
  EXPECT_EQ(Lignes[5], Juste + u"<br>"_s);
}

// An area offered is taken with its label; a code not offered changes nothing.
TEST_F(CourrierAssistanceSimple, FonctionDemandee) {
  const TPossede<TCourrierAssistance> LCourrier = Courrier();
  LCourrier->SetCodeFonctionDemande(34);
  EXPECT_EQ(LCourrier->GetCodeFonctionDemande(), 34);
  LCourrier->SetCodeFonctionDemande(16);
  EXPECT_EQ(LCourrier->GetCodeFonctionDemande(), 34);
  EXPECT_TRUE(LCourrier->ComposerDocument(false, {}).contains(u"<meta name=\"fonction\" content=\"34|STSWEB\"/>"_s));
}
