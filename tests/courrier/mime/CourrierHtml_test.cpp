/*
 * Composes mails and compares their text with what is expected, header by header, then checks the
 * helpers around them: dates, typed addresses and the recipients of the envelope. The fixture
 * prepares one finished mail; tests add attachments, recipients or headers to it and ask for the
 * text again. The sender is not part of the mail: it is passed as an account when the text is
 * made. The envelope type is tested apart, since it lists the blind copies that the headers leave
 * out.
 */
#include "courrier/mime/CourrierHtml.h"

#include "courrier/mime/Type_CourrierSmtp.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

using enum TypeGenreDestinataireEMail;

// A mail of the batch's making: boundary, mailer, identifier and date set.
class CourrierHtml : public ::testing::Test {
protected:
  void SetUp() override {
    Courrier->SetNomMailer(u"Norvik"_s);
    Courrier->SetIdentifiant(u"id@exemple.fr"_s);
    Courrier->SetObjet(u"Essai"_s);
    Courrier->AjouterDestinataireDeGenre({u"Léa"_s, u"lea@exemple.fr"_s}, gdeDirect);
    // The blanks and line breaks around the HTML are deliberate: the composed body drops them,
    // while ContenuHtml gives them back.
    Courrier->SetContenuHtml(u"\r\n  <html><body>Été</body></html>\r\n"_s);
    Courrier->Finaliser(u"Mon, 07 Sep 2026 14:05:09 +0200"_s);
  }

  // The sender account, with a reply address when one is given.
  static TypeInfoExpediteurSmtp Compte(const TypeNomEtAdresseEMail& ANomEtAdresse,
                                       const String& AAdresseReponse = String()) {
    TypeInfoExpediteurSmtp Resultat;
    Resultat.NomEtAdresse = ANomEtAdresse;
    Resultat.AdresseReponse = AAdresseReponse;
    return Resultat;
  }

  // The text is composed at each call, so changes made after Finaliser show in it.
  String Texte() const { return Courrier->EntetesEtContenu(Compte({u"Moi"_s, u"moi@exemple.fr"_s})); }

  const TPossede<TCourrierHtml> Courrier{new TCourrierHtml(u"FRONTIERE"_s)};
};

// "Léa" is encoded together with its quotes: =22 is the quote and =C3=A9 the two UTF-8 bytes of
// "é". The sender's name is pure ASCII and stays readable.
const QString EntetesCommuns = u"From: \"Moi\" <moi@exemple.fr>\r\n"
                               "TO: =?utf-8?Q?=22L=C3=A9a=22?= <lea@exemple.fr>\r\n"
                               "Subject: Essai\r\n"
                               "Date: Mon, 07 Sep 2026 14:05:09 +0200\r\n"
                               "X-Mailer: Norvik\r\n"
                               "Message-ID: <id@exemple.fr>\r\n"_s;

TEST_F(CourrierHtml, SansPieceJointeUneSeuleEntiteHtml) {
  // Accented letters become HTML entities, which is what lets the body be declared us-ascii and
  // 7bit.
  EXPECT_EQ(Texte(), u"MIME-Version: 1.0\r\n"
                     "Content-Type: text/html;\r\n"
                     "\tcharset=\"us-ascii\"\r\n"
                     "Content-Transfer-Encoding: 7bit\r\n"_s +
                         EntetesCommuns + u"\r\n<html><body>&Eacute;t&eacute;</body></html>\r\n"_s);
  EXPECT_EQ(Courrier->ContenuHtml(), u"\r\n  <html><body>Été</body></html>\r\n"_s);
  EXPECT_FALSE(Courrier->AvecAttachement());
}

TEST_F(CourrierHtml, AvecPieceJointeMultipartMixte) {
  // The name loses its accent and its blank becomes "_", but the case is kept: "Relevé final.PDF"
  // gives "Releve_final.PDF". The three bytes "abc" give "YWJj" in base64.
  Courrier->AjouterPieceJointe("abc", u"Relevé final.PDF"_s);
  EXPECT_TRUE(Courrier->AvecAttachement());
  EXPECT_EQ(Texte(), u"MIME-Version: 1.0\r\n"
                     "Content-Type: multipart/mixed;\r\n"
                     "\tboundary=\"FRONTIERE\"\r\n"_s +
                         EntetesCommuns +
                         u"\r\nThis is a multi-part message in MIME format.\r\n"
                         "\r\n--FRONTIERE\r\n"
                         "Content-Type: text/html;\r\n"
                         "\tcharset=\"us-ascii\"\r\n"
                         "Content-Transfer-Encoding: 7bit\r\n"
                         "\r\n<html><body>&Eacute;t&eacute;</body></html>\r\n"
                         "\r\n--FRONTIERE\r\n"
                         "Content-Type: application/octet-stream;\r\n"
                         "\tname=\"Releve_final.PDF\"\r\n"
                         "Content-Transfer-Encoding: base64\r\n"
                         "Content-Description: Releve_final.PDF\r\n"
                         "Content-Disposition: attachment;\r\n"
                         "\tfilename=\"Releve_final.PDF\"\r\n"
                         "\r\nYWJj\r\n"
                         "\r\n--FRONTIERE--\r\n"_s);
}

TEST_F(CourrierHtml, EntetesDesAdressesEtPliage) {
  Courrier->AjouterDestinatairesDeGenre({{String(), u"b@exemple.fr"_s}, {String(), u"c@exemple.fr"_s}}, gdeDirect);
  Courrier->AjouterDestinataireDeGenre({String(), u"copie@exemple.fr"_s}, gdeEnCopie);
  Courrier->AjouterDestinataireDeGenre({String(), u"cachee@exemple.fr"_s}, gdeEnCopieCachee);
  // Folded after "; " unless a blank comes before the ";"; a line break cannot start another header.
  Courrier->SetObjet(u"a; b ; c\r\nBcc: x@exemple.fr"_s);
  Courrier->AjouterEntetePersonnalise(u"X-Essai: 1"_s);
  const String LTexte = Texte();
  // Further recipients go on lines of their own, started by a tab. In the subject, CR and LF each
  // become a blank, hence the two blanks before "Bcc:", which stays plain subject text.
  EXPECT_NE(LTexte.indexOf(u"TO: =?utf-8?Q?=22L=C3=A9a=22?= <lea@exemple.fr>,\r\n"
                           "\tb@exemple.fr,\r\n"
                           "\tc@exemple.fr\r\n"
                           "CC: copie@exemple.fr\r\n"
                           "Subject: a;\r\n"
                           "\tb ; c  Bcc: x@exemple.fr\r\n"_s),
            -1)
      << LTexte.toStdString();
  EXPECT_NE(LTexte.indexOf(u"Message-ID: <id@exemple.fr>\r\nX-Essai: 1\r\n"_s), -1);
  // Blind copies are written nowhere in the text.
  EXPECT_EQ(LTexte.indexOf(u"cachee"_s), -1);
  // A Reply-To when given; an address that cannot go into a header is refused.
  EXPECT_NE(Courrier->EntetesEtContenu(Compte({u"Moi"_s, u"moi@exemple.fr"_s}, u"r@exemple.fr"_s))
                .indexOf(u"From: \"Moi\" <moi@exemple.fr>\r\nReply-To: r@exemple.fr\r\n"_s),
            -1);
  // A line break in the reply address cannot add a header.
  EXPECT_EQ(Courrier->EntetesEtContenu(Compte({u"Moi"_s, u"moi@exemple.fr"_s}, u"r@exemple.fr\r\nBcc: x@y.fr"_s))
                .indexOf(u"\r\nBcc:"_s),
            -1);
  // Unlike the reply address above, a sender address with a ">" and a line break throws instead of
  // being written.
  EXPECT_THROW(Courrier->EntetesEtContenu(Compte({u"Moi"_s, u"moi@exemple.fr>\r\nBcc: x@y.fr"_s})),
               EAdresseEMailIncorrecte);
}

TEST_F(CourrierHtml, PiecesJointes) {
  // The extension starts at the first dot, so a double one is kept whole.
  EXPECT_EQ(TCourrierHtml::ExtraireExtension(u"a.tar.gz"_s), u"tar.gz"_s);
  EXPECT_EQ(TCourrierHtml::ExtraireExtension(u"sans"_s), String());
  Courrier->AjouterPieceJointe({}, u"photo.jpeg"_s);
  Courrier->AjouterPieceJointe(TBytes(100, 'x'), u"notes.txt"_s);
  // Section 0 is the HTML body; the attachments follow in the order they were added.
  ASSERT_EQ(Courrier->NombreSections(), 3);
  EXPECT_EQ(Courrier->GetSection(1)->Entetes().first(), u"Content-Type: image/jpeg; name=\"photo.jpeg\""_s);
  // An attachment without data is still a section, with its headers and an empty content.
  EXPECT_TRUE(Courrier->GetSection(1)->Contenu().isEmpty());
  EXPECT_EQ(Courrier->GetSection(2)->Entetes().first(), u"Content-Type: text/plain; name=\"notes.txt\""_s);
  const QStringList Lignes = Courrier->GetSection(2)->Contenu().split(u"\r\n"_s);
  // 100 bytes make 34 groups of 3, the last one padded, so 34 * 4 = 136 characters: a line of 76
  // and one of 60. Two pieces also mean that no line break ends the content.
  ASSERT_EQ(Lignes.size(), 2);
  EXPECT_EQ(Lignes[0].size(), 76);
  EXPECT_EQ(QByteArray::fromBase64((Lignes[0] + Lignes[1]).toLatin1()), TBytes(100, 'x'));
  // After conversion the sections go, the mail's own headers stay.
  Courrier->Vider();
  EXPECT_EQ(Courrier->NombreSections(), 0);
}

TEST(CourrierHtmlDate, Rfc822) {
  // The offset is given in seconds: 2 * 3600 is written "+0200".
  const QDateTime Moment(QDate(2026, 9, 7), QTime(14, 5, 9), QTimeZone(2 * 3600));
  EXPECT_EQ(TCourrierHtml::GetDateRfc822(Moment), u"Mon, 07 Sep 2026 14:05:09 +0200"_s);
  EXPECT_EQ(TCourrierHtml::GetDateRfc822(QDateTime(QDate(2026, 1, 4), QTime(0, 0), QTimeZone::utc())),
            u"Sun, 04 Jan 2026 00:00:00 +0000"_s);
  // A negative offset that is not a whole hour: -(3 * 3600 + 1800) is -12600 seconds, written
  // "-0330".
  EXPECT_EQ(
      TCourrierHtml::GetDateRfc822(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 1), QTimeZone(-(3 * 3600 + 1800)))),
      u"Thu, 31 Dec 2026 23:59:01 -0330"_s);
}

TEST(CourrierHtmlAdresses, AdressesSaisies) {
  struct Cas {
    QString Texte;
    QStringList Attendu;  // empty: refused
  };
  // ";", "," and "/" separate addresses, but not inside quotes, so "Jean, Dupont" is one name.
  // That name must be quoted and touch the "<": with a blank between them the text is refused. One
  // bad address refuses the whole text.
  for (const Cas& C : {
           Cas{u"a@b.fr; c@d.fr,e@f.fr / g@h.fr"_s, {u"a@b.fr"_s, u"c@d.fr"_s, u"e@f.fr"_s, u"g@h.fr"_s}},
           Cas{u"<a@b.fr>"_s, {u"a@b.fr"_s}},
           Cas{u"\"Jean, Dupont\"<a@b.fr>"_s, {u"a@b.fr"_s}},
           Cas{u"Jean <a@b.fr>"_s, {}},
           Cas{u"\"Jean\" <a@b.fr>"_s, {}},
           Cas{u"a@b.fr; pas une adresse"_s, {}},
           Cas{u"<a@b.fr"_s, {}},
           Cas{u"\"ouvert"_s, {}},
           Cas{u"<a@b.fr;c@d.fr>"_s, {}},
       }) {
    TypeNomsEtAdressesEMail Resultat;
    EXPECT_EQ(TCourrierHtml::TryConstruireNomsEtAdressesEMail(u" Jean "_s, u"Du\"pont"_s, C.Texte, Resultat),
              !C.Attendu.isEmpty())
        << C.Texte.toStdString();
    QStringList Adresses;
    for (const TypeNomEtAdresseEMail& Adresse : Resultat) {
      Adresses << Adresse.Adresse;
      // The name comes from the two names passed in, trimmed and joined by a blank, with the quote
      // replaced by "_"; the one typed in the text is not used.
      EXPECT_EQ(Adresse.Nom, u"Jean Du_pont"_s);
    }
    // After a refusal the list is empty, even when the first address was good.
    EXPECT_EQ(Adresses, C.Attendu) << C.Texte.toStdString();
  }
  EXPECT_LEVE(TCourrierHtml::ConstruireNomsEtAdressesEMail(String(), String(), u"x"_s), Exception,
              u"L'adresse e-mail \"x\" est mal formée."_s);
}

TEST(CourrierSmtp, DestinatairesDeLEnveloppe) {
  TypeCourrierSmtp Courrier;
  EXPECT_LEVE(Courrier.AdressesDestinataires(), Exception,
              u"Impossible d'envoyer un courrier électronique sans destinataire."_s);
  Courrier.Destinataires[gdeDirect] << TypeNomEtAdresseEMail(String(), String());
  // A recipient with an empty address is skipped without an exception; only a mail with no
  // recipient at all throws.
  EXPECT_TRUE(Courrier.AdressesDestinataires().isEmpty());
  Courrier.Destinataires[gdeDirect] << TypeNomEtAdresseEMail(u"X"_s, u"b@x.fr"_s);
  Courrier.Destinataires[gdeEnCopie] << TypeNomEtAdresseEMail(String(), u"b@x.fr"_s)
                                     << TypeNomEtAdresseEMail(String(), u"B@x.fr"_s);
  Courrier.Destinataires[gdeEnCopieCachee] << TypeNomEtAdresseEMail(String(), u"a@x.fr"_s);
  EXPECT_EQ(Courrier.AdressesDestinataires(), (QStringList{u"B@x.fr"_s, u"a@x.fr"_s, u"b@x.fr"_s}));
  Courrier.Donnees = u"corps"_s;
  const TypeCourrierSmtp Copie = Courrier.Dupliquer();
  EXPECT_EQ(Copie.Donnees, Courrier.Donnees);
  // QString copies normally share their buffer; Dupliquer must give the text one of its own.
  EXPECT_FALSE(Copie.Donnees.isSharedWith(Courrier.Donnees));
  EXPECT_EQ(Copie.AdressesDestinataires(), Courrier.AdressesDestinataires());
}

}  // namespace
